// The batch command results window (CNetConfigShellDlg) over a run on 10k devices with 5
// commands each, on a 1920 x 1080 headless desktop, against the 16 ms frame budget:
//   answer   one device's answer (five commands with their outputs) put into the tree and the
//            tree drawn, as the window does while the worker waits on it: the median of the
//            first 100 answers and of the last 100 of the run, so an answer's cost that grows
//            with the tree shows as the two apart;
//   repaint  one more frame of the full tree, every run, device and command open, in the middle
//            (median of 20);
//   scroll   from the middle, a page down by the vertical bar and a frame (median of 20 steps).
// Five turns, each a fresh window filled again; medians and spreads of the turns, ratios
// ours/budget (times: lower is better). Wall time. An argument gives another device count.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench_compare.h"
#include "bench_timing.h"
#include "console/core/hq_base_app.h"
#include "console/core/resource_ini.h"
#include "console/netconfig/net_config_shell_dlg.h"
#include "skin/controls/ds_paint_target.h"
#include "skin_session.h"

class CHqBaseAppTestAccess {
public:
    static void SetTextTable(CHqBaseApp& app, CResourceIni* table) { app.m_pTextTable = table; }
};

namespace {

using tarvex_bench::MillisecondsSince;
using Clock = tarvex_bench::SkinClock;

constexpr double kFrameBudgetMs = 16.0;
constexpr int kTurns = 5;
constexpr int kFrames = 20;
constexpr int kEdge = 100;  // answers timed at the start and at the end of the run
constexpr int kCommands = 5;

// What the window reads of its batch dialog: the last answer, one run of `devices` devices.
class BenchOwner : public CNetConfigShellDlg::ResultOwner {
public:
    std::string reply;
    int answers = 0;
    bool starting = true;
    std::string GetLastReply() const override { return reply; }
    int GetRunNumber() const override { return 1; }
    int GetAnswerCount() const override { return answers; }
    bool IsRunStarting() const override { return starting; }
    void ClearRunStarting() override { starting = false; }
};

// A switch's answer to five show commands: each command, its output, "~~~", then the prompt.
std::string Answer(int device) {
    static const char* const kCommandsShown[kCommands] = {
        "show clock", "show version", "show interfaces status", "show vlan brief", "show ntp"};
    std::string text;
    for (int c = 0; c < kCommands; ++c) {
        text += kCommandsShown[c];
        text += "\r\n";
        text += "sw" + std::to_string(device) + " " + kCommandsShown[c] + " line 1\r\n";
        if (c % 2 == 1) text += "Gi1/0/" + std::to_string(device % 48 + 1) + " connected\r\n";
        text += "~~~";
    }
    text += "sw" + std::to_string(device) + "#";
    return text;
}

void Expect(bool done, const std::string& what) {
    if (done) return;
    std::fprintf(stderr, "console_netconfig_results_bench: %s\n", what.c_str());
    tarvex_bench::Misses().push_back(what);
}

struct Times {
    double firstAnswers = 0, lastAnswers = 0, repaint = 0, scroll = 0;
};

Times Measure(tarvex_bench::SkinSession& session, int devices) {
    Times t;
    BenchOwner owner;
    CNetConfigShellDlg dialog(owner);
    CWnd host;
    host.CreateEx(0, nullptr, "results host", WS_POPUP | WS_VISIBLE, 0, 0, 1920, 1080, nullptr,
                  nullptr);
    Expect(dialog.CreateWindowFor(&host), "the results window was made");
    dialog.MoveWindow(0, 0, 1920, 1080, FALSE);
    dialog.ShowWindow(SW_SHOW);
    CDPTreeCtrl& tree = dialog.Tree();
    CRect client;
    dialog.GetClientRect(&client);
    tree.MoveWindow(0, 0, client.Width(), client.Height(), FALSE);
    session.Pump();
    std::vector<double> first, last;
    for (int d = 0; d < devices; ++d) {
        owner.reply = Answer(d);
        ++owner.answers;
        const std::string name = "device-" + std::to_string(d);
        const auto start = Clock::now();
        dialog.AddResult(name, devices);
        skin::DrawControlNow(&tree);
        const double ms = MillisecondsSince(start);
        if (d < kEdge) first.push_back(ms);
        if (d >= devices - kEdge) last.push_back(ms);
    }
    session.Pump();
    t.firstAnswers = tarvex_bench::SpreadOf(first).median;
    t.lastAnswers = tarvex_bench::SpreadOf(last).median;
    Expect(dialog.GetLogLines().size() == static_cast<size_t>(2 + devices * (1 + 2 * kCommands)),
           "every device and command is in the results");
    // Every device and command open, then to the middle.
    tree.Expand(nullptr, 3);
    tree.RecalcLayout();
    const int range = tree.VerticalBar().m_nMax;
    tree.VerticalBar().SetScrollPos(range / 2, FALSE);
    tree.SendMessage(WM_VSCROLL, SB_THUMBPOSITION, 0);
    session.Pump();
    std::vector<double> repaints, scrolls;
    for (int i = 0; i < kFrames; ++i) {
        const auto start = Clock::now();
        skin::DrawControlNow(&tree);
        repaints.push_back(MillisecondsSince(start));
    }
    const int before = tree.VerticalBar().m_nPos;
    for (int i = 0; i < kFrames; ++i) {
        const auto start = Clock::now();
        tree.SendMessage(WM_VSCROLL, SB_PAGEDOWN, 0);
        skin::DrawControlNow(&tree);
        scrolls.push_back(MillisecondsSince(start));
    }
    Expect(tree.VerticalBar().m_nPos > before && before > 0,
           "the tree scrolled down from its middle");
    t.repaint = tarvex_bench::SpreadOf(repaints).median;
    t.scroll = tarvex_bench::SpreadOf(scrolls).median;
    dialog.DestroyWindow();
    host.DestroyWindow();
    session.Pump();
    return t;
}

}  // namespace

int main(int argc, char** argv) {
    const bool check = tarvex_bench::TakeCheckFlag(&argc, argv);
    const int devices = argc > 1 && std::atoi(argv[1]) > kEdge ? std::atoi(argv[1]) : 10000;
    std::vector<Times> all;
    {
        tarvex_bench::SkinSession session("console_netconfig_results_bench", 1920, 1080);
        auto* table = new CResourceIni;  // the application's from here on
        if (!table->LoadTextModule()) {
            std::fprintf(stderr, "console_netconfig_results_bench: no text module\n");
            return 2;
        }
        AfxSetResourceHandle(table->m_hTextModule);
        CHqBaseAppTestAccess::SetTextTable(*CHqBaseApp::GetInstance(), table);
        for (int turn = 0; turn < kTurns; ++turn) all.push_back(Measure(session, devices));
        CHqBaseApp::DeleteInstance();
        AfxSetResourceHandle(nullptr);
    }
    auto pick = [&all](double Times::*member) {
        std::vector<double> out;
        for (const Times& t : all) out.push_back(t.*member);
        return out;
    };
    const std::string size = std::to_string(devices / 1000) + "k devices x 5 commands";
    tarvex_bench::PrintAgainstBudget("netconfig results, an answer at the run's start, " + size,
                                     pick(&Times::firstAnswers), "ms", "budget", kFrameBudgetMs);
    tarvex_bench::PrintAgainstBudget("netconfig results, an answer at the run's end, " + size,
                                     pick(&Times::lastAnswers), "ms", "budget", kFrameBudgetMs);
    tarvex_bench::PrintAgainstBudget("netconfig results repaint, " + size, pick(&Times::repaint),
                                     "ms", "budget", kFrameBudgetMs);
    tarvex_bench::PrintAgainstBudget("netconfig results page down, " + size, pick(&Times::scroll),
                                     "ms", "budget", kFrameBudgetMs);
    return tarvex_bench::CheckStatus(check);
}
