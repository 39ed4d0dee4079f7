#include "plugins/common/threshold_writer.h"

#include <cstdio>
#include <list>

#include "console/data/key_properties.h"
#include "datalane/datalane.h"
#include "foundation/values/time_face.h"

namespace tarvex::plugins {

namespace {

bool PutThresholdText(void*& key, const std::string& name, const std::string& text) {
    vorn::VariableData value(text.c_str());
    return PutKeyProperty(key, name, value);
}

}  // namespace

std::string ThresholdParamLine(const ThresholdParam& param) {
    return param.label + "(" + param.unit + ")";
}

std::vector<std::string> ThresholdOperators(const std::string& dataType) {
    if (dataType == "text") return {"contains", "!contains", "none", "always"};
    return {"==", "!=", ">", "<", ">=", "<=", "none", "always"};
}

std::string ThresholdValueText(const vorn::VariableData& value, unsigned long locale) {
    char buffer[64];
    switch (value.GetType()) {
        case vorn::VariableData::kString:
            return value.GetString() ? value.GetString() : "";
        case vorn::VariableData::kInt:
            std::snprintf(buffer, sizeof buffer, "%d", value.GetInt());
            return buffer;
        case vorn::VariableData::kInt64:
            return std::to_string(value.GetInt64());
        case vorn::VariableData::kDouble:
        case vorn::VariableData::kFloat:
            std::snprintf(buffer, sizeof buffer, "%.2f", value.GetDouble());
            return buffer;
        case vorn::VariableData::kTimeFace: {
            vorn::TimeFace time;
            if (!value.GetTimeFace(time)) return std::string();
            if (locale == 2052) return time.FormatPattern("%Y-%M-%D %H:%m:%S");
            if (locale == 1033) return time.FormatPattern("%M-%Y-%D %H:%m:%S");
            return std::string();
        }
        default:
            return std::string();
    }
}

CThresholdWriter::~CThresholdWriter() { Close(); }

void CThresholdWriter::Close() { CloseCTHandle(m_key); }

int CThresholdWriter::OpenDefinitionKey() {
    if (m_key == reinterpret_cast<void*>(-1) &&
        OpenKey(m_strServer, "PluginData", m_strKey, m_key, 8) != 1)
        return 0;
    int status = ReopenSubKey(m_key, m_strKey, 8);
    if (status == 107) {
        Close();
        status = OpenKey(m_strServer, "PluginData", m_strKey, m_key, 8);
    }
    return status == 1 ? 1 : 0;
}

int CThresholdWriter::LoadParams(const std::string& server, const std::string& key,
                                 unsigned long locale) {
    m_params.clear();
    Close();
    m_strServer = server;
    m_strKey = key;
    if (OpenDefinitionKey() != 1) return 0;
    const std::string outputs = key + "\\Output";
    std::list<std::string> names;
    if (ReopenSubKey(m_key, outputs, 8) != 1 || SelectSubKeys(m_key, names) != 1) return 0;
    for (const std::string& name : names) {
        std::list<std::pair<std::string, vorn::VariableData>> properties;
        if (ReopenSubKey(m_key, outputs + "\\" + name, 8) != 1 ||
            SelectKeyPropertys(m_key, properties) != 1)
            return 0;
        ThresholdParam param;
        param.name = name;
        for (const auto& [n, v] : properties) {
            if (n == "zqlabel") param.label = ThresholdValueText(v, locale);
            if (n == "zqunit") param.unit = ThresholdValueText(v, locale);
            if (n == "zqdatatype") param.dataType = ThresholdValueText(v, locale);
        }
        m_params.push_back(param);
    }
    return 1;
}

std::string CThresholdWriter::Expression(const std::vector<ThresholdCondition>& rows) {
    std::string expression = rows.empty() ? std::string() : "1";
    for (std::size_t i = 1; i < rows.size(); ++i)
        expression +=
            std::string("#") + (rows[i].relationIsAnd ? "and" : "or") + "#" + std::to_string(i + 1);
    return expression;
}

std::string CThresholdWriter::Remark(const std::vector<ThresholdCondition>& rows) const {
    std::string remark;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const ThresholdCondition& row = rows[i];
        if (i > 0) remark += row.relationShown;
        const bool known = row.param >= 0 && static_cast<std::size_t>(row.param) < m_params.size();
        remark +=
            "[" + (known ? m_params[row.param].label : std::string()) + row.op + row.value + "]";
    }
    return remark;
}

bool CThresholdWriter::SaveLevel(const char* level, const std::vector<ThresholdCondition>& rows) {
    // A row without a parameter from the list cannot be stored: the level is left as it is.
    for (const ThresholdCondition& row : rows)
        if (row.param < 0 || static_cast<std::size_t>(row.param) >= m_params.size()) return true;
    // A definition or level that cannot be reached (another console deleted it) is a failed
    // write, not a level left as it is.
    if (OpenDefinitionKey() != 1 || ReopenSubKey(m_key, m_strKey + "\\Threshold\\" + level, 8) != 1)
        return false;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const std::string n = std::to_string(i + 1);
        const ThresholdCondition& row = rows[i];
        const std::string relation = i == 0 ? "" : (row.relationIsAnd ? "and" : "or");
        if (!PutThresholdText(m_key, "zq_relation" + n, relation) ||
            !PutThresholdText(m_key, "zq_paramname" + n, m_params[row.param].name) ||
            !PutThresholdText(m_key, "zq_operate" + n, row.op) ||
            !PutThresholdText(m_key, "zq_paramvalue" + n, row.value))
            return false;
    }
    return PutThresholdText(m_key, "zq_conditioncount", std::to_string(rows.size())) &&
           PutThresholdText(m_key, "zq_expression", Expression(rows)) &&
           PutThresholdText(m_key, "zqthresholdremark", Remark(rows));
}

}  // namespace tarvex::plugins
