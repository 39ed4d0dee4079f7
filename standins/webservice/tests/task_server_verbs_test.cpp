// The task-server answers of the stand-in web service against a stand-in data server: the task
// servers the HqU's registry shows dead with the devices placed on them (GETERRORTSDEV), and the
// stored replies of plug-in functions (TalkWithQueue.dyn), secret values deciphered first, chosen
// by the call's parameters where the store holds choices.
#include "task_server_verbs.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "cipherpad.h"
#include "zqse_fixture.h"

namespace standins::web {
namespace {

constexpr std::int64_t kNow = 1800000000;

using ServerDevices = std::map<std::string, std::vector<std::string>>;

class TaskServerVerbsTest : public ZqseFixture {
protected:
    void TearDown() override {
        std::error_code ec;
        std::filesystem::remove_all(extra_, ec);
        ZqseFixture::TearDown();
    }
    // Loads fixture lines of the test's own over the sample.
    void Load(const std::string& lines) {
        extra_ = dir_.string() + "-extra";
        std::filesystem::create_directories(extra_);
        std::ofstream(extra_ / "90_test.txt") << lines;
        std::string error;
        ASSERT_TRUE(data_->LoadFixtures(extra_.string(), &error)) << error;
    }
    // The GETERRORTSDEV answer for `name`, read back; "unreadable" as the only key when the
    // reply does not read whole.
    ServerDevices ErrorDevices(const std::string& data) {
        std::string reply;
        EXPECT_TRUE(AnswerTaskServerVerb(host_, "GETERRORTSDEV", data, kNow, reply));
        ServerDevices out;
        if (reply.rfind("ok..=", 0) != 0) return {{"unreadable", {}}};
        const std::string payload = reply.substr(5);
        ValueCursor in(payload);
        int servers = 0;
        if (!in.Count(servers)) return {{"unreadable", {}}};
        for (int s = 0; s < servers; ++s) {
            std::string server;
            int devices = 0;
            if (!in.Text(server) || !in.Count(devices)) return {{"unreadable", {}}};
            std::vector<std::string>& list = out[server];
            for (int d = 0; d < devices; ++d) {
                std::string device;
                if (!in.Text(device)) return {{"unreadable", {}}};
                list.push_back(device);
            }
        }
        if (!in.AtEnd()) return {{"unreadable", {}}};
        return out;
    }
    // The body split at its first zero byte: the state text and the reply bytes.
    static std::pair<std::string, std::string> Split(const std::string& body) {
        const std::size_t zero = body.find('\0');
        if (zero == std::string::npos) return {body, "<no zero byte>"};
        return {body.substr(0, zero), body.substr(zero + 1)};
    }

    std::filesystem::path extra_;
};

// TS-A last seen ten minutes ago, TS-B ten seconds ago, TS-C exactly the dead limit ago and TS-D
// never; placements on TS-A (two, stored out of order), TS-B and TS-C.
const char kRegistry[] =
    "key HQU TS\\TS-A\nprop lastseen int64 1799999400\n"
    "key HQU TS\\TS-B\nprop lastseen int64 1799999990\n"
    "key HQU TS\\TS-C\nprop lastseen int64 1799999820\n"
    "key HQU TS\\TS-D\nprop label text never seen\n"
    "key HQU Placement\nprop 1.SD.2 text TS-A\nprop 1.SD.1 text TS-A\n"
    "prop 1.SD.3 text TS-B\nprop 1.SD.4 text TS-C\n";

TEST_F(TaskServerVerbsTest, ErrorDevicesAreThoseOfServersNotSeenForTheDeadLimit) {
    Load(kRegistry);
    struct Case {
        const char* what;
        std::string data;
        ServerDevices expected;
    };
    const std::vector<Case> cases = {
        {"every dead server",
         "",
         {{"TS-A", {"1.SD.1", "1.SD.2"}}, {"TS-C", {"1.SD.4"}}, {"TS-D", {}}}},
        {"the named dead server", std::string("TS-A") + '\0', {{"TS-A", {"1.SD.1", "1.SD.2"}}}},
        {"a name without its zero byte", "TS-C", {{"TS-C", {"1.SD.4"}}}},
        {"text after the zero byte is not part of the name",
         std::string("TS-C") + '\0' + "TS-A",
         {{"TS-C", {"1.SD.4"}}}},
        {"a living server", std::string("TS-B") + '\0', {}},
        {"an unknown server", std::string("TS-Z") + '\0', {}},
    };
    for (const Case& c : cases) EXPECT_EQ(ErrorDevices(c.data), c.expected) << c.what;

    std::string reply = "untouched";
    EXPECT_FALSE(AnswerTaskServerVerb(host_, "GETERRORTS", "", kNow, reply));
    EXPECT_EQ(reply, "untouched");
}

TEST_F(TaskServerVerbsTest, WithoutRegistryNoServerIsDead) {
    EXPECT_EQ(ErrorDevices(""), ServerDevices{});
    // Servers without placements report no devices.
    Load("key HQU TS\\TS-A\nprop lastseen int64 1\n");
    EXPECT_EQ(ErrorDevices(""), (ServerDevices{{"TS-A", {}}}));
}

TEST_F(TaskServerVerbsTest, TalkWithQueueAnswersTheStoredReplyWithQueryValues) {
    Load(
        "key ZQ_INI TalkWithQueue\\Probe.dll\\Get\nprop reply text name=${_MachineName};id=${Id}"
        ";none=${Missing};open=${x\n"
        "key ZQ_INI TalkWithQueue\\Probe.dll\\Idle\nprop reply text later\nprop ran int 0\n"
        "key ZQ_INI TalkWithQueue\\Probe.dll\\Quiet\nprop ran int 0\n");
    struct Case {
        const char* what;
        std::map<std::string, std::string> query;
        std::string state;
        std::string reply;
    };
    const std::vector<Case> cases = {
        {"ran, values filled in",
         {{"Id", "1.SD.1"}, {"dll", "Probe.dll"}, {"fun", "Get"}, {"_MachineName", "srv 1&2"}},
         "zq_TalkWithQueue_runstate=1",
         "name=srv 1&2;id=1.SD.1;none=;open=${x"},
        {"not ran, stored reply still sent",
         {{"dll", "Probe.dll"}, {"fun", "Idle"}},
         "zq_TalkWithQueue_runstate=0",
         "later"},
        {"not ran, nothing stored",
         {{"dll", "Probe.dll"}, {"fun", "Quiet"}},
         "zq_TalkWithQueue_runstate=0",
         ""},
        {"unknown function",
         {{"dll", "Probe.dll"}, {"fun", "Nothing"}},
         "zq_TalkWithQueue_runstate=0",
         ""},
        {"no function", {{"dll", "Probe.dll"}}, "zq_TalkWithQueue_runstate=0", ""},
        {"a path in the name reaches no other key",
         {{"dll", "Probe.dll\\Get"}, {"fun", "x"}},
         "zq_TalkWithQueue_runstate=0",
         ""},
    };
    for (const Case& c : cases) {
        const auto [state, reply] = Split(TalkWithQueueBody(host_, c.query));
        EXPECT_EQ(state, c.state) << c.what;
        EXPECT_EQ(reply, c.reply) << c.what;
    }
}

TEST_F(TaskServerVerbsTest, TalkWithQueueDeciphersOnlyTheDevicesSecretValues) {
    Load("key ZQ_INI TalkWithQueue\\Probe.dll\\Get\nprop reply text pw=${Password};user=${User}\n");
    Put("1.SD.1", {{"zq_decyitem", "Password;"}});
    std::vector<char> enciphered(4096, '\0');
    ASSERT_TRUE(Cipherpad1("s3cret&x", enciphered.data()));
    const std::string stored = enciphered.data();
    ASSERT_NE(stored, "s3cret&x");
    std::map<std::string, std::string> query = {{"Id", "1.SD.1"},
                                                {"dll", "Probe.dll"},
                                                {"fun", "Get"},
                                                {"Password", stored},
                                                {"User", stored}};
    EXPECT_EQ(Split(TalkWithQueueBody(host_, query)).second, "pw=s3cret&x;user=" + stored);
    // Another device names no secret: its values pass as they came.
    query["Id"] = "1.SD.2";
    EXPECT_EQ(Split(TalkWithQueueBody(host_, query)).second, "pw=" + stored + ";user=" + stored);
    // A value that does not decipher passes unchanged.
    query["Id"] = "1.SD.1";
    query["Password"] = "not enciphered";
    EXPECT_EQ(Split(TalkWithQueueBody(host_, query)).second, "pw=not enciphered;user=" + stored);
}

TEST(StoredReplyChoiceTest, TheFirstChoiceWhoseConditionsAllHoldAnswers) {
    const std::vector<StoredChoice> choices = {
        {{"_SqlCommand", "select 1"}, {"reply", "one"}},
        {{"_SqlCommand", "select 2"}, {"Db", "a"}, {"reply", "two a"}},
        {{"_SqlCommand", "select 2"}, {"reply", "two"}, {"repeat", "3"}},
        {{"_SqlCommand", "select 3"}},  // no reply: never answers
        {{"reply", "any"}, {"ran", "0"}},
    };
    struct Case {
        std::map<std::string, std::string> parameters;
        int chosen;
    };
    const std::vector<Case> cases = {
        {{{"_SqlCommand", "select 1"}}, 0},
        {{{"_SqlCommand", "select 2"}, {"Db", "a"}}, 1},
        {{{"_SqlCommand", "select 2"}, {"Db", "b"}}, 2},
        {{{"_SqlCommand", "select 2"}}, 2},
        {{{"_SqlCommand", "select 3"}}, 4},
        {{{"_SqlCommand", "SELECT 1"}}, 4},  // exactly the value, no folding
        {{}, 4},
    };
    for (const Case& c : cases) EXPECT_EQ(ChooseStoredReply(choices, c.parameters), c.chosen);
    EXPECT_EQ(ChooseStoredReply({{{"a", "1"}, {"reply", "x"}}}, {}), -1);

    EXPECT_EQ(StoredReplyOf(choices[2]).reply, "twotwotwo");
    EXPECT_EQ(StoredReplyOf(choices[2]).ran, 1);
    EXPECT_EQ(StoredReplyOf(choices[4]).ran, 0);
    EXPECT_EQ(StoredReplyOf({{"reply", "x"}, {"repeat", "600000"}}).reply,
              std::string(600000, 'x'));
    EXPECT_EQ(StoredReplyOf({{"reply", "ab"}, {"repeat", "-4"}}).reply, "ab");
    // A repeat beyond the cap is held to it.
    EXPECT_EQ(StoredReplyOf({{"reply", "x"}, {"repeat", "999999999"}}).reply.size(),
              static_cast<std::size_t>(kMaxReplyRepeat));
    EXPECT_TRUE(StoredReplyOf({{"reply", "abcd"}, {"repeat", "999999999"}}).reply.empty());

    // The form is how the reply is sent, never a condition on the call.
    EXPECT_EQ(ChooseStoredReply({{{"form", "lines"}, {"reply", "x"}}}, {}), 0);
    EXPECT_EQ(StoredReplyOf({{"reply", "x"}, {"form", "lines"}}).form, StoredReplyForm::kLines);
    EXPECT_EQ(StoredReplyOf({{"reply", "x"}, {"form", "text"}}).form, StoredReplyForm::kText);
    EXPECT_EQ(StoredReplyOf({{"reply", "x"}, {"form", "xml"}}).form, StoredReplyForm::kAsStored);
    const std::pair<std::string, std::string> lines[] = {
        {"a\nb\n", std::string("a\0b\0", 4)},
        {"a\n\nb", std::string("a\0\0b\0", 5)},
        {"a", std::string("a\0", 2)},
        {"\n", std::string("\0", 1)},
        {"", ""},
    };
    for (const auto& [reply, block] : lines) EXPECT_EQ(StoredReplyLines(reply), block) << reply;
}

TEST_F(TaskServerVerbsTest, TalkWithQueueChoosesTheStoredReplyByTheQueryParameters) {
    Load(
        "key ZQ_INI TalkWithQueue\\Probe.dll\\Sql\nprop reply text none for ${_SqlCommand}\n"
        "key ZQ_INI TalkWithQueue\\Probe.dll\\Sql\\count\nprop _SqlCommand text select count\n"
        "prop reply text n=${Id}\n"
        "key ZQ_INI TalkWithQueue\\Probe.dll\\Sql\\later\nprop _SqlCommand text select later\n"
        "prop reply text ab\nprop repeat int 3\nprop ran int 0\n");
    struct Case {
        std::string command;
        std::string state;
        std::string reply;
    };
    const std::vector<Case> cases = {
        {"select count", "zq_TalkWithQueue_runstate=1", "n=1.SD.1"},
        {"select later", "zq_TalkWithQueue_runstate=0", "ababab"},
        {"select other", "zq_TalkWithQueue_runstate=1", "none for select other"},
    };
    for (const Case& c : cases) {
        const std::map<std::string, std::string> query = {
            {"Id", "1.SD.1"}, {"dll", "Probe.dll"}, {"fun", "Sql"}, {"_SqlCommand", c.command}};
        const auto [state, reply] = Split(TalkWithQueueBody(host_, query));
        EXPECT_EQ(state, c.state) << c.command;
        EXPECT_EQ(reply, c.reply) << c.command;
    }
    EXPECT_FALSE(FindStoredReply(host_, "Probe.dll", "Missing", {}).found);
    EXPECT_FALSE(FindStoredReply(host_, "Probe.dll\\Sql", "count", {}).found);
}

}  // namespace
}  // namespace standins::web
