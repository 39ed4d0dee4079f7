// The report's folder, files and page.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <system_error>

#include "console/alerts/fault_report_folder.h"
#include "console/alerts/fault_report_html.h"
#include "console/core/text_format.h"
#include "console/data/data_host.h"
#include "console/reports/url/url_cal_data.h"
#include "console/reports/url/url_report_html.h"

namespace {

namespace fs = std::filesystem;

constexpr int kUrlTimePattern = 185;
constexpr int kUrlSpanText = 33673;
constexpr int kUrlFolderFailed = 33053;
constexpr int kUrlIndexFailed = 34579;
constexpr int kUrlTemplateMissing = 34815;

// The column and section heads of the page, in the console's language.
constexpr int kUrlHeadMonitor = 62731;
constexpr int kUrlHeadUrl = 62732;
constexpr int kUrlHeadFaultMinutes = 62733;
constexpr int kUrlHeadFaultShare = 62734;
constexpr int kUrlHeadFaultCount = 62735;
constexpr int kUrlHeadAvailableMinutes = 62736;
constexpr int kUrlHeadAvailability = 62737;
constexpr int kUrlHeadAverage = 62738;
constexpr int kUrlHeadMaximum = 62739;
constexpr int kUrlHeadMinimum = 62740;
constexpr int kUrlHeadSendTime = 62741;
constexpr int kUrlHeadRemark = 62742;
constexpr int kUrlHeadSectionAvailability = 62743;
constexpr int kUrlHeadSectionResponse = 62744;
constexpr int kUrlHeadSectionAlerts = 62745;
constexpr int kUrlHeadUnit = 62746;

std::string UrlTimePattern() {
    const std::string pattern = GetDataHost().LoadText(kUrlTimePattern);
    // In this pattern %M is the month and %m the minute, the reverse of strftime. The same pattern
    // serves the span text on the page and, after FaultFolderTimeName, the folder name.
    return pattern.empty() ? std::string("%Y-%M-%D %H:%m:%S") : pattern;
}

// The format must take exactly one double. Text beyond 63 characters would be cut off, not written
// past the buffer.
std::string UrlNumber(const char* format, double value) {
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

std::string UrlInteger(std::int64_t value) { return std::to_string(value); }

// The content goes in as HTML without escaping, so callers must escape plain text before they pass
// it.
std::string UrlCell(const char* width, const char* cls, const std::string& content) {
    return std::string("<td width=\"") + width + "\" class=\"" + cls + "\"><div align=\"center\">" +
           content + "</div></td>";
}

constexpr const char* kUrlRowGap = "\r\n\t\t\t\t\t\t";

}  // namespace

// Makes a new folder for this report below the base chosen by m_nFolderFlag and sets
// m_strOutputFolder only on success. The charts and the page are written there, so it must come
// first.
bool CUrlCalData::MakeOutputFolder() {
    const std::string base = alerts::FaultReportBase(m_nFolderFlag);
    if (base.empty()) return false;
    std::error_code ec;
    const fs::path reports = fs::path(base) / "tmp" / "url-report";
    fs::create_directories(reports, ec);
    // The check looks at the folder itself and not at the error of the call before, so it passes
    // whether the folder was just made or was there already.
    if (!fs::is_directory(reports, ec)) return false;
    const vorn::TimeFace now = m_sources.now ? m_sources.now() : vorn::TimeFace::GetNowTime();
    const std::string stamp = alerts::FaultFolderTimeName(now.FormatPattern(UrlTimePattern()));
    // A second report in the same second gets a folder of its own.
    for (int n = 1; n < 1000; ++n) {
        // The first try uses the plain time stamp, later ones add "-2", "-3" and so on up to
        // "-999".
        const fs::path folder = reports / (n == 1 ? stamp : stamp + "-" + std::to_string(n));
        // True only if this call made the folder, so two reports running at once cannot both take
        // the same one.
        if (fs::create_directory(folder, ec)) {
            m_strOutputFolder = folder.string();
            return true;
        }
        // A folder that could not be made and does not exist points to a real failure, such as
        // missing rights, and more numbers would not help. If it does exist, the name is taken and
        // the next one is tried.
        if (!fs::exists(folder, ec)) return false;
    }
    return false;
}

// Returns 1 on success and 0 on failure, with the reason in m_strError; BuildForPage tests for the
// 1.
int CUrlCalData::WriteReport() {
    if (!MakeOutputFolder()) {
        m_strError = GetDataHost().LoadText(kUrlFolderFailed);
        return 0;
    }
    // The templates are read from base 1, whatever base the flag picked for the output.
    const fs::path templates = fs::path(alerts::FaultReportBase(1)) / "Report" / "urlreport";
    std::error_code ec;
    // With the error code passed in, a failed copy does not throw, and as the code is not checked
    // the page is written without that image.
    for (const char* image : {"1.jpg", "dot.jpg"})
        fs::copy_file(templates / image, fs::path(m_strOutputFolder) / image,
                      fs::copy_options::skip_existing, ec);
    DrawChartImages();
    return WriteHtml((fs::path(m_strOutputFolder) / "index.html").string()) ? 1 : 0;
}

bool CUrlCalData::WriteHtml(const std::string& path) {
    // Binary mode keeps the "\r\n" in the rows as it stands; text mode on Windows would write
    // "\r\r\n".
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) {
        m_strError = GetDataHost().LoadText(kUrlIndexFailed);
        return false;
    }
    const fs::path name =
        fs::path(alerts::FaultReportBase(1)) / "Report" / "urlreport" / "UrlCHeader.htm";
    std::ifstream in(name, std::ios::binary);
    if (!in) {
        m_strError = GetDataHost().LoadText(kUrlTemplateMissing);
        return false;
    }
    // The braces make this a variable; with parentheses the line could be read as a function
    // declaration.
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    out << FillTemplate(text);
    // Forces buffered text out so that a write error, such as a full disk, shows in the test
    // below. An error met only when the stream is destroyed would go unnoticed.
    out.flush();
    if (!out) {
        m_strError = GetDataHost().LoadText(kUrlIndexFailed);
        return false;
    }
    return true;
}

std::string CUrlCalData::FillTemplate(const std::string& text) const {
    CDataHost& host = GetDataHost();
    const std::string pattern = UrlTimePattern();
    std::map<std::string, std::string> values;
    values["%%Title%%"] = alerts::EscapeFaultHtml(m_strObjectName);
    // The range shown is the one rounded by SetTimeUnit, so it can be wider than the one asked
    // for.
    values["%%KEEPTIMESPAN%%"] = alerts::EscapeFaultHtml(
        FormatText(host.LoadText(kUrlSpanText),
                   {m_start.FormatPattern(pattern), m_end.FormatPattern(pattern)}));
    values["%%UNIT%%"] = alerts::EscapeFaultHtml(m_strUnitText);
    // These four values are finished HTML and must not be escaped again, unlike the plain texts
    // around them; the row methods escape their own data.
    values["%%PIE%%"] = PieRows();
    values["%%URLAVL%%"] = AvailabilityRows();
    values["%%URLRESPONSETIME%%"] = ResponseTimeRows();
    values["%%ALERTINFO%%"] = AlertRows();
    values["%%HeadMonitor%%"] = alerts::EscapeFaultHtml(host.LoadText(kUrlHeadMonitor));
    values["%%HeadUrl%%"] = alerts::EscapeFaultHtml(host.LoadText(kUrlHeadUrl));
    values["%%HeadFaultMinutes%%"] = alerts::EscapeFaultHtml(host.LoadText(kUrlHeadFaultMinutes));
    values["%%HeadFaultShare%%"] = alerts::EscapeFaultHtml(host.LoadText(kUrlHeadFaultShare));
    values["%%HeadFaultCount%%"] = alerts::EscapeFaultHtml(host.LoadText(kUrlHeadFaultCount));
    values["%%HeadAvailableMinutes%%"] =
        alerts::EscapeFaultHtml(host.LoadText(kUrlHeadAvailableMinutes));
    values["%%HeadAvailability%%"] = alerts::EscapeFaultHtml(host.LoadText(kUrlHeadAvailability));
    values["%%HeadAverage%%"] = alerts::EscapeFaultHtml(host.LoadText(kUrlHeadAverage));
    values["%%HeadMaximum%%"] = alerts::EscapeFaultHtml(host.LoadText(kUrlHeadMaximum));
    values["%%HeadMinimum%%"] = alerts::EscapeFaultHtml(host.LoadText(kUrlHeadMinimum));
    values["%%HeadSendTime%%"] = alerts::EscapeFaultHtml(host.LoadText(kUrlHeadSendTime));
    values["%%HeadRemark%%"] = alerts::EscapeFaultHtml(host.LoadText(kUrlHeadRemark));
    values["%%HeadSectionAvailability%%"] =
        alerts::EscapeFaultHtml(host.LoadText(kUrlHeadSectionAvailability));
    values["%%HeadSectionResponse%%"] =
        alerts::EscapeFaultHtml(host.LoadText(kUrlHeadSectionResponse));
    values["%%HeadSectionAlerts%%"] = alerts::EscapeFaultHtml(host.LoadText(kUrlHeadSectionAlerts));
    values["%%HeadUnit%%"] = alerts::EscapeFaultHtml(host.LoadText(kUrlHeadUnit));
    return alerts::FillFaultPlaceholders(text, values);
}

// One row per monitor with fault minutes, fault share, fault count, available minutes and
// availability. With 36 fault minutes in a span and share of 1440, it shows 36, 2.50, the count,
// 1404 and 97.50.
std::string CUrlCalData::AvailabilityRows() const {
    std::string rows;
    const std::int32_t share = ShareMinutes();
    for (const auto& [id, monitor] : m_monitors) {
        const float x =
            static_cast<float>(monitor->m_nFaultMinutes) * 100.0f / static_cast<float>(share);
        const bool known = monitor->m_bStateKnown;
        // A monitor whose state could not be read shows "-", because zero fault minutes would look
        // like full availability.
        auto figure = [known](const std::string& text) { return known ? text : std::string("-"); };
        rows +=
            "<tr bgcolor=\"#FFFFFF\">" +
            UrlCell("7%", "unnamed5", alerts::EscapeFaultHtml(monitor->m_strMonitorName)) +
            "\t\t\t\t\t\t\t " + UrlCell("30%", "unnamed1", UrlLinkCell(monitor->m_strUrl)) +
            kUrlRowGap + UrlCell("11%", "unnamed1", figure(UrlInteger(monitor->m_nFaultMinutes))) +
            kUrlRowGap + UrlCell("8%", "unnamed1", figure(UrlNumber("%.2f", x))) + kUrlRowGap +
            UrlCell("11%", "unnamed1", figure(UrlInteger(monitor->m_nFaultCount))) + kUrlRowGap +
            UrlCell("12%", "unnamed1",
                    figure(UrlInteger(static_cast<std::int64_t>(m_nSpanMinutes) -
                                      monitor->m_nFaultMinutes))) +
            kUrlRowGap + UrlCell("21%", "unnamed1", figure(UrlNumber("%.2f", 100.0 - x))) +
            kUrlRowGap + "</tr>\r\n";
    }
    return rows;
}

// The figures come from the single samples as TakeSamples left them, not from the bucket averages
// on the chart, so the highest point of the line can lie below the maximum shown here. Each
// monitor gets a row, even without samples.
std::string CUrlCalData::ResponseTimeRows() const {
    std::string rows;
    for (const auto& [id, monitor] : m_monitors) {
        rows += " <tr bgcolor=\"#FFFFFF\">" +
                UrlCell("7%", "unnamed5", alerts::EscapeFaultHtml(monitor->m_strMonitorName)) +
                "\t\t\t\t\t\t" + UrlCell("31%", "unnamed1", UrlLinkCell(monitor->m_strUrl)) +
                kUrlRowGap + UrlCell("23%", "unnamed1", UrlNumber("%.2f", monitor->m_dAverage)) +
                kUrlRowGap + UrlCell("16%", "unnamed1", UrlNumber("%.2f", monitor->m_dMaximum)) +
                kUrlRowGap + UrlCell("23%", "unnamed1", UrlNumber("%.2f", monitor->m_dMinimum)) +
                kUrlRowGap + "</tr>\r\n";
    }
    return rows;
}

// Puts two pictures in a table row: 5 monitors give rows of 2, 2 and 1. Without monitors the
// result is empty.
std::string CUrlCalData::PieRows() const {
    std::string rows;
    int i = 0;
    for (const auto& [id, monitor] : m_monitors) {
        if (i % 2 == 0) {
            // A new row first closes the one before it, except at the start; the last row is
            // closed after the loop.
            rows += i == 0 ? "<tr>\r\n" : "</tr>\r\n<tr>\r\n";
            rows += "<td width=\"72\">&nbsp;</td>";
        }
        rows += "<td width=\"260\"><img src=\"" + alerts::EscapeFaultHtml(UrlChartName(id)) +
                ".png\" width=\"260\" height=\"200\"></td>";
        ++i;
    }
    if (i > 0) rows += "</tr>\r\n";
    return rows;
}

// One row per alert, with the monitor's name and address repeated in each; monitors without alerts
// do not appear.
std::string CUrlCalData::AlertRows() const {
    std::string rows;
    for (const auto& [id, monitor] : m_monitors) {
        for (const CAlertInfo& alert : monitor->m_alerts) {
            rows += " <tr bgcolor=\"#FFFFFF\">" +
                    UrlCell("7%", "unnamed5", alerts::EscapeFaultHtml(monitor->m_strMonitorName)) +
                    "\t\t\t\t\t\t" + UrlCell("31%", "unnamed1", UrlLinkCell(monitor->m_strUrl)) +
                    kUrlRowGap +
                    UrlCell("23%", "unnamed1", alerts::EscapeFaultHtml(alert.m_strSendTime)) +
                    kUrlRowGap +
                    UrlCell("16%", "unnamed1", alerts::EscapeFaultHtml(alert.m_strRemark)) +
                    kUrlRowGap + "</tr>\r\n";
        }
    }
    return rows;
}
