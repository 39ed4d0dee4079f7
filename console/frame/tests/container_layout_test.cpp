// The layout file's reader on its own: what it takes from well-formed files, and how counts,
// rectangles and short files that would make it read beyond the data are kept in bounds.
#include <gtest/gtest.h>

#include <climits>
#include <span>
#include <string>

#include "console/frame/container_layout.h"
#include "container_layout_writer.h"

namespace {

using namespace layout_test;

// Each test describes a layout as a LayoutFile, turns it into bytes with WriteLayout, sometimes
// damages those bytes, and checks what ReadContainerLayout makes of them. The sizes used below
// follow from the format: a head of 5 bytes, 60 bytes for a container with its first view, 28 for
// each further view, and one marker byte at the end. The counts in a file are claims that the
// reader reports unchanged, while the records it returns are those whose bytes are really there.
std::span<const std::uint8_t> Bytes(const std::string& s) {
    return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}

// Callers pass temporary strings that are gone when this returns, so the layout must hold its own
// data and not point into the bytes.
ContainerLayout Read(const std::string& bytes) { return ReadContainerLayout(Bytes(bytes)); }

// The view ids of one container in file order, so that a single comparison checks both their
// number and their order.
std::vector<int> Codes(const LayoutContainerRecord& c) {
    std::vector<int> codes;
    for (const auto& v : c.views) codes.push_back(v.viewId);
    return codes;
}

// Only the final byte decides: a file of just the marker passes, one that starts with it and ends
// in zero does not. The explicit length 6 keeps the zero bytes, at which a plain literal would
// end.
TEST(ContainerLayoutTest, MarkerIsTheLastByteOnly) {
    const struct {
        std::string bytes;
        bool valid;
    } cases[] = {
        {"", false},
        {"\xFC", true},
        {std::string("\x01\x00\x00\x00\x00\xFC", 6), true},
        {std::string("\x01\x00\x00\x00\x00\xFB", 6), false},
        {std::string("\xFC\x00\x00\x00\x00\x00", 6), false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(HasLayoutMarker(Bytes(c.bytes)), c.valid) << c.bytes.size();
}

// The values differ from field to field, the unused ones included, so a reader that is off by one
// field would show.
TEST(ContainerLayoutTest, ReadsEveryRecordInFileOrder) {
    LayoutFile file;
    file.header = 0x7E;
    file.containers = {
        Container({View(4, {1, 2, 3, 4}, 1), View(3, {5, 6, 7, 8})}, {9, 10, 11, 12}),
        Container({View(14)}, {100, 200, 300, 400}, 1)};
    file.containers[0].unused[0] = 77;
    file.containers[1].views[0].unused = 88;
    const ContainerLayout layout = Read(WriteLayout(file));
    EXPECT_FALSE(layout.truncated);
    EXPECT_EQ(layout.header, 0x7E);
    EXPECT_EQ(layout.declaredCount, 2);
    ASSERT_EQ(layout.containers.size(), 2u);
    EXPECT_EQ(Codes(layout.containers[0]), (std::vector<int>{4, 3}));
    EXPECT_EQ(layout.containers[0].views[0].active, 1);
    EXPECT_EQ(layout.containers[0].views[1].active, 0);
    EXPECT_EQ(layout.containers[0].views[1].rect.bottom, 8);
    EXPECT_EQ(layout.containers[0].rect.left, 9);
    EXPECT_EQ(layout.containers[0].unused[0], 77);
    EXPECT_EQ(layout.containers[0].floating, 0);
    EXPECT_EQ(Codes(layout.containers[1]), (std::vector<int>{14}));
    EXPECT_EQ(layout.containers[1].floating, 1);
    EXPECT_EQ(layout.containers[1].rect.right, 300);
    EXPECT_EQ(layout.containers[1].views[0].unused, 88);
}

// A container always carries its first view, whatever its count says, so its record takes 60 bytes
// even for 0 or a negative count. Skipping the view would make the second container start 28 bytes
// too early. The count itself is reported as written.
TEST(ContainerLayoutTest, ViewCountOfOneOrLessStillReadsTheFirstView) {
    for (int m : {1, 0, -1, INT_MIN}) {
        LayoutFile file;
        // The second container follows the first view record directly.
        file.containers = {ContainerWithCount(m, {View(4, {1, 1, 2, 2}, 1)}),
                           Container({View(3), View(5)})};
        const ContainerLayout layout = Read(WriteLayout(file));
        EXPECT_FALSE(layout.truncated) << m;
        ASSERT_EQ(layout.containers.size(), 2u) << m;
        EXPECT_EQ(layout.containers[0].viewCount, m);
        EXPECT_EQ(Codes(layout.containers[0]), (std::vector<int>{4})) << m;
        EXPECT_EQ(Codes(layout.containers[1]), (std::vector<int>{3, 5})) << m;
    }
}

// Reading stops at the first record that no longer fits, and truncated tells that the file
// promised more. A negative container count reads as none and is not a truncation, and bytes left
// over after the last promised record are ignored.
TEST(ContainerLayoutTest, CountsAreBoundedByTheBytesLeft) {
    const struct {
        const char* name;
        int n;
        int m;
        std::size_t records;
        std::size_t padding;
        std::size_t wantContainers;
        std::size_t wantViews;
        bool truncated;
    } cases[] = {
        {"no containers", 0, 1, 0, 0, 0, 0, false},
        {"negative N", -3, 1, 1, 0, 0, 0, false},
        {"N of 2^31-1, one record", INT_MAX, 1, 1, 0, 1, 1, true},
        {"N of 2^31-1, no record", INT_MAX, 1, 0, 0, 0, 0, true},
        {"N one beyond the records", 2, 1, 1, 0, 1, 1, true},
        {"padding shorter than a record", 2, 1, 1, 59, 1, 1, true},
        {"M of 2^31-1", 1, INT_MAX, 1, 0, 1, 1, true},
        {"M beyond, room for two more views", 1, 10, 1, 56, 1, 3, true},
        {"padding after the last record", 1, 1, 1, 200, 1, 1, false},
    };
    for (const auto& c : cases) {
        LayoutFile file;
        for (std::size_t i = 0; i < c.records; ++i)
            file.containers.push_back(ContainerWithCount(c.m, {View(3 + static_cast<int>(i))}));
        file.declaredCount = c.n;
        // Makes the writer use the declared count; otherwise it writes the number of containers it
        // was given.
        file.countGiven = true;
        file.padding = c.padding;
        const ContainerLayout layout = Read(WriteLayout(file));
        EXPECT_EQ(layout.declaredCount, c.n) << c.name;
        EXPECT_EQ(layout.truncated, c.truncated) << c.name;
        ASSERT_EQ(layout.containers.size(), c.wantContainers) << c.name;
        if (c.wantContainers > 0) {
            EXPECT_EQ(layout.containers[0].views.size(), c.wantViews) << c.name;
        }
    }
}

// A container is kept once its first view is whole, and loses only the later views that were cut.
// With 60 + 10 bytes of the second container left, it stays with one view; with 30 it is dropped
// and the first container, with its two views, is the last.
TEST(ContainerLayoutTest, FileCutInsideARecordKeepsOnlyWholeRecords) {
    LayoutFile file;
    file.containers = {Container({View(4), View(3)}), Container({View(14), View(15)})};
    const std::string whole = WriteLayout(file);
    // Cut inside the second container's second view, inside its first view, inside the first
    // container's first view, and inside the head.
    const struct {
        std::size_t keep;
        std::size_t containers;
        std::size_t viewsOfLast;
    } cases[] = {
        {5 + 88 + 60 + 10, 2, 1},
        {5 + 88 + 30, 1, 2},
        {5 + 40, 0, 0},
        {3, 0, 0},
    };
    for (const auto& c : cases) {
        std::string cut = whole.substr(0, c.keep);
        // The cut took the marker away, so it is put back and the file still ends as a layout file
        // does.
        cut.push_back(static_cast<char>(kLayoutMarker));
        const ContainerLayout layout = Read(cut);
        EXPECT_TRUE(layout.truncated) << c.keep;
        ASSERT_EQ(layout.containers.size(), c.containers) << c.keep;
        if (c.containers > 0) {
            EXPECT_EQ(layout.containers.back().views.size(), c.viewsOfLast);
        }
    }
}

// The file has 5 + 60 + 1 bytes. With one byte taken out before the marker, 59 are left for the
// record, and counting the marker would make 60 and produce a false container.
TEST(ContainerLayoutTest, MarkerIsNeverReadAsData) {
    LayoutFile file;
    file.containers = {Container({View(4)})};
    std::string bytes = WriteLayout(file);
    // Without its last rectangle byte the record would be whole only if the marker counted.
    bytes.erase(bytes.size() - 2, 1);
    const ContainerLayout layout = Read(bytes);
    EXPECT_TRUE(layout.truncated);
    EXPECT_TRUE(layout.containers.empty());
}

// Each edge is brought into 0 to 32767 on its own: -5 becomes 0, 40000 becomes 32767, and 32767
// itself stays. Edges are not put in order, so the placement keeps a top of 32767 above a bottom
// of 100, and users of the rectangle cannot rely on top being the smaller.
TEST(ContainerLayoutTest, RectanglesAreKeptWithinTheScreenRange) {
    LayoutFile file;
    file.containers = {
        Container({View(4, {-5, INT_MIN, 40000, INT_MAX})}, {-1, 32767, 32768, 100})};
    const ContainerLayout layout = Read(WriteLayout(file));
    ASSERT_EQ(layout.containers.size(), 1u);
    const RECT& view = layout.containers[0].views[0].rect;
    EXPECT_EQ(view.left, 0);
    EXPECT_EQ(view.top, 0);
    EXPECT_EQ(view.right, 32767);
    EXPECT_EQ(view.bottom, 32767);
    const RECT& placement = layout.containers[0].rect;
    EXPECT_EQ(placement.left, 0);
    EXPECT_EQ(placement.top, 32767);
    EXPECT_EQ(placement.right, 32767);
    EXPECT_EQ(placement.bottom, 100);
}

}  // namespace
