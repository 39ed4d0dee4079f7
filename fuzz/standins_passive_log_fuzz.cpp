// Feeds arbitrary query strings to the passive-log page's query parser (after the web service's
// own query splitting).
#include <cstdint>
#include <string>

#include "http_request.h"
#include "passive_log_page.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string query(reinterpret_cast<const char*>(data), size);
    standins::web::PassiveLogQuery parsed;
    std::string why;
    standins::web::ParsePassiveLogQuery(standins::web::ParseQuery(query), parsed, &why);
    return 0;
}
