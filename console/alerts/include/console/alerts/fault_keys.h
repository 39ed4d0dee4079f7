// The fault build's reads of the monitored-object tree (table ZQSE): the ids that a key-named
// category scope holds, and a monitor's threshold remarks.
#pragma once

#include <string>
#include <vector>

namespace alerts {

// Points `key` (a ZQSE handle) at `path` (dotted, mode 40) and appends the ids of its Scope
// property (";"-separated, empty pieces skipped), then does the same for each of its sub-keys,
// depth first. A key that cannot be reached adds nothing. `depth` bounds the walk on a spoilt
// tree.
void CollectScopeFromKeys(std::vector<std::string>& list, const std::string& path, void*& key,
                          int depth = 0);

// The zqthresholdremark of "<id>.Threshold.Error" and "<id>.Threshold.Warning" through a leased
// ZQSE handle of the console's server; a lease or key that cannot be had gives an empty remark.
void ReadThresholdRemarks(const std::string& monitorId, std::string& error, std::string& warning);

}  // namespace alerts
