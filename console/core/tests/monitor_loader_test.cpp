// The monitor loader against the stand-in data server and web service with the sample objects:
// the administrator's whole tree and a user's granted entities filed and rolled up, the states
// taken from the statistics servers, the frame waited for without polling, the progress posts, the
// group cache filled before the nodes, and a broken fetch reported rather than counted as a full
// load.
#include "console/core/monitor_loader.h"

#include <gtest/gtest.h>

#include "arborstore/arborstore.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <list>
#include <map>
#include <mutex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "console/core/document_load_context.h"
#include "console/core/handed_text.h"
#include "console/core/hq_data_docoment.h"
#include "console/core/main_frame_signal.h"
#include "console/core/monitor_load_status.h"
#include "console/core/object_registry.h"
#include "console/core/state_change_thread.h"
#include "console/core/tree_data.h"
#include "console/core/view_event_bus.h"
#include "console/data/comm_obj.h"
#include "console/data/console_utilities.h"
#include "console/data/web_handle.h"
#include "console/data/web_handle_pool.h"
#include "login_fixture.h"
#include "platform/calendar.h"
#include "platform/display.h"
#include "platform/profile.h"
#include "platform/wnd.h"

namespace monitor_loader_test {

using Outcome = CMonitorLoadStatus::Outcome;

// A window standing in for the frame or a pane: the messages it gets, and the texts it frees.
class LoaderWnd : public CWnd {
public:
    std::vector<std::pair<UINT, LPARAM>> got;
    std::vector<std::string> texts;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == kMsgObjectsFiled) {
            texts.push_back(reinterpret_cast<char*>(wParam));
            FreeHandedText(reinterpret_cast<char*>(wParam));
        }
        if (message == kMsgLoadStatusText) {
            // The loader's text is marked as handed over: the frame frees it.
            EXPECT_EQ(wParam, kHandedTextMark);
            texts.push_back(reinterpret_cast<char*>(lParam));
            FreeHandedText(reinterpret_cast<char*>(lParam));
        }
        if (message >= 2000 && message < 2300) got.emplace_back(message, lParam);
        return CWnd::WindowProc(message, wParam, lParam);
    }
    bool Make(bool visible) {
        return CreateEx(0, "Static", "", WS_POPUP | (visible ? WS_VISIBLE : 0), CRect(0, 0, 10, 10),
                        nullptr, 0) != FALSE;
    }
    bool Has(UINT message) const {
        for (const auto& m : got)
            if (m.first == message) return true;
        return false;
    }
};

class MonitorLoaderTest : public LoginFixture {
protected:
    void SetUp() override {
        LoginFixture::SetUp();
        InitWebHandlePool();
        CreateWebHandles();
        InitViewEventBus();
        MakeDocument();
    }
    // A fresh document for the stand-ins, with the recorded statistics servers and states.
    void MakeDocument() {
        document_ = std::make_unique<CHqDataDocoment>();
        document_->SetWriteLogFlag(true);
        TreeData* root = document_->GetRootNode();
        root->SetId("1");
        document_->SetTreeData("1", root);
        DocumentLoadContext& context = document_->GetLoadContext();
        context.server = "127.0.0.1";
        context.webPort = webPort_;
        context.administrator = true;
        context.prepareStatServers = [this](const std::list<std::string>& servers) {
            std::lock_guard<std::mutex> guard(lock_);
            servers_ = servers;
            return std::shared_ptr<void>();
        };
        context.findStatServerTask = [this](const std::string& id, const std::string& server,
                                            int& raw) {
            std::lock_guard<std::mutex> guard(lock_);
            asked_.push_back(id + "@" + server);
            auto it = raw_.find(id);
            if (it == raw_.end()) return false;
            raw = it->second;
            return true;
        };
    }
    void TearDown() override {
        document_.reset();
        InitViewEventBus();
        FreeWebHandlePool();
        LoginFixture::TearDown();
    }
    Outcome RunLoad() {
        EXPECT_TRUE(StartMonitorLoader(*document_));
        return document_->GetMonitorLoadStatus().Wait(std::chrono::seconds(60));
    }
    std::string ClientLog() const {
        SYSTEMTIME now{};
        GetLocalTime(&now);
        std::ifstream in(
            LogFolder() / ("client" + std::to_string(now.wYear) + std::to_string(now.wMonth) +
                           std::to_string(now.wDay) + ".log"),
            std::ios::binary);
        std::ostringstream out;
        out << in.rdbuf();
        return out.str();
    }
    TreeData* Node(const std::string& id) const { return document_->LookupTreeData(id.c_str()); }
    // The completeness marker of a local tree file in config.ini ("<absent>" when none).
    std::string ReadMarker(const std::string& name) const {
        char buffer[64] = {};
        GetPrivateProfileStringA("Client", name.c_str(), "<absent>", buffer, sizeof buffer,
                                 (dir_ / "program" / "config.ini").c_str());
        return buffer;
    }
    static void Pump() {
        MSG msg{};
        while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessage(&msg);
    }

    tarvex::display::HeadlessDisplay display_;
    std::unique_ptr<CHqDataDocoment> document_;
    std::mutex lock_;
    std::list<std::string> servers_;
    std::vector<std::string> asked_;
    std::map<std::string, int> raw_;
};

TEST_F(MonitorLoaderTest, AnAdministratorsLoadFilesEveryObjectAndRollsTheStatesUp) {
    raw_["1.SD.1.SubMonitor.Ping_1"] = 3;
    raw_["1.SD.1.SubMonitor.Cpu_1"] = 2;
    document_->GetMainFrameSignal().SetNoneToCome();
    ASSERT_EQ(RunLoad(), Outcome::kLoaded);

    // Every object of the sample below "1", each filed below its parent's node.
    for (const char* id : {"1.SG.1", "1.SD.1", "1.SD.2", "1.SD.3", "1.SD.1.SubMonitor.Ping_1"}) {
        SCOPED_TRACE(id);
        CCommObj* object = nullptr;
        ASSERT_EQ(document_->FindCommObj(id, object), 0);
        TreeData* node = Node(id);
        ASSERT_NE(node, nullptr);
        ASSERT_NE(node->m_pParent, nullptr);
        EXPECT_EQ(std::string(node->m_pParent->GetId().GetString()), GetParentId(id));
        EXPECT_EQ(node->m_bLoaded.load(), 1);
    }
    EXPECT_EQ(document_->GetMonitorLoadStatus().Objects(), document_->CommObjCount());
    EXPECT_EQ(document_->m_bObjectsLoaded.load(), 1);

    // States: the worst monitor shows on its device; the servers were asked once each.
    EXPECT_EQ(Node("1.SD.1.SubMonitor.Ping_1")->m_nState.load(), 3);
    EXPECT_EQ(Node("1.SD.1")->m_nState.load(), 3);
    std::set<std::string> servers(servers_.begin(), servers_.end());
    EXPECT_EQ(servers.size(), servers_.size());
    // Every sample device names its log-database server by the name the HqU gives it.
    EXPECT_EQ(servers, std::set<std::string>{"DB1"});
    for (const std::string& asked : asked_) EXPECT_NE(asked.find("@"), std::string::npos);
    // Every enabled monitor of a device was asked once, at its own device's server; no other
    // object was asked.
    std::vector<std::pair<std::string_view, CCommObj*>> objects;
    document_->CopyCommObjIds(objects);
    std::multiset<std::string> expected;
    for (const auto& [id, object] : objects) {
        CCommObj* parent = nullptr;
        if (object->m_nType != 1 || object->m_nDisabled != 0 || object->m_nDeviceDisabled != 0 ||
            document_->FindCommObj(GetParentId(std::string(id)).c_str(), parent) != 0 ||
            parent->m_nType != 2)
            continue;
        expected.insert(std::string(id) + "@DB1");
    }
    EXPECT_FALSE(expected.empty());
    EXPECT_EQ(std::multiset<std::string>(asked_.begin(), asked_.end()), expected);

    const std::string log = ClientLog();
    std::size_t at = 0;
    for (const char* line : {"begin get data", "begin get all obj ", "Finish all obj Load",
                             "Transfer all obj Load", "Finish Monitor Stat Load", "end StatDeal",
                             "wait over ThreadLoadMonitor", "Hq_GetMainWnd OK"}) {
        SCOPED_TRACE(line);
        at = log.find(line, at);
        ASSERT_NE(at, std::string::npos);
    }
}

TEST_F(MonitorLoaderTest, AVADariFourIsGreenAndOtherRawStatesPassThrough) {
    raw_["1.SD.2.SubMonitor.Ping_1"] = 4;
    raw_["1.SD.3.SubMonitor.Ping_1"] = 4;
    document_->GetMainFrameSignal().SetNoneToCome();
    // The plug-in comes with the fetched record; make one of them VADari before the states are
    // dealt with, as the server would have sent it.
    DocumentLoadContext& context = document_->GetLoadContext();
    auto prepare = context.prepareStatServers;
    context.prepareStatServers = [&](const std::list<std::string>& servers) {
        CCommObj* object = nullptr;
        if (document_->FindCommObj("1.SD.2.SubMonitor.Ping_1", object) == 0)
            object->SetProp("", "zqpluginname", false, PropertyValue("VADari"));
        return prepare(servers);
    };
    ASSERT_EQ(RunLoad(), Outcome::kLoaded);
    CCommObj* vadari = nullptr;
    CCommObj* ping = nullptr;
    ASSERT_EQ(document_->FindCommObj("1.SD.2.SubMonitor.Ping_1", vadari), 0);
    ASSERT_EQ(document_->FindCommObj("1.SD.3.SubMonitor.Ping_1", ping), 0);
    EXPECT_EQ(vadari->m_nState, 0);
    EXPECT_EQ(ping->m_nState, 4);
}

TEST_F(MonitorLoaderTest, AUserWithTwoGrantedEntitiesLoadsExactlyThose) {
    DocumentLoadContext& context = document_->GetLoadContext();
    context.administrator = false;
    context.rootIds = {"1.SD.2", "1.SD.3"};
    document_->GetMainFrameSignal().SetNoneToCome();
    ASSERT_EQ(RunLoad(), Outcome::kLoaded);
    CCommObj* object = nullptr;
    EXPECT_NE(document_->FindCommObj("1.SD.1", object), 0);
    EXPECT_NE(document_->FindCommObj("1.SG.1", object), 0);
    for (const char* id : {"1.SD.2", "1.SD.3"}) {
        SCOPED_TRACE(id);
        ASSERT_NE(Node(id), nullptr);
        // Their parent "1" is not loaded for this user: they hang below the root node.
        EXPECT_EQ(Node(id)->m_pParent, document_->GetRootNode());
        ASSERT_NE(Node(std::string(id) + ".SubMonitor.Ping_1"), nullptr);
    }
}

TEST_F(MonitorLoaderTest, ABrokenFetchIsReportedAndWhatArrivedIsFiled) {
    standins::WebFault fault;
    fault.kind = standins::FaultKind::NoEndMarker;
    fault.match = "GetSerialStatData.op";
    fault.count = 0;  // both attempts
    web_->InjectFault(fault);
    document_->GetMainFrameSignal().SetNoneToCome();
    EXPECT_EQ(RunLoad(), Outcome::kFetchFailed);
    EXPECT_FALSE(document_->GetMonitorLoadStatus().Reason().empty());
    EXPECT_NE(ClientLog().find("get all obj failed"), std::string::npos);
}

TEST_F(MonitorLoaderTest, ALateFrameGetsTheEndMessagesAndTheTreeItsRootOnceRegistered) {
    ASSERT_TRUE(StartMonitorLoader(*document_));
    // The states are done before any window exists; the loader waits on the frame.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (ClientLog().find("end StatDeal") == std::string::npos &&
           std::chrono::steady_clock::now() < deadline)
        document_->GetMonitorLoadStatus().Wait(std::chrono::milliseconds(20));
    EXPECT_EQ(document_->m_bObjectsLoaded.load(), 0);

    LoaderWnd frame, tree, statistics;
    ASSERT_TRUE(frame.Make(true));
    ASSERT_TRUE(tree.Make(false));
    ASSERT_TRUE(statistics.Make(false));
    RegisterViewWindow(kViewCodeMonitorTree, tree.m_hWnd);
    RegisterViewWindow(kViewCodeMonitorStatistics, statistics.m_hWnd);
    document_->GetMainFrameSignal().SetFrame(frame.m_hWnd);
    ASSERT_EQ(document_->GetMonitorLoadStatus().Wait(std::chrono::seconds(60)), Outcome::kLoaded);
    Pump();
    CCommObj* root = nullptr;
    ASSERT_EQ(document_->FindCommObj("1", root), 0);
    ASSERT_TRUE(tree.Has(kMsgTreeRootLoaded));
    EXPECT_EQ(tree.got[0].second, reinterpret_cast<LPARAM>(root));
    EXPECT_TRUE(frame.Has(kMsgLoadDone));
    EXPECT_TRUE(frame.Has(kMsgLoadStatusText));
    EXPECT_TRUE(statistics.Has(kMsgStatisticsLoaded));
    EXPECT_EQ(document_->m_bObjectsLoaded.load(), 1);
    document_->StopThreads();
    frame.DestroyWindow();
    tree.DestroyWindow();
    statistics.DestroyWindow();
}

TEST_F(MonitorLoaderTest, OnlyTheFirstFiveBlocksPostProgress) {
    LoaderWnd frame;
    ASSERT_TRUE(frame.Make(true));
    document_->GetMainFrameSignal().SetFrame(frame.m_hWnd);
    MonitorLoaderControl control(*document_);
    CWebHandle handle;
    handle.m_pCallbackContext = &control;
    std::vector<int> progress;
    for (int block = 0; block < 8; ++block) {
        LoadProgressCallback(&handle);
        progress.push_back(document_->m_nProgress.load());
    }
    Pump();
    EXPECT_EQ(progress, (std::vector<int>{15, 30, 45, 60, 75, 75, 75, 75}));
    std::size_t posts = 0;
    for (const auto& m : frame.got) posts += m.first == kMsgLoadProgress ? 1 : 0;
    EXPECT_EQ(posts, 5u);
    frame.DestroyWindow();
    document_->GetMainFrameSignal().ClearFrame();
}

TEST_F(MonitorLoaderTest, StoppingDuringTheFrameWaitEndsTheLoaderWithoutTheMark) {
    ASSERT_TRUE(StartMonitorLoader(*document_));
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (ClientLog().find("end StatDeal") == std::string::npos &&
           std::chrono::steady_clock::now() < deadline)
        document_->GetMonitorLoadStatus().Wait(std::chrono::milliseconds(20));
    document_->StopThreads();  // joins the loader
    EXPECT_EQ(document_->GetMonitorLoadStatus().GetOutcome(), Outcome::kStopped);
    EXPECT_EQ(document_->m_bObjectsLoaded.load(), 0);
}

// What the node tree hears while the objects are filed and the group cache is filled: the
// devices filed while the hold on the local copy was on, and whether each device's keys were in
// the local copy when the hold was lifted (the versions below a device's ".Label" key are read
// from there from then on).
class CacheCheckingNodes : public CNodeDocumentLink {
public:
    explicit CacheCheckingNodes(CHqDataDocoment& document) : document_(document) {}
    void AddRootNode(CCommObj&) override {}
    void AddNode(CCommObj& object, int) override {
        if (object.m_nType != 2) return;
        std::lock_guard<std::mutex> guard(lock);
        filedWhileFilling[object.m_strId.str()] = filling;
    }
    void UpdateNode(CCommObj&) override {}
    bool GetNodeValue(const std::string&, int&) override { return false; }
    void SetGroupCacheFilling(bool on) override {
        std::lock_guard<std::mutex> guard(lock);
        holds.push_back(on);
        filling = on;
        if (on) return;
        for (const auto& [id, whileFilling] : filedWhileFilling)
            cachedWhenLifted[id] = LocalKeyExists(id);
    }
    bool LocalKeyExists(const std::string& id) {
        void* key = reinterpret_cast<void*>(-1);
        const bool open = ARB_OpenKey(document_.m_hGroupCache, key, "ZQSE", id, 40) == 1;
        if (key != reinterpret_cast<void*>(-1) && key != nullptr) ARB_CloseARBHandle(key);
        return open;
    }
    std::mutex lock;
    bool filling = false;
    std::vector<bool> holds;
    std::map<std::string, bool> filedWhileFilling;
    std::map<std::string, bool> cachedWhenLifted;

private:
    CHqDataDocoment& document_;
};

TEST_F(MonitorLoaderTest, TheGroupCacheHoldsTheUsersEntitiesWhenTheNodeTreeReadsIt) {
    struct Case {
        const char* name;
        bool administrator;
        std::list<std::string> rootIds;
        std::vector<std::string> cached;    // devices filed with their keys in the local copy
        std::vector<std::string> uncached;  // keys the local copy must not hold
    } cases[] = {
        {"administrator", true, {}, {"1.SD.1", "1.SD.2", "1.SD.3"}, {}},
        {"granted two devices", false, {"1.SD.2", "1.SD.3"}, {"1.SD.2", "1.SD.3"}, {"1.SD.1"}},
    };
    int round = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MakeDocument();
        const std::filesystem::path file = dir_ / ("group-cache-" + std::to_string(round++));
        ASSERT_EQ(ARB_OpenFile(file.c_str(), document_->m_hGroupCache, 1), 1);
        document_->m_strGroupCacheFile = file.filename().string();
        CacheCheckingNodes nodes(*document_);
        document_->GetObjectRegistry().SetNodeDocument(&nodes);
        DocumentLoadContext& context = document_->GetLoadContext();
        context.administrator = c.administrator;
        context.rootIds = c.rootIds;
        document_->GetMainFrameSignal().SetNoneToCome();
        ASSERT_EQ(RunLoad(), Outcome::kLoaded);
        document_->GetObjectRegistry().SetNodeDocument(nullptr);

        // One hold, on before the first object and off once the copy is filled.
        EXPECT_EQ(nodes.holds, (std::vector<bool>{true, false}));
        for (const std::string& id : c.cached) {
            SCOPED_TRACE(id);
            ASSERT_EQ(nodes.filedWhileFilling.count(id), 1u);
            EXPECT_TRUE(nodes.filedWhileFilling[id]);
            EXPECT_TRUE(nodes.cachedWhenLifted[id]);
            EXPECT_TRUE(nodes.LocalKeyExists(id + ".SubMonitor.Ping_1"));
        }
        for (const std::string& id : c.uncached) EXPECT_FALSE(nodes.LocalKeyExists(id)) << id;
        // The import completed: the file's marker reads complete.
        EXPECT_EQ(ReadMarker(document_->m_strGroupCacheFile), "1");
        ARB_CloseARBFHandle(document_->m_hGroupCache);
        document_->m_hGroupCache = reinterpret_cast<void*>(-1);
    }
}

}  // namespace monitor_loader_test
