// A data host for tests: a settable clock and tick count, sleeps that advance both instead of
// waiting (with an optional hook run at each sleep), recorded Cipherpad reports instead of an
// exit, recorded message boxes, a login (server address, web port, user id, single-server mode)
// the test sets, and a data document of the test's objects with a current node it chooses.
#pragma once

#include <atomic>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "console/data/comm_obj.h"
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
    // Each reading moves the tick count on by `tickStep` (0: it moves only with sleeps).
    std::int64_t TickCount() override { return ticks.fetch_add(tickStep.load()); }
    void Sleep(int milliseconds) override {
        sleeps.fetch_add(1);
        now.fetch_add(milliseconds / 1000);
        ticks.fetch_add(milliseconds);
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
    int MessageBox(const std::string& text, unsigned) override {
        std::lock_guard<std::mutex> g(lock);
        boxes.push_back(text);
        return 1;
    }
    bool GetDataSource() override { return dataSource.load(); }
    void*& GetEntityRootKey() override { return rootKey; }
    void*& GetLocalTreeFile() override { return treeFile; }
    const DataNode* GetCurrentNode() override { return current; }
    CCommObj* FindCommObj(const std::string& id) override {
        std::lock_guard<std::mutex> g(lock);
        auto it = objects.find(id);
        return it == objects.end() ? nullptr : it->second;
    }

    std::atomic<std::int64_t> now{1718000000};  // 2024-06-10
    std::atomic<std::int64_t> ticks{5000000};
    std::atomic<std::int64_t> tickStep{0};
    std::string serverAddress = "127.0.0.1";
    std::atomic<int> webPort{8121};
    std::string userId = "1";
    std::atomic<bool> single{false};
    std::atomic<int> sleeps{0};
    std::mutex lock;
    std::function<void()> onSleep;
    std::vector<std::string> reports;
    std::vector<int> exits;
    std::vector<std::string> boxes;
    std::atomic<bool> dataSource{false};
    void* rootKey = reinterpret_cast<void*>(-1);
    void* treeFile = reinterpret_cast<void*>(-1);
    const DataNode* current = nullptr;
    std::map<std::string, CCommObj*> objects;  // not owned
};
