// The batch device picker over a small monitored-object tree of the application's document:
// network devices only (any type beginning with "Network"), nested groups walked depth first into
// one flat list, devices the batch list holds never offered again, OK with nothing ticked refused
// (61381), the ticked devices returned by id, and its picture in both languages.
#include "console/netconfig/net_device_list_dlg.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "console/core/hq_base_app.h"
#include "console/core/hq_data_docoment.h"
#include "console/core/resource_ini.h"
#include "console/core/tree_data.h"
#include "console/data/comm_obj.h"
#include "left_frame_fixture.h"
#include "platform/threads.h"

namespace left_test {
namespace {

// One row of the object table. SetUp looks for a parent among the rows already added, so a
// parent's row must come before its children's; a child placed earlier would end up under the
// root.
struct PickerObject {
    const char* id;
    const char* parent;  // null: below the root
    int kind;
    const char* name;
    const char* type;
};
// The table mixes network types with other types and with untyped groups. The three network rows,
// read top to bottom, are also the order the picker is expected to list them in, so moving a row
// changes the expectations below.
const PickerObject kPickerObjects[] = {
    {"1.SD.1", nullptr, 2, "core-sw01", "Network\\Switch"},
    {"1.SD.2", nullptr, 2, "web-01", "Server\\Linux"},
    {"1.SG.3", nullptr, 3, "Branch", ""},
    {"1.SG.3.SG.4", "1.SG.3", 3, "Floor 2", ""},
    {"1.SG.3.SG.4.SD.5", "1.SG.3.SG.4", 2, "edge-r02", "NetworkRouter"},
    {"1.SG.3.SD.6", "1.SG.3", 2, "branch-sw", "Network\\Switch"},
    {"1.SD.7", nullptr, 2, "printer", "Printer"},
};

// Owner window that drives the modal dialog. The dialog's loop sends WM_ENTERIDLE to its owner
// when its queue runs empty, and one scripted step runs on each such message. An idle after the
// last step ends the dialog with IDCANCEL, so a script that leaves it open still returns.
class PickerScriptOwner : public CWnd {
public:
    // Set before DoModal; while it is null the idle messages go to the base class and no step
    // runs.
    CNetDeviceListDlg* dialog = nullptr;
    std::vector<std::function<void(CNetDeviceListDlg&)>> steps;
    std::size_t next = 0;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        // lParam carries the handle of the idle dialog. The comparison keeps a second dialog
        // opened by a step from using up steps meant for this one.
        if (message == WM_ENTERIDLE && wParam == MSGF_DIALOGBOX && dialog != nullptr &&
            reinterpret_cast<HWND>(lParam) == dialog->m_hWnd) {
            if (next < steps.size()) {
                // The index moves on before the step's body runs, so a step that pumps messages
                // itself cannot be started a second time from inside.
                steps[next++](*dialog);
                // The loop reports idle again only after it has handled another message, hence the
                // empty one. The step may have closed the window, so the handle is checked first.
                if (::IsWindow(dialog->m_hWnd)) ::PostMessage(dialog->m_hWnd, WM_NULL, 0, 0);
            } else {
                ::EndDialog(dialog->m_hWnd, IDCANCEL);
            }
            return 0;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

// Owns the objects and tree nodes; the document gets plain pointers to them. They must therefore
// stay alive until TearDown has taken them out of the document again.
class NetDeviceListDlgTest : public LeftFrameTest {
protected:
    void SetUp() override {
        LeftFrameTest::SetUp();
        CHqDataDocoment& document = Document();
        for (const PickerObject& o : kPickerObjects) {
            // Held by unique_ptr so that the address given to the document stays the same when the
            // vector grows.
            objects_.push_back(std::make_unique<CCommObj>("127.0.0.1", 1, "{g}"));
            CCommObj& object = *objects_.back();
            object.m_strId = o.id;
            object.m_strName = o.name;
            object.m_nType = o.kind;
            // A group gets no device type property at all, not an empty one.
            if (*o.type != '\0') object.SetProp("", "zqdevicetype", false, PropertyValue(o.type));
            document.SetCommObj(o.id, &object);
            nodes_.push_back(std::make_unique<TreeData>());
            TreeData* node = nodes_.back().get();
            node->SetId(IdText(o.id));
            node->SetName(CString(o.name));
            node->m_nType = o.kind;
            TreeData* parent = document.GetRootNode();
            // The new node is already the last entry, so the bound leaves it out. nodes_[i]
            // belongs to row i: for edge-r02 the vector has five nodes, rows 0 to 3 are searched,
            // and row 3, Floor 2, matches.
            for (std::size_t i = 0; i + 1 < nodes_.size(); ++i)
                if (o.parent != nullptr && std::string(kPickerObjects[i].id) == o.parent)
                    parent = nodes_[i].get();
            node->m_pParent = parent;
            TreeData::AddChild(node, parent);
        }
    }
    void TearDown() override {
        CHqDataDocoment& document = Document();
        // Backwards, so that children leave the tree before their parents, the reverse of the
        // order in SetUp.
        for (auto it = nodes_.rbegin(); it != nodes_.rend(); ++it)
            TreeData::RemoveChild(it->get(), (*it)->m_pParent);
        // Must come before objects_ is cleared, or the document would be left with pointers to
        // deleted objects.
        for (const PickerObject& o : kPickerObjects) document.RemoveCommObj(o.id);
        nodes_.clear();
        objects_.clear();
        LeftFrameTest::TearDown();
    }
    static CHqDataDocoment& Document() { return CHqBaseApp::GetInstance()->GetDataDocument(); }
    // Runs the dialog modally with the given steps and returns its result, or -2 when the owner
    // window could not be made, a value the tests do not expect. DoModal blocks until the dialog
    // closes, so steps may capture the caller's locals by reference.
    INT_PTR Run(CNetDeviceListDlg& dialog,
                std::vector<std::function<void(CNetDeviceListDlg&)>> steps) {
        dialog.m_notice = [this](const std::string& text) { notices.push_back(text); };
        PickerScriptOwner owner;
        if (!owner.CreateEx(0, nullptr, "owner", WS_POPUP, 0, 0, 800, 700, nullptr, nullptr))
            return -2;
        owner.dialog = &dialog;
        owner.steps = std::move(steps);
        dialog.m_pParentWnd = &owner;
        const INT_PTR result = dialog.DoModal();
        owner.DestroyWindow();
        return result;
    }
    // Reads just the root's direct children. A device left inside a group node would be missing
    // here, which is how the flat list is checked.
    static std::vector<std::string> Offered(CNetDeviceListDlg& d) {
        std::vector<std::string> out;
        CDSTreeCtrl::Node* root = d.Tree().GetRootItem();
        for (CDSTreeCtrl::Node* item = root ? root->pChild : nullptr; item; item = item->pNext)
            out.push_back(item->szText);
        return out;
    }
    // Gives the first entry with this text, or null when there is none.
    static CDSTreeCtrl::Node* Item(CNetDeviceListDlg& d, const std::string& name) {
        CDSTreeCtrl::Node* root = d.Tree().GetRootItem();
        for (CDSTreeCtrl::Node* item = root ? root->pChild : nullptr; item; item = item->pNext)
            if (name == item->szText) return item;
        return nullptr;
    }
    std::vector<std::string> notices;

private:
    std::vector<std::unique_ptr<CCommObj>> objects_;
    std::vector<std::unique_ptr<TreeData>> nodes_;
};

TEST_F(NetDeviceListDlgTest, NetworkDevicesAreOfferedFlatAndListedOnesNever) {
    // The type must begin with the word: the bare word passes, the word after "Server\\" does not,
    // and "Netw" is too short.
    EXPECT_TRUE(CNetDeviceListDlg::IsNetworkType("Network"));
    EXPECT_TRUE(CNetDeviceListDlg::IsNetworkType("NetworkAnything"));
    EXPECT_FALSE(CNetDeviceListDlg::IsNetworkType("Server\\Network"));
    EXPECT_FALSE(CNetDeviceListDlg::IsNetworkType("Netw"));
    struct Case {
        std::vector<std::string> listed;
        std::vector<std::string> offered;
    };
    for (const Case& c : {Case{{}, {"core-sw01", "edge-r02", "branch-sw"}},
                          Case{{"1.SD.1", "1.SG.3.SD.6"}, {"edge-r02"}},
                          Case{{"1.SD.1", "1.SG.3.SD.6", "1.SG.3.SG.4.SD.5"}, {}}}) {
        CNetDeviceListDlg dialog([&] { return c.listed; });
        std::vector<std::string> offered;
        std::string root;
        // The tree can be read only while the dialog is open, so the step copies the texts out. It
        // uses the root item unchecked, so the root has to exist even in the last case, where no
        // device is left to offer.
        Run(dialog, {[&](CNetDeviceListDlg& d) {
                offered = Offered(d);
                root = d.Tree().GetRootItem()->szText;
            }});
        EXPECT_EQ(offered, c.offered);
        EXPECT_EQ(root, LoadText(CNetDeviceListDlg::kRootText));
    }
}

TEST_F(NetDeviceListDlgTest, OkNeedsATickAndGivesTheTickedDevices) {
    {
        CNetDeviceListDlg dialog([] { return std::vector<std::string>{}; });
        const INT_PTR result =
            Run(dialog, {[](CNetDeviceListDlg& d) { d.SendMessage(WM_COMMAND, IDOK, 0); }});
        // IDCANCEL comes from the script owner after its last step. Had OK closed the dialog, the
        // result would be IDOK.
        EXPECT_EQ(result, IDCANCEL) << "nothing ticked: the dialog stayed";
        EXPECT_EQ(notices,
                  std::vector<std::string>{LoadText(CNetDeviceListDlg::kNothingTickedText)});
    }
    notices.clear();
    {
        CNetDeviceListDlg dialog([] { return std::vector<std::string>{}; });
        const INT_PTR result = Run(dialog, {[](CNetDeviceListDlg& d) {
                                       // Ticked against the list order; the result is a map keyed
                                       // by id, so the order of ticking does not show.
                                       d.Tree().SetCheck(Item(d, "branch-sw"), TRUE);
                                       d.Tree().SetCheck(Item(d, "core-sw01"), TRUE);
                                       d.SendMessage(WM_COMMAND, IDOK, 0);
                                   }});
        EXPECT_EQ(result, IDOK);
        EXPECT_TRUE(notices.empty());
        EXPECT_FALSE(dialog.IsRootTicked());
        EXPECT_EQ(dialog.GetPicked(), (std::map<std::string, std::string>{
                                          {"1.SD.1", "core-sw01"}, {"1.SG.3.SD.6", "branch-sw"}}));
    }
    {
        // Every device listed: the root alone, ticked, gives an empty pick.
        CNetDeviceListDlg dialog([] {
            return std::vector<std::string>{"1.SD.1", "1.SG.3.SD.6", "1.SG.3.SG.4.SD.5"};
        });
        const INT_PTR result = Run(dialog, {[](CNetDeviceListDlg& d) {
                                       d.Tree().SetCheck(d.Tree().GetRootItem(), TRUE);
                                       d.SendMessage(WM_COMMAND, IDOK, 0);
                                   }});
        EXPECT_EQ(result, IDOK);
        EXPECT_TRUE(dialog.IsRootTicked());
        EXPECT_TRUE(dialog.GetPicked().empty());
    }
}

TEST_F(NetDeviceListDlgTest, Screenshots) {
    // The language is set before the dialog is made, so its texts are loaded in that language.
    for (int language : {1, 2}) {
        UseLanguage(language);
        SetThreadLocale(language == 1 ? 1033 : 2052);
        CNetDeviceListDlg dialog([] { return std::vector<std::string>{"1.SD.1"}; });
        Run(dialog, {[&](CNetDeviceListDlg& d) {
                d.Tree().SetCheck(Item(d, "edge-r02"), TRUE);
                d.Tree().Invalidate(FALSE);
                // Lets the pending repaint happen before the picture is taken.
                display->PumpUntilIdle();
                Screenshot(std::string("netconfig_device_picker_") + (language == 1 ? "en" : "zh"));
            }});
    }
    // The locale belongs to the thread, which goes on to run other tests.
    SetThreadLocale(1033);
}

}  // namespace
}  // namespace left_test
