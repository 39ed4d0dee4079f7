// The device dialogs of the topology editor at scale, in the console logged in to the stand-ins
// on a 1920 x 1080 headless desktop:
//   aft    the forwarding-table dialog (template 296), maximised, with 100k rows: its fill (the
//          dialog made, the list filled with the rows, the first frame), a repaint and a page
//          scrolled, against Qt 5's QTableWidget of the same texts at the list's size on the
//          offscreen platform (console_maps_devices_peer), and the fill within 1 s, the repaint
//          and the scroll within the 16 ms frame budget. The rows are made from a table held in
//          memory before the timer, as Qt's texts are: reading 100k rows from the data server is
//          the server's time, not the dialog's, and Qt's side has no server either.
//   hosts  the connected-hosts dialog (template 21044) of a switch with 1k hosts: the code-28
//          exchange with the stand-in network-management service (which writes the switch's
//          forwarding, ARP, bridge-port and address tables for 1k hosts), then the dialog built
//          from those tables to its first frame, within 200 ms; the exchange and the whole
//          command are printed beside it against the same figure.
//   nnm    one network-management exchange with the stand-in service against a bare push and
//          pop on the data server (no goal).
// Five turns; the side that starts a turn changes from turn to turn. Times, so the ratios are
// ours / Qt's (goal <= 1) and ours / budget (goal <= 1).
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "bench_compare.h"
#include "console/core/hq_base_app.h"
#include "console/core/hq_data_docoment.h"
#include "console/data/comm_obj.h"
#include "console/data/data_host.h"
#include "console/data/device_tables.h"
#include "console/data/nnm_commands.h"
#include "console/data/nnm_records.h"
#include "console/maps/connected_host_dialog.h"
#include "console/maps/snmp_device_aft.h"
#include "console/maps/snmp_device_table_rows.h"
#include "console_maps_devices_peer.h"
#include "datalane/datalane.h"
#include "flowchart/flow_chart_window.h"
#include "logged_in_console.h"
#include "standins/nnm_service.h"

namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
constexpr int kTurns = 5;
constexpr int kForwardingRows = 100000;
constexpr int kHosts = 1000;
constexpr const char* kSwitch = "1.SD.4";  // the sample's core switch
using Clock = std::chrono::steady_clock;

double MillisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

std::string Mac(int n) {
    char text[32];
    std::snprintf(text, sizeof text, "00:50:57:%02x:%02x:%02x", (n >> 16) & 0xff, (n >> 8) & 0xff,
                  n & 0xff);
    return text;
}

// A forwarding table as the console reads it from the server: learnt MACs spread over 48 ports.
PortTable MakeForwardingTable(int rows) {
    PortTable table;
    table.m_nCount = rows;
    for (int r = 0; r < rows; ++r) {
        table.m_index.emplace_back(std::to_string(r + 1).c_str());
        table.m_port.emplace_back(std::to_string(r % 48 + 1).c_str());
        table.m_status.emplace_back(r % 5 == 0 ? "4" : "3");
        table.m_mac.emplace_back(Mac(r).c_str());
    }
    return table;
}

// The forwarding-table dialog over rows made from a table held in memory before the timer, as
// Qt's side gets its texts made (the rest is the dialog's own).
class ForwardingTableInMemory : public CSnmpDeviceAFT {
public:
    explicit ForwardingTableInMemory(std::vector<SnmpTableRow> rows) : m_rows(std::move(rows)) {}

protected:
    std::vector<SnmpTableRow> ReadRows(CCommObj&) override { return std::move(m_rows); }

private:
    std::vector<SnmpTableRow> m_rows;
};

struct Frames {
    double fill = -1, repaint = -1, scroll = -1;
    int width = 0, height = 0;
    int rows = 0;
};

Frames OursForwarding(tarvex_bench::LoggedInConsole& console, CCommObj& device,
                      const PortTable& table) {
    Frames out;
    ForwardingTableInMemory view(MakeSnmpForwardingRows(table));
    view.SetDevice(&device);
    view.SetCaption("Forwarding table of 10.10.1.2 (core-sw01)");
    auto start = Clock::now();
    if (!view.Create(CSnmpDeviceAFT::kTemplate, nullptr)) return out;
    // Maximised over the desktop: the most cells a frame of the list has to paint.
    view.MoveWindow(0, 0, kWidth, kHeight);
    view.ShowWindow(SW_SHOW);
    CDSListCtrl& list = view.List();
    list.Redraw();
    out.fill = MillisecondsSince(start);
    start = Clock::now();
    list.Redraw();
    out.repaint = MillisecondsSince(start);
    start = Clock::now();
    list.SendMessage(WM_VSCROLL, SB_PAGEDOWN, 0);
    list.Redraw();
    out.scroll = MillisecondsSince(start);
    CRect client;
    list.GetClientRect(&client);
    out.width = client.Width();
    out.height = client.Height();
    out.rows = list.GetItemCount();
    view.DestroyWindow();
    console.Pump();
    return out;
}

// The texts of the same rows as the dialog shows them, for Qt.
void ForwardingTexts(const PortTable& table, std::vector<std::string>& headers,
                     std::vector<std::string>& cells) {
    for (const SnmpTableColumn& column : SnmpForwardingColumns())
        headers.push_back(GetDataHost().LoadText(static_cast<int>(column.textId)));
    for (const SnmpTableRow& row : MakeSnmpForwardingRows(table))
        for (const SnmpTableCell& cell : row) cells.push_back(cell.text);
}

void Compare(const std::string& name, std::vector<double>& ours, std::vector<double>& qt) {
    tarvex_bench::SetGoal(name, "qt", 1.0, true);
    tarvex_bench::PrintComparison(name, ours, "ms", "qt", qt, "ms");
}

bool RunForwarding(tarvex_bench::LoggedInConsole& console, CCommObj& device) {
    const PortTable table = MakeForwardingTable(kForwardingRows);
    std::vector<std::string> headers, cells;
    ForwardingTexts(table, headers, cells);
    std::vector<double> fill, repaint, scroll, qtFill, qtRepaint, qtScroll;
    int width = 0, height = 0;
    auto ours = [&] {
        const Frames f = OursForwarding(console, device, table);
        if (f.rows != kForwardingRows) {
            std::fprintf(stderr, "console_maps_devices_bench: the dialog showed %d rows\n", f.rows);
            return false;
        }
        fill.push_back(f.fill);
        repaint.push_back(f.repaint);
        scroll.push_back(f.scroll);
        width = f.width;
        height = f.height;
        return true;
    };
    // Qt's table takes the size of our list, so both paint the same cells.
    if (!ours()) return false;
    fill.clear();
    repaint.clear();
    scroll.clear();
    for (int turn = 0; turn < kTurns; ++turn) {
        if (turn % 2 == 0 && !ours()) return false;
        const maps_devices_peer::TableFrames q =
            maps_devices_peer::FillTable(headers, cells, width, height);
        qtFill.push_back(q.fill);
        qtRepaint.push_back(q.repaint);
        qtScroll.push_back(q.scroll);
        if (turn % 2 == 1 && !ours()) return false;
    }
    std::printf("forwarding table: %d rows, list %d x %d\n", kForwardingRows, width, height);
    Compare("aft 100k fill", fill, qtFill);
    Compare("aft 100k repaint", repaint, qtRepaint);
    Compare("aft 100k scroll", scroll, qtScroll);
    tarvex_bench::PrintAgainstBudget("aft 100k fill budget", fill, "ms", "goal", 1000);
    tarvex_bench::PrintAgainstBudget("aft 100k repaint budget", repaint, "ms", "frame budget", 16);
    tarvex_bench::PrintAgainstBudget("aft 100k scroll budget", scroll, "ms", "frame budget", 16);
    return true;
}

// The switch as the network-management service sees it with 1k hosts, one a port: the
// forwarding row, the ARP row and the bridge port of each (loaded over the sample's view).
bool WriteHostsFixture(const std::filesystem::path& dataFolder,
                       std::vector<std::string>& fixtureFolders) {
    const std::filesystem::path folder = dataFolder / "hosts1k";
    std::filesystem::create_directories(folder);
    std::ofstream out(folder / "hosts.txt");
    out << "key _STANDIN nnm\\" << kSwitch << "\\Forwarding\n";
    for (int n = 1; n <= kHosts; ++n)
        out << "prop " << n << " text " << n << " " << Mac(n) << " 3\n";
    out << "key _STANDIN nnm\\" << kSwitch << "\\Arp\n";
    for (int n = 1; n <= kHosts; ++n)
        out << "prop " << n << " text " << n << " 10.30." << n / 250 << "." << n % 250 + 1 << " "
            << Mac(n) << "\n";
    out << "key _STANDIN nnm\\" << kSwitch << "\\BridgePorts\n";
    for (int n = 1; n <= kHosts; ++n) out << "prop " << n << " text " << n << "\n";
    out.close();
    if (!out) return false;
    fixtureFolders.push_back(folder.string());
    return true;
}

bool RunHosts(tarvex_bench::LoggedInConsole& console, CCommObj& device) {
    CHqBaseApp* app = CHqBaseApp::GetInstance();
    std::string taskServer;
    app->GetDataDocument().ResolveFixedTaskServer(taskServer, CString(kSwitch));
    std::vector<double> exchange, build, whole;
    for (int turn = 0; turn < kTurns; ++turn) {
        // As the editor's worker asks (command 465 on the switch, no key-device anchor).
        const auto start = Clock::now();
        NnmCommand record;
        record.SetText1(kSwitch);
        vorn::VariableData answer;
        const int status = RequestNnmAnswer(taskServer, 28, record, 30000, answer);
        const double asked = MillisecondsSince(start);
        if (status != 1) {
            std::fprintf(stderr, "console_maps_devices_bench: code 28 gave status %d\n", status);
            return false;
        }
        const auto built = Clock::now();
        CConnectedHostDialog dialog;
        dialog.SetDevice(&device);
        dialog.SetCaption("Hosts connected to 10.10.1.2 (core-sw01)");
        if (!dialog.Create(CConnectedHostDialog::kTemplate, nullptr)) return false;
        dialog.ShowWindow(SW_SHOW);
        console.Pump();
        build.push_back(MillisecondsSince(built));
        whole.push_back(MillisecondsSince(start));
        exchange.push_back(asked);
        const std::size_t hosts = dialog.Hosts().size();
        dialog.DestroyWindow();
        console.Pump();
        if (hosts != static_cast<std::size_t>(kHosts)) {
            std::fprintf(stderr, "console_maps_devices_bench: %zu hosts built\n", hosts);
            return false;
        }
    }
    tarvex_bench::PrintAgainstBudget("hosts 1k built budget", build, "ms", "goal", 200);
    tarvex_bench::PrintComparison("hosts 1k exchange", exchange, "ms", "goal",
                                  std::vector<double>(exchange.size(), 200), "ms");
    tarvex_bench::PrintComparison("hosts 1k exchange and build", whole, "ms", "goal",
                                  std::vector<double>(whole.size(), 200), "ms");
    return true;
}

// One network-management exchange with the stand-in service, as the console's requests go
// (code 9, its state: a reply queue made, the record pushed on the command queue, the service's
// answer popped, the reply queue deleted), against a bare push and pop of one message on a
// queue of the same data server, the least an answer through it costs. Times per exchange, the
// mean of 100 a turn; five turns, the side that starts moving on; no goal.
bool RunNnm(const std::string& taskServer) {
    constexpr int kExchanges = 100;
    void* pair = reinterpret_cast<void*>(-1);
    if (OpenMQ(taskServer, "bench_pair", "", pair, 1, 4) != 1) {
        std::fprintf(stderr, "console_maps_devices_bench: no queue for the bare pair\n");
        return false;
    }
    bool ok = true;
    auto exchanges = [&] {
        const auto start = Clock::now();
        for (int i = 0; i < kExchanges && ok; ++i) {
            NnmCommand record;
            vorn::VariableData answer;
            ok = RequestNnmAnswer(taskServer, 9, record, 5000, answer) == 1;
        }
        return MillisecondsSince(start) / kExchanges;
    };
    auto pushPop = [&] {
        const auto start = Clock::now();
        for (int i = 0; i < kExchanges && ok; ++i) {
            vorn::VariableData v("1");
            std::string label;
            std::int64_t time = 0;
            ok = PushMQMessage(pair, v, "9", 1) == 1 &&
                 PopMQMessage(pair, v, label, time, 5000) == 1;
        }
        return MillisecondsSince(start) / kExchanges;
    };
    std::vector<double> ours, bare;
    for (int turn = 0; turn < kTurns && ok; ++turn) {
        if (turn % 2 == 0) ours.push_back(exchanges());
        bare.push_back(pushPop());
        if (turn % 2 == 1) ours.push_back(exchanges());
    }
    DeleteMQ(pair);
    CloseZQHandle(pair);
    if (!ok) {
        std::fprintf(stderr, "console_maps_devices_bench: an exchange failed\n");
        return false;
    }
    tarvex_bench::PrintComparison("nnm exchange", ours, "ms", "push and pop", bare, "ms");
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    const bool check = tarvex_bench::TakeCheckFlag(&argc, argv);
    const std::string part = argc > 1 ? argv[1] : "";
    if (!maps_devices_peer::Start()) {
        std::fprintf(stderr, "console_maps_devices_bench: Qt did not start\n");
        return 2;
    }
    bool ran = true;
    {
        tarvex_bench::LoggedInConsole console;
        if (!console.Start("console_maps_devices_bench", kWidth, kHeight, WriteHostsFixture)) {
            std::fprintf(stderr, "console_maps_devices_bench: the console did not start\n");
            return 2;
        }
        flowchart::RegisterFlowChartClasses();
        standins::NnmServiceOptions options;
        options.data_port = console.DataPort();
        options.poll_ms = 20;
        standins::NnmService nnm(options);
        std::string error;
        if (!nnm.Start(&error)) {
            std::fprintf(stderr, "console_maps_devices_bench: NNM stand-in: %s\n", error.c_str());
            return 2;
        }
        CCommObj* device = CHqBaseApp::GetInstance()->GetDataDocument().LookupCommObj(kSwitch);
        if (device == nullptr) {
            std::fprintf(stderr, "console_maps_devices_bench: no switch %s\n", kSwitch);
            return 2;
        }
        if (part.empty() || part == "aft") ran = RunForwarding(console, *device) && ran;
        if (part.empty() || part == "hosts") ran = RunHosts(console, *device) && ran;
        if (part.empty() || part == "nnm") {
            std::string taskServer;
            CHqBaseApp::GetInstance()->GetDataDocument().ResolveFixedTaskServer(taskServer,
                                                                                CString(kSwitch));
            ran = RunNnm(taskServer) && ran;
        }
        nnm.Stop();
    }
    maps_devices_peer::Stop();
    if (!ran) std::fprintf(stderr, "console_maps_devices_bench: a part failed\n");
    return tarvex_bench::CheckStatus(check) != 0 || !ran ? 1 : 0;
}
