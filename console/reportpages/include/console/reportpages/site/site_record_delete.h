// How the record list deletes records on the server, by record id, from the last to the first:
// in single-server mode through the web service (DelRecord.dyn, the log database server as the
// host), otherwise with Datalane on "zqdb" of the log database server (one handle for all, closed
// in any case). A request that fails, or a server that cannot be reached, leaves that record.
// User-interface thread (the requests block).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// One answer per id, in the ids' order: true when the server deleted the record.
std::vector<bool> DeleteSiteRecords(const std::string& logServer, const std::string& monitor,
                                    const std::vector<std::int64_t>& ids);
