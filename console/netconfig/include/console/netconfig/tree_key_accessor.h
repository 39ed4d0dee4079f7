// TreeKeyAccessor: key operations of the job model on a Datalane key handle the caller lends for
// one operation (leased from the key pool). It remembers the server, the main key, the current
// path (from the main key's root, parts joined by "\"), the open mode and the status of its last
// Datalane call (1 is success). Operations given a path make it the current path first.
//
// The accessor keeps no handle of its own: `keyHandle` points at the lender's for the one
// operation and is null between operations. User-interface thread only.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "console/core/key_counter.h"
#include "console/core/notice_records.h"
#include "console/data/packed_values.h"

class TreeKeyAccessor : public KeyAccessRecord {
public:
    // Points the lent handle at the current path: OpenKey when it is closed (-1), else
    // ReopenSubKey. When that fails the handle is closed and opened afresh at the same path, so
    // a failed reopen never leaves it standing at another key.
    bool Open();
    // The folder's "nMax" at the path; false when the key cannot be opened or has no such
    // integer.
    bool ReadMaxId(std::int32_t& value, const std::string* path = nullptr);
    // EditProperty of "nMax" (appended when the key has none yet).
    bool WriteMaxId(std::int32_t value, const std::string* path = nullptr);
    // Writes every pair in order, stopping at the first failure: EditProperty, or AppendProperty
    // when the key lacks the property (a record that gained a run time).
    bool EditProperties(PropertyList& list, const std::string* path = nullptr);
    // AppendProperty of every pair in order at the path, stopping at the first failure.
    bool AppendProperties(PropertyList& list, const std::string* path = nullptr);
    // Deletes the named properties of the key at the path, stopping at the first failure.
    bool DeleteProperties(const std::vector<std::string>& names, const std::string* path = nullptr);
    // The properties of the key at the path.
    bool SelectProperties(PropertyList& list, const std::string* path = nullptr);
    // A new numbered sub-key of the key at the path, claimed as ClaimNumberedSubKey does (the
    // sub-key appended exclusively, the counter brought up after it). The handle stays at the
    // path.
    CounterClaim ClaimSubKey(const KeyCounter& counter, const std::string* path = nullptr);
    // DeleteKey of the key at the path.
    bool DeleteCurrentKey(const std::string* path = nullptr);

private:
    bool OpenAt(const std::string* path);
    bool Done(int status);
};
