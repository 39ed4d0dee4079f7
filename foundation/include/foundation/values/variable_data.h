// The typed value carried by every property, record field and queue message, with its wire and
// file form: one tag byte, then the value in little-endian order.
//
//   tag  kind            bytes after the tag
//   0    empty           none
//   1    text            the characters and their NUL
//   2    16-bit integer  2
//   3    32-bit integer  4
//   4    64-bit integer  8
//   5    8-bit value     1
//   6    double          8
//   7    float           4
//   8    binary block    32-bit length n, then n bytes
//   9    time point      8 (signed seconds since 1970 UTC)
#pragma once

#include <cstdint>

#include "foundation/values/time_face.h"

namespace vorn {

class VariableData {
public:
    enum Type : int {
        kEmpty = 0,
        kString = 1,
        kShort = 2,
        kInt = 3,
        kInt64 = 4,
        kByte = 5,
        kDouble = 6,
        kFloat = 7,
        kBinary = 8,
        kTimeFace = 9,
    };

    VariableData() = default;
    VariableData(int value);
    VariableData(short value);
    VariableData(std::int64_t value);
    VariableData(long long value);
    VariableData(double value);
    VariableData(float value);
    VariableData(const char* text);  // null gives ""
    VariableData(char* text);
    VariableData(const void* data, int length);  // an own copy of the bytes
    VariableData(const VariableData& other);
    VariableData(VariableData&& other) noexcept;  // leaves other empty
    ~VariableData();

    VariableData& operator=(const VariableData& other);
    VariableData& operator=(VariableData&& other) noexcept;

    // Each setter first clears the current value.
    VariableData& SetInt(std::int32_t value);
    VariableData& SetShort(std::int16_t value);
    VariableData& SetInt64(std::int64_t value);
    VariableData& SetByte(std::uint8_t value);
    VariableData& SetDouble(double value);
    VariableData& SetFloat(float value);
    VariableData& SetString(const char* text);  // own copy; null gives ""
    // A null data pointer, or a block too long for its serialised size to fit an int, gives false
    // and an empty value. A length of 0 or less gives an empty
    // block (null bytes) and true. With copy the bytes are copied into an owned array; without,
    // the value refers to the caller's bytes, which must outlive it, and never frees them.
    bool SetBinary(const void* data, int length, bool copy);
    bool SetTimeFace(TimeFace time);
    // Frees an owned text or block and returns to the empty state.
    void Clear();

    int GetType() const { return m_type; }
    // Each getter gives the value only when the tag is exactly its kind, else 0 / null.
    std::int32_t GetInt() const;
    std::int16_t GetShort() const;
    std::int64_t GetInt64() const;
    std::uint8_t GetByte() const;
    double GetDouble() const;
    float GetFloat() const;
    // Borrowed: valid until the value changes or dies.
    const char* GetString() const;
    // With a null buffer writes the block length into *size. Otherwise copies the block when
    // *size is at least its length and sets *size to it; false for a smaller buffer (nothing
    // copied, *size unchanged) or a value that is not a block.
    bool GetBinary(void* buffer, int* size) const;
    // The block's bytes and length without copying (null / 0 unless the tag is 8).
    const std::uint8_t* GetBinaryData() const { return m_type == kBinary ? m_block : nullptr; }
    int GetBinaryLength() const { return m_type == kBinary ? m_blockLength : 0; }
    bool OwnsBinary() const { return m_ownsBlock; }
    bool GetTimeFace(TimeFace& time) const;

    // Values compare only within one tag: across tags every comparison is false but !=. Blocks
    // are equal or not but have no order; NaN compares as IEEE says.
    bool operator<(const VariableData& other) const;
    bool operator>(const VariableData& other) const;
    bool operator<=(const VariableData& other) const;
    bool operator>=(const VariableData& other) const;
    bool operator==(const VariableData& other) const;
    bool operator!=(const VariableData& other) const { return !(*this == other); }

    // Bytes of the serialised form.
    int GetSerializedSize() const;
    // With a null buffer writes the needed size into *size and returns null. A buffer smaller
    // than needed gives null with nothing written and *size unchanged. Otherwise writes the
    // serialised form, sets *size to its length and returns buffer.
    char* Serialize(char* buffer, int* size) const;
    std::uint8_t* Serialize(std::uint8_t* buffer, int* size) const {
        return reinterpret_cast<std::uint8_t*>(Serialize(reinterpret_cast<char*>(buffer), size));
    }
    // Reads one serialised value from the first length bytes. False for a null buffer (value
    // unchanged) and, leaving the value empty, for a length below 1, an unknown tag, a value
    // shorter than its kind needs, a text without its NUL inside the length, a negative block
    // length or a failed allocation. Callers walking several values advance by
    // GetSerializedSize() of the value just read.
    bool Deserialize(const char* buffer, int length);
    bool Deserialize(const std::uint8_t* buffer, int length) {
        return Deserialize(reinterpret_cast<const char*>(buffer), length);
    }

private:
    // Ordering result of two values of one tag: -1, 0, 1, or kUnordered (NaN, blocks).
    static constexpr int kUnordered = 2;
    int CompareSameTag(const VariableData& other) const;
    void CopyFrom(const VariableData& other);
    void StealFrom(VariableData& other) noexcept;

    int m_type = kEmpty;
    union Slot {
        char* text;
        std::int16_t i16;
        std::int32_t i32;
        std::int64_t i64;
        std::uint8_t u8;
        double f64;
        float f32;
    } m_value{};
    const std::uint8_t* m_block = nullptr;
    int m_blockLength = 0;
    bool m_ownsBlock = true;
};

}  // namespace vorn
