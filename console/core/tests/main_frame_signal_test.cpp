// Posts to the main frame through its signal: they reach the frame's window while the frame is
// set and never once ClearFrame has returned, so a frame that clears the signal and then frees
// what is queued for it leaves no text behind, however a worker's post falls against its close
// (LeakSanitizer sees a text freed by nobody).
#include "console/core/main_frame_signal.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>

#include "console/core/handed_text.h"
#include "platform/display.h"
#include "platform/wnd.h"

namespace {

constexpr UINT kSignalText = WM_APP + 11;
constexpr UINT kSignalPlain = WM_APP + 12;

// Frees the messages of kSignalText queued for `window`, as a frame does while its window goes;
// the number freed.
int FreeQueuedTexts(HWND window) {
    int freed = 0;
    MSG msg;
    while (::PeekMessage(&msg, window, kSignalText, kSignalText, PM_REMOVE)) {
        FreeHandedText(reinterpret_cast<char*>(msg.lParam));
        ++freed;
    }
    return freed;
}

class SignalPostTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(frame_.CreateEx(0, "Static", "", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0));
    }
    void TearDown() override {
        if (frame_.m_hWnd != nullptr) frame_.DestroyWindow();
    }

    tarvex::display::HeadlessDisplay display_;
    CWnd frame_;
    CMainFrameSignal signal_;
};

TEST_F(SignalPostTest, PostsReachTheFrameOnlyWhileItIsSetAndVisibleWhenAsked) {
    const struct {
        const char* name;
        bool set;
        bool visible;
        bool visibleOnly;
        bool posted;
    } cases[] = {
        {"no frame yet", false, false, false, false},
        {"frame set", true, false, false, true},
        {"hidden frame, visible asked", true, false, true, false},
        {"visible frame, visible asked", true, true, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        frame_.ShowWindow(c.visible ? SW_SHOWNOACTIVATE : SW_HIDE);
        if (c.set)
            signal_.SetFrame(frame_.m_hWnd);
        else
            signal_.ClearFrame();
        EXPECT_EQ(signal_.PostHandedTextToFrame(kSignalText, NewHandedText(c.name),
                                                HandedTextSlot::kLParam, 0, c.visibleOnly) != 0,
                  c.posted);
        EXPECT_EQ(signal_.PostToFrame(kSignalPlain, 1, 2, c.visibleOnly) != 0, c.posted);
        EXPECT_EQ(FreeQueuedTexts(frame_.m_hWnd), c.posted ? 1 : 0);
        MSG msg;
        EXPECT_EQ(::PeekMessage(&msg, frame_.m_hWnd, kSignalPlain, kSignalPlain, PM_REMOVE) != 0,
                  c.posted);
    }
    // A frame whose window is gone takes nothing, though the signal still names it.
    signal_.SetFrame(frame_.m_hWnd);
    frame_.DestroyWindow();
    EXPECT_FALSE(signal_.PostHandedTextToFrame(kSignalText, NewHandedText("late"),
                                               HandedTextSlot::kLParam, 0));
}

TEST_F(SignalPostTest, NothingAWorkerPostsAfterClearFrameReachesTheQueue) {
    // A worker posts as fast as it can while the frame clears the signal and frees its queue:
    // every post the signal took is freed by that sweep, none comes after it.
    for (int round = 0; round < 20; ++round) {
        SCOPED_TRACE(round);
        signal_.SetFrame(frame_.m_hWnd);
        std::atomic<int> accepted{0};
        std::atomic<bool> started{false};
        std::atomic<bool> stop{false};
        std::thread worker([&] {
            while (!stop.load()) {
                if (signal_.PostHandedTextToFrame(kSignalText, NewHandedText("load done"),
                                                  HandedTextSlot::kLParam, kHandedTextMark))
                    ++accepted;
                started = true;
            }
        });
        while (!started.load()) std::this_thread::yield();
        signal_.ClearFrame();
        const int freed = FreeQueuedTexts(frame_.m_hWnd);
        stop = true;
        worker.join();
        EXPECT_GT(accepted.load(), 0);
        EXPECT_EQ(freed, accepted.load()) << "a post came after the frame was cleared";
        EXPECT_EQ(FreeQueuedTexts(frame_.m_hWnd), 0);
    }
}

}  // namespace
