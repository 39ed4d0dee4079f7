#include "console/netconfig/net_version_record.h"

#include "console/data/value_conversion.h"

bool NetVersionRecord::FromRow(const RecordRow& row, NetVersionRecord& out) {
    const auto time = row.find("zq_monitortime");
    const auto state = row.find("zq_stat");
    const auto result = row.find("Result");
    const auto content = row.find("Content");
    const auto error = row.find("Error");
    if (time == row.end() || state == row.end() || result == row.end() || content == row.end() ||
        error == row.end())
        return false;
    NetVersionRecord record;
    // A time value, or a count of seconds.
    if (!time->second.GetTimeFace(record.m_time))
        record.m_time = vorn::TimeFace(VariableDataToInt64(time->second));
    record.m_nSeconds = record.m_time.GetTime();
    record.m_nState = static_cast<int>(VariableDataToInt64(state->second));
    record.m_strResult = VariableDataToString(result->second);
    record.m_strContent = WithCrLf(VariableDataToString(content->second));
    record.m_strError = VariableDataToString(error->second);
    out = std::move(record);
    return true;
}

std::string NetVersionRecord::WithCrLf(const std::string& text) {
    std::string out;
    out.reserve(text.size() + text.size() / 16);
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) out += '\r';
        out += text[i];
    }
    return out;
}
