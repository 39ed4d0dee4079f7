// The document's state sources in process: the stand-in data server (sample fixtures), an HqU
// with a registry of the test's own and a clock the test moves, the web service, a data
// document with hand-made objects and nodes, and a window at the monitor tree's code that
// collects the state-change records posted to it.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "console/core/hq_data_docoment.h"
#include "console/core/state_change_data.h"
#include "console/core/tree_data.h"
#include "console/core/view_event_bus.h"
#include "console/data/comm_obj.h"
#include "console/data/web_handle_pool.h"
#include "data_server_fixture.h"
#include "datalane/datalane.h"
#include "hubclient/hubclient.h"
#include "platform/display.h"
#include "platform/messages.h"
#include "platform/wnd.h"
#include "standins/hqu_server.h"
#include "standins/web_service.h"

// A state-change record as the monitor tree received it.
struct PostedState {
    std::string id;
    int state;
    int show;
    bool operator==(const PostedState&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const PostedState& p) {
    return out << p.id << "=" << p.state << "/" << p.show;
}

class TreePaneWnd : public CWnd {
public:
    std::vector<PostedState> received;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == kStateChangeMessage) {
            // The pane owns the record.
            auto* record = reinterpret_cast<StateChangeData*>(lParam);
            received.push_back({record->GetId(), record->m_nState, record->m_nShowState});
            delete record;
            return 0;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

class StateFixture : public DataServerFixture {
protected:
    // The registry: DB1 and DB4 at 127.0.0.1, DB2 at localhost, DB3 where no data server
    // listens.
    static constexpr const char* kRegistry =
        "dbs DB1 127.0.0.1 Log server one\n"
        "dbs DB2 LocalHost Log server two\n"
        "dbs DB3 127.0.0.2 Log server three\n"
        "dbs DB4 127.0.0.1 Log server four\n";

    void SetUp() override {
        DataServerFixture::SetUp();
        if (HasFatalFailure()) return;
        std::filesystem::create_directories(dir_ / "hqu");
        std::ofstream(dir_ / "hqu" / "10_registry.txt") << kRegistry;
        standins::HqUServerOptions hqu;
        hqu.data_port = port_;
        hqu.fixtures_dir = (dir_ / "hqu").string();
        hqu.clock = [this] { return clock_.load(); };
        hqu_ = std::make_unique<standins::HqUServer>(hqu);
        std::string error;
        ASSERT_TRUE(hqu_->Start(&error)) << error;
        SetHqUPortAndTimeout(hqu_->port(), 5);
        standins::WebServiceOptions web;
        web.data_port = port_;
        web_ = std::make_unique<standins::WebService>(web);
        ASSERT_TRUE(web_->Start(&error)) << error;
        host_.webPort = web_->port();
        // The objects fetch through the process's web handles: this test's own, so a test
        // that freed the pool before it in the same process takes none of them away.
        InitWebHandlePool();
        CreateWebHandles();
        for (standins::RequestLog* log : {&hqu_->requests(), &web_->log()})
            log->SetSink([this](const std::string&) {
                std::lock_guard<std::mutex> guard(logLock_);
                logged_.notify_all();
            });
        doc_ = std::make_unique<CHqDataDocoment>();
        doc_->GetStates().SetScopeSource([this] { return scope_; });
        InitViewEventBus();
        ASSERT_TRUE(pane_.CreateEx(0, "Static", "", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0));
        RegisterViewWindow(kViewCodeMonitorTree, pane_.m_hWnd);
    }
    void TearDown() override {
        if (doc_) doc_->StopThreads();
        Pump();
        InitViewEventBus();
        if (pane_.m_hWnd) pane_.DestroyWindow();
        doc_.reset();
        for (TreeData* node : nodes_) delete node;
        FreeWebHandlePool();
        web_.reset();
        hqu_.reset();
        DataServerFixture::TearDown();
    }

    // An object with its node below `parent` (null for a root). Kinds: 1 monitor, 2 device,
    // 3 group, 4 top group. The object holds no record: its properties are those given.
    CCommObj* Add(const std::string& id, int kind, TreeData* parent,
                  std::initializer_list<std::pair<const char*, const char*>> props = {}) {
        auto object = std::make_unique<CCommObj>(server, web_->port(), "guid");
        object->m_strId = id.c_str();
        object->m_nType = kind;
        for (const auto& [name, value] : props)
            object->SetProp("", name, false, PropertyValue(value));
        auto* node = new TreeData;
        node->SetId(id.c_str());
        node->m_nType = kind;
        node->m_pParent = parent;
        if (parent) TreeData::AddChild(node, parent);
        nodes_.push_back(node);
        doc_->SetCommObj(id, object.get());
        doc_->SetTreeData(id, node);
        CCommObj* raw = object.get();
        objects_.push_back(std::move(object));
        return raw;
    }
    TreeData* Node(const std::string& id) { return doc_->LookupTreeData(id.c_str()); }

    // Appends a record with `state` to the monitor's table in zqdb (made when missing).
    void SetStoredState(const std::string& table, int state) {
        void* db = nullptr;
        ASSERT_EQ(OpenDB(server, "zqdb", "", "", db, 1), 1);
        std::list<std::pair<std::string, unsigned char>> fields{{"State", 3}, {"data", 1}};
        CreateTable(db, table, fields, 2, 0);
        std::list<vorn::VariableData> values{vorn::VariableData(state),
                                             vorn::VariableData("v1=12")};
        EXPECT_EQ(AppendRecord(db, table, values), 1) << table;
        CloseDBHandle(db);
    }

    // Delivers what was posted to this thread's windows; the records the pane received.
    std::vector<PostedState> Pump() {
        MSG msg;
        while (::PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) ::DispatchMessage(&msg);
        std::vector<PostedState> out;
        out.swap(pane_.received);
        return out;
    }

    // How many requests of that name the log holds, once it holds at least `atLeast` (the
    // servers log a request after answering it): waits at most 10 s for them.
    std::size_t Requests(standins::RequestLog& log, const std::string& name, std::size_t atLeast) {
        auto count = [&] {
            std::size_t n = 0;
            for (const auto& entry : log.Entries()) n += entry.request == name;
            return n;
        };
        std::unique_lock<std::mutex> guard(logLock_);
        logged_.wait_for(guard, std::chrono::seconds(10), [&] { return count() >= atLeast; });
        return count();
    }
    std::size_t HqURequests(const std::string& command, std::size_t atLeast) {
        return Requests(hqu_->requests(), command, atLeast);
    }
    std::size_t WebRequests(const std::string& path, std::size_t atLeast) {
        return Requests(web_->log(), path, atLeast);
    }

    tarvex::display::HeadlessDisplay display_;
    std::atomic<std::int64_t> clock_{1800000000};
    std::mutex logLock_;
    std::condition_variable logged_;
    std::unique_ptr<standins::HqUServer> hqu_;
    std::unique_ptr<standins::WebService> web_;
    std::unique_ptr<CHqDataDocoment> doc_;
    StatScope scope_{false, {"1"}};
    TreePaneWnd pane_;
    std::vector<std::unique_ptr<CCommObj>> objects_;
    std::vector<TreeData*> nodes_;
};
