/*
 * Stores a type as a numbered key below the main key and loads one or all of them back. AddNew
 * claims a number and Save uses the id already held; both write through WriteProperties, whose
 * names TakeProperties has to match. LoadAll goes through the keys with a single handle, which it
 * moves from one to the next and closes before it returns. The scope list travels as one text,
 * with a semicolon after each entry.
 */
#include "console/common/real_monitor_type_data.h"

#include "console/common/definition_store.h"
#include "console/data/key_properties.h"
#include "datalane/datalane.h"

namespace {

constexpr const char* kTypePrefix = "RealMonitorTypeO";

}  // namespace

std::string CRealMonitorTypeData::KeyPath() const {
    return definition_store::JoinKeyPath(kMainKey, kTypePrefix + std::to_string(m_nId));
}

bool CRealMonitorTypeData::AddNew(const std::string& server) {
    // The true lets the claim make a missing main key, so a first type can be added to an empty
    // store.
    int number =
        definition_store::AddItem(server, kMainKey, "RealMonitorTypeMax", kTypePrefix, true);
    if (number < 0) return false;
    // KeyPath builds on m_nId, so the write would go to another key if this came later.
    m_nId = number;
    return WriteProperties(server);
}

bool CRealMonitorTypeData::Save(const std::string& server) { return WriteProperties(server); }

bool CRealMonitorTypeData::WriteProperties(const std::string& server) {
    return definition_store::WriteItem(server, KeyPath(), [this](void*& key) {
        // The properties are written one by one up to the first failure; there is no way back for
        // those already written.
        return PutKeyPropertyInt("RealMonitorTypeId", m_nId, key) &&
               PutKeyPropertyString("Label", m_strLabel, key) &&
               PutKeyPropertyString("Remark", m_strRemark, key) &&
               PutKeyPropertyString("PluginName", m_strPluginName, key) &&
               PutKeyPropertyInt("Count", m_nCount, key) &&
               PutKeyPropertyInt("CalType", m_nCalType, key) &&
               PutKeyPropertyInt("IncludeType", m_nIncludeType, key) &&
               PutKeyPropertyInt("ShowAllParam", m_nShowAllParam == 1 ? 1 : 0, key) &&
               PutKeyPropertyInt("Sort", m_nSort, key) &&
               PutKeyPropertyString("Param", m_strParam, key) &&
               PutKeyPropertyString("Scope", ScopeText(), key);
    });
}

bool CRealMonitorTypeData::Delete(const std::string& server) {
    return definition_store::DeleteItem(server, KeyPath());
}

bool CRealMonitorTypeData::ReadProperties(void*& key, int number) {
    // Set first because KeyPath needs it; it keeps the new number even when the read fails.
    m_nId = number;
    if (ReopenSubKey(key, KeyPath(), definition_store::kOpenPath) != kKeyOk) return false;
    PropertyList list;
    if (SelectKeyPropertys(key, list) != kKeyOk) return false;
    TakeProperties(list);
    return true;
}

// Fills the fields from the list, with a default for each missing property. It does not touch
// m_nId, which the caller sets.
void CRealMonitorTypeData::TakeProperties(const PropertyList& list) {
    m_strLabel = FindPropertyString(list, "Label", "");
    m_strRemark = FindPropertyString(list, "Remark", "");
    m_strPluginName = FindPropertyString(list, "PluginName", "");
    m_nCount = FindPropertyInt(list, "Count", -1);
    m_nCalType = FindPropertyInt(list, "CalType", -1);
    m_nIncludeType = FindPropertyInt(list, "IncludeType", 0);
    // A missing value counts as 1, and a value other than 1 becomes 0.
    m_nShowAllParam = FindPropertyInt(list, "ShowAllParam", 1) == 1 ? 1 : 0;
    m_nSort = FindPropertyInt(list, "Sort", -1);
    m_strParam = FindPropertyString(list, "Param", "");
    m_scope = SplitScope(FindPropertyString(list, "Scope", ""));
}

// Adds to `map` without clearing it, so entries whose numbers are not met stay. A failed open or
// listing returns false before the map is touched.
bool CRealMonitorTypeData::LoadAll(const std::string& server,
                                   std::map<int, std::unique_ptr<CRealMonitorTypeData>>& map,
                                   void*& key) {
    if (OpenDatalaneKey(server, definition_store::kTable, "", key, definition_store::kOpenPath) !=
        kKeyOk) {
        CloseCTHandle(key);
        return false;
    }
    std::list<std::string> names;
    if (!ListSubKeys(kMainKey, key, names)) {
        CloseCTHandle(key);
        return false;
    }
    for (const std::string& name : names) {
        if (name.find(kTypePrefix) == std::string::npos) continue;
        // A key that cannot be opened or read is passed over, so one bad entry does not cost the
        // others; the result is still true.
        if (ReopenSubKey(key, definition_store::JoinKeyPath(kMainKey, name),
                         definition_store::kOpenPath) != kKeyOk)
            continue;
        PropertyList own;
        if (SelectKeyPropertys(key, own) != kKeyOk) continue;
        // The stored id decides the number, not the key's name; a key without one is skipped.
        const int number = FindPropertyInt(own, "RealMonitorTypeId", -1);
        if (number == -1) continue;
        auto type = std::make_unique<CRealMonitorTypeData>();
        // The type is read from the key its number names: mostly the one open already.
        if (name == kTypePrefix + std::to_string(number)) {
            type->m_nId = number;
            type->TakeProperties(own);
        } else {
            // This may leave the handle on another key, which does no harm: the next round reopens
            // it by full path.
            type->ReadProperties(key, number);
        }
        // When two keys carry the same number, the later one replaces the earlier.
        map[number] = std::move(type);
    }
    CloseCTHandle(key);
    return true;
}

std::string CRealMonitorTypeData::ScopeText() const {
    std::string text;
    // The entries "a" and "b" give "a;b;"; an empty list gives an empty text.
    for (const std::string& entry : m_scope) text += entry + ";";
    return text;
}

std::list<std::string> CRealMonitorTypeData::SplitScope(const std::string& text) {
    std::list<std::string> entries;
    std::size_t start = 0;
    for (;;) {
        std::size_t semicolon = text.find(';', start);
        // Reading ends at the first empty entry or at text without a closing semicolon: "a;b;"
        // gives both entries, while "a;;b;" and "a;b" give just "a".
        if (semicolon == std::string::npos || semicolon == start) break;
        entries.push_back(text.substr(start, semicolon - start));
        start = semicolon + 1;
    }
    return entries;
}
