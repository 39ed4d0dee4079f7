// The syslog rule page (centre page 75) on a 1920 x 1080 headless desktop, filled from a store of
// 10,000 generated rules, against the goals an operator notices (there is no peer: no toolkit
// has this page):
//   first fill     message 2137 on a filled store: every rule's row made and the list painted
//                  once; within 1 s
//   repaint        the list painted again where it is, within the 16 ms frame budget
//   wheel step     one notch of the mouse wheel and the repaint, within 16 ms
//   page step      one page down (or up) by the scroll bar and the repaint, within 16 ms
//   panel repaint  a selection's information panel drawn at once into its kept buffer and
//                  copied to the window, within 2 ms
// Each figure is taken in five turns (a new page for each first fill); the line prints the
// median, the spread and the ratio to the goal. Wall time: the work is the user-interface
// thread's alone, and what a user waits for.
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "bench_compare.h"
#include "console/alerts/hq_syslog_set_view.h"
#include "platform/dc.h"
#include "skin/controls/ds_scroll_bar.h"
#include "skin_session.h"

namespace {

constexpr int kWidth = 1920, kHeight = 1080;
constexpr int kTurns = 5;
constexpr int kRules = 10000;

void Generate(SyslogRuleStore& store) {
    store.m_rules.clear();
    store.m_strServer = "127.0.0.1";
    for (int i = 1; i <= kRules; ++i) {
        auto rule = std::make_unique<SyslogRule>();
        rule->m_nId = i;
        rule->m_strName = "Rule " + std::to_string(i);
        rule->m_nFacility = i % 25;
        rule->m_nLevel = i % 9;
        rule->m_strKey = "link down on port " + std::to_string(i % 48);
        rule->m_nOperate = i % 3;
        rule->m_nRepeat = 3;
        rule->m_nDistance = 60;
        rule->m_nFacilityPair = 24;
        rule->m_nLevelPair = 6;
        rule->m_strKeyPair = "link up on port " + std::to_string(i % 48);
        rule->m_nDistancePair = 300;
        store.m_rules[i] = std::move(rule);
    }
}

void PrintAgainstGoal(const std::string& name, const std::vector<double>& ms, double goalMs) {
    tarvex_bench::SetGoal(name, "goal", 1.0, true);
    tarvex_bench::PrintComparison(name, ms, "ms", "goal", std::vector<double>(ms.size(), goalMs),
                                  "ms");
}

struct PageFigures {
    std::vector<double> fill, repaint, wheel, page, panel;
};

void MeasureTurn(tarvex_bench::SkinSession& session, SyslogRuleStore& store, PageFigures& figures) {
    CWnd host;
    host.CreateEx(0, nullptr, "host", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, kWidth,
                  kHeight, nullptr, nullptr);
    auto page = std::make_unique<CHqSyslogSetView>();
    page->m_store = [&store] { return &store; };
    page->Create(nullptr, "page", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN,
                 CRect(0, 0, kWidth, kHeight), &host, 0xE901);
    session.Pump();
    const auto start = tarvex_bench::SkinClock::now();
    page->SendMessage(CHqRuleSetView::kFillMessage, 0, 0);
    session.Pump();
    figures.fill.push_back(tarvex_bench::MillisecondsSince(start));
    CDSListCtrl& list = page->List();
    if (list.GetItemCount() != kRules) {
        std::fprintf(stderr, "console_rule_pages_bench: %d rows listed, not %d\n",
                     list.GetItemCount(), kRules);
        std::exit(2);
    }
    figures.repaint.push_back(tarvex_bench::MedianMs(5, [&] {
        list.Invalidate();
        session.Pump();
    }));
    int turn = 0;
    figures.wheel.push_back(tarvex_bench::MedianMs(5, [&] {
        const short delta = static_cast<short>(turn++ % 2 == 0 ? -120 : 120);
        list.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(delta)), 0);
        session.Pump();
    }));
    turn = 0;
    figures.page.push_back(tarvex_bench::MedianMs(5, [&] {
        list.SendMessage(WM_VSCROLL, MAKEWPARAM(turn++ % 2 == 0 ? SB_PAGEDOWN : SB_PAGEUP, 0),
                         reinterpret_cast<LPARAM>(list.VertBar().m_hWnd));
        session.Pump();
    }));
    // A selection: the panel takes the rule and draws at once (the buffer kept between draws).
    turn = 0;
    figures.panel.push_back(tarvex_bench::MedianMs(5, [&] {
        page->InfoView().SetRule(page->RuleAt(turn++ % 3));
        CClientDC dc(&page->Panel());
        page->Panel().Draw(&dc);
    }));
    page.reset();
    host.DestroyWindow();
    session.Pump();
}

}  // namespace

int main(int argc, char** argv) {
    const bool check = tarvex_bench::TakeCheckFlag(&argc, argv);
    tarvex_bench::SkinSession session("console_rule_pages_bench", kWidth, kHeight);
    SyslogRuleStore store;
    Generate(store);
    PageFigures figures;
    for (int turn = 0; turn < kTurns; ++turn) MeasureTurn(session, store, figures);
    PrintAgainstGoal("syslog_rules_10k_first_fill", figures.fill, 1000.0);
    PrintAgainstGoal("syslog_rules_10k_repaint", figures.repaint, 16.0);
    PrintAgainstGoal("syslog_rules_10k_wheel_step", figures.wheel, 16.0);
    PrintAgainstGoal("syslog_rules_10k_page_step", figures.page, 16.0);
    PrintAgainstGoal("syslog_rules_10k_panel_repaint", figures.panel, 2.0);
    return tarvex_bench::CheckStatus(check);
}
