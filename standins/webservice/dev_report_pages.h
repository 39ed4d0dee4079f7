// The device report pages of the web service:
//   buildreport.null?cmd=build&subId=<n>&tmStart=<t>&tmEnd=<t>&Label=<l>&mq=<queue>
//       builds a report of the definition ZQ_INI "DeviceReport\S_DEVR<n>" for [tmStart, tmEnd)
//       ("YYYY-MM-DD hh:mm:ss" local time, a '$' standing for the blank): each listed device's
//       health is the share of its monitors' records in the period whose State is 1 (the tables
//       of zqdb below the device's id), the report's the share over all of them ("-" without a
//       record). It writes the folder "<reports>/<n>/<file>" (index.html, health.png), the item
//       "S_DEVR<n>\datalist<m>" (file, nId, healthPercentage, time_des, type) with m the
//       definition's "maxId" + 1, then raises "maxId" to m, and pushes "build" with
//       "<title>~<file>*<n>" to the queue `mq` (the title's '~' and '*' made '-'). A definition
//       that does not read gets "Exit" with n instead. Answers "ok", or "error" for a request
//       that does not read (no queue is told then).
//       The folder name "<start>_<end>_<m>" (dates as YYYYMMDD) holds only digits and '_'.
//   buildreport.null?cmd=delete&subId=<n>[&listId=<m>]
//       removes the folder of definition n, or only its report m: "ok", else "error".
//   DevReportData/<n>/<file>/<name>
//       a file of a report folder; each component one plain name (letters, digits, "-_.",
//       not starting with '.'), n a decimal number; 404 otherwise.
// The folders live below PageContext::reportFolder; without one nothing is written or served.
// One build or delete at a time.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "web_pages.h"

namespace standins::web {

struct DevReportRequest {
    std::string command;  // "build" or "delete"
    int definition = -1;
    int item = -1;  // delete: -1 for the whole definition
    std::int64_t start = 0;
    std::int64_t end = 0;
    std::string queue;
};

// Reads a buildreport.null query; false when it does not name a build (number, both times with
// start before end, a queue name of letters, digits and '_') or a delete (number, optional
// item number).
bool ReadDevReportRequest(const std::map<std::string, std::string>& query, DevReportRequest& out);
// "YYYY-MM-DD hh:mm:ss", the blank as ' ' or '$', in local time.
bool ReadDevReportTime(const std::string& text, std::int64_t& seconds);
// One plain component of a report path.
bool PlainReportComponent(const std::string& text);
// "DevReportData/<n>/<file>/<name>" (components percent-decoded); false for any other form.
bool ReadDevReportDataPath(const std::string& path, int& definition, std::string& file,
                           std::string& name);
// `text` fit for HTML text and attribute values.
std::string HtmlText(const std::string& text);
// A PNG of one bar per share (0-100), green down to 90, amber down to 60, red below.
std::string HealthBarsPng(const std::vector<double>& shares);

HttpReply DevReportBuildPage(const std::map<std::string, std::string>& query,
                             const PageContext& context);
HttpReply DevReportDataPage(const std::string& path, const PageContext& context);

}  // namespace standins::web
