// Marshalling blocks shared by the services: typed values, name lists, field lists and value
// lists.
#include <cstring>

#include "parsers.h"
#include "wire.h"

namespace datalane {

bool DecodeValue(const std::uint8_t* at, std::int64_t length, vorn::VariableData& value) {
    if (at == nullptr || length < 1 || length > INT32_MAX) {
        value.Clear();
        return false;
    }
    // The typed value's own decoder trusts a text to end and a block length to be sane; make
    // sure both stay inside the bytes given before handing them over.
    if (at[0] == 1 && BoundedTextLength(at + 1, static_cast<std::size_t>(length - 1)) < 0) {
        value.Clear();
        return false;
    }
    if (at[0] == 8) {
        if (length < 5) {
            value.Clear();
            return false;
        }
        const std::int64_t n = GetI32(at + 1);
        if (n < 0 || n + 5 > length) {
            value.Clear();
            return false;
        }
    }
    return value.Deserialize(reinterpret_cast<const char*>(at), static_cast<int>(length));
}

bool EncodeValue(const vorn::VariableData& value, std::vector<std::uint8_t>& out) {
    int size = value.GetSerializedSize();
    if (size <= 0) return false;
    out.assign(static_cast<std::size_t>(size), 0);
    int room = size;
    return value.Serialize(reinterpret_cast<char*>(out.data()), &room) != nullptr && room == size;
}

bool WriteNameList(const std::list<std::string>& names, std::uint8_t* buffer, int& size) {
    std::int64_t total = 8;
    for (const auto& name : names) total += static_cast<std::int64_t>(name.size()) + 1;
    return WriteSized(total, buffer, size, [&] {
        PutI32(buffer, static_cast<std::int32_t>(total));
        PutI32(buffer + 4, static_cast<std::int32_t>(names.size()));
        std::uint8_t* at = buffer + 8;
        for (const auto& name : names) {
            std::memcpy(at, name.c_str(), name.size() + 1);
            at += name.size() + 1;
        }
        return true;
    });
}

bool ReadNameList(const std::uint8_t* buffer, int length, std::list<std::string>& names) {
    if (buffer == nullptr || length < 8 || GetI32(buffer) != length) return false;
    const std::int32_t count = GetI32(buffer + 4);
    std::size_t at = 8;
    const auto end = static_cast<std::size_t>(length);
    for (std::int32_t i = 0; i < count; ++i) {
        const std::ptrdiff_t n = BoundedTextLength(buffer + at, end - at);
        if (n < 0) return false;
        names.emplace_back(reinterpret_cast<const char*>(buffer + at), static_cast<std::size_t>(n));
        at += static_cast<std::size_t>(n) + 1;
    }
    return true;
}

std::string FieldDefinition::name() const {
    const std::ptrdiff_t n = BoundedTextLength(bytes.data() + 5, kFieldNameField);
    const auto len =
        n < 0 ? static_cast<std::size_t>(kFieldNameField) : static_cast<std::size_t>(n);
    return std::string(reinterpret_cast<const char*>(bytes.data() + 5), len);
}

bool FieldDefinition::Make(const std::string& name, unsigned char type, FieldDefinition& out) {
    if (name.size() >= static_cast<std::size_t>(kFieldNameField)) return false;
    out.bytes.fill(0);
    PutI32(out.bytes.data(), kFieldDefinitionSize);
    out.bytes[4] = type;
    std::memcpy(out.bytes.data() + 5, name.data(), name.size());
    return true;
}

bool WriteFieldList(const FieldList& fields, std::uint8_t* buffer, int& size) {
    const std::int64_t total =
        8 + std::int64_t{kFieldDefinitionSize} * static_cast<std::int64_t>(fields.size());
    return WriteSized(total, buffer, size, [&] {
        PutI32(buffer, static_cast<std::int32_t>(total));
        PutI32(buffer + 4, static_cast<std::int32_t>(fields.size()));
        std::uint8_t* at = buffer + 8;
        for (const auto& field : fields) {
            std::memcpy(at, field.bytes.data(), kFieldDefinitionSize);
            at += kFieldDefinitionSize;
        }
        size = static_cast<int>(total);
        return true;
    });
}

bool ReadFieldList(const std::uint8_t* buffer, int length, FieldList& fields) {
    if (buffer == nullptr || length <= 7 || GetI32(buffer) != length) return false;
    const std::int32_t count = GetI32(buffer + 4);
    // The product is formed in 64 bits: a count near 2^31 must not wrap into a small size.
    if (count < 0 || std::int64_t{length} - 8 < std::int64_t{kFieldDefinitionSize} * count)
        return false;
    const std::uint8_t* at = buffer + 8;
    for (std::int32_t i = 0; i < count; ++i, at += kFieldDefinitionSize) {
        FieldDefinition field;
        std::memcpy(field.bytes.data(), at, kFieldDefinitionSize);
        if (GetI32(field.bytes.data()) != kFieldDefinitionSize) return false;
        // A name must end inside its 51-byte field.
        if (BoundedTextLength(field.bytes.data() + 5, kFieldNameField) < 0) return false;
        fields.push_back(field);
    }
    return true;
}

void FreeFieldList(FieldList& fields) { fields.clear(); }

bool WriteValueList(const std::list<vorn::VariableData>& values, std::uint8_t* buffer, int& size) {
    if (values.empty()) return false;
    std::int64_t total = 4;
    for (const auto& value : values) {
        const int n = value.GetSerializedSize();
        if (n <= 0) return false;
        total += 4 + n;
    }
    return WriteSized(total, buffer, size, [&] {
        PutI32(buffer, static_cast<std::int32_t>(values.size()));
        std::uint8_t* at = buffer + 4;
        for (const auto& value : values) {
            int n = value.GetSerializedSize();
            PutI32(at, n);
            int room = n;
            if (value.Serialize(reinterpret_cast<char*>(at + 4), &room) == nullptr) return false;
            at += 4 + n;
        }
        size = static_cast<int>(total);
        return true;
    });
}

bool ReadValueList(const std::uint8_t* buffer, int length, std::list<vorn::VariableData>& values,
                   int expected) {
    if (buffer == nullptr || length <= 3) return false;
    const std::int32_t count = GetI32(buffer);
    if (expected != 0 && count != expected) return false;
    return ReadSizedItems(buffer, length, 4, count, [&](const std::uint8_t* item, std::int64_t n) {
        vorn::VariableData value;
        if (!DecodeValue(item, n, value)) return false;
        values.push_back(value);
        return true;
    });
}

}  // namespace datalane
