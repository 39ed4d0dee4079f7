// Progress texts for the main frame: filled only when the pattern is one integer, bounded, handed
// over sent on the frame's thread and posted from any other.
#include "console/common/progress_sender.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "console/core/handed_text.h"
#include "platform/messages.h"

namespace progress_sender_test {

TEST(ProgressSenderTest, OnlyAPatternOfOneIntegerIsFilled) {
    struct Case {
        const char* pattern;
        const char* text;
    };
    const Case cases[] = {
        {"Loading alerts (thread %d)", "Loading alerts (thread 4711)"},
        {"%u", "4711"},
        {"%ld rows", "4711 rows"},
        {"100%% of %d", "100% of 4711"},
        {"no number", "no number"},
        {"", ""},
        // Anything printf would read beyond one integer stays as it stands.
        {"%d of %d", "%d of %d"},
        {"thread %s", "thread %s"},
        {"%n%d", "%n%d"},
        {"%x", "%x"},
        {"%08d", "%08d"},
        {"ends in %", "ends in %"},
    };
    for (const Case& c : cases) EXPECT_EQ(FormatProgressText(c.pattern, 4711), c.text) << c.pattern;
}

TEST(ProgressSenderTest, ALongTextIsCutToTheFramesBuffer) {
    const std::string pattern = std::string(300, 'x') + "%d";
    const std::string text = FormatProgressText(pattern, 1);
    EXPECT_EQ(text, std::string(kProgressTextSize - 1, 'x'));
    const std::string longer(1000, 'y');
    EXPECT_EQ(FormatProgressText(longer, 1).size(), kProgressTextSize - 1);
}

// A stand-in for the main frame: keeps each 2209 it gets and frees its text as the frame does.
struct FrameJournal {
    std::vector<std::pair<std::string, LPARAM>> progress;
};
FrameJournal* g_journal = nullptr;

LRESULT FrameProc(HWND wnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == kProgressMessage && g_journal != nullptr) {
        HandedText text(reinterpret_cast<char*>(wParam));
        g_journal->progress.emplace_back(text ? text.get() : "", lParam);
        return 0;
    }
    return DefWindowProc(wnd, message, wParam, lParam);
}

class ProgressFrameTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_journal = &journal_;
        WNDCLASS wc{};
        wc.lpfnWndProc = FrameProc;
        wc.lpszClassName = "ProgressFrameStandIn";
        RegisterClass(&wc);
        frame_ = CreateWindowEx(0, "ProgressFrameStandIn", "", WS_POPUP, 0, 0, 10, 10, nullptr,
                                nullptr, nullptr, nullptr);
        ASSERT_NE(frame_, nullptr);
    }
    void TearDown() override {
        DestroyWindow(frame_);
        g_journal = nullptr;
    }
    // Delivers what was posted, until `count` reports arrived or the queue is empty (bounded).
    void PumpUntil(std::size_t count) {
        MSG msg;
        for (int i = 0; i < 1000 && journal_.progress.size() < count; ++i) {
            if (!PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) break;
            DispatchMessage(&msg);
        }
    }
    FrameJournal journal_;
    HWND frame_ = nullptr;
};

TEST_F(ProgressFrameTest, OnTheFramesThreadTheTextIsSentAndFreedByTheFrame) {
    // Sent: the frame has it when the call returns, nothing is left in the queue.
    EXPECT_TRUE(SendProgressFormatted(frame_, "Loading %d", 12, 1));
    EXPECT_TRUE(SendProgress(frame_, std::string(400, 'z'), 100));
    MSG msg;
    EXPECT_FALSE(PeekMessage(&msg, frame_, kProgressMessage, kProgressMessage, PM_NOREMOVE));
    ASSERT_EQ(journal_.progress.size(), 2u);
    EXPECT_EQ(journal_.progress[0].first, "Loading 12");
    EXPECT_EQ(journal_.progress[0].second, 1);
    EXPECT_EQ(journal_.progress[1].first, std::string(kProgressTextSize - 1, 'z'));
    EXPECT_EQ(journal_.progress[1].second, 100);
}

TEST_F(ProgressFrameTest, AWorkerPostsSoItNeverWaitsOnTheFrame) {
    BOOL results[3] = {};
    std::thread worker([this, &results] {
        results[0] = SendProgressFormatted(frame_, "thread %d", 7, 1);
        results[1] = SendProgress(frame_, "7", 2);
        results[2] = SendProgress(frame_, "done", 100);
    });
    worker.join();  // the frame's thread pumped nothing meanwhile: nothing was sent
    EXPECT_TRUE(results[0] && results[1] && results[2]);
    EXPECT_TRUE(journal_.progress.empty());
    PumpUntil(3);
    ASSERT_EQ(journal_.progress.size(), 3u);
    EXPECT_EQ(journal_.progress[0], (std::pair<std::string, LPARAM>("thread 7", 1)));
    EXPECT_EQ(journal_.progress[1], (std::pair<std::string, LPARAM>("7", 2)));
    EXPECT_EQ(journal_.progress[2], (std::pair<std::string, LPARAM>("done", 100)));
}

TEST_F(ProgressFrameTest, NoFrameTakesNothingAndLeaksNothing) {
    // The sanitizer's leak check holds the text to being freed.
    EXPECT_FALSE(SendProgress(nullptr, "lost", 1));
    HWND gone = frame_;
    DestroyWindow(frame_);
    frame_ = nullptr;
    EXPECT_FALSE(SendProgress(gone, "lost", 1));
    std::thread worker([gone] { EXPECT_FALSE(SendProgress(gone, "lost", 2)); });
    worker.join();
    EXPECT_TRUE(journal_.progress.empty());
}

}  // namespace progress_sender_test
