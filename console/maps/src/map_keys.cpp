#include "console/maps/map_keys.h"

#include <atomic>
#include <cstdlib>
#include <vector>

#include "console/data/data_host.h"
#include "console/data/value_conversion.h"
#include "foundation/values/time_face.h"

// ---- Settings. ----
namespace {
std::atomic<int> g_appendRetryLimit{100};
std::atomic<std::uint64_t> g_blobLimit{256ull * 1024 * 1024};
}  // namespace

void SetMapAppendRetryLimit(int tries) { g_appendRetryLimit = tries < 1 ? 1 : tries; }
int GetMapAppendRetryLimit() { return g_appendRetryLimit; }
void SetMapBlobLimit(std::uint64_t bytes) { g_blobLimit = bytes; }
std::uint64_t GetMapBlobLimit() { return g_blobLimit; }

// ---- Helpers. ----
int AppendNewMapSubKey(CMapKeys& keys, std::string& name) {
    int result = kMapKeyExists;
    for (int tries = GetMapAppendRetryLimit(); tries > 0 && result == kMapKeyExists; --tries) {
        name.clear();
        result = keys.AppendSubKey(name);
    }
    return result;
}

int AppendNewMapEntry(CMapKeys& keys, const std::string& container, std::string& name) {
    const int opened = keys.ReopenSubKey(container, kMapModeDotted);
    if (opened != kMapKeyOk) return opened;
    return AppendNewMapSubKey(keys, name);
}

int PutMapProperty(CMapKeys& keys, const std::string& name, vorn::VariableData& value) {
    int result = keys.AppendProperty(name, value);
    if (result == kMapPropertyExists) result = keys.EditProperty(name, value);
    return result;
}

int PutMapString(CMapKeys& keys, const std::string& name, const std::string& value) {
    vorn::VariableData data(value.c_str());
    return PutMapProperty(keys, name, data);
}

int PutMapInt(CMapKeys& keys, const std::string& name, std::int32_t value) {
    vorn::VariableData data;
    data.SetInt(value);
    return PutMapProperty(keys, name, data);
}

int PutMapInt64(CMapKeys& keys, const std::string& name, std::int64_t value) {
    vorn::VariableData data;
    data.SetInt64(value);
    return PutMapProperty(keys, name, data);
}

int PutMapBlob(CMapKeys& keys, const std::string& name, const std::string& bytes) {
    vorn::VariableData data;
    // A blob of 0 bytes has no data pointer of its own: give it one so it is stored empty.
    static const char kEmpty = 0;
    if (!data.SetBinary(bytes.empty() ? &kEmpty : bytes.data(), static_cast<int>(bytes.size()),
                        true))
        return 0;
    return PutMapProperty(keys, name, data);
}

void DeleteAllMapProperties(CMapKeys& keys) {
    MapPropertyList list;
    if (keys.SelectKeyPropertys(list) != kMapKeyOk) return;
    for (const auto& entry : list) keys.DeleteProperty(entry.first);
}

int ReopenOrCreateMapKey(CMapKeys& keys, const std::string& path, unsigned mode) {
    int result = keys.ReopenSubKey(path, mode);
    if (result != kMapKeyMissing) return result;
    // Each level: its path from the root and the name it is appended by. Dotted keys are named
    // by their whole dotted path; backslash paths by their last component.
    std::vector<std::pair<std::string, std::string>> levels;
    if (mode & 0x20) {
        for (std::size_t at = path.find('.'); at != std::string::npos; at = path.find('.', at + 1))
            if (at > 0) levels.emplace_back(path.substr(0, at), path.substr(0, at));
        levels.emplace_back(path, path);
    } else {
        std::size_t start = 0;
        while (true) {
            const std::size_t at = path.find('\\', start);
            const std::string name = path.substr(start, at == std::string::npos ? at : at - start);
            levels.emplace_back(at == std::string::npos ? path : path.substr(0, at), name);
            if (at == std::string::npos) break;
            start = at + 1;
        }
    }
    std::string reached;  // the table's root key is the empty path
    for (const auto& [level, name] : levels) {
        result = keys.ReopenSubKey(level, mode);
        if (result == kMapKeyMissing) {
            result = keys.ReopenSubKey(reached, mode);
            if (result != kMapKeyOk) return result;
            std::string append = name;
            result = keys.AppendSubKey(append);
            if (result != kMapKeyOk && result != kMapKeyExists) return result;
            result = keys.ReopenSubKey(level, mode);
        }
        if (result != kMapKeyOk) return result;
        reached = level;
    }
    return result;
}

std::string GetMapString(CMapKeys& keys, const std::string& name, const std::string& fallback) {
    vorn::VariableData value;
    if (keys.GetKeyProperty(name, value) != kMapKeyOk) return fallback;
    return VariableDataToString(value);
}

int MapValueToInt(const vorn::VariableData& value) {
    // An integer is taken as it is; other kinds through their text, as the console reads them.
    return value.GetType() == vorn::VariableData::kInt ? value.GetInt() : VariableDataToInt(value);
}

int GetMapInt(CMapKeys& keys, const std::string& name, int fallback) {
    vorn::VariableData value;
    if (keys.GetKeyProperty(name, value) != kMapKeyOk) return fallback;
    return MapValueToInt(value);
}

bool FindMapProperty(const MapPropertyList& list, const std::string& name,
                     const vorn::VariableData** out) {
    for (const auto& entry : list) {
        if (entry.first == name) {
            *out = &entry.second;
            return true;
        }
    }
    return false;
}

std::string FindMapString(const MapPropertyList& list, const std::string& name,
                          const std::string& fallback) {
    const vorn::VariableData* value = nullptr;
    return FindMapProperty(list, name, &value) ? VariableDataToString(*value) : fallback;
}

int FindMapInt(const MapPropertyList& list, const std::string& name, int fallback) {
    const vorn::VariableData* value = nullptr;
    return FindMapProperty(list, name, &value) ? MapValueToInt(*value) : fallback;
}

std::int64_t FindMapInt64(const MapPropertyList& list, const std::string& name,
                          std::int64_t fallback) {
    const vorn::VariableData* value = nullptr;
    return FindMapProperty(list, name, &value) ? VariableDataToInt64(*value) : fallback;
}

std::string MapBlobBytes(const vorn::VariableData& value) {
    const std::uint8_t* data = value.GetBinaryData();
    if (data == nullptr) return std::string();
    return std::string(reinterpret_cast<const char*>(data),
                       static_cast<std::size_t>(value.GetBinaryLength()));
}

std::string MapStampNow() {
    CDataHost& host = GetDataHost();
    return vorn::TimeFace(host.Now()).FormatPattern(host.LoadText(kTextTimePattern));
}
