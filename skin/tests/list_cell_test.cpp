// The lists' cell store: texts inside the cell and in blocks of their own, the full attribute
// record made on first need from what the cell kept inline, lone sort values, and moves.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "skin/controls/ds_list_cell.h"

namespace {

// The lengths run through one cell in sequence, so each SetText also has to replace what the
// previous length left behind, whether that was inline or in a block.
TEST(ListCellTest, TextsOfEveryLengthReadBackWhole) {
    DSListCell cell(1, 2);
    EXPECT_STREQ(cell.Text(), "");
    EXPECT_FALSE(cell.HasText());
    // Around the 15 bytes that fit inside, and back from a block to inside again.
    for (std::size_t n : {0u, 1u, 14u, 15u, 16u, 17u, 300u, 15u, 3u, 0u}) {
        SCOPED_TRACE(n);
        // The letter follows from the length, so neighbouring texts differ in content too: 15
        // gives 'p', 16 gives 'q' and 300 gives 'o' (300 % 26 is 14). Leftovers of the previous
        // text would show.
        const std::string text(n, static_cast<char>('a' + n % 26));
        cell.SetText(text.c_str());
        EXPECT_EQ(std::string(cell.Text()), text);
        // An empty string counts as no text, the same as a cell that was never given one.
        EXPECT_EQ(cell.HasText(), n != 0);
    }
    // A null pointer is accepted as empty text, and Text() still returns a string that can be
    // read.
    cell.SetText(nullptr);
    EXPECT_STREQ(cell.Text(), "");
}

TEST(ListCellTest, TheRecordStartsFromTheInlineValuesAndThenHoldsThem) {
    DSListCell cell(0xFF010203, 0xFF040506);
    cell.SetImageIndex(-1);
    cell.SetSortValue(vorn::VariableData(7));
    EXPECT_EQ(cell.Attributes().m_nCheck, -1);  // the shared defaults
    EXPECT_TRUE(cell.Enabled());
    ASSERT_TRUE(cell.HasSortValue());
    EXPECT_EQ(cell.SortValue(), vorn::VariableData(7));

    // The reference is held to the end of the test, so the later writes through the cell must
    // change this same record in place.
    DSListItemData& record = cell.Data();
    EXPECT_EQ(record.m_clrText, 0xFF010203u);
    EXPECT_EQ(record.m_clrBack, 0xFF040506u);
    EXPECT_EQ(record.m_nImage, -1);
    ASSERT_EQ(record.m_values.size(), 1u);
    EXPECT_EQ(record.m_values[0], vorn::VariableData(7));
    EXPECT_EQ(&cell.Data(), &record);  // made once

    // Writes through the record and through the cell meet.
    record.m_bEnabled = 0;
    // 1 differs from the default of -1 seen above, so Check() can only return it by reading the
    // record.
    record.m_nCheck = 1;
    cell.SetColours(0xFF111111, 0xFF222222);
    EXPECT_FALSE(cell.Enabled());
    EXPECT_EQ(cell.Check(), 1);
    EXPECT_EQ(record.m_clrText, 0xFF111111u);
    EXPECT_EQ(cell.BackColour(), 0xFF222222u);
    // Adding appends, so the values are now 7 and 9. Setting, as below, drops both and leaves the
    // new one alone.
    cell.AddSortValue(vorn::VariableData(9));
    EXPECT_EQ(record.m_values.size(), 2u);
    cell.SetSortValue(vorn::VariableData("t"));
    ASSERT_EQ(record.m_values.size(), 1u);
    EXPECT_EQ(cell.SortValue(), vorn::VariableData("t"));
}

// On a cell without a value, adding acts like setting. The values go from 1 to 2 by replacement,
// then to 2 and 3 in that order.
TEST(ListCellTest, ALoneValueBecomesTheRecordsFirstWhenASecondIsAdded) {
    DSListCell cell(0, 0);
    EXPECT_FALSE(cell.HasSortValue());
    cell.AddSortValue(vorn::VariableData(1));
    cell.SetSortValue(vorn::VariableData(2));  // replaces the lone value
    cell.AddSortValue(vorn::VariableData(3));
    ASSERT_EQ(cell.Data().m_values.size(), 2u);
    EXPECT_EQ(cell.Data().m_values[0], vorn::VariableData(2));
    EXPECT_EQ(cell.Data().m_values[1], vorn::VariableData(3));
}

TEST(ListCellTest, LoneSortValuesOfEveryKindReadBackFromTheArenaOrTheHeap) {
    const std::string longText(300, 'v');
    const unsigned char bytes[] = {1, 2, 3};
    vorn::VariableData block;
    block.SetBinary(bytes, 3, true);
    vorn::VariableData time;
    time.SetTimeFace(vorn::TimeFace(std::int64_t{86400}));
    struct Case {
        const char* name;
        vorn::VariableData value;
        bool inRecord;  // kinds only the full record keeps
    } cases[] = {
        {"empty", vorn::VariableData(), false},
        {"empty text", vorn::VariableData(""), false},
        {"short text", vorn::VariableData("abc"), false},
        {"long text", vorn::VariableData(longText.c_str()), false},
        {"16-bit", vorn::VariableData(static_cast<short>(-7)), false},
        {"32-bit", vorn::VariableData(-123456), false},
        {"64-bit", vorn::VariableData(std::int64_t{1} << 40), false},
        {"double", vorn::VariableData(2.5), false},
        {"float", vorn::VariableData(0.25f), false},
        {"byte", vorn::VariableData().SetByte(200), false},
        {"block", block, true},
        {"time", time, true},
    };
    for (bool useArena : {false, true}) {
        // Declared outside the cell loop so that it outlives the cells whose values lie in it, and
        // new for each pass so that the final check counts this pass alone.
        DSListCellArena arena;
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (useArena ? " in the arena" : " on the heap"));
            DSListCell cell(1, 2);
            cell.SetSortValue(vorn::VariableData(99), useArena ? &arena : nullptr);
            cell.SetSortValue(c.value, useArena ? &arena : nullptr);  // replaces the first
            // Holds for the empty value too: a cell set to an empty VariableData has a sort value,
            // unlike one never set.
            ASSERT_TRUE(cell.HasSortValue());
            EXPECT_EQ(cell.SortValue().GetType(), c.value.GetType());
            EXPECT_EQ(cell.SortValue(), c.value);
            // Attributes() does not fold a lone value into a record, so its list stays empty here
            // until Data() is called on the moved cell.
            EXPECT_EQ(cell.Attributes().m_values.size(), c.inRecord ? 1u : 0u);
            // A moved cell takes its value along; the record made later starts from it.
            DSListCell moved(std::move(cell));
            EXPECT_FALSE(cell.HasSortValue());
            EXPECT_EQ(moved.SortValue(), c.value);
            ASSERT_EQ(moved.Data().m_values.size(), 1u);
            EXPECT_EQ(moved.Data().m_values[0], c.value);
        }
        // The cells are gone by now, but the arena keeps its chunks when blocks are given back, so
        // the reserved size still tells whether it was used.
        EXPECT_EQ(arena.ReservedBytes() > 0, useArena) << "lone values take arena blocks";
    }
}

TEST(ListCellTest, MovedCellsTakeEverythingAndLeaveEmptyOnes) {
    std::vector<DSListCell> row;
    for (int i = 0; i < 3; ++i) {
        row.emplace_back(0xFF000000u + i, 0);
        // Texts of 0, 20 and 40 characters: the last two are too long for the inline space, so
        // their blocks have to change hands in a move.
        row.back().SetText(std::string(i * 20, 'x').c_str());
        if (i == 1) row.back().Data().m_strTipText = "tip";
        if (i == 2) row.back().SetSortValue(vorn::VariableData(i));
        row.back().state = i;
    }
    // Growing the block moves every cell; inserting in front moves them again.
    row.reserve(64);
    // From here each original cell sits one index higher: the one with the tip is row[2], the one
    // with the sort value row[3].
    row.insert(row.begin(), DSListCell(5, 6));
    ASSERT_EQ(row.size(), 4u);
    EXPECT_STREQ(row[0].Text(), "");
    EXPECT_EQ(std::string(row[2].Text()), std::string(20, 'x'));
    EXPECT_EQ(row[2].Attributes().m_strTipText, "tip");
    EXPECT_EQ(row[3].SortValue(), vorn::VariableData(2));
    EXPECT_EQ(row[3].state, 2u);
    EXPECT_EQ(row[3].TextColour(), 0xFF000002u);

    DSListCell taken(std::move(row[2]));
    EXPECT_EQ(taken.Attributes().m_strTipText, "tip");
    // The moved-from cell stays in the row, so it must still be readable, with empty text and the
    // default attributes.
    EXPECT_STREQ(row[2].Text(), "");
    EXPECT_EQ(row[2].Attributes().m_strTipText, "");
    // The target still holds its own long text and sort value 2. Assignment has to drop them, not
    // merge them with what arrives.
    row[3] = std::move(taken);
    EXPECT_EQ(row[3].Attributes().m_strTipText, "tip");
    EXPECT_FALSE(row[3].HasSortValue());
}

}  // namespace
