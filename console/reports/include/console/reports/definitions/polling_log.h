// The log of one half of the polling page: lines the export reports and its pending count of
// filled cells. A line takes the pending count's line with it ("<count line><text>\r\n"); a
// count replaces the pending line, shown after the log until the next line. The count's line is
// a text with one %d, filled through the checked formatter (a translation's other conversions
// stay as they are). User-interface thread.
#pragma once

#include <string>

class PollingLog {
public:
    // Ready for a new export: no text, no pending line, count -1.
    void Clear();
    void AddLine(const std::string& text);
    void SetProgress(int count, const std::string& format);
    // What the log box shows: the log text and the pending line.
    std::string Shown() const { return m_text + m_pending; }
    int Count() const { return m_count; }

private:
    std::string m_text;
    std::string m_pending;
    int m_count = -1;
};
