/*
 * Gives the verbs their common tools: a checked walk over packed values, key handles for dotted
 * ids, and the making of levels and writing of properties. Writing opens a key but does not make
 * it, so a caller with a new id makes its levels first. Client calls count as successful only when
 * they return 1.
 */
#include "verb_support.h"

#include <cstdlib>
#include <list>

namespace standins::web {

namespace {

constexpr unsigned kDotted = 40;
const char* const kObjects = "ZQSE";

}  // namespace

std::string VerbError(int code) { return "error=" + std::to_string(code); }

bool ValueCursor::Next(vorn::VariableData& value) {
    if (at_ >= data_.size()) return false;
    const int room = static_cast<int>(data_.size() - at_);
    if (!value.Deserialize(data_.data() + at_, room)) return false;
    // The step must be positive, or the cursor would stand still, and within the room left, which
    // keeps at_ from passing the end and Left() from going negative.
    const int size = value.GetSerializedSize();
    if (size <= 0 || size > room) return false;
    at_ += static_cast<std::size_t>(size);
    return true;
}

// A value of another kind is already consumed when this returns false, so it cannot be read again
// as text; the same holds for Text.
bool ValueCursor::Int(int& out) {
    vorn::VariableData v;
    if (!Next(v) || v.GetType() != vorn::VariableData::kInt) return false;
    out = v.GetInt();
    return true;
}

bool ValueCursor::Text(std::string& out) {
    vorn::VariableData v;
    if (!Next(v) || v.GetType() != vorn::VariableData::kString) return false;
    out = v.GetString();
    return true;
}

bool ZqseKey::Open(const std::string& host, const std::string& id) {
    CloseCTHandle(handle);
    // Reset before the open, so that a failed open does not leave the closed handle for the
    // destructor to close again.
    handle = reinterpret_cast<void*>(-1);
    return OpenKey(host, kObjects, id, handle, kDotted) == 1;
}

bool ObjectExists(const std::string& host, const std::string& id) {
    ZqseKey key;
    return key.Open(host, id);
}

// For "1.SD.3" the levels are "1", "1.SD" and "1.SD.3". The first must already exist, as there is
// no level above it to add it to.
bool MakeLevels(const std::string& host, const std::string& id) {
    ZqseKey key;
    std::string level;
    std::size_t start = 0;
    while (start <= id.size()) {
        std::size_t dot = id.find('.', start);
        std::string next = id.substr(0, dot);
        if (!key.Open(host, next)) {
            // The failed open gave up the previous handle, so the level above is opened anew.
            if (level.empty() || !key.Open(host, level)) return false;
            // A sub-key is named by its whole dotted id, not by its last part.
            std::string name = next;
            // Another request may have made the level since the open: then it is there.
            if (AppendSubKey(key.handle, name) != 1 && !key.Open(host, next)) return false;
        }
        level = next;
        if (dot == std::string::npos) break;
        start = dot + 1;
    }
    return true;
}

bool MakeKeyBelow(const std::string& host, const std::string& parent, const std::string& child) {
    ZqseKey key;
    std::string level = parent;
    while (level.size() < child.size()) {
        // Starts past the dot that follows `level`. From "1.SD" to "1.SD.4.2" the search begins at
        // 5 and finds the dot at 6, giving "1.SD.4"; the next finds none and takes the whole
        // child. Lengths alone steer the loop, so `child` must begin with `parent`.
        const std::size_t dot = child.find('.', level.size() + 1);
        const std::string next = child.substr(0, dot);
        if (!key.Open(host, next)) {
            if (!key.Open(host, level)) return false;
            std::string name = next;
            if (AppendSubKey(key.handle, name) != 1 && !key.Open(host, next)) return false;
        }
        level = next;
    }
    return true;
}

// Gaps are not filled: with 1.SD.1 and 1.SD.7 present the result is 8.
int NextNumber(const std::string& host, const std::string& level, const std::string& prefix) {
    ZqseKey key;
    int highest = 0;
    if (!key.Open(host, level)) return 1;
    std::list<std::string> names;
    SelectSubKeys(key.handle, names);
    for (const std::string& name : names) {
        if (name.compare(0, prefix.size(), prefix) != 0) continue;
        std::string tail = name.substr(prefix.size());
        // Nine digits at most keep the number within an int; a tail such as "4.2" is no plain
        // number and is passed over.
        if (tail.empty() || tail.size() > 9 ||
            tail.find_first_not_of("0123456789") != std::string::npos)
            continue;
        int n = std::atoi(tail.c_str());
        if (n > highest) highest = n;
    }
    return highest + 1;
}

bool WriteProperties(const std::string& host, const std::string& id, const Properties& props,
                     bool replace) {
    ZqseKey key;
    return key.Open(host, id) && WritePropertiesAt(key.handle, props, replace);
}

bool WritePropertiesAt(void*& handle, const Properties& props, bool replace) {
    if (replace) {
        Properties old;
        // The old names are listed in full before the first removal, and a failed listing ends the
        // call with nothing changed.
        if (SelectKeyPropertys(handle, old) != 1) return false;
        for (const auto& [name, value] : old) DeleteProperty(handle, name);
    }
    // A change of what is there is the common case: one request for it, two for a new name.
    // A name another request added between the two is changed after all.
    for (const auto& [name, value] : props) {
        vorn::VariableData copy(value);
        if (EditProperty(handle, name, copy) != 1 && AppendProperty(handle, name, copy) != 1 &&
            EditProperty(handle, name, copy) != 1)
            return false;
    }
    return true;
}

}  // namespace standins::web
