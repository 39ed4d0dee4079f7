// The private messages with which pages and workers report to the main frame: what each shows
// in the status bar, what each answers, and that every handed-over text is freed exactly once
// (LeakSanitizer sees one freed by nobody, AddressSanitizer one freed twice or a lent text
// freed) with the status bar's window there and without it; the quiet close; the progress of
// one thread among several, posted to the frame's thread.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <string>
#include <thread>

#include "console/core/handed_text.h"
#include "console/core/hq_base_app.h"
#include "console/core/hq_data_docoment.h"
#include "console/core/main_frame_signal.h"
#include "console/core/monitor_load_status.h"
#include "console/core/resource_ini.h"
#include "console/frame/main_frame_messages.h"
#include "main_frame_fixture.h"
#include "platform/threads.h"

namespace main_frame_test {
namespace {

constexpr UINT kStatusText = CMainFrameMessages::kMsgStatusText;
constexpr UINT kNoticeText = CMainFrameMessages::kMsgNoticeText;
constexpr UINT kProgress = CMainFrameMessages::kMsgProgress;
constexpr UINT kWorkerProgress = CMainFrameMessages::kMsgWorkerProgress;
constexpr UINT kProgressStart = CMainFrameMessages::kMsgProgressStart;
constexpr UINT kProgressThread = CMainFrameMessages::kMsgProgressThread;

WPARAM Handed(const char* text) { return reinterpret_cast<WPARAM>(NewHandedText(text)); }

class FrameMessagesTest : public MainFrameTest {
protected:
    CHqMainFrame* StartFrame() {
        CHqMainFrame* frame = Start();
        if (frame != nullptr) Reset(*frame);
        return frame;
    }
    // The status bar's text "before" and its progress value 7.
    static void Reset(CHqMainFrame& frame) {
        frame.GetStatusBar().SetText("before");
        frame.GetStatusBar().SetProgress("", 7);
    }
    // Runs `work` on a thread of its own while this (the frame's) thread handles messages, as
    // the program's loop does while a worker waits in a send.
    void OnWorker(const std::function<void()>& work) {
        std::atomic<bool> done{false};
        std::thread worker([&] {
            work();
            done = true;
        });
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!done && std::chrono::steady_clock::now() < deadline) display_->PumpUntilIdle();
        worker.join();
        display_->PumpUntilIdle();
    }
    ToolWindowStandIns standIns_;
};

TEST_F(FrameMessagesTest, EachMessageShowsItsTextAndProgressAndAnswersItsResult) {
    CHqMainFrame* frame = StartFrame();
    ASSERT_NE(frame, nullptr) << stderr_;
    const std::string uiThread = std::to_string(::GetCurrentThreadId());
    // A lent text (on the stack: freeing it would be caught).
    char lent[] = "lent by its sender, which keeps it";
    const struct {
        const char* name;
        UINT message;
        std::function<WPARAM()> wParam;
        std::function<LPARAM()> lParam;
        LRESULT result;
        std::string text;  // the status text after
        int percent;       // the progress value after
    } cases[] = {
        {"2170 null", kStatusText, [] { return WPARAM{0}; }, [] { return LPARAM{0}; }, 0, "before",
         7},
        {"2170 lent", kStatusText, [] { return WPARAM{0}; },
         [&] { return reinterpret_cast<LPARAM>(lent); }, 1, lent, 7},
        {"2170 handed over", kStatusText, [] { return kHandedTextMark; },
         [] { return static_cast<LPARAM>(Handed("a posted copy")); }, 1, "a posted copy", 7},
        {"2209 text", kProgress, [] { return Handed("copying"); }, [] { return LPARAM{30}; }, 0,
         "copying", 30},
        {"2209 no text", kProgress, [] { return WPARAM{0}; }, [] { return LPARAM{30}; }, 0,
         "before", 7},
        {"2214 text", kWorkerProgress, [] { return Handed("filed"); }, [] { return LPARAM{80}; }, 0,
         "filed", 80},
        {"2214 no text", kWorkerProgress, [] { return WPARAM{0}; }, [] { return LPARAM{45}; }, 0,
         "before", 7},
        {"2215", kProgressStart, [] { return WPARAM{99}; }, [] { return LPARAM{99}; }, 0, "before",
         1},
        {"2216", kProgressThread, [] { return WPARAM{0}; }, [] { return LPARAM{0}; }, 0, uiThread,
         100},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Reset(*frame);
        EXPECT_EQ(frame->SendMessage(c.message, c.wParam(), c.lParam()), c.result);
        EXPECT_STREQ(frame->GetStatusBar().GetText(), c.text.c_str());
        EXPECT_EQ(frame->GetStatusBar().GetProgressPercent(), c.percent);
    }
    EXPECT_STREQ(lent, "lent by its sender, which keeps it");
    // The frame's own text for pages: shown at once.
    frame->SetStatusText("saved");
    EXPECT_STREQ(frame->GetStatusBar().GetText(), "saved");
    // View event 10 reaches the frame too: answered, nothing done.
    EXPECT_EQ(frame->SendMessage(CHqMainFrame::kMsgShowToolWindow, 0, 0), 1);
}

TEST_F(FrameMessagesTest, WithoutAStatusWindowEveryHandedTextIsStillFreed) {
    CHqMainFrame* frame = StartFrame();
    ASSERT_NE(frame, nullptr) << stderr_;
    frame->GetStatusBar().DestroyWindow();
    ASSERT_FALSE(::IsWindow(frame->GetStatusBar().m_hWnd));
    char lent[] = "kept";
    EXPECT_EQ(frame->SendMessage(kStatusText, 0, reinterpret_cast<LPARAM>(lent)), 1);
    EXPECT_EQ(frame->SendMessage(kStatusText, kHandedTextMark, static_cast<LPARAM>(Handed("copy"))),
              1);
    EXPECT_EQ(frame->SendMessage(kProgress, Handed("progress"), 10), 0);
    EXPECT_EQ(frame->SendMessage(kWorkerProgress, Handed("worker"), 80), 0);
    EXPECT_EQ(frame->SendMessage(kProgressStart, 0, 0), 0);
    EXPECT_EQ(frame->SendMessage(kProgressThread, 0, 0), 0);
    SetThreadStatusText(frame, 20, "thread");
    display_->PumpUntilIdle();
    EXPECT_STREQ(lent, "kept");
}

TEST_F(FrameMessagesTest, WorkersSendingShowTheUserInterfaceThreadsIdNotTheirOwn) {
    CHqMainFrame* frame = StartFrame();
    ASSERT_NE(frame, nullptr) << stderr_;
    const HWND window = frame->m_hWnd;
    std::string workerId;
    LRESULT answers[3] = {-1, -1, -1};
    OnWorker([&] {
        workerId = std::to_string(::GetCurrentThreadId());
        answers[0] = ::SendMessage(window, kWorkerProgress, Handed("from the worker"), 10);
        answers[1] = ::SendMessage(window, kProgressStart, 0, 0);
        answers[2] = ::SendMessage(window, kProgressThread, 0, 0);
    });
    EXPECT_EQ(answers[0], 0);
    EXPECT_EQ(answers[1], 0);
    EXPECT_EQ(answers[2], 0);
    const std::string shown(frame->GetStatusBar().GetText());
    EXPECT_EQ(shown, std::to_string(::GetCurrentThreadId()));
    EXPECT_NE(shown, workerId);
    EXPECT_EQ(frame->GetStatusBar().GetProgressPercent(), 100);
}

TEST_F(FrameMessagesTest, ANoticeTextIsShownInABoxAndFreed) {
    CHqMainFrame* frame = StartFrame();
    ASSERT_NE(frame, nullptr) << stderr_;
    // Headless the box writes its text to standard error and answers OK.
    ::testing::internal::CaptureStderr();
    EXPECT_TRUE(PostHandedText(frame->m_hWnd, kNoticeText, NewHandedText("disk almost full"),
                               HandedTextSlot::kLParam, 0));
    display_->PumpUntilIdle();
    EXPECT_EQ(frame->SendMessage(kNoticeText, 0, static_cast<LPARAM>(Handed("second notice"))), 1);
    EXPECT_EQ(frame->SendMessage(kNoticeText, 0, 0), 1);
    const std::string boxes = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(boxes.find("disk almost full"), std::string::npos) << boxes;
    EXPECT_NE(boxes.find("second notice"), std::string::npos) << boxes;
}

TEST_F(FrameMessagesTest, ThreadStatusIsPostedToTheFramesThreadAndKeyedByTheCaller) {
    CHqMainFrame* frame = StartFrame();
    ASSERT_NE(frame, nullptr) << stderr_;
    const CDSStatusBar& bar = frame->GetStatusBar();
    // A report loader on a thread of its own, in two steps the test lets run one after the other.
    std::promise<void> firstDone, goOn;
    std::thread worker([&, frame] {
        SetThreadStatusText(frame, 1, "report A");
        SetThreadStatusText(frame, 40, "report A at 40");
        firstDone.set_value();
        goOn.get_future().wait();
        SetThreadStatusText(frame, 60, "report A at 60");
    });
    firstDone.get_future().wait();
    // Posted: nothing changes until the frame's thread handles it.
    EXPECT_STREQ(bar.GetText(), "before");
    display_->PumpUntilIdle();
    EXPECT_STREQ(bar.GetText(), "report A at 40");
    EXPECT_EQ(bar.GetProgressPercent(), 40);
    // Another thread starts (here the frame's own): the most recent one moves the bar.
    SetThreadStatusText(frame, 1, "report B");
    display_->PumpUntilIdle();
    EXPECT_STREQ(bar.GetText(), "report B");
    goOn.set_value();
    worker.join();
    display_->PumpUntilIdle();
    EXPECT_STREQ(bar.GetText(), "report B");
    EXPECT_EQ(bar.GetProgressPercent(), 1);
    // No frame, or one without a window: nothing is posted, nothing leaks.
    SetThreadStatusText(nullptr, 50, "nobody");
    CWnd windowless;
    SetThreadStatusText(&windowless, 50, "nobody");
    display_->PumpUntilIdle();
    EXPECT_STREQ(bar.GetText(), "report B");
}

TEST_F(FrameMessagesTest, TextsStillQueuedWhenTheFrameGoesAreFreedWithIt) {
    CHqMainFrame* frame = StartFrame();
    ASSERT_NE(frame, nullptr) << stderr_;
    const HWND window = frame->m_hWnd;
    char lent[] = "lent";
    ASSERT_TRUE(PostHandedText(window, kStatusText, NewHandedText("copy"), HandedTextSlot::kLParam,
                               kHandedTextMark));
    ASSERT_TRUE(::PostMessage(window, kStatusText, 0, reinterpret_cast<LPARAM>(lent)));
    ASSERT_TRUE(
        PostHandedText(window, kNoticeText, NewHandedText("box"), HandedTextSlot::kLParam, 0));
    ASSERT_TRUE(
        PostHandedText(window, kProgress, NewHandedText("progress"), HandedTextSlot::kWParam, 30));
    ASSERT_TRUE(PostHandedText(window, kWorkerProgress, NewHandedText("worker"),
                               HandedTextSlot::kWParam, 80));
    SetThreadStatusText(frame, 20, "thread");
    // A worker's text through the document's signal, as the loader posts its last one.
    CMainFrameSignal& signal = CHqBaseApp::PeekInstance()->GetDataDocument().GetMainFrameSignal();
    signal.SetFrame(window);
    ASSERT_TRUE(signal.PostHandedTextToFrame(kStatusText, NewHandedText("loaded"),
                                             HandedTextSlot::kLParam, kHandedTextMark));
    frame->SetQuietClose(TRUE);
    ::DestroyWindow(window);
    EXPECT_FALSE(FrameAlive());
    // The window's going closed the signal before the queue was swept: a worker's text from now
    // on stays with it.
    EXPECT_EQ(signal.Frame(), nullptr);
    EXPECT_FALSE(signal.PostHandedTextToFrame(kStatusText, NewHandedText("late"),
                                              HandedTextSlot::kLParam, kHandedTextMark));
    // Nothing is left for a window that is gone, and a post to it frees its own text.
    MSG msg;
    EXPECT_FALSE(::PeekMessage(&msg, window, 0, 0, PM_NOREMOVE));
    EXPECT_FALSE(
        PostHandedText(window, kProgress, NewHandedText("late"), HandedTextSlot::kWParam, 0));
    EXPECT_STREQ(lent, "lent");
}

TEST_F(FrameMessagesTest, QuietCloseEndsTheConsoleWithoutTheExitQuestion) {
    ScriptedMainFrame* frame = StartScripted();
    ASSERT_NE(frame, nullptr) << stderr_;
    const auto report = frame->report;
    const HWND window = frame->m_hWnd;
    std::atomic<LRESULT> answer{-1};
    // Sent from another thread of the process, as a worker that must close the console does.
    OnWorker([&] { answer = ::SendMessage(window, CHqMainFrame::kMsgQuietClose, 0, 0); });
    EXPECT_EQ(answer.load(), 1);
    EXPECT_FALSE(FrameAlive());
    EXPECT_EQ(report->dialogs, 0) << "no exit question";
    EXPECT_EQ(PageValue("pageInfo"), "<none>") << "no layout written";
    EXPECT_EQ(PageValue("WinRect"), "<none>");
    // A quit the close may have posted is the program loop's; this test's loop goes on.
    MSG msg;
    while (::PeekMessage(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
    }
    frame_ = nullptr;
    frameWnd_ = nullptr;
}

// The monitor loader posts its last status text; the frame shows it and frees it. The console's
// own tool windows: the loader waits for the monitor tree of the left frame.
using LoaderMessagesTest = LoadingFrameTest;

TEST_F(LoaderMessagesTest, TheLoadersPostedTextsAreShownAndFreedOnce) {
    CHqMainFrame* frame = Start();
    ASSERT_NE(frame, nullptr) << stderr_;
    CHqDataDocoment& document = CHqBaseApp::PeekInstance()->GetDataDocument();
    ASSERT_TRUE(WaitForTheLoad()) << document.GetMonitorLoadStatus().Reason();
    // Its last words: 2216 (the progress at 100), then 2170 with text 33461.
    EXPECT_EQ(std::string(frame->GetStatusBar().GetText()), LoadText(33461));
    EXPECT_EQ(frame->GetStatusBar().GetProgressPercent(), 100);
}

}  // namespace
}  // namespace main_frame_test
