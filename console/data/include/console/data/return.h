// One output (return value) of a plug-in as PluginData\<plug-in>\Output\<output> describes it.
// Record views fill the display unit, the scale and its direction when they scale values.
#pragma once

#include "platform/cstring.h"

class CReturn {
public:
    CReturn() = default;
    virtual ~CReturn() = default;

    CString m_strName;      // the output's key name, the value's name in monitor records
    CString m_strLabel;     // zqlabel
    CString m_strDataType;  // zqdatatype: "text" and "datetime" are not numeric
    CString m_strUnit;      // zqunit
    CString m_strVar;       // zqvar
    CString m_strExtra1;
    CString m_strExtra2;
    CString m_strShowUnit;  // a copy of the unit until a view scales
    CString m_strExtra3;
    CString m_strExtra4;
    unsigned char m_bNumeric = 0;
    unsigned char m_bFlag = 1;
    int m_nIndex = 0;  // position among the plug-in's loaded outputs, from 0
    int m_nColumn1 = -1;
    int m_nColumn2 = -1;
    double m_dScale = 1.0;
    int m_nValue1 = 0;
    int m_nValue2 = 0;
    unsigned char m_bMultiply = 0;  // 0: values are divided by the scale, 1: multiplied
};

// True unless the data type is exactly "text" or "datetime".
inline bool IsNumericDataType(const CString& type) {
    return !(type == "text" || type == "datetime");
}
