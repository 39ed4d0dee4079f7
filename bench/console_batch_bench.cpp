// The batch dialogs' records of many ids: the interval record (BatchParamRecord::Build of a
// record holding the ids) and the threshold payload (BuildThresholdPayload over the dialog's id
// list) of 10k and 100k ids, against copying the same bytes into a fresh buffer: the floor, as
// no builder writes its bytes faster than one copy of them. Five turns, the side that starts a
// turn changing; bytes per second, so the ratio is the fraction of a copy's speed. No goal: the
// figures say how far above the floor the build stays, and the 10k and 100k lines side by side
// that it stays linear (the per-byte speed falls only as the output leaves the caches, as the
// copy's does).
#include <cstdint>
#include <cstring>
#include <list>
#include <memory>
#include <string>
#include <vector>

#include "bench_compare.h"
#include "console/configuration/batch_change.h"
#include "console/configuration/modify_frequency.h"
#include "console/data/threshold_record.h"

namespace {

std::list<std::string> Ids(int count) {
    std::list<std::string> ids;
    for (int i = 0; i < count; ++i)
        ids.push_back(std::to_string(1 + i % 7) + ".SG." + std::to_string(i / 500) + ".SD." +
                      std::to_string(i / 5) + ".SubMonitor.Ping_" + std::to_string(i % 5));
    return ids;
}

ThresholdRecord Set(const char* text) {
    ThresholdRecord record;
    record.m_strText = text;
    record.m_strExpression = "1#or#2";
    record.m_conditions = {{"packetloss", "50", ">=", ""}, {"roundtrip", "500", ">", "or"}};
    return record;
}

void Copy(benchmark::State& state, const std::vector<std::uint8_t>& bytes) {
    for (auto _ : state) {
        std::vector<std::uint8_t> copy(bytes.size());
        std::memcpy(copy.data(), bytes.data(), bytes.size());
        benchmark::DoNotOptimize(copy.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(bytes.size()));
}

}  // namespace

int main(int argc, char** argv) {
    for (int count : {10000, 100000}) {
        const std::string size = count == 10000 ? "10k" : "100k";
        const auto ids = std::make_shared<std::list<std::string>>(Ids(count));
        const auto record =
            std::make_shared<BatchParamRecord>(CModifyFrequency::MakeRecord(5, *ids));
        const auto interval = std::make_shared<std::vector<std::uint8_t>>(
            record->Build(BatchParamRecord::kFrequencySpare));
        tarvex_bench::RegisterInTurns(
            "batch_interval_record_" + size,
            {{"ours",
              [record, interval](benchmark::State& state) {
                  for (auto _ : state) {
                      auto bytes = record->Build(BatchParamRecord::kFrequencySpare);
                      benchmark::DoNotOptimize(bytes.data());
                  }
                  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                                          static_cast<std::int64_t>(interval->size()));
              }},
             {"copy", [interval](benchmark::State& state) { Copy(state, *interval); }}});

        const ThresholdRecord warning = Set("[Loss>=50] or [Time>500]"), error = Set("[Loss>=100]");
        auto payload = std::make_shared<std::vector<std::uint8_t>>();
        BuildThresholdPayload(warning, error, *ids, *payload);
        tarvex_bench::RegisterInTurns(
            "batch_threshold_payload_" + size,
            {{"ours",
              [ids, payload, warning, error](benchmark::State& state) {
                  std::vector<std::uint8_t> bytes;
                  for (auto _ : state) {
                      BuildThresholdPayload(warning, error, *ids, bytes);
                      benchmark::DoNotOptimize(bytes.data());
                  }
                  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                                          static_cast<std::int64_t>(payload->size()));
              }},
             {"copy", [payload](benchmark::State& state) { Copy(state, *payload); }}});
    }
    return tarvex_bench::RunComparisons(argc, argv);
}
