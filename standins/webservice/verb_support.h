// What the command-channel verbs that change the data server's ZQSE tree share: error replies,
// a reader of packed values from a request body, and key handles over the Datalane client.
#pragma once

#include <string>

#include "datalane/datalane.h"
#include "foundation/values/variable_data.h"
#include "object_tree.h"

namespace standins::web {

// The reply "error=<code>".
std::string VerbError(int code);

// Packed values read one after another from a request body; every read is checked against the
// bytes left.
class ValueCursor {
public:
    explicit ValueCursor(const std::string& data) : data_(data) {}
    explicit ValueCursor(std::string&&) = delete;  // reads in place: the text must outlive it
    bool Next(vorn::VariableData& value);
    bool Int(int& out);
    bool Text(std::string& out);
    // A count that the rest of the data could hold, `least` bytes at least per entry.
    bool Count(int& out, int least = 2) {
        return Int(out) && out >= 0 && out <= Left() / (least > 0 ? least : 1);
    }
    int Left() const { return static_cast<int>(data_.size() - at_); }
    bool AtEnd() const { return at_ == data_.size(); }

private:
    const std::string& data_;
    std::size_t at_ = 0;
};

// A Datalane key handle closed on every path.
struct ZqseKey {
    ZqseKey() = default;
    ~ZqseKey() { CloseCTHandle(handle); }
    ZqseKey(const ZqseKey&) = delete;
    ZqseKey& operator=(const ZqseKey&) = delete;
    // Opens the dotted ZQSE id (mode 0x28); a handle left by an earlier open is closed first.
    bool Open(const std::string& host, const std::string& id);
    void* handle = reinterpret_cast<void*>(-1);
};

bool ObjectExists(const std::string& host, const std::string& id);
// Every dotted prefix of `id` is a level; the missing ones are made, each below the one before.
bool MakeLevels(const std::string& host, const std::string& id);
// Makes `child` (a dotted id one or more levels below `parent`, which exists) when missing.
bool MakeKeyBelow(const std::string& host, const std::string& parent, const std::string& child);
// The next free number after `prefix` among the sub-keys of `level` ("1.SD" with prefix
// "1.SD." lists 1.SD.1, ...); 1 when the level is missing.
// Writes the properties of the key `id` (adding or replacing each); with `replace` the key's
// other properties are removed first.
bool WriteProperties(const std::string& host, const std::string& id, const Properties& props,
                     bool replace);
// The same on a key already open; each property is changed where it exists, else added.
bool WritePropertiesAt(void*& handle, const Properties& props, bool replace);
int NextNumber(const std::string& host, const std::string& level, const std::string& prefix);

}  // namespace standins::web
