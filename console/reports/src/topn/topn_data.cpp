/*
 * Stores a TopN definition as a numbered subkey under kMainKey and reads it back. AddNew claims a
 * number and then writes the properties, Save rewrites them, and Delete removes the subkey; all
 * three reach it through KeyPath, which is built from m_nId. LoadAll walks the subkeys and fills a
 * collection. The scope is stored as one text that ScopeText joins and SplitScope cuts, so these
 * two have to change together.
 */
#include "console/reports/topn/topn_data.h"

#include <memory>

#include "console/common/definition_store.h"
#include "console/core/key_counter.h"
#include "console/data/console_helpers.h"
#include "console/data/key_properties.h"
#include "console/reports/topn/topn_collection.h"
#include "datalane/datalane.h"

namespace {

std::string TopNItemName(int number) { return CTopNData::kPrefix + std::to_string(number); }

// Closes the handle on every path.
struct TopNKey {
    ~TopNKey() { CloseCTHandle(handle); }
    void* handle = reinterpret_cast<void*>(-1);
};

}  // namespace

std::string CTopNData::KeyPath() const {
    return definition_store::JoinKeyPath(kMainKey, TopNItemName(m_nId));
}

bool CTopNData::AddNew(const std::string& server) {
    TopNKey key;
    int status = OpenDatalaneKey(server, definition_store::kTable, kMainKey, key.handle,
                                 definition_store::kOpenPath);
    // When the main key is missing it is created on the spot: the table is opened with an empty
    // path, the key is appended, and the handle moves down into it. The status of that last step
    // is checked below together with the ordinary case.
    if (status == kKeyMissing) {
        CloseCTHandle(key.handle);
        if (OpenDatalaneKey(server, definition_store::kTable, "", key.handle,
                            definition_store::kOpenPath) != kKeyOk)
            return false;
        std::string name = kMainKey;
        if (AppendSubKey(key.handle, name) != kKeyOk) return false;
        status = ReopenSubKey(key.handle, kMainKey, definition_store::kOpenChild);
    }
    if (status != kKeyOk) {
        LogDatalaneError(static_cast<unsigned>(status));
        return false;
    }
    const CounterClaim claim = ClaimNumberedSubKey(
        key.handle, KeyCounter{kCounter, CounterForm::kNextToGive, 1, &TopNItemName});
    if (claim.status != kKeyOk || claim.number < 1) return false;
    // The number must be set before WriteProperties, which uses it for the key path and for the
    // TopNId value.
    m_nId = claim.number;
    CloseCTHandle(key.handle);
    return WriteProperties(server);
}

bool CTopNData::Save(const std::string& server) { return WriteProperties(server); }

bool CTopNData::WriteProperties(const std::string& server) {
    // The puts are chained with &&, so the first failure skips the rest and makes the callback
    // return false.
    return definition_store::WriteItem(server, KeyPath(), [this](void*& key) {
        return PutKeyPropertyInt("TopNId", m_nId, key) &&
               PutKeyPropertyString("Label", m_strLabel, key) &&
               PutKeyPropertyString("Remark", m_strRemark, key) &&
               PutKeyPropertyString("PluginName", m_strPluginName, key) &&
               PutKeyPropertyInt("Count", m_nCount, key) &&
               PutKeyPropertyInt("CalType", m_nCalType, key) &&
               PutKeyPropertyInt("ShowAllParam", m_nShowAllParam == 1 ? 1 : 0, key) &&
               PutKeyPropertyInt("IncludeType", m_nIncludeType, key) &&
               PutKeyPropertyInt("Sort", m_nSort, key) &&
               PutKeyPropertyString("Param", m_strParam, key) &&
               PutKeyPropertyString("Scope", ScopeText(), key);
    });
}

bool CTopNData::Delete(const std::string& server) {
    return definition_store::DeleteItem(server, KeyPath());
}

// Moves the handle in key to the item's own subkey and leaves it there for the caller to reopen or
// close. The number is taken over even when the read fails.
bool CTopNData::ReadProperties(const std::string&, void*& key, int number) {
    m_nId = number;
    if (ReopenSubKey(key, KeyPath(), definition_store::kOpenPath) != kKeyOk) return false;
    PropertyList list;
    if (SelectKeyPropertys(key, list) != kKeyOk) return false;
    TakeProperties(list);
    return true;
}

void CTopNData::TakeProperties(const PropertyList& list) {
    m_strLabel = FindPropertyString(list, "Label", "");
    m_strRemark = FindPropertyString(list, "Remark", "");
    m_strPluginName = FindPropertyString(list, "PluginName", "");
    m_nCount = FindPropertyInt(list, "Count", -1);
    // A missing CalType or Sort becomes -1, which matches neither 0 nor 1, so the dialog keeps its
    // preset radio buttons.
    m_nCalType = FindPropertyInt(list, "CalType", -1);
    m_nShowAllParam = FindPropertyInt(list, "ShowAllParam", 0) == 1 ? 1 : 0;
    m_nIncludeType = FindPropertyInt(list, "IncludeType", 0);
    m_nSort = FindPropertyInt(list, "Sort", -1);
    m_strParam = FindPropertyString(list, "Param", "");
    m_scope = SplitScope(FindPropertyString(list, "Scope", ""));
}

// Returns false when the main key cannot be opened or listed; a single unusable subkey is just
// passed over. The collection is not emptied here, TopNFamily::Load does that first.
bool CTopNData::LoadAll(CTopNCollection& collection, const std::string& server, void*& key) {
    if (OpenDatalaneKey(server, definition_store::kTable, kMainKey, key,
                        definition_store::kOpenPath) != kKeyOk) {
        CloseCTHandle(key);
        return false;
    }
    std::list<std::string> names;
    if (!ListSubKeys(kMainKey, key, names)) {
        CloseCTHandle(key);
        return false;
    }
    for (const std::string& name : names) {
        if (name.find(kPrefix) == std::string::npos) continue;
        // A key that does not open is skipped: its properties would be another key's.
        if (ReopenSubKey(key, definition_store::JoinKeyPath(kMainKey, name),
                         definition_store::kOpenPath) != kKeyOk)
            continue;
        // The number comes from the stored TopNId, not from the key's name, and ReadProperties
        // builds its path from it.
        const int number = GetKeyPropertyInt("TopNId", -1, key);
        if (number == -1) continue;
        auto definition = std::make_unique<CTopNData>();
        definition->ReadProperties(server, key, number);
        collection.Add(std::move(definition));
    }
    CloseCTHandle(key);
    return true;
}

std::string CTopNData::ScopeText() const {
    std::string text;
    for (const std::string& entry : m_scope) text += entry + ";";
    return text;
}

// Takes the text before each semicolon and stops at the first empty entry. "a;b;" gives a and b,
// "a;;b;" gives only a, and "a;b" also gives only a, because no semicolon follows the b. ScopeText
// therefore has to end each entry with one.
std::list<std::string> CTopNData::SplitScope(const std::string& text) {
    std::list<std::string> entries;
    std::size_t start = 0;
    for (;;) {
        const std::size_t semicolon = text.find(';', start);
        if (semicolon == std::string::npos || semicolon == start) break;
        entries.push_back(text.substr(start, semicolon - start));
        start = semicolon + 1;
    }
    return entries;
}

// The dialog stores the visible text of a ratio row as the parameter, hence the comparison with
// the loaded texts. The empty checks keep a text that is blank from matching a definition without
// a parameter.
bool CTopNData::IsRatio(const std::string& goodText, const std::string& errorText) const {
    return m_strPluginName == kGoodRadio || m_strPluginName == kErrorRadio ||
           (!goodText.empty() && m_strParam == goodText) ||
           (!errorText.empty() && m_strParam == errorText);
}

bool CTopNData::IsGoodRatio(const std::string& goodText) const {
    return m_strPluginName == kGoodRadio || (!goodText.empty() && m_strParam == goodText);
}
