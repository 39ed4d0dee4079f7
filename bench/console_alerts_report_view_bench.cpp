// The fault report as the report page shows it, on a 1920 x 1080 desktop: a report of one
// category with 5,000 fault events written from the templates and shown by the HTML view. The
// first frame (the page read, laid out and drawn) and each page-down frame against the 16 ms
// budget, in turns. A long page shows its start first and is read whole when the queue gets to
// it: how long that takes after the first frame is printed beside, with no goal. The first
// frame must show as the page read whole does, pixel for pixel (outside the timed parts).
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "bench_compare.h"
#include "browser/browser.h"
#include "console/alerts/device_fault.h"
#include "console/alerts/fault.h"
#include "console/alerts/fault_data.h"
#include "console/alerts/fault_static_data.h"
#include "platform/display.h"
#include "platform/gdi.h"
#include "platform/paths.h"
#include "platform/window.h"

namespace {

namespace fs = std::filesystem;

// Builds a synthetic fault report on disk, loads it in a browser window on a headless desktop and
// times what a reader would wait for. Run writes the page once, then in each turn blanks the view,
// times the first frame, drains the message queue, compares the pictures and pages down. The order
// matters: the first picture must be taken before the queue is pumped, since pumping lets the rest
// of the page be read. A failed check ends the turns and suppresses the figures, and main records
// it as a miss.
constexpr int kEvents = 5000;
constexpr int kTurns = 5;
constexpr int kScrollSteps = 40;
constexpr double kFrameBudgetMs = 16.0;

double Since(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
}

// The report's page of 5,000 events of 100 devices, written as a build writes it.
bool WriteReport(const fs::path& folder) {
    // The templates are laid out below a private program folder, and that folder is set before
    // WriteIndexPage runs, so the report does not depend on an installed program.
    const fs::path program = folder / "program";
    const fs::path templates = program / "Report" / "faultreport";
    fs::create_directories(templates);
    for (const char* page : {"faultreport.htm", "faultcategory.htm"})
        fs::copy_file(fs::path(TARVEX_BENCH_SOURCE_DIR) / "console/alerts/faultreport" / page,
                      templates / page, fs::copy_options::overwrite_existing);
    tarvex::set_program_folder(program.string() + "/");
    alerts::CFaultStaticData data;
    data.m_nInteractive = 1;
    data.m_pDefinition = std::make_unique<alerts::CFaultData>();
    data.m_pDefinition->m_strLabel = "Daily faults";
    data.m_begin = vorn::TimeFace(2026, 12, 29, 0, 0, 0);
    data.m_end = vorn::TimeFace(2026, 12, 30, 0, 0, 0);
    auto fault = std::make_unique<alerts::CFault>();
    fault->m_pCategory = std::make_unique<alerts::CFaultCategory>();
    fault->m_pCategory->m_nCategoryId = 1;
    fault->m_pCategory->m_strLabel = "Servers";
    for (int d = 0; d < 100; ++d) {
        auto device = std::make_unique<alerts::CDeviceFault>();
        device->m_strDeviceName = "server-" + std::to_string(d);
        device->m_strTargetAddress = "10.0." + std::to_string(d / 250) + "." + std::to_string(d);
        // Event i goes to device i % 100, so each device gets 5000 / 100 = 50 events, and the
        // count stated here agrees with the list filled below.
        device->m_nFaultCount = kEvents / 100;
        device->m_nFaultMinutes = 7 * kEvents / 100;
        fault->m_devices["1.SD." + std::to_string(d)] = std::move(device);
    }
    for (int i = 0; i < kEvents; ++i) {
        alerts::CErrorEvent event;
        event.m_strDeviceName = "server-" + std::to_string(i % 100);
        event.m_strMonitorName = "Ping " + std::to_string(i % 10);
        event.m_strRemark = "packet loss above 50% for " + std::to_string(i % 60) + " s";
        event.m_strDeviceTargetAddress = "10.0.0." + std::to_string(i % 100);
        event.m_nState = i % 2 == 0 ? 3 : 4;
        // Start offsets run from 0 to 4999 * 17 = 84,983, in rising order; durations cycle through
        // 420 to 1,319.
        event.m_start = data.m_begin + vorn::TimeSegment(i * 17);
        event.m_duration = vorn::TimeSegment(420 + i % 900);
        fault->m_lstErrorEvents.push_back(event);
    }
    fault->m_nFaultCount = kEvents;
    fault->m_nFaultMinutes = 7 * kEvents;
    data.m_nFaultCountTotal = kEvents;
    data.m_nFaultMinutesTotal = 7 * kEvents;
    // The list takes over the fault and leaves the local pointer null, so its counts have to be
    // set before this.
    data.m_categories.push_back(std::move(fault));
    std::string page;
    if (!data.WriteIndexPage(page)) return false;
    // Binary mode keeps the page's bytes as they were built, with no line-end translation.
    std::ofstream(folder / "index.html", std::ios::binary) << page;
    return true;
}

// The view's client area as the screen shows it.
std::vector<std::uint32_t> ClientPixels(tarvex::display::HeadlessDisplay& display, HWND view) {
    // The size must match the display made in Run: one 32-bit value per pixel, rows of 1920
    // without padding.
    std::vector<std::uint32_t> screen(1920 * 1080);
    GetBitmapBits(display.Compose(), static_cast<LONG>(screen.size() * 4), screen.data());
    RECT client{};
    ::GetClientRect(view, &client);
    std::vector<std::uint32_t> area;
    // Client coordinates serve as screen coordinates because the view is a popup placed at 0, 0.
    // Row y starts at y * 1920, so row 2 starts at 3840, and only client.right pixels of it are
    // kept.
    for (int y = 0; y < client.bottom; ++y)
        area.insert(area.end(), screen.begin() + y * 1920,
                    screen.begin() + y * 1920 + client.right);
    return area;
}

void Against(const std::string& name, const std::vector<double>& ours) {
    tarvex_bench::SetGoal(name, "budget", 1.0, true);
    // The budget is passed as a series as long as the measured one, with the same 16 ms in each
    // place, so that a fixed limit fits a comparison of two sides.
    tarvex_bench::PrintComparison(name, ours, "ms", "budget",
                                  std::vector<double>(ours.size(), kFrameBudgetMs), "ms");
}

bool Run() {
    const fs::path folder = fs::temp_directory_path() /
                            ("console_alerts_report_view_bench-" + std::to_string(::getpid()));
    // Clears what an earlier process with the same id may have left behind.
    fs::remove_all(folder);
    fs::create_directories(folder);
    // On failure the turn loop is skipped, but the window and the folder are still cleaned up
    // below.
    bool ok = WriteReport(folder);
    tarvex::display::HeadlessDisplay display(1920, 1080);
    RegisterBrowserWindowClass();
    const HWND view = ::CreateWindowEx(0, kBrowserWindowClass, "", WS_POPUP | WS_VISIBLE, 0, 0,
                                       1920, 1080, nullptr, nullptr, nullptr, nullptr);
    std::vector<double> first, scroll, worst, rest;
    const std::string index = (folder / "index.html").string();
    for (int turn = 0; ok && turn < kTurns; ++turn) {
        // Going to a blank page and emptying the queue gives each turn the same start, with no
        // work left over from the turn before.
        BrowserNavigate(view, "about:blank");
        ::UpdateWindow(view);
        display.PumpUntilIdle();
        auto start = std::chrono::steady_clock::now();
        // UpdateWindow paints at once instead of waiting for the queue, so the time covers loading
        // and drawing but not the reading that is still queued.
        ok = BrowserNavigate(view, index);
        ::UpdateWindow(view);
        first.push_back(Since(start));
        const std::vector<std::uint32_t> firstPicture = ClientPixels(display, view);
        // The clock restarts after the pixels are fetched, which keeps that copy out of both
        // figures.
        start = std::chrono::steady_clock::now();
        display.PumpUntilIdle();
        rest.push_back(Since(start));
        if (ClientPixels(display, view) != firstPicture) {
            std::fprintf(stderr,
                         "console_alerts_report_view_bench: the first frame differs from "
                         "the page read whole\n");
            ok = false;
        }
        // Every event a row of cells of its own.
        if (BrowserFindElements(view, "table.grid td").size() < static_cast<std::size_t>(kEvents)) {
            std::fprintf(stderr, "console_alerts_report_view_bench: %zu cells for %d events\n",
                         BrowserFindElements(view, "table.grid td").size(), kEvents);
            ok = false;
        }
        std::vector<double> steps;
        for (int step = 0; step < kScrollSteps; ++step) {
            // Sending the key calls the window procedure directly, and UpdateWindow forces the
            // paint, so each step times one complete frame.
            start = std::chrono::steady_clock::now();
            ::SendMessage(view, WM_KEYDOWN, VK_NEXT, 0);
            ::UpdateWindow(view);
            steps.push_back(Since(start));
        }
        // A view that never moved would have timed repaints of the same place, so the run fails.
        if (BrowserScrollY(view) <= 0) ok = false;
        std::sort(steps.begin(), steps.end());
        // With 40 sorted steps this is index 20, the upper of the two middle values; the last one
        // is the slowest frame.
        scroll.push_back(steps[steps.size() / 2]);
        worst.push_back(steps.back());
    }
    ::DestroyWindow(view);
    display.PumpUntilIdle();
    std::error_code ec;
    // The error_code overload does not throw on a file system error, so a folder that cannot be
    // removed does not spoil the run.
    fs::remove_all(folder, ec);
    if (!ok) return false;
    Against("report view first frame, 5k events, 1920x1080", first);
    Against("report view page-down frame (median), 5k events", scroll);
    Against("report view page-down frame (slowest), 5k events", worst);
    // The remaining read time goes past Against, so it is printed without being held to the
    // budget.
    const tarvex_bench::Spread whole = tarvex_bench::SpreadOf(rest);
    std::printf(
        "report view rest of the page read after the first frame: %.0f ms (%.0f-%.0f), "
        "no goal\n",
        whole.median, whole.min, whole.max);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    const bool check = tarvex_bench::TakeCheckFlag(&argc, argv);
    // The failure joins the list of misses before CheckStatus works out the exit status.
    if (!Run()) tarvex_bench::Misses().push_back("the report view at 5k events");
    return tarvex_bench::CheckStatus(check);
}
