// A monitor's threshold set as a monitor record carries it: the display text, the relation
// expression and the conditions. Binary form (packed values): text, expression, condition count
// (32-bit integer), then per condition four texts: parameter name, value, operator, relation.
#pragma once

#include <cstdint>
#include <list>
#include <string>

struct ThresholdCondition {
    std::string name;
    std::string value;
    std::string op;
    std::string relation;
};

class ThresholdRecord {
public:
    ThresholdRecord() = default;
    ThresholdRecord(const ThresholdRecord&) = default;
    ThresholdRecord& operator=(const ThresholdRecord&) = default;

    void ClearConditions() { m_conditions.clear(); }
    int GetPackedSize() const;
    // 1 with the bytes in `written`; 20601 when the next value does not fit (what was written
    // stays in the buffer).
    int Pack(std::uint8_t* buffer, int size, int& written) const;
    // 1 with the bytes in `read`; 5001 when the buffer ends before a value (the record holds what
    // was read so far). A condition count larger than the buffer can hold stops at the buffer.
    int Unpack(const std::uint8_t* buffer, int length, int& read);

    std::string m_strText;
    std::string m_strExpression;
    std::list<ThresholdCondition> m_conditions;
};
