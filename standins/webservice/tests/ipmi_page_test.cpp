// The IPMI page over the stand-in data server: an action on a controller with its login changes
// its power, a wrong login or an unknown controller is unreachable, and bodies that are no
// chassis command line are refused.
#include "ipmi_page.h"

#include <gtest/gtest.h>

#include <string>

#include "datalane/datalane.h"
#include "foundation/http/http_client.h"
#include "standins/web_service.h"
#include "zqse_fixture.h"

namespace standins::web {
namespace {

// Command lines are given to IpmiControl, and the power state it leaves is read back from the data
// server. SetUp stores one controller with a login and its power off; Post calls the page
// directly, and Power opens the stored key afresh for each look. The last test sends the same kind
// of body over HTTP through a running WebService that uses the same data server, so Power sees its
// effect too.
class IpmiPageTest : public ZqseFixture {
protected:
    void SetUp() override {
        ZqseFixture::SetUp();
        void* key = reinterpret_cast<void*>(-1);
        ASSERT_EQ(OpenKey(host_, "ZQ_INI", "", key, 8), 1);
        // Parents come before children, because a level can be appended only once the one above it
        // exists.
        for (const char* level : {"_STANDIN", "_STANDIN\\ipmi", "_STANDIN\\ipmi\\10.0.0.21"}) {
            const std::string path = level;
            const std::size_t cut = path.rfind('\\');
            std::string name = cut == std::string::npos ? path : path.substr(cut + 1);
            // A level that can be opened is already there and is left alone, so no duplicate is
            // appended.
            if (ReopenSubKey(key, path, 8) == 1) continue;
            ASSERT_EQ(ReopenSubKey(key, cut == std::string::npos ? "" : path.substr(0, cut), 8), 1);
            ASSERT_EQ(AppendSubKey(key, name), 1) << path;
        }
        // The handle is placed on the controller itself, so that the login and the power state
        // become its properties.
        ASSERT_EQ(ReopenSubKey(key, "_STANDIN\\ipmi\\10.0.0.21", 8), 1);
        for (auto [name, value] : {std::pair{"user", "admin"}, std::pair{"password", "s3cret"},
                                   std::pair{"power", "off"}}) {
            vorn::VariableData text(value);
            ASSERT_EQ(AppendProperty(key, name, text), 1);
        }
        CloseCTHandle(key);
    }
    std::string Power() {
        void* key = reinterpret_cast<void*>(-1);
        // This text stays when the key or the property cannot be read, so a lost value cannot pass
        // for "on" or "off".
        std::string power = "<none>";
        vorn::VariableData value;
        if (OpenKey(host_, "ZQ_INI", "_STANDIN\\ipmi\\10.0.0.21", key, 8) == 1 &&
            GetKeyProperty(key, "power", value) == 1)
            power = ValueText(value);
        CloseCTHandle(key);
        return power;
    }
    std::string Post(const std::string& body) { return IpmiControl(body, context_).body; }
    PageContext context_;
};

TEST_F(IpmiPageTest, AnActionWithTheControllersLoginSwitchesItsPower) {
    EXPECT_EQ(Post(" power -u -N 10.0.0.21 -U admin -P s3cret"), "Chassis Power Control: Up/On");
    EXPECT_EQ(Power(), "on");
    EXPECT_EQ(Post(" power -d -N 10.0.0.21 -U admin -P s3cret"), "Chassis Power Control: Down/Off");
    EXPECT_EQ(Power(), "off");
    // The reset has its own answer and leaves the stored power as it was, here off from the step
    // before.
    EXPECT_EQ(Post(" power -k -N 10.0.0.21 -U admin -P s3cret"), "Sent cold reset command to MC");
    EXPECT_EQ(Power(), "off");
}

TEST_F(IpmiPageTest, AWrongLoginOrAnUnknownControllerIsUnreachable) {
    // A wrong password and an unknown address give the same text, so the answer does not tell
    // which of the two was wrong.
    const std::string none = "Error: Unable to establish IPMI v2 / RMCP+ session";
    EXPECT_EQ(Post(" power -u -N 10.0.0.21 -U admin -P wrong"), none);
    EXPECT_EQ(Post(" power -u -N 10.0.0.99 -U admin -P s3cret"), none);
    EXPECT_EQ(Power(), "off");
}

TEST_F(IpmiPageTest, BodiesThatAreNoChassisCommandLineAreRefused) {
    // The bodies fail for different reasons: nothing at all, no password, an unknown action, an
    // extra option, another command than power, and a node name with backslashes, which separate
    // the levels of a stored path.
    for (const char* body :
         {"", " power -u -N 10.0.0.21 -U admin", " power -x -N 10.0.0.21 -U admin -P s3cret",
          " power -u -N 10.0.0.21 -U admin -P s3cret -proxycmd x",
          " raw -u -N 10.0.0.21 -U admin -P s3cret", " power -u -N ..\\..\\x -U admin -P s3cret"}) {
        SCOPED_TRACE(body);
        EXPECT_EQ(Post(body), "Error: invalid command");
    }
    EXPECT_EQ(Power(), "off");
}

TEST_F(IpmiPageTest, TheServiceTakesAMeasuredPostOfAtMostFourKibibytes) {
    WebServiceOptions options;
    // The service must use the fixture's data server, or Power would look at a different store
    // from the one the request changes.
    options.data_port = data_->port();
    WebService web(options);
    std::string error;
    ASSERT_TRUE(web.Start(&error)) << error;
    // The port is asked for after Start has succeeded, when the service is listening.
    const std::string url = "http://127.0.0.1:" + std::to_string(web.port()) + "/IpmiCtrl.mng";
    // The result is the HTTP status, or -1 if no response arrived. The answer is replaced only
    // when a body was read, so after a failure it may still hold the previous text.
    auto post = [&url](const std::string& body, std::string& answer) {
        vorn::HttpClient client;
        client.m_nTimeout = 5;
        if (client.Post(url.c_str(), body.c_str(), static_cast<int>(body.size()), true) != 1 ||
            client.ReadResponse() != 1)
            return -1;
        const int status = client.GetStatusCode();
        if (client.ReadBody() == 1) {
            int length = 0;
            const char* data = client.GetBody(&length);
            answer.assign(data != nullptr ? data : "", static_cast<std::size_t>(length));
        }
        return status;
    };
    std::string answer;
    EXPECT_EQ(post(" power -u -N 10.0.0.21 -U admin -P s3cret", answer), 200);
    EXPECT_EQ(answer, "Chassis Power Control: Up/On");
    EXPECT_EQ(Power(), "on");
    // The padding of 5000 characters takes the body past 4096 bytes. As it is also a wrong
    // password, the power would stay on either way; the status 413 is what shows that the size
    // decided.
    EXPECT_EQ(post(" power -d -N 10.0.0.21 -U admin -P " + std::string(5000, 'x'), answer), 413);
    EXPECT_EQ(Power(), "on");
}

}  // namespace
}  // namespace standins::web
