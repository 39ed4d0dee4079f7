// A device report build's round trip against a bare Datalane push and pop, both against one
// stand-in data server in this process, in turns. Ours: a builder sends the build request to the
// stand-in web service, which measures one definition's device (three monitors, a week of
// 5-minute records each), writes the report's folder, item and counter and pushes the answer;
// the builder's worker takes it from its own reply queue (opened, polled, popped, deleted) and
// hands it over. The peer: one message pushed to a queue and popped again, the least a reply
// through the data server costs. The ratio is calls per second of ours over the peer's.
// Then page 134 on a 1920 x 1080 headless desktop listing one definition's 10k and 100k built
// reports (read from the data server into the collection first): its fill against 1 s, a repaint
// and a wheel step at the list's middle against the 16 ms frame budget, three turns each
// (TARVEX_BENCH_SMALL=1: 1k and 5k).
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <memory>
#include <string>

#include "bench_compare.h"
#include "bench_timing.h"
#include "console/data/data_host.h"
#include "console/reports/devreport/dev_report_builder.h"
#include "console/reports/devreport/dev_report_data.h"
#include "console/reports/devreport/dev_report_data_list_view.h"
#include "console/reports/devreport/dev_report_definition.h"
#include "datalane/datalane.h"
#include "skin_session.h"
#include "standins/data_server.h"
#include "standins/web_service.h"

namespace {

constexpr int kBenchMonitors = 3;
// Twelve records an hour for seven days make 2016. At the 300-second step used below they span
// exactly 604800 seconds, so the last one lies five minutes before the following Monday.
constexpr int kBenchRecordsPerMonitor = 7 * 24 * 12;

// Writes the fixtures, then brings up the data server and the web service that depends on it. Any
// failure leaves `ready_` false and may leave `web_` null, so callers must test ready() before
// they use webPort().
class DevReportStandIns {
public:
    DevReportStandIns() {
        // The process id in the name keeps two runs at the same time out of each other's folder.
        dir_ = std::filesystem::temp_directory_path() /
               ("tarvex-devreport-bench-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir_);
        const std::filesystem::path fixtures = dir_ / "fixtures";
        std::filesystem::create_directories(fixtures);
        {
            // The stream lives in a block of its own, so the file is flushed and closed before
            // LoadFixtures reads it.
            std::ofstream out(fixtures / "reports.txt");
            out << "entity ZQSE 1.SD.1\nprop zqname text bench-host\n"
                << "key ZQ_INI DeviceReport\nprop maxId int 0\n"
                << "key ZQ_INI DeviceReport\\S_DEVR0\nprop title text Bench weekly\n"
                << "prop nId int 0\nprop type int 1\nprop deivce text 1.SD.1\n"
                << "prop maxId int -1\ndatabase zqdb\n";
            // 2024-04-29 is a Monday: the week of 1 May holds every record.
            const std::int64_t start = vorn::TimeFace(2024, 4, 29, 0, 0, 0).GetTime();
            for (int m = 1; m <= kBenchMonitors; ++m) {
                out << "table 1.SD.1.SubMonitor.Ping_" << m << "\nfield State int\n";
                // Records 0, 17, 34 and so on up to 2006 get state 3, the other states are 1: 119
                // of a monitor's 2016 records, so the report has more than one state to measure.
                for (int r = 0; r < kBenchRecordsPerMonitor; ++r)
                    out << "record " << start + 300 * r << " | " << (r % 17 == 0 ? 3 : 1) << "\n";
            }
        }
        standins::DataServerOptions options;
        options.data_dir = (dir_ / "data").string();
        data_ = std::make_unique<standins::DataServer>(options);
        std::string error;
        // Loading is tried only on a server that started. The early return skips `ready_ = true`,
        // and that is how a failure reaches the benchmarks.
        if (!data_->Start(&error) || !data_->LoadFixtures(fixtures.string(), &error)) return;
        // The port is known only once the server runs. The queue calls below name just an address,
        // so this call has to come before them.
        SetServerPort(data_->port());
        SetTimeout(30);
        standins::WebServiceOptions web;
        // The web service reads records from, and pushes its answers to, the same data server that
        // the builder listens on.
        web.data_port = data_->port();
        web.report_folder = (dir_ / "reports").string();
        web_ = std::make_unique<standins::WebService>(web);
        if (!web_->Start(&error)) return;
        ready_ = true;
    }
    // The web service goes before the data server it talks to, and the folder last, when neither
    // uses it. The error-code form of remove_all keeps a failed removal from throwing out of the
    // destructor.
    ~DevReportStandIns() {
        web_.reset();
        data_.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    bool ready() const { return ready_; }
    int webPort() const { return web_->port(); }

private:
    std::filesystem::path dir_;
    std::unique_ptr<standins::DataServer> data_;
    std::unique_ptr<standins::WebService> web_;
    bool ready_ = false;
};

// Started on the first call and kept until the program exits, so both benchmarks run against the
// same server and its start falls outside their timed loops.
DevReportStandIns& StandIns() {
    static DevReportStandIns standIns;
    return standIns;
}

// Turns the builder's asynchronous answer into a blocking call: each pass starts one build and
// waits on a future that a callback fulfils. Builds therefore never overlap, and the time of a
// pass is one whole round trip.
void BuildRoundTrip(benchmark::State& state) {
    if (!StandIns().ready()) return state.SkipWithError("the stand-ins did not start");
    CDevReportBuilder::Options options;
    options.server = "127.0.0.1";
    options.webHost = "127.0.0.1";
    options.webPort = StandIns().webPort();
    options.openPauseMs = 1;
    options.pollPauseMs = 1;
    CDevReportBuilder builder(options);
    DevReportDefinition definition;
    // Number 0 and type 1 match the S_DEVR0 definition written in the fixtures.
    definition.nId = 0;
    definition.type = 1;
    // The callbacks are set once, but a promise can be fulfilled only once, so each pass makes a
    // new one and points this at it.
    std::promise<bool>* waiting = nullptr;
    builder.onAnswer = [&waiting](const dev_report_build::Answer& answer, DevReportDefinition*) {
        waiting->set_value(answer.valid);
    };
    // Giving up also fulfils the promise; without this the loop would wait forever on a build that
    // gets no answer.
    builder.onGiveUp = [&waiting](DevReportDefinition*) { waiting->set_value(false); };
    const vorn::TimeFace day(2024, 5, 1, 12, 0, 0);
    for (auto _ : state) {
        std::promise<bool> answered;
        // Set before Build, because the answer may come before Build returns.
        waiting = &answered;
        // The future is waited on only if the build started, as otherwise no callback would fulfil
        // it. An invalid answer and a give-up both arrive as false and end the benchmark with an
        // error.
        if (builder.Build(&definition, day) != CDevReportBuilder::Start::kStarted ||
            !answered.get_future().get())
            return state.SkipWithError("a build was not answered");
    }
    // Stops the builder while `waiting` and the definition, which its callbacks and builds refer
    // to, are still alive.
    builder.Stop();
}

void PushAndPop(benchmark::State& state) {
    if (!StandIns().ready()) return state.SkipWithError("the stand-ins did not start");
    void* queue = reinterpret_cast<void*>(-1);
    if (OpenMQ("127.0.0.1", "BenchReplyMq", "", queue, 1, 4) != 1)
        return state.SkipWithError("no queue");
    // The text carries the title and the week, 29 April to 6 May 2024, of the report built on the
    // other side, so the two messages are alike.
    const vorn::VariableData message("Bench weekly~20240429_20240506_0*0");
    for (auto _ : state) {
        std::string data;
        std::string label;
        std::int64_t time = 0;
        // The pop runs only after a successful push, and each pass takes out what it put in, so
        // the queue does not grow with the number of iterations.
        if (PushMQMessage(queue, message, "build", 0) != 1 ||
            PopMQMessage(queue, data, label, time, 0xFFFFFFFFu) != 1)
            return state.SkipWithError("push or pop failed");
    }
    // Deletion goes through the handle, so it must come before the handle is closed.
    DeleteMQ(queue);
    CloseZQHandle(queue);
}

// ---- Page 134 with many built reports ------------------------------------------------------

constexpr int kPageWidth = 1920, kPageHeight = 1080;
constexpr double kFrameBudgetMs = 16.0;

// Looks at the first character only: "1" and "10" choose the small run, while an unset or empty
// variable or "0" does not.
bool SmallRun() {
    const char* small = std::getenv("TARVEX_BENCH_SMALL");
    return small != nullptr && *small == '1';
}

// A data server holding definition 0 with `reports` built reports, read into `data`.
class ManyReports {
public:
    ManyReports(int reports, CDevReportData& data) {
        // The report count joins the process id in the name because one process makes a store for
        // each size.
        dir_ = std::filesystem::temp_directory_path() /
               ("tarvex-devreport-list-bench-" + std::to_string(::getpid()) + "-" +
                std::to_string(reports));
        std::filesystem::remove_all(dir_);
        const std::filesystem::path fixtures = dir_ / "fixtures";
        std::filesystem::create_directories(fixtures);
        {
            std::ofstream out(fixtures / "reports.txt");
            // The ids start at 0, so 10000 reports give a maxId of 9999 and the keys datalist0 to
            // datalist9999.
            out << "key ZQ_INI DeviceReport\nprop maxId int 0\n"
                << "key ZQ_INI DeviceReport\\S_DEVR0\nprop title text Many\nprop nId int 0\n"
                << "prop type int 0\nprop maxId int " << reports - 1 << "\n";
            const std::int64_t day = vorn::TimeFace(2024, 1, 1, 0, 0, 0).GetTime();
            for (int m = 0; m < reports; ++m) {
                // The LL suffix matters: 86400 * m no longer fits a 32-bit int from m = 24856 on,
                // and the large run goes to 99999.
                const vorn::TimeFace from(day + 86400LL * m), to(day + 86400LL * (m + 1));
                // The percentage is put together from digits to keep two decimals: m = 1234 gives
                // 12.34, m = 5 gives 0.05, and m = 12345 wraps round to 23.45.
                out << "key ZQ_INI DeviceReport\\S_DEVR0\\datalist" << m << "\nprop file text r_"
                    << m << "\nprop nId int " << m << "\nprop healthPercentage text "
                    << (m % 10000) / 100 << "." << (m % 100) / 10 << m % 10
                    << "\nprop time_des text " << from.Format() << " - " << to.Format()
                    << "\nprop type int 0\n";
            }
        }
        standins::DataServerOptions options;
        options.data_dir = (dir_ / "data").string();
        server_ = std::make_unique<standins::DataServer>(options);
        std::string error;
        if (!server_->Start(&error) || !server_->LoadFixtures(fixtures.string(), &error)) return;
        // Points the client calls at this server; it has to happen before OpenKey.
        SetServerPort(server_->port());
        if (OpenKey("127.0.0.1", "ZQ_INI", "", key_, 8) != 1) return;
        // Ready means that every report arrived, not just that loading succeeded. The order
        // matters too: Find is dereferenced only after it has returned non-null.
        ready_ = data.LoadAll(key_) && data.Find(0) != nullptr &&
                 static_cast<int>(data.Find(0)->items.size()) == reports;
    }
    // The key is closed while its server still runs, then the server stops, then its files go.
    ~ManyReports() {
        CloseCTHandle(key_);
        server_.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    bool ready() const { return ready_; }
    // Handed out by reference because the work the page passes to `m_withKey` takes a `void*&`.
    void*& key() { return key_; }

private:
    std::filesystem::path dir_;
    std::unique_ptr<standins::DataServer> server_;
    void* key_ = reinterpret_cast<void*>(-1);
    bool ready_ = false;
};

struct ListTimes {
    double fill = 0, repaint = 0, wheel = 0;
    int rows = 0;
};

// Makes a new page, fills it and times it, then destroys it, so that no turn profits from a list
// that is already filled.
ListTimes RunListPage(tarvex_bench::SkinSession& session, CWnd& owner, CDevReportData& data,
                      void*& key) {
    ListTimes t;
    CDevReportDataListView page;
    page.m_collection = [&data] { return &data; };
    page.m_withKey = [&key](const std::function<bool(void*&)>& work) { return work(key); };
    page.Create(nullptr, "page", WS_CHILD | WS_VISIBLE, CRect(0, 0, kPageWidth, kPageHeight),
                &owner, 134);
    // Creation and the first painting are finished before the clock starts, so `fill` holds only
    // the showing of the reports.
    session.Pump();
    const auto start = tarvex_bench::SkinClock::now();
    page.ShowDefinitionData(data.Find(0));
    // Pumping inside the timed part makes the painting of the new rows count as well.
    session.Pump();
    t.fill = tarvex_bench::MillisecondsSince(start);
    CDSListCtrl& list = page.List();
    t.rows = list.GetItemCount();
    const tarvex_bench::ListFrameTimes frames =
        tarvex_bench::TimeListFramesAtMiddle(session, list, kPageWidth / 2, kPageHeight - 100);
    t.repaint = frames.repaint;
    t.wheel = frames.wheel;
    int step = 0;
    // Steps alternate between -120 and 120, so the list swings around the middle instead of
    // drifting towards an end. The figure is the median of nine steps.
    t.wheel = tarvex_bench::MedianMs(9, [&] {
        list.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, (step++ % 2) ? 120 : -120),
                         MAKELPARAM(kPageWidth / 2, kPageHeight - 100));
        session.Pump();
    });
    page.DestroyWindow();
    session.Pump();
    return t;
}

void RunListPages() {
    CDataHost host;
    // The host is a local, so it is withdrawn again at the end of this function, before it is
    // destroyed.
    SetDataHost(&host);
    const std::vector<int> sizes =
        SmallRun() ? std::vector<int>{1000, 5000} : std::vector<int>{10000, 100000};
    for (int reports : sizes) {
        // Declared before the store and so outliving it; the page keeps a pointer to this
        // collection.
        CDevReportData data;
        ManyReports stored(reports, data);
        const std::string size = std::to_string(reports / 1000) + "k";
        if (!stored.ready()) {
            // Recorded as a miss instead of ending the run, so the other size is still measured.
            tarvex_bench::Misses().push_back("page 134: the " + size + " reports did not load");
            continue;
        }
        std::vector<double> fill, repaint, wheel;
        {
            tarvex_bench::SkinSession session("console_reports_devreport_bench", kPageWidth,
                                              kPageHeight);
            CWnd owner;
            owner.CreateEx(0, nullptr, "owner", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0,
                           kPageWidth, kPageHeight, nullptr, nullptr);
            for (int turn = 0; turn < 3; ++turn) {
                const ListTimes t = RunListPage(session, owner, data, stored.key());
                // A list short of rows would give flattering times, so the count is checked on
                // every turn.
                if (t.rows != reports) tarvex_bench::Misses().push_back("page 134: rows missing");
                fill.push_back(t.fill);
                repaint.push_back(t.repaint);
                wheel.push_back(t.wheel);
            }
            // The owner window goes while the session that pumps its messages still exists.
            owner.DestroyWindow();
            session.Pump();
        }
        tarvex_bench::PrintAgainstBudget("DevReportListFill" + size, fill, "ms", "goal", 1000.0);
        tarvex_bench::PrintAgainstBudget("DevReportListRepaint" + size, repaint, "ms",
                                         "frame budget", kFrameBudgetMs);
        tarvex_bench::PrintAgainstBudget("DevReportListWheel" + size, wheel, "ms", "frame budget",
                                         kFrameBudgetMs);
    }
    SetDataHost(nullptr);
}

}  // namespace

int main(int argc, char** argv) {
    tarvex_bench::RegisterInTurns("DevReportBuildRoundTrip",
                                  {{"ours", BuildRoundTrip}, {"datalane", PushAndPop}});
    return tarvex_bench::RunComparisons(argc, argv, [] { RunListPages(); });
}
