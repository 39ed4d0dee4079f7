// Button: mouse presses with capture (release outside is no click), Space, automatic check
// boxes, three-state cycling, automatic radio groups, BS_NOTIFY double clicks, owner draw,
// dialog codes, BN_HILITE / BN_UNHILITE of BS_NOTIFY buttons, icon and bitmap images, and the
// pixels of a drawn push button and check box.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/gdi_surface.h"
#include "platform/icons.h"
#include "testing/control_test_parent.h"

using namespace control_test;

namespace {

class ButtonTest : public ControlTest {};

TEST_F(ButtonTest, MouseClickWithCaptureAndReleaseOutside) {
    HWND b = Child(WC_BUTTON, "OK", BS_PUSHBUTTON, 10, 10, 80, 24, 101);
    struct Step {
        int x, y;       // where the mouse goes before the action (client coordinates of b)
        char action;    // 'p' press, 'r' release, 'm' move only
        bool pushed;    // BST_PUSHED afterwards
        bool captured;  // b holds the capture afterwards
        size_t clicks;  // BN_CLICKED received so far
    };
    const std::vector<Step> steps = {
        {20, 10, 'p', true, true, 0},   {200, 10, 'm', false, true, 0},
        {30, 12, 'm', true, true, 0},   {30, 12, 'r', false, false, 1},
        {20, 10, 'p', true, true, 1},   {-30, 5, 'm', false, true, 1},
        {-30, 5, 'r', false, false, 1},
    };
    for (size_t i = 0; i < steps.size(); ++i) {
        const Step& s = steps[i];
        MoveTo(b, s.x, s.y);
        if (s.action == 'p') Press();
        if (s.action == 'r') Release();
        EXPECT_EQ((SendMessage(b, BM_GETSTATE, 0, 0) & BST_PUSHED) != 0, s.pushed) << "step " << i;
        EXPECT_EQ(GetCapture() == b, s.captured) << "step " << i;
        EXPECT_EQ(CommandCodes(101).size(), s.clicks) << "step " << i;
    }
    for (const Note& n : NotesOf(WM_COMMAND)) {
        EXPECT_EQ(n.code, BN_CLICKED);
        EXPECT_EQ(n.from, b);
    }
    EXPECT_EQ(GetFocus(), b);
    EXPECT_TRUE(SendMessage(b, BM_GETSTATE, 0, 0) & BST_FOCUS);
}

TEST_F(ButtonTest, SpaceClicksOnRelease) {
    HWND b = Child(WC_BUTTON, "Go", BS_PUSHBUTTON, 10, 10, 80, 24, 102);
    SetFocus(b);
    display.KeyDown(VK_SPACE);
    display.PumpUntilIdle();
    EXPECT_TRUE(SendMessage(b, BM_GETSTATE, 0, 0) & BST_PUSHED);
    EXPECT_TRUE(CommandCodes(102).empty());
    display.KeyUp(VK_SPACE);
    display.PumpUntilIdle();
    EXPECT_FALSE(SendMessage(b, BM_GETSTATE, 0, 0) & BST_PUSHED);
    EXPECT_EQ(CommandCodes(102), std::vector<UINT>{BN_CLICKED});
}

TEST_F(ButtonTest, CheckBoxesAndThreeStateCycling) {
    HWND check = Child(WC_BUTTON, "Check", BS_AUTOCHECKBOX, 10, 10, 120, 20, 201);
    HWND tri = Child(WC_BUTTON, "Three", BS_AUTO3STATE, 10, 40, 120, 20, 202);
    HWND manual = Child(WC_BUTTON, "Manual", BS_CHECKBOX, 10, 70, 120, 20, 203);
    const std::vector<LRESULT> checkCycle = {BST_CHECKED, BST_UNCHECKED, BST_CHECKED};
    for (LRESULT expected : checkCycle) {
        ClickAt(check, 5, 10);
        EXPECT_EQ(SendMessage(check, BM_GETCHECK, 0, 0), expected);
    }
    const std::vector<LRESULT> triCycle = {BST_CHECKED, BST_INDETERMINATE, BST_UNCHECKED,
                                           BST_CHECKED};
    for (LRESULT expected : triCycle) {
        SetFocus(tri);
        Key(VK_SPACE);
        EXPECT_EQ(SendMessage(tri, BM_GETCHECK, 0, 0), expected);
    }
    ClickAt(manual, 5, 10);
    EXPECT_EQ(SendMessage(manual, BM_GETCHECK, 0, 0), BST_UNCHECKED);  // the application checks it
    SendMessage(manual, BM_SETCHECK, BST_INDETERMINATE, 0);            // not a three-state box
    EXPECT_EQ(SendMessage(manual, BM_GETCHECK, 0, 0), BST_CHECKED);
    EXPECT_EQ(CommandCodes(201).size(), 3u);
    EXPECT_EQ(CommandCodes(202).size(), 4u);
    EXPECT_EQ(CommandCodes(203), std::vector<UINT>{BN_CLICKED});
}

TEST_F(ButtonTest, AutoRadioGroupsStayExclusive) {
    HWND a = Child(WC_BUTTON, "A", BS_AUTORADIOBUTTON | WS_GROUP, 10, 10, 80, 20, 301);
    HWND b = Child(WC_BUTTON, "B", BS_AUTORADIOBUTTON, 10, 35, 80, 20, 302);
    HWND c = Child(WC_BUTTON, "C", BS_AUTORADIOBUTTON, 10, 60, 80, 20, 303);
    HWND d = Child(WC_BUTTON, "D", BS_AUTORADIOBUTTON | WS_GROUP, 10, 85, 80, 20, 304);
    HWND e = Child(WC_BUTTON, "E", BS_AUTORADIOBUTTON, 10, 110, 80, 20, 305);
    const std::vector<HWND> all = {a, b, c, d, e};
    struct Step {
        HWND click;
        std::vector<LRESULT> checks;
    };
    const std::vector<Step> steps = {
        {b, {0, 1, 0, 0, 0}}, {d, {0, 1, 0, 1, 0}}, {a, {1, 0, 0, 1, 0}},
        {c, {0, 0, 1, 1, 0}}, {e, {0, 0, 1, 0, 1}}, {e, {0, 0, 1, 0, 1}},
    };
    for (size_t i = 0; i < steps.size(); ++i) {
        ClickAt(steps[i].click, 5, 10);
        std::vector<LRESULT> got;
        for (HWND w : all) got.push_back(SendMessage(w, BM_GETCHECK, 0, 0));
        EXPECT_EQ(got, steps[i].checks) << "step " << i;
        // Only the checked button of each group is a tab stop.
        std::vector<LRESULT> stops;
        for (HWND w : all) stops.push_back((GetWindowLong(w, GWL_STYLE) & WS_TABSTOP) ? 1 : 0);
        EXPECT_EQ(stops, steps[i].checks) << "step " << i;
    }
    EXPECT_EQ(SendMessage(a, WM_GETDLGCODE, 0, 0), DLGC_BUTTON | DLGC_RADIOBUTTON);
}

TEST_F(ButtonTest, NotifyStyleReportsDoubleClicksAndFocus) {
    HWND b = Child(WC_BUTTON, "N", BS_PUSHBUTTON | BS_NOTIFY, 10, 10, 80, 24, 401);
    ClickAt(b, 10, 10);
    ClickAt(b, 10, 10);  // within the double-click time: a double click
    EXPECT_EQ(CommandCodes(401), (std::vector<UINT>{BN_SETFOCUS, BN_HILITE, BN_UNHILITE, BN_CLICKED,
                                                    BN_DOUBLECLICKED}));
    Notes().clear();
    Advance(1000);
    ClickAt(b, 10, 10);  // the clock moved on: a plain click again
    EXPECT_EQ(CommandCodes(401), (std::vector<UINT>{BN_HILITE, BN_UNHILITE, BN_CLICKED}));
    HWND plain = Child(WC_BUTTON, "P", BS_PUSHBUTTON, 10, 50, 80, 24, 402);
    ClickAt(plain, 10, 10);
    ClickAt(plain, 10, 10);
    EXPECT_EQ(CommandCodes(401),
              (std::vector<UINT>{BN_HILITE, BN_UNHILITE, BN_CLICKED, BN_KILLFOCUS}));
    EXPECT_EQ(CommandCodes(402), (std::vector<UINT>{BN_CLICKED, BN_CLICKED}));
}

TEST_F(ButtonTest, NotifyStyleReportsThePushedLook) {
    HWND b = Child(WC_BUTTON, "N", BS_PUSHBUTTON | BS_NOTIFY, 10, 10, 80, 24, 411);
    MoveTo(b, 10, 10);
    Press();
    EXPECT_EQ(CommandCodes(411), (std::vector<UINT>{BN_SETFOCUS, BN_PUSHED}));
    MoveTo(b, 200, 10);  // out of the button: the look comes up
    MoveTo(b, 220, 10);  // no change, no notification
    MoveTo(b, 20, 10);   // back in
    Release();
    EXPECT_EQ(CommandCodes(411), (std::vector<UINT>{BN_SETFOCUS, BN_HILITE, BN_UNHILITE, BN_HILITE,
                                                    BN_UNHILITE, BN_CLICKED}));
    Notes().clear();
    SendMessage(b, BM_SETSTATE, TRUE, 0);
    SendMessage(b, BM_SETSTATE, TRUE, 0);
    SendMessage(b, BM_SETSTATE, FALSE, 0);
    EXPECT_EQ(CommandCodes(411), (std::vector<UINT>{BN_HILITE, BN_UNPUSHED}));

    // Without BS_NOTIFY the parent hears only the click.
    HWND quiet = Child(WC_BUTTON, "Q", BS_PUSHBUTTON, 10, 50, 80, 24, 412);
    ClickAt(quiet, 10, 10);
    SendMessage(quiet, BM_SETSTATE, TRUE, 0);
    EXPECT_EQ(CommandCodes(412), std::vector<UINT>{BN_CLICKED});
}

TEST_F(ButtonTest, MessagesStateStyleAndDialogCodes) {
    HWND b = Child(WC_BUTTON, "B", BS_PUSHBUTTON, 10, 10, 80, 24, 501);
    EXPECT_EQ(SendMessage(b, WM_GETDLGCODE, 0, 0), DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON);
    SendMessage(b, BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
    EXPECT_EQ(GetWindowLong(b, GWL_STYLE) & BS_TYPEMASK, static_cast<LONG>(BS_DEFPUSHBUTTON));
    EXPECT_EQ(SendMessage(b, WM_GETDLGCODE, 0, 0), DLGC_BUTTON | DLGC_DEFPUSHBUTTON);
    SendMessage(b, BM_SETSTATE, TRUE, 0);
    EXPECT_EQ(SendMessage(b, BM_GETSTATE, 0, 0), static_cast<LRESULT>(BST_PUSHED));
    SendMessage(b, BM_SETSTATE, FALSE, 0);
    EXPECT_EQ(SendMessage(b, BM_GETSTATE, 0, 0), 0);
    SendMessage(b, BM_CLICK, 0, 0);
    EXPECT_EQ(CommandCodes(501), std::vector<UINT>{BN_CLICKED});
    EnableWindow(b, FALSE);
    SendMessage(b, BM_CLICK, 0, 0);
    EXPECT_EQ(CommandCodes(501).size(), 1u);

    HWND box = Child(WC_BUTTON, "Group", BS_GROUPBOX, 100, 10, 150, 100, 502);
    EXPECT_EQ(SendMessage(box, WM_GETDLGCODE, 0, 0), DLGC_STATIC);
    ClickAt(box, 20, 50);
    EXPECT_TRUE(CommandCodes(502).empty());
    HWND check = Child(WC_BUTTON, "C", BS_AUTOCHECKBOX, 10, 150, 80, 20, 503);
    EXPECT_EQ(SendMessage(check, WM_GETDLGCODE, 0, 0), DLGC_BUTTON);
    SendMessage(check, BM_CLICK, 0, 0);
    EXPECT_EQ(SendMessage(check, BM_GETCHECK, 0, 0), BST_CHECKED);
    EXPECT_EQ(SendMessage(check, BM_GETSTATE, 0, 0) & 3, static_cast<LRESULT>(BST_CHECKED));
}

TEST_F(ButtonTest, AGroupBoxListedFirstLeavesTheButtonsItFramesVisible) {
    // A group box made before the buttons it frames lies above them; it paints only its frame
    // and caption, so the buttons show through, also when the box alone is repainted.
    HWND box = Child(WC_BUTTON, "Group", BS_GROUPBOX | WS_GROUP, 10, 10, 200, 120, 701);
    HWND radio = Child(WC_BUTTON, "Radio", BS_AUTORADIOBUTTON | WS_GROUP, 30, 40, 120, 20, 702);
    SendMessage(radio, BM_SETCHECK, BST_CHECKED, 0);
    auto inkOf = [&](HWND w) {  // dark pixels of the window as the desktop shows it
        display.PumpUntilIdle();
        auto desktop = tarvex::gfx::LockBitmapPixels(display.Compose());
        RECT rc;
        GetWindowRect(w, &rc);
        int ink = 0;
        for (int y = rc.top; y < rc.bottom; ++y)
            for (int x = rc.left; x < rc.right; ++x) {
                std::uint32_t p = desktop.pixels[static_cast<size_t>(y) * (desktop.stride / 4) + x];
                if (((p >> 16) & 0xFF) + ((p >> 8) & 0xFF) + (p & 0xFF) < 200) ++ink;
            }
        return ink;
    };
    int shown = inkOf(radio);
    EXPECT_GT(shown, 20);  // the caption and the check mark
    InvalidateRect(box, nullptr, TRUE);
    EXPECT_EQ(inkOf(radio), shown);
    ClickAt(radio, 5, 10);  // clicks reach it through the box
    EXPECT_EQ(CommandCodes(702), std::vector<UINT>{BN_CLICKED});
}

TEST_F(ButtonTest, OwnerDrawAsksTheParent) {
    HWND b = Child(WC_BUTTON, "", BS_OWNERDRAW, 10, 10, 60, 30, 601);
    auto draws = NotesOf(WM_DRAWITEM);
    ASSERT_FALSE(draws.empty());
    EXPECT_EQ(draws.back().itemAction, ODA_DRAWENTIRE);
    EXPECT_EQ(draws.back().from, b);
    EXPECT_EQ(draws.back().id, 601);
    Notes().clear();
    MoveTo(b, 10, 10);
    Press();
    bool selected = false;
    for (const Note& n : NotesOf(WM_DRAWITEM))
        if (n.itemAction == ODA_SELECT && (n.itemState & ODS_SELECTED)) selected = true;
    EXPECT_TRUE(selected);
    EXPECT_EQ(Pixel(b, 30, 15), GetSysColor(COLOR_HIGHLIGHT));
    Release();
    EXPECT_EQ(Pixel(b, 30, 15), GetSysColor(COLOR_WINDOW));
    EXPECT_EQ(CommandCodes(601), std::vector<UINT>{BN_CLICKED});
}

TEST_F(ButtonTest, PixelsOfPushButtonAndCheckBox) {
    HWND push = Child(WC_BUTTON, "", BS_PUSHBUTTON, 10, 10, 60, 24, 701);
    EXPECT_EQ(Pixel(push, 0, 0), GetSysColor(COLOR_3DLIGHT));  // raised edge: light top left
    EXPECT_EQ(Pixel(push, 1, 1), GetSysColor(COLOR_BTNHIGHLIGHT));
    EXPECT_EQ(Pixel(push, 59, 23), GetSysColor(COLOR_3DDKSHADOW));  // dark bottom right
    EXPECT_EQ(Pixel(push, 30, 12), GetSysColor(COLOR_BTNFACE));
    SendMessage(push, BM_SETSTATE, TRUE, 0);
    EXPECT_EQ(Pixel(push, 0, 0), GetSysColor(COLOR_BTNSHADOW));  // pushed: flat shadow frame

    HWND check = Child(WC_BUTTON, "", BS_AUTOCHECKBOX, 10, 50, 60, 13, 702);
    EXPECT_EQ(Pixel(check, 6, 6), GetSysColor(COLOR_WINDOW));  // empty box
    SendMessage(check, BM_SETCHECK, BST_CHECKED, 0);
    EXPECT_EQ(Pixel(check, 5, 7), GetSysColor(COLOR_WINDOWTEXT));  // on the check mark
    EXPECT_EQ(Pixel(check, 0, 0), GetSysColor(COLOR_BTNSHADOW));   // sunken edge
}

TEST_F(ButtonTest, PushLikeCheckBoxAndBitmapImage) {
    HWND like = Child(WC_BUTTON, "", BS_AUTOCHECKBOX | BS_PUSHLIKE, 10, 10, 60, 24, 801);
    EXPECT_EQ(Pixel(like, 0, 0), GetSysColor(COLOR_3DLIGHT));  // raised while unchecked
    ClickAt(like, 30, 12);
    EXPECT_EQ(SendMessage(like, BM_GETCHECK, 0, 0), BST_CHECKED);
    EXPECT_EQ(Pixel(like, 0, 0), GetSysColor(COLOR_BTNSHADOW));  // sunken while checked
    EXPECT_EQ(Pixel(like, 59, 23), GetSysColor(COLOR_BTNHIGHLIGHT));

    HWND pic = Child(WC_BUTTON, "text", BS_PUSHBUTTON | BS_BITMAP, 10, 50, 60, 24, 802);
    HBITMAP bmp = SolidBitmap(10, 8, RGB(0, 200, 0));
    EXPECT_EQ(SendMessage(pic, BM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(bmp)), 0);
    EXPECT_EQ(SendMessage(pic, BM_GETIMAGE, IMAGE_BITMAP, 0), reinterpret_cast<LRESULT>(bmp));
    EXPECT_EQ(Pixel(pic, 30, 12), RGB(0, 200, 0));
    DestroyWindow(pic);
    DeleteObject(bmp);
}

// A w x h icon whose left half is `colour` (0xAARRGGBB) and right half transparent.
HICON HalfIcon(int w, int h, std::uint32_t colour) {
    std::vector<std::uint32_t> px(static_cast<size_t>(w) * h, 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w / 2; ++x) px[static_cast<size_t>(y) * w + x] = colour;
    return tarvex::gfx::CreateIconFromPixels(w, h, px.data());
}

TEST_F(ButtonTest, IconAndBitmapImagesInPlaceOfTheText) {
    HICON icon = HalfIcon(10, 8, 0xFF00C800);
    HWND push = Child(WC_BUTTON, "text", BS_PUSHBUTTON | BS_ICON, 10, 10, 60, 24, 811);
    EXPECT_EQ(SendMessage(push, BM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(icon)), 0);
    EXPECT_EQ(SendMessage(push, BM_GETIMAGE, IMAGE_ICON, 0), reinterpret_cast<LRESULT>(icon));
    EXPECT_EQ(SendMessage(push, BM_GETIMAGE, IMAGE_BITMAP, 0), 0);
    // Centred in the face (x 25..34, y 8..15): the left half shows, the right half lets the
    // face through, and no text is drawn.
    EXPECT_EQ(Pixel(push, 26, 9), RGB(0, 200, 0));
    EXPECT_EQ(Pixel(push, 29, 15), RGB(0, 200, 0));
    EXPECT_EQ(Pixel(push, 31, 12), GetSysColor(COLOR_BTNFACE));
    EXPECT_EQ(Pixel(push, 24, 12), GetSysColor(COLOR_BTNFACE));

    // A bitmap set on a BS_ICON button is kept (and handed back) but not shown.
    HBITMAP bmp = SolidBitmap(30, 16, RGB(200, 0, 0));
    EXPECT_EQ(SendMessage(push, BM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(bmp)),
              reinterpret_cast<LRESULT>(icon));
    EXPECT_EQ(SendMessage(push, BM_GETIMAGE, IMAGE_BITMAP, 0), reinterpret_cast<LRESULT>(bmp));
    for (int x = 16; x < 44; x += 3) EXPECT_NE(Pixel(push, x, 12), RGB(200, 0, 0)) << x;
    EXPECT_EQ(SendMessage(push, BM_SETIMAGE, 7, 0), 0);  // not an image type: refused
    EXPECT_EQ(SendMessage(push, BM_GETIMAGE, IMAGE_BITMAP, 0), reinterpret_cast<LRESULT>(bmp));

    // A check box shows its icon at the left of the text area, after the box.
    HWND check = Child(WC_BUTTON, "", BS_AUTOCHECKBOX | BS_ICON, 10, 50, 100, 20, 812);
    SendMessage(check, BM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(icon));
    EXPECT_EQ(Pixel(check, 18, 10), RGB(0, 200, 0));
    EXPECT_EQ(Pixel(check, 24, 10), GetSysColor(COLOR_BTNFACE));
    DestroyWindow(push);
    DestroyWindow(check);
    DeleteObject(bmp);
    DestroyIcon(icon);
}

}  // namespace
