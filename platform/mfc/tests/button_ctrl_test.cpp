// CButton over a live control on the headless display.
#include "platform/button_ctrl.h"

#include <gtest/gtest.h>

#include "control_classes_fixture.h"

namespace {

class ButtonCtrlTest : public ControlClassesTest {};

// ---- Button
// ---------------------------------------------------------------------------------------

TEST_F(ButtonCtrlTest, ButtonClicksFollowTheButtonType) {
    struct Case {
        const char* name;
        DWORD type;
        int clicks;
        int check;
    };
    const Case cases[] = {
        {"auto check box once", BS_AUTOCHECKBOX, 1, BST_CHECKED},
        {"auto check box twice", BS_AUTOCHECKBOX, 2, BST_UNCHECKED},
        {"auto three-state twice", BS_AUTO3STATE, 2, BST_INDETERMINATE},
        {"auto three-state three times", BS_AUTO3STATE, 3, BST_UNCHECKED},
        {"plain check box", BS_CHECKBOX, 1, BST_UNCHECKED},
        {"auto radio", BS_AUTORADIOBUTTON, 2, BST_CHECKED},
    };
    UINT id = kFirstId;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CButton button;
        ASSERT_TRUE(button.Create(c.name, WS_VISIBLE | c.type, Box(5, 5, 150, 20), &host_, id));
        host_.log.clear();
        for (int i = 0; i < c.clicks; ++i) button.Click();
        EXPECT_EQ(button.GetCheck(), c.check);
        EXPECT_EQ(static_cast<int>(button.GetState() & 0x3), c.check);
        EXPECT_EQ(host_.log, std::vector<std::string>(static_cast<size_t>(c.clicks),
                                                      "clicked " + std::to_string(id)));
        EXPECT_EQ(button.GetButtonStyle(), c.type);
        button.DestroyWindow();
        ++id;
    }
}

TEST_F(ButtonCtrlTest, ButtonStateStyleAndImage) {
    CButton button;
    ASSERT_TRUE(button.Create("Check", WS_VISIBLE | WS_TABSTOP | BS_3STATE, Box(5, 5, 150, 20),
                              &host_, kFirstId));
    button.SetCheck(BST_INDETERMINATE);
    EXPECT_EQ(button.GetCheck(), BST_INDETERMINATE);
    button.SetState(TRUE);
    EXPECT_EQ(button.GetState(), BST_INDETERMINATE | BST_PUSHED);
    button.SetState(FALSE);
    EXPECT_EQ(button.GetState(), BST_INDETERMINATE);

    // The style's type changes; the window bits above the low word stay.
    button.SetButtonStyle(BS_AUTO3STATE, FALSE);
    EXPECT_EQ(button.GetButtonStyle(), BS_AUTO3STATE);
    button.Click();
    EXPECT_EQ(button.GetCheck(), BST_UNCHECKED)
        << "the new type's click steps on from indeterminate";
    EXPECT_EQ(button.GetStyle() & (WS_CHILD | WS_VISIBLE | WS_TABSTOP),
              WS_CHILD | WS_VISIBLE | WS_TABSTOP);

    CBitmap first, second;
    ASSERT_TRUE(first.CreateBitmap(4, 4, 1, 32, nullptr));
    ASSERT_TRUE(second.CreateBitmap(4, 4, 1, 32, nullptr));
    auto hFirst = static_cast<HBITMAP>(first.GetSafeHandle());
    auto hSecond = static_cast<HBITMAP>(second.GetSafeHandle());
    EXPECT_EQ(button.SetBitmap(hFirst), nullptr);
    EXPECT_EQ(button.GetBitmap(), hFirst);
    EXPECT_EQ(button.SetBitmap(hSecond), hFirst);
    EXPECT_EQ(button.GetBitmap(), hSecond);
    button.DestroyWindow();
}

TEST_F(ButtonCtrlTest, ButtonAndStaticKeepIconsApartFromBitmaps) {
    std::vector<std::uint32_t> pixels(16 * 16, 0xFF00A000u);
    HICON icon = tarvex::gfx::CreateIconFromPixels(16, 16, pixels.data());
    ASSERT_NE(icon, nullptr);
    CBitmap bitmap;
    ASSERT_TRUE(bitmap.CreateBitmap(16, 16, 1, 32, nullptr));
    auto hBitmap = static_cast<HBITMAP>(bitmap.GetSafeHandle());

    CButton button;
    ASSERT_TRUE(button.Create("", WS_VISIBLE | BS_ICON, Box(5, 5, 40, 40), &host_, kFirstId));
    CStatic picture;
    ASSERT_TRUE(picture.Create("", WS_VISIBLE | SS_ICON, Box(60, 5, 40, 40), &host_, kFirstId + 1));
    struct Case {
        const char* name;
        std::function<HANDLE(HICON)> set_icon;
        std::function<HANDLE(HBITMAP)> set_bitmap;
        std::function<HANDLE()> get_icon;
        std::function<HANDLE()> get_bitmap;
    };
    const std::vector<Case> cases = {
        {"button", [&](HICON h) { return button.SetIcon(h); },
         [&](HBITMAP h) { return button.SetBitmap(h); }, [&] { return button.GetIcon(); },
         [&] { return button.GetBitmap(); }},
        {"static", [&](HICON h) { return picture.SetIcon(h); },
         [&](HBITMAP h) { return picture.SetBitmap(h); }, [&] { return picture.GetIcon(); },
         [&] { return picture.GetBitmap(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.set_icon(icon), nullptr);
        EXPECT_EQ(c.get_icon(), icon);
        EXPECT_EQ(c.get_bitmap(), nullptr) << "an icon is not given out as a bitmap";
        EXPECT_EQ(c.set_bitmap(hBitmap), icon);
        EXPECT_EQ(c.get_bitmap(), hBitmap);
        EXPECT_EQ(c.get_icon(), nullptr);
    }
    button.DestroyWindow();
    picture.DestroyWindow();
    DestroyIcon(icon);
}

TEST_F(ButtonCtrlTest, OwnerDrawButtonDrawsThroughItsObject) {
    SwatchButton button;
    ASSERT_TRUE(
        button.Create("", WS_VISIBLE | BS_OWNERDRAW, Box(20, 20, 60, 30), &host_, kFirstId));
    button.Invalidate();
    button.UpdateWindow();
    Pump();
    ASSERT_FALSE(button.draws.empty());
    const DRAWITEMSTRUCT& first = button.draws.back();
    EXPECT_EQ(first.CtlType, ODT_BUTTON);
    EXPECT_EQ(first.CtlID, kFirstId);
    EXPECT_EQ(first.hwndItem, button.m_hWnd);
    EXPECT_EQ(CRect(first.rcItem), CRect(0, 0, 60, 30));
    EXPECT_EQ(first.itemState & ODS_SELECTED, 0u);
    EXPECT_EQ(host_.parent_draws, 0);
    EXPECT_EQ(PixelOf(button, 30, 15), RGB(0, 160, 0));

    // Pushing redraws with the selected state.
    button.draws.clear();
    button.SetState(TRUE);
    button.UpdateWindow();
    Pump();
    ASSERT_FALSE(button.draws.empty());
    EXPECT_TRUE(button.draws.back().itemState & ODS_SELECTED);
}

TEST_F(ButtonCtrlTest, OwnerDrawMessagesOfWindowsWithoutAnObjectStayWithTheParent) {
    // A plain window of the Button class has no object: the parent draws it.
    HWND raw = ::CreateWindowEx(
        0, "Button", "", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, 10, 10, 40, 20, host_.m_hWnd,
        reinterpret_cast<HMENU>(static_cast<UINT_PTR>(kFirstId)), nullptr, nullptr);
    ASSERT_NE(raw, nullptr);
    ::InvalidateRect(raw, nullptr, TRUE);
    ::UpdateWindow(raw);
    Pump();
    EXPECT_GT(host_.parent_draws, 0);
    ::DestroyWindow(raw);
}

}  // namespace
