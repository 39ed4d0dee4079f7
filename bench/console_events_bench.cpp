// The events pane over a rules source of 1k alert groups with 100 rules each (100k rules), on the
// headless desktop: the tree filled on the first activation (the groups and their rules made and
// a frame drawn), a scroll step, a group opened and drawn, and a rule switched off by 2046 (its
// group recounted, the pane repainted), each against the 16 ms frame budget (the fill against
// its 1 s goal); and a time query's condition over 100k monitors (the ids of the monitors among
// the document's objects, the record sent to a log page) against its 50 ms goal.
//
// No peer is printed: no library on this machine fills an owner-drawn tree from a source of
// alert groups, and the fill of Qt's QTreeView from a tree of nodes is measured beside the
// monitor tree in console_navigation_bench. Wall time: each case is what the operator waits for
// on the user-interface thread.
#include <cstdio>
#include <list>
#include <string>
#include <utility>
#include <vector>

#include "bench_compare.h"
#include "bench_timing.h"
#include "console/common/alert_rules_source.h"
#include "console/common/event_query_param.h"
#include "console/core/view_event_bus.h"
#include "console/navigation/hq_event_tree_view.h"
#include "skin/controls/ds_paint_target.h"
#include "skin_session.h"

namespace {

using tarvex_bench::MedianMs;
using tarvex_bench::MillisecondsSince;
using Clock = tarvex_bench::SkinClock;

constexpr int kGroups = 1000;
constexpr int kRulesPerGroup = 100;
constexpr int kMonitors = 100000;
constexpr double kFrameBudgetMs = 16.0;
constexpr double kFillGoalMs = 1000.0;
constexpr double kQueryGoalMs = 50.0;
constexpr int kTurns = 5;

std::vector<AlertGroupInfo> MakeGroups() {
    std::vector<AlertGroupInfo> groups;
    groups.reserve(kGroups);
    int ruleId = 100000;
    for (int g = 0; g < kGroups; ++g) {
        AlertGroupInfo group;
        group.groupId = g + 1;
        group.name = "group " + std::to_string(g + 1);
        for (int r = 0; r < kRulesPerGroup; ++r) {
            AlertRuleInfo rule;
            rule.alertId = ruleId++;
            rule.groupId = group.groupId;
            rule.label = "rule " + std::to_string(rule.alertId);
            rule.disabled = r % 3 == 0;
            group.rules.push_back(std::move(rule));
        }
        groups.push_back(std::move(group));
    }
    return groups;
}

// The document's objects as the query walks them: ids with a type, one in four not a monitor.
std::vector<std::pair<std::string, int>> MakeObjects() {
    std::vector<std::pair<std::string, int>> objects;
    for (int i = 0; objects.size() < static_cast<std::size_t>(kMonitors) * 4 / 3; ++i)
        objects.emplace_back("1.SD." + std::to_string(i / 3) + ".SubMonitor.M_" + std::to_string(i),
                             i % 4 == 3 ? 2 : 1);
    return objects;
}

LRESULT CALLBACK LogPageProc(HWND wnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == EventQueryParam::kQueryMessage && lParam != 0) {
        // A page keeps a copy, as the log pages do.
        static EventQueryParam kept;
        CopyLogQuery(kept, *reinterpret_cast<const EventQueryParam*>(lParam));
        return 0;
    }
    return ::DefWindowProc(wnd, message, wParam, lParam);
}

struct Times {
    double fill = 0, scroll = 0, expand = 0, image = 0, query = 0;
};

Times Measure(tarvex_bench::SkinSession& session, const std::vector<AlertGroupInfo>& groups,
              const std::vector<std::pair<std::string, int>>& objects) {
    Times t;
    InitViewEventBus();
    AlertRulesSource source;
    source.groups = [&groups](bool) { return groups; };
    SetAlertRulesSource(std::move(source));
    CWnd host;
    if (!host.CreateEx(0, nullptr, "Events", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, 250,
                       1000, nullptr, nullptr))
        return t;
    WNDCLASS page{};
    page.lpfnWndProc = &LogPageProc;
    page.lpszClassName = "EventsBenchLogPage";
    ::RegisterClass(&page);
    HWND logPage = ::CreateWindowEx(0, "EventsBenchLogPage", "", WS_POPUP, 0, 0, 1, 1, nullptr,
                                    nullptr, nullptr, nullptr);
    RegisterViewWindow(CHqEventTreeView::kAlertReportPage, logPage);
    CHqEventTreeView pane;
    CHqEventTreeView::Rights rights;
    rights.canViewGroup = [](const std::string&) { return true; };
    rights.canOperateGroup = [](const std::string&) { return true; };
    rights.canViewLog = [] { return true; };
    pane.SetRights(std::move(rights));
    pane.SetServerClock([] { return vorn::TimeFace(2026, 12, 19, 12, 0, 0); });
    pane.SetMonitorIds([&objects] {
        std::list<std::string> ids;
        for (const auto& [id, type] : objects)
            if (type == 1) ids.push_back(id);
        return ids;
    });
    if (!pane.Create(nullptr, "Events", WS_CHILD | WS_VISIBLE, CRect(0, 0, 250, 1000), &host, 2))
        return t;
    RegisterViewWindow(kViewCodeEventTree, pane.m_hWnd);
    session.Pump();

    const auto start = Clock::now();
    pane.SelectTab(0);
    skin::DrawControlNow(&pane.GetTree());
    t.fill = MillisecondsSince(start);
    session.Pump();

    t.scroll = MedianMs(9, [&] {
        pane.GetTree().SendMessage(WM_VSCROLL, SB_PAGEDOWN, 0);
        pane.GetTree().UpdateWindow();
    });
    int group = 1;
    t.expand = MedianMs(9, [&] {
        // 2034: the group's item opened, its parent too, the item selected; then a frame.
        pane.SendMessage(CHqEventTreeView::kShowItemMessage, 1, group);
        group += 97;
        skin::DrawControlNow(&pane.GetTree());
    });
    int turn = 0;
    t.image = MedianMs(9, [&] {
        AlertRuleInfo rule = groups[static_cast<std::size_t>(turn * 37 % kGroups)].rules[5];
        rule.disabled = turn++ % 2 == 0;
        pane.SendMessage(CHqEventTreeView::kAlertImageMessage, rule.disabled ? 1 : 2,
                         reinterpret_cast<LPARAM>(&rule));
        skin::DrawControlNow(&pane.GetTree());
    });
    pane.SelectTab(1);
    t.query = MedianMs(kTurns, [&] { pane.SendTimeQuery(CHqEventTreeView::kTodayButton); });

    pane.DestroyWindow();
    ::DestroyWindow(logPage);
    host.DestroyWindow();
    session.Pump();
    SetAlertRulesSource({});
    InitViewEventBus();
    return t;
}

void Against(const std::string& name, const std::vector<double>& ours, double goal,
             const char* what) {
    tarvex_bench::SetGoal(name, what, 1.0, true);
    tarvex_bench::PrintComparison(name, ours, "ms", what, std::vector<double>(ours.size(), goal),
                                  "ms");
}

}  // namespace

int main(int argc, char** argv) {
    const bool check = tarvex_bench::TakeCheckFlag(&argc, argv);
    const std::vector<AlertGroupInfo> groups = MakeGroups();
    const std::vector<std::pair<std::string, int>> objects = MakeObjects();
    std::vector<Times> all;
    {
        tarvex_bench::SkinSession session("console_events_bench", 800, 1100);
        for (int turn = 0; turn < kTurns; ++turn) all.push_back(Measure(session, groups, objects));
    }
    auto pick = [&all](double Times::*member) {
        std::vector<double> out;
        for (const Times& t : all) out.push_back(t.*member);
        return out;
    };
    Against("event tree fill, 1k groups x 100 rules", pick(&Times::fill), kFillGoalMs, "goal");
    Against("event tree scroll by a page, 100k rules", pick(&Times::scroll), kFrameBudgetMs,
            "budget");
    Against("event tree group opened (2034), 100k rules", pick(&Times::expand), kFrameBudgetMs,
            "budget");
    Against("event tree rule image and recount (2046), 100k rules", pick(&Times::image),
            kFrameBudgetMs, "budget");
    Against("event tree time query over 100k monitors", pick(&Times::query), kQueryGoalMs, "goal");
    return tarvex_bench::CheckStatus(check);
}
