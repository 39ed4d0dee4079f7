// The header control on the headless display: divider drags and double clicks with their
// notifications and resulting widths, a drag the parent refuses, item clicks, layout, the item
// and order messages, item images from an image list, and item drags that reorder the items.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "platform/controls.h"
#include "platform/display.h"
#include "platform/gdi_surface.h"
#include "platform/header_controls.h"
#include "platform/image_list.h"
#include "test_parent.h"
#include "testing/test_paths.h"
#include "testing/window_clock.h"

namespace {

// Pins the fonts (the window manager's test configuration) before the first text is measured,
// so text sizes do not depend on the machine's fonts.
class HeaderFontEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        ASSERT_TRUE(tarvex::gfx::UseFontConfigFile(
            tarvex_test::SourcePath("platform/user/tests/fonts.conf")));
    }
};
// Registering an environment only works before RUN_ALL_TESTS, so it is done from the initializer
// of a namespace-scope variable. GoogleTest takes ownership of the object and deletes it; the
// pointer itself is never read.
[[maybe_unused]] const auto* const kHeaderFonts =
    ::testing::AddGlobalTestEnvironment(new HeaderFontEnvironment);

// One WM_NOTIFY as the parent saw it. The values are copied out while the message is being
// handled, so tests can read them after the sender's structures are gone.
struct HeaderEvent {
    UINT code;
    int item;
    int width;  // pitem->cxy when the notification carries a width, else -1
    int order;  // pitem->iOrder when the notification carries an order, else -1
};

// The log lives in a function static because the window procedure is a free function and cannot
// reach the fixture. It outlives a single test, so SetUp and Create both empty it.
std::vector<HeaderEvent>& Events() {
    static std::vector<HeaderEvent> events;
    return events;
}
// The parent's reply to a notification. Left empty, the parent answers 0 and lets the header go
// on; a nonzero result refuses the change or drag being announced.
std::function<LRESULT(const NMHEADERA&)>& Answer() {
    static std::function<LRESULT(const NMHEADERA&)> answer;
    return answer;
}
// What the parent does with WM_DRAWITEM (owner-drawn items).
std::function<void(const DRAWITEMSTRUCT&)>& DrawItem() {
    static std::function<void(const DRAWITEMSTRUCT&)> draw;
    return draw;
}

LRESULT HeaderParentProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_NOTIFY) {
        const auto* nm = reinterpret_cast<const NMHEADERA*>(lp);
        // Custom draw notifications carry a different structure after the NMHDR, so this must
        // return before pitem is read. It also keeps painting out of the event log.
        if (nm->hdr.code == NM_CUSTOMDRAW) return 0;
        // pitem may be null, and cxy and iOrder only mean something when their mask bit is set,
        // hence the two checks before each read.
        int width = nm->pitem && (nm->pitem->mask & HDI_WIDTH) ? nm->pitem->cxy : -1;
        int order = nm->pitem && (nm->pitem->mask & HDI_ORDER) ? nm->pitem->iOrder : -1;
        // Logged before the answer runs, so the event is on record even when the answer destroys
        // the header that sent it.
        Events().push_back({nm->hdr.code, nm->iItem, width, order});
        return Answer() ? Answer()(*nm) : 0;
    }
    // With no draw handler set, WM_DRAWITEM falls through to DefWindowProc like other messages.
    if (msg == WM_DRAWITEM && DrawItem()) {
        DrawItem()(*reinterpret_cast<const DRAWITEMSTRUCT*>(lp));
        return TRUE;
    }
    return DefWindowProc(hwnd, msg, wp, lp);
}

// Each test gets its own parent, a borderless popup at screen (100, 100), with headers placed at
// its origin. Header point (x, y) is therefore screen point (100 + x, 100 + y), which the helpers
// and the direct clicks below depend on.
class HeaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(tarvex::controls::EnsureControlsRegistered());
        // The three statics still hold what the previous test left in them, so they are reset
        // before the new parent can receive messages.
        Events().clear();
        Answer() = nullptr;
        DrawItem() = nullptr;
        parent_ = tarvex::controls::test_support::CreateTestParent(
            "HeaderTestParent", HeaderParentProc, "parent", WS_POPUP | WS_VISIBLE, 100, 100, 400,
            200, nullptr, GetSysColorBrush(COLOR_WINDOW));
        ASSERT_NE(parent_, nullptr);
        // Parks the pointer outside the parent, which covers 100..500 by 100..300, so a test does
        // not start with the mouse over the header.
        display_.MoveMouse(5, 5);
        display_.PumpUntilIdle();
    }
    void TearDown() override {
        // A handler may capture locals of the test body by reference, and those are gone by now.
        // It is dropped before destroying and pumping could lead to another WM_DRAWITEM.
        DrawItem() = nullptr;
        DestroyWindow(parent_);
        display_.PumpUntilIdle();
    }
    // Makes a header with control id 7 and three items of width 100: item i covers 100 * i to 100
    // * i + 100 and has lParam 10 + i. The range 300..400 stays empty. Widths, hit points and
    // pixel positions in the tests are worked out from these numbers.
    HWND Create(DWORD style) {
        HWND h = CreateWindowEx(0, WC_HEADER, "", WS_CHILD | WS_VISIBLE | style, 0, 0, 400, 24,
                                parent_, reinterpret_cast<HMENU>(7), nullptr, nullptr);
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
        // Creation and first painting are finished and their events dropped here, so a test sees
        // only the notifications it causes itself.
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
    // Reduces the log to its codes so that a test can compare the whole sequence, including its
    // order and any surplus notification, in one expectation.
    std::vector<UINT> Codes() {
        std::vector<UINT> codes;
        for (const auto& e : Events()) codes.push_back(e.code);
        return codes;
    }
    // Screen point of a header client point (the header is at the parent's origin).
    void Move(int x, int y) {
        display_.MoveMouse(100 + x, 100 + y);
        // Pumping after each move makes the header handle it separately, so two moves give two
        // tracking steps and the log is up to date on return.
        display_.PumpUntilIdle();
    }
    COLORREF Pixel(int x, int y) {
        // Pending paints have to run before composing, or the pixel would show the state before
        // the last change.
        display_.PumpUntilIdle();
        display_.Compose();
        return display_.ComposedPixel(100 + x, 100 + y);
    }
    std::vector<int> Order(HWND h) {
        // Element k of the result is the index of the item shown at place k. The -1 filling makes
        // places the header did not write stand out in a comparison.
        std::vector<int> order(static_cast<size_t>(SendMessage(h, HDM_GETITEMCOUNT, 0, 0)), -1);
        SendMessage(h, HDM_GETORDERARRAY, order.size(), reinterpret_cast<LPARAM>(order.data()));
        return order;
    }
    // Drags from header point x0 to x1 with the left button.
    void Drag(int x0, int x1) {
        // Moves the clock on so that this press cannot pair with an earlier one into a double
        // click.
        clock_.Advance(1000);
        Move(x0, 10);
        display_.Press();
        display_.PumpUntilIdle();
        // The stop halfway gives the header a move before the final one: a drag from 50 to 250
        // passes through 150.
        Move((x0 + x1) / 2, 11);
        Move(x1, 12);
        display_.Release();
        display_.PumpUntilIdle();
    }

    tarvex_test::WindowClock clock_;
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

    // Places from left to right: item 2 at 0..100, item 0 at 100..200, item 1 at 200..300. Hence
    // place 0 maps to index 2, item 0 starts at 100 and item 1 reports order 2.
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
    // Not a permutation: 0 appears twice and 2 is absent. The hit tests that follow still find
    // item 2 first, so the refused array left the order as it was.
    int bad[3] = {0, 0, 1};
    EXPECT_FALSE(SendMessage(h, HDM_SETORDERARRAY, 3, reinterpret_cast<LPARAM>(bad)));

    HDHITTESTINFO hit{};
    hit.pt = POINT{50, 10};
    EXPECT_EQ(SendMessage(h, HDM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit)), 2);
    EXPECT_EQ(hit.flags, HHT_ONHEADER);
    // One pixel right of the boundary at 100 still counts as the divider, and a divider belongs to
    // the item on its left, here item 2, although the point lies within item 0.
    hit.pt = POINT{101, 10};
    EXPECT_EQ(SendMessage(h, HDM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit)), 2);
    EXPECT_EQ(hit.flags, HHT_ONDIVIDER);
    // The items end at 300, so this point is inside the header window but on no item.
    hit.pt = POINT{350, 10};
    EXPECT_EQ(SendMessage(h, HDM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit)), -1);
    EXPECT_EQ(hit.flags, HHT_NOWHERE);

    // Deleting the item at place 0 closes the gap: order {2, 0, 1} becomes {0, 1}.
    ASSERT_TRUE(SendMessage(h, HDM_DELETEITEM, 2, 0));
    int after[2] = {-1, -1};
    ASSERT_TRUE(SendMessage(h, HDM_GETORDERARRAY, 2, reinterpret_cast<LPARAM>(after)));
    EXPECT_EQ(after[0], 0);
    EXPECT_EQ(after[1], 1);

    char text[32] = {};
    item = HDITEM{};
    item.mask = HDI_TEXT;
    item.pszText = text;
    // The limit includes the terminating null, so 4 leaves room for three characters of "Column".
    item.cchTextMax = 4;
    ASSERT_TRUE(SendMessage(h, HDM_GETITEM, 0, reinterpret_cast<LPARAM>(&item)));
    EXPECT_STREQ(text, "Col");
}

TEST_F(HeaderTest, SetItemAsksTheParent) {
    HWND h = Create(0);
    // Refuses the width change for item 1 only. That attempt logs HDN_ITEMCHANGING alone, while
    // item 0 gets the changing and changed pair, which makes three codes in total.
    Answer() = [](const NMHEADERA& nm) -> LRESULT {
        return nm.hdr.code == HDN_ITEMCHANGING && nm.iItem == 1;
    };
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
    // The boundary at 100 is the divider of item 0, so the drag resizes that item.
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

    // One HDN_TRACK for each of the two moves, with the width the item would get: 100 + (130 -
    // 100) = 130, then 150. The item itself changes only after HDN_ENDTRACK.
    ASSERT_EQ(Codes(), (std::vector<UINT>{HDN_BEGINTRACK, HDN_TRACK, HDN_TRACK, HDN_ENDTRACK,
                                          HDN_ITEMCHANGING, HDN_ITEMCHANGED}));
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
    // The pointer goes 30 pixels left, so the width is 100 - 30 = 70. Measuring from the divider
    // without keeping the two pixel grab offset would give 172 - 100 = 72.
    Move(172, 10);
    EXPECT_EQ(Width(h, 1), 70);
    // Checked before the button is released: with HDS_FULLDRAG the change pair follows the
    // tracking step directly.
    EXPECT_EQ(Codes(),
              (std::vector<UINT>{HDN_BEGINTRACK, HDN_TRACK, HDN_ITEMCHANGING, HDN_ITEMCHANGED}));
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
    // A refused track never takes the capture, so the later move and release neither resize the
    // item nor add a notification.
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
    // A short step keeps the second press within the double click time.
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
    // The first press starts an ordinary track, since it cannot be known yet that a second one
    // follows. The pointer does not move between the presses, so the width stays 100.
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
    // Without this pause the next press could be taken as the second half of a double click with
    // the click above.
    clock_.Advance(1000);
    Move(150, 10);
    display_.Press();
    display_.PumpUntilIdle();
    Move(250, 10);
    display_.Release();
    display_.PumpUntilIdle();
    EXPECT_TRUE(Events().empty());

    HWND plain = Create(0);
    // Both headers cover the same rectangle of the parent, so the first is hidden to let the click
    // reach the one without HDS_BUTTONS.
    SetWindowPos(h, nullptr, 0, 0, 0, 0, SWP_HIDEWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER);
    clock_.Advance(1000);
    display_.Click(100 + 150, 100 + 10);
    display_.PumpUntilIdle();
    // Expects an empty log, but loops so that a failure names the notification and its item.
    for (const auto& e : Events())
        ADD_FAILURE() << "notification " << static_cast<int>(e.code) << " from item " << e.item;
    DestroyWindow(plain);
}

TEST_F(HeaderTest, Layout) {
    HWND h = Create(0);
    // HDM_LAYOUT only computes: it fills pos with a header strip along the top of rc (width 310 -
    // 10 = 300) and moves rc.top down by the strip's height. The height depends on the font, so it
    // is only bounded here.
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

    // A hidden header asks for height 0 and leaves the rectangle its full size.
    SetWindowLong(h, GWL_STYLE, GetWindowLong(h, GWL_STYLE) | HDS_HIDDEN);
    RECT rc2{0, 0, 100, 100};
    layout.prc = &rc2;
    ASSERT_TRUE(SendMessage(h, HDM_LAYOUT, 0, reinterpret_cast<LPARAM>(&layout)));
    EXPECT_EQ(pos.cy, 0);
    EXPECT_EQ(rc2.top, 0);
}

// An image list of 8 x 8 images: red, then blue.
HIMAGELIST RedBlueImages() {
    // The caller owns the returned list and has to destroy it.
    HIMAGELIST list = ImageList_Create(8, 8, ILC_COLOR32 | ILC_MASK, 2, 1);
    for (COLORREF c : {RGB(255, 0, 0), RGB(0, 0, 255)}) {
        HDC dc = CreateCompatibleDC(nullptr);
        HBITMAP bmp = CreateCompatibleBitmap(dc, 8, 8);
        HGDIOBJ old = SelectObject(dc, bmp);
        HBRUSH brush = CreateSolidBrush(c);
        RECT r{0, 0, 8, 8};
        FillRect(dc, &r, brush);
        DeleteObject(brush);
        // The bitmap must be out of the DC before it goes to ImageList_Add. The list copies the
        // pixels, so the bitmap can be deleted right after.
        SelectObject(dc, old);
        DeleteDC(dc);
        ImageList_Add(list, bmp, nullptr);
        DeleteObject(bmp);
    }
    return list;
}

TEST_F(HeaderTest, ItemImagesLeftOrRightOfTheTextDrawnInOrder) {
    HWND h = Create(0);
    HIMAGELIST images = RedBlueImages();
    // The reply is the list set before, so the first call gives 0 and the call that removes the
    // list gives this one back.
    EXPECT_EQ(SendMessage(h, HDM_SETIMAGELIST, HDSIL_NORMAL, reinterpret_cast<LPARAM>(images)), 0);
    EXPECT_EQ(SendMessage(h, HDM_GETIMAGELIST, HDSIL_NORMAL, 0), reinterpret_cast<LRESULT>(images));
    HDITEM item{};
    item.mask = HDI_FORMAT | HDI_IMAGE;
    item.fmt = HDF_LEFT | HDF_STRING | HDF_IMAGE;
    item.iImage = 0;
    ASSERT_TRUE(SendMessage(h, HDM_SETITEM, 0, reinterpret_cast<LPARAM>(&item)));
    item.fmt = HDF_LEFT | HDF_STRING | HDF_IMAGE | HDF_BITMAP_ON_RIGHT;
    item.iImage = 1;
    ASSERT_TRUE(SendMessage(h, HDM_SETITEM, 1, reinterpret_cast<LPARAM>(&item)));
    item.fmt = HDF_LEFT | HDF_STRING;  // an image index without HDF_IMAGE shows nothing
    item.iImage = 0;
    ASSERT_TRUE(SendMessage(h, HDM_SETITEM, 2, reinterpret_cast<LPARAM>(&item)));
    HDITEM back{};
    back.mask = HDI_IMAGE | HDI_FORMAT;
    ASSERT_TRUE(SendMessage(h, HDM_GETITEM, 1, reinterpret_cast<LPARAM>(&back)));
    EXPECT_EQ(back.iImage, 1);
    EXPECT_TRUE(back.fmt & HDF_BITMAP_ON_RIGHT);

    RECT rc;
    GetClientRect(h, &rc);
    int y = rc.bottom / 2;
    // The images are 8 wide and sit 6 pixels inside the item edge, so their middle is 4 further
    // in: x = 10 for item 0 (6..14), and x = 190 for item 1 (186..194).
    EXPECT_EQ(Pixel(6 + 4, y), RGB(255, 0, 0));        // item 0: at the left of its text area
    EXPECT_EQ(Pixel(200 - 6 - 4, y), RGB(0, 0, 255));  // item 1: at the right
    // Where item 1's image would be if HDF_BITMAP_ON_RIGHT were ignored.
    EXPECT_NE(Pixel(100 + 6 + 4, y), RGB(0, 0, 255));
    // Steps of 2 cannot miss an image 8 pixels wide.
    for (int x = 200; x < 300; x += 2) EXPECT_NE(Pixel(x, y), RGB(255, 0, 0)) << x;

    // In another order the images move with their items.
    int order[3] = {1, 2, 0};
    ASSERT_TRUE(SendMessage(h, HDM_SETORDERARRAY, 3, reinterpret_cast<LPARAM>(order)));
    InvalidateRect(h, nullptr, TRUE);
    EXPECT_EQ(Pixel(200 + 6 + 4, y), RGB(255, 0, 0));
    EXPECT_EQ(Pixel(100 - 6 - 4, y), RGB(0, 0, 255));
    EXPECT_NE(Pixel(6 + 4, y), RGB(255, 0, 0));

    // Taking the list away leaves the text alone.
    EXPECT_EQ(SendMessage(h, HDM_SETIMAGELIST, HDSIL_NORMAL, 0), reinterpret_cast<LRESULT>(images));
    EXPECT_NE(Pixel(200 + 6 + 4, y), RGB(255, 0, 0));
    // Destroyed only after the header has let go of it, since a header still holding the handle
    // could paint from it.
    ImageList_Destroy(images);
}

TEST_F(HeaderTest, ItemDragReordersWithBeginAndEndDrag) {
    HWND h = Create(HDS_DRAGDROP | HDS_BUTTONS);
    Drag(50, 250);  // item 0 dropped on the third place
    ASSERT_EQ(Codes(), (std::vector<UINT>{HDN_BEGINDRAG, HDN_ENDDRAG}));
    EXPECT_EQ(Events()[0].item, 0);
    // HDN_BEGINDRAG carries the place the item has now, HDN_ENDDRAG the place it would take.
    EXPECT_EQ(Events()[0].order, 0);
    EXPECT_EQ(Events()[1].item, 0);
    EXPECT_EQ(Events()[1].order, 2);
    EXPECT_EQ(Order(h), (std::vector<int>{1, 2, 0}));
    EXPECT_EQ(GetCapture(), nullptr);
    RECT r{};
    SendMessage(h, HDM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&r));
    EXPECT_EQ(r.left, 200);

    Events().clear();
    // After the first drag the order is {1, 2, 0}, so item 0 is picked up at 200..300. Dropped at
    // 120 it takes place 1, which gives {1, 0, 2}.
    Drag(250, 120);  // item 0 back to the middle
    EXPECT_EQ(Events().back().order, 1);
    EXPECT_EQ(Order(h), (std::vector<int>{1, 0, 2}));

    // A small move is a click, not a drag.
    Events().clear();
    // Two pixels stay below the drag threshold, so the release counts as a click on the button
    // under it and the order is kept.
    Drag(150, 152);
    EXPECT_EQ(Codes(), (std::vector<UINT>{HDN_ITEMCLICK}));
    EXPECT_EQ(Order(h), (std::vector<int>{1, 0, 2}));
}

TEST_F(HeaderTest, ParentRefusesItemDrags) {
    // A notification the parent refuses, and the full sequence expected then. Refusing the begin
    // means no end is reported; refusing the end reports both but leaves the order alone.
    struct Case {
        UINT refused;
        std::vector<UINT> codes;
    };
    const Case cases[] = {
        {HDN_BEGINDRAG, {HDN_BEGINDRAG}},
        {HDN_ENDDRAG, {HDN_BEGINDRAG, HDN_ENDDRAG}},
    };
    for (const Case& c : cases) {
        HWND h = Create(HDS_DRAGDROP);
        // Copied into the lambda by value, because Answer() keeps the lambda beyond this loop
        // pass.
        UINT refused = c.refused;
        Answer() = [refused](const NMHEADERA& nm) -> LRESULT { return nm.hdr.code == refused; };
        Drag(50, 250);
        EXPECT_EQ(Codes(), c.codes) << "refusing " << static_cast<int>(c.refused);
        EXPECT_EQ(Order(h), (std::vector<int>{0, 1, 2}));
        EXPECT_EQ(GetCapture(), nullptr);
        // The next pass creates its header at the same spot, so this one has to go first to keep
        // it from taking the mouse input.
        DestroyWindow(h);
        Events().clear();
    }
    // Without HDS_DRAGDROP an item does not move.
    Answer() = nullptr;
    HWND plain = Create(0);
    Drag(50, 250);
    EXPECT_TRUE(Events().empty());
    EXPECT_EQ(Order(plain), (std::vector<int>{0, 1, 2}));
}

TEST_F(HeaderTest, ParentMayDestroyTheHeaderWhileADragIsReported) {
    // The header disappears inside its own SendMessage to the parent, so it must notice this on
    // return and stop using its state. The rest of the drag then runs with no header under the
    // pointer.
    for (UINT code : {HDN_BEGINDRAG, HDN_ENDDRAG}) {
        HWND h = Create(HDS_DRAGDROP | HDS_BUTTONS);
        Answer() = [code](const NMHEADERA& nm) -> LRESULT {
            if (nm.hdr.code == code) DestroyWindow(nm.hdr.hwndFrom);
            return 0;
        };
        Drag(50, 250);
        EXPECT_FALSE(IsWindow(h)) << static_cast<int>(code);
        // Nothing may follow the notification that destroyed the header; after HDN_BEGINDRAG, for
        // instance, no HDN_ENDDRAG arrives.
        EXPECT_EQ(Codes().back(), code);
        EXPECT_NE(GetCapture(), h);
        Events().clear();
    }
}

TEST_F(HeaderTest, OwnerDrawnItemsAreDrawnByTheParent) {
    HWND h = Create(0);
    HDITEM item{};
    // Only the format is in the mask, so item 1 keeps its width and its lParam of 11, both checked
    // below.
    item.mask = HDI_FORMAT;
    item.fmt = HDF_OWNERDRAW;
    ASSERT_TRUE(SendMessage(h, HDM_SETITEM, 1, reinterpret_cast<LPARAM>(&item)));
    // Holds copies for checking the fields later; the hDC in them is good only while the message
    // is being handled.
    std::vector<DRAWITEMSTRUCT> seen;
    DrawItem() = [&](const DRAWITEMSTRUCT& dis) {
        seen.push_back(dis);
        HBRUSH green = CreateSolidBrush(RGB(0, 200, 0));
        FillRect(dis.hDC, &dis.rcItem, green);
        DeleteObject(green);
    };
    InvalidateRect(h, nullptr, TRUE);
    RECT rc;
    GetClientRect(h, &rc);
    EXPECT_EQ(Pixel(150, rc.bottom / 2), RGB(0, 200, 0));
    EXPECT_NE(Pixel(50, rc.bottom / 2), RGB(0, 200, 0));  // the others draw themselves
    EXPECT_NE(Pixel(250, rc.bottom / 2), RGB(0, 200, 0));
    ASSERT_FALSE(seen.empty());
    // The header may paint more than once, so the latest request is the one compared.
    const DRAWITEMSTRUCT& dis = seen.back();
    EXPECT_EQ(dis.CtlType, ODT_HEADER);
    EXPECT_EQ(dis.CtlID, 7u);
    EXPECT_EQ(dis.itemID, 1u);
    EXPECT_EQ(dis.hwndItem, h);
    EXPECT_EQ(dis.itemData, 11u);  // the item's lParam
    RECT expected;
    ASSERT_TRUE(SendMessage(h, HDM_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&expected)));
    EXPECT_TRUE(EqualRect(&dis.rcItem, &expected));

    // A parent that destroys the header while drawing ends the paint without touching it again.
    DrawItem() = [](const DRAWITEMSTRUCT& d) { DestroyWindow(d.hwndItem); };
    InvalidateRect(h, nullptr, TRUE);
    display_.PumpUntilIdle();
    EXPECT_FALSE(IsWindow(h));
}

TEST_F(HeaderTest, SortMarksTakeRoomRightOfTheText) {
    HWND h = Create(HDS_FLAT);
    RECT rc;
    GetClientRect(h, &rc);
    // Counts shadow-coloured pixels in a strip from 20 to 4 pixels inside the item's right edge, x
    // = 80..95 for item 0. The last four columns are left out, so drawing right at the divider
    // does not count.
    auto shadowPixelsNearRightEdge = [&](int item) {
        Pixel(0, 0);  // paints and composes once for the scan
        int count = 0;
        for (int x = item * 100 + 100 - 20; x < item * 100 + 100 - 4; ++x)
            for (int y = 2; y < rc.bottom - 2; ++y)
                if (display_.ComposedPixel(100 + x, 100 + y) == GetSysColor(COLOR_BTNSHADOW))
                    ++count;
        return count;
    };
    // Baseline: without a sort mark the strip has no pixel of this colour, so whatever is counted
    // later comes from the mark.
    EXPECT_EQ(shadowPixelsNearRightEdge(0), 0);
    const struct {
        int fmt;
        const char* what;
    } cases[] = {{HDF_STRING | HDF_SORTUP, "up"}, {HDF_STRING | HDF_SORTDOWN, "down"}};
    for (const auto& c : cases) {
        HDITEM item{};
        item.mask = HDI_FORMAT;
        // The format is replaced as a whole, so the up mark of the first pass is not still set in
        // the second.
        item.fmt = c.fmt;
        ASSERT_TRUE(SendMessage(h, HDM_SETITEM, 0, reinterpret_cast<LPARAM>(&item)));
        InvalidateRect(h, nullptr, TRUE);
        EXPECT_GT(shadowPixelsNearRightEdge(0), 4) << c.what;
        // The neighbour stays at zero, which shows that the mark belongs to the one item that has
        // the flag.
        EXPECT_EQ(shadowPixelsNearRightEdge(1), 0) << c.what;
    }
}

}  // namespace
