#include "console/configuration/device_type_tree.h"

#include <cstdlib>
#include <list>
#include <map>

#include "arborstore/arborstore.h"
#include "console/data/console_helpers.h"
#include "console/data/key_properties.h"

namespace {

constexpr const char* kCommonProperties = "_Comm";

class TypeKey {
public:
    explicit TypeKey(void*& file) {
        m_opened = ARB_OpenKey(file, m_handle, "EntityTemplate", "", 8) == 1;
    }
    ~TypeKey() { ARB_CloseARBHandle(m_handle); }
    bool Opened() const { return m_opened; }
    // Moves to `path`; a missing key is logged unless `quiet`.
    bool Move(const std::string& path, bool quiet = false) {
        const int status = ARB_ReopenSubKey(m_handle, path, 8);
        if (status != 1 && !quiet) LogDatalaneError(static_cast<unsigned>(status));
        return status == 1;
    }
    bool List(std::list<std::string>& names) {
        const int status = ARB_SelectSubKeys(m_handle, names);
        if (status != 1) LogDatalaneError(static_cast<unsigned>(status));
        return status == 1;
    }
    bool Has(const std::string& name, std::string& value) {
        return ReadTreePropertyString(name, value, m_handle);
    }
    std::string Text(const std::string& name) {
        std::string value;
        Has(name, value);
        return value;
    }
    int Int(const std::string& name, int defaultValue) {
        return GetTreePropertyInt(name, defaultValue, m_handle);
    }
    bool Hidden() { return Int("zqishide", 0) == 1; }

private:
    void* m_handle = reinterpret_cast<void*>(-1);
    bool m_opened = false;
};

// Adds the type at `path` (and its sub-devices) to `category`; `snmp` negative reads it.
void AddType(TypeKey& key, const std::string& path, int snmp, const DeviceTypeTranslate& tr,
             DeviceTypeCategory& category) {
    if (!key.Move(path)) return;
    CSimplDeviceType type;
    type.path = path;
    type.label = tr(key.Text("zqlabel"));
    std::string description;
    if (key.Has("zqdescription", description)) {
        type.description = tr(description);
        if (type.description.empty()) type.description = type.label;
    }
    type.icon = tr(key.Text("zqTplIcon"));
    type.sortOrder = key.Int("zq_isort", -1);
    const bool hidden = key.Hidden();
    if (snmp < 0 && key.Move(path + "\\Property\\InputProperty\\_snmpdevicetype", true)) {
        snmp = key.Int("zqdefault", 0);
        key.Move(path);
    }
    type.snmpDeviceType = snmp;
    if (hidden) return;
    category.types.push_back(type);
    std::list<std::string> subDevices;
    if (!key.Move(path + "\\SubDevice") || !key.List(subDevices)) return;
    for (const std::string& name : subDevices)
        AddType(key, path + "\\SubDevice\\" + name, snmp, tr, category);
}

void AddCategories(TypeKey& key, const std::string& group, const DeviceTypeTranslate& tr,
                   DeviceTypeGroup& out) {
    std::list<std::string> names;
    if (!key.Move(group) || !key.List(names)) return;
    std::map<int, DeviceTypeCategory> placed;
    for (const std::string& name : names) {
        const std::string path = group + "\\" + name;
        if (!key.Move(path)) break;
        const std::string index = key.Text("zqindex");
        if (key.Hidden() || index.empty()) continue;
        int place = std::atoi(index.c_str());
        while (placed.count(place) != 0) ++place;
        DeviceTypeCategory& category = placed[place];
        category.record.path = path;
        category.record.label = tr(key.Text("zqlabel"));
    }
    for (auto& [place, category] : placed) {
        std::list<std::string> types;
        if (key.Move(category.record.path) && key.List(types))
            for (const std::string& name : types)
                AddType(key, category.record.path + "\\" + name, -1, tr, category);
        out.categories.push_back(std::move(category));
    }
}

}  // namespace

bool ReadDeviceTypes(void*& treeFile, const DeviceTypeTranslate& translate,
                     std::vector<DeviceTypeGroup>& groups) {
    groups.clear();
    TypeKey key(treeFile);
    if (!key.Opened()) return false;
    std::list<std::string> names;
    if (!key.List(names)) return true;
    for (const std::string& name : names) {
        if (name == kCommonProperties) continue;
        if (!key.Move(name)) break;
        if (key.Hidden()) continue;
        DeviceTypeGroup group;
        group.label = translate(key.Text("zqlabel"));
        AddCategories(key, name, translate, group);
        groups.push_back(std::move(group));
    }
    return true;
}
