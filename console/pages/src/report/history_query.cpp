#include "console/pages/report/history_query.h"

#include "console/common/one_param.h"
#include "console/common/real_report.h"

int LoadReportParameters(CRealReport& report, const HistoryRecordReader& read,
                         MissingField missing) {
    int loaded = 0;
    for (const auto& param : report.m_params) {
        RecordRows rows;
        const HistoryRead result = read(*param, &rows);
        if (result == HistoryRead::Stop) break;
        if (result == HistoryRead::Skip) continue;
        LoadHistorySlots(rows, missing, param.get());
        ++loaded;
    }
    return loaded;
}
