// What the client-queue and state-change tests share: a program folder of their own (client log
// on), a stand-in data server on loopback, a document pointed at it, objects the test owns, and
// a thread with a message queue that stands in for the thread or window a notice is posted to.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <sstream>
#include <string>
#include <vector>

#include "console/core/hq_data_docoment.h"
#include "console/core/notice_records.h"
#include "console/core/state_change_data.h"
#include "console/data/comm_obj.h"
#include "datalane/datalane.h"
#include "platform/calendar.h"
#include "platform/messages.h"
#include "platform/paths.h"
#include "platform/threads.h"
#include "platform/window.h"
#include "standins/data_server.h"
#include "testing/temp_folder.h"

namespace notice_test {

// A thread with a message queue: records every thread message posted to it and frees the
// records of 2047 and 1204, as their last handlers do.
class MessageSink {
public:
    struct Received {
        UINT message;
        std::string key;  // the record's id or ids
        int state;        // 2047: the new state; 1204: the record's type
    };

    MessageSink() {
        thread_ = std::make_unique<tarvex::Thread>([this] { Run(); });
        std::unique_lock<std::mutex> guard(lock_);
        changed_.wait_for(guard, std::chrono::seconds(10), [this] { return id_ != 0; });
    }
    ~MessageSink() {
        PostThreadMessage(id_, WM_QUIT, 0, 0);
        thread_->join();
    }
    DWORD Id() const { return id_; }
    // Waits at most 10 s for `count` messages; what came.
    std::vector<Received> WaitFor(std::size_t count) {
        std::unique_lock<std::mutex> guard(lock_);
        changed_.wait_for(guard, std::chrono::seconds(10),
                          [&] { return received_.size() >= count; });
        return received_;
    }
    std::vector<Received> Received_() {
        std::lock_guard<std::mutex> guard(lock_);
        return received_;
    }

private:
    void Run() {
        MSG msg{};
        PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE);
        {
            std::lock_guard<std::mutex> guard(lock_);
            id_ = GetCurrentThreadId();
        }
        changed_.notify_all();
        while (GetMessage(&msg, nullptr, 0, 0) > 0) {
            Received r{msg.message, "", 0};
            if (msg.message == kStateChangeMessage) {
                std::unique_ptr<StateChangeData> record(
                    reinterpret_cast<StateChangeData*>(msg.lParam));
                r.key = record->GetId();
                r.state = record->m_nState;
            } else if (msg.message == 1204) {
                std::unique_ptr<ClientUpdateRecord> record(
                    reinterpret_cast<ClientUpdateRecord*>(msg.lParam));
                r.key = record->Key();
                r.state = record->Kind();
            }
            std::lock_guard<std::mutex> guard(lock_);
            received_.push_back(r);
            changed_.notify_all();
        }
    }

    std::unique_ptr<tarvex::Thread> thread_;
    std::mutex lock_;
    std::condition_variable changed_;
    DWORD id_ = 0;
    std::vector<Received> received_;
};

class NoticeTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directories(folder_.File("log"));
        folder_.Write("config.ini", "[Client]\n");
        tarvex::set_program_folder(folder_.Path());
        standins::DataServerOptions options;
        options.data_dir = folder_.File("data");
        server_ = std::make_unique<standins::DataServer>(options);
        std::string error;
        ASSERT_TRUE(server_->Start(&error)) << error;
        SetServerPort(server_->port());
        SetTimeout(5);
        document_ = std::make_unique<CHqDataDocoment>();
        // The client log on, without the process-wide comm.log that the config.ini switch opens
        // (its first folder would stay for the rest of the run).
        document_->SetWriteLogFlag(true);
        document_->GetLoadContext().server = "127.0.0.1";
    }
    void TearDown() override {
        document_.reset();
        server_.reset();
        tarvex::set_program_folder("");
    }

    // An object of the document (owned by the test), in loaded form when `plugin` is given.
    CCommObj* AddObject(const std::string& id, int type, const std::string& plugin = "") {
        auto object = std::make_unique<CCommObj>("127.0.0.1", 8121, document_->GetClientGuid());
        object->m_strId = id.c_str();
        object->m_strName = id.c_str();
        object->m_nType = type;
        if (!plugin.empty()) object->m_props["zqpluginname"] = PropertyValue(plugin);
        document_->SetCommObj(id, object.get());
        objects_.push_back(std::move(object));
        return objects_.back().get();
    }

    std::string ClientLog() const {
        SYSTEMTIME now{};
        GetLocalTime(&now);
        std::ifstream in(
            folder_.File("log/client" + std::to_string(now.wYear) + std::to_string(now.wMonth) +
                         std::to_string(now.wDay) + ".log"),
            std::ios::binary);
        std::ostringstream out;
        out << in.rdbuf();
        return out.str();
    }

    static std::string StateBlock(const std::string& id, int state) {
        StateChangeData record;
        record.SetId(id);
        record.m_nState = state;
        std::string bytes(StateChangeData::kSize, '\0');
        record.CopyTo(reinterpret_cast<unsigned char*>(bytes.data()));
        return bytes;
    }
    static std::string UpdateBlock(int type, const std::string& ids, const std::string& sender,
                                   const std::string& body = "", int operation = 4) {
        ClientUpdateRecord record;
        record.Init();
        record.SetKind(type);
        record.SetKey(ids);
        record.SetSender(sender);
        record.SetBody(body);
        record.SetOperation(operation);
        return std::string(reinterpret_cast<const char*>(record.Bytes()),
                           ClientUpdateRecord::kSize);
    }

    tarvex_test::TempFolder folder_{"console-notices"};
    std::unique_ptr<standins::DataServer> server_;
    std::unique_ptr<CHqDataDocoment> document_;
    std::vector<std::unique_ptr<CCommObj>> objects_;
};

}  // namespace notice_test
