/*
 * Runs AfxWinMain and AfxBeginThread with small application and thread objects and checks the
 * order of callbacks, where messages arrive and which exit code comes back. AfxWinMain works on
 * the application object that exists at the time, so a test constructs its TestApp first. The
 * application and its main window write to one log, which gives a single sequence to compare. The
 * thread tests start suspended and switch off auto-deletion, so that the thread object can still
 * be examined and deleted after it ends.
 */
#include "platform/win_app.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <vector>

#include "platform/handles.h"

namespace {

constexpr UINT WM_APP_WORK = WM_USER + 20;

// Records what reaches it; its child eats F1 key presses in PreTranslateMessage.
class MainWindow : public CWnd {
public:
    // Must be set before a key or work message arrives, because the handlers use it unchecked.
    std::vector<std::string>* log = nullptr;

protected:
    LRESULT OnWork(WPARAM w, LPARAM) {
        log->push_back("work " + std::to_string(w));
        return 0;
    }
    void OnKeyDown(UINT ch, UINT, UINT) { log->push_back("key " + std::to_string(ch)); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(MainWindow, CWnd)
ON_MESSAGE(WM_APP_WORK, OnWork)
ON_WM_KEYDOWN()
END_MESSAGE_MAP()

class KeyEater : public CWnd {
public:
    std::vector<WPARAM> eaten;
    // TRUE stops the message before it is dispatched. The call goes from the target window up
    // through its parents, so only messages for this window or its descendants come by.
    BOOL PreTranslateMessage(MSG* msg) override {
        if (msg->message != WM_KEYDOWN || msg->wParam != VK_F1) return FALSE;
        eaten.push_back(msg->wParam);
        return TRUE;
    }
};

class TestApp : public CWinApp {
public:
    TestApp() : CWinApp("TestApp") {}
    bool start_ok = true;
    std::vector<std::string> log;
    MainWindow main;
    KeyEater child;

    BOOL InitInstance() override {
        log.push_back("init");
        main.log = &log;
        main.CreateEx(0, nullptr, "main", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, nullptr, nullptr);
        child.Create(nullptr, "child", WS_VISIBLE, CRect(0, 0, 10, 10), &main, 5);
        m_pMainWnd = &main;
        // The windows exist by now even when the start is refused, so the failure path has
        // something to clean up.
        return start_ok ? TRUE : FALSE;
    }
    // Idle count starts over once messages have been handled, which is why the log holds "idle 0"
    // twice. The separate idles counter tells the first round, which posts work, from the second,
    // which quits.
    BOOL OnIdle(LONG count) override {
        log.push_back("idle " + std::to_string(count));
        if (++idles == 1) {
            // F1 to the child is eaten on the way; F1 to the main window does not pass the
            // child, and F2 is nobody's to eat.
            ::PostMessage(child.m_hWnd, WM_KEYDOWN, VK_F1, 0);
            ::PostMessage(main.m_hWnd, WM_KEYDOWN, VK_F1, 0);
            ::PostMessage(main.m_hWnd, WM_KEYDOWN, 0x71, 0);  // F2
            ::PostMessage(main.m_hWnd, WM_APP_WORK, 1, 0);
            return FALSE;
        }
        PostQuitMessage(3);
        return FALSE;
    }
    int ExitInstance() override {
        log.push_back("exit");
        return CWinApp::ExitInstance();
    }
    int idles = 0;
};

TEST(WinAppTest, RunPumpsIdlesAndEndsWithTheQuitCode) {
    TestApp app;
    EXPECT_EQ(AfxGetApp(), &app);
    char arg0[] = "/opt/tarvex/TarvexEx";
    char arg1[] = "-single";
    char* argv[] = {arg0, arg1};
    EXPECT_EQ(AfxWinMain(2, argv), 3);
    EXPECT_STREQ(app.m_lpCmdLine, "-single");
    // 112 is F1 sent to the main window and 113 is F2; the child's F1 is missing because it was
    // eaten.
    EXPECT_EQ(app.log, (std::vector<std::string>{"init", "idle 0", "key 112", "key 113", "work 1",
                                                 "idle 0", "exit"}));
    EXPECT_EQ(app.child.eaten, std::vector<WPARAM>{VK_F1});
    app.main.DestroyWindow();
}

TEST(WinAppTest, FailedStartStillRunsExitInstance) {
    TestApp app;
    app.start_ok = false;
    EXPECT_EQ(AfxWinMain(0, nullptr), 0);
    EXPECT_EQ(app.log, (std::vector<std::string>{"init", "exit"}));
    EXPECT_EQ(app.main.m_hWnd, nullptr);  // the main window went with the failed start
}

// This needs the application objects of earlier tests to be unregistered when they are destroyed.
TEST(WinAppTest, NoApplicationObject) { EXPECT_EQ(AfxWinMain(0, nullptr), -1); }

UINT add_one(LPVOID param) {
    auto* value = static_cast<std::atomic<int>*>(param);
    value->fetch_add(1);
    return 17;
}

TEST(WinAppTest, WorkerThreadRunsAndReportsItsCode) {
    std::atomic<int> value{0};
    // Suspended, so that m_bAutoDelete is cleared before the thread can finish and delete its own
    // object.
    CWinThread* thread = AfxBeginThread(&add_one, &value, 0, 0, CREATE_SUSPENDED);
    ASSERT_NE(thread, nullptr);
    thread->m_bAutoDelete = FALSE;
    EXPECT_EQ(value.load(), 0);
    thread->ResumeThread();
    ASSERT_EQ(WaitForSingleObject(thread->m_hThread, 10000), WAIT_OBJECT_0);
    DWORD code = 0;
    EXPECT_TRUE(GetExitCodeThread(thread->m_hThread, &code));
    EXPECT_EQ(code, 17u);
    EXPECT_EQ(value.load(), 1);
    delete thread;
}

class UiThread : public CWinThread {
    DECLARE_DYNCREATE(UiThread)
public:
    // Static, so the test can read it without access to the object that AfxBeginThread creates
    // from the runtime class.
    static std::atomic<int> exits;
    BOOL InitInstance() override {
        // A window of this thread and a quit for its loop.
        window.CreateEx(0, nullptr, "ui", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr);
        m_pMainWnd = &window;
        EXPECT_EQ(AfxGetThread(), this);
        EXPECT_EQ(AfxGetMainWnd(), &window);
        // The quit is posted before the loop starts and waits in this thread's queue, so the loop
        // ends with 9.
        PostQuitMessage(9);
        return TRUE;
    }
    int ExitInstance() override {
        // A window can only be destroyed by the thread that created it, and this still runs on
        // that thread.
        window.DestroyWindow();
        exits.fetch_add(1);
        return CWinThread::ExitInstance();
    }
    CWnd window;
};
std::atomic<int> UiThread::exits{0};
IMPLEMENT_DYNCREATE(UiThread, CWinThread)

TEST(WinAppTest, UserInterfaceThreadRunsItsOwnLoop) {
    CWinThread* thread = AfxBeginThread(RUNTIME_CLASS(UiThread), 0, 0, CREATE_SUSPENDED);
    ASSERT_NE(thread, nullptr);
    thread->m_bAutoDelete = FALSE;
    thread->ResumeThread();
    ASSERT_EQ(WaitForSingleObject(thread->m_hThread, 10000), WAIT_OBJECT_0);
    DWORD code = 0;
    GetExitCodeThread(thread->m_hThread, &code);
    EXPECT_EQ(code, 9u);
    EXPECT_EQ(UiThread::exits.load(), 1);
    delete thread;
    EXPECT_EQ(AfxBeginThread(RUNTIME_CLASS(CWnd)), nullptr);  // not a thread class
}

}  // namespace
