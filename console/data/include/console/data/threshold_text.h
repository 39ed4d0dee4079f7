// The texts of a monitor's threshold sets as the pages show them, and the save of a changed set
// to the monitor's key on the data server.
#pragma once

#include "console/data/monitor_threshold.h"
#include "platform/cstring.h"

class CCommObj;
class CPluginLabelCache;

// The set's own text when it has one; otherwise one piece per condition, labelled by the
// plug-in output whose name equals the parameter without regard to case (the parameter itself
// when none does): "[CPU > 90] and [Memory > 80] ".
void FormatThresholdText(CPluginLabelCache& cache, void*& treeFile, CCommObj& object, CString& out,
                         const CMonitorThreshold& set);

// Writes a changed set's tree-key form to an open key of the server's tree and stamps the
// object's update time up its key path; 1 without writing when the set is unchanged, 0 when a
// condition could not be written.
int SaveThresholdToKey(CCommObj& object, void*& key, CMonitorThreshold& set);
