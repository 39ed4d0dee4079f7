// The batch command dialog (CNetShellExcuteDlg) running a two-line script on 1,000 generated
// devices over the stand-in web service and data server of this process, against a bare loop
// of the same "ExcuteCmd" requests:
//   ours  the Execute button to the run's end: the dialog's worker sends each device's lines,
//         hands every answer to the dialog by a sent message, which puts it into the result
//         window's tree and moves the progress pane, all while the dialog's modal loop runs;
//   loop  one command object sending the same lines to the same devices one after the other,
//         each answer taken and dropped (SendConfigCommand, what the worker's channel calls).
// Each device has a command table of two entries, so every answer is two outputs. Five turns,
// the side that starts a turn alternating; wall time (both wait on the servers); ratios
// ours/loop (times: lower is better). An argument gives another device count.
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bench_compare.h"
#include "bench_timing.h"
#include "console/core/hq_base_app.h"
#include "console/core/notice_box.h"
#include "console/core/resource_ini.h"
#include "console/data/comm_obj.h"
#include "console/netconfig/net_shell_excute_dlg.h"
#include "datalane/datalane.h"
#include "fixture_standins.h"
#include "platform/dialog_manager.h"
#include "skin_session.h"
#include "standins/data_server.h"
#include "standins/web_service.h"

class CHqBaseAppTestAccess {
public:
    static void SetTextTable(CHqBaseApp& app, CResourceIni* table) { app.m_pTextTable = table; }
};

namespace {

namespace fs = std::filesystem;
using tarvex_bench::MillisecondsSince;
using Clock = tarvex_bench::SkinClock;

constexpr int kTurns = 5;
constexpr const char* kScript = "show clock\r\nshow version";

std::string DeviceId(int n) { return "1.SD." + std::to_string(1000 + n); }

void Expect(bool done, const std::string& what) {
    if (done) return;
    std::fprintf(stderr, "console_netconfig_batch_bench: %s\n", what.c_str());
    tarvex_bench::Misses().push_back(what);
}

// The generated devices in a data server, the web service in front of it.
struct Servers : tarvex_bench::FixtureStandins {
    explicit Servers(int devices) : FixtureStandins("tarvex-console_netconfig_batch_bench") {
        fs::create_directories(Dir() / "program");
        {
            std::ofstream out(Fixtures() / "10_devices.txt");
            for (int n = 0; n < devices; ++n) {
                const std::string id = DeviceId(n);
                out << "entity ZQSE " << id << "\nprop zqname text sw" << n
                    << "\nprop zqtype text 2\n"
                    << "entity ZQSE " << id << ".CommandTable.1\nprop zqcmd text show clock\n"
                    << "prop zqoutput text *08:00:00.000 UTC Thu Dec 31 2026\\r\\n\n"
                    << "entity ZQSE " << id << ".CommandTable.2\nprop zqcmd text show version\n"
                    << "prop zqoutput text Switch OS Software, Version 12.2(55)SE\\r\\nsw" << n
                    << " uptime is 41 weeks\\r\\n\n";
            }
        }
        ok = Start();
    }
    bool ok = false;
};

// Runs the dialog's steps whenever its modal loop is idle; then cancels it.
class ScriptOwner : public CWnd {
public:
    CNetShellExcuteDlg* dialog = nullptr;
    std::function<void(CNetShellExcuteDlg&)> step;

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == WM_ENTERIDLE && wParam == MSGF_DIALOGBOX && dialog != nullptr &&
            reinterpret_cast<HWND>(lParam) == dialog->m_hWnd) {
            if (step) {
                auto run = std::move(step);
                step = nullptr;
                run(*dialog);
            }
            if (::IsWindow(dialog->m_hWnd)) ::PostMessage(dialog->m_hWnd, WM_COMMAND, IDCANCEL, 0);
            return 0;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

// The dialog's run: Execute to the run's end.
double RunDialog(Servers& servers, int devices, int& answered) {
    CNetShellExcuteDlg dialog;
    dialog.SetProgramFolder((servers.Dir() / "program").string());
    dialog.SetServer("127.0.0.1", servers.WebPort(), "{console}");
    dialog.m_notice = [](const std::string& text) {
        std::fprintf(stderr, "console_netconfig_batch_bench: told \"%s\"\n", text.c_str());
    };
    dialog.m_pickDevices = [devices](std::map<std::string, std::string>& picked) {
        for (int n = 0; n < devices; ++n) picked[DeviceId(n)] = "sw" + std::to_string(n);
        return true;
    };
    double ms = 0;
    ScriptOwner owner;
    owner.CreateEx(0, nullptr, "owner", WS_POPUP, 0, 0, 800, 700, nullptr, nullptr);
    owner.dialog = &dialog;
    owner.step = [&](CNetShellExcuteDlg& d) {
        const auto click = [&d](UINT id) {
            d.SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                          reinterpret_cast<LPARAM>(::GetDlgItem(d.m_hWnd, static_cast<int>(id))));
        };
        click(CNetShellExcuteDlg::kAddDevices);
        d.SetDlgItemText(static_cast<int>(CNetShellExcuteDlg::kScriptEdit), kScript);
        const auto start = Clock::now();
        click(CNetShellExcuteDlg::kExecute);
        // The worker's sent messages are answered while the queue is looked at.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(5);
        MSG message;
        while (d.IsRunActive() && std::chrono::steady_clock::now() < deadline)
            ::PeekMessage(&message, nullptr, 0, 0, PM_NOREMOVE);
        while (::PeekMessage(&message, nullptr, 0, 0, PM_REMOVE)) ::DispatchMessage(&message);
        ms = MillisecondsSince(start);
        answered = d.GetAnswerCount() - 1;
    };
    dialog.m_pParentWnd = &owner;
    dialog.DoModal();
    owner.DestroyWindow();
    return ms;
}

// The bare loop: one command object, the same lines (last first, as the dialog sends them).
double RunLoop(Servers& servers, int devices, int& answered) {
    CCommObj command(SharedText("127.0.0.1"), servers.WebPort(), SharedText("{console}"));
    command.m_strServer = "127.0.0.1";
    const std::list<std::string> lines = {"show version", "show clock"};
    answered = 0;
    const auto start = Clock::now();
    for (int n = 0; n < devices; ++n) {
        if (!command.SendConfigCommand(lines, DeviceId(n), "300", "usecond", 0)) continue;
        std::string& result = command.Parts().m_commandTexts->m_strCommandResult;
        if (result.find("~~~") != std::string::npos) ++answered;
        result.clear();
    }
    return MillisecondsSince(start);
}

}  // namespace

int main(int argc, char** argv) {
    const bool check = tarvex_bench::TakeCheckFlag(&argc, argv);
    const int devices = argc > 1 && std::atoi(argv[1]) > 0 ? std::atoi(argv[1]) : 1000;
    std::vector<double> ours, loop;
    {
        tarvex_bench::SkinSession session("console_netconfig_batch_bench", 1920, 1080);
        auto* table = new CResourceIni;  // the application's from here on
        if (!table->LoadTextModule()) {
            std::fprintf(stderr, "console_netconfig_batch_bench: no text module\n");
            return 2;
        }
        AfxSetResourceHandle(table->m_hTextModule);
        CHqBaseAppTestAccess::SetTextTable(*CHqBaseApp::GetInstance(), table);
        SetNoticeBoxMode(NoticeBoxMode::kStandardError);
        Servers servers(devices);
        if (!servers.ok) return 2;
        int ourAnswers = 0, loopAnswers = 0;
        for (int turn = 0; turn < kTurns; ++turn) {
            if (turn % 2 == 1) loop.push_back(RunLoop(servers, devices, loopAnswers));
            ours.push_back(RunDialog(servers, devices, ourAnswers));
            session.Pump();
            if (turn % 2 == 0) loop.push_back(RunLoop(servers, devices, loopAnswers));
            Expect(ourAnswers == devices, "the dialog's run answered every device");
            Expect(loopAnswers == devices, "the loop answered every device");
        }
        CHqBaseApp::DeleteInstance();
        AfxSetResourceHandle(nullptr);
    }
    tarvex_bench::PrintComparison(
        "netconfig batch of a two-line script, " + std::to_string(devices) + " devices", ours, "ms",
        "bare ExcuteCmd loop", loop, "ms");
    return tarvex_bench::CheckStatus(check);
}
