#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "mfc_internal.h"
#include "platform/dialog.h"
#include "platform/win_app.h"

IMPLEMENT_DYNAMIC(CDialog, CWnd)

BEGIN_MESSAGE_MAP(CDialog, CWnd)
ON_MESSAGE(WM_INITDIALOG, HandleInitDialog)
ON_COMMAND(IDOK, OnOKCommand)
ON_COMMAND(IDCANCEL, OnCancelCommand)
END_MESSAGE_MAP()

namespace {

// Thrown by CDataExchange::Fail, caught by UpdateData.
struct ExchangeFailed {};

tarvex::mfc::ValidationNotice g_notice = nullptr;

void notice(CDataExchange* pDX, LPCSTR text) {
    if (g_notice) g_notice(pDX->m_pDlgWnd, text);
}

}  // namespace

namespace tarvex::mfc {
void set_validation_notice(ValidationNotice n) { g_notice = n; }
void show_validation_notice(CWnd* dialog, LPCSTR text) {
    if (g_notice) g_notice(dialog, text);
}
}  // namespace tarvex::mfc

CDialog::CDialog(UINT nIDTemplate, CWnd* pParentWnd)
    : m_nIDHelp(nIDTemplate), m_nIDTemplate(nIDTemplate), m_pParentWnd(pParentWnd) {
    m_lpszTemplateName = MAKEINTRESOURCE(nIDTemplate);
}

CDialog::CDialog(LPCSTR lpszTemplateName, CWnd* pParentWnd) : m_pParentWnd(pParentWnd) {
    if (lpszTemplateName != nullptr && (reinterpret_cast<ULONG_PTR>(lpszTemplateName) >> 16) != 0) {
        m_strTemplateName = lpszTemplateName;
        m_lpszTemplateName = m_strTemplateName.GetString();
    } else {
        m_lpszTemplateName = lpszTemplateName;
        m_nIDTemplate = static_cast<UINT>(reinterpret_cast<ULONG_PTR>(lpszTemplateName));
    }
}

bool CDialog::load_template(tarvex::res::DialogTemplate& out) const {
    return m_lpszTemplateName != nullptr &&
           tarvex::res::load_dialog(nullptr, m_lpszTemplateName, out);
}

BOOL CDialog::CreateIndirect(const tarvex::res::DialogTemplate& tmpl, CWnd* pParentWnd) {
    if (m_hWnd != nullptr) return FALSE;
    if (pParentWnd != nullptr) m_pParentWnd = pParentWnd;
    HWND parent = m_pParentWnd ? m_pParentWnd->m_hWnd : nullptr;
    HWND hwnd;
    {
        tarvex::mfc::CreationBinding binding(this);
        hwnd = CreateDialogIndirectParam(AfxGetInstanceHandle(), tmpl, parent, nullptr, 0);
    }
    if (hwnd == nullptr) {
        if (m_hWnd != nullptr) Detach();
        return FALSE;
    }
    if (m_hWnd == nullptr) tarvex::mfc::CreationBinding::bind_now(this, hwnd);
    return m_hWnd == hwnd;
}

BOOL CDialog::Create(UINT nIDTemplate, CWnd* pParentWnd) {
    return Create(MAKEINTRESOURCE(nIDTemplate), pParentWnd);
}

BOOL CDialog::Create(LPCSTR lpszTemplateName, CWnd* pParentWnd) {
    if (lpszTemplateName != nullptr && (reinterpret_cast<ULONG_PTR>(lpszTemplateName) >> 16) != 0) {
        m_strTemplateName = lpszTemplateName;
        m_lpszTemplateName = m_strTemplateName.GetString();
    } else {
        m_lpszTemplateName = lpszTemplateName;
        m_nIDTemplate = static_cast<UINT>(reinterpret_cast<ULONG_PTR>(lpszTemplateName));
    }
    tarvex::res::DialogTemplate tmpl;
    if (!load_template(tmpl)) return FALSE;
    return CreateIndirect(tmpl, pParentWnd);
}

INT_PTR CDialog::DoModal() {
    tarvex::res::DialogTemplate tmpl;
    if (!load_template(tmpl)) return -1;
    tmpl.style &= ~WS_VISIBLE;
    HWND owner = m_pParentWnd ? m_pParentWnd->m_hWnd : nullptr;
    if (owner == nullptr) {
        if (CWnd* main = AfxGetMainWnd()) owner = main->m_hWnd;
    }
    CWnd* saved_parent = m_pParentWnd;
    if (m_pParentWnd == nullptr && owner != nullptr) m_pParentWnd = CWnd::FromHandle(owner);
    BOOL created = CreateIndirect(tmpl, nullptr);
    m_pParentWnd = saved_parent;
    if (!created) return -1;
    HWND dialog = m_hWnd;
    return tarvex::user::RunModalDialog(dialog, owner, [dialog](MSG& msg) {
        // The window objects from the message's window up to the dialog see it first.
        for (HWND h = msg.hwnd; h != nullptr; h = ::GetParent(h)) {
            if (CWnd* w = CWnd::FromHandlePermanent(h))
                if (w->PreTranslateMessage(&msg)) return true;
            if (h == dialog) break;
        }
        return false;
    });
}

void CDialog::EndDialog(int nResult) {
    if (m_hWnd != nullptr) ::EndDialog(m_hWnd, nResult);
}

LRESULT CDialog::HandleInitDialog(WPARAM, LPARAM) { return OnInitDialog(); }

BOOL CDialog::OnInitDialog() {
    UpdateData(FALSE);
    return TRUE;
}

void CDialog::OnOK() {
    if (!UpdateData(TRUE)) return;
    EndDialog(IDOK);
}

void CDialog::OnCancel() { EndDialog(IDCANCEL); }

void CDialog::DoDataExchange(CDataExchange*) {}

BOOL CDialog::UpdateData(BOOL bSaveAndValidate) {
    CDataExchange dx(this, bSaveAndValidate);
    try {
        DoDataExchange(&dx);
    } catch (const ExchangeFailed&) {
        return FALSE;
    }
    return TRUE;
}

BOOL CDialog::PreTranslateMessage(MSG* pMsg) {
    if (m_hWnd == nullptr || pMsg == nullptr) return FALSE;
    CWnd::PreTranslateMessage(pMsg);
    if (pMsg->hwnd != m_hWnd && !::IsChild(m_hWnd, pMsg->hwnd)) return FALSE;
    return ::IsDialogMessage(m_hWnd, pMsg);
}

BOOL CDialog::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
    if (CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo)) return TRUE;
    if (nCode != CN_COMMAND && nCode != CN_UPDATE_COMMAND_UI) return FALSE;
    if (nID < 0x8000 || nID >= 0xF000) return FALSE;
    if (m_hWnd != nullptr && !(GetStyle() & WS_CHILD)) {
        CWnd* owner = CWnd::FromHandlePermanent(::GetWindow(m_hWnd, GW_OWNER));
        if (owner != nullptr && owner != this && owner->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
            return TRUE;
    }
    CWinThread* thread = AfxGetThread();
    return thread != nullptr && thread->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

void CDialog::NextDlgCtrl() const {
    if (HWND next = GetNextDlgTabItem(m_hWnd, ::GetFocus(), FALSE)) ::SetFocus(next);
}

void CDialog::PrevDlgCtrl() const {
    if (HWND prev = GetNextDlgTabItem(m_hWnd, ::GetFocus(), TRUE)) ::SetFocus(prev);
}

void CDialog::GotoDlgCtrl(CWnd* pWndCtrl) {
    if (pWndCtrl != nullptr && pWndCtrl->m_hWnd != nullptr) ::SetFocus(pWndCtrl->m_hWnd);
}

void CDialog::SetDefID(UINT nID) { SendMessage(DM_SETDEFID, nID, 0); }

DWORD CDialog::GetDefID() const { return static_cast<DWORD>(SendMessage(DM_GETDEFID, 0, 0)); }

// ---- Data exchange ------------------------------------------------------------------------------

HWND CDataExchange::PrepareCtrl(int nIDC) {
    HWND control = ::GetDlgItem(m_pDlgWnd->m_hWnd, nIDC);
    if (control == nullptr) throw ExchangeFailed{};
    m_idLastControl = nIDC;
    m_bEditLastControl = FALSE;
    return control;
}

HWND CDataExchange::PrepareEditCtrl(int nIDC) {
    HWND control = PrepareCtrl(nIDC);
    m_bEditLastControl = TRUE;
    return control;
}

void CDataExchange::Fail() {
    if (m_bSaveAndValidate && m_idLastControl != 0) {
        if (HWND control = ::GetDlgItem(m_pDlgWnd->m_hWnd, m_idLastControl)) {
            ::SetFocus(control);
            // The whole bad text is selected, so the correction replaces it.
            constexpr UINT kSetSel = 0x00B1;  // EM_SETSEL
            if (m_bEditLastControl) ::SendMessage(control, kSetSel, 0, -1);
        }
    }
    throw ExchangeFailed{};
}

void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl) {
    if (rControl.m_hWnd != nullptr) return;
    HWND control = pDX->PrepareCtrl(nIDC);
    if (!rControl.SubclassWindow(control)) pDX->Fail();
}

void DDX_Text(CDataExchange* pDX, int nIDC, CString& value) {
    HWND control = pDX->PrepareEditCtrl(nIDC);
    if (pDX->m_bSaveAndValidate)
        CWnd::FromHandle(control)->GetWindowText(value);
    else
        ::SetWindowText(control, value);
}

namespace {

// The control's text without the blanks around it.
CString control_text(HWND control) {
    CString text;
    CWnd::FromHandle(control)->GetWindowText(text);
    text.Trim();
    return text;
}

bool parse_long(const CString& text, long long lo, long long hi, long long& out) {
    const char* p = text.GetString();
    if (*p == '\0') return false;
    char* end = nullptr;
    errno = 0;
    long long v = std::strtoll(p, &end, 10);
    if (end == p || *end != '\0' || errno != 0 || v < lo || v > hi) return false;
    out = v;
    return true;
}

template <typename T>
void exchange_integer(CDataExchange* pDX, int nIDC, T& value, long long lo, long long hi,
                      const char* format) {
    HWND control = pDX->PrepareEditCtrl(nIDC);
    if (pDX->m_bSaveAndValidate) {
        long long v;
        if (!parse_long(control_text(control), lo, hi, v)) {
            notice(pDX, lo < 0 ? "Please enter an integer." : "Please enter a positive integer.");
            pDX->Fail();
        }
        value = static_cast<T>(v);
    } else {
        CString text;
        text.Format(format, value);
        ::SetWindowText(control, text);
    }
}

}  // namespace

void DDX_Text(CDataExchange* pDX, int nIDC, int& value) {
    exchange_integer(pDX, nIDC, value, INT32_MIN, INT32_MAX, "%d");
}

void DDX_Text(CDataExchange* pDX, int nIDC, UINT& value) {
    exchange_integer(pDX, nIDC, value, 0, UINT32_MAX, "%u");
}

void DDX_Text(CDataExchange* pDX, int nIDC, long& value) {
    exchange_integer(pDX, nIDC, value, INT32_MIN, INT32_MAX, "%ld");
}

void DDX_Text(CDataExchange* pDX, int nIDC, double& value) {
    HWND control = pDX->PrepareEditCtrl(nIDC);
    if (pDX->m_bSaveAndValidate) {
        CString text = control_text(control);
        const char* p = text.GetString();
        char* end = nullptr;
        errno = 0;
        double v = std::strtod(p, &end);
        if (*p == '\0' || end == p || *end != '\0' || errno != 0 || !std::isfinite(v)) {
            notice(pDX, "Please enter a number.");
            pDX->Fail();
        }
        value = v;
    } else {
        CString text;
        text.Format("%.15g", value);
        ::SetWindowText(control, text);
    }
}

void DDX_Check(CDataExchange* pDX, int nIDC, int& value) {
    HWND control = pDX->PrepareCtrl(nIDC);
    if (pDX->m_bSaveAndValidate) {
        value = static_cast<int>(::SendMessage(control, BM_GETCHECK, 0, 0));
    } else {
        if (value < 0 || value > 2) value = 0;
        ::SendMessage(control, BM_SETCHECK, static_cast<WPARAM>(value), 0);
    }
}

void DDX_Radio(CDataExchange* pDX, int nIDC, int& value) {
    HWND first = pDX->PrepareCtrl(nIDC);
    if (pDX->m_bSaveAndValidate) value = -1;
    int index = 0;
    // The group: the first button and those after it up to the next WS_GROUP.
    for (HWND h = first; h != nullptr; h = ::GetWindow(h, GW_HWNDNEXT)) {
        if (h != first && (::GetWindowLong(h, GWL_STYLE) & WS_GROUP)) break;
        if (pDX->m_bSaveAndValidate) {
            if (::SendMessage(h, BM_GETCHECK, 0, 0) == static_cast<LRESULT>(BST_CHECKED) &&
                value == -1)
                value = index;
        } else {
            ::SendMessage(h, BM_SETCHECK, index == value ? BST_CHECKED : BST_UNCHECKED, 0);
        }
        ++index;
    }
}

void DDX_CBIndex(CDataExchange* pDX, int nIDC, int& index) {
    HWND control = pDX->PrepareCtrl(nIDC);
    if (pDX->m_bSaveAndValidate)
        index = static_cast<int>(::SendMessage(control, CB_GETCURSEL, 0, 0));
    else
        ::SendMessage(control, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
}

void DDV_MinMaxInt(CDataExchange* pDX, int value, int minVal, int maxVal) {
    if (!pDX->m_bSaveAndValidate || (value >= minVal && value <= maxVal)) return;
    CString text;
    text.Format("Please enter an integer between %d and %d.", minVal, maxVal);
    notice(pDX, text);
    pDX->Fail();
}

void DDV_MaxChars(CDataExchange* pDX, const CString& value, int nChars) {
    if (!pDX->m_bSaveAndValidate || value.GetLength() <= nChars) return;
    CString text;
    text.Format("Please enter no more than %d characters.", nChars);
    notice(pDX, text);
    pDX->Fail();
}
