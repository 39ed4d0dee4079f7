#include "console/configuration/scan_adv_dialog.h"

#include <cstdlib>
#include <utility>

#include "console/core/notice_box.h"
#include "console/data/data_host.h"

BEGIN_MESSAGE_MAP(CScanAdvDialog, CDSDialog)
ON_BN_CLICKED(CScanAdvDialog::kAdd, OnAdd)
ON_BN_CLICKED(CScanAdvDialog::kRemove, OnRemove)
ON_BN_CLICKED(CScanAdvDialog::kRemoveToo, OnRemove)
END_MESSAGE_MAP()

CScanAdvDialog::CScanAdvDialog(ScanSettings& settings, std::string mainCommunity,
                               std::string server)
    : CDSDialog(kTemplate, nullptr),
      m_settings(settings),
      m_edited(settings),
      m_strMainCommunity(std::move(mainCommunity)),
      m_strServer(std::move(server)) {}

void CScanAdvDialog::DoDataExchange(CDataExchange* pDX) {
    CDSDialog::DoDataExchange(pDX);
    DDX_Control(pDX, kList, m_list);
}

BOOL CScanAdvDialog::OnInitDialog() {
    CDSDialog::OnInitDialog();
    ::CheckDlgButton(m_hWnd, kPublic, m_edited.scanPublic ? BST_CHECKED : BST_UNCHECKED);
    ::CheckDlgButton(m_hWnd, kQuick, m_edited.scanQuick ? BST_CHECKED : BST_UNCHECKED);
    SetDlgItemText(kThreads, std::to_string(m_edited.threads).c_str());
    for (const std::string& community : m_edited.communities) m_list.AddString(community.c_str());
    return TRUE;
}

void CScanAdvDialog::OnAdd() {
    CString text;
    GetDlgItemText(kEdit, text);
    const std::string community = text.GetString();
    CDataHost& host = GetDataHost();
    if (community.empty()) {
        ShowNoticeBox(host.LoadText(kTextEmpty));
        return;
    }
    std::vector<std::string> grown = m_edited.communities;
    grown.push_back(community);
    if (!ScanSettings::CommunitiesFit(m_strMainCommunity, grown)) {
        ShowNoticeBox(host.LoadText(kTextTooLong));
        return;
    }
    m_edited.communities = std::move(grown);
    m_list.AddString(community.c_str());
    SetDlgItemText(kEdit, "");
}

void CScanAdvDialog::OnRemove() {
    const int row = m_list.GetCurSel();
    if (row < 0 || row >= static_cast<int>(m_edited.communities.size())) return;
    m_edited.communities.erase(m_edited.communities.begin() + row);
    m_list.DeleteString(row);
    const int count = static_cast<int>(m_edited.communities.size());
    if (count > 0) m_list.SetCurSel(row < count ? row : count - 1);
}

void CScanAdvDialog::OnOK() {
    CString text;
    GetDlgItemText(kThreads, text);
    const int threads = std::atoi(text.GetString());
    if (!ScanSettings::ThreadsValid(threads)) {
        ShowNoticeBox(GetDataHost().LoadText(kTextThreads));
        return;
    }
    m_edited.threads = threads;
    m_edited.scanPublic = ::IsDlgButtonChecked(m_hWnd, kPublic) == BST_CHECKED ? 1 : 0;
    m_edited.scanQuick = ::IsDlgButtonChecked(m_hWnd, kQuick) == BST_CHECKED ? 1 : 0;
    m_edited.SaveAdvanced(m_strServer);
    m_settings = m_edited;
    CDSDialog::OnOK();
}
