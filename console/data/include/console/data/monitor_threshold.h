// A monitor's threshold set (error or warning): conditions joined by "and"/"or", a display text,
// and a changed mark. Three forms:
//
//   tree key   zqthresholdremark, zq_relation%d, zq_paramname%d, zq_operate%d, zq_paramvalue%d
//              (numbered from 1), zq_conditioncount, zq_expression ("1#and#2#or#3")
//   record     ThresholdRecord (text, expression, conditions) in the monitor stream
//   archive    first name, first value, first operator, text, a 32-bit count, the conditions
//
// Relations are stored as "and" / "or" and held in memory as the display words of the thread
// locale (2052 Chinese, 1033 English, others as stored); "and" is recognised in any case.
// Reading a tree key takes at most the condition cap (1,000) conditions, whatever the count.
#pragma once

#include <list>
#include <string>

#include "console/data/threshold_item.h"
#include "console/data/threshold_record.h"

// One plug-in output as the threshold texts label it.
struct ReturnFieldDef {
    CString m_strName;      // last component of its key path
    CString m_strDataType;  // zqdatatype
    CString m_strUnit;      // zqunit
    CString m_strLabel;     // zqlabel
};

// Moves the local tree key to the path and reads the definition; false when it does not open.
bool LoadReturnFieldDef(void*& key, const std::string& path, ReturnFieldDef& def);

void SetThresholdConditionCap(int cap);
int GetThresholdConditionCap();

class CMonitorThreshold : public CObject {
public:
    CMonitorThreshold() = default;
    // Reads the set from an open local tree key.
    explicit CMonitorThreshold(void*& key) { LoadFromTree(*this, key); }
    ~CMonitorThreshold() override;
    CMonitorThreshold(const CMonitorThreshold&) = delete;
    CMonitorThreshold& operator=(const CMonitorThreshold&) = delete;

    // The archive form; loading replaces the conditions (a short archive throws
    // CArchiveException, keeping the conditions read before it).
    void Serialize(CArchive& ar) override;

    static void LoadFromTree(CMonitorThreshold& set, void*& key);
    static void CopyFrom(CMonitorThreshold& set, const CMonitorThreshold& other);
    // Deletes the conditions, takes the edited ones over, marks the set changed.
    static void CommitEdited(CMonitorThreshold& set);
    // CommitEdited unless the edited conditions equal the current ones position by position
    // (the same count; name, operator and relation without case, value exactly).
    static void ApplyEdited(CMonitorThreshold& set);
    static void AssignFromRecord(CMonitorThreshold& set, const ThresholdRecord& record);
    // Writes the set into a record's form (the record's conditions are appended).
    static void ParseText(const CMonitorThreshold& set, ThresholdRecord& record);
    // Rebuilds the text from the edited conditions (else the conditions); level 1 warning,
    // 2 error.
    static void FormatText(CMonitorThreshold& set, const std::list<ReturnFieldDef>& defs,
                           int level);

    void ClearConditions();
    void ClearEdited();

    CString m_strFirstName;
    CString m_strFirstValue;
    CString m_strFirstOperator;
    std::list<CThresholdItem*> m_conditions;  // owned
    std::list<CThresholdItem*> m_edited;      // owned
    CString m_strText;                        // zqthresholdremark
    int m_nChanged = 0;
};

// The stored relation of a condition: "" for none, "and" for an and-relation, "or" otherwise.
std::string StoredRelation(const CString& relation);
// The expression of conditions with these stored relations: 1#and#2#or#3.
std::string BuildThresholdExpression(const std::list<std::string>& storedRelations);

// Writes the tree-key form to a local tree key; 1, or 0 when a condition
// property could not be written (count and expression are then not written).
int SaveThresholdToTree(void*& key, CMonitorThreshold& set);
