#include "console/administration/wd_sysset_view.h"

#include <algorithm>

#include "console/administration/ldap_set_dlg.h"
#include "console/administration/page_refresh_set_dlg.h"
#include "console/administration/system_setting_values.h"
#include "console/administration/ts_alert_set_dlg.h"
#include "console/administration/whole_report_dlg.h"
#include "console/core/hq_base_app.h"
#include "console/core/notice_box.h"
#include "console/data/console_utilities.h"
#include "console/data/data_host.h"
#include "console/data/db_wei_request.h"

namespace {

constexpr DWORD kSettingsListStyle = WS_CHILD | WS_VISIBLE | WS_BORDER | WS_CLIPCHILDREN | 0x0D;
constexpr int kSettingsNameWidth = 130;
constexpr int kSettingsValueWidth = 500;

}  // namespace

IMPLEMENT_DYNAMIC(CWDSyssetView, CHqCenterChildView)

BEGIN_MESSAGE_MAP(CWDSyssetView, CHqCenterChildView)
ON_WM_CREATE()
ON_WM_SIZE()
ON_MESSAGE(CWDSyssetView::kLoadMessage, OnLoad)
ON_MESSAGE(CWDSyssetView::kReloadMessage, OnLoad)
ON_MESSAGE(CWDSyssetView::kOpenMessage, OnOpenRow)
END_MESSAGE_MAP()

CWDSyssetView::~CWDSyssetView() {
    if (m_hWnd != nullptr) DestroyWindow();
}

std::unique_ptr<CHqCenterChildView> CWDSyssetView::Make() {
    return std::make_unique<CWDSyssetView>();
}

std::string CWDSyssetView::AlertKindsText(bool sound, bool email, bool sms) {
    std::string text;
    if (sound) text += GetDataHost().LoadText(kSoundKindText) + ";";
    if (email) text += GetDataHost().LoadText(kEmailKindText) + ";";
    if (sms) text += GetDataHost().LoadText(kSmsKindText) + ";";
    if (!text.empty()) text.pop_back();
    return text;
}

std::string CWDSyssetView::RefreshText(int seconds) {
    if (seconds == -1) return GetDataHost().LoadText(kNoRefreshText);
    std::string text = GetDataHost().LoadText(kRefreshEveryText);
    const std::size_t at = text.find("%d");
    if (at == std::string::npos) return text + " " + std::to_string(seconds);
    return text.replace(at, 2, std::to_string(seconds));
}

int CWDSyssetView::OnCreate(LPCREATESTRUCT cs) {
    if (CHqCenterChildView::OnCreate(cs) == -1) return -1;
    SetTitleText(GetDataHost().LoadText(kTitleText).c_str());
    CDSListCtrl::RegisterDSListCtrlClass();
    if (!m_list.Create(kSettingsListStyle, CRect(0, 0, 600, 400), this, kListId)) return -1;
    m_list.InsertColumn(0, GetDataHost().LoadText(kNameColumnText).c_str(), LVCFMT_LEFT,
                        kSettingsNameWidth);
    m_list.InsertColumn(1, GetDataHost().LoadText(kValueColumnText).c_str(), LVCFMT_LEFT,
                        kSettingsValueWidth);
    return 0;
}

void CWDSyssetView::RecalcTitleLayout() {
    CHqCenterChildView::RecalcTitleLayout();
    if (m_list.m_hWnd == nullptr) return;
    CRect client;
    GetClientRect(&client);
    m_list.MoveWindow(1, 30, std::max(0, client.Width()), std::max(0, client.Height() - 31));
}

void CWDSyssetView::OnSize(UINT type, int cx, int cy) {
    CHqCenterChildView::OnSize(type, cx, cy);
    RecalcTitleLayout();
}

void CWDSyssetView::AddRow(const std::string& name, const std::string& value) {
    const int row = m_list.InsertItem(m_list.GetItemCount(), name.c_str());
    if (row >= 0) m_list.SetItemText(row, 1, value.c_str());
}

LRESULT CWDSyssetView::OnLoad(WPARAM, LPARAM) {
    Load();
    return 0;
}

void CWDSyssetView::Load() {
    m_list.DeleteAllItems();
    if (m_strIniFile.empty()) m_strIniFile = GetModuleFolder() + "config.ini";
    const int seconds = ReadRefreshInterval(m_strIniFile);
    CHqBaseApp* app = CHqBaseApp::PeekInstance();
    if (app != nullptr) app->m_nRefreshInterval = seconds;
    AddRow(GetDataHost().LoadText(kRefreshRowText), RefreshText(seconds));
    const ConfigValueRead ldap = ReadConfigValue("Config", "", "LdapServer", kDBWeiText);
    AddRow(GetDataHost().LoadText(kLdapRowText),
           ldap.ok ? ldap.value : std::string(CLDAPSetDlg::kReadFailedText));
    const bool sync = app != nullptr && app->m_bSynchronization != 0;
    AddRow(GetDataHost().LoadText(kSyncRowText),
           sync ? GetDataHost().LoadText(kYesText) : GetDataHost().LoadText(kNoText));
    if (QueryDBWeiText("ZQ_INI", "Config\\TS\\TsAlert") != "error") {
        bool on[3] = {false, false, false};
        const char* names[3] = {"sound", "email", "smsg"};
        for (int i = 0; i < 3; ++i)
            on[i] = ConfigValueInt(
                        ReadConfigValue("Config\\TS\\TsAlert", "", names[i], kDBWeiNumber), 0) == 1;
        AddRow(GetDataHost().LoadText(kTsAlertRowText), AlertKindsText(on[0], on[1], on[2]));
    }
    const ConfigValueRead dash = ReadConfigValue("Config", "", "SendDash", kDBWeiNumber);
    const bool mailed = ConfigValueInt(dash, 0) == 1;
    AddRow(GetDataHost().LoadText(kWholeReportRowText),
           mailed ? GetDataHost().LoadText(kYesText) : GetDataHost().LoadText(kNoText));
    m_list.Invalidate(FALSE);
}

void CWDSyssetView::OnListClick(NMHDR* header, LRESULT* result) {
    m_nRow = reinterpret_cast<const NMLISTVIEW*>(header)->iItem;
    *result = 0;
}

BOOL CWDSyssetView::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
    auto* header = reinterpret_cast<NMHDR*>(lParam);
    if (header == nullptr || header->idFrom != kListId ||
        (header->code != NM_CLICK && header->code != NM_DBLCLK))
        return CHqCenterChildView::OnNotify(wParam, lParam, result);
    if (header->code == NM_DBLCLK) PostMessage(kOpenMessage, kOpenRow, 0);
    OnListClick(header, result);
    return TRUE;
}

INT_PTR CWDSyssetView::Run(CDialog& dialog) {
    return m_runDialog ? m_runDialog(dialog) : dialog.DoModal();
}

LRESULT CWDSyssetView::OnOpenRow(WPARAM wParam, LPARAM) {
    if (wParam != kOpenRow || m_nRow < 0 || m_nRow > m_list.GetItemCount()) return 0;
    const int row = m_nRow;
    const std::string name = m_list.GetItemText(row, 0).GetString();
    HWND self = m_hWnd;
    if (name == GetDataHost().LoadText(kWholeReportRowText)) {
        CWholeReportDlg dialog(this);
        if (Run(dialog) == IDOK && ::IsWindow(self)) Load();
    } else if (name == GetDataHost().LoadText(kRefreshRowText)) {
        CPageRefreshSetDlg dialog(this);
        dialog.m_strIniFile = m_strIniFile;
        if (Run(dialog) == IDOK && ::IsWindow(self)) Load();
    } else if (name == GetDataHost().LoadText(kLdapRowText)) {
        CLDAPSetDlg dialog(this);
        if (Run(dialog) == IDOK && ::IsWindow(self)) Load();
    } else if (name == GetDataHost().LoadText(kSyncRowText)) {
        ToggleSynchronization(row);
    } else if (name == GetDataHost().LoadText(kTsAlertRowText)) {
        OpenTsAlert(row);
    }
    return 0;
}

void CWDSyssetView::OpenTsAlert(int row) {
    CTsAlertSetDlg dialog(this);
    HWND self = m_hWnd;
    if (Run(dialog) != IDOK || !::IsWindow(self) || dialog.Prop() == nullptr) return;
    const TsAlertProp& prop = *dialog.Prop();
    m_list.SetItemText(
        row, 1,
        AlertKindsText(prop.soundEnabled == 1, prop.emailEnabled == 1, prop.smsEnabled == 1)
            .c_str());
    m_list.Invalidate(FALSE);
}

void CWDSyssetView::ToggleSynchronization(int row) {
    CHqBaseApp* app = CHqBaseApp::PeekInstance();
    if (app == nullptr) return;
    const bool set = app->m_bSynchronization != 0;
    const std::string question =
        set ? GetDataHost().LoadText(kAskClearSyncText) : GetDataHost().LoadText(kAskSetSyncText);
    const unsigned answer = m_ask ? m_ask(question) : ShowNoticeBox(question, "", 4);
    if (answer != IDYES) return;
    if (!WriteConfigValue("Config", "synchronization", set ? "0" : "1", kDBWeiNumber)) {
        const std::string text = GetDataHost().LoadText(kSaveFailedText);
        m_notice ? m_notice(text) : static_cast<void>(ShowNoticeBox(text));
        return;
    }
    app->m_bSynchronization = set ? 0 : 1;
    m_list.SetItemText(
        row, 1, (set ? GetDataHost().LoadText(kNoText) : GetDataHost().LoadText(kYesText)).c_str());
    m_list.Invalidate(FALSE);
}
