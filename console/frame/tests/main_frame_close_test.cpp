// The main frame's close, driven through its exit dialog: staying writes nothing and keeps the
// console; exiting writes the Page section as the check box says, runs the shutdown (logout
// record), removes the tray icon and releases NoticeBox once the document's workers are gone. A
// worker that ignores its stop flag keeps NoticeBox loaded. A quiet close asks nothing.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>

#include "console/core/hq_base_app.h"
#include "console/core/notice_box.h"
#include "console/core/view_event_bus.h"
#include "console/frame/document_worker_stop.h"
#include "console/frame/hq_app_exit_dlg.h"
#include "console/frame/hq_left_child_view.h"
#include "console/frame/main_menu_pages.h"
#include "main_frame_fixture.h"
#include "operate_log_rows.h"
#include "platform/notify_icon.h"
#include "platform/threads.h"

namespace main_frame_test {
namespace {

class MainFrameCloseTest : public MainFrameTest {
protected:
    // Closes the frame as the operator does (the close box's command).
    void CloseByOperator(ScriptedMainFrame* frame) {
        frame->SendMessage(WM_CLOSE);
        display_->PumpUntilIdle();
    }
    std::vector<console_test::OperateLogRow> Rows() { return console_test::ReadOperateLog(server); }
    static bool HasTrayIcon(HWND frame) {
        tarvex::user::NotifyIcon icon;
        return tarvex::user::FindNotifyIcon(frame, CHqMainFrame::kTrayIconId, &icon);
    }
};

TEST_F(MainFrameCloseTest, SecondButtonKeepsTheConsoleAndWritesNothing) {
    ScriptedMainFrame* frame = StartScripted();
    ASSERT_NE(frame, nullptr) << stderr_;
    ASSERT_TRUE(LoadNoticeBox());
    const std::string ini = ReadIni();
    const std::size_t rows = Rows().size();
    for (bool box : {false, true}) {
        SCOPED_TRACE(box);
        frame->steps = {Check(box), Click(IDCANCEL)};
        frame->next = 0;
        CloseByOperator(frame);
        ASSERT_TRUE(FrameAlive());
        EXPECT_EQ(frame->next, 2u) << "both steps ran";
        EXPECT_EQ(ReadIni(), ini);
        EXPECT_EQ(Rows().size(), rows);
        EXPECT_TRUE(HasTrayIcon(frameWnd_));
        EXPECT_TRUE(IsNoticeBoxLoaded());
        EXPECT_EQ(frame->GetWorkersStopped(), -1);
        EXPECT_FALSE(CHqBaseApp::PeekInstance()->IsShutDown());
    }
    // A dialog that ends any other way (here: aborted) closes at once, without the steps.
    frame->steps = {};
    frame->next = 0;
    CloseByOperator(frame);
    EXPECT_FALSE(FrameAlive());
    EXPECT_EQ(ReadIni(), ini);
    frame_ = nullptr;
    frameWnd_ = nullptr;
}

TEST_F(MainFrameCloseTest, ExitWritesThePageSectionAsTheBoxSays) {
    const RECT wide{100, 80, 1100, 780};
    const struct {
        const char* name;
        bool box;
        int item;     // the strip's item selected before the close
        int tab;      // the current tab then given to that item's pane (-1: left as it is)
        int show;     // how the frame is shown before the close
        RECT normal;  // its normal rectangle
        const char* pageInfo;
        const char* winRect;
    } cases[] = {
        {"box clear", false, 2, 1, SW_SHOWNORMAL, wide, "M:0;L:0", "MaxSizeFrame"},
        {"box set, maximised", true, 3, -1, SW_SHOWMAXIMIZED, wide, "M:3;L:0", "MaxSizeFrame"},
        {"box set, second tab", true, 0, 1, SW_SHOWMAXIMIZED, wide, "M:0;L:1", "MaxSizeFrame"},
        {"box set, normal",
         true,
         0,
         -1,
         SW_SHOWNORMAL,
         {120, 90, 1080, 750},
         "M:0;L:0",
         "l:120,t:90,r:1080,b:750"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WriteIni("[Client]\nlanguage=1\nwritelog=1\n[Page]\npageInfo=M:3;L:2\nWinRect=junk\n");
        ScriptedMainFrame* frame = StartScripted();
        ASSERT_NE(frame, nullptr) << stderr_;
        ASSERT_TRUE(LoadNoticeBox());
        const HWND hwnd = frame->m_hWnd;
        frame->SetWindowPos(nullptr, c.normal.left, c.normal.top, c.normal.right - c.normal.left,
                            c.normal.bottom - c.normal.top, SWP_NOZORDER);
        frame->ShowWindow(c.show);
        frame->SelectMainMenuPage(c.item);
        if (c.tab >= 0) {
            auto* pane = dynamic_cast<CHqLeftChildView*>(
                CWnd::FromHandlePermanent(GetViewWindow(MainMenuTargetCode(c.item))));
            ASSERT_NE(pane, nullptr) << "the item's pane";
            pane->SetCurrentTab(c.tab);
        }
        display_->PumpUntilIdle();
        const std::size_t rows = Rows().size();
        frame->steps = {Check(c.box), Click(IDOK)};
        CloseByOperator(frame);
        EXPECT_FALSE(::IsWindow(hwnd)) << "the frame closed";
        EXPECT_EQ(PageValue("pageInfo"), c.pageInfo);
        EXPECT_EQ(PageValue("WinRect"), c.winRect);
        // The shutdown ran once: the logout record, the tray icon gone, NoticeBox released.
        const auto after = Rows();
        ASSERT_EQ(after.size(), rows + 1);
        EXPECT_EQ(after.back().type, 132);
        EXPECT_TRUE(CHqBaseApp::PeekInstance()->IsShutDown());
        EXPECT_FALSE(HasTrayIcon(hwnd));
        EXPECT_FALSE(IsNoticeBoxLoaded());
        EXPECT_EQ(GetViewWindow(kViewCodeMainFrame), nullptr);
        // The close posted WM_QUIT for the program's loop; this test's loop goes on.
        MSG msg;
        while (::PeekMessage(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
        }
        frame_ = nullptr;
        frameWnd_ = nullptr;
        CHqBaseApp* app = CHqBaseApp::PeekInstance();
        app->ExitApp();
        CHqBaseApp::DeleteInstance();
    }
}

// A worker of the document that honours its stop flag, or ignores it until the test lets go.
struct Worker {
    std::mutex lock;
    std::condition_variable changed;
    bool stopAsked = false;
    bool released = false;
    std::atomic<bool> ended{false};
};

TEST_F(MainFrameCloseTest, WorkerIgnoringItsStopFlagKeepsNoticeBoxLoaded) {
    for (bool obeys : {true, false}) {
        SCOPED_TRACE(obeys ? "worker stops" : "worker ignores its flag");
        ScriptedMainFrame* frame = StartScripted();
        ASSERT_NE(frame, nullptr) << stderr_;
        // A worker that ignores its flag is never going to stop: the close need not wait the
        // full bound to find that out. One that obeys keeps the full bound.
        if (!obeys) frame->SetWorkerStopBound(std::chrono::milliseconds(200));
        ASSERT_TRUE(LoadNoticeBox());
        auto worker = std::make_shared<Worker>();
        CHqDataDocoment& document = CHqBaseApp::PeekInstance()->GetDataDocument();
        document.AdoptThread(std::make_unique<tarvex::Thread>([worker, obeys] {
                                 std::unique_lock<std::mutex> guard(worker->lock);
                                 // Bounded: a broken close cannot hang the test.
                                 worker->changed.wait_for(guard, std::chrono::seconds(30), [&] {
                                     return worker->released || (obeys && worker->stopAsked);
                                 });
                                 worker->ended = true;
                             }),
                             [worker] {
                                 std::lock_guard<std::mutex> guard(worker->lock);
                                 worker->stopAsked = true;
                                 worker->changed.notify_all();
                             });
        frame->steps = {Check(false), Click(IDOK)};
        const auto report = frame->report;
        CloseByOperator(frame);
        EXPECT_FALSE(FrameAlive());
        EXPECT_TRUE(worker->stopAsked);
        EXPECT_EQ(report->workersStopped, obeys ? 1 : 0);
        EXPECT_EQ(IsNoticeBoxLoaded(), !obeys);
        EXPECT_EQ(worker->ended.load(), obeys);
        {
            std::lock_guard<std::mutex> guard(worker->lock);
            worker->released = true;
            worker->changed.notify_all();
        }
        for (int i = 0; i < 3000 && !worker->ended; ++i) ::Sleep(1);
        EXPECT_TRUE(worker->ended);
        MSG msg;
        while (::PeekMessage(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
        }
        frame_ = nullptr;
        frameWnd_ = nullptr;
        CHqBaseApp* app = CHqBaseApp::PeekInstance();
        app->ExitApp();
        CHqBaseApp::DeleteInstance();
        ReleaseNoticeBox();
    }
}

TEST_F(MainFrameCloseTest, QuietCloseAsksNothingAndSkipsTheShutdownSteps) {
    ScriptedMainFrame* frame = StartScripted();
    ASSERT_NE(frame, nullptr) << stderr_;
    ASSERT_TRUE(LoadNoticeBox());
    const std::string ini = ReadIni();
    const std::size_t rows = Rows().size();
    frame->SetQuietClose(TRUE);
    const auto report = frame->report;
    CloseByOperator(frame);
    EXPECT_FALSE(FrameAlive());
    EXPECT_EQ(report->dialogs, 0);
    EXPECT_EQ(ReadIni(), ini);
    EXPECT_EQ(Rows().size(), rows);
    CHqBaseApp* app = CHqBaseApp::PeekInstance();
    EXPECT_FALSE(app->IsShutDown());
    EXPECT_TRUE(IsNoticeBoxLoaded());
    // The program's exit after it: threads joined, but no exit record and the queue kept.
    EXPECT_TRUE(app->IsQuietExit());
    app->Shutdown();
    EXPECT_TRUE(app->IsShutDown());
    EXPECT_EQ(Rows().size(), rows);
    frame_ = nullptr;
    frameWnd_ = nullptr;
}

TEST(DocumentWorkerStopTest, BoundedJoinReportsAWorkerThatDoesNotEnd) {
    CHqDataDocoment document;
    auto release = std::make_shared<std::atomic<bool>>(false);
    auto ended = std::make_shared<std::atomic<bool>>(false);
    document.AdoptThread(std::make_unique<tarvex::Thread>([release, ended] {
                             for (int i = 0; i < 30000 && !*release; ++i) ::Sleep(1);
                             *ended = true;
                         }),
                         nullptr);
    EXPECT_FALSE(StopDocumentWorkers(document, std::chrono::milliseconds(50)));
    EXPECT_TRUE(document.IsStopping());
    EXPECT_FALSE(*ended);
    // Nothing is left to the document: a second stop returns at once.
    EXPECT_TRUE(StopDocumentWorkers(document, std::chrono::milliseconds(5000)));
    *release = true;
    for (int i = 0; i < 5000 && !*ended; ++i) ::Sleep(1);
    EXPECT_TRUE(*ended);
}

}  // namespace
}  // namespace main_frame_test
