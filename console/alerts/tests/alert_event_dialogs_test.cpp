// The alert event processing and history dialogs: the fields of an event, paging through the
// opener's list, the confirm button by the event's state, confirming (written, refused, no
// database), the history dialog's layout, and both opened by their requests; screenshots of the
// processing dialog for an open and a confirmed event in both languages.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "alert_dialog_fixture.h"
#include "alert_document_fixture.h"
#include "console/alerts/ae_pro_dlg.h"
#include "console/alerts/alert_event_requests.h"
#include "console/alerts/alert_evnt_his_dlg.h"
#include "console/alerts/register.h"
#include "console/common/request_dialogs.h"
#include "skin/controls/ds_list_ctrl.h"

namespace alert_event_dialogs_test {

using alerts::AlertEventRow;
using alerts::CAEProDlg;
using alerts::CAlertEvntHisDlg;

// Builds the opener the dialogs work from: a popup window with a list whose items carry pointers
// to three events, over the object tree of AlertDocument. Row 0 is open at level 3, row 1 is
// confirmed by user 2 at level 2 and row 2 is open at level 1; the tests rely on these positions.
// Prepare ties a processing dialog to that list and replaces its database, notice, user and clock
// calls with fixed ones.
class AlertEventDialogsTest : public alerts_test::AlertDialogTest {
protected:
    AlertEventDialogsTest() : AlertDialogTest(900, 640) {}
    void SetUp() override {
        AlertDialogTest::SetUp();
        document_ = std::make_unique<alerts_test::AlertDocument>();
        const struct {
            const char* monitor;
            int level;
            int confirmer;
        } events[] = {{"1.SD.1.SubMonitor.Ping_1", 3, -1},
                      {"1.SD.1.SubMonitor.Cpu_1", 2, 2},
                      {"1.SG.1.SD.5.SubMonitor.Ping_1", 1, -1}};
        for (const auto& e : events) {
            auto row = std::make_unique<AlertEventRow>();
            row->m_strMonitorId = e.monitor;
            row->m_nEventLevel = e.level;
            row->m_nConfirmMan = e.confirmer;
            row->m_tmBegin = vorn::TimeFace(2026, 12, 19, 22, 0, 0);
            row->m_tmUpdate = vorn::TimeFace(2026, 12, 19, 23, 30, 0);
            row->m_strRemark = "Packet loss 100%";
            row->m_strEventType = "Ping";
            // Open events use confirmer -1 and keep an empty confirmation, so only row 1 gets a
            // text and a time here.
            if (e.confirmer > 0) {
                row->m_strConfirmContent = "Checked the cabling";
                row->m_strConfirmTime = "2026-12-19 23:45:00";
            }
            rows_.push_back(std::move(row));
        }
        // User 2 confirmed row 1, so this single entry is what turns the confirmer's id into
        // "oper".
        names_ = {{2, "oper"}};
        ASSERT_TRUE(owner_.CreateEx(0, nullptr, "", WS_POPUP, CRect(0, 0, 400, 300), nullptr, 0));
        CDSListCtrl::RegisterDSListCtrlClass();
        ASSERT_TRUE(
            list_.Create(WS_CHILD | WS_VISIBLE | 0x40D, CRect(0, 0, 380, 280), &owner_, 900));
        list_.InsertColumn(0, "Monitor", LVCFMT_LEFT, 200);
        for (std::size_t i = 0; i < rows_.size(); ++i) {
            list_.InsertItem(static_cast<int>(i), rows_[i]->m_strMonitorId.c_str());
            // The item data is a plain pointer into rows_, which keeps ownership. Item i stands
            // for rows_[i], so a dialog's row number can be used as an index into rows_ as well.
            list_.SetItemData(static_cast<int>(i), reinterpret_cast<LPARAM>(rows_[i].get()));
        }
    }
    void TearDown() override {
        list_.DestroyWindow();
        owner_.DestroyWindow();
        AlertDialogTest::TearDown();
        // The document goes after the windows and the base teardown, because its destructor also
        // deletes the application instance.
        document_.reset();
    }
    void Prepare(CAEProDlg& dialog, int row) {
        dialog.m_pList = &list_;
        dialog.m_nRow = row;
        dialog.m_hOpener = owner_.m_hWnd;
        dialog.m_pUserNames = &names_;
        // Keeps the confirmation text as it was at the moment of the call and answers with
        // result_, so a test chooses the outcome without a database. The closures here hold the
        // fixture's this pointer, so the dialog must not outlive the fixture.
        dialog.m_confirm = [this](AlertEventRow& row) {
            confirmed_.push_back(row.m_strConfirmContent);
            return result_;
        };
        dialog.m_notice = [this](const std::string& text) { notices_.push_back(text); };
        // The user id arrives as text; a confirmed event is expected to hold it as the number 7.
        dialog.m_userId = [] { return std::string("7"); };
        dialog.m_now = [] { return vorn::TimeFace(2026, 12, 20, 1, 2, 3); };
    }
    static std::string Field(CAEProDlg& d, int id) {
        CString text;
        d.GetDlgItemText(id, text);
        return text.GetString();
    }
    // Reads the control's own style bit. IsWindowVisible would also depend on every parent being
    // visible, which is not what the button checks ask.
    static bool Shown(CAEProDlg& d, int id) {
        return (::GetWindowLong(::GetDlgItem(d.m_hWnd, id), GWL_STYLE) & WS_VISIBLE) != 0;
    }

    std::unique_ptr<alerts_test::AlertDocument> document_;
    // Each event has its own allocation, so the addresses stored in the list stay good however the
    // vector moves. Confirming changes these same objects.
    std::vector<std::unique_ptr<AlertEventRow>> rows_;
    alerts::AlertUserNames names_;
    CWnd owner_;
    CDSListCtrl list_;
    std::vector<std::string> confirmed_, notices_;
    CAEProDlg::ConfirmResult result_ = CAEProDlg::ConfirmResult::kWritten;
};

TEST_F(AlertEventDialogsTest, TheEventsFieldsAndPath) {
    const AlertEventRow& open = *rows_[0];
    alerts::AEProTexts texts = alerts::AlertEventTexts(open, &names_);
    EXPECT_EQ(texts.level, host_.LoadText(33653));
    EXPECT_EQ(texts.device, "Windows server");
    EXPECT_EQ(texts.monitor, "Ping");
    // The path joins the names from the root down to the monitor, not the ids: "1", "1.SD.1" and
    // the monitor below it give three parts.
    EXPECT_EQ(texts.path, "Headquarters\\Windows server\\Ping");
    EXPECT_EQ(texts.begin, open.m_tmBegin.FormatPattern(host_.LoadText(185)));
    // With a user table, confirmer -1 gives an empty text; the same -1 without a table gives text
    // 33405 further down.
    EXPECT_EQ(texts.confirmer, "");
    texts = alerts::AlertEventTexts(*rows_[1], &names_);
    EXPECT_EQ(texts.level, host_.LoadText(33281));
    EXPECT_EQ(texts.confirmer, "oper");
    EXPECT_EQ(texts.confirmContent, "Checked the cabling");
    // Level 1 shows no level; without a user table the confirmer reads 33405.
    texts = alerts::AlertEventTexts(*rows_[2], nullptr);
    EXPECT_EQ(texts.level, "");
    EXPECT_EQ(texts.confirmer, host_.LoadText(33405));
    // This device sits inside a group, so the path has four parts where the first event's had
    // three.
    EXPECT_EQ(texts.path, "Headquarters\\Branch office\\Branch router\\Ping");
    // A monitor the document does not know leaves the names unset.
    AlertEventRow unknown;
    unknown.m_strMonitorId = "9.SD.9.SubMonitor.Ping_1";
    // The found flag is what tells an unknown monitor from one whose texts happen to be empty.
    EXPECT_FALSE(alerts::AlertEventTexts(unknown, &names_).found);
}

TEST_F(AlertEventDialogsTest, PagingStopsAtBothEndsAndTheButtonFollowsTheState) {
    CAEProDlg dialog;
    Prepare(dialog, 0);
    std::vector<std::string> monitors;
    std::vector<bool> buttons;
    // Notes the monitor name and the button's visibility before and after each move, so five looks
    // frame four moves.
    auto look = [&](CAEProDlg& d) {
        monitors.push_back(Field(d, CAEProDlg::kFirstField + 4));
        buttons.push_back(Shown(d, CAEProDlg::kConfirm));
    };
    Run<CAEProDlg>(
        dialog,
        {look, [](CAEProDlg& d) { d.OnPrevious(); }, look, [](CAEProDlg& d) { d.OnNext(); }, look,
         [](CAEProDlg& d) { d.OnNext(); }, look, [](CAEProDlg& d) { d.OnNext(); }, look});
    // Starting at row 0, going back stays at 0, then the moves reach 1 and 2, and the last one
    // stays at 2. Rows 0 and 2 both read "Ping", so the names alone cannot tell them apart; the
    // row number checked below does.
    EXPECT_EQ(monitors, (std::vector<std::string>{"Ping", "Ping", "CPU", "Ping", "Ping"}));
    EXPECT_EQ(buttons, (std::vector<bool>{true, true, false, true, true}));
    EXPECT_EQ(dialog.m_nRow, 2);
    // Paging also moves the selection in the opener's list, so the opener shows the event the
    // dialog ended on.
    POSITION selected = list_.GetFirstSelectedItemPosition();
    ASSERT_NE(selected, nullptr);
    EXPECT_EQ(list_.GetNextSelectedItem(selected), 2);
}

TEST_F(AlertEventDialogsTest, ConfirmingWritesOrLeavesTheEventOpen) {
    struct Case {
        CAEProDlg::ConfirmResult result;
        int notice;
        bool confirmed;
    };
    const Case cases[] = {{CAEProDlg::ConfirmResult::kWritten, 34438, true},
                          {CAEProDlg::ConfirmResult::kWriteFailed, 61960, false},
                          {CAEProDlg::ConfirmResult::kNoDatabase, 33779, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.notice);
        // The cases share rows_[0], and the first one leaves it confirmed; without this reset the
        // later cases would start from a confirmed event.
        rows_[0]->m_nConfirmMan = -1;
        rows_[0]->m_strConfirmContent.clear();
        notices_.clear();
        result_ = c.result;
        CAEProDlg dialog;
        Prepare(dialog, 0);
        // Starts as true so that the written case passes only if the last step ran and found the
        // button hidden.
        bool buttonAfter = true;
        Run<CAEProDlg>(dialog,
                       {[](CAEProDlg& d) { d.SetDlgItemText(CAEProDlg::kRemarkEdit, "On it"); },
                        [](CAEProDlg& d) { d.OnConfirm(); },
                        [&](CAEProDlg& d) { buttonAfter = Shown(d, CAEProDlg::kConfirm); }});
        EXPECT_EQ(notices_, (std::vector<std::string>{host_.LoadText(c.notice)}));
        EXPECT_EQ(rows_[0]->IsConfirmed(), c.confirmed);
        EXPECT_EQ(dialog.m_bConfirmed, c.confirmed);
        EXPECT_EQ(buttonAfter, !c.confirmed);
        if (c.confirmed) {
            EXPECT_EQ(rows_[0]->m_nConfirmMan, 7);
            EXPECT_EQ(rows_[0]->m_strConfirmContent, "On it");
            // The time comes from the fixed m_now, formatted with the language's own pattern, so
            // the result does not depend on the real clock.
            EXPECT_EQ(rows_[0]->m_strConfirmTime,
                      vorn::TimeFace(2026, 12, 20, 1, 2, 3).FormatPattern(host_.LoadText(185)));
        } else {
            // "On it" was typed, but a failed write must leave none of it on the event the list
            // still shows.
            EXPECT_EQ(rows_[0]->m_strConfirmContent, "");
        }
    }
}

TEST_F(AlertEventDialogsTest, TheHistoryDialogSplitsItsClient) {
    // For a client of 620 by 420 both panes keep 5 pixels at the sides. The history takes 232
    // pixels of height, a gap of 3 follows, the detail pane takes 140, and 43 remain below it.
    EXPECT_EQ(CAlertEvntHisDlg::HistoryRect(620, 420), CRect(5, 2, 615, 234));
    EXPECT_EQ(CAlertEvntHisDlg::DetailRect(620, 420), CRect(5, 237, 615, 377));
    CAlertEvntHisDlg dialog;
    dialog.m_pEvent = rows_[0].get();
    dialog.m_pUserNames = &names_;
    dialog.History().m_server = [] { return std::string("127.0.0.1:1"); };
    CRect history, detail;
    // The first step checks the layout and sends the chosen entry; the pane is looked at two steps
    // later, not straight after the message.
    Run<CAlertEvntHisDlg>(
        dialog,
        {[&](CAlertEvntHisDlg& d) {
             // Inside a lambda a failed ASSERT leaves only that step, so the later steps of the
             // script still run.
             ASSERT_NE(d.History().m_hWnd, nullptr);
             ASSERT_NE(d.Detail().m_hWnd, nullptr);
             CRect client;
             d.GetClientRect(&client);
             d.History().GetWindowRect(&history);
             d.ScreenToClient(&history);
             d.Detail().GetWindowRect(&detail);
             d.ScreenToClient(&detail);
             // Compares with the real client size, which need not be the 620 by 420 used above.
             EXPECT_EQ(history, CAlertEvntHisDlg::HistoryRect(client.Width(), client.Height()));
             EXPECT_EQ(detail, CAlertEvntHisDlg::DetailRect(client.Width(), client.Height()));
             EXPECT_EQ(d.History().m_pUserNames, &names_);
             // An entry chosen in the list goes to the pane.
             d.SendMessage(CAlertEvntHisDlg::kChosenMessage, 0,
                           reinterpret_cast<LPARAM>(rows_[1].get()));
         },
         [](CAlertEvntHisDlg&) {},
         [&](CAlertEvntHisDlg& d) { EXPECT_EQ(d.Detail().GetRow(), rows_[1].get()); }});
}

TEST_F(AlertEventDialogsTest, BothDialogsAnswerTheirRequests) {
    // Needs the registration to be absent at this point; a test that left the alert dialogs
    // registered would make it fail.
    EXPECT_FALSE(HasDialog<alerts::AlertEventConfirmRequest>());
    RegisterAlerts();
    EXPECT_TRUE(HasDialog<alerts::AlertEventConfirmRequest>());
    EXPECT_TRUE(HasDialog<alerts::AlertEventHistoryRequest>());
    alerts::AlertEventConfirmRequest request;
    request.list = &list_;
    request.row = 1;
    request.listOwner = owner_.m_hWnd;
    request.userNames = &names_;
    request.mode = 2;
    std::string shown;
    // The dialog is built by the request here, without Prepare, so its real handlers are in place
    // and the script only reads a field and closes it.
    RunDialogScriptWith<CAEProDlg>(
        {[&shown](CAEProDlg& d) {
            shown = Field(d, CAEProDlg::kFirstField + 4);
            d.EndDialog(IDOK);
        }},
        [&request](CWnd& owner) { return RunDialog(owner.m_hWnd, request); });
    EXPECT_EQ(shown, "CPU");
    // Row 1 is already confirmed and the dialog ends with IDOK, yet the flag stays false: it
    // reports a confirmation made during this run.
    EXPECT_FALSE(request.confirmed);
}

TEST_F(AlertEventDialogsTest, TheProcessingDialogInBothLanguages) {
    for (LCID locale : {1033, 2052}) {
        // The language is set before the dialog is built, so its texts load in that language. Two
        // languages and two rows give four pictures, such as "alert-event-processing-open-en".
        UseLanguage(locale);
        const std::string language = locale == 1033 ? "en" : "zh";
        for (int row : {0, 1}) {
            CAEProDlg dialog;
            Prepare(dialog, row);
            Run<CAEProDlg>(dialog, {[&](CAEProDlg&) {
                               Shot(std::string("alert-event-processing-") +
                                    (row == 0 ? "open-" : "confirmed-") + language);
                           }});
        }
    }
}

}  // namespace alert_event_dialogs_test
