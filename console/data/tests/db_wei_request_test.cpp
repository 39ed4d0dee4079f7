// Key-change requests: the JSON record on the wire, the reading of the reply body, and whole
// operations against the stand-in web service's getDBWei.json over the sample fixtures.
#include "console/data/db_wei_request.h"

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <climits>

#include <gtest/gtest.h>

#include "data_server_fixture.h"
#include "standins/web_service.h"

namespace {

TEST(DBWeiRequestTest, OnlyMainAndSubKeyStillCarriesAllNineMembersInNameOrder) {
    DBWeiRequest request;
    request.SubKey = "Config";  // set before the main key: the order on the wire is by name
    request.MainKey = "ZQ_INI";
    EXPECT_EQ(request.ToJsonText(),
              "{\"Data_Name\":\"\",\"Data_Type\":-1,\"Data_Value\":\"\",\"ExtBool\":true,"
              "\"ExtInt\":0,\"ExtString\":\"\",\"KeyName\":\"\",\"MainKey\":\"ZQ_INI\","
              "\"SubKey\":\"Config\"}\n");
}

TEST(DBWeiRequestTest, CodePageBytesPassUnchangedAndEveryByteIsEncoded) {
    DBWeiRequest request;
    request.MainKey = "ZQ_INI";
    request.Data_Value = "\xC4\xE3\xBA\xC3";  // GBK, not UTF-8
    request.Data_Name = "q\"b\\c\x01";
    const std::string json = request.ToJsonText();
    EXPECT_NE(json.find("\"Data_Value\":\"\xC4\xE3\xBA\xC3\""), std::string::npos) << json;
    EXPECT_NE(json.find("\"Data_Name\":\"q\\\"b\\\\c\\u0001\""), std::string::npos) << json;

    const std::string encoded = request.ToJson();
    ASSERT_EQ(encoded.size(), json.size() * 3);
    EXPECT_EQ(encoded.substr(encoded.size() - 3), "%0A");
    EXPECT_NE(encoded.find("%C4%E3%BA%C3"), std::string::npos);
    for (std::size_t i = 0; i < encoded.size(); i += 3) {
        ASSERT_EQ(encoded[i], '%') << i;
        for (char c : encoded.substr(i + 1, 2))
            EXPECT_TRUE((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F')) << encoded;
    }
}

TEST(DBWeiRequestTest, ReplyBodyGivesStatusAndPayloadFromTheFifthByte) {
    struct Case {
        std::string body;
        int status;
        std::string payload;
    } cases[] = {
        {"1", 1, ""},
        {"1   ", 1, ""},
        {"1   a;b;", 1, "a;b;"},
        {"0   a;b;", 0, "a;b;"},
        {"error", 0, "r"},
        {"abcdef", 0, "ef"},
        {" 12 xyz", 12, "xyz"},
        {"-3  x", -3, "x"},
        {"99999999999", INT_MAX, "9999999"},
        {"", 0, ""},
    };
    for (const Case& c : cases) {
        int status = 77;
        std::string payload = "old";
        ParseDBWeiReply(c.body, status, payload);
        EXPECT_EQ(status, c.status) << c.body;
        EXPECT_EQ(payload, c.payload) << c.body;
    }
}

TEST(DBWeiRequestTest, UrlNamesTheLoginServerAndWebPort) {
    TestDataHost host;
    host.serverAddress = "10.1.2.3";
    host.webPort = 9000;
    std::string url;
    MakeDBWeiUrl(url, 7);
    EXPECT_EQ(url, "http://10.1.2.3:9000/getDBWei.json?opt=7&json=");
}

class DBWeiServiceTest : public DataServerFixture {
protected:
    void SetUp() override {
        DataServerFixture::SetUp();
        standins::WebServiceOptions options;
        options.data_port = port_;
        web_ = std::make_unique<standins::WebService>(options);
        std::string error;
        ASSERT_TRUE(web_->Start(&error)) << error;
        host_.webPort = web_->port();
    }
    void TearDown() override {
        SetDBWeiTimeout(60);
        web_.reset();
        DataServerFixture::TearDown();
    }
    void Script(const std::string& body) {
        standins::WebFault fault;
        fault.kind = standins::FaultKind::ScriptedReply;
        fault.match = "getDBWei.json";
        fault.reply = body;
        web_->InjectFault(fault);
    }
    std::unique_ptr<standins::WebService> web_;
};

TEST_F(DBWeiServiceTest, ListsSubKeysOfASampleKey) {
    EXPECT_EQ(QueryDBWeiText("ZQ_INI", "Config\\TS"), "TsAlert;");
    EXPECT_EQ(QueryDBWeiText("ZQ_INI", "tongxun\\email\\send"), "admin;email_2;");
    // A key without sub-keys exists all the same: the empty list, not "error".
    EXPECT_EQ(QueryDBWeiText("ZQ_INI", "Config\\TS\\TsAlert"), "");
    EXPECT_EQ(QueryDBWeiText("ZQ_INI", "Config\\Nothing"), "error");
}

TEST_F(DBWeiServiceTest, WritesThenReadsProperties) {
    EXPECT_EQ(QueryDBWeiValue("ZQ_INI", "Config", "", "LdapServer", kDBWeiText),
              "ldap.example.org");
    EXPECT_TRUE(
        ExecDBWeiRequest("ZQ_INI", "Config", "", "LdapServer", "\xC4\xE3 ldap", kDBWeiText));
    EXPECT_EQ(QueryDBWeiValue("ZQ_INI", "Config", "", "LdapServer", kDBWeiText), "\xC4\xE3 ldap");

    EXPECT_TRUE(ExecDBWeiRequest("ZQ_INI", "Config", "", "DashSch", "5", kDBWeiNumber));
    EXPECT_EQ(QueryDBWeiValue("ZQ_INI", "Config", "", "DashSch", kDBWeiNumber), "5");
    EXPECT_FALSE(ExecDBWeiRequest("ZQ_INI", "Config", "", "DashSch", "five", kDBWeiNumber));
    EXPECT_EQ(QueryDBWeiValue("ZQ_INI", "Config", "", "DashSch", kDBWeiNumber), "5");

    // A new property, under a key named by sub key and key name.
    EXPECT_TRUE(
        ExecDBWeiRequest("ZQ_INI", "tongxun\\email\\send", "admin", "Note", "x", kDBWeiText));
    EXPECT_EQ(QueryDBWeiValue("ZQ_INI", "tongxun\\email\\send", "admin", "adminemail", kDBWeiText),
              "admin@example.org");
    EXPECT_EQ(QueryDBWeiValue("ZQ_INI", "tongxun\\email\\send", "admin", "Note", kDBWeiText), "x");
}

TEST_F(DBWeiServiceTest, RefusalsAnswerError) {
    EXPECT_EQ(QueryDBWeiValue("ZQ_INI", "Config", "", "NoSuchProperty", kDBWeiText), "error");
    EXPECT_FALSE(ExecDBWeiRequest("ZQ_INI", "Config\\Missing", "", "x", "1", kDBWeiNumber));
    EXPECT_EQ(QueryDBWeiText("ZQSE", "1"), "error");
    EXPECT_FALSE(ExecDBWeiRequest("ZQSE", "1", "", "zqlabel", "x", kDBWeiText));
}

TEST_F(DBWeiServiceTest, OnlyTheBodysStatusCounts) {
    struct Case {
        std::string body;
        std::string text;  // QueryDBWeiText's result
    } cases[] = {
        {"1", ""},
        {"1   a;b;", "a;b;"},
        {"0   a;b;", "error"},
        {"ok  a;b;", "error"},
        {std::string("2   a;\0b;", 9), "a;"},
    };
    for (const Case& c : cases) {
        Script(c.body);
        EXPECT_EQ(QueryDBWeiText("ZQ_INI", "Config"), c.text) << c.body;
    }
    Script("0   ");
    EXPECT_FALSE(ExecDBWeiRequest("ZQ_INI", "Config", "", "DashSch", "1", kDBWeiNumber));
    Script("");
    EXPECT_EQ(QueryDBWeiText("ZQ_INI", "Config"), "error") << "an empty body";
}

TEST_F(DBWeiServiceTest, StalledReplyEndsAtTheTimeOut) {
    SetDBWeiTimeout(1);
    standins::WebFault fault;
    fault.kind = standins::FaultKind::Delay;
    fault.match = "getDBWei.json";
    fault.delay_ms = 4000;
    web_->InjectFault(fault);
    EXPECT_EQ(QueryDBWeiText("ZQ_INI", "Config"), "error");
}

TEST_F(DBWeiServiceTest, RefusedConnectionAnswersError) {
    int s = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
    socklen_t len = sizeof a;
    ::getsockname(s, reinterpret_cast<sockaddr*>(&a), &len);
    host_.webPort = ntohs(a.sin_port);
    ::close(s);  // bound, never listening: the port refuses
    EXPECT_EQ(QueryDBWeiText("ZQ_INI", "Config"), "error");
    EXPECT_FALSE(ExecDBWeiRequest("ZQ_INI", "Config", "", "DashSch", "1", kDBWeiNumber));
}

}  // namespace
