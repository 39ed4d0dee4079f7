// The configuration comparison (the version tab's and the file panel's compare dialogs) over two
// generated running configurations of 5k and 50k lines with scattered changes (about one line in
// 40 changed, one in 300 removed, one in 350 added), on a 1920 x 1080 headless desktop, against
// GNU diff --minimal on the same two files:
//   compare  LineDiff's CompareText of the two texts, ShowDiffColored into the two gutter panes
//            (emptied before, untimed), and both panes drawn once: the comparison on screen;
//   repaint  one more frame of both panes at the top and in the middle of the text (median of
//            20 each), against the 16 ms frame budget;
//   scroll   from the middle, a page down by the left pane's bar (the partner follows) and a
//            frame of both panes (median of 20 steps), against the budget.
// Peer: `diff --minimal a b` with its output discarded, a process of its own: the median time of
// an empty run (two empty files) is taken off each run, so process start-up does not count.
// GNU diff reads its files, ours its texts in memory. The repaint and the scroll are also
// measured against Qt 5's QPlainTextEdit holding the same lines in the same colours on the
// offscreen platform (console_netconfig_compare_peer.cpp), frames of both panes the same way.
// In turns, five turns, the side that starts a turn alternating; medians, spreads and the ratios
// of the times (ours/peer, lower is better) are printed. Wall time throughout. Arguments: the
// line counts to compare instead (say "5000").
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "bench_compare.h"
#include "bench_timing.h"
#include "console/netconfig/rich_edit_ctrl_ex.h"
#include "console/netconfig/show_diff_colored.h"
#include "console_netconfig_compare_peer.h"
#include "linediff.h"
#include "platform/rich_edit.h"
#include "skin_session.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using tarvex_bench::MillisecondsSince;
using Clock = tarvex_bench::SkinClock;

constexpr double kFrameBudgetMs = 16.0;
constexpr int kTurns = 5;
constexpr int kRepaints = 20;
constexpr int kPaneWidth = 950;
constexpr int kPaneHeight = 1040;

fs::path TempFolder() {
    return fs::temp_directory_path() /
           ("tarvex-console_netconfig_compare_bench-" + std::to_string(::getpid()));
}

struct ConfigPair {
    std::string first, second;
    fs::path firstFile, secondFile;
};

// A switch's running configuration of about `lines` lines: interface blocks with a description,
// a VLAN, an address and a state, then a changed copy: some lines edited, removed or added.
ConfigPair MakeConfigs(int lines, const std::string& tag) {
    std::mt19937 rng(static_cast<unsigned>(lines));
    std::vector<std::string> text;
    text.push_back("hostname core-sw" + std::to_string(lines));
    for (int port = 0; static_cast<int>(text.size()) < lines; ++port) {
        text.push_back("interface GigabitEthernet" + std::to_string(port / 48 + 1) + "/0/" +
                       std::to_string(port % 48 + 1));
        text.push_back(" description access port " + std::to_string(rng() % 1000));
        text.push_back(" switchport access vlan " + std::to_string(rng() % 4000 + 1));
        text.push_back(" ip address 10." + std::to_string(port / 250 % 250) + "." +
                       std::to_string(port % 250) + ".1 255.255.255.0");
        text.push_back(rng() % 5 == 0 ? " shutdown" : " no shutdown");
        text.push_back("!");
    }
    text.resize(static_cast<size_t>(lines));
    ConfigPair pair;
    for (size_t i = 0; i < text.size(); ++i) {
        pair.first += text[i] + "\n";
        if (i % 300 == 150) continue;  // removed
        if (i % 40 == 17)
            pair.second += text[i] + " secondary\n";  // changed
        else
            pair.second += text[i] + "\n";
        if (i % 350 == 200) pair.second += " ntp server 10.0.0." + std::to_string(i % 250) + "\n";
    }
    fs::create_directories(TempFolder());
    pair.firstFile = TempFolder() / ("a" + tag);
    pair.secondFile = TempFolder() / ("b" + tag);
    std::ofstream(pair.firstFile, std::ios::binary) << pair.first;
    std::ofstream(pair.secondFile, std::ios::binary) << pair.second;
    return pair;
}

// Runs GNU diff --minimal on the two files, its output discarded; false when it could not run.
bool RunDiff(const ConfigPair& pair) {
    std::string a = pair.firstFile.string(), b = pair.secondFile.string();
    std::string program = "diff", minimal = "--minimal";
    char* argv[] = {program.data(), minimal.data(), a.data(), b.data(), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const bool ok = posix_spawnp(&pid, "diff", &actions, nullptr, argv, environ) == 0;
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    if (ok) ::waitpid(pid, &status, 0);
    // diff exits 0 for equal files and 1 for differing ones.
    return ok && WIFEXITED(status) && WEXITSTATUS(status) <= 1;
}

void Expect(bool done, const std::string& what) {
    if (done) return;
    std::fprintf(stderr, "console_netconfig_compare_bench: %s\n", what.c_str());
    tarvex_bench::Misses().push_back(what);
}

class Panes {
public:
    explicit Panes(tarvex_bench::SkinSession& session) : m_session(session) {
        for (int i = 0; i < 2; ++i) {
            HWND pane =
                ::CreateWindowEx(0, RICHEDIT_CLASSA, "",
                                 WS_POPUP | WS_VISIBLE | WS_BORDER | WS_VSCROLL | WS_HSCROLL |
                                     ES_MULTILINE | ES_AUTOVSCROLL | ES_READONLY,
                                 10 + (kPaneWidth + 10) * i, 20, kPaneWidth, kPaneHeight, nullptr,
                                 nullptr, nullptr, nullptr);
            ::SendMessage(pane, WM_SETFONT,
                          reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)), TRUE);
            Pane(i).SubclassWindow(pane);
        }
        m_left.SetPartner(&m_right);
        m_right.SetPartner(&m_left);
        session.Pump();
    }
    ~Panes() {
        for (CRichEditCtrlEx* pane : {&m_left, &m_right})
            if (::IsWindow(pane->m_hWnd)) pane->DestroyWindow();
        m_session.Pump();
    }
    CRichEditCtrlEx& Pane(int i) { return i == 0 ? m_left : m_right; }
    void Empty() {
        m_left.SetPaneText("");
        m_right.SetPaneText("");
        m_session.Pump();
    }
    // Both panes drawn now.
    void Frame() {
        for (CRichEditCtrlEx* pane : {&m_left, &m_right}) {
            ::InvalidateRect(pane->m_hWnd, nullptr, FALSE);
            ::UpdateWindow(pane->m_hWnd);
        }
    }
    double Compare(const ConfigPair& pair) {
        Empty();
        const auto start = Clock::now();
        LineLists lists;
        CompareText(pair.first.c_str(), static_cast<int32_t>(pair.first.size()),
                    pair.second.c_str(), static_cast<int32_t>(pair.second.size()), &lists);
        ShowDiffColored(m_left, m_right, lists, CRichEditCtrlEx::kDefaultColour);
        Frame();
        const double ms = MillisecondsSince(start);
        m_session.Pump();
        return ms;
    }
    double Repaint() {
        std::vector<double> ms;
        for (int i = 0; i < kRepaints; ++i) {
            const auto start = Clock::now();
            Frame();
            ms.push_back(MillisecondsSince(start));
        }
        return tarvex_bench::SpreadOf(ms).median;
    }
    // Both panes scrolled by the left one's bar to the line.
    void ScrollTo(int line) {
        m_left.SendMessage(WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, line), 0);
        m_session.Pump();
    }
    // The median of `steps` pages down by the left pane's bar, each with a frame of both panes.
    double ScrollPages(int steps) {
        std::vector<double> ms;
        for (int i = 0; i < steps; ++i) {
            const auto start = Clock::now();
            m_left.SendMessage(WM_VSCROLL, SB_PAGEDOWN, 0);
            Frame();
            ms.push_back(MillisecondsSince(start));
        }
        m_session.Pump();
        return tarvex_bench::SpreadOf(ms).median;
    }
    // The pane's lines as it shows them, each in the colour of its first byte (a line is one
    // colour), for the peer.
    std::vector<netconfig_compare_peer::Line> Lines(int i) {
        CRichEditCtrlEx& pane = Pane(i);
        const int length = pane.GetWindowTextLength();
        std::string text(static_cast<size_t>(length) + 1, '\0');
        pane.GetWindowText(text.data(), length + 1);
        text.resize(static_cast<size_t>(length));
        std::vector<netconfig_compare_peer::Line> lines;
        for (size_t from = 0;;) {
            const size_t end = std::min(text.find("\r\n", from), text.size());
            netconfig_compare_peer::Line line;
            line.text = text.substr(from, end - from);
            if (end > from) {
                pane.SetSel(static_cast<long>(from), static_cast<long>(from + 1));
                CHARFORMAT format{};
                format.cbSize = sizeof format;
                pane.GetSelectionCharFormat(format);
                line.automatic = (format.dwEffects & CFE_AUTOCOLOR) != 0;
                const COLORREF c = format.crTextColor;
                line.rgb = (static_cast<unsigned>(GetRValue(c)) << 16) |
                           (static_cast<unsigned>(GetGValue(c)) << 8) | GetBValue(c);
            }
            lines.push_back(std::move(line));
            if (end >= text.size()) break;
            from = end + 2;
        }
        pane.SetSel(0, 0);
        return lines;
    }

private:
    tarvex_bench::SkinSession& m_session;
    CRichEditCtrlEx m_left;
    CRichEditCtrlEx m_right;
};

// One run of GNU diff: its whole wall time, and that time less the start-up.
void DiffMs(const ConfigPair& pair, double startupMs, bool& ran, std::vector<double>& whole,
            std::vector<double>& lessStartup) {
    const auto start = Clock::now();
    ran = RunDiff(pair) && ran;
    whole.push_back(MillisecondsSince(start));
    lessStartup.push_back(std::max(whole.back() - startupMs, 1e-3));
}

}  // namespace

int main(int argc, char** argv) {
    const bool check = tarvex_bench::TakeCheckFlag(&argc, argv);
    if (!netconfig_compare_peer::Start()) {
        std::fprintf(stderr, "console_netconfig_compare_bench: Qt did not start\n");
        return 2;
    }
    {
        tarvex_bench::SkinSession session("console_netconfig_compare_bench", 1920, 1080);
        Panes panes(session);
        const ConfigPair empty = MakeConfigs(0, "0");
        bool ran = true;
        std::vector<double> startups;
        for (int i = 0; i < 21; ++i) {
            const auto start = Clock::now();
            ran = RunDiff(empty) && ran;
            startups.push_back(MillisecondsSince(start));
        }
        const double startupMs = tarvex_bench::SpreadOf(startups).median;
        // The sizes compared: the arguments' line counts, else 5k and 50k.
        std::vector<int> sizes;
        for (int i = 1; i < argc; ++i)
            if (std::atoi(argv[i]) > 0) sizes.push_back(std::atoi(argv[i]));
        if (sizes.empty()) sizes = {5000, 50000};
        for (int lines : sizes) {
            const ConfigPair pair = MakeConfigs(lines, std::to_string(lines));
            const std::string size = std::to_string(lines / 1000) + "k lines, scattered changes";
            std::vector<double> ours, diff, diffWhole, top, middle;
            for (int turn = 0; turn < kTurns; ++turn) {
                if (turn % 2 == 1) DiffMs(pair, startupMs, ran, diffWhole, diff);
                ours.push_back(panes.Compare(pair));
                if (turn % 2 == 0) DiffMs(pair, startupMs, ran, diffWhole, diff);
                panes.ScrollTo(0);
                top.push_back(panes.Repaint());
                panes.ScrollTo(panes.Pane(0).GetLineCount() / 2);
                middle.push_back(panes.Repaint());
            }
            // Every line of both texts is in its pane (the walk adds placeholders, never drops).
            const auto lineCount = [](const std::string& text) {
                return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
            };
            Expect(panes.Pane(0).GetLineCount() > lineCount(pair.first) &&
                       panes.Pane(1).GetLineCount() > lineCount(pair.second),
                   "the panes hold every line of both texts (" + size + ")");
            Expect(panes.Pane(0).GetFirstVisibleLine() > 0 &&
                       panes.Pane(0).GetFirstVisibleLine() == panes.Pane(1).GetFirstVisibleLine(),
                   "both panes scrolled to the middle together (" + size + ")");
            // Below a few thousand lines diff's own work is within its start-up's spread: the
            // whole run is printed too.
            tarvex_bench::PrintComparison("netconfig compare and show, " + size, ours, "ms",
                                          "diff --minimal less start-up", diff, "ms");
            tarvex_bench::PrintComparison("netconfig compare and show, " + size, ours, "ms",
                                          "diff --minimal whole run", diffWhole, "ms");
            for (const auto& [where, figures] :
                 {std::pair<const char*, std::vector<double>*>{"top", &top}, {"middle", &middle}}) {
                const std::string name =
                    std::string("netconfig compare panes repaint at the ") + where + ", " + size;
                // A frame of both panes must fit the frame budget.
                tarvex_bench::SetGoal(name, "budget", 1.0, true);
                tarvex_bench::PrintComparison(name, *figures, "ms", "budget",
                                              std::vector<double>(figures->size(), kFrameBudgetMs),
                                              "ms");
            }
            // The same lines in Qt's panes (filled untimed), then the repaint in the middle and
            // a page down at a time from there, ours and Qt's in turns.
            const std::vector<netconfig_compare_peer::Line> leftLines = panes.Lines(0),
                                                            rightLines = panes.Lines(1);
            netconfig_compare_peer::Panes* qt =
                netconfig_compare_peer::MakePanes(leftLines, rightLines, kPaneWidth, kPaneHeight);
            const int half = static_cast<int>(leftLines.size()) / 2;
            std::vector<double> ourRepaint, ourScroll, qtRepaint, qtScroll;
            const auto measureOurs = [&] {
                panes.ScrollTo(half);
                ourRepaint.push_back(panes.Repaint());
                ourScroll.push_back(panes.ScrollPages(kRepaints));
            };
            const auto measureQt = [&] {
                netconfig_compare_peer::ScrollTo(*qt, half);
                qtRepaint.push_back(netconfig_compare_peer::Repaint(*qt, kRepaints));
                qtScroll.push_back(netconfig_compare_peer::ScrollPages(*qt, kRepaints));
            };
            for (int turn = 0; turn < kTurns; ++turn) {
                if (turn % 2 == 0) measureOurs();
                measureQt();
                if (turn % 2 == 1) measureOurs();
            }
            // Both sides moved on by the same pages from the same line.
            Expect(panes.Pane(0).GetFirstVisibleLine() > half &&
                       netconfig_compare_peer::FirstVisibleLine(*qt) > half,
                   "both sides scrolled down from the middle (" + size + ")");
            netconfig_compare_peer::FreePanes(qt);
            tarvex_bench::PrintComparison("netconfig compare panes repaint in the middle, " + size,
                                          ourRepaint, "ms", "Qt 5 QPlainTextEdit", qtRepaint, "ms");
            const std::string scroll = "netconfig compare panes page down, " + size;
            tarvex_bench::PrintComparison(scroll, ourScroll, "ms", "Qt 5 QPlainTextEdit", qtScroll,
                                          "ms");
            // A page down with its frame must fit the frame budget.
            tarvex_bench::PrintAgainstBudget(scroll, ourScroll, "ms", "budget", kFrameBudgetMs);
        }
        Expect(ran, "diff --minimal ran on every turn");
        std::printf("diff --minimal start-up (empty run, median of 21): %.2f ms, taken off\n",
                    startupMs);
    }
    netconfig_compare_peer::Stop();
    std::error_code ec;
    fs::remove_all(TempFolder(), ec);
    return tarvex_bench::CheckStatus(check);
}
