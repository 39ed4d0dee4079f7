// The console's task-server work beside a peer in the same run:
//   FetchErrorTaskServerDevices  a GETERRORTSDEV reply of 100 servers with 1,000 devices each
//                                read into the failed servers' device sets, against a plain
//                                loop that deserialises the same values and keeps nothing
//                                (replies per second);
//   MergePropertyDocument        a property document of 5,000 nodes (a table of 4,999 rows)
//                                merged into a device whose data holds half of them, against
//                                TinyXML parsing the same text alone (documents per second).
#include <tinyxml.h>

#include <map>
#include <memory>
#include <set>
#include <string>

#include "bench_compare.h"
#include "console/core/error_task_servers.h"
#include "console/core/self_get_property.h"
#include "console/data/comm_obj.h"
#include "console/data/entity_tree.h"
#include "foundation/values/variable_data.h"

namespace {

constexpr int kServers = 100;
constexpr int kDevices = 1000;
// With the root element this makes 5,000 nodes. Halved in whole numbers it gives 2,499 rows.
constexpr int kRows = 4999;

// All of the buffer is appended, whatever Serialize leaves in size. A value must therefore fill
// exactly the size it reports, or the reader would look for the next one in the wrong place.
void Append(std::string& out, const vorn::VariableData& value) {
    std::string bytes(static_cast<std::size_t>(value.GetSerializedSize()), '\0');
    int size = static_cast<int>(bytes.size());
    value.Serialize(bytes.data(), &size);
    out += bytes;
}

// Lays the reply out as the server count, then for each server its name, its device count and the
// device ids: 1 + 100 * 1,002 = 100,201 values. Ids such as 1.SG.3.SD.7 carry the server's number,
// so none repeats.
const std::string& ErrorReply() {
    static const std::string reply = [] {
        std::string out;
        Append(out, vorn::VariableData(kServers));
        for (int s = 0; s < kServers; ++s) {
            Append(out, vorn::VariableData(("TS-" + std::to_string(s)).c_str()));
            Append(out, vorn::VariableData(kDevices));
            for (int d = 0; d < kDevices; ++d)
                Append(out,
                       vorn::VariableData(
                           ("1.SG." + std::to_string(s) + ".SD." + std::to_string(d)).c_str()));
        }
        return out;
    }();
    return reply;
}

void FetchErrorDevices_ours(benchmark::State& state) {
    const std::string& reply = ErrorReply();
    for (auto _ : state) {
        // A fresh map for each pass, so the check for 100 servers speaks for this one read.
        std::map<std::string, std::set<std::string>> sets;
        int result =
            ReadErrorTaskServerDevices(reinterpret_cast<const unsigned char*>(reply.data()),
                                       static_cast<int>(reply.size()), sets);
        benchmark::DoNotOptimize(result);
        if (sets.size() != kServers) state.SkipWithError("servers missing");
    }
    state.SetItemsProcessed(state.iterations());
}

void FetchErrorDevices_deserialise(benchmark::State& state) {
    const std::string& reply = ErrorReply();
    for (auto _ : state) {
        std::size_t at = 0;
        int values = 0;
        vorn::VariableData value;
        // The values follow one another without a separator, so the size of each, asked after it
        // is read, gives the start of the next. The loop stops at the end of the reply or at the
        // first value that cannot be read; a full pass counts 100,201.
        while (at < reply.size() &&
               value.Deserialize(reply.data() + at, static_cast<int>(reply.size() - at))) {
            at += static_cast<std::size_t>(value.GetSerializedSize());
            ++values;
        }
        benchmark::DoNotOptimize(values);
    }
    state.SetItemsProcessed(state.iterations());
}

// Rows are numbered from 0, so a shorter document is the front part of a longer one. The half
// document holds rows 0 to 2498; the full one brings those again and 2,500 new rows, 2499 to 4998.
std::string PropertyDocument(int rows) {
    std::string xml = "<Auto-Interfaces zqproptype=\"1\">";
    for (int r = 0; r < rows; ++r)
        xml += "<Row Name=\"" + std::to_string(r) + "\" Label=\"eth" + std::to_string(r) +
               "\" Speed=\"1000\"/>";
    return xml + "</Auto-Interfaces>";
}

void MergeDocument_ours(benchmark::State& state) {
    const std::string reply = PropertyDocument(kRows);
    const std::string half = PropertyDocument(kRows / 2);
    // Declared outside the loop so that the previous device is destroyed by the assignment below,
    // while the clock is stopped.
    std::unique_ptr<CCommObj> device;
    for (auto _ : state) {
        // Each merge has to start from a device holding half the rows, so a new one is made and
        // filled for every pass, outside the measured time.
        state.PauseTiming();
        device = std::make_unique<CCommObj>("127.0.0.1", 8121, "{bench}");
        LoadXmlDocument(*device->Parts().m_deviceData, half);
        state.ResumeTiming();
        bool merged = MergePropertyDocumentInto(nullptr, reply, *device, 0);
        benchmark::DoNotOptimize(merged);
    }
    state.SetItemsProcessed(state.iterations());
}

void MergeDocument_tinyxml(benchmark::State& state) {
    const std::string reply = PropertyDocument(kRows);
    for (auto _ : state) {
        // Declared inside the loop, so freeing the parsed tree is timed along with the parse.
        TiXmlDocument document;
        document.Parse(reply.c_str());
        benchmark::DoNotOptimize(document.RootElement());
    }
    state.SetItemsProcessed(state.iterations());
}

const bool g_registered = [] {
    benchmark::RegisterBenchmark("FetchErrorTaskServerDevices/ours", FetchErrorDevices_ours)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("FetchErrorTaskServerDevices/deserialise_loop",
                                 FetchErrorDevices_deserialise)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("MergePropertyDocument/ours", MergeDocument_ours)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("MergePropertyDocument/tinyxml", MergeDocument_tinyxml)
        ->Unit(benchmark::kMillisecond);
    return true;
}();

}  // namespace

int main(int argc, char** argv) { return tarvex_bench::RunComparisons(argc, argv); }
