#include "console/data/plugin_data.h"

#include "arborstore/arborstore.h"
#include "console/data/key_properties.h"
#include "console/data/value_conversion.h"

namespace Plugin {

namespace {
constexpr unsigned kOpenPath = 8;

// A missing property reads as the empty text: a missing unit must not repeat the data type.
CString ReadText(const char* name, void*& key) {
    std::string text;
    ReadTreePropertyString(name, text, key);
    return CString(text.c_str());
}
}  // namespace

CPluginData::CPluginData(std::string name)
    : m_strName(std::move(name)),
      m_props(
          std::make_unique<std::map<std::string, std::pair<std::string, vorn::VariableData>>>()),
      m_outputs(std::make_unique<std::list<CReturn*>>()) {}

CPluginData::~CPluginData() {
    m_props.reset();
    for (CReturn* r : *m_outputs) delete r;
    m_outputs.reset();
}

void CPluginData::Load(void*& key, CPluginData& record) {
    LoadProperties(key, record);
    LoadOutputs(record, key);
}

bool CPluginData::LoadProperties(void*& key, CPluginData& record) {
    if (ARB_ReopenSubKey(key, record.m_strName, kOpenPath) != 1) return false;
    std::list<std::pair<std::string, vorn::VariableData>> props;
    if (ARB_SelectKeyPropertys(key, props) != 1) return false;
    for (auto& [name, value] : props) (*record.m_props)[name] = {name, value};
    return true;
}

bool CPluginData::LoadOutputs(CPluginData& record, void*& key) {
    if (record.m_strName.empty()) return false;
    const std::string outputs = record.m_strName + "\\Output";
    std::list<std::string> names;
    if (ARB_ReopenSubKey(key, outputs, kOpenPath) != 1) return false;
    if (ARB_SelectSubKeys(key, names) != 1) return false;
    for (const std::string& name : names) {
        if (ARB_ReopenSubKey(key, outputs + "\\" + name, kOpenPath) != 1) continue;
        auto* r = new CReturn;
        r->m_strLabel = ReadText("zqlabel", key);
        r->m_strDataType = ReadText("zqdatatype", key);
        r->m_strName = name.c_str();
        r->m_strUnit = ReadText("zqunit", key);
        r->m_strShowUnit = r->m_strUnit;
        r->m_strVar = ReadText("zqvar", key);
        r->m_nIndex = static_cast<int>(record.m_outputs->size());
        r->m_bFlag = 1;
        r->m_bNumeric = IsNumericDataType(r->m_strDataType) ? 1 : 0;
        record.m_outputs->push_back(r);
    }
    return true;
}

bool CPluginData::FindProperty(const std::string& name,
                               std::pair<std::string, vorn::VariableData>& out) const {
    auto it = m_props->find(name);
    if (it == m_props->end()) return false;
    out = it->second;
    return true;
}

bool CPluginData::GetPropertyText(const std::string& name, std::string& out) const {
    auto it = m_props->find(name);
    if (it == m_props->end()) return false;
    out = VariableDataToString(it->second.second);
    return true;
}

}  // namespace Plugin

CReturn* FindListString(const Plugin::CPluginData& record, const std::string& name) {
    for (CReturn* r : record.Outputs())
        if (r->m_strName == name.c_str()) return r;
    return nullptr;
}
