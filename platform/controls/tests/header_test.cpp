// The header control on the headless display: divider drags and double clicks with their
// notifications and resulting widths, a drag the parent refuses, item clicks, layout and the
// item and order messages.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "platform/controls.h"
#include "platform/display.h"
#include "platform/gdi_surface.h"
#include "platform/header_controls.h"
#include "test_parent.h"

namespace {

// Pins the fonts (the window manager's test configuration) before the first text is measured,
// so text sizes do not depend on the machine's fonts.
class HeaderFontEnvironment : public ::testing::Environment {
  public:
    void SetUp() override {
        ASSERT_TRUE(tarvex::gfx::UseFontConfigFile(std::string(TARVEX_TEST_DATA_DIR) + "/../user/tests/fonts.conf"));
    }
};
[[maybe_unused]] const auto* const kHeaderFonts = ::testing::AddGlobalTestEnvironment(new HeaderFontEnvironment);

struct HeaderEvent {
    UINT code;
    int item;
    int width;  // pitem->cxy when the notification carries a width, else -1
};

std::vector<HeaderEvent>& Events() {
    static std::vector<HeaderEvent> events;
    return events;
}
std::function<LRESULT(const NMHEADERA&)>& Answer() {
    static std::function<LRESULT(const NMHEADERA&)> answer;
    return answer;
}

LRESULT HeaderParentProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_NOTIFY) {
        const auto* nm = reinterpret_cast<const NMHEADERA*>(lp);
        if (nm->hdr.code == NM_CUSTOMDRAW) return 0;
        int width = nm->pitem && (nm->pitem->mask & HDI_WIDTH) ? nm->pitem->cxy : -1;
        Events().push_back({nm->hdr.code, nm->iItem, width});
        return Answer() ? Answer()(*nm) : 0;
    }
    return DefWindowProc(hwnd, msg, wp, lp);
}

class HeaderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(tarvex::controls::EnsureControlsRegistered());
        Events().clear();
        Answer() = nullptr;
        parent_ = tarvex::controls::test_support::CreateTestParent(
            "HeaderTestParent", HeaderParentProc, "parent", WS_POPUP | WS_VISIBLE, 100, 100, 400, 200, nullptr,
            GetSysColorBrush(COLOR_WINDOW));
        ASSERT_NE(parent_, nullptr);
        display_.MoveMouse(5, 5);
        display_.PumpUntilIdle();
    }
    void TearDown() override {
        DestroyWindow(parent_);
        display_.PumpUntilIdle();
    }
    HWND Create(DWORD style) {
        HWND h = CreateWindowEx(0, WC_HEADER, "", WS_CHILD | WS_VISIBLE | style, 0, 0, 400, 24, parent_,
                                reinterpret_cast<HMENU>(7), nullptr, nullptr);
        for (int i = 0; i < 3; ++i) {
            char text[] = "Column";
            HDITEM item{};
            item.mask = HDI_TEXT | HDI_WIDTH | HDI_FORMAT | HDI_LPARAM;
            item.pszText = text;
            item.cxy = 100;
            item.fmt = HDF_LEFT | HDF_STRING;
            item.lParam = 10 + i;
            EXPECT_EQ(SendMessage(h, HDM_INSERTITEM, i, reinterpret_cast<LPARAM>(&item)), i);
        }
        display_.PumpUntilIdle();
        Events().clear();
        return h;
    }
    int Width(HWND h, int index) {
        HDITEM item{};
        item.mask = HDI_WIDTH;
        SendMessage(h, HDM_GETITEM, index, reinterpret_cast<LPARAM>(&item));
        return item.cxy;
    }
    std::vector<UINT> Codes() {
        std::vector<UINT> codes;
        for (const auto& e : Events()) codes.push_back(e.code);
        return codes;
    }
    // Screen point of a header client point (the header is at the parent's origin).
    void Move(int x, int y) {
        display_.MoveMouse(100 + x, 100 + y);
        display_.PumpUntilIdle();
    }

    tarvex::user::VirtualClock clock_;
    tarvex::display::HeadlessDisplay display_;
    HWND parent_ = nullptr;
};

TEST_F(HeaderTest, ItemsOrderAndHitTesting) {
    HWND h = Create(0);
    EXPECT_EQ(SendMessage(h, HDM_GETITEMCOUNT, 0, 0), 3);
    RECT r{};
    ASSERT_TRUE(SendMessage(h, HDM_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&r)));
    EXPECT_EQ(r.left, 100);
    EXPECT_EQ(r.right, 200);

    int order[3] = {2, 0, 1};
    ASSERT_TRUE(SendMessage(h, HDM_SETORDERARRAY, 3, reinterpret_cast<LPARAM>(order)));
    EXPECT_EQ(SendMessage(h, HDM_ORDERTOINDEX, 0, 0), 2);
    ASSERT_TRUE(SendMessage(h, HDM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&r)));
    EXPECT_EQ(r.left, 100);
    HDITEM item{};
    item.mask = HDI_ORDER | HDI_LPARAM;
    ASSERT_TRUE(SendMessage(h, HDM_GETITEM, 1, reinterpret_cast<LPARAM>(&item)));
    EXPECT_EQ(item.iOrder, 2);
    EXPECT_EQ(item.lParam, 11);
    int bad[3] = {0, 0, 1};
    EXPECT_FALSE(SendMessage(h, HDM_SETORDERARRAY, 3, reinterpret_cast<LPARAM>(bad)));

    HDHITTESTINFO hit{};
    hit.pt = POINT{50, 10};
    EXPECT_EQ(SendMessage(h, HDM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit)), 2);
    EXPECT_EQ(hit.flags, HHT_ONHEADER);
    hit.pt = POINT{101, 10};
    EXPECT_EQ(SendMessage(h, HDM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit)), 2);
    EXPECT_EQ(hit.flags, HHT_ONDIVIDER);
    hit.pt = POINT{350, 10};
    EXPECT_EQ(SendMessage(h, HDM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit)), -1);
    EXPECT_EQ(hit.flags, HHT_NOWHERE);

    ASSERT_TRUE(SendMessage(h, HDM_DELETEITEM, 2, 0));
    int after[2] = {-1, -1};
    ASSERT_TRUE(SendMessage(h, HDM_GETORDERARRAY, 2, reinterpret_cast<LPARAM>(after)));
    EXPECT_EQ(after[0], 0);
    EXPECT_EQ(after[1], 1);

    char text[32] = {};
    item = HDITEM{};
    item.mask = HDI_TEXT;
    item.pszText = text;
    item.cchTextMax = 4;
    ASSERT_TRUE(SendMessage(h, HDM_GETITEM, 0, reinterpret_cast<LPARAM>(&item)));
    EXPECT_STREQ(text, "Col");
}

TEST_F(HeaderTest, SetItemAsksTheParent) {
    HWND h = Create(0);
    Answer() = [](const NMHEADERA& nm) -> LRESULT { return nm.hdr.code == HDN_ITEMCHANGING && nm.iItem == 1; };
    HDITEM item{};
    item.mask = HDI_WIDTH;
    item.cxy = 40;
    EXPECT_FALSE(SendMessage(h, HDM_SETITEM, 1, reinterpret_cast<LPARAM>(&item)));
    EXPECT_EQ(Width(h, 1), 100);
    EXPECT_TRUE(SendMessage(h, HDM_SETITEM, 0, reinterpret_cast<LPARAM>(&item)));
    EXPECT_EQ(Width(h, 0), 40);
    EXPECT_EQ(Codes(), (std::vector<UINT>{HDN_ITEMCHANGING, HDN_ITEMCHANGING, HDN_ITEMCHANGED}));
}

TEST_F(HeaderTest, DividerDragWithoutFullDragChangesTheWidthOnRelease) {
    HWND h = Create(0);
    Move(100, 10);
    display_.Press();
    display_.PumpUntilIdle();
    EXPECT_EQ(GetCapture(), h);
    EXPECT_EQ(tarvex::user::StandardCursorId(GetCursor()), 32644);  // IDC_SIZEWE
    Move(130, 10);
    EXPECT_EQ(Width(h, 0), 100);  // only the tracking line moves
    Move(150, 12);
    display_.Release();
    display_.PumpUntilIdle();
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_EQ(Width(h, 0), 150);
    RECT r{};
    SendMessage(h, HDM_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&r));
    EXPECT_EQ(r.left, 150);

    ASSERT_EQ(Codes(), (std::vector<UINT>{HDN_BEGINTRACK, HDN_TRACK, HDN_TRACK, HDN_ENDTRACK, HDN_ITEMCHANGING,
                                          HDN_ITEMCHANGED}));
    EXPECT_EQ(Events()[0].width, 100);
    EXPECT_EQ(Events()[1].width, 130);
    EXPECT_EQ(Events()[2].width, 150);
    EXPECT_EQ(Events()[3].width, 150);
    for (const auto& e : Events()) EXPECT_EQ(e.item, 0);
}

TEST_F(HeaderTest, FullDragChangesTheWidthWhileMoving) {
    HWND h = Create(HDS_FULLDRAG);
    Move(202, 10);  // the divider after item 1, grabbed two pixels to its right
    display_.Press();
    display_.PumpUntilIdle();
    Move(172, 10);
    EXPECT_EQ(Width(h, 1), 70);
    EXPECT_EQ(Codes(), (std::vector<UINT>{HDN_BEGINTRACK, HDN_TRACK, HDN_ITEMCHANGING, HDN_ITEMCHANGED}));
    display_.Release();
    display_.PumpUntilIdle();
    EXPECT_EQ(Width(h, 1), 70);
    EXPECT_EQ(Events().back().code, HDN_ITEMCHANGED);
    EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(HeaderTest, RefusedBeginTrackPreventsTheDrag) {
    HWND h = Create(HDS_FULLDRAG);
    Answer() = [](const NMHEADERA& nm) -> LRESULT { return nm.hdr.code == HDN_BEGINTRACK; };
    Move(100, 10);
    display_.Press();
    display_.PumpUntilIdle();
    EXPECT_EQ(GetCapture(), nullptr);
    Move(160, 10);
    display_.Release();
    display_.PumpUntilIdle();
    EXPECT_EQ(Width(h, 0), 100);
    EXPECT_EQ(Codes(), (std::vector<UINT>{HDN_BEGINTRACK}));
}

TEST_F(HeaderTest, DividerDoubleClick) {
    HWND h = Create(0);
    Move(200, 10);
    display_.Press();
    display_.Release();
    display_.PumpUntilIdle();
    clock_.Advance(50);
    display_.Press();
    display_.Release();
    display_.PumpUntilIdle();
    std::vector<UINT> codes = Codes();
    ASSERT_FALSE(codes.empty());
    EXPECT_NE(std::find(codes.begin(), codes.end(), HDN_DIVIDERDBLCLICK), codes.end());
    for (const auto& e : Events())
        if (e.code == HDN_DIVIDERDBLCLICK) {
            EXPECT_EQ(e.item, 1);
        }
    EXPECT_EQ(codes.front(), HDN_BEGINTRACK);
    EXPECT_EQ(Width(h, 1), 100);
}

TEST_F(HeaderTest, ItemClickWithButtons) {
    HWND h = Create(HDS_BUTTONS);
    display_.Click(100 + 150, 100 + 10);
    display_.PumpUntilIdle();
    ASSERT_EQ(Codes(), (std::vector<UINT>{HDN_ITEMCLICK}));
    EXPECT_EQ(Events()[0].item, 1);

    // Released outside the pressed item: no click.
    Events().clear();
    clock_.Advance(1000);
    Move(150, 10);
    display_.Press();
    display_.PumpUntilIdle();
    Move(250, 10);
    display_.Release();
    display_.PumpUntilIdle();
    EXPECT_TRUE(Events().empty());

    HWND plain = Create(0);
    SetWindowPos(h, nullptr, 0, 0, 0, 0, SWP_HIDEWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER);
    clock_.Advance(1000);
    display_.Click(100 + 150, 100 + 10);
    display_.PumpUntilIdle();
    for (const auto& e : Events()) ADD_FAILURE() << "notification " << static_cast<int>(e.code) << " from item " << e.item;
    DestroyWindow(plain);
}

TEST_F(HeaderTest, Layout) {
    HWND h = Create(0);
    RECT rc{10, 20, 310, 220};
    WINDOWPOS pos{};
    HDLAYOUT layout{&rc, &pos};
    ASSERT_TRUE(SendMessage(h, HDM_LAYOUT, 0, reinterpret_cast<LPARAM>(&layout)));
    EXPECT_EQ(pos.hwnd, h);
    EXPECT_EQ(pos.x, 10);
    EXPECT_EQ(pos.y, 20);
    EXPECT_EQ(pos.cx, 300);
    EXPECT_GT(pos.cy, 10);
    EXPECT_EQ(rc.top, 20 + pos.cy);
    EXPECT_EQ(rc.bottom, 220);

    SetWindowLong(h, GWL_STYLE, GetWindowLong(h, GWL_STYLE) | HDS_HIDDEN);
    RECT rc2{0, 0, 100, 100};
    layout.prc = &rc2;
    ASSERT_TRUE(SendMessage(h, HDM_LAYOUT, 0, reinterpret_cast<LPARAM>(&layout)));
    EXPECT_EQ(pos.cy, 0);
    EXPECT_EQ(rc2.top, 0);
}

}  // namespace
