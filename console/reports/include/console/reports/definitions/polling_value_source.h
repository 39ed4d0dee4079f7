// What the polling export reads of the console's data to fill a marker cell, apart from the
// document so that the export's rules stand on their own: the polling servers' entries, an
// object's target address, a tree node's state and a monitor's latest field value. Called on
// the export's worker thread; an implementation takes the locks its data need.
#pragma once

#include <string>
#include <vector>

#include "console/reports/definitions/cdm_data.h"

class PollingValueSource {
public:
    virtual ~PollingValueSource() = default;
    // The entries of the document's polling servers, in the document's order.
    virtual std::vector<CDMData> PollingEntries() = 0;
    // 0 with the target address of the object of `key` (a device's dynamic data fetched
    // first); 1 when there is no such object.
    virtual int TargetAddress(const std::string& key, std::string& address) = 0;
    // True with the state code of the tree node of `id`; false when there is none.
    virtual bool NodeState(const std::string& id, int& state) = 0;
    // 0 with the latest value of the monitor's field and the field's unit (maybe empty); 1 when
    // the monitor, its node or its parent's object is missing; 5 when its records have no log
    // database server to come from.
    virtual int LatestFieldValue(const std::string& id, const std::string& field,
                                 std::string& value, std::string& unit) = 0;
};
