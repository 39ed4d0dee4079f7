// The key-change page: what its request decoder refuses, and the page's answers over the stand-in
// data server holding the sample fixtures.
#include "db_wei_page.h"

#include <unistd.h>

#include <filesystem>

#include <gtest/gtest.h>

#include "datalane/datalane.h"
#include "http_request.h"
#include "standins/data_server.h"
#include "standins/fixture_template.h"
#include "testing/test_paths.h"

namespace standins::web {
namespace {

// Builds the JSON a console sends for one operation. The defaults, an empty key and name and type
// -1, stand for fields the operation does not use.
std::string Request(const std::string& main, const std::string& sub, const std::string& key = "",
                    const std::string& name = "", int type = -1, const std::string& value = "") {
    auto quoted = [](const std::string& t) {
        std::string out = "\"";
        for (char c : t) {
            if (c == '"' || c == '\\') out += '\\';
            // The cast matters where char is signed: a UTF-8 byte from 0x80 up would be negative
            // and be taken for a control character.
            if (static_cast<unsigned char>(c) < 0x20) {
                // Backslash, u, four digits and the closing zero need 7 of the 8 bytes.
                char buf[8];
                std::snprintf(buf, sizeof buf, "\\u%04x", c);
                out += buf;
                continue;
            }
            out += c;
        }
        return out + "\"";
    };
    return "{\"Data_Name\":" + quoted(name) + ",\"Data_Type\":" + std::to_string(type) +
           ",\"Data_Value\":" + quoted(value) +
           ",\"ExtBool\":true,\"ExtInt\":0,\"ExtString\":\"\",\"KeyName\":" + quoted(key) +
           ",\"MainKey\":" + quoted(main) + ",\"SubKey\":" + quoted(sub) + "}\n";
}

// An accepted request's path is SubKey, with KeyName joined on by a backslash for operation 7:
// task and workdays give task\workdays. Operation 2 ignores KeyName.
TEST(DBWeiQueryTest, DecoderRefusesWhatThePageMustNotServe) {
    // The rows mark the limits: only the main key ZQ_INI in exactly this case, a level of 255
    // characters but not 256, and no empty level at the start, middle or end of a path. Operation
    // 7 needs a property name, operation 4 a type it can write, and operation 3 is refused
    // outright. The run of 5000 brackets checks that deep nesting ends in a refusal too.
    struct Case {
        std::string op;
        std::string json;
        bool ok;
        std::string path;
    } cases[] = {
        {"2", Request("ZQ_INI", "Config\\TS"), true, "Config\\TS"},
        {"2", Request("ZQ_INI", "task", "ignored"), true, "task"},
        {"7", Request("ZQ_INI", "task", "workdays", "label", 2), true, "task\\workdays"},
        {"4", Request("ZQ_INI", "Config", "", "DashSch", 1, "1"), true, "Config"},
        {"3", Request("ZQ_INI", "Config"), false, ""},
        {"2", "{not json", false, ""},
        {"2", "[1]", false, ""},
        {"2", std::string(5000, '['), false, ""},
        {"2", Request("ZQSE", "1"), false, ""},
        {"2", Request("zq_ini", "Config"), false, ""},
        {"2", Request("ZQ_INI", ""), false, ""},
        {"2", Request("ZQ_INI", "Config\\\\TS"), false, ""},
        {"2", Request("ZQ_INI", "Config\\"), false, ""},
        {"2", Request("ZQ_INI", "\\Config"), false, ""},
        {"2",
         Request("ZQ_INI",
                 "Con\x01"
                 "fig"),
         false, ""},
        {"2", Request("ZQ_INI", std::string(256, 'k')), false, ""},
        {"2", Request("ZQ_INI", std::string(255, 'k')), true, std::string(255, 'k')},
        {"7", Request("ZQ_INI", "Config", "", "", 2), false, ""},
        {"7", Request("ZQ_INI", "Config", "", "a\nb", 2), false, ""},
        {"4", Request("ZQ_INI", "Config", "", "DashSch", 3, "1"), false, ""},
        {"4", Request("ZQ_INI", "Config", "", "DashSch", -1, "1"), false, ""},
        {"4", Request("ZQ_INI", "Config", "a\\\\b", "DashSch", 1, "1"), false, ""},
    };
    for (const Case& c : cases) {
        DBWeiQuery query;
        std::string why;
        EXPECT_EQ(ParseDBWeiQuery(c.op, c.json, query, &why), c.ok) << c.op << " " << c.json;
        if (c.ok) {
            EXPECT_EQ(query.path, c.path);
        } else {
            // A refusal has to give its reason.
            EXPECT_FALSE(why.empty());
        }
    }
}

// Runs a server of its own for each test over a fresh copy of the samples, so the writes of one
// test do not reach the next.
class DBWeiPageTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Process id and test name keep test processes that run side by side out of each other's
        // folders; the removal below clears what an earlier run may have left under the same name.
        dir_ = std::filesystem::temp_directory_path() /
               ("standins-dbwei-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir_);
        DataServerOptions options;
        options.data_dir = dir_.string();
        std::string error;
        // A copy of the sample set loaded once for the process: the same data as a load.
        ASSERT_TRUE(standins::CopyFixtureTemplate(tarvex_test::SourcePath("standins/fixtures"),
                                                  options.data_dir, &error))
            << error;
        server_ = std::make_unique<DataServer>(options);
        ASSERT_TRUE(server_->Start(&error)) << error;
        // The port is read only after Start; the page's calls then go to this server.
        SetServerPort(server_->port());
    }
    void TearDown() override {
        // The server goes first, so that its data folder is not removed from under it.
        server_.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    // The JSON is percent-encoded and decoded again, as on its way through a URL, so a character
    // lost there would show in the answer. The HTTP status is 200 even for failures; the outcome
    // is in the body.
    std::string Body(const std::string& op, const std::string& json) {
        std::map<std::string, std::string> query{
            {"opt", op}, {"json", PercentDecodeText(PercentEncodeText(json))}};
        HttpReply reply = DBWei(query, PageContext{});
        EXPECT_EQ(reply.status, 200);
        return reply.body;
    }
    std::filesystem::path dir_;
    std::unique_ptr<DataServer> server_;
};

// The status takes four characters, "1" and three blanks, and the payload starts right after it.
// Operation 2 lists subkeys, each closed by a semicolon, so a key without any answers the bare
// status. Operation 7 reads a property and operation 4 writes one.
TEST_F(DBWeiPageTest, AnswersWithAPaddedStatusFieldAndThePayload) {
    EXPECT_EQ(Body("2", Request("ZQ_INI", "Config\\TS")), "1   TsAlert;");
    EXPECT_EQ(Body("2", Request("ZQ_INI", "Config\\TS\\TsAlert")), "1   ");
    EXPECT_EQ(Body("7", Request("ZQ_INI", "Config\\TS\\TsAlert", "", "sound", 1)), "1   1");
    EXPECT_EQ(Body("7", Request("ZQ_INI", "Config", "", "LdapServer", 2)), "1   ldap.example.org");
    EXPECT_EQ(Body("4", Request("ZQ_INI", "Config", "", "LdapServer", 2, "dir.example.org")),
              "1   ");
    // Read back through the page, so the write is shown to have reached the tree and not just to
    // have been answered.
    EXPECT_EQ(Body("7", Request("ZQ_INI", "Config", "", "LdapServer", 2)), "1   dir.example.org");
    EXPECT_EQ(Body("4", Request("ZQ_INI", "Config", "", "SendDash", 1, "1")), "1   ");
    EXPECT_EQ(Body("7", Request("ZQ_INI", "Config", "", "SendDash", 1)), "1   1");
}

// A missing key or property, a refused request and a bad value all give the same "0" with no
// payload, so a caller cannot tell them apart.
TEST_F(DBWeiPageTest, FailuresAnswerStatusZero) {
    EXPECT_EQ(Body("7", Request("ZQ_INI", "Config", "", "NoSuchProperty", 2)), "0   ");
    EXPECT_EQ(Body("2", Request("ZQ_INI", "Config\\NoSuchKey")), "0   ");
    EXPECT_EQ(Body("4", Request("ZQ_INI", "NoSuchKey", "", "x", 2, "v")), "0   ");
    // Type 1 takes whole numbers only: a trailing letter is refused, and so is 99999999999, which
    // is beyond the 32-bit limit of 2147483647.
    EXPECT_EQ(Body("4", Request("ZQ_INI", "Config", "", "SendDash", 1, "1x")), "0   ");
    EXPECT_EQ(Body("4", Request("ZQ_INI", "Config", "", "SendDash", 1, "99999999999")), "0   ");
    EXPECT_EQ(Body("2", Request("ZQSE", "1")), "0   ");
    EXPECT_EQ(Body("2", "not json"), "0   ");
    // A request without its json parameter is answered like any other failure.
    HttpReply missing = DBWei({{"opt", "2"}}, PageContext{});
    EXPECT_EQ(missing.body, "0   ");
}

}  // namespace
}  // namespace standins::web
