// The command-bar registry: lookups by exact key, the position services with their skipping of
// missing positions, the hidden-mask rule, enabling pop-ups, replacing an item's command, and
// which calls repaint the tool-bar view.
#include "console/frame/command_bar_registry.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/core/view_event_bus.h"
#include "console/frame/command_bar_catalogue.h"
#include "platform/display.h"
#include "platform/window.h"
#include "platform/wnd.h"
#include "skin/controls/ds_menu_item.h"

namespace {

// The state bit that hides an item. Tests look at this bit alone, so other state bits do not
// disturb them.
constexpr int kHiddenBit = 0x10;

// The positions 0 to count - 1, for a case that hides a whole bar: Range(33) ends at 32.
std::vector<int> Range(int count) {
    std::vector<int> all;
    for (int i = 0; i < count; ++i) all.push_back(i);
    return all;
}

// The tool-bar view's stand-in: a plain window whose pending update area tells whether a call
// asked for a repaint.
class ToolBarViewStandIn : public CWnd {
public:
    // Visibility is chosen at creation because the mask services repaint only a visible view,
    // while the list services repaint a hidden one too.
    bool Make(bool visible) {
        return CreateEx(0, "Static", "", WS_POPUP | (visible ? WS_VISIBLE : 0), CRect(0, 0, 40, 40),
                        nullptr, 0) != FALSE;
    }
    // A null rectangle validates the whole window. Without this, the area left pending by creation
    // or by an earlier call would pass for a repaint request.
    void Settle() { ::ValidateRect(m_hWnd, nullptr); }
    bool Invalidated() {
        RECT r{};
        // Only asks: FALSE sends no background erase, and GetUpdateRect does not validate, so
        // asking twice gives the same answer.
        return ::GetUpdateRect(m_hWnd, &r, FALSE) != FALSE;
    }
};

// Each test starts with the full catalogue registered and an empty view bus. The display is
// declared before the view, so it is created first and destroyed last, and the window never
// outlives its desktop.
class CommandBarRegistryTest : public ::testing::Test {
protected:
    void SetUp() override {
        InitViewEventBus();
        ASSERT_EQ(RegisterCommandBars(), 1);
    }
    void TearDown() override {
        // Runs after tests that have released the bars themselves as well, so a second release
        // must do nothing.
        ReleaseCommandBars();
        // Emptied before the window is destroyed, so the bus does not keep a handle to a dead
        // window.
        InitViewEventBus();
        // Only tests that called ShowView have a window to destroy.
        if (view_.m_hWnd) view_.DestroyWindow();
    }
    void ShowView(bool visible) {
        ASSERT_TRUE(view_.Make(visible));
        RegisterViewWindow(kViewCodeToolBarView, view_.m_hWnd);
        view_.Settle();
    }
    // Registers a bar of `count` commands 1000, 1001, ... under `key`.
    static void AddBar(const char* key, int count) {
        DSMenuItem* bar = CreateDSMenuItem(0, 1, 0, key, key, nullptr);
        for (int i = 0; i < count; ++i)
            AppendDSMenuSubItem(bar, CreateDSMenuItem(1000 + i, 16, 0, "c", "t", nullptr));
        // The registry owns the bar from here on, even when it refuses it, so the caller must not
        // free it in either case.
        ASSERT_EQ(RegisterCommandBar(key, bar), 1);
    }
    // Looks at direct children only. A bar and a pop-up inside it can therefore be checked apart,
    // as the remote tools test does.
    static std::vector<int> HiddenPositions(DSMenuItem* list) {
        std::vector<int> hidden;
        for (int i = 0; i < GetDSMenuSubItemCount(list); ++i)
            if (GetDSMenuSubItem(list, i)->nState & kHiddenBit) hidden.push_back(i);
        return hidden;
    }

    tarvex::display::HeadlessDisplay display_;
    ToolBarViewStandIn view_;
};

TEST_F(CommandBarRegistryTest, FindsEveryCatalogueBarByItsExactKey) {
    for (const CommandBarRow& row : CommandBarCatalogue()) {
        DSMenuItem* bar = FindCommandBar(row.key);
        ASSERT_NE(bar, nullptr) << row.key;
        EXPECT_EQ(GetDSMenuSubItemCount(bar), row.itemCount) << row.key;
    }
    // Three near misses of an existing key: all in lower case, only the last letter in lower case,
    // and a trailing space.
    EXPECT_EQ(FindCommandBar("tool_monitor_group"), nullptr);
    EXPECT_EQ(FindCommandBar("TOOL_MONITOR_GROUp"), nullptr);
    EXPECT_EQ(FindCommandBar("TOOL_MONITOR_GROUP "), nullptr);
    EXPECT_EQ(FindCommandBar(""), nullptr);
    EXPECT_EQ(FindCommandBar(nullptr), nullptr);
    // Keys with a high first byte hash negative; they still work.
    AddBar("\xE5\x9B\xBE_BAR", 2);
    EXPECT_NE(FindCommandBar("\xE5\x9B\xBE_BAR"), nullptr);
}

TEST_F(CommandBarRegistryTest, RegisteringAgainKeepsTheBarsInPlace) {
    DSMenuItem* before = FindCommandBar("TOOL_USER");
    EXPECT_EQ(RegisterCommandBars(), 1);
    // The same address, not just an equal bar: item pointers that callers hold stay valid when the
    // bars are registered again.
    EXPECT_EQ(FindCommandBar("TOOL_USER"), before);
    // A second bar under a taken key is refused and freed (the sanitizer sees no leak).
    DSMenuItem* other = CreateDSMenuItem(0, 1, 0, "x", "x", nullptr);
    EXPECT_EQ(RegisterCommandBar("TOOL_USER", other), 0);
    EXPECT_EQ(FindCommandBar("TOOL_USER"), before);
    // A missing key is refused as well, and the bar handed over is freed just like one with a
    // taken key.
    EXPECT_EQ(RegisterCommandBar(nullptr, CreateDSMenuItem(0, 1, 0, "x", "x", nullptr)), 0);
    EXPECT_EQ(RegisterCommandBar("TOOL_NEW", nullptr), 0);
}

TEST_F(CommandBarRegistryTest, NothingIsFoundOnceReleasedAndServicesDoNothing) {
    // A pop-up of its own left inserted at exit is freed with the bar.
    DSMenuItem* own = CreateDSMenuItem(0, 1, 0, "mine", "mine", nullptr);
    AppendDSMenuSubItem(own, CreateDSMenuItem(7, 16, 0, "a", "a", nullptr));
    // Inserted with a child of its own, so the release has to free a nested tree that was never
    // part of the catalogue.
    ASSERT_EQ(InsertDSMenuSubItem(FindCommandBar("TOOL_MYVIEW"), own, 1), 1);
    ReleaseCommandBars();
    EXPECT_EQ(FindCommandBar("TOOL_MYVIEW"), nullptr);
    EXPECT_EQ(FindCommandBarItem("TOOL_MYVIEW", 0), nullptr);
    const int positions[] = {0, 1};
    EnableCommandBarItems("TOOL_MYVIEW", positions, 2, 0);
    HideCommandBarItems("TOOL_MYVIEW", positions, 2, 0);
    SetCommandBarHiddenMask("TOOL_MYVIEW", ~0u);
    SetTopoToolsHiddenMask(~0u);
    SetCommandBarItem("TOOL_MYVIEW", 0, 1, "a", "b", "c");
    // After the release even an unused key is refused. Registering a single bar does not bring the
    // registry back.
    EXPECT_EQ(RegisterCommandBar("TOOL_LATE", CreateDSMenuItem(0, 1, 0, "x", "x", nullptr)), 0);
    ReleaseCommandBars();
}

TEST_F(CommandBarRegistryTest, HideShowsAllThenAppliesTheListedPositions) {
    // TOOL_ALERTGROUP has seven items.
    struct Case {
        const char* name;
        std::vector<int> earlier;  // hidden before the call
        std::vector<int> positions;
        // count says how many entries of positions are read, whatever the vector's size: {1, 2, 3}
        // with count 2 hides only 1 and 2. A nonzero show leaves everything visible.
        int count, show;
        std::vector<int> hidden;
    } cases[] = {
        {"hides exactly the listed", {0, 6}, {1, 2, 3, 4, 5}, 5, 0, {1, 2, 3, 4, 5}},
        {"count zero shows all", {0, 3, 6}, {1}, 0, 0, {}},
        {"negative count shows all", {2}, {1}, -3, 0, {}},
        {"show flag shows all", {0, 3}, {3, 4}, 2, 1, {}},
        {"missing positions skipped", {}, {-1, 7, 2, 100}, 4, 0, {2}},
        {"count limits the list", {}, {1, 2, 3}, 2, 0, {1, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Bits are added on top of what the previous case left hidden. The expected lists still
        // hold because the call first shows all seven items. In the first case 0 and 6 come back
        // into view while 1 to 5 are hidden.
        for (int p : c.earlier) FindCommandBarItem("TOOL_ALERTGROUP", p)->nState |= kHiddenBit;
        HideCommandBarItems("TOOL_ALERTGROUP", c.positions.data(), c.count, c.show);
        EXPECT_EQ(HiddenPositions(FindCommandBar("TOOL_ALERTGROUP")), c.hidden);
    }
}

// Position p is hidden when bit (p + 1) % 32 of the mask is set. 126 has bits 1 to 6, hence
// positions 0 to 5. Bit 0 belongs to position 31, so mask 1 hides nothing in a bar of seven.
// Position 32 wraps to bit 1 and shares it with position 0, so mask 2 hides both.
TEST_F(CommandBarRegistryTest, HiddenMaskPositionFollowsTheNextBitModulo32) {
    AddBar("TOOL_TEST_SEVEN", 7);
    AddBar("TOOL_TEST_33", 33);
    struct Case {
        const char* key;
        std::uint32_t mask;
        std::vector<int> hidden;
    } cases[] = {
        {"TOOL_TEST_SEVEN", 126, {0, 1, 2, 3, 4, 5}},
        {"TOOL_TEST_SEVEN", ~126u, {6}},
        {"TOOL_TEST_SEVEN", 1, {}},
        {"TOOL_TEST_SEVEN", 0, {}},
        {"TOOL_TEST_33", 1, {31}},
        {"TOOL_TEST_33", 2, {0, 32}},
        {"TOOL_TEST_33", 0x80000000u, {30}},
        {"TOOL_TEST_33", ~0u, Range(33)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + std::to_string(c.mask));
        // Earlier states do not matter: every item is set from the mask.
        SetCommandBarHiddenMask(c.key, 0xAAAAAAAAu);
        SetCommandBarHiddenMask(c.key, c.mask);
        EXPECT_EQ(HiddenPositions(FindCommandBar(c.key)), c.hidden);
    }
}

TEST_F(CommandBarRegistryTest, TopoToolsMaskActsOnTheRemoteToolsPopup) {
    DSMenuItem* tools = FindCommandBarItem("TOPO_RIGHT_POP", 17);
    ASSERT_NE(tools, nullptr);
    SetTopoToolsHiddenMask(126);  // positions 0..5: every tool
    EXPECT_EQ(HiddenPositions(tools), (std::vector<int>{0, 1, 2, 3, 4, 5}));
    // 2 is bit 1, position 0; 8 is bit 3, position 2. The other four tools, hidden by the mask
    // before, must come back.
    SetTopoToolsHiddenMask(2 | 8);  // Ping and SSH
    EXPECT_EQ(HiddenPositions(tools), (std::vector<int>{0, 2}));
    // The bar's own top-level items are left alone.
    EXPECT_TRUE(HiddenPositions(FindCommandBar("TOPO_RIGHT_POP")).empty());
}

TEST_F(CommandBarRegistryTest, EnablingOpensPopupsAndDisablingClosesThem) {
    // Enabling clears the bits 0x3 and disabling sets them. A pop-up also gains 0x10000 when
    // enabled and loses it when disabled: 0x1002 becomes 0x11000. Other kinds keep that bit as it
    // was, and further bits such as 0x8, 0x10 and 0x1000 are left alone.
    struct Case {
        int kind, before, enable, after;
    } cases[] = {
        {1, 0x3, 1, 0x10000},    {1, 0x10000, 0, 0x3},      {1, 0x1000 | 0x2, 1, 0x11000},
        {16, 0x3 | 0x8, 1, 0x8}, {16, 0x10, 0, 0x13},       {0x1010, 0x1000, 0, 0x1003},
        {256, 0, 0, 0x3},        {16, 0x10000, 1, 0x10000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.kind) + " " + std::to_string(c.before));
        DSMenuItem* item = CreateDSMenuItem(5, c.kind, c.before, "x", "x", nullptr);
        EXPECT_EQ(EnableCommandItem(item, c.enable), item);
        EXPECT_EQ(item->nState, c.after);
        // This item was never given to the registry, so the test frees it.
        FreeDSMenuItem(item);
    }
    EXPECT_EQ(EnableCommandItem(nullptr, 1), nullptr);

    // Through the bar: the refresh command and the sort pop-up of TOOL_MONITOR_GROUP.
    const int positions[] = {9, 7, -1, 11};
    EnableCommandBarItems("TOOL_MONITOR_GROUP", positions, 4, 0);
    EXPECT_EQ(FindCommandBarItem("TOOL_MONITOR_GROUP", 9)->nState, 0x3);
    EXPECT_EQ(FindCommandBarItem("TOOL_MONITOR_GROUP", 7)->nState, 0x3);
    // Position 10 was not in the list and stays enabled. Unlike hiding, this service does not
    // reset the items it is not told about.
    EXPECT_EQ(FindCommandBarItem("TOOL_MONITOR_GROUP", 10)->nState, 0);
    EnableCommandBarItem("TOOL_MONITOR_GROUP", 7, 1);
    EXPECT_EQ(FindCommandBarItem("TOOL_MONITOR_GROUP", 7)->nState, 0x10000);
    // A position past the end and an unknown key must both return quietly.
    EnableCommandBarItem("TOOL_MONITOR_GROUP", 99, 0);
    EnableCommandBarItem("NO_SUCH_BAR", 0, 0);
}

TEST_F(CommandBarRegistryTest, SetItemChangesTheCommandButFindKeepsTheFirstId) {
    DSMenuItem* bar = FindCommandBar("TOOL_TASK_SYSSET");
    // A null text leaves its field as it is; here the tooltip is kept.
    SetCommandBarItem("TOOL_TASK_SYSSET", 1, 4242, "Run now", nullptr, "ICON_REFRESH");
    DSMenuItem* item = FindCommandBarItem("TOOL_TASK_SYSSET", 1);
    EXPECT_EQ(item->nCommandId, 4242);
    EXPECT_EQ(item->nFindId, 257);
    // Searches go by nFindId, so the item is still found under 257 and not under its new command.
    // Code that replaces a command must keep using the old id to find the item.
    EXPECT_EQ(FindDSMenuSubItem(bar, 257), item);
    EXPECT_EQ(FindDSMenuSubItem(bar, 4242), nullptr);
    EXPECT_STREQ(item->szCaption, "Run now");
    EXPECT_STREQ(item->szIconKey, "ICON_REFRESH");
    SetCommandBarItem("TOOL_TASK_SYSSET", 1, 257, nullptr, "tip", nullptr);
    EXPECT_STREQ(item->szCaption, "Run now");
    EXPECT_STREQ(item->szTip, "tip");
    EXPECT_STREQ(item->szIconKey, "ICON_REFRESH");
    EXPECT_EQ(item->nCommandId, 257);

    // Long texts are cut to their fields on a whole character.
    std::string longCaption;
    for (int i = 0; i < 100; ++i) longCaption += "\xE8\xAE\xBE";  // 300 bytes of UTF-8
    SetCommandBarItem("TOOL_TASK_SYSSET", 1, 257, longCaption.c_str(), nullptr,
                      std::string(80, 'K').c_str());
    // 255 bytes are exactly 85 characters of three bytes each; the icon key is cut from 80 to 63
    // bytes.
    EXPECT_EQ(std::string(item->szCaption), longCaption.substr(0, 255));
    EXPECT_EQ(std::string(item->szIconKey), std::string(63, 'K'));

    // Missing bar or position: nothing.
    SetCommandBarItem("TOOL_TASK_SYSSET", 2, 1, "x", "x", "x");
    SetCommandBarItem("TOOL_TASK_SYSSET", -1, 1, "x", "x", "x");
    SetCommandBarItem("NO_SUCH_BAR", 0, 1, "x", "x", "x");
    // The bar has positions 0 and 1 only. Item 0 staying an empty separator shows that -1 and 2
    // are dropped and not moved to a neighbouring position.
    EXPECT_EQ(FindCommandBarItem("TOOL_TASK_SYSSET", 0)->nCommandId, 0);
    EXPECT_STREQ(FindCommandBarItem("TOOL_TASK_SYSSET", 0)->szCaption, "");
}

TEST_F(CommandBarRegistryTest, ListServicesRepaintTheToolBarViewAndItemServicesDoNot) {
    ShowView(true);
    const int positions[] = {0};
    // The calls are plain function pointers, so the lambdas cannot capture; the position list is
    // passed in instead.
    struct Step {
        const char* name;
        void (*call)(const int*);
        bool repaint;
    } steps[] = {
        {"enable list", [](const int* p) { EnableCommandBarItems("TOOL_USER", p, 1, 0); }, true},
        {"enable list, unknown key",
         [](const int* p) { EnableCommandBarItems("NO_SUCH_BAR", p, 1, 0); }, true},
        {"hide list", [](const int* p) { HideCommandBarItems("TOOL_USER", p, 1, 0); }, true},
        {"hide list, unknown key",
         [](const int* p) { HideCommandBarItems("NO_SUCH_BAR", p, 0, 0); }, true},
        {"mask", [](const int*) { SetCommandBarHiddenMask("TOOL_USER", 2); }, true},
        {"mask, unknown key", [](const int*) { SetCommandBarHiddenMask("NO_SUCH_BAR", 2); }, true},
        {"topo mask", [](const int*) { SetTopoToolsHiddenMask(2); }, true},
        {"one item", [](const int*) { EnableCommandBarItem("TOOL_USER", 0, 1); }, false},
        {"show all", [](const int*) { ShowAllCommandBarItems("TOOL_USER"); }, false},
        {"set item", [](const int*) { SetCommandBarItem("TOOL_USER", 0, 1, "a", "b", "c"); },
         false},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        // Cleared before each step, or the repaint asked for by one step would be credited to the
        // next.
        view_.Settle();
        s.call(positions);
        // The list and mask services repaint even when the key is unknown. The services for one
        // item, and the one that shows all, leave the repaint to their caller.
        EXPECT_EQ(view_.Invalidated(), s.repaint);
    }
}

TEST_F(CommandBarRegistryTest, MasksRepaintOnlyAVisibleToolBarView) {
    ShowView(false);
    SetCommandBarHiddenMask("TOOL_USER", 2);
    SetTopoToolsHiddenMask(2);
    // Checked before the list service runs, since that call marks the same hidden window for
    // repainting.
    EXPECT_FALSE(view_.Invalidated());
    const int positions[] = {0};
    HideCommandBarItems("TOOL_USER", positions, 1, 0);
    EXPECT_TRUE(view_.Invalidated());
}

TEST_F(CommandBarRegistryTest, TopoToolsMaskWithoutTheBarDoesNotRepaint) {
    ReleaseCommandBars();
    ShowView(true);
    SetTopoToolsHiddenMask(2);
    // The window is visible, so only the absent bar can hold the repaint back. This differs from
    // SetCommandBarHiddenMask, which repaints for an unknown key too.
    EXPECT_FALSE(view_.Invalidated());
}

// Needs no registry or display, hence no fixture. Only the sign of the result is relied on.
TEST(CompareMbcsTest, OrdersLikeTheMultibyteComparison) {
    EXPECT_EQ(CompareMbcs("TOOL_A", "TOOL_A"), 0);
    EXPECT_LT(CompareMbcs("TOOL_A", "TOOL_B"), 0);
    // Case counts, and lower case sorts after upper case: 'b' is 0x62, 'B' is 0x42.
    EXPECT_GT(CompareMbcs("TOOL_b", "TOOL_B"), 0);
    // A key that is the beginning of another sorts before it.
    EXPECT_LT(CompareMbcs("TOOL", "TOOL_A"), 0);
}

}  // namespace
