// Shared between the framework's window, dialog and application code.
#pragma once

#include <functional>

#include "platform/dialog.h"

namespace tarvex::mfc {

// Binds `wnd` to the window that the calling thread creates next, before that window's first
// message, for as long as the object lives.
class CreationBinding {
public:
    explicit CreationBinding(CWnd* wnd);
    ~CreationBinding();
    CreationBinding(const CreationBinding&) = delete;
    CreationBinding& operator=(const CreationBinding&) = delete;
    // Whether the window got bound while the binding was active.
    bool claimed() const;
    // Binds now (a window that got no message during its creation).
    static void bind_now(CWnd* wnd, HWND hwnd);

private:
    CWnd* wnd_;
    CWnd* outer_pending_;
    HHOOK outer_hook_;
};

// Deletes the calling thread's temporary drawing-object and device-context wrappers.
void delete_temporary_gdi();
// Deletes the calling thread's temporary scroll-bar objects (OnHScroll/OnVScroll arguments).
void delete_temporary_scroll_bars();
// Drops the thread's tool-tip tool when it belongs to a window that is going away.
void forget_tool_tips_of(HWND hwnd);

// Registers a class of the framework's windows (window procedure AfxWndProc, the program's
// instance, the arrow cursor) and returns its name.
LPCSTR register_framework_class(LPCSTR name, UINT style, HBRUSH background);

// The class of the framework's control bars (double clicks, the face colour as background).
LPCSTR control_bar_class();

}  // namespace tarvex::mfc

namespace tarvex::mfc {

// Runs `dialog` modally from a template made in code, over `owner` (when null: the dialog's
// m_pParentWnd, else the application's main window), with the dialog's PreTranslateMessage
// chain as the filter. The EndDialog result; -1 when the window could not be made.
INT_PTR run_code_template_dialog(CDialog& dialog, HWND owner,
                                 const tarvex::res::DialogTemplate& dialogTemplate);

// Sets what CommDlgExtendedError answers on the calling thread (0 after a cancel).
void set_common_dialog_error(DWORD error);

}  // namespace tarvex::mfc
