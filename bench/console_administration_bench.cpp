// The administration pages' readers against a peer on the same bytes in the same run:
//   RangePlans10k  a task-plan list of 10,000 members "TaskPlan_<n>", each a plan's JSON as a
//                  text (half of them range plans with seven day texts of up to three ranges),
//                  read into CRangeSch records with their cells (RangeScheduleService::List over
//                  a transport that hands the body over), against nlohmann-json doing the same:
//                  parse the list, parse each member by number, keep the range plans, read their
//                  day texts into cells with the same reader.
// The sides run in turns, five of each, in wall time.
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "bench_compare.h"
#include "console/administration/range_schedule_service.h"
#include "console/administration/schedule_day_texts.h"

namespace {

constexpr int kPlans = 10000;

const std::string& PlanListBody() {
    static const std::string body = [] {
        nlohmann::json list = nlohmann::json::object();
        for (int i = 1; i <= kPlans; ++i) {
            nlohmann::json plan = {{"id", i},
                                   {"type", i % 2 == 0 ? 2 : 1},
                                   {"label", "Plan " + std::to_string(i)},
                                   {"Des", "Generated plan number " + std::to_string(i)}};
            for (int d = 0; d < 7; ++d) {
                unsigned char cells[kRangeCellsPerDay] = {};
                for (int c = 0; c < kRangeCellsPerDay; ++c)
                    cells[c] = ((c + i + d) % 11) < 4 ? 1 : 0;
                plan["Day" + std::to_string(d + 1)] = CellsToDayText(cells);
            }
            list["TaskPlan_" + std::to_string(i)] = plan.dump(4);
        }
        return list.dump();
    }();
    return body;
}

void RangePlans10k_ours(benchmark::State& state) {
    const std::string& body = PlanListBody();
    const RangeScheduleService service("127.0.0.1", [&body](const std::string&, std::string& out) {
        out = body;
        return true;
    });
    for (auto _ : state) {
        std::vector<std::unique_ptr<CRangeSch>> plans;
        if (!service.List(plans) || plans.size() != kPlans / 2) state.SkipWithError("not read");
        benchmark::DoNotOptimize(plans);
    }
    state.SetItemsProcessed(state.iterations() * kPlans);
}

void RangePlans10k_nlohmann(benchmark::State& state) {
    const std::string& body = PlanListBody();
    for (auto _ : state) {
        std::string copy = body;  // the transport's copy, as ours gets it
        const nlohmann::json root = nlohmann::json::parse(copy);
        std::vector<std::unique_ptr<CRangeSch>> plans;
        for (std::size_t n = 1; n <= root.size(); ++n) {
            const auto member = root.find("TaskPlan_" + std::to_string(n));
            if (member == root.end() || !member->is_string()) continue;
            const nlohmann::json plan = nlohmann::json::parse(member->get<std::string>());
            if (plan.value("type", 0) != 2) continue;
            auto record = std::make_unique<CRangeSch>();
            record->m_nId = plan.value("id", -1);
            record->m_strLabel = plan.value("label", std::string());
            record->m_strDes = plan.value("Des", std::string());
            for (int d = 0; d < CRangeSch::kDays; ++d)
                DayTextToCellList(plan.value("Day" + std::to_string(d + 1), std::string()),
                                  record->m_byCells[d]);
            plans.push_back(std::move(record));
        }
        if (plans.size() != kPlans / 2) state.SkipWithError("not read");
        benchmark::DoNotOptimize(plans);
    }
    state.SetItemsProcessed(state.iterations() * kPlans);
}

const bool g_registered = [] {
    tarvex_bench::RegisterInTurns(
        "RangePlans10k", {{"ours", RangePlans10k_ours}, {"nlohmann", RangePlans10k_nlohmann}},
        [](benchmark::internal::Benchmark* b) { b->Unit(benchmark::kMillisecond); });
    // The list reader is JsonCpp under the console's own plan reader; it is to keep within reach
    // of nlohmann-json on the same bytes.
    tarvex_bench::SetGoal("RangePlans10k", "nlohmann", 0.5);
    return true;
}();

}  // namespace

int main(int argc, char** argv) { return tarvex_bench::RunComparisons(argc, argv); }
