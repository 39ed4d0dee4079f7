// The object picker: which nodes the check tree shows and what a tick picks, as a table over a
// small tree of groups, devices and monitors; the dialog on the headless screen with a scripted
// click on a check box, OK and Cancel, pictured in English and Chinese
// (<build>/artefacts/console/configuration/).
#include "console/configuration/monitor_dlg.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "console/common/request_dialogs.h"
#include "console/configuration/register.h"
#include "console/core/hq_base_app.h"
#include "console/core/resource_ini.h"
#include "console/core/tree_data.h"
#include "console/data/data_host.h"
#include "testing/dialog_script_owner.h"
#include "testing/skin/skin_dialog_fixture.h"

namespace monitor_dlg_test {

using Node = CDSTreeCtrl::Node;
using Step = std::function<void(CMonitorDlg&)>;

// Data host cut down to text lookup: each text comes from the resource table in `texts`, which the
// fixture switches between languages.
class PickTextHost : public CDataHost {
public:
    CResourceIni texts;
    std::string LoadText(int id) override {
        // A negative id is answered here, because the cast to unsigned would turn it into a very
        // large id: -1 would become 4294967295 with a 32-bit int.
        return id < 0 ? std::string() : CResourceIni::LoadText(&texts, static_cast<unsigned>(id));
    }
};

// Each test gets its own tree, host and registrations. The tests pass a request and a list of
// steps to Run; the steps act on the open dialog, and the request carries the result back.
class MonitorDlgTest : public SkinDialogFixture<::testing::Test> {
protected:
    MonitorDlgTest() : SkinDialogFixture(640, 480, "artefacts/console/configuration") {}
    void SetUp() override {
        SkinDialogFixture::SetUp();
        UseLanguage(1033);
        SetDataHost(&host_);
        root_.SetId("");
        // Two top groups; a group with two devices, one with a monitor; a device with a
        // monitor right below the first top group.
        TreeData* head = Add(&root_, "1", "Head office", TreeData::kKindTopGroup);
        TreeData* core = Add(head, "1.SG.1", "Core", TreeData::kKindGroup);
        TreeData* router = Add(core, "1.SD.1", "Router A", TreeData::kKindDevice);
        Add(router, "1.SD.1.SubMonitor.Ping_1", "Ping", TreeData::kKindMonitor);
        Add(core, "1.SD.2", "Switch B", TreeData::kKindDevice);
        TreeData* server = Add(head, "1.SD.3", "Server C", TreeData::kKindDevice);
        Add(server, "1.SD.3.SubMonitor.Cpu_1", "CPU", TreeData::kKindMonitor);
        TreeData* branch = Add(&root_, "2", "Branch", TreeData::kKindTopGroup);
        Add(branch, "2.SD.1", "Branch router", TreeData::kKindDevice);
    }
    // The host is a member of this fixture, so the global pointer to it is cleared before the
    // fixture goes. That comes last, which keeps texts available while the dialogs and the
    // application instance are taken down.
    void TearDown() override {
        ClearRequestRegistrations();
        SkinDialogFixture::TearDown();
        CHqBaseApp::DeleteInstance();
        SetDataHost(nullptr);
    }
    // Sets the thread's locale and the text table together, so that both name the same language.
    // 1033 selects table language 1 and any other locale 0, so 2052 gives 0.
    void UseLanguage(LCID locale) {
        SetThreadLocale(locale);
        host_.texts.UseTextModule(textModule_);
        host_.texts.m_pTable->SetLanguage(locale == 1033 ? 1 : 0);
    }
    // `nodes_` owns the node, while the tree links and the returned pointer are raw. They stay
    // valid when the vector grows, since only the unique_ptrs move and not the nodes. `parent`
    // must not be null and must already be in the tree.
    TreeData* Add(TreeData* parent, const std::string& id, const std::string& name, int kind) {
        nodes_.push_back(std::make_unique<TreeData>());
        TreeData* node = nodes_.back().get();
        node->SetId(id.c_str());
        node->SetName(name.c_str());
        node->m_nType = kind;
        node->m_pParent = parent;
        TreeData::AddChild(node, parent);
        return node;
    }
    // Feeds the dialog from the fixture's tree in place of the document's. The root function
    // captures `this`, so the source must not outlive the fixture.
    CMonitorDlg::Source Source() {
        CMonitorDlg::Source source;
        source.root = [this] { return &root_; };
        source.iconKey = [](TreeData* node) {
            return std::string(node->m_nType == TreeData::kKindMonitor ? "COMMON_S_GREEN"
                                                                       : "COMMON_S_WHITE");
        };
        return source;
    }
    // The request is held by reference, so the ids the dialog picks are in the caller's object
    // once this returns. The result is that of DoModal, IDOK or IDCANCEL in these tests.
    INT_PTR Run(PickObjectsRequest& request, std::vector<Step> steps) {
        return RunDialogScriptWith<CMonitorDlg>(std::move(steps), [&](CWnd& owner) {
            CMonitorDlg dialog(request, Source());
            dialog.m_pParentWnd = &owner;
            return dialog.DoModal();
        });
    }
    // The button's rectangle is read when the step runs, not when it is built: the step list is
    // made before the dialog has a window.
    Step Click(int id) {
        return [this, id](CMonitorDlg& d) {
            CRect r;
            d.GetDlgItem(id)->GetWindowRect(&r);
            display_->Click(r.CenterPoint().x, r.CenterPoint().y);
        };
    }
    // Opens every branch and clicks the check box of the item with `text`, as the operator does.
    Step Tick(const std::string& text) {
        return [this, text](CMonitorDlg& d) {
            d.m_tree.Expand(d.m_tree.GetRootItem(), 3);
            d.m_tree.RecalcLayout();
            for (const CDSTreeCtrl::ItemRect& record : d.m_tree.GetLayoutRecords()) {
                if (text != record.pItem->szText) continue;
                // Layout records are relative to the tree's origin, so the origin is added to
                // reach the client coordinates that HitTest expects.
                const POINT origin = d.m_tree.GetOrigin();
                const int y = (record.rc.top + record.rc.bottom) / 2 + origin.y;
                // Walks the row's middle line pixel by pixel and clicks the first x that HitTest
                // assigns to part 2 of this very item. The test thus needs no knowledge of indents
                // or icon widths, which differ by level.
                for (int x = record.rc.left + origin.x; x < record.rc.right + origin.x; ++x) {
                    int part = 0;
                    if (d.m_tree.HitTest(origin.x, origin.y, &part, x, y) != record.pItem ||
                        part != 2)
                        continue;
                    CPoint at(x, y);
                    // HitTest worked in client coordinates, but the scripted display is clicked in
                    // screen coordinates.
                    d.m_tree.ClientToScreen(&at);
                    display_->Click(at.x, at.y);
                    return;
                }
            }
            std::string seen;
            for (const CDSTreeCtrl::ItemRect& record : d.m_tree.GetLayoutRecords())
                seen += std::string(record.pItem->szText) + " " + std::to_string(record.rc.left) +
                        "," + std::to_string(record.rc.top) + "," +
                        std::to_string(record.rc.right) + "; ";
            // A non-fatal failure: the script goes on, and the message lists each row's text with
            // its left, top and right edges to show what was laid out.
            ADD_FAILURE() << "no check box for " << text << " among " << seen;
            // WM_NULL does nothing by itself. It gives the message loop a message to handle where
            // the step has made no click that would do so.
            d.PostMessage(WM_NULL, 0, 0);
        };
    }

    PickTextHost host_;
    TreeData root_;
    std::vector<std::unique_ptr<TreeData>> nodes_;
};

// The items below `first`, as "text" per level indented by two spaces, with "[x]" ticked and
// "[-]" half ticked.
void Describe(const Node* first, int level, std::vector<std::string>& out) {
    // Depth first, each parent before its children, in sibling order. A null `first` adds nothing,
    // which ends the recursion at the leaves. An item at level 2 is indented by four spaces.
    for (const Node* item = first; item != nullptr; item = item->pNext) {
        // The checked bit is tested first, so an item with both bits set reads as "[x]".
        std::string mark = (item->dwState & DSTIS_CHECKED)         ? "[x]"
                           : (item->dwState & DSTIS_INDETERMINATE) ? "[-]"
                                                                   : "[ ]";
        out.push_back(std::string(2 * level, ' ') + mark + item->szText);
        Describe(item->pChild, level + 1, out);
    }
}

// Each case opens a new dialog, ticks at most one item, records the tree and presses OK. In the
// first case Switch B is excluded and so not shown; ticking Core ticks Router A, and Head office
// is half ticked because Server C is not. Only 1.SD.1 is picked, since groups are not of the
// requested kind.
TEST_F(MonitorDlgTest, ShowsTheTreeDownToTheKindAndPicksTheTickedNodesOfIt) {
    const struct {
        const char* what;
        // In order: the kind to pick (2 for devices, 1 for monitors), the ids to leave out, the
        // ids ticked at the start and the picked ids. Leaving out a group takes its subtree along:
        // without "2", Branch router goes too.
        PickObjectsRequest request;
        const char* tick;  // the item the operator ticks (null: none)
        // The tree after the tick, or as first opened when `tick` is null. Ticked items may be of
        // other kinds: in the last case Branch router shows "[x]" but is not picked, as monitors
        // were asked for.
        std::vector<std::string> shown;
        std::vector<std::string> picked;
    } cases[] = {
        {"devices, one excluded; a group's tick picks its devices",
         {2, {"1.SD.2"}, {}, {}},
         "Core",
         {"[-]Head office", "  [x]Core", "    [x]Router A", "  [ ]Server C", "[ ]Branch",
          "  [ ]Branch router"},
         {"1.SD.1"}},
        {"a ticked device below an unticked group",
         {2, {}, {"1.SD.3"}, {}},
         nullptr,
         {"[-]Head office", "  [ ]Core", "    [ ]Router A", "    [ ]Switch B", "  [x]Server C",
          "[ ]Branch", "  [ ]Branch router"},
         {"1.SD.3"}},
        {"every device excluded: groups only, nothing picked",
         {2, {"1.SD.1", "1.SD.2", "1.SD.3", "2.SD.1"}, {}, {}},
         "Head office",
         {"[x]Head office", "  [x]Core", "[ ]Branch"},
         {}},
        {"monitors below a ticked group; an excluded top group is left out",
         {1, {"2"}, {}, {}},
         "Core",
         {"[-]Head office", "  [x]Core", "    [x]Router A", "      [x]Ping", "    [x]Switch B",
          "  [ ]Server C", "    [ ]CPU"},
         {"1.SD.1.SubMonitor.Ping_1"}},
        {"ticked ids of other kinds pick nothing of theirs",
         {1, {}, {"2.SD.1", "1.SD.3.SubMonitor.Cpu_1"}, {}},
         nullptr,
         {"[-]Head office", "  [ ]Core", "    [ ]Router A", "      [ ]Ping", "    [ ]Switch B",
          "  [x]Server C", "    [x]CPU", "[x]Branch", "  [x]Branch router"},
         {"1.SD.3.SubMonitor.Cpu_1"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The table is const and the dialog writes into its request, so each case runs on a copy.
        PickObjectsRequest request = c.request;
        std::vector<std::string> shown;
        std::vector<Step> steps;
        if (c.tick != nullptr) steps.push_back(Tick(c.tick));
        steps.push_back([&](CMonitorDlg& d) {
            const Node* top = d.m_tree.GetRootItem();
            ASSERT_NE(top, nullptr);
            // The tree has a single top item, which stands for the root node itself. The expected
            // lines leave it out and start with its children.
            EXPECT_EQ(top->pNext, nullptr);
            EXPECT_EQ(top->pData, &root_);
            Describe(top->pChild, 0, shown);
            d.PostMessage(WM_NULL, 0, 0);
        });
        steps.push_back(Click(IDOK));
        EXPECT_EQ(Run(request, steps), IDOK);
        EXPECT_EQ(shown, c.shown);
        EXPECT_EQ(request.pickedIds, c.picked);
    }
}

// The request starts with a ticked device and an old picked id. After Cancel the list must be
// empty, so the old id has to be cleared and the ticked one must not be added.
TEST_F(MonitorDlgTest, CancelPicksNothingAndPicturesInEnglishAndChinese) {
    const struct {
        LCID locale;
        const char* shot;
        const char* ok;
    } cases[] = {{1033, "object-pick-en", "Add"}, {2052, "object-pick-zh", "添加"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shot);
        UseLanguage(c.locale);
        PickObjectsRequest request{2, {}, {"1.SD.1"}, {"stale"}};
        CString ok;
        EXPECT_EQ(Run(request, {[&](CMonitorDlg& d) {
                                    d.m_tree.Expand(d.m_tree.GetRootItem(), 3);
                                    d.m_tree.RecalcLayout();
                                    // Read while the dialog is open, as the button is gone once
                                    // Run returns. The caption shows that the language switch
                                    // reached the dialog.
                                    d.GetDlgItem(IDOK)->GetWindowText(ok);
                                    Shot(c.shot);
                                    d.PostMessage(WM_NULL, 0, 0);
                                },
                                Click(IDCANCEL)}),
                  IDCANCEL);
        EXPECT_STREQ(ok.GetString(), c.ok);
        EXPECT_TRUE(request.pickedIds.empty());
    }
}

TEST_F(MonitorDlgTest, IsOpenedByRequestOverTheDocumentsTree) {
    // The fixture registers nothing itself; clearing first makes sure that the dialog found below
    // comes from RegisterConfiguration.
    ClearRequestRegistrations();
    RegisterConfiguration();
    EXPECT_TRUE(HasDialog<PickObjectsRequest>());
    // The document's root, which the request's dialog reads.
    EXPECT_EQ(CMonitorDlg::DocumentSource().root(),
              CHqBaseApp::GetInstance()->GetDataDocument().GetRootNode());
}

}  // namespace monitor_dlg_test
