#include "console/data/packed_values.h"

#include "console/data/value_conversion.h"

#include <cstdlib>

namespace {

int WriteValue(std::uint8_t*& cursor, int room, const vorn::VariableData& value) {
    int size = value.GetSerializedSize();
    if (cursor == nullptr || room < size) return -1;
    int written = room;
    if (value.Serialize(cursor, &written) == nullptr) return -1;
    cursor += written;
    return written;
}

}  // namespace

int PackTextValue(std::uint8_t*& cursor, int room, const char* text) {
    return WriteValue(cursor, room, vorn::VariableData(text ? text : ""));
}

int PackIntValue(std::uint8_t*& cursor, int room, std::int32_t value) {
    return WriteValue(cursor, room, vorn::VariableData(static_cast<int>(value)));
}

int PackVariableData(int room, const vorn::VariableData& value, std::uint8_t*& cursor) {
    return WriteValue(cursor, room, value);
}

int ReadPackedValue(int room, vorn::VariableData& value, const std::uint8_t*& cursor) {
    if (cursor == nullptr || room <= 0) {
        value.Clear();
        return kPackValueUnreadable;
    }
    if (!value.Deserialize(cursor, room)) return kPackValueUnreadable;
    int size = value.GetSerializedSize();
    if (size > room) {
        value.Clear();
        return kPackValueUnreadable;
    }
    cursor += size;
    return kPackOk;
}

std::string FormatVariableValue(const vorn::VariableData& value) {
    return FormatVariableData(value, [](const vorn::TimeFace& time) { return time.Format(); });
}

int GetIntValue(const vorn::VariableData& value) {
    return std::atoi(FormatVariableValue(value).c_str());
}

int VariableValueToInt(const vorn::VariableData& value) {
    switch (value.GetType()) {
        case vorn::VariableData::kString:
        case vorn::VariableData::kInt:
        case vorn::VariableData::kDouble:
        case vorn::VariableData::kFloat:
        case vorn::VariableData::kTimeFace:
            return std::atoi(FormatVariableValue(value).c_str());
        default:
            return 0;
    }
}

int PackedValueMapSize(const ValueMap& map) {
    int size = vorn::VariableData(static_cast<int>(map.size())).GetSerializedSize();
    for (const auto& [name, value] : map)
        size += static_cast<int>(name.size()) + 2 + value.GetSerializedSize();
    return size;
}

int PackValueList(std::uint8_t*& cursor, int room, const ValueMap& map, int& written) {
    written = 0;
    int n = PackIntValue(cursor, room, static_cast<std::int32_t>(map.size()));
    if (n <= 0) return 0;
    written += n;
    for (const auto& [name, value] : map) {
        n = PackTextValue(cursor, room - written, name.c_str());
        if (n <= 0) return 0;
        written += n;
        n = PackVariableData(room - written, value, cursor);
        if (n <= 0) return 0;
        written += n;
    }
    return kPackOk;
}

int UnpackValueMap(ValueMap& map, const std::uint8_t*& cursor, int room) {
    const std::uint8_t* at = cursor;
    int used = 0;
    vorn::VariableData count;
    if (ReadPackedValue(room, count, at) != kPackOk) return kPackValueUnreadable;
    used = static_cast<int>(at - cursor);
    int n = GetIntValue(count);
    const std::uint8_t* wholeEntryEnd = at;
    // Every entry takes at least two bytes (an empty value and a tag-less name cannot exist),
    // so the loop is bounded by the room, whatever count the data claims.
    for (int i = 0; i < n; ++i) {
        vorn::VariableData name, value;
        if (ReadPackedValue(room - used, name, at) != kPackOk) {
            cursor = wholeEntryEnd;
            return kPackValueUnreadable;
        }
        used = static_cast<int>(at - cursor);
        if (ReadPackedValue(room - used, value, at) != kPackOk) {
            cursor = wholeEntryEnd;
            return kPackValueUnreadable;
        }
        used = static_cast<int>(at - cursor);
        map[FormatVariableValue(name)] = std::move(value);
        wholeEntryEnd = at;
    }
    cursor = at;
    return kPackOk;
}

int PackIntField(std::uint8_t*& cursor, int room, std::int32_t value) {
    return PackVariableData(room, vorn::VariableData(static_cast<int>(value)), cursor);
}

int ReadBufferValue(int remaining, vorn::VariableData& value, const std::uint8_t*& cursor) {
    if (cursor == nullptr || remaining <= 0 || !value.Deserialize(cursor, remaining))
        return kPackValueUnreadable;
    int size = value.GetSerializedSize();
    cursor += size;
    return size > remaining ? kPackValueOverrun : kPackOk;
}

std::string ListPropertyText(const std::string& name, const std::string& defaultText,
                             const PropertyList& list) {
    for (const auto& [n, v] : list)
        if (n == name) return FormatVariableValue(v);
    return defaultText;
}

int ListPropertyInt(const std::string& name, int defaultValue, const PropertyList& list) {
    for (const auto& [n, v] : list)
        if (n == name) return VariableValueToInt(v);
    return defaultValue;
}
