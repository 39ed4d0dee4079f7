/*
 * Decides which records of a site list are shown, in what order and on which page, and turns their
 * status and text into what the user reads. PageCount and PageRows both go through Kept, so for
 * one filter the number of pages and their contents agree. SortRows reorders the caller's list
 * itself; pointers handed out by PageRows still point at their rows afterwards, though those rows
 * may belong to another page. DescriptionRewriter alone holds state, a cache of schedule labels.
 */
#include "console/reportpages/site/site_list_rules.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace site_list {

namespace {

// A null or zero-length string counts as empty like the empty type, so SortRows places such rows
// with those lacking the field.
bool IsEmptyValue(const vorn::VariableData& value) {
    if (value.GetType() == vorn::VariableData::kEmpty) return true;
    if (value.GetType() == vorn::VariableData::kString) {
        const char* text = value.GetString();
        return text == nullptr || *text == '\0';
    }
    return false;
}

// The field's value when the row has one that is not empty.
const vorn::VariableData* SortValue(const RecordRow& row, const std::string& field) {
    auto found = row.find(field);
    if (found == row.end() || IsEmptyValue(found->second)) return nullptr;
    return &found->second;
}

bool AllDigits(const std::string& text) {
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

// Status 4 is reported as 3, so filter 3 keeps rows stored as 3 or 4, and filter 4 keeps none. A
// status that is missing or not an int gives false and leaves *status alone; such a row passes
// only filter 0.
bool ShownStatus(const RecordRow& row, int* status) {
    auto found = row.find("zq_stat");
    if (found == row.end() || found->second.GetType() != vorn::VariableData::kInt) return false;
    *status = found->second.GetInt() == 4 ? 3 : found->second.GetInt();
    return true;
}

const char* StatusPicture(int status, bool important) {
    static constexpr const char* kDots[] = {"DOT_S_WHITE", "DOT_S_GREEN", "DOT_S_YELLOW",
                                            "DOT_S_RED",   "DOT_S_RED",   "DOT_S_GRAY"};
    static constexpr const char* kSuns[] = {"SUN_S_WHITE", "SUN_S_GREEN", "SUN_S_YELLOW",
                                            "SUN_S_RED",   "SUN_S_RED",   "SUN_S_GRAY"};
    // Both tables end at index 5, so a status such as -1 or 9 takes the white picture instead of
    // reading outside them.
    if (status < 0 || status > 5) status = 0;
    return important ? kSuns[status] : kDots[status];
}

bool Kept(const RecordRow& row, int filter) {
    if (filter == 0) return true;
    int status = 0;
    return ShownStatus(row, &status) && status == filter;
}

int PageCount(const RecordRows& rows, int filter) {
    const auto kept = filter == 0
                          ? static_cast<long>(rows.size())
                          : std::count_if(rows.begin(), rows.end(),
                                          [&](const RecordRow& row) { return Kept(row, filter); });
    // Rounds up: with N rows to a page, N rows give (2N - 1) / N = 1 page and N + 1 rows give 2N /
    // N = 2. An empty list still has one page.
    return std::max<int>(1, static_cast<int>((kept + kPageRows - 1) / kPageRows));
}

std::vector<const RecordRow*> PageRows(const RecordRows& rows, int filter, int page) {
    std::vector<const RecordRow*> out;
    if (page < 1) return out;
    const long first = static_cast<long>(page - 1) * kPageRows;
    if (filter == 0) {
        // Every row is kept: the page starts `first` rows in.
        const long size = static_cast<long>(rows.size());
        if (first >= size) return out;
        // From whichever end is nearer.
        const auto start = first <= size / 2 ? std::next(rows.begin(), first)
                                             : std::prev(rows.end(), size - first);
        for (auto it = start; it != rows.end() && static_cast<int>(out.size()) < kPageRows; ++it)
            out.push_back(&*it);
        return out;
    }
    long index = 0;
    for (const RecordRow& row : rows) {
        if (!Kept(row, filter)) continue;
        // Index advances for kept rows alone, so page 2 skips the first kPageRows matches, however
        // many other rows lie between them.
        if (index++ < first) continue;
        out.push_back(&row);
        if (static_cast<int>(out.size()) == kPageRows) break;
    }
    return out;
}

bool SortRows(RecordRows& rows, const std::string& field, int direction) {
    if (direction != 1 && direction != -1) return false;
    // Each row's value is looked up once, the (value, row) pairs sorted stably, and the rows
    // moved into that order: no row is copied and no field found again per comparison.
    struct Keyed {
        const vorn::VariableData* value;
        RecordRows::iterator row;
    };
    std::vector<Keyed> keyed;
    keyed.reserve(rows.size());
    for (auto it = rows.begin(); it != rows.end(); ++it)
        keyed.push_back({SortValue(*it, field), it});
    // Rows without a value go last in either direction, and two of them compare as equal, as a
    // strict ordering requires. Direction 1 puts larger values first, -1 smaller ones; ties keep
    // their earlier order.
    std::stable_sort(keyed.begin(), keyed.end(), [direction](const Keyed& a, const Keyed& b) {
        if (a.value == nullptr) return false;
        if (b.value == nullptr) return true;
        return direction == 1 ? *a.value > *b.value : *a.value < *b.value;
    });
    // Moving each row to the end in sorted order leaves the list sorted: A B C wanted as C A B
    // goes A B C, B C A, C A B. Splicing keeps the stored iterators valid.
    for (const Keyed& k : keyed) rows.splice(rows.end(), rows, k.row);
    return true;
}

DescriptionRewriter::DescriptionRewriter(std::string ownerMarker, std::string ownerPrefix,
                                         std::string scheduleMarker, Lookups lookups)
    : m_ownerMarker(std::move(ownerMarker)),
      m_ownerPrefix(std::move(ownerPrefix)),
      m_scheduleMarker(std::move(scheduleMarker)),
      m_lookups(std::move(lookups)) {}

std::string DescriptionRewriter::ScheduleLabel(const std::string& number) {
    auto cached = m_labels.find(number);
    if (cached != m_labels.end()) return cached->second;
    ++m_nReads;
    std::string label = m_lookups.scheduleLabel ? m_lookups.scheduleLabel(number) : std::string();
    // An empty label is not cached, so a failed look-up is tried again the next time that number
    // is asked for.
    if (!label.empty()) m_labels[number] = label;
    return label;
}

// Statuses 1 and 3 keep their text and 5 has its markers replaced; the rest get an empty
// description.
std::string DescriptionRewriter::Describe(int status, const std::string& text) {
    if (status != 1 && status != 3 && status != 5) return std::string();
    if (status != 5) return text;
    std::string out = text;
    if (!m_ownerMarker.empty()) {
        const std::size_t at = out.find(m_ownerMarker);
        // A marker at the very start is left alone. Otherwise everything after it is taken as the
        // monitor's id, so text ending in marker and "7" ends in the prefix and the name found for
        // "7".
        if (at != std::string::npos && at > 0) {
            const std::string id = out.substr(at + m_ownerMarker.size());
            const std::string name = m_lookups.monitorName ? m_lookups.monitorName(id) : "";
            out = out.substr(0, at) + m_ownerPrefix + name;
        }
    }
    // Works on the result of the owner step. Once a label is found, the text before the marker is
    // dropped and only marker and label remain.
    if (!m_scheduleMarker.empty()) {
        const std::size_t at = out.find(m_scheduleMarker);
        if (at != std::string::npos) {
            // The number names a key: anything but digits gets no label.
            const std::string number = out.substr(at + m_scheduleMarker.size());
            if (AllDigits(number)) {
                const std::string label = ScheduleLabel(number);
                if (!label.empty()) out = m_scheduleMarker + label;
            }
        }
    }
    return out;
}

// "Size" with unit "MB" becomes "Size(MB)"; without a unit the label stands alone.
std::string ValueCaption(const std::string& label, const std::string& displayUnit) {
    return displayUnit.empty() ? label : label + "(" + displayUnit + ")";
}

}  // namespace site_list
