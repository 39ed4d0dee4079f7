#include "mfc_internal.h"
#include "platform/win_app.h"

namespace tarvex::mfc {

INT_PTR run_code_template_dialog(CDialog& dialog, HWND owner,
                                 const tarvex::res::DialogTemplate& dialogTemplate) {
    if (owner == nullptr && dialog.m_pParentWnd != nullptr) owner = dialog.m_pParentWnd->m_hWnd;
    if (owner == nullptr) {
        if (CWnd* main = AfxGetMainWnd()) owner = main->m_hWnd;
    }
    CWnd* saved = dialog.m_pParentWnd;
    dialog.m_pParentWnd = owner != nullptr ? CWnd::FromHandle(owner) : nullptr;
    const BOOL created = dialog.CreateIndirect(dialogTemplate);
    dialog.m_pParentWnd = saved;
    if (!created) return -1;
    HWND window = dialog.m_hWnd;
    return tarvex::user::RunModalDialog(window, owner, [window](MSG& msg) {
        for (HWND h = msg.hwnd; h != nullptr; h = ::GetParent(h)) {
            if (CWnd* w = CWnd::FromHandlePermanent(h))
                if (w->PreTranslateMessage(&msg)) return true;
            if (h == window) break;
        }
        return false;
    });
}

}  // namespace tarvex::mfc
