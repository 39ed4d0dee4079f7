/*
 * Keeps numbered items as sub keys below a main key on the server. A claim reaches the main key,
 * checks the counter property there and lets ClaimNumberedSubKey take the next number; the item's
 * properties are written afterwards, for instance through WriteItem. Functions that take a `key`
 * move the caller's handle and leave it open, while those that take a server name work on a handle
 * of their own, which StoreKey closes. Numbers and failure share one int: -1 means that nothing
 * was claimed.
 */
#include "console/common/definition_store.h"

#include <charconv>
#include <cstdlib>
#include <limits>
#include <list>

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
    // Two copies would close the same handle twice, so a StoreKey cannot be copied.
    StoreKey(const StoreKey&) = delete;
    StoreKey& operator=(const StoreKey&) = delete;
    void Close() { CloseCTHandle(handle); }
    void* handle = ClosedKey();
};

// Opens `parent`, making it below the table's root when `create` and it is missing (`made`).
int OpenParent(const std::string& server, const std::string& parent, bool create, StoreKey& key,
               bool& made) {
    made = false;
    int status = OpenDatalaneKey(server, kTable, parent, key.handle, kOpenPath);
    // A refused or failed open must not lead to a new key: nothing is made unless the status says
    // the key is missing.
    if (status != kKeyMissing || !create) return status;
    // The same handle is reused for the root, so it is closed before the next open overwrites it.
    key.Close();
    if (OpenDatalaneKey(server, kTable, "", key.handle, kOpenPath) != kKeyOk) return -1;
    std::string name = parent;
    if (AppendSubKey(key.handle, name) != kKeyOk) return -1;
    made = true;
    return ReopenSubKey(key.handle, parent, kOpenChild);
}

// Points a leased handle at the main key, making the key (with a last-given counter at -1) when
// it is missing and the scheme allows it.
bool ReachMainKey(void*& key, const Scheme& scheme) {
    const int status = ReopenSubKey(key, scheme.mainKey, kOpenPath);
    if (status == kKeyOk) return true;
    if (status != kKeyMissing || !scheme.makeMainKey) return false;
    // The empty path takes the handle back to the table's root, so the main key is appended there
    // and not below the place where the handle stood.
    if (ReopenSubKey(key, "", kOpenPath) != kKeyOk) return false;
    std::string name = scheme.mainKey;
    if (AppendSubKey(key, name) != kKeyOk) return false;
    if (ReopenSubKey(key, scheme.mainKey, kOpenPath) != kKeyOk) return false;
    // A counter at -1 makes the first claim give 0. The other form needs no counter yet, because
    // CounterNumber reads a missing one as 1.
    return scheme.form != CounterForm::kLastGiven ||
           WriteIntProperty(key, scheme.counter, -1, WriteMode::kAppend);
}

// Claims on a handle standing at the main key.
int ClaimAtMainKey(void*& key, const Scheme& scheme) {
    PropertyList properties;
    if (SelectKeyPropertys(key, properties) != kKeyOk) return -1;
    // A missing or spoilt counter stops the claim here, before a sub key is asked for.
    if (CounterNumber(properties, scheme.counter, scheme.form) < 0) return -1;
    // The naming function holds `scheme` by reference, so this counter must not outlive the call.
    const KeyCounter counter{scheme.counter, scheme.form,
                             scheme.form == CounterForm::kNextToGive ? 1 : -1,
                             [&scheme](int number) { return scheme.ItemName(number); }};
    const CounterClaim claim = ClaimNumberedSubKey(key, counter);
    // A number whose counter was not written back counts as a failure, since a later claim could
    // give it again.
    if (claim.status != kKeyOk || claim.number < 0 || !claim.counterWritten) return -1;
    return claim.number;
}

// Appends to `names` without clearing it, and adds nothing when the list cannot be read. The
// filter matches anywhere in a name, not just at its start.
bool PickItems(void*& key, const Scheme& scheme, std::list<std::string>& names) {
    std::list<std::string> all;
    if (SelectSubKeys(key, all) != kKeyOk) return false;
    for (std::string& name : all)
        if (scheme.itemFilter.empty() || name.find(scheme.itemFilter) != std::string::npos)
            names.push_back(std::move(name));
    return true;
}

bool WriteValue(void*& key, const std::string& name, vorn::VariableData& value, WriteMode mode) {
    switch (mode) {
        case WriteMode::kAppend:
            return AppendProperty(key, name, value) == kKeyOk;
        case WriteMode::kEdit:
            return EditProperty(key, name, value) == kKeyOk;
        // Leaves the switch for PutKeyProperty, which answers with a bool instead of a key status.
        case WriteMode::kAddOrEdit:
            break;
    }
    return PutKeyProperty(key, name, value);
}

}  // namespace

int CounterNumber(const PropertyList& properties, const std::string& counter) {
    return CounterNumber(properties, counter, CounterForm::kNextToGive);
}

// Brings both forms down to the number the next item gets, or -1 when the counter is unusable. A
// next-to-give counter of 7 gives 7; a last-given counter of 7 gives 8, and one of -1 gives 0.
int CounterNumber(const PropertyList& properties, const std::string& counter, CounterForm form) {
    constexpr int kLargest = std::numeric_limits<int>::max();
    if (form == CounterForm::kLastGiven) {
        std::string text;
        // A last-given counter has to exist, unlike the next-to-give one below, which defaults to
        // 1.
        if (!FindPropertyText(properties, counter, text)) return -1;
        // The fallback -2 lies below the accepted range, so it is refused by the next check.
        const int last = FindPropertyInt(properties, counter, -2);
        // The upper bound keeps the result below the largest int, which leaves room for one more
        // step without overflow.
        if (last < -1 || last >= kLargest - 1) return -1;
        return last + 1;
    }
    const int number = FindPropertyInt(properties, counter, 1);
    // A counter that overflowed or was spoilt on the server would give numbers already used.
    if (number < 1 || number == kLargest) return -1;
    return number;
}

std::string Scheme::ItemName(int number) const { return prefix + std::to_string(number); }

std::string Scheme::ItemPath(int number) const { return JoinKeyPath(mainKey, ItemName(number)); }

int ClaimItem(void*& key, const Scheme& scheme) {
    if (!ReachMainKey(key, scheme)) return -1;
    return ClaimAtMainKey(key, scheme);
}

int ClaimItem(const std::string& server, const Scheme& scheme) {
    StoreKey key;
    bool made = false;
    if (OpenParent(server, scheme.mainKey, scheme.makeMainKey, key, made) != kKeyOk) return -1;
    // A last-given counter starts at -1 on the main key this call made.
    if (made && scheme.form == CounterForm::kLastGiven &&
        !WriteIntProperty(key.handle, scheme.counter, -1, WriteMode::kAppend))
        return -1;
    return ClaimAtMainKey(key.handle, scheme);
}

bool ListItems(void*& key, const Scheme& scheme, std::list<std::string>& names) {
    if (ReopenSubKey(key, scheme.mainKey, kOpenPath) != kKeyOk) return false;
    return PickItems(key, scheme, names);
}

bool ListItems(const std::string& server, const Scheme& scheme, std::list<std::string>& names) {
    StoreKey key;
    if (OpenDatalaneKey(server, kTable, scheme.mainKey, key.handle, kOpenPath) != kKeyOk)
        return false;
    return PickItems(key.handle, scheme, names);
}

bool WriteIntProperty(void*& key, const std::string& name, int value, WriteMode mode) {
    vorn::VariableData v(value);
    return WriteValue(key, name, v, mode);
}

bool WriteTextProperty(void*& key, const std::string& name, const std::string& text,
                       WriteMode mode) {
    vorn::VariableData v(text.c_str());
    return WriteValue(key, name, v, mode);
}

std::string JoinKeyPath(const std::string& parent, const std::string& name) {
    return parent + "\\" + name;
}

// Claims a number with the scheme's default counter form and answers it, or -1. With the prefix
// "Param" and the number 3, the item is "Param3" below `parent`.
int AddItem(const std::string& server, const std::string& parent, const std::string& counter,
            const std::string& prefix, bool createParent) {
    Scheme scheme;
    scheme.mainKey = parent;
    scheme.counter = counter;
    scheme.prefix = prefix;
    scheme.makeMainKey = createParent;
    return ClaimItem(server, scheme);
}

// `write` gets a handle that already stands at `path`. The handle is closed once `write` returns,
// so it must not be kept.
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

// to_chars writes the shortest text that reads back as the same double, with a point in any
// locale. Forty characters are more than that form needs, so the result's error code is not looked
// at.
std::string ScaleText(double value) {
    char buffer[40];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

double ReadScaleText(const std::string& text) {
    std::size_t at = 0;
    while (at < text.size() && (text[at] == ' ' || text[at] == '\t')) ++at;
    // from_chars takes neither leading blanks nor a plus sign, so both are stepped over by hand.
    const char* begin = text.data() + at;
    const char* end = text.data() + text.size();
    if (begin != end && *begin == '+') ++begin;
    double value = 0.0;
    auto result = std::from_chars(begin, end, value);
    // Text without a number, or with one out of range, gives 0.0. Characters after the number are
    // ignored: " +2.5x" gives 2.5.
    if (result.ec != std::errc()) return 0.0;
    return value;
}

}  // namespace definition_store
