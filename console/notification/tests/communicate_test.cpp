// The notification settings store and the record requests: against the stand-in web service and
// its sample settings, and against a scripted web service for the answers a real one may give.
#include "console/notification/communicate.h"
#include "console/notification/user_address_book.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "datalane/datalane.h"
#include "standins/data_server.h"
#include "standins/fixture_template.h"
#include "standins/web_service.h"
#include "testing/http_test_server.h"
#include "testing/test_paths.h"

namespace communicate_test {

namespace fs = std::filesystem;

// Wraps a body in a minimal HTTP reply. The length is computed from the body, so an empty answer
// is still a complete reply.
std::string Answer(const std::string& body) {
    return "HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(body.size()) +
           "\r\nConnection: close\r\n\r\n" + body;
}

// The stand-in data server with the sample settings and the web service in front of it.
class CommunicateTest : public ::testing::Test {
protected:
    // Starts the data server first, because the web service needs its port.
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               ("tarvex-communicate-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        standins::DataServerOptions options;
        options.data_dir = (dir_ / "data").string();
        std::string error;
        ASSERT_TRUE(standins::CopyFixtureTemplate(tarvex_test::SourcePath("standins/fixtures"),
                                                  options.data_dir, &error))
            << error;
        data_ = std::make_unique<standins::DataServer>(options);
        ASSERT_TRUE(data_->Start(&error)) << error;
        SetServerPort(data_->port());
        SetTimeout(5);
        standins::WebServiceOptions web;
        web.data_port = data_->port();
        web_ = std::make_unique<standins::WebService>(web);
        ASSERT_TRUE(web_->Start(&error)) << error;
    }
    void TearDown() override {
        // Stops in reverse order, so the web service does not outlive the data server it works on.
        web_.reset();
        data_.reset();
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    // A store connected to the stand-ins.
    std::unique_ptr<CCommunicate> Connected() {
        // CheckLoaded gives the store its web port and returns false because nothing is loaded
        // yet. Connect needs that port to read the lists, so the order matters.
        auto store = std::make_unique<CCommunicate>();
        EXPECT_FALSE(store->CheckLoaded(web_->port()));
        store->Connect("127.0.0.1");
        return store;
    }
    fs::path dir_;
    std::unique_ptr<standins::DataServer> data_;
    std::unique_ptr<standins::WebService> web_;
};

TEST_F(CommunicateTest, ConnectReadsTheFiveListsOfTheServer) {
    auto store = Connected();
    // The same call now returns true, since Connect has loaded the lists.
    EXPECT_TRUE(store->CheckLoaded(web_->port()));
    EXPECT_EQ(store->GetWebPort(), web_->port());
    ASSERT_EQ(store->m_emailSenders.size(), 2u);
    const CEmail& admin = *store->m_emailSenders[0];
    EXPECT_EQ(admin.m_nId, 1);
    EXPECT_TRUE(admin.m_bDefault);
    EXPECT_EQ(admin.m_nPort, 2525);
    EXPECT_EQ(admin.m_strServer, "127.0.0.1");
    EXPECT_EQ(store->m_emailSenders[1]->m_strEncrption, "SSL");
    ASSERT_EQ(store->m_emailReceivers.size(), 1u);
    EXPECT_EQ(store->m_emailReceivers[0]->m_userIds, (std::vector<int>{2}));
    EXPECT_EQ(store->m_emailReceivers[0]->m_strSchedule, "Office hours");
    ASSERT_EQ(store->m_smsModems.size(), 1u);
    EXPECT_EQ(store->m_smsModems[0]->m_strKind, "com");
    EXPECT_EQ(store->m_smsModems[0]->m_strCode, "0086");
    ASSERT_EQ(store->m_smsLibraries.size(), 1u);
    EXPECT_EQ(store->m_smsLibraries[0]->m_strDllName, "SmsGateway.dll");
    EXPECT_EQ(store->m_smsLibraries[0]->m_strBitsPerSec, "");
    ASSERT_EQ(store->m_smsReceivers.size(), 1u);
    EXPECT_EQ(store->m_smsReceivers[0]->m_userIds, (std::vector<int>{1, 2}));
    EXPECT_EQ(store->m_smsReceivers[0]->m_strSchedule, "Office hours");
}

// Takes devices and a receiver through adding, editing and deleting, and checks both the records
// in memory and what the service returns.
TEST_F(CommunicateTest, DevicesAreAddedEditedAndDeletedThroughTheStore) {
    auto store = Connected();
    // Allocated with new because the store's list takes ownership once an add succeeds.
    auto* modem = new CSms;
    modem->m_strKind = "com";
    modem->m_strServer = "127.0.0.1";
    modem->m_strLabel = "Spare";
    modem->m_strName = "COM2";
    ASSERT_TRUE(store->StoreSmsDevice(modem, true));
    EXPECT_EQ(modem->m_nId, 2);
    modem->m_strLabel = "Spare two";
    EXPECT_TRUE(store->StoreSmsDevice(modem, false));
    EXPECT_EQ(modem->m_nId, 2) << "an edit keeps the id";
    EXPECT_EQ(store->m_smsModems.size(), 2u);
    // Reads the list from the service again, so the next check proves that the edit was saved
    // there and not only in memory.
    store->ReadSmsModems();
    ASSERT_EQ(store->m_smsModems.size(), 2u);
    EXPECT_EQ(store->m_smsModems[1]->m_strLabel, "Spare two");

    auto* receiver = new CEmailAddr;
    receiver->m_strKind = "sms";
    receiver->m_strServer = "127.0.0.1";
    receiver->m_userIds = {1};
    ASSERT_TRUE(store->StoreReceiver(receiver, true));
    EXPECT_EQ(receiver->m_nId, 2);
    EXPECT_TRUE(store->RemoveReceiver(receiver));
    // The kind "sms" put the receiver in the SMS list; with it removed, only the sample one
    // remains.
    EXPECT_EQ(store->m_smsReceivers.size(), 1u);

    // Takes the pointer from the freshly read list, as removal looks for a record that the store
    // holds.
    CSms* first = store->m_smsModems[0].get();
    EXPECT_TRUE(store->RemoveSmsDevice(first));
    ASSERT_EQ(store->m_smsModems.size(), 1u);
    EXPECT_EQ(store->m_smsModems[0]->m_nId, 2);
}

TEST_F(CommunicateTest, SendersAndReceiversSaveAndDeleteThemselves) {
    CEmail sender;
    sender.m_strServer = "127.0.0.1";
    sender.m_strEmailAddr = "new@example.org";
    // Space, ampersand and equals sign would break up a query if sent as they are, so they show
    // whether the value is encoded.
    sender.m_strPassword = "a b&c=d";
    ASSERT_TRUE(sender.SaveData(web_->port()));
    // The sample settings hold two senders, so the new one gets id 3.
    EXPECT_EQ(sender.m_nId, 3);
    CEmail nowhere;
    EXPECT_FALSE(nowhere.SaveData(web_->port())) << "no server: nothing sent";
    auto store = Connected();
    ASSERT_EQ(store->m_emailSenders.size(), 3u);
    EXPECT_EQ(store->m_emailSenders[2]->m_strPassword, "a b&c=d") << "encoded on the way";
    EXPECT_TRUE(sender.DeleteData(web_->port()));
    // The record is already gone, so deleting it a second time fails.
    EXPECT_FALSE(sender.DeleteData(web_->port())) << "the service answers error";

    CEmailAddr receiver;
    receiver.m_strKind = "email";
    receiver.m_strServer = "127.0.0.1";
    receiver.m_strName = "Night team";
    ASSERT_TRUE(receiver.SaveData(web_->port()));
    EXPECT_EQ(receiver.m_nId, 2);
    store->ReadEmailRec();
    ASSERT_EQ(store->m_emailReceivers.size(), 2u);
    EXPECT_EQ(store->m_emailReceivers[1]->m_strName, "Night team");
}

TEST_F(CommunicateTest, UsersAddressesComeFromTheirKeys) {
    bool reachable = false;
    UserAddressBook phones(UserAddressBook::TreeReader("127.0.0.1", "Sms", &reachable));
    EXPECT_TRUE(reachable);
    // User 9 has no address to read and is left out, without a stray semicolon.
    EXPECT_EQ(phones.AddressCell("x", {1, 2, 9}), "x;13800000001;13800000002");
    UserAddressBook mails(UserAddressBook::TreeReader("127.0.0.1", "Email", nullptr));
    EXPECT_EQ(mails.AddressCell("dc@example.org", {2}), "dc@example.org;oper@example.org");
    SetServerPort(1);
    // The reader opens its key when it is made, so only this line needs the unreachable port. The
    // port is set back before AddressCell runs, yet the cell holds just the own address because
    // the reader remembers the failed open.
    UserAddressBook none(UserAddressBook::TreeReader("127.0.0.1", "Sms", &reachable));
    SetServerPort(data_->port());
    EXPECT_FALSE(reachable);
    EXPECT_EQ(none.AddressCell("x", {1}), "x;");
}

// Saves succeed only on a positive id; a failed save or delete leaves the record and the lists.
TEST(CommunicateRepliesTest, OnlyAnIdAnswerSavesAndOnlyOkDeletes) {
    // Sends each answer to both a save and a delete. A save needs the whole text to be a positive
    // id in range, so "17 " with a trailing space and "99999999999" both fail; a delete accepts
    // only "ok".
    const struct {
        const char* answer;
        bool saved;
        bool deleted;
    } cases[] = {
        {"17", true, false},
        {"ok", false, true},
        {"", false, false},
        {"error", false, false},
        {"<html>17</html>", false, false},
        {"-4", false, false},
        {"0", false, false},
        {"17 ", false, false},
        {"99999999999", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        std::string answer = c.answer;
        tarvex_test::TestHttpServer server(
            [&](const tarvex_test::SeenRequest&) { return Answer(answer); });
        CCommunicate store;
        store.CheckLoaded(server.Port());
        // Sets the server directly instead of calling Connect, which would read the lists from
        // these scripted answers.
        store.m_strServer = "127.0.0.1";
        auto* modem = new CSms;
        modem->m_strKind = "com";
        modem->m_strServer = "127.0.0.1";
        const bool saved = store.StoreSmsDevice(modem, true);
        EXPECT_EQ(saved, c.saved);
        // A new record that could not be saved keeps its id of -1.
        EXPECT_EQ(modem->m_nId, c.saved ? 17 : -1);
        EXPECT_EQ(store.m_smsModems.size(), c.saved ? 1u : 0u);
        if (!saved) {
            // An edit keeps the id whatever the answer.
            modem->m_nId = 5;
            SaveSmsDevice(*modem, server.Port());
            EXPECT_EQ(modem->m_nId, 5);
            // After a failed save the test still owns the record. Adding it to the list hands it
            // over and provides something to delete below.
            store.m_smsModems.emplace_back(modem);
        }
        // Every row has one modem in the list by now. In the "17" row the save worked but the same
        // answer is no "ok", so the modem stays.
        EXPECT_EQ(store.RemoveSmsDevice(store.m_smsModems[0].get()), c.deleted);
        EXPECT_EQ(store.m_smsModems.size(), c.deleted ? 0u : 1u);

        CEmail sender;
        sender.m_strServer = "127.0.0.1";
        EXPECT_EQ(sender.SaveData(server.Port()), c.saved);
        EXPECT_EQ(sender.DeleteData(server.Port()), c.deleted);
    }
    // Nobody listening: nothing saved, nothing listed.
    CCommunicate offline;
    offline.CheckLoaded(1);
    offline.m_strServer = "127.0.0.1";
    CSms modem;
    modem.m_strKind = "com";
    modem.m_strServer = "127.0.0.1";
    // A record on the stack works here because the save fails and the list takes nothing over.
    EXPECT_FALSE(offline.StoreSmsDevice(&modem, false));
    EXPECT_EQ(modem.m_nId, -1);
    EXPECT_FALSE(offline.ReadSmsModems());
    EXPECT_FALSE(offline.ReadEmailSend());
}

TEST(CommunicateRepliesTest, SmsListsCountTheirMembersAndScheduleTextsAreAskedOnce) {
    // Each record is percent-encoded JSON with an id and a schedule id. The first two share
    // schedule 7, and the third has -1.
    const std::string one = "%7B%22m_nId%22%3A4%2C%22m_nSchId%22%3A7%7D";
    const std::string other = "%7B%22m_nId%22%3A5%2C%22m_nSchId%22%3A7%7D";
    const std::string none = "%7B%22m_nId%22%3A6%2C%22m_nSchId%22%3A-1%7D";
    tarvex_test::TestHttpServer server([&](const tarvex_test::SeenRequest& request) {
        // Requests with opt=6 ask for a schedule's text; all others get the same three-member
        // list.
        if (request.path.find("opt=6") != std::string::npos) return Answer("Weekdays");
        return Answer("{\"SendSms1\": \"" + one + "\", \"SendSms2\": \"" + other +
                      "\", \"Extra\": \"" + none + "\"}");
    });
    CCommunicate store;
    store.CheckLoaded(server.Port());
    store.m_strServer = "127.0.0.1";
    ASSERT_TRUE(store.ReadSmsReceivers());
    std::vector<int> ids;
    for (const auto& r : store.m_smsReceivers) ids.push_back(r->m_nId);
    // The number of members decides how many records are read, and the names SendSms1 to SendSms3
    // are then looked up. "Extra" raises the count to three but is not read itself, so its id 6
    // does not appear.
    EXPECT_EQ(ids, (std::vector<int>{4, 5, -1})) << "SendSms3 is missing: a default record";
    EXPECT_EQ(store.m_smsReceivers[0]->m_strSchedule, "Weekdays");
    EXPECT_EQ(store.m_smsReceivers[2]->m_strSchedule, "") << "schedule -1: not asked";
    int scheduleRequests = 0;
    for (const auto& seen : server.Requests())
        if (seen.path.find("opt=6&ID=7") != std::string::npos) ++scheduleRequests;
    EXPECT_EQ(scheduleRequests, 1) << "two receivers, one schedule";
    ASSERT_TRUE(store.ReadSmsModems());
    ASSERT_EQ(store.m_smsModems.size(), 3u);
    EXPECT_EQ(store.m_smsModems[0]->m_nId, 4);
    // The answer holds no kind, so the "com" comes from reading the list as modems.
    EXPECT_EQ(store.m_smsModems[0]->m_strKind, "com");
}

TEST(CommunicateRepliesTest, AnEmptyServerSendsNothing) {
    int requests = 0;
    tarvex_test::TestHttpServer server([&](const tarvex_test::SeenRequest&) {
        ++requests;
        // "1" would count as a successful save, so a false result below cannot be put down to the
        // answer.
        return Answer("1");
    });
    CCommunicate store;
    EXPECT_FALSE(store.CheckLoaded(server.Port()));
    store.Connect("");
    CEmailAddr receiver;
    receiver.m_strKind = "sms";
    EXPECT_FALSE(receiver.SaveData(server.Port()));
    CSms library;
    library.m_strKind = "dll";
    EXPECT_FALSE(SaveSmsDevice(library, server.Port()));
    EXPECT_FALSE(DeleteSmsDevice(library, server.Port()));
    // Checks at the server that no request arrived, neither from Connect with an empty address nor
    // from the saves and the delete.
    EXPECT_EQ(server.Requests().size(), 0u);
}

}  // namespace communicate_test
