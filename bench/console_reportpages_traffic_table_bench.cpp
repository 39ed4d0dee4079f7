// The history traffic page's data table (a CFlowListCtrl) at 10k and 100k slot rows of four
// interfaces (13 columns: the slot, then received, sent and their sum per interface; the two
// header rows on top), filled with the cells the page makes of a build (MakeTrafficDataTable)
// at 1920 x 690, the table's share of the page on a 1920 x 1080 screen: the fill with its first
// frame, then frames at the top, the middle and the end (the slowest of a repaint, a wheel notch,
// a page and a thumb drag, medians of seven) against the 16 ms budget and against Qt 5's
// QTableWidget given the same texts at the same size (skin_lists_peer.cpp). Then the traffic
// report definition list (page 125, CHqHistoryListView) of 10k and 100k definitions (label and
// remark) filled from its collection (2124) and framed the same way, against the same peer.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bench_compare.h"
#include "console/controls/flow_list_ctrl.h"
#include "console/reportpages/traffic/hq_history_list_view.h"
#include "console/reportpages/traffic/traffic_data_table.h"
#include "console/reports/traffic/traffic_report.h"
#include "console/reports/traffic/traffic_report_collection.h"
#include "platform/list_view.h"
#include "skin_lists_peer.h"
#include "skin_session.h"

namespace {

using tarvex_bench::MedianMs;
using tarvex_bench::MillisecondsSince;
using TableClock = tarvex_bench::SkinClock;

constexpr int kTableWidth = 1920;
constexpr int kTableHeight = 690;
constexpr int kTableInterfaces = 4;

// The cells of the table being measured, for the peer's text callback.
const TrafficDataTable* g_table = nullptr;

std::string TableCell(int row, int column) {
    if (g_table == nullptr || row < 0 || row >= static_cast<int>(g_table->cells.size()))
        return std::string();
    const std::vector<std::string>& cells = g_table->cells[static_cast<std::size_t>(row)];
    return column < static_cast<int>(cells.size()) ? cells[static_cast<std::size_t>(column)]
                                                   : std::string();
}

TrafficDataTable MakeTable(int rows, std::vector<std::unique_ptr<CTrafficMonitor>>& monitors) {
    TrafficTimeAxis axis;
    const std::int64_t begin = 1798761600;
    for (int i = 0; i <= rows; ++i) {
        axis.slotTimes.push_back(begin + i * 1800);
        axis.labels.push_back(vorn::TimeFace(begin + i * 1800).FormatPattern("%Y-%M-%D %H:%m:%S"));
    }
    std::vector<TrafficTableInterface> interfaces;
    for (int m = 0; m < kTableInterfaces; ++m) {
        auto monitor = std::make_unique<CTrafficMonitor>();
        for (int i = 0; i <= rows; ++i) {
            monitor->m_receiveAverages.push_back(400 + 300 * std::sin(i * 0.01 + m));
            monitor->m_sendAverages.push_back(-(200 + 150 * std::cos(i * 0.013 + m)));
        }
        interfaces.push_back({"core-sw01", "Port " + std::to_string(m + 1), monitor.get()});
        monitors.push_back(std::move(monitor));
    }
    return MakeTrafficDataTable(interfaces, axis, "Time", {"Received", "Sent", "Total"});
}

class TableHost : public CWnd {
public:
    BOOL Make() {
        return CreateEx(0, nullptr, "table", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0,
                        kTableWidth, kTableHeight, nullptr, nullptr);
    }
};

// The slowest frame kind at a place of the table (0 top, 0.5 middle, 1 end).
double TableFrameAt(tarvex_bench::SkinSession& s, CDSListCtrl& list, double fraction) {
    CDSScrollBar& bar = list.VertBar();
    auto thumbTo = [&](int pos) {
        bar.SetScrollPos(pos, FALSE);
        list.SendMessage(WM_VSCROLL, MAKEWPARAM(SB_THUMBTRACK, 0),
                         reinterpret_cast<LPARAM>(bar.m_hWnd));
        s.Pump();
    };
    const int low = bar.m_nMin, high = std::max(low, bar.m_nMax - bar.m_nPage);
    const int pos = low + static_cast<int>((high - low) * fraction);
    thumbTo(pos);
    const bool atEnd = fraction >= 1.0;
    int turn = 0;
    double worst = MedianMs(7, [&] {
        list.Redraw();
        s.Pump();
    });
    worst = std::max(worst, MedianMs(7, [&] {
                         const short delta =
                             static_cast<short>(((turn++ % 2 == 0) != atEnd) ? -120 : 120);
                         list.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(delta)),
                                          MAKELPARAM(kTableWidth / 2, kTableHeight / 2));
                         s.Pump();
                     }));
    worst = std::max(worst, MedianMs(7, [&] {
                         const UINT code = ((turn++ % 2 == 0) != atEnd) ? SB_PAGEDOWN : SB_PAGEUP;
                         list.SendMessage(WM_VSCROLL, MAKEWPARAM(code, 0),
                                          reinterpret_cast<LPARAM>(bar.m_hWnd));
                         s.Pump();
                     }));
    worst = std::max(worst,
                     MedianMs(7, [&] { thumbTo(pos + ((turn++ % 2) ? 0 : (atEnd ? -40 : 40))); }));
    return worst;
}

struct TableTimes {
    double fill = 0, top = 0, middle = 0, end = 0;
};

// Filled as the page fills its table: the columns, then each row's texts.
TableTimes MeasureOurs(tarvex_bench::SkinSession& s, const TrafficDataTable& table) {
    TableTimes t;
    TableHost host;
    host.Make();
    CDSListCtrl::RegisterDSListCtrlClass();
    CFlowListCtrl list;
    list.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT, CRect(0, 0, kTableWidth, kTableHeight), &host,
                712);
    s.Pump();
    const auto start = TableClock::now();
    list.InsertColumn(0, "", LVCFMT_LEFT, kTrafficTableFirstColumnWidth);
    for (int column = 1; column < table.columns; ++column)
        list.InsertColumn(column, "", LVCFMT_RIGHT, kTrafficTableValueColumnWidth);
    for (const std::vector<std::string>& cells : table.cells) {
        const int row = list.InsertItem(list.GetItemCount(), cells.empty() ? "" : cells[0].c_str());
        for (std::size_t column = 1; column < cells.size(); ++column)
            if (!cells[column].empty())
                list.SetItemText(row, static_cast<int>(column), cells[column].c_str());
    }
    list.Relayout();
    list.Redraw();
    s.Pump();
    t.fill = MillisecondsSince(start);
    t.top = TableFrameAt(s, list, 0);
    t.middle = TableFrameAt(s, list, 0.5);
    t.end = TableFrameAt(s, list, 1.0);
    list.DestroyWindow();
    host.DestroyWindow();
    s.Pump();
    return t;
}

// The definitions' label and remark, for the peer.
std::string DefinitionCell(int row, int column) {
    return (column == 0 ? "Traffic report " : "Interfaces of site ") + std::to_string(row);
}

TableTimes MeasureDefinitionList(tarvex_bench::SkinSession& s, int rows) {
    TableTimes t;
    CTrafficReportCollection reports;
    for (int i = 0; i < rows; ++i) {
        auto report = std::make_unique<CTrafficReport>();
        report->m_nId = i;
        report->m_strLabel = DefinitionCell(i, 0);
        report->m_strRemark = DefinitionCell(i, 1);
        reports.Add(std::move(report));
    }
    TableHost host;
    host.Make();
    auto page = std::make_unique<CHqHistoryListView>();
    page->Hooks().canUseReports = [] { return true; };
    page->Create(nullptr, "page", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN,
                 CRect(0, 0, kTableWidth, kTableHeight), &host, CHqHistoryListView::kPageCode);
    s.Pump();
    const auto start = TableClock::now();
    page->OnShowList(&reports);
    s.Pump();
    t.fill = MillisecondsSince(start);
    t.top = TableFrameAt(s, page->List(), 0);
    t.middle = TableFrameAt(s, page->List(), 0.5);
    t.end = TableFrameAt(s, page->List(), 1.0);
    page->DestroyWindow();
    page.reset();
    host.DestroyWindow();
    s.Pump();
    return t;
}

void PrintTableLines(const std::string& prefix, const TableTimes& ours,
                     const skin_lists_peer::TableTimes& qt) {
    struct Line {
        const char* step;
        double mine, theirs;
        double goalMs;
    };
    const Line lines[] = {
        {"fill", ours.fill, qt.fill, 0},
        {"frame_top", ours.top, qt.frameTop, 16},
        {"frame_middle", ours.middle, qt.frameMiddle, 16},
        {"frame_end", ours.end, qt.frameEnd, 16},
    };
    for (const Line& line : lines) {
        const std::string name = prefix + line.step;
        tarvex_bench::PrintComparison(name, line.mine, "ms", "qt5", line.theirs, "ms");
        if (line.goalMs > 0) {
            tarvex_bench::SetGoal(name, "goal", 1.0, true);
            tarvex_bench::PrintComparison(name, line.mine, "ms", "goal", line.goalMs, "ms");
        }
    }
}

void DefinitionListPart(tarvex_bench::SkinSession& s, int rows) {
    const TableTimes ours = MeasureDefinitionList(s, rows);
    const skin_lists_peer::TableTimes qt =
        skin_lists_peer::MeasureTable(rows, 2, kTableWidth, kTableHeight, DefinitionCell);
    PrintTableLines("traffic_definitions_" + std::to_string(rows / 1000) + "k_", ours, qt);
}

void TablePart(tarvex_bench::SkinSession& s, int rows) {
    std::vector<std::unique_ptr<CTrafficMonitor>> monitors;
    const TrafficDataTable table = MakeTable(rows, monitors);
    g_table = &table;
    const TableTimes ours = MeasureOurs(s, table);
    const skin_lists_peer::TableTimes qt = skin_lists_peer::MeasureTable(
        static_cast<int>(table.cells.size()), table.columns, kTableWidth, kTableHeight, TableCell);
    g_table = nullptr;
    PrintTableLines("traffic_table_" + std::to_string(rows / 1000) + "k_", ours, qt);
}

}  // namespace

int main(int argc, char** argv) {
    const bool check = tarvex_bench::TakeCheckFlag(&argc, argv);
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    if (!skin_lists_peer::Start()) {
        std::printf("console_reportpages_traffic_table_bench: Qt did not start offscreen\n");
        return 2;
    }
    {
        tarvex_bench::SkinSession s("console_reportpages_traffic_table_bench", 1920, 1080);
        TablePart(s, 10000);
        TablePart(s, 100000);
        DefinitionListPart(s, 10000);
        DefinitionListPart(s, 100000);
    }
    skin_lists_peer::Stop();
    return tarvex_bench::CheckStatus(check);
}
