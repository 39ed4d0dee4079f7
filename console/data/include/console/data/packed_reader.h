// Reads packed values one after another over a window of known size, without copying them
// where it can: texts and 32-bit integers are parsed in place from the packed bytes (the common
// case of every record of the monitor stream), every other tag through a vorn::VariableData.
// The results are those of ReadPackedValue followed by FormatVariableValue or GetIntValue.
#pragma once

#include <cstdint>
#include <string>

#include "console/data/packed_values.h"
#include "console/data/shared_text.h"

class PackedReader {
public:
    PackedReader(const std::uint8_t* data, int available)
        : m_start(data), m_at(data), m_available(available) {}

    // Each reader moves past one value and returns true, or returns false with the position
    // kept when no whole value of a known tag lies within the window.
    bool Next(vorn::VariableData& value);
    // The value's text form.
    bool Text(std::string& out);
    // The value's text form as a pooled text (for texts that many records share).
    bool Text(SharedText& out);
    // The value's integer view (its text form read as atoi reads it).
    bool Int(int& out);
    // A packed map (UnpackValueMap); on failure the position is kept.
    bool Map(ValueMap& map);

    int Used() const { return static_cast<int>(m_at - m_start); }
    int Room() const { return m_available - Used(); }
    const std::uint8_t* At() const { return m_at; }

private:
    // The text of a text value at the position, or null when none ends inside the window.
    const char* InPlaceText(std::size_t& length) const;
    bool InPlaceInt(std::int32_t& value) const;

    const std::uint8_t* m_start;
    const std::uint8_t* m_at;
    int m_available;
};
