// The find dialog's choices for a log list and the test a record must pass to be listed.
#pragma once

#include <array>
#include <string>

#include "console/alerts/log_list_kind.h"
#include "console/data/record_row.h"

namespace alerts {

struct LogFilterValue {
    std::string text;  // trimmed; empty never excludes a record
    bool regex = false;
    bool matchCase = false;  // read only for fields with a case flag
};

class LogListFilter {
public:
    explicit LogListFilter(const LogListKind& kind) : m_kind(&kind) {}

    const LogListKind& Kind() const { return *m_kind; }
    // Index in the kind's filter order; out of range gives null.
    LogFilterValue* At(std::size_t index);
    const LogFilterValue* At(std::size_t index) const;
    // By record field name ("src", "content", ...); null when the kind has no such filter.
    LogFilterValue* ForField(const char* field);

    // True when every non-empty filter matches the record's value as text; a filter whose field
    // the record lacks lets it pass. A regular expression excludes the record only when the
    // search answers "no match": a bad pattern or a search that reached its limit keeps it.
    bool Matches(const RecordRow& record) const;

private:
    const LogListKind* m_kind;
    std::array<LogFilterValue, kMaxLogFilters> m_values{};
};

}  // namespace alerts
