// Feeds arbitrary bytes to the stand-in web service's log-view query reader: the query text is
// split as the service splits a request's query, then checked for the view the first byte picks.
#include <cstdint>
#include <string>

#include "http_request.h"
#include "log_view_pages.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    static const char* const paths[] = {"getAlertReportView.json", "getEventLogView.json",
                                        "getOperateLogView.json", "GetRecorde.dyn"};
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    standins::web::LogViewQuery query;
    std::string why;
    standins::web::ParseLogViewQuery(paths[data[0] % 4], standins::web::ParseQuery(text), query,
                                     &why);
    return 0;
}
