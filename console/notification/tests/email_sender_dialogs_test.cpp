// The notification record dialogs (e-mail sender, e-mail and SMS receiver, SMS modem and
// library) and the test dialogs, run modally on the headless screen by script, with their forms'
// checks as tables; the receivers' schedules and the test dialogs against the stand-in data
// server. Each two-size dialog small and large; a test waiting, then answered. Screenshots in
// English and Chinese.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "console/data/named_item_list.h"
#include "console/notification/email.h"
#include "console/notification/email_addr.h"
#include "console/notification/email_receive_dlg.h"
#include "console/notification/email_receiver_form.h"
#include "console/notification/email_send_dlg.h"
#include "console/notification/email_sender_form.h"
#include "console/notification/email_test_dlg.h"
#include "console/notification/notification_page_host.h"
#include "console/notification/receiver_schedules.h"
#include "console/notification/sms.h"
#include "console/notification/sms_com_send_dlg.h"
#include "console/notification/sms_lib_config_dlg.h"
#include "console/notification/sms_library_form.h"
#include "console/notification/sms_modem_form.h"
#include "console/notification/sms_test_dlg.h"
#include "datalane/datalane.h"
#include "platform/resources.h"
#include "standins/data_server.h"
#include "standins/fixture_template.h"
#include "testing/http_test_server.h"
#include "testing/skin/skin_dialog_fixture.h"
#include "testing/test_paths.h"

namespace sender_dialogs_test {

// A refusal is the text id of the notice to show, and 0 means the form is accepted. The first
// missing value decides: with all three fields empty the names are asked for, with the names
// filled the mail server is. The address only has to contain an at sign, so a lone "@" passes
// while "ops" does not.
TEST(EmailSenderFormTest, OkChecksInOrderAndTheEncryptionSetsThePort) {
    const struct {
        const char* names;
        const char* server;
        const char* address;
        int refusal;
    } cases[] = {
        {"", "", "", kTextNoAdminNames},       {"Ops", "", "", kTextNoMailServer},
        {"Ops", "smtp", "ops", kTextNoAtSign}, {"Ops", "smtp", "@", 0},
        {"Ops", "smtp", "ops@example.org", 0},
    };
    for (const auto& c : cases) {
        EmailSenderForm form;
        form.adminNames = c.names;
        form.mailServer = c.server;
        form.senderAddress = c.address;
        EXPECT_EQ(CheckEmailSenderForm(form), c.refusal) << c.names << "/" << c.address;
    }
    // The port comes back as text because it goes straight into an edit field; only the record
    // holds it as a number.
    EXPECT_EQ(PortForEncryption("SSL"), "465");
    EXPECT_EQ(PortForEncryption("TLS"), "587");
    EXPECT_EQ(PortForEncryption("None"), "25");
    // The choice is the row in the encryption list. Several stored spellings share a row: "No" and
    // an empty value select row 0 like "None", and "STARTTLS" selects row 2 like "TLS".
    const struct {
        const char* stored;
        int choice;
    } choices[] = {{"None", 0}, {"No", 0}, {"", 0}, {"SSL", 1}, {"TLS", 2}, {"STARTTLS", 2}};
    for (const auto& c : choices) EXPECT_EQ(EncryptionChoice(c.stored), c.choice) << c.stored;
    // A stored "No" shows as "None" and goes back as "None", never as TLS.
    CEmail sender;
    EmailSenderForm form = EmailSenderForm::FromSender(sender);
    EXPECT_EQ(form.encryption, "None");
    // The port text is cut to its leading whole number on the way into the record, so "1.5" is
    // stored as 1 instead of being refused.
    form.portText = "1.5";
    form.ToSender(sender);
    EXPECT_EQ(sender.m_strEncrption, "None");
    EXPECT_EQ(sender.m_nPort, 1);
}

// A new form already has a port, so the first refusal is about the label. Once the label is
// filled, clearing the port name brings up the second refusal.
TEST(SmsModemFormTest, ANewModemStartsOnCom1AndStopBitsAreStoredAsCodes) {
    SmsModemForm form;
    EXPECT_EQ(CheckSmsModemForm(form), kTextNoModemLabel);
    form.label = "Spare";
    EXPECT_EQ(CheckSmsModemForm(form), 0);
    form.name.clear();
    EXPECT_EQ(CheckSmsModemForm(form), kTextNoModemPort);
    form.name = "COM1";
    CSms modem;
    form.ToModem(modem);
    EXPECT_EQ(modem.m_strName, "COM1");
    EXPECT_EQ(modem.m_strBitsPerSec, "9600");
    EXPECT_EQ(modem.m_strDataBits, "8");
    EXPECT_EQ(modem.m_strParity, "None");
    // Stop bits are shown as a value but stored as a code: "1" on the form becomes "0" in the
    // record, and "1.5" becomes "1". Reading the record without this mapping would show a stored
    // "1" as one stop bit instead of one and a half.
    EXPECT_EQ(modem.m_strStopBits, "0");
    EXPECT_EQ(modem.m_strCode, "0086");
    form.stopBits = "1.5";
    form.ToModem(modem);
    EXPECT_EQ(modem.m_strStopBits, "1");
    // The round trip has to give back what was chosen: "1.5" is stored as "1" and read again as
    // "1.5".
    EXPECT_EQ(SmsModemForm::FromModem(modem).stopBits, "1.5");
    EXPECT_EQ(ModemBitsPerSecond().size(), 18u);
    // A record with nothing filled in must not blank the form: FromModem puts the start value in
    // place of the empty port name.
    CSms empty;
    EXPECT_EQ(SmsModemForm::FromModem(empty).name, "COM1") << "empty members show the start";
}

// Wraps a body in a complete HTTP answer. The length is taken from the body itself, so any text
// can be served, and "Connection: close" makes each request use a connection of its own.
std::string LibraryAnswer(const std::string& body) {
    return "HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(body.size()) +
           "\r\nConnection: close\r\n\r\n" + body;
}

// The rows fill the form by position, so reordering the fields of SmsLibraryForm changes what each
// row tests. The label, the file and the name are all needed and share one refusal; the last
// value, the parameters, is optional and does not make up for a missing name, as the second row
// shows.
TEST(SmsLibraryFormTest, TheNameAndFileAreNeededAndAStoredLibraryIsRead) {
    const struct {
        SmsLibraryForm form;
        int refusal;
    } cases[] = {
        {{"", "Gateway", "gw.dll", "gw", ""}, 0},
        {{"", "Gateway", "gw.dll", "", "p"}, kTextLibraryIncomplete},
        {{"", "", "gw.dll", "gw", ""}, kTextLibraryIncomplete},
        {{"", "Gateway", "", "gw", ""}, kTextLibraryIncomplete},
    };
    for (const auto& c : cases) EXPECT_EQ(CheckSmsLibraryForm(c.form), c.refusal) << c.form.name;

    std::string body;
    // The handler holds the body by reference, so assigning a new text to it changes the next
    // answer without restarting the server.
    tarvex_test::TestHttpServer server(
        [&](const tarvex_test::SeenRequest&) { return LibraryAnswer(body); });
    NamedItemList stored;
    stored.m_nId = 5;
    stored.m_strLabel = "Gateway";
    stored.m_strDllName = "gw.dll";
    stored.m_strName = "gw";
    stored.m_strParam = "port=7890";
    body = stored.Json();
    SmsLibraryForm form;
    // Only the id is set before loading; it selects the record and ends up in the query as "ID=5",
    // which is checked against the path the server saw.
    form.idText = "5";
    ASSERT_TRUE(LoadSmsLibrary("127.0.0.1", server.Port(), form));
    EXPECT_EQ(form.label, "Gateway");
    EXPECT_EQ(form.param, "port=7890");
    EXPECT_EQ(form.idText, "5");
    EXPECT_NE(server.Requests().back().path.find("opt=3&ID=5"), std::string::npos);
    // An answer that arrives but holds no library record still counts as a successful load. The
    // difference shows in the form: the label is empty and the id becomes "-1", so a caller that
    // looks only at the return value cannot tell the two apart.
    body = "<html>no</html>";
    SmsLibraryForm odd;
    odd.idText = "5";
    ASSERT_TRUE(LoadSmsLibrary("127.0.0.1", server.Port(), odd));
    EXPECT_EQ(odd.label, "");
    EXPECT_EQ(odd.idText, "-1") << "not a library record";
    // Without a connection the load returns false and leaves the form alone, so values already in
    // it survive. This differs from the odd answer above, which resets the id.
    SmsLibraryForm unreachable;
    unreachable.idText = "5";
    unreachable.label = "kept";
    EXPECT_FALSE(LoadSmsLibrary("127.0.0.1", 1, unreachable));
    EXPECT_EQ(unreachable.label, "kept");
}

// Texts from the text module the dialogs are loaded from; notices recorded.
class DialogHost : public NotificationPageHost {
public:
    // Records the notice and returns at once without opening a window. A real message box would
    // start a modal loop of its own and hold up the script. The order of the ids is kept, since
    // the tests compare the whole list.
    int ShowNotice(int textId, int, int) override {
        notices.push_back(textId);
        return 1;
    }
    // The text is looked up in the language of the current thread, so an expected text has to be
    // fetched before the locale is switched back. The buffer starts zeroed, which makes an unknown
    // id an empty string; texts longer than 511 bytes are cut.
    std::string Text(int id) override {
        char buffer[512] = {};
        LoadStringA(AfxGetResourceHandle(), static_cast<UINT>(id), buffer, sizeof buffer);
        return buffer;
    }
    std::vector<std::pair<int, std::string>> UserNames() override { return users; }
    std::vector<int> notices;
    // The accounts offered to a receiver dialog, as id and name. A test fills them before it
    // constructs the dialog.
    std::vector<std::pair<int, std::string>> users;
};

// A step returns whether the script goes on to the next one; a step that waits for something
// returns false and runs again at the next idle moment (the loop sleeps until a message comes).
using Step = std::function<bool(CDialog&)>;

// DoModal does not return until the dialog ends, so a test cannot act on it from outside. A modal
// dialog sends WM_ENTERIDLE to its owner each time its message queue runs empty, and this owner
// uses that moment to run one step of the script from inside the loop.
class ScriptedOwner : public CWnd {
public:
    std::vector<Step> m_steps;
    std::size_t m_next = 0;
    // Counts the tries of the current step, not of the whole script; it goes back to 0 when a step
    // succeeds.
    int m_nRepeats = 0;

protected:
    LRESULT OnEnterIdle(WPARAM reason, LPARAM dialog) {
        // Menus send the same message while they wait, with another reason; steps are meant for
        // dialogs only.
        if (reason != MSGF_DIALOGBOX) return 0;
        // The message carries a window handle. Looking it up in the permanent map gives the test's
        // own dialog object, or null if the window has none, whereas a temporary wrapper would
        // fail the cast.
        auto* wnd =
            dynamic_cast<CDialog*>(CWnd::FromHandlePermanent(reinterpret_cast<HWND>(dialog)));
        if (wnd == nullptr) return 0;
        // Ends a script that has run out or is stuck, so a test fails instead of hanging. A
        // waiting step runs at most 2000 times: the count is raised before the comparison, and the
        // try that makes it 2001 closes the dialog. The IDABORT result differs from IDOK, so a
        // test that expects a confirmed dialog notices.
        if (m_next >= m_steps.size() || ++m_nRepeats > 2000) {
            ::EndDialog(wnd->m_hWnd, IDABORT);
            return 0;
        }
        // At most one step runs per idle moment, so the messages a step causes are handled before
        // the next step looks at the result.
        if (m_steps[m_next](*wnd)) {
            ++m_next;
            m_nRepeats = 0;
            // The next step runs at the next idle moment, whatever this one left in the queue.
            if (::IsWindow(wnd->m_hWnd)) wnd->PostMessage(WM_NULL, 0, 0);
        }
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(ScriptedOwner, CWnd)
ON_MESSAGE(WM_ENTERIDLE, OnEnterIdle)
END_MESSAGE_MAP()

// The stand-in data server (for the test dialog's queues), fresh per test.
class DataServerBase : public ::testing::Test {
protected:
    // Starts a server on its own copy of the fixtures, so whatever a test writes stays out of the
    // source tree. The directory name joins the process id and the test name, which keeps test
    // processes running side by side apart, and a leftover of the same name is removed first. The
    // client functions get their port only after Start, when the server knows it.
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() /
               ("tarvex-sender-dialogs-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir_);
        standins::DataServerOptions options;
        options.data_dir = dir_.string();
        std::string error;
        ASSERT_TRUE(standins::CopyFixtureTemplate(tarvex_test::SourcePath("standins/fixtures"),
                                                  options.data_dir, &error))
            << error;
        data_ = std::make_unique<standins::DataServer>(options);
        ASSERT_TRUE(data_->Start(&error)) << error;
        SetServerPort(data_->port());
        SetTimeout(5);
    }
    void TearDown() override {
        // The server goes first because it works in the directory that is deleted next. The
        // removal takes an error code so that a failure there does not throw out of the teardown.
        data_.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    std::filesystem::path dir_;
    std::unique_ptr<standins::DataServer> data_;
};

// Joins the headless screen with the data server and adds the scripted owner, so a test can
// construct a dialog, hand over its steps and look at the form once the dialog has closed.
class SenderDialogsTest : public SkinDialogFixture<DataServerBase> {
protected:
    SenderDialogsTest() : SkinDialogFixture(800, 640, "artefacts/console-notification") {}
    void SetUp() override {
        SkinDialogFixture::SetUp();
        // The dialogs take their texts, notices and accounts from this host, so it has to be in
        // place before one is constructed. The pointer refers to a member of the fixture and is
        // taken back in TearDown.
        SetNotificationPageHost(&host);
        // The owner needs a real window to receive the idle messages, but it is a one-pixel popup
        // that is not shown, so it stays out of the screenshots.
        ASSERT_TRUE(owner.CreateEx(0, nullptr, "owner", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr));
    }
    void TearDown() override {
        // Undoes SetUp in reverse order: the owner window is destroyed while the base fixture's
        // screen still exists.
        owner.DestroyWindow();
        SetNotificationPageHost(nullptr);
        SkinDialogFixture::TearDown();
    }
    // Loads the script, rewinds it and blocks until the dialog closes. Because of that the steps
    // may capture a test's local variables by reference. A script that does not close the dialog
    // itself is ended by the owner, and the result is then IDABORT.
    INT_PTR Run(CDialog& dialog, std::vector<Step> steps) {
        owner.m_steps = std::move(steps);
        owner.m_next = 0;
        return dialog.DoModal();
    }
    // Sends a mouse click to the middle of the control through the screen, not a command to the
    // dialog. The control therefore has to be visible and enabled: a click on a greyed OK does
    // nothing.
    Step Click(int id) {
        return [this, id](CDialog& d) {
            CRect r;
            d.GetDlgItem(id)->GetWindowRect(&r);
            display_->Click(r.CenterPoint().x, r.CenterPoint().y);
            return true;
        };
    }
    // Replaces the whole text of the field in one go. The step keeps only the pointer to the text,
    // so it has to stay valid until the script has run; string literals do.
    static Step Type(int id, const char* text) {
        return [id, text](CDialog& d) {
            d.SetDlgItemText(id, text);
            d.PostMessage(WM_NULL, 0, 0);
            return true;
        };
    }
    // CB_SETCURSEL moves the selection without telling the parent, so the step sends the
    // CBN_SELCHANGE command itself. Without it the dialog would not react and the port would stay
    // as it was.
    static Step Choose(int row) {
        return [row](CDialog& d) {
            CWnd* combo = d.GetDlgItem(CEmailSendDlg::kEncryption);
            combo->SendMessage(CB_SETCURSEL, static_cast<WPARAM>(row), 0);
            d.SendMessage(WM_COMMAND, MAKEWPARAM(CEmailSendDlg::kEncryption, CBN_SELCHANGE),
                          reinterpret_cast<LPARAM>(combo->m_hWnd));
            return true;
        };
    }
    static std::string TextOf(CDialog& d, int id) {
        CString text;
        d.GetDlgItemText(id, text);
        return text.GetString();
    }
    // The shown item of a drop-down list.
    static std::string ComboText(CDialog& d, int id) {
        auto* combo =
            dynamic_cast<CDSComboBox*>(CWnd::FromHandlePermanent(d.GetDlgItem(id)->m_hWnd));
        // With nothing selected the current row is -1, and the result is an empty string instead
        // of a read at an invalid row.
        if (!combo || combo->GetCurSel() < 0) return std::string();
        CString text;
        combo->GetLBText(combo->GetCurSel(), text);
        return text.GetString();
    }
    DialogHost host;
    ScriptedOwner owner;
};

TEST_F(SenderDialogsTest, TheEncryptionSetsThePortAndOkRefusesInOrder) {
    EmailSenderForm form;
    CEmailSendDlg dialog(form, host.Text(CEmailSendDlg::kTextAddTitle), false, &owner);
    std::string port465, port25, okCaption;
    // The script first types port 2525, which choosing SSL replaces with 465 and choosing None
    // with 25. Then each OK is refused for the next missing value and that value is typed in. SSL
    // is chosen once more before the last OK, so the confirmed form carries port 465.
    const INT_PTR result =
        Run(dialog, {[&](CDialog& d) {
                         okCaption = TextOf(d, IDOK);
                         d.SetDlgItemText(CEmailSendDlg::kPort, "2525");
                         return true;
                     },
                     Choose(1),
                     [&](CDialog& d) {
                         port465 = TextOf(d, CEmailSendDlg::kPort);
                         return true;
                     },
                     Choose(0),
                     [&](CDialog& d) {
                         port25 = TextOf(d, CEmailSendDlg::kPort);
                         return true;
                     },
                     Click(IDOK), Type(CEmailSendDlg::kAdminNames, "Ops"), Click(IDOK),
                     Type(CEmailSendDlg::kMailServer, "127.0.0.1"), Click(IDOK),
                     Type(CEmailSendDlg::kSenderAddress, "@"), Choose(1), Click(IDOK)});
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(port465, "465") << "SSL sets its port over what was typed";
    EXPECT_EQ(port25, "25");
    EXPECT_EQ(okCaption, host.Text(34430)) << "an add dialog's OK";
    // Four clicks on OK give three notices: names, mail server, at sign. Comparing the whole list
    // also shows that the accepted click gave none.
    EXPECT_EQ(host.notices, (std::vector<int>{33674, 33948, 32916}));
    EXPECT_EQ(form.adminNames, "Ops");
    EXPECT_EQ(form.senderAddress, "@") << "only the at sign is looked for";
    EXPECT_EQ(form.encryption, "SSL");
    EXPECT_EQ(form.portText, "465");
}

TEST_F(SenderDialogsTest, AnEditShowsTheSenderAndReadOnlyCannotBeConfirmed) {
    CEmail stored;
    stored.m_strAdminNames = "Night shift";
    stored.m_strEmailAddr = "night@example.org";
    stored.m_strServerAddr = "127.0.0.1";
    stored.m_strPassword = "secret";
    stored.m_nPort = 465;
    stored.m_strEncrption = "SSL";
    // 1033 is English (United States) and 2052 is Chinese (China). The locale is set before the
    // title is fetched and the dialog constructed, so both come out in that language.
    for (LCID locale : {1033u, 2052u}) {
        SetThreadLocale(locale);
        EmailSenderForm form = EmailSenderForm::FromSender(stored);
        CEmailSendDlg dialog(form, host.Text(CEmailSendDlg::kTextEditTitle), true, &owner);
        std::string okCaption;
        // Starts as TRUE, the opposite of what is expected, so a step that did not run cannot pass
        // for a disabled button.
        BOOL okEnabled = TRUE;
        Run(dialog, {[&](CDialog& d) {
                         okCaption = TextOf(d, IDOK);
                         okEnabled = d.GetDlgItem(IDOK)->IsWindowEnabled();
                         // The focus is set one step before the screenshot, which gives the dialog
                         // an idle moment in between to draw it.
                         d.GetDlgItem(CEmailSendDlg::kAdminNames)->SetFocus();
                         return true;
                     },
                     [&](CDialog& d) {
                         Shot(locale == 1033 ? "email-sender-edit-en" : "email-sender-edit-zh");
                         d.EndDialog(IDCANCEL);
                         return true;
                     }});
        EXPECT_EQ(okCaption, host.Text(33158));
        EXPECT_FALSE(okEnabled);
        EXPECT_EQ(form.adminNames, "Night shift") << "cancelled: the form as it was";
    }
    // The locale belongs to the thread and outlives the test, so it is put back to English for
    // whatever runs next.
    SetThreadLocale(1033);
}

TEST_F(SenderDialogsTest, ANewModemDialogShowsTheStartValues) {
    for (LCID locale : {1033u, 2052u}) {
        SetThreadLocale(locale);
        SmsModemForm form;
        CSmsComSendDlg dialog(form, host.Text(CSmsComSendDlg::kTextAddTitle), false, &owner);
        std::vector<std::string> shown;
        std::string okCaption;
        // The first click on OK is refused because a new modem has no label, which gives the
        // single notice expected below; the second goes through with the label typed in.
        const INT_PTR result =
            Run(dialog, {[&](CDialog& d) {
                             // The order of these ids has to match the expected values below:
                             // port, speed, data bits, parity, stop bits, code.
                             for (int id : {CSmsComSendDlg::kPort, CSmsComSendDlg::kBitsPerSecond,
                                            CSmsComSendDlg::kDataBits, CSmsComSendDlg::kParity,
                                            CSmsComSendDlg::kStopBits, CSmsComSendDlg::kCode})
                                 shown.push_back(ComboText(d, id));
                             okCaption = TextOf(d, IDOK);
                             Shot(locale == 1033 ? "sms-modem-new-en" : "sms-modem-new-zh");
                             return true;
                         },
                         Click(IDOK), Type(CSmsComSendDlg::kLabel, "Spare"), Click(IDOK)});
        EXPECT_EQ(result, IDOK);
        EXPECT_EQ(shown, (std::vector<std::string>{"COM1", "9600", "8", "None", "1", "0086"}));
        EXPECT_EQ(okCaption, host.Text(34430));
        EXPECT_EQ(form.label, "Spare");
        EXPECT_EQ(form.name, "COM1");
        EXPECT_EQ(host.notices, std::vector<int>{34679});
        // The host lives through both languages, so the notice of the first pass is removed;
        // otherwise the second pass would find two.
        host.notices.clear();
    }
    SetThreadLocale(1033);
}

TEST_F(SenderDialogsTest, ALibraryEditLoadsTheStoredLibrary) {
    NamedItemList stored;
    stored.m_nId = 5;
    stored.m_strLabel = "SMS gateway";
    stored.m_strDllName = "SmsGateway.dll";
    stored.m_strName = "gateway";
    stored.m_strParam = "host=127.0.0.1;port=7890";
    const std::string body = stored.Json();
    tarvex_test::TestHttpServer server(
        [&](const tarvex_test::SeenRequest&) { return LibraryAnswer(body); });
    for (LCID locale : {1033u, 2052u}) {
        SetThreadLocale(locale);
        SmsLibraryForm form;
        // The form holds nothing but the id, so the file name the dialog shows can only have come
        // from the server. The second pass, in Chinese, opens the same record read-only.
        form.idText = "5";
        CSmsLibConfigDlg dialog(form, true, locale == 2052u, "127.0.0.1", server.Port(), &owner);
        std::string shownName, okCaption;
        BOOL okEnabled = FALSE;
        Run(dialog, {[&](CDialog& d) {
                         shownName = TextOf(d, CSmsLibConfigDlg::kDllName);
                         okCaption = TextOf(d, IDOK);
                         okEnabled = d.GetDlgItem(IDOK)->IsWindowEnabled();
                         Shot(locale == 1033 ? "sms-library-edit-en" : "sms-library-edit-zh");
                         return true;
                     },
                     Click(IDOK)});
        EXPECT_EQ(shownName, "SmsGateway.dll");
        EXPECT_EQ(okCaption, host.Text(33158));
        EXPECT_EQ(okEnabled, locale == 1033u) << "read-only: OK disabled";
        // Only the English pass can confirm. In the read-only pass the click on the disabled OK
        // has no effect, the script runs out and the owner closes the dialog, so the form is not
        // compared.
        if (locale == 1033u) {
            EXPECT_EQ(form.label, "SMS gateway");
        }
    }
    SetThreadLocale(1033);
}

// The script plays both sides: it presses Send as the user, looks at the waiting state, answers on
// the reply queue in place of the alert service and then waits until the answer shows up in the
// dialog.
TEST_F(SenderDialogsTest, ATestWaitsThenShowsTheAnswer) {
    for (LCID locale : {1033u, 2052u}) {
        SetThreadLocale(locale);
        const std::string tag = locale == 1033 ? "en" : "zh";
        CEmailTestDlg dialog("127.0.0.1", 1, "ops@example.org", "{G}", {}, &owner);
        std::string waiting, answer;
        BOOL sendEnabled = TRUE;
        Run(dialog, {Click(CEmailTestDlg::kSend),
                     [&](CDialog& d) {
                         // The timer message is sent by hand so the test need not wait for real
                         // ticks. Each one adds a dot, so two of them turn the waiting text into
                         // the same text with ".." behind it.
                         d.SendMessage(WM_TIMER, CEmailTestDlg::kWaitTimer, 0);
                         d.SendMessage(WM_TIMER, CEmailTestDlg::kWaitTimer, 0);
                         waiting = TextOf(d, CEmailTestDlg::kAnswer);
                         sendEnabled = d.GetDlgItem(CEmailTestDlg::kSend)->IsWindowEnabled();
                         Shot("email-test-waiting-" + tag);
                         return true;
                     },
                     [&](CDialog&) {
                         // The alert service answers on the reply queue.
                         void* reply = reinterpret_cast<void*>(-1);
                         // The name of the reply queue is read from the running exchange, because
                         // the dialog listens only there. If the queue cannot be opened the script
                         // still goes on; the next step then does not see the answer, and the test
                         // fails on the comparison after the run.
                         if (OpenMQ("127.0.0.1", dialog.Exchange()->GetReplyQueueName(), "", reply,
                                    1, 4) != 1)
                             return true;
                         vorn::VariableData body;
                         body.SetString("Sent with admin\r\nto ops@example.org");
                         PushMQMessage(reply, body, "EmailTest", 1);
                         CloseZQHandle(reply);
                         return true;
                     },
                     [&](CDialog& d) {
                         // Returns false until the answer has arrived, so it is tried again at
                         // later idle moments. The line break in the message is shown as a full
                         // stop: "admin\r\nto" becomes "admin.to".
                         answer = TextOf(d, CEmailTestDlg::kAnswer);
                         return answer == "Sent with admin.to ops@example.org";
                     },
                     [&](CDialog& d) {
                         Shot("email-test-answered-" + tag);
                         d.EndDialog(IDCANCEL);
                         return true;
                     }});
        EXPECT_EQ(waiting, host.Text(34650) + "..");
        EXPECT_FALSE(sendEnabled) << "one test at a time";
        EXPECT_EQ(answer, "Sent with admin.to ops@example.org");
    }
    SetThreadLocale(1033);
}

TEST_F(SenderDialogsTest, ClosingMidWaitEndsTheWait) {
    CEmailTestDlg dialog("127.0.0.1", 1, "ops@example.org", "{G}", {}, &owner);
    std::string queue;
    Run(dialog, {Click(CEmailTestDlg::kSend), [&](CDialog& d) {
                     // The exchange exists only while the dialog waits, so its queue name has to
                     // be read before the window is closed.
                     queue = dialog.Exchange()->GetReplyQueueName();
                     d.EndDialog(IDCANCEL);
                     return true;
                 }});
    EXPECT_EQ(dialog.Exchange(), nullptr) << "the wait ended with the window";
    // A queue name shows that a wait had really begun. Without this check, the null exchange above
    // could also mean that Send had done nothing.
    EXPECT_FALSE(queue.empty());
}

TEST_F(SenderDialogsTest, AModemTestSaysItIsAModemAndWaitsForItsAnswer) {
    CSmsTestDlg dialog("127.0.0.1", 3, "com", "{G}", {}, &owner);
    std::string answer;
    // Kept outside the script because the step only collects the request; its bytes are checked
    // after the dialog has closed.
    vorn::VariableData request;
    Run(dialog, {Type(CSmsTestDlg::kPhone, "13800000001"), Click(CSmsTestDlg::kSend),
                 [&](CDialog&) {
                     void* queue = reinterpret_cast<void*>(-1);
                     std::string label;
                     std::int64_t time = 0;
                     // Takes the request the dialog has just sent from the alert service's queue.
                     // The data server is new for each test, so no request from an earlier test
                     // can be waiting there.
                     if (OpenMQ("127.0.0.1", "alertmq", "", queue, 1, 4) == 1)
                         PopMQMessage(queue, request, label, time, 0);
                     CloseZQHandle(queue);
                     void* reply = reinterpret_cast<void*>(-1);
                     // Answers as the service would, on the queue this one dialog waits on.
                     if (OpenMQ("127.0.0.1", dialog.Exchange()->GetReplyQueueName(), "", reply, 1,
                                4) == 1) {
                         vorn::VariableData body;
                         body.SetString("Sent through Rack modem\r\nto 13800000001");
                         PushMQMessage(reply, body, "SmsSend", 1);
                     }
                     CloseZQHandle(reply);
                     return true;
                 },
                 [&](CDialog& d) {
                     answer = TextOf(d, CSmsTestDlg::kAnswer);
                     return answer == "Sent through Rack modem.to 13800000001";
                 },
                 [&](CDialog& d) {
                     Shot("sms-test-answered-en");
                     d.EndDialog(IDCANCEL);
                     return true;
                 }});
    // The request is a block of fixed fields, and the offsets read below are multiples of 1024.
    // The length is asserted first, so a missing or short request stops the test before anything
    // is read from it. The "3" at 1024 is the number the dialog was constructed with.
    ASSERT_EQ(request.GetBinaryLength(), 7168);
    const char* bytes = reinterpret_cast<const char*>(request.GetBinaryData());
    EXPECT_STREQ(bytes + 1024, "3");
    EXPECT_STREQ(bytes + 3072, "0") << "a modem's test carries 0";
    EXPECT_STREQ(bytes + 4096, "13800000001");
    EXPECT_EQ(answer, "Sent through Rack modem.to 13800000001");
}

// The name is checked first, then the addresses, and an at sign is looked for only on an e-mail
// receiver. The kind also decides which text reports empty addresses. No row sets a schedule and
// some are still accepted: a missing schedule is found by the dialog's Accept, not by this check.
TEST(EmailReceiverFormTest, OkChecksInOrderForBothKinds) {
    const struct {
        bool sms;
        const char* name;
        const char* addresses;
        std::vector<int> users;
        int refusal;
    } cases[] = {
        {false, "", "", {}, kTextNoReceiverName},
        {false, "Team", "", {1, 2}, kTextNoEmailAddresses},  // ticked users are not enough
        {true, "Phones", "", {1}, kTextNoSmsNumbers},
        {false, "Team", "dc.example.org", {}, kTextNoReceiverAtSign},
        {false, "Team", "a@example.org;b@example.org", {}, 0},  // one text, one at sign looked for
        {false, "Team", "@", {}, 0},
        {true, "Phones", "not a number", {}, 0},  // numbers are only needed, not checked
    };
    for (const auto& c : cases) {
        EmailReceiverForm form;
        form.name = c.name;
        form.addresses = c.addresses;
        form.userIds = c.users;
        EXPECT_EQ(CheckEmailReceiverForm(form, c.sms), c.refusal) << c.name << "/" << c.addresses;
    }
}

// ToReceiver writes over an existing record instead of building a new one, which is how the id 5
// survives. The kind comes from the flag and not from the record: false turns the stored "sms"
// into "email". The ticked users replace the old list, so an empty selection empties it.
TEST(EmailReceiverFormTest, TheValuesBecomeAReceiverOfTheKindAndKeepItsId) {
    CEmailAddr stored;
    stored.m_nId = 5;
    stored.m_strName = "On-call phones";
    stored.m_userIds = {1, 2};
    stored.m_nSchId = 1;
    stored.m_strSchedule = "Office hours";
    stored.m_strKind = "sms";
    stored.m_strTpl = "SmsTpl";
    EmailReceiverForm form = EmailReceiverForm::FromReceiver(stored);
    EXPECT_EQ(form.userIds, (std::vector<int>{1, 2}));
    EXPECT_EQ(form.scheduleId, 1);
    form.userIds.clear();  // every user unticked
    form.name = "Data centre";
    form.scheduleId = 2;
    form.scheduleText = "Nights";
    form.ToReceiver(stored, false, "10.0.0.1", "EmailTpl");
    EXPECT_EQ(stored.m_nId, 5);
    EXPECT_TRUE(stored.m_userIds.empty());
    EXPECT_EQ(stored.m_strName, "Data centre");
    EXPECT_EQ(stored.m_strKind, "email");
    EXPECT_EQ(stored.m_strTpl, "EmailTpl");
    EXPECT_EQ(stored.m_strServer, "10.0.0.1");
    EXPECT_EQ(stored.m_nSchId, 2);
    EXPECT_EQ(stored.m_strSchedule, "Nights");
}

using ReceiverSchedulesTest = DataServerBase;

TEST_F(ReceiverSchedulesTest, OnlyWeeklyPlansAreOffered) {
    std::vector<ReceiverSchedule> schedules;
    ASSERT_TRUE(ReadReceiverSchedules("127.0.0.1", schedules));
    // Schedule_2 and Schedule_3 are of no type 2, Schedule_5 of type 1; Holidays is no schedule.
    ASSERT_EQ(schedules.size(), 2u);
    EXPECT_EQ(schedules[0].id, 2);
    EXPECT_EQ(schedules[0].label, "Office hours");
    EXPECT_EQ(schedules[1].id, 4);
    EXPECT_EQ(schedules[1].label, "Around the clock");
    // With the server gone the read fails and also empties the list, so the two schedules from the
    // first read cannot be taken for a current answer.
    data_.reset();
    EXPECT_FALSE(ReadReceiverSchedules("127.0.0.1", schedules));
    EXPECT_TRUE(schedules.empty());
}

// A step that writes into a field of one of the receiver dialog's pages.
Step PageType(CWnd& page, int id, const char* text) {
    // The field belongs to the page's window and not to the dialog, so Type would not find it. The
    // page is held by reference: its object exists once the dialog is constructed, but its window
    // only while the script runs.
    return [&page, id, text](CDialog& d) {
        page.SetDlgItemText(id, text);
        d.PostMessage(WM_NULL, 0, 0);
        return true;
    };
}

TEST_F(SenderDialogsTest, AReceiverNeedsANameAddressesAndASchedule) {
    host.users = {{1, "admin"}, {2, "operator"}, {3, "guest"}};
    EmailReceiverForm form;
    CEmailReceiveDlg dialog(form, false, host.Text(CEmailReceiveDlg::kTextAddEmailTitle),
                            "127.0.0.1", false, &owner);
    // Taking the page before Run is fine as long as only steps touch its controls.
    CEmailBaseSetDlg& base = dialog.BasePage();
    std::string okCaption;
    // Each OK is refused for one reason more: no name, then no addresses although a user is
    // ticked, then addresses without an at sign. The fourth OK confirms two addresses written as
    // one text.
    const INT_PTR result =
        Run(dialog, {[&](CDialog& d) {
                         okCaption = TextOf(d, IDOK);
                         return true;
                     },
                     Click(IDOK), PageType(base, CEmailBaseSetDlg::kName, "Data centre"),
                     [&](CDialog&) {
                         // The operator ticks the second account.
                         CDSTreeCtrl& users = base.UsersTree();
                         // The accounts are the top-level items in the order the host gave them,
                         // so the item after the root is "operator". The form receives the
                         // account's id 2, not its row.
                         users.SetCheck(users.GetRootItem()->pNext, TRUE);
                         return true;
                     },
                     Click(IDOK), PageType(base, CEmailBaseSetDlg::kAddresses, "dc.example.org"),
                     Click(IDOK),
                     PageType(base, CEmailBaseSetDlg::kAddresses, "dc@example.org;ops@example.org"),
                     Click(IDOK)});
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(okCaption, host.Text(34430)) << "an add dialog's OK";
    EXPECT_EQ(host.notices, (std::vector<int>{34697, 33303, 32804}));
    EXPECT_EQ(form.name, "Data centre");
    EXPECT_EQ(form.addresses, "dc@example.org;ops@example.org");
    EXPECT_EQ(form.userIds, std::vector<int>{2});
    // No step picks a schedule, so the dialog has preselected the first one offered, "Office
    // hours" with id 2.
    EXPECT_TRUE(form.scheduleChosen);
    EXPECT_EQ(form.scheduleId, 2);
    EXPECT_EQ(form.scheduleText, "Office hours");
}

TEST_F(SenderDialogsTest, WithoutAServerNoScheduleIsOfferedAndOkSaysNothing) {
    EmailReceiverForm form;
    // Name and addresses are filled in, so the schedule is the only thing that can keep OK from
    // closing the dialog.
    form.name = "Data centre";
    form.addresses = "dc@example.org";
    CEmailReceiveDlg dialog(form, false, host.Text(CEmailReceiveDlg::kTextAddEmailTitle), "", false,
                            &owner);
    // Set only by the step after the click. If OK had closed the dialog, that step would not run
    // and the flag would stay false.
    bool stillOpen = false;
    Run(dialog, {Click(IDOK), [&](CDialog& d) {
                     stillOpen = ::IsWindow(d.m_hWnd) != FALSE;
                     d.EndDialog(IDCANCEL);
                     return true;
                 }});
    EXPECT_TRUE(stillOpen) << "OK without a schedule keeps the dialog open";
    EXPECT_TRUE(host.notices.empty()) << "and says nothing";
    // The missing schedule has a result of its own instead of a text id, which is why OK has no
    // notice to show.
    EXPECT_EQ(dialog.Accept(form), CEmailReceiveDlg::kNoSchedule);
}

TEST_F(SenderDialogsTest, AnSmsReceiverEditShowsItsValuesAndReadOnlyCannotBeConfirmed) {
    host.users = {{1, "admin"}, {2, "operator"}};
    CEmailAddr stored;
    stored.m_nId = 1;
    stored.m_strKind = "sms";
    stored.m_strName = "On-call phones";
    stored.m_strAddresses = "13800000001;13800000002";
    stored.m_strDes = "The on-call rota";
    stored.m_userIds = {1};
    stored.m_nSchId = 2;
    for (LCID locale : {1033u, 2052u}) {
        SetThreadLocale(locale);
        const std::string tag = locale == 1033 ? "en" : "zh";
        // Cleared per language so that the check for no notices speaks for this pass alone.
        host.notices.clear();
        EmailReceiverForm form = EmailReceiverForm::FromReceiver(stored);
        CEmailReceiveDlg dialog(form, true, host.Text(CEmailReceiveDlg::kTextEditSmsTitle),
                                "127.0.0.1", true, &owner);
        std::string label, okCaption, schedule;
        BOOL okEnabled = TRUE;
        std::vector<bool> ticked;
        Run(dialog, {[&](CDialog& d) {
                         label = TextOf(dialog.BasePage(), CEmailBaseSetDlg::kAddressLabel);
                         okCaption = TextOf(d, IDOK);
                         okEnabled = d.GetDlgItem(IDOK)->IsWindowEnabled();
                         // Walks the top-level items only, as the accounts have no levels. With
                         // user 1 stored and accounts 1 and 2 offered, the ticks read true, false.
                         for (auto* item = dialog.BasePage().UsersTree().GetRootItem(); item;
                              item = item->pNext)
                             ticked.push_back((item->dwState & DSTIS_CHECKED) != 0);
                         // The schedule is read while the first page is still in front, so the
                         // controls of the advanced page have to exist before that page is first
                         // shown.
                         schedule =
                             ComboText(dialog.AdvancedPage(), CEmailAdvancedSetDlg::kSchedule);
                         return true;
                     },
                     Click(kDialogDetailsBox),
                     [&](CDialog&) {
                         dialog.BasePage().GetDlgItem(CEmailBaseSetDlg::kAddresses)->SetFocus();
                         return true;
                     },
                     [&](CDialog&) {
                         Shot("sms-receiver-edit-" + tag);
                         // The page is switched after the first screenshot, and the second is left
                         // to the next step, when the new page has been drawn.
                         dialog.Sheet().SetActivePage(1);
                         return true;
                     },
                     [&](CDialog& d) {
                         Shot("sms-receiver-edit-advanced-" + tag);
                         d.EndDialog(IDCANCEL);
                         return true;
                     }});
        EXPECT_EQ(label, host.Text(33740)) << "the numbers' label on an SMS receiver";
        EXPECT_EQ(okCaption, host.Text(33158));
        EXPECT_FALSE(okEnabled);
        EXPECT_EQ(ticked, (std::vector<bool>{true, false}));
        EXPECT_EQ(schedule, "Office hours");
        EXPECT_TRUE(host.notices.empty());
        EXPECT_EQ(form.name, "On-call phones") << "cancelled: the form as it was";
    }
    SetThreadLocale(1033);
}

// Where a child lies in its dialog's client area.
CRect ChildRect(CWnd& dialog, int id) {
    CRect r;
    // The control's position comes in screen coordinates and is converted, so that its edges can
    // be compared directly with the height of the dialog's client area. The control has to exist
    // in the dialog.
    dialog.GetDlgItem(id)->GetWindowRect(&r);
    dialog.ScreenToClient(&r);
    return r;
}

// Opens each of the five dialogs in both languages, measures it small, ticks the details box and
// measures it again. The hints are not hidden in the small size; the window simply ends above
// them, so the checks compare positions and not visibility.
TEST_F(SenderDialogsTest, TwoSizeDialogsOpenSmallAndTheBoxShowsTheHints) {
    host.users = {{1, "admin"}, {2, "operator"}};
    const char* names[] = {"email-sender", "email-receiver", "sms-modem", "sms-library",
                           "sms-test"};
    for (LCID locale : {1033u, 2052u}) {
        SetThreadLocale(locale);
        const std::string tag = locale == 1033 ? "-en" : "-zh";
        for (int which = 0; which < 5; ++which) {
            SCOPED_TRACE(names[which] + tag);
            // The forms are declared before the dialog pointer and are therefore destroyed after
            // it, so a dialog does not outlive the form it was given.
            EmailSenderForm sender;
            EmailReceiverForm receiver;
            SmsModemForm modem;
            SmsLibraryForm library;
            std::unique_ptr<CDSDialog> dialog;
            // The base class pointer is enough to run a dialog, but DetailSizes is called on the
            // concrete type, so each case captures its own pointer. The function may be called
            // only while the dialog object exists.
            std::function<DialogDetailSizes()> sizes;
            int lastButton = IDOK;  // the lowest control the small size still shows
            switch (which) {
                case 0: {
                    auto* d = new CEmailSendDlg(sender, host.Text(33374), false, &owner);
                    sizes = [d] { return d->DetailSizes(); };
                    dialog.reset(d);
                    break;
                }
                case 1: {
                    auto* d = new CEmailReceiveDlg(receiver, false, host.Text(32827), "127.0.0.1",
                                                   false, &owner);
                    sizes = [d] { return d->DetailSizes(); };
                    dialog.reset(d);
                    break;
                }
                case 2: {
                    auto* d = new CSmsComSendDlg(modem, host.Text(33964), false, &owner);
                    sizes = [d] { return d->DetailSizes(); };
                    dialog.reset(d);
                    break;
                }
                case 3: {
                    auto* d = new CSmsLibConfigDlg(library, false, false, "127.0.0.1", 1, &owner);
                    sizes = [d] { return d->DetailSizes(); };
                    dialog.reset(d);
                    break;
                }
                default: {
                    auto* d = new CSmsTestDlg("127.0.0.1", 3, "com", "{G}", {}, &owner);
                    sizes = [d] { return d->DetailSizes(); };
                    dialog.reset(d);
                    // On the test dialog the button measured as the lowest is Cancel, not OK.
                    lastButton = IDCANCEL;
                    break;
                }
            }
            struct Seen {
                int height = 0;    // the window's
                int client = 0;    // the client area's
                CRect last, hint;  // in the client area
                bool ticked = false;
            } small, large;
            // Takes the same measurements in both sizes. The window height is compared with the
            // kept sizes, while the client height shows whether a control fits inside.
            const auto look = [&](CDialog& d, Seen& seen) {
                CRect window, client;
                d.GetWindowRect(&window);
                d.GetClientRect(&client);
                seen.height = window.Height();
                seen.client = client.Height();
                seen.last = ChildRect(d, lastButton);
                seen.hint = ChildRect(d, 4002);
                seen.ticked = ::IsDlgButtonChecked(d.m_hWnd, kDialogDetailsBox) == BST_CHECKED;
            };
            Run(*dialog, {[&](CDialog& d) {
                              look(d, small);
                              Shot(std::string(names[which]) + "-small" + tag);
                              return true;
                          },
                          Click(kDialogDetailsBox),
                          [&](CDialog& d) {
                              look(d, large);
                              Shot(std::string(names[which]) + "-large" + tag);
                              d.EndDialog(IDCANCEL);
                              return true;
                          }});
            // The window is gone by now, but the dialog object still holds the two sizes it kept
            // when it opened.
            const DialogDetailSizes kept = sizes();
            // Without kept sizes the height comparisons below would mean nothing, so the test
            // stops at once.
            ASSERT_TRUE(kept.IsKept());
            EXPECT_EQ(small.height, kept.collapsed.cy) << "opened small";
            EXPECT_FALSE(small.ticked);
            // A bottom edge within the client height means the button is fully visible; a hint
            // whose top is at or below that height is entirely cut off. In the large size the
            // hint's bottom edge has to fit as well.
            EXPECT_LE(small.last.bottom, small.client) << "the buttons stay in the small size";
            EXPECT_GE(small.hint.top, small.client) << "the hints only in the large size";
            EXPECT_TRUE(large.ticked);
            EXPECT_EQ(large.height, kept.full.cy);
            EXPECT_LE(large.hint.bottom, large.client);
        }
    }
    SetThreadLocale(1033);
}

}  // namespace sender_dialogs_test
