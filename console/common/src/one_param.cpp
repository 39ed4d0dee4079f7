/*
 * Stores one parameter of a report as a numbered key below that report's key, and reads it back.
 * AddNew claims a number first, Save uses the id already held, and both end in WriteProperties,
 * whose property names TakeProperties has to match. Reading goes through a KeyReads, so the same
 * code can serve a server handle or a local copy. ClearData drops the collected values and leaves
 * the stored settings alone.
 */
#include "console/common/one_param.h"

#include <utility>

#include "console/common/definition_store.h"
#include "console/data/key_properties.h"
#include "datalane/datalane.h"

namespace {

std::string ReportPath(const std::string& mainKey, int reportNumber) {
    return definition_store::JoinKeyPath(mainKey, "RealO" + std::to_string(reportNumber));
}

}  // namespace

COneParam::COneParam(std::string mainKey) : m_strMainKey(std::move(mainKey)) {}

std::string COneParam::KeyPath(int reportNumber) const {
    // Report 2 and id 5 give "RealO2\Param5" below the main key.
    return definition_store::JoinKeyPath(ReportPath(m_strMainKey, reportNumber),
                                         "Param" + std::to_string(m_nId));
}

bool COneParam::AddNew(const std::string& server, int reportNumber) {
    // The false means that the report's key is not made here: without it, the claim fails.
    int number = definition_store::AddItem(server, ReportPath(m_strMainKey, reportNumber),
                                           "ParamMax", "Param", false);
    if (number < 0) return false;
    // The id has to be set before the write, since both KeyPath and the "Id" property take it.
    m_nId = number;
    return WriteProperties(server, reportNumber);
}

bool COneParam::Save(const std::string& server, int reportNumber) {
    return WriteProperties(server, reportNumber);
}

bool COneParam::WriteProperties(const std::string& server, int reportNumber) {
    return definition_store::WriteItem(server, KeyPath(reportNumber), [this](void*& key) {
        // The chain stops at the first failed write, and the properties written before it stay on
        // the server.
        return PutKeyPropertyString("Monitor", m_strMonitor, key) &&
               PutKeyPropertyString("Field", m_strField, key) &&
               PutKeyPropertyString("Scale", definition_store::ScaleText(m_dScale), key) &&
               PutKeyPropertyInt("Color", m_nColor, key) &&
               PutKeyPropertyInt("CalAvgType", m_nCalAvgType, key) &&
               PutKeyPropertyInt("DrawMinMax", m_nDrawMinMax == 1 ? 1 : 0, key) &&
               PutKeyPropertyInt("Id", m_nId, key);
    });
}

bool COneParam::Delete(const std::string& server, int reportNumber) {
    return definition_store::DeleteItem(server, KeyPath(reportNumber));
}

bool COneParam::ReadProperties(int reportNumber, int paramNumber, void*& key,
                               const definition_store::KeyReads& reads) {
    std::string path = definition_store::JoinKeyPath(ReportPath(m_strMainKey, reportNumber),
                                                     "Param" + std::to_string(paramNumber));
    if (reads.reopen(key, path, definition_store::kOpenPath) != kKeyOk) return false;
    PropertyList list;
    if (reads.properties(key, list) != kKeyOk) return false;
    return TakeProperties(list);
}

bool COneParam::TakeProperties(const PropertyList& list) {
    m_strMonitor = FindPropertyString(list, "Monitor", "");
    m_strField = FindPropertyString(list, "Field", "");
    // The scale is kept as text. A missing one counts as 1, while text without a number reads as
    // 0.
    m_dScale = definition_store::ReadScaleText(FindPropertyString(list, "Scale", "1"));
    m_nColor = FindPropertyInt(list, "Color", 0);
    m_nCalAvgType = FindPropertyInt(list, "CalAvgType", 0);
    // A missing value counts as 1; a stored value other than 1 becomes 0.
    m_nDrawMinMax = FindPropertyInt(list, "DrawMinMax", 1) == 1 ? 1 : 0;
    // The id comes from the stored property, not from the number in the path. A missing or zero id
    // fails the read, though the other fields have been replaced by then.
    m_nId = FindPropertyInt(list, "Id", 0);
    return m_nId != 0;
}

void COneParam::ClearData() {
    // clear alone keeps the capacity, so shrink_to_fit asks for the memory to be given back.
    for (auto* buffer : {&m_values, &m_avgBuckets, &m_maxBuckets, &m_minBuckets}) {
        buffer->clear();
        buffer->shrink_to_fit();
    }
    m_times.clear();
    m_times.shrink_to_fit();
    m_nCount = 0;
    m_nCount1 = m_nCount2 = m_nCount3 = 0;
    m_dMax = m_dMin = m_dAvg = 0.0;
}
