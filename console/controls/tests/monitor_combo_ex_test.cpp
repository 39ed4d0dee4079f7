// The combo tree over a small object tree: each creation variant's pop-up size, OK button, root,
// kinds and masks (a table); preset ticks with their ancestors' tri-state from the children so
// far; the statistic tree keeping only what leads to monitors of the type; network-configuration
// mode leaving out a device without it; ApplySelection's lists and texts; OK with and without a
// clicked node (2116), a double click's path; Enter and Escape (1724, 1725); item paths; and
// screenshots of the open tree in English and Chinese.
#include "console/controls/monitor_combo_ex.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "console/controls/dyn_evt_button.h"
#include "console/controls/monitor_tree_ex.h"
#include "console/controls/net_config_icons.h"
#include "controls_fixture.h"
#include "object_tree_fixture.h"
#include "platform/list_controls.h"

namespace monitor_combo_ex_test {

using Node = CDSTreeCtrl::Node;

// A parent that keeps the node id each 2116 carries (valid only during the call).
class ChosenParent : public CWnd {
public:
    std::vector<std::string> chosen;
    std::vector<UINT> messages;  // private messages, in order
    int applied = 0;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == CMonitorComboEx::kChosenMessage)
            chosen.emplace_back(reinterpret_cast<const char*>(lParam));
        if (message == CMonitorComboEx::kAppliedMessage) ++applied;
        if (message >= WM_USER) messages.push_back(message);
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

class MonitorComboExTest : public controls_test::ControlsTest {
protected:
    void SetUp() override {
        ControlsTest::SetUp();
        ASSERT_TRUE(owner_.CreateEx(0, AfxDefaultWndClass(), "", WS_CHILD | WS_VISIBLE, 0, 0, 800,
                                    600, parent.m_hWnd, nullptr));
    }
    void TearDown() override {
        controls::SetNetConfigIconLookup({});
        ControlsTest::TearDown();
    }
    std::unique_ptr<CMonitorComboEx> Combo() {
        auto combo = std::make_unique<CMonitorComboEx>(tree_.Source());
        EXPECT_TRUE(
            combo->Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP | CBS_HASSTRINGS | CBS_DROPDOWNLIST,
                          CRect(40, 30, 340, 54), &owner_, 501));
        combo->m_pNotifyWnd = &owner_;
        return combo;
    }
    // "name" of every item, depth first, children indented by two spaces; ticked items end in
    // "+", half-ticked in "~".
    static void Describe(Node* first, int depth, std::vector<std::string>& out) {
        for (Node* item = first; item != nullptr; item = item->pNext) {
            std::string line(static_cast<std::size_t>(depth) * 2, ' ');
            line += item->szText;
            if (item->dwState & DSTIS_CHECKED) line += "+";
            if (item->dwState & DSTIS_INDETERMINATE) line += "~";
            out.push_back(line);
            Describe(item->pChild, depth + 1, out);
        }
    }
    static std::vector<std::string> Items(CMonitorComboEx& combo) {
        std::vector<std::string> out;
        Describe(combo.GetTree()->GetRootItem(), 0, out);
        return out;
    }
    static Node* Find(Node* first, const TreeData* node) {
        for (Node* item = first; item != nullptr; item = item->pNext) {
            if (item->pData == node) return item;
            if (Node* below = Find(item->pChild, node)) return below;
        }
        return nullptr;
    }
    POINT ItemPoint(CMonitorTreeEx& tree, Node* item) {
        RECT rc{};
        EXPECT_TRUE(tree.LookupItemRect(item, &rc));
        const POINT origin = tree.GetOrigin();
        return POINT{(rc.left + rc.right) / 2 + origin.x, (rc.top + rc.bottom) / 2 + origin.y};
    }
    std::string Shown(CMonitorComboEx& combo) { return combo.GetText().GetString(); }

    controls_test::ObjectTree tree_;
    ChosenParent owner_;
};

TEST_F(MonitorComboExTest, EachVariantHasItsSizeButtonRootKindsAndMask) {
    const std::string root = host_.LoadText(CMonitorComboEx::kTextRoot);
    struct Case {
        const char* name;
        std::function<BOOL(CMonitorComboEx&)> create;
        CSize size;
        bool ok;
        std::vector<std::string> items;
        DWORD mask;  // of the first object item
    };
    const std::vector<Case> cases = {
        {"check, root, devices",
         [](CMonitorComboEx& c) { return c.CreateCheckDropTree(1, 2, 7); },
         CSize(300, 450),
         true,
         {root, "  Root", "    Core", "      Switch A", "      Switch B", "    Empty"},
         7},
        {"check, groups, no boxes",
         [](CMonitorComboEx& c) { return c.CreateCheckDropTree(0, 3, 3); },
         CSize(300, 450),
         true,
         {"Root", "  Core", "  Empty"},
         3},
        {"statistic",
         [](CMonitorComboEx& c) { return c.CreateStatisDropTree("networkinterface", 0, 7); },
         CSize(300, 450),
         true,
         {"Root", "  Core", "    Switch A", "      Port 1"},
         7},
        {"network job",
         [](CMonitorComboEx& c) { return c.CreateNetJobDropTree(); },
         CSize(300, 450),
         true,
         {"Root", "  Core", "    Switch A", "  Empty"},
         7},
        {"search",
         [](CMonitorComboEx& c) { return c.CreateSearchDropTree(7, 3); },
         CSize(230, 349),
         true,
         {"Root", "  Core", "  Empty"},
         7},
        {"plain",
         [](CMonitorComboEx& c) { return c.CreateDropTree(); },
         CSize(300, 450),
         false,
         {"Root", "  Core", "    Switch A", "      Port 1", "      Ping A", "    Switch B",
          "      Ping B", "  Empty"},
         3},
        {"view",
         [](CMonitorComboEx& c) { return c.CreateViewDropTree(); },
         CSize(300, 450),
         false,
         {"Root", "  Core", "    Switch A", "    Switch B", "  Empty"},
         7},
        {"line",
         [](CMonitorComboEx& c) { return c.CreateLineDropTree(); },
         CSize(300, 450),
         true,
         {root},
         DSTIS_SHOW_TEXT},
    };
    for (const Case& c : cases) {
        auto combo = Combo();
        ASSERT_TRUE(c.create(*combo)) << c.name;
        CRect popup;
        ::GetWindowRect(combo->GetPopup(), &popup);
        CRect face;
        combo->GetWindowRect(&face);
        EXPECT_EQ(popup.Size(), c.size) << c.name;
        EXPECT_EQ(popup.TopLeft(), CPoint(face.left, face.bottom)) << c.name;
        EXPECT_FALSE(::IsWindowVisible(combo->GetPopup())) << c.name << ": hidden until clicked";
        EXPECT_EQ(combo->GetOkButton() != nullptr, c.ok) << c.name;
        if (c.ok) {
            CString caption;
            combo->GetOkButton()->GetWindowText(caption);
            EXPECT_EQ(std::string(caption.GetString()), host_.LoadText(CMonitorComboEx::kTextOk));
        }
        EXPECT_EQ(Items(*combo), c.items) << c.name;
        Node* first = combo->GetTree()->GetRootItem();
        if (first->pData == nullptr && first->pChild != nullptr) first = first->pChild;
        EXPECT_EQ(first->dwShow, c.mask) << c.name;
    }
}

TEST_F(MonitorComboExTest, PresetTicksAndTheirAncestorsAsFarAsInsertedSoFar) {
    auto combo = Combo();
    combo->m_listPresetIds = {"1.SG.1.SD.1", "1.SG.1.SD.2.SubMonitor.Ping_1"};
    ASSERT_TRUE(combo->CreateCheckDropTree(0, 1, 7));
    // Each preset tick is made as its item comes: Switch A and Ping B (so Switch B) are ticked,
    // and Core and Root count as ticked by the children they had then; Switch A's monitors come
    // later, unticked.
    EXPECT_EQ(Items(*combo), (std::vector<std::string>{
                                 "Root+", "  Core+", "    Switch A+", "      Port 1",
                                 "      Ping A", "    Switch B+", "      Ping B+", "  Empty"}));
    // The statistic tree of a type no monitor has shows only the root.
    auto none = Combo();
    ASSERT_TRUE(none->CreateStatisDropTree("nothing", 1, 7));
    EXPECT_EQ(Items(*none),
              (std::vector<std::string>{host_.LoadText(CMonitorComboEx::kTextRoot), "  Root"}));
}

TEST_F(MonitorComboExTest, NetworkConfigurationIconsComeFromTheLookup) {
    controls::SetNetConfigIconLookup([](const std::string& id) {
        return id == "1.SG.1.SD.1" ? std::string("COMMON_S_RED") : std::string();
    });
    auto combo = Combo();
    ASSERT_TRUE(combo->CreateNetJobDropTree());
    EXPECT_EQ(std::string(Find(combo->GetTree()->GetRootItem(), tree_.switchA)->szImageKey),
              "COMMON_S_RED");
    EXPECT_EQ(std::string(Find(combo->GetTree()->GetRootItem(), tree_.core)->szImageKey),
              "COMMON_S_WHITE")
        << "a group without a network node keeps its entity icon";
    EXPECT_EQ(Find(combo->GetTree()->GetRootItem(), tree_.switchB), nullptr);
}

TEST_F(MonitorComboExTest, ApplySelectionCollectsTicksAndShowsWhatWasChosen) {
    auto combo = Combo();
    ASSERT_TRUE(combo->CreateCheckDropTree(0, 1, 7));
    CMonitorTreeEx& tree = *combo->GetTree();
    combo->ApplySelection();
    EXPECT_TRUE(combo->m_listMonitorIds.empty());
    tree.SetCheck(Find(tree.GetRootItem(), tree_.port), TRUE);
    tree.SetCheck(Find(tree.GetRootItem(), tree_.pingA), TRUE);
    tree.SetCheck(Find(tree.GetRootItem(), tree_.pingB), TRUE);
    owner_.applied = 0;
    combo->ApplySelection();
    EXPECT_EQ(owner_.applied, 1);
    EXPECT_EQ(combo->m_listMonitorNames, (std::vector<CString>{"Port 1", "Ping A", "Ping B"}));
    EXPECT_EQ(combo->m_listMonitorNodes.size(), 3u);
    // Switch A and B are ticked with all their monitors, Core with both devices, the root too.
    EXPECT_EQ(combo->m_listDeviceIds,
              (std::vector<CString>{"1.SG.1.SD.1", "1.SG.1.SD.2", "1.SG.1"}));
    EXPECT_EQ(combo->m_listTopNodes, (std::vector<TreeData*>{tree_.core}));
    EXPECT_EQ(Shown(*combo), host_.LoadText(CMonitorComboEx::kTextSeveral));
    EXPECT_EQ(combo->GetCount(), 1);

    // Only monitors: only the monitor lists.
    tree.SetCheck(Find(tree.GetRootItem(), tree_.core), FALSE);
    tree.SetCheck(Find(tree.GetRootItem(), tree_.pingA), TRUE);
    combo->ApplySelection();
    EXPECT_EQ(combo->m_listMonitorIds, (std::vector<CString>{"1.SG.1.SD.1.SubMonitor.Ping_1"}));
    EXPECT_TRUE(combo->m_listDeviceIds.empty());
    EXPECT_EQ(combo->m_listTopNodes, (std::vector<TreeData*>{tree_.pingA}));

    // Nothing ticked, no preset ids: the preset text, once; then the request to choose.
    tree.SetCheck(Find(tree.GetRootItem(), tree_.pingA), FALSE);
    combo->m_strPresetText = "Any device";
    combo->ApplySelection();
    EXPECT_EQ(Shown(*combo), "Any device");
    EXPECT_TRUE(combo->m_strPresetText.IsEmpty());
    combo->ApplySelection();
    EXPECT_EQ(Shown(*combo), host_.LoadText(CMonitorComboEx::kTextNothing));
}

TEST_F(MonitorComboExTest, OkCommitsTheClickedNodeAndADoubleClickItsPath) {
    auto combo = Combo();
    ASSERT_TRUE(combo->CreateCheckDropTree(0, 1, 7));
    ClickAt(combo->m_hWnd, 100, 12);
    ASSERT_TRUE(::IsWindowVisible(combo->GetPopup()));
    // OK with no node clicked: no 2116, only hidden.
    ClickAt(combo->GetOkButton()->m_hWnd, 20, 10);
    EXPECT_FALSE(::IsWindowVisible(combo->GetPopup()));
    EXPECT_TRUE(owner_.chosen.empty());

    ClickAt(combo->m_hWnd, 100, 12);
    CMonitorTreeEx& tree = *combo->GetTree();
    Node* port = Find(tree.GetRootItem(), tree_.port);
    tree.Expand(tree.GetRootItem(), 3);
    const POINT at = ItemPoint(tree, port);
    ClickAt(tree.m_hWnd, at.x, at.y);
    EXPECT_EQ(combo->m_pCurrentNode, tree_.port);
    ClickAt(combo->GetOkButton()->m_hWnd, 20, 10);
    EXPECT_EQ(owner_.chosen,
              (std::vector<std::string>{"1.SG.1.SD.1.SubMonitor.networkinterface_1"}));
    EXPECT_EQ(tree.m_strPath, CString("Core:Switch A:Port 1"));
    EXPECT_EQ(Shown(*combo), "Core:Switch A:Port 1") << "nothing ticked: the path";

    // A double click on a device while the combo offers monitors: chosen, but no path.
    ClickAt(combo->m_hWnd, 100, 12);
    const POINT device = ItemPoint(tree, Find(tree.GetRootItem(), tree_.switchB));
    MoveTo(tree.m_hWnd, device.x, device.y);
    display->Press();
    display->Release();
    display->Press();
    display->Release();
    display->PumpUntilIdle();
    EXPECT_EQ(combo->m_pCurrentNode, tree_.switchB);
    EXPECT_TRUE(tree.m_strPath.IsEmpty());
    EXPECT_FALSE(::IsWindowVisible(combo->GetPopup()));
    EXPECT_EQ(owner_.chosen.back(), "1.SG.1.SD.2");
}

TEST_F(MonitorComboExTest, EnterAndEscapeReachTheParentAndPathsJoinNames) {
    auto combo = Combo();
    ASSERT_TRUE(combo->CreateDropTree());
    owner_.messages.clear();
    for (WPARAM key : {static_cast<WPARAM>(VK_RETURN), static_cast<WPARAM>(VK_ESCAPE)}) {
        MSG msg{combo->m_hWnd, WM_KEYDOWN, key, 0, 0, {0, 0}};
        EXPECT_TRUE(combo->PreTranslateMessage(&msg));
    }
    EXPECT_EQ(owner_.messages, (std::vector<UINT>{1724, 1725}));
    MSG press{combo->m_hWnd, WM_LBUTTONDOWN, 0, 0, 0, {0, 0}};
    EXPECT_TRUE(combo->PreTranslateMessage(&press)) << "a press is swallowed";

    EXPECT_EQ(CMonitorTreeEx::GetItemPath(nullptr), CString());
    EXPECT_EQ(CMonitorTreeEx::GetItemPath(&tree_.root), CString());
    EXPECT_EQ(CMonitorTreeEx::GetItemPath(tree_.core), CString("Core"));
    EXPECT_EQ(CMonitorTreeEx::GetItemPath(tree_.pingB), CString("Core:Switch B:Ping B"));
}

TEST_F(MonitorComboExTest, OpenTreeScreenshots) {
    auto combo = Combo();
    combo->m_listPresetIds = {"1.SG.1.SD.1"};
    ASSERT_TRUE(combo->CreateCheckDropTree(1, 1, 7));
    ClickAt(combo->m_hWnd, 100, 12);
    Shot("combo-tree-open-en");
    UseLanguage(2052);
    auto chinese = Combo();
    chinese->MoveWindow(400, 30, 300, 24);
    ASSERT_TRUE(chinese->CreateCheckDropTree(1, 1, 7));
    ClickAt(chinese->m_hWnd, 100, 12);
    Shot("combo-tree-open-zh");
}

}  // namespace monitor_combo_ex_test
