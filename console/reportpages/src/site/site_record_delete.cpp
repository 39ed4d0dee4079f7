/*
 * Deletes a monitor's records by id, through web requests when the host is a single server and
 * through a database handle otherwise. The result has one flag for each id, at the same position,
 * and starts as false, so a database that fails to open reports nothing deleted.
 */
#include "console/reportpages/site/site_record_delete.h"

#include "console/data/data_host.h"
#include "console/data/record_queries.h"
#include "datalane/datalane.h"

std::vector<bool> DeleteSiteRecords(const std::string& logServer, const std::string& monitor,
                                    const std::vector<std::int64_t>& ids) {
    std::vector<bool> done(ids.size(), false);
    CDataHost& host = GetDataHost();
    if (host.IsSingleServer()) {
        for (std::size_t i = ids.size(); i-- > 0;) {
            try {
                done[i] = DeleteRecordThHqU(host.GetServerAddress(), host.GetWebPort(), logServer,
                                            monitor, ids[i]);
            } catch (int) {
                done[i] = false;  // the request failed: the record stays
            }
        }
        return done;
    }
    // The value -1 marks a handle that was not set; the close below tests for it rather than for
    // OpenDB's result.
    void* handle = reinterpret_cast<void*>(-1);
    if (OpenDB(logServer, "zqdb", "", "", handle, 1) == 1)
        for (std::size_t i = ids.size(); i-- > 0;)
            done[i] = DeleteRecord(handle, monitor, ids[i], 2) == 1;
    // A database handle goes back through its own close (the queue close would leak it).
    if (handle != reinterpret_cast<void*>(-1)) CloseDBHandle(handle);
    return done;
}
