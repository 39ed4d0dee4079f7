// The dialog manager's keyboard interface and modal loop with the real standard controls:
// mnemonics, whole-text selection when the keyboard moves the focus into an edit, and the
// owner's WM_ENTERIDLE.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/common_controls.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/edit.h"
#include "platform/win_app.h"

namespace {

std::vector<int> g_clicked;

INT_PTR record_clicks(HWND, UINT message, WPARAM wParam, LPARAM) {
    if (message == WM_INITDIALOG) return TRUE;
    if (message == WM_COMMAND && HIWORD(wParam) == BN_CLICKED) {
        g_clicked.push_back(LOWORD(wParam));
        return TRUE;
    }
    return FALSE;
}

tarvex::res::DialogItem item(const char* cls, const char* text, int id, DWORD style, short y) {
    tarvex::res::DialogItem i;
    i.class_name = cls;
    i.text = text;
    i.id = id;
    i.style = WS_CHILD | WS_VISIBLE | style;
    i.x = 4;
    i.y = y;
    i.cx = 80;
    i.cy = 10;
    return i;
}

// Labels with and without mnemonics, each followed by an edit; a check box, a push button.
tarvex::res::DialogTemplate keyboard_template() {
    tarvex::res::DialogTemplate t;
    t.style = WS_POPUP | WS_CAPTION | DS_SETFONT;
    t.cx = 100;
    t.cy = 150;
    t.caption = "keys";
    t.has_font = true;
    t.point_size = 8;
    t.face = "Tahoma";
    constexpr DWORD kEdit = WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL;
    t.items = {
        item("Static", "&Name:", 10, SS_LEFT, 0),
        item("Edit", "abc", 11, kEdit, 10),
        item("Static", "A&&B", 12, SS_LEFT, 20),
        item("Edit", "de", 13, kEdit, 30),
        item("Static", "&Raw", 14, SS_LEFT | SS_NOPREFIX, 40),
        item("Edit", "", 15, kEdit, 50),
        item("Button", "&Check", 16, BS_AUTOCHECKBOX | WS_TABSTOP, 60),
        item("Button", "&Go", 17, BS_PUSHBUTTON | WS_TABSTOP, 70),
        item("Static", "&Off:", 18, SS_LEFT, 80),
        item("Edit", "", 19, kEdit | WS_DISABLED, 90),
        item("Edit", "xyz", 20, kEdit, 100),
    };
    return t;
}

class DialogKeyboardTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(tarvex::controls::EnsureControlsRegistered()); }
    void SetUp() override {
        g_clicked.clear();
        dialog_ =
            CreateDialogIndirectParam(nullptr, keyboard_template(), nullptr, &record_clicks, 0);
        ASSERT_NE(dialog_, nullptr);
    }
    void TearDown() override {
        if (dialog_) DestroyWindow(dialog_);
    }
    // The selection of an edit as "start-end".
    std::string selection(int id) {
        DWORD start = 0, end = 0;
        SendMessage(GetDlgItem(dialog_, id), EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                    reinterpret_cast<LPARAM>(&end));
        return std::to_string(start) + "-" + std::to_string(end);
    }
    HWND dialog_ = nullptr;
};

TEST_F(DialogKeyboardTest, MnemonicsMoveTheFocusOrPressTheControl) {
    struct Case {
        const char* what;
        UINT message;
        int focusBefore;
        char ch;
        int focusAfter;
        std::vector<int> clicked;
        UINT checked;
    } cases[] = {
        {"a label passes the focus to its field", WM_SYSCHAR, 16, 'n', 11, {}, 0},
        {"mnemonics ignore case", WM_SYSCHAR, 16, 'N', 11, {}, 0},
        {"&& is a plain ampersand, not a mnemonic", WM_SYSCHAR, 16, 'b', 16, {}, 0},
        {"SS_NOPREFIX labels have no mnemonic", WM_SYSCHAR, 16, 'r', 16, {}, 0},
        {"a check box is focused and clicked", WM_SYSCHAR, 11, 'c', 16, {16}, 1},
        {"a push button is clicked where the focus is", WM_SYSCHAR, 11, 'g', 11, {17}, 0},
        {"a disabled field is passed over", WM_SYSCHAR, 11, 'o', 20, {}, 0},
        {"a plain letter on a button is a mnemonic", WM_CHAR, 16, 'n', 11, {}, 0},
        {"a plain letter in an edit is typed", WM_CHAR, 13, 'n', 13, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        g_clicked.clear();
        CheckDlgButton(dialog_, 16, BST_UNCHECKED);
        SetWindowText(GetDlgItem(dialog_, 13), "de");
        SetFocus(GetDlgItem(dialog_, c.focusBefore));
        MSG m{};
        m.hwnd = GetFocus();
        m.message = c.message;
        m.wParam = static_cast<WPARAM>(c.ch);
        EXPECT_TRUE(IsDialogMessage(dialog_, &m));
        EXPECT_EQ(GetDlgCtrlID(GetFocus()), c.focusAfter);
        EXPECT_EQ(g_clicked, c.clicked);
        EXPECT_EQ(IsDlgButtonChecked(dialog_, 16), c.checked);
    }
    char typed[16];
    GetWindowText(GetDlgItem(dialog_, 13), typed, sizeof typed);
    EXPECT_STREQ(typed, "nde");  // typed at the caret, which a plain SetFocus leaves at the start
    // The label's field got its whole text selected, so typing replaces it.
    SetFocus(GetDlgItem(dialog_, 16));
    MSG m{};
    m.hwnd = GetFocus();
    m.message = WM_SYSCHAR;
    m.wParam = 'n';
    IsDialogMessage(dialog_, &m);
    EXPECT_EQ(selection(11), "0-3");
}

TEST_F(DialogKeyboardTest, KeyboardFocusSelectsTheWholeTextOfAnEdit) {
    EXPECT_EQ(GetDlgCtrlID(GetFocus()), 11);  // the first tab stop, on creation
    EXPECT_EQ(selection(11), "0-3");
    MSG tab{};
    tab.hwnd = GetFocus();
    tab.message = WM_KEYDOWN;
    tab.wParam = VK_TAB;
    EXPECT_TRUE(IsDialogMessage(dialog_, &tab));
    EXPECT_EQ(GetDlgCtrlID(GetFocus()), 13);
    EXPECT_EQ(selection(13), "0-2");
    // A click (a plain SetFocus) leaves the selection alone.
    SendMessage(GetDlgItem(dialog_, 20), EM_SETSEL, 1, 1);
    SetFocus(GetDlgItem(dialog_, 20));
    EXPECT_EQ(selection(20), "1-1");
}

// DS_CENTER puts a top-level dialog in the middle of the work area, not over its owner: a
// hidden, tiny owner in a corner must not push it off the screen.
TEST_F(DialogKeyboardTest, CentredDialogSitsInTheMiddleOfTheWorkArea) {
    HWND owner = CreateWindowEx(0, AfxDefaultWndClass(), "owner", WS_POPUP, 0, 0, 4, 4, nullptr,
                                nullptr, AfxGetInstanceHandle(), nullptr);
    ASSERT_NE(owner, nullptr);
    tarvex::res::DialogTemplate t = keyboard_template();
    t.style |= DS_CENTER;
    HWND centred = CreateDialogIndirectParam(nullptr, t, owner, nullptr, 0);
    ASSERT_NE(centred, nullptr);
    RECT work, r;
    ASSERT_TRUE(SystemParametersInfo(SPI_GETWORKAREA, 0, &work, 0));
    GetWindowRect(centred, &r);
    EXPECT_GE(r.left, work.left);
    EXPECT_GE(r.top, work.top);
    EXPECT_LE(std::abs((r.left + r.right) - (work.left + work.right)), 1);
    EXPECT_LE(std::abs((r.top + r.bottom) - (work.top + work.bottom)), 1);
    DestroyWindow(centred);
    DestroyWindow(owner);
}

// ---- The modal loop's idle notice ---------------------------------------------------------------

int g_idle = 0;
WPARAM g_idle_reason = 99;
HWND g_idle_dialog = nullptr;
HWND g_modal = nullptr;

LRESULT idle_owner_proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_ENTERIDLE) {
        ++g_idle;
        g_idle_reason = wParam;
        g_idle_dialog = reinterpret_cast<HWND>(lParam);
        EndDialog(reinterpret_cast<HWND>(lParam), IDOK);
        return 0;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

INT_PTR remember_dialog(HWND hwnd, UINT message, WPARAM, LPARAM) {
    if (message == WM_INITDIALOG) {
        g_modal = hwnd;
        return TRUE;
    }
    return FALSE;
}

void end_by_timer(HWND, UINT, UINT_PTR, DWORD) {
    if (g_modal) EndDialog(g_modal, IDCANCEL);
}

// The owner hears WM_ENTERIDLE (MSGF_DIALOGBOX, the dialog) once the loop has nothing to do,
// unless the template says DS_NOIDLEMSG. A timer ends a dialog whose owner hears nothing: long
// where the owner should end it at once, a fraction of a second with DS_NOIDLEMSG, long enough
// for the loop to have gone idle (a timer is only due to an otherwise idle queue) before it.
TEST_F(DialogKeyboardTest, ModalLoopTellsTheOwnerWhenItGoesIdle) {
    WNDCLASS wc{};
    wc.lpfnWndProc = &idle_owner_proc;
    wc.hInstance = AfxGetInstanceHandle();
    wc.lpszClassName = "SampleIdleOwner";
    RegisterClass(&wc);
    HWND owner = CreateWindowEx(0, "SampleIdleOwner", "owner", WS_POPUP, 0, 0, 200, 200, nullptr,
                                nullptr, AfxGetInstanceHandle(), nullptr);
    ASSERT_NE(owner, nullptr);
    struct Case {
        DWORD extraStyle;
        UINT bound;
        INT_PTR result;
        int idle;
    } cases[] = {{0, 20000, IDOK, 1}, {DS_NOIDLEMSG, 300, IDCANCEL, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.extraStyle);
        g_idle = 0;
        g_idle_dialog = nullptr;
        g_modal = nullptr;
        tarvex::res::DialogTemplate t = keyboard_template();
        t.style |= c.extraStyle;
        UINT_PTR timer = SetTimer(nullptr, 0, c.bound, &end_by_timer);
        EXPECT_EQ(DialogBoxIndirectParam(nullptr, t, owner, &remember_dialog, 0), c.result);
        KillTimer(nullptr, timer);
        EXPECT_EQ(g_idle, c.idle);
        if (c.idle) {
            EXPECT_EQ(g_idle_reason, MSGF_DIALOGBOX);
            EXPECT_EQ(g_idle_dialog, g_modal);
        }
    }
    DestroyWindow(owner);
}

}  // namespace
