// A chart font as the maps store it: the 32-byte font description record of "FontDesc" and
// "LineFontDesc", little-endian, written and read field by field. The face travels apart (the
// map font's face is always "Tahoma"; the line font's is "LineFontName").
//
//   offset 0  4 bytes  record size, always 32
//   offset 4  4 bytes  in-memory face reference: written 0, ignored on read
//   offset 8  8 bytes  height in 1/10000 points, signed (65000 = 6.5 points)
//   offset 16 2 bytes  weight (400 normal)
//   offset 18 2 bytes  character set (1 default)
//   offset 20 4 bytes  italic, 24 underline, 28 strikethrough (0/1 each)
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

struct CMapFont {
    static constexpr std::size_t kRecordSize = 32;
    static constexpr std::size_t kFaceBytes = 32;

    std::string face;
    std::int64_t height = 0;
    std::uint16_t weight = 0;
    std::uint16_t charset = 0;
    std::uint32_t italic = 0;
    std::uint32_t underline = 0;
    std::uint32_t strikethrough = 0;

    // The map font's start: "Tahoma", 6.5 points, weight 400, character set 1.
    static CMapFont Tahoma();

    // The stored record.
    std::array<std::uint8_t, kRecordSize> ToRecord() const;
    std::string ToRecordBytes() const;
    // Copies a stored record over the fields (the face is left alone). A record longer than 32
    // bytes is refused (false, nothing changed) unless `takeFirst32` is set, when its first 32
    // bytes count; a shorter one overwrites only the fields it holds whole.
    bool ReadRecord(const std::string& bytes, bool takeFirst32);

    // The face as stored in "LineFontName" (a text that fitted a 32-byte buffer with its zero):
    // at most 31 bytes of it, cut at a character boundary of UTF-8 text.
    static std::string FaceToStored(const std::string& face);
    // The face of a stored "LineFontName": up to its first zero byte.
    static std::string FaceFromStored(const std::string& stored);

    bool operator==(const CMapFont& other) const = default;
};
