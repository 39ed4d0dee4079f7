#include "console/reports/topn/topn_ranking.h"

#include <algorithm>
#include <map>
#include <vector>

#include "console/data/return.h"
#include "console/reports/report_record_order.h"

namespace {

// The row's state; false when it has none.
bool RowState(const RecordRow& row, int& state) {
    const auto it = row.find("zq_stat");
    if (it == row.end()) return false;
    double number = 0.0;
    if (!TopNNumber(it->second, number)) return false;
    state = static_cast<int>(number);
    return true;
}

void RankByParameter(TopNResult& result, const std::string& param) {
    const auto it = result.m_values.find(param);
    double number = 0.0;
    if (it != result.m_values.end() && TopNNumber(it->second, number)) result.m_dValue = number;
}

}  // namespace

bool TopNNumber(const vorn::VariableData& value, double& out) {
    switch (value.GetType()) {
        case vorn::VariableData::kInt:
            out = value.GetInt();
            return true;
        case vorn::VariableData::kInt64:
            out = static_cast<double>(value.GetInt64());
            return true;
        case vorn::VariableData::kDouble:
            out = value.GetDouble();
            return true;
        case vorn::VariableData::kFloat:
            out = value.GetFloat();
            return true;
        default:
            return false;
    }
}

std::unique_ptr<TopNResult> ComputeTopNResult(const std::string& id, RecordRows& records,
                                              const std::list<CReturn*>& returns,
                                              const TopNMode& mode) {
    OrderRecordsNewestFirst(records);
    std::vector<std::string> names;
    names.reserve(returns.size());
    for (const CReturn* definition : returns) names.emplace_back(definition->m_strName.GetString());
    auto result = std::make_unique<TopNResult>();
    result->m_strMonitorId = id;
    if (mode.ratio) {
        if (records.empty()) return nullptr;
        std::size_t counted = 0;
        for (const RecordRow& row : records) {
            int state = 0;
            if (!RowState(row, state)) continue;
            if (mode.good ? state == 1 : (state == 3 || state == 4)) ++counted;
        }
        result->m_dValue =
            static_cast<double>(counted) / static_cast<double>(records.size()) * 100.0;
        return result;
    }
    if (mode.calType == 1) {
        int n = 0;
        std::map<std::string, double> sums;
        for (const RecordRow& row : records) {
            int state = 0;
            if (!RowState(row, state) || state < 1 || state > 3) continue;
            ++n;
            for (const std::string& name : names) {
                const auto field = row.find(name);
                if (field == row.end()) continue;
                double number = 0.0;
                if (field->second.GetType() == vorn::VariableData::kString) {
                    // The first text stays; a name once summed keeps its sum.
                    if (result->m_values.find(name) == result->m_values.end() &&
                        sums.find(name) == sums.end())
                        result->m_values.emplace(name, field->second);
                } else if (TopNNumber(field->second, number)) {
                    if (result->m_values.find(name) == result->m_values.end()) sums[name] += number;
                }
            }
        }
        for (const auto& [name, sum] : sums)
            result->m_values[name] = vorn::VariableData(n >= 1 ? sum / n : 0.0);
    } else if (mode.calType == 0) {
        if (!records.empty()) {
            const RecordRow& first = records.front();
            for (const std::string& name : names) {
                const auto field = first.find(name);
                if (field != first.end()) result->m_values[name] = field->second;
            }
        }
    }
    RankByParameter(*result, mode.param);
    return result;
}

void SortTopNResults(std::vector<TopNResult*>& results) {
    std::stable_sort(results.begin(), results.end(), [](const TopNResult* a, const TopNResult* b) {
        return a->m_dValue < b->m_dValue;
    });
}

std::vector<TopNResult*> RankedTopNResults(const std::vector<TopNResult*>& results, int sort,
                                           int count) {
    std::vector<TopNResult*> shown;
    if (count < 1) return shown;
    const std::size_t n = std::min(results.size(), static_cast<std::size_t>(count));
    shown.reserve(n);
    if (sort == 1) {
        shown.assign(results.begin(), results.begin() + static_cast<std::ptrdiff_t>(n));
    } else {
        for (std::size_t i = 0; i < n; ++i) shown.push_back(results[results.size() - 1 - i]);
    }
    return shown;
}
