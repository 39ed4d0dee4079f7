#include "console/data/key_properties.h"

#include "arborstore/arborstore.h"
#include "console/data/console_utilities.h"
#include "datalane/datalane.h"

namespace {

template <class Append, class Edit>
bool Put(void*& key, const std::string& name, vorn::VariableData& value, Append append, Edit edit) {
    int status = append(key, name, value);
    if (status == kKeyOk) return true;
    if (status == kPropertyExists) return edit(key, name, value) == kKeyOk;
    return false;
}

bool ReadKeyValue(const std::string& name, void*& key, vorn::VariableData& value) {
    return GetKeyProperty(key, name, value) == kKeyOk;
}
bool ReadTreeValue(const std::string& name, void*& key, vorn::VariableData& value) {
    return ARB_GetKeyProperty(key, name, value) == kKeyOk;
}

}  // namespace

bool PutKeyProperty(void*& key, const std::string& name, vorn::VariableData& value) {
    return Put(key, name, value, &AppendProperty, &EditProperty);
}

bool PutTreeProperty(void*& key, const std::string& name, vorn::VariableData& value) {
    return Put(key, name, value, &ARB_AppendProperty, &ARB_EditProperty);
}

bool PutKeyPropertyString(const std::string& name, const std::string& value, void*& key) {
    vorn::VariableData v(value.c_str());
    return PutKeyProperty(key, name, v);
}

bool PutKeyPropertyText(const std::string& name, const std::string& value, void*& key,
                        const std::string&, const std::string&) {
    return PutKeyPropertyString(name, value, key);
}

bool PutKeyPropertyInt(const std::string& name, std::int32_t value, void*& key) {
    vorn::VariableData v(static_cast<int>(value));
    return PutKeyProperty(key, name, v);
}

bool PutKeyPropertyIntEx(const std::string& name, std::int32_t value, void*& key,
                         const std::string&, const std::string&) {
    return PutKeyPropertyInt(name, value, key);
}

bool PutKeyPropertyInt64(const std::string& name, std::int64_t value, void*& key) {
    vorn::VariableData v(value);
    return PutKeyProperty(key, name, v);
}

bool PutTreePropertyString(const std::string& name, const std::string& value, void*& key,
                           const std::string&, const std::string&) {
    vorn::VariableData v(value.c_str());
    return PutTreeProperty(key, name, v);
}

bool PutTreePropertyInt(const std::string& name, std::int32_t value, void*& key, const std::string&,
                        const std::string&) {
    vorn::VariableData v(static_cast<int>(value));
    return PutTreeProperty(key, name, v);
}

bool ReadKeyPropertyString(const std::string& name, void*& key, std::string& out) {
    vorn::VariableData value;
    if (!ReadKeyValue(name, key, value)) return false;
    out = VariableDataToString(value);
    return true;
}

bool ReadKeyPropertyInt(const std::string& name, void*& key, int& out) {
    vorn::VariableData value;
    if (!ReadKeyValue(name, key, value)) return false;
    out = VariableDataToInt(value);
    return true;
}

bool ReadTreePropertyInt(const std::string& name, void*& key, int& out) {
    vorn::VariableData value;
    if (!ReadTreeValue(name, key, value)) return false;
    out = VariableDataToInt(value);
    return true;
}

bool GetKeyPropertyText(const std::string& name, void*& key, std::string& out) {
    return ReadKeyPropertyString(name, key, out);
}

bool ReadTreePropertyString(const std::string& name, std::string& out, void*& key) {
    vorn::VariableData value;
    if (!ReadTreeValue(name, key, value)) return false;
    out = VariableDataToString(value);
    return true;
}

bool GetTreeKeyPropertyText(const std::string& name, void*& key, std::string& out) {
    return ReadTreePropertyString(name, out, key);
}

std::string GetKeyPropertyString(const std::string& name, const std::string& defaultText,
                                 void*& key) {
    std::string out = defaultText;
    ReadKeyPropertyString(name, key, out);
    return out;
}

std::string GetKeyPropertyStringEx(const std::string& name, const std::string& defaultText,
                                   void*& key, const std::string&, const std::string&) {
    return GetKeyPropertyString(name, defaultText, key);
}

std::string GetTreePropertyStringEx(const std::string& name, const std::string& defaultText,
                                    void*& key) {
    std::string out = defaultText;
    ReadTreePropertyString(name, out, key);
    return out;
}

std::string GetTreePropertyString(const std::string& name, const std::string& defaultValue,
                                  void*& key) {
    return GetTreePropertyStringEx(name, defaultValue, key);
}

int GetKeyPropertyInt(const std::string& name, int defaultValue, void*& key) {
    int out = defaultValue;
    ReadKeyPropertyInt(name, key, out);
    return out;
}

int GetKeyPropertyIntEx(const std::string& name, int defaultValue, void*& key, const std::string&,
                        const std::string&) {
    return GetKeyPropertyInt(name, defaultValue, key);
}

int GetTreePropertyInt(const std::string& name, int defaultValue, void*& key) {
    int out = defaultValue;
    ReadTreePropertyInt(name, key, out);
    return out;
}

int GetTreePropertyIntEx(const std::string& name, int defaultValue, void*& key, const std::string&,
                         const std::string&) {
    return GetTreePropertyInt(name, defaultValue, key);
}

std::string FindPropertyString(const PropertyList& list, const std::string& name,
                               const std::string& defaultText) {
    for (const auto& [n, v] : list)
        if (n == name) return VariableDataToString(v);
    return defaultText;
}

int FindPropertyInt(const PropertyList& list, const std::string& name, int defaultValue) {
    for (const auto& [n, v] : list)
        if (n == name) return VariableDataToInt(v);
    return defaultValue;
}

std::int64_t FindPropertyInt64(const PropertyList& list, const std::string& name,
                               int defaultValue) {
    for (const auto& [n, v] : list)
        if (n == name) return VariableDataToInt64(v);
    return defaultValue;
}

bool FindPropertyText(const PropertyList& list, const std::string& name, std::string& out) {
    for (const auto& [n, v] : list) {
        if (n == name) {
            out = VariableDataToString(v);
            return true;
        }
    }
    return false;
}

bool FindVariableData(const ValueMap& map, const std::string& name, vorn::VariableData& out) {
    auto it = map.find(name);
    if (it == map.end()) return false;
    out = it->second;
    return true;
}

int OpenDatalaneKey(const std::string& server, const std::string& table, const std::string& path,
                    void*& key, unsigned mode) {
    return OpenKey(server, table, path, key, mode);
}

bool ListSubKeys(const std::string& path, void*& key, std::list<std::string>& out) {
    if (ReopenSubKey(key, path, 8) != kKeyOk) return false;
    return SelectSubKeys(key, out) == kKeyOk;
}

bool ListIniSubKeys(const std::string& server, const std::string& path,
                    std::list<std::string>& out) {
    void* key = reinterpret_cast<void*>(-1);
    bool ok =
        OpenKey(server, "ZQ_INI", path, key, 8) == kKeyOk && SelectSubKeys(key, out) == kKeyOk;
    CloseCTHandle(key);
    return ok;
}

bool ListIniSubKeysAt(std::list<std::string>& out, const std::string& path,
                      const std::string& server, void*& key) {
    int status;
    if (key == reinterpret_cast<void*>(-1)) {
        status = OpenKey(server, "ZQ_INI", path, key, 8);
    } else {
        status = ReopenSubKey(key, path, 8);
        if (status == kKeyConnectionFailed) {
            CloseCTHandle(key);
            status = OpenKey(server, "ZQ_INI", path, key, 8);
        }
    }
    return status == kKeyOk && SelectSubKeys(key, out) == kKeyOk;
}

bool CreateSubKeyPath(const std::string& server, const std::string& table,
                      const std::string& parent, const std::string& name, void*& key) {
    std::string full = parent.empty() ? name : parent + "\\" + name;
    int status = OpenKey(server, table, full, key, 8);
    if (status == kKeyOk) return true;
    if (status != kKeyMissing) return false;
    if (OpenKey(server, table, parent, key, 8) != kKeyOk) return false;
    std::string child = name;
    if (AppendSubKey(key, child) != kKeyOk) return false;
    return ReopenSubKey(key, child, 16) == kKeyOk;
}

int ReopenOrCreateSubKey(void*& key, const std::string& path, unsigned mode) {
    int status = ReopenSubKey(key, path, mode);
    if (status != kKeyMissing) return status;
    const char separator = mode == 8 ? '\\' : '.';
    std::list<std::string> parts;
    SplitString(path, separator, parts);
    std::string prefix;
    for (const std::string& part : parts) {
        std::string candidate = prefix.empty() ? part : prefix + separator + part;
        status = ReopenSubKey(key, prefix.empty() ? std::string() : candidate, mode);
        if (status == kKeyMissing) {
            if (prefix.empty()) break;
            status = ReopenSubKey(key, prefix, mode);
            if (status == kKeyMissing) break;
            std::string name = separator == '\\' ? part : candidate;
            status = AppendSubKey(key, name);
            if (status != kKeyOk) break;
        }
        prefix = candidate;
    }
    if (status != kKeyOk) return status;
    return ReopenSubKey(key, path, mode);
}

int DeleteSubKey(const std::string& path, unsigned mode, void*& key) {
    if (path.empty() || path == "." || path == "\\") return 0;
    int status = ReopenSubKey(key, path, mode);
    if (status != kKeyOk) return status;
    return DeleteKey(key);
}

bool DeleteKeyHandle(void*& key, const std::string&, const std::string&) {
    return DeleteKey(key) == kKeyOk;
}

void DeleteAllKeyProperties(void*& key) {
    PropertyList list;
    if (SelectKeyPropertys(key, list) != kKeyOk) return;
    for (const auto& [name, value] : list) DeleteProperty(key, name);
}

void ParseNameValueList(const char* block, std::size_t size,
                        std::map<std::string, std::string>& out) {
    if (block == nullptr) return;
    std::size_t at = 0;
    while (at < size && block[at] != '\0') {
        std::size_t end = at;
        while (end < size && block[end] != '\0') ++end;
        std::string text(block + at, end - at);
        auto eq = text.find('=');
        if (eq != std::string::npos && eq > 0) out[text.substr(0, eq)] = text.substr(eq + 1);
        at = end + 1;
    }
}
