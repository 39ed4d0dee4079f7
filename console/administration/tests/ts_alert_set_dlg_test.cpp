// The task servers' alert dialog over the data and web stand-ins, run modally from scripted
// steps: the sample's record shown (flags, receivers as choices, an unknown choice as an empty
// combo), the boxes enabling their controls, OK storing what the controls hold (lists empty,
// an unchosen combo as 0); each request tried twice; a failed fetch showing the defaults and
// refusing OK; a failed save showing 34301 with the dialog left open; pictures
// (<build>/artefacts/console/administration/ts_alert_dialog_*).
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "console/administration/ts_alert_set_dlg.h"
#include "console/data/key_handle_pool.h"
#include "console/data/packed_values.h"
#include "console/data/web_handle_pool.h"
#include "data_server_fixture.h"
#include "standins/web_service.h"
#include "testing/dialog_script_owner.h"
#include "testing/skin/skin_dialog_fixture.h"
#include "text_pack_host.h"

namespace ts_alert_set_dlg_test {

using AlertTextHost = TextPackHost<TestDataHost>;

// Runs the alert dialog modally and returns DoModal's result. The steps come by value because each
// one is replaced by a wrapper before the script owner takes them.
INT_PTR RunAlertSteps(CTsAlertSetDlg& dialog,
                      std::vector<std::function<void(CTsAlertSetDlg&)>> steps) {
    // The old function is moved into the wrapper's capture before the assignment overwrites it, so
    // a wrapper calls the original step and never itself.
    for (auto& step : steps)
        step = [step = std::move(step)](CTsAlertSetDlg& d) {
            step(d);
            // The empty message gives the modal loop something to wake for after the step. A step
            // that pressed OK or Cancel may have ended the dialog, hence the window check first.
            if (::IsWindow(d.m_hWnd)) ::PostMessage(d.m_hWnd, WM_NULL, 0, 0);
        };
    return RunDialogScriptWith<CTsAlertSetDlg>(std::move(steps), [&dialog](CWnd& owner) {
        // The owner window exists only inside this callback, so the parent is set here, just
        // before DoModal creates the dialog.
        dialog.m_pParentWnd = &owner;
        return dialog.DoModal();
    });
}

class TsAlertSetDlgTest : public SkinDialogFixture<DataServerFixture> {
protected:
    TsAlertSetDlgTest() : SkinDialogFixture(700, 480, "artefacts/console/administration") {}
    void SetUp() override {
        SkinDialogFixture::SetUp();
        UseLanguage(1033);
        standins::WebServiceOptions options;
        options.data_port = port_;
        web_ = std::make_unique<standins::WebService>(options);
        std::string error;
        // A fatal failure here ends SetUp and skips the test body, but TearDown still runs, so it
        // has to cope with a service that never started and a pool that was never made.
        ASSERT_TRUE(web_->Start(&error)) << error;
        // The port is read after Start has succeeded and handed to the text host before the web
        // handles are created.
        text_.webPort = web_->port();
        InitWebHandlePool();
        CreateWebHandles();
    }
    // Undoes SetUp from the inside out: the web handles go before the service they talk to, and
    // the base fixture goes last.
    void TearDown() override {
        FreeWebHandlePool();
        web_.reset();
        DestroyKeyPoolRegistry();
        SkinDialogFixture::TearDown();
    }
    // Switches the thread's locale and the text table together, so dialog resources and looked-up
    // texts agree. 1033 selects table language 1; any other locale, such as 2052, selects 0.
    void UseLanguage(LCID locale) {
        SetThreadLocale(locale);
        text_.texts.UseTextModule(textModule_);
        text_.texts.m_pTable->SetLanguage(locale == 1033 ? 1 : 0);
    }
    void Prepare(CTsAlertSetDlg& dialog) {
        dialog.m_notice = [this](const std::string& text) { notices_.push_back(text); };
    }
    void Fault(standins::FaultKind kind, const char* verb, int count, int status = 0,
               std::string reply = {}) {
        standins::WebFault fault;
        fault.kind = kind;
        fault.match = verb;
        fault.count = count;
        fault.status = status;
        fault.reply = std::move(reply);
        web_->InjectFault(fault);
    }
    // The record as the server now gives it.
    TsAlertProp Stored() {
        // A second dialog object, never shown, does the reading, so the values come from the
        // server and not from the dialog under test. A failed read is reported and yields a
        // default record.
        CTsAlertSetDlg reader;
        EXPECT_EQ(reader.LoadTsAlertProp("127.0.0.1", web_->port()), kTsAlertPropRead);
        return reader.Prop() != nullptr ? *reader.Prop() : TsAlertProp();
    }
    static bool Enabled(CTsAlertSetDlg& d, int id) { return d.GetDlgItem(id)->IsWindowEnabled(); }
    static std::string Item(CTsAlertSetDlg& d, int id) {
        CString text;
        d.GetDlgItemText(id, text);
        return text.GetString();
    }
    // A notification sent by hand does not toggle the box, so its state is set first; the dialog's
    // handler then finds the new state when it runs.
    static void Click(CTsAlertSetDlg& d, int box, bool on) {
        ::CheckDlgButton(d.m_hWnd, box, on ? BST_CHECKED : BST_UNCHECKED);
        d.SendMessage(WM_COMMAND, MAKEWPARAM(box, BN_CLICKED), 0);
    }
    // SendMessage returns only after the handler has run, so a step can look at the outcome of OK
    // straight away.
    static void PressOk(CTsAlertSetDlg& d) {
        d.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    }
    static void PressCancel(CTsAlertSetDlg& d) {
        d.SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    }
    std::string Text(int id) { return text_.LoadText(id); }

    AlertTextHost text_;
    std::unique_ptr<standins::WebService> web_;
    std::vector<std::string> notices_;
};

TEST_F(TsAlertSetDlgTest, TheSampleRecordIsShownAndOkStoresTheControls) {
    CTsAlertSetDlg dialog;
    Prepare(dialog);
    const INT_PTR result = RunAlertSteps(
        dialog, {[&](CTsAlertSetDlg& d) {
                     EXPECT_TRUE(d.Loaded());
                     EXPECT_EQ(::IsDlgButtonChecked(d.m_hWnd, CTsAlertSetDlg::kSoundBox),
                               BST_CHECKED);
                     EXPECT_EQ(Item(d, CTsAlertSetDlg::kSoundAddressEdit), "127.0.0.1");
                     EXPECT_TRUE(Enabled(d, CTsAlertSetDlg::kSoundTextEdit));
                     // The sample has e-mail and SMS switched off, so their controls must start
                     // disabled while those of sound are enabled.
                     for (int id : {CTsAlertSetDlg::kEmailCombo, CTsAlertSetDlg::kEmailTextEdit,
                                    CTsAlertSetDlg::kSmsCombo, CTsAlertSetDlg::kSmsTextEdit})
                         EXPECT_FALSE(Enabled(d, id)) << id;
                     // ASSERT leaves only this step's lambda; the later steps still run and close
                     // the dialog.
                     ASSERT_EQ(d.EmailChoices().GetCount(), 1);
                     CString entry;
                     d.EmailChoices().GetLBText(0, entry);
                     EXPECT_EQ(entry.str(), "Data centre team");
                     // The stored choice -1 is no receiver's key: nothing chosen.
                     EXPECT_EQ(d.EmailChoices().GetCurSel(), -1);
                     EXPECT_EQ(d.EmailChoices().GetText().str(), "");
                     Click(d, CTsAlertSetDlg::kEmailBox, true);
                     Click(d, CTsAlertSetDlg::kSmsBox, true);
                     Click(d, CTsAlertSetDlg::kSoundBox, false);
                     EXPECT_TRUE(Enabled(d, CTsAlertSetDlg::kEmailCombo));
                     EXPECT_TRUE(Enabled(d, CTsAlertSetDlg::kSmsTextEdit));
                     EXPECT_FALSE(Enabled(d, CTsAlertSetDlg::kSoundAddressEdit));
                     // Index 0 is the row, not the key: the receiver there has key 1, which is
                     // what OK must store. The SMS combo is left alone on purpose, to cover the
                     // unchosen case.
                     d.EmailChoices().SetCurSel(0);
                     d.SetDlgItemText(CTsAlertSetDlg::kEmailTextEdit, "Task server down");
                     d.SetDlgItemText(CTsAlertSetDlg::kSmsTextEdit, "TS down");
                 },
                 [&](CTsAlertSetDlg&) { Shot("ts_alert_dialog_en"); },
                 [](CTsAlertSetDlg& d) { PressOk(d); }});
    EXPECT_EQ(result, IDOK);
    EXPECT_TRUE(notices_.empty());
    // Starts from a default record, so fields not set below are compared with their defaults. That
    // covers the sound flag, which the step switched off.
    TsAlertProp expected;
    expected.emailEnabled = 1;
    expected.smsEnabled = 1;
    expected.emailChoice = 1;
    expected.smsChoice = 0;  // the SMS combo's unchosen entry has no key
    expected.emailText = "Task server down";
    expected.smsText = "TS down";
    EXPECT_TRUE(dialog.Prop()->emailChoices.empty()) << "lists go back empty";
    // The lists that went out empty do not wipe the server's receivers: the next fetch brings them
    // back, so the expected record has to hold them.
    expected.emailChoices = {{1, "Data centre team"}};
    expected.smsChoices = {{1, "On-call phones"}};
    EXPECT_EQ(Stored(), expected);
}

TEST_F(TsAlertSetDlgTest, TheChosenReceiverIsShownSelectedInChinese) {
    {
        // Changes the record without any window: load, edit through Prop, save. A successful load
        // returns kTsAlertPropRead, a successful save 1.
        CTsAlertSetDlg writer;
        ASSERT_EQ(writer.LoadTsAlertProp("127.0.0.1", web_->port()), kTsAlertPropRead);
        writer.Prop()->smsEnabled = 1;
        writer.Prop()->smsChoice = 1;
        writer.Prop()->smsText = "任务服务器故障";
        ASSERT_EQ(writer.SaveTsAlertProp("127.0.0.1", web_->port()), 1);
    }
    UseLanguage(2052);
    CTsAlertSetDlg dialog;
    Prepare(dialog);
    RunAlertSteps(dialog, {[&](CTsAlertSetDlg& d) {
                               // The stored choice is key 1, and the receiver with that key stands
                               // in row 0.
                               EXPECT_EQ(d.SmsChoices().GetCurSel(), 0);
                               EXPECT_EQ(d.SmsChoices().GetText().str(), "On-call phones");
                               EXPECT_TRUE(Enabled(d, CTsAlertSetDlg::kSmsCombo));
                               EXPECT_EQ(Item(d, CTsAlertSetDlg::kSmsTextEdit), "任务服务器故障");
                           },
                           [&](CTsAlertSetDlg&) { Shot("ts_alert_dialog_zh"); },
                           [](CTsAlertSetDlg& d) { PressCancel(d); }});
    EXPECT_EQ(Stored().smsChoice, 1) << "Cancel stores nothing";
}

TEST_F(TsAlertSetDlgTest, EachRequestIsTriedTwiceBeforeItFails) {
    // With one failure the retry gets through and the call succeeds. With two, both attempts meet
    // the forced status 7, and that status becomes the result.
    const struct {
        const char* what;
        int failures;
        int load;
        int save;
    } cases[] = {
        {"the first attempt fails", 1, kTsAlertPropRead, 1},
        {"both fail", 2, 7, 7},
    };
    for (const auto& c : cases) {
        CTsAlertSetDlg dialog;
        Fault(standins::FaultKind::ForceStatus, "GetTsAlertProp", c.failures, 7);
        EXPECT_EQ(dialog.LoadTsAlertProp("127.0.0.1", web_->port()), c.load) << c.what;
        // In the second case the load before this has failed, yet the save still sends its
        // requests and returns 7. Refusing a record that was not loaded is left to the OK button,
        // not to SaveTsAlertProp.
        Fault(standins::FaultKind::ForceStatus, "SaveTsAlertProp", c.failures, 7);
        EXPECT_EQ(dialog.SaveTsAlertProp("127.0.0.1", web_->port()), c.save) << c.what;
    }
}

TEST_F(TsAlertSetDlgTest, FetchResultsByWhatTheServerAnswers) {
    const std::vector<std::uint8_t> whole = PackTsAlertProp(TsAlertProp());
    // The first 12 bytes of a packed default record. Building the string from iterators keeps zero
    // bytes, which a C string would end at.
    const std::string cut(whole.begin(), whole.begin() + 12);
    const struct {
        const char* what;
        std::string reply;
        int result;
        // Also the number of replies armed, so it must match exactly: one too few lets the retry
        // reach the real record, one too many answers the next case.
        int attempts;  // an answer "ok..=" is not asked again
    } cases[] = {
        {"a cut record", "ok..=" + cut, kTsAlertPropCutOff, 1},
        {"no payload", "ok..=", 0, 1},
        {"an error", "error=42", 42, 2},
        {"another answer", "fine", 0, 2},
    };
    for (const auto& c : cases) {
        Fault(standins::FaultKind::ScriptedReply, "GetTsAlertProp", c.attempts, 0, c.reply);
        CTsAlertSetDlg dialog;
        EXPECT_EQ(dialog.LoadTsAlertProp("127.0.0.1", web_->port()), c.result) << c.what;
    }
    // With the pool gone the call returns 0 without a request. The pool is built again below so
    // that TearDown finds what it expects to free.
    FreeWebHandlePool();  // no handle to be had
    CTsAlertSetDlg dialog;
    EXPECT_EQ(dialog.LoadTsAlertProp("127.0.0.1", web_->port()), 0);
    InitWebHandlePool();
    CreateWebHandles();
}

TEST_F(TsAlertSetDlgTest, AFailedFetchShowsDefaultsAndOkIsRefused) {
    // Two faults are needed, since the load made on opening the dialog tries twice; a single one
    // would be hidden by the retry.
    Fault(standins::FaultKind::ForceStatus, "GetTsAlertProp", 2, 3);
    CTsAlertSetDlg dialog;
    Prepare(dialog);
    const INT_PTR result = RunAlertSteps(
        dialog,
        {[&](CTsAlertSetDlg& d) {
             EXPECT_FALSE(d.Loaded());
             EXPECT_EQ(::IsDlgButtonChecked(d.m_hWnd, CTsAlertSetDlg::kSoundBox), BST_UNCHECKED);
             EXPECT_EQ(Item(d, CTsAlertSetDlg::kSoundAddressEdit), "127.0.0.1");
             EXPECT_EQ(d.EmailChoices().GetCount(), 0);
             for (int id : {CTsAlertSetDlg::kSoundAddressEdit, CTsAlertSetDlg::kSoundTextEdit,
                            CTsAlertSetDlg::kEmailCombo, CTsAlertSetDlg::kEmailTextEdit,
                            CTsAlertSetDlg::kSmsCombo, CTsAlertSetDlg::kSmsTextEdit})
                 EXPECT_FALSE(Enabled(d, id)) << id;
             PressOk(d);
         },
         [&](CTsAlertSetDlg& d) {
             EXPECT_TRUE(::IsWindow(d.m_hWnd)) << "the dialog stays";
             PressCancel(d);
         }});
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_EQ(notices_, std::vector<std::string>{Text(CTsAlertSetDlg::kNotLoadedText)});
    // The dialog showed the sound box unchecked, so a stored set of defaults would read 0 here.
    EXPECT_EQ(Stored().soundEnabled, 1) << "the sample's record is untouched";
}

TEST_F(TsAlertSetDlgTest, AFailedSaveSaysSoAndTheDialogStays) {
    CTsAlertSetDlg dialog;
    Prepare(dialog);
    const INT_PTR result = RunAlertSteps(
        dialog, {[&](CTsAlertSetDlg& d) {
                     d.SetDlgItemText(CTsAlertSetDlg::kSoundTextEdit, "siren");
                     // Armed inside the step, after the dialog has loaded. The first OK uses up
                     // both faults with its two attempts, so the second OK's save goes through.
                     Fault(standins::FaultKind::ForceStatus, "SaveTsAlertProp", 2, 500);
                     PressOk(d);
                 },
                 [&](CTsAlertSetDlg& d) {
                     ASSERT_TRUE(::IsWindow(d.m_hWnd));
                     EXPECT_EQ(notices_, std::vector<std::string>{Text(34301)});
                     // The text typed in the first step is still in the control, and this OK must
                     // store it without its being typed again.
                     PressOk(d);
                 }});
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(notices_.size(), 1u);
    EXPECT_EQ(Stored().soundText, "siren");
}

}  // namespace ts_alert_set_dlg_test
