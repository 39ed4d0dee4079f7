// The alert list reply of the alert service: a JSON object whose members "Alert_1" ...
// "Alert_N" each hold one rule's JSON as a string, its actions inside it (alert_json_record.h).
#pragma once

#include <cstdint>
#include <list>
#include <memory>
#include <string>

#include "console/data/alert_json_record.h"

namespace alerts {

using AlertJsonList = std::list<std::unique_ptr<AlertJsonRecord>>;

class CopAlertJson {
public:
    // 1 with no records for an empty text or "m_lstAlert is empty"; 1 after appending every
    // rule; 1000 when the text does not parse or a member is missing or not a string; the code of
    // a rule that did not read (1000), returned at once. A line on standard output each time.
    static std::int32_t ParsetheList(AlertJsonList& alerts, const std::string& text);
};

// Frees every record of the list with its action records and empties it.
void FreeAlertJsonList(AlertJsonList& alerts);

}  // namespace alerts
