// A skinned combo box of 10,000 items on the headless desktop, against the goals a user
// notices, printed in the comparison format against the goal itself ("<case>: ours <ms> ms,
// goal <ms> ms, ratio <ours/goal>, goal <= 1.00"):
// - fill: 10,000 items added one by one (AddString), each measured as it comes;
// - open: a click on the drop button until the desktop is idle, the open list painted;
// - filter keystroke: one more character typed into the edit of a filtering combo until the
//   narrowed list is painted (the master list is 10,000 items);
// - memory: the process's resident growth from before the combo to the combo filled and
//   opened, in a child process of its own.
// Qt 5's QComboBox doing the same is measured by skin_lists_bench under the same case names.
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "bench_compare.h"
#include "platform/common_controls.h"
#include "platform/display.h"
#include "platform/edit_ctrl.h"
#include "platform/list_controls.h"
#include "platform/paths.h"
#include "skin/controls/ds_combo_box.h"
#include "skin/controls/ds_list_box_wnd.h"
#include "skin/controls/ds_window_classes.h"
#include "skin/engine/alpha_table.h"
#include "skin/image/image_library.h"
#include "skin/resources/app_folders.h"
#include "skin/resources/skin_store.h"
#include "skin_session.h"

namespace {

using Clock = tarvex_bench::SkinClock;
using tarvex_bench::MillisecondsSince;
constexpr int kItems = 10000;

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// Resident set size in MB.
double ResidentMb() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / 1048576.0;
}

// The skin started as a program starts it, on a headless desktop.
struct SkinSession : tarvex_bench::SkinSession {
    SkinSession() : tarvex_bench::SkinSession("skin_combo_bench", 800, 600) {}

    void ClickButton(CDSComboBox& combo) {
        RECT b = combo.GetButtonRect();
        POINT p{(b.left + b.right) / 2, (b.top + b.bottom) / 2};
        ::ClientToScreen(combo.m_hWnd, &p);
        display->Click(p.x, p.y);
        Pump();
    }
};

std::string ItemText(int i) {
    static const char* const kWords[] = {"router", "switch", "server", "printer", "firewall"};
    return std::string(kWords[i % 5]) + "-" + std::to_string(i);
}

struct Host {
    CWnd parent;
    std::unique_ptr<CDSComboBox> combo;
    Host() {
        parent.CreateEx(0, nullptr, "combo", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 20, 20, 400,
                        200, nullptr, nullptr);
    }
    ~Host() {
        if (combo && combo->m_hWnd) combo->DestroyWindow();
        combo.reset();
        parent.DestroyWindow();
    }
    void Make(int filter) {
        combo = std::make_unique<CDSComboBox>();
        combo->m_bFilter = filter;
        combo->Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWN, CRect(20, 20, 320, 42), &parent, 31);
    }
    void Fill() {
        for (int i = 0; i < kItems; ++i) combo->AddString(ItemText(i).c_str());
    }
};

// The combo filled and opened in a child process: the resident growth in MB, or -1.
double MemoryInChild() {
    int fds[2];
    if (::pipe(fds) != 0) return -1;
    const pid_t pid = ::fork();
    if (pid < 0) return -1;
    if (pid == 0) {
        ::close(fds[0]);
        double grown = -1;
        {
            SkinSession session;
            Host host;
            session.Pump();
            const double before = ResidentMb();
            host.Make(1);
            host.Fill();
            session.ClickButton(*host.combo);
            grown = host.combo->IsDroppedDown() ? ResidentMb() - before : -1;
        }
        [[maybe_unused]] auto n = ::write(fds[1], &grown, sizeof grown);
        ::_exit(0);
    }
    ::close(fds[1]);
    double grown = -1;
    if (::read(fds[0], &grown, sizeof grown) != sizeof grown) grown = -1;
    ::close(fds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    return grown;
}

}  // namespace

int main(int argc, char** argv) {
    const bool check = tarvex_bench::TakeCheckFlag(&argc, argv);
    tarvex_bench::SetGoal("combo_10k_fill", "goal", 1.0, true);
    tarvex_bench::SetGoal("combo_10k_open", "goal", 1.0, true);
    tarvex_bench::SetGoal("combo_10k_filter_keystroke", "goal", 1.0, true);
    tarvex_bench::SetGoal("combo_10k_memory", "goal", 1.0, true);

    const double memory = MemoryInChild();
    if (memory < 0) {
        std::fprintf(stderr, "skin_combo_bench: the memory run failed\n");
        return 2;
    }
    std::vector<double> fill, open, filter;
    {
        SkinSession session;
        for (int run = 0; run < 5; ++run) {
            Host host;
            host.Make(0);
            session.Pump();
            const auto start = Clock::now();
            host.Fill();
            fill.push_back(MillisecondsSince(start));
        }
        Host host;
        host.Make(1);
        host.Fill();
        session.Pump();
        CDSComboBox& combo = *host.combo;
        for (int run = 0; run < 9; ++run) {
            const auto start = Clock::now();
            session.ClickButton(combo);
            open.push_back(MillisecondsSince(start));
            if (!combo.IsDroppedDown()) {
                std::fprintf(stderr, "skin_combo_bench: the drop-down did not open\n");
                return 2;
            }
            combo.GetDropDown()->ClosePopUp(FALSE);
            session.Pump();
        }
        // Typing "r": every item has one; then "o": routers and others narrow it further.
        combo.GetEdit()->SetFocus();
        session.Pump();
        for (int run = 0; run < 9; ++run) {
            session.display->PressKey('R');
            session.Pump();
            const auto start = Clock::now();
            session.display->PressKey('O');
            session.Pump();
            filter.push_back(MillisecondsSince(start));
            if (!combo.IsDroppedDown() || combo.GetCount() == 0 || combo.GetCount() == kItems) {
                std::fprintf(stderr, "skin_combo_bench: the filter did not narrow the list\n");
                return 2;
            }
            session.display->PressKey(VK_BACK);
            session.display->PressKey(VK_BACK);
            session.Pump();
        }
    }
    tarvex_bench::PrintComparison("combo_10k_fill", Median(fill), "ms", "goal", 200, "ms");
    tarvex_bench::PrintComparison("combo_10k_open", Median(open), "ms", "goal", 16, "ms");
    tarvex_bench::PrintComparison("combo_10k_filter_keystroke", Median(filter), "ms", "goal", 16,
                                  "ms");
    tarvex_bench::PrintComparison("combo_10k_memory", memory, "MB", "goal", 64, "MB");
    return tarvex_bench::CheckStatus(check);
}
