#include "console/data/monitor_threshold.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>

#include "arborstore/arborstore.h"
#include "console/data/code_page_text.h"
#include "console/data/key_properties.h"
#include "platform/archive.h"
#include "platform/threads.h"

namespace {
std::atomic<int> g_conditionCap{1000};

constexpr unsigned kLocaleChinese = 2052;
constexpr unsigned kLocaleEnglish = 1033;

const std::string& Chinese(int which) {
    static const std::string words[] = {CodePageText("并且"), CodePageText("或者"),
                                        CodePageText("危险"), CodePageText("故障")};
    return words[which];
}

// The display word of a relation in the thread locale; other locales keep the text.
CString DisplayRelation(const CString& relation) {
    const unsigned locale = GetThreadLocale();
    const bool isAnd = IsAndRelation(relation);
    if (locale == kLocaleChinese) return Chinese(isAnd ? 0 : 1).c_str();
    if (locale == kLocaleEnglish) return isAnd ? "and" : "or";
    return relation;
}

std::string ReadThresholdText(void*& key, const std::string& name) {
    std::string text;
    ReadTreePropertyString(name, text, key);
    return text;
}

std::string Numbered(const char* name, int i) { return name + std::to_string(i); }

bool SameNoCase(const CString& a, const CString& b) { return a.CompareNoCase(b) == 0; }
}  // namespace

void SetThresholdConditionCap(int cap) { g_conditionCap = cap > 0 ? cap : 1; }
int GetThresholdConditionCap() { return g_conditionCap.load(); }

bool LoadReturnFieldDef(void*& key, const std::string& path, ReturnFieldDef& def) {
    if (ARB_ReopenSubKey(key, path, 8) != 1) return false;
    PropertyList props;
    ARB_SelectKeyPropertys(key, props);
    std::size_t pos = path.rfind('\\');
    def.m_strName = (pos == std::string::npos ? path : path.substr(pos + 1)).c_str();
    def.m_strDataType = ListPropertyText("zqdatatype", "", props).c_str();
    def.m_strUnit = ListPropertyText("zqunit", "", props).c_str();
    def.m_strLabel = ListPropertyText("zqlabel", "", props).c_str();
    return true;
}

CMonitorThreshold::~CMonitorThreshold() {
    ClearConditions();
    ClearEdited();
}

void CMonitorThreshold::ClearConditions() {
    for (CThresholdItem* item : m_conditions) delete item;
    m_conditions.clear();
}

void CMonitorThreshold::ClearEdited() {
    for (CThresholdItem* item : m_edited) delete item;
    m_edited.clear();
}

void CMonitorThreshold::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        ar << m_strFirstName << m_strFirstValue << m_strFirstOperator << m_strText;
        ar << static_cast<std::int32_t>(m_conditions.size());
        for (CThresholdItem* item : m_conditions) item->Serialize(ar);
        return;
    }
    ar >> m_strFirstName >> m_strFirstValue >> m_strFirstOperator >> m_strText;
    std::int32_t count = 0;
    ar >> count;
    ClearConditions();
    // Each condition is read before the next is made: a count larger than the archive ends
    // at its end (the archive throws) with what was read kept.
    for (std::int32_t i = 0; i < count; ++i) {
        auto* item = new CThresholdItem;
        try {
            item->Serialize(ar);
        } catch (...) {
            delete item;
            throw;
        }
        m_conditions.push_back(item);
    }
}

void CMonitorThreshold::LoadFromTree(CMonitorThreshold& set, void*& key) {
    int count = std::atoi(ReadThresholdText(key, "zq_conditioncount").c_str());
    if (count <= 0) return;
    if (count > g_conditionCap.load()) count = g_conditionCap.load();
    for (int i = 1; i <= count; ++i) {
        CString relation = ReadThresholdText(key, Numbered("zq_relation", i)).c_str();
        CString name = ReadThresholdText(key, Numbered("zq_paramname", i)).c_str();
        CString op = ReadThresholdText(key, Numbered("zq_operate", i)).c_str();
        CString value = ReadThresholdText(key, Numbered("zq_paramvalue", i)).c_str();
        if (!relation.IsEmpty()) relation = DisplayRelation(relation);
        set.m_conditions.push_back(new CThresholdItem(name, value, op, relation));
    }
    const CThresholdItem* first = set.m_conditions.front();
    set.m_strFirstName = first->m_strParamName;
    set.m_strFirstValue = first->m_strValue;
    set.m_strFirstOperator = first->m_strOperator;
}

void CMonitorThreshold::CopyFrom(CMonitorThreshold& set, const CMonitorThreshold& other) {
    if (&set == &other) return;
    set.ClearConditions();
    for (const CThresholdItem* item : other.m_conditions)
        set.m_conditions.push_back(new CThresholdItem(item->m_strParamName, item->m_strValue,
                                                      item->m_strOperator, item->m_strRelation));
    set.m_strText = other.m_strText;
    set.m_nChanged = other.m_nChanged;
}

void CMonitorThreshold::CommitEdited(CMonitorThreshold& set) {
    set.ClearConditions();
    set.m_conditions.splice(set.m_conditions.end(), set.m_edited);
    set.m_nChanged = 1;
}

void CMonitorThreshold::ApplyEdited(CMonitorThreshold& set) {
    // Position by position: a set is an ordered expression, so {A, A} and {A, B} differ even
    // though every stored condition has an equal edited one somewhere.
    if (set.m_conditions.size() == set.m_edited.size() &&
        std::equal(set.m_conditions.begin(), set.m_conditions.end(), set.m_edited.begin(),
                   [](const CThresholdItem* item, const CThresholdItem* edited) {
                       return SameNoCase(item->m_strParamName, edited->m_strParamName) &&
                              SameNoCase(item->m_strOperator, edited->m_strOperator) &&
                              SameNoCase(item->m_strRelation, edited->m_strRelation) &&
                              item->m_strValue == edited->m_strValue;
                   }))
        return;
    CommitEdited(set);
}

void CMonitorThreshold::AssignFromRecord(CMonitorThreshold& set, const ThresholdRecord& record) {
    set.ClearConditions();
    set.m_strText = record.m_strText.c_str();
    for (const ThresholdCondition& c : record.m_conditions)
        set.m_conditions.push_back(
            new CThresholdItem(c.name.c_str(), c.value.c_str(), c.op.c_str(), c.relation.c_str()));
}

std::string StoredRelation(const CString& relation) {
    if (relation.IsEmpty()) return {};
    return IsAndRelation(relation) ? "and" : "or";
}

std::string BuildThresholdExpression(const std::list<std::string>& storedRelations) {
    std::string expression;
    int number = 1;
    for (const std::string& relation : storedRelations) {
        if (!relation.empty()) expression += "#" + relation + "#";
        expression += std::to_string(number++);
    }
    return expression;
}

void CMonitorThreshold::ParseText(const CMonitorThreshold& set, ThresholdRecord& record) {
    record.m_strText = set.m_strText.GetString();
    std::list<std::string> relations;
    for (const CThresholdItem* item : set.m_conditions) {
        ThresholdCondition c;
        c.name = item->m_strParamName.GetString();
        c.value = item->m_strValue.GetString();
        c.op = item->m_strOperator.GetString();
        c.relation = StoredRelation(item->m_strRelation);
        relations.push_back(c.relation);
        record.m_conditions.push_back(std::move(c));
    }
    record.m_strExpression = BuildThresholdExpression(relations);
}

void CMonitorThreshold::FormatText(CMonitorThreshold& set, const std::list<ReturnFieldDef>& defs,
                                   int level) {
    const unsigned locale = GetThreadLocale();
    set.m_strText = "";
    const auto& items = set.m_edited.empty() ? set.m_conditions : set.m_edited;
    std::string text;
    for (const CThresholdItem* item : items) {
        if (!item->m_strRelation.IsEmpty()) {
            const bool isAnd = IsAndRelation(item->m_strRelation);
            if (locale == kLocaleChinese)
                text += Chinese(isAnd ? 0 : 1);
            else if (locale == kLocaleEnglish)
                text += isAnd ? "and" : "or";
        }
        text += "[";
        if (IsConstantOperator(item->m_strOperator)) {
            text += item->m_strOperator.GetString();
            if (locale == kLocaleChinese)
                text += Chinese(level == 1 ? 2 : 3);
            else
                text += level == 1 ? " Warning" : " Critical";
        } else {
            for (const ReturnFieldDef& def : defs)
                if (def.m_strName == item->m_strParamName) {
                    text += def.m_strLabel.GetString();
                    break;
                }
            text += std::string(" ") + item->m_strOperator.GetString() + " " +
                    item->m_strValue.GetString();
        }
        text += "]";
    }
    set.m_strText = text.c_str();
}

int SaveThresholdToTree(void*& key, CMonitorThreshold& set) {
    auto put = [&key](const std::string& name, const std::string& text) {
        vorn::VariableData value(text.c_str());
        return PutTreeProperty(key, name, value);
    };
    put("zqthresholdremark", set.m_strText.GetString());
    std::list<std::string> relations;
    int i = 1;
    for (const CThresholdItem* item : set.m_conditions) {
        std::string relation = StoredRelation(item->m_strRelation);
        if (!put(Numbered("zq_relation", i), relation) ||
            !put(Numbered("zq_paramname", i), item->m_strParamName.GetString()) ||
            !put(Numbered("zq_operate", i), item->m_strOperator.GetString()) ||
            !put(Numbered("zq_paramvalue", i), item->m_strValue.GetString()))
            return 0;
        relations.push_back(relation);
        ++i;
    }
    put("zq_conditioncount", std::to_string(set.m_conditions.size()));
    put("zq_expression", BuildThresholdExpression(relations));
    return 1;
}
