// A device report build's round trip against a bare Datalane push and pop, both against one
// stand-in data server in this process, in turns. Ours: a builder sends the build request to the
// stand-in web service, which measures one definition's device (three monitors, a week of
// 5-minute records each), writes the report's folder, item and counter and pushes the answer;
// the builder's worker takes it from its own reply queue (opened, polled, popped, deleted) and
// hands it over. The peer: one message pushed to a queue and popped again, the least a reply
// through the data server costs. The ratio is calls per second of ours over the peer's.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <future>
#include <memory>
#include <string>

#include "bench_compare.h"
#include "console/reports/devreport/dev_report_builder.h"
#include "console/reports/devreport/dev_report_definition.h"
#include "datalane/datalane.h"
#include "standins/data_server.h"
#include "standins/web_service.h"

namespace {

constexpr int kBenchMonitors = 3;
constexpr int kBenchRecordsPerMonitor = 7 * 24 * 12;

class DevReportStandIns {
public:
    DevReportStandIns() {
        dir_ = std::filesystem::temp_directory_path() /
               ("tarvex-devreport-bench-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir_);
        const std::filesystem::path fixtures = dir_ / "fixtures";
        std::filesystem::create_directories(fixtures);
        {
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
                for (int r = 0; r < kBenchRecordsPerMonitor; ++r)
                    out << "record " << start + 300 * r << " | " << (r % 17 == 0 ? 3 : 1) << "\n";
            }
        }
        standins::DataServerOptions options;
        options.data_dir = (dir_ / "data").string();
        data_ = std::make_unique<standins::DataServer>(options);
        std::string error;
        if (!data_->Start(&error) || !data_->LoadFixtures(fixtures.string(), &error)) return;
        SetServerPort(data_->port());
        SetTimeout(30);
        standins::WebServiceOptions web;
        web.data_port = data_->port();
        web.report_folder = (dir_ / "reports").string();
        web_ = std::make_unique<standins::WebService>(web);
        if (!web_->Start(&error)) return;
        ready_ = true;
    }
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

DevReportStandIns& StandIns() {
    static DevReportStandIns standIns;
    return standIns;
}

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
    definition.nId = 0;
    definition.type = 1;
    std::promise<bool>* waiting = nullptr;
    builder.onAnswer = [&waiting](const dev_report_build::Answer& answer, DevReportDefinition*) {
        waiting->set_value(answer.valid);
    };
    builder.onGiveUp = [&waiting](DevReportDefinition*) { waiting->set_value(false); };
    const vorn::TimeFace day(2024, 5, 1, 12, 0, 0);
    for (auto _ : state) {
        std::promise<bool> answered;
        waiting = &answered;
        if (builder.Build(&definition, day) != CDevReportBuilder::Start::kStarted ||
            !answered.get_future().get())
            return state.SkipWithError("a build was not answered");
    }
    builder.Stop();
}

void PushAndPop(benchmark::State& state) {
    if (!StandIns().ready()) return state.SkipWithError("the stand-ins did not start");
    void* queue = reinterpret_cast<void*>(-1);
    if (OpenMQ("127.0.0.1", "BenchReplyMq", "", queue, 1, 4) != 1)
        return state.SkipWithError("no queue");
    const vorn::VariableData message("Bench weekly~20240429_20240506_0*0");
    for (auto _ : state) {
        std::string data;
        std::string label;
        std::int64_t time = 0;
        if (PushMQMessage(queue, message, "build", 0) != 1 ||
            PopMQMessage(queue, data, label, time, 0xFFFFFFFFu) != 1)
            return state.SkipWithError("push or pop failed");
    }
    DeleteMQ(queue);
    CloseZQHandle(queue);
}

}  // namespace

int main(int argc, char** argv) {
    tarvex_bench::RegisterInTurns("DevReportBuildRoundTrip",
                                  {{"ours", BuildRoundTrip}, {"datalane", PushAndPop}});
    return tarvex_bench::RunComparisons(argc, argv);
}
