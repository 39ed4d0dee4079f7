// The tab control on the headless display: selection by click and keys with the parent's
// TCN_SELCHANGING / TCN_SELCHANGE, a refused change, item messages, fixed width, multiple rows,
// the display rectangle, and item images from an image list.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/controls.h"
#include "platform/display.h"
#include "platform/header_controls.h"
#include "platform/image_list.h"
#include "test_parent.h"
#include "testing/window_clock.h"

namespace {

// Tests drive a tab control through messages, clicks and keys, then read the result back from TCM_
// replies, item rectangles and composed pixels. The parent's window procedure is a plain function
// with no access to the fixture, so it shares its record of notifications and the answer it should
// give with the tests through function-local statics. The fixture puts the parent's corner at
// screen (100, 100) and the tab at (0, 0) inside it, so a tab point becomes a screen point by
// adding 100 to each coordinate. Input is followed by a pump of the display before its effect is
// checked.
std::vector<UINT>& TabCodes() {
    static std::vector<UINT> codes;
    return codes;
}
// SetUp puts this back to false, because a static outlives the test that set it.
bool& RefuseChange() {
    static bool refuse = false;
    return refuse;
}
// Starts at -2, which is neither an item index nor -1, the value for no selection.
int& SelectionSeenAtChanging() {
    static int sel = -2;
    return sel;
}

// TCN_SELCHANGING is the one notification whose result counts: TRUE refuses the change and FALSE
// lets it go on. The procedure asks the control for its selection while that notification is still
// being handled, which shows that the old tab is still selected at that moment.
LRESULT TabParentProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_NOTIFY) {
        const auto* nm = reinterpret_cast<const NMHDR*>(lp);
        if (nm->code == TCN_SELCHANGING || nm->code == TCN_SELCHANGE) {
            TabCodes().push_back(nm->code);
            if (nm->code == TCN_SELCHANGING) {
                SelectionSeenAtChanging() =
                    static_cast<int>(SendMessage(nm->hwndFrom, TCM_GETCURSEL, 0, 0));
                return RefuseChange() ? TRUE : FALSE;
            }
        }
        return 0;
    }
    return DefWindowProc(hwnd, msg, wp, lp);
}

// Members are destroyed in reverse order, so the clock outlives the display, and TearDown destroys
// the windows while both still exist.
class TabTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(tarvex::controls::EnsureControlsRegistered());
        TabCodes().clear();
        RefuseChange() = false;
        parent_ = tarvex::controls::test_support::CreateTestParent(
            "TabTestParent", TabParentProc, "parent", WS_POPUP | WS_VISIBLE, 100, 100, 400, 300);
        ASSERT_NE(parent_, nullptr);
        // Parks the pointer outside the parent, which starts at (100, 100), so a test begins with
        // no tab under the mouse.
        display_.MoveMouse(5, 5);
        display_.PumpUntilIdle();
    }
    void TearDown() override {
        // Destroying the parent also destroys its child windows, so tests need not destroy the
        // tabs they create.
        DestroyWindow(parent_);
        display_.PumpUntilIdle();
    }
    // Builds a tab with items "Page 0", "Page 1" and so on, whose lParam is 100 plus the index;
    // tests rely on both. The insertions use EXPECT because GoogleTest's ASSERT macros need a
    // function that returns void.
    HWND Create(DWORD style, int width = 380, int count = 3) {
        HWND tab = CreateWindowEx(0, WC_TABCONTROL, "", WS_CHILD | WS_VISIBLE | style, 0, 0, width,
                                  200, parent_, reinterpret_cast<HMENU>(9), nullptr, nullptr);
        for (int i = 0; i < count; ++i) {
            std::string text = "Page " + std::to_string(i);
            TCITEM item{};
            item.mask = TCIF_TEXT | TCIF_PARAM;
            item.pszText = text.data();
            item.lParam = 100 + i;
            EXPECT_EQ(SendMessage(tab, TCM_INSERTITEM, i, reinterpret_cast<LPARAM>(&item)), i);
        }
        display_.PumpUntilIdle();
        // Drops whatever creation and insertion may have reported, so a test sees only the
        // notifications of its own steps.
        TabCodes().clear();
        return tab;
    }
    // Clicks the middle of the item's current rectangle. The rectangle is asked for anew each time
    // because a selection can move the rows. A failed ASSERT here leaves only this helper, and the
    // calling test goes on.
    void ClickItem(HWND tab, int index) {
        RECT r{};
        ASSERT_TRUE(SendMessage(tab, TCM_GETITEMRECT, index, reinterpret_cast<LPARAM>(&r)));
        // Puts successive clicks a second apart on the virtual clock, so that a repeated click on
        // one tab is not taken for a double click.
        clock_.Advance(1000);
        display_.Click(100 + (r.left + r.right) / 2, 100 + (r.top + r.bottom) / 2);
        display_.PumpUntilIdle();
    }
    int Sel(HWND tab) { return static_cast<int>(SendMessage(tab, TCM_GETCURSEL, 0, 0)); }
    RECT ItemRect(HWND tab, int index) {
        RECT r{};
        SendMessage(tab, TCM_GETITEMRECT, index, reinterpret_cast<LPARAM>(&r));
        return r;
    }
    // Whether any pixel of the tab's rectangle `r` (tab client coordinates) has the colour.
    bool Shows(const RECT& r, COLORREF colour) {
        // Pending paint messages have to run before the screen is composed, or the pixels would
        // show the state before the last change.
        display_.PumpUntilIdle();
        display_.Compose();
        return ShownOnLastCompose(r, colour);
    }

    // The same test against the screen as last composed: for scans of many small rectangles
    // of one unchanged screen.
    bool ShownOnLastCompose(const RECT& r, COLORREF colour) {
        // The right and bottom edges are excluded, as usual for a RECT, so an empty rectangle
        // shows no colour.
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x)
                if (display_.ComposedPixel(100 + x, 100 + y) == colour) return true;
        return false;
    }

    tarvex_test::WindowClock clock_;
    tarvex::display::HeadlessDisplay display_;
    HWND parent_ = nullptr;
};

TEST_F(TabTest, ClickSelectsAndNotifies) {
    HWND tab = Create(0);
    EXPECT_EQ(Sel(tab), 0);
    ClickItem(tab, 2);
    EXPECT_EQ(Sel(tab), 2);
    EXPECT_EQ(SendMessage(tab, TCM_GETCURFOCUS, 0, 0), 2);
    // The control started on item 0 and the parent still saw 0 during TCN_SELCHANGING, so the new
    // index is stored only after the parent has agreed.
    EXPECT_EQ(SelectionSeenAtChanging(), 0);
    EXPECT_EQ(TabCodes(), (std::vector<UINT>{TCN_SELCHANGING, TCN_SELCHANGE}));
    EXPECT_EQ(GetFocus(), tab);

    TabCodes().clear();
    ClickItem(tab, 2);  // the selected tab again: nothing to change
    EXPECT_TRUE(TabCodes().empty());
}

// A refusal must leave the selection at 0 and suppress TCN_SELCHANGE, for the mouse and the
// keyboard alike.
TEST_F(TabTest, RefusedChangeKeepsTheSelection) {
    HWND tab = Create(0);
    RefuseChange() = true;
    ClickItem(tab, 1);
    EXPECT_EQ(Sel(tab), 0);
    EXPECT_EQ(TabCodes(), (std::vector<UINT>{TCN_SELCHANGING}));

    TabCodes().clear();
    // There is no SetFocus before this key, so the notification expected from it also depends on
    // the refused click having given the control the focus.
    display_.PressKey(VK_RIGHT);
    display_.PumpUntilIdle();
    EXPECT_EQ(Sel(tab), 0);
    EXPECT_EQ(TabCodes(), (std::vector<UINT>{TCN_SELCHANGING}));
}

// The arrows stop at the ends, while Ctrl+Tab goes round. The selection runs 0, 1, 2, 2, 1 with
// the arrows, then 2, 0 with Ctrl+Tab and back to 2 with Ctrl+Shift+Tab.
TEST_F(TabTest, ArrowsAndCtrlTab) {
    HWND tab = Create(0);
    SetFocus(tab);
    display_.PumpUntilIdle();
    display_.PressKey(VK_RIGHT);
    display_.PumpUntilIdle();
    EXPECT_EQ(Sel(tab), 1);
    display_.PressKey(VK_RIGHT);
    display_.PressKey(VK_RIGHT);  // already at the last tab
    display_.PumpUntilIdle();
    EXPECT_EQ(Sel(tab), 2);
    display_.PressKey(VK_LEFT);
    display_.PumpUntilIdle();
    EXPECT_EQ(Sel(tab), 1);
    // Four arrow presses give three pairs, because the press at the last tab asks the parent
    // nothing.
    EXPECT_EQ(TabCodes(), (std::vector<UINT>{TCN_SELCHANGING, TCN_SELCHANGE, TCN_SELCHANGING,
                                             TCN_SELCHANGE, TCN_SELCHANGING, TCN_SELCHANGE}));

    // Ctrl stays down across the next three Tab presses and is released only after the one with
    // Shift.
    display_.KeyDown(VK_CONTROL);
    display_.PressKey(VK_TAB);
    display_.PumpUntilIdle();
    EXPECT_EQ(Sel(tab), 2);
    display_.PressKey(VK_TAB);  // wraps to the first
    display_.PumpUntilIdle();
    EXPECT_EQ(Sel(tab), 0);
    display_.KeyDown(VK_SHIFT);
    display_.PressKey(VK_TAB);
    display_.KeyUp(VK_SHIFT);
    display_.KeyUp(VK_CONTROL);
    display_.PumpUntilIdle();
    EXPECT_EQ(Sel(tab), 2);

    display_.PressKey(VK_TAB);  // without Ctrl the tab control leaves Tab alone
    display_.PumpUntilIdle();
    EXPECT_EQ(Sel(tab), 2);
}

TEST_F(TabTest, ItemsAndSelectionMessages) {
    HWND tab = Create(0);
    EXPECT_EQ(SendMessage(tab, TCM_GETITEMCOUNT, 0, 0), 3);
    // TCM_SETCURSEL returns the index selected before, here 0; an index past the last item gives
    // -1.
    EXPECT_EQ(SendMessage(tab, TCM_SETCURSEL, 2, 0), 0);
    EXPECT_EQ(Sel(tab), 2);
    EXPECT_TRUE(TabCodes().empty());  // programmatic selection does not notify
    EXPECT_EQ(SendMessage(tab, TCM_SETCURSEL, 7, 0), -1);

    char text[16] = {};
    TCITEM item{};
    item.mask = TCIF_TEXT | TCIF_PARAM;
    item.pszText = text;
    item.cchTextMax = sizeof(text);
    ASSERT_TRUE(SendMessage(tab, TCM_GETITEM, 1, reinterpret_cast<LPARAM>(&item)));
    EXPECT_STREQ(text, "Page 1");
    // Item 1 was inserted with 100 + 1.
    EXPECT_EQ(item.lParam, 101);

    char renamed[] = "Renamed";
    TCITEM set{};
    set.mask = TCIF_TEXT;
    set.pszText = renamed;
    ASSERT_TRUE(SendMessage(tab, TCM_SETITEM, 1, reinterpret_cast<LPARAM>(&set)));
    // The same structure is used again, so the new name overwrites "Page 1" in the text buffer.
    ASSERT_TRUE(SendMessage(tab, TCM_GETITEM, 1, reinterpret_cast<LPARAM>(&item)));
    EXPECT_STREQ(text, "Renamed");

    ASSERT_TRUE(SendMessage(tab, TCM_DELETEITEM, 0, 0));
    // Item 2 was selected. With item 0 gone the same tab has index 1, so the selection follows the
    // tab and not the number.
    EXPECT_EQ(Sel(tab), 1);  // the selected item moved down
    TCHITTESTINFO hit{};
    RECT r{};
    SendMessage(tab, TCM_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&r));
    hit.pt = POINT{r.left + 2, r.top + 2};
    EXPECT_EQ(SendMessage(tab, TCM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit)), 1);
    EXPECT_EQ(hit.flags, TCHT_ONITEM);
    // Inside the 380 x 200 control but far below its single row of tabs.
    hit.pt = POINT{370, 150};
    EXPECT_EQ(SendMessage(tab, TCM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit)), -1);
    EXPECT_EQ(hit.flags, TCHT_NOWHERE);

    ASSERT_TRUE(SendMessage(tab, TCM_DELETEALLITEMS, 0, 0));
    EXPECT_EQ(SendMessage(tab, TCM_GETITEMCOUNT, 0, 0), 0);
    EXPECT_EQ(Sel(tab), -1);
}

// The steps build on each other: each call returns the minimum left by the one before. Asking for
// 10 returns natural + 40, asking for -1 returns 10, and the last step gets 0 because -1 has
// cleared the minimum.
TEST_F(TabTest, MinimumTabWidth) {
    HWND tab = Create(0);
    // Measured before a minimum is set, so this is the width the text alone needs.
    int natural = ItemRect(tab, 0).right - ItemRect(tab, 0).left;
    ASSERT_GT(natural, 0);
    const struct {
        LPARAM asked;
        LRESULT previous;
        int width;  // of item 0 afterwards
    } steps[] = {
        {natural + 40, 0, natural + 40},
        {10, natural + 40, natural},  // narrower than the text: the text's width stands
        {-1, 10, natural},            // back to the default
        {-7, 0, natural},             // nonsense: no minimum
    };
    for (const auto& s : steps) {
        EXPECT_EQ(SendMessage(tab, TCM_SETMINTABWIDTH, 0, s.asked), s.previous) << s.asked;
        RECT r0 = ItemRect(tab, 0), r1 = ItemRect(tab, 1);
        EXPECT_EQ(r0.right - r0.left, s.width) << s.asked;
        // The next tab must start where the widened one ends, so the whole strip is laid out again
        // and not just item 0.
        EXPECT_EQ(r1.left, r0.right) << s.asked;
    }
    // Fixed-width strips keep their fixed width.
    HWND fixed = Create(TCS_FIXEDWIDTH);
    SendMessage(fixed, TCM_SETITEMSIZE, 0, MAKELPARAM(60, 20));
    // A minimum of 150 is well above the fixed 60, so a control that applied it would show at
    // once.
    SendMessage(fixed, TCM_SETMINTABWIDTH, 0, 150);
    EXPECT_EQ(ItemRect(fixed, 0).right - ItemRect(fixed, 0).left, 60);
}

// Three tabs of 80 take 240 of the 250 pixels and a fourth would need 320, so items 0 to 2 form
// one row and items 3 and 4 the other.
TEST_F(TabTest, FixedWidthRowsAndAdjustRect) {
    HWND tab = Create(TCS_FIXEDWIDTH | TCS_MULTILINE, 250, 5);
    SendMessage(tab, TCM_SETITEMSIZE, 0, MAKELPARAM(80, 20));
    RECT r0{}, r1{};
    SendMessage(tab, TCM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&r0));
    SendMessage(tab, TCM_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&r1));
    EXPECT_EQ(r0.right - r0.left, 80);
    EXPECT_EQ(r0.bottom - r0.top, 20);
    EXPECT_EQ(r1.left, r0.right);
    EXPECT_EQ(SendMessage(tab, TCM_GETROWCOUNT, 0, 0), 2);  // three fit in 250 pixels, two wrap

    // The selected tab's row sits next to the display area.
    RECT r4{};
    SendMessage(tab, TCM_GETITEMRECT, 4, reinterpret_cast<LPARAM>(&r4));
    EXPECT_LT(r4.top, r0.top);
    ClickItem(tab, 4);
    EXPECT_EQ(Sel(tab), 4);
    RECT moved0{}, moved4{};
    SendMessage(tab, TCM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&moved0));
    SendMessage(tab, TCM_GETITEMRECT, 4, reinterpret_cast<LPARAM>(&moved4));
    // The two rows trade places: the row of item 4 takes the old top of item 0's row, and the
    // other way round.
    EXPECT_EQ(moved4.top, r0.top);
    EXPECT_EQ(moved0.top, r4.top);

    RECT display{0, 0, 250, 200};
    SendMessage(tab, TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&display));
    // Two rows of 20 pixels take up 40, and the display area starts below them.
    EXPECT_GT(display.top, 40);
    EXPECT_GT(display.left, 0);
    EXPECT_LT(display.right, 250);
    // TRUE turns a display rectangle back into the window rectangle that would hold it, so the two
    // calls must cancel out exactly.
    RECT window = display;
    SendMessage(tab, TCM_ADJUSTRECT, TRUE, reinterpret_cast<LPARAM>(&window));
    EXPECT_EQ(window.left, 0);
    EXPECT_EQ(window.top, 0);
    EXPECT_EQ(window.right, 250);
    EXPECT_EQ(window.bottom, 200);
}

TEST_F(TabTest, ButtonsSelectByClick) {
    HWND tab = Create(TCS_BUTTONS);
    RECT r0{}, r1{};
    SendMessage(tab, TCM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&r0));
    SendMessage(tab, TCM_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&r1));
    EXPECT_GT(r1.left, r0.right);  // buttons are spaced apart
    ClickItem(tab, 1);
    EXPECT_EQ(Sel(tab), 1);
    EXPECT_EQ(TabCodes(), (std::vector<UINT>{TCN_SELCHANGING, TCN_SELCHANGE}));
}

TEST_F(TabTest, ItemImagesDrawnLeftOfTheText) {
    HWND tab = Create(0, 380, 2);
    // One 10 x 10 image: a red square.
    HIMAGELIST images = ImageList_Create(10, 10, ILC_COLOR24, 1, 1);
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP bmp = CreateCompatibleBitmap(dc, 10, 10);
    HGDIOBJ old = SelectObject(dc, bmp);
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    RECT all{0, 0, 10, 10};
    FillRect(dc, &all, red);
    DeleteObject(red);
    // The bitmap has to leave the device context before it can be handed to the image list.
    SelectObject(dc, old);
    DeleteDC(dc);
    ASSERT_EQ(ImageList_Add(images, bmp, nullptr), 0);
    // ImageList_Add copies the pixels, so the list does not need the bitmap any more.
    DeleteObject(bmp);

    RECT plainBefore = ItemRect(tab, 0);
    EXPECT_EQ(SendMessage(tab, TCM_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(images)), 0);
    EXPECT_EQ(SendMessage(tab, TCM_GETIMAGELIST, 0, 0), reinterpret_cast<LRESULT>(images));
    TCITEM item{};
    item.mask = TCIF_IMAGE;
    item.iImage = 0;
    ASSERT_TRUE(SendMessage(tab, TCM_SETITEM, 0, reinterpret_cast<LPARAM>(&item)));
    // Overwritten first, so that the 0 read back can only come from the control.
    item.iImage = -1;
    ASSERT_TRUE(SendMessage(tab, TCM_GETITEM, 0, reinterpret_cast<LPARAM>(&item)));
    EXPECT_EQ(item.iImage, 0);

    // The item with an image grows by the image and the gap; the other keeps its width.
    RECT withImage = ItemRect(tab, 0), without = ItemRect(tab, 1);
    // The image is 10 pixels wide and the gap to the text is 3.
    EXPECT_EQ(withImage.right - withImage.left, plainBefore.right - plainBefore.left + 10 + 3);
    // This compares "Page 1" with the earlier width of "Page 0", so it relies on both digits being
    // equally wide in the tab's font.
    EXPECT_EQ(without.right - without.left, plainBefore.right - plainBefore.left);
    EXPECT_TRUE(Shows(withImage, RGB(255, 0, 0)));
    EXPECT_FALSE(Shows(without, RGB(255, 0, 0)));
    // The image lies left of the text: the left half of the item holds it.
    RECT leftHalf = withImage;
    leftHalf.right = (withImage.left + withImage.right) / 2;
    EXPECT_TRUE(Shows(leftHalf, RGB(255, 0, 0)));

    // Hit testing tells the image from the label.
    TCHITTESTINFO hit{};
    int imageLeft = -1;
    // Besides checking for red, this composes the screen that the scan below reads without
    // composing it again for each pixel.
    ASSERT_TRUE(Shows(withImage, RGB(255, 0, 0)));
    // Walks the item's middle line one pixel at a time and stops at the first red one, the image's
    // left edge.
    for (int x = withImage.left; x < withImage.right && imageLeft < 0; ++x)
        if (ShownOnLastCompose(RECT{x, (withImage.top + withImage.bottom) / 2, x + 1,
                                    (withImage.top + withImage.bottom) / 2 + 1},
                               RGB(255, 0, 0)))
            imageLeft = x;
    ASSERT_GE(imageLeft, 0);
    // Five pixels in from its left edge is the middle of the 10-pixel image.
    hit.pt = POINT{imageLeft + 5, (withImage.top + withImage.bottom) / 2};
    EXPECT_EQ(SendMessage(tab, TCM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit)), 0);
    EXPECT_EQ(hit.flags, TCHT_ONITEMICON);
    hit.pt = POINT{withImage.right - 8, (withImage.top + withImage.bottom) / 2};
    EXPECT_EQ(SendMessage(tab, TCM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit)), 0);
    EXPECT_EQ(hit.flags, TCHT_ONITEMLABEL);

    // An index past the list's images shows nothing.
    item.mask = TCIF_IMAGE;
    item.iImage = 5;
    ASSERT_TRUE(SendMessage(tab, TCM_SETITEM, 1, reinterpret_cast<LPARAM>(&item)));
    EXPECT_FALSE(Shows(ItemRect(tab, 1), RGB(255, 0, 0)));
    // Setting a null list returns the old one. The control lets go of it here, before the test
    // destroys it.
    EXPECT_EQ(SendMessage(tab, TCM_SETIMAGELIST, 0, 0), reinterpret_cast<LRESULT>(images));
    EXPECT_FALSE(Shows(ItemRect(tab, 0), RGB(255, 0, 0)));
    ImageList_Destroy(images);
}

// Destroys the sender while the control is still waiting for the answer, then returns 0, which for
// TCN_SELCHANGING means go ahead. The control must notice that its window is gone and not carry on
// with the change.
LRESULT DestroyingTabParentProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_NOTIFY) {
        const auto* nm = reinterpret_cast<const NMHDR*>(lp);
        if (nm->code == TCN_SELCHANGING || nm->code == TCN_KEYDOWN) DestroyWindow(nm->hwndFrom);
        return 0;
    }
    return DefWindowProc(hwnd, msg, wp, lp);
}

TEST_F(TabTest, ParentMayDestroyTheControlWhileAChangeIsAsked) {
    // Replaces the procedure of this one parent window, not of its class. It is put back at the
    // end, before TearDown destroys the window.
    SetWindowLongPtr(parent_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(DestroyingTabParentProc));
    HWND tab = Create(0);
    ClickItem(tab, 1);
    EXPECT_FALSE(IsWindow(tab));
    // The first tab is gone, so the keyboard case needs a new one. TCN_KEYDOWN or TCN_SELCHANGING,
    // whichever comes first, destroys it.
    HWND keyed = Create(0);
    SetFocus(keyed);
    display_.PressKey(VK_RIGHT);
    display_.PumpUntilIdle();
    EXPECT_FALSE(IsWindow(keyed));
    SetWindowLongPtr(parent_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(TabParentProc));
}

}  // namespace
