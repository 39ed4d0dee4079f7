#include "console/alerts/log_list_filter.h"

#include <algorithm>
#include <cctype>
#include <cstring>

#include "console/data/value_conversion.h"
#include "outside_regex/search_regex.h"

namespace alerts {

namespace {

std::string LowerAscii(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

bool FilterPasses(const LogFilterField& field, const LogFilterValue& filter,
                  const std::string& value) {
    if (filter.regex) {
        int icase = field.hasCaseFlag && !filter.matchCase ? 1 : 0;
        return Search_Regex(value, filter.text, icase) != kRegexNoMatch;
    }
    if (!field.hasCaseFlag || filter.matchCase) return value.find(filter.text) != std::string::npos;
    return LowerAscii(value).find(LowerAscii(filter.text)) != std::string::npos;
}

}  // namespace

LogFilterValue* LogListFilter::At(std::size_t index) {
    return index < m_kind->filterCount ? &m_values[index] : nullptr;
}

const LogFilterValue* LogListFilter::At(std::size_t index) const {
    return index < m_kind->filterCount ? &m_values[index] : nullptr;
}

LogFilterValue* LogListFilter::ForField(const char* field) {
    for (std::size_t i = 0; i < m_kind->filterCount; ++i)
        if (std::strcmp(m_kind->filters[i].field, field) == 0) return &m_values[i];
    return nullptr;
}

bool LogListFilter::Matches(const RecordRow& record) const {
    for (std::size_t i = 0; i < m_kind->filterCount; ++i) {
        const LogFilterValue& filter = m_values[i];
        if (filter.text.empty()) continue;
        auto found = record.find(m_kind->filters[i].field);
        if (found == record.end()) continue;
        if (!FilterPasses(m_kind->filters[i], filter, VariableDataToString(found->second)))
            return false;
    }
    return true;
}

}  // namespace alerts
