// The main frame's notices at scale on a 1920 x 1080 headless desktop, against the 16 ms frame
// budget (there is no peer: no other program does this work):
//   ticker step         one tick of the status bar's running text (the text measured, the bar
//                       painted and copied to the screen), three pending notices, the median of
//                       many ticks along a pass
//   100k state changes  message 2047 sent 100 000 times to a frame like the main frame, for
//                       1000 known objects: three in four turn an object to state 3 (a notice,
//                       the oldest pushed out at 100), one in four withdraws one (a search of
//                       the capped list); the counter and the tray follow each message.
//                       Printed as the whole run, the time per change and how many changes fit
//                       in one frame.
#include <cstdio>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "bench_timing.h"
#include "console/core/pending_notices.h"
#include "console/core/state_change_data.h"
#include "console/frame/main_frame_notices.h"
#include "console/frame/status_ticker.h"
#include "platform/frame_wnd.h"
#include "platform/status_bar.h"
#include "skin/bars/ds_status_bar.h"
#include "skin_session.h"

namespace {

using tarvex_bench::MedianMs;
using tarvex_bench::MillisecondsSince;

constexpr int kWidth = 1920, kHeight = 1080;
constexpr double kFrameBudgetMs = 16.0;
constexpr int kChanges = 100000;
constexpr int kObjects = 1000;

// A frame window carrying the notices as the main frame does.
class NoticeFrame : public CFrameWnd {
public:
    NoticeFrame() {
        CMainFrameNotices::Sources sources;
        sources.knowsObject = [this](const std::string& key) { return known.count(key) > 0; };
        sources.describeServer = [](const std::string& server) {
            return "(Label:" + server + ",IP:192.168.10.20)";
        };
        sources.text = [](unsigned id) { return "text " + std::to_string(id); };
        notices = std::make_unique<CMainFrameNotices>(*this, bar, std::move(sources));
    }
    CDSStatusBar bar;
    std::unique_ptr<CMainFrameNotices> notices;
    std::set<std::string> known;

protected:
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override {
        LRESULT result = 0;
        if (notices->HandleMessage(msg, wParam, lParam, result)) return result;
        return CFrameWnd::WindowProc(msg, wParam, lParam);
    }
    int OnCreate(LPCREATESTRUCT lpcs) {
        if (CFrameWnd::OnCreate(lpcs) == -1) return -1;
        if (!bar.Create(this, 0x50008200, AFX_IDW_STATUS_BAR)) return -1;
        static const UINT kIndicators[] = {ID_SEPARATOR};
        bar.SetIndicators(kIndicators, 1);
        bar.SendMessage(SB_SETMINHEIGHT, 25);
        notices->AddNoticeButtons();
        RecalcLayout();
        notices->AddTrayIcon("Tarvex");
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(NoticeFrame, CFrameWnd)
ON_WM_CREATE()
END_MESSAGE_MAP()

void PrintBudget(const std::string& name, double ours) {
    std::printf("%s: ours %.4g ms, budget %.4g ms, ratio %.3f%s\n", name.c_str(), ours,
                kFrameBudgetMs, ours / kFrameBudgetMs,
                ours <= kFrameBudgetMs ? "" : " (over the frame budget)");
}

double MeasureTickerStep(NoticeFrame& frame) {
    InitPendingNotices();
    {
        std::lock_guard<std::recursive_mutex> lock(GetPendingNoticeLock());
        const char* texts[] = {"HqU:TASKSERVER:NOTIFYFAILED the task server stopped answering",
                               "HqU:TASKSERVER:REMOVED", "HqU:TASKSERVER:NOFIND"};
        for (int i = 0; i < 3; ++i) {
            auto* notice = new PendingNotice;
            notice->m_strLabel = texts[i];
            notice->m_strServer = ("TS-" + std::to_string(i)).c_str();
            notice->m_strShown = texts[i];
            AddPendingNotice(notice);
        }
    }
    CStatusTicker& ticker = frame.notices->GetTicker();
    for (int i = 0; i < 50; ++i) ticker.Step();  // fonts and glyphs, not timed
    const double ms = MedianMs(501, [&] { ticker.Step(); });
    RemovePendingNotices(nullptr);
    return ms;
}

double MeasureStateChanges(NoticeFrame& frame) {
    for (int i = 0; i < kObjects; ++i) frame.known.insert("1.2." + std::to_string(i));
    std::vector<StateChangeData> records(kChanges);
    for (int i = 0; i < kChanges; ++i) {
        StateChangeData& record = records[static_cast<std::size_t>(i)];
        const bool recovery = i % 4 == 3;
        // A recovery withdraws the object of the change before it.
        record.SetId("1.2." + std::to_string((recovery ? i - 1 : i) % kObjects));
        record.m_nState = recovery ? 0 : 3;
        record.m_nValue = i;
        record.m_nShowState = recovery ? 0 : 3;
    }
    const auto start = tarvex_bench::SkinClock::now();
    for (StateChangeData& record : records)
        ::SendMessage(frame.m_hWnd, CMainFrameNotices::kMsgStateChange, 0,
                      reinterpret_cast<LPARAM>(&record));
    return MillisecondsSince(start);
}

}  // namespace

int main() {
    double tickerMs = 0, changesMs = 0;
    {
        tarvex_bench::SkinSession session("console_frame_notices_bench", kWidth, kHeight);
        auto* frame = new NoticeFrame;  // deletes itself when its window goes
        if (!frame->Create(nullptr, "Tarvex console", WS_POPUP | WS_VISIBLE,
                           CRect(0, 0, kWidth, kHeight))) {
            std::fprintf(stderr, "console_frame_notices_bench: the frame was not made\n");
            return 2;
        }
        session.Pump();
        tickerMs = MeasureTickerStep(*frame);
        changesMs = MeasureStateChanges(*frame);
        std::printf("notice list after %d changes: %zu event notices\n", kChanges,
                    frame->notices->GetLists().EventCount());
        frame->DestroyWindow();
        session.Pump();
    }
    PrintBudget("status ticker step", tickerMs);
    const double perChange = changesMs / kChanges;
    std::printf(
        "100k state changes through 2047: ours %.4g ms in all, %.3g us each, %.0f per "
        "16 ms frame\n",
        changesMs, perChange * 1000.0, kFrameBudgetMs / perChange);
    PrintBudget("one state change through 2047", perChange);
    return 0;
}
