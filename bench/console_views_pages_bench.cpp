// The all-device state page (60) and the monitor view page (61) on a 1920 x 1080 headless
// desktop over a generated tree in the application's document, against Qt 5 on the offscreen
// platform (console_views_pages_peer: a QListView in icon mode, a QTreeView, the same rows):
//   devices 50k, 100k   page 60: every device shown worst first (fill), the grid painted again
//                       (repaint), the timer's tick after one device in a hundred changed its
//                       state (tick); each against
//                       Qt, and the repaint and tick within a 16 ms frame
//   monitors 100k       page 61: 100k monitors under 10k devices in groups of ten, the grouped
//                       list rebuilt (rebuild), painted (paint) and scrolled a page (scroll)
//   notices 1000        1,000 state notices into each page (the time of the lot; within 1 s)
// Five turns, the side that starts a turn changing from turn to turn; times, so the ratios are
// ours / Qt's with goals "<=". Wall time: the work is the user-interface thread's alone.
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "bench_compare.h"
#include "console/core/hq_base_app.h"
#include "console/core/hq_data_docoment.h"
#include "console/core/tree_data.h"
#include "console/data/comm_obj.h"
#include "console/pages/view/hq_all_device_state_view.h"
#include "console/pages/view/hq_monitor_view.h"
#include "console_views_pages_peer.h"
#include "skin_session.h"

namespace {

// Builds a tree of groups, devices and monitors in the application's document, then times two
// console pages over it beside the Qt peer. main opens one session and one host window, which
// every page created here uses as its parent. For each size a ViewsDocument is built once and kept
// through five turns, while the page is created and destroyed within each turn. A turn yields one
// figure per step for each side, and Compare and Budget report the collected vectors. Qt has to be
// started before the first turn and stopped after the session has gone.
constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
constexpr int kTurns = 5;
constexpr int kNotices = 1000;
using Clock = tarvex_bench::SkinClock;

// Groups of ten devices, each with `monitors` monitors, in the application's document.
class ViewsDocument {
public:
    // The count of groups is devices / 10, so `devices` should be a multiple of ten; a remainder
    // would be dropped. Device states cycle with the running number: device 7 of group 1 is number
    // 17 and gets state 17 % 6 = 5. The Qt grid uses the same i % 6, so both sides show the same
    // mix of states.
    ViewsDocument(int devices, int monitors) {
        CHqDataDocoment& document = CHqBaseApp::GetInstance()->GetDataDocument();
        TreeData* root = document.GetRootNode();
        root->SetId("1");
        root->m_nType = TreeData::kKindTopGroup;
        document.SetTreeData("1", root);
        for (int g = 0; g < devices / 10; ++g) {
            const std::string group = "1.SG." + std::to_string(g);
            TreeData* groupNode = Add(root, group, "group " + std::to_string(g), 3, 1);
            for (int d = 0; d < 10; ++d) {
                const std::string device = group + ".SD." + std::to_string(d);
                TreeData* deviceNode =
                    Add(groupNode, device, "device " + std::to_string(g * 10 + d), 2,
                        (g * 10 + d) % 6, true);
                devices_.push_back(deviceNode);
                // With `monitors` 0, as in the devices part, nothing is added here and Monitors()
                // stays empty, so OursMonitors, which takes a remainder by its size, needs a
                // document built with monitors.
                for (int m = 0; m < monitors; ++m)
                    monitors_.push_back(Add(deviceNode, device + ".SubMonitor." + std::to_string(m),
                                            "monitor " + std::to_string(m), 1, m % 6));
            }
        }
    }
    // The application instance goes first because its document was handed raw pointers to the
    // nodes and objects owned here. Clearing the vectors before it would leave the document with
    // dangling pointers.
    ~ViewsDocument() {
        CHqBaseApp::DeleteInstance();
        nodes_.clear();
        objects_.clear();
    }
    const std::vector<TreeData*>& Devices() const { return devices_; }
    const std::vector<TreeData*>& Monitors() const { return monitors_; }

private:
    // Makes a node owned by nodes_, links it under `parent` and registers it by id. The vector
    // holds unique_ptrs, so the raw pointers given to the document, the parent and devices_ stay
    // valid when it grows. The parent must already exist, which is why the constructor works from
    // the root downwards.
    TreeData* Add(TreeData* parent, const std::string& id, const std::string& name, int kind,
                  int state, bool withObject = false) {
        CHqDataDocoment& document = CHqBaseApp::GetInstance()->GetDataDocument();
        nodes_.push_back(std::make_unique<TreeData>());
        TreeData* node = nodes_.back().get();
        node->SetId(id.c_str());
        node->SetName(name);
        node->m_nType = kind;
        node->m_nState = state;
        node->m_pParent = parent;
        TreeData::AddChild(node, parent);
        document.SetTreeData(id, node);
        // Passed as true for devices alone; groups and monitors are tree nodes without a
        // communication object.
        if (withObject) {
            objects_.push_back(std::make_unique<CCommObj>("127.0.0.1", 8121, "{g}"));
            objects_.back()->m_strId = id.c_str();
            objects_.back()->m_strName = name;
            objects_.back()->m_nType = kind;
            document.SetCommObj(id, objects_.back().get());
        }
        return node;
    }
    std::vector<std::unique_ptr<TreeData>> nodes_;
    std::vector<std::unique_ptr<CCommObj>> objects_;
    std::vector<TreeData*> devices_, monitors_;
};

double MillisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Milliseconds for one turn. The -1 marks a figure that has not been measured, since no real
// duration is negative.
struct DeviceFigures {
    double fill = -1, repaint = -1, tick = -1, notices = -1;
};

// Runs one turn on a fresh page. SendMessage returns only after the handler has run, so the clock
// around a send covers the handler's work. The steps build on each other: the list has to be
// filled before it can be repainted or ticked.
DeviceFigures OursDevices(tarvex_bench::SkinSession& session, CWnd& host,
                          const ViewsDocument& document) {
    DeviceFigures out;
    HqAllDeviceStateView page;
    page.Hooks().objectsLoaded = [] { return true; };
    page.Create(nullptr, "page", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN,
                CRect(0, 0, kWidth, kHeight), &host, 60);
    // Messages left over from creating the window are handled here, outside the fill time.
    session.Pump();
    auto start = Clock::now();
    page.SendMessage(HqAllDeviceStateView::kShowMessage, 1, 0);
    out.fill = MillisecondsSince(start);
    start = Clock::now();
    page.List().Redraw();
    out.repaint = MillisecondsSince(start);
    // Sent between two timed steps, so its cost falls in neither the repaint nor the tick.
    page.SendMessage(HqAllDeviceStateView::kObjectsLoadedMessage, static_cast<WPARAM>(-1), 0);
    // One device in a hundred changed its state since the last tick.
    for (std::size_t i = 0; i < document.Devices().size(); i += 100) {
        TreeData* node = document.Devices()[i];
        // The remainder keeps the state within 0 to 5. The document is shared by all turns and not
        // reset, so states move on from turn to turn: device 100 starts at 100 % 6 = 4 and then
        // takes 5, 0, 1, 2 and 3. Each tick therefore finds real changes, 1,000 of them among 100k
        // devices.
        node->m_nState = (node->m_nState + 1) % 6;
    }
    start = Clock::now();
    page.SendMessage(WM_TIMER, HqAllDeviceStateView::kRefreshTimer, 0);
    out.tick = MillisecondsSince(start);
    start = Clock::now();
    for (int i = 0; i < kNotices; ++i) {
        // The stride spreads the notices over the tree. The largest index is 999 * 37 = 36,963,
        // below 50,000, so each notice names a different device at both sizes.
        TreeData* node =
            document.Devices()[static_cast<std::size_t>(i * 37) % document.Devices().size()];
        page.SendMessage(HqAllDeviceStateView::kNodeChangedMessage, 0,
                         reinterpret_cast<LPARAM>(node));
    }
    out.notices = MillisecondsSince(start);
    // The window is destroyed and its messages drained while `page` still exists, which leaves the
    // host free for the next turn's page.
    page.DestroyWindow();
    session.Pump();
    return out;
}

struct MonitorFigures {
    double rebuild = -1, paint = -1, scroll = -1, notices = -1;
};

// Follows the same pattern as OursDevices, but changes no states, so each turn meets the same
// tree.
MonitorFigures OursMonitors(tarvex_bench::SkinSession& session, CWnd& host,
                            const ViewsDocument& document) {
    MonitorFigures out;
    HqMonitorView page;
    page.Hooks().objectsLoaded = [] { return true; };
    page.Create(nullptr, "page", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN,
                CRect(0, 0, kWidth, kHeight), &host, 61);
    session.Pump();
    auto start = Clock::now();
    page.SendMessage(HqMonitorView::kShowMessage, 2, 0);
    out.rebuild = MillisecondsSince(start);
    start = Clock::now();
    page.List().Redraw();
    out.paint = MillisecondsSince(start);
    start = Clock::now();
    page.List().SendMessage(WM_VSCROLL, SB_PAGEDOWN, 0);
    out.scroll = MillisecondsSince(start);
    // Sent after the scroll has been timed and before the clock restarts, so it counts in no
    // figure.
    page.SendMessage(HqMonitorView::kReadyMessage, 0, 0);
    start = Clock::now();
    for (int i = 0; i < kNotices; ++i) {
        // The largest index is 999 * 97 = 96,903, so with 100k monitors no monitor is named twice.
        TreeData* node =
            document.Monitors()[static_cast<std::size_t>(i * 97) % document.Monitors().size()];
        page.SendMessage(HqMonitorView::kNodeChangedMessage, 0, reinterpret_cast<LPARAM>(node));
    }
    out.notices = MillisecondsSince(start);
    page.DestroyWindow();
    session.Pump();
    return out;
}

void Compare(const std::string& name, std::vector<double>& ours, std::vector<double>& qt) {
    tarvex_bench::SetGoal(name, "qt", 1.0, true);
    tarvex_bench::PrintComparison(name, ours, "ms", "qt", qt, "ms");
}

// Holds a time to a fixed limit by comparing it with a vector that repeats the limit once per
// turn: 12 ms against 16 gives a ratio of 0.75. The suffix keeps this goal apart from the one
// Compare sets under the same name.
void Budget(const std::string& name, std::vector<double>& ours, double goalMs) {
    const std::string budget = name + " budget";
    tarvex_bench::SetGoal(budget, "goal", 1.0, true);
    tarvex_bench::PrintComparison(budget, ours, "ms", "goal",
                                  std::vector<double>(ours.size(), goalMs), "ms");
}

}  // namespace

int main(int argc, char** argv) {
    const bool check = tarvex_bench::TakeCheckFlag(&argc, argv);
    // An empty part runs both halves, "devices" or "monitors" runs one, and any other word runs
    // neither. The check flag is taken first so that it is not read as the part.
    const std::string part = argc > 1 ? argv[1] : "";
    if (!views_pages_peer::Start()) {
        std::fprintf(stderr, "console_views_pages_bench: Qt did not start\n");
        return 2;
    }
    {
        tarvex_bench::SkinSession session("console_views_pages_bench", kWidth, kHeight);
        CWnd host;
        host.CreateEx(0, nullptr, "host", WS_POPUP | WS_VISIBLE, 0, 0, kWidth, kHeight, nullptr,
                      nullptr);
        for (int devices : {50000, 100000}) {
            if (!part.empty() && part != "devices") continue;
            // Scoped to the loop body, so the 50k tree is torn down before the 100k one is built
            // and the two never share the document.
            ViewsDocument document(devices, 0);
            std::vector<double> fill, repaint, tick, notices, qtFill, qtRepaint, qtTick;
            auto ours = [&] {
                const DeviceFigures f = OursDevices(session, host, document);
                fill.push_back(f.fill);
                repaint.push_back(f.repaint);
                tick.push_back(f.tick);
                notices.push_back(f.notices);
            };
            for (int turn = 0; turn < kTurns; ++turn) {
                // Even turns start with ours and odd turns with Qt, so neither side always runs on
                // what the other left behind, such as warm caches.
                if (turn % 2 == 0) ours();
                const views_pages_peer::IconFrames q =
                    views_pages_peer::IconGrid(devices, kWidth, kHeight);
                qtFill.push_back(q.fill);
                qtRepaint.push_back(q.repaint);
                qtTick.push_back(q.tick);
                if (turn % 2 == 1) ours();
            }
            const std::string name = "devices " + std::to_string(devices / 1000) + "k";
            Compare(name + " fill", fill, qtFill);
            Compare(name + " repaint", repaint, qtRepaint);
            Compare(name + " tick", tick, qtTick);
            Budget(name + " repaint", repaint, 16);
            Budget(name + " tick", tick, 16);
            // Notices have no Qt counterpart, so they are held to a budget only.
            Budget(name + " notices 1000", notices, 1000);
        }
        if (part.empty() || part == "monitors") {
            // 10,000 devices of 10 monitors make the 100k monitors, in 1,000 groups; GroupedTree
            // below is given the same numbers.
            ViewsDocument document(10000, 10);
            std::vector<double> rebuild, paint, scroll, notices, qtBuild, qtPaint, qtScroll;
            auto ours = [&] {
                const MonitorFigures f = OursMonitors(session, host, document);
                rebuild.push_back(f.rebuild);
                paint.push_back(f.paint);
                scroll.push_back(f.scroll);
                notices.push_back(f.notices);
            };
            for (int turn = 0; turn < kTurns; ++turn) {
                if (turn % 2 == 0) ours();
                const views_pages_peer::TreeFrames q =
                    views_pages_peer::GroupedTree(10000, 10, kWidth, kHeight);
                qtBuild.push_back(q.build);
                qtPaint.push_back(q.paint);
                qtScroll.push_back(q.scroll);
                if (turn % 2 == 1) ours();
            }
            Compare("monitors 100k rebuild", rebuild, qtBuild);
            Compare("monitors 100k paint", paint, qtPaint);
            Compare("monitors 100k scroll", scroll, qtScroll);
            Budget("monitors 100k paint", paint, 16);
            Budget("monitors 100k scroll", scroll, 16);
            Budget("monitors notices 1000", notices, 1000);
        }
        // The host goes while the session can still pump its last messages; the block then ends
        // the session before Qt is stopped.
        host.DestroyWindow();
        session.Pump();
    }
    views_pages_peer::Stop();
    return tarvex_bench::CheckStatus(check);
}
