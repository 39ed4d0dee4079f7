// The load step of a history query over a scripted reader: parameters read in order, a skipped
// one keeping its last data, a stop ending the load.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "console/common/one_param.h"
#include "console/common/real_report.h"
#include "console/pages/report/history_query.h"

namespace history_query_test {

// Builds a row with the time, the status 1 and one value under Data0, the field the parameters of
// the first test ask for.
RecordRow Record(std::int64_t time, double value) {
    RecordRow row;
    vorn::VariableData when;
    when.SetTimeFace(vorn::TimeFace(time));
    row["zq_monitortime"] = when;
    row["zq_stat"] = vorn::VariableData(1);
    row["Data0"] = vorn::VariableData(value);
    return row;
}

// Slot counts tell what happened to a parameter: 2 means its new records were taken, 7 that its
// old data stayed. With b skipped, c is still read and the result is 2; with b stopping, c is left
// alone and the result is 1.
TEST(HistoryQueryTest, SkippedParametersKeepTheirDataAndAStopEndsTheLoad) {
    struct Case {
        const char* name;
        std::map<std::string, HistoryRead> answers;  // by monitor; Rows when not listed
        int loaded;
        std::vector<int> counts;  // slots per parameter after the load
    };
    const Case cases[] = {
        {"all read", {}, 3, {2, 2, 2}},
        {"second skipped", {{"b", HistoryRead::Skip}}, 2, {2, 7, 2}},
        {"second stops", {{"b", HistoryRead::Stop}}, 1, {2, 7, 7}},
        {"first stops", {{"a", HistoryRead::Stop}}, 0, {7, 7, 7}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CRealReport report("analyreport");
        for (const char* monitor : {"a", "b", "c"}) {
            auto param = std::make_unique<COneParam>("analyreport");
            param->m_strMonitor = monitor;
            param->m_strField = "Data0";
            // Count, times and values agree on 7 slots, a number the two scripted records can't
            // produce, so kept data can't be mistaken for fresh data.
            param->m_nCount = 7;  // the last query's
            param->m_times.assign(7, 1);
            param->m_values.assign(7, 1.0);
            report.m_params.push_back(std::move(param));
        }
        std::vector<std::string> asked;
        const int loaded = LoadReportParameters(
            report,
            [&](const COneParam& param, RecordRows* rows) {
                // Noted before the answer is looked up, so a parameter that is skipped or stops
                // the load is in the list too.
                asked.push_back(param.m_strMonitor);
                const auto answer = c.answers.find(param.m_strMonitor);
                if (answer != c.answers.end()) return answer->second;
                // The later record comes first, so the rows are handed over newest first.
                rows->push_back(Record(200, 2.0));
                rows->push_back(Record(100, 1.0));
                return HistoryRead::Rows;
            },
            MissingField::Dropped);
        EXPECT_EQ(loaded, c.loaded);
        std::vector<int> counts;
        for (const auto& param : report.m_params) counts.push_back(param->m_nCount);
        EXPECT_EQ(counts, c.counts);
        // The first parameter is asked even when its own answer ends the load.
        EXPECT_EQ(asked.front(), "a");
    }
}

// An empty answer of kind Rows is not a skip: the parameter counts as loaded, hence the result 1,
// and the old counts and maximum are reset to 0 instead of being kept.
TEST(HistoryQueryTest, NoRecordsLeaveAParameterWithoutSlotsOrStatistics) {
    CRealReport report("avgreport");
    report.m_params.push_back(std::make_unique<COneParam>("avgreport"));
    COneParam& param = *report.m_params.back();
    param.m_nCount = 3;
    param.m_nCount1 = 3;
    param.m_dMax = 9;
    EXPECT_EQ(LoadReportParameters(
                  report, [](const COneParam&, RecordRows*) { return HistoryRead::Rows; },
                  MissingField::NoValue),
              1);
    EXPECT_EQ(param.m_nCount, 0);
    EXPECT_EQ(param.m_nCount1, 0);
    EXPECT_EQ(param.m_dMax, 0);
}

}  // namespace history_query_test
