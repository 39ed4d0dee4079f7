// The list exports: workbook layouts, the padded, fixed-width and tabbed text forms, the file
// names they propose, and where a finished workbook goes.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>

#include "console/controls/chart_list_export.h"
#include "console/controls/excel_column_name.h"
#include "console/controls/excel_delivery.h"
#include "console/controls/list_export.h"
#include "console/controls/safe_file_name.h"
#include "console/core/handed_text.h"
#include "console/core/view_event_bus.h"
#include "controls_fixture.h"
#include "outside_office/excel_book.h"
#include "outside_office/excel_export.h"
#include "platform/image_codecs.h"
#include "skin/controls/ds_list_ctrl.h"
#include "testing/env_guard.h"
#include "testing/temp_folder.h"

namespace {

// A list given as tables: headers {text, width}, rows of cells; "#n" is an image cell of index n.
class TableSource : public ListExportSource {
public:
    std::vector<std::pair<std::string, int>> headers;
    std::vector<std::vector<std::string>> rows;
    int HeaderCount() const override { return static_cast<int>(headers.size()); }
    std::string HeaderText(int c) const override { return headers[c].first; }
    int HeaderWidth(int c) const override { return headers[c].second; }
    int RowCount() const override { return static_cast<int>(rows.size()); }
    // An image cell has the text "icon", so an export that asks only for texts shows that word,
    // while one that asks for ImageIndex shows the number. The expected outputs below tell the two
    // kinds apart by this.
    std::string CellText(int r, int c) const override {
        const std::string& cell = rows[r][c];
        return IsImageCell(r, c) ? "icon" : cell;
    }
    bool IsImageCell(int r, int c) const override { return rows[r][c].rfind("#", 0) == 0; }
    // Valid only where IsImageCell is true: "#7" gives 7, while a cell without digits after its
    // first character makes std::stoi throw.
    int ImageIndex(int r, int c) const override { return std::stoi(rows[r][c].substr(1)); }
    std::vector<std::int64_t> colours;  // per row; missing: none
    // The 64-bit result keeps -1 free to mean no colour: an opaque colour such as 0xFF112233 stays
    // positive, where 32 signed bits would make it negative. The colour table may be shorter than
    // the rows.
    std::int64_t RowColour(int r) const override {
        return r < static_cast<int>(colours.size()) ? colours[r] : -1;
    }
};

// Binary mode keeps each \r\n as written. A file that cannot be opened reads as an empty string,
// so tests that care whether a file exists ask the file system.
std::string ReadFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// The values of a filled "sheet1" as {row, column} -> text.
std::map<std::pair<int, int>, std::string> SheetValues(office::ExcelExport& book) {
    std::map<std::pair<int, int>, std::string> values;
    // Empty cells are left out, so a cell that was cleared and one that was never set look alike
    // to the comparisons.
    for (const auto& [key, cell] : book.Item("sheet1")->Cells())
        if (!cell.text.empty()) values[key] = cell.text;
    return values;
}

TEST(ExcelColumnNames, GeneralBase26) {
    // Column letters count in base 26 without a zero digit, so the cases sit on the carries: 26 is
    // Z and 27 is AA, 702 (26*26 + 26) is ZZ and 703 is AAA, and 18278 (26 + 676 + 17576) is the
    // last name of three letters.
    const struct {
        int column, row;
        const char* name;
    } cases[] = {{1, 1, "A1"},   {26, 3, "Z3"},   {27, 10, "AA10"}, {52, 2, "AZ2"},
                 {53, 2, "BA2"}, {702, 7, "ZZ7"}, {703, 7, "AAA7"}, {18278, 1, "ZZZ1"}};
    for (const auto& c : cases) EXPECT_EQ(ExcelColumnName(c.column, c.row), c.name) << c.column;
}

TEST(SafeFileNames, EveryPathCharacterBecomesAHyphen) {
    // Each replaced character gives its own hyphen, so the six after "z" become six. An empty text
    // and ".." cannot name a file and become a single hyphen, while leading dots before other text
    // stay. The bytes of multi-byte characters pass through unchanged.
    const struct {
        const char* text;
        const char* name;
    } cases[] = {{"a/b:c", "a-b-c"},
                 {"x\\y*z?\"'<>|", "x-y-z------"},
                 {"tab\there", "tab-here"},
                 {"..", "-"},
                 {"", "-"},
                 {"...hidden", "...hidden"},
                 {"\xe7\x9b\x91\xe6\xb5\x8b", "\xe7\x9b\x91\xe6\xb5\x8b"}};
    for (const auto& c : cases) EXPECT_EQ(MakeSafeFileName(c.text), c.name) << c.text;
    // The extension is added to the cleaned name, so its dot survives.
    EXPECT_EQ(ProposedTextFileName("a/b:c"), "a-b-c.txt");
}

TEST(ListSheets, TitleHeadersRowsAndIconNumbersFromTheSecondColumn) {
    TableSource list;
    list.headers = {{"Name", 90}, {"State", 40}};
    list.rows = {{"#7", "#3"}, {"b", "ok"}};
    office::ExcelExport book;
    // This cell is missing from the expected map, so the fill has to empty the sheet before it
    // writes.
    book.Item("sheet1")->SetCell(9, 9, "left over");
    FillListSheet(book, "Alerts", list, nullptr, 0);
    // The title is in row 1, the headers in row 2 and the data from row 3. Both cells of the first
    // data row are images, yet only the second column gives its number: "#7" in column 1 becomes
    // "icon", "#3" in column 2 becomes "3".
    const std::map<std::pair<int, int>, std::string> expected = {
        {{1, 1}, "Alerts"}, {{2, 1}, "Name"}, {{2, 2}, "State"}, {{3, 1}, "icon"},
        {{3, 2}, "3"},      {{4, 1}, "b"},    {{4, 2}, "ok"}};
    EXPECT_EQ(SheetValues(book), expected);
}

TEST(ListSheets, StatisticRowZeroSkippedAndTwoListsStacked) {
    TableSource totals;
    totals.headers = {{"Type", 60}, {"Count", 60}};
    totals.rows = {{"all", "9"}, {"up", "5"}, {"down", "4"}};
    office::ExcelExport statistic;
    // The last argument is the first list row to write. With 1 the "all" row is dropped, so "up"
    // lands in sheet row 3, "down" in row 4, and row 5 stays empty.
    FillListSheet(statistic, "States", totals, nullptr, 1);
    auto values = SheetValues(statistic);
    // make_pair keeps the comma inside parentheses; a braced key within [] would be split into two
    // macro arguments. The absent cell is checked with count, because [] would insert it.
    EXPECT_EQ(values[std::make_pair(3, 1)], "up");
    EXPECT_EQ(values[std::make_pair(4, 2)], "4");
    EXPECT_EQ(values.count({5, 1}), 0u);

    TableSource first, second;
    first.headers = {{"User", 60}};
    first.rows = {{"u1"}, {"u2"}, {"u3"}};
    second.headers = {{"Group", 60}, {"Note", 60}};
    second.rows = {{"g1", "#2"}, {"g2", ""}};
    office::ExcelExport two;
    // The second list follows without a gap or a title of its own: u1 to u3 fill rows 3 to 5, its
    // headers take row 6 and its rows 7 and 8. Its second column turns images into numbers as
    // well.
    FillListSheet(two, "Users", first, &second, 0);
    values = SheetValues(two);
    EXPECT_EQ(values[std::make_pair(5, 1)], "u3");
    EXPECT_EQ(values[std::make_pair(6, 1)], "Group");
    EXPECT_EQ(values[std::make_pair(6, 2)], "Note");
    EXPECT_EQ(values[std::make_pair(7, 2)], "2");
    EXPECT_EQ(values[std::make_pair(8, 1)], "g2");
}

TEST(ListTexts, PaddedFixedWidthAndTabbedLayouts) {
    tarvex_test::TempFolder folder("list-export");
    TableSource list;
    list.headers = {{"Name", 90}, {"St", 40}, {"Note", 12}};
    list.rows = {{"a-very-long-device-name", "#2", "x"}, {"#5", "up", ""}};
    // A column gets one character for every 6 units of header width, rounded down: 90 gives 15, 40
    // gives 6 and 12 gives 2. Longer texts are not cut, so the 23-character name runs straight
    // into the next cell and "Note" overruns its 2. Image cells give their number in the first
    // column too, unlike in the sheets.
    ASSERT_TRUE(WritePaddedText(list, folder.File("padded.txt")));
    EXPECT_EQ(ReadFile(folder.File("padded.txt")),
              "Name           St    Note\r\n"
              "a-very-long-device-name2     x \r\n"
              "5              up      \r\n");

    TableSource totals;
    totals.headers = {{"Type", 60}, {"Count", 60}};
    totals.rows = {{"all", "9"}, {"up", "5"}};
    // This form does not follow the header widths as the padded one does: a width of 60 would give
    // 10 characters there, but the headers are padded to 15 here. Row 0, the totals, is skipped;
    // the name is aligned left and the value right.
    ASSERT_TRUE(WriteFixedWidthText(totals, folder.File("fixed.txt")));
    EXPECT_EQ(ReadFile(folder.File("fixed.txt")),
              "Type           Count          \r\n"
              "up                           5\r\n");
    totals.rows.resize(1);  // the totals row alone: the header line only
    ASSERT_TRUE(WriteFixedWidthText(totals, folder.File("fixed.txt")));
    EXPECT_EQ(ReadFile(folder.File("fixed.txt")), "Type           Count          \r\n");

    // Each cell is followed by a tab, the last one included, so an empty last cell shows as two
    // tabs before the line end. Image cells appear as "icon" and not as numbers.
    ASSERT_TRUE(ExportListToTabbedText(list, folder.File("tabbed.txt")));
    EXPECT_EQ(ReadFile(folder.File("tabbed.txt")),
              "Name\tSt\tNote\t\r\na-very-long-device-name\ticon\tx\t\r\nicon\tup\t\t\r\n");

    // No rows: false, and no file is made.
    list.rows.clear();
    EXPECT_FALSE(WritePaddedText(list, folder.File("empty.txt")));
    EXPECT_FALSE(std::filesystem::exists(folder.File("empty.txt")));
    totals.rows.clear();
    EXPECT_FALSE(WriteFixedWidthText(totals, folder.File("empty.txt")));
    EXPECT_FALSE(std::filesystem::exists(folder.File("empty.txt")));
    // A null list is refused like an empty one.
    EXPECT_FALSE(ExportListToText("t", folder.File("empty.txt"), nullptr));
    EXPECT_FALSE(ExportListToTextFixedWidth(nullptr, "t", folder.File("empty.txt")));
    // The list has a row again, so the refusal here comes from the missing folder and not from an
    // empty list.
    totals.rows = {{"all", "1"}};
    EXPECT_FALSE(WriteFixedWidthText(totals, folder.Path() + "/no/such/folder.txt"));
}

TEST(ChartListSheets, HeaderRowBelowThePicturesNeverDividesByZero) {
    // The results fit whole-number division plus 2, with the row height first cut to a whole
    // number of at least 1. So 13.5 counts as 13, and 300 / 13 is 23, giving 25; 299 / 15 is 19,
    // giving 21. Heights of 0 and 0.4 both count as 1 and give 302.
    const struct {
        double pictures, row;
        int header;
    } cases[] = {{300, 15, 22}, {300, 13.5, 25}, {300, 0, 302}, {300, 0.4, 302},
                 {0, 15, 2},    {450, 15, 32},   {299, 15, 21}};
    for (const auto& c : cases)
        EXPECT_EQ(HeaderRowBelowPictures(c.pictures, c.row), c.header)
            << c.pictures << "/" << c.row;
}

TEST(ChartListSheets, PictureHeadersRowsAndRowColours) {
    tarvex_test::TempFolder folder("chart-export");
    tarvex::DecodedImage image;
    image.width = 4;
    image.height = 3;
    // One value for each of the 4 * 3 pixels; the count has to match the width and height set
    // above.
    image.pixels.assign(12, 0xFF336699);
    ASSERT_EQ(tarvex::SaveImageFile(folder.File("chart.png"), image, tarvex::ImageFormat::Png),
              tarvex::ImageError::None);
    TableSource list;
    list.headers = {{"Time", 60}, {"Value", 60}};
    list.rows = {{"08:00", "#4"}, {"09:00", "7"}};
    // One colour for two rows, so the second row reports none and must keep the default font
    // colour.
    list.colours = {0xFF112233};
    for (const bool colours : {true, false}) {
        office::ExcelExport book;
        FillChartListSheet(book, "CPU", list, folder.File("chart.png"), colours);
        office::ExcelSheet& sheet = *book.Item("sheet1");
        EXPECT_EQ(sheet.Cell(1, 1), "CPU");
        // The header row is 22, the result of 300 units of picture over a row height of 15 in the
        // test above. The data rows follow at 23 and 24.
        EXPECT_EQ(sheet.Cell(22, 2), "Value");
        EXPECT_EQ(sheet.Cell(23, 2), "icon");  // texts only: no image numbers here
        EXPECT_EQ(sheet.Cell(24, 1), "09:00");
        ASSERT_EQ(sheet.Pictures().size(), 1u);
        EXPECT_EQ(sheet.Pictures()[0].left, 3);
        EXPECT_EQ(sheet.Pictures()[0].top, 18);
        // The chart is placed at a fixed 600 by 300, whatever the 4 by 3 pixels of the file.
        EXPECT_EQ(sheet.Pictures()[0].width, 600);
        EXPECT_EQ(sheet.Pictures()[0].height, 300);
        // The sheet stores the colour without its top byte and with red and blue exchanged:
        // 0xFF112233 becomes 0x332211. It covers both cells of the row, and with the switch off it
        // stays at -1, no colour.
        EXPECT_EQ(sheet.FontColour(23, 1), colours ? 0x332211 : -1);
        EXPECT_EQ(sheet.FontColour(23, 2), colours ? 0x332211 : -1);
        EXPECT_EQ(sheet.FontColour(24, 1), -1);
    }
    office::ExcelExport book;
    int width = -1, height = -1;
    EXPECT_TRUE(InsertPictureFile(*book.Item(1), folder.File("chart.png"), 3, 3, width, height));
    // Both results in one number: width 4 and height 3 make 43. The failed call below must set
    // them to 0 and not leave the old 4 and 3.
    EXPECT_EQ(width * 10 + height, 43);
    EXPECT_FALSE(InsertPictureFile(*book.Item(1), "", 3, 3, width, height));
    EXPECT_EQ(width + height, 0);
    folder.Write("not.png", "text");
    EXPECT_FALSE(InsertPictureFile(*book.Item(1), folder.File("not.png"), 3, 3, width, height));
    // The two failed calls added no picture; the one counted is from the first call.
    EXPECT_EQ(book.Item(1)->Pictures().size(), 1u);
}

class ExcelDeliveryTest : public controls_test::ControlsTest {
protected:
    void SetUp() override {
        ControlsTest::SetUp();
        InitViewEventBus();
        RegisterViewWindow(1, parent.m_hWnd);
        ExcelDeliveryHooks hooks;
        // tm_year counts from 1900 and tm_mon from 0, so 11 is December. With tm_isdst at -1,
        // mktime works out daylight saving itself; the time is local, which is why the digits in
        // the expected file name hold in any zone.
        hooks.now = [] {
            std::tm when{};
            when.tm_year = 2026 - 1900;
            when.tm_mon = 11;
            when.tm_mday = 19;
            when.tm_hour = 8;
            when.tm_min = 5;
            when.tm_sec = 9;
            when.tm_isdst = -1;
            return std::mktime(&when);
        };
        // The hook holds this fixture's address while it is installed globally, so TearDown must
        // put the saved hooks back before the fixture dies.
        hooks.open = [this](const std::string& path) { opened.push_back(path); };
        saved_ = SetExcelDeliveryHooks(hooks);
    }
    void TearDown() override {
        // Pumping first brings in messages still queued, so their texts are in the record when the
        // loop runs. The receiver owns a handed text and has to free it, and here the test window
        // is the receiver.
        display->PumpUntilIdle();
        for (const auto& seen : parent.Of(2170))
            FreeHandedText(reinterpret_cast<char*>(seen.lParam));
        RegisterViewWindow(1, nullptr);
        SetExcelDeliveryHooks(saved_);
        ControlsTest::TearDown();
    }
    std::vector<std::string> opened;
    ExcelDeliveryHooks saved_;
    tarvex_test::TempFolder home{"delivery"};
};

TEST_F(ExcelDeliveryTest, BookWrittenOpenedAndItsPathShown) {
    // The delivery folder is found through HOME, so this sends the workbook into the temporary
    // folder. The test makes no Documents folder there; the delivery has to create the path.
    tarvex_test::EnvGuard homeGuard("HOME", home.Path());
    office::ExcelExport book;
    book.Item("sheet1")->SetCell(1, 1, "title");
    std::string path;
    ASSERT_TRUE(DeliverExcelBook(book, "Ping: a/b", &path));
    // The title is cleaned like other file names, so the colon and slash become hyphens and the
    // space stays. A hyphen and the 14 digits of the fixed clock follow.
    EXPECT_EQ(path, home.Path() + "/Documents/Tarvex/Ping- a-b-20261219080509.xlsx");
    ASSERT_EQ(opened, std::vector<std::string>{path});
    // The path message is queued, so it reaches the window only when the display is pumped. Its
    // mark in wParam tells the receiver that lParam is a text it must free, which TearDown does.
    display->PumpUntilIdle();
    const auto status = parent.Of(2170);
    ASSERT_EQ(status.size(), 1u);
    EXPECT_EQ(status[0].wParam, kHandedTextMark);
    EXPECT_STREQ(reinterpret_cast<const char*>(status[0].lParam), path.c_str());
    office::ExcelBook reader;
    ASSERT_EQ(reader.Open(path), 1);
    // The sheet was filled as "sheet1" and is selected as "Sheet1": the lookup does not depend on
    // case.
    ASSERT_EQ(reader.SelectSheet("Sheet1"), 1);
    std::string text;
    reader.GetCellValue(text, 1, 1);
    EXPECT_EQ(text, "title");
}

TEST_F(ExcelDeliveryTest, FolderThatCannotBeWrittenFails) {
    // A plain file in the folder's place blocks its creation even for a user whom permission bits
    // would not stop.
    const std::string blocked = home.Write("Documents", "a file where the folder should be");
    tarvex_test::EnvGuard homeGuard("HOME", home.Path());
    office::ExcelExport book;
    EXPECT_FALSE(DeliverExcelBook(book, "sheet1"));
    EXPECT_TRUE(opened.empty());
    // Pumped before the check, since a message still in the queue would otherwise go unseen.
    display->PumpUntilIdle();
    EXPECT_TRUE(parent.Of(2170).empty());
}

// The real list: header texts and widths, marked cells and their image numbers, as the
// exports read them.
TEST_F(ExcelDeliveryTest, SkinnedListReadThroughItsServices) {
    CDSListCtrl list;
    ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE, CRect(10, 10, 400, 200), &parent, 40));
    list.InsertColumn(0, "Device", LVCFMT_LEFT, 90);
    list.InsertColumn(1, "State", LVCFMT_LEFT, 36);
    list.InsertItem(0, "router");
    // The cell has both the text "down" and image 3. Once it is marked, the exports below show "3"
    // for it and not the text.
    list.SetItemMasked(0, 1, LVIF_IMAGE | LVIF_TEXT, "down", 3, 0, 0, 0);
    list.MarkCell(0, 1, TRUE);
    list.InsertItem(1, "switch");
    list.SetItemText(1, 1, "up");
    list.SetItemColor(1, 0xFF112233);
    display->PumpUntilIdle();
    EXPECT_EQ(DSListExportSource(list).RowColour(1), 0xFF112233);
    tarvex_test::TempFolder folder("list-export");
    ASSERT_TRUE(ExportListToText("Devices", folder.File("l.txt"), &list));
    // The widths follow the padded form: 90 gives 15 characters and 36 gives 6.
    EXPECT_EQ(ReadFile(folder.File("l.txt")),
              "Device         State \r\nrouter         3     \r\nswitch         up    \r\n");
    tarvex_test::EnvGuard homeGuard("HOME", home.Path());
    ExportListToExcel("Devices", list);
    // ExportListToExcel is given no place to return the path, so the test learns it from the open
    // hook.
    ASSERT_EQ(opened.size(), 1u);
    office::ExcelBook reader;
    ASSERT_EQ(reader.Open(opened[0]), 1);
    ASSERT_EQ(reader.SelectSheet("sheet1"), 1);
    std::string a1, b3, b4;
    reader.GetCellValue(a1, 1, 1);
    // GetCellValue takes the column before the row, the reverse of SetCell and Cell: 2, 3 is cell
    // B3.
    reader.GetCellValue(b3, 2, 3);
    reader.GetCellValue(b4, 2, 4);
    EXPECT_EQ(a1 + "|" + b3 + "|" + b4, "Devices|3|up");
    list.DestroyWindow();
}

}  // namespace

namespace {

class ExportTextsTest : public controls_test::ControlsTest {};

// The tab-separated export asks for its file: the proposed name, the written file and its
// notice; nothing at all after a cancel or when the file cannot be made.
TEST_F(ExportTextsTest, TheTextFileExportAsksForItsFileAndSaysWhenDone) {
    tarvex_test::TempFolder folder("list-text-file");
    TableSource list;
    list.headers = {{"Port", 40}, {"Peer", 40}};
    list.rows = {{"1", "core"}, {"#3", ""}};
    const struct {
        const char* name;
        std::string answer;  // empty: cancelled
        bool written;
    } cases[] = {
        {"chosen", folder.File("ports.txt"), true},
        {"cancelled", "", false},
        {"cannot be made", folder.File("no/such/ports.txt"), false},
    };
    for (const auto& c : cases) {
        std::vector<std::string> proposed, told;
        TextFileExportHooks hooks;
        // The return value says whether a file was chosen; the path goes back through the second
        // argument.
        hooks.chooseFile = [&](const std::string& name, std::string& path) {
            proposed.push_back(name);
            path = c.answer;
            return !c.answer.empty();
        };
        hooks.notice = [&](const std::string& text) { told.push_back(text); };
        // The previous hooks are put back right after the export, because these lambdas refer to
        // variables that end with the round.
        const TextFileExportHooks before = SetTextFileExportHooks(hooks);
        // Removes the file an earlier round wrote; otherwise the cancelled round would find it and
        // seem to have exported.
        std::filesystem::remove(folder.File("ports.txt"));
        ExportSourceToTextFile("Ports of a/b:c", list);
        SetTextFileExportHooks(before);
        // The name is proposed once in all three rounds, as the question comes before anything can
        // fail. The notice is held back until the file is written.
        EXPECT_EQ(proposed, std::vector<std::string>{"Ports of a-b-c.txt"}) << c.name;
        EXPECT_EQ(told, c.written ? std::vector<std::string>{host_.LoadText(33265)}
                                  : std::vector<std::string>{})
            << c.name;
        EXPECT_EQ(std::filesystem::exists(folder.File("ports.txt")), c.written) << c.name;
        if (c.written) {
            EXPECT_EQ(ReadFile(c.answer), "Port\tPeer\t\r\n1\tcore\t\r\nicon\t\t\r\n");
        }
    }
}

// Any writer behind the same dialog step: it gets the chosen path, and only its success is told.
TEST_F(ExportTextsTest, AnyWriterRunsOnTheChosenFileAndOnlyItsSuccessIsTold) {
    tarvex_test::TempFolder folder("list-text-writer");
    TableSource list;
    list.headers = {{"Monitor", 40}, {"Value", 40}};
    list.rows = {{"total", ""}, {"Cpu", "12"}};
    const struct {
        const char* name;
        bool cancelled;
        bool writes;
    } cases[] = {
        {"written", false, true}, {"writer fails", false, false}, {"cancelled", true, true}};
    for (const auto& c : cases) {
        std::vector<std::string> told, written;
        TextFileExportHooks hooks;
        // The cancelled round still fills in a path, so the false return alone has to stop the
        // export.
        hooks.chooseFile = [&](const std::string&, std::string& path) {
            path = folder.File("values.txt");
            return !c.cancelled;
        };
        hooks.notice = [&](const std::string& text) { told.push_back(text); };
        const TextFileExportHooks before = SetTextFileExportHooks(hooks);
        // The writer is recorded before it decides, so a failing writer is seen to have run while
        // a cancelled dialog must leave the record empty. The writes flag is tested first, so the
        // failing round makes no file.
        ExportToChosenTextFile("Values", [&](const std::string& path) {
            written.push_back(path);
            return c.writes && WriteFixedWidthText(list, path);
        });
        SetTextFileExportHooks(before);
        EXPECT_EQ(written, c.cancelled ? std::vector<std::string>{}
                                       : std::vector<std::string>{folder.File("values.txt")})
            << c.name;
        EXPECT_EQ(told.size(), c.writes && !c.cancelled ? 1u : 0u) << c.name;
        EXPECT_EQ(std::filesystem::exists(folder.File("values.txt")), c.writes && !c.cancelled)
            << c.name;
        std::filesystem::remove(folder.File("values.txt"));
    }
}

TEST_F(ExportTextsTest, EveryExportTextExistsInBothLanguages) {
    for (int id :
         {33264, 33265, 34799, 33841, 33057, 34353, 33306, 34175, 33671, 33950, 33440, 33538,
          34448, 33301, 33945, 34576, 32800, 32799, 33808, 120,   33539, 33460, 34080, 33946,
          32801, 34079, 33536, 34078, 33795, 33944, 33794, 33796, 61288, 61289, 61290, 61950}) {
        // Each text is loaded under both languages and the two must differ, which also catches an
        // entry that falls back to the other language. A text meant to read the same in both
        // cannot join this list.
        UseLanguage(1033);
        const std::string english = host_.LoadText(id);
        UseLanguage(2052);
        const std::string chinese = host_.LoadText(id);
        EXPECT_FALSE(english.empty()) << id;
        EXPECT_FALSE(chinese.empty()) << id;
        EXPECT_NE(english, chinese) << id;
    }
}

}  // namespace
