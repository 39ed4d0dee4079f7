// The monitor configuration dialog on the headless screen over a local tree file written by
// the suite (a switch type offering a fixed monitor, single monitors, an interface group and
// further types; a type of five path components over its ancestor's offer) and a device whose
// data holds interface rows: the levels read, the tree and its ticks, OK's two lists, groups
// without data, instances sorted by number, long and hostile key texts, the other-types page,
// the property refresh (done: the tree filled anew; cancelled: a late report reaches nobody), the
// minimum size, and screenshots in English and Chinese.
#include "console/configuration/monitor_config_dlg.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "console/configuration/monitor_property.h"
#include "console/core/notice_box.h"
#include "console/core/resource_ini.h"
#include "console/data/comm_obj.h"
#include "console/data/data_host.h"
#include "console/data/entity_tree.h"
#include "console/data/entity_tree_node.h"
#include "local_tree_fixture.h"
#include "platform/codepage.h"
#include "skin/controls/ds_property_sheet.h"
#include "testing/dialog_script_owner.h"
#include "testing/skin/skin_dialog_fixture.h"
#include "testing/temp_folder.h"

namespace monitor_config_dlg_test {

using local_tree_writer::TreeRow;

// Each level drops the last two components, and this repeats while the level read last has more
// than three. Seven components give 7, 5 and 3; four give 4 and 2; three or fewer give just the
// path itself. An empty path gives no level at all, not one empty level.
TEST(MonitorExLevelsTest, LongPathsReadTheirAncestorTwoLevelsUpShortOnesOnlyTheirOwn) {
    const struct {
        const char* path;
        std::vector<std::string> levels;
    } cases[] = {
        {"Router", {"Router"}},
        {"Net\\Router", {"Net\\Router"}},
        {"Net\\Switch\\Edge", {"Net\\Switch\\Edge"}},
        {"Net\\Switch\\Edge\\X", {"Net\\Switch\\Edge\\X", "Net\\Switch"}},
        {"Net\\Switch\\Edge\\X\\Y", {"Net\\Switch\\Edge\\X\\Y", "Net\\Switch\\Edge"}},
        {"A\\B\\C\\D\\E\\F\\G", {"A\\B\\C\\D\\E\\F\\G", "A\\B\\C\\D\\E", "A\\B\\C"}},
        {"", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(MonitorExLevels(c.path), c.levels) << c.path;
}

// The switch type's offer: a fixed monitor, two single ones (index 20 before a later-listed 10
// by sort key, two of index 50 in key order), the interface group, a type PluginData lacks, and
// further types; the long type inherits its ancestor's offer.
const std::vector<TreeRow>& TemplateRows() {
    // Built once on first use and handed out by reference, so every test's SetUp writes the same
    // rows. The fourth column is set on the rows whose value is a number. Each a_ to h_ prefix
    // fixes the key order, which decides between entries of equal index. Two rows are there to be
    // dropped: e_lost names a plug-in that PluginRows() lacks, and f_noname has no zqpluginname,
    // so neither may turn up in the expected tree.
    static const std::vector<TreeRow> rows = {
        {"Net\\Switch\\Edge\\MonitorEx\\a_cpu", "zqpluginname", "Cpu"},
        {"Net\\Switch\\Edge\\MonitorEx\\a_cpu", "zqindex", "50", true},
        {"Net\\Switch\\Edge\\MonitorEx\\b_mem", "zqpluginname", "Memory"},
        {"Net\\Switch\\Edge\\MonitorEx\\b_mem", "zqindex", "50", true},
        {"Net\\Switch\\Edge\\MonitorEx\\b_mem", "zqHealth", "1", true},
        {"Net\\Switch\\Edge\\MonitorEx\\c_ping", "zqpluginname", "Ping"},
        {"Net\\Switch\\Edge\\MonitorEx\\c_ping", "zqtype", "-1", true},
        {"Net\\Switch\\Edge\\MonitorEx\\c_ping", "zqindex", "90", true},
        {"Net\\Switch\\Edge\\MonitorEx\\d_if", "zqpluginname", "networkinterface"},
        {"Net\\Switch\\Edge\\MonitorEx\\d_if", "zqtype", "1", true},
        {"Net\\Switch\\Edge\\MonitorEx\\d_if", "zqindex", "10", true},
        {"Net\\Switch\\Edge\\MonitorEx\\d_if", "zqpropname", "Auto\\Interfaces"},
        {"Net\\Switch\\Edge\\MonitorEx\\d_if", "zqname", "Index"},
        {"Net\\Switch\\Edge\\MonitorEx\\d_if", "zqsavesub", "Auto\\Interfaces\\Name"},
        {"Net\\Switch\\Edge\\MonitorEx\\d_if", "zqshowsub", "Auto\\Interfaces\\Label"},
        {"Net\\Switch\\Edge\\MonitorEx\\e_lost", "zqpluginname", "NoSuchPlugin"},
        {"Net\\Switch\\Edge\\MonitorEx\\f_noname", "zqindex", "1", true},
        {"Net\\Switch\\Edge\\MonitorEx\\g_url", "zqpluginname", "Url"},
        {"Net\\Switch\\Edge\\MonitorEx\\g_url", "zqtype", "2", true},
        {"Net\\Switch\\Edge\\MonitorEx\\g_url", "zqindex", "7", true},
        {"Net\\Switch\\Edge\\MonitorEx\\h_more", "zqpluginname", "MorePassive"},
        {"Net\\Switch\\Edge\\MonitorEx\\h_more", "zqtype", "2", true},
        {"Net\\Switch\\Edge\\MonitorEx\\h_more", "zqindex", "3", true},
        {"Net\\Switch\\Edge\\Property\\SelfGetProperty\\Interfaces", "zqproptype", "1", true},
        {"Net\\Switch\\Edge\\Property\\SelfGetProperty\\Interfaces", "zqshowsub", "Label"},
        {"Net\\Switch\\Edge\\Property\\SelfGetProperty\\Interfaces", "zqsort", "Name"},
        {"Net\\Switch\\Edge\\Property\\SelfGetProperty\\Interfaces", "zqsorttype", "int32"},
        {"Net\\Switch\\Edge\\X\\Y\\MonitorEx\\a_disk", "zqpluginname", "Disk"},
        {"Net\\Switch\\Edge\\X\\Y\\MonitorEx\\a_disk", "zqindex", "60", true},
    };
    return rows;
}

// The first column matches zqpluginname in TemplateRows(), and the label is what the tree and the
// list show. Tests therefore find an item by its label ("CPU") but compare the lists of OK by the
// type name ("Cpu").
const std::vector<TreeRow>& PluginRows() {
    static const std::vector<TreeRow> rows = {
        {"Cpu", "zqlabel", "CPU"},      {"Memory", "zqlabel", "Memory"},
        {"Ping", "zqlabel", "Ping"},    {"networkinterface", "zqlabel", "Interfaces"},
        {"Url", "zqlabel", "Web page"}, {"MorePassive", "zqlabel", "Passive group"},
        {"Disk", "zqlabel", "Disk"},
    };
    return rows;
}

// The limit is 200 bytes, and a character that would straddle it is dropped whole. In UTF-8, 198 +
// 3 bytes would end at 201, so 198 are kept, while 197 + 3 fits exactly. In page 936 the character
// has two bytes: 199 + 2 is cut back to 199, and 198 + 2 stays at 200.
TEST(MonitorPropertyTest, KeyTextsAreCutOnACharacterBoundary) {
    // The page in force is remembered here and put back after the loop, because the cut depends on
    // it and other tests compare texts as well.
    const UINT before = tarvex::ansi_code_page();
    const std::string han = "\xe7\x9b\x91";  // one character of three bytes in UTF-8
    // An empty node: the key text under test gets its whole length from m_strName.
    EntityTreeNode node;
    const struct {
        UINT page;
        std::string name;
        std::size_t kept;
    } cases[] = {
        {65001, std::string(198, 'x') + han, 198},
        {65001, std::string(197, 'x') + han, 200},
        {936, std::string(199, 'x') + "\xbc\xe0", 199},
        {936, std::string(198, 'x') + "\xbc\xe0", 200},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(tarvex::set_ansi_code_page(c.page));
        CMonitorProperty entry;
        entry.m_strName = c.name;
        EXPECT_EQ(entry.InstanceKeyText(node).size(), c.kept) << c.page << " " << c.name.size();
    }
    tarvex::set_ansi_code_page(before);
}

// Fixture for the dialog tests. SetUp() writes the offer and builds the device, Request()
// describes that device, Own() gives the dialog callbacks answered from the members below, and
// Run() plays a script inside the modal dialog. A test sets the members before Run(), or from
// within a script step, and reads the request afterwards.
class MonitorConfigDlgTest : public local_tree_writer::LocalTreeDialogTest {
protected:
    // The base SetUp() has to run first, since both tree files are written to the path in host_.
    void SetUp() override {
        LocalTreeDialogTest::SetUp();
        local_tree_writer::WriteLocalTree(host_.treeFile, "EntityTemplate", TemplateRows());
        local_tree_writer::WriteLocalTree(host_.treeFile, "PluginData", PluginRows());
        device_ = std::make_unique<CCommObj>(SharedText("127.0.0.1"), 8121, SharedText());
        device_->m_nType = 2;
        device_->m_strId = "1.SD.4";
        // The same path as in Request() and in TemplateRows(); the three have to agree for the
        // offer to be found.
        device_->SetProp("", "zqdevicetype", true, PropertyValue("Net\\Switch\\Edge"));
        // Interface rows, stored in the order 10, 9, 11.
        EntityTree& data = *device_->Parts().m_deviceData;
        // The path equals the group's zqpropname, which is how the interface group finds its rows.
        // The table node has kind 1 and its rows kind 0 under the same path. Sorted as text the
        // numbers would give 10, 11, 9, so the order 9, 10, 11 expected by the tests can come
        // neither from a text sort nor from the stored order.
        table_ = AddNode(data, "Auto\\Interfaces", 1, {});
        for (const char* number : {"10", "9", "11"})
            AddNode(*table_, "Auto\\Interfaces", 0,
                    {{"Name", number}, {"Label", std::string("eth") + number}});
    }
    // Links the new node both ways, up through m_pParent and down through the parent's m_children,
    // appended last so that rows keep the order of the calls. The pointer returned is good only as
    // long as the parent holds the node.
    static EntityTreeNode* AddNode(EntityTreeNode& parent, const char* path, int kind,
                                   std::map<std::string, std::string> props) {
        auto* node = new EntityTreeNode;
        node->m_strPath = path;
        node->m_nKind = kind;
        node->m_props = std::move(props);
        node->m_pParent = &parent;
        parent.m_children.push_back(node);
        return node;
    }
    // The callbacks capture the fixture and read its members when called, not when Source is
    // built. This lets a script change outputResult_ or onOutput_ between two refreshes of one
    // open dialog.
    CMonitorConfigBaseDlg::Source Own() {
        CMonitorConfigBaseDlg::Source s;
        // When existingReadable_ is off, the answer is false and keys is left as it came, which is
        // a different case from an empty list: true with no keys means a device that has no
        // monitors yet.
        s.existing = [this](const std::string& id, std::list<std::string>& keys) {
            EXPECT_EQ(id, "1.SD.4");
            if (!existingReadable_) return false;
            keys = existing_;
            return true;
        };
        s.selfGetPlugins = [this](CCommObj&) { return plugins_; };
        // No fetch is started; the window that would get the report is just noted, so that a test
        // can send the report itself. A handle is kept rather than the CWnd pointer because
        // ::IsWindow can still be asked about it once the object is gone.
        s.startFetch = [this](CCommObj&, const std::vector<std::pair<std::string, std::string>>&,
                              CWnd* target) {
            fetchTarget_ = target != nullptr ? target->m_hWnd : nullptr;
            return true;
        };
        // Takes the place of the output shown during a fetch. onOutput_ runs inside this call,
        // while the refresh is still waiting for it to return, which is the moment a real report
        // would arrive. The result is read after onOutput_, so IDOK plays a finished fetch and
        // IDCANCEL a cancelled one.
        s.runOutput = [this](CCommObj&, const std::vector<std::pair<std::string, std::string>>&,
                             const std::function<void(CWnd*)>&) {
            ++outputs_;
            if (onOutput_) onOutput_();
            return outputResult_;
        };
        return s;
    }
    // Returns what DoModal() returned. The dialog writes its answer into request, so the lists are
    // read after this call; the dialog itself is a local of the lambda and is gone by then.
    // Whatever a test wants from the controls has to be copied out within a step, and each script
    // here also ends the dialog.
    INT_PTR Run(MonitorConfigRequest& request,
                std::vector<std::function<void(CMonitorConfigDlg&)>> steps) {
        return RunDialogScriptWith<CMonitorConfigDlg>(std::move(steps), [&](CWnd& owner) {
            CMonitorConfigDlg dialog(request, Own());
            dialog.m_pParentWnd = &owner;
            return dialog.DoModal();
        });
    }
    // Fields not set here keep their defaults. The id has to be the one that the existing callback
    // in Own() expects. Tests that run the dialog several times take a new request for each run,
    // so that no answer of an earlier run is left in it.
    MonitorConfigRequest Request() {
        MonitorConfigRequest request;
        request.device = device_.get();
        request.deviceId = "1.SD.4";
        request.deviceType = "Net\\Switch\\Edge";
        return request;
    }
    // Turns the tree into one text per item, from top to bottom, children straight after their
    // parent and two blanks deeper. A ticked instance below a group reads "  [x]eth11", a locked
    // item ends in " (fixed)".
    static std::vector<std::string> Lines(CDSTreeCtrl& tree) {
        std::vector<std::string> out;
        // A std::function rather than auto, because the lambda calls itself for the children.
        std::function<void(CDSTreeCtrl::Node*, int)> walk = [&](CDSTreeCtrl::Node* item,
                                                                int level) {
            for (; item != nullptr; item = item->pNext) {
                // The indeterminate state is asked first, so an item that also carries the checked
                // bit still shows as "[~]".
                const char* tick = (item->dwState & DSTIS_INDETERMINATE) ? "[~]"
                                   : (item->dwState & DSTIS_CHECKED)     ? "[x]"
                                                                         : "[ ]";
                out.push_back(std::string(2 * level, ' ') + tick + item->szText +
                              ((item->dwState & DSTIS_CHECKLOCKED) ? " (fixed)" : ""));
                walk(item->pChild, level + 1);
            }
        };
        walk(tree.GetRootItem(), 0);
        return out;
    }
    // Depth-first search by label; the first match wins. It returns nullptr when nothing matches,
    // and the tests use the result directly, so the label they pass has to be in the tree.
    static CDSTreeCtrl::Node* Item(CDSTreeCtrl& tree, const char* text,
                                   CDSTreeCtrl::Node* first = nullptr) {
        for (CDSTreeCtrl::Node* item = first != nullptr ? first : tree.GetRootItem();
             item != nullptr; item = item->pNext) {
            if (std::strcmp(item->szText, text) == 0) return item;
            // The test for a child is needed: a null first means "start at the root", so
            // descending from a leaf without it would search the whole tree again and never end.
            if (CDSTreeCtrl::Node* below = item->pChild ? Item(tree, text, item->pChild) : nullptr)
                return below;
        }
        return nullptr;
    }
    // Gives "type:key text" for each choice, such as "networkinterface:networkinterface_10", in
    // the order of the list, so a comparison checks the order too. The choice's values are not
    // part of it.
    static std::vector<std::string> Keys(const std::vector<MonitorConfigChoice>& choices) {
        std::vector<std::string> keys;
        for (const auto& choice : choices) keys.push_back(choice.type + ":" + choice.keyText);
        return keys;
    }

    std::unique_ptr<CCommObj> device_;
    // The interface table within device_'s data; not owned here, and no longer to be used once
    // that data is cleared.
    EntityTreeNode* table_ = nullptr;
    // Key texts the device is said to have: the type, an underscore and, for a group, the
    // instance's number. "Cpu_" is a single monitor, "networkinterface_9" the instance whose Name
    // is 9.
    std::list<std::string> existing_;
    bool existingReadable_ = true;
    std::vector<std::pair<std::string, std::string>> plugins_;
    HWND fetchTarget_ = nullptr;
    int outputs_ = 0;
    INT_PTR outputResult_ = IDOK;
    // Runs while the refresh waits in runOutput; left empty, the output simply returns
    // outputResult_.
    std::function<void()> onOutput_;
};

// Ping leads in spite of its index 90, the highest here, because kind -1 goes before the index.
// The others follow by index: Interfaces with 10, then CPU and Memory with 50 each in the order
// a_cpu, b_mem. Url and MorePassive, both of kind 2, are missing from the tree and account for the
// second tab.
TEST_F(MonitorConfigDlgTest, TheTreeListsTheOfferSortedAndTicksWhatTheDeviceHas) {
    existing_ = {"Memory_", "networkinterface_11"};
    MonitorConfigRequest request = Request();
    request.healthMode = 1;
    std::vector<std::string> lines;
    int tabs = 0;
    Run(request, {[&](CMonitorConfigDlg& d) {
            lines = Lines(d.DevicePage().Tree());
            tabs = d.Sheet()->GetPageCount();
            d.EndDialog(IDCANCEL);
        }});
    // The key networkinterface_11 ticks eth11 alone: its group keeps an empty box, and the
    // instances beside it are untouched.
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "[~]Ping (fixed)",  // kind -1 first
                         "[ ]Interfaces",    // index 10
                         "  [ ]eth9",        // instances by number: 9 < 10 < 11
                         "  [ ]eth10", "  [x]eth11",
                         "[ ]CPU",     // index 50, key order kept
                         "[x]Memory",  // health mode ticks it
                     }));
    EXPECT_EQ(tabs, 2) << "the further types have their page";
}

TEST_F(MonitorConfigDlgTest, OkListsOnlyWhatDiffersFromTheDevice) {
    // Ping_ is listed so that the fixed monitor counts as present; without it every case would
    // have Ping in its add list.
    existing_ = {"Cpu_", "networkinterface_9", "Ping_"};
    const struct {
        const char* what;
        std::function<void(CDSTreeCtrl&)> edit;
        std::vector<std::string> add, remove;
    } cases[] = {
        {"nothing changed", [](CDSTreeCtrl&) {}, {}, {}},
        {"untick CPU, tick Memory and eth10",
         [](CDSTreeCtrl& tree) {
             // The state bits are set directly, without a click, so the case rests on what OK
             // reads from the tree. Setting eth10 alone is enough to have it added, and its
             // group's box is left as it is.
             Item(tree, "CPU")->dwState &= ~DSTIS_CHECKED;
             Item(tree, "Memory")->dwState |= DSTIS_CHECKED;
             Item(tree, "eth10")->dwState |= DSTIS_CHECKED;
         },
         {"networkinterface:networkinterface_10", "Memory:Memory_"},
         {"Cpu:Cpu_"}},
        {"untick an instance",
         [](CDSTreeCtrl& tree) { Item(tree, "eth9")->dwState &= ~DSTIS_CHECKED; },
         {},
         {"networkinterface:networkinterface_9"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        MonitorConfigRequest request = Request();
        ASSERT_EQ(Run(request, {[&](CMonitorConfigDlg& d) {
                          c.edit(d.DevicePage().Tree());
                          // The command goes to the page, which holds its own OK button, and from
                          // there ends the whole dialog with IDOK.
                          d.DevicePage().SendMessage(WM_COMMAND, IDOK, 0);
                      }}),
                  IDOK);
        EXPECT_EQ(request.multiMode, 1);
        EXPECT_EQ(Keys(request.toAdd), c.add);
        EXPECT_EQ(Keys(request.toRemove), c.remove);
    }
}

// existing_ stays empty, so the locked Ping is the one entry whose state differs from the device,
// and OK without an edit asks for it. The plain entries start unticked and match a device that has
// none of them.
TEST_F(MonitorConfigDlgTest, AFixedMonitorIsAddedWhenMissingAndNeverRemoved) {
    MonitorConfigRequest request = Request();
    ASSERT_EQ(Run(request,
                  {[&](CMonitorConfigDlg& d) { d.DevicePage().SendMessage(WM_COMMAND, IDOK, 0); }}),
              IDOK);
    EXPECT_EQ(Keys(request.toAdd), std::vector<std::string>{"Ping:Ping_"});
    EXPECT_TRUE(request.toRemove.empty());
}

TEST_F(MonitorConfigDlgTest, AGroupWithoutDataCannotBeTickedAndGivesNothing) {
    // Takes away the table and its rows, so the group has no instances to offer. table_ must not
    // be used after this.
    device_->Parts().m_deviceData->Clear();
    existing_ = {"Ping_"};
    MonitorConfigRequest request = Request();
    std::vector<std::string> lines;
    ASSERT_EQ(Run(request, {[&](CMonitorConfigDlg& d) {
                      lines = Lines(d.DevicePage().Tree());
                      d.DevicePage().SendMessage(WM_COMMAND, IDOK, 0);
                  }}),
              IDOK);
    EXPECT_EQ(lines[1], "[ ]Interfaces (fixed)");
    EXPECT_TRUE(request.toAdd.empty());
    EXPECT_TRUE(request.toRemove.empty());
}

TEST_F(MonitorConfigDlgTest, UnreadableCurrentMonitorsLeaveTheTreeEmpty) {
    existingReadable_ = false;
    MonitorConfigRequest request = Request();
    // Starts at a number the tree cannot have by chance, so the 0 expected below has to come from
    // the script step.
    std::size_t lines = 99;
    ASSERT_EQ(Run(request, {[&](CMonitorConfigDlg& d) {
                      lines = Lines(d.DevicePage().Tree()).size();
                      d.DevicePage().SendMessage(WM_COMMAND, IDOK, 0);
                  }}),
              IDOK);
    EXPECT_EQ(lines, 0u);
    // Not even the fixed Ping is asked for. With a readable but empty list it would be, so a
    // failed read is kept apart from a device without monitors.
    EXPECT_TRUE(request.toAdd.empty()) << "nothing is asked for on a guess";
}

TEST_F(MonitorConfigDlgTest, InstanceKeyTextsAreKeyNamesOfBoundedLength) {
    // A value with characters a key cannot hold, and one of 250 characters.
    table_->m_children.front()->m_props["Name"] = "a/b:c*d";
    // The front and back rows are those added for 10 and 11. Just their Name changes and their
    // labels stay, so the script still finds them as eth10 and eth11.
    table_->m_children.back()->m_props["Name"] = std::string(250, 'z');
    existing_ = {"Ping_"};
    MonitorConfigRequest request = Request();
    ASSERT_EQ(Run(request, {[&](CMonitorConfigDlg& d) {
                      for (const char* row : {"eth10", "eth11"})
                          Item(d.DevicePage().Tree(), row)->dwState |= DSTIS_CHECKED;
                      d.DevicePage().SendMessage(WM_COMMAND, IDOK, 0);
                  }}),
              IDOK);
    ASSERT_EQ(request.toAdd.size(), 2u);
    for (const MonitorConfigChoice& choice : request.toAdd) {
        SCOPED_TRACE(choice.keyText);
        EXPECT_LE(choice.keyText.size(), CMonitorProperty::kKeyTextLimit);
        EXPECT_EQ(choice.keyText.find_first_of("/:*\\.~="), std::string::npos);
        // rfind with position 0 looks at the start alone, so this says that the key text begins
        // with the type, even after the long value has been cut.
        EXPECT_EQ(choice.keyText.rfind("networkinterface", 0), 0u);
        ASSERT_EQ(choice.values.size(), 1u);
        // "Index" is the zqname of the group's entry in TemplateRows(): an instance carries one
        // value under that name besides its key text.
        EXPECT_EQ(choice.values[0].first, "Index");
    }
}

// The list holds MorePassive (index 3) before Url (index 7), although the tree file has them the
// other way round. A choice gives multiMode 0 and the type's name; OK with nothing selected still
// returns IDOK, but with multiMode 1 and an empty type.
TEST_F(MonitorConfigDlgTest, TheOtherTypesPageChoosesOneType) {
    const struct {
        int select;
        bool dblclk;
        INT_PTR result;
        int multi;
        const char* type;
        int passive;
    } cases[] = {
        {0, false, IDOK, 0, "MorePassive", 1},  // index 3 before index 7
        {1, true, IDOK, 0, "Url", 0},
        {-1, false, IDOK, 1, "", 0},     // OK without a choice: nothing to do
        {-1, true, IDCANCEL, 1, "", 0},  // a double click beside the items ends nothing
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.select);
        MonitorConfigRequest request = Request();
        std::vector<std::string> labels;
        EXPECT_EQ(Run(request, {[&](CMonitorConfigDlg& d) {
                          CMonitorConfigAdvDlg& page = d.OtherTypesPage();
                          labels = page.Labels();
                          page.List().SetCurSel(c.select);
                          // The double click is sent as the notification a list box gives its
                          // parent: control id and LBN_DBLCLK in wParam, the list's handle in
                          // lParam.
                          if (c.dblclk)
                              page.SendMessage(WM_COMMAND,
                                               MAKEWPARAM(CMonitorConfigAdvDlg::kList, LBN_DBLCLK),
                                               reinterpret_cast<LPARAM>(page.List().m_hWnd));
                          else
                              page.SendMessage(WM_COMMAND, IDOK, 0);
                          // Cancels just the dialog that is still open, which is the double click
                          // with no selection. After EndDialog a modal dialog's window lives on
                          // until its loop returns, so IsWindow alone would not tell an ended
                          // dialog from an open one.
                          if (::IsWindow(d.m_hWnd) && ::IsWindowVisible(d.m_hWnd))
                              d.EndDialog(IDCANCEL);
                      }}),
                  c.result);
        EXPECT_EQ(labels, (std::vector<std::string>{"Passive group", "Web page"}));
        // After a cancel there is no answer to look at, so the fields are checked for IDOK alone.
        if (c.result != IDOK) continue;
        EXPECT_EQ(request.multiMode, c.multi);
        EXPECT_EQ(request.chosenType, c.type);
        EXPECT_EQ(request.passiveGroup, c.passive);
        EXPECT_TRUE(request.toAdd.empty());
    }
}

// Five components give two levels, the type itself and Net\Switch\Edge, so the tree mixes both
// offers and sorts them together: Disk has index 60 and comes after the ancestor's 50s. The
// ancestor's Url and MorePassive are not passed on, which leaves a single tab.
TEST_F(MonitorConfigDlgTest, ALongTypePathReadsItsAncestorsOfferAndOnlyTheOtherTypesMayShow) {
    MonitorConfigRequest request = Request();
    request.deviceType = "Net\\Switch\\Edge\\X\\Y";
    request.otherTypesOnly = 0;
    std::vector<std::string> lines;
    int tabs = 0;
    Run(request, {[&](CMonitorConfigDlg& d) {
            lines = Lines(d.DevicePage().Tree());
            tabs = d.Sheet()->GetPageCount();
            d.EndDialog(IDCANCEL);
        }});
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back(), "[ ]Disk") << "the type's own entry sorts after its ancestor's";
    EXPECT_EQ(tabs, 1) << "the type itself offers no further types";
    // Back to the type that has further types and would show two tabs; otherTypesOnly alone brings
    // it down to one.
    MonitorConfigRequest only = Request();
    only.otherTypesOnly = 1;
    Run(only, {[&](CMonitorConfigDlg& d) {
            tabs = d.Sheet()->GetPageCount();
            d.EndDialog(IDCANCEL);
        }});
    EXPECT_EQ(tabs, 1);
}

// Every step runs synchronously: the click calls startFetch, which notes the target, then
// runOutput, which calls onOutput_, which sends the report. The tree can therefore be read as soon
// as SendMessage returns.
TEST_F(MonitorConfigDlgTest, RefreshFillsAnewWhenDoneAndACancelledOneTellsNobody) {
    plugins_ = {{"Dovrek.dll", "GetInterfaces"}};
    MonitorConfigRequest request = Request();
    std::vector<std::string> after;
    // Starts as true, so the false expected at the end has to come from the page after the
    // cancelled refresh.
    bool listening = true;
    HWND target = nullptr;
    std::string boxes;
    Run(request, {[&](CMonitorConfigDlg& d) {
            CMonitorConfigBaseDlg& page = d.DevicePage();
            // Done: a new row arrived meanwhile, the report closes the output and the tree
            // shows the row.
            onOutput_ = [&] {
                AddNode(*table_, "Auto\\Interfaces", 0, {{"Name", "12"}, {"Label", "eth12"}});
                // 15 characters and the closing zero fill the 16 bytes exactly, so a longer text
                // needs a larger block. The block is handed over with the message and is not freed
                // here.
                char* report = static_cast<char*>(std::malloc(16));
                std::strcpy(report, "plug-in said no");
                // The capture spans the send alone, so boxes holds what was reported while the
                // message was handled and nothing from the rest of the dialog.
                testing::internal::CaptureStderr();
                ::SendMessage(fetchTarget_, CMonitorConfigBaseDlg::kFetchDoneMessage, 0,
                              reinterpret_cast<LPARAM>(report));
                boxes = testing::internal::GetCapturedStderr();
            };
            page.SendMessage(WM_COMMAND, MAKEWPARAM(CMonitorConfigBaseDlg::kRefresh, BN_CLICKED),
                             0);
            after = Lines(page.Tree());
            // Cancelled: the relay is gone before the late report could come.
            onOutput_ = nullptr;
            outputResult_ = IDCANCEL;
            page.SendMessage(WM_COMMAND, MAKEWPARAM(CMonitorConfigBaseDlg::kRefresh, BN_CLICKED),
                             0);
            target = fetchTarget_;
            // Asked while the page still exists; after EndDialog and the return of Run() there is
            // no page left to ask.
            listening = page.RefreshListening();
            d.EndDialog(IDCANCEL);
        }});
    EXPECT_EQ(outputs_, 2);
    EXPECT_NE(std::find(after.begin(), after.end(), "  [ ]eth12"), after.end());
    EXPECT_NE(boxes.find("plug-in said no"), std::string::npos);
    EXPECT_FALSE(listening);
    EXPECT_FALSE(::IsWindow(target)) << "the cancelled fetch's window is gone";
}

// Compares rectangles before and after the window grows by 100 x 60. They are in screen
// coordinates, and SWP_NOMOVE keeps the window's corner in place, so each difference comes from
// the layout alone.
TEST_F(MonitorConfigDlgTest, TheDialogKeepsItsMinimumSizeAndItsPagesFollow) {
    MonitorConfigRequest request = Request();
    MINMAXINFO info{};
    CRect before, after, treeBefore, treeAfter, okBefore, okAfter;
    Run(request, {[&](CMonitorConfigDlg& d) {
            d.SendMessage(WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
            d.Sheet()->GetWindowRect(&before);
            d.DevicePage().Tree().GetWindowRect(&treeBefore);
            d.DevicePage().GetDlgItem(IDOK)->GetWindowRect(&okBefore);
            CRect window;
            d.GetWindowRect(&window);
            d.SetWindowPos(nullptr, 0, 0, window.Width() + 100, window.Height() + 60,
                           SWP_NOMOVE | SWP_NOZORDER);
            // The queue is emptied before measuring, so that layout work still waiting in it is
            // done.
            display_->PumpUntilIdle();
            d.Sheet()->GetWindowRect(&after);
            d.DevicePage().Tree().GetWindowRect(&treeAfter);
            d.DevicePage().GetDlgItem(IDOK)->GetWindowRect(&okAfter);
            d.EndDialog(IDCANCEL);
        }});
    EXPECT_EQ(info.ptMinTrackSize.x, 600);
    EXPECT_EQ(info.ptMinTrackSize.y, 595);
    EXPECT_EQ(after.Width() - before.Width(), 100);
    EXPECT_EQ(after.Height() - before.Height(), 60);
    EXPECT_EQ(treeAfter.Width() - treeBefore.Width(), 100) << "the page's tree stretches too";
    EXPECT_EQ(okAfter.left - okBefore.left, 100) << "the buttons follow the right edge";
    EXPECT_EQ(okAfter.Width(), okBefore.Width());
    // The buttons move with the right edge but not with the bottom one: 60 more in height leaves
    // their top where it was.
    EXPECT_EQ(okAfter.top - okBefore.top, 0);
}

TEST_F(MonitorConfigDlgTest, ADeviceWhosePropertiesAreNotLoadedIsLeftUntouched) {
    // The object as the document holds it before its record is loaded: an id, nothing else.
    CCommObj bare(SharedText("127.0.0.1"), 8121, SharedText());
    bare.m_strId = "1.SD.4";
    existing_ = {"Cpu_"};
    MonitorConfigRequest request = Request();
    request.device = &bare;
    ASSERT_EQ(Run(request, {[&](CMonitorConfigDlg& d) {
                      Item(d.DevicePage().Tree(), "CPU")->dwState &= ~DSTIS_CHECKED;
                      d.DevicePage().SendMessage(WM_COMMAND, IDOK, 0);
                  }}),
              IDOK);
    EXPECT_EQ(Keys(request.toRemove), std::vector<std::string>{"Cpu:Cpu_"});
    EXPECT_TRUE(bare.m_props.empty()) << "the chooser writes nothing into the device";
    EXPECT_TRUE(EntityTreeNode::IsEmpty(*bare.Parts().m_deviceData));
}

TEST_F(MonitorConfigDlgTest, ScreenshotsInEnglishAndChinese) {
    existing_ = {"Cpu_", "networkinterface_10"};
    // The language is set before the dialog is built, once per round, with a new request each
    // time. Page 1 is the one with the further types; it is made active and given a selection
    // before its shot, so the picture shows a highlighted row.
    for (const auto& [locale, tag] : {std::pair<LCID, const char*>{1033, "en"}, {2052, "zh"}}) {
        UseLanguage(locale);
        MonitorConfigRequest request = Request();
        Run(request, {[&](CMonitorConfigDlg& d) {
                Shot(std::string("monitor-config-") + tag);
                d.Sheet()->SetActivePage(1);
                d.OtherTypesPage().List().SetCurSel(1);
                Shot(std::string("monitor-config-other-types-") + tag);
                d.EndDialog(IDCANCEL);
            }});
    }
}

}  // namespace monitor_config_dlg_test
