// The monitor overview page (CMonitorTotalView) on a 1920 x 1080 headless desktop with its
// information cells, six threshold rows and both lists open, against Qt 5 widgets of the same
// shape (console_pages_overview_peer):
//   overview fill 1k     the page shown for a monitor and both lists filled with 1,000 alert and
//                        1,000 event rows each (read by a scripted reader), to the first frame
//   overview repaint 1k  one frame of the whole page; goal: within the 16 ms frame budget
//   overview scroll 1k   one 48-pixel scroll step down and its frame; goal: within 16 ms
// Five turns, the side that starts a turn changing from turn to turn; times, so the ratios are
// ours / Qt's with goals "<=". Wall time: the work is the user-interface thread's alone.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "bench_compare.h"
#include "bench_timing.h"
#include "console/common/alert_rules_source.h"
#include "console/core/hq_base_app.h"
#include "console/core/hq_data_docoment.h"
#include "console/core/tree_data.h"
#include "console/data/comm_obj.h"
#include "console/data/threshold_item.h"
#include "console/pages/node/monitor_total_view.h"
#include "console_pages_overview_peer.h"
#include "skin_session.h"

namespace {

using tarvex_bench::MillisecondsSince;
using Clock = tarvex_bench::SkinClock;

// Runs the same page shape through two toolkits and compares the times. OverviewDocument puts one
// monitor into the application's shared document, and LogRows makes the rows that a hook inside
// Ours hands to the view in place of a real log read. Each turn, main calls Ours for a fresh view
// and the peer for the Qt side, collects fill, repaint and scroll separately, and passes both sets
// to Compare. The document and the rules source must be in place before the first turn, because
// Ours works on the node that the document found.
constexpr int kWidth = 1920, kHeight = 1080;
constexpr int kTurns = 5;
constexpr int kRows = 1000;

// Root "1", device "1.SD.1" and its monitor with six outputs and conditions on both sets, in
// the application's document.
class OverviewDocument {
public:
    // The order matters: objects go in through Add first, BuildObjectTree then makes the tree, and
    // only after that can FindTreeData look up the monitor's node.
    OverviewDocument() {
        CHqDataDocoment& document = CHqBaseApp::GetInstance()->GetDataDocument();
        document.m_bObjectsLoaded = 1;
        TreeData* root = document.GetRootNode();
        root->SetId("1");
        root->m_nType = TreeData::kKindTopGroup;
        document.SetTreeData("1", root);
        Add("1.SD.1", 2, "core-switch");
        CCommObj& monitor = Add("1.SD.1.SubMonitor.Ping_1", 1, "Ping");
        // Each output name, out0 to out5, gets one value line and one condition in each set, so
        // the three lists match by name. The third text of the value line runs from "0" to "50".
        for (int i = 0; i < 6; ++i) {
            const std::string name = "out" + std::to_string(i);
            monitor.Parts().m_valueLines.push_back(
                new ValueLine{name, "Output " + std::to_string(i), std::to_string(i * 10), ""});
            monitor.Parts().m_errorThreshold.Get().m_conditions.push_back(
                new CThresholdItem(name.c_str(), "90", ">=", ""));
            monitor.Parts().m_warningThreshold.Get().m_conditions.push_back(
                new CThresholdItem(name.c_str(), "50", ">", ""));
        }
        document.BuildObjectTree();
        document.FindTreeData("1.SD.1.SubMonitor.Ping_1", node_);
        // The node carries its own state beside the object's, so it is set here to the same 3 that
        // Add gives. A failed lookup leaves node_ null, hence the test.
        if (node_ != nullptr) node_->m_nState = 3;
    }
    // The destructor body runs before objects_ is destroyed, so the application instance goes away
    // while the objects registered with its document still exist.
    ~OverviewDocument() { CHqBaseApp::DeleteInstance(); }
    TreeData* node() const { return node_; }

private:
    // Makes an object owned by objects_ and registers its plain pointer under `id`. The returned
    // reference stays good when the vector grows, since only the unique_ptrs move.
    CCommObj& Add(const char* id, int kind, const char* name) {
        objects_.push_back(std::make_unique<CCommObj>("127.0.0.1", 8121, "{g}"));
        CCommObj& object = *objects_.back();
        object.m_strId = id;
        object.m_strName = name;
        object.m_nType = kind;
        object.m_nState = 3;
        CHqBaseApp::GetInstance()->GetDataDocument().SetCommObj(id, &object);
        return object;
    }
    std::vector<std::unique_ptr<CCommObj>> objects_;
    TreeData* node_ = nullptr;
};

// Rows vary only in one field. Rollup cycles 0 to 5 over the alerts, so row 7 has 1; EventLevel
// cycles 1 to 3 over the events, so row 7 has 2.
RecordRows LogRows(bool alerts) {
    RecordRows rows;
    for (int i = 0; i < kRows; ++i) {
        // The doubled backslashes put the characters \r\n into the remark as text, not as a real
        // line break.
        RecordRow row{{"MonitorId", vorn::VariableData("1.SD.1.SubMonitor.Ping_1")},
                      {"Remark", vorn::VariableData("Ping error\\r\\npacket loss 100%")}};
        if (alerts) {
            row["AlertId"] = vorn::VariableData(1);
            row["Rollup"] = vorn::VariableData(i % 6);
        } else {
            row["EventLevel"] = vorn::VariableData(1 + i % 3);
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

// Opens a list as a click on its header would: the toggle state is set first, then the page is
// told by WM_NOTIFY. SendMessage returns only after the handler has run, so the header structure
// can live on the stack.
void OpenList(CMonitorTotalView& view, CLogListCtrl& list, UINT id) {
    list.GetHeaderCtrl()->SetToggleState(1);
    NMHDR header{list.m_hWnd, id, DSLN_TOGGLE};
    view.SendMessage(WM_NOTIFY, id, reinterpret_cast<LPARAM>(&header));
}

struct Figures {
    double fill = -1, repaint = -1, scroll = -1;
};

// Takes its own copy, so sorting leaves the caller's order alone. The list must not be empty; 9
// samples give the fifth smallest and 21 the eleventh.
double Median(std::vector<double> ms) {
    std::sort(ms.begin(), ms.end());
    return ms[ms.size() / 2];
}

// One turn of our side with a new view. The rows are made before the clock starts, so only
// creating, showing and filling the page count towards `fill`.
Figures Ours(tarvex_bench::SkinSession& session, CWnd& host, TreeData* node) {
    Figures out;
    const RecordRows alerts = LogRows(true), events = LogRows(false);
    auto view = std::make_unique<CMonitorTotalView>();
    MonitorTotalHooks& hooks = view->Hooks();
    hooks.fetchDynamic = [](TreeData*) {};
    hooks.refreshValues = [](CCommObj&) {};
    hooks.documentLoading = [] { return false; };
    hooks.scheduleLabel = [](CCommObj&) { return std::string("Workdays"); };
    // Any table other than AlertReport gets the event rows. The assignment copies all thousand,
    // and the captured lists outlive the view, which is reset before the function returns.
    hooks.readLog = [&](const std::string& table, RecordRows& rows) {
        rows = table == "AlertReport" ? alerts : events;
        return true;
    };
    const auto start = Clock::now();
    view->Create(&host, 0xE900);
    view->MoveWindow(0, 0, kWidth, kHeight);
    view->ShowWindow(SW_SHOW);
    view->SendMessage(CMonitorTotalView::kShowMonitor, 1, reinterpret_cast<LPARAM>(node));
    OpenList(*view, view->AlertList(), CMonitorTotalView::kAlertListId);
    OpenList(*view, view->EventList(), CMonitorTotalView::kEventListId);
    // Both lists have been asked for by now; waiting for their readers before the pump puts the
    // rows into the first frame that `fill` covers.
    view->WaitReaders(60000);
    session.Pump();
    out.fill = MillisecondsSince(start);
    std::vector<double> repaint, scroll;
    for (int i = 0; i < 9; ++i) {
        const auto frame = Clock::now();
        view->RedrawWindow(nullptr, nullptr,
                           RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        session.Pump();
        repaint.push_back(MillisecondsSince(frame));
    }
    for (int i = 0; i < 21; ++i) {
        const auto step = Clock::now();
        // Each step continues from the last position, and the time covers both the scroll message
        // and the pump that follows.
        view->SendMessage(WM_VSCROLL, SB_LINEDOWN, 0);
        session.Pump();
        scroll.push_back(MillisecondsSince(step));
    }
    out.repaint = Median(repaint);
    out.scroll = Median(scroll);
    view->DestroyWindow();
    view.reset();
    session.Pump();
    return out;
}

// Prints ours against Qt's, and with a positive `goalMs` also against that budget. Fill passes 0
// and so has no budget line.
void Compare(const std::string& name, std::vector<double>& ours, std::vector<double>& qt,
             double goalMs) {
    tarvex_bench::SetGoal(name, "qt", 1.0, true);
    tarvex_bench::PrintComparison(name, ours, "ms", "qt", qt, "ms");
    if (goalMs <= 0) return;
    const std::string budget = name + " budget";
    tarvex_bench::SetGoal(budget, "goal", 1.0, true);
    // The budget is compared as if it were another set of samples, one equal value per turn: a 12
    // ms frame against 16 gives 0.75, within the goal of 1.0.
    tarvex_bench::PrintComparison(budget, ours, "ms", "goal",
                                  std::vector<double>(ours.size(), goalMs), "ms");
}

}  // namespace

int main(int argc, char** argv) {
    const bool check = tarvex_bench::TakeCheckFlag(&argc, argv);
    if (!pages_overview_peer::Start()) {
        std::fprintf(stderr, "console_pages_overview_bench: Qt did not start\n");
        return 2;
    }
    {
        tarvex_bench::SkinSession session("console_pages_overview_bench", kWidth, kHeight);
        CWnd host;
        host.CreateEx(0, nullptr, "host", WS_POPUP | WS_VISIBLE, 0, 0, kWidth, kHeight, nullptr,
                      nullptr);
        OverviewDocument document;
        AlertRulesSource source;
        source.groups = [](bool) {
            AlertGroupInfo group;
            group.name = "Network";
            AlertRuleInfo rule;
            // The same number that LogRows writes as AlertId, with a scope naming the monitor's
            // device.
            rule.alertId = 1;
            rule.label = "Ping down";
            rule.scope = {"1.SD.1"};
            rule.actionTypes = {0};
            group.rules.push_back(rule);
            return std::vector<AlertGroupInfo>{group};
        };
        SetAlertRulesSource(source);
        std::vector<double> fill, repaint, scroll, qtFill, qtRepaint, qtScroll;
        auto ours = [&] {
            const Figures f = Ours(session, host, document.node());
            fill.push_back(f.fill);
            repaint.push_back(f.repaint);
            scroll.push_back(f.scroll);
        };
        // Even turns run ours first and odd turns Qt first, so over five turns ours leads three
        // times and Qt twice.
        for (int turn = 0; turn < kTurns; ++turn) {
            if (turn % 2 == 0) ours();
            const pages_overview_peer::OverviewFrames q =
                pages_overview_peer::Overview(kRows, kWidth, kHeight);
            qtFill.push_back(q.fill);
            qtRepaint.push_back(q.repaint);
            qtScroll.push_back(q.scroll);
            if (turn % 2 == 1) ours();
        }
        Compare("overview fill 1k", fill, qtFill, 0);
        Compare("overview repaint 1k", repaint, qtRepaint, 16);
        Compare("overview scroll 1k", scroll, qtScroll, 16);
        SetAlertRulesSource(AlertRulesSource{});
        host.DestroyWindow();
        session.Pump();
    }
    pages_overview_peer::Stop();
    return tarvex_bench::CheckStatus(check);
}
