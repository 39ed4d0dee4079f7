// The lists' cell arena: blocks cut in order from chunks, given back and handed out again by
// size, large blocks from the heap, rows of cells living in it through growth and moves, and
// everything freed at once.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "skin/controls/ds_list_cell.h"
#include "skin/controls/ds_list_cell_arena.h"

namespace {

bool Aligned(const void* p) { return reinterpret_cast<std::uintptr_t>(p) % 16 == 0; }

TEST(ListCellArenaTest, BlocksAreDistinctAlignedAndWritableWholeAcrossManyChunks) {
    DSListCellArena arena;
    // Sizes of rows of 1 to 12 cells, enough of them to need chunks well past 2 MiB.
    std::vector<std::pair<char*, std::size_t>> blocks;
    for (int i = 0; i < 60000; ++i) {
        const std::size_t bytes = sizeof(DSListCell) * (1 + i % 12);
        auto* block = static_cast<char*>(arena.Allocate(bytes));
        ASSERT_NE(block, nullptr);
        ASSERT_TRUE(Aligned(block)) << i;
        std::memset(block, i & 0xFF, bytes);
        blocks.emplace_back(block, bytes);
    }
    EXPECT_GT(arena.ChunkCount(), 3u);
    EXPECT_GT(arena.ReservedBytes(), 2u * 1024 * 1024);
    // No block overlaps another: each still holds its own byte throughout.
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        const auto [block, bytes] = blocks[i];
        for (std::size_t b = 0; b < bytes; b += 7)
            ASSERT_EQ(static_cast<unsigned char>(block[b]), i & 0xFF) << i << " at " << b;
    }
    arena.Release();
    EXPECT_EQ(arena.ChunkCount(), 0u);
    EXPECT_EQ(arena.ReservedBytes(), 0u);
}

TEST(ListCellArenaTest, GivenBackBlocksAreHandedOutAgainOnlyForTheirSize) {
    DSListCellArena arena;
    void* a = arena.Allocate(480);
    void* b = arena.Allocate(480);
    void* small = arena.Allocate(48);
    arena.Deallocate(a, 480);
    arena.Deallocate(small, 48);
    // Another size never takes a freed block of a different one.
    void* other = arena.Allocate(96);
    EXPECT_NE(other, a);
    EXPECT_NE(other, small);
    // The same size takes the freed one first, and a fresh cut once they are used up.
    EXPECT_EQ(arena.Allocate(480), a);
    void* fresh = arena.Allocate(480);
    EXPECT_NE(fresh, a);
    EXPECT_NE(fresh, b);
    EXPECT_EQ(arena.Allocate(48), small);
    const std::size_t chunks = arena.ChunkCount();
    // Giving back and taking again does not grow the arena.
    for (int i = 0; i < 1000; ++i) {
        arena.Deallocate(fresh, 480);
        fresh = arena.Allocate(480);
    }
    EXPECT_EQ(arena.ChunkCount(), chunks);
}

TEST(ListCellArenaTest, BlocksFreedOnTheWayToReleaseAreNotKeptAndReleaseEndsThat) {
    DSListCellArena arena;
    void* a = arena.Allocate(64);
    void* b = arena.Allocate(64);
    arena.DiscardFreedBlocks();
    arena.Deallocate(a, 64);
    arena.Deallocate(b, 64);
    void* next = arena.Allocate(64);
    EXPECT_NE(next, a);
    EXPECT_NE(next, b);
    arena.Deallocate(next, 64);
    arena.Release();
    EXPECT_EQ(arena.ChunkCount(), 0u);
    // After the release blocks given back are handed out again.
    void* c = arena.Allocate(64);
    arena.Deallocate(c, 64);
    EXPECT_EQ(arena.Allocate(64), c);
}

TEST(ListCellArenaTest, LargeBlocksComeFromTheHeapAndNeverFromAChunk) {
    DSListCellArena arena;
    const std::size_t large = DSListCellArena::kLargestBlock + 1;
    auto* block = static_cast<char*>(arena.Allocate(large));
    std::memset(block, 1, large);
    EXPECT_EQ(arena.ChunkCount(), 0u);
    arena.Deallocate(block, large);  // back to the heap: a sanitizer would see a wrong free
    arena.Allocate(DSListCellArena::kLargestBlock);
    EXPECT_EQ(arena.ChunkCount(), 1u);
}

TEST(ListCellArenaTest, RowsInTheArenaKeepTheirCellsThroughGrowthMovesAndSwaps) {
    DSListCellArena arena;
    std::vector<DSListRow> rows;
    for (int r = 0; r < 300; ++r) {
        rows.push_back(MakeListRow(4, 0xFF000000u + r, 0xFFFFFFFF, &arena));
        rows.back()[0].SetText(("row " + std::to_string(r)).c_str());
        rows.back()[3].SetText(std::string(40, static_cast<char>('a' + r % 26)).c_str());
        rows.back()[1].SetSortValue(vorn::VariableData(r));
        rows.back()[0].state = static_cast<UINT>(r);
        EXPECT_EQ(rows.back().get_allocator().Arena(), &arena);
    }
    // A column inserted in front of every row moves its cells into a bigger block.
    for (DSListRow& row : rows) row.emplace(row.begin(), 1u, 2u);
    // Rows change places, as a sort and a swap move them.
    std::swap(rows[0], rows[299]);
    DSListRow moved = std::move(rows[10]);
    rows[10] = std::move(rows[20]);
    rows[20] = std::move(moved);
    auto expect = [&](const DSListRow& row, int r) {
        ASSERT_EQ(row.size(), 5u);
        EXPECT_EQ(std::string(row[1].Text()), "row " + std::to_string(r));
        EXPECT_EQ(std::string(row[4].Text()), std::string(40, static_cast<char>('a' + r % 26)));
        ASSERT_TRUE(row[2].HasSortValue());
        EXPECT_EQ(row[2].SortValue(), vorn::VariableData(r));
        EXPECT_EQ(row[1].state, static_cast<UINT>(r));
        EXPECT_EQ(row[1].TextColour(), 0xFF000000u + r);
    };
    for (int r = 0; r < 300; ++r) {
        SCOPED_TRACE(r);
        const int at = r == 0 ? 299 : r == 299 ? 0 : r == 10 ? 20 : r == 20 ? 10 : r;
        expect(rows[at], r);
    }
    // Rows erased in the middle give their blocks back; new rows of that size reuse them.
    const std::size_t reserved = arena.ReservedBytes();
    const std::size_t capacity = rows[150].capacity();
    std::set<const DSListCell*> freed;
    for (int r = 100; r < 200; ++r) freed.insert(rows[static_cast<std::size_t>(r)].data());
    rows.erase(rows.begin() + 100, rows.begin() + 200);
    for (int r = 0; r < 100; ++r) {
        DSListRow row{DSListCellAllocator<DSListCell>(&arena)};
        row.reserve(capacity);
        EXPECT_EQ(freed.count(row.data()), 1u) << r;
        rows.push_back(std::move(row));
    }
    EXPECT_EQ(arena.ReservedBytes(), reserved);
    rows.clear();
    arena.Release();
}

}  // namespace
