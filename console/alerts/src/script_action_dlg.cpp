#include "console/alerts/script_action_dlg.h"

#include "console/common/request_dialogs.h"
#include "console/common/requests/help_window_request.h"
#include "console/data/data_host.h"
#include "platform/list_controls.h"

namespace alerts {

namespace {

using ScriptText = ActionField<CScriptAlertAction, CScriptActionDlg, std::string>;
using ScriptNumber = ActionField<CScriptAlertAction, CScriptActionDlg, int>;

bool RowIsShown(CScriptActionDlg::RowShown shown, bool library, bool remote) {
    switch (shown) {
        case CScriptActionDlg::RowShown::kScript:
            return !library;
        case CScriptActionDlg::RowShown::kLibrary:
            return library;
        case CScriptActionDlg::RowShown::kRemote:
            return remote;
        case CScriptActionDlg::RowShown::kAlways:
            return true;
    }
    return true;
}

void FillChoice(HWND combo, const std::string& first, const std::string& second, int selected) {
    ::SendMessage(combo, CB_RESETCONTENT, 0, 0);
    ::SendMessage(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(first.c_str()));
    ::SendMessage(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(second.c_str()));
    ::SendMessage(combo, CB_SETCURSEL, static_cast<WPARAM>(selected), 0);
}

}  // namespace

const std::array<ActionBinding<CScriptAlertAction, CScriptActionDlg>, 8>
    CScriptActionDlg::kBindings = {{
        {"isRemote", kWhereCombo, ActionControl::kChoice,
         ScriptNumber{&CScriptAlertAction::isRemote, &CScriptActionDlg::m_bRemote}},
        {"isDll", kTypeCombo, ActionControl::kChoice,
         ScriptNumber{&CScriptAlertAction::isDll, &CScriptActionDlg::m_bDll}},
        {"ScriptName", 4010, ActionControl::kEdit,
         ScriptText{&CScriptAlertAction::ScriptName, &CScriptActionDlg::m_strScriptName}},
        {"DllName", 4275, ActionControl::kEdit,
         ScriptText{&CScriptAlertAction::DllName, &CScriptActionDlg::m_strDllName}},
        {"DllFucntion", 4276, ActionControl::kEdit,
         ScriptText{&CScriptAlertAction::DllFucntion, &CScriptActionDlg::m_strDllFunction}},
        {"RemoteIp", 1051, ActionControl::kEdit,
         ScriptText{&CScriptAlertAction::RemoteIp, &CScriptActionDlg::m_strRemoteIp}},
        {"nPort", 1190, ActionControl::kNumber,
         ScriptNumber{&CScriptAlertAction::nPort, &CScriptActionDlg::m_nPort}},
        {"ArguName", 4278, ActionControl::kEdit,
         ScriptText{&CScriptAlertAction::ArguName, &CScriptActionDlg::m_strArguments}},
    }};

BEGIN_MESSAGE_MAP(CScriptActionDlg, CActionKindPage)
ON_CBN_SELCHANGE(CScriptActionDlg::kWhereCombo, OnWhereChanged)
ON_CBN_SELCHANGE(CScriptActionDlg::kTypeCombo, OnTypeChanged)
ON_BN_CLICKED(CScriptActionDlg::kHelpButton, OnHelpButton)
ON_WM_DESTROY()
END_MESSAGE_MAP()

CScriptActionDlg::~CScriptActionDlg() {
    if (m_hHelp != nullptr && ::IsWindow(m_hHelp)) ::DestroyWindow(m_hHelp);
}

void CScriptActionDlg::OnDestroy() {
    // The help window lives as long as the page.
    if (m_hHelp != nullptr && ::IsWindow(m_hHelp)) ::DestroyWindow(m_hHelp);
    m_hHelp = nullptr;
    CActionKindPage::OnDestroy();
}

std::vector<int> CScriptActionDlg::RowsShown(bool library, bool remote) {
    std::vector<int> rows;
    for (const Row& row : kRows)
        if (RowIsShown(row.shown, library, remote)) rows.push_back(row.label);
    return rows;
}

BOOL CScriptActionDlg::OnInitDialog() {
    CActionKindPage::OnInitDialog();
    for (std::size_t slot = 0; slot < m_slots.size(); ++slot) {
        m_slots[slot].SetRectEmpty();
        if (CWnd* label = GetDlgItem(kRows[slot].label)) {
            label->GetWindowRect(&m_slots[slot]);
            ScreenToClient(&m_slots[slot]);
        }
    }
    CDataHost& host = GetDataHost();
    FillChoice(::GetDlgItem(m_hWnd, kWhereCombo), host.LoadText(kTextLocal),
               host.LoadText(kTextRemote), m_bRemote != 0 ? 1 : 0);
    FillChoice(::GetDlgItem(m_hWnd, kTypeCombo), "DLL", host.LoadText(kTextScript),
               m_bDll != 0 ? 0 : 1);
    LayoutRows();
    UpdateData(FALSE);
    // Beside the dialog the page is made in, before the sheet takes it.
    HelpWindowRequest request;
    CRect beside(0, 0, 0, 0);
    if (CWnd* dialog = GetParent()) dialog->GetWindowRect(&beside);
    request.placement = {beside.right, beside.top, beside.right + kHelpWidth,
                         beside.top + kHelpHeight};
    m_hHelp = OpenWindow(m_hWnd, request);
    return TRUE;
}

void CScriptActionDlg::LayoutRows() {
    if (m_hWnd == nullptr) return;
    const bool library = m_bDll != 0;
    const bool remote = m_bRemote != 0;
    std::size_t next = 0;
    for (const Row& row : kRows) {
        CWnd* label = GetDlgItem(row.label);
        CWnd* edit = row.edit != 0 ? GetDlgItem(row.edit) : nullptr;
        if (!RowIsShown(row.shown, library, remote) || next >= m_slots.size()) {
            if (label != nullptr) label->ShowWindow(SW_HIDE);
            if (edit != nullptr) edit->ShowWindow(SW_HIDE);
            continue;
        }
        const int top = m_slots[next++].top;
        for (CWnd* control : {edit, label}) {
            if (control == nullptr) continue;
            CRect r;
            control->GetWindowRect(&r);
            ScreenToClient(&r);
            control->MoveWindow(r.left, top, r.Width(), r.Height());
            control->ShowWindow(SW_SHOW);
        }
    }
    Invalidate();
    UpdateWindow();
}

void CScriptActionDlg::DoDataExchange(CDataExchange* pDX) {
    CActionKindPage::DoDataExchange(pDX);
    ExchangeBoundEdits<CScriptAlertAction, CScriptActionDlg>(pDX, kBindings, *this);
}

void CScriptActionDlg::OnWhereChanged() {
    m_bRemote = ::SendMessage(::GetDlgItem(m_hWnd, kWhereCombo), CB_GETCURSEL, 0, 0) != 0 ? 1 : 0;
    LayoutRows();
}

void CScriptActionDlg::OnTypeChanged() {
    m_bDll = ::SendMessage(::GetDlgItem(m_hWnd, kTypeCombo), CB_GETCURSEL, 0, 0) == 0 ? 1 : 0;
    LayoutRows();
}

void CScriptActionDlg::OnHelpButton() {
    if (m_hHelp == nullptr || !::IsWindow(m_hHelp)) return;
    ::ShowWindow(m_hHelp, ::IsWindowVisible(m_hHelp) ? SW_HIDE : SW_SHOWNOACTIVATE);
}

void CScriptActionDlg::FromAction(const CAlertAction& action) {
    if (const auto* script = dynamic_cast<const CScriptAlertAction*>(&action))
        BindIntoPage<CScriptAlertAction, CScriptActionDlg>(kBindings, *script, *this);
}

void CScriptActionDlg::IntoAction(CAlertAction& action) const {
    if (auto* script = dynamic_cast<CScriptAlertAction*>(&action))
        BindIntoAction<CScriptAlertAction, CScriptActionDlg>(kBindings, *this, *script);
}

int CScriptActionDlg::TakeAndCheck() {
    if (m_hWnd != nullptr && !UpdateData(TRUE)) return -1;
    if (m_bDll != 0) {
        if (m_strDllName.empty()) return kTextNoLibrary;
        if (m_strDllFunction.empty()) return kTextNoFunction;
    } else if (m_strScriptName.empty()) {
        return kTextNoScript;
    }
    if (m_bRemote != 0) {
        if (m_strRemoteIp.empty()) return kTextNoAddress;
        if (m_nPort == 0) return kTextNoPort;
    }
    return 0;
}

}  // namespace alerts
