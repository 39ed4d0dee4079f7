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
// record; true with that record's `State`. False when the table is missing or empty.
bool AppendSeriesRecord(const std::string& host, const std::string& id, unsigned turn, int& state);

// The "1201" record of `id` in its new state: 1048 bytes, the id NUL-ended from byte 0 (at most
// 1024 bytes of it), the state at 1028, -1 for the value (1032, 64 bits) and the display state
// (1040), little-endian, the padding zero.
std::string StateChangeBlock(const std::string& id, int state);

// Pushes the record to every client queue of the data server; the number of queues reached.
int PushStateChange(const std::string& host, const std::string& id, int state);

}  // namespace standins
