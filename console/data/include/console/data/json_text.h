// The one place where console records become JSON text and back, over JsonCpp. Texts are the
// console's code-page bytes: they are written unchanged (bytes of 0x80 and above are never turned
// into \u escapes) and read unchanged. Members come out in the byte order of their names.
#pragma once

#include <cstdint>
#include <string>

namespace Json {
class Value;
}

// Compact: no white space, and a closing line feed ("{"a":1}\n").
std::string WriteJsonCompact(const Json::Value& value);
// Indented by three blanks, one member per line, " : " between name and value, and a closing
// line feed.
std::string WriteJsonStyled(const Json::Value& value);
// Parses `text`; false (and `out` unspecified) when it is not JSON or nests too deeply to read.
bool ReadJsonText(const std::string& text, Json::Value& out);

// Copies a member of an object only when it has the expected JSON type: an integer (not a
// number with a fraction or an exponent form) that fits 32 bits, or a string. False leaves `out`
// as it was (also when `object` is not an object).
bool CopyJsonInt(const Json::Value& object, const char* name, std::int32_t& out);
bool CopyJsonString(const Json::Value& object, const char* name, std::string& out);
