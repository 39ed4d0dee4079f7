// CWDSyssetView: the system settings page (centre page 26). A two-column list (900: the
// setting's name, its value in words) of the console-wide settings, rebuilt by every load
// (2034 from the settings tree, 2071 when another console changed the LDAP server):
//
//   33046  the page refresh of this workstation (config.ini ShowSetting UpdateTimer, 120 when
//          missing), which becomes the application's interval (33414 for -1, else 34207)
//   33413  ZQ_INI Config LdapServer as the server gives it ("Error" when unreadable)
//   177    the synchronisation mode (the application's flag, Config synchronization)
//   61367  the kinds the task servers alert with (Config\TS\TsAlert: sound, email, smsg), only
//          when that key can be read
//   33380  the scheduled mailing of the whole report (Config SendDash)
//
// A double click opens the row's editor (posted to itself as 2045, wparam 257): the refresh,
// LDAP and whole-report dialogs reload the page after OK, the alert dialog sets its row from
// the record it stored; the synchronisation row asks (178 to set, 179 to clear) and changes the
// flag and the row only after the server took the new value (34301 otherwise).
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "console/frame/hq_center_child_view.h"
#include "skin/controls/ds_list_ctrl.h"

class CDialog;

class CWDSyssetView : public CHqCenterChildView {
    DECLARE_DYNAMIC(CWDSyssetView)
public:
    static constexpr int kPageCode = 26;
    static constexpr UINT kListId = 900;
    static constexpr UINT kLoadMessage = 2034;
    static constexpr UINT kReloadMessage = 2071;
    static constexpr UINT kOpenMessage = 2045;
    static constexpr WPARAM kOpenRow = 257;
    static constexpr int kTitleText = 34895;
    static constexpr int kNameColumnText = 34186;
    static constexpr int kValueColumnText = 33373;
    static constexpr int kRefreshRowText = 33046;
    static constexpr int kLdapRowText = 33413;
    static constexpr int kSyncRowText = 177;
    static constexpr int kTsAlertRowText = 61367;
    static constexpr int kWholeReportRowText = 33380;
    static constexpr int kNoRefreshText = 33414;
    static constexpr int kRefreshEveryText = 34207;
    static constexpr int kYesText = 33225;
    static constexpr int kNoText = 34126;
    static constexpr int kAskSetSyncText = 178;
    static constexpr int kAskClearSyncText = 179;
    static constexpr int kSaveFailedText = 34301;
    static constexpr int kSoundKindText = 61368;
    static constexpr int kEmailKindText = 34989;
    static constexpr int kSmsKindText = 34990;

    CWDSyssetView() = default;
    ~CWDSyssetView() override;
    static std::unique_ptr<CHqCenterChildView> Make();

    // The switched-on kinds in words, sound, e-mail, SMS, each ended by ";" but the last.
    static std::string AlertKindsText(bool sound, bool email, bool sms);
    // 33414 for -1, else 34207 with its "%d" replaced by the seconds.
    static std::string RefreshText(int seconds);

    CDSListCtrl& List() { return m_list; }
    int KeptRow() const { return m_nRow; }
    void RecalcTitleLayout() override;

    // config.ini of the program folder unless set.
    std::string m_strIniFile;
    // Runs an editor modally (DoModal unless set) and gives its result.
    std::function<INT_PTR(CDialog&)> m_runDialog;
    // Asks yes or no (a notice box of type 4 unless set): the button pressed.
    std::function<unsigned(const std::string&)> m_ask;
    std::function<void(const std::string&)> m_notice;

protected:
    int OnCreate(LPCREATESTRUCT cs);
    void OnSize(UINT type, int cx, int cy);
    LRESULT OnLoad(WPARAM wParam, LPARAM lParam);
    LRESULT OnOpenRow(WPARAM wParam, LPARAM lParam);
    void OnListClick(NMHDR* header, LRESULT* result);
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    DECLARE_MESSAGE_MAP()

    void Load();
    void AddRow(const std::string& name, const std::string& value);
    INT_PTR Run(CDialog& dialog);
    void OpenTsAlert(int row);
    void ToggleSynchronization(int row);

private:
    CDSListCtrl m_list;
    int m_nRow = -1;
};
