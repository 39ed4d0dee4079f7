// The multiple add of passive monitors at its cap on a headless desktop, against the stand-in
// web service and data server in this process:
//   ours   1,000 typed into the multiple-add dialog and OK pressed (CMorePassiveDlg makes the
//          monitors), each monitor then added under the device through the document
//          (AddMonitor: the server's "AddMonitor" gives its id, the document keeps it and its
//          node), and all of them saved again as the ID list's OK does (CShowPassiveIdDlg: one
//          ZQSE key lease, the document's SaveCommObjWithKey per monitor, its node updated)
//   floor  the same server calls made directly on monitors made alike: "AddMonitor" and
//          "SaveMonitor" of each monitor's record, without dialog, document or tree
// Each side is timed in five turns taken in alternation (the monitors of the floor are made
// before its clock starts); the line prints the medians, spreads and the ratio to the floor.
// Wall time: what the operator waits for after OK.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include <unistd.h>

#include "bench_compare.h"
#include "console/alerts/more_passive_dlg.h"
#include "console/alerts/show_passive_id_dlg.h"
#include "console/common/requests/add_passive_monitors_request.h"
#include "console/core/hq_base_app.h"
#include "console/core/hq_data_docoment.h"
#include "console/data/comm_obj.h"
#include "console/data/data_host.h"
#include "console/data/web_handle_pool.h"
#include "datalane/datalane.h"
#include "platform/modules.h"
#include "platform/resources.h"
#include "skin_session.h"
#include "standins/data_server.h"
#include "standins/web_service.h"
#include "testing/dialog_script_owner.h"

namespace {

using Clock = tarvex_bench::SkinClock;
using tarvex_bench::MillisecondsSince;

constexpr int kMonitors = 1000;
constexpr int kTurns = 5;
constexpr char kDevice[] = "1.SD.1";  // a device of the sample objects
constexpr char kPlugin[] = "MorePassive";

class PassiveBenchHost : public CDataHost {
public:
    std::string GetServerAddress() override { return "127.0.0.1"; }
    int GetWebPort() override { return webPort; }
    int webPort = 0;
};

// The application's document with the top group and the device the monitors go under.
std::vector<std::unique_ptr<CCommObj>> MakeDocument(int webPort) {
    CHqBaseApp::DeleteInstance();
    CHqDataDocoment& document = CHqBaseApp::GetInstance()->GetDataDocument();
    document.GetLoadContext().administrator = true;
    TreeData* root = document.GetRootNode();
    root->SetId("1");
    root->m_nType = TreeData::kKindTopGroup;
    root->SetName(CString("Headquarters"));
    document.SetTreeData("1", root);
    std::vector<std::unique_ptr<CCommObj>> made;
    for (const auto& [id, kind, name] :
         {std::tuple<const char*, int, const char*>{"1", 4, "Headquarters"},
          {kDevice, 2, "app-win01"}}) {
        made.push_back(std::make_unique<CCommObj>("127.0.0.1", webPort, "{g}"));
        made.back()->m_strId = id;
        made.back()->m_strName = name;
        made.back()->m_nType = kind;
        document.SetCommObj(id, made.back().get());
    }
    document.BuildObjectTree();
    return made;
}

// The monitors the dialog makes when the operator types the count and presses OK; `okMs` gets
// the time from the press to the dialog's end.
std::vector<std::unique_ptr<CCommObj>> MakeByDialog(double* okMs) {
    AddPassiveMonitorsRequest request;
    request.plugin = kPlugin;
    request.parentName = "app-win01";
    Clock::time_point pressed;
    const INT_PTR result = RunDialogScriptWith<CMorePassiveDlg>(
        {[&](CMorePassiveDlg& d) {
            d.SetDlgItemText(CMorePassiveDlg::kCountEdit, std::to_string(kMonitors).c_str());
            pressed = Clock::now();
            d.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
        }},
        [&](CWnd& owner) {
            CMorePassiveDlg dialog(request);
            dialog.m_pParentWnd = &owner;
            return dialog.DoModal();
        });
    if (okMs != nullptr) *okMs = MillisecondsSince(pressed);
    if (result != IDOK || static_cast<int>(request.monitors.size()) != kMonitors) {
        std::fprintf(stderr, "console_passive_monitors_bench: the dialog made %zu monitors\n",
                     request.monitors.size());
        std::exit(2);
    }
    return std::move(request.monitors);
}

// Ours: the dialog, the adds through the document and the ID list's save of them all.
double MeasureOurs() {
    double okMs = 0;
    std::vector<std::unique_ptr<CCommObj>> made = MakeByDialog(&okMs);
    const auto start = Clock::now();
    CHqDataDocoment& document = CHqBaseApp::GetInstance()->GetDataDocument();
    std::vector<CCommObj*> added;
    for (std::unique_ptr<CCommObj>& monitor : made) {
        if (document.AddMonitor(monitor.get(), kDevice) != 0) continue;
        added.push_back(document.KeepCommObj(std::move(monitor)));
    }
    CShowPassiveIdDlg list;
    list.m_monitors = added;
    int failures = 0;
    list.m_notice = [&failures](const std::string&) { ++failures; };
    list.SaveListedMonitors();
    const double ms = okMs + MillisecondsSince(start);
    if (static_cast<int>(added.size()) != kMonitors || failures != 0) {
        std::fprintf(stderr, "console_passive_monitors_bench: %zu of %d added, save failed: %d\n",
                     added.size(), kMonitors, failures);
        std::exit(2);
    }
    return ms;
}

// The floor: each monitor's "AddMonitor" and "SaveMonitor" sent straight from the object.
double MeasureFloor() {
    std::vector<std::unique_ptr<CCommObj>> made = MakeByDialog(nullptr);
    const auto start = Clock::now();
    int sent = 0;
    for (std::unique_ptr<CCommObj>& monitor : made)
        if (monitor->SerializeMonitor(kDevice) != 0 && monitor->MakeTaskData("", "") == 1) ++sent;
    const double ms = MillisecondsSince(start);
    if (sent != kMonitors) {
        std::fprintf(stderr, "console_passive_monitors_bench: %d of %d sent directly\n", sent,
                     kMonitors);
        std::exit(2);
    }
    return ms;
}

}  // namespace

int main(int argc, char** argv) {
    const bool check = tarvex_bench::TakeCheckFlag(&argc, argv);
    const std::filesystem::path data =
        std::filesystem::temp_directory_path() /
        ("console_passive_monitors_bench-" + std::to_string(::getpid()));
    std::filesystem::remove_all(data);
    std::filesystem::create_directories(data / "data");
    standins::DataServerOptions dataOptions;
    dataOptions.data_dir = (data / "data").string();
    standins::DataServer server(dataOptions);
    std::string error;
    if (!server.LoadFixtures(TARVEX_SOURCE_DIR "/standins/fixtures", &error) ||
        !server.Start(&error)) {
        std::fprintf(stderr, "console_passive_monitors_bench: no data server: %s\n", error.c_str());
        return 2;
    }
    SetServerPort(server.port());
    SetTimeout(30);
    standins::WebServiceOptions webOptions;
    webOptions.data_port = server.port();
    standins::WebService web(webOptions);
    if (!web.Start(&error)) {
        std::fprintf(stderr, "console_passive_monitors_bench: no web service: %s\n", error.c_str());
        return 2;
    }
    PassiveBenchHost host;
    host.webPort = web.port();
    SetDataHost(&host);
    InitWebHandlePool();
    CreateWebHandles();
    std::vector<double> ours, floor;
    {
        tarvex_bench::SkinSession session("console_passive_monitors_bench", 1280, 800);
        HMODULE texts = LoadLibraryA("Textpack.dll");
        if (texts == nullptr) {
            std::fprintf(stderr, "console_passive_monitors_bench: Textpack did not load\n");
            return 2;
        }
        AfxSetResourceHandle(texts);
        SetThreadLocale(1033);
        const std::vector<std::unique_ptr<CCommObj>> objects = MakeDocument(web.port());
        for (int turn = 0; turn < kTurns; ++turn) {
            if (turn % 2 == 0) ours.push_back(MeasureOurs());
            floor.push_back(MeasureFloor());
            if (turn % 2 == 1) ours.push_back(MeasureOurs());
            session.Pump();
        }
        CHqBaseApp::DeleteInstance();
        AfxSetResourceHandle(nullptr);
        FreeLibrary(texts);
    }
    FreeWebHandlePool();
    SetDataHost(nullptr);
    web.Stop();
    server.Stop();
    std::error_code ec;
    std::filesystem::remove_all(data, ec);
    const std::string name = "passive monitors, multiple add of 1,000 and their save";
    tarvex_bench::SetGoal(name, "direct AddMonitor calls", 2.0, true);
    tarvex_bench::PrintComparison(name, ours, "ms", "direct AddMonitor calls", floor, "ms");
    return tarvex_bench::CheckStatus(check);
}
