// The real-time report of one statistic type (CHqRealReportView) over 100,000 monitors on a
// 1920 x 1080 headless desktop:
//   realtime collect+fill 100k  the type bound to a fresh view: monitors collected from the
//                               document (with the sub-plug-in lookups of the local template
//                               file) and every row filled, to the first frame; goal 1 s
//   realtime refresh 100k       the ten-minute refresh: every row read again from its monitor
//   realtime frame 100k         one frame of the view with its list full; goal: 16 ms
// Five turns, the median printed with its spread. No other program makes this report, so the
// figures are judged against their budgets alone. Wall time: the work is the user-interface
// thread's alone.
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "arborstore/arborstore.h"
#include "bench_compare.h"
#include "bench_timing.h"
#include "console/core/hq_base_app.h"
#include "console/core/hq_data_docoment.h"
#include "console/core/tree_data.h"
#include "console/data/comm_obj.h"
#include "console/data/data_host.h"
#include "console/pages/report/hq_real_report_view.h"
#include "skin_session.h"

namespace {

using tarvex_bench::MillisecondsSince;
using Clock = tarvex_bench::SkinClock;

// Times a report view over a document of generated monitors. TemplateFile writes a small local
// store that describes the plug-ins, and MonitorDocument fills the application's document with
// monitors naming them. Measure then binds a selection to a new view, which lists the matching
// monitors, and times the fill, the refresh and the frame. The data host must be set before the
// document and the views are used, and it is detached before the store is destroyed. Budget sets
// each figure against a fixed time.
constexpr int kWidth = 1920, kHeight = 1080;
constexpr int kTurns = 5;
// 20 x 50 x 100 = 100,000 monitors, the row count that main expects.
constexpr int kGroups = 20, kDevicesPerGroup = 50, kMonitorsPerDevice = 100;

// A local template file with PluginData for "ping" (three outputs) and "snmpping", whose
// sub-plug-in is "ping".
class TemplateFile : public CDataHost {
public:
    // Starts from an empty folder, so nothing left from an earlier run is read. Parents are put
    // before their children, since Put appends just the last part of a path.
    TemplateFile() {
        folder_ = std::filesystem::temp_directory_path() / "tarvex-realtime-bench";
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
        ARB_OpenFile((folder_ / "template.arb").string().c_str(), file_, 1);
        Put("", {});
        Put("ping", {{"zqlabel", "Ping"}});
        Put("ping\\Output", {});
        Put("ping\\Output\\Latency",
            {{"zqlabel", "Round trip"}, {"zqdatatype", "double"}, {"zqunit", "ms"}});
        Put("ping\\Output\\Loss", {{"zqlabel", "Loss"}, {"zqdatatype", "int32"}, {"zqunit", "%"}});
        Put("ping\\Output\\Status", {{"zqlabel", "Status"}, {"zqdatatype", "text"}});
        Put("snmpping", {{"zqsubplug", "ping"}});
    }
    // The file is closed before its folder is removed.
    ~TemplateFile() override {
        ARB_CloseARBFHandle(file_);
        std::filesystem::remove_all(folder_);
    }
    void*& GetLocalTreeFile() override { return file_; }

private:
    // Adds one key under PluginData with its properties. An empty path only makes sure that
    // PluginData itself is there, which is what the first call in the constructor does.
    void Put(const std::string& path,
             const std::vector<std::pair<std::string, std::string>>& props) {
        void* key = reinterpret_cast<void*>(-1);
        // When the first open does not return 1, the key is opened with 1 as the last argument,
        // closed, and opened again with 8, so the rest works on the same kind of handle either
        // way.
        if (ARB_OpenKey(file_, key, "PluginData", "", 8) != 1) {
            ARB_CloseARBHandle(key);
            ARB_OpenKey(file_, key, "PluginData", "", 1);
            ARB_CloseARBHandle(key);
            ARB_OpenKey(file_, key, "PluginData", "", 8);
        }
        if (!path.empty()) {
            // For "ping\Output\Latency" the cut is at 11: the parent is "ping\Output" and the leaf
            // "Latency". A path without a backslash has no parent to open and is its own leaf.
            const std::size_t cut = path.rfind('\\');
            if (cut != std::string::npos) ARB_ReopenSubKey(key, path.substr(0, cut), 8);
            std::string leaf = cut == std::string::npos ? path : path.substr(cut + 1);
            ARB_AppendSubKey(key, leaf);
            ARB_ReopenSubKey(key, path, 8);
        }
        for (const auto& [name, text] : props) {
            vorn::VariableData value(text.c_str());
            ARB_AppendProperty(key, name, value);
        }
        ARB_CloseARBHandle(key);
    }
    std::filesystem::path folder_;
    void* file_ = reinterpret_cast<void*>(-1);
};

// 20 groups of 50 devices of 100 monitors, every fourth monitor of the sub-plug-in.
class MonitorDocument {
public:
    // Registers groups, devices and monitors under nested ids such as "1.SG.3.SD.7.SubMonitor.12",
    // and builds the tree once at the end, when all objects are in the document.
    MonitorDocument() {
        CHqDataDocoment& document = CHqBaseApp::GetInstance()->GetDataDocument();
        document.m_bObjectsLoaded = 1;
        TreeData* root = document.GetRootNode();
        root->SetId("1");
        root->m_nType = TreeData::kKindTopGroup;
        root->SetName(std::string("Headquarters"));
        document.SetTreeData("1", root);
        for (int g = 1; g <= kGroups; ++g) {
            const std::string group = "1.SG." + std::to_string(g);
            Add(group, 3, "Group " + std::to_string(g));
            for (int d = 1; d <= kDevicesPerGroup; ++d) {
                const std::string device = group + ".SD." + std::to_string(d);
                Add(device, 2, "device-" + std::to_string(g) + "-" + std::to_string(d));
                for (int m = 1; m <= kMonitorsPerDevice; ++m) {
                    CCommObj& monitor = Add(device + ".SubMonitor." + std::to_string(m), 1,
                                            "ping " + std::to_string(m));
                    monitor.m_nState = 1 + m % 3;
                    // Every fourth monitor, 25 per device and 25,000 in all, names "snmpping" and
                    // belongs to a "ping" report only through its sub-plug-in.
                    monitor.SetProp("", "zqpluginname", false,
                                    PropertyValue(m % 4 == 0 ? "snmpping" : "ping"));
                    // The record's state, then the outputs.
                    monitor.Parts().m_values.push_back(std::to_string(monitor.m_nState).c_str());
                    // The outputs follow in the order the template lists them: latency, loss,
                    // status. Monitor 60 has state 1, then 10, 4 and "ok".
                    monitor.Parts().m_values.push_back(std::to_string(m % 50).c_str());
                    monitor.Parts().m_values.push_back(std::to_string(m % 7).c_str());
                    monitor.Parts().m_values.push_back("ok");
                    monitor.Parts().m_lastCheck = vorn::TimeFace(2026, 12, 19, 8, 30, 0);
                }
            }
        }
        document.BuildObjectTree();
    }
    // Runs before objects_ is released, so the document never holds pointers to freed monitors.
    ~MonitorDocument() { CHqBaseApp::DeleteInstance(); }

private:
    // The object stays owned by objects_, while the document gets a plain pointer to it.
    CCommObj& Add(const std::string& id, int kind, const std::string& name) {
        objects_.push_back(std::make_unique<CCommObj>("127.0.0.1", 8121, "{g}"));
        CCommObj& object = *objects_.back();
        object.m_strId = id;
        object.m_strName = name;
        object.m_nType = kind;
        CHqBaseApp::GetInstance()->GetDataDocument().SetCommObj(id, &object);
        return object;
    }
    std::vector<std::unique_ptr<CCommObj>> objects_;
};

struct Figures {
    double fill = -1, refresh = -1, frame = -1;
    int rows = 0;
};

// Runs one turn on a view of its own, so every fill starts with an empty list. The refresh and
// frame figures are medians of 3 and 9 runs on the list that the fill left behind.
Figures Measure(tarvex_bench::SkinSession& session, CWnd& host) {
    Figures out;
    RealTypeSelection selection;
    selection.pluginName = "ping";
    selection.showAllParam = true;
    // The root's id, so the whole document is in scope.
    selection.scope = {"1"};
    auto view = std::make_unique<CHqRealReportView>();
    // Empty hooks, set before the selection is bound, keep fetching and progress reports out of
    // the times.
    view->Hooks().fetch = [](CCommObj&) {};
    view->Hooks().progress = [](std::string_view, LPARAM) {};
    const auto start = Clock::now();
    view->Create(nullptr, "real", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN,
                 CRect(0, 0, kWidth, kHeight), &host, 2000);
    // The list has to exist before SetSelection fills it.
    view->CreateList(1500);
    view->SetSelection(selection);
    session.Pump();
    out.fill = MillisecondsSince(start);
    // Read after the clock has stopped, for the check in main.
    out.rows = view->List().GetItemCount();
    out.refresh = tarvex_bench::MedianMs(3, [&] {
        view->RefreshValues();
        session.Pump();
    });
    out.frame = tarvex_bench::MedianMs(9, [&] {
        view->RedrawWindow(nullptr, nullptr,
                           RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        session.Pump();
    });
    view->DestroyWindow();
    view.reset();
    session.Pump();
    return out;
}

// Repeats the goal once per turn so that it can stand as the other side of the comparison: 800 ms
// against 1000 gives 0.8, within the limit of 1.0.
void Budget(const std::string& name, std::vector<double>& ours, double goalMs) {
    tarvex_bench::SetGoal(name, "budget", 1.0, true);
    tarvex_bench::PrintComparison(name, ours, "ms", "budget",
                                  std::vector<double>(ours.size(), goalMs), "ms");
}

}  // namespace

int main(int argc, char** argv) {
    const bool check = tarvex_bench::TakeCheckFlag(&argc, argv);
    {
        tarvex_bench::SkinSession session("console_pages_realtime_bench", kWidth, kHeight);
        // Declared before the document, so the store is destroyed after it.
        TemplateFile templates;
        SetDataHost(&templates);
        CWnd host;
        host.CreateEx(0, nullptr, "host", WS_POPUP | WS_VISIBLE, 0, 0, kWidth, kHeight, nullptr,
                      nullptr);
        MonitorDocument document;
        std::vector<double> fill, refresh, frame;
        int rows = 0;
        for (int turn = 0; turn < kTurns; ++turn) {
            const Figures f = Measure(session, host);
            fill.push_back(f.fill);
            refresh.push_back(f.refresh);
            frame.push_back(f.frame);
            // Keeps the count of the last turn only.
            rows = f.rows;
        }
        std::printf("realtime rows: %d of %d monitors\n", rows,
                    kGroups * kDevicesPerGroup * kMonitorsPerDevice);
        // A list of the wrong length would make the times meaningless, so it is recorded as a miss
        // of its own beside the budgets.
        if (rows != kGroups * kDevicesPerGroup * kMonitorsPerDevice)
            tarvex_bench::Misses().push_back("realtime rows");
        Budget("realtime collect+fill 100k", fill, 1000);
        Budget("realtime refresh 100k", refresh, 1000);
        Budget("realtime frame 100k", frame, 16);
        host.DestroyWindow();
        session.Pump();
        // Detaches the host while `templates` still exists, so no pointer to it remains once the
        // block ends.
        SetDataHost(nullptr);
    }
    return tarvex_bench::CheckStatus(check);
}
