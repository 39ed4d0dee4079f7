// The console's device paste beside its own fetch in the same run:
//   PasteDevice200  a device of 200 monitors pasted into its group through the document
//                   (PasteMonitor on the server, the new device's records fetched on the same
//                   connection, 201 objects registered, shown states carried over), against the
//                   fetch of the source device's 201 records alone on a pooled connection, the
//                   records then freed, and against the server's copy alone (PasteMonitor
//                   answered, nothing fetched) (pastes or fetches per wall-clock second).
// The stand-in data server and web service run in this process; the device comes from a
// generated fixture set (standins/object_fixture.h).
#include <unistd.h>

#include <filesystem>
#include <list>
#include <memory>
#include <string>
#include <vector>

#include "bench_compare.h"
#include "console/core/hq_data_docoment.h"
#include "console/core/tree_data.h"
#include "console/data/comm_obj.h"
#include "console/data/command_senders.h"
#include "console/data/data_host.h"
#include "console/data/task_record.h"
#include "console/data/web_handle.h"
#include "console/data/web_handle_pool.h"
#include "datalane/datalane.h"
#include "platform/paths.h"
#include "standins/data_server.h"
#include "standins/object_fixture.h"
#include "standins/web_service.h"

namespace {

constexpr int kMonitors = 200;
const char* const kGroup = "1.SG.1";
const char* const kDevice = "1.SG.1.SD.1";

struct Stage {
    Stage() {
        folder = std::filesystem::temp_directory_path() /
                 ("tarvex-paste-bench-" + std::to_string(::getpid()));
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder / "program" / "log");
        std::filesystem::create_directories(folder / "fixtures");
        standins::WriteObjectFixture((folder / "fixtures" / "10_objects.txt").string(),
                                     standins::ObjectFixtureShape{3 + kMonitors, 1, kMonitors, 1});
        tarvex::set_program_folder((folder / "program").string());
        standins::DataServerOptions options;
        options.data_dir = (folder / "data").string();
        data = std::make_unique<standins::DataServer>(options);
        std::string error;
        if (!data->LoadFixtures((folder / "fixtures").string(), &error) || !data->Start(&error)) {
            std::fprintf(stderr, "data server: %s\n", error.c_str());
            std::exit(1);
        }
        SetServerPort(data->port());
        standins::WebServiceOptions web_options;
        web_options.data_port = data->port();
        web = std::make_unique<standins::WebService>(web_options);
        if (!web->Start(&error)) {
            std::fprintf(stderr, "web service: %s\n", error.c_str());
            std::exit(1);
        }
        host.port = web->port();
        SetDataHost(&host);
        InitWebHandlePool();
        CreateWebHandles();
    }
    ~Stage() {
        FreeWebHandlePool();
        SetDataHost(nullptr);
        web.reset();
        data.reset();
        tarvex::set_program_folder("");
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }

    class Host : public CDataHost {
    public:
        int GetWebPort() override { return port; }
        std::string GetServerAddress() override { return "127.0.0.1"; }
        std::string GetUserId() override { return "1"; }
        int port = 0;
    };

    std::filesystem::path folder;
    std::unique_ptr<standins::DataServer> data;
    std::unique_ptr<standins::WebService> web;
    Host host;
};

Stage& TheStage() {
    static Stage stage;
    return stage;
}

// A document holding the top group, the group, the device and its monitors as loaded from the
// server, with the objects it was given.
struct PasteDocument {
    PasteDocument() {
        const int port = TheStage().host.port;
        std::vector<std::string> ids = {"1", kGroup, kDevice};
        for (int m = 1; m <= kMonitors; ++m)
            ids.push_back(std::string(kDevice) + ".SubMonitor.Ping_" + std::to_string(m));
        for (const std::string& id : ids) {
            objects.push_back(std::make_unique<CCommObj>("127.0.0.1", port, "{bench}"));
            if (objects.back()->LoadFromTree("127.0.0.1", id.c_str(), 0) != 1)
                std::fprintf(stderr, "bench: %s not loaded\n", id.c_str());
            document.RegisterCommObj(*objects.back());
        }
    }
    std::vector<std::unique_ptr<CCommObj>> objects;
    CHqDataDocoment document;
};

void Paste_ours(benchmark::State& state) {
    TheStage();
    PasteDocument paste;
    TreeData* source = paste.document.LookupTreeData(kDevice);
    TreeData* target = paste.document.LookupTreeData(kGroup);
    int failed = 0;
    {
        tarvex_bench::WallRate rate(state);
        for (auto _ : state) {
            TreeData* pasted = paste.document.PasteDevice(source, target);
            if (pasted == nullptr) ++failed;
            benchmark::DoNotOptimize(pasted);
        }
    }
    if (failed != 0) state.SkipWithError("a paste failed");
}

void Paste_fetch_alone(benchmark::State& state) {
    TheStage();
    std::size_t records = 0;
    {
        tarvex_bench::WallRate rate(state);
        for (auto _ : state) {
            CWebHandleGuard handle("127.0.0.1", TheStage().host.port);
            if (!handle) break;
            StartMonitorWorkFetch(handle.get(), {kDevice}, "127.0.0.1", 60);
            records = handle.get()->m_records.size();
            for (TaskRecord* record : handle.get()->m_records) delete record;
            handle.get()->m_records.clear();
        }
    }
    if (records != static_cast<std::size_t>(kMonitors + 1)) state.SkipWithError("short fetch");
}

// The server's part alone: PasteMonitor answered with the new device's id, nothing fetched.
void Paste_server_copy(benchmark::State& state) {
    TheStage();
    int failed = 0;
    {
        tarvex_bench::WallRate rate(state);
        for (auto _ : state) {
            CWebHandleGuard handle("127.0.0.1", TheStage().host.port);
            std::string id;
            if (!handle ||
                SendPasteMonitor(handle.get(), kDevice, kGroup, "{bench}", id) != kChannelOk ||
                id.empty())
                ++failed;
        }
    }
    if (failed != 0) state.SkipWithError("a paste failed");
}

const bool g_registered = [] {
    benchmark::RegisterBenchmark("PasteDevice200/ours", Paste_ours)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    benchmark::RegisterBenchmark("PasteDevice200/fetch_alone", Paste_fetch_alone)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    benchmark::RegisterBenchmark("PasteDevice200/server_copy", Paste_server_copy)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    return true;
}();

}  // namespace

int main(int argc, char** argv) { return tarvex_bench::RunComparisons(argc, argv); }
