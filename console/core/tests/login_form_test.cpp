// The login dialog's values from config.ini and its OK sequence against the stand-ins: servers
// remembered, the password remembered only enciphered, the advanced settings written to the
// server only after a passed check, and each failure's message with the dialog left open.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>

#include "console/core/login_command_line.h"
#include "console/core/login_form.h"
#include "console/core/user.h"
#include "console/core/user_check.h"
#include "console/data/console_utilities.h"
#include "console/data/key_properties.h"
#include "login_fixture.h"
#include "platform/profile.h"

namespace {

class LoginFormTest : public LoginFixture {
protected:
    static void SetUpTestSuite() {
        // Cipherpad is found beside the program once; later calls of any test reuse it.
        LoadCipherpad();
    }
    void SetUp() override {
        LoginFixture::SetUp();
        ini_ = (dir_ / "program" / "config.ini").string();
        hooks_.showText = [this](int id) { shown_.push_back(id); };
        hooks_.showPlainText = [this](const std::string& text) { plain_.push_back(text); };
        hooks_.startUpdater = [this](const std::vector<std::string>& argv) {
            updater_ = argv;
            return true;
        };
    }
    void Ini(const std::string& text) {
        std::ofstream out(ini_);
        out << text;
    }
    std::string Read(const char* section, const char* key) {
        char value[4096] = {};
        GetPrivateProfileStringA(section, key, "", value, sizeof value, ini_.c_str());
        return value;
    }
    // A form ready to log in to the stand-ins as `user`.
    LoginForm Form(const std::string& user, const std::string& password) {
        LoginForm form;
        LoadLoginForm(ini_, settings_, form);
        form.user = user;
        form.password = password;
        form.server = server;
        form.dataPortText = std::to_string(port_);
        return form;
    }
    LoginOutcome Run(LoginForm& form) {
        shown_.clear();
        plain_.clear();
        CUser user;
        return RunLoginSequence(form, ini_, settings_, user, login_, hooks_);
    }
    int ServerConfig(const char* name) {
        void* key = nullptr;
        int value = -99;
        if (OpenKey(server, "ZQ_INI", "Config", key, 8) == 1)
            value = GetKeyPropertyInt(name, -1, key);
        CloseCTHandle(key);
        return value;
    }

    std::string ini_;
    LoginDialogSettings settings_;
    LoginHooks hooks_;
    CLoginSettings login_;
    std::vector<int> shown_;
    std::vector<std::string> plain_;
    std::vector<std::string> updater_;
};

TEST_F(LoginFormTest, OpeningValuesFromConfig) {
    const struct {
        const char* ini;
        std::vector<std::string> servers;
        const char* server;
        const char* port;
    } cases[] = {
        {"", {"localhost"}, "localhost", "8123"},
        {"[Servers]\nCount=2\n0=a\n1=b\nSelServer=b:9000\n", {"a", "b"}, "b", "9000"},
        {"[Servers]\nCount=2\n0=a\n1=b\nSelServer=b\n", {"a", "b"}, "b", "8123"},
        {"[Servers]\nCount=1\n0=a\nSelServer=:9000\n", {"a"}, ":9000", "8123"},
        {"[Servers]\nCount=3\n0=a\n1=\n2=c\nSelServer=c:1:2\n", {"a", "c"}, "c", "1:2"},
    };
    for (const auto& c : cases) {
        Ini(c.ini);
        LoginForm form;
        LoadLoginForm(ini_, settings_, form);
        EXPECT_EQ(form.servers, c.servers) << c.ini;
        EXPECT_EQ(form.server, c.server) << c.ini;
        EXPECT_EQ(form.dataPortText, c.port) << c.ini;
        EXPECT_EQ(form.user, "admin") << c.ini;
        EXPECT_TRUE(form.password.empty()) << "no built-in password: " << c.ini;
    }
    Ini("[Servers]\nUser=admin\n[Login]\nDefaultPassword=fromsite\n[Client]\nwebPort=8200\n"
        "singleServer=1\n[ShowSetting]\nUpdateTimer=30\n");
    settings_ = ReadLoginDialogSettings(ini_);
    LoginForm form;
    LoadLoginForm(ini_, settings_, form);
    EXPECT_EQ(form.password, "fromsite");
    EXPECT_EQ(form.webPort, 8200);
    EXPECT_EQ(form.singleServer, 1);
    EXPECT_EQ(form.refreshInterval, 30u);
}

TEST_F(LoginFormTest, PassedLoginRemembersServerUserAndPassword) {
    Ini("[Servers]\nCount=2\n0=a\n1=b\nSelServer=b\n[Client]\nGGVersion=9.9\n");
    LoginForm form = Form("oper", "oper7");
    form.rememberPassword = 1;
    form.synchronization = 7;
    ASSERT_EQ(Run(form), LoginOutcome::kPassed) << (shown_.empty() ? 0 : shown_.back());
    EXPECT_TRUE(shown_.empty());
    EXPECT_EQ(Read("Servers", "Count"), "3");
    EXPECT_EQ(Read("Servers", "2"), server);
    EXPECT_EQ(Read("Servers", "SelServer"), server + ":" + std::to_string(port_));
    EXPECT_EQ(Read("Servers", "User"), "oper");
    EXPECT_EQ(Read("Client", "pckck"), "1");
    const std::string stored = Read("Client", "pckpwd");
    EXPECT_NE(stored, "oper7") << "never in clear";
    std::string plain;
    ASSERT_TRUE(DecryptText(plain, stored));
    EXPECT_EQ(plain, "oper7");
    struct stat st {};
    ASSERT_EQ(::stat(ini_.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u) << "config.ini with a password is the owner's alone";
    EXPECT_EQ(login_.serverAddress, server);
    EXPECT_EQ(login_.webPort, webPort_) << "the server's WebPort";
    EXPECT_EQ(login_.synchronization, 1) << "the server's synchronization";
    EXPECT_EQ(Read("Client", "webPort"), std::to_string(webPort_));

    LoginForm again;
    LoadLoginForm(ini_, settings_, again);
    EXPECT_EQ(again.password, "oper7");
    EXPECT_EQ(again.rememberPassword, 1);
    form.rememberPassword = 0;
    ASSERT_EQ(Run(form), LoginOutcome::kPassed);
    EXPECT_EQ(Read("Client", "pckck"), "0");
    EXPECT_EQ(Read("Client", "pckpwd"), "");
}

TEST_F(LoginFormTest, FailuresShowTheirTextAndStay) {
    Ini("[Client]\nGGVersion=9.9\n");
    LoginForm wrong = Form("oper", "bad");
    EXPECT_EQ(Run(wrong), LoginOutcome::kStay);
    EXPECT_EQ(shown_, std::vector<int>{kTextLoginRejected});

    LoginForm unreachable = Form("oper", "oper7");
    unreachable.dataPortText = "1";
    EXPECT_EQ(Run(unreachable), LoginOutcome::kStay);
    EXPECT_EQ(shown_, std::vector<int>{kTextServerUnreachable});

    LoginForm badPort = Form("oper", "oper7");
    badPort.dataPortText = "80x";
    EXPECT_EQ(Run(badPort), LoginOutcome::kStay);
    EXPECT_EQ(shown_, std::vector<int>{kTextServerUnreachable});

    standins::WebFault version;
    version.kind = standins::FaultKind::ScriptedReply;
    version.match = "GetMiddleVersion";
    version.reply = std::string(
        "ok..=1.4\0"
        "1.1\0",
        14);
    web_->InjectFault(version);
    LoginForm old = Form("oper", "oper7");
    EXPECT_EQ(Run(old), LoginOutcome::kStay);
    EXPECT_TRUE(shown_.empty());
    EXPECT_EQ(plain_, std::vector<std::string>{kTextVersionExpired});

    standins::WebFault init;
    init.kind = standins::FaultKind::ForceStatus;
    init.match = "GetInitStat.op";
    init.status = 2;
    init.count = 2;  // the sender repeats a refused verb once
    web_->InjectFault(init);
    LoginForm fresh = Form("oper", "oper7");
    EXPECT_EQ(Run(fresh), LoginOutcome::kStay);
    EXPECT_EQ(shown_, std::vector<int>{kTextServerNotInitialised});
}

TEST_F(LoginFormTest, NoServiceShowsNoConnection) {
    Ini("");
    LoginForm form = Form("oper", "oper7");
    web_.reset();
    EXPECT_EQ(Run(form), LoginOutcome::kStay);
    EXPECT_EQ(shown_, std::vector<int>{kTextNoConnection});
}

TEST_F(LoginFormTest, AdvancedSettingsReachTheServerOnlyAfterAPassedCheck) {
    Ini("[Client]\nGGVersion=9.9\n");
    ASSERT_EQ(ServerConfig("SingleDataServer"), 0);
    LoginForm form = Form("oper", "wrong");
    form.advancedChanged = true;
    form.singleServer = 1;
    form.webPort = webPort_;
    EXPECT_EQ(Run(form), LoginOutcome::kStay);
    EXPECT_EQ(ServerConfig("SingleDataServer"), 0) << "nothing written for a refused login";
    form.password = "oper7";
    EXPECT_EQ(Run(form), LoginOutcome::kPassed);
    EXPECT_EQ(ServerConfig("SingleDataServer"), 1);
    EXPECT_EQ(ServerConfig("WebPort"), webPort_);
    EXPECT_EQ(login_.singleServer, 1);
}

TEST_F(LoginFormTest, NewerClientStartsTheUpdaterAndCancels) {
    Ini("[Client]\nGGVersion=1.0\n");
    void* parent = nullptr;
    ASSERT_TRUE(CreateSubKeyPath(server, "ZQ_INI", "", "ClientUpdate", parent));
    CloseCTHandle(parent);
    void* offer = nullptr;
    ASSERT_TRUE(CreateSubKeyPath(server, "ZQ_INI", "ClientUpdate", "1", offer));
    ASSERT_TRUE(PutKeyPropertyString("version", "2.0", offer));
    ASSERT_TRUE(PutKeyPropertyString("name", "client.zip", offer));
    ASSERT_TRUE(PutKeyPropertyString("size", "10", offer));
    CloseCTHandle(offer);
    LoginForm form = Form("oper", "oper7");
    EXPECT_EQ(Run(form), LoginOutcome::kUpdaterStarted);
    EXPECT_EQ(shown_, std::vector<int>{kTextUpdateFound});
    ASSERT_EQ(updater_.size(), 5u);
    EXPECT_EQ(updater_[1], "2.0");
    EXPECT_EQ(Read("Servers", "User"), "oper") << "settings saved before the update";
}

TEST_F(LoginFormTest, HiddenModeWordsAreSettingsAndNoneByDefault) {
    Ini("");
    LoginForm form = Form("oper", "showmehidden");
    Run(form);
    EXPECT_EQ(Read("Client", "showhide"), "") << "no built-in words";
    settings_.hiddenModeWord = "showmehidden";
    settings_.showHideWord = "showhide";
    Run(form);
    EXPECT_EQ(Read("Client", "showhide"), "2009");
    form.password = "showhide";
    Run(form);
    EXPECT_EQ(Read("Client", "showhide"), "1");
}

}  // namespace
