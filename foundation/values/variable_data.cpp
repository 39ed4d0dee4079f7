/*
 * Holds one value at a time as a type tag plus a union, or a separate byte block for binary data,
 * and converts it to and from a little-endian byte form. Constructors and assignments go through
 * the setters or CopyFrom and StealFrom, and each setter releases the old content with Clear
 * before it stores the new. The tag decides which union member may be read, so getters,
 * comparisons, serialising and freeing all look at it first. Text comes from strdup and owned
 * blocks from new[], and Clear relies on that pairing. Serialize and Deserialize share one layout:
 * a tag byte, then the payload.
 */
#include "foundation/values/variable_data.h"

#include <cstdlib>
#include <cstring>
#include <new>

namespace vorn {

namespace {

// Little-endian field writers and readers of the serialised form.
void PutLe(char* out, std::uint64_t v, int bytes) {
    // Lowest byte first: 0x0102 written in 2 bytes gives 02 01. Shifting makes the order
    // independent of the host.
    for (int i = 0; i < bytes; ++i) out[i] = static_cast<char>((v >> (8 * i)) & 0xFF);
}

std::uint64_t GetLe(const char* in, int bytes) {
    std::uint64_t v = 0;
    // Each byte passes through unsigned char first; where char is signed, a byte such as 0x80
    // would otherwise widen to a negative number and set all the higher bits of v.
    for (int i = 0; i < bytes; ++i)
        v |= static_cast<std::uint64_t>(static_cast<unsigned char>(in[i])) << (8 * i);
    return v;
}

// Copies the raw representation, so a float keeps its exact bits. Narrow types leave the upper
// bytes zero: an int16 of -1 gives 0xFFFF.
template <class T>
std::uint64_t BitsOf(T value) {
    static_assert(sizeof(T) <= 8);
    std::uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof(T));  // little-endian host
    return bits;
}

// Reverse of BitsOf: takes the low sizeof(T) bytes, so GetLe must have read that same width.
template <class T>
T FromBits(std::uint64_t bits) {
    T value;
    std::memcpy(&value, &bits, sizeof(T));
    return value;
}

// Null text is stored as an empty string, so a kString value always has a pointer that strcmp and
// strlen can take. The result must be released with free.
char* DuplicateText(const char* text) { return strdup(text ? text : ""); }

// Yields exactly -1, 0 or 1, which the comparison operators test for by value, or 2 when none of
// the three relations holds.
template <class T>
int Order(T a, T b) {
    if (a < b) return -1;
    if (b < a) return 1;
    if (a == b) return 0;
    return 2;  // unordered (NaN)
}

}  // namespace

// The setters called here begin with Clear, which reads the tag, so the members need their initial
// values before any constructor body runs.
VariableData::VariableData(int value) { SetInt(value); }
VariableData::VariableData(short value) { SetShort(value); }
VariableData::VariableData(std::int64_t value) { SetInt64(value); }
VariableData::VariableData(long long value) { SetInt64(static_cast<std::int64_t>(value)); }
VariableData::VariableData(double value) { SetDouble(value); }
VariableData::VariableData(float value) { SetFloat(value); }
VariableData::VariableData(const char* text) { SetString(text); }
VariableData::VariableData(char* text) { SetString(text); }
// Takes its own copy of the bytes. The result of SetBinary is dropped, so a refused block shows
// only as an empty value.
VariableData::VariableData(const void* data, int length) { SetBinary(data, length, true); }
VariableData::VariableData(const VariableData& other) { CopyFrom(other); }
VariableData::VariableData(VariableData&& other) noexcept { StealFrom(other); }
VariableData::~VariableData() { Clear(); }

VariableData& VariableData::operator=(const VariableData& other) {
    if (this != &other) {
        Clear();
        CopyFrom(other);
    }
    return *this;
}

VariableData& VariableData::operator=(VariableData&& other) noexcept {
    if (this != &other) {
        Clear();
        StealFrom(other);
    }
    return *this;
}

// Needs an already cleared target: the kEmpty case changes nothing and the default case overwrites
// the union without freeing what it held.
void VariableData::CopyFrom(const VariableData& other) {
    switch (other.m_type) {
        case kEmpty:
            break;
        case kString:
            SetString(other.m_value.text);
            break;
        case kBinary:
            // An owned block is copied; a borrowed one stays borrowed.
            SetBinary(other.m_block != nullptr ? static_cast<const void*>(other.m_block) : "",
                      other.m_block != nullptr ? other.m_blockLength : 0, other.m_ownsBlock);
            break;
        default:
            m_type = other.m_type;
            m_value = other.m_value;
            break;
    }
}

// Takes over the pointers without releasing anything held here, so the target must be empty.
// Resetting the source afterwards keeps its destructor from freeing the same memory a second time.
void VariableData::StealFrom(VariableData& other) noexcept {
    m_type = other.m_type;
    m_value = other.m_value;
    m_block = other.m_block;
    m_blockLength = other.m_blockLength;
    m_ownsBlock = other.m_ownsBlock;
    other.m_type = kEmpty;
    other.m_value.i64 = 0;
    other.m_block = nullptr;
    other.m_blockLength = 0;
    other.m_ownsBlock = true;
}

// A borrowed block is only forgotten, never deleted. The release has to come before the tag is
// reset, since the tag tells which kind of memory is held.
void VariableData::Clear() {
    if (m_type == kString) {
        std::free(m_value.text);
    } else if (m_type == kBinary && m_ownsBlock) {
        delete[] m_block;
    }
    m_type = kEmpty;
    m_value.i64 = 0;
    m_block = nullptr;
    m_blockLength = 0;
    m_ownsBlock = true;
}

VariableData& VariableData::SetInt(std::int32_t value) {
    Clear();
    m_type = kInt;
    m_value.i32 = value;
    return *this;
}

VariableData& VariableData::SetShort(std::int16_t value) {
    Clear();
    m_type = kShort;
    m_value.i16 = value;
    return *this;
}

VariableData& VariableData::SetInt64(std::int64_t value) {
    Clear();
    m_type = kInt64;
    m_value.i64 = value;
    return *this;
}

VariableData& VariableData::SetByte(std::uint8_t value) {
    Clear();
    m_type = kByte;
    m_value.u8 = value;
    return *this;
}

VariableData& VariableData::SetDouble(double value) {
    Clear();
    m_type = kDouble;
    m_value.f64 = value;
    return *this;
}

VariableData& VariableData::SetFloat(float value) {
    Clear();
    m_type = kFloat;
    m_value.f32 = value;
    return *this;
}

VariableData& VariableData::SetString(const char* text) {
    // Duplicate before clearing: the text may be this value's own.
    char* copy = DuplicateText(text);
    Clear();
    if (copy == nullptr) return *this;  // out of memory: stays empty
    m_type = kString;
    m_value.text = copy;
    return *this;
}

// After a false return the value is empty, whatever it held before. With copy false only the
// pointer is kept, so the caller's bytes must outlive this value and any copies made from it.
bool VariableData::SetBinary(const void* data, int length, bool copy) {
    Clear();
    if (data == nullptr) return false;
    // No bytes still makes a binary value, with a null block and length 0, which differs from
    // kEmpty.
    if (length <= 0) {
        m_type = kBinary;
        return true;
    }
    // The serialised form (length + 5 bytes) must stay countable in an int.
    if (length > 0x7FFFFFFF - 5) return false;
    if (copy) {
        auto* bytes = new (std::nothrow) std::uint8_t[static_cast<std::size_t>(length)];
        if (bytes == nullptr) return false;
        std::memcpy(bytes, data, static_cast<std::size_t>(length));
        m_block = bytes;
        m_ownsBlock = true;
    } else {
        m_block = static_cast<const std::uint8_t*>(data);
        m_ownsBlock = false;
    }
    m_type = kBinary;
    m_blockLength = length;
    return true;
}

// Shares the i64 member with kInt64; only the tag tells them apart, so GetInt64 on a time returns
// 0.
bool VariableData::SetTimeFace(TimeFace time) {
    Clear();
    m_type = kTimeFace;
    m_value.i64 = time.GetTime();
    return true;
}

// The getters never convert: a short of 5 read with GetInt gives 0, the same as a stored zero.
// GetString hands out the internal pointer, which stays valid only until the value is changed or
// destroyed.
std::int32_t VariableData::GetInt() const { return m_type == kInt ? m_value.i32 : 0; }
std::int16_t VariableData::GetShort() const { return m_type == kShort ? m_value.i16 : 0; }
std::int64_t VariableData::GetInt64() const { return m_type == kInt64 ? m_value.i64 : 0; }
std::uint8_t VariableData::GetByte() const { return m_type == kByte ? m_value.u8 : 0; }
double VariableData::GetDouble() const { return m_type == kDouble ? m_value.f64 : 0.0; }
float VariableData::GetFloat() const { return m_type == kFloat ? m_value.f32 : 0.0f; }
const char* VariableData::GetString() const { return m_type == kString ? m_value.text : nullptr; }

// Call with a null buffer to learn the length, then again with *size set to the buffer's capacity.
// A buffer that is too small fails and leaves *size as it was.
bool VariableData::GetBinary(void* buffer, int* size) const {
    if (m_type != kBinary || size == nullptr) return false;
    if (buffer == nullptr) {
        *size = m_blockLength;
        return true;
    }
    if (*size < m_blockLength) return false;
    if (m_blockLength > 0) std::memcpy(buffer, m_block, static_cast<std::size_t>(m_blockLength));
    *size = m_blockLength;
    return true;
}

bool VariableData::GetTimeFace(TimeFace& time) const {
    if (m_type != kTimeFace) return false;
    // The held count as it is, also a negative one read from the wire.
    time.m_time = m_value.i64;
    return true;
}

// The caller must have checked that both tags match, because the other value's union is read under
// this value's tag.
int VariableData::CompareSameTag(const VariableData& other) const {
    switch (m_type) {
        case kEmpty:
            return 0;
        case kString: {
            int c = std::strcmp(m_value.text, other.m_value.text);
            // strcmp promises only a sign, while the operators compare with exactly -1 and 1.
            return c < 0 ? -1 : (c > 0 ? 1 : 0);
        }
        case kShort:
            return Order(m_value.i16, other.m_value.i16);
        case kInt:
            return Order(m_value.i32, other.m_value.i32);
        case kInt64:
        case kTimeFace:
            return Order(m_value.i64, other.m_value.i64);
        case kByte:
            return Order(m_value.u8, other.m_value.u8);
        case kDouble:
            return Order(m_value.f64, other.m_value.f64);
        case kFloat:
            return Order(m_value.f32, other.m_value.f32);
        // Binary values land here, so they have no order; operator== compares them itself.
        default:
            return kUnordered;
    }
}

// Values of different types are neither less, equal nor greater: an int 5 and an int64 5 fail all
// five comparisons.
bool VariableData::operator<(const VariableData& other) const {
    return m_type == other.m_type && CompareSameTag(other) == -1;
}

bool VariableData::operator>(const VariableData& other) const {
    return m_type == other.m_type && CompareSameTag(other) == 1;
}

bool VariableData::operator<=(const VariableData& other) const {
    if (m_type != other.m_type) return false;
    int c = CompareSameTag(other);
    return c == -1 || c == 0;
}

bool VariableData::operator>=(const VariableData& other) const {
    if (m_type != other.m_type) return false;
    int c = CompareSameTag(other);
    // Testing c >= 0 would wrongly accept the unordered result 2, for example with a NaN.
    return c == 1 || c == 0;
}

bool VariableData::operator==(const VariableData& other) const {
    if (m_type != other.m_type) return false;
    if (m_type == kBinary) {
        // Blocks are equal by content; a block without bytes (null pointer) equals nothing.
        return m_blockLength == other.m_blockLength && m_block != nullptr &&
               other.m_block != nullptr &&
               (m_blockLength == 0 ||
                std::memcmp(m_block, other.m_block, static_cast<std::size_t>(m_blockLength)) == 0);
    }
    return CompareSameTag(other) == 0;
}

int VariableData::GetSerializedSize() const {
    switch (m_type) {
        case kString:
            // Text plus the tag byte and the closing NUL: "abc" takes 5 bytes.
            return static_cast<int>(std::strlen(m_value.text)) + 2;
        case kShort:
            return 3;
        case kInt:
        case kFloat:
            return 5;
        case kInt64:
        case kDouble:
        case kTimeFace:
            return 9;
        case kByte:
            return 2;
        case kBinary:
            // Tag, four length bytes, then the data: a 3-byte block takes 8.
            return m_blockLength + 5;
        default:
            return 1;
    }
}

// With a null buffer it stores the needed size and returns null, so that call is judged by *size
// and not by the result. A short buffer also returns null but leaves *size unchanged.
char* VariableData::Serialize(char* buffer, int* size) const {
    if (size == nullptr) return nullptr;
    const int needed = GetSerializedSize();
    if (buffer == nullptr) {
        *size = needed;
        return nullptr;
    }
    if (*size < needed) return nullptr;
    buffer[0] = static_cast<char>(m_type & 0xFF);
    char* out = buffer + 1;
    switch (m_type) {
        case kString:
            std::memcpy(out, m_value.text, static_cast<std::size_t>(needed - 1));  // with its NUL
            break;
        case kShort:
            PutLe(out, BitsOf(m_value.i16), 2);
            break;
        case kInt:
            PutLe(out, BitsOf(m_value.i32), 4);
            break;
        case kInt64:
        case kTimeFace:
            PutLe(out, BitsOf(m_value.i64), 8);
            break;
        case kByte:
            out[0] = static_cast<char>(m_value.u8);
            break;
        case kDouble:
            PutLe(out, BitsOf(m_value.f64), 8);
            break;
        case kFloat:
            PutLe(out, BitsOf(m_value.f32), 4);
            break;
        case kBinary:
            PutLe(out, BitsOf(m_blockLength), 4);
            if (m_blockLength > 0)
                std::memcpy(out + 4, m_block, static_cast<std::size_t>(m_blockLength));
            break;
        default:
            break;
    }
    *size = needed;
    return buffer;
}

// A null buffer leaves the value untouched; any other failure leaves it empty. Bytes after the
// decoded value are ignored.
bool VariableData::Deserialize(const char* buffer, int length) {
    if (buffer == nullptr) return false;
    Clear();
    if (length < 1) return false;
    // Read as unsigned so that a tag byte of 0x80 or more does not turn negative.
    const int tag = static_cast<unsigned char>(buffer[0]);
    const char* in = buffer + 1;
    const int avail = length - 1;
    auto need = [avail](int bytes) { return avail >= bytes; };
    switch (tag) {
        case kEmpty:
            return true;
        case kString: {
            // The text must end inside the given length.
            if (avail < 1 || std::memchr(in, 0, static_cast<std::size_t>(avail)) == nullptr)
                return false;
            char* copy = strdup(in);
            if (copy == nullptr) return false;
            m_value.text = copy;
            break;
        }
        case kShort:
            if (!need(2)) return false;
            m_value.i16 = FromBits<std::int16_t>(GetLe(in, 2));
            break;
        case kInt:
            if (!need(4)) return false;
            m_value.i32 = FromBits<std::int32_t>(GetLe(in, 4));
            break;
        case kFloat:
            if (!need(4)) return false;
            m_value.f32 = FromBits<float>(GetLe(in, 4));
            break;
        case kInt64:
        case kTimeFace:
            if (!need(8)) return false;
            m_value.i64 = FromBits<std::int64_t>(GetLe(in, 8));
            break;
        case kDouble:
            if (!need(8)) return false;
            m_value.f64 = FromBits<double>(GetLe(in, 8));
            break;
        case kByte:
            if (!need(1)) return false;
            m_value.u8 = static_cast<std::uint8_t>(in[0]);
            break;
        case kBinary: {
            if (!need(4)) return false;
            const std::int32_t n = FromBits<std::int32_t>(GetLe(in, 4));
            // Subtracting 4 from avail cannot go below zero after need(4), whereas adding 4 to a
            // huge n could overflow. With avail 10 and n 7, 6 < 7 refuses the block.
            if (n < 0 || avail - 4 < n) return false;
            // Even for n of 0 this gives a non-null pointer, so an empty block read here can
            // compare equal to another one.
            auto* bytes = new (std::nothrow) std::uint8_t[static_cast<std::size_t>(n)];
            if (bytes == nullptr) return false;
            if (n > 0) std::memcpy(bytes, in + 4, static_cast<std::size_t>(n));
            m_block = bytes;
            m_blockLength = n;
            m_ownsBlock = true;
            break;
        }
        default:
            return false;
    }
    // Set last, so that every earlier return leaves the kEmpty tag from Clear in place.
    m_type = tag;
    return true;
}

}  // namespace vorn
