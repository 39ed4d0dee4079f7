/*
 * Answers each WM_ENTERIDLE of the watched dialog with one script step, advancing m_next before
 * the step runs, so a step that starts its own message loop is not repeated.
 */
#include "dialog_script_owner.h"

#include "platform/dialog_codes.h"
#include "platform/dialog_manager.h"

BEGIN_MESSAGE_MAP(DialogScriptOwner, CWnd)
ON_MESSAGE(WM_ENTERIDLE, OnEnterIdle)
END_MESSAGE_MAP()

LRESULT DialogScriptOwner::OnEnterIdle(WPARAM reason, LPARAM dialog) {
    if (reason != MSGF_DIALOGBOX || m_pDialog == nullptr ||
        reinterpret_cast<HWND>(dialog) != m_pDialog->m_hWnd)
        return 0;
    if (m_next < m_steps.size())
        m_steps[m_next++]();
    else
        ::EndDialog(m_pDialog->m_hWnd, IDABORT);
    return 0;
}
