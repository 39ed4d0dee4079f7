// A data host for tests: a settable clock, sleeps that advance it instead of waiting (with an
// optional hook run at each sleep), recorded Cipherpad reports instead of an exit, and a login
// (server address, web port, user id, single-server mode) the test sets.
#pragma once

#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "console/data/data_host.h"

class TestDataHost : public CDataHost {
public:
    TestDataHost() { SetDataHost(this); }
    ~TestDataHost() override { SetDataHost(nullptr); }

    std::string LoadText(int id) override {
        return id == kTextTimePattern ? "%Y-%M-%D %H:%m:%S" : std::string();
    }
    void ReportMissingCipherpad(const char* message) override {
        std::lock_guard<std::mutex> g(lock);
        reports.push_back(message);
    }
    void ExitProcess(int code) override { exits.push_back(code); }
    std::int64_t Now() override { return now.load(); }
    void Sleep(int milliseconds) override {
        sleeps.fetch_add(1);
        now.fetch_add(milliseconds / 1000);
        std::function<void()> hook;
        {
            std::lock_guard<std::mutex> g(lock);
            hook = onSleep;
        }
        if (hook) hook();
    }

    std::string GetServerAddress() override {
        std::lock_guard<std::mutex> g(lock);
        return serverAddress;
    }
    int GetWebPort() override { return webPort.load(); }
    std::string GetUserId() override {
        std::lock_guard<std::mutex> g(lock);
        return userId;
    }
    bool IsSingleServer() override { return single.load(); }

    std::atomic<std::int64_t> now{1718000000};  // 2024-06-10
    std::string serverAddress = "127.0.0.1";
    std::atomic<int> webPort{8121};
    std::string userId = "1";
    std::atomic<bool> single{false};
    std::atomic<int> sleeps{0};
    std::mutex lock;
    std::function<void()> onSleep;
    std::vector<std::string> reports;
    std::vector<int> exits;
};
