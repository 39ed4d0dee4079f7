// Typed values to text and integers as the property helpers show them; the time form follows
// the calling thread's locale (1033: month first, every other locale: year first).
#pragma once

#include <cstdint>
#include <string>

#include "foundation/values/time_face.h"
#include "foundation/values/variable_data.h"

// The text of a value: texts as they are, integers in decimal, floating values with two decimals,
// times through `formatTime`; empty for no value.
std::string FormatVariableData(const vorn::VariableData& value,
                               std::string (*formatTime)(const vorn::TimeFace&));
std::string VariableDataToString(const vorn::VariableData& value);
// The leading integer of the text form (tags 1, 3, 6, 7, 9); 0 for the other tags (a 64-bit
// value included).
int VariableDataToInt(const vorn::VariableData& value);
// Tags 3 and 4 the value itself; 1, 7 and 9 the leading integer of the text form; 0 otherwise
// (a double included).
std::int64_t VariableDataToInt64(const vorn::VariableData& value);
// 2052: "%Y-%M-%D %H:%m:%S"; 1033: "%M/%D/%Y %H:%m:%S"; others: as 2052.
std::string FormatTimeFace(const vorn::TimeFace& time);
