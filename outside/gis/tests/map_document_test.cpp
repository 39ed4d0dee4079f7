// The map document: what is written reads back; truncated, hostile and damaged files are
// refused with their reason and never crash or allocate what the file only claims.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "gis/map_document.h"
#include "gis_test_maps.h"
#include "testing/test_paths.h"

namespace {

using gis::MapDocumentError;

TEST(GisMapDocumentTest, WhatIsWrittenReadsBack) {
    const gis::MapDocument doc = gis_test::TwoRegionDocument();
    const std::vector<std::uint8_t> bytes = gis::WriteMapDocument(doc);
    gis::MapDocument back;
    ASSERT_EQ(gis::ReadMapDocument(bytes, &back), MapDocumentError::None);
    // Exact comparison is right here: coordinates are stored as their 64-bit patterns and nothing
    // is rounded on the way.
    EXPECT_EQ(back.bounds.minX, 90);
    EXPECT_EQ(back.bounds.maxY, 50);
    ASSERT_EQ(back.layers.size(), 2u);
    EXPECT_EQ(back.layers[1]->Name(), "Regions");
    ASSERT_EQ(back.layers[1]->Features().size(), 2u);
    const gis::Feature& east = back.layers[1]->Features()[1];
    EXPECT_EQ(east.name, "East");
    ASSERT_EQ(east.rings.size(), 1u);
    // The square's closing point, equal to its first, is stored and read back like the other four.
    EXPECT_EQ(east.rings[0].size(), 5u);
    // The fixture gives no box for a feature, so 110 and 120 must have been worked out from the
    // ring's points. The layer's box, checked below, spans both halves and starts at 100.
    EXPECT_EQ(east.bounds.minX, 110);
    EXPECT_EQ(east.bounds.maxX, 120);
    ASSERT_TRUE(back.layers[1]->Bounds());
    EXPECT_EQ(back.layers[1]->Bounds()->minX, 100);
}

// Offsets of the fixed head: magic 0, version 4, box 8..39, layer count 40, first layer name
// length 44, its name "Land" 46, feature count 50, feature name length 54, "Land" 56, ring count
// 60, point count 64, first point 68.
void PutU32(std::vector<std::uint8_t>& b, std::size_t at, std::uint32_t v) {
    // Low byte first, whatever the machine's own order: 65 becomes the bytes 65, 0, 0, 0. It
    // overwrites in place, so four bytes must exist from `at` on.
    for (int i = 0; i < 4; ++i)
        b[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(v >> (8 * i));
}
void PutF64(std::vector<std::uint8_t>& b, std::size_t at, double v) {
    // Copies the number's bit pattern without converting it, so NaN and infinity reach the file as
    // they are.
    const auto bits = std::bit_cast<std::uint64_t>(v);
    for (int i = 0; i < 8; ++i)
        b[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(bits >> (8 * i));
}

TEST(GisMapDocumentTest, DamagedFilesAreRefusedWithTheirReason) {
    // Written once and copied for each case, so the damages do not add up.
    const std::vector<std::uint8_t> good = gis::WriteMapDocument(gis_test::TwoRegionDocument());
    struct Case {
        const char* name;
        // Changes the bytes in place, mostly at one of the offsets listed above; the last case
        // appends a byte instead.
        std::function<void(std::vector<std::uint8_t>&)> damage;
        MapDocumentError want;
    };
    // Each row damages one thing and leaves the rest valid, so the reason returned must come from
    // that change. Offset 76 is the first point's latitude, 8 bytes after its longitude at 68, and
    // 91 is beyond the pole. Offset 8 is the box's west edge, and 131 lies beyond its east edge of
    // 130. Unknown flag bits at byte 6 are refused like an unknown version.
    const Case cases[] = {
        {"magic", [](auto& b) { b[0] = 'X'; }, MapDocumentError::NotADocument},
        {"version", [](auto& b) { b[4] = 2; }, MapDocumentError::UnknownVersion},
        {"reserved flags", [](auto& b) { b[6] = 1; }, MapDocumentError::UnknownVersion},
        {"layer count huge", [](auto& b) { PutU32(b, 40, 0xFFFFFFFFu); },
         MapDocumentError::BadCount},
        {"layer count 65", [](auto& b) { PutU32(b, 40, 65); }, MapDocumentError::BadCount},
        {"layer name beyond the limit",
         [](auto& b) {
             // The name's length takes two bytes, so both are set to give 65535. The expected
             // reason is a bad count, not a truncated file.
             b[44] = 0xFF;
             b[45] = 0xFF;
         },
         MapDocumentError::BadCount},
        {"feature count huge", [](auto& b) { PutU32(b, 50, 0x7FFFFFFFu); },
         MapDocumentError::BadCount},
        {"ring count huge", [](auto& b) { PutU32(b, 60, 0x40000000u); },
         MapDocumentError::BadCount},
        {"point count huge", [](auto& b) { PutU32(b, 64, 0xFFFFFFF0u); },
         MapDocumentError::BadCount},
        {"two points", [](auto& b) { PutU32(b, 64, 2); }, MapDocumentError::BadCount},
        {"point not finite", [](auto& b) { PutF64(b, 68, std::nan("")); },
         MapDocumentError::BadValue},
        {"point off the globe", [](auto& b) { PutF64(b, 76, 91); }, MapDocumentError::BadValue},
        {"box infinite", [](auto& b) { PutF64(b, 8, -INFINITY); }, MapDocumentError::BadValue},
        {"box inverted", [](auto& b) { PutF64(b, 8, 131); }, MapDocumentError::BadValue},
        {"a byte after the end", [](auto& b) { b.push_back(0); }, MapDocumentError::BadValue},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::uint8_t> bytes = good;
        c.damage(bytes);
        gis::MapDocument doc;
        // 42 does not occur as an edge in the document, whose box starts at 90, so the reader
        // writing its result before finding the damage would be noticed.
        doc.bounds.minX = 42;
        EXPECT_EQ(gis::ReadMapDocument(bytes, &doc), c.want);
        EXPECT_EQ(doc.bounds.minX, 42);  // the output is left alone
        EXPECT_TRUE(doc.layers.empty());
    }
    // Cut anywhere, the file is truncated (or, cut inside a count, a count beyond what is left).
    for (std::size_t size = 0; size < good.size(); ++size) {
        gis::MapDocument doc;
        // A view of the first `size` bytes without a copy; `good` has to stay unchanged while it
        // is read.
        const auto error = gis::ReadMapDocument(std::span(good.data(), size), &doc);
        EXPECT_TRUE(error == MapDocumentError::Truncated || error == MapDocumentError::BadCount)
            << "cut at " << size;
    }
}

TEST(GisMapDocumentTest, FilesLoadOrAreUnreadable) {
    const std::string folder = tarvex_test::BuildPath("artefacts/outside-gis/documents");
    // Unlike TestFolder, this keeps what is already in the folder, so the test removes its own
    // file at the end.
    std::filesystem::create_directories(folder);
    const std::string path = folder + "/two.gmd";
    ASSERT_TRUE(gis::SaveMapDocument(path, gis_test::TwoRegionDocument()));
    gis::MapDocument doc;
    EXPECT_EQ(gis::LoadMapDocument(path, &doc), MapDocumentError::None);
    EXPECT_EQ(doc.layers.size(), 2u);
    EXPECT_EQ(gis::LoadMapDocument(folder + "/missing.gmd", &doc), MapDocumentError::Unreadable);
    // A folder exists as a path but cannot be read as a file, and gives the same reason as a
    // missing one.
    EXPECT_EQ(gis::LoadMapDocument(folder, &doc), MapDocumentError::Unreadable);
    // Byte 30 is inside the box at 8 to 39, before the first count, so the one possible reason is
    // a truncated file.
    std::filesystem::resize_file(path, 30);
    EXPECT_EQ(gis::LoadMapDocument(path, &doc), MapDocumentError::Truncated);
    std::filesystem::remove(path);
}

}  // namespace
