// The tab-window table: registered classes by window code, the bare window for the rest, and a
// tab made as the pages make them.
#include "console/pages/node/tab_window_table.h"

#include <gtest/gtest.h>

#include "console/core/view_event_bus.h"
#include "platform/wnd.h"

namespace tab_window_table_test {

// Adds no behaviour to CWnd; its distinct type lets a dynamic_cast tell a registered constructor's
// window from the bare fallback.
class MarkedWindow : public CWnd {
public:
    static inline int made = 0;
    MarkedWindow() { ++made; }
};

std::unique_ptr<CWnd> MakeMarked() { return std::make_unique<MarkedWindow>(); }
// Builds the same class as MakeMarked but is a different function, so registering both under one
// code counts as two competing claims.
std::unique_ptr<CWnd> MakeOtherMarked() { return std::make_unique<MarkedWindow>(); }
std::unique_ptr<CWnd> MakeNothing() { return nullptr; }

class TabWindowTableTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The registry and the bus outlive a single test, and codes such as 94 recur between
        // tests, so both are reset before and after each one.
        ClearTabWindowRegistry();
        InitViewEventBus();
        parent_ = std::make_unique<CWnd>();
        ASSERT_TRUE(parent_->CreateEx(0, nullptr, "page", WS_POPUP, 0, 0, 200, 100, nullptr,
                                      nullptr, nullptr));
    }
    void TearDown() override {
        // Tabs held in a test body's locals are already destroyed here, since the body's scope
        // ends before TearDown runs.
        parent_->DestroyWindow();
        ClearTabWindowRegistry();
        InitViewEventBus();
    }
    std::unique_ptr<CWnd> parent_;
};

TEST_F(TabWindowTableTest, RegisteredCodesMakeTheirClassOthersABareWindow) {
    EXPECT_TRUE(RegisterTabWindowConstructor(94, MakeMarked));
    EXPECT_EQ(GetTabWindowConstructor(94), MakeMarked);
    EXPECT_EQ(GetTabWindowConstructor(85), nullptr);
    EXPECT_NE(dynamic_cast<MarkedWindow*>(MakeTabWindow(94).get()), nullptr);
    // Code 85 has no constructor, so the result must be non-null and yet fail the cast to
    // MarkedWindow.
    std::unique_ptr<CWnd> bare = MakeTabWindow(85);
    ASSERT_NE(bare, nullptr);
    EXPECT_EQ(dynamic_cast<MarkedWindow*>(bare.get()), nullptr);
    // A constructor that makes nothing still leaves the page a window.
    EXPECT_TRUE(RegisterTabWindowConstructor(86, MakeNothing));
    EXPECT_NE(MakeTabWindow(86), nullptr);
}

TEST_F(TabWindowTableTest, CodesOutsideTheBusAndNullConstructorsAreRefused) {
    // The accepted range is half-open: -1 lies just below it and kViewWindowCodes is the first
    // value past its end.
    for (int code : {-1, kViewWindowCodes, 5000})
        EXPECT_FALSE(RegisterTabWindowConstructor(code, MakeMarked)) << code;
    EXPECT_FALSE(RegisterTabWindowConstructor(87, nullptr));
    EXPECT_EQ(GetTabWindowConstructor(87), nullptr);
    EXPECT_EQ(GetTabWindowConstructor(-1), nullptr);
    // A code that can't be registered still yields a window, so callers get the bare one rather
    // than null.
    EXPECT_NE(MakeTabWindow(-1), nullptr);
}

TEST_F(TabWindowTableTest, ASecondClaimOnACodeIsReportedOnce) {
    RegisterTabWindowConstructor(98, MakeMarked);
    RegisterTabWindowConstructor(98, MakeMarked);  // the same: no claim
    EXPECT_TRUE(TabWindowsRegisteredTwice().empty());
    // Code 98 now changes constructor twice, to MakeOtherMarked and back to MakeMarked, yet must
    // be listed once.
    RegisterTabWindowConstructor(98, MakeOtherMarked);
    RegisterTabWindowConstructor(98, MakeMarked);
    RegisterTabWindowConstructor(79, MakeMarked);
    RegisterTabWindowConstructor(79, MakeOtherMarked);
    // The order is that of the conflicts, not of the numbers: 98 clashed before 79.
    EXPECT_EQ(TabWindowsRegisteredTwice(), (std::vector<int>{98, 79}));
    EXPECT_EQ(GetTabWindowConstructor(98), MakeMarked);  // the last one stands
    ClearTabWindowRegistry();
    EXPECT_TRUE(TabWindowsRegisteredTwice().empty());
    EXPECT_EQ(GetTabWindowConstructor(98), nullptr);
}

TEST_F(TabWindowTableTest, ATabIsAHiddenChildOnTheBusAtItsCode) {
    RegisterTabWindowConstructor(94, MakeMarked);
    std::unique_ptr<CWnd> icons = CreateTabWindow(*parent_, 94, kTabWindowFirstId);
    std::unique_ptr<CWnd> detail = CreateTabWindow(*parent_, 85, kTabWindowFirstId + 1);
    ASSERT_NE(icons, nullptr);
    ASSERT_NE(detail, nullptr);
    EXPECT_NE(dynamic_cast<MarkedWindow*>(icons.get()), nullptr);
    // The registered class and the bare window must get the same parent, styles and empty
    // rectangle.
    for (CWnd* tab : {icons.get(), detail.get()}) {
        ASSERT_TRUE(::IsWindow(tab->m_hWnd));
        EXPECT_EQ(::GetParent(tab->m_hWnd), parent_->m_hWnd);
        const DWORD style = tab->GetStyle();
        // Masking with both bits and comparing with both requires each to be set; a plain non-zero
        // test would pass with one.
        EXPECT_EQ(style & (WS_CHILD | WS_CLIPCHILDREN), DWORD(WS_CHILD | WS_CLIPCHILDREN));
        EXPECT_EQ(style & WS_VISIBLE, 0u);
        CRect rect;
        tab->GetWindowRect(&rect);
        EXPECT_TRUE(rect.IsRectEmpty());
    }
    EXPECT_EQ(::GetDlgCtrlID(icons->m_hWnd), static_cast<int>(kTabWindowFirstId));
    EXPECT_EQ(::GetDlgCtrlID(detail->m_hWnd), static_cast<int>(kTabWindowFirstId + 1));
    // The bus finds each tab by its window code, which is separate from the control id checked
    // above.
    EXPECT_EQ(GetViewWindow(94), icons->m_hWnd);
    EXPECT_EQ(GetViewWindow(85), detail->m_hWnd);
}

}  // namespace tab_window_table_test
