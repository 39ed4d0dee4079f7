// CThresholdWriter: the default thresholds of a monitor definition, "\Threshold\Warning" and
// "\Threshold\Error" below its PluginData key, with the properties the console's threshold set
// reads: per row i "zq_relation%d" ("" for row 1, else "and"/"or"), "zq_paramname%d",
// "zq_operate%d", "zq_paramvalue%d", then "zq_conditioncount", "zq_expression" (1#and#2...) and
// "zqthresholdremark" ([label op value] joined by the shown relation words). Properties of rows
// beyond the count stay; readers go by the count.
//
// The parameters a condition can test are the definition's outputs (Output\<name>: zqlabel,
// zqunit, zqdatatype), in the server's order.
#pragma once

#include <string>
#include <vector>

#include "foundation/values/variable_data.h"

namespace tarvex::plugins {

struct ThresholdParam {
    std::string name;
    std::string label;
    std::string unit;
    std::string dataType;
};

// One shown condition row as the page holds it.
struct ThresholdCondition {
    std::string relationShown;  // the relation combo's text ("And"/"并且"...), row 1: empty
    bool relationIsAnd = true;  // the relation combo shows the "And" text
    int param = -1;             // index into the parameters, -1: none chosen
    std::string op;             // the chosen operator, empty: none
    std::string value;          // the value as typed
};

// "%s(%s)" of label and unit: a parameter combo line.
std::string ThresholdParamLine(const ThresholdParam& param);
// The operators offered for a data type: "text" (exactly) gets the text operators.
std::vector<std::string> ThresholdOperators(const std::string& dataType);
// A property value as text: 1 as it is, 3 "%d", 4 decimal, 6 and 7 "%.2f", 9 by the pattern of
// the locale (2052 "%Y-%M-%D %H:%m:%S", 1033 "%M-%Y-%D %H:%m:%S", else empty), other tags empty.
std::string ThresholdValueText(const vorn::VariableData& value, unsigned long locale);

class CThresholdWriter {
public:
    CThresholdWriter() = default;
    ~CThresholdWriter();
    CThresholdWriter(const CThresholdWriter&) = delete;
    CThresholdWriter& operator=(const CThresholdWriter&) = delete;

    std::string m_strServer;
    std::string m_strKey;  // the definition's PluginData key
    std::vector<ThresholdParam> m_params;

    // Opens (or reopens after a broken connection) the definition key: 1 or 0.
    int OpenDefinitionKey();
    // Reloads the parameters: 1 when every call succeeded (those read so far stay on 0).
    int LoadParams(const std::string& server, const std::string& key, unsigned long locale);
    // Writes one level ("Warning" or "Error"). True when every write succeeded; the first
    // failing write ends the level, and a definition or level key that cannot be opened fails
    // it. A level whose rows lack a parameter is not written (true).
    bool SaveLevel(const char* level, const std::vector<ThresholdCondition>& rows);

    // The stored forms of a level's rows.
    static std::string Expression(const std::vector<ThresholdCondition>& rows);
    std::string Remark(const std::vector<ThresholdCondition>& rows) const;

private:
    void Close();
    void* m_key = reinterpret_cast<void*>(-1);
};

}  // namespace tarvex::plugins
