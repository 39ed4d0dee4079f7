#include "console/controls/hq_help_dlg.h"

#include "console/controls/clipboard_text.h"
#include "console/data/data_host.h"
#include "platform/codepage.h"
#include "platform/window.h"

namespace {

// The hidden summary the template's static holds.
constexpr std::string_view kHelpSummary =
    "告警消息中可以使用以下变量，发送时替换为对应的监测信息。";

}  // namespace

HqHelpDlg::HqHelpDlg(CWnd* parent)
    : CDSDialog(kTemplate, parent), m_strSummary(tarvex::from_utf8(std::string(kHelpSummary))) {}

void HqHelpDlg::DoDataExchange(CDataExchange* pDX) {
    CDSDialog::DoDataExchange(pDX);
    DDX_Text(pDX, kSummaryStatic, m_strSummary);
}

BOOL HqHelpDlg::OnInitDialog() {
    CDSDialog::OnInitDialog();
    if (HWND summary = ::GetDlgItem(m_hWnd, kSummaryStatic)) ::ShowWindow(summary, SW_HIDE);
    CRect client;
    GetClientRect(&client);
    client.left += 10;
    client.top += 10;
    client.right -= 10;
    client.bottom += 20;
    m_list.m_pOwner = this;
    m_list.Create(WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_BORDER | kListStyle, client, this,
                  kListId);
    CDataHost& host = GetDataHost();
    m_list.InsertColumn(0, host.LoadText(kNameColumnText).c_str(), LVCFMT_LEFT, 150);
    m_list.InsertColumn(1, host.LoadText(kDescriptionColumnText).c_str(), LVCFMT_LEFT, 350);
    for (const HelpVariable& variable : kVariables) {
        const int row =
            m_list.InsertItem(m_list.GetItemCount(), std::string(variable.name).c_str());
        m_list.SetItemText(row, 1, tarvex::from_utf8(std::string(variable.description)).c_str());
    }
    return TRUE;
}

std::string HqHelpDlg::CopiedText(const std::vector<std::vector<std::string>>& rows) {
    std::string text;
    for (const auto& row : rows) {
        for (const std::string& cell : row) text += cell + " ";
        text += "\r\n";
    }
    return text;
}

bool HqHelpDlg::CopySelectedRows() {
    std::vector<std::vector<std::string>> rows;
    POSITION position = m_list.GetFirstSelectedItemPosition();
    while (position != nullptr) {
        const int row = m_list.GetNextSelectedItem(position);
        std::vector<std::string> cells;
        for (int column = 0; column < m_list.GetColumnCount(); ++column)
            cells.push_back(m_list.GetItemText(row, column).str());
        rows.push_back(std::move(cells));
    }
    const std::string text = CopiedText(rows);
    return !text.empty() && PutTextOnClipboard(m_hWnd, text);
}

LRESULT HqHelpDlg::VariableList::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_KEYDOWN && wParam == 'C' && (::GetKeyState(VK_CONTROL) & 0x8000) != 0 &&
        m_pOwner != nullptr) {
        m_pOwner->CopySelectedRows();
        return 0;
    }
    return CDSListCtrl::WindowProc(message, wParam, lParam);
}

void HqHelpDlg::PostNcDestroy() {
    CDSDialog::PostNcDestroy();
    if (m_bDeleteOnClose) delete this;
}
