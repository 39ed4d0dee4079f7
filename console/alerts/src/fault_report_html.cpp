/*
 * Supplies the text helpers for fault report pages: escaping, placeholder and text replacement,
 * the state icon, duration wording and percentages. The functions keep no state; the duration
 * wording is loaded from the data host on each call.
 */
#include "console/alerts/fault_report_html.h"

#include "console/configuration/output_page.h"
#include "console/core/text_format.h"
#include "console/data/data_host.h"

namespace alerts {

namespace {

constexpr int kFaultDaysHoursMinutes = 34696;
constexpr int kFaultHoursMinutes = 34215;
constexpr int kFaultMinutes = 33078;
constexpr int kFaultSeconds = 34850;

}  // namespace

std::string EscapeFaultHtml(const std::string& text) { return COutputPage::EscapeHtml(text); }

// Makes a single pass over the text and copies values straight to the output, so a "%%" inside a
// value is never expanded. The names in the map include their leading "%%".
std::string FillFaultPlaceholders(const std::string& text,
                                  const std::map<std::string, std::string>& values) {
    std::string out;
    out.reserve(text.size());
    std::size_t from = 0;
    while (from < text.size()) {
        const std::size_t at = text.find("%%", from);
        if (at == std::string::npos) break;
        bool filled = false;
        // The map is sorted, so a name that is a prefix of another is tried first and wins: "%%A"
        // would hide "%%AB".
        for (const auto& [name, value] : values) {
            if (text.compare(at, name.size(), name) == 0) {
                out.append(text, from, at - from);
                out += value;
                from = at + name.size();
                filled = true;
                break;
            }
        }
        if (!filled) {
            // Advances by one '%' only, so a placeholder right behind a stray one is still found:
            // "%%%X" gives "%" and then the value of "%%X".
            out.append(text, from, at + 1 - from);
            from = at + 1;
        }
    }
    out.append(text, from, std::string::npos);
    return out;
}

std::string ReplaceFaultText(std::string text, const std::string& from, const std::string& to) {
    if (from.empty()) return text;
    std::size_t at = 0;
    while ((at = text.find(from, at)) != std::string::npos) {
        text.replace(at, from.size(), to);
        // Skipping the inserted text ends the loop even when it contains the search text, as in
        // replacing "a" by "aa".
        at += to.size();
    }
    return text;
}

std::string StateIconTag(std::int32_t state) {
    switch (state) {
        case 1:
            return "<IMG SRC=\"green2.png\">";
        case 2:
            return "<IMG SRC=\"yellow2.png\">";
        case 4:
            return "<IMG SRC=\"red.png\">";
        default:
            return "<IMG SRC=\"org.png\">";
    }
}

// Picks the wording by size and drops leftover seconds from one minute up. For 93780 seconds there
// are 1563 minutes, shown as 1 day, 2 hours, 3 minutes. The comparisons are strict, so exactly 60
// minutes still uses the minutes text. Negative input counts as 0.
std::string FaultDurationText(std::int64_t seconds) {
    if (seconds < 0) seconds = 0;
    const std::int64_t minutes = seconds / 60;
    CDataHost& host = GetDataHost();
    if (minutes > 1440)
        return FormatText(host.LoadText(kFaultDaysHoursMinutes),
                          {minutes / 1440, (minutes % 1440) / 60, (minutes % 1440) % 60});
    if (minutes > 60)
        return FormatText(host.LoadText(kFaultHoursMinutes), {minutes / 60, minutes % 60});
    if (minutes > 0) return FormatText(host.LoadText(kFaultMinutes), {minutes});
    return FormatText(host.LoadText(kFaultSeconds), {seconds});
}

// Returns a percentage, 3 of 8 giving 37.5. A total of 0 yields 0 instead of a division by zero.
float FaultShare(std::int32_t part, std::int32_t total) {
    if (total == 0) return 0.0f;
    return 100.0f * static_cast<float>(part) / static_cast<float>(total);
}

}  // namespace alerts
