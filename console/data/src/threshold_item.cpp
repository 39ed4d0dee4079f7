/*
 * Archives a condition as four strings, read back in the order they were stored, and classifies
 * operator and relation texts.
 */
#include "console/data/threshold_item.h"

#include "console/data/code_page_text.h"
#include "platform/archive.h"

void CThresholdItem::Serialize(CArchive& ar) {
    if (ar.IsStoring())
        ar << m_strParamName << m_strValue << m_strOperator << m_strRelation;
    else
        ar >> m_strParamName >> m_strValue >> m_strOperator >> m_strRelation;
}

bool IsConstantOperator(const CString& op) {
    return op.CompareNoCase("always") == 0 || op.CompareNoCase("none") == 0;
}

bool IsAndRelation(const CString& relation) {
    // Converted once, on the first call, and kept for later comparisons.
    static const std::string chineseAnd = CodePageText("并且");
    return relation.CompareNoCase("and") == 0 || relation == chineseAnd.c_str();
}
