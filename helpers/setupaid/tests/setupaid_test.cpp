#include "setupaid.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "cipherpad.h"
#include "datalane/datalane.h"
#include "platform/profile.h"
#include "platform/registry.h"
#include "standins/data_server.h"

namespace {

namespace fs = std::filesystem;

// The stand-in data server on an ephemeral port with a small tree, a temporary registry with the
// install folder, and a private install log.
class SetupAidTest : public ::testing::Test {
protected:
    void SetUp() override {
        root_ = fs::temp_directory_path() /
                ("setupaid-test-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root_);
        fs::create_directories(root_ / "data");
        fs::create_directories(root_ / "fixtures");
        fs::create_directories(root_ / "install" / "bin");
        fs::create_directories(root_ / "registry");
        ::setenv("TARVEX_REGISTRY_DIR", (root_ / "registry").c_str(), 1);
        ::setenv("TARVEX_SETUPAID_LOG", log_path().c_str(), 1);
        std::ofstream(root_ / "fixtures" / "10_tree.txt") << "key ZQ_INI tongxun\\email\n"
                                                             "key ZQ_INI usermanager\\user_5\n"
                                                             "prop LoginName text old\n"
                                                             "prop Pwd text old\n"
                                                             "entity ZQSE 1\n"
                                                             "entity ZQSE 1.7\n"
                                                             "prop _agent_port text 1\n"
                                                             "prop _target_ip text 0.0.0.0\n";
        standins::DataServerOptions options;
        options.data_dir = (root_ / "data").string();
        server_ = std::make_unique<standins::DataServer>(options);
        std::string error;
        ASSERT_TRUE(server_->Start(&error)) << error;
        ASSERT_TRUE(server_->LoadFixtures((root_ / "fixtures").string(), &error)) << error;
        SetServerPort(server_->port());
    }

    void TearDown() override {
        server_.reset();
        ::unsetenv("TARVEX_REGISTRY_DIR");
        ::unsetenv("TARVEX_SETUPAID_LOG");
        ::unsetenv("TARVEX_SETUPAID_DEFAULT_PASSWORD");
        fs::remove_all(root_);
    }

    void set_install_path(const std::string& folder) {
        HKEY key = nullptr;
        ASSERT_EQ(RegCreateKeyEx(HKEY_LOCAL_MACHINE, "SOFTWARE\\ZQSoft\\Quillet", 0, nullptr, 0,
                                 KEY_WRITE, nullptr, &key, nullptr),
                  ERROR_SUCCESS);
        ASSERT_EQ(RegSetValueEx(key, "InstallPath", 0, REG_SZ,
                                reinterpret_cast<const BYTE*>(folder.c_str()),
                                static_cast<DWORD>(folder.size() + 1)),
                  ERROR_SUCCESS);
        RegCloseKey(key);
    }

    std::string property(const char* tree, const char* path, const char* name, unsigned mode = 8) {
        void* handle = reinterpret_cast<void*>(-1);
        std::string text = "<no key>";
        if (OpenKey("127.0.0.1", tree, path, handle, mode) == 1) {
            vorn::VariableData value;
            text = GetKeyProperty(handle, name, value) == 1 && value.GetString() ? value.GetString()
                                                                                 : "<no property>";
        }
        CloseCTHandle(handle);
        return text;
    }

    std::string log_path() const { return (root_ / "install.log").string(); }
    std::string log() const {
        std::ifstream in(log_path());
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    fs::path root_;
    std::unique_ptr<standins::DataServer> server_;
};

TEST_F(SetupAidTest, WriteAdminIniWritesTheIniFileAndTheServer) {
    set_install_path((root_ / "install").string());
    EXPECT_EQ(WriteAdminIni("ops@example.org"), 1);
    const std::string ini = (root_ / "install" / "bin" / "adminconfig.ini").string();
    char email[256] = {};
    GetPrivateProfileString("admin", "email", "", email, sizeof email, ini.c_str());
    EXPECT_STREQ(email, "ops@example.org");
    EXPECT_EQ(property("ZQ_INI", "tongxun\\email", "adminemail"), "ops@example.org");

    // A second call finds the property there: it is changed instead of added.
    EXPECT_EQ(WriteAdminIni("noc@example.org"), 1);
    EXPECT_EQ(property("ZQ_INI", "tongxun\\email", "adminemail"), "noc@example.org");
    EXPECT_EQ(log(), "");
}

TEST_F(SetupAidTest, WriteAdminIniReportsWhatItCouldNotWrite) {
    // No install folder: no ini file anywhere, the server write still happens, failure reported.
    EXPECT_EQ(WriteAdminIni("ops@example.org"), 0);
    EXPECT_EQ(property("ZQ_INI", "tongxun\\email", "adminemail"), "ops@example.org");
    EXPECT_NE(log().find("install folder unknown"), std::string::npos);

    // The server refuses to open the key.
    set_install_path((root_ / "install").string());
    server_->InjectFault({standins::FaultKind::ForceStatus, -1, -1, 1, 0, 14});
    EXPECT_EQ(WriteAdminIni("x@example.org"), 0);
    EXPECT_NE(log().find("cannot open ZQ_INI\\tongxun\\email"), std::string::npos);
}

TEST_F(SetupAidTest, ChangeLoginInfoWritesTheSystemLogin) {
    EXPECT_EQ(ChangeLoginInfo(), 1);
    EXPECT_EQ(property("ZQ_INI", "usermanager\\user_5", "LoginName"), "system");
    std::string stored = property("ZQ_INI", "usermanager\\user_5", "Pwd");
    EXPECT_EQ(stored.size(), 44u);
    char plain[2048] = {};
    ASSERT_TRUE(Cipherpad2(stored.c_str(), plain));
    EXPECT_STREQ(plain, "tarvex");

    // The default password text is a setting.
    char form[4096];
    ASSERT_TRUE(Cipherpad1("site-default", form));
    ::setenv("TARVEX_SETUPAID_DEFAULT_PASSWORD", form, 1);
    EXPECT_EQ(ChangeLoginInfo(), 1);
    EXPECT_EQ(property("ZQ_INI", "usermanager\\user_5", "Pwd"), form);
}

TEST_F(SetupAidTest, ChangeLoginInfoFailures) {
    struct Case {
        const char* missing;  // property removed before the call, or null to refuse the open
        const char* printed;
    };
    const Case cases[] = {
        {nullptr, "OpenKey fail\n"},
        {"LoginName", "change loginname fail\n"},
        {"Pwd", "change password fail\n"},
    };
    for (const auto& c : cases) {
        // Both properties present again, then the case's one removed: changing a property that
        // is not there is refused by the server.
        void* handle = reinterpret_cast<void*>(-1);
        ASSERT_EQ(OpenKey("127.0.0.1", "ZQ_INI", "usermanager\\user_5", handle, 8), 1);
        for (const char* name : {"LoginName", "Pwd"}) {
            vorn::VariableData value;
            value.SetString("old");
            AppendProperty(handle, name, value);
        }
        if (c.missing != nullptr) {
            ASSERT_EQ(DeleteProperty(handle, c.missing), 1);
        }
        CloseCTHandle(handle);
        if (c.missing == nullptr) {
            server_->InjectFault({standins::FaultKind::ForceStatus, -1, -1, 1, 0, 14});
        }
        ::testing::internal::CaptureStdout();
        EXPECT_EQ(ChangeLoginInfo(), 0);
        EXPECT_EQ(::testing::internal::GetCapturedStdout(), c.printed);
        server_->ClearFaults();
    }
}

TEST_F(SetupAidTest, WriteDeviceServerChangesTheFirstEntity) {
    const std::string port = std::to_string(server_->port());
    SetServerPort(1);  // the call must set the port itself
    EXPECT_EQ(WriteDeviceServer(port.c_str(), "10.1.2.3", "8600"), 1);
    EXPECT_EQ(property("ZQSE", "1.7", "_target_ip", 40), "10.1.2.3");
    EXPECT_EQ(property("ZQSE", "1.7", "_agent_port", 40), "8600");
}

TEST_F(SetupAidTest, WriteDeviceServerReportsUnreadableTrees) {
    // No data server at the given port: opening the key fails and that is not success.
    EXPECT_EQ(WriteDeviceServer("1", "10.1.2.3", "8600"), 0);
    // A text that is not a number gives port 0 for every later call.
    EXPECT_EQ(WriteDeviceServer("none", "10.1.2.3", "8600"), 0);
    EXPECT_EQ(GetServerPort(), 0);

    const std::string port = std::to_string(server_->port());
    server_->InjectFault({standins::FaultKind::ForceStatus, -1, -1, 1, 0, 14});
    EXPECT_EQ(WriteDeviceServer(port.c_str(), "10.1.2.3", "8600"), 0);
    EXPECT_EQ(property("ZQSE", "1.7", "_target_ip", 40), "0.0.0.0");
}

TEST_F(SetupAidTest, WriteDeviceServerWithoutEntitiesChangesNothing) {
    void* handle = reinterpret_cast<void*>(-1);
    ASSERT_EQ(OpenKey("127.0.0.1", "ZQSE", "1.7", handle, 40), 1);
    ASSERT_EQ(DeleteKey(handle), 1);
    CloseCTHandle(handle);
    const std::string port = std::to_string(server_->port());
    EXPECT_EQ(WriteDeviceServer(port.c_str(), "10.1.2.3", "8600"), 1);
}

}  // namespace
