// Sub-tree images: a key with its properties and all keys below it, as written by the export
// and read by the import (also images that the data server produced).
//
// Header, 2068 bytes (int32 little-endian):
//   0 header size 2068, 4 format tag 0x00080304, 8 1, 12 key path text (2048 bytes, NUL-ended),
//   2060 body length, 2064 checksum of the body
// Records in pre-order, 20-byte header: size 20, flags, property list length P, sequence
// number, parent's sequence number; then the name and its NUL, then the property list
// {int32 P, int32 count, count x (int32 L, L bytes of a property record)}.
// Record flags: 0x01 exported key, 0x02 first child, 0x04 no sub-keys, 0x08 first of its level,
// 0x10 last sibling, 0x20 later sibling, 0x40 end record (a bare header).
#pragma once

#include <cstdint>
#include <string>

#include "api/key_ops.h"

namespace arb {

constexpr int32_t kImageHeaderSize = 2068;
constexpr uint32_t kImageFormatTag = 0x00080304;
constexpr int kImageKeyPathSize = 2048;
constexpr int64_t kScratchRegionSize = 209715200;  // 0x0C800000

// Bitwise complement of the 32-bit sum of the little-endian words; a trailing 1..3 bytes add
// their first byte once per trailing byte.
uint32_t ImageChecksum(const uint8_t* data, size_t length);

// The key path text of an image for a key handle's main key and path.
std::string ImageKeyPath(const std::string& mainKeyName, const std::string& keyPath, bool dotted);

int WriteImage(CommonTree* tree, int64_t node, const std::string& keyPathText, uint8_t* region,
               int64_t& length);
int ReadImage(CommonTree* tree, const uint8_t* data, int64_t length, bool asNew);

// The two exports differ only in how the scratch region is named.
int ExportSubTree(KeyHandle& key, const std::string& outputPath, bool overwrite, bool singleName);
int ImportSubTree(CommonTree* tree, const std::string& inputPath, bool asNew);

}  // namespace arb
