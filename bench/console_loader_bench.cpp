// The console's notices and its load beside a plain peer in the same run:
//   Notices10k        10,000 "1201" state notices popped from the console's queue on the
//                     stand-in data server and handed on by the listener (record read, notice
//                     log line, object lookup, post to a thread that frees it) against a plain
//                     loop that pops the same messages and drops them (notices per second);
//   BuildTree100k*    the document's object tree of 100,000 objects in one pass by depth
//                     against the repeated passes over a work list, objects in random and in
//                     reverse order (trees per second);
//   InitialLoad10k,   the monitor loader up to its objects-loaded mark against a plain reader
//   InitialLoad100k   of the same stream that drops every block (loads per second; the peak
//                     heap growth of both is printed as a second comparison, lower is better).
// The stand-in data server and web service run in this process; the objects come from a
// generated fixture set (standins/object_fixture.h: groups of 100 devices of four monitors).
#include <unistd.h>

#include <malloc.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "bench_compare.h"
#include "console/core/client_queue_listener.h"
#include "console/core/document_load_context.h"
#include "console/core/hq_data_docoment.h"
#include "console/core/main_frame_signal.h"
#include "console/core/monitor_load_status.h"
#include "console/core/monitor_loader.h"
#include "console/core/state_change_data.h"
#include "console/core/tree_data.h"
#include "console/data/comm_obj.h"
#include "console/data/web_handle.h"
#include "console/data/web_handle_pool.h"
#include "datalane/datalane.h"
#include "foundation/values/variable_data.h"
#include "platform/messages.h"
#include "platform/paths.h"
#include "platform/threads.h"
#include "platform/window.h"
#include "standins/data_server.h"
#include "standins/object_fixture.h"
#include "standins/web_service.h"

namespace {

constexpr int kNotices = 10000;
constexpr int kObjects = 1000;

struct Stage {
    Stage() {
        folder = std::filesystem::temp_directory_path() /
                 ("tarvex-notices-bench-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder / "program" / "log");
        tarvex::set_program_folder((folder / "program").string());
        standins::DataServerOptions options;
        options.data_dir = (folder / "data").string();
        server = std::make_unique<standins::DataServer>(options);
        std::string error;
        if (!server->Start(&error)) std::fprintf(stderr, "data server: %s\n", error.c_str());
        SetServerPort(server->port());
        document = std::make_unique<CHqDataDocoment>();
        document->GetLoadContext().server = "127.0.0.1";
        for (int i = 0; i < kObjects; ++i) {
            const std::string id = "1.SD." + std::to_string(i) + ".SubMonitor.Ping_1";
            auto object = std::make_unique<CCommObj>("127.0.0.1", 8121, "{B}");
            object->m_strId = id.c_str();
            document->SetCommObj(id, object.get());
            objects.push_back(std::move(object));
        }
    }
    ~Stage() {
        document.reset();
        server.reset();
        tarvex::set_program_folder("");
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
    void Fill(void*& queue) {
        for (int i = 0; i < kNotices; ++i) {
            StateChangeData record;
            record.SetId("1.SD." + std::to_string(i % kObjects) + ".SubMonitor.Ping_1");
            record.m_nState = 1 + i % 3;
            unsigned char bytes[StateChangeData::kSize];
            record.CopyTo(bytes);
            vorn::VariableData value;
            value.SetBinary(bytes, sizeof bytes, true);
            PushMQMessage(queue, value, "1201", 1);
        }
    }
    std::filesystem::path folder;
    std::unique_ptr<standins::DataServer> server;
    std::unique_ptr<CHqDataDocoment> document;
    std::vector<std::unique_ptr<CCommObj>> objects;
};

Stage& TheStage() {
    static Stage stage;
    return stage;
}

// The state-change thread's stand-in: takes each record and frees it.
class Sink {
public:
    Sink() {
        thread_ = std::make_unique<tarvex::Thread>([this] {
            MSG msg{};
            PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE);
            id_ = GetCurrentThreadId();
            while (GetMessage(&msg, nullptr, 0, 0) > 0)
                if (msg.message == kStateChangeMessage)
                    delete reinterpret_cast<StateChangeData*>(msg.lParam);
        });
        while (id_.load() == 0) std::this_thread::yield();
    }
    ~Sink() {
        PostThreadMessage(id_, WM_QUIT, 0, 0);
        thread_->join();
    }
    DWORD Id() const { return id_; }

private:
    std::unique_ptr<tarvex::Thread> thread_;
    std::atomic<DWORD> id_{0};
};

void Notices_ours(benchmark::State& state) {
    Stage& stage = TheStage();
    Sink sink;
    stage.document->m_dwStateChangeThreadId = sink.Id();
    CClientQueueListener listener(*stage.document);
    void* queue = nullptr;
    OpenMQ("127.0.0.1", "bench-ours", "", queue, 2, 4);
    for (auto _ : state) {
        state.PauseTiming();
        stage.Fill(queue);
        state.ResumeTiming();
        for (int i = 0; i < kNotices; ++i) {
            vorn::VariableData value;
            std::string label;
            std::int64_t time = 0;
            if (PopMQMessage(queue, value, label, time, 0) != 1) break;
            listener.HandleMessage(label, value);
        }
    }
    state.SetItemsProcessed(state.iterations() * kNotices);
    DeleteMQ(queue);
    CloseZQHandle(queue);
}

void Notices_plain_pop(benchmark::State& state) {
    Stage& stage = TheStage();
    void* queue = nullptr;
    OpenMQ("127.0.0.1", "bench-plain", "", queue, 2, 4);
    for (auto _ : state) {
        state.PauseTiming();
        stage.Fill(queue);
        state.ResumeTiming();
        for (int i = 0; i < kNotices; ++i) {
            vorn::VariableData value;
            std::string label;
            std::int64_t time = 0;
            if (PopMQMessage(queue, value, label, time, 0) != 1) break;
            benchmark::DoNotOptimize(value.GetBinaryLength());
        }
    }
    state.SetItemsProcessed(state.iterations() * kNotices);
    DeleteMQ(queue);
    CloseZQHandle(queue);
}

// ---- BuildObjectTree -------------------------------------------------------------------------
// 100,000 objects (groups of 100 devices of four monitors) filed into a fresh document's tree:
// the document's one pass by depth against a transcription of the repeated passes over a work
// map (each pass tries every object left and stops when a pass places none), with the objects
// handed over in random and in reverse (children first) order (trees per second).

constexpr int kTreeObjects = 100000;

// The generated set's ids without its top group (the document's root).
std::vector<std::string> TreeIds() {
    std::vector<std::string> ids =
        standins::GeneratedObjectIds(standins::ObjectFixtureShape{kTreeObjects + 1, 100, 4, 1});
    ids.erase(ids.begin());
    return ids;
}

enum class Order { kRandom, kReverse };

std::vector<std::string> OrderedIds(Order order) {
    std::vector<std::string> ids = TreeIds();
    if (order == Order::kReverse) {
        std::reverse(ids.begin(), ids.end());
    } else {
        std::mt19937 random(20261217);
        std::shuffle(ids.begin(), ids.end(), random);
    }
    return ids;
}

struct TreeStage {
    explicit TreeStage(const std::vector<std::string>& ids) {
        objects.reserve(ids.size() + 1);
        auto make = [&](const std::string& id, int type) {
            auto object = std::make_unique<CCommObj>("127.0.0.1", 8121, "{B}");
            object->m_strId = id.c_str();
            object->m_strName = id.c_str();
            object->m_nType = type;
            objects.push_back(std::move(object));
            return objects.back().get();
        };
        make("1", 4);
        for (const std::string& id : ids)
            make(id, id.find(".SubMonitor.") != std::string::npos ? 1
                     : id.find(".SD.") != std::string::npos       ? 2
                                                                  : 3);
    }
    // A fresh document holding the objects in the stage's order, its root registered.
    std::unique_ptr<CHqDataDocoment> Document() const {
        auto document = std::make_unique<CHqDataDocoment>();
        document->GetLoadContext().administrator = true;
        TreeData* root = document->GetRootNode();
        root->SetId("1");
        document->SetTreeData("1", root);
        for (const auto& object : objects)
            document->SetCommObj(object->m_strId.GetString(), object.get());
        return document;
    }
    std::vector<std::unique_ptr<CCommObj>> objects;
};

// The repeated passes: a work list in the given order, each pass trying every entry left.
void BuildByPasses(CHqDataDocoment& document,
                   const std::vector<std::unique_ptr<CCommObj>>& objects) {
    std::vector<std::pair<std::string, CCommObj*>> work;
    for (const auto& object : objects) work.emplace_back(object->m_strId.GetString(), object.get());
    for (;;) {
        const std::size_t before = work.size();
        std::vector<std::pair<std::string, CCommObj*>> left;
        for (auto& entry : work) {
            if (document.LookupTreeData(entry.first.c_str()) != nullptr) continue;
            if (!document.AddTreeNode(entry.first, *entry.second, false)) left.push_back(entry);
        }
        work.swap(left);
        if (work.empty() || work.size() == before) break;
    }
}

void BuildTree_ours(benchmark::State& state, Order order) {
    static std::map<Order, std::unique_ptr<TreeStage>> stages;
    auto& stage = stages[order];
    if (!stage) stage = std::make_unique<TreeStage>(OrderedIds(order));
    for (auto _ : state) {
        state.PauseTiming();
        auto document = stage->Document();
        state.ResumeTiming();
        document->BuildObjectTree();
        benchmark::DoNotOptimize(document->TreeDataCount());
        state.PauseTiming();
        document.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations());
}

void BuildTree_passes(benchmark::State& state, Order order) {
    static std::map<Order, std::unique_ptr<TreeStage>> stages;
    auto& stage = stages[order];
    if (!stage) stage = std::make_unique<TreeStage>(OrderedIds(order));
    for (auto _ : state) {
        state.PauseTiming();
        auto document = stage->Document();
        state.ResumeTiming();
        BuildByPasses(*document, stage->objects);
        benchmark::DoNotOptimize(document->TreeDataCount());
        state.PauseTiming();
        document.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations());
}

// ---- Initial load ----------------------------------------------------------------------------
// 10,000 and 100,000 generated objects served by the stand-ins: the monitor loader (fetch, files,
// tree, disabled flags, states) up to the objects-loaded mark against a plain reader of the same
// stream that drops every block (loads per second; peak heap growth in MB by a sampling thread).

// The peak figures count what the allocator serves from its heap (mallinfo2's uordblks): blocks
// it maps on their own are counted on neither side. glibc picks those blocks by a threshold that
// starts at 128 KiB and rises to the size of every mapped block freed, so whether a stream
// chunk, a vector of records or a bucket array was counted depended on what the process had
// freed before (the service's threads free their stream buffers while the reader reads), and
// the reader's 10k figure moved between runs by whole chunks. Fixing the threshold at its
// starting value makes the rule hold in every run, for both sides alike.
void FixMapThreshold() { mallopt(M_MMAP_THRESHOLD, 128 * 1024); }

struct LoadStage {
    explicit LoadStage(int objects) {
        FixMapThreshold();
        folder =
            std::filesystem::temp_directory_path() /
            ("tarvex-load-bench-" + std::to_string(::getpid()) + "-" + std::to_string(objects));
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder / "program" / "log");
        std::filesystem::create_directories(folder / "fixtures");
        standins::WriteObjectFixture((folder / "fixtures" / "10_objects.txt").string(),
                                     standins::ObjectFixtureShape{objects, 100, 4, 3});
        tarvex::set_program_folder((folder / "program").string());
        standins::DataServerOptions options;
        options.data_dir = (folder / "data").string();
        data = std::make_unique<standins::DataServer>(options);
        std::string error;
        if (!data->LoadFixtures((folder / "fixtures").string(), &error) || !data->Start(&error))
            std::fprintf(stderr, "data server: %s\n", error.c_str());
        SetServerPort(data->port());
        standins::WebServiceOptions web_options;
        web_options.data_port = data->port();
        web = std::make_unique<standins::WebService>(web_options);
        if (!web->Start(&error)) std::fprintf(stderr, "web service: %s\n", error.c_str());
        InitWebHandlePool();
        CreateWebHandles();
        // The stand-in takes most of a minute to serve 100,000 objects on a busy machine: the
        // channel's usual 60 s bound would cut both sides' streams short.
        CommandChannelLimits limits = GetCommandChannelLimits();
        limits.waitSeconds = 900;
        SetCommandChannelLimits(limits);
    }
    ~LoadStage() {
        web.reset();
        data.reset();
        tarvex::set_program_folder("");
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
    std::filesystem::path folder;
    std::unique_ptr<standins::DataServer> data;
    std::unique_ptr<standins::WebService> web;
};

// One stage per size, shared by both sides: loading a generated set into the data server takes
// far longer than the loads measured.
LoadStage* TheLoadStage(int objects) {
    static std::map<int, std::unique_ptr<LoadStage>> stages;
    auto& stage = stages[objects];
    if (!stage) stage = std::make_unique<LoadStage>(objects);
    return stage.get();
}

// The bytes in use, sampled every millisecond while a run goes; the peaks above the start. Two
// figures: the heap the allocator serves (blocks it maps on their own left out, see above), and
// every block in use, mapped ones included (what the process really holds, races of the
// service's buffers and all).
class HeapPeak {
public:
    struct Megabytes {
        double heap = 0;
        double all = 0;
    };
    HeapPeak() {
        const Sample start = Now();
        heapBase_ = heapPeak_ = start.heap;
        allBase_ = allPeak_ = start.all;
        sampler_ = std::thread([this] {
            while (!done_.load()) {
                Record(Now());
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
        });
    }
    Megabytes Stop() {
        done_ = true;
        sampler_.join();
        Record(Now());
        constexpr double kMb = 1024.0 * 1024.0;
        return {static_cast<double>(heapPeak_.load() - heapBase_) / kMb,
                static_cast<double>(allPeak_.load() - allBase_) / kMb};
    }

private:
    struct Sample {
        std::size_t heap;
        std::size_t all;
    };
    static Sample Now() {
        const struct mallinfo2 info = mallinfo2();
        return {info.uordblks, info.uordblks + info.hblkhd};
    }
    void Record(const Sample& now) {
        if (now.heap > heapPeak_.load()) heapPeak_ = now.heap;
        if (now.all > allPeak_.load()) allPeak_ = now.all;
    }
    std::size_t heapBase_ = 0;
    std::size_t allBase_ = 0;
    std::atomic<std::size_t> heapPeak_{0};
    std::atomic<std::size_t> allPeak_{0};
    std::atomic<bool> done_{false};
    std::thread sampler_;
};

std::map<std::string, HeapPeak::Megabytes>& PeakMegabytes() {
    static std::map<std::string, HeapPeak::Megabytes> peaks;
    return peaks;
}

void InitialLoad_ours(benchmark::State& state, int objects) {
    LoadStage* stage = TheLoadStage(objects);
    HeapPeak::Megabytes peak;
    for (auto _ : state) {
        HeapPeak heap;
        {
            CHqDataDocoment document;
            TreeData* root = document.GetRootNode();
            root->SetId("1");
            document.SetTreeData("1", root);
            DocumentLoadContext& context = document.GetLoadContext();
            context.server = "127.0.0.1";
            context.webPort = stage->web->port();
            context.administrator = true;
            document.GetMainFrameSignal().SetNoneToCome();
            MonitorLoaderControl control(document);
            LoadMonitorsThreadProc(control);
            const HeapPeak::Megabytes megabytes = heap.Stop();
            // A load that fell short holds fewer objects: its figures would flatter it.
            const CMonitorLoadStatus& status = document.GetMonitorLoadStatus();
            if (status.GetOutcome() != CMonitorLoadStatus::Outcome::kLoaded ||
                document.CommObjCount() != static_cast<std::size_t>(objects)) {
                state.SkipWithError(
                    ("the load fell short: " + std::to_string(document.CommObjCount()) +
                     " objects, " + status.Reason())
                        .c_str());
                return;
            }
            peak.heap = std::max(peak.heap, megabytes.heap);
            peak.all = std::max(peak.all, megabytes.all);
        }
    }
    PeakMegabytes()["InitialLoad" + std::to_string(objects) + "/ours"] = peak;
    state.SetItemsProcessed(state.iterations());
}

// Reads the same stream on a command-channel handle and drops each block as it is queued.
// The reader calls it with the chunk lock held.
void DropChunks(CWebHandle* handle) { handle->m_chunks.clear(); }

void InitialLoad_plain_reader(benchmark::State& state, int objects) {
    LoadStage* stage = TheLoadStage(objects);
    HeapPeak::Megabytes peak;
    for (auto _ : state) {
        HeapPeak heap;
        {
            CWebHandle handle;
            handle.SetTarget("127.0.0.1", stage->web->port());
            handle.m_ids = {"1"};
            handle.m_strServer = "127.0.0.1";
            handle.m_pfnChunkArrived = DropChunks;
            const int read = handle.ReadWorkStream();
            const HeapPeak::Megabytes megabytes = heap.Stop();
            if (read != kChannelOk) {
                state.SkipWithError(("the stream broke off: " + handle.m_strLastError).c_str());
                return;
            }
            peak.heap = std::max(peak.heap, megabytes.heap);
            peak.all = std::max(peak.all, megabytes.all);
        }
    }
    PeakMegabytes()["InitialLoad" + std::to_string(objects) + "/plain_reader"] = peak;
    state.SetItemsProcessed(state.iterations());
}

const bool g_registered = [] {
    // Notices per second of wall time on the listening thread: each pop is a round trip to the
    // data server, and what the operator waits on is how fast the queue drains, so the time
    // spent waiting counts on both sides. Five passes of each side in turns.
    tarvex_bench::RegisterInTurns(
        "Notices10k", {{"ours", Notices_ours}, {"plain_pop", Notices_plain_pop}},
        [](benchmark::internal::Benchmark* b) { b->Iterations(1)->Unit(benchmark::kMillisecond); });
    tarvex_bench::SetGoal("Notices10k", "plain_pop", 0.5);
    for (Order order : {Order::kRandom, Order::kReverse}) {
        const std::string name =
            std::string("BuildTree100k") + (order == Order::kRandom ? "Random" : "Reverse");
        benchmark::RegisterBenchmark((name + "/ours").c_str(),
                                     [order](benchmark::State& s) { BuildTree_ours(s, order); })
            ->Iterations(3)
            ->UseRealTime()
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark((name + "/passes").c_str(),
                                     [order](benchmark::State& s) { BuildTree_passes(s, order); })
            ->Iterations(3)
            ->UseRealTime()
            ->Unit(benchmark::kMillisecond);
    }
    for (int objects : {10000, 100000}) {
        const std::string name = "InitialLoad" + std::to_string(objects);
        benchmark::RegisterBenchmark(
            (name + "/ours").c_str(),
            [objects](benchmark::State& s) { InitialLoad_ours(s, objects); })
            ->Iterations(2)
            ->UseRealTime()
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(
            (name + "/plain_reader").c_str(),
            [objects](benchmark::State& s) { InitialLoad_plain_reader(s, objects); })
            ->Iterations(2)
            ->UseRealTime()
            ->Unit(benchmark::kMillisecond);
        // Loads per second: ours at least a third of the plain reader's.
        tarvex_bench::SetGoal(name, "plain_reader", 1.0 / 3.0);
    }
    return true;
}();

}  // namespace

int main(int argc, char** argv) {
    return tarvex_bench::RunComparisons(argc, argv, [] {
        // Peak heap growth of each load against the plain reader's (lower is better).
        for (int objects : {10000, 100000}) {
            const std::string name = "InitialLoad" + std::to_string(objects);
            auto& peaks = PeakMegabytes();
            auto ours = peaks.find(name + "/ours");
            auto plain = peaks.find(name + "/plain_reader");
            if (ours == peaks.end() || plain == peaks.end()) continue;
            // The plain reader holds little: its figures are floored at 1 MB so the ratios stay
            // meaningful. The goal is on the peak of every block the process holds; the heap
            // alone (big mapped blocks left out on both sides) shows where the rest goes.
            tarvex_bench::PrintComparison(name + "PeakHeap", ours->second.heap, "MB",
                                          "plain_reader", std::max(plain->second.heap, 1.0), "MB");
            tarvex_bench::SetGoal(name + "PeakAllBlocks", "plain_reader", 3.0, true);
            tarvex_bench::PrintComparison(name + "PeakAllBlocks", ours->second.all, "MB",
                                          "plain_reader", std::max(plain->second.all, 1.0), "MB");
        }
    });
}
