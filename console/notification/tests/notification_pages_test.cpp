// The notification settings pages as windows on the headless desktop: filled from a store that
// holds the sample's records, driven by scripted clicks and commands, with the server's answers
// scripted. Screenshots of each page in English and Chinese.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "console/core/document_slots.h"
#include "console/core/resource_ini.h"
#include "console/core/view_event_bus.h"
#include "console/data/data_host.h"
#include "console/frame/center_page_table.h"
#include "console/frame/command_bar_registry.h"
#include "console/notification/communicate.h"
#include "console/notification/email_receive_dlg.h"
#include "console/notification/email_send_dlg.h"
#include "console/notification/hq_email_receive_view.h"
#include "console/notification/hq_email_send_view.h"
#include "console/notification/hq_sms_com_send_view.h"
#include "console/notification/hq_sms_dll_send_view.h"
#include "console/notification/hq_sms_receive_view.h"
#include "console/notification/notification_page_host.h"
#include "console/notification/register.h"
#include "console/notification/sms_com_send_dlg.h"
#include "console/notification/sms_lib_config_dlg.h"
#include "console/notification/sms_test_dlg.h"
#include "platform/display.h"
#include "platform/threads.h"
#include "testing/http_test_server.h"
#include "testing/skin/skin_session.h"
#include "testing/test_paths.h"
#include "testing/window_clock.h"

namespace notification_pages_test {

// Serves texts from the suite's resource table through the global data host, so the pages and the
// checks read the same wording in the language currently set.
class PageTexts : public CDataHost {
public:
    // Borrowed from the suite, which deletes it after the last test. It has to be set before the
    // first text is asked for.
    CResourceIni* table = nullptr;
    std::string LoadText(int id) override {
        return CResourceIni::LoadText(table, static_cast<unsigned>(id));
    }
};

// The application as the pages see it: a store of its own, rights by id, notices recorded.
class FakePageHost : public NotificationPageHost {
public:
    CCommunicate* Store() override { return &store; }
    std::string ServerAddress() override { return server; }
    int WebPort() override { return webPort; }
    bool CanOpenSettings() override { return settings; }
    // The first argument is ignored: rights depend on the id alone. While manageAll is true the
    // set of ids is not consulted, so a test of missing rights has to switch manageAll off first.
    bool CanManage(bool, const std::string& id) override {
        return manageAll || manageable.count(id) != 0;
    }
    void RemoveRights(bool, const std::string& id) override { removedRights.push_back(id); }
    // Records the text id and answers at once, so no message box waits for a click. Questions and
    // plain notices land in the same list, in the order they were raised.
    int ShowNotice(int textId, int, int) override {
        notices.push_back(textId);
        return answer;
    }
    void EnableBarItems(const char* key, const std::vector<int>& positions, bool enable) override {
        // Keeps the last state given to each bar position. The key is not recorded, so positions
        // of different bars share one map.
        for (int p : positions) items[p] = enable;
        // The qualified call reaches the real implementation in the base class, which a test needs
        // only when it opens the bar's menu.
        if (forwardToBars) NotificationPageHost::EnableBarItems(key, positions, enable);
    }
    std::string Text(int id) override { return GetDataHost().LoadText(id); }
    void GrantRights(bool, const std::string& id) override { grantedRights.push_back(id); }
    // Stands in for the operator: no window opens, and the dialog's own Accept gets the values
    // prepared by the test, so the dialog's validation still runs. Accept returns 0 when it takes
    // them, which becomes IDOK. Dialogs of other types end with IDCANCEL, and an SMS test is
    // counted as well.
    INT_PTR RunModal(CDialog& dialog) override {
        // Counted before the type is looked at, so a dialog that ends in IDCANCEL counts too.
        // Tests use this to see whether a command opened anything at all.
        ++dialogs;
        if (auto* sender = dynamic_cast<CEmailSendDlg*>(&dialog))
            return sender->Accept(senderValues) == 0 ? IDOK : IDCANCEL;
        if (auto* modem = dynamic_cast<CSmsComSendDlg*>(&dialog))
            return modem->Accept(modemValues) == 0 ? IDOK : IDCANCEL;
        if (auto* library = dynamic_cast<CSmsLibConfigDlg*>(&dialog))
            return library->Accept(libraryValues) == 0 ? IDOK : IDCANCEL;
        if (auto* receiver = dynamic_cast<CEmailReceiveDlg*>(&dialog))
            return receiver->Accept(receiverValues) == 0 ? IDOK : IDCANCEL;
        if (dynamic_cast<CSmsTestDlg*>(&dialog)) ++smsTests;
        return IDCANCEL;
    }

    void SetStatusText(const std::string& text) override { statusTexts.push_back(text); }

    CCommunicate store;
    std::string server = "127.0.0.1";
    // Nothing is expected to answer on this port. Serve replaces it with the port of the scripted
    // server.
    int webPort = 1;
    bool settings = true;
    bool manageAll = true;
    std::set<std::string> manageable;
    std::vector<std::string> removedRights;
    std::vector<std::string> grantedRights;
    EmailSenderForm senderValues;      // what the operator enters in the sender dialog
    SmsModemForm modemValues;          // and in the modem dialog
    SmsLibraryForm libraryValues;      // and in the library dialog
    EmailReceiverForm receiverValues;  // and in the receiver dialog
    std::vector<std::string> statusTexts;
    int dialogs = 0;
    int smsTests = 0;
    std::vector<int> notices;
    // The default equals IDOK, so the pages' questions are accepted unless a test sets another
    // answer.
    int answer = 1;
    // Reading a position that was never set gives false, since the map's index operator inserts a
    // default entry.
    std::map<int, bool> items;   // bar position: enabled
    bool forwardToBars = false;  // also to the registered bars (the menu shows them)
};

class NotificationPagesTest : public ::testing::Test {
protected:
    // The skin and the text table are loaded once for the whole suite and shared by its tests.
    // StartSkin returns an empty string on success, so a failure prints its message.
    static void SetUpTestSuite() {
        ASSERT_EQ(tarvex_test::StartSkin(), "");
        table = new CResourceIni;
        ASSERT_TRUE(table->LoadTextModule());
    }
    static void TearDownTestSuite() {
        delete table;
        table = nullptr;
        AfxSetResourceHandle(nullptr);
        tarvex_test::StopSkin();
    }
    // The order matters: the locale is saved before SetLanguage changes it, the text table is set
    // before the data host that reads it is installed, and the display exists before the parent
    // window is created on it.
    void SetUp() override {
        savedLocale = GetThreadLocale();
        InitViewEventBus();
        texts.table = table;
        SetDataHost(&texts);
        SetLanguage(1);
        SetNotificationPageHost(&host);
        clock = std::make_unique<tarvex_test::WindowClock>();
        display = std::make_unique<tarvex::display::HeadlessDisplay>(1000, 420, RGB(0, 96, 128));
        // The parent, the display and the pages all measure 1000 by 420, so a page fills the whole
        // screenshot.
        ASSERT_TRUE(parent.CreateEx(0, nullptr, "Pages", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 0,
                                    0, 1000, 420, nullptr, nullptr));
        FillStore();
    }
    // Takes things down from the inside out: the page before its parent, then the messages still
    // queued, then the display. The global host pointers are cleared because they point at members
    // of this fixture, and the thread gets its locale back for the next test.
    void TearDown() override {
        page.reset();
        parent.DestroyWindow();
        display->PumpUntilIdle();
        AfxDeleteTempMap();
        display.reset();
        clock.reset();
        SetNotificationPageHost(nullptr);
        SetDataHost(nullptr);
        InitViewEventBus();
        SetThreadLocale(savedLocale);
    }
    // Language 1 is English and 0 Chinese. The table's language and the thread's locale change
    // together, so that texts and locale-dependent calls agree.
    void SetLanguage(int language) {
        table->m_pTable->SetLanguage(language);
        SetThreadLocale(table->m_pTable->Locale());
    }
    // The sample's settings, as the store would have read them.
    void FillStore() {
        // The third sender's encryption is blank on purpose: its cell must still read "No".
        const char* senders[][4] = {{"Administrators", "admin@example.org", "admin", "No"},
                                    {"Night shift", "night@example.org", "night", "SSL"},
                                    {"Backup relay", "relay@example.org", "relay", ""}};
        int id = 1;
        for (const auto& s : senders) {
            auto sender = std::make_unique<CEmail>();
            sender->m_nId = id++;
            sender->m_strAdminNames = s[0];
            sender->m_strEmailAddr = s[1];
            sender->m_strServerAddr = "127.0.0.1";
            sender->m_strUserName = s[2];
            sender->m_strEncrption = s[3];
            sender->m_strServer = "127.0.0.1";
            // The store owns its records through unique pointers, so a record's address stays the
            // same when the list grows.
            host.store.m_emailSenders.push_back(std::move(sender));
        }
        const char* receivers[][3] = {{"Data centre team", "dc@example.org", "0"},
                                      {"Managers", "boss@example.org", "1"},
                                      {"Network team", "net@example.org", "0"}};
        id = 1;
        for (const auto& r : receivers) {
            // Each entry becomes two receivers with the same id, one for e-mail and one for SMS.
            // Ids are therefore unique only within one list, and a page has to look in the list of
            // its own kind.
            for (const char* kind : {"email", "sms"}) {
                auto receiver = std::make_unique<CEmailAddr>();
                receiver->m_nId = id;
                receiver->m_strKind = kind;
                receiver->m_strName = r[0];
                receiver->m_strAddresses = kind == std::string("sms") ? "13800000001" : r[1];
                // Only "Managers", row 1 with id 2, starts disabled. The tests of the disable and
                // enable items build on that.
                receiver->m_bDisabled = r[2][0] == '1';
                receiver->m_strSchedule = "Office hours";
                receiver->m_strServer = "127.0.0.1";
                (kind == std::string("sms") ? host.store.m_smsReceivers
                                            : host.store.m_emailReceivers)
                    .push_back(std::move(receiver));
            }
            ++id;
        }
        auto modem = std::make_unique<CSms>();
        modem->m_nId = 1;
        modem->m_strKind = "com";
        modem->m_strLabel = "Rack modem";
        modem->m_strName = "COM1";
        modem->m_strCode = "0086";
        modem->m_strBitsPerSec = "9600";
        modem->m_strDataBits = "8";
        modem->m_strParity = "None";
        // A code, not a count: the modem page shows it as "1.5".
        modem->m_strStopBits = "1";
        modem->m_strDes = "The modem in rack 4";
        modem->m_strServer = "127.0.0.1";
        host.store.m_smsModems.push_back(std::move(modem));
        auto library = std::make_unique<CSms>();
        library->m_nId = 1;
        library->m_strKind = "dll";
        library->m_strLabel = "SMS gateway";
        library->m_strDllName = "SmsGateway.dll";
        library->m_strParam = "host=127.0.0.1;port=7890";
        library->m_strServer = "127.0.0.1";
        host.store.m_smsLibraries.push_back(std::move(library));
        host.store.m_strServer = "127.0.0.1";
        // Comes after all five lists are filled, with the port the host currently names. Serve
        // repeats the call when that port changes.
        host.store.CheckLoaded(host.webPort);
    }
    // Creates the page as a visible child of the parent but leaves it unfilled; FirstShow does the
    // filling. The fixture owns the page, and the returned pointer gives typed access only until
    // the page is reset or replaced.
    template <class Page>
    Page* Open() {
        auto made = std::make_unique<Page>();
        Page* raw = made.get();
        page = std::move(made);
        EXPECT_TRUE(page->Create(nullptr, "page", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN,
                                 CRect(0, 0, 1000, 420), &parent, 0xE901));
        page->SetTitleText(host.Text(page->Row().titleText).c_str());
        display->PumpUntilIdle();
        return raw;
    }
    // Triggers the page's first fill and lets the messages it posts run out, so that the rows can
    // be checked right after the call.
    void FirstShow() {
        page->SendMessage(CHqNotificationPage::kFirstShowMessage, 0, 0);
        display->PumpUntilIdle();
    }
    std::vector<std::string> Column(int column) {
        std::vector<std::string> texts;
        for (int row = 0; row < page->List().GetItemCount(); ++row)
            texts.push_back(std::string(page->List().GetItemText(row, column)));
        return texts;
    }
    // Adds rows to the selection without clearing it. Rows selected earlier in the test stay
    // selected.
    void Select(std::initializer_list<int> rows) {
        for (int row : rows) page->List().SetItemState(row, LVIS_SELECTED, LVIS_SELECTED);
    }
    // Sends the command straight to the page, as a menu would, with a zero high word and no
    // control handle. Whether the bar has the item enabled plays no part, so the page's own checks
    // are what is tested.
    void Command(UINT id) {
        page->SendMessage(WM_COMMAND, id, 0);
        display->PumpUntilIdle();
    }
    // Pumps first so that pending painting is in the picture, and creates the folder if it is not
    // there yet.
    void Shot(const std::string& name) {
        display->PumpUntilIdle();
        const std::string folder = tarvex_test::BuildPath("artefacts/console-notification");
        std::filesystem::create_directories(folder);
        EXPECT_TRUE(display->Capture(folder + "/" + name + ".png"));
    }
    // A scripted web service answering every request with `body`.
    void Serve(const std::string& body) {
        // The handler reads this member when a request arrives, not when the server starts. A test
        // can therefore change the server's mind by assigning to it, without a second call to
        // Serve.
        answer = body;
        // The length is computed from the current body, and the connection closes after each
        // answer, so the client knows where the body ends.
        server =
            std::make_unique<tarvex_test::TestHttpServer>([this](const tarvex_test::SeenRequest&) {
                return "HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(answer.size()) +
                       "\r\nConnection: close\r\n\r\n" + answer;
            });
        // The server picks its own port, so the host and the store both have to be told it before
        // a page sends anything.
        host.webPort = server->Port();
        host.store.CheckLoaded(host.webPort);
    }

    static CResourceIni* table;
    LCID savedLocale = 0;
    PageTexts texts;
    FakePageHost host;
    std::unique_ptr<tarvex_test::WindowClock> clock;
    std::unique_ptr<tarvex::display::HeadlessDisplay> display;
    CWnd parent;
    std::unique_ptr<CHqNotificationPage> page;
    std::string answer;
    // Declared after the answer, so it is destroyed first: its handler reads that string through
    // the fixture.
    std::unique_ptr<tarvex_test::TestHttpServer> server;
};

CResourceIni* NotificationPagesTest::table = nullptr;

// Each page is checked by its row count and by one telling column. The sender page's blank
// encryption reads "No", the e-mail addresses end in a semicolon because these receivers have no
// users, and the modem's stop bits code "1" reads "1.5".
TEST_F(NotificationPagesTest, EachPageListsItsRecordsInBothLanguages) {
    // The factories are lambdas that capture nothing, so they convert to plain function pointers
    // and the table can hold pages of different classes.
    const struct {
        const char* name;
        std::unique_ptr<CHqNotificationPage> (*make)();
        int rows;
        int column;
        std::vector<std::string> texts;
    } cases[] = {
        {"email-senders",
         [] { return std::unique_ptr<CHqNotificationPage>(new CHqEmailSendView); },
         3,
         5,
         {"No", "SSL", "No"}},
        {"email-receivers",
         [] { return std::unique_ptr<CHqNotificationPage>(new CHqEmailReceiveView); },
         3,
         1,
         {"dc@example.org;", "boss@example.org;", "net@example.org;"}},
        {"sms-modems",
         [] { return std::unique_ptr<CHqNotificationPage>(new CHqSmsComSendView); },
         1,
         6,
         {"1.5"}},
        {"sms-libraries",
         [] { return std::unique_ptr<CHqNotificationPage>(new CHqSmsDllSendView); },
         1,
         1,
         {"SmsGateway.dll"}},
        {"sms-receivers",
         [] { return std::unique_ptr<CHqNotificationPage>(new CHqSmsReceiveView); },
         3,
         3,
         {"Office hours", "Office hours", "Office hours"}},
    };
    for (const auto& c : cases) {
        // The language is switched before the page is made, and each round makes a new page, so no
        // text of the previous language can remain on it.
        for (int language : {1, 0}) {
            SCOPED_TRACE(std::string(c.name) + (language ? " en" : " zh"));
            SetLanguage(language);
            page = c.make();
            ASSERT_TRUE(page->Create(nullptr, "page", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN,
                                     CRect(0, 0, 1000, 420), &parent, 0xE901));
            page->SetTitleText(host.Text(page->Row().titleText).c_str());
            FirstShow();
            EXPECT_TRUE(page->IsLoaded());
            // Fatal, because the column compared next is only meaningful with the right number of
            // rows.
            ASSERT_EQ(page->List().GetItemCount(), c.rows);
            EXPECT_EQ(Column(c.column), c.texts);
            Shot(std::string("notification-") + c.name + (language ? "-en" : "-zh"));
            // Destroys this window before the next round creates another with the same parent and
            // control id.
            page.reset();
        }
    }
}

TEST_F(NotificationPagesTest, WithoutTheSettingsRightThePageStaysEmpty) {
    host.settings = false;
    Open<CHqEmailReceiveView>();
    FirstShow();
    EXPECT_EQ(page->List().GetItemCount(), 0);
    EXPECT_FALSE(page->IsLoaded());
    // These are the positions of the receiver bar's commands. 3 and 6 are missing because they are
    // separators.
    for (int position : {0, 1, 2, 4, 5, 7}) EXPECT_FALSE(host.items[position]) << position;
}

TEST_F(NotificationPagesTest, ClicksSetTheCurrentRowAndTheItems) {
    // The right-click menu is built from the registered bars, so they must exist and follow the
    // item states the page sets. They are released again at the end of the test.
    RegisterCommandBars();
    host.forwardToBars = true;
    Open<CHqEmailReceiveView>();
    FirstShow();
    // A click notice built by hand and sent directly, so the test names the row itself and does
    // not depend on where the list draws it.
    NMLISTVIEW click{};
    click.hdr.hwndFrom = page->List().m_hWnd;
    click.hdr.code = NM_CLICK;
    click.iItem = 1;  // the disabled receiver
    page->SendMessage(WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&click));
    EXPECT_EQ(page->GetCurrentRow(), 1);
    // Position 1 is edit and 5 is enable. For a disabled receiver both make sense, while disable
    // at 4 would change nothing.
    EXPECT_TRUE(host.items[1]);
    EXPECT_FALSE(host.items[4]) << "disable is off for a disabled receiver";
    EXPECT_TRUE(host.items[5]);
    // A right-click below the rows: no current row, the selection items off, the menu shown.
    CRect list;
    // The window rectangle is in screen coordinates, as the display's click expects. With three
    // rows, a point 20 pixels above the bottom edge lies in the empty part of the list.
    page->List().GetWindowRect(&list);
    display->Click(list.left + 40, list.bottom - 20, 1);
    display->PumpUntilIdle();
    EXPECT_EQ(page->GetCurrentRow(), -1);
    for (int position : {1, 2, 4, 5}) EXPECT_FALSE(host.items[position]) << position;
    Shot("notification-email-receivers-menu-en");
    // The menu has to be closed before the bars it was built from are released.
    display->PressKey(VK_ESCAPE);
    display->PumpUntilIdle();
    ReleaseCommandBars();
}

TEST_F(NotificationPagesTest, DeleteSkipsWhatTheUserMayNotManageAndAsksTheServerFirst) {
    Serve("ok");
    host.manageAll = false;
    // Only the first sender, id 1, may be managed. The other two selected rows have to be refused.
    host.manageable = {"1"};
    Open<CHqEmailSendView>();
    FirstShow();
    Select({0, 1, 2});
    Command(271);
    EXPECT_EQ(Column(0), (std::vector<std::string>{"Night shift", "Backup relay"}));
    EXPECT_EQ(host.store.m_emailSenders.size(), 2u);
    EXPECT_EQ(host.removedRights, std::vector<std::string>{"1"});
    // The first notice is the question before deleting, the second the refusal. Two rows were
    // refused, yet the user is told once, after the flow is done.
    EXPECT_EQ(host.notices, (std::vector<int>{32949, 34616})) << "one refusal";
    EXPECT_EQ(page->GetCurrentRow(), -1);

    // The server refuses: the row, the record and the rights stay.
    answer = "error";
    // With all rights granted, only the server can stop this deletion. Row 0 is now "Night shift",
    // since the first sender is gone.
    host.manageAll = true;
    host.notices.clear();
    Select({0});
    Command(271);
    EXPECT_EQ(page->List().GetItemCount(), 2);
    EXPECT_EQ(host.store.m_emailSenders.size(), 2u);
    // Still the one entry from the first deletion: rights are removed only after the server has
    // agreed.
    EXPECT_EQ(host.removedRights.size(), 1u);
    EXPECT_EQ(host.notices, (std::vector<int>{32949, 33707}));
}

TEST_F(NotificationPagesTest, EnableAmongEnabledAsksNothing) {
    Serve("1");
    Open<CHqSmsReceiveView>();
    FirstShow();
    // No data server here: the users' numbers cannot be read, which the page says once.
    EXPECT_EQ(host.notices, std::vector<int>{33519});
    host.notices.clear();
    // The status shows the enable mark beside its text, then the disable mark.
    auto statusImage = [&](int row) {
        return page->List().IsCellMarked(row, 2) ? page->List().GetCell(row, 2)->m_strImageKey
                                                 : std::string("<none>");
    };
    EXPECT_EQ(statusImage(0), "ICON_ALLOW");
    // Rows 0 and 2 are both enabled. The disabled row 1 is left out, so the enable command finds
    // nothing to change and must not even ask.
    Select({0, 2});
    Command(267);
    EXPECT_TRUE(host.notices.empty());
    // Disabling does change something, so one question covers both rows. The selection made above
    // still holds here and for the later enable.
    Command(264);
    EXPECT_EQ(statusImage(0), "ICON_FOBIT");
    EXPECT_EQ(host.notices, std::vector<int>{33962});
    EXPECT_TRUE(host.store.m_smsReceivers[0]->m_bDisabled);
    EXPECT_TRUE(host.store.m_smsReceivers[2]->m_bDisabled);
    EXPECT_EQ(std::string(page->List().GetItemText(0, 2)), host.Text(33020));
    // A refused save leaves the receiver as it was.
    answer = "error";
    host.notices.clear();
    Command(267);
    // The question comes first, then the failure. Both receivers were selected, but the failure is
    // reported once.
    EXPECT_EQ(host.notices, (std::vector<int>{34710, 34346}));
    EXPECT_TRUE(host.store.m_smsReceivers[0]->m_bDisabled);
}

TEST_F(NotificationPagesTest, AChangeBeforeTheFirstShowRefreshesOnlyALoadedStore) {
    // The label "New" in this answer marks the modem that came from the server; the sample's own
    // modem is called "Rack modem".
    Serve("{\"SendSms1\": \"%7B%22m_nId%22%3A5%2C%22m_strLabel%22%3A%22New%22%7D\"}");
    Open<CHqSmsComSendView>();
    // SetUp has already filled the store, so all five lists are emptied to make it count as not
    // loaded. The change message must then do nothing, even though the server would answer.
    host.store.ClearSmsModems();
    host.store.ClearSmsLibraries();
    host.store.ClearEmailSenders();
    host.store.ClearEmailReceivers();
    host.store.ClearSmsReceivers();
    page->SendMessage(CHqNotificationPage::kSettingsChangedMessage, 0, 0);
    EXPECT_EQ(page->List().GetItemCount(), 0) << "nothing loaded: nothing to refresh";
    // With the store loaded, the same message reads the list again although the page was never
    // shown.
    FillStore();
    host.store.CheckLoaded(server->Port());
    page->SendMessage(CHqNotificationPage::kSettingsChangedMessage, 0, 0);
    ASSERT_EQ(page->List().GetItemCount(), 1);
    // The sample also has exactly one modem, so the count alone would not show that the list was
    // read again. The label does.
    EXPECT_EQ(std::string(page->List().GetItemText(0, 0)), "New");
    EXPECT_EQ(page->GetCurrentRow(), -1);
    // A list the server does not give: nothing listed, the failure said.
    answer = "error";
    // Refresh drops the old rows even when the new list fails, so the page does not go on showing
    // records it could not confirm.
    Command(309);
    EXPECT_EQ(page->List().GetItemCount(), 0);
    EXPECT_EQ(host.notices, std::vector<int>{61521});
}

TEST_F(NotificationPagesTest, SendersAreAddedAndEditedOnlyWhenTheServerTakesThem) {
    // The server answers an added record with its new id, here 7.
    Serve("7");
    auto* senders = Open<CHqEmailSendView>();
    FirstShow();
    host.senderValues.adminNames = "Relay";
    host.senderValues.mailServer = "127.0.0.1";
    host.senderValues.senderAddress = "relay2@example.org";
    host.senderValues.encryption = "TLS";
    host.senderValues.portText = "587";
    Command(258);
    ASSERT_EQ(page->List().GetItemCount(), 4);
    EXPECT_EQ(Column(0).back(), "Relay");
    // The id comes from the answer, and the user who added the sender is granted rights to that
    // same id.
    EXPECT_EQ(host.store.m_emailSenders.back()->m_nId, 7);
    EXPECT_EQ(host.grantedRights, std::vector<std::string>{"7"});

    // An edit the server refuses leaves the sender and its row as they were.
    answer = "error";
    // The row is both selected and clicked. The click is what sets the current row that edit and
    // test work on.
    senders->List().SetItemState(1, LVIS_SELECTED, LVIS_SELECTED);
    NMLISTVIEW click{};
    click.hdr.hwndFrom = page->List().m_hWnd;
    click.hdr.code = NM_CLICK;
    click.iItem = 1;
    page->SendMessage(WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&click));
    host.senderValues.adminNames = "Renamed";
    Command(257);
    // The edit has to leave the stored sender alone until the server agrees; writing the form into
    // it first would show the new name here.
    EXPECT_EQ(host.store.m_emailSenders[1]->m_strAdminNames, "Night shift");
    EXPECT_EQ(Column(0)[1], "Night shift");
    EXPECT_EQ(host.notices.back(), 33707);
    // Accepted: the sender and its row take the values; its id stays.
    answer = "2";
    Command(257);
    EXPECT_EQ(host.store.m_emailSenders[1]->m_strAdminNames, "Renamed");
    EXPECT_EQ(host.store.m_emailSenders[1]->m_nId, 2);
    EXPECT_EQ(Column(0)[1], "Renamed");
    // Testing clears the current row; a second test needs a new click.
    const int before = host.dialogs;
    Command(259);
    EXPECT_EQ(host.dialogs, before + 1);
    EXPECT_EQ(page->GetCurrentRow(), -1);
    // With no current row the command returns without opening anything, so the count stays where
    // the first test left it.
    Command(259);
    EXPECT_EQ(host.dialogs, before + 1);
}

TEST_F(NotificationPagesTest, ModemsAreListedOnlyWithTheIdTheServerGave) {
    // A success answer that is not a number carries no id, so the new modem could not be addressed
    // later and must not be listed.
    Serve("ok");
    auto* modems = Open<CHqSmsComSendView>();
    FirstShow();
    host.modemValues.label = "Spare";
    // The operator enters the value as it is shown; the store must end up with its code, "1".
    host.modemValues.stopBits = "1.5";
    Command(258);
    EXPECT_EQ(page->List().GetItemCount(), 1) << "an answer without an id saves nothing";
    EXPECT_EQ(host.store.m_smsModems.size(), 1u);
    EXPECT_EQ(host.notices, std::vector<int>{61520});
    answer = "9";
    Command(258);
    ASSERT_EQ(page->List().GetItemCount(), 2);
    EXPECT_EQ(Column(6).back(), "1.5");
    EXPECT_EQ(host.store.m_smsModems.back()->m_strStopBits, "1");
    EXPECT_EQ(host.store.m_smsModems.back()->m_nId, 9);
    EXPECT_EQ(host.grantedRights, std::vector<std::string>{"9"});
    // No data server here: the alert service cannot be told, which the status bar says.
    EXPECT_EQ(host.statusTexts, std::vector<std::string>{host.Text(61525)});

    // An edit the server refuses leaves the modem as it was; an accepted one keeps the id.
    NMLISTVIEW click{};
    click.hdr.hwndFrom = page->List().m_hWnd;
    click.hdr.code = NM_CLICK;
    click.iItem = 0;
    page->SendMessage(WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&click));
    // Starting from the stored modem means the label is the only value that differs in this edit.
    host.modemValues = SmsModemForm::FromModem(*host.store.m_smsModems[0]);
    host.modemValues.label = "Rack modem 2";
    answer = "error";
    Command(257);
    EXPECT_EQ(host.store.m_smsModems[0]->m_strLabel, "Rack modem");
    // An id other than the modem's own. An edit that copied the answer, as an add does, would turn
    // id 1 into 44.
    answer = "44";
    Command(257);
    EXPECT_EQ(host.store.m_smsModems[0]->m_strLabel, "Rack modem 2");
    EXPECT_EQ(host.store.m_smsModems[0]->m_nId, 1);
    EXPECT_EQ(Column(0)[0], "Rack modem 2");
    // The test of the current row's modem; the row is cleared, so a second needs a click.
    Command(259);
    // The SMS test dialog is counted apart from the others, so the adds and edits before it do not
    // matter here.
    EXPECT_EQ(host.smsTests, 1);
    Command(259);
    EXPECT_EQ(host.smsTests, 1);
    EXPECT_EQ(modems->GetCurrentRow(), -1);
}

TEST_F(NotificationPagesTest, ALibraryEditKeepsItsIdWhateverTheAnswerNames) {
    // The answer names 44 while the edited library has id 1, so the two cannot be confused.
    Serve("44");
    Open<CHqSmsDllSendView>();
    FirstShow();
    NMLISTVIEW click{};
    click.hdr.hwndFrom = page->List().m_hWnd;
    click.hdr.code = NM_CLICK;
    click.iItem = 0;
    page->SendMessage(WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&click));
    // Filled by position, so the order must follow the form's fields. The last one is the
    // parameter, left empty here.
    host.libraryValues = {"1", "SMS gateway 2", "SmsGateway.dll", "gateway", ""};
    Command(257);
    EXPECT_EQ(host.store.m_smsLibraries[0]->m_strLabel, "SMS gateway 2");
    EXPECT_EQ(host.store.m_smsLibraries[0]->m_nId, 1);
    EXPECT_EQ(host.store.m_smsLibraries[0]->m_strParam, "") << "the parameter may be empty";
    // A library without a name is refused by the dialog; "ok" is no id, so nothing is added.
    host.libraryValues.name.clear();
    Command(258);
    EXPECT_EQ(page->List().GetItemCount(), 1);
    host.libraryValues.name = "spare";
    answer = "ok";
    Command(258);
    EXPECT_EQ(page->List().GetItemCount(), 1);
    // One notice from two failed adds. The nameless library was stopped by its dialog before any
    // request was sent; only the "ok" answer led to this message.
    EXPECT_EQ(host.notices, std::vector<int>{61520});
    answer = "12";
    Command(258);
    EXPECT_EQ(page->List().GetItemCount(), 2);
    EXPECT_EQ(host.store.m_smsLibraries.back()->m_nId, 12);
}

TEST_F(NotificationPagesTest, AFirstFillOfAnSmsListTheServerRefusesSaysSo) {
    Serve("error");
    // Emptied after Serve and before the page opens, so the first show has to ask the server and
    // not use the sample's lists.
    host.store.ClearSmsModems();
    host.store.ClearSmsLibraries();
    host.store.ClearEmailSenders();
    host.store.ClearEmailReceivers();
    host.store.ClearSmsReceivers();
    Open<CHqSmsComSendView>();
    FirstShow();
    EXPECT_EQ(page->List().GetItemCount(), 0);
    EXPECT_EQ(host.notices, std::vector<int>{61521});
    // An empty list is no failure.
    answer = "empty";
    // Cleared so that only what the second page says is checked.
    host.notices.clear();
    page.reset();
    Open<CHqSmsDllSendView>();
    FirstShow();
    EXPECT_EQ(page->List().GetItemCount(), 0);
    EXPECT_TRUE(host.notices.empty());
}

TEST_F(NotificationPagesTest, ReceiversAreAddedAndEditedOnlyWhenTheServerTakesThem) {
    Serve("ok");
    Open<CHqEmailReceiveView>();
    FirstShow();
    // Drops whatever the first fill reported, so the list below holds only the notices of the add.
    host.notices.clear();
    host.receiverValues.name = "Night team";
    host.receiverValues.addresses = "night@example.org";
    host.receiverValues.userIds = {2};
    host.receiverValues.scheduleChosen = true;
    host.receiverValues.scheduleId = 2;
    host.receiverValues.scheduleText = "Office hours";
    Command(258);
    EXPECT_EQ(page->List().GetItemCount(), 3) << "an answer without an id adds nothing";
    EXPECT_EQ(host.store.m_emailReceivers.size(), 3u);
    EXPECT_EQ(host.notices, std::vector<int>{33451});
    EXPECT_TRUE(host.grantedRights.empty());
    answer = "17";
    Command(258);
    ASSERT_EQ(page->List().GetItemCount(), 4);
    // Refers to the record, not to the slot in the list, and the store keeps the record alive for
    // these checks.
    const CEmailAddr& added = *host.store.m_emailReceivers.back();
    EXPECT_EQ(added.m_nId, 17);
    EXPECT_EQ(added.m_strKind, "email");
    // A new receiver gets the default template name of its kind from the texts. The SMS page uses
    // another text, 34217.
    EXPECT_EQ(added.m_strTpl, host.Text(32803));
    EXPECT_EQ(added.m_userIds, std::vector<int>{2});
    EXPECT_EQ(host.grantedRights, std::vector<std::string>{"17"});
    EXPECT_EQ(Column(0).back(), "Night team");
    EXPECT_EQ(Column(3).back(), "Office hours");
    // Checks the request as well as the result, since the scripted server gives the same answer
    // whatever it is asked.
    EXPECT_NE(server->Requests().back().path.find("command=Receive"), std::string::npos);

    // An edit the server refuses leaves the receiver and its row as they were.
    NMLISTVIEW click{};
    click.hdr.hwndFrom = page->List().m_hWnd;
    click.hdr.code = NM_CLICK;
    click.iItem = 1;
    page->SendMessage(WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&click));
    // Taken from the stored receiver, so the edit changes its name and keeps its other values.
    host.receiverValues = EmailReceiverForm::FromReceiver(*host.store.m_emailReceivers[1]);
    host.receiverValues.name = "Management";
    host.receiverValues.scheduleChosen = true;
    answer = "error";
    host.notices.clear();
    Command(257);
    EXPECT_EQ(host.store.m_emailReceivers[1]->m_strName, "Managers");
    EXPECT_EQ(Column(0)[1], "Managers");
    EXPECT_EQ(host.notices, std::vector<int>{33451});
    // Accepted: the receiver and its row take the values; its id stays.
    answer = "99";
    // 99 is not this receiver's id; the checks below make sure that the edit ignores it and keeps
    // 2.
    Command(257);
    EXPECT_EQ(host.store.m_emailReceivers[1]->m_strName, "Management");
    EXPECT_EQ(host.store.m_emailReceivers[1]->m_nId, 2);
    EXPECT_EQ(Column(0)[1], "Management");
    // A receiver the user may not manage opens read-only: nothing can be saved.
    host.manageAll = false;
    host.receiverValues.name = "Board";
    // Counting requests shows that nothing was sent at all. An unchanged name alone could also
    // come from a refused save.
    const std::size_t requests = server->Requests().size();
    Command(257);
    EXPECT_EQ(server->Requests().size(), requests);
    EXPECT_EQ(host.store.m_emailReceivers[1]->m_strName, "Management");
}

TEST_F(NotificationPagesTest, TheSmsPageAddsOnlyWithAServerAndSavesSmsReceivers) {
    Serve("21");
    // Clearing the host's address is all that separates this part from the successful add further
    // down.
    host.server.clear();
    Open<CHqSmsReceiveView>();
    FirstShow();
    Command(258);
    EXPECT_EQ(host.dialogs, 0) << "no server: the SMS page adds nothing";
    page.reset();
    Open<CHqEmailReceiveView>();
    FirstShow();
    // Only the opening of the dialog matters here, so the receiver values are still the form's
    // defaults.
    Command(258);
    EXPECT_EQ(host.dialogs, 1) << "the e-mail page opens its dialog all the same";

    host.server = "127.0.0.1";
    page.reset();
    Open<CHqSmsReceiveView>();
    FirstShow();
    host.notices.clear();
    // From here on the server address is back, and the same command has to add a receiver.
    host.receiverValues.name = "Spare phones";
    host.receiverValues.addresses = "13800000009";
    host.receiverValues.scheduleChosen = true;
    Command(258);
    ASSERT_EQ(host.store.m_smsReceivers.size(), 4u);
    EXPECT_EQ(host.store.m_smsReceivers.back()->m_strKind, "sms");
    EXPECT_EQ(host.store.m_smsReceivers.back()->m_nId, 21);
    EXPECT_EQ(host.store.m_smsReceivers.back()->m_strTpl, host.Text(34217));
    // The e-mail list keeps its three receivers. Both pages use the same record type and the same
    // dialog, so only the kind decides which list grows.
    EXPECT_EQ(host.store.m_emailReceivers.size(), 3u);
    EXPECT_NE(server->Requests().back().path.find("getCSmsReceiver.json?opt=1"), std::string::npos);
    EXPECT_EQ(Column(0).back(), "Spare phones");
}

TEST_F(NotificationPagesTest, APageTheCentreShowsFillsAsTheSettingsTreeHasItFill) {
    // Fills the process-wide registries of pages and document slots, which is why both are cleared
    // at the end of the test.
    RegisterNotification();
    for (const NotificationPageRow& row : kNotificationPages)
        EXPECT_NE(GetCenterPageShownHandler(row.pageCode), nullptr) << row.pageCode;
    CenterPageShownHandler shown = GetCenterPageShownHandler(CHqEmailReceiveView::kPageCode);
    ASSERT_NE(shown, nullptr);
    Open<CHqEmailReceiveView>();
    EXPECT_FALSE(page->IsLoaded());
    // Calls the registered handler directly, in place of FirstShow, to show that it leads to the
    // same fill.
    shown(*page, nullptr);
    EXPECT_TRUE(page->IsLoaded());
    EXPECT_EQ(page->List().GetItemCount(), 3);
    for (int position : {1, 2, 4, 5}) EXPECT_FALSE(host.items[position]) << position;
    // Shown again, it keeps its rows: the first showing fills once.
    host.store.m_emailReceivers.push_back(std::make_unique<CEmailAddr>());
    shown(*page, nullptr);
    EXPECT_EQ(page->List().GetItemCount(), 3);
    ClearCenterPageRegistry();
    ClearDocumentSlotTypes();
}

}  // namespace notification_pages_test
