#include "console/core/notice_records.h"

#include <cstring>

void InitCTEvent(CTEvent& event) {
    event.idLow = -1;
    event.idHigh = -1;
    std::memset(event.text, 0, sizeof event.text);
    std::memset(event.objectKey, 0, sizeof event.objectKey);
    event.kind = -1;
}

void ClientUpdateRecord::Init() {
    WriteInt(0, 1);
    std::memset(bytes_.data() + kKeyOffset, 0, kKeySize);
    WriteInt(kOperationOffset, 4);
    std::memset(bytes_.data() + kSenderOffset, 0, kSenderSize);
    WriteInt(kSpareOffset, 0);
    std::memset(bytes_.data() + kBodyOffset, 0, kBodySize);
}

void ClientUpdateRecord::CopyFrom(const void* block, std::size_t length) {
    if (block == nullptr) return;
    std::memcpy(bytes_.data(), block, length < kSize ? length : kSize);
    // Another console's block may fill a text area to its end: a NUL ends every text field, so
    // whoever reads the area as a C string stops inside it.
    bytes_[kKeyOffset + kKeySize - 1] = 0;
    bytes_[kSenderOffset + kSenderSize - 1] = 0;
    bytes_[kBodyOffset + kBodySize - 1] = 0;
}

std::int32_t ClientUpdateRecord::ReadInt(std::size_t offset) const {
    const std::uint8_t* p = bytes_.data() + offset;
    return static_cast<std::int32_t>(
        static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
        static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24);
}

void ClientUpdateRecord::WriteInt(std::size_t offset, std::int32_t value) {
    auto u = static_cast<std::uint32_t>(value);
    for (int i = 0; i < 4; ++i) bytes_[offset + i] = static_cast<std::uint8_t>(u >> (8 * i));
}

std::string ClientUpdateRecord::ReadText(std::size_t offset, std::size_t size) const {
    const char* p = reinterpret_cast<const char*>(bytes_.data() + offset);
    std::size_t n = 0;
    while (n < size && p[n] != '\0') ++n;
    return std::string(p, n);
}

void ClientUpdateRecord::WriteText(std::size_t offset, std::size_t size, const std::string& text) {
    std::memset(bytes_.data() + offset, 0, size);
    std::memcpy(bytes_.data() + offset, text.data(), text.size() < size ? text.size() : size - 1);
}

void SetRecordText(TextQuadRecord& record, const std::string& text) { record.text1 = text; }
