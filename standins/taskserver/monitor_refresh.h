// What the stand-in task server does for one monitor of a refresh request: it "runs" the monitor
// by appending the next record of the monitor's own series (the records its table in zqdb already
// holds, oldest first, taken in turn and stamped now), which the data server's dynamic state
// follows, and tells every console's client queue ("QVXClient1_...") the new state with a
// "1201" state-change record.
#pragma once

#include <string>

namespace standins {

// True when `id` is an object of the tree of keys (ZQSE).
bool IsKnownObject(const std::string& host, const std::string& id);

// Appends record number `turn` (modulo the series length) of the monitor's table as a new
// record; true with that record's `State` (and, when `content` is given, its `Content` text,
// empty without one). False when the table is missing or empty.
bool AppendSeriesRecord(const std::string& host, const std::string& id, unsigned turn, int& state,
                        std::string* content = nullptr);

// True for the id of a network-configuration monitor ("<device>.SubMonitor.NetDevConfMgr"),
// whose runs back the device's running configuration up.
bool IsConfigBackupMonitor(const std::string& id);

// A ZIP archive in memory whose one entry, "running-config.txt", holds `config`; empty when
// the archive cannot be made.
std::string ConfigBackupArchive(const std::string& config);

// The configuration log table of zqdb the backups go to.
inline constexpr char kConfigLogTable[] = "NetDevConfMgrLog";

// Appends the backup row of monitor `id` to the configuration log table, making the table when
// it is missing (CurState int, MonitorId text, CreateTime time, Config binary: the fields the
// console's table setup names, Config holding the archive). Fields are filled by name from the
// table's own: CurState and State the state, MonitorId the id, CreateTime now (a time, or its
// "YYYY-MM-DD HH:MM:SS" text in a text field), Config the archive of `config` when the field
// holds binary values (a text field cannot carry an archive: it stays empty); others empty.
// True when the row was stored.
bool AppendConfigBackupRow(const std::string& host, const std::string& id, int state,
                           const std::string& config);

// The "1201" record of `id` in its new state: 1048 bytes, the id NUL-ended from byte 0 (at most
// 1024 bytes of it), the state at 1028, -1 for the value (1032, 64 bits) and the display state
// (1040), little-endian, the padding zero.
std::string StateChangeBlock(const std::string& id, int state);

// Pushes the record to every client queue of the data server; the number of queues reached.
int PushStateChange(const std::string& host, const std::string& id, int state);

}  // namespace standins
