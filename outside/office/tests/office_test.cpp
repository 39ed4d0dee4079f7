/*
 * Checks the workbook writer, the workbook reader and the document tables against files on disk.
 * Books written here are read back by ExcelBook or by Python libraries, and files made by those
 * libraries are read and changed here, so an error shared by our own reader and writer does not go
 * unnoticed. Small hand-made packages from ZipOf cover input that such libraries would not write.
 * Tests that depend on the process code page set it through CodePageGuard, and each test that
 * needs files has its own temporary folder.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>
#include <string>
#include <vector>

#include "office_oracle.h"
#include "office_package.h"
#include "office_xml.h"
#include "outside_office/excel_book.h"
#include "outside_office/excel_export.h"
#include "outside_office/word_document.h"
#include "outside_zip/zip_archive.h"
#include "platform/codepage.h"
#include "testing/temp_folder.h"

namespace {

using office::ExcelBook;
using office::ExcelExport;
using office::ExcelSheet;
using office_test::RunOracle;

// A 1x1 PNG picture.
const std::string kPng(
    "\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\0\x01\0\0\0\x01\x08\x06\0\0\0\x1f\x15\xc4\x89\0\0\0\r"
    "IDATx\x9c"
    "c\xf8\xff\xff?\0\x05\xfe\x02\xfe\xa7\x35\x81\x84\0\0\0\0IEND\xae\x42\x60\x82",
    67);

// The code page of the process for one test.
class CodePageGuard {
public:
    // The old page is stored in the initializer list, before the body replaces it.
    explicit CodePageGuard(UINT page) : m_old(tarvex::ansi_code_page()) {
        tarvex::set_ansi_code_page(page);
    }
    // Runs on every way out of the scope, also when an ASSERT returns early, so the next test
    // starts with the page it expects.
    ~CodePageGuard() { tarvex::set_ansi_code_page(m_old); }

private:
    UINT m_old;
};

// Binary mode keeps the bytes as they are for comparison. A file that cannot be opened gives an
// empty string.
std::string FileBytes(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
}

// Builds a package in memory with the entry names exactly as given, which allows names such as
// "../evil.xml".
std::string ZipOf(const std::vector<std::pair<std::string, std::string>>& parts) {
    CZipMemFile memory;
    CZipArchive archive;
    archive.Open(memory, CZipArchive::zipCreate);
    for (const auto& [name, bytes] : parts) {
        CZipMemFile part(bytes.data(), bytes.size());
        archive.AddNewFile(part, name.c_str(), 6);
    }
    // The directory of a zip archive follows its entries, so the archive is closed before the
    // bytes are taken.
    archive.Close();
    return std::string(reinterpret_cast<const char*>(memory.GetData()), memory.GetLength());
}

// Letters count without a zero: 26 is Z, 27 is AA, and 702 = 26 * 26 + 26 is ZZ, so 703 starts the
// three-letter names. Columns below 1 have no letters.
TEST(OfficeNames, ColumnLettersAndCellNames) {
    const struct {
        int column;
        const char* letters;
    } cases[] = {{1, "A"},    {26, "Z"},    {27, "AA"},     {52, "AZ"}, {53, "BA"},
                 {702, "ZZ"}, {703, "AAA"}, {18278, "ZZZ"}, {0, ""},    {-3, ""}};
    for (const auto& c : cases) {
        EXPECT_EQ(office::ColumnLetters(c.column), c.letters) << c.column;
        // ColumnLetters goes on past the last sheet column, 16384 (XFD), but ParseCellName does
        // not, so only columns within the sheet make the way back.
        if (c.column < 1 || c.column > 16384) continue;
        int row = 0, column = 0;
        ASSERT_TRUE(office::ParseCellName(std::string(c.letters) + "12", &row, &column));
        EXPECT_EQ(row, 12);
        EXPECT_EQ(column, c.column);
    }
    int row, column;
    // In order: nothing, no row, no column, a small letter, row 0, column 16385, row 1048577, and
    // a letter behind the row.
    for (const char* bad : {"", "A", "12", "a1", "A0", "XFE1", "A1048577", "A1B"})
        EXPECT_FALSE(office::ParseCellName(bad, &row, &column)) << bad;
}

// Each of the seven characters a sheet name cannot hold becomes an underscore, and 34 digits are
// cut to 31. An empty name stays empty.
TEST(OfficeNames, SheetNamesFollowTheFormat) {
    const struct {
        const char* name;
        const char* expected;
    } cases[] = {
        {"Ping", "Ping"},
        {"a[b]c:d*e?f/g\\h", "a_b_c_d_e_f_g_h"},
        {"0123456789012345678901234567890123", "0123456789012345678901234567890"},
        {"", ""},
        // Whole characters are kept: 32 Chinese characters become 31.
        {"\xe7\x9b\x91\xe6\x8e\xa7\xe7\x9b\x91\xe6\x8e\xa7\xe7\x9b\x91\xe6\x8e\xa7\xe7\x9b\x91"
         "\xe6\x8e\xa7\xe7\x9b\x91\xe6\x8e\xa7\xe7\x9b\x91\xe6\x8e\xa7\xe7\x9b\x91\xe6\x8e\xa7"
         "\xe7\x9b\x91\xe6\x8e\xa7\xe7\x9b\x91\xe6\x8e\xa7\xe7\x9b\x91\xe6\x8e\xa7\xe7\x9b\x91"
         "\xe6\x8e\xa7\xe7\x9b\x91\xe6\x8e\xa7\xe7\x9b\x91\xe6\x8e\xa7\xe7\x9b\x91\xe6\x8e\xa7"
         "\xe7\x9b\x91\xe6\x8e\xa7\xe7\x9b\x91\xe6\x8e\xa7",
         nullptr},
    };
    // The Chinese name is given in UTF-8, so the process page has to be UTF-8 for it to be read as
    // characters.
    CodePageGuard utf8(CP_UTF8);
    for (const auto& c : cases) {
        const std::string result = office::ExcelSheetName(c.name);
        if (c.expected) {
            EXPECT_EQ(result, c.expected) << c.name;
        } else {
            // The limit counts UTF-16 units, not bytes: the 31 characters kept take 93 bytes in
            // UTF-8.
            EXPECT_EQ(tarvex::utf8_to_utf16(result).size(), 31u);
        }
    }
}

// Sheets are found by name without regard to case or by number from 1, and a sheet that does not
// exist gives a null pointer.
TEST(ExcelExportBook, NewBookSheetsFoundCaseBlind) {
    ExcelExport book;
    ASSERT_EQ(book.SheetCount(), 3);
    EXPECT_EQ(book.Item("sheet1"), book.Item(1));
    EXPECT_EQ(book.Item("SHEET3")->Name(), "Sheet3");
    EXPECT_EQ(book.Item("Sheet4"), nullptr);
    EXPECT_EQ(book.Item(4), nullptr);
    ExcelSheet* added = book.Add();
    EXPECT_EQ(added->Name(), "Sheet4");
    // Renaming the sheet makes the name Sheet4 free again.
    added->SetName("Ping");
    EXPECT_TRUE(book.Delete("sheet3"));
    EXPECT_FALSE(book.Delete("Sheet3"));  // an absent sheet is only refused
    // Sheet3 and Sheet4 are both free at this point, and the lower number is taken.
    EXPECT_EQ(book.Add()->Name(), "Sheet3");
    EXPECT_TRUE(book.Delete("Sheet1"));
    EXPECT_TRUE(book.Delete("Sheet2"));
    EXPECT_TRUE(book.Delete("Sheet3"));
    EXPECT_FALSE(book.Delete("Ping"));  // the last sheet stays
    EXPECT_EQ(book.SheetCount(), 1);
}

TEST(ExcelExportBook, SheetCellsBlocksAndColours) {
    ExcelSheet sheet("s");
    EXPECT_TRUE(sheet.SetCell(2, 3, "x"));
    EXPECT_FALSE(sheet.SetCell(0, 1, "x"));
    // Column 16385 is one past the last column, and the row 0 above is one before the first; both
    // are refused.
    EXPECT_FALSE(sheet.SetCell(1, 16385, "x"));
    sheet.SetFontColour(2, 3, 0x0000FF);
    sheet.SetCell(2, 4, "y");
    // The block covers rows 1 to 5 and columns 1 to 3, so the text in column 4 of row 2 must
    // remain.
    sheet.ClearBlock(1, 1, 5, 3);
    EXPECT_EQ(sheet.Cell(2, 3), "");
    EXPECT_EQ(sheet.FontColour(2, 3), 0x0000FF);  // formats survive a clear
    EXPECT_EQ(sheet.Cell(2, 4), "y");
    // The corners are given in reverse order and still mean rows 1 to 3 and columns 1 to 2.
    sheet.SetTextFormat(3, 2, 1, 1);
    EXPECT_TRUE(sheet.IsTextFormat(2, 2));
    EXPECT_FALSE(sheet.IsTextFormat(4, 1));
    sheet.ClearValues();
    EXPECT_EQ(sheet.Cell(2, 4), "");
}

// What openpyxl reads from a book of ours: names, text format, texts of both code pages,
// colours, values that look like formulas or numbers staying text.
TEST(ExcelExportBook, OpenpyxlReadsWhatIsWritten) {
    tarvex_test::TempFolder folder("office");
    {
        // The page is GBK from the first text until the save, and the block ends before Python
        // opens the file.
        CodePageGuard gbk(936);
        ExcelExport book;
        ExcelSheet* sheet = book.Add();
        sheet->SetName(office::ExcelSheetName("\xbc\xe0\xb2\xe2"));  // GBK
        // Column 27 is AA. Z3 lies in the block but gets no text, and the script checks that its
        // format is written all the same.
        sheet->SetTextFormat(1, 1, 3, 27);
        sheet->SetCell(1, 1, "\xc9\xe8\xb1\xb8");  // GBK
        sheet->SetCell(2, 27, "=1+2");
        sheet->SetCell(3, 2, "007");
        sheet->SetCell(3, 3, "a&b <c> \"d\"\x01");
        // A COLORREF has red in its lowest byte, while the file stores alpha, red, green and blue,
        // so openpyxl shows FFFF0000.
        sheet->SetFontColour(3, 2, 0x0000FF);  // red as COLORREF
        // Sheet2, Sheet3 and the added sheet remain, which is why the script takes the name at
        // index 2.
        ASSERT_TRUE(book.Delete("Sheet1"));
        ASSERT_TRUE(book.Save(folder.File("gbk.xlsx")));
    }
    const std::string script = R"py(
import sys, openpyxl
b = openpyxl.load_workbook(sys.argv[1])
print(b.sheetnames)
s = b[b.sheetnames[2]]
print(s['A1'].value, s['A1'].number_format, s['AA2'].value, s['AA2'].data_type)
print(repr(s['B3'].value), s['B3'].font.color.rgb, repr(s['C3'].value), s['Z3'].number_format)
)py";
    // The type "s" shows that "=1+2" was stored as a string and not as a formula, and "007" keeps
    // its zeros. The control character arrives as its "_x0001_" escape, which openpyxl leaves as
    // it is.
    EXPECT_EQ(RunOracle(folder.Path(), script, folder.File("gbk.xlsx")),
              "['Sheet2', 'Sheet3', '\xe7\x9b\x91\xe6\xb5\x8b']\n"
              "\xe8\xae\xbe\xe5\xa4\x87 @ =1+2 s\n"
              "'007' FFFF0000 'a&b <c> \"d\"_x0001_' @\n");
}

TEST(ExcelExportBook, PictureAnchoredInPoints) {
    tarvex_test::TempFolder folder("office");
    const std::string picture = folder.Write("p.png", kPng);
    folder.Write("not.png", "plain text");
    ExcelExport book;
    ExcelSheet* sheet = book.Item("sheet1");
    // A file that is no picture, or is missing, is refused when it is added and not at the save.
    EXPECT_FALSE(sheet->AddPicture(folder.File("not.png"), 0, 0, 10, 10));
    EXPECT_FALSE(sheet->AddPicture(folder.File("missing.png"), 0, 0, 10, 10));
    // The position is given as top, then left, and the size as width, then height.
    ASSERT_TRUE(sheet->AddPicture(picture, sheet->CellTop() + 3, sheet->CellLeft() + 3, 150, 75));
    ASSERT_TRUE(book.Save(folder.File("pic.xlsx")));
    const std::string script = R"py(
import sys, zipfile, re
z = zipfile.ZipFile(sys.argv[1])
d = z.read('xl/drawings/drawing1.xml').decode()
print(re.search(r'<xdr:pos x="(\d+)" y="(\d+)"/><xdr:ext cx="(\d+)" cy="(\d+)"', d).groups())
print(len(z.read('xl/media/image1.png')), 'rId1' in z.read('xl/worksheets/_rels/sheet1.xml.rels').decode())
)py";
    // The file measures in EMU, 12700 to the point: 3 points are 38100, 150 are 1905000 and 75 are
    // 952500. The picture's 67 bytes are stored in full.
    EXPECT_EQ(RunOracle(folder.Path(), script, folder.File("pic.xlsx")),
              "('38100', '38100', '1905000', '952500')\n67 True\n");
}

// Nothing can be created under /proc, not even by root, so the save fails whoever runs the test.
TEST(ExcelExportBook, FolderNotWritable) {
    ExcelExport book;
    std::string error;
    EXPECT_FALSE(book.Save("/proc/no-such-folder/book.xlsx", &error));
    EXPECT_NE(error.find("cannot"), std::string::npos);
}

TEST(ExcelBookRead, ReadsOwnBookBackCaseBlind) {
    tarvex_test::TempFolder folder("office");
    CodePageGuard utf8(CP_UTF8);
    ExcelExport book;
    book.Item(1)->SetCell(1, 2, "B1 text");
    // SetCell takes the row first and GetCellValue the column first, so this cell is read below as
    // (30, 4).
    book.Item(1)->SetCell(4, 30, " padded  text ");
    book.Item(2)->SetName("Devices");
    book.Item(2)->SetCell(2, 1, "\xe8\xae\xbe\xe5\xa4\x87");
    ASSERT_TRUE(book.Save(folder.File("own.xlsx")));

    ExcelBook reader;
    ASSERT_EQ(reader.started(), 1);
    ASSERT_EQ(reader.Open(folder.File("own.xlsx")), 1) << reader.LastError();
    EXPECT_EQ(reader.SheetCount(), 3);
    ASSERT_EQ(reader.SelectSheet("SHEET1"), 1);
    std::string text;
    ASSERT_EQ(reader.GetCellValue(text, 2, 1), 1);  // column first: B1
    EXPECT_EQ(text, "B1 text");
    // A2 was never set: the call clears the text left by the call before it.
    reader.GetCellValue(text, 1, 2);
    EXPECT_EQ(text, "");
    reader.GetCellValue(text, 30, 4);
    EXPECT_EQ(text, " padded  text ");
    ASSERT_EQ(reader.SelectSheet("devices"), 1);
    reader.GetCellValue(text, 1, 2);
    EXPECT_EQ(text, "\xe8\xae\xbe\xe5\xa4\x87");
    // The book has three sheets, so an unknown name and the number 4 are both refused.
    EXPECT_EQ(reader.SelectSheet("Missing"), 0);
    EXPECT_EQ(reader.SelectSheetByIndex(4), 0);
}

// A book openpyxl wrote: shared strings, numbers, booleans, a rich text run, an empty cell.
// Shared strings as a spreadsheet program writes them: rich runs joined, phonetic runs left out,
// escapes decoded, indexes out of range read empty.
TEST(ExcelBookRead, ReadsSharedStrings) {
    tarvex_test::TempFolder folder("office");
    // The sheet's target is relative to the xl folder and the strings' target starts at the
    // package root. The strings part does not have its usual name, so it has to be found through
    // its relationship.
    const std::string rels =
        "<Relationships><Relationship Id=\"rId1\" Target=\"worksheets/sheet1.xml\"/>"
        "<Relationship Id=\"rId2\" Type=\"http://x/sharedStrings\" Target=\"/xl/strings.xml\"/>"
        "</Relationships>";
    // The indexes run from 0 to 3, and the empty last item still takes one. The rich item joins
    // "ri" and " ch", whose leading space must survive.
    const std::string strings =
        "<sst><si><t>plain</t></si><si><r><rPr/><t>ri</t></r><r><t xml:space=\"preserve\"> ch</t>"
        "</r><rPh><t>phonetic</t></rPh></si><si><t>a_x000D_b &amp;</t></si><si/></sst>";
    // The second cell has no name and takes the column after A1. Column C is absent, F1 points
    // past the four strings, and G1 holds a formula with its stored result.
    const std::string sheet =
        "<worksheet><sheetData><row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c><c t=\"s\"><v>1</v></c>"
        "<c r=\"D1\" t=\"s\"><v>2</v></c><c r=\"E1\" t=\"s\"><v>3</v></c>"
        "<c r=\"F1\" t=\"s\"><v>99</v></c><c r=\"G1\" t=\"str\"><f>1+1</f><v>2</v></c>"
        "</row></sheetData></worksheet>";
    const std::string path = folder.Write(
        "s.xlsx",
        ZipOf({{"xl/workbook.xml",
                "<workbook><sheets><sheet name=\"Sheet1\" r:id=\"rId1\"/></sheets></workbook>"},
               {"xl/_rels/workbook.xml.rels", rels},
               {"xl/strings.xml", strings},
               {"xl/worksheets/sheet1.xml", sheet}}));
    ExcelBook book;
    ASSERT_EQ(book.Open(path), 1) << book.LastError();
    ASSERT_EQ(book.SelectSheet("sheet1"), 1) << book.LastError();
    // Columns A to G in order; the empty texts are the absent C1, the empty string item in E1 and
    // the index out of range in F1.
    const char* expected[] = {"plain", "ri ch", "", "a\rb &", "", "", "2"};
    for (int column = 1; column <= 7; ++column) {
        std::string text;
        ASSERT_EQ(book.GetCellValue(text, column, 1), 1);
        EXPECT_EQ(text, expected[column - 1]) << column;
    }
}

TEST(ExcelBookRead, ReadsOpenpyxlBooks) {
    tarvex_test::TempFolder folder("office");
    const std::string script = R"py(
import sys, openpyxl
b = openpyxl.Workbook()
s = b.active
s.title = 'Ping'
s['A1'] = 'name'; s['B1'] = 1.0; s['C1'] = 0.5; s['D1'] = 12345678901; s['E1'] = True
s['A2'] = 'name'; s['C2'] = 1e20; s['B3'] = '  two  spaces '
b.create_sheet('Second')['A1'] = 'x'
b.save(sys.argv[1])
print('ok')
)py";
    // The book must exist before the reader is tried, so a failed script ends the test here with
    // its output shown.
    ASSERT_EQ(RunOracle(folder.Path(), script, folder.File("py.xlsx")), "ok\n");
    ExcelBook reader;
    ASSERT_EQ(reader.Open(folder.File("py.xlsx")), 1) << reader.LastError();
    ASSERT_EQ(reader.SelectSheet("ping"), 1);
    // Numbers read as the General format shows them: 1.0 as "1", eleven digits in full and 1e20 as
    // "1E+20". A boolean reads "TRUE", and spaces in a text are kept.
    const struct {
        int column, row;
        const char* value;
    } cells[] = {{1, 1, "name"},           {2, 1, "1"},    {3, 1, "0.5"}, {4, 1, "12345678901"},
                 {5, 1, "TRUE"},           {1, 2, "name"}, {2, 2, ""},    {3, 2, "1E+20"},
                 {2, 3, "  two  spaces "}, {9, 9, ""}};
    for (const auto& c : cells) {
        // The old content shows that a cell without a value really empties the text and does not
        // merely leave it alone.
        std::string text = "stale";
        ASSERT_EQ(reader.GetCellValue(text, c.column, c.row), 1);
        EXPECT_EQ(text, c.value) << c.column << "," << c.row;
    }
    ASSERT_EQ(reader.SelectSheetByIndex(2), 1);
    std::string text;
    reader.GetCellValue(text, 1, 1);
    EXPECT_EQ(text, "x");
}

// Changing cells: existing, new in an existing row (between cells), new row, in a sheet whose
// part is shared with nothing else; every other part stays byte-equal.
TEST(ExcelBookWrite, SetCellsAndSaveKeepsOtherParts) {
    tarvex_test::TempFolder folder("office");
    const std::string script = R"py(
import sys, openpyxl
b = openpyxl.Workbook()
s = b.active
s['A1'] = 'a1'; s['C1'] = 'c1'; s['A3'] = 'a3'
b.create_sheet('Other')['A1'] = 'kept'
b.save(sys.argv[1])
print('ok')
)py";
    ASSERT_EQ(RunOracle(folder.Path(), script, folder.File("w.xlsx")), "ok\n");
    // Loaded before the book is saved over the same path, so these are the parts as openpyxl wrote
    // them.
    office::OfficePackage before;
    std::string error;
    ASSERT_TRUE(before.Load(folder.File("w.xlsx"), &error));
    {
        ExcelBook book;
        ASSERT_EQ(book.Open(folder.File("w.xlsx")), 1);
        ASSERT_EQ(book.SelectSheetByIndex(1), 1);
        // The arguments are text, column, row. The five calls change A1, fill B1 between the
        // existing A1 and C1, add the new rows 2 and 5, and empty A3.
        book.SetCellValue("changed", 1, 1);
        book.SetCellValue("=SUM(1)", 2, 1);
        book.SetCellValue("row2", 4, 2);
        book.SetCellValue("", 1, 3);
        book.SetCellValue("row5", 1, 5);
        std::string text;
        // A change can be read back from the open book before it is saved.
        book.GetCellValue(text, 2, 1);
        EXPECT_EQ(text, "=SUM(1)");
        ASSERT_EQ(book.Save(), 1) << book.LastError();
    }
    office::OfficePackage after;
    ASSERT_TRUE(after.Load(folder.File("w.xlsx"), &error));
    // The first sheet's part is not in this list because it is the one that changes.
    for (const char* part : {"xl/worksheets/sheet2.xml", "xl/styles.xml", "xl/workbook.xml",
                             "xl/theme/theme1.xml", "[Content_Types].xml"}) {
        ASSERT_TRUE(before.Part(part)) << part;
        EXPECT_EQ(*before.Part(part), *after.Part(part)) << part;
    }
    const std::string check = R"py(
import sys, openpyxl
s = openpyxl.load_workbook(sys.argv[1]).worksheets[0]
print([[c.value for c in r] for r in s.iter_rows(min_row=1, max_row=5, max_col=4)])
print(s['B1'].data_type)
)py";
    // B1 comes back as a string, not as a formula, the emptied A3 reads None, and C1 is untouched.
    EXPECT_EQ(RunOracle(folder.Path(), check, folder.File("w.xlsx")),
              "[['changed', '=SUM(1)', 'c1', None], [None, None, None, 'row2'], "
              "[None, None, None, None], [None, None, None, None], ['row5', None, None, None]]\n"
              "s\n");
}

// Packages that must be refused with a reason, never read past their limits.
TEST(ExcelBookRead, RefusesBadPackages) {
    tarvex_test::TempFolder folder("office");
    const std::string rels =
        "<Relationships><Relationship Id=\"rId1\" Target=\"worksheets/sheet1.xml\"/>"
        "</Relationships>";
    const std::string workbook =
        "<workbook><sheets><sheet name=\"S\" r:id=\"rId1\"/></sheets></workbook>";
    // 300 open elements exceed kMaxXmlDepth, which is 256.
    std::string deep;
    for (int i = 0; i < 300; ++i) deep += "<x>";
    // The opens field marks packages whose fault lies in a sheet part: the book opens, and the
    // refusal comes when that sheet is selected.
    const struct {
        const char* name;
        std::string bytes;
        bool opens;
    } cases[] = {
        {"text", "plain text, no package", false},
        {"empty", "", false},
        {"no workbook", ZipOf({{"a.xml", "<a/>"}}), false},
        {"climbs", ZipOf({{"../evil.xml", "<a/>"}, {"xl/workbook.xml", workbook}}), false},
        {"doctype",
         ZipOf({{"xl/workbook.xml",
                 "<!DOCTYPE w [<!ENTITY e SYSTEM \"file:///etc/passwd\">]><w>&e;</w>"}}),
         false},
        {"deep sheet",
         ZipOf({{"xl/workbook.xml", workbook},
                {"xl/_rels/workbook.xml.rels", rels},
                {"xl/worksheets/sheet1.xml", "<worksheet><sheetData>" + deep}}),
         true},
        {"broken sheet",
         ZipOf({{"xl/workbook.xml", workbook},
                {"xl/_rels/workbook.xml.rels", rels},
                {"xl/worksheets/sheet1.xml", "<worksheet><sheetData><row r=\"2\"><c r=\"A1\"/>"}}),
         true},
    };
    for (const auto& c : cases) {
        // Each case writes over the same file, and a new ExcelBook reads it, so nothing carries
        // over from the case before.
        const std::string path = folder.Write("bad.xlsx", c.bytes);
        ExcelBook book;
        ASSERT_EQ(book.Open(path), c.opens ? 1 : 0) << c.name;
        if (!c.opens) {
            EXPECT_FALSE(book.LastError().empty()) << c.name;
            continue;
        }
        EXPECT_EQ(book.SelectSheet("s"), 0) << c.name;
        EXPECT_FALSE(book.LastError().empty()) << c.name;
        std::string text;
        // After a refused selection there is no current sheet, so reading a cell is refused as
        // well.
        EXPECT_EQ(book.GetCellValue(text, 1, 1), 0) << c.name;
    }
}

// The Python script counts cells from 0 and WordDocument from 1, so its cell(1, 2) is row 2,
// column 3 here.
TEST(WordDocumentTables, SetsTheRightCellAndSavesOnDestruction) {
    tarvex_test::TempFolder folder("office");
    const std::string script = R"py(
import sys, docx
d = docx.Document()
d.add_paragraph('intro')
t = d.add_table(rows=2, cols=2)
t.cell(0, 0).text = 'first'
t2 = d.add_table(rows=3, cols=3)
t2.cell(1, 2).text = 'old'
t2.cell(2, 0).paragraphs[0].add_run('bold').bold = True
t2.cell(0, 0).add_table(rows=1, cols=1)
d.save(sys.argv[1])
print('ok')
)py";
    ASSERT_EQ(RunOracle(folder.Path(), script, folder.File("t.docx")), "ok\n");
    office::OfficePackage before;
    std::string error;
    ASSERT_TRUE(before.Load(folder.File("t.docx"), &error));
    {
        // The inner block matters: the file is written when the document is destroyed, before the
        // package is loaded again below.
        office::WordDocument document;
        ASSERT_EQ(document.Open(folder.File("t.docx")), 1) << document.LastError();
        std::string text;
        EXPECT_EQ(document.GetCellText(1, 1, 1, text), 0);  // no selection attached yet
        ASSERT_EQ(document.AttachSelection(), 1);
        int count = 0, rows = 0, columns = 0;
        ASSERT_EQ(document.GetTableCount(count), 1);
        EXPECT_EQ(count, 2);  // the table inside a cell is its cell's
        ASSERT_EQ(document.GetTableSize(2, rows, columns), 1);
        EXPECT_EQ(rows, 3);
        // The one-column table inside the first cell does not add to the outer table's three
        // columns.
        EXPECT_EQ(columns, 3);
        EXPECT_EQ(document.GetTableSize(3, rows, columns), 0);
        ASSERT_EQ(document.GetCellText(2, 2, 3, text), 1);
        EXPECT_EQ(text, "old");
        // The angle brackets have to be escaped in the part, and python-docx must read them back
        // as characters.
        ASSERT_EQ(document.SetCellText(2, 2, 3, "new <value>"), 1);
        // This cell lies behind the one just changed, so it is found only if the spans were
        // indexed again after the first change.
        ASSERT_EQ(document.SetCellText(2, 3, 1, "plain"), 1);
        EXPECT_EQ(document.SetCellText(2, 4, 1, "x"), 0);
        // The first table stands before both changes and must read as it did.
        ASSERT_EQ(document.GetCellText(1, 1, 1, text), 1);
        EXPECT_EQ(text, "first");
    }
    office::OfficePackage after;
    ASSERT_TRUE(after.Load(folder.File("t.docx"), &error));
    // Only the main part may differ; the styles are compared byte for byte.
    EXPECT_EQ(*before.Part("word/styles.xml"), *after.Part("word/styles.xml"));
    EXPECT_NE(*before.Part("word/document.xml"), *after.Part("word/document.xml"));
    const std::string check = R"py(
import sys, docx
d = docx.Document(sys.argv[1])
t = d.tables[1]
print(t.cell(1, 2).text, '|', t.cell(2, 0).text, t.cell(2, 0).paragraphs[0].runs[0].bold, '|', d.tables[0].cell(0, 0).text)
)py";
    // The True shows that the new text took over the bold formatting of the run it replaced.
    EXPECT_EQ(RunOracle(folder.Path(), check, folder.File("t.docx")),
              "new <value> | plain True | first\n");
}

TEST(ExcelBookReading, OldBinaryBooksAreKnownAndNotOpened) {
    tarvex_test::TempFolder folder("office");
    // The eight leading bytes are enough for the file to count as a binary workbook, but what
    // follows is no book, so opening it fails.
    const std::string old =
        folder.Write("old.xls", std::string("\xd0\xcf\x11\xe0\xa1\xb1\x1a\xe1", 8) + "rest");
    office::ExcelExport written;
    ASSERT_TRUE(written.Save(folder.File("new.xlsx")));
    // The answer comes from the content and not from the name: two bytes in a file named .xls are
    // not enough, and a missing file is simply not binary.
    const struct {
        std::string path;
        bool binary;
        int opened;
    } cases[] = {{old, true, 0},
                 {folder.File("new.xlsx"), false, 1},
                 {folder.Write("short.xls", "\xd0\xcf"), false, 0},
                 {folder.File("missing.xls"), false, 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(office::ExcelBook::IsBinaryWorkbook(c.path), c.binary) << c.path;
        office::ExcelBook book;
        EXPECT_EQ(book.Open(c.path), c.opened) << c.path;
        if (c.opened == 0) {
            EXPECT_FALSE(book.LastError().empty()) << c.path;
        }
    }
}

// A book in the old binary format as xlwt writes it: two sheets, texts (one of them a formula's
// characters), whole and fractional numbers, a large one, a date; the second sheet's name and
// text in Chinese.
std::string WriteXlsBook(const tarvex_test::TempFolder& folder) {
    const std::string script = R"py(
import sys, datetime, xlwt
b = xlwt.Workbook(encoding='utf-8')
s = b.add_sheet('Devices')
s.write(0, 0, 'Name')
s.write(0, 1, 'Count')
s.write(1, 0, 'core-sw')
s.write(1, 1, 1)
s.write(2, 1, 1.0)
s.write(3, 1, 0.5)
s.write(4, 1, datetime.date(2026, 12, 20), xlwt.easyxf(num_format_str='YYYY-MM-DD'))
s.write(5, 1, 1e20)
s.write(6, 0, '=1+2')
s.write(300, 20, 'far')
t = b.add_sheet('\u76d1\u6d4b')
t.write(0, 0, '\u78c1\u76d8')
b.save(sys.argv[1])
print('written')
)py";
    const std::string path = folder.File("devices.xls");
    // A function that returns a value cannot use ASSERT, so a failed script is reported here and
    // the caller goes on to fail on the missing book.
    EXPECT_EQ(RunOracle(folder.Path(), script, path), "written\n");
    return path;
}

TEST(ExcelBookReading, BinaryBooksAreReadAsTheSheetShowsThemAndNeverChanged) {
    tarvex_test::TempFolder folder("office");
    const std::string path = WriteXlsBook(folder);
    ASSERT_TRUE(office::ExcelBook::IsBinaryWorkbook(path));
    // Taken before the book is opened, for the comparison at the end.
    const std::string before = FileBytes(path);
    office::ExcelBook book;
    ASSERT_EQ(book.Open(path), 1) << book.LastError();
    ASSERT_EQ(book.SheetCount(), 2);
    EXPECT_EQ(book.SheetName(1), "Devices");
    EXPECT_EQ(book.SheetName(2), "\xe7\x9b\x91\xe6\xb5\x8b");
    ASSERT_EQ(book.SelectSheet("devices"), 1) << "case-blind, as for .xlsx books";
    // The integer 1 and the number 1.0 both read "1", and "=1+2" stays text. The last three cells
    // were never written; they read empty and the call still succeeds.
    const struct {
        int column, row;
        const char* text;
    } cells[] = {
        {1, 1, "Name"}, {2, 1, "Count"},      {1, 2, "core-sw"}, {2, 2, "1"},    {2, 3, "1"},
        {2, 4, "0.5"},  {2, 5, "2026-12-20"}, {2, 6, "1E+20"},   {1, 7, "=1+2"}, {21, 301, "far"},
        {3, 3, ""},     {1, 60000, ""},       {250, 1, ""},
    };
    for (const auto& c : cells) {
        std::string text = "stale";
        EXPECT_EQ(book.GetCellValue(text, c.column, c.row), 1);
        EXPECT_EQ(text, c.text) << c.column << "," << c.row;
    }
    // Read only: a change and a save are refused with a reason, and the file stays as it was.
    EXPECT_EQ(book.SetCellValue("changed", 1, 2), 0);
    EXPECT_FALSE(book.LastError().empty());
    std::string text;
    // The refused change has not touched the cells in memory either.
    book.GetCellValue(text, 1, 2);
    EXPECT_EQ(text, "core-sw");
    EXPECT_EQ(book.Save(), 0);
    EXPECT_FALSE(book.LastError().empty());
    // The book is closed before the comparison, so a write made on closing would show up too.
    book.CloseWorkbook();
    EXPECT_EQ(FileBytes(path), before);
}

TEST(ExcelBookReading, BinaryBooksTextsComeInTheProcessCodePage) {
    tarvex_test::TempFolder folder("office");
    const std::string path = WriteXlsBook(folder);
    // Set before the book is opened, so that the names and texts stored in the file come out in
    // GBK.
    CodePageGuard gbk(936);
    office::ExcelBook book;
    ASSERT_EQ(book.Open(path), 1) << book.LastError();
    EXPECT_EQ(book.SheetName(2), "\xbc\xe0\xb2\xe2");  // GBK
    // A name is looked up in the same code page in which SheetName returns it.
    ASSERT_EQ(book.SelectSheet("\xbc\xe0\xb2\xe2"), 1);
    std::string text;
    EXPECT_EQ(book.GetCellValue(text, 1, 1), 1);
    EXPECT_EQ(text, "\xb4\xc5\xc5\xcc");
}

// The leading bytes are those of the old binary workbook test, and Open refuses them because the
// file does not load as a package.
TEST(WordDocumentTables, OldFormatIsNotOpened) {
    tarvex_test::TempFolder folder("office");
    const std::string path =
        folder.Write("old.doc", std::string("\xd0\xcf\x11\xe0\xa1\xb1\x1a\xe1", 8) + "rest");
    office::WordDocument document;
    EXPECT_EQ(document.Open(path), 0);
    EXPECT_FALSE(document.LastError().empty());
    int count = -1;
    // The refused Open left no package, so the count is refused too.
    EXPECT_EQ(document.GetTableCount(count), 0);
}

}  // namespace
