/*
 * Puts a record list in order in place, newest rows first and rows without a usable time last. One
 * pass reads each row's time into a key and notes whether the order already holds; if it does not,
 * the keys are sorted together with list iterators and the nodes are relinked. Rows that compare
 * equal keep their order.
 */
#include "console/reports/report_record_order.h"

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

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
    // Each row's time once: (timed, time), with untimed rows after every timed one.
    struct Key {
        bool timed;
        std::int64_t time;
    };
    auto before = [](const Key& a, const Key& b) {
        // Two untimed rows compare equal, so times 5, none, 9 end as 9, 5, none.
        if (a.timed != b.timed) return a.timed;
        return a.timed && a.time > b.time;
    };
    std::vector<Key> keys;
    keys.reserve(rows.size());
    bool ordered = true;
    for (const RecordRow& row : rows) {
        Key key{false, 0};
        key.timed = RowTime(row, key.time);
        if (!keys.empty() && before(key, keys.back())) ordered = false;
        keys.push_back(key);
    }
    // A road that answers newest first costs one pass.
    if (ordered) return;
    std::vector<std::pair<Key, RecordRows::iterator>> order;
    order.reserve(rows.size());
    std::size_t n = 0;
    for (auto it = rows.begin(); it != rows.end(); ++it) order.emplace_back(keys[n++], it);
    std::stable_sort(order.begin(), order.end(),
                     [&](const auto& a, const auto& b) { return before(a.first, b.first); });
    // Splicing moves list nodes without copying rows, so the iterators held in order stay valid;
    // rows is empty by the time of the swap.
    RecordRows sorted;
    for (auto& [key, it] : order) sorted.splice(sorted.end(), rows, it);
    rows.swap(sorted);
}
