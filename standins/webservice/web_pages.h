// The web service's HTTP pages, as functions of a parsed request over the data server's tree,
// tables and dynamic state (read through the Datalane client).
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "http_request.h"

namespace standins::web {

struct HttpReply {
    int status = 200;
    std::string contentType = "text/plain";
    std::string body;
};

// A reply of XML text: the declaration line, then `body`.
HttpReply XmlReply(const std::string& body);
// `text` fit for an XML attribute value in double quotes: the markup characters, quotes and
// the white-space controls as references; other control bytes (which XML cannot hold) dropped.
std::string XmlAttributeText(const std::string& text);

struct PageContext {
    std::string dataHost = "127.0.0.1";
    std::function<std::int64_t()> clock;  // seconds since 1970
    std::string packageFolder;            // the client update packages; empty: none
    std::uint16_t hquPort = 0;            // the HqU CheckServer.dyn probes; 0: none
    std::string reportFolder;             // the built device reports; empty: none
};

// Dispatches by path; 404 for a path the service does not serve.
HttpReply ServePage(const HttpRequest& request, const PageContext& context);

HttpReply UserCheck(const std::map<std::string, std::string>& query, const PageContext& context);
HttpReply ClientUpdateInfo(const PageContext& context);
HttpReply GetRecords(const std::map<std::string, std::string>& query, const PageContext& context);
HttpReply DeleteRecord(const std::map<std::string, std::string>& query, const PageContext& context);
HttpReply GetAllDyn(const std::map<std::string, std::string>& query, const PageContext& context);

}  // namespace standins::web
