#include "console/reports/definitions/polling_log.h"

#include "console/core/text_format.h"

void PollingLog::Clear() {
    m_text.clear();
    m_pending.clear();
    m_count = -1;
}

void PollingLog::AddLine(const std::string& text) {
    m_text += m_pending + text + "\r\n";
    m_pending.clear();
}

void PollingLog::SetProgress(int count, const std::string& format) {
    m_count = count;
    m_pending = FormatText(format, {static_cast<std::int64_t>(count)});
}
