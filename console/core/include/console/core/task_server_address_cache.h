// The task server that runs a monitored object, remembered per object for the run: readers of
// passive-monitor logs (syslog and trap records) ask for it once per record. The map is the
// core data host's (CCoreDataHost::LookupTaskServerAddress, which states the rule); a new login
// empties it.
#pragma once

#include <string>

// The address of the task server of the object `id` into `address`. `refresh` bypasses the
// kept entry and renews it. True when the document holds the object, also when its address
// cannot be resolved (then "", kept like any answer); false, `address` unchanged and nothing
// kept, when the document does not hold it.
bool GetTaskServerAddressCached(std::string id, std::string& address, bool refresh);
