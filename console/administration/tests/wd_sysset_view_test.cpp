// The system settings page over the data and web stand-ins: its rows as loaded (the refresh
// interval handed to the application, the LDAP server, the synchronisation mode, the task
// servers' alert kinds only when their key reads, the whole report's mailing), the editor each
// double-clicked row opens and what the page does after it, the synchronisation question and
// its refused write, and pictures (<build>/artefacts/console/administration/settings_page_*).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "console/administration/ldap_set_dlg.h"
#include "console/administration/page_refresh_set_dlg.h"
#include "console/administration/system_setting_values.h"
#include "console/administration/ts_alert_set_dlg.h"
#include "console/administration/wd_sysset_view.h"
#include "console/administration/whole_report_dlg.h"
#include "console/core/hq_base_app.h"
#include "console/data/key_handle_pool.h"
#include "data_server_fixture.h"
#include "standins/web_service.h"
#include "testing/skin/skin_dialog_fixture.h"
#include "text_pack_host.h"

namespace wd_sysset_view_test {

using PageTextHost = TextPackHost<TestDataHost>;

// Runs the page against a web service that in turn uses the data server of the base fixture. The
// page's notices, questions and dialogs go through replaceable functions, so a test answers them
// from code and no modal window blocks it. Tests act through window messages and compare the rows,
// the application object and the stored configuration.
class SyssetViewTest : public SkinDialogFixture<DataServerFixture> {
protected:
    SyssetViewTest() : SkinDialogFixture(800, 300, "artefacts/console/administration") {}
    // The order matters: port_ is needed by the web service's options, and the web service has a
    // port to give to text_ only after it has started.
    void SetUp() override {
        SkinDialogFixture::SetUp();
        UseLanguage(1033);
        standins::WebServiceOptions options;
        options.data_port = port_;
        web_ = std::make_unique<standins::WebService>(options);
        std::string error;
        ASSERT_TRUE(web_->Start(&error)) << error;
        text_.webPort = web_->port();
        ini_ = (dir_ / "program" / "config.ini").string();
        app_ = CHqBaseApp::GetInstance();
        // Known starting values. 120 differs from the -1 and 45 that the tests put into the ini
        // file, so a changed interval shows that the page handed it over.
        app_->m_bSynchronization = 1;
        app_->m_nRefreshInterval = 120;
    }
    void TearDown() override {
        // The page goes first, while the application object and the services it works with still
        // exist; the web service goes before the base fixture's data server, which it uses.
        page_.reset();
        CHqBaseApp::DeleteInstance();
        web_.reset();
        DestroyKeyPoolRegistry();
        SkinDialogFixture::TearDown();
    }
    void UseLanguage(LCID locale) {
        SetThreadLocale(locale);
        text_.texts.UseTextModule(textModule_);
        text_.texts.m_pTable->SetLanguage(locale == 1033 ? 1 : 0);
    }
    // Creates and loads a fresh page. Each call destroys the page of the previous call, so a
    // reference obtained earlier must not be used afterwards.
    CWDSyssetView& Page() {
        page_ = std::make_unique<CWDSyssetView>();
        page_->m_strIniFile = ini_;
        // The functions are set before the window is created, so nothing the page does while being
        // created or loaded can reach a real message box.
        page_->m_notice = [this](const std::string& text) { notices_.push_back(text); };
        // Records the question and gives the prepared answer. answer_ starts as IDNO, so a test
        // that prepares nothing refuses.
        page_->m_ask = [this](const std::string& text) {
            asked_.push_back(text);
            return answer_;
        };
        // Without a run_ function the dialog counts as cancelled and is never shown.
        page_->m_runDialog = [this](CDialog& dialog) { return run_ ? run_(dialog) : IDCANCEL; };
        EXPECT_TRUE(page_->CreateEx(0, nullptr, "", WS_POPUP | WS_VISIBLE, CRect(0, 0, 800, 300),
                                    nullptr, 0));
        page_->SendMessage(CWDSyssetView::kLoadMessage, 0, 0);
        // The load message is sent and so handled at once; pumping then clears whatever it left in
        // the queue before a test reads the rows.
        display_->PumpUntilIdle();
        return *page_;
    }
    // Makes the next count matching requests fail with an HTTP error; later ones are served
    // normally. FailPages(1) thus lets a test see a failed write and then a successful repeat.
    void FailPages(int count) {
        standins::WebFault fault;
        fault.kind = standins::FaultKind::HttpError;
        fault.match = "getDBWei.json";
        fault.count = count;
        web_->InjectFault(fault);
    }
    // The rows as (name, value).
    static std::vector<std::pair<std::string, std::string>> Rows(CWDSyssetView& page) {
        std::vector<std::pair<std::string, std::string>> rows;
        for (int row = 0; row < page.List().GetItemCount(); ++row)
            rows.emplace_back(page.List().GetItemText(row, 0).GetString(),
                              page.List().GetItemText(row, 1).GetString());
        return rows;
    }
    // A missing row gives "<no row>", which keeps it apart from a row whose value is empty. The
    // alert test needs both cases.
    std::string Value(CWDSyssetView& page, int nameText) {
        for (const auto& [name, value] : Rows(page))
            if (name == Text(nameText)) return value;
        return "<no row>";
    }
    // Returns -1 for a missing row, the same index that stands for a click below the rows, so a
    // wrong text id leads to no editor being opened.
    int RowOf(CWDSyssetView& page, int nameText) {
        const auto rows = Rows(page);
        for (std::size_t i = 0; i < rows.size(); ++i)
            if (rows[i].first == Text(nameText)) return static_cast<int>(i);
        return -1;
    }
    // Sends the list's own notification to the page instead of moving a mouse. The row comes from
    // iItem alone; pumping afterwards lets messages the handler posted, such as a reload, take
    // effect before the caller checks.
    void DoubleClick(CWDSyssetView& page, int row) {
        NMLISTVIEW item{};
        item.hdr.hwndFrom = page.List().m_hWnd;
        item.hdr.idFrom = CWDSyssetView::kListId;
        item.hdr.code = NM_DBLCLK;
        item.iItem = row;
        page.SendMessage(WM_NOTIFY, CWDSyssetView::kListId, reinterpret_cast<LPARAM>(&item));
        display_->PumpUntilIdle();
    }
    std::string Text(int id) { return text_.LoadText(id); }

    PageTextHost text_;
    std::unique_ptr<standins::WebService> web_;
    std::unique_ptr<CWDSyssetView> page_;
    CHqBaseApp* app_ = nullptr;
    std::string ini_;
    std::vector<std::string> notices_;
    std::vector<std::string> asked_;
    unsigned answer_ = IDNO;
    std::function<INT_PTR(CDialog&)> run_;
};

TEST_F(SyssetViewTest, TheSampleSettingsAreShownInWords) {
    // Written before Page(), which reads it while loading. The temporary stream closes at the end
    // of the statement, so the text is on disk by then.
    std::ofstream(ini_) << "[ShowSetting]\nUpdateTimer=-1\n";
    CWDSyssetView& page = Page();
    // Texts 33225 and 34126 are the words for on and off and serve two rows: synchronisation is on
    // here, the whole report's mailing is off.
    EXPECT_EQ(Rows(page), (std::vector<std::pair<std::string, std::string>>{
                              {Text(33046), Text(33414)},
                              {Text(33413), "ldap.example.org"},
                              {Text(177), Text(33225)},
                              {Text(61367), Text(61368)},
                              {Text(33380), Text(34126)},
                          }));
    EXPECT_EQ(app_->m_nRefreshInterval, -1) << "the application's interval";
    Shot("settings_page_en");
    // Rewrites the file under the open page, so 45 can appear only if the reload message reads it
    // again.
    std::ofstream(ini_) << "[ShowSetting]\nUpdateTimer=45\n";
    page.SendMessage(CWDSyssetView::kReloadMessage, 0, 0);
    EXPECT_EQ(app_->m_nRefreshInterval, 45);
    EXPECT_NE(Value(page, 33046).find("45"), std::string::npos) << Value(page, 33046);
    UseLanguage(2052);
    Page();
    Shot("settings_page_zh");
}

TEST_F(SyssetViewTest, TheAlertRowNamesTheKindsThatAreOn) {
    // The kinds are joined with ";" in the fixed order sound, email, text message: 1, 0, 1 gives
    // text 61368, then text 34990. With all three off the row stays, with an empty value.
    const struct {
        int sound, email, sms;
        std::vector<int> texts;
    } cases[] = {
        {0, 0, 0, {}},
        {0, 1, 0, {34989}},
        {1, 0, 1, {61368, 34990}},
        {1, 1, 1, {61368, 34989, 34990}},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(WriteConfigValue("Config\\TS\\TsAlert", "sound", std::to_string(c.sound), 1));
        ASSERT_TRUE(WriteConfigValue("Config\\TS\\TsAlert", "email", std::to_string(c.email), 1));
        ASSERT_TRUE(WriteConfigValue("Config\\TS\\TsAlert", "smsg", std::to_string(c.sms), 1));
        std::string expected;
        for (int id : c.texts) expected += (expected.empty() ? "" : ";") + Text(id);
        // A new page per case, since the key is read on loading. The same text is then asked of
        // AlertKindsText directly, which separates a wrong wording from a wrong read.
        EXPECT_EQ(Value(Page(), 61367), expected);
        EXPECT_EQ(CWDSyssetView::AlertKindsText(c.sound, c.email, c.sms), expected);
    }
    // Starts as an invalid handle and is filled in by OpenKey. Deleting the key doesn't release
    // the handle, so it is closed separately.
    void* key = reinterpret_cast<void*>(-1);
    ASSERT_EQ(OpenKey("127.0.0.1", "ZQ_INI", "Config\\TS\\TsAlert", key, 8), 1);
    ASSERT_EQ(DeleteKey(key), 1);
    CloseCTHandle(key);
    // With the key gone there is nothing to read, which differs from reading three zeros: the row
    // itself disappears and four of the five remain.
    CWDSyssetView& page = Page();
    EXPECT_EQ(Value(page, 61367), "<no row>") << "no key, no row";
    EXPECT_EQ(page.List().GetItemCount(), 4);
}

TEST_F(SyssetViewTest, ADoubleClickOpensThatRowsEditor) {
    CWDSyssetView& page = Page();
    std::vector<std::string> opened;
    // Tells the editors apart by their class and cancels each, so no setting changes between the
    // clicks.
    run_ = [&](CDialog& dialog) -> INT_PTR {
        if (dynamic_cast<CPageRefreshSetDlg*>(&dialog)) opened.push_back("refresh");
        if (dynamic_cast<CLDAPSetDlg*>(&dialog)) opened.push_back("ldap");
        if (dynamic_cast<CTsAlertSetDlg*>(&dialog)) opened.push_back("alert");
        if (dynamic_cast<CWholeReportDlg*>(&dialog)) opened.push_back("report");
        return IDCANCEL;
    };
    // The synchronisation row is left out because it asks a question instead of opening a dialog.
    for (int text : {33046, 33413, 61367, 33380}) DoubleClick(page, RowOf(page, text));
    EXPECT_EQ(opened, (std::vector<std::string>{"refresh", "ldap", "alert", "report"}));
    DoubleClick(page, -1);  // below the last row
    EXPECT_EQ(page.KeptRow(), -1);
    // Sent directly, past the list: this number belongs to no editor, so the count must stay at
    // four.
    page.SendMessage(CWDSyssetView::kOpenMessage, 256, 0);
    EXPECT_EQ(opened.size(), 4u) << "nothing more opened";
}

TEST_F(SyssetViewTest, EditorsThatEndWithOkShowTheirNewValues) {
    CWDSyssetView& page = Page();
    // Plays the user's part in each editor. The alert editor hands its new values back in m_pProp;
    // the other two store theirs in the configuration, and the page has to read them again after
    // OK.
    run_ = [&](CDialog& dialog) -> INT_PTR {
        if (auto* alert = dynamic_cast<CTsAlertSetDlg*>(&dialog)) {
            alert->m_pProp = std::make_unique<TsAlertProp>();
            alert->m_pProp->emailEnabled = 1;
        } else if (dynamic_cast<CWholeReportDlg*>(&dialog)) {
            EXPECT_TRUE(WriteConfigValue("Config", "SendDash", "1", 1));
        } else if (dynamic_cast<CLDAPSetDlg*>(&dialog)) {
            EXPECT_TRUE(WriteConfigValue("Config", "LdapServer", "ldap7.example.org", 2));
        }
        return IDOK;
    };
    DoubleClick(page, RowOf(page, 61367));
    // The row showed the sound kind before and now names email alone, as in the object handed
    // back.
    EXPECT_EQ(Value(page, 61367), Text(34989));
    DoubleClick(page, RowOf(page, 33380));
    EXPECT_EQ(Value(page, 33380), Text(33225)) << "reloaded";
    DoubleClick(page, RowOf(page, 33413));
    EXPECT_EQ(Value(page, 33413), "ldap7.example.org");
}

TEST_F(SyssetViewTest, TheSynchronisationModeChangesOnlyWhenStored) {
    CWDSyssetView& page = Page();
    // The index is used for every later click, which works because changing the mode rewrites the
    // row's value and not the order of the rows.
    const int row = RowOf(page, 177);
    answer_ = IDNO;
    DoubleClick(page, row);
    // The question depends on the present mode: text 179 while synchronisation is on, text 178
    // while it is off. Answering no leaves the application and the row as they were.
    EXPECT_EQ(asked_, std::vector<std::string>{Text(179)});
    EXPECT_EQ(app_->m_bSynchronization, 1);
    EXPECT_EQ(Value(page, 177), Text(33225));
    answer_ = IDYES;
    // Just the coming write fails. The page must give a notice and keep the mode at 1, so that
    // what it shows never runs ahead of what is stored.
    FailPages(1);
    DoubleClick(page, row);
    EXPECT_EQ(notices_, std::vector<std::string>{Text(34301)});
    EXPECT_EQ(app_->m_bSynchronization, 1) << "the write failed";
    EXPECT_EQ(Value(page, 177), Text(33225));
    // The single failure is used up and the answer is still yes, so the same click now stores "0"
    // and then changes the application's value and the row.
    DoubleClick(page, row);
    EXPECT_EQ(app_->m_bSynchronization, 0);
    EXPECT_EQ(Value(page, 177), Text(34126));
    EXPECT_EQ(ReadConfigValue("Config", "", "synchronization", 1).value, "0");
    // Switches back, to show that the change works in both directions.
    DoubleClick(page, row);
    EXPECT_EQ(asked_.back(), Text(178));
    EXPECT_EQ(app_->m_bSynchronization, 1);
    EXPECT_EQ(ReadConfigValue("Config", "", "synchronization", 1).value, "1");
}

}  // namespace wd_sysset_view_test
