// The web service's reading of an HTTP request head and query, as pure functions so the
// listener can change without touching them.
#pragma once

#include <map>
#include <string>

namespace standins::web {

constexpr std::size_t kMaxTargetBytes = 2048;  // a longer request target gets 414
// The alert service's rule pages carry a whole rule (its actions included), and the passive
// monitors' rule pages, the template page and the task-plan page a whole record, percent-encoded
// in the query, so their targets may be this long.
constexpr std::size_t kMaxRuleTargetBytes = 48 * 1024;

// The longest target served for `target`: kMaxRuleTargetBytes for the rule pages
// ("/getalert.all?", "/editalert.all?", "/syslog.json?", "/snmptrap.json?"), the template
// page ("/alarmTmp.json?") and the task plans ("/taskplan.json?"), else kMaxTargetBytes.
std::size_t MaxTargetBytes(const std::string& target);

struct HttpRequest {
    std::string method;
    std::string target;  // as sent
    std::string path;    // without the leading '/' and the query
    std::string query;
    int minorVersion = 1;
    bool keepAlive = true;
    std::map<std::string, std::string> headers;  // names in lower case
    std::string body;  // a POST's body (the service reads it; the parser never does)
};

// Parses a head (request line and fields, without the blank line). 0 when it is a GET that can
// be served, or a POST to the one page that takes a body (IpmiCtrl.mng); otherwise the HTTP status
// to answer with: 400 malformed, 405 another method, 414 a target over the limit, 505 a version
// other than HTTP/1.x.
int ParseHttpHead(const std::string& head, HttpRequest& request);
// name=value pairs separated by '&', both percent-decoded ('+' stays a plus sign); a later
// name replaces an earlier one.
std::map<std::string, std::string> ParseQuery(const std::string& query);
// "%XX" becomes its byte; a '%' without two hexadecimal digits stays.
std::string PercentDecodeText(const std::string& text);
// Every byte but letters, digits and "-_.~" as "%XX" (upper-case hexadecimal).
std::string PercentEncodeText(const std::string& text);
std::string ReasonPhrase(int status);

}  // namespace standins::web
