#include "platform/cmd_target.h"

IMPLEMENT_DYNAMIC(CCmdTarget, CObject)

namespace {

const AFX_MSGMAP_ENTRY kNoEntries[] = {{0, 0, 0, 0, nullptr, nullptr}};

bool in_range(const AFX_MSGMAP_ENTRY& e, UINT id) { return id >= e.nID && id <= e.nLastID; }

}  // namespace

const AFX_MSGMAP* CCmdTarget::GetThisMessageMap() {
    static const AFX_MSGMAP map = {nullptr, kNoEntries};
    return &map;
}

const AFX_MSGMAP* CCmdTarget::GetMessageMap() const { return GetThisMessageMap(); }

BOOL CCmdTarget::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
    // What kind of entry the request matches, and with which code.
    UINT message;
    UINT code;
    tarvex::mfc::Call call;
    call.nID = nID;
    LRESULT ignored = 0;
    call.result = &ignored;
    if (nCode == CN_UPDATE_COMMAND_UI) {
        message = WM_COMMAND;
        code = static_cast<UINT>(CN_UPDATE_COMMAND_UI);
        call.extra = pExtra;
        if (pExtra == nullptr && pHandlerInfo == nullptr) return FALSE;
    } else {
        UINT high = HIWORD(static_cast<DWORD>(nCode));
        code = LOWORD(static_cast<DWORD>(nCode));
        if (high == 0) {
            message = WM_COMMAND;
        } else if (high == WM_NOTIFY || high == WM_REFLECT_BASE + WM_NOTIFY ||
                   high == WM_REFLECT_BASE + WM_COMMAND) {
            message = high;
            if (high != WM_REFLECT_BASE + WM_COMMAND) {
                auto* notify = static_cast<AFX_NOTIFY*>(pExtra);
                if (notify == nullptr && pHandlerInfo == nullptr) return FALSE;
                if (notify) {
                    call.extra = notify->pNMHDR;
                    if (notify->pResult) call.result = notify->pResult;
                }
            }
        } else {
            return FALSE;
        }
    }
    call.message = message;
    for (const AFX_MSGMAP* map = GetMessageMap(); map != nullptr;
         map = map->pfnGetBaseMap ? map->pfnGetBaseMap() : nullptr) {
        for (const AFX_MSGMAP_ENTRY* e = map->lpEntries; e->pfn != nullptr; ++e) {
            if (e->pnMessage != nullptr || e->nMessage != message || e->nCode != code ||
                !in_range(*e, nID))
                continue;
            if (pHandlerInfo) {
                pHandlerInfo->pTarget = this;
                pHandlerInfo->pEntry = e;
                return TRUE;
            }
            if (e->pfn(this, call)) return TRUE;
        }
    }
    return FALSE;
}

BOOL CCmdTarget::DispatchMapMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    LRESULT local = 0;
    tarvex::mfc::Call call;
    call.message = message;
    call.wParam = wParam;
    call.lParam = lParam;
    call.result = pResult ? pResult : &local;
    for (const AFX_MSGMAP* map = GetMessageMap(); map != nullptr;
         map = map->pfnGetBaseMap ? map->pfnGetBaseMap() : nullptr) {
        for (const AFX_MSGMAP_ENTRY* e = map->lpEntries; e->pfn != nullptr; ++e) {
            bool hit = e->pnMessage
                           ? (*e->pnMessage != 0 && *e->pnMessage == message)
                           : (e->nMessage == message && e->nID == 0 && e->nLastID == 0 &&
                              e->nCode == 0 && message != WM_COMMAND && message != WM_NOTIFY);
            if (hit && e->pfn(this, call)) return TRUE;
        }
    }
    return FALSE;
}

void CCmdUI::Enable(BOOL bOn) {
    m_bEnabled = bOn ? TRUE : FALSE;
    m_bEnableChanged = TRUE;
}

void CCmdUI::SetCheck(int nCheck) { m_nCheck = nCheck; }

void CCmdUI::SetRadio(BOOL bOn) {
    m_bRadio = bOn ? TRUE : FALSE;
    m_nCheck = bOn ? 1 : 0;
}

void CCmdUI::SetText(LPCSTR lpszText) {
    m_strText = lpszText;
    m_bTextChanged = TRUE;
}

void CCmdUI::DoUpdate(CCmdTarget* target, BOOL bDisableIfNoHandler) {
    if (target == nullptr) return;
    m_bEnableChanged = FALSE;
    BOOL handled = target->OnCmdMsg(m_nID, CN_UPDATE_COMMAND_UI, this, nullptr);
    if (!handled && bDisableIfNoHandler && !m_bEnableChanged) {
        AFX_CMDHANDLERINFO info{nullptr, nullptr};
        Enable(target->OnCmdMsg(m_nID, CN_COMMAND, this, &info));
    }
}
