// The device property list pages inside the device settings on the headless screen, over a
// local tree file and a device data tree written by the suite: the tree of parts (temporary and
// hidden parts left out, parts by zqindex, table rows by their sort property as numbers), the
// list of a part (table columns and their widths, a group's values, a row of its own), the
// menus' guard, an edit that makes the nodes a part lacked and is saved with the dialog, the
// fetch (asked, run with or without confirming, the page loaded again from the device's data,
// an error told only while waiting), the layout; screenshots in English and Chinese
// (<build>/artefacts/console/configuration/).
#include "console/configuration/device_prop_dialog.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "console/common/request_dialogs.h"
#include "console/common/requests/edit_device_request.h"
#include "console/configuration/device_set_dlg.h"
#include "console/configuration/register.h"
#include "console/controls/dev_prop_data.h"
#include "console/controls/edit_property_dialog.h"
#include "console/core/self_get_property.h"
#include "console/data/comm_obj.h"
#include "console/data/comm_obj_parts.h"
#include "console/data/entity_template_data.h"
#include "console/data/entity_tree.h"
#include "console/data/pair_data.h"
#include "console/data/property_value.h"
#include "console/frame/custom_menu.h"
#include "local_tree_fixture.h"
#include "skin/controls/ds_property_sheet.h"
#include "testing/dialog_script_owner.h"

namespace device_prop_dialog_test {

using local_tree_writer::TreeRow;

// The template's path doubles as the device's type: SetUp stores it in zqdevicetype and Run names
// it in the request.
constexpr const char* kServer = "Server\\Windows";
// List pages of a template lie under Property\SelfGetProperty. Paths in the device's data begin at
// the page's own name, "Hardware".
constexpr const char* kPage = "Server\\Windows\\Property\\SelfGetProperty\\Hardware";

// A "Hardware" list page: a group of two values (System, zqindex 1), an interface table of three
// columns sorted by number (Interfaces, 2), a disk table of two columns (Disks, 3), a user table
// of one (Users, 4), and two parts that are never shown.
const std::vector<TreeRow>& PageRows() {
    // Some values steer what the tests expect. zqshowsub names the column that titles a row in the
    // tree, so ifDescr gives "eth2". zqsort with zqsorttype int32 puts 2, 9, 10 in number order.
    // zqunit joins the header as "Speed(Mbps)". zq_istemp on Scratch and zqishide on Secret keep
    // these two out of the tree.
    static const std::vector<TreeRow> rows = {
        {kServer, "zqlabel", "Windows"},
        {kPage, "zqlabel", "Hardware"},
        {kPage, "zqshowtype", "2", true},
        {kPage, "zqproptype", "2", true},
        {kPage, "zqdll", "Hw.dll"},
        {kPage, "zqdllfun", "ReadHardware"},
        {"Server\\Windows\\Property\\SelfGetProperty\\Hardware\\System", "zqlabel", "System"},
        {"Server\\Windows\\Property\\SelfGetProperty\\Hardware\\System", "zqproptype", "2", true},
        {"Server\\Windows\\Property\\SelfGetProperty\\Hardware\\System", "zqindex", "1", true},
        {"Server\\Windows\\Property\\SelfGetProperty\\Hardware\\System\\cpu", "zqlabel", "CPU"},
        {"Server\\Windows\\Property\\SelfGetProperty\\Hardware\\System\\cpu", "zqproptype", "0",
         true},
        {"Server\\Windows\\Property\\SelfGetProperty\\Hardware\\System\\memory", "zqlabel",
         "Memory"},
        {"Server\\Windows\\Property\\SelfGetProperty\\Hardware\\System\\memory", "zqproptype", "0",
         true},
        {"Server\\Windows\\Property\\SelfGetProperty\\Hardware\\Interfaces", "zqlabel",
         "Interfaces"},
        {"Server\\Windows\\Property\\SelfGetProperty\\Hardware\\Interfaces", "zqproptype", "1",
         true},
        {"Server\\Windows\\Property\\SelfGetProperty\\Hardware\\Interfaces", "zqindex", "2", true},
        {"Server\\Windows\\Property\\SelfGetProperty\\Hardware\\Interfaces", "zqshowsub",
         "ifDescr"},
        {"Server\\Windows\\Property\\SelfGetProperty\\Hardware\\Interfaces", "zqsort", "ifIndex"},
        {"Server\\Windows\\Property\\SelfGetProperty\\Hardware\\Interfaces", "zqsorttype", "int32"},
        {"Server\\Windows\\Property\\SelfGetProperty\\Hardware\\Interfaces\\Attr\\ifIndex",
         "zqlabel", "Index"},
        {"Server\\Windows\\Property\\SelfGetProperty\\Hardware\\Interfaces\\Attr\\ifDescr",
         "zqlabel", "Name"},
        {"Server\\Windows\\Property\\SelfGetProperty\\Hardware\\Interfaces\\Attr\\ifSpeed",
         "zqlabel", "Speed"},
        {"Server\\Windows\\Property\\SelfGetProperty\\Hardware\\Interfaces\\Attr\\ifSpeed",
         "zqunit", "Mbps"},
        {"Server\\Windows\\Property\\SelfGetProperty\\Hardware\\Disks", "zqlabel", "Disks"},
        {"Server\\Windows\\Property\\SelfGetProperty\\Hardware\\Disks", "zqproptype", "1", true},
        {"Server\\Windows\\Property\\SelfGetProperty\\Hardware\\Disks", "zqindex", "3", true},
        {"Server\\Windows\\Property\\SelfGetProperty\\Hardware\\Disks", "zqshowsub", "name"},
        {"Server\\Windows\\Property\\SelfGetProperty\\Hardware\\Disks\\Attr\\name", "zqlabel",
         "Disk"},
        {"Server\\Windows\\Property\\SelfGetProperty\\Hardware\\Disks\\Attr\\size", "zqlabel",
         "Size"},
        {"Server\\Windows\\Property\\SelfGetProperty\\Hardware\\Users", "zqlabel", "Users"},
        {"Server\\Windows\\Property\\SelfGetProperty\\Hardware\\Users", "zqproptype", "1", true},
        {"Server\\Windows\\Property\\SelfGetProperty\\Hardware\\Users", "zqindex", "4", true},
        {"Server\\Windows\\Property\\SelfGetProperty\\Hardware\\Users\\Attr\\login", "zqlabel",
         "Login"},
        {"Server\\Windows\\Property\\SelfGetProperty\\Hardware\\Scratch", "zqlabel", "Scratch"},
        {"Server\\Windows\\Property\\SelfGetProperty\\Hardware\\Scratch", "zqproptype", "2", true},
        {"Server\\Windows\\Property\\SelfGetProperty\\Hardware\\Scratch", "zq_istemp", "1", true},
        {"Server\\Windows\\Property\\SelfGetProperty\\Hardware\\Secret", "zqlabel", "Secret"},
        {"Server\\Windows\\Property\\SelfGetProperty\\Hardware\\Secret", "zqproptype", "1", true},
        {"Server\\Windows\\Property\\SelfGetProperty\\Hardware\\Secret", "zqishide", "1", true},
    };
    return rows;
}

// Makes a node and links it both ways, parent to child and child to parent. The kind follows
// zqproptype: 0 for a value or a table row, 1 for a table, 2 for a group. The suite does not
// delete the node itself; it hangs in the parent's children from then on.
EntityTreeNode* AddNode(EntityTreeNode& parent, const std::string& path, int kind,
                        std::vector<std::pair<std::string, std::string>> props = {}) {
    auto* node = new EntityTreeNode();
    node->m_strPath = path;
    node->m_nKind = kind;
    // FindPath leads down to a node, but the edit test also climbs from a value to its group
    // through this pointer.
    node->m_pParent = &parent;
    for (auto& [name, value] : props) node->m_props[name] = value;
    parent.m_children.push_back(node);
    return node;
}

// The device's data: three interface rows stored out of order, no System values, one disk.
void FillDeviceData(EntityTree& tree) {
    // No node is made for System, although the template has it. The tests of a group without data
    // and of the edit that creates its nodes rest on this.
    EntityTreeNode* page = AddNode(tree, "Hardware", 2);
    EntityTreeNode* table = AddNode(*page, "Hardware\\Interfaces", 1);
    // Sorted as text these would come out as 10, 2, 9, and in stored order as 10, 9, 2. The
    // expected 2, 9, 10 can thus come from a comparison by number alone. Each row carries the path
    // of its table, not one of its own.
    for (const char* index : {"10", "9", "2"})
        AddNode(*table, "Hardware\\Interfaces", 0,
                {{"ifIndex", index}, {"ifDescr", std::string("eth") + index}, {"ifSpeed", "1000"}});
    EntityTreeNode* disks = AddNode(*page, "Hardware\\Disks", 1);
    AddNode(*disks, "Hardware\\Disks", 0, {{"name", "C:"}, {"size", "512"}});
    // A table without rows: its columns can still be shown, since they come from the template.
    AddNode(*page, "Hardware\\Users", 1);
}

// Opens the settings of one device and hands its list page to the test's step. The device belongs
// to the fixture and not to the dialog, so a test can look at what was saved after the dialog has
// closed.
class DevicePropDialogTest : public local_tree_writer::LocalTreeDialogTest {
protected:
    using Step = std::function<void(CDeviceSetDlg&, CDevicePropDialog&)>;

    void SetUp() override {
        LocalTreeDialogTest::SetUp();
        // The template must be in the local file before a dialog opens, because the page's parts,
        // columns and titles are read from it.
        local_tree_writer::WriteLocalTree(host_.treeFile, "EntityTemplate", PageRows());
        // Cleared before registering, so that the configuration's handlers do not meet
        // registrations made earlier.
        ClearRequestRegistrations();
        RegisterConfiguration();
        device_ = std::make_unique<CCommObj>(SharedText("127.0.0.1"), 8121, SharedText());
        device_->m_nType = 2;
        device_->m_strName = "win1";
        // Ties the device to the template written above.
        device_->SetProp("", "zqdevicetype", true, PropertyValue(kServer));
        // Fills the tree that the device itself holds. The edit test later checks this same tree
        // for the saved values.
        FillDeviceData(*device_->Parts().m_deviceData);
    }
    void TearDown() override {
        ClearRequestRegistrations();
        LocalTreeDialogTest::TearDown();
    }
    // Edits the device and runs `step` on the list page after its tab was chosen.
    INT_PTR Run(Step step, std::function<void(CDevicePropDialog&)> prepare = {}, bool ok = false) {
        // A local is enough, though the dialog works with it: the call below returns the dialog's
        // result, so it ends before the request goes.
        EditDeviceRequest request;
        request.object = device_.get();
        request.templateName = kServer;
        request.title = "win1";
        return RunDialogScriptWith<CDeviceSetDlg>(
            {[&](CDeviceSetDlg& d) {
                CDevicePropDialog* page = nullptr;
                // Keeps the last list page; the template defines one, Hardware.
                for (const auto& list : d.ListPages()) page = list.get();
                ASSERT_NE(page, nullptr);
                // Hooks are set before the tab is chosen, so they are in place when the page
                // loads.
                if (prepare) prepare(*page);
                EXPECT_FALSE(page->IsLoaded()) << "filled only when its tab is first chosen";
                // The page loads within this call, as the check on the next line demands, so the
                // step can use its tree at once.
                d.Sheet()->SetActivePage(page);
                ASSERT_TRUE(page->IsLoaded());
                step(d, *page);
                // IDOK goes through the dialog's own OK handling and saves the edits. EndDialog
                // closes it without that.
                if (ok)
                    d.SendMessage(WM_COMMAND, IDOK, 0);
                else
                    d.EndDialog(IDCANCEL);
            }},
            [&](CWnd& owner) { return RunDialog(owner.m_hWnd, request); });
    }
    // The items below `parent`; null: the top-level items.
    static CDSTreeCtrl::Node* First(CDSTreeCtrl& tree, CDSTreeCtrl::Node* parent) {
        // Because null stands for the top level, a parent that was not found makes the helpers
        // below look there and not fail.
        return parent == nullptr ? tree.GetRootItem() : tree.GetChildItem(parent);
    }
    // The texts of one level in the order shown, without the levels below.
    static std::vector<std::string> Titles(CDSTreeCtrl& tree, CDSTreeCtrl::Node* parent) {
        std::vector<std::string> titles;
        for (CDSTreeCtrl::Node* item = First(tree, parent); item != nullptr; item = item->pNext)
            titles.push_back(item->szText);
        return titles;
    }
    // Looks at one level and returns the first item with this title, or null. A row such as "eth9"
    // is therefore found through its table's item and not from the top.
    static CDSTreeCtrl::Node* Item(CDSTreeCtrl& tree, CDSTreeCtrl::Node* parent,
                                   const std::string& title) {
        for (CDSTreeCtrl::Node* item = First(tree, parent); item != nullptr; item = item->pNext)
            if (title == item->szText) return item;
        return nullptr;
    }
    // The list's columns (header text and width) and rows.
    static std::vector<std::pair<std::string, int>> Columns(CDSListCtrl& list) {
        // An empty result means a list without columns, its state before a part is chosen.
        std::vector<std::pair<std::string, int>> columns;
        for (int c = 0; c < list.GetColumnCount(); ++c) {
            LVCOLUMNA column{};
            // Zeroed, so a header that could not be read compares as an empty text.
            char text[128] = {};
            column.mask = LVCF_TEXT;
            column.pszText = text;
            column.cchTextMax = sizeof text;
            list.GetColumn(c, column);
            // The mask asks for the text alone, so the width comes from its own call.
            columns.emplace_back(text, list.GetColumnWidth(c));
        }
        return columns;
    }
    static std::vector<std::vector<std::string>> Rows(CDSListCtrl& list) {
        // One inner vector per row, with as many texts as the list has columns, so a comparison
        // also checks the column count.
        std::vector<std::vector<std::string>> rows;
        for (int r = 0; r < list.GetItemCount(); ++r) {
            std::vector<std::string> row;
            for (int c = 0; c < list.GetColumnCount(); ++c)
                row.push_back(list.GetItemText(r, c).GetString());
            rows.push_back(row);
        }
        return rows;
    }
    // Selects the item and then sends the page the tree's notification of a changed selection. The
    // page fills its list in answer to it.
    static void Choose(CDevicePropDialog& page, CDSTreeCtrl::Node* item) {
        page.Tree().SelectItem(item);
        NMDSTREE record{};
        record.hdr.hwndFrom = page.Tree().m_hWnd;
        record.hdr.idFrom = CDevicePropDialog::kTree;
        record.hdr.code = DSTN_SELCHANGED;
        record.pCurItem = item;
        // Sent and not posted: the list is filled on return, and the record on the stack lives
        // long enough.
        page.SendMessage(WM_NOTIFY, CDevicePropDialog::kTree, reinterpret_cast<LPARAM>(&record));
    }
    // A right click on `item` of the tree: whether a menu came up.
    static bool RightClickTree(CDevicePropDialog& page, CDSTreeCtrl::Node* item) {
        // The item is selected first and also named in the record, so the page finds the same part
        // by either way.
        page.Tree().SelectItem(item);
        NMDSTREE record{};
        record.hdr.hwndFrom = page.Tree().m_hWnd;
        record.hdr.idFrom = CDevicePropDialog::kTree;
        record.hdr.code = DSTN_RCLICK;
        record.pCurItem = item;
        record.pt = POINT{300, 300};
        // A menu from an earlier click may still be held by the page. A click counts when there is
        // a menu and it is not the one seen before.
        const CCustomMenu* before = page.Menu();
        page.SendMessage(WM_NOTIFY, CDevicePropDialog::kTree, reinterpret_cast<LPARAM>(&record));
        return page.Menu() != nullptr && page.Menu() != before;
    }
    static bool RightClickList(CDevicePropDialog& page) {
        // The list reports a right click with the common controls' NM_RCLICK and a plain header,
        // while the tree has a code and a record of its own. The item chosen in the tree decides
        // whether a menu comes up.
        NMHDR record{page.List().m_hWnd, static_cast<UINT_PTR>(CDevicePropDialog::kList),
                     NM_RCLICK};
        const CCustomMenu* before = page.Menu();
        page.SendMessage(WM_NOTIFY, CDevicePropDialog::kList, reinterpret_cast<LPARAM>(&record));
        return page.Menu() != nullptr && page.Menu() != before;
    }

    std::unique_ptr<CCommObj> device_;
};

// The lists are collected inside the dialog and compared after it has closed. Besides the order
// this checks that the page opens with an empty list, and that its tab stands last in the
// settings.
TEST_F(DevicePropDialogTest, PartsAreShownInTheirOrderAndRowsByNumber) {
    std::vector<std::string> top, rows, tabs;
    Run([&](CDeviceSetDlg& d, CDevicePropDialog& page) {
        CDSTreeCtrl& tree = page.Tree();
        top = Titles(tree, nullptr);
        rows = Titles(tree, Item(tree, nullptr, "Interfaces"));
        // CPU and Memory are in the tree although the device has no data for them: a group's
        // values come from the template.
        EXPECT_EQ(Titles(tree, Item(tree, nullptr, "System")),
                  (std::vector<std::string>{"CPU", "Memory"}));
        EXPECT_EQ(page.List().GetItemCount(), 0) << "nothing shown before an item is chosen";
        EXPECT_EQ(page.List().GetColumnCount(), 0);
        for (int i = 0; i < d.Sheet()->GetPageCount(); ++i) {
            TCITEMA item{};
            char title[64] = {};
            item.mask = TCIF_TEXT;
            item.pszText = title;
            item.cchTextMax = sizeof title;
            // Copies the title into the buffer, which is declared inside the loop so that each tab
            // starts with an empty one.
            d.Sheet()->GetTabCtrl().GetItem(i, &item);
            tabs.push_back(title);
        }
    });
    // Scratch and Secret have no zqindex and must not appear at any place; comparing the whole
    // list proves it.
    EXPECT_EQ(top, (std::vector<std::string>{"System", "Interfaces", "Disks", "Users"}));
    EXPECT_EQ(rows, (std::vector<std::string>{"eth2", "eth9", "eth10"})) << "\"10\" after \"9\"";
    EXPECT_EQ(tabs.back(), "Hardware");
}

TEST_F(DevicePropDialogTest, EachKindOfPartFillsTheListItsWay) {
    Run([&](CDeviceSetDlg&, CDevicePropDialog& page) {
        CDSTreeCtrl& tree = page.Tree();
        CDSListCtrl& list = page.List();
        // The two headers are read by id in the current language, so the test does not fix their
        // wording.
        const std::string name = Text(CDevicePropDialog::kTextName);
        const std::string value = Text(CDevicePropDialog::kTextValue);
        CDSTreeCtrl::Node* interfaces = Item(tree, nullptr, "Interfaces");
        // A table shows one column for each Attr of the template and one line for each row of the
        // data. The widths differ with the number of columns.
        Choose(page, interfaces);
        EXPECT_EQ(Columns(list), (std::vector<std::pair<std::string, int>>{
                                     {"Index", 100}, {"Name", 50}, {"Speed(Mbps)", 50}}));
        EXPECT_EQ(Rows(list),
                  (std::vector<std::vector<std::string>>{
                      {"2", "eth2", "1000"}, {"9", "eth9", "1000"}, {"10", "eth10", "1000"}}));
        Choose(page, Item(tree, nullptr, "Disks"));
        EXPECT_EQ(Columns(list),
                  (std::vector<std::pair<std::string, int>>{{"Disk", 100}, {"Size", 200}}));
        // Without rows in the data the header still appears, because the columns are built from
        // the template.
        Choose(page, Item(tree, nullptr, "Users"));
        EXPECT_EQ(Columns(list), (std::vector<std::pair<std::string, int>>{{"Login", 400}}));
        EXPECT_EQ(list.GetItemCount(), 0);
        // One row: a line per column.
        Choose(page, Item(tree, interfaces, "eth9"));
        EXPECT_EQ(Columns(list),
                  (std::vector<std::pair<std::string, int>>{{name, 100}, {value, 200}}));
        EXPECT_EQ(Rows(list), (std::vector<std::vector<std::string>>{
                                  {"Index", "9"}, {"Name", "eth9"}, {"Speed(Mbps)", "1000"}}));
        // A group without data: its values have no rows yet.
        Choose(page, Item(tree, nullptr, "System"));
        EXPECT_EQ(list.GetColumnCount(), 2);
        EXPECT_EQ(list.GetItemCount(), 0);
    });
}

// Checks both panes. In the tree the clicked item decides; in the list it is the part chosen
// before.
TEST_F(DevicePropDialogTest, MenusOnlyForPartsThatHoldValues) {
    Run([&](CDeviceSetDlg&, CDevicePropDialog& page) {
        CDSTreeCtrl& tree = page.Tree();
        CDSTreeCtrl::Node* interfaces = Item(tree, nullptr, "Interfaces");
        CDSTreeCtrl::Node* system = Item(tree, nullptr, "System");
        EXPECT_FALSE(RightClickTree(page, interfaces)) << "a table container";
        // CPU and its group System both lack a node in the data, yet they differ: the group offers
        // a menu, because an edit there can create the nodes.
        EXPECT_FALSE(RightClickTree(page, Item(tree, system, "CPU"))) << "a part without data";
        EXPECT_TRUE(RightClickTree(page, Item(tree, interfaces, "eth2")));
        EXPECT_TRUE(RightClickTree(page, system)) << "a group may make its values";
        // RightClickList names no item, so the part has to be chosen first. The table gives no
        // menu, one of its rows does.
        Choose(page, interfaces);
        EXPECT_FALSE(RightClickList(page));
        Choose(page, Item(tree, interfaces, "eth9"));
        EXPECT_TRUE(RightClickList(page));
    });
}

// Editing the group without data makes its node and its values' nodes; the settings' OK puts
// the edited copy into the device, so the values reach the object.
TEST_F(DevicePropDialogTest, AnEditMakesTheMissingNodesAndOkSavesThem) {
    std::vector<std::vector<std::string>> shown;
    // Run is called with OK at the end. The last checks read the device after the dialog has
    // closed, so they cover the saving as well as the edit on the page.
    const INT_PTR result = Run(
        [&](CDeviceSetDlg&, CDevicePropDialog& page) {
            CDSTreeCtrl& tree = page.Tree();
            CDSTreeCtrl::Node* system = Item(tree, nullptr, "System");
            Choose(page, system);
            // The command that edits the item chosen in the tree, here the group System. The hook
            // below answers in place of the editor's window.
            page.SendMessage(WM_COMMAND, CDevicePropDialog::kEditTreeItem, 0);
            // Read right after the edit, while System is still the chosen part. CPU now has a
            // line; Memory was given back unchanged and has none.
            shown = Rows(page.List());
            // A row edited in place keeps its node and takes its new title.
            CDSTreeCtrl::Node* interfaces = Item(tree, nullptr, "Interfaces");
            // Kept across the edit of the list: the check below reads the new title through this
            // same pointer.
            CDSTreeCtrl::Node* row = Item(tree, interfaces, "eth9");
            Choose(page, interfaces);
            page.Tree().SelectItem(row);
            NMDSTREE record{};
            record.hdr.code = 0;
            page.SendMessage(WM_NOTIFY, CDevicePropDialog::kTree,
                             reinterpret_cast<LPARAM>(&record));
            page.SendMessage(WM_COMMAND, CDevicePropDialog::kEditListItem, 0);
            // The title changes with the edit because zqshowsub names ifDescr as the column that
            // titles a row. It is read through the old pointer, so the page has to update the item
            // and not replace it.
            EXPECT_EQ(std::string(row->szText), "uplink");
        },
        [](CDevicePropDialog& page) {
            // Takes the place of showing the editor. It collects the rows as the editor does,
            // gives each a text, applies them and returns IDOK as if the operator had confirmed.
            page.m_runEditor = [](CEditPropertyDialog& editor) {
                CEditPropertyDialog::Rows rows;
                CEditPropertyDialog::CollectRows(editor.m_pPropData, rows);
                std::vector<std::pair<CString, CString>> texts;
                for (const auto& row : rows) {
                    const std::string name = row->m_strName.GetString();
                    // The part after the last backslash, "cpu" for a name ending in "\cpu". A name
                    // without one is taken whole, since npos + 1 wraps to 0.
                    const std::string last = name.substr(name.rfind('\\') + 1);
                    // Sets cpu and ifDescr and hands every other row its present value, so that
                    // one hook serves both edits.
                    texts.emplace_back(row->m_strName, last == "cpu"       ? "Xeon"
                                                       : last == "ifDescr" ? "uplink"
                                                                           : row->m_strValue);
                }
                // The editor's new nodes go along, because the values of System have none in the
                // data yet.
                CEditPropertyDialog::ApplyTexts(editor.m_pPropData, texts, editor.m_newNodes);
                return static_cast<INT_PTR>(IDOK);
            };
        },
        true);
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(shown, (std::vector<std::vector<std::string>>{{"CPU", "Xeon"}}));
    // The device's own tree and not the copy edited in the dialog.
    EntityTree& data = *device_->Parts().m_deviceData;
    EntityTreeNode* cpu = EntityTreeNode::FindPath(data, "Hardware\\System\\cpu");
    ASSERT_NE(cpu, nullptr) << "the made nodes reached the device";
    // A single value is stored in its node under the node's own name.
    EXPECT_EQ(cpu->m_props["cpu"], "Xeon");
    ASSERT_NE(cpu->m_pParent, nullptr);
    // The group had no node either, so the edit had to make System as kind 2 and hang cpu below
    // it.
    EXPECT_EQ(cpu->m_pParent->m_strPath, "Hardware\\System");
    EXPECT_EQ(cpu->m_pParent->m_nKind, 2);
    int uplinks = 0;
    for (EntityTreeNode* row : EntityTreeNode::FindPath(data, "Hardware\\Interfaces")->m_children)
        uplinks += row->m_props["ifDescr"] == "uplink";
    // Exactly one: the other two interfaces keep their names.
    EXPECT_EQ(uplinks, 1);
}

// 4017 asks, runs the fetch either way (confirming only on OK), waits for 2118 and loads the
// page again from what the fetch merged into the device.
TEST_F(DevicePropDialogTest, AFetchIsAskedRunsEitherWayAndReloadsFromTheDevice) {
    // IDCANCEL does not stop the fetch. It runs with merge flag 0 where OK gives 1, and the page
    // must reload in both cases.
    for (const unsigned answer : {unsigned(IDOK), unsigned(IDCANCEL)}) {
        SCOPED_TRACE(answer);
        // The round before added the row "lo" to the device. Without a new start the second round
        // would show it twice.
        device_->Parts().m_deviceData->Clear();
        FillDeviceData(*device_->Parts().m_deviceData);
        std::vector<int> flags;
        std::vector<std::string> calls, rows;
        std::string boxes = Boxes([&] {
            Run(
                [&](CDeviceSetDlg&, CDevicePropDialog& page) {
                    // Built like the message of a pressed button: its id and BN_CLICKED in one
                    // parameter, its window in the other.
                    page.SendMessage(WM_COMMAND,
                                     MAKEWPARAM(CDevicePropDialog::kFetchButton, BN_CLICKED),
                                     reinterpret_cast<LPARAM>(
                                         page.GetDlgItem(CDevicePropDialog::kFetchButton)->m_hWnd));
                    // Can be read at once, because the click's handler waits for the fetch and
                    // reloads the page before SendMessage returns. The item is looked up anew, as
                    // the reload may have replaced the old one.
                    rows = Titles(page.Tree(), Item(page.Tree(), nullptr, "Interfaces"));
                },
                [&](CDevicePropDialog& page) {
                    // Answers the question without a box and checks its wording.
                    page.m_askFetch = [&, answer](const std::string& question) {
                        EXPECT_EQ(question, Text(CDevicePropDialog::kTextFetchAsk));
                        return answer;
                    };
                    // Takes the job in place of starting a worker. The job is owned by this call
                    // and ends with it, so what the test needs is copied out first.
                    page.m_startFetch = [&](std::unique_ptr<PropertyFetchJob> job) {
                        flags.push_back(job->m_nMergeFlag);
                        // The pair comes from zqdll and zqdllfun of the page: "Hw.dll" and
                        // "ReadHardware" give "Hw.dll:ReadHardware".
                        for (const auto& pair : *job->m_pFunctions)
                            calls.push_back(pair.m_strFirst + ":" + pair.m_strSecond);
                        // What the worker does: merge into the device, then tell the page.
                        EntityTreeNode* table = EntityTreeNode::FindPath(
                            *device_->Parts().m_deviceData, "Hardware\\Interfaces");
                        // Added behind 10, 9 and 2 but with index 1, so it has to come first in
                        // the reloaded table.
                        AddNode(*table, "Hardware\\Interfaces", 0,
                                {{"ifIndex", "1"}, {"ifDescr", "lo"}});
                        // Posted, so the page handles it after this hook has returned and it pumps
                        // messages again. The text from strdup goes along as a pointer and is not
                        // freed here, because the page reads it later.
                        job->m_pWindow->PostMessage(CDevicePropDialog::kFetchDoneMessage, 0,
                                                    reinterpret_cast<LPARAM>(strdup("refused")));
                        return true;
                    };
                });
        });
        // A vector of one entry also proves that the fetch was started once.
        EXPECT_EQ(flags, std::vector<int>{answer == IDOK ? 1 : 0});
        EXPECT_EQ(calls, std::vector<std::string>{"Hw.dll:ReadHardware"});
        EXPECT_EQ(rows, (std::vector<std::string>{"lo", "eth2", "eth9", "eth10"}));
        EXPECT_NE(boxes.find("refused"), std::string::npos) << "the fetch's error is told";
    }
}

TEST_F(DevicePropDialogTest, ALateReportIsDroppedAndTheLayoutFollowsThePage) {
    Run([&](CDeviceSetDlg&, CDevicePropDialog& page) {
        const std::string boxes = Boxes([&] {
            // No fetch was started, so the page is not waiting, and the text must not reach a
            // notice.
            page.SendMessage(CDevicePropDialog::kFetchDoneMessage, 0,
                             reinterpret_cast<LPARAM>(strdup("late")));
        });
        EXPECT_EQ(boxes.find("late"), std::string::npos) << "nobody waits for it";
        CRect client, button, tree, list;
        // The client area starts at 0,0, while the window rectangles below are in screen
        // coordinates and are converted to the page's own before comparing.
        page.GetClientRect(&client);
        page.GetDlgItem(CDevicePropDialog::kFetchButton)->GetWindowRect(&button);
        page.ScreenToClient(&button);
        page.Tree().GetWindowRect(&tree);
        page.ScreenToClient(&tree);
        page.List().GetWindowRect(&list);
        page.ScreenToClient(&list);
        // With a client area of 600 by 400 and a button 25 high, the button's top is 400 - 25 - 5
        // = 370. The tree runs from 10,15 to 210,365, which leaves 5 pixels above the button.
        EXPECT_EQ(button.TopLeft(), CPoint(10, client.Height() - button.Height() - 5));
        EXPECT_EQ(tree, CRect(10, 15, 10 + client.Width() / 3,
                              15 + client.Height() - button.Height() - 25));
        EXPECT_LE(tree.bottom + 5, button.top) << "the panes end above the button";
        // With the same width of 600 the list starts at 220, 10 pixels right of the tree's edge at
        // 210.
        EXPECT_EQ(list.left, client.Width() / 3 + 20);
        EXPECT_EQ(list.Width(), client.Width() - 220);
    });
}

TEST_F(DevicePropDialogTest, ScreenshotsOfATableInBothLanguages) {
    for (const auto& [locale, tag] : {std::pair<LCID, const char*>{1033, "en"}, {2052, "zh"}}) {
        // Set before Run, because the dialog is built anew in each round and takes its texts then.
        UseLanguage(locale);
        Run([&](CDeviceSetDlg&, CDevicePropDialog& page) {
            CDSTreeCtrl::Node* interfaces = Item(page.Tree(), nullptr, "Interfaces");
            // Opened so that the picture shows the interface rows in the tree beside the table in
            // the list.
            page.Tree().Expand(interfaces, 2);
            Choose(page, interfaces);
            Shot(std::string("device-settings-list-page-") + tag);
        });
    }
}

}  // namespace device_prop_dialog_test
