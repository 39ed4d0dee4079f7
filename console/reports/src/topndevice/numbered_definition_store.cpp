#include "numbered_definition_store.h"

#include <list>

#include "console/core/key_counter.h"
#include "console/data/key_properties.h"
#include "datalane/datalane.h"

namespace numbered_store {

namespace {

constexpr unsigned kReopen = 8;
constexpr const char* kCounter = "maxId";

bool WriteAll(void*& key, const std::string& path, Writes properties, bool edit) {
    if (ReopenSubKey(key, path, kReopen) != kKeyOk) return false;
    for (auto& [name, value] : properties) {
        const int status = edit ? EditProperty(key, name, value) : AppendProperty(key, name, value);
        if (status != kKeyOk) return false;
    }
    return true;
}

}  // namespace

std::string ItemPath(const Scheme& scheme, int id) {
    return std::string(scheme.mainKey) + "\\" + scheme.prefix + std::to_string(id);
}

bool LoadAll(void*& key, const Scheme& scheme,
             const std::function<void(const PropertyList&)>& take) {
    if (ReopenSubKey(key, scheme.mainKey, kReopen) != kKeyOk) return false;
    std::list<std::string> names;
    if (SelectSubKeys(key, names) != kKeyOk) return false;
    for (const std::string& name : names) {
        PropertyList properties;
        if (ReopenSubKey(key, std::string(scheme.mainKey) + "\\" + name, kReopen) != kKeyOk ||
            SelectKeyPropertys(key, properties) != kKeyOk)
            continue;
        take(properties);
    }
    return true;
}

int AddItem(void*& key, const Scheme& scheme, const std::function<Writes(int id)>& properties) {
    const int opened = ReopenSubKey(key, scheme.mainKey, kReopen);
    if (opened == kKeyMissing) {
        std::string name = scheme.mainKey;
        vorn::VariableData start(-1);
        if (ReopenSubKey(key, "", kReopen) != kKeyOk || AppendSubKey(key, name) != kKeyOk ||
            ReopenSubKey(key, scheme.mainKey, kReopen) != kKeyOk ||
            AppendProperty(key, kCounter, start) != kKeyOk)
            return -1;
    } else if (opened != kKeyOk) {
        return -1;
    }
    // A main key without its counter takes no items.
    vorn::VariableData counter;
    if (GetKeyProperty(key, kCounter, counter) != kKeyOk) return -1;
    KeyCounter numbering;
    numbering.property = kCounter;
    numbering.form = CounterForm::kLastGiven;
    numbering.missing = -1;
    numbering.name = [&scheme](int n) { return scheme.prefix + std::to_string(n); };
    const CounterClaim claim = ClaimNumberedSubKey(key, numbering);
    if (claim.status != kKeyOk) return -1;
    if (!WriteAll(key, ItemPath(scheme, claim.number), properties(claim.number), false)) return -1;
    return claim.number;
}

bool SaveItem(void*& key, const Scheme& scheme, int id, const Writes& properties) {
    if (ReopenSubKey(key, scheme.mainKey, kReopen) != kKeyOk) return false;
    return WriteAll(key, ItemPath(scheme, id), properties, true);
}

bool DeleteItem(void*& key, const Scheme& scheme, int id) {
    if (ReopenSubKey(key, scheme.mainKey, kReopen) != kKeyOk) return false;
    if (ReopenSubKey(key, ItemPath(scheme, id), kReopen) != kKeyOk) return false;
    return DeleteKey(key) == kKeyOk;
}

}  // namespace numbered_store
