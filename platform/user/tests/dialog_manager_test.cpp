/*
 * Runs dialogs from real templates through the dialog manager and checks how they begin, fail and
 * end. One dialog procedure serves the modal cases: it keeps the parameter it was created with,
 * queues a Return key for itself and ends with that parameter plus one. The boxes therefore close
 * without a user, and the result shows that the value passed through both ends. The fixture
 * registers the control classes first, because the templates cannot be built without them.
 */
#include "platform/dialog_manager.h"

#include <gtest/gtest.h>

#include "data/dialog_ids.h"
#include "dialog_test_controls.h"

namespace {

class DialogManagerTest : public ::testing::Test {
protected:
    void SetUp() override { dialog_test::register_test_controls(); }
};

INT_PTR plain_dialog_proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        SetWindowLongPtr(hwnd, GWLP_USERDATA, lParam);
        // Posted, not sent, so that the key arrives once the modal loop runs. The dialog manager
        // turns it into the IDOK command handled below.
        PostMessage(GetDlgItem(hwnd, IDC_COUNT), WM_KEYDOWN, VK_RETURN, 0);
        return TRUE;
    }
    if (message == WM_COMMAND && LOWORD(wParam) == IDOK) {
        EndDialog(hwnd, GetWindowLongPtr(hwnd, GWLP_USERDATA) + 1);
        return TRUE;
    }
    return FALSE;
}

TEST_F(DialogManagerTest, DialogBoxRunsItsProcedureUntilEndDialog) {
    EXPECT_EQ(
        DialogBoxParam(nullptr, MAKEINTRESOURCE(IDD_SETTINGS), nullptr, &plain_dialog_proc, 76),
        77);
    // A missing template is reported as -1 by the modal call and as null by the modeless one.
    EXPECT_EQ(DialogBoxParam(nullptr, MAKEINTRESOURCE(4242), nullptr, &plain_dialog_proc, 0), -1);
    EXPECT_EQ(CreateDialog(nullptr, MAKEINTRESOURCE(4242), nullptr, &plain_dialog_proc), nullptr);

    // A control of a class nobody registered fails the dialog, unless DS_NOFAILCREATE.
    tarvex::res::DialogTemplate t;
    ASSERT_TRUE(tarvex::res::load_dialog(nullptr, MAKEINTRESOURCE(IDD_SETTINGS), t));
    t.items[2].class_name = "NoSuchClass";
    EXPECT_EQ(DialogBoxIndirectParam(nullptr, t, nullptr, &plain_dialog_proc, 0), -1);
    // With this style the failing control is left out and the rest of the dialog is still built,
    // so the edited item is missing while its neighbour exists.
    t.style |= DS_NOFAILCREATE;
    HWND dialog = CreateDialogIndirectParam(nullptr, t, nullptr, nullptr, 0);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(GetDlgItem(dialog, IDC_NAME), nullptr);
    EXPECT_NE(GetDlgItem(dialog, IDC_RATIO), nullptr);
    DestroyWindow(dialog);
}

TEST_F(DialogManagerTest, EndingAModalBoxGivesTheActivationBackToItsOwner) {
    WNDCLASS wc{};
    wc.lpfnWndProc = DefWindowProc;
    wc.hInstance = reinterpret_cast<HINSTANCE>(0x7300);
    wc.lpszClassName = "ModalOwner";
    RegisterClass(&wc);
    HWND owner = CreateWindowEx(0, "ModalOwner", "owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10, 10,
                                400, 300, nullptr, nullptr, wc.hInstance, nullptr);
    ASSERT_NE(owner, nullptr);
    SetActiveWindow(owner);
    ASSERT_EQ(GetActiveWindow(), owner);
    // Ended from its procedure, as boxes end: the keyboard goes back to the owner.
    EXPECT_EQ(DialogBoxParam(nullptr, MAKEINTRESOURCE(IDD_SETTINGS), owner, &plain_dialog_proc, 4),
              5);
    // A modal box disables its owner while it runs, and the owner must be enabled again to take
    // the activation back.
    EXPECT_TRUE(IsWindowEnabled(owner));
    EXPECT_EQ(GetActiveWindow(), owner);
    DestroyWindow(owner);
}

}  // namespace
