// The device search and topology discovery of the auto-topology tree: the listener's reports
// as tree messages, found devices joining the monitor tree of the same document, the commands
// the tree pushes to the network service's queue, and a tree that goes while its listener waits.
// The data server stand-in carries the queues; the test plays the network service by pushing
// reports onto the search's queue and popping the commands the tree sends.
#include <chrono>
#include <cstring>
#include <thread>

#include "console/common/request_dialogs.h"
#include "console/common/requests/scan_method_request.h"
#include "console/common/requests/scan_range_request.h"
#include "console/core/view_codes.h"
#include "console/data/web_handle_pool.h"
#include "console/navigation/aotu_topo_tree_ctrl.h"
#include "console/navigation/topo_search_listener.h"
#include "datalane/datalane.h"
#include "monitor_tree_fixture.h"
#include "skin/controls/ds_tree_ctrl.h"
#include "skin/controls/ds_window_classes.h"
#include "standins/nnm_service.h"
#include "standins/web_service.h"

namespace {

using Listener = CTopoSearchListener;

TEST(TopoSearchReports, EachLabelBecomesItsMessages) {
    struct Case {
        const char* label;
        std::string value;
        UINT first;
        UINT second;
        bool ends;
        std::string text;  // of the first post, or of the second when the first has none
        std::int64_t number;
    };
    const std::string longText(1500, 'x');
    for (const Case& c : std::vector<Case>{
             {"1", "", Listener::kSearchFinishedMessage, Listener::kStatusTextMessage, true, "over",
              0},
             {"15", "", Listener::kSearchAbortedMessage, Listener::kStatusTextMessage, true, "over",
              0},
             {"2", "42", Listener::kNumberMessage, 0, false, "", 42},
             {"9", "2", Listener::kSearchStateMessage, 0, false, "", 2},
             {"9", "junk", Listener::kSearchStateMessage, 0, false, "", 0},
             {"6", "1.2.7", Listener::kDeviceNewMessage, 0, false, "1.2.7", 0},
             {"8", "1.1.1", Listener::kDeviceKnownMessage, 0, false, "1.1.1", 0},
             {"14", longText, Listener::kStatusTextMessage, 0, false, longText.substr(0, 1023), 0},
             {"14", std::string("cut\0here", 8), Listener::kStatusTextMessage, 0, false, "cut", 0},
             {"3", "x", 0, 0, false, "", 0},
             {"", "x", 0, 0, false, "", 0},
             {"06x", "x", 0, 0, false, "", 0},
             {"99999", "x", 0, 0, false, "", 0}}) {
        const Listener::Reaction r = Listener::React(c.label, c.value, "over");
        EXPECT_EQ(r.first.message, c.first) << c.label;
        EXPECT_EQ(r.second.message, c.second) << c.label;
        EXPECT_EQ(r.ends, c.ends) << c.label;
        const Listener::Post& texted = r.first.text ? r.first : r.second;
        if (!c.text.empty()) {
            EXPECT_TRUE(texted.text) << c.label;
            EXPECT_EQ(texted.value, c.text) << c.label;
        }
        if (r.first.message != 0 && !r.first.text) {
            EXPECT_EQ(r.first.number, c.number) << c.label;
        }
    }
}

// A window at a view code that copies the texts of the messages it gets (sent texts live only
// during the send) and frees the texts posted to it, as the editor does.
class TextRecorder : public CWnd {
public:
    TextRecorder(int code, std::vector<std::string>& log) : code_(code), log_(log) {}
    bool Make() {
        if (!CreateEx(0, "Static", "", WS_POPUP, CRect(0, 0, 4, 4), nullptr, 0)) return false;
        RegisterViewWindow(code_, m_hWnd);
        return true;
    }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == 2170)
            log_.push_back(std::string("status ") + reinterpret_cast<char*>(lParam));
        if (message == Listener::kDeviceKnownMessage || message == Listener::kDeviceNewMessage) {
            std::unique_ptr<char[]> text(reinterpret_cast<char*>(lParam));
            log_.push_back(std::to_string(code_) + " " + std::to_string(message) + " " +
                           text.get());
        }
        if (message == Listener::kSearchAbortedMessage)
            log_.push_back(std::to_string(code_) + " " + std::to_string(message));
        return CWnd::WindowProc(message, wParam, lParam);
    }

private:
    int code_;
    std::vector<std::string>& log_;
};

class TopoSearchTest : public left_test::MonitorTreeTest {
protected:
    void SetUp() override {
        MonitorTreeTest::SetUp();
        if (HasFatalFailure()) return;
        // The device the service will find, as the server holds it.
        const std::filesystem::path extra = dir_ / "found";
        std::filesystem::create_directories(extra);
        std::ofstream(extra / "found.txt") << "entity ZQSE 1.2\n"
                                              "prop zqname text Shanghai\n"
                                              "entity ZQSE 1.2.SD.7\n"
                                              "prop zqname text found-switch\n"
                                              "prop zqtype text 2\n";
        std::string error;
        ASSERT_TRUE(server_->LoadFixtures(extra.string(), &error)) << error;
        // Found devices are read through the web service, as the console reads objects.
        standins::WebServiceOptions web;
        web.data_port = port_;
        web_ = std::make_unique<standins::WebService>(web);
        ASSERT_TRUE(web_->Start(&error)) << error;
        host_.webPort = web_->port();
        InitWebHandlePool();
        CreateWebHandles();
        for (int code : {kViewCodeMainFrame, CAotuTopoTreeCtrl::kMapEditorPage}) {
            texts.push_back(std::make_unique<TextRecorder>(code, log));
            ASSERT_TRUE(texts.back()->Make());
        }
        ASSERT_TRUE(topoHost.CreateEx(0, nullptr, "Maps", WS_POPUP | WS_VISIBLE, 300, 20, 220, 300,
                                      nullptr, nullptr));
        MakeTree();
    }
    void TearDown() override {
        tree.reset();
        if (::IsWindow(topoHost.m_hWnd)) topoHost.DestroyWindow();
        texts.clear();
        ClearRequestRegistrations();
        view.reset();
        if (display) display->PumpUntilIdle();
        document.reset();
        FreeWebHandlePool();
        web_.reset();
        MonitorTreeTest::TearDown();
    }
    void MakeTree() {
        tree = std::make_unique<CAotuTopoTreeCtrl>();
        ASSERT_TRUE(tree->Create(CAotuTopoTreeCtrl::kStyle, CRect(0, 0, 220, 300), &topoHost,
                                 CAotuTopoTreeCtrl::kControlId));
        tree->UseDocument(document.get(), server);
        tree->SetNoticeShower([this](const std::string& text, const std::string&, int) {
            asked.push_back(text);
            return answer;
        });
        tree->BuildItems();
    }
    // Attaches the tree to a search, as another window does with 2201.
    LRESULT Attach(int kind, const std::string& queue) {
        std::string texts = std::to_string(kind) + '\0' + server + '\0' + queue + '\0';
        return tree->SendMessage(CAotuTopoTreeCtrl::kStartListenerMessage, 0,
                                 reinterpret_cast<LPARAM>(texts.data()));
    }
    // The service's side: a report pushed onto the search's queue.
    void Report(const std::string& queue, const std::string& label, const std::string& value) {
        void* handle = reinterpret_cast<void*>(-1);
        ASSERT_EQ(OpenMQ(server, queue, "", handle, 1, 4), 1) << queue;
        EXPECT_EQ(PushMQMessage(handle, vorn::VariableData(value.c_str()), label, 0), 1);
        CloseZQHandle(handle);
    }
    // Pumps until the listener has ended and its reports are handled (at most ten seconds).
    bool WaitListenerEnd() {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (std::chrono::steady_clock::now() < deadline) {
            display->PumpUntilIdle();
            if (!tree->IsListening()) {
                display->PumpUntilIdle();
                return true;
            }
            std::this_thread::yield();
        }
        return false;
    }
    // The commands pushed to the network service: (code, record bytes), taken off its queue.
    std::vector<std::pair<std::string, std::string>> Commands() {
        std::vector<std::pair<std::string, std::string>> out;
        void* handle = reinterpret_cast<void*>(-1);
        if (OpenMQ(server, "nnm_cmd_mq", "", handle, 1, 4) != 1) return out;
        for (;;) {
            vorn::VariableData message;
            std::string label;
            std::int64_t time = 0;
            if (PopMQMessage(handle, message, label, time, 0) != 1) break;
            out.emplace_back(label,
                             std::string(reinterpret_cast<const char*>(message.GetBinaryData()),
                                         message.GetBinaryLength()));
        }
        CloseZQHandle(handle);
        return out;
    }
    bool QueueExists(const std::string& queue) {
        std::list<std::string> names;
        GetMQAllNames(server, names);
        return std::find(names.begin(), names.end(), queue) != names.end();
    }
    static std::string Area(const std::string& bytes, std::size_t at, std::size_t size) {
        return GetNnmText(reinterpret_cast<const std::uint8_t*>(bytes.data()) + at, size);
    }

    std::unique_ptr<standins::WebService> web_;
    CWnd topoHost;
    std::unique_ptr<CAotuTopoTreeCtrl> tree;
    std::vector<std::unique_ptr<TextRecorder>> texts;
    std::vector<std::string> log;
    std::vector<std::string> asked;
    unsigned answer = IDOK;
};

TEST_F(TopoSearchTest, TheTreesWindowClassIsTheSkinTreesOnTheToolkitsModule) {
    EXPECT_TRUE(CAotuTopoTreeCtrl::RegisterTreeClass());
    EXPECT_TRUE(CAotuTopoTreeCtrl::RegisterTreeClass());
    WNDCLASS existing{};
    ASSERT_TRUE(
        GetClassInfo(skin::DSWindowClassInstance(), CAotuTopoTreeCtrl::kClassName, &existing));
    EXPECT_EQ(existing.lpfnWndProc, &CDSTreeCtrl::AdoptProc);
    EXPECT_TRUE(existing.style & CS_DBLCLKS);
    EXPECT_EQ(existing.hbrBackground, nullptr);
    EXPECT_TRUE(::IsWindow(tree->m_hWnd));
}

TEST_F(TopoSearchTest, FoundDevicesJoinTheMonitorTreeAndTheEditorHearsOfThem) {
    CHqMonitorTreeView& pane = MakeView();
    // The operator has the group open: its children are shown.
    DoubleClickItem(pane, "1.2");
    ASSERT_EQ(Attach(1, "search-1"), 1);
    EXPECT_TRUE(tree->IsListening());
    Report("search-1", "14", "Scanning 10.0.0.0/24");
    Report("search-1", "2", "5");
    Report("search-1", "6", "1.2.SD.7");
    Report("search-1", "8", "1.1.1");
    Report("search-1", "8", "1.9.9");  // not in the document: ignored
    Report("search-1", "1", "");
    ASSERT_TRUE(WaitListenerEnd());

    // The new device is in the document and in the pane, under its group.
    TreeData* found = Node("1.2.SD.7");
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->m_nType, TreeData::kKindDevice);
    std::vector<std::string> children = ChildTexts(pane, "1.2");
    EXPECT_NE(std::find(children.begin(), children.end(), "found-switch"), children.end())
        << ::testing::PrintToString(children);
    // The status bar's texts in order, and the editor's in order (the two windows apart).
    std::vector<std::string> status, editor;
    for (const std::string& line : log)
        (line.rfind("status", 0) == 0 ? status : editor).push_back(line);
    EXPECT_EQ(status, (std::vector<std::string>{
                          "status Waiting for the network service's reports...",
                          "status Scanning 10.0.0.0/24", "status The search is over."}));
    EXPECT_EQ(editor, (std::vector<std::string>{"109 2194 1.2.SD.7", "109 2193 1.1.1"}));
    EXPECT_EQ(asked, (std::vector<std::string>{"The device search has finished."}));
    EXPECT_EQ(tree->m_nSearchKind, 0);
    EXPECT_FALSE(QueueExists("search-1"));  // the listener deletes its queue
    Shot("topo_search_found_device_en");
}

TEST_F(TopoSearchTest, DeviceSearchAgainstTheNetworkServiceAddsItsDevices) {
    // The network service plays the sample script: two devices made under the search's group,
    // one known device the console does not hold, the state, texts and the end.
    standins::NnmServiceOptions nnm;
    nnm.data_port = port_;
    nnm.poll_ms = 20;
    nnm.step_ms = 0;
    nnm.script_path = tarvex_test::SourcePath("standins/fixtures/nnm/search_script.nnm");
    standins::NnmService service(nnm);
    std::string error;
    ASSERT_TRUE(service.Start(&error)) << error;
    CHqMonitorTreeView& pane = MakeView();
    DoubleClickItem(pane, "1.2");
    RegisterDialog<ScanRangeRequest>([](HWND, ScanRangeRequest& request) -> INT_PTR {
        request.record.SetReplyQueue("operator-search");
        request.record.SetNodeId("1.2");
        request.taskServer = "localhost";
        return IDOK;
    });
    tree->SendMessage(WM_COMMAND, CAotuTopoTreeCtrl::kCommandDeviceSearch, 0);
    ASSERT_TRUE(WaitListenerEnd());
    service.Stop();
    const std::vector<std::string> children = ChildTexts(pane, "1.2");
    for (const char* name : {"scan-switch-01", "scan-router-02"})
        EXPECT_NE(std::find(children.begin(), children.end(), name), children.end())
            << name << " " << ::testing::PrintToString(children);
    EXPECT_EQ(asked, (std::vector<std::string>{
                         "The device search has started; found devices join the tree.",
                         "A device search is running.", "The device search has finished."}));
    EXPECT_EQ(tree->m_nSearchKind, 0);
    EXPECT_NE(std::find(log.begin(), log.end(), "status Search complete: 2 devices added"),
              log.end());
    Shot("topo_search_network_service_en");
    left_test::UseLanguage(2);
    tree->SendMessage(CAotuTopoTreeCtrl::kBuildItemsMessage, 0, 0);
    EXPECT_STREQ(tree->GetRootMapItem()->szText, "拓扑图");
    Shot("topo_search_network_service_zh");
}

TEST_F(TopoSearchTest, StateReportsAndTheServicesEndOfADiscovery) {
    ASSERT_EQ(Attach(1, "search-2"), 1);
    // A second attach while one listens reuses the running listener.
    EXPECT_EQ(Attach(2, "search-other"), 0);
    EXPECT_EQ(tree->GetSearchQueueName(), "search-2");
    Report("search-2", "9", "2");
    Report("search-2", "15", "");
    ASSERT_TRUE(WaitListenerEnd());
    EXPECT_EQ(asked, (std::vector<std::string>{"A topology discovery is running.",
                                               "The network service ended the topology "
                                               "discovery."}));
    EXPECT_EQ(tree->m_nSearchKind, 0);
    EXPECT_NE(std::find(log.begin(), log.end(), "status The search is over."), log.end());
    EXPECT_NE(std::find(log.begin(), log.end(), "109 2199"), log.end());
    // The next search may listen again.
    EXPECT_EQ(Attach(1, "search-3"), 1);
}

TEST_F(TopoSearchTest, DeviceSearchSendsItsRecordToTheRightServer) {
    struct Case {
        const char* dialogServer;
        bool single;
        std::string pushedSecond;  // the record's search-server area
        std::string searchServer;
    };
    int run = 0;
    for (const Case& c :
         {Case{"LOCALHOST", false, "", "127.0.0.1"}, Case{"", false, "", "127.0.0.1"},
          Case{"10.1.1.1", true, "10.1.1.1", "10.1.1.1"}}) {
        host_.single = c.single;
        const std::string queue = "scan-" + std::to_string(run++);
        RegisterDialog<ScanRangeRequest>([&](HWND, ScanRangeRequest& request) -> INT_PTR {
            request.record.SetReplyQueue(queue);
            request.record.SetNodeId("1.1");
            request.taskServer = c.dialogServer;
            return IDOK;
        });
        tree->SendMessage(WM_COMMAND, CAotuTopoTreeCtrl::kCommandDeviceSearch, 0);
        const auto commands = Commands();
        ASSERT_EQ(commands.size(), 1u) << c.dialogServer;
        EXPECT_EQ(commands[0].first, "3");
        ASSERT_EQ(commands[0].second.size(), NnmWideCommand::size());
        EXPECT_EQ(Area(commands[0].second, NnmWideCommand::kFirstServer, 100), "127.0.0.1");
        EXPECT_EQ(Area(commands[0].second, NnmWideCommand::kSecondServer, 100), c.pushedSecond);
        EXPECT_EQ(tree->m_strSearchServer, c.searchServer);
        EXPECT_EQ(tree->m_nSearchKind, 1);
        // The first search started the listener on its queue; the later ones reuse it.
        EXPECT_EQ(tree->GetSearchQueueName(), "scan-0");
    }
    EXPECT_EQ(asked.size(), 3u);

    // A server text longer than its area is refused: nothing is pushed.
    asked.clear();
    const std::string longServer(150, 'h');
    RegisterDialog<ScanRangeRequest>([&](HWND, ScanRangeRequest& request) -> INT_PTR {
        request.taskServer = longServer;
        return IDOK;
    });
    tree->SendMessage(WM_COMMAND, CAotuTopoTreeCtrl::kCommandDeviceSearch, 0);
    EXPECT_TRUE(Commands().empty());
    EXPECT_EQ(
        asked,
        (std::vector<std::string>{"A server text is too long for the command and was not sent."}));
    host_.single = false;
}

TEST_F(TopoSearchTest, DiscoveryWithCdpAndArpOnlySendsThatOptionList) {
    RegisterDialog<ScanMethodRequest>([](HWND, ScanMethodRequest& request) -> INT_PTR {
        request.methods = {};
        request.methods.cdp = true;
        request.methods.arp = true;
        request.taskServer = "127.0.0.1";
        return IDOK;
    });
    tree->SendMessage(WM_COMMAND, CAotuTopoTreeCtrl::kCommandDiscovery, 0);
    const auto commands = Commands();
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(commands[0].first, "4");
    const std::string& bytes = commands[0].second;
    std::vector<std::string> options;
    std::size_t at = NnmLongCommand::kOptions;
    for (int i = 0; i < 9; ++i) {
        options.push_back(
            Area(bytes, at, NnmLongCommand::kOptionsSize - (at - NnmLongCommand::kOptions)));
        at += options.back().size() + 1;
    }
    EXPECT_EQ(options, (std::vector<std::string>{"", "COMM=0", "CDP=1", "NDP=0", "Router=0",
                                                 "CalHub=0", "SpoofPing=0", "ARP=1", ""}));
    const std::string queue = Area(bytes, NnmLongCommand::kReplyQueue, 1024);
    EXPECT_EQ(queue.rfind("1_SearchDeviceMq_", 0), 0u) << queue;
    EXPECT_EQ(tree->GetSearchQueueName(), queue);
    EXPECT_EQ(tree->m_nSearchKind, 2);
    EXPECT_TRUE(tree->IsListening());
}

TEST_F(TopoSearchTest, StateQueryWithoutAnAnswerTimesOut) {
    tree->m_nSearchKind = 0;
    tree->SendMessage(WM_COMMAND, CAotuTopoTreeCtrl::kCommandSearchState, 0);
    EXPECT_EQ(tree->m_bStateAnswered, 0);
    EXPECT_EQ(asked, (std::vector<std::string>{"No search is running."}));
    // The question went to the service, with a reply queue that is gone again.
    const auto commands = Commands();
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(commands[0].first, "9");
    const std::string reply = Area(commands[0].second, NnmCommand::kReplyQueue, 1024);
    EXPECT_FALSE(reply.empty());
    EXPECT_FALSE(QueueExists(reply));
}

TEST_F(TopoSearchTest, StressTreeGoesWhileItsListenerWaits) {
    // A bounded number of trees, each destroyed while its listener waits or handles reports;
    // the sanitizer's leak check holds the posted texts to account.
    for (int i = 0; i < 12; ++i) {
        const std::string queue = "stress-" + std::to_string(i);
        ASSERT_EQ(Attach(1, queue), 1) << i;
        for (int r = 0; r < i % 4; ++r) Report(queue, "14", "report " + std::to_string(r));
        if (i % 3 == 0) Report(queue, "6", "1.2.SD.7");
        tree.reset();
        EXPECT_FALSE(QueueExists(queue)) << i;
        display->PumpUntilIdle();
        MakeTree();
    }
}

}  // namespace
