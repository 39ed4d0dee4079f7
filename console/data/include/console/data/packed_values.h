// Packed runs of typed values: serialised vorn::VariableData written back to back at a cursor
// that moves over a buffer of known room. Every binary form of the command channel, the monitor
// work stream and the monitor images is built from these helpers.
//
// Result codes: writers give the bytes written, or -1 (0 for PackValueList) when the room is too
// small, and leave the cursor where it was; readers give 1, or 5001 for a value that is cut off
// or of an unknown tag (cursor kept).
#pragma once

#include <cstdint>
#include <list>
#include <map>
#include <string>

#include "foundation/values/variable_data.h"

constexpr int kPackOk = 1;
constexpr int kPackValueUnreadable = 5001;
constexpr int kPackHeadUnreadable = 20601;
constexpr int kPackValueOverrun = 20602;
constexpr int kPackRoomExhausted = 110;

using ValueMap = std::map<std::string, vorn::VariableData>;
using PropertyList = std::list<std::pair<std::string, vorn::VariableData>>;

// Writes the text as a text value (null writes the empty text).
int PackTextValue(std::uint8_t*& cursor, int room, const char* text);
// Writes a 32-bit integer value (5 bytes).
int PackIntValue(std::uint8_t*& cursor, int room, std::int32_t value);
// Writes any value.
int PackVariableData(int room, const vorn::VariableData& value, std::uint8_t*& cursor);
// Reads one value; 1 with the cursor advanced, 5001 when no whole value of a known tag lies
// within the room (value emptied, cursor kept).
int ReadPackedValue(int room, vorn::VariableData& value, const std::uint8_t*& cursor);

// The integer view of a value: its text form (FormatVariableValue) read with atoi. A double
// 3.999 reads as 4 (its text is 4.00), a 64-bit value as atoi of its digits, a 16-bit or 8-bit
// value as 0.
int GetIntValue(const vorn::VariableData& value);

// Bytes the packed map takes: the count value plus, per entry, the name as a text value and
// the value.
int PackedValueMapSize(const ValueMap& map);
// Writes the count and the entries in name order; 1 with the total in `written`, 0 as soon as
// a value does not fit (what was written stays, the cursor ends after it).
int PackValueList(std::uint8_t*& cursor, int room, const ValueMap& map, int& written);
// Reads a packed map into `map` (an entry replaces one of the same name). 1 with the cursor
// after the last value; 5001 at the first count, name or value that cannot be read, with the
// entries read before it kept and the cursor after the last whole entry. A count larger than
// the values the room can hold stops at the room, never before reading it.
int UnpackValueMap(ValueMap& map, const std::uint8_t*& cursor, int room);

// The text of a value: a text as it is, a 32-bit integer "%d", a 64-bit integer in decimal, a
// double or float "%.2f", a time as "YYYY-MM-DD hh:mm:ss" local; every other kind empty.
std::string FormatVariableValue(const vorn::VariableData& value);
// The leading decimal integer of the text form (tags 1, 3, 6, 7, 9); 0 for every other tag.
int VariableValueToInt(const vorn::VariableData& value);
// Appends one 32-bit integer value; the bytes written (5) or -1 when the room is too small.
int PackIntField(std::uint8_t*& cursor, int room, std::int32_t value);
// Reads one value at the cursor: 5001 when none can be read (cursor kept); otherwise the cursor
// advances by its size and the result is 1, or 20602 when that size exceeds `remaining`.
int ReadBufferValue(int remaining, vorn::VariableData& value, const std::uint8_t*& cursor);

// The text (or integer) form of the first pair of that name in a fetched property list, else
// the default.
std::string ListPropertyText(const std::string& name, const std::string& defaultText,
                             const PropertyList& list);
int ListPropertyInt(const std::string& name, int defaultValue, const PropertyList& list);
