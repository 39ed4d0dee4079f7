// Feeds arbitrary bytes to the readers of the web service's log views: the three record readers
// on one row text, and the whole reply body of each view. The first byte picks the reader; the
// rest is its input.
#include <cstdint>
#include <string>

#include "console/data/log_view_query.h"
#include "console/data/log_view_records.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    static const char* const kinds[] = {"AlertReport", "EventLog", "OperateLog"};
    switch (data[0] % 6) {
        case 0: {
            AlertReportJson r;
            ParseAlertReportJson(r, text);
            break;
        }
        case 1: {
            EventLogJson r;
            ParseEventLogJson(r, text);
            break;
        }
        case 2: {
            OperateLogJson r;
            ParseOperateLogJson(r, text);
            break;
        }
        default: {
            std::list<std::map<std::string, vorn::VariableData>> rows;
            ReadLogViewBody(kinds[data[0] % 3], text.substr(0, text.find('\0')), rows);
            break;
        }
    }
    return 0;
}
