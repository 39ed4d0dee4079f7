#include "console/common/definition_store.h"

#include <charconv>
#include <cstdlib>
#include <limits>

#include "console/data/key_properties.h"
#include "datalane/datalane.h"

namespace definition_store {

namespace {

void* ClosedKey() { return reinterpret_cast<void*>(-1); }

// Closes the handle when the scope ends, on every path.
class StoreKey {
public:
    StoreKey() = default;
    ~StoreKey() { CloseCTHandle(handle); }
    StoreKey(const StoreKey&) = delete;
    StoreKey& operator=(const StoreKey&) = delete;
    void Close() { CloseCTHandle(handle); }
    void* handle = ClosedKey();
};

// Opens `parent`, making it below the table's root when `create` and it is missing.
int OpenParent(const std::string& server, const std::string& parent, bool create, StoreKey& key) {
    int status = OpenDatalaneKey(server, kTable, parent, key.handle, kOpenPath);
    if (status != kKeyMissing || !create) return status;
    key.Close();
    if (OpenDatalaneKey(server, kTable, "", key.handle, kOpenPath) != kKeyOk) return -1;
    std::string name = parent;
    if (AppendSubKey(key.handle, name) != kKeyOk) return -1;
    return ReopenSubKey(key.handle, parent, kOpenChild);
}

}  // namespace

int CounterNumber(const PropertyList& properties, const std::string& counter) {
    const int number = FindPropertyInt(properties, counter, 1);
    // A counter that overflowed or was spoilt on the server would give numbers already used.
    if (number < 1 || number == std::numeric_limits<int>::max()) return -1;
    return number;
}

std::string JoinKeyPath(const std::string& parent, const std::string& name) {
    return parent + "\\" + name;
}

int AddItem(const std::string& server, const std::string& parent, const std::string& counter,
            const std::string& prefix, bool createParent) {
    StoreKey key;
    if (OpenParent(server, parent, createParent, key) != kKeyOk) return -1;
    PropertyList properties;
    if (SelectKeyPropertys(key.handle, properties) != kKeyOk) return -1;
    int number = CounterNumber(properties, counter);
    if (number < 0) return -1;
    if (!PutKeyPropertyInt(counter, number + 1, key.handle)) return -1;
    std::string item = prefix + std::to_string(number);
    if (AppendSubKey(key.handle, item) != kKeyOk) return -1;
    return number;
}

bool WriteItem(const std::string& server, const std::string& path,
               const std::function<bool(void*& key)>& write) {
    StoreKey key;
    if (OpenDatalaneKey(server, kTable, path, key.handle, kOpenPath) != kKeyOk) return false;
    return write(key.handle);
}

bool DeleteItem(const std::string& server, const std::string& path) {
    StoreKey key;
    if (OpenDatalaneKey(server, kTable, path, key.handle, kOpenPath) != kKeyOk) return false;
    return DeleteKey(key.handle) == kKeyOk;
}

std::string ScaleText(double value) {
    char buffer[40];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

double ReadScaleText(const std::string& text) {
    std::size_t at = 0;
    while (at < text.size() && (text[at] == ' ' || text[at] == '\t')) ++at;
    const char* begin = text.data() + at;
    const char* end = text.data() + text.size();
    if (begin != end && *begin == '+') ++begin;
    double value = 0.0;
    auto result = std::from_chars(begin, end, value);
    if (result.ec != std::errc()) return 0.0;
    return value;
}

}  // namespace definition_store
