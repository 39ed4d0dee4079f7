/*
 * Stores fault categories and fault report definitions as keys in the ZQ_INI tree and loads them
 * back. Each record is a sub-key named by a prefix and its id, below a parent whose counter
 * property hands out the ids. Adding draws an id, makes the key and then calls the matching save
 * function, which fails when the key does not exist. Functions that take the key by reference move
 * one shared handle from key to key, so a caller must not expect it to stand where it was.
 */
#include "console/alerts/fault_definitions.h"

#include <cstdlib>
#include <list>
#include <memory>

#include "console/alerts/fault_category.h"
#include "console/alerts/fault_category_collection.h"
#include "console/alerts/fault_collection.h"
#include "console/alerts/fault_data.h"
#include "console/data/console_helpers.h"
#include "console/data/data_host.h"
#include "console/data/key_handle_pool.h"
#include "console/data/key_properties.h"
#include "datalane/datalane.h"

namespace alerts {

namespace {

constexpr unsigned kFaultOpenPath = 8;
constexpr unsigned kFaultOpenChild = 16;
constexpr const char* kCategoryParent = "faultcategory";
constexpr const char* kReportParent = "faultreport";

// A key handle of this file's own, closed on every path.
class FaultOwnKey {
public:
    FaultOwnKey() = default;
    ~FaultOwnKey() { CloseCTHandle(handle); }
    // Two copies would both close the same handle.
    FaultOwnKey(const FaultOwnKey&) = delete;
    FaultOwnKey& operator=(const FaultOwnKey&) = delete;
    // Starts at -1, and the destructor passes that value to CloseCTHandle when no open has
    // replaced it.
    void* handle = reinterpret_cast<void*>(-1);
};

// Points the handle at `parent`, making it below the root when it is missing; codes other than
// success are logged. True when the handle stands on the parent.
bool OpenFaultParent(void*& key, const std::string& parent) {
    int status = ReopenSubKey(key, parent, kFaultOpenPath);
    if (status == kKeyMissing) {
        // The handle may stand anywhere after the failed reopen, so it is moved to the root first;
        // otherwise the new parent could land below some other key.
        status = ReopenSubKey(key, "", kFaultOpenPath);
        if (status != kKeyOk) {
            LogDatalaneError(static_cast<unsigned>(status));
            return false;
        }
        std::string name = parent;
        status = AppendSubKey(key, name);
        if (status != kKeyOk) {
            LogDatalaneError(static_cast<unsigned>(status));
            return false;
        }
        // Making the key is not enough: the handle has to stand on the parent, since DrawFaultId
        // reads the counter from wherever it points.
        status = ReopenSubKey(key, parent, kFaultOpenChild);
    }
    if (status != kKeyOk) {
        LogDatalaneError(static_cast<unsigned>(status));
        return false;
    }
    return true;
}

// Draws the next id of `counter` at the parent the handle stands on and makes its item key.
int DrawFaultId(void*& key, const std::string& counter, const std::string& prefix) {
    PropertyList properties;
    if (SelectKeyPropertys(key, properties) != kKeyOk) return -1;
    // A missing counter reads as 1, so the first record gets id 1 and the counter becomes 2. With
    // a stored 7 the item is prefix plus 7 and the counter moves to 8.
    const int id = FindPropertyInt(properties, counter, 1);
    // The counter moves on before the item key is made. If making the key then fails, a number is
    // skipped, but the next draw does not return the same id.
    if (!PutKeyPropertyIntEx(counter, id + 1, key, "", "")) return -1;
    std::string item = prefix + std::to_string(id);
    const int status = AppendSubKey(key, item);
    if (status != kKeyOk) {
        LogDatalaneError(static_cast<unsigned>(status));
        return -1;
    }
    return id;
}

std::string JoinScope(const std::vector<std::string>& scope) {
    std::string text;
    // Every entry ends in a semicolon, the last one too: a and b become "a;b;". SplitFaultScope
    // relies on this, as it drops a last piece that has no semicolon.
    for (const std::string& id : scope) text += id + ";";
    return text;
}

std::string JoinScope(const std::vector<int>& scope) {
    std::string text;
    // Same form as for text ids, so 12 and 7 become "12;7;".
    for (int id : scope) text += std::to_string(id) + ";";
    return text;
}

bool ReadFaultProperties(void*& key, const std::string& path, PropertyList& properties) {
    if (ReopenSubKey(key, path, kFaultOpenPath) != kKeyOk) return false;
    return SelectKeyPropertys(key, properties) == kKeyOk;
}

// The ids of the listed sub-keys of `parent` whose names hold `marker` and whose `idName`
// property is present, in listing order.
std::list<int> ListFaultIds(void*& key, const std::string& parent,
                            const std::list<std::string>& names, const std::string& marker,
                            const std::string& idName) {
    std::list<int> ids;
    for (const std::string& name : names) {
        // The marker may stand anywhere in the name; sub-keys without it are passed over.
        if (name.find(marker) == std::string::npos) continue;
        if (ReopenSubKey(key, parent + "\\" + name, kFaultOpenPath) != kKeyOk) continue;
        // The id comes from the property, not from the key name, and -1 means that it is absent.
        // The loaders build the record's path from this id, so it has to agree with the number in
        // the key name.
        const int id = GetKeyPropertyInt(idName, -1, key);
        if (id != -1) ids.push_back(id);
    }
    return ids;
}

bool DeleteFaultKey(const std::string& server, const std::string& path) {
    FaultOwnKey key;
    // Deleting uses a handle of its own, so no handle of the caller is moved. A key that cannot be
    // opened counts as a failed delete.
    if (OpenDatalaneKey(server, "ZQ_INI", path, key.handle, kFaultOpenPath) != kKeyOk) return false;
    return DeleteKeyHandle(key.handle, "", "");
}

}  // namespace

std::vector<std::string> SplitFaultScope(const std::string& text) {
    std::vector<std::string> entries;
    std::size_t from = 0;
    while (true) {
        const std::size_t at = text.find(';', from);
        // Splitting ends at the first empty entry or when no semicolon is left: "a;b;" gives a and
        // b, "a;b" gives only a, and "a;;b;" also gives only a.
        if (at == std::string::npos || at == from) break;
        entries.push_back(text.substr(from, at - from));
        from = at + 1;
    }
    return entries;
}

std::vector<int> SplitFaultDefinitionScope(const std::string& text) {
    std::vector<int> ids;
    // atoi makes 0 of an entry that does not start with a number; the entry is kept, so the result
    // has as many elements as the split text.
    for (const std::string& entry : SplitFaultScope(text)) ids.push_back(std::atoi(entry.c_str()));
    return ids;
}

std::string FaultCategoryKeyPath(int id) {
    // Id 3 gives faultcategory\CategoryO3. The prefix must stay the same as the one
    // AddFaultCategory passes to DrawFaultId, or saving would not find the new key.
    return std::string(kCategoryParent) + "\\CategoryO" + std::to_string(id);
}

std::string FaultReportKeyPath(int id) {
    return std::string(kReportParent) + "\\FaultO" + std::to_string(id);
}

bool AddFaultCategory(void*& key, CFaultCategory& category) {
    if (!OpenFaultParent(key, kCategoryParent)) return false;
    const int id = DrawFaultId(key, "CategoryMax", "CategoryO");
    if (id < 0) return false;
    // The id has to be set before saving, because SaveFaultCategory derives the path from it. It
    // stays set even when saving fails.
    category.m_nCategoryId = id;
    return SaveFaultCategory(key, category);
}

bool SaveFaultCategory(void*& key, const CFaultCategory& category) {
    if (ReopenSubKey(key, FaultCategoryKeyPath(category.m_nCategoryId), kFaultOpenPath) != kKeyOk)
        return false;
    // The chain stops at the first write that fails and undoes nothing, so after a false result
    // the key can hold a mix of new and old properties.
    return PutKeyPropertyIntEx("CategoryId", category.m_nCategoryId, key, "", "") &&
           PutKeyPropertyText("Label", category.m_strLabel, key, "", "") &&
           PutKeyPropertyText("Name", category.m_strName, key, "", "") &&
           PutKeyPropertyIntEx("IncludeType", category.m_nIncludeType, key, "", "") &&
           PutKeyPropertyText("Scope", JoinScope(category.m_scope), key, "", "");
}

bool LoadFaultCategory(int id, CFaultCategory& category, void*& key) {
    // Set before anything is read, so a category that fails to load still carries its id; its
    // other fields then stay as they were.
    category.m_nCategoryId = id;
    PropertyList properties;
    if (!ReadFaultProperties(key, FaultCategoryKeyPath(id), properties)) return false;
    category.m_strLabel = FindPropertyString(properties, "Label", "");
    category.m_strName = FindPropertyString(properties, "Name", "");
    category.m_nIncludeType = FindPropertyInt(properties, "IncludeType", 0);
    category.m_scope = SplitFaultScope(FindPropertyString(properties, "Scope", ""));
    return true;
}

bool LoadFaultCategories(CFaultCategoryCollection& collection, void*& key) {
    std::list<std::string> names;
    if (!ListSubKeys(kCategoryParent, key, names)) return false;
    // ListFaultIds completes its list before the first category is loaded. This matters because
    // listing and loading move the same handle.
    for (int id : ListFaultIds(key, kCategoryParent, names, "CategoryO", "CategoryId")) {
        auto category = std::make_unique<CFaultCategory>();
        // A category whose properties cannot be read is kept with its key's id.
        LoadFaultCategory(id, *category, key);
        FileDefinition(collection.m_map, id, std::move(category));
    }
    collection.m_bLoaded = true;
    return true;
}

bool LoadFaultCategories(CFaultCategoryCollection& collection) {
    CKeyHandleLease lease;
    // Any result other than 1 means no handle, and the collection is left untouched.
    if (AcquireKeyHandle(&lease, "ZQ_INI", GetDataHost().GetServerAddress()) != 1) return false;
    return LoadFaultCategories(collection, lease.Key());
}

bool DeleteFaultCategory(const CFaultCategory& category, const std::string& server) {
    return DeleteFaultKey(server, FaultCategoryKeyPath(category.m_nCategoryId));
}

bool AddFaultReportDef(void*& key, CFaultData& definition) {
    if (!OpenFaultParent(key, kReportParent)) return false;
    // The counter for report definitions is TopNMax, although the keys themselves are named FaultO
    // plus the id.
    const int id = DrawFaultId(key, "TopNMax", "FaultO");
    if (id < 0) return false;
    definition.m_nFaultId = id;
    return SaveFaultReportDef(definition, key);
}

bool SaveFaultReportDef(const CFaultData& definition, void*& key) {
    if (ReopenSubKey(key, FaultReportKeyPath(definition.m_nFaultId), kFaultOpenPath) != kKeyOk)
        return false;
    // As with categories, a failed write ends the chain and leaves the earlier ones in place. The
    // flags are written as 1 or 0 to suit the loader, which accepts only 1 as set.
    return PutKeyPropertyIntEx("FaultId", definition.m_nFaultId, key, "", "") &&
           PutKeyPropertyText("Label", definition.m_strLabel, key, "", "") &&
           PutKeyPropertyText("Email", definition.m_strEmail, key, "", "") &&
           PutKeyPropertyIntEx("Hour", definition.m_nHour, key, "", "") &&
           PutKeyPropertyIntEx("Min", definition.m_nMinute, key, "", "") &&
           PutKeyPropertyIntEx("Type", definition.m_nType, key, "", "") &&
           PutKeyPropertyIntEx("MakeReport", definition.m_bMakeReport ? 1 : 0, key, "", "") &&
           PutKeyPropertyIntEx("SendReport", definition.m_bSendReport ? 1 : 0, key, "", "") &&
           PutKeyPropertyIntEx("FaultMinMinutes", definition.m_nFaultMinMinutes, key, "", "") &&
           PutKeyPropertyText("Scope", JoinScope(definition.m_scope), key, "", "");
}

bool LoadFaultReportDef(void*& key, int id, CFaultData& definition) {
    definition.m_nFaultId = id;
    PropertyList properties;
    if (!ReadFaultProperties(key, FaultReportKeyPath(id), properties)) return false;
    definition.m_strLabel = FindPropertyString(properties, "Label", "");
    definition.m_strEmail = FindPropertyString(properties, "Email", "");
    // The default of -1 tells a missing hour or minute from a stored 0, which is a valid time at
    // midnight.
    definition.m_nHour = FindPropertyInt(properties, "Hour", -1);
    definition.m_nMinute = FindPropertyInt(properties, "Min", -1);
    definition.m_nType = FindPropertyInt(properties, "Type", -1);
    // Only a stored 1 sets a flag.
    definition.m_bMakeReport = FindPropertyInt(properties, "MakeReport", 0) == 1 ? 1 : 0;
    definition.m_bSendReport = FindPropertyInt(properties, "SendReport", 0) == 1 ? 1 : 0;
    // A definition without this property gets 5.
    definition.m_nFaultMinMinutes = FindPropertyInt(properties, "FaultMinMinutes", 5);
    definition.m_scope = SplitFaultDefinitionScope(FindPropertyString(properties, "Scope", ""));
    return true;
}

bool LoadFaultReportDefs(CFaultCollection& collection, const std::string& server) {
    FaultOwnKey key;
    // Failing to open the parent counts as having no definitions and ends in success, unlike a
    // failed listing further down. The parent may not exist yet, since AddFaultReportDef makes it
    // when it is missing.
    if (OpenDatalaneKey(server, "ZQ_INI", kReportParent, key.handle, kFaultOpenPath) != kKeyOk) {
        collection.m_bLoaded = true;
        return true;
    }
    std::list<std::string> names;
    if (SelectSubKeys(key.handle, names) != kKeyOk) return false;
    for (int id : ListFaultIds(key.handle, kReportParent, names, "FaultO", "FaultId")) {
        auto definition = std::make_unique<CFaultData>();
        // The result is not checked, so a definition that cannot be read is still filed, with only
        // its id set by the loader.
        LoadFaultReportDef(key.handle, id, *definition);
        FileDefinition(collection.m_map, id, std::move(definition));
    }
    collection.m_bLoaded = true;
    return true;
}

bool DeleteFaultReportDef(const CFaultData& definition, const std::string& server) {
    return DeleteFaultKey(server, FaultReportKeyPath(definition.m_nFaultId));
}

}  // namespace alerts
