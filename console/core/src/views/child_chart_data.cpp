#include "console/core/child_chart_data.h"

#include "console/data/key_properties.h"
#include "datalane/datalane.h"
#include "sub_key_sync.h"

ChildChartData::ChildChartData() : m_time(1990, 1, 1, 0, 0, 0) {}

std::string ChildChartData::ChildKeyName() const { return "Child" + std::to_string(WindowNum); }

bool ChildChartData::Save(void*& key, const std::string& viewKey) const {
    if (MoveKey(key, viewKey + "\\" + ChildKeyName()) != kKeyOk) return false;
    return PutKeyPropertyText("MonitorID", MonitorID, key, m_strKind, {}) &&
           PutKeyPropertyText("Field", Field, key, m_strKind, {}) &&
           PutKeyPropertyText("FieldLabel", FieldLabel, key, m_strKind, {}) &&
           PutKeyPropertyIntEx("WindowNum", WindowNum, key, m_strKind, {}) &&
           PutKeyPropertyIntEx("timeSpan", timeSpan, key, m_strKind, {}) &&
           PutKeyPropertyIntEx("PreReadData", PreReadData, key, m_strKind, {}) &&
           PutKeyPropertyIntEx("TChartType", TChartType, key, m_strKind, {}) &&
           PutKeyPropertyIntEx("Color", Color, key, m_strKind, {}) &&
           PutKeyPropertyText("FieldUnit", FieldUnit, key, m_strKind, {}) &&
           PutKeyPropertyText("ShowLabel", ShowLabel, key, m_strKind, {}) &&
           PutKeyPropertyText("ShowLabel2", ShowLabel2, key, m_strKind, {}) &&
           PutKeyPropertyText("FiledUnitVar", FiledUnitVar, key, m_strKind, {});
}

bool ChildChartData::AppendToKey(void*& key, const std::string& viewKey) const {
    if (MoveKey(key, viewKey) != kKeyOk) return false;
    std::string name = ChildKeyName();
    if (AppendSubKey(key, name) != kKeyOk) return false;
    return Save(key, viewKey);
}

bool ChildChartData::Load(void*& key, const std::string& viewKey, const std::string& childName) {
    if (MoveKey(key, viewKey + "\\" + childName) != kKeyOk) return false;
    PropertyList properties;
    if (SelectKeyPropertys(key, properties) != kKeyOk) return false;
    // A layout without a window number (or a negative one) belongs to no pane.
    int window = FindPropertyInt(properties, "WindowNum", -1);
    if (window < 0) return false;
    MonitorID = FindPropertyString(properties, "MonitorID", "");
    Field = FindPropertyString(properties, "Field", "");
    FieldLabel = FindPropertyString(properties, "FieldLabel", "");
    WindowNum = window;
    timeSpan = FindPropertyInt(properties, "timeSpan", 0);
    PreReadData = FindPropertyInt(properties, "PreReadData", 0);
    TChartType = FindPropertyInt(properties, "TChartType", 1);
    Color = FindPropertyInt(properties, "Color", 0);
    FieldUnit = FindPropertyString(properties, "FieldUnit", "");
    ShowLabel = FindPropertyString(properties, "ShowLabel", "");
    ShowLabel2 = FindPropertyString(properties, "ShowLabel2", "");
    if (ShowLabel2.empty()) ShowLabel2 = ShowLabel;
    FiledUnitVar = FindPropertyString(properties, "FiledUnitVar", "");
    return true;
}

bool DeleteChildChart(void*& key, const std::string& viewKey, const ChildChartData& layout) {
    if (MoveKey(key, viewKey + "\\" + layout.ChildKeyName()) != kKeyOk) return false;
    return DeleteKey(key) == kKeyOk;
}
