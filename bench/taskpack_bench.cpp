// Packing and rebuilding 1000 monitor tasks with parameter blocks, as the HqU and Hubclient do
// for a task server's whole task list. No peer library does this format: ours only.
#include <cstring>
#include <string>
#include <vector>

#include "bench_compare.h"
#include "taskpack/task_pack.h"

namespace {

constexpr int kTasks = 1000;

// The caller owns the returned raw pointers and must hand each one to ReleaseZQMonitorTask once,
// as both benchmarks below do.
std::vector<ZQMonitorTask*> make_tasks() {
    std::vector<ZQMonitorTask*> tasks;
    for (int i = 0; i < kTasks; ++i) {
        auto* task = new ZQMonitorTask;
        // Five consecutive tasks share one parent number, so each id is unique: i = 7 gives
        // 1.SD.1.SubMonitor.cpu_2.
        task->id = "1.SD." + std::to_string(i / 5) + ".SubMonitor.cpu_" + std::to_string(i % 5);
        task->className = "cpu";
        task->textList = {"interval", "retry"};
        // Each name=value entry ends with a zero byte and one more zero closes the block. The
        // zeros go in through push_back because appending a literal stops at its first zero.
        std::string block = "host=10.0." + std::to_string(i % 250) + ".1";
        block.push_back('\0');
        block += "community=public";
        block.push_back('\0');
        block += "timeout=5";
        block.push_back('\0');
        block.push_back('\0');
        // The length is passed along because the block holds zero bytes inside it.
        task->SetParameterBytes(block.data(), static_cast<int32_t>(block.size()));
        auto* def = new ParamDef{1, {}, nullptr};
        std::strcpy(def->name, "utilisation");
        task->definitions = def;
        // The value points at the same definition object the task already lists, not at a second
        // copy.
        task->firstValues = new ParamValue{def, vorn::VariableData(90), 0, 0, nullptr};
        tasks.push_back(task);
    }
    return tasks;
}

void BM_Pack(benchmark::State& state) {
    auto tasks = make_tasks();
    for (auto _ : state) {
        // Releasing the wrap is part of the timed work; building the tasks is not.
        for (ZQMonitorTask* task : tasks) {
            TaskWrap* wrap = nullptr;
            SerializeIn(task, &wrap);
            ReleaseTaskWrap(wrap);
        }
    }
    // Counts tasks, not passes over the list: 3 iterations are 3000 items.
    state.SetItemsProcessed(state.iterations() * kTasks);
    for (ZQMonitorTask* task : tasks) ReleaseZQMonitorTask(task);
}

void BM_Rebuild(benchmark::State& state) {
    auto tasks = make_tasks();
    std::vector<std::vector<char>> buffers;
    for (ZQMonitorTask* task : tasks) {
        TaskWrap* wrap = nullptr;
        SerializeIn(task, &wrap);
        // Copies the packed bytes out before the wrap is released, so the timed loop needs neither
        // wraps nor source tasks.
        buffers.emplace_back(wrap->data, wrap->data + wrap->length);
        ReleaseTaskWrap(wrap);
        ReleaseZQMonitorTask(task);
    }
    for (auto _ : state) {
        for (const auto& buffer : buffers) {
            // A fresh null pointer per buffer; each rebuilt task is released within the timed
            // loop, which keeps memory level across iterations.
            ZQMonitorTask* task = nullptr;
            SerializeOut(buffer.data(), static_cast<int>(buffer.size()), &task);
            ReleaseZQMonitorTask(task);
        }
    }
    state.SetItemsProcessed(state.iterations() * kTasks);
}

}  // namespace

BENCHMARK(BM_Pack)->Name("taskpack/pack-1k-tasks/ours")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Rebuild)->Name("taskpack/rebuild-1k-tasks/ours")->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) { return tarvex_bench::RunComparisons(argc, argv); }
