// Small stand-ins of the standard controls for the dialog manager's tests (of the window system
// and of the framework): their dialog codes, check states and clicks, registered in the test
// program's module.
#pragma once

#include "platform/dialog_manager.h"
#include "platform/notify_codes.h"

namespace dialog_test {

// A test sets this bit in an edit's GWLP_USERDATA to make that edit claim the Tab key.
constexpr LONG_PTR kWantsTab = 0x100;

inline LRESULT test_button_proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    // The low four bits hold the button type: 0 and 1 are push buttons, 1 being the default one; 3
    // toggles on a click; 4 and 9 are radio buttons, of which 9 switches its group by itself.
    LONG style = GetWindowLong(hwnd, GWL_STYLE) & 0xF;
    switch (message) {
        case WM_GETDLGCODE:
            if (style == 1) return DLGC_BUTTON | DLGC_DEFPUSHBUTTON;
            if (style == 0) return DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
            if (style == 4 || style == 9) return DLGC_BUTTON | DLGC_RADIOBUTTON;
            return DLGC_BUTTON;
        case BM_GETCHECK:
            // The check state lives in GWLP_USERDATA, so the control needs no memory of its own.
            return GetWindowLongPtr(hwnd, GWLP_USERDATA);
        case BM_SETCHECK:
            SetWindowLongPtr(hwnd, GWLP_USERDATA, static_cast<LONG_PTR>(wParam));
            return 0;
        case BM_CLICK: {
            if (style == 3)
                SetWindowLongPtr(hwnd, GWLP_USERDATA,
                                 GetWindowLongPtr(hwnd, GWLP_USERDATA) ? 0 : 1);
            if (style == 9) {
                // Auto radio: this one on, the rest of its group off.
                HWND first = hwnd;
                // Goes back to the sibling that starts the group, or to the first sibling if none
                // is marked.
                while (!(GetWindowLong(first, GWL_STYLE) & WS_GROUP) &&
                       GetWindow(first, GW_HWNDPREV))
                    first = GetWindow(first, GW_HWNDPREV);
                // Runs to the next WS_GROUP sibling, not counting the first, which usually carries
                // the mark itself. With A and D marked in A, B, C, D, a click on C clears A and B,
                // sets C and stops at D. Each window in the range has its user data overwritten,
                // so a group should hold radio buttons only.
                for (HWND h = first; h; h = GetWindow(h, GW_HWNDNEXT)) {
                    if (h != first && (GetWindowLong(h, GWL_STYLE) & WS_GROUP)) break;
                    SetWindowLongPtr(h, GWLP_USERDATA, h == hwnd ? 1 : 0);
                }
            }
            // Sent after the state has changed, so the parent's handler already reads the new
            // check state.
            SendMessage(GetParent(hwnd), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(hwnd), BN_CLICKED),
                        reinterpret_cast<LPARAM>(hwnd));
            return 0;
        }
        default:
            return DefWindowProc(hwnd, message, wParam, lParam);
    }
}

inline LRESULT test_edit_proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_GETDLGCODE) {
        LRESULT code = DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
        // Without DLGC_WANTTAB the dialog manager uses Tab to move the focus; with it, the edit
        // receives the key.
        if (GetWindowLongPtr(hwnd, GWLP_USERDATA) & kWantsTab) code |= DLGC_WANTTAB;
        return code;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

inline LRESULT test_static_proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_GETDLGCODE) return DLGC_STATIC;
    return DefWindowProc(hwnd, message, wParam, lParam);
}

inline LRESULT test_combo_proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    // The selection is just a number in the user data. There is no item list, so any index is
    // accepted, and a new combo reports 0.
    if (message == CB_GETCURSEL) return GetWindowLongPtr(hwnd, GWLP_USERDATA);
    if (message == CB_SETCURSEL) {
        SetWindowLongPtr(hwnd, GWLP_USERDATA, static_cast<LONG_PTR>(wParam));
        return static_cast<LRESULT>(wParam);
    }
    if (message == WM_GETDLGCODE) return DLGC_WANTARROWS;
    return DefWindowProc(hwnd, message, wParam, lParam);
}

inline void register_test_controls() {
    // The static's initializer runs once per program, so each fixture can call this function
    // without registering the classes twice.
    static bool done = [] {
        struct {
            const char* name;
            WNDPROC proc;
        } classes[] = {{"Button", &test_button_proc},
                       {"Edit", &test_edit_proc},
                       {"Static", &test_static_proc},
                       {"ComboBox", &test_combo_proc}};
        for (const auto& c : classes) {
            WNDCLASS wc{};
            wc.lpfnWndProc = c.proc;
            // Registers under the test program's module, so dialogs must look the classes up
            // there.
            wc.hInstance = AfxGetInstanceHandle();
            wc.lpszClassName = c.name;
            RegisterClass(&wc);
        }
        return true;
    }();
    (void)done;
}

}  // namespace dialog_test
