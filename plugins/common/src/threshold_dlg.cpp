#include "plugins/common/threshold_dlg.h"

#include <cstring>

#include "platform/list_controls.h"
#include "platform/threads.h"
#include "plugins/common/monitor_help_file.h"
#include "plugins/common/plugin_messages.h"
#include "plugins/common/plugin_notice.h"

namespace tarvex::plugins {

namespace {

constexpr UINT kTextNoThreshold = 445;

std::string ResourceText(UINT id) {
    CString text;
    text.LoadString(id);
    return text.GetString();
}

std::string ComboText(HWND combo) {
    const int sel = static_cast<int>(::SendMessage(combo, CB_GETCURSEL, 0, 0));
    if (sel < 0) return std::string();
    const int length = static_cast<int>(::SendMessage(combo, CB_GETLBTEXTLEN, sel, 0));
    if (length < 0) return std::string();
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    ::SendMessage(combo, CB_GETLBTEXT, sel, reinterpret_cast<LPARAM>(text.data()));
    text.resize(std::strlen(text.c_str()));
    return text;
}

}  // namespace

const CThresholdDlg::RowIds CThresholdDlg::kRows[2][4] = {{{0, 1025, 1017, 1008},
                                                           {1029, 1026, 1018, 1009},
                                                           {1030, 1027, 1019, 1010},
                                                           {1031, 1028, 1020, 1011}},
                                                          {{0, 1032, 1021, 1012},
                                                           {1033, 1036, 1022, 1013},
                                                           {1034, 1037, 1023, 1014},
                                                           {1035, 1038, 1024, 1015}}};

BEGIN_MESSAGE_MAP(CThresholdDlg, CDSDialog)
ON_MESSAGE(kMsgLoadDefinition, OnLoadDefinition)
ON_COMMAND(1001, OnAddWarning)
ON_COMMAND(1002, OnDeleteWarning)
ON_COMMAND(1003, OnAddError)
ON_COMMAND(1004, OnDeleteError)
ON_COMMAND(1016, OnPre)
ON_WM_SYSCOMMAND()
END_MESSAGE_MAP()

CThresholdDlg::CThresholdDlg(UINT templateId, CWnd* parent)
    : CDSDialog(templateId, parent), m_nTemplate(templateId) {}

void CThresholdDlg::SetModalForm(const ThresholdModalForm& form, const ThresholdTarget& target) {
    m_bModal = true;
    m_form = form;
    m_target = target;
}

void CThresholdDlg::DoDataExchange(CDataExchange* pDX) {
    CDSDialog::DoDataExchange(pDX);
    for (int level = 0; level < 2; ++level)
        for (int row = 0; row < 4; ++row) {
            const RowIds& ids = kRows[level][row];
            if (ids.relation != 0) DDX_Control(pDX, ids.relation, m_relations[level][row - 1]);
            DDX_Control(pDX, ids.param, m_params[level][row]);
            DDX_Control(pDX, ids.op, m_operators[level][row]);
            DDX_Control(pDX, ids.value, m_values[level][row]);
        }
}

BOOL CThresholdDlg::OnInitDialog() {
    CDSDialog::OnInitDialog();
    std::string help;
    if (ReadMonitorHelpFile(static_cast<int>(m_nTemplate), help, m_strServer) == 1)
        m_strHelpFile = help;
    const std::string andText = ResourceText(m_form.andText), orText = ResourceText(m_form.orText);
    for (const auto& level : kRows)
        for (const RowIds& row : level) {
            if (row.relation == 0) continue;
            HWND combo = ::GetDlgItem(m_hWnd, row.relation);
            ::SendMessage(combo, CB_RESETCONTENT, 0, 0);
            ::SendMessage(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(andText.c_str()));
            ::SendMessage(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(orText.c_str()));
            ::SendMessage(combo, CB_SETCURSEL, 0, 0);
        }
    ShowLevelRows();
    if (m_bModal) {
        const ThresholdTarget target = m_target;
        OnLoadDefinition(0, reinterpret_cast<LPARAM>(&target));
        CenterWindow(GetParent());
    }
    return TRUE;
}

void CThresholdDlg::ShowRow(int level, int row, bool show) {
    const RowIds& ids = kRows[level][row];
    for (int id : {ids.relation, ids.param, ids.op, ids.value})
        if (id != 0)
            if (HWND control = ::GetDlgItem(m_hWnd, id))
                ::ShowWindow(control, show ? SW_SHOW : SW_HIDE);
}

void CThresholdDlg::ShowLevelRows() {
    for (int level = 0; level < 2; ++level)
        for (int row = 0; row < 4; ++row) ShowRow(level, row, row < m_shown[level]);
}

void CThresholdDlg::FillOperators(int level, int row) {
    HWND param = ::GetDlgItem(m_hWnd, kRows[level][row].param);
    HWND op = ::GetDlgItem(m_hWnd, kRows[level][row].op);
    ::SendMessage(op, CB_RESETCONTENT, 0, 0);
    if (m_writer.m_params.empty()) return;
    int sel = static_cast<int>(::SendMessage(param, CB_GETCURSEL, 0, 0));
    if (sel < 0) {
        sel = 0;
        ::SendMessage(param, CB_SETCURSEL, 0, 0);
    }
    if (static_cast<std::size_t>(sel) >= m_writer.m_params.size()) return;
    for (const std::string& text : ThresholdOperators(m_writer.m_params[sel].dataType))
        ::SendMessage(op, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

LRESULT CThresholdDlg::OnLoadDefinition(WPARAM, LPARAM lParam) {
    const auto* target = reinterpret_cast<const ThresholdTarget*>(lParam);
    if (target == nullptr) return 0;
    m_target = *target;
    // The modal form shows time values year-month-day in every language: the pattern of 2052.
    m_writer.LoadParams(m_strServer, m_target.key, m_bModal ? 2052 : GetThreadLocale());
    for (const auto& level : kRows)
        for (const RowIds& row : level) {
            HWND combo = ::GetDlgItem(m_hWnd, row.param);
            ::SendMessage(combo, CB_RESETCONTENT, 0, 0);
            for (const ThresholdParam& param : m_writer.m_params) {
                const std::string line = ThresholdParamLine(param);
                ::SendMessage(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(line.c_str()));
            }
            ::SendMessage(combo, CB_SETCURSEL, 0, 0);
        }
    for (int level = 0; level < 2; ++level)
        for (int row = 0; row < 4; ++row) FillOperators(level, row);
    m_shown[0] = m_shown[1] = 1;
    ShowLevelRows();
    return 1;
}

BOOL CThresholdDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (HIWORD(wParam) == CBN_SELCHANGE) {
        const int id = LOWORD(wParam);
        for (int level = 0; level < 2; ++level)
            for (int row = 0; row < 4; ++row)
                if (kRows[level][row].param == id) FillOperators(level, row);
    }
    return CDSDialog::OnCommand(wParam, lParam);
}

void CThresholdDlg::OnAddWarning() {
    if (m_shown[0] < 4) ShowRow(0, m_shown[0]++, true);
}
void CThresholdDlg::OnDeleteWarning() {
    if (m_shown[0] > 1) ShowRow(0, --m_shown[0], false);
}
void CThresholdDlg::OnAddError() {
    if (m_shown[1] < 4) ShowRow(1, m_shown[1]++, true);
}
void CThresholdDlg::OnDeleteError() {
    if (m_shown[1] > 1) ShowRow(1, --m_shown[1], false);
}

void CThresholdDlg::OnPre() {
    ShowWindow(SW_HIDE);
    if (m_pPrevPage && m_pPrevPage->m_hWnd) m_pPrevPage->ShowWindow(SW_SHOW);
}

std::vector<ThresholdCondition> CThresholdDlg::Conditions(int level) {
    std::vector<ThresholdCondition> rows;
    const std::string andText = ResourceText(m_form.andText);
    for (int row = 0; row < m_shown[level]; ++row) {
        const RowIds& ids = kRows[level][row];
        ThresholdCondition condition;
        if (ids.relation != 0) {
            condition.relationShown = ComboText(::GetDlgItem(m_hWnd, ids.relation));
            condition.relationIsAnd = condition.relationShown == andText;
        }
        condition.param =
            static_cast<int>(::SendMessage(::GetDlgItem(m_hWnd, ids.param), CB_GETCURSEL, 0, 0));
        condition.op = ComboText(::GetDlgItem(m_hWnd, ids.op));
        CString value;
        GetDlgItemText(ids.value, value);
        condition.value = value.GetString();
        rows.push_back(condition);
    }
    return rows;
}

bool CThresholdDlg::FirstRowsComplete() {
    for (int level = 0; level < 2; ++level) {
        const RowIds& ids = kRows[level][0];
        if (::SendMessage(::GetDlgItem(m_hWnd, ids.param), CB_GETCURSEL, 0, 0) < 0 ||
            ::SendMessage(::GetDlgItem(m_hWnd, ids.op), CB_GETCURSEL, 0, 0) < 0)
            return false;
    }
    return true;
}

int CThresholdDlg::SaveAndNotify(bool checkFirstRows) {
    if (checkFirstRows && !FirstRowsComplete()) {
        Note(m_form.checkText);
        return 0;
    }
    const std::vector<ThresholdCondition> warning = Conditions(0), error = Conditions(1);
    if (!m_writer.SaveLevel("Warning", warning) || !m_writer.SaveLevel("Error", error)) {
        Note(m_form.failedText);
        return 0;
    }
    if (m_bModal) return 1;
    if (m_hNotify != nullptr) {
        std::string text = m_target.deviceType + "\\MonitorEx\\" + m_target.key;
        ::SendMessage(m_hNotify, kMsgDefinitionSaved, 0, reinterpret_cast<LPARAM>(text.c_str()));
    }
    if (HWND parent = ::GetParent(m_hWnd)) ::PostMessage(parent, kMsgDefinitionSaved, 0, 0);
    return 1;
}

void CThresholdDlg::Note(UINT id) {
    if (m_bModal)
        ShowPluginNoticeOnce(ResourceText(id).c_str(), "", 0);
    else
        ShowPluginNoticeText(id, 0);
}

void CThresholdDlg::OnOK() {
    if (SaveAndNotify(true) != 1) return;
    if (m_bModal)
        EndDialog(IDOK);
    else
        ShowWindow(SW_HIDE);
}

void CThresholdDlg::OnCancel() {
    if (m_bModal)
        EndDialog(IDCANCEL);
    else
        ShowWindow(SW_HIDE);
}

void CThresholdDlg::OnSysCommand(UINT id, LPARAM lParam) {
    if ((id & 0xFFF0) != SC_CLOSE) {
        CDSDialog::OnSysCommand(id, lParam);
        return;
    }
    if (m_bModal) {
        EndDialog(IDCANCEL);
        return;
    }
    if (!FirstRowsComplete() && ShowPluginNoticeText(kTextNoThreshold, 4) != 6) return;
    if (SaveAndNotify(false) == 1) ShowWindow(SW_HIDE);
}

}  // namespace tarvex::plugins
