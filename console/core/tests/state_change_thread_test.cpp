// The state-change thread: states applied to objects, records handed to the frame and the
// monitor tree (and freed when nobody takes them), CLIENTUPDATE records dispatched by type, and
// a quit that frees whatever is still queued.
#include "console/core/state_change_thread.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

#include "console/core/view_event_bus.h"
#include "notice_fixture.h"
#include "platform/display.h"
#include "platform/wnd.h"

namespace state_change_thread_test {

using notice_test::NoticeTest;

// A window standing in for the main frame, the monitor tree or a page: records what it gets and
// frees the record when it is the last handler.
class RecordWnd : public CWnd {
public:
    explicit RecordWnd(bool freesRecord) : m_bFrees(freesRecord) {}
    struct Got {
        UINT message;
        std::string key;
    };
    std::vector<Got> got;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == kStateChangeMessage) {
            auto* record = reinterpret_cast<StateChangeData*>(lParam);
            got.push_back({message, record->GetId()});
            if (m_bFrees) delete record;
            return 0;
        }
        if (message == kMsgAlertSettingsChanged) {
            auto* record = reinterpret_cast<ClientUpdateRecord*>(wParam);
            got.push_back({message, record->Key()});
            delete record;
            return 0;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
    bool Make() {
        return CreateEx(0, "Static", "", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0) != FALSE;
    }

private:
    bool m_bFrees;
};

void PumpMessages() {
    MSG msg{};
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
}

class StateChangeThreadTest : public NoticeTest {
protected:
    void SetUp() override {
        NoticeTest::SetUp();
        InitViewEventBus();
    }
    void TearDown() override {
        InitViewEventBus();
        NoticeTest::TearDown();
    }
    static StateChangeData* Record(const std::string& id, int state) {
        auto* record = new StateChangeData();
        record->SetId(id);
        record->m_nState = state;
        return record;
    }
    tarvex::display::HeadlessDisplay display_;
};

TEST_F(StateChangeThreadTest, StatesAreStoredAndAVADariFourBecomesZero) {
    struct Case {
        const char* plugin;
        int state;
        int stored;
    };
    const Case cases[] = {
        {"VADari", 4, 0}, {"VADari", 3, 3}, {"Ping", 4, 4}, {"vadari", 4, 4}, {"Ping", -1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.plugin) + " " + std::to_string(c.state));
        CCommObj* object = AddObject("1.SD.1.SubMonitor.M_1", 1, c.plugin);
        StateChangeData record;
        record.SetId("1.SD.1.SubMonitor.M_1");
        record.m_nState = c.state;
        ApplyStateToObject(*document_, record);
        EXPECT_EQ(object->m_nState, c.stored);
    }
    // An unknown object changes nothing (and does not fail).
    StateChangeData unknown;
    unknown.SetId("1.SD.7.SubMonitor.M_1");
    unknown.m_nState = 3;
    ApplyStateToObject(*document_, unknown);
}

TEST_F(StateChangeThreadTest, RecordsReachFrameThenTreeAndAreFreedWhenNoTreeTakesThem) {
    struct Case {
        const char* name;
        bool frame;
        bool tree;
    };
    const Case cases[] = {
        {"frame and tree", true, true},
        {"frame only", true, false},
        {"tree only", false, true},
        {"neither", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordWnd frame(false);  // the frame only reads the record
        RecordWnd tree(true);    // the tree's handler frees it
        ASSERT_TRUE(frame.Make());
        ASSERT_TRUE(tree.Make());
        document_->GetMainFrameSignal().SetFrame(c.frame ? frame.m_hWnd : nullptr);
        RegisterViewWindow(kViewCodeMonitorTree, c.tree ? tree.m_hWnd : nullptr);
        ForwardStateChange(*document_, Record("1.SD.1", 3));
        PumpMessages();
        EXPECT_EQ(frame.got.size(), c.frame ? 1u : 0u);
        EXPECT_EQ(tree.got.size(), c.tree ? 1u : 0u);
        if (c.frame) {
            EXPECT_EQ(frame.got[0].key, "1.SD.1");
        }
        frame.DestroyWindow();
        tree.DestroyWindow();
        document_->GetMainFrameSignal().ClearFrame();
    }
}

TEST_F(StateChangeThreadTest, ClientUpdatesAreDispatchedByTypeAndLoggedAroundTheirHandler) {
    RecordWnd alertPage(true);
    ASSERT_TRUE(alertPage.Make());
    RegisterViewWindow(kViewCodeAlertSettings, alertPage.m_hWnd);
    auto make = [](int type, const std::string& ids, int operation) {
        auto* record = new ClientUpdateRecord();
        record->Init();
        record->SetKind(type);
        record->SetKey(ids);
        record->SetOperation(operation);
        return record;
    };
    ApplyClientUpdate(*document_, make(9, "alerts;", 4));
    PumpMessages();
    ASSERT_EQ(alertPage.got.size(), 1u);
    EXPECT_EQ(alertPage.got[0].key, "alerts;");
    // Without the page, and for types without a handler, the record is freed here.
    RegisterViewWindow(kViewCodeAlertSettings, nullptr);
    ApplyClientUpdate(*document_, make(9, "alerts;", 4));
    ApplyClientUpdate(*document_, make(3, "1.SD.1;", 2));
    ApplyClientUpdate(*document_, make(1, "1.SD.1;", 4));  // an object change without operation
    const std::string log = ClientLog();
    EXPECT_NE(log.find("CLIENTUPDATE: alerts;  4"), std::string::npos);
    EXPECT_NE(log.find("CLIENTUPDATE: 1.SD.1;  2"), std::string::npos);
    std::size_t ends = 0;
    for (std::size_t at = log.find("CLIENTUPDATE END"); at != std::string::npos;
         at = log.find("CLIENTUPDATE END", at + 1))
        ++ends;
    EXPECT_EQ(ends, 4u);
    alertPage.DestroyWindow();
}

TEST_F(StateChangeThreadTest, TheThreadWorksInPostingOrderAndFreesWhatIsQueuedAtQuit) {
    CCommObj* object = AddObject("1.SD.1.SubMonitor.M_1", 1, "VADari");
    // The first change blocks its handler until the test has queued the rest.
    std::mutex lock;
    std::condition_variable changed;
    bool entered = false, release = false;
    document_->m_templateChanges.prepare = [&](const std::string&) {
        std::unique_lock<std::mutex> guard(lock);
        entered = true;
        changed.notify_all();
        changed.wait_for(guard, std::chrono::seconds(10), [&] { return release; });
    };
    ASSERT_TRUE(StartStateChangeThread(*document_));
    const DWORD id = document_->m_dwStateChangeThreadId.load();
    ASSERT_NE(id, 0u);

    ASSERT_TRUE(PostThreadMessage(id, kStateChangeMessage, 0,
                                  reinterpret_cast<LPARAM>(Record("1.SD.1.SubMonitor.M_1", 4))));
    auto* update = new ClientUpdateRecord();
    update->Init();
    update->SetKind(0);
    update->SetKey("Ping");
    update->SetOperation(1);
    ASSERT_TRUE(PostThreadMessage(id, 1204, 0, reinterpret_cast<LPARAM>(update)));
    {
        std::unique_lock<std::mutex> guard(lock);
        ASSERT_TRUE(changed.wait_for(guard, std::chrono::seconds(10), [&] { return entered; }));
    }
    // Queued behind the quit: never handled, freed when the thread ends.
    ASSERT_TRUE(PostThreadMessage(id, WM_QUIT, 0, 0));
    ASSERT_TRUE(PostThreadMessage(id, kStateChangeMessage, 0,
                                  reinterpret_cast<LPARAM>(Record("1.SD.1.SubMonitor.M_1", 3))));
    {
        std::lock_guard<std::mutex> guard(lock);
        release = true;
    }
    changed.notify_all();
    document_->StopThreads();
    EXPECT_EQ(object->m_nState, 0);  // the VADari 4 was applied, the queued 3 was not
    EXPECT_EQ(document_->m_dwStateChangeThreadId.load(), 0u);
    EXPECT_NE(ClientLog().find("CLIENTUPDATE: Ping  1"), std::string::npos);
}

}  // namespace state_change_thread_test
