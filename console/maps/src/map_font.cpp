#include "console/maps/map_font.h"

namespace {

void PutLe(std::uint8_t* at, std::uint64_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) at[i] = static_cast<std::uint8_t>(value >> (8 * i));
}

std::uint64_t GetLe(const std::uint8_t* at, int bytes) {
    std::uint64_t value = 0;
    for (int i = 0; i < bytes; ++i) value |= std::uint64_t(at[i]) << (8 * i);
    return value;
}

}  // namespace

CMapFont CMapFont::Tahoma() {
    CMapFont font;
    font.face = "Tahoma";
    font.height = 65000;
    font.weight = 400;
    font.charset = 1;
    return font;
}

std::array<std::uint8_t, CMapFont::kRecordSize> CMapFont::ToRecord() const {
    std::array<std::uint8_t, kRecordSize> record{};
    PutLe(&record[0], kRecordSize, 4);
    PutLe(&record[8], static_cast<std::uint64_t>(height), 8);
    PutLe(&record[16], weight, 2);
    PutLe(&record[18], charset, 2);
    PutLe(&record[20], italic, 4);
    PutLe(&record[24], underline, 4);
    PutLe(&record[28], strikethrough, 4);
    return record;
}

std::string CMapFont::ToRecordBytes() const {
    const auto record = ToRecord();
    return std::string(reinterpret_cast<const char*>(record.data()), record.size());
}

bool CMapFont::ReadRecord(const std::string& bytes, bool takeFirst32) {
    if (bytes.size() > kRecordSize && !takeFirst32) return false;
    const std::size_t size = bytes.size() < kRecordSize ? bytes.size() : kRecordSize;
    const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.data());
    if (size >= 16) height = static_cast<std::int64_t>(GetLe(data + 8, 8));
    if (size >= 18) weight = static_cast<std::uint16_t>(GetLe(data + 16, 2));
    if (size >= 20) charset = static_cast<std::uint16_t>(GetLe(data + 18, 2));
    if (size >= 24) italic = static_cast<std::uint32_t>(GetLe(data + 20, 4));
    if (size >= 28) underline = static_cast<std::uint32_t>(GetLe(data + 24, 4));
    if (size >= 32) strikethrough = static_cast<std::uint32_t>(GetLe(data + 28, 4));
    return true;
}

std::string CMapFont::FaceToStored(const std::string& face) {
    std::size_t length = face.size() < kFaceBytes - 1 ? face.size() : kFaceBytes - 1;
    // Never cut inside a multi-byte character.
    while (length > 0 && length < face.size() &&
           (static_cast<unsigned char>(face[length]) & 0xC0) == 0x80)
        --length;
    return face.substr(0, length);
}

std::string CMapFont::FaceFromStored(const std::string& stored) {
    return stored.substr(0, stored.find('\0'));
}
