// The status bar's running text, read from the pixels the frame window drew while the window
// system's clock moves in 20 ms ticks: three pending notices enter at the right end of the ticker
// area one after the other, move 2 pixels a tick, leave at x = 410 and start again with the
// first; nothing is ever drawn outside the area; the task server is described once per pass; the
// timer stops and the area is blanked when no notice is left; a worker replacing the notices
// meanwhile never leaves the ticker with a freed one.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "console/core/pending_notices.h"
#include "console/frame/status_ticker.h"
#include "notice_host.h"
#include "platform/gdi_surface.h"
#include "platform/window.h"

namespace notice_test {
namespace {

// The columns of the status bar where its picture differs from the blank one.
struct Ink {
    int left = -1;   // first changed column, -1 when none
    int right = -1;  // one past the last
    bool Any() const { return left >= 0; }
};

class StatusTickerTest : public NoticeTest {
protected:
    void SetUp() override {
        NoticeTest::SetUp();
        Host();
        CRect client;
        Bar().GetClientRect(&client);
        // The bar's corner in the frame's window coordinates.
        CRect frame;
        Host().GetWindowRect(&frame);
        origin_ = ScreenPoint(Bar().m_hWnd, 0, 0);
        origin_.x -= frame.left;
        origin_.y -= frame.top;
        width_ = client.Width();
        height_ = client.Height();
        // The bar as the ticker paints it with nothing to show.
        Bar().PaintTicker(" ", client, 0);
        blank_ = Picture();
    }
    CDSStatusBar& Bar() { return Host().bar; }
    std::vector<std::uint32_t> Picture() {
        // The frame's own surface: what the window drew, without composing the desktop.
        HBITMAP surface = nullptr;
        const HWND frame = Host().m_hWnd;
        tarvex::user::VisitLayers([&](const tarvex::user::Layer& layer) {
            if (layer.hwnd == frame) surface = layer.surface;
        });
        const auto view = tarvex::gfx::LockBitmapPixels(surface);
        std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width_ * height_));
        if (view.pixels == nullptr) return pixels;
        for (int y = 0; y < height_; ++y) {
            const auto* row = reinterpret_cast<const std::uint32_t*>(
                                  reinterpret_cast<const unsigned char*>(view.pixels) +
                                  static_cast<std::ptrdiff_t>(origin_.y + y) * view.stride) +
                              origin_.x;
            std::copy(row, row + width_, pixels.begin() + static_cast<std::ptrdiff_t>(y * width_));
        }
        return pixels;
    }
    Ink InkOf(const std::vector<std::uint32_t>& picture) const {
        // Row by row over plain pointers (this runs at every tick): each row can only move the
        // first changed column left or the last one right.
        int left = width_, right = 0;
        for (int y = 0; y < height_; ++y) {
            const std::uint32_t* now = picture.data() + static_cast<std::size_t>(y) * width_;
            const std::uint32_t* blank = blank_.data() + static_cast<std::size_t>(y) * width_;
            for (int x = 0; x < left; ++x)
                if (now[x] != blank[x]) {
                    left = x;
                    break;
                }
            for (int x = width_ - 1; x >= right; --x)
                if (now[x] != blank[x]) {
                    right = x + 1;
                    break;
                }
        }
        Ink ink;
        if (left < right) {
            ink.left = left;
            ink.right = right;
        }
        return ink;
    }
    // Files a pending notice as the monitor tree does after the frame passed it on.
    void File(const char* shown, const char* server) {
        auto* notice = new PendingNotice;
        notice->m_strLabel = "HqU:TASKSERVER:NOTIFYFAILED";
        notice->m_strServer = server;
        notice->m_strShown = shown;
        std::lock_guard<std::recursive_mutex> lock(GetPendingNoticeLock());
        ASSERT_TRUE(AddPendingNotice(notice));
    }
    // One tick of the clock; the index of the notice the tick showed and the ink it left.
    std::pair<std::size_t, Ink> Tick() {
        std::size_t shown;
        {
            std::lock_guard<std::recursive_mutex> lock(GetPendingNoticeLock());
            shown = GetPendingNoticePosition();
        }
        Advance(CStatusTicker::kStepMs);
        return {shown, InkOf(Picture())};
    }

    POINT origin_{};
    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint32_t> blank_;
};

TEST_F(StatusTickerTest, ThreeNoticesRunInOrderAndTheFirstComesAgain) {
    const char* texts[] = {"Task server lost", "任务服务器已移除",
                           "Notification of the HqU failed"};
    const char* servers[] = {"TS-A", "TS-B", "TS-C"};
    int widths[3];
    for (int i = 0; i < 3; ++i) {
        File(texts[i], servers[i]);
        widths[i] = Bar().GetTickerTextWidth(
            (std::string(texts[i]) + "(Label:" + servers[i] + ",IP:10.0.0.9)").c_str());
    }
    // The frame starts the ticker when a pending notice comes (the notice is then filed by the
    // monitor tree; here there is none, and the frame frees what it was given).
    auto* arrived = new PendingNotice;
    ::SendMessage(Host().m_hWnd, CMainFrameNotices::kMsgPendingNotice, 0,
                  reinterpret_cast<LPARAM>(arrived));

    const int right = Host().notices->GetTicker().AreaRight();
    const int span = right - CStatusTicker::kLeftEdge;
    ASSERT_EQ(right, width_ - 50 - 2 * 50);
    ASSERT_GT(span, 0);

    // Four passes: the three notices, then the first again.
    const std::size_t order[] = {0, 1, 2, 0};
    for (std::size_t pass = 0; pass < 4; ++pass) {
        SCOPED_TRACE("pass " + std::to_string(pass));
        const std::size_t notice = order[pass];
        const int w = widths[notice];
        int steps = 0;
        int previousLeft = -1;
        Ink last;
        for (;;) {
            auto [shown, ink] = Tick();
            // A position at the count is the first notice again: the tick wraps it.
            if (shown >= 3) shown = 0;
            if (shown != notice) {
                ADD_FAILURE() << "showed notice " << shown << " instead of " << notice;
                return;
            }
            ++steps;
            const int offset = steps * CStatusTicker::kStep;
            if (ink.Any()) {
                // Never outside the area, never past the text's own end.
                EXPECT_GE(ink.left, CStatusTicker::kLeftEdge) << "step " << steps;
                EXPECT_LE(ink.right, right) << "step " << steps;
                EXPECT_LE(ink.right, right - offset + w + 1) << "step " << steps;
            }
            // Entering: the text begins at the right end and moves 2 pixels a tick.
            if (offset <= std::min(w, span - 2) && ink.Any()) {
                EXPECT_GE(ink.left, right - offset) << "step " << steps;
                if (previousLeft >= 0) {
                    EXPECT_EQ(ink.left, previousLeft - CStatusTicker::kStep) << "step " << steps;
                }
                previousLeft = ink.left;
            }
            last = ink;
            if (pass < 2 && steps == 80) Shot("ticker_" + std::to_string(pass));
            std::size_t now;
            {
                std::lock_guard<std::recursive_mutex> lock(GetPendingNoticeLock());
                now = GetPendingNoticePosition();
            }
            if (now != notice) break;
            ASSERT_LT(steps, 2000) << "the notice never left";
        }
        // It moved on only once its text had left the area.
        EXPECT_TRUE(!last.Any() || last.right - last.left <= 1) << "the text was still in the area";
        EXPECT_GE(steps * CStatusTicker::kStep, w + span - 1);
        EXPECT_LE(steps * CStatusTicker::kStep, w + span + 2);
    }
    // The task server is asked once a pass, not once a tick.
    EXPECT_EQ(Host().describeCalls, 4);
}

TEST_F(StatusTickerTest, WithNoNoticeLeftTheTimerStopsAndTheAreaIsBlank) {
    File("Removed", "TS-A");
    Host().notices->GetTicker().Start();
    for (int i = 0; i < 10; ++i) Tick();
    ASSERT_TRUE(InkOf(Picture()).Any());
    ASSERT_EQ(Host().notices->GetTicker().GetOffset(), 22);

    RemovePendingNotices(nullptr);
    auto [shown, ink] = Tick();
    EXPECT_FALSE(ink.Any());
    EXPECT_EQ(Host().notices->GetTicker().GetOffset(), CStatusTicker::kStartOffset);
    // The timer is gone: a notice filed now is not shown until the ticker is started again.
    File("Lost", "TS-B");
    for (int i = 0; i < 5; ++i) EXPECT_FALSE(Tick().second.Any());
    Host().notices->GetTicker().Start();
    bool drawn = false;
    for (int i = 0; i < 5 && !drawn; ++i) drawn = Tick().second.Any();
    EXPECT_TRUE(drawn);
}

TEST_F(StatusTickerTest, APositionPastTheEndStartsAgainAtTheFirstNotice) {
    File("first", "TS-A");
    File("second", "TS-B");
    // The ticker runs (started at position 0), as it does while notices are pending.
    Host().notices->GetTicker().Start();
    struct Case {
        std::size_t position;
        std::size_t afterStart;  // a new notice brings a position past the count back
        std::size_t afterTick;   // a tick shows the first notice for a position at the count
    } cases[] = {{5, 0, 0}, {2, 2, 0}, {1, 1, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.position);
        std::unique_lock<std::recursive_mutex> lock(GetPendingNoticeLock());
        GetPendingNoticePosition() = c.position;
        lock.unlock();
        Host().notices->GetTicker().Start();
        lock.lock();
        EXPECT_EQ(GetPendingNoticePosition(), c.afterStart);
        lock.unlock();
        Tick();
        lock.lock();
        EXPECT_EQ(GetPendingNoticePosition(), c.afterTick);
    }
}

TEST_F(StatusTickerTest, TheTickerReadsCopiesWhileAWorkerReplacesTheNotices) {
    File("first", "TS-A");
    Host().notices->GetTicker().Start();
    // A worker replaces every notice again and again, as the monitor tree and the HqU's notices
    // do on other threads; the ticker must never hold a notice past the lock (the address
    // checker sees it if it does).
    std::atomic<bool> stop{false};
    std::thread worker([&] {
        for (int round = 0; !stop.load(); ++round) {
            std::this_thread::yield();
            std::lock_guard<std::recursive_mutex> lock(GetPendingNoticeLock());
            RemovePendingNotices(nullptr);
            for (int i = 0; i < 3; ++i) {
                auto* notice = new PendingNotice;
                notice->m_strLabel = "HqU:TASKSERVER:REMOVED";
                notice->m_strServer = ("TS-" + std::to_string(i)).c_str();
                notice->m_strShown = ("round " + std::to_string(round)).c_str();
                AddPendingNotice(notice);
            }
        }
    });
    bool drawn = false;
    for (int i = 0; i < 100; ++i) drawn = Tick().second.Any() || drawn;
    stop = true;
    worker.join();
    EXPECT_TRUE(drawn);
}

}  // namespace
}  // namespace notice_test
