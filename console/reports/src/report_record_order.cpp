#include "console/reports/report_record_order.h"

#include <cstdint>

namespace {

// The row's time in seconds; false when it has none.
bool RowTime(const RecordRow& row, std::int64_t& seconds) {
    const auto it = row.find("zq_monitortime");
    if (it == row.end()) return false;
    vorn::TimeFace time;
    if (it->second.GetTimeFace(time)) {
        seconds = time.GetTime();
        return true;
    }
    switch (it->second.GetType()) {
        case vorn::VariableData::kInt:
            seconds = it->second.GetInt();
            return true;
        case vorn::VariableData::kInt64:
            seconds = it->second.GetInt64();
            return true;
        default:
            return false;
    }
}

}  // namespace

void OrderRecordsNewestFirst(RecordRows& rows) {
    // std::list::sort is stable: rows of one time keep their order.
    rows.sort([](const RecordRow& a, const RecordRow& b) {
        std::int64_t ta = 0;
        std::int64_t tb = 0;
        const bool ha = RowTime(a, ta);
        const bool hb = RowTime(b, tb);
        if (ha != hb) return ha;  // timed rows before untimed ones
        return ha && ta > tb;
    });
}
