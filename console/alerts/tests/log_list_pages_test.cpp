/*
 * Checks the helper functions behind the log list pages: page counting, progress steps, column
 * headers and cell scaling, clipboard text and export names. They are plain functions that share
 * no state, so each test feeds a table of inputs and compares the results, and the tests can run
 * in any order.
 */
#include "console/alerts/log_list_pages.h"

#include <gtest/gtest.h>

#include "console/data/return.h"
#include "console/data/value_conversion.h"

namespace {

// Pages are rounded up, with a minimum of one: 500 records fill one page, 501 need a second, and
// an empty log still has page 1.
TEST(LogListPages, PagesOfFiveHundredAndTheShowablePages) {
    struct Case {
        std::size_t records;
        int pages;
    } const cases[] = {{0, 1}, {1, 1}, {500, 1}, {501, 2}, {1000, 2}, {1001, 3}, {100000, 200}};
    for (const Case& c : cases) EXPECT_EQ(alerts::LogPageCount(c.records), c.pages) << c.records;

    // Page numbers start at 1 and end at the page count for the same number of records. Page 2 is
    // refused for 500 records and allowed for 501, while page 1 is shown even with none.
    struct Show {
        int page;
        std::size_t records;
        bool shown;
    } const shows[] = {{1, 0, true},     {1, 1000, true},   {2, 1000, true}, {0, 1000, false},
                       {3, 1000, false}, {-1, 1000, false}, {2, 500, false}, {2, 501, true}};
    for (const Show& s : shows)
        EXPECT_EQ(alerts::IsShowableLogPage(s.page, s.records), s.shown)
            << "page " << s.page << " of " << s.records;
}

// Progress is reported only at certain record counts and is empty at the others, such as 0 and 25;
// count 26 gives the first value, 15. Steps of 5 up to 95 make (95 - 15) / 5 + 1 = 17 values, and
// a longer log adds no more.
TEST(LogListPages, ProgressSendsAtMostSeventeenStepsFrom15To95) {
    std::vector<int> values;
    for (std::size_t count = 1; count <= 2000; ++count)
        if (auto value = alerts::LogProgressAt(count)) values.push_back(*value);
    ASSERT_EQ(values.size(), 17u);
    EXPECT_EQ(values.front(), 15);
    EXPECT_EQ(values.back(), 95);
    for (std::size_t i = 1; i < values.size(); ++i) EXPECT_EQ(values[i], values[i - 1] + 5);
    EXPECT_FALSE(alerts::LogProgressAt(0));
    EXPECT_FALSE(alerts::LogProgressAt(25));
    EXPECT_EQ(alerts::LogProgressAt(26), 15);
}

CReturn Definition(const char* label, const char* unit, const char* type, double scale,
                   bool multiply) {
    CReturn definition;
    definition.m_strLabel = label;
    definition.m_strUnit = unit;
    definition.m_strDataType = type;
    definition.m_dScale = scale;
    definition.m_bMultiply = multiply ? 1 : 0;
    return definition;
}

TEST(LogListPages, ColumnHeadersAndScaledCells) {
    EXPECT_EQ(alerts::LogColumnHeader(Definition("Traffic", "KB", "2", 1, false)), "Traffic(KB)");
    EXPECT_EQ(alerts::LogColumnHeader(Definition("Source", "", "text", 1, false)), "Source");

    // Types "2" and "3" are scaled and shown with two decimals: 2048 / 1024 gives "2.00" and 1.5 *
    // 8 gives "12.00". A scale of 0 leaves 7.25 as it is instead of dividing by it, and text that
    // is no number counts as 0. Types "text" and "4" pass through unscaled.
    struct Cell {
        const char* type;
        double scale;
        bool multiply;
        vorn::VariableData value;
        const char* shown;
    } const cells[] = {
        {"2", 1024, false, vorn::VariableData(2048), "2.00"},
        {"3", 8, true, vorn::VariableData("1.5"), "12.00"},
        {"2", 0, false, vorn::VariableData(7.25), "7.25"},
        {"text", 1024, false, vorn::VariableData("2048"), "2048"},
        {"4", 10, true, vorn::VariableData(5), "5"},
        {"2", 10, true, vorn::VariableData("n/a"), "0.00"},
    };
    for (const Cell& c : cells) {
        vorn::VariableData shown =
            alerts::LogCellValue(Definition("x", "", c.type, c.scale, c.multiply), c.value);
        EXPECT_EQ(VariableDataToString(shown), c.shown) << c.type << " " << c.scale;
    }
}

// The tab ends a cell rather than separating two, so the last cell has one too and an empty cell
// still keeps its column.
TEST(LogListPages, ClipboardTextEndsCellsWithTabsAndRowsWithCrLf) {
    EXPECT_EQ(alerts::LogRowsClipboardText({}), "");
    EXPECT_EQ(alerts::LogRowsClipboardText({{"a", "b"}, {"", "c"}}), "a\tb\t\r\n\tc\t\r\n");
}

// The id becomes a folder name, so it must not lead out of the export folder: separators of both
// kinds, a drive colon, "." and ".." and an empty id give no folder. Dots inside a name, as in
// "1.SD.4", are fine.
TEST(LogListPages, ExportPictureFolderIsOnePlainComponent) {
    struct Case {
        const char* id;
        bool kept;
    } const cases[] = {{"1.SD.4", true}, {"12", true},
                       {"", false},      {".", false},
                       {"..", false},    {"../etc", false},
                       {"a/b", false},   {"a\\b", false},
                       {"C:", false},    {"..\\..\\Windows", false}};
    for (const Case& c : cases)
        EXPECT_EQ(alerts::LogExportPictureFolder(c.id).has_value(), c.kept) << c.id;
}

// Each reserved character, the single quote included, becomes one "-", so the length is kept;
// spaces stay.
TEST(LogListPages, TextExportNameReplacesReservedCharacters) {
    EXPECT_EQ(alerts::LogTextExportName("core\\sw/1:a*b?c\"d'e<f>g|h"),
              "core-sw-1-a-b-c-d-e-f-g-h.txt");
    EXPECT_EQ(alerts::LogTextExportName("Router A"), "Router A.txt");
}

}  // namespace
