// The rows of the device alert and event views: one AlertReport or EventLog record of a monitor
// of the selected device as its cells (text, sort value, picture) and its detail record
// (CAlertLogInfo or CEventInfo), which the row owns. A record belongs to the device when its
// MonitorId begins with the device's id and a full stop (1.SD.10's monitors are not 1.SD.1's);
// a record whose monitor the document does not hold is left out.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "console/data/record_row.h"
#include "console/pages/node/alert_log_info.h"
#include "console/pages/node/event_info.h"

class CCommObj;
class CHqDataDocoment;

namespace alerts {

class CAlertCollection;

struct DeviceLogCell {
    std::string text;
    vorn::VariableData sort;
    const char* image = nullptr;
};

struct DeviceLogRow {
    std::vector<DeviceLogCell> cells;
    std::unique_ptr<CAlertLogInfo> alert;  // the alert view's detail record
    std::unique_ptr<CEventInfo> event;     // the event view's
};

struct DeviceLogScope {
    std::string deviceId;
    std::string deviceName;
    CHqDataDocoment* document = nullptr;
    const CAlertCollection* collection = nullptr;  // the alert view's rule names
    std::string timePattern;                       // text 185
    // The texts the rows use, by id: the names of an unknown monitor (33544, 33055) and the
    // level texts (33516, 33280, 33653); a missing one reads empty.
    std::map<int, std::string> texts;
    std::function<std::string(CCommObj& monitor)> pluginLabel;
};

bool DeviceOwnsMonitor(const std::string& deviceId, const std::string& monitorId);

std::unique_ptr<DeviceLogRow> ReadDeviceAlertRecord(const RecordRow& record,
                                                    const DeviceLogScope& scope);
std::unique_ptr<DeviceLogRow> ReadDeviceEventRecord(const RecordRow& record,
                                                    const DeviceLogScope& scope);

// The progress values of a reload of `count` records before its last (100): one every tenth of
// the records (every record below 20), none of 100.
std::vector<int> DeviceLogProgress(int count);

}  // namespace alerts
