// The details box of the two-size dialogs: the sizes from a client area as a table, and a
// captioned window on the headless screen that opens collapsed, grows and shrinks with its box
// and never moves.
#include "console/configuration/toggle_dialog_details.h"

#include <gtest/gtest.h>

#include "platform/common_controls.h"
#include "platform/dialog_manager.h"
#include "platform/display.h"

namespace toggle_dialog_details_test {

TEST(ToggleDialogDetailsTest, SizesComeFromTheClientArea) {
    const struct {
        int width, height, fullExtra, collapsedLess;
        SIZE full, collapsed;
    } cases[] = {
        {450, 300, 20, 55, {450, 320}, {450, 245}},  // sender, modem and library dialogs
        {450, 300, 20, 70, {450, 320}, {450, 230}},  // SMS test
        {450, 495, 28, 72, {450, 523}, {450, 423}},  // receiver
        {450, 40, 20, 55, {450, 60}, {450, 1}},      // never below one pixel
    };
    for (const auto& c : cases) {
        const DialogDetailSizes sizes =
            DialogDetailSizes::FromClient(c.width, c.height, c.fullExtra, c.collapsedLess);
        EXPECT_EQ(sizes.full.cx, c.full.cx);
        EXPECT_EQ(sizes.full.cy, c.full.cy) << c.height << " + " << c.fullExtra;
        EXPECT_EQ(sizes.collapsed.cx, c.collapsed.cx);
        EXPECT_EQ(sizes.collapsed.cy, c.collapsed.cy) << c.height << " - " << c.collapsedLess;
        EXPECT_TRUE(sizes.IsKept());
    }
    EXPECT_FALSE(DialogDetailSizes{}.IsKept());
}

TEST(ToggleDialogDetailsTest, TheBoxSwitchesTheSizeAndTheWindowStays) {
    tarvex::display::HeadlessDisplay display(800, 600, RGB(0, 0, 0));
    CWnd dialog;
    ASSERT_TRUE(dialog.CreateEx(0, nullptr, "dialog", WS_POPUP | WS_VISIBLE | WS_CAPTION, 40, 30,
                                400, 300, nullptr, nullptr));
    HWND box = ::CreateWindowEx(0, "Button", "Details", WS_CHILD | WS_VISIBLE | BS_AUTOCHECKBOX, 10,
                                10, 100, 20, dialog.m_hWnd,
                                reinterpret_cast<HMENU>(kDialogDetailsBox), nullptr, nullptr);
    ASSERT_NE(box, nullptr);
    CRect client;
    dialog.GetClientRect(&client);
    const CRect before = [&] {
        CRect r;
        dialog.GetWindowRect(&r);
        return r;
    }();

    // Before the sizes are kept the box changes nothing.
    ::SendMessage(box, BM_SETCHECK, BST_CHECKED, 0);
    ToggleDialogDetails(dialog, DialogDetailSizes{});
    CRect now;
    dialog.GetWindowRect(&now);
    EXPECT_EQ(now.Height(), before.Height());
    EXPECT_EQ(now.top, before.top);
    ::SendMessage(box, BM_SETCHECK, BST_UNCHECKED, 0);

    const DialogDetailSizes sizes = KeepDialogDetailSizes(dialog, 20, 55);
    const struct {
        WPARAM check;  // the box before the click is handled
        int height;
    } steps[] = {
        {BST_UNCHECKED, client.Height() - 55},  // opened collapsed
        {BST_CHECKED, client.Height() + 20},
        {BST_UNCHECKED, client.Height() - 55},
        {BST_CHECKED, client.Height() + 20},
    };
    bool first = true;
    for (const auto& step : steps) {
        if (!first) {
            ::SendMessage(box, BM_SETCHECK, step.check, 0);
            ToggleDialogDetails(dialog, sizes);
        }
        first = false;
        dialog.GetWindowRect(&now);
        EXPECT_EQ(now.left, before.left);
        EXPECT_EQ(now.top, before.top) << "the window is not moved";
        EXPECT_EQ(now.Width(), client.Width());
        EXPECT_EQ(now.Height(), step.height);
    }
    dialog.DestroyWindow();
    // A window that is gone keeps nothing and takes nothing.
    EXPECT_FALSE(KeepDialogDetailSizes(dialog, 20, 55).IsKept());
    ToggleDialogDetails(dialog, sizes);
}

}  // namespace toggle_dialog_details_test
