// One notification of the alert send log as the page lists it (a record of the alert service's
// AlertReport, fetched through the log view), the rules that decide which records are listed,
// and the progress the page reports while it goes through them.
#pragma once

#include <cstdint>
#include <list>
#include <map>
#include <string>
#include <vector>

#include "foundation/values/variable_data.h"

struct TreeData;
class CHqDataDocoment;

namespace alerts {

class CAlert;
class CAlertCollection;

struct AlertReportRow {
    std::string alertLabel;
    std::string groupName;
    std::string sendTime;  // SendTime in the pattern of text 185
    std::int64_t sendSeconds = 0;
    std::string deviceName;
    std::string monitorName;
    std::int64_t state = 0;  // image index 0..5
    int sendType = 0;
    std::string sendTypeText;
    std::string remark;
    std::int64_t recordId = -1;  // zqrid: the key of a delete on the server
    TreeData* node = nullptr;
};

// What a load lists: mode 1 the notifications of one rule, mode 0 those of the chosen objects
// (and below them), each optionally of one send type.
struct AlertReportFilter {
    int mode = 0;
    const CAlert* rule = nullptr;  // mode 1
    int sendType = -1;             // -1: every type
    std::list<std::string> objects;
    const CAlertCollection* collection = nullptr;
    CHqDataDocoment* document = nullptr;
    std::string timePattern;  // text 185
};

// The state images by index; null outside 0..5.
const char* AlertReportStateImage(std::int64_t state);

// Reads one record of the log view into `row`; false when the filter leaves it out (another send
// type, no AlertId, a rule or monitor the console does not know, a monitor outside the chosen
// objects). Values of another kind than expected are read through their text.
bool ReadAlertReportRecord(const std::map<std::string, vorn::VariableData>& record,
                           const AlertReportFilter& filter, AlertReportRow& row);

// The per cents reported while `count` records are gone through: 1 first, then k / step for
// every k that is a multiple of step = count / 100 + 1 (but not 1 or 100 again), then 100.
std::vector<int> AlertReportProgress(int count);

}  // namespace alerts
