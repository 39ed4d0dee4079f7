#include "console/data/packed_reader.h"

#include <cstdlib>
#include <cstring>

namespace {

constexpr std::uint8_t kPackedTextTag = vorn::VariableData::kString;
constexpr std::uint8_t kPackedIntTag = vorn::VariableData::kInt;

}  // namespace

const char* PackedReader::InPlaceText(std::size_t& length) const {
    const int room = Room();
    if (room < 2 || m_at[0] != kPackedTextTag) return nullptr;
    const void* end = std::memchr(m_at + 1, 0, static_cast<std::size_t>(room - 1));
    if (end == nullptr) return nullptr;
    length = static_cast<std::size_t>(static_cast<const std::uint8_t*>(end) - (m_at + 1));
    return reinterpret_cast<const char*>(m_at + 1);
}

bool PackedReader::InPlaceInt(std::int32_t& value) const {
    if (Room() < 5 || m_at[0] != kPackedIntTag) return false;
    const std::uint32_t bits =
        static_cast<std::uint32_t>(m_at[1]) | static_cast<std::uint32_t>(m_at[2]) << 8 |
        static_cast<std::uint32_t>(m_at[3]) << 16 | static_cast<std::uint32_t>(m_at[4]) << 24;
    std::memcpy(&value, &bits, sizeof value);
    return true;
}

bool PackedReader::Next(vorn::VariableData& value) {
    return ReadPackedValue(Room(), value, m_at) == kPackOk;
}

bool PackedReader::Text(std::string& out) {
    std::size_t length = 0;
    if (const char* text = InPlaceText(length)) {
        out.assign(text, length);
        m_at += length + 2;
        return true;
    }
    std::int32_t number = 0;
    if (InPlaceInt(number)) {
        out = std::to_string(number);
        m_at += 5;
        return true;
    }
    vorn::VariableData value;
    if (!Next(value)) return false;
    out = FormatVariableValue(value);
    return true;
}

bool PackedReader::Text(SharedText& out) {
    std::size_t length = 0;
    if (const char* text = InPlaceText(length)) {
        out = SharedText(std::string_view(text, length));
        m_at += length + 2;
        return true;
    }
    std::string text;
    if (!Text(text)) return false;
    out = SharedText(text);
    return true;
}

bool PackedReader::Int(int& out) {
    std::int32_t number = 0;
    if (InPlaceInt(number)) {
        out = number;
        m_at += 5;
        return true;
    }
    std::size_t length = 0;
    if (const char* text = InPlaceText(length)) {
        out = std::atoi(text);  // the text ends with its NUL inside the window
        m_at += length + 2;
        return true;
    }
    vorn::VariableData value;
    if (!Next(value)) return false;
    out = GetIntValue(value);
    return true;
}

bool PackedReader::Map(ValueMap& map) {
    const std::uint8_t* at = m_at;
    if (UnpackValueMap(map, at, Room()) != kPackOk) return false;
    m_at = at;
    return true;
}
