// The three system settings dialogs over the data and web stand-ins, run modally from scripted
// steps: the page refresh (config.ini: -1 at once on unticking, what OK stores, a write that
// fails), the LDAP server (a failed read never written back, a refused write), the whole report
// (schedules of type 1 only, the stored one chosen, send now on the alert queue, a failed read
// written only when changed, refused writes, the queue message only on a change), and pictures
// (<build>/artefacts/console/administration/settings_dialog_*).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "console/administration/ldap_set_dlg.h"
#include "console/administration/page_refresh_set_dlg.h"
#include "console/administration/system_setting_values.h"
#include "console/administration/whole_report_dlg.h"
#include "console/data/key_handle_pool.h"
#include "data_server_fixture.h"
#include "standins/web_service.h"
#include "testing/dialog_script_owner.h"
#include "testing/skin/skin_dialog_fixture.h"
#include "text_pack_host.h"

namespace system_settings_dialogs_test {

using SettingsTextHost = TextPackHost<TestDataHost>;

// Runs the dialog modally and gives each step to it at an idle turn. The dialog belongs to the
// caller and can be examined after the return, which gives the DoModal result as the script runner
// passes it on.
template <class Dialog>
INT_PTR RunSettingsSteps(Dialog& dialog, std::vector<std::function<void(Dialog&)>> steps) {
    // Wraps each step in place. The old function is moved into the new lambda before the
    // assignment replaces it, so nothing is lost.
    for (auto& step : steps)
        step = [step = std::move(step)](Dialog& d) {
            step(d);
            // The empty message brings the modal loop back to idle, which starts the next step.
            // The window is checked first because a step may have just closed the dialog.
            if (::IsWindow(d.m_hWnd)) ::PostMessage(d.m_hWnd, WM_NULL, 0, 0);
        };
    // The owner window exists only while the script runs, so the dialog receives its parent here
    // and not in the test.
    return RunDialogScriptWith<Dialog>(std::move(steps), [&dialog](CWnd& owner) {
        dialog.m_pParentWnd = &owner;
        return dialog.DoModal();
    });
}

// Sends the command a real click would send. SendMessage waits for the handler, so its effects can
// be checked on the next line.
void Press(CWnd& d, int id) { d.SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0); }

// CheckDlgButton changes the mark but tells the dialog nothing, so the click command follows. The
// mark is set first because the handler is to find the new state.
void Tick(CWnd& d, int box, bool on) {
    ::CheckDlgButton(d.m_hWnd, box, on ? BST_CHECKED : BST_UNCHECKED);
    Press(d, box);
}

// A message from the alert queue reduced to what the tests compare; value is -999 when the body is
// not an integer.
struct QueuedMessage {
    std::string label;
    int value = 0;
};

class SystemSettingsDialogsTest : public SkinDialogFixture<DataServerFixture> {
protected:
    SystemSettingsDialogsTest() : SkinDialogFixture(640, 360, "artefacts/console/administration") {}
    void SetUp() override {
        SkinDialogFixture::SetUp();
        UseLanguage(1033);
        standins::WebServiceOptions options;
        // The web service is pointed at the fixture's data server, so what a dialog writes through
        // it can be read back with Held.
        options.data_port = port_;
        web_ = std::make_unique<standins::WebService>(options);
        std::string error;
        // Has to succeed before the next line, because the port is known once the service runs.
        ASSERT_TRUE(web_->Start(&error)) << error;
        text_.webPort = web_->port();
        ini_ = (dir_ / "program" / "config.ini").string();
        // Removes messages already on the queue, so later counts cover what the test itself
        // caused.
        Drain();
    }
    // The web service goes first, since it uses the data server that the base fixture looks after;
    // the pooled key handles are released before the base as well.
    void TearDown() override {
        web_.reset();
        DestroyKeyPoolRegistry();
        SkinDialogFixture::TearDown();
    }
    // Sets the thread's locale and the text table together, so that the dialog and the expected
    // texts use one language. Locale 1033 is English; 2052 is simplified Chinese.
    void UseLanguage(LCID locale) {
        SetThreadLocale(locale);
        text_.texts.UseTextModule(textModule_);
        text_.texts.m_pTable->SetLanguage(locale == 1033 ? 1 : 0);
    }
    template <class Dialog>
    void Prepare(Dialog& dialog) {
        // Collects messages to the user in notices_ in the order they come, in place of showing
        // them. The lambda holds this fixture, so the dialog must not outlive the test.
        dialog.m_notice = [this](const std::string& text) { notices_.push_back(text); };
    }
    // Makes the given number of requests for this page fail with an HTTP error, after which it
    // answers normally again. Since the faults are used up in order of request, the moment of the
    // call decides whether a read or a write fails.
    void FailPages(int count) {
        standins::WebFault fault;
        fault.kind = standins::FaultKind::HttpError;
        fault.match = "getDBWei.json";
        fault.count = count;
        web_->InjectFault(fault);
    }
    // A property of ZQ_INI as the data server holds it ("<none>" when missing).
    std::string Held(const std::string& path, const char* name) {
        void* key = reinterpret_cast<void*>(-1);
        std::string text = "<none>";
        vorn::VariableData value;
        if (OpenKey("127.0.0.1", "ZQ_INI", path, key, 8) == 1 &&
            GetKeyProperty(key, name, value) == 1)
            text = value.GetType() == 3 ? std::to_string(value.GetInt()) : value.GetString();
        CloseCTHandle(key);
        return text;
    }
    // Creates the child key if needed and sets its properties. The result of AppendSubKey is not
    // what counts: the second open, on the full path, decides whether the key is there.
    void Put(const std::string& parent, const std::string& child,
             const std::vector<std::pair<const char*, vorn::VariableData>>& props) {
        void* key = reinterpret_cast<void*>(-1);
        ASSERT_EQ(OpenKey("127.0.0.1", "ZQ_INI", parent, key, 8), 1) << parent;
        // AppendSubKey receives this copy, so child still holds the requested name for the path
        // below.
        std::string name = child;
        AppendSubKey(key, name);
        CloseCTHandle(key);
        ASSERT_EQ(OpenKey("127.0.0.1", "ZQ_INI", parent + "\\" + child, key, 8), 1) << child;
        // Tries to add the property first and changes it when adding does not succeed, so the same
        // call works for a new key and for one that already has the property.
        for (auto [property, value] : props)
            if (AppendProperty(key, property, value) != 1) EditProperty(key, property, value);
        CloseCTHandle(key);
    }
    // Empties the alert queue and gives what it held.
    std::vector<QueuedMessage> Drain() {
        // Reading removes the messages, so a second call right after gives an empty list. A test
        // that needs the result more than once has to keep it.
        std::vector<QueuedMessage> messages;
        void* queue = reinterpret_cast<void*>(-1);
        // A queue that cannot be opened gives an empty list as well.
        if (OpenMQ("127.0.0.1", "alertmq", "", queue, 1, 4) == 1) {
            vorn::VariableData body;
            std::string label;
            std::int64_t time = 0;
            // Pops until the call no longer returns 1, which keeps the messages in queue order.
            while (PopMQMessage(queue, body, label, time, 0) == 1)
                messages.push_back({label, body.GetType() == 3 ? body.GetInt() : -999});
        }
        CloseZQHandle(queue);
        return messages;
    }
    // The sample's schedules and two more: a weekly one (type 2) and one outside "Schedule_".
    void AddSchedules() {
        // 41 and 42 have the type the dialog lists; 42 is the one the tests store as the chosen
        // schedule.
        Put("task", "Schedule_41",
            {{"type", vorn::VariableData(1)},
             {"id", vorn::VariableData(41)},
             {"label", vorn::VariableData("Night run")}});
        Put("task", "Schedule_42",
            {{"type", vorn::VariableData(1)},
             {"id", vorn::VariableData(42)},
             {"label", vorn::VariableData("Month end")}});
        // Differs from the first two by its type, so its absence from the list shows that the type
        // is checked.
        Put("task", "Schedule_43",
            {{"type", vorn::VariableData(2)},
             {"id", vorn::VariableData(43)},
             {"label", vorn::VariableData("Weekly")}});
        // Has the right type but another key name, so its absence shows that the name is checked
        // too.
        Put("task", "Plan_44",
            {{"type", vorn::VariableData(1)},
             {"id", vorn::VariableData(44)},
             {"label", vorn::VariableData("Elsewhere")}});
    }
    void Store(const char* name, int value) {
        // An ASSERT in a helper leaves the helper but not the test, so a test goes on after a
        // failed store, though it is marked as failed.
        ASSERT_TRUE(WriteConfigValue("Config", name, std::to_string(value), 1)) << name;
    }
    static std::vector<std::string> Entries(CDSComboBox& combo) {
        std::vector<std::string> entries;
        for (int i = 0; i < combo.GetCount(); ++i) {
            CString text;
            combo.GetLBText(i, text);
            entries.push_back(text.GetString());
        }
        return entries;
    }
    // The tests ask for single entries and do not compare whole lists, because the sample data
    // brings entries of its own.
    static bool Listed(const std::vector<std::string>& entries, const std::string& entry) {
        return std::find(entries.begin(), entries.end(), entry) != entries.end();
    }
    std::string Text(int id) { return text_.LoadText(id); }

    SettingsTextHost text_;
    // A pointer, so that TearDown can end the service at a chosen moment before the base fixture
    // is taken down.
    std::unique_ptr<standins::WebService> web_;
    std::vector<std::string> notices_;
    std::string ini_;
};

// ---- Page refresh ----

TEST_F(SystemSettingsDialogsTest, RefreshOpensFromTheStoredInterval) {
    // chosen is the index in the drop-down list, where 60 is item 1 and 120 is item 2. 45 is not
    // in the list, so nothing is selected and the number appears as plain text; -1 switches the
    // refresh off and disables the field and its label.
    const struct {
        const char* file;  // nullptr: no config.ini
        bool on;
        int chosen;
        const char* shown;
    } cases[] = {
        {nullptr, true, 2, "120"},
        {"[ShowSetting]\nUpdateTimer=60\n", true, 1, "60"},
        {"[ShowSetting]\nUpdateTimer=45\n", true, -1, "45"},
        {"[ShowSetting]\nUpdateTimer=-1\n", false, -1, "-1"},
    };
    for (const auto& c : cases) {
        // Removes the previous case's file; for the case with nullptr it then stays missing.
        std::filesystem::remove(ini_);
        if (c.file != nullptr) std::ofstream(ini_) << c.file;
        CPageRefreshSetDlg dialog;
        dialog.m_strIniFile = ini_;
        RunSettingsSteps<CPageRefreshSetDlg>(
            dialog, {[&](CPageRefreshSetDlg& d) {
                EXPECT_EQ(
                    ::IsDlgButtonChecked(d.m_hWnd, CPageRefreshSetDlg::kRefreshBox) == BST_CHECKED,
                    c.on);
                EXPECT_EQ(d.Interval().GetCurSel(), c.chosen) << c.shown;
                EXPECT_EQ(d.Interval().GetText().str(), c.shown);
                EXPECT_EQ(d.Interval().IsWindowEnabled() != FALSE, c.on) << c.shown;
                EXPECT_EQ(
                    d.GetDlgItem(CPageRefreshSetDlg::kIntervalLabel)->IsWindowEnabled() != FALSE,
                    c.on);
                Press(d, IDCANCEL);
            }});
    }
}

TEST_F(SystemSettingsDialogsTest, UntickingWritesNoRefreshAtOnceAndCancelKeepsIt) {
    std::ofstream(ini_) << "[ShowSetting]\nUpdateTimer=60\n";
    CPageRefreshSetDlg dialog;
    dialog.m_strIniFile = ini_;
    const INT_PTR result = RunSettingsSteps<CPageRefreshSetDlg>(
        dialog, {[&](CPageRefreshSetDlg& d) {
                     Tick(d, CPageRefreshSetDlg::kRefreshBox, false);
                     // Read inside the step, before a button is pressed, which proves that
                     // clearing the box itself wrote the file.
                     EXPECT_EQ(ReadRefreshInterval(ini_), -1);
                     EXPECT_FALSE(d.Interval().IsWindowEnabled());
                 },
                 [](CPageRefreshSetDlg& d) { Press(d, IDCANCEL); }});
    EXPECT_EQ(result, IDCANCEL);
    // Cancel does not bring back the 60 that was there before.
    EXPECT_EQ(ReadRefreshInterval(ini_), -1);
}

TEST_F(SystemSettingsDialogsTest, OkStoresTheChosenOrShownInterval) {
    // Clearing and ticking the box again stores 120 and not the old 60. Text that is not a
    // positive number also becomes 120, while a typed 300 is kept although it is no list item.
    const struct {
        const char* what;
        std::function<void(CPageRefreshSetDlg&)> change;
        int stored;
    } cases[] = {
        {"an item", [](CPageRefreshSetDlg& d) { d.Interval().SetCurSel(0); }, 30},
        {"ticked again",
         [](CPageRefreshSetDlg& d) {
             Tick(d, CPageRefreshSetDlg::kRefreshBox, false);
             Tick(d, CPageRefreshSetDlg::kRefreshBox, true);
         },
         120},
        {"typed seconds", [](CPageRefreshSetDlg& d) { d.Interval().SetText("300"); }, 300},
        {"typed nonsense", [](CPageRefreshSetDlg& d) { d.Interval().SetText("soon"); }, 120},
        {"typed zero", [](CPageRefreshSetDlg& d) { d.Interval().SetText("0"); }, 120},
    };
    for (const auto& c : cases) {
        // Every case starts from 60, a value that none of them expects, so a dialog that wrote
        // nothing would fail.
        std::ofstream(ini_) << "[ShowSetting]\nUpdateTimer=60\n";
        CPageRefreshSetDlg dialog;
        dialog.m_strIniFile = ini_;
        const INT_PTR result =
            RunSettingsSteps<CPageRefreshSetDlg>(dialog, {[&](CPageRefreshSetDlg& d) {
                                                     c.change(d);
                                                     Press(d, IDOK);
                                                 }});
        EXPECT_EQ(result, IDOK) << c.what;
        EXPECT_EQ(ReadRefreshInterval(ini_), c.stored) << c.what;
    }
}

TEST_F(SystemSettingsDialogsTest, ARefreshThatCannotBeWrittenSaysSoAndStays) {
    CPageRefreshSetDlg dialog;
    Prepare(dialog);
    // The parent folder is missing, so each write to this path fails.
    dialog.m_strIniFile = (dir_ / "no such folder" / "config.ini").string();
    const INT_PTR result = RunSettingsSteps<CPageRefreshSetDlg>(
        dialog, {[](CPageRefreshSetDlg& d) { Press(d, IDOK); },
                 [&](CPageRefreshSetDlg& d) {
                     // The failed OK must leave the dialog open, so that the user can try again or
                     // cancel.
                     EXPECT_TRUE(::IsWindow(d.m_hWnd));
                     // Clearing the box writes at once and therefore fails too.
                     Tick(d, CPageRefreshSetDlg::kRefreshBox, false);
                     Press(d, IDCANCEL);
                 }});
    EXPECT_EQ(result, IDCANCEL);
    // Two copies of the same text: one from OK and one from clearing the box.
    EXPECT_EQ(notices_, std::vector<std::string>(2, Text(34301)));
}

// ---- LDAP server ----

TEST_F(SystemSettingsDialogsTest, TheLdapServerIsShownAndStored) {
    CLDAPSetDlg dialog;
    Prepare(dialog);
    const INT_PTR result = RunSettingsSteps<CLDAPSetDlg>(
        dialog, {[&](CLDAPSetDlg& d) {
                     CString text;
                     d.GetDlgItemText(CLDAPSetDlg::kServerEdit, text);
                     // The value comes from the sample data of the fixture.
                     EXPECT_EQ(text.str(), "ldap.example.org");
                     d.SetDlgItemText(CLDAPSetDlg::kServerEdit, "ldap2.example.org");
                 },
                 [&](CLDAPSetDlg&) { Shot("settings_dialog_ldap_en"); },
                 [](CLDAPSetDlg& d) { Press(d, IDOK); }});
    EXPECT_EQ(result, IDOK);
    // Read from the data server and not from the dialog, so it shows that the new name was really
    // stored.
    EXPECT_EQ(Held("Config", "LdapServer"), "ldap2.example.org");
}

TEST_F(SystemSettingsDialogsTest, AFailedLdapReadIsWrittenOnlyWhenChanged) {
    // The untouched case guards the stored setting: the edit shows "Error" after a failed read,
    // and pressing OK must not save that word as the server's name. It runs first and leaves the
    // value as it was, so the second case starts from the same data.
    const struct {
        const char* what;
        const char* typed;  // nullptr: left as shown
        const char* held;
    } cases[] = {
        {"untouched", nullptr, "ldap.example.org"},
        {"changed", "ldap3.example.org", "ldap3.example.org"},
    };
    for (const auto& c : cases) {
        // Set before the dialog opens, so the fault meets its read; the write at OK then finds a
        // working page.
        FailPages(1);
        CLDAPSetDlg dialog;
        const INT_PTR result = RunSettingsSteps<CLDAPSetDlg>(
            dialog, {[&](CLDAPSetDlg& d) {
                CString text;
                d.GetDlgItemText(CLDAPSetDlg::kServerEdit, text);
                EXPECT_EQ(text.str(), "Error");
                if (c.typed != nullptr) d.SetDlgItemText(CLDAPSetDlg::kServerEdit, c.typed);
                Press(d, IDOK);
            }});
        EXPECT_EQ(result, IDOK) << c.what;
        EXPECT_EQ(Held("Config", "LdapServer"), c.held) << c.what;
    }
}

TEST_F(SystemSettingsDialogsTest, ARefusedLdapWriteSaysSoAndStays) {
    CLDAPSetDlg dialog;
    Prepare(dialog);
    const INT_PTR result = RunSettingsSteps<CLDAPSetDlg>(
        dialog, {[&](CLDAPSetDlg& d) {
                     d.SetDlgItemText(CLDAPSetDlg::kServerEdit, "ldap9.example.org");
                     // Set after the dialog has read its value, so the fault meets the write.
                     FailPages(1);
                     Press(d, IDOK);
                 },
                 [&](CLDAPSetDlg& d) {
                     EXPECT_TRUE(::IsWindow(d.m_hWnd));
                     EXPECT_EQ(notices_, std::vector<std::string>{Text(34301)});
                     // The single fault is used up, so the same button now stores the name that is
                     // still in the edit.
                     Press(d, IDOK);
                 }});
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(Held("Config", "LdapServer"), "ldap9.example.org");
}

// ---- Whole report ----

TEST_F(SystemSettingsDialogsTest, TheWholeReportListsAbsoluteSchedulesAndTheStoredChoice) {
    AddSchedules();
    // Stored before the dialog opens, since it picks the schedule by this id: 42 belongs to "Month
    // end".
    Store("DashSch", 42);
    Store("SendDash", 1);
    CWholeReportDlg dialog;
    Prepare(dialog);
    const INT_PTR result = RunSettingsSteps<CWholeReportDlg>(
        dialog, {[&](CWholeReportDlg& d) {
                     const std::vector<std::string> schedules = Entries(d.Schedules());
                     EXPECT_TRUE(Listed(schedules, "Night run"));
                     EXPECT_TRUE(Listed(schedules, "Month end"));
                     EXPECT_FALSE(Listed(schedules, "Weekly")) << "type 2";
                     EXPECT_FALSE(Listed(schedules, "Elsewhere")) << "not a Schedule_ key";
                     // The dialog finds the stored id among the entries and shows its label, not
                     // the first entry.
                     EXPECT_EQ(d.Schedules().GetText().str(), "Month end");
                     EXPECT_TRUE(d.Schedules().IsWindowEnabled());
                     EXPECT_TRUE(Listed(Entries(d.Admins()), "admin@example.org"));
                     // The first administrator is selected from the start.
                     EXPECT_EQ(d.Admins().GetCurSel(), 0);
                 },
                 [&](CWholeReportDlg&) { Shot("settings_dialog_whole_report_en"); },
                 [](CWholeReportDlg& d) { Press(d, IDOK); }});
    EXPECT_EQ(result, IDOK);
    EXPECT_TRUE(notices_.empty());
    EXPECT_TRUE(Drain().empty()) << "nothing changed: no message";
    // OK with nothing changed leaves both values as they were stored.
    EXPECT_EQ(Held("Config", "DashSch"), "42");
    EXPECT_EQ(Held("Config", "SendDash"), "1");
}

TEST_F(SystemSettingsDialogsTest, AChangedMailingIsStoredAndAnnounced) {
    AddSchedules();
    Store("DashSch", 42);
    // Switching on keeps schedule 42. With the list emptied there is no selection: the user is
    // told, yet the dialog still closes and stores -1 together with the switch.
    const struct {
        const char* what;
        std::function<void(CWholeReportDlg&)> change;
        const char* schedule;
        const char* send;
        std::vector<std::string> notices;
    } cases[] = {
        {"switched on",
         [](CWholeReportDlg& d) { Tick(d, CWholeReportDlg::kSendBox, true); },
         "42",
         "1",
         {}},
        {"on without a schedule",
         [](CWholeReportDlg& d) {
             Tick(d, CWholeReportDlg::kSendBox, true);
             d.Schedules().ResetContent(FALSE);
         },
         "-1",
         "1",
         {Text(CWholeReportDlg::kNoScheduleText)}},
    };
    for (const auto& c : cases) {
        // Restores both values for each case, because the second case needs the mailing switched
        // off again to make a change.
        Store("DashSch", 42);
        Store("SendDash", 0);
        notices_.clear();
        CWholeReportDlg dialog;
        Prepare(dialog);
        const INT_PTR result = RunSettingsSteps<CWholeReportDlg>(dialog, {[&](CWholeReportDlg& d) {
                                                                     c.change(d);
                                                                     Press(d, IDOK);
                                                                 }});
        EXPECT_EQ(result, IDOK) << c.what;
        EXPECT_EQ(Held("Config", "DashSch"), c.schedule) << c.what;
        EXPECT_EQ(Held("Config", "SendDash"), c.send) << c.what;
        EXPECT_EQ(notices_, c.notices) << c.what;
        // Also empties the queue for the next case.
        const std::vector<QueuedMessage> queued = Drain();
        // One message for the whole change, although it may touch two settings; the size is
        // asserted before the first element is used.
        ASSERT_EQ(queued.size(), 1u) << c.what;
        EXPECT_EQ(queued[0].label, "UpdateDashBoard");
        EXPECT_EQ(queued[0].value, 1);
    }
}

TEST_F(SystemSettingsDialogsTest, SendNowPutsTheAdministratorsIdOnTheQueue) {
    CWholeReportDlg dialog;
    Prepare(dialog);
    int chosenId = 0;
    RunSettingsSteps<CWholeReportDlg>(
        dialog, {[&](CWholeReportDlg& d) {
            // Looks the address up, so the test does not depend on its position in the list.
            const int at = d.Admins().FindStringExact(0, "admin@example.org");
            // In this lambda a failed ASSERT leaves the step and not the test; the checks after
            // the run still follow.
            ASSERT_GE(at, 0);
            d.Admins().SetCurSel(at);
            chosenId = std::atoi(Held("tongxun\\email\\send\\admin", "Id").c_str());
            Press(d, CWholeReportDlg::kSendNowButton);
            // Clears the list and the text, so the second press has no address: it must give a
            // notice and put nothing on the queue.
            d.Admins().ResetContent(FALSE);
            d.Admins().SetText("");
            Press(d, CWholeReportDlg::kSendNowButton);
            Press(d, IDCANCEL);
        }});
    // The order follows the two presses: sent first, then no address.
    EXPECT_EQ(notices_, (std::vector<std::string>{Text(CWholeReportDlg::kSentText),
                                                  Text(CWholeReportDlg::kNoAddressText)}));
    const std::vector<QueuedMessage> queued = Drain();
    // Two presses but one message, since the one without an address sends none.
    ASSERT_EQ(queued.size(), 1u);
    EXPECT_EQ(queued[0].label, "SendDashBoard");
    EXPECT_EQ(queued[0].value, chosenId);
    EXPECT_EQ(chosenId, 1);
}

TEST_F(SystemSettingsDialogsTest, AFailedScheduleReadIsWrittenOnlyWhenChanged) {
    AddSchedules();
    // If the dialog compared against nothing and wrote its selection, the 7 would be replaced by
    // the id of the first schedule in the list.
    Store("DashSch", 7);  // no listed schedule's id
    Store("SendDash", 0);
    FailPages(1);  // the dialog's first request: DashSch
    CWholeReportDlg dialog;
    Prepare(dialog);
    const INT_PTR result =
        RunSettingsSteps<CWholeReportDlg>(dialog, {[](CWholeReportDlg& d) { Press(d, IDOK); }});
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(Held("Config", "DashSch"), "7") << "the shown first schedule is not written";
    EXPECT_EQ(Held("Config", "SendDash"), "0");
    // No write also means no message to announce it.
    EXPECT_TRUE(Drain().empty());
}

TEST_F(SystemSettingsDialogsTest, UnreadableSchedulesAndRefusedWritesAreReported) {
    // The faults are used in the order of the dialog's requests, so all three of its first reads
    // fail.
    FailPages(3);  // DashSch, SendDash, the schedule list
    CWholeReportDlg dialog;
    Prepare(dialog);
    const INT_PTR result = RunSettingsSteps<CWholeReportDlg>(
        dialog, {[&](CWholeReportDlg& d) {
                     // Three reads fail, yet the user gets a single notice, the one for the
                     // schedule list.
                     EXPECT_EQ(notices_, std::vector<std::string>{
                                             Text(CWholeReportDlg::kSchedulesUnreadableText)});
                     EXPECT_EQ(d.Schedules().GetCount(), 0);
                     Tick(d, CWholeReportDlg::kSendBox, true);
                     // Set after the dialog has opened, so it meets the first write that OK makes.
                     FailPages(1);
                     Press(d, IDOK);
                 },
                 [&](CWholeReportDlg& d) {
                     EXPECT_TRUE(::IsWindow(d.m_hWnd));
                     // The last notice is compared because the one from opening is still in the
                     // list.
                     EXPECT_EQ(notices_.back(), Text(34301));
                     Press(d, IDCANCEL);
                 }});
    EXPECT_EQ(result, IDCANCEL);
    // Ticking the box would have stored 1, so a 0 shows that the refused write left the data
    // alone.
    EXPECT_EQ(Held("Config", "SendDash"), "0");
}

TEST_F(SystemSettingsDialogsTest, ChineseSettingsDialogs) {
    AddSchedules();
    // Comes before the dialogs are built, so that they load Chinese texts.
    UseLanguage(2052);
    // Gives the Chinese and the English refresh picture the same stored interval of 60.
    std::ofstream(ini_) << "[ShowSetting]\nUpdateTimer=60\n";
    CPageRefreshSetDlg refresh;
    refresh.m_strIniFile = ini_;
    RunSettingsSteps<CPageRefreshSetDlg>(
        refresh, {[&](CPageRefreshSetDlg&) { Shot("settings_dialog_refresh_zh"); },
                  [](CPageRefreshSetDlg& d) { Press(d, IDCANCEL); }});
    CWholeReportDlg report;
    RunSettingsSteps<CWholeReportDlg>(
        report, {[&](CWholeReportDlg&) { Shot("settings_dialog_whole_report_zh"); },
                 [](CWholeReportDlg& d) { Press(d, IDCANCEL); }});
    CLDAPSetDlg ldap;
    RunSettingsSteps<CLDAPSetDlg>(ldap, {[&](CLDAPSetDlg&) { Shot("settings_dialog_ldap_zh"); },
                                         [](CLDAPSetDlg& d) { Press(d, IDCANCEL); }});
    // The refresh picture in English is taken here; the English pictures of the other two dialogs
    // come from their own tests above.
    UseLanguage(1033);
    CPageRefreshSetDlg english;
    english.m_strIniFile = ini_;
    RunSettingsSteps<CPageRefreshSetDlg>(
        english, {[&](CPageRefreshSetDlg&) { Shot("settings_dialog_refresh_en"); },
                  [](CPageRefreshSetDlg& d) { Press(d, IDCANCEL); }});
}

}  // namespace system_settings_dialogs_test
