// The layout of one chart window of a user's view: which monitor and output parameter it charts,
// how (colour, time span, chart type) and under which titles. Hand-tailored views keep their
// layouts in a list, my views in a map by window number; either way the view owns them.
//
// Stored form: the sub-key Child<WindowNum> of the view's key in ZQ_INI, twelve typed properties
// written in the order of the fields below. The kind text and the time stamp stay in memory.
#pragma once

#include <cstdint>
#include <string>

#include "foundation/values/time_face.h"

class ChildChartData {
public:
    // Every text empty except the kind ("Hand"); WindowNum 0, PreReadData 1, the time stamp
    // 1990-01-01 00:00:00 local time.
    ChildChartData();

    // Moves `key` to "<viewKey>\Child<WindowNum>" and writes the twelve properties, each added
    // or replaced. False at the first failing step; what was written before stays.
    bool Save(void*& key, const std::string& viewKey) const;
    // Moves `key` to the view key, appends Child<WindowNum> below it and saves into it.
    bool AppendToKey(void*& key, const std::string& viewKey) const;
    // Reads "<viewKey>\<childName>" in one property list. False when the key cannot be reached
    // or read, or has no WindowNum (or a negative one); the record is then left as it was. A
    // ShowLabel2 that is empty reads as ShowLabel.
    bool Load(void*& key, const std::string& viewKey, const std::string& childName);

    // "Child<WindowNum>".
    std::string ChildKeyName() const;

    std::string MonitorID;
    std::string Field;
    std::string FieldLabel;
    std::int32_t WindowNum = 0;
    std::string FieldUnit;
    std::string m_strKind = "Hand";
    std::string ShowLabel;
    std::string ShowLabel2;
    std::int32_t Color = 0;
    std::int32_t timeSpan = 0;
    std::int32_t PreReadData = 1;
    std::int32_t TChartType = 1;
    std::string FiledUnitVar;
    vorn::TimeFace m_time;
    std::string m_strDataType;
};

// The views' name for the chart-window layout.
using CHandtaillor = ChildChartData;

// Moves `key` to the layout's child key below `viewKey` and deletes it (with anything below).
bool DeleteChildChart(void*& key, const std::string& viewKey, const ChildChartData& layout);
