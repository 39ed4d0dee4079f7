// The client-queue listener: notices sorted by label, records handed on or freed, the
// synchronisation switch, the pauses of a lost queue, WAN mode, and the end by queue deletion.
#include "console/core/client_queue_listener.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "console/core/document_load_context.h"
#include "console/core/handed_text.h"
#include "foundation/values/variable_data.h"
#include "notice_fixture.h"
#include "platform/profile.h"
#include "platform/wnd.h"

namespace client_queue_test {

using notice_test::MessageSink;
using notice_test::NoticeTest;
using std::chrono::milliseconds;

vorn::VariableData Binary(const std::string& bytes) {
    vorn::VariableData value;
    value.SetBinary(bytes.data(), static_cast<int>(bytes.size()), true);
    return value;
}

class ClientQueueTest : public NoticeTest {
protected:
    void SetUp() override {
        NoticeTest::SetUp();
        listener_ = std::make_unique<CClientQueueListener>(*document_);
        // Pauses are seen, not waited for.
        listener_->SetPause([this](milliseconds delay) {
            pauses_.push_back(delay.count());
            return pauses_.size() < pauseLimit_;
        });
    }
    void TearDown() override {
        listener_.reset();
        NoticeTest::TearDown();
    }
    std::unique_ptr<CClientQueueListener> listener_;
    std::vector<long> pauses_;
    std::size_t pauseLimit_ = 1000;
};

TEST_F(ClientQueueTest, StateChangesGoToTheStateThreadTheNodeDocumentOrNowhere) {
    MessageSink stateThread;
    MessageSink nodeThread;
    document_->m_dwStateChangeThreadId = stateThread.Id();
    AddObject("1.SD.1", 2);
    AddObject("1.SD.1.SubMonitor.Ping_1", 1);
    // Nodes of devices whose monitors are not all loaded yet.
    document_->SetTreeData("1.SD.1", reinterpret_cast<TreeData*>(0x10));
    document_->SetTreeData("1.SD.2", reinterpret_cast<TreeData*>(0x20));

    struct Case {
        const char* key;
        bool nodeDocument;
        const char* expect;  // "state", "node" or "none"
    };
    const Case cases[] = {
        {"1.SD.1.SubMonitor.Ping_1", false, "state"},
        {"1.SD.2.SubMonitor.Cpu_4", false, "state"},  // unknown object, known parent node
        {"1.SD.9.SubMonitor.Cpu_4", false, "none"},   // unknown object and parent
        {"1.SD.1.SubMonitor.NetDevConfMgr", false, "none"},
        {"1.SD.1.SubMonitor.NetDevConfMgr", true, "node"},
    };
    std::size_t toState = 0, toNode = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        document_->m_dwNodeDocumentThreadId = c.nodeDocument ? nodeThread.Id() : 0;
        listener_->HandleMessage("1201", Binary(StateBlock(c.key, 3)));
        const std::string expect = c.expect;
        if (expect == "state") ++toState;
        if (expect == "node") ++toNode;
        auto atState = stateThread.WaitFor(toState);
        auto atNode = nodeThread.WaitFor(toNode);
        ASSERT_EQ(atState.size(), toState);
        ASSERT_EQ(atNode.size(), toNode);
        if (expect == "state") {
            EXPECT_EQ(atState.back().key, c.key);
        }
        if (expect == "node") {
            EXPECT_EQ(atNode.back().key, c.key);
        }
    }
    EXPECT_TRUE(pauses_.empty());
}

TEST_F(ClientQueueTest, BlocksUpToARecordGiveTerminatedRecordsLongerOnesNothing) {
    MessageSink stateThread;
    document_->m_dwStateChangeThreadId = stateThread.Id();
    const std::string longId(1024, 'A');
    AddObject("1.SD.1", 2);
    AddObject(longId, 1);

    struct Case {
        const char* name;
        std::string bytes;
        bool posted;
        std::string key;
        int state;
    };
    std::string shortBlock = "1.SD.1";  // the id only, without its NUL: the state stays -1
    // One byte more than a record: not a record, so no object matches and nothing is posted.
    std::string longBlock = StateBlock("1.SD.1", 2) + std::string(1, '\x7f');
    std::string longerBlock = StateBlock("1.SD.1", 2) + std::string(5000, '\x7f');
    std::string unterminated(StateChangeData::kSize, 'A');  // the id runs over its area
    const Case cases[] = {
        {"short", shortBlock, true, "1.SD.1", -1},
        {"one byte long", longBlock, false, "", 0},
        {"long", longerBlock, false, "", 0},
        {"unterminated", unterminated, true, longId, 0x41414141},
    };
    std::size_t count = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        listener_->HandleMessage("1201", Binary(c.bytes));
        // A marker behind each block shows what the block itself posted.
        listener_->HandleMessage("1201", Binary(StateBlock("1.SD.1", 1)));
        count += c.posted ? 2 : 1;
        auto got = stateThread.WaitFor(count);
        ASSERT_EQ(got.size(), count);
        EXPECT_EQ(got.back().state, 1);
        if (!c.posted) continue;
        EXPECT_EQ(got[count - 2].key, c.key);
        EXPECT_EQ(got[count - 2].state, c.state);
    }
}

TEST_F(ClientQueueTest, ClientUpdatesFollowTheSynchronisationSwitchAndSkipOwnRecords) {
    MessageSink stateThread;
    document_->m_dwStateChangeThreadId = stateThread.Id();
    const std::string own = document_->GetClientGuid();
    const std::string other = "{OTHER-CONSOLE}";
    struct Step {
        const char* label;
        int type;
        std::string sender;
        int syncAfter;
        bool posted;
    };
    const Step steps[] = {
        {"1204", 5, other, 1, true},  {"1204", 5, own, 1, false},  // this console's own change
        {"1205", 0, other, 0, false},  // another console switches it off
        {"1204", 5, other, 0, false}, {"1205", 1, own, 0, false},  // our own switch changes nothing
        {"1204", 5, other, 0, false}, {"1205", 1, other, 1, false}, {"1204", 6, other, 1, true},
    };
    std::size_t posted = 0;
    int n = 0;
    for (const Step& s : steps) {
        SCOPED_TRACE(++n);
        listener_->HandleMessage(s.label, Binary(UpdateBlock(s.type, "1.SD.1;", s.sender)));
        EXPECT_EQ(document_->GetLoadContext().synchronization.load(), s.syncAfter);
        if (s.posted) ++posted;
        auto got = stateThread.WaitFor(posted);
        ASSERT_EQ(got.size(), posted);
        if (s.posted) {
            EXPECT_EQ(got.back().state, s.type);
        }
    }
}

TEST_F(ClientQueueTest, APostThatFailsFourTimesIsLoggedAndTheRecordFreed) {
    document_->m_dwStateChangeThreadId = 0;  // no state-change thread
    AddObject("1.SD.1", 2);
    listener_->HandleMessage("1201", Binary(StateBlock("1.SD.1", 3)));
    // Four attempts, a pause after each failed one but the last.
    EXPECT_EQ(pauses_, (std::vector<long>{500, 500, 500}));
    EXPECT_NE(ClientLog().find("Post WM_STATE_CHANGE Failed!"), std::string::npos);
}

TEST_F(ClientQueueTest, OtherLabelsAreTakenAndDropped) {
    MessageSink stateThread;
    document_->m_dwStateChangeThreadId = stateThread.Id();
    AddObject("1.SD.1", 2);
    vorn::VariableData text("a notice text");
    for (const char* label : {"1202", "LOGSERVERCHANGE", "", "1206"})
        listener_->HandleMessage(label, text);
    // 1203 for an unknown object, and for a known one without a main frame: freed.
    listener_->HandleMessage("1203", Binary(StateBlock("1.SD.9", 3)));
    listener_->HandleMessage("1203", Binary(StateBlock("1.SD.1", 3)));
    // A marker behind them shows that nothing else reached the thread.
    listener_->HandleMessage("1201", Binary(StateBlock("1.SD.1", 1)));
    auto got = stateThread.WaitFor(1);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].key, "1.SD.1");
}

TEST_F(ClientQueueTest, AQueueThatCannotBeOpenedIsTriedAgainAfterGrowingPauses) {
    server_->Stop();  // nothing listens: every open fails
    pauseLimit_ = 5;  // the fifth pause answers "stopped"
    listener_->Run();
    EXPECT_EQ(pauses_, (std::vector<long>{1000, 2000, 3000, 3000, 3000}));
    EXPECT_NE(ClientLog().find("open client queue failed"), std::string::npos);
}

TEST_F(ClientQueueTest, ALostQueueIsReopenedAfterThreeSeconds) {
    // The first pop answers 231 although the console is not stopping: the queue was lost.
    standins::Fault fault;
    fault.kind = standins::FaultKind::ForceStatus;
    fault.service = 2;
    fault.command = 5;
    fault.status = 231;
    server_->InjectFault(fault);
    pauseLimit_ = 1;
    listener_->Run();
    EXPECT_EQ(pauses_, (std::vector<long>{3000}));
}

// A window standing in for the main frame: keeps the status-bar texts posted to it (2170,
// handed over) and frees them.
class StatusFrameWnd : public CWnd {
public:
    std::vector<std::string> texts;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == 2170) {
            texts.emplace_back(reinterpret_cast<const char*>(lParam));
            if (wParam == kHandedTextMark) FreeHandedText(reinterpret_cast<char*>(lParam));
            return 1;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

// The server going away during a session and coming back: the status bar says it is
// unreachable (once, however often the open fails), then that it answers again.
TEST_F(ClientQueueTest, ALostServerIsShownInTheStatusBarUntilItAnswersAgain) {
    StatusFrameWnd frame;
    ASSERT_TRUE(frame.CreateEx(0, "Static", "", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0));
    document_->GetMainFrameSignal().SetFrame(frame.m_hWnd);
    standins::Fault lost;
    lost.kind = standins::FaultKind::ForceStatus;
    lost.service = 2;
    lost.command = 5;
    lost.status = 231;
    server_->InjectFault(lost);
    listener_->SetPause([&](milliseconds delay) {
        pauses_.push_back(delay.count());
        if (pauses_.size() == 1) server_->Stop();  // the reopen fails: nothing listens
        if (pauses_.size() == 3) {
            std::string error;
            EXPECT_TRUE(server_->Start(&error)) << error;
            SetServerPort(server_->port());  // back, on a port of its own choosing
            server_->InjectFault(lost);      // the next pop after the reopen ends the run
        }
        return pauses_.size() < 4;
    });
    listener_->Run();
    EXPECT_EQ(pauses_, (std::vector<long>{3000, 1000, 2000, 3000}));
    MSG msg;
    while (::PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) ::DispatchMessage(&msg);
    // Three posts to the frame (the texts come from the text table, which this test has not
    // loaded), in the order the client log gives.
    EXPECT_EQ(frame.texts.size(), 3u);
    const std::string log = ClientLog();
    const std::size_t lostAt = log.find("server unreachable");
    const std::size_t backAt = log.find("server answers again");
    ASSERT_NE(lostAt, std::string::npos) << log;
    ASSERT_NE(backAt, std::string::npos) << log;
    EXPECT_LT(lostAt, backAt);
    EXPECT_NE(log.find("server unreachable", backAt), std::string::npos) << log;
    EXPECT_EQ(log.find("server unreachable", lostAt + 1), log.find("server unreachable", backAt));
    document_->GetMainFrameSignal().ClearFrame();
    frame.DestroyWindow();
}

TEST_F(ClientQueueTest, WanModeMakesNoQueueAndRefreshesOnlyOnceObjectsAreLoaded) {
    DocumentLoadContext& context = document_->GetLoadContext();
    context.wan = true;
    int refreshes = 0;
    context.wanRefresh = [&] { ++refreshes; };
    pauseLimit_ = 4;
    listener_->SetPause([this](milliseconds delay) {
        pauses_.push_back(delay.count());
        if (pauses_.size() == 2) document_->m_bObjectsLoaded = 1;
        return pauses_.size() < pauseLimit_;
    });
    listener_->Run();
    EXPECT_EQ(pauses_, (std::vector<long>{30000, 30000, 30000, 30000}));
    EXPECT_EQ(refreshes, 2);  // after the second and third pause
    char queue[256] = {};
    const std::string ini = folder_.File("config.ini");
    GetPrivateProfileStringA("Client", "cqueue", "", queue, sizeof queue, ini.c_str());
    EXPECT_STREQ(queue, "");
    std::list<std::string> names;
    GetMQAllNames("127.0.0.1", names);
    EXPECT_TRUE(names.empty());
}

TEST_F(ClientQueueTest, TheListenerCarriesQueuedNoticesAndEndsWhenItsQueueIsDeleted) {
    MessageSink stateThread;
    document_->m_dwStateChangeThreadId = stateThread.Id();
    AddObject("1.SD.1", 2);
    listener_.reset();
    ASSERT_TRUE(StartClientQueueListener(*document_));

    // The listener names its queue in config.ini; the test pushes to it as a server would.
    const std::string queueName = document_->GetClientQueueName();
    void* queue = nullptr;
    ASSERT_EQ(OpenMQ("127.0.0.1", queueName, "", queue, 2, 4), 1);
    ASSERT_EQ(PushMQMessage(queue, Binary(StateBlock("1.SD.1", 3)), "1201", 1), 1);
    ASSERT_EQ(PushMQMessage(queue, Binary(UpdateBlock(5, "1.SD.1;", "{X}")), "1204", 1), 1);
    CloseZQHandle(queue);
    auto got = stateThread.WaitFor(2);
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0].message, kStateChangeMessage);
    EXPECT_EQ(got[1].message, 1204u);
    char written[256] = {};
    const std::string ini = folder_.File("config.ini");
    GetPrivateProfileStringA("Client", "cqueue", "", written, sizeof written, ini.c_str());
    EXPECT_EQ(written, queueName);

    // Stopping deletes the queue, which ends the pop blocked on the server; the thread joins.
    document_->StopThreads();
    std::list<std::string> names;
    GetMQAllNames("127.0.0.1", names);
    EXPECT_EQ(std::count(names.begin(), names.end(), queueName), 0);
}

}  // namespace client_queue_test
