/*
 * Keeps one report definition as a key named RealO plus its number under a main key, and reads it
 * back with its parameters. Adding claims a number in definition_store first, then writes the
 * properties and has the parameters add themselves under that number. Reading takes its key
 * functions from outside, so one code path serves a server handle and a copy in memory, and it
 * moves a single handle from key to key.
 */
#include "console/common/real_report.h"

#include <list>
#include <utility>

#include "console/common/definition_store.h"
#include "console/data/key_properties.h"
#include "datalane/datalane.h"

CRealReport::CRealReport(std::string mainKey) : m_strMainKey(std::move(mainKey)) {}

std::string CRealReport::KeyPath() const {
    return definition_store::JoinKeyPath(m_strMainKey, "RealO" + std::to_string(m_nId));
}

bool CRealReport::AddNew(const std::string& server) {
    int number = definition_store::AddItem(server, m_strMainKey, "RealMax", "RealO", true);
    if (number < 0) return false;
    // Set before the write, because KeyPath builds the path from m_nId: number 5 gives a key
    // ending in RealO5.
    m_nId = number;
    if (!WriteProperties(server)) return false;
    for (auto& param : m_params) param->AddNew(server, m_nId);
    return true;
}

bool CRealReport::Save(const std::string& server) { return WriteProperties(server); }

bool CRealReport::WriteProperties(const std::string& server) {
    return definition_store::WriteItem(server, KeyPath(), [this](void*& key) {
        return PutKeyPropertyInt("RealId", m_nId, key) &&
               PutKeyPropertyString("Label", m_strLabel, key) &&
               PutKeyPropertyString("Remark", m_strRemark, key);
    });
}

bool CRealReport::Delete(const std::string& server) {
    m_params.clear();
    return definition_store::DeleteItem(server, KeyPath());
}

void CRealReport::TakeProperties(const PropertyList& list) {
    m_nId = FindPropertyInt(list, "RealId", -1);
    m_strLabel = FindPropertyString(list, "Label", "");
    m_strRemark = FindPropertyString(list, "Remark", "");
}

bool CRealReport::ReadProperties(int number, void*& key, const definition_store::KeyReads& reads) {
    std::string path =
        definition_store::JoinKeyPath(m_strMainKey, "RealO" + std::to_string(number));
    if (reads.reopen(key, path, definition_store::kOpenPath) != kKeyOk) return false;
    PropertyList list;
    if (reads.properties(key, list) != kKeyOk) return false;
    return ReadOpenKey(number, list, key, reads);
}

// Expects the handle at the report's own key and the properties already read from it. The handle
// may end up at a parameter's key, so a caller must reopen it before reading elsewhere.
bool CRealReport::ReadOpenKey(int number, const PropertyList& properties, void*& key,
                              const definition_store::KeyReads& reads) {
    const std::string path =
        definition_store::JoinKeyPath(m_strMainKey, "RealO" + std::to_string(number));
    TakeProperties(properties);
    std::list<std::string> names;
    // All names are collected before the loop, since each reopen moves the handle away from the
    // report's key.
    if (reads.subKeys(key, names) != kKeyOk) return false;
    for (const std::string& name : names) {
        if (name.find("Param") == std::string::npos) continue;
        if (reads.reopen(key, definition_store::JoinKeyPath(path, name),
                         definition_store::kOpenPath) != kKeyOk)
            return false;
        PropertyList own;
        if (reads.properties(key, own) != kKeyOk) return false;
        const int paramNumber = FindPropertyInt(own, "Id", -1);
        auto param = std::make_unique<COneParam>(m_strMainKey);
        // The curve is read from the key its number names: mostly the one open already.
        const bool same = m_nId == number && name == "Param" + std::to_string(paramNumber);
        // A key Param3 with Id 3 is taken from the properties in hand; a key Param3 with Id 5
        // makes the parameter read itself by number 5.
        if (!(same ? param->TakeProperties(own)
                   : param->ReadProperties(m_nId, paramNumber, key, reads)))
            return false;
        m_params.push_back(std::move(param));
    }
    return true;
}
