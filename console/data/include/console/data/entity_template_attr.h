// One attribute (value) of a template property group: EntityTemplate\...\<item>\Attr\<name>.
#pragma once

#include <string>

struct EntityTemplateAttr {
    std::string m_strLabel;  // zqlabel
    std::string m_strUnit;   // zqunit
    std::string m_strName;   // the attribute's key name
    int m_nDataType = 0;     // zqdatatype: 1 "int32", 2 "double", 0 anything else
};

// 1 for exactly "int32", 2 for exactly "double", 0 otherwise.
int TemplateDataTypeCode(const std::string& type);
