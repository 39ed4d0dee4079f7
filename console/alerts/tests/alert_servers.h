// The stand-in data server (with the sample data, or none) and the web service in front of it,
// each test on its own ports and data folder, and a data host that gives the console's login:
// the server 127.0.0.1 at the web service's port.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "console/data/data_host.h"
#include "datalane/datalane.h"
#include "standins/data_server.h"
#include "standins/fixture_template.h"
#include "standins/web_service.h"
#include "testing/test_paths.h"

namespace alerts_test {

class LoginHost : public CDataHost {
public:
    LoginHost() { SetDataHost(this); }
    ~LoginHost() override { SetDataHost(nullptr); }
    std::string GetServerAddress() override { return "127.0.0.1"; }
    int GetWebPort() override { return webPort; }
    int webPort = 8121;
};

class AlertServers {
public:
    explicit AlertServers(bool sample = true, bool web = true) {
        dir_ = std::filesystem::temp_directory_path() /
               ("tarvex-alerts-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        standins::DataServerOptions options;
        options.data_dir = (dir_ / "data").string();
        std::string error;
        if (sample) {
            EXPECT_TRUE(standins::CopyFixtureTemplate(tarvex_test::SourcePath("standins/fixtures"),
                                                      options.data_dir, &error))
                << error;
        }
        data_ = std::make_unique<standins::DataServer>(options);
        EXPECT_TRUE(data_->Start(&error)) << error;
        SetServerPort(data_->port());
        SetTimeout(5);
        if (web) {
            standins::WebServiceOptions webOptions;
            webOptions.data_port = data_->port();
            web_ = std::make_unique<standins::WebService>(webOptions);
            EXPECT_TRUE(web_->Start(&error)) << error;
            host_.webPort = web_->port();
        }
    }
    ~AlertServers() {
        web_.reset();
        data_.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    standins::DataServer& data() { return *data_; }
    standins::WebService& web() { return *web_; }
    LoginHost& host() { return host_; }

private:
    std::filesystem::path dir_;
    std::unique_ptr<standins::DataServer> data_;
    std::unique_ptr<standins::WebService> web_;
    LoginHost host_;
};

// A ZQ_INI key handle of the stand-in, closed with the object.
struct IniKey {
    IniKey() { opened = OpenKey("127.0.0.1", "ZQ_INI", "", handle, 8); }
    ~IniKey() { CloseCTHandle(handle); }
    IniKey(const IniKey&) = delete;
    IniKey& operator=(const IniKey&) = delete;
    void* handle = reinterpret_cast<void*>(-1);
    int opened = 0;
};

// Makes every missing key of a backslash path of ZQ_INI, then stands the handle at it; 1 or the
// failing status.
inline int MakeIniKey(void*& key, const std::string& path) {
    std::string parent;
    std::size_t from = 0;
    for (;;) {
        const std::size_t end = path.find('\\', from);
        std::string name = path.substr(from, end == std::string::npos ? end : end - from);
        const std::string here = parent.empty() ? name : parent + "\\" + name;
        if (ReopenSubKey(key, here, 8) != 1) {
            int status = ReopenSubKey(key, parent, 8);
            if (status == 1) status = AppendSubKey(key, name);
            if (status != 1) return status;
        }
        parent = here;
        if (end == std::string::npos) break;
        from = end + 1;
    }
    return ReopenSubKey(key, path, 8);
}

// Deletes the sample's fault categories and definitions, for tests that make their own.
inline void DropFaultKeys() {
    IniKey key;
    for (const char* path : {"faultcategory", "faultreport"}) {
        if (ReopenSubKey(key.handle, path, 8) == 1) {
            EXPECT_EQ(DeleteKey(key.handle), 1) << path;
        }
        CloseCTHandle(key.handle);
        key.opened = OpenKey("127.0.0.1", "ZQ_INI", "", key.handle, 8);
    }
}

}  // namespace alerts_test
