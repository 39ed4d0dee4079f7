/*
 * Writes monitor records as tab-separated text: a line of labels, then one line per record, with
 * time and state in front when asked. The text is built in memory and written in one go.
 * RecordTimeText formats the time for this export and the Excel one.
 */
#include "console/controls/returns_text_export.h"

#include <cstdio>
#include <memory>

#include "console/data/data_host.h"
#include "console/data/return.h"
#include "console/data/value_conversion.h"
#include "foundation/values/time_face.h"

namespace {

constexpr int kTextRecordTimeAndState = 33808;
constexpr int kTextRecordTimePattern = 185;

struct ReturnsFileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

}  // namespace

// Gives an empty text when the time is absent, of another type or unreadable, so the column stays
// in place.
std::string RecordTimeText(const ReturnRecord& record) {
    auto found = record.find("zq_monitortime");
    vorn::TimeFace time;
    if (found == record.end() || found->second.GetType() != vorn::VariableData::kTimeFace ||
        !found->second.GetTimeFace(time))
        return {};
    return time.FormatPattern(GetDataHost().LoadText(kTextRecordTimePattern));
}

bool ExportReturnsToText(const std::vector<ReturnRecord>& records, const std::string&,
                         const std::string& path, bool withTimeAndState,
                         const std::list<CReturn*>& returns) {
    // Checked before the open, so an empty export leaves an existing file alone.
    if (records.empty()) return false;
    // Binary mode keeps each \r\n as written; text mode would make it \r\r\n.
    std::unique_ptr<std::FILE, ReturnsFileCloser> file(std::fopen(path.c_str(), "wb"));
    if (!file) return false;
    std::string text;
    if (withTimeAndState) text += GetDataHost().LoadText(kTextRecordTimeAndState) + "\t";
    bool first = true;
    for (const CReturn* definition : returns) {
        if (!first) text += "\t";
        text += static_cast<const char*>(definition->m_strLabel);
        first = false;
    }
    text += "\r\n";
    for (const ReturnRecord& record : records) {
        if (withTimeAndState) {
            auto state = record.find("zq_stat");
            const int value =
                state != record.end() && state->second.GetType() == vorn::VariableData::kInt
                    ? state->second.GetInt()
                    : 0;
            text += RecordTimeText(record) + "\t" + std::to_string(value) + "\t";
        }
        first = true;
        for (const CReturn* definition : returns) {
            if (!first) text += "\t";
            auto value = record.find(static_cast<const char*>(definition->m_strName));
            // An absent value leaves its cell empty but keeps its tab, so later values stay under
            // their labels.
            if (value != record.end()) text += VariableDataToString(value->second);
            first = false;
        }
        text += "\r\n";
    }
    std::fwrite(text.data(), 1, text.size(), file.get());
    return true;
}
