// The device settings' pages at scale on a 1920 x 1080 headless desktop:
//   list page 10k   a property list page (CDevicePropDialog) over a device's interface table of
//                   10,000 rows of three columns: the page loaded (the tree of its parts and
//                   rows) and the table's values shown and drawn (goal 300 ms), then a page of
//                   the list scrolled and drawn (a frame, 16 ms); each beside Qt 5's
//                   QTableWidget of the same cells on the offscreen platform (skin_lists_peer),
//                   the frame with the goal of Qt's time too
//   settings 60     the device settings (CDeviceSetDlg) of a type of 60 fields on three levels,
//                   from a local template file: the dialog made, its pages and rows laid out and
//                   its first frame drawn (goal 100 ms)
//   status query    the discovery dialogs' status question (code 9 through its own reply queue,
//                   to the stand-in network-management service on a stand-in data server, both
//                   in process) against a bare push and pop of one message on a queue of that
//                   server, the floor of any round trip: median of 20 questions per turn
// Five turns, the side that starts a turn changing from turn to turn; times, so the ratios are
// ours / Qt's with goals "<=". Wall time: the work is the user-interface thread's alone.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "arborstore/arborstore.h"
#include "bench_compare.h"
#include "console/common/requests/device_set_request.h"
#include "console/configuration/device_prop_dialog.h"
#include "console/configuration/device_set_dlg.h"
#include "console/configuration/scan_status_query.h"
#include "console/data/data_host.h"
#include "console/data/entity_template_data.h"
#include "console/data/entity_tree.h"
#include "console/data/nnm_commands.h"
#include "datalane/datalane.h"
#include "hubclient/hubclient.h"
#include "platform/modules.h"
#include "skin/controls/ds_paint_target.h"
#include "skin_lists_peer.h"
#include "skin_session.h"
#include "standins/data_server.h"
#include "standins/nnm_service.h"

#include <unistd.h>

namespace {

using tarvex_bench::MillisecondsSince;
using Clock = tarvex_bench::SkinClock;

constexpr int kWidth = 1920, kHeight = 1080;
constexpr int kTurns = 5;
constexpr int kRows = 10000;
constexpr int kPageWidth = 1200, kPageHeight = 800;

void Budget(const std::string& name, const std::vector<double>& ours, double goalMs) {
    tarvex_bench::SetGoal(name, "goal", 1.0, true);
    tarvex_bench::PrintComparison(name, ours, "ms", "goal",
                                  std::vector<double>(ours.size(), goalMs), "ms");
}

std::string CellText(int row, int column) {
    switch (column) {
        case 0:
            return std::to_string(row + 1);
        case 1:
            return "GigabitEthernet0/" + std::to_string(row);
        default:
            return "1000";
    }
}

class BenchHost : public CDataHost {
public:
    void* treeFile = reinterpret_cast<void*>(-1);
    std::string LoadText(int) override { return "text"; }
    std::string GetServerAddress() override { return "127.0.0.1"; }
    void*& GetLocalTreeFile() override { return treeFile; }
};

// The interface table's definition and a device branch of `kRows` rows.
struct TablePage {
    EntityTemplateData page;
    EntityTree data;
    EntityTreeNode* branch = nullptr;
    TablePage() {
        page.m_strName = "Hardware";
        page.m_nPropType = 2;
        auto* table = new EntityTemplateData;
        table->m_strName = "Hardware\\Interfaces";
        table->m_strLabel = "Interfaces";
        table->m_nPropType = 1;
        table->m_bPermanent = 1;
        table->m_strShowSub = "ifDescr";
        table->m_strSort = "ifIndex";
        table->m_strSortType = "int32";
        for (const char* name : {"ifIndex", "ifDescr", "ifSpeed"}) {
            auto* field = new EntityTemplateAttr;
            field->m_strName = name;
            field->m_strLabel = name;
            table->m_attributes.push_back(field);
        }
        page.m_children.push_back(table);
        branch = new EntityTreeNode;
        branch->m_strPath = "Hardware";
        branch->m_pParent = &data;
        data.m_children.push_back(branch);
        auto* rows = new EntityTreeNode;
        rows->m_strPath = "Hardware\\Interfaces";
        rows->m_nKind = 1;
        rows->m_pParent = branch;
        branch->m_children.push_back(rows);
        // Stored newest first: the page puts them in their number order.
        for (int r = kRows - 1; r >= 0; --r) {
            auto* row = new EntityTreeNode;
            row->m_strPath = rows->m_strPath;
            row->m_props["ifIndex"] = CellText(r, 0);
            row->m_props["ifDescr"] = CellText(r, 1);
            row->m_props["ifSpeed"] = CellText(r, 2);
            row->m_pParent = rows;
            rows->m_children.push_back(row);
        }
    }
};

struct PageTimes {
    double fill = -1, frame = -1;
};

PageTimes OursListPage(tarvex_bench::SkinSession& session, CWnd& host, TablePage& table) {
    PageTimes out;
    CDevicePropDialog page;
    if (!page.CreatePage(&host)) return out;
    page.MoveWindow(0, 0, kPageWidth, kPageHeight);
    page.ShowWindow(SW_SHOW);
    page.LayoutControls();
    session.Pump();
    const auto start = Clock::now();
    page.Load(nullptr, table.branch, &table.page);
    CDSTreeCtrl::Node* top = page.Tree().GetRootItem();
    page.Tree().SelectItem(top);
    page.ShowItemValues(top);
    skin::DrawControlNow(&page.Tree());
    skin::DrawControlNow(&page.List());
    session.Pump();
    out.fill = MillisecondsSince(start);
    if (page.List().GetItemCount() != kRows)
        std::fprintf(stderr, "list page: %d rows shown\n", page.List().GetItemCount());
    std::vector<double> frames;
    for (int i = 0; i < 5; ++i) {
        const auto at = Clock::now();
        page.List().SendMessage(WM_VSCROLL, i % 2 ? SB_PAGEUP : SB_PAGEDOWN, 0);
        skin::DrawControlNow(&page.List());
        session.Pump();
        frames.push_back(MillisecondsSince(at));
    }
    std::sort(frames.begin(), frames.end());
    out.frame = frames[frames.size() / 2];
    page.DestroyWindow();
    session.Pump();
    return out;
}

void RunListPage(tarvex_bench::SkinSession& session, CWnd& host) {
    TablePage table;
    std::vector<double> fill, frame, qtFill, qtFrame;
    for (int turn = 0; turn < kTurns; ++turn) {
        auto ours = [&] {
            const PageTimes t = OursListPage(session, host, table);
            fill.push_back(t.fill);
            frame.push_back(t.frame);
        };
        if (turn % 2 == 0) ours();
        const skin_lists_peer::TableTimes qt =
            skin_lists_peer::MeasureTable(kRows, 3, kPageWidth - 220, kPageHeight, &CellText);
        qtFill.push_back(qt.fill);
        qtFrame.push_back(qt.frameMiddle);
        if (turn % 2 == 1) ours();
    }
    // The page builds the tree of its parts and rows besides the list Qt's table alone is: the
    // ratio is printed, the goal is the budget.
    tarvex_bench::PrintComparison("list page 10k fill", fill, "ms", "qt", qtFill, "ms");
    Budget("list page 10k fill budget", fill, 300);
    tarvex_bench::SetGoal("list page 10k frame", "qt", 1.0, true);
    tarvex_bench::PrintComparison("list page 10k frame", frame, "ms", "qt", qtFrame, "ms");
    Budget("list page 10k frame budget", frame, 16);
}

// A local template file with one type of 60 text fields on its three levels.
class SettingsFile {
public:
    static constexpr const char* kType = "Server\\Bench\\Wide";
    explicit SettingsFile(BenchHost& host) : host_(host) {
        path_ = (std::filesystem::temp_directory_path() /
                 ("tarvex-bench-settings-" + std::to_string(::getpid()) + ".arb"))
                    .string();
        if (ARB_OpenFile(path_.c_str(), host_.treeFile, 1) != 1) return;
        void* key = reinterpret_cast<void*>(-1);
        ARB_OpenKey(host_.treeFile, key, "EntityTemplate", "", 1);
        ARB_CloseARBHandle(key);
        key = reinterpret_cast<void*>(-1);
        if (ARB_OpenKey(host_.treeFile, key, "EntityTemplate", "", 8) != 1) {
            ARB_CloseARBHandle(key);
            return;
        }
        const char* levels[] = {"Server\\Bench", kType};
        for (int f = 0; f < 60; ++f) {
            const std::string field =
                std::string(levels[f % 2]) + "\\Property\\InputProperty\\field" + std::to_string(f);
            if (!MakePath(key, field) || ARB_ReopenSubKey(key, field, 8) != 1) continue;
            for (auto [prop, value] :
                 {std::pair<const char*, std::string>{"zqcontroltype", "textbox"},
                  {"zqlabel", "Field " + std::to_string(f)},
                  {"zqdefault", std::to_string(f)}}) {
                vorn::VariableData data(value.c_str());
                ARB_AppendProperty(key, prop, data);
            }
        }
        ARB_CloseARBHandle(key);
        ready_ = true;
    }
    ~SettingsFile() {
        if (host_.treeFile != reinterpret_cast<void*>(-1)) ARB_CloseARBFHandle(host_.treeFile);
        host_.treeFile = reinterpret_cast<void*>(-1);
        const std::filesystem::path file(path_);
        std::error_code ec;
        for (const auto& entry : std::filesystem::directory_iterator(file.parent_path(), ec))
            if (entry.path().filename().string().rfind(file.filename().string(), 0) == 0)
                std::filesystem::remove(entry.path(), ec);
    }
    bool ready() const { return ready_; }

private:
    // Makes the keys of `path` that are missing, component by component.
    bool MakePath(void*& key, const std::string& path) {
        std::string prefix;
        for (std::size_t start = 0;;) {
            const std::size_t end = path.find('\\', start);
            std::string part = path.substr(start, end - start);
            const std::string next = prefix.empty() ? part : prefix + "\\" + part;
            if (ARB_ReopenSubKey(key, next, 8) != 1) {
                if (prefix.empty()) {
                    ARB_CloseARBHandle(key);
                    key = reinterpret_cast<void*>(-1);
                    if (ARB_OpenKey(host_.treeFile, key, "EntityTemplate", "", 8) != 1)
                        return false;
                } else if (ARB_ReopenSubKey(key, prefix, 8) != 1) {
                    return false;
                }
                if (ARB_AppendSubKey(key, part) != 1) return false;
            }
            prefix = next;
            if (end == std::string::npos) return true;
            start = end + 1;
        }
    }
    BenchHost& host_;
    std::string path_;
    bool ready_ = false;
};

double OursSettings(tarvex_bench::SkinSession& session, CWnd& host) {
    DeviceSetRequest request;
    request.templateName = SettingsFile::kType;
    request.title = "Wide";
    const auto start = Clock::now();
    CDeviceSetDlg dialog(request);
    dialog.m_configManaged = [](const std::string&) { return false; };
    dialog.m_taskServerSource = [](const char*, TSInfoList** out) {
        *out = nullptr;
        return 0;
    };
    if (!dialog.Create(CDeviceSetDlg::kTemplate, &host)) return -1;
    dialog.ShowWindow(SW_SHOW);
    dialog.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    session.Pump();
    const double ms = MillisecondsSince(start);
    if (dialog.Fields().size() != 60)
        std::fprintf(stderr, "settings 60: %zu fields\n", dialog.Fields().size());
    dialog.DestroyWindow();
    session.Pump();
    return ms;
}

void RunSettings(tarvex_bench::SkinSession& session, CWnd& host, BenchHost& data) {
    SettingsFile file(data);
    if (!file.ready()) {
        std::fprintf(stderr, "settings 60: the template file could not be written\n");
        return;
    }
    std::vector<double> ours;
    for (int turn = 0; turn < kTurns; ++turn) ours.push_back(OursSettings(session, host));
    Budget("settings 60 first frame", ours, 100);
}

double MedianOf(std::vector<double> ms) {
    std::sort(ms.begin(), ms.end());
    return ms.empty() ? -1 : ms[ms.size() / 2];
}

void RunStatusQuery() {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                      ("tarvex-bench-status-" + std::to_string(::getpid()));
    standins::DataServerOptions options;
    options.data_dir = dir.string();
    std::string error;
    auto server = std::make_unique<standins::DataServer>(options);
    if (!server->Start(&error)) {
        std::fprintf(stderr, "status query: the data server did not start: %s\n", error.c_str());
        return;
    }
    SetServerPort(server->port());
    SetTimeout(5);
    void* queue = reinterpret_cast<void*>(-1);
    OpenMQ("127.0.0.1", kNnmCommandQueue, "", queue, 2, 4);  // made as the fixtures make it
    CloseZQHandle(queue);
    standins::NnmServiceOptions nnm;
    nnm.data_port = server->port();
    nnm.poll_ms = 20;
    auto service = std::make_unique<standins::NnmService>(nnm);
    if (!service->Start(&error)) {
        std::fprintf(stderr, "status query: the service did not start: %s\n", error.c_str());
        return;
    }
    void* floor = reinterpret_cast<void*>(-1);
    OpenMQ("127.0.0.1", "bench_floor_mq", "", floor, 2, 4);
    std::vector<double> ours, bare;
    int unanswered = 0;
    for (int turn = 0; turn < kTurns; ++turn) {
        auto query = [&] {
            std::vector<double> ms;
            for (int i = 0; i < 20; ++i) {
                const auto at = Clock::now();
                if (!QueryScanStatus("127.0.0.1", ScanQueryAreas::kTaskServer).answered)
                    ++unanswered;
                ms.push_back(MillisecondsSince(at));
            }
            ours.push_back(MedianOf(ms));
        };
        if (turn % 2 == 0) query();
        std::vector<double> ms;
        for (int i = 0; i < 20; ++i) {
            const auto at = Clock::now();
            vorn::VariableData message("9");
            PushMQMessage(floor, message, "9", 0);
            std::string label;
            std::int64_t time = 0;
            vorn::VariableData back;
            PopMQMessage(floor, back, label, time, 1000);
            ms.push_back(MillisecondsSince(at));
        }
        bare.push_back(MedianOf(ms));
        if (turn % 2 == 1) query();
    }
    CloseZQHandle(floor);
    if (unanswered > 0) std::fprintf(stderr, "status query: %d questions unanswered\n", unanswered);
    // The bare push and pop is the floor: how many times its cost the whole question takes.
    tarvex_bench::PrintComparison("status query round trip", ours, "ms", "push_pop", bare, "ms");
    service.reset();
    server.reset();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}

}  // namespace

int main(int argc, char** argv) {
    const bool check = tarvex_bench::TakeCheckFlag(&argc, argv);
    const std::string part = argc > 1 ? argv[1] : "";
    if (!skin_lists_peer::Start()) {
        std::fprintf(stderr, "console_configuration_pages_bench: Qt did not start\n");
        return 2;
    }
    {
        tarvex_bench::SkinSession session("console_configuration_pages_bench", kWidth, kHeight);
        HMODULE texts = LoadLibraryA("Textpack.dll");  // the pages' templates
        if (texts == nullptr) {
            std::fprintf(stderr,
                         "console_configuration_pages_bench: Textpack not beside the program\n");
            return 2;
        }
        AfxSetResourceHandle(texts);
        BenchHost data;
        SetDataHost(&data);
        CWnd host;
        host.CreateEx(0, nullptr, "host", WS_POPUP | WS_VISIBLE, 0, 0, kWidth, kHeight, nullptr,
                      nullptr);
        if (part.empty() || part == "list") RunListPage(session, host);
        if (part.empty() || part == "settings") RunSettings(session, host, data);
        if (part.empty() || part == "status") RunStatusQuery();
        host.DestroyWindow();
        session.Pump();
        SetDataHost(nullptr);
        AfxSetResourceHandle(nullptr);
    }
    skin_lists_peer::Stop();
    return tarvex_bench::CheckStatus(check);
}
