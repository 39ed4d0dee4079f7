// The plug-ins' view of the central control's task servers, through the cluster object the
// plug-in keeps per data-server address for the life of its module (CHqUObject of console/data).
// Unlike the console's own lookup, a task server the central control does not know counts as
// reached only through the data server (0), so a test run still finds a route.
#pragma once

#include <string>

#include "hubclient/hubclient.h"

class CHqUObject;

namespace tarvex::plugins {

// The cluster's record of the task server called `name`: by its label in the task-server list
// first, then by its own name. Null when the cluster holds none (or `hqu` is null). `key` gets
// the name the record is stored under.
const TSInfo* FindHquServerEntry(CHqUObject* hqu, const std::string& name, std::string& key);

// 1 when the task server is reached directly (its record's running flag), 0 when only through
// the data server: also for a server the cluster does not know. With a record, `name` becomes
// its address (when it has one) and an empty `label` the record's key; without one `label`
// becomes `name`.
int TranslateServerName(CHqUObject* hqu, std::string& name, std::string& label);

// The module's cluster object for the server address, refreshed once when first asked for that
// address; null when the central control cannot be asked. Freed by FreePluginCluster.
CHqUObject* GetPluginCluster(const std::string& server);
void FreePluginCluster();

}  // namespace tarvex::plugins
