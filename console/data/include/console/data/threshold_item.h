// One condition of a monitor's threshold set: a parameter (a plug-in output), a value, an
// operator (or "always" / "none", any case: a constant condition) and the relation that joins
// it to the conditions before it (empty for the first; "and" / "or" when stored, the display
// word of the thread's language in memory).
#pragma once

#include "platform/cstring.h"
#include "platform/object.h"

class CThresholdItem : public CObject {
public:
    CThresholdItem() = default;
    CThresholdItem(const CString& name, const CString& value, const CString& op,
                   const CString& relation)
        : m_strParamName(name), m_strValue(value), m_strOperator(op), m_strRelation(relation) {}

    // The four texts in member order, each in the archive's string form.
    void Serialize(CArchive& ar) override;

    CString m_strParamName;  // zq_paramname%d
    CString m_strValue;      // zq_paramvalue%d
    CString m_strOperator;   // zq_operate%d
    CString m_strRelation;   // zq_relation%d
};

// True for "always" and "none" in any case.
bool IsConstantOperator(const CString& op);
// True when the relation means "and": "and" in any case or the Chinese display word.
bool IsAndRelation(const CString& relation);
