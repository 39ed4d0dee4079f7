/*
 * Finds the log server of a device and the current time there. An empty server name falls back to
 * the host's own address, and a failed time request to the host's clock.
 */
#include "console/reportpages/site/site_server_clock.h"

#include <mutex>

#include "console/data/comm_obj.h"
#include "console/data/data_host.h"
#include "datalane/datalane.h"

std::string SiteLogServer(CCommObj& device) {
    CDataHost& host = GetDataHost();
    std::lock_guard<std::recursive_mutex> lock(host.GetDataLock());
    return device
        .GetLogDBServer(host.GetServerAddress().c_str(), host.GetDataSource(), false,
                        host.GetEntityRootKey())
        .GetString();
}

vorn::TimeFace SiteServerNow(CCommObj& device) {
    std::string server = SiteLogServer(device);
    if (server.empty()) server = GetDataHost().GetServerAddress();
    vorn::TimeFace now;
    // The lock taken in SiteLogServer ended with that call, so this request does not hold it.
    if (GetServerTime(server, now) == 1) return now;
    return vorn::TimeFace(GetDataHost().Now());
}
