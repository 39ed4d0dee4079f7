/*
 * Builds an .xlsx workbook in memory from a list of sheets and writes it to disk. Package walks
 * the sheets in order, turning each into worksheet XML plus, when it has pictures, a drawing, its
 * relationships and the image files. One StyleTable is shared by all the sheets and fills up while
 * their cells are written, so the styles part is produced after the last sheet. The parts refer to
 * one another by relationship ids and numbered names, which have to agree between the functions
 * here. Save puts the finished bytes in a file, and an empty result from Package means failure.
 */
#include "outside_office/excel_export.h"

#include <strings.h>
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <map>
#include <set>

#include "office_xml.h"
#include "outside_zip/zip_archive.h"
#include "platform/codepage.h"

namespace office {

namespace {

// Every XML part built here starts with this declaration, so all text appended after it has to be
// UTF-8.
constexpr const char* kXmlHead = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n";
constexpr const char* kMainNs = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
constexpr const char* kRelNs =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
constexpr const char* kPackageRelNs =
    "http://schemas.openxmlformats.org/package/2006/relationships";
// A point is 1/72 inch and an EMU is 1/914400 inch, so one point is 914400 / 72 = 12700 EMU.
constexpr double kEmuPerPoint = 12700.0;

// Item and Delete both match through this function, so "sheet1" finds "Sheet1". Add relies on it
// too and will not create a name that differs from an existing one by letter case alone.
bool SameNameNoCase(const std::string& a, const std::string& b) {
    return strcasecmp(tarvex::to_utf8(a).c_str(), tarvex::to_utf8(b).c_str()) == 0;
}

// The cell styles a book uses: 0 is the default, then one per (text format, font colour).
class StyleTable {
public:
    // Returns the number a cell puts in its s attribute, adding the style on first use. Called in
    // turn with (true, -1), (false, 255) and (true, 255) it returns 1, 2 and 3, and a repeat of
    // any of them returns the same number again. A negative colour means that no font colour is
    // set.
    int Index(bool text, std::int64_t colour) {
        if (!text && colour < 0) return 0;
        auto key = std::make_pair(text, colour);
        auto found = m_styles.find(key);
        if (found != m_styles.end()) return found->second;
        // Style 0 is not stored in m_order, so the first stored entry is number 1. The number has
        // to equal the position of the entry in the cellXfs list that Xml writes.
        const int index = static_cast<int>(m_order.size()) + 1;
        m_styles.emplace(key, index);
        m_order.push_back(key);
        // Fonts are counted apart from styles because a text style and a plain style of the same
        // colour share one font. Font 0 is the default font without a colour.
        if (colour >= 0 && !m_fonts.count(colour)) {
            const int font = static_cast<int>(m_fonts.size()) + 1;
            m_fonts.emplace(colour, font);
            m_fontOrder.push_back(colour);
        }
        return index;
    }

    // Writes the fonts and cell formats in the order they were first used, since cells and formats
    // refer to them by position. A style added after this call would be missing from the result.
    std::string Xml() const {
        std::string xml = kXmlHead;
        xml += "<styleSheet xmlns=\"";
        xml += kMainNs;
        // The count includes the default font, which is written first and has no entry in
        // m_fontOrder.
        xml += "\"><fonts count=\"" + std::to_string(m_fontOrder.size() + 1) +
               "\"><font><sz val=\"11\"/><name val=\"Calibri\"/></font>";
        for (std::int64_t colour : m_fontOrder) {
            // COLORREF is 0x00BBGGRR; the package writes ARGB.
            char argb[16];
            // The low byte is red, so the bytes are written in reverse order after an opaque
            // alpha. For example, 0x000080FF gives FF, 80, 00 and becomes "FFFF8000".
            std::snprintf(argb, sizeof argb, "FF%02X%02X%02X", static_cast<unsigned>(colour & 0xFF),
                          static_cast<unsigned>((colour >> 8) & 0xFF),
                          static_cast<unsigned>((colour >> 16) & 0xFF));
            xml += "<font><sz val=\"11\"/><color rgb=\"";
            xml += argb;
            xml += "\"/><name val=\"Calibri\"/></font>";
        }
        // The first two fills, none and gray125, are the ones spreadsheet programs expect at these
        // positions, and every format here uses fill 0.
        xml +=
            "</fonts><fills count=\"2\"><fill><patternFill patternType=\"none\"/></fill>"
            "<fill><patternFill patternType=\"gray125\"/></fill></fills>"
            "<borders count=\"1\"><border><left/><right/><top/><bottom/><diagonal/></border>"
            "</borders><cellStyleXfs count=\"1\"><xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" "
            "borderId=\"0\"/></cellStyleXfs><cellXfs count=\"" +
            std::to_string(m_order.size() + 1) +
            "\"><xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\" xfId=\"0\"/>";
        for (const auto& [text, colour] : m_order) {
            // The lookup cannot fail, because Index registers the font of every colour it puts in
            // m_order.
            const int font = colour >= 0 ? m_fonts.at(colour) : 0;
            // Number format 49 is the built-in text format and 0 is the general one. Neither needs
            // a numFmts section.
            xml += "<xf numFmtId=\"" + std::string(text ? "49" : "0") + "\" fontId=\"" +
                   std::to_string(font) + "\" fillId=\"0\" borderId=\"0\" xfId=\"0\"";
            if (text) xml += " applyNumberFormat=\"1\"";
            if (colour >= 0) xml += " applyFont=\"1\"";
            xml += "/>";
        }
        xml +=
            "</cellXfs><cellStyles count=\"1\"><cellStyle name=\"Normal\" xfId=\"0\" "
            "builtinId=\"0\"/></cellStyles></styleSheet>";
        return xml;
    }

private:
    // Maps (text format, colour) to the style number for lookup, while m_order keeps the same keys
    // in number order for writing. An entry has to be added to both.
    std::map<std::pair<bool, std::int64_t>, int> m_styles;
    std::vector<std::pair<bool, std::int64_t>> m_order;
    // Maps a colour to its font number. m_fontOrder lists the same colours in that order.
    std::map<std::int64_t, int> m_fonts;
    std::vector<std::int64_t> m_fontOrder;
};

// The rows and columns a sheet writes: every cell with a value or colour, and every cell of a
// text block (so that a value typed there later is text too).
std::string SheetXml(const ExcelSheet& sheet, StyleTable& styles, bool hasDrawing) {
    // The styles argument is changed as a side effect: each cell written here may add a style to
    // the table.
    std::string xml = kXmlHead;
    xml += "<worksheet xmlns=\"";
    xml += kMainNs;
    xml += "\" xmlns:r=\"";
    xml += kRelNs;
    xml += "\"><sheetData>";
    const auto& cells = sheet.Cells();
    const auto& blocks = sheet.TextBlocks();
    // The cells are sorted by row and then column, so the last entry holds the highest row. A text
    // block may reach further down, so the blocks are checked as well.
    int lastRow = cells.empty() ? 0 : cells.rbegin()->first.first;
    for (const auto& block : blocks) lastRow = std::max(lastRow, block.row2);
    std::vector<int> columns;
    // This cursor into the sorted cells moves forward with the rows, so empty rows need no search.
    auto next = cells.begin();
    for (int row = 1; row <= lastRow; ++row) {
        columns.clear();
        // Jumps to the first cell at or below this row once the cursor has fallen behind. Column 0
        // sorts before every real column. With cells in rows 2 and 5, the cursor stays on row 2
        // during rows 1 and 2, moves to row 5 at row 3 and waits there.
        if (next != cells.end() && next->first.first < row) next = cells.lower_bound({row, 0});
        for (auto it = next; it != cells.end() && it->first.first == row; ++it)
            columns.push_back(it->first.second);
        for (const auto& block : blocks) {
            if (row < block.row1 || row > block.row2) continue;
            for (int column = block.column1; column <= block.column2; ++column)
                columns.push_back(column);
        }
        // A row with no cell and no text block gets no row element.
        if (columns.empty()) continue;
        // Cells have to appear in ascending column order, and a column can be listed twice when a
        // stored cell lies in a text block or when blocks overlap.
        std::sort(columns.begin(), columns.end());
        columns.erase(std::unique(columns.begin(), columns.end()), columns.end());
        const std::string rowText = std::to_string(row);
        xml += "<row r=\"" + rowText + "\">";
        for (int column : columns) {
            auto cell = cells.find({row, column});
            // A position that comes from a text block alone has no stored cell, so it counts as
            // having no colour.
            const std::int64_t colour = cell == cells.end() ? -1 : cell->second.colour;
            const int style = styles.Index(sheet.IsTextFormat(row, column), colour);
            xml += "<c r=\"" + ColumnLetters(column) + rowText + "\"";
            if (style) xml += " s=\"" + std::to_string(style) + "\"";
            // A cell without a value is still written, because its style carries the text format
            // or the colour.
            if (cell == cells.end() || cell->second.text.empty()) {
                xml += "/>";
                continue;
            }
            // Always text, never a formula: a value starting with '=' stays the characters typed.
            xml += " t=\"inlineStr\"><is><t xml:space=\"preserve\">";
            // The text is already UTF-8, since ExcelSheet::SetCell converts it when storing, so it
            // is escaped without another conversion.
            AppendXmlEscaped(xml, cell->second.text);
            xml += "</t></is></c>";
        }
        xml += "</row>";
    }
    xml += "</sheetData>";
    // The id rId1 is the one Package gives the drawing in this sheet's relationships part. The
    // element has to follow sheetData.
    if (hasDrawing) xml += "<drawing r:id=\"rId1\"/>";
    xml += "</worksheet>";
    return xml;
}

// Places every picture at an absolute position, so that it does not depend on row heights or
// column widths.
std::string DrawingXml(const ExcelSheet& sheet) {
    std::string xml = kXmlHead;
    xml +=
        "<xdr:wsDr xmlns:xdr=\"http://schemas.openxmlformats.org/drawingml/2006/"
        "spreadsheetDrawing\" xmlns:a=\"http://schemas.openxmlformats.org/drawingml/2006/"
        "main\" xmlns:r=\"";
    xml += kRelNs;
    xml += "\">";
    // The picture at position n embeds rIdn. Package numbers the image relationships by walking
    // Pictures() in the same order, so both loops have to stay in step.
    int id = 0;
    for (const auto& picture : sheet.Pictures()) {
        ++id;
        auto emu = [](double points) {
            // Adding 0.5 before the cast rounds a non-negative value to the nearest whole EMU: 72
            // points give 914400.
            return std::to_string(static_cast<long long>(points * kEmuPerPoint + 0.5));
        };
        xml += "<xdr:absoluteAnchor><xdr:pos x=\"" + emu(picture.left) + "\" y=\"" +
               emu(picture.top) + "\"/><xdr:ext cx=\"" + emu(picture.width) + "\" cy=\"" +
               emu(picture.height) + "\"/><xdr:pic><xdr:nvPicPr><xdr:cNvPr id=\"" +
               std::to_string(id + 1) + "\" name=\"Picture " + std::to_string(id) +
               "\"/><xdr:cNvPicPr><a:picLocks noChangeAspect=\"1\"/></xdr:cNvPicPr>"
               "</xdr:nvPicPr><xdr:blipFill><a:blip r:embed=\"rId" +
               std::to_string(id) +
               "\"/><a:stretch><a:fillRect/></a:stretch></xdr:blipFill><xdr:spPr><a:xfrm>"
               "<a:off x=\"" +
               emu(picture.left) + "\" y=\"" + emu(picture.top) + "\"/><a:ext cx=\"" +
               emu(picture.width) + "\" cy=\"" + emu(picture.height) +
               "\"/></a:xfrm><a:prstGeom prst=\"rect\"><a:avLst/></a:prstGeom></xdr:spPr>"
               "</xdr:pic><xdr:clientData/></xdr:absoluteAnchor>";
    }
    xml += "</xdr:wsDr>";
    return xml;
}

// This overload takes generated XML and the one below takes raw picture bytes. Both pass an
// explicit size, so zero bytes in a picture do not end the data.
void AddPart(CZipArchive& archive, const std::string& name, const std::string& text) {
    CZipMemFile file(text.data(), text.size());
    archive.AddNewFile(file, name.c_str(), 6);
}

void AddPart(CZipArchive& archive, const std::string& name,
             const std::vector<unsigned char>& bytes) {
    CZipMemFile file(bytes.data(), bytes.size());
    archive.AddNewFile(file, name.c_str(), 0);
}

// The target is inserted without escaping, so callers pass names built from fixed text, numbers
// and picture extensions.
std::string Relationship(int id, const char* type, const std::string& target) {
    return "<Relationship Id=\"rId" + std::to_string(id) +
           "\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/" + type +
           "\" Target=\"" + target + "\"/>";
}

}  // namespace

// A new workbook starts with Sheet1, Sheet2 and Sheet3.
ExcelExport::ExcelExport() {
    for (int n = 1; n <= 3; ++n)
        m_sheets.push_back(std::make_unique<ExcelSheet>("Sheet" + std::to_string(n)));
}

ExcelExport::~ExcelExport() = default;

// The returned pointer stays owned by the workbook. It survives a later Add, because the sheets
// are held through unique_ptr, but not the Delete of that sheet.
ExcelSheet* ExcelExport::Item(const std::string& name) {
    for (auto& sheet : m_sheets) {
        if (SameNameNoCase(sheet->Name(), name)) return sheet.get();
    }
    return nullptr;
}

// The index counts from 1, and a value outside 1 to SheetCount() gives null.
ExcelSheet* ExcelExport::Item(int index) {
    if (index < 1 || index > SheetCount()) return nullptr;
    return m_sheets[static_cast<std::size_t>(index - 1)].get();
}

ExcelSheet* ExcelExport::Add() {
    // Takes the lowest free number, but the new sheet goes last. With Sheet1 and Sheet3 present,
    // the new sheet is named Sheet2 and has index 3.
    for (int n = 1;; ++n) {
        const std::string name = "Sheet" + std::to_string(n);
        if (!Item(name)) {
            m_sheets.push_back(std::make_unique<ExcelSheet>(name));
            return m_sheets.back().get();
        }
    }
}

bool ExcelExport::Delete(const std::string& name) {
    // The last sheet cannot be deleted, because a workbook needs at least one.
    if (m_sheets.size() <= 1) return false;
    for (auto it = m_sheets.begin(); it != m_sheets.end(); ++it) {
        if (SameNameNoCase((*it)->Name(), name)) {
            m_sheets.erase(it);
            return true;
        }
    }
    return false;
}

std::vector<unsigned char> ExcelExport::Package() const {
    if (m_sheets.empty()) return {};
    CZipMemFile memory;
    CZipArchive archive;
    archive.Open(memory, CZipArchive::zipCreate);
    StyleTable styles;
    std::string types = kXmlHead;
    types +=
        "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
        "<Default Extension=\"rels\" ContentType=\"application/"
        "vnd.openxmlformats-package.relationships+xml\"/><Default Extension=\"xml\" "
        "ContentType=\"application/xml\"/>";
    // Collects the extensions in use, so that each content type is declared once however many
    // pictures share it.
    std::set<std::string> pictureKinds;
    std::string sheetsXml;
    std::string workbookRels = kXmlHead;
    workbookRels += "<Relationships xmlns=\"";
    workbookRels += kPackageRelNs;
    workbookRels += "\">";
    // Drawings and images are numbered across the whole workbook because their parts share
    // folders. If only the third sheet has pictures, its drawing is still drawing1.xml.
    int drawings = 0;
    int images = 0;
    for (std::size_t i = 0; i < m_sheets.size(); ++i) {
        const ExcelSheet& sheet = *m_sheets[i];
        // Part names and ids follow the sheet's position, so its visible name appears only in the
        // workbook's sheet list and may hold characters unfit for a part name.
        const std::string number = std::to_string(i + 1);
        const bool hasDrawing = !sheet.Pictures().empty();
        AddPart(archive, "xl/worksheets/sheet" + number + ".xml",
                SheetXml(sheet, styles, hasDrawing));
        types += "<Override PartName=\"/xl/worksheets/sheet" + number +
                 ".xml\" ContentType=\"application/"
                 "vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml\"/>";
        sheetsXml += "<sheet name=\"";
        AppendXmlEscaped(sheetsXml, tarvex::to_utf8(sheet.Name()));
        sheetsXml += "\" sheetId=\"" + number + "\" r:id=\"rId" + number + "\"/>";
        workbookRels += Relationship(static_cast<int>(i + 1), "worksheet",
                                     "worksheets/sheet" + number + ".xml");
        if (!hasDrawing) continue;
        const std::string drawing = std::to_string(++drawings);
        std::string sheetRels = kXmlHead;
        sheetRels += "<Relationships xmlns=\"";
        sheetRels += kPackageRelNs;
        sheetRels += "\">" + Relationship(1, "drawing", "../drawings/drawing" + drawing + ".xml") +
                     "</Relationships>";
        AddPart(archive, "xl/worksheets/_rels/sheet" + number + ".xml.rels", sheetRels);
        AddPart(archive, "xl/drawings/drawing" + drawing + ".xml", DrawingXml(sheet));
        types +=
            "<Override PartName=\"/xl/drawings/drawing" + drawing +
            ".xml\" ContentType=\"application/vnd.openxmlformats-officedocument.drawing+xml\"/>";
        std::string drawingRels = kXmlHead;
        drawingRels += "<Relationships xmlns=\"";
        drawingRels += kPackageRelNs;
        drawingRels += "\">";
        // Relationship ids are local to the part that owns them, so they start again at 1 for each
        // drawing while the image number runs on.
        int id = 0;
        for (const auto& picture : sheet.Pictures()) {
            const std::string image = "image" + std::to_string(++images) + "." + picture.extension;
            AddPart(archive, "xl/media/" + image, picture.bytes);
            drawingRels += Relationship(++id, "image", "../media/" + image);
            pictureKinds.insert(picture.extension);
        }
        drawingRels += "</Relationships>";
        AddPart(archive, "xl/drawings/_rels/drawing" + drawing + ".xml.rels", drawingRels);
    }
    for (const auto& kind : pictureKinds) {
        types += "<Default Extension=\"" + kind + "\" ContentType=\"image/" + kind + "\"/>";
    }
    // The sheets use ids 1 to the sheet count, so the styles part takes the next one: with three
    // sheets it is rId4.
    workbookRels += Relationship(static_cast<int>(m_sheets.size() + 1), "styles", "styles.xml");
    workbookRels += "</Relationships>";
    types +=
        "<Override PartName=\"/xl/workbook.xml\" ContentType=\"application/"
        "vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml\"/>"
        "<Override PartName=\"/xl/styles.xml\" ContentType=\"application/"
        "vnd.openxmlformats-officedocument.spreadsheetml.styles+xml\"/></Types>";
    std::string workbook = kXmlHead;
    workbook += "<workbook xmlns=\"";
    workbook += kMainNs;
    workbook += "\" xmlns:r=\"";
    workbook += kRelNs;
    workbook += "\"><bookViews><workbookView activeTab=\"0\"/></bookViews><sheets>" + sheetsXml +
                "</sheets></workbook>";
    std::string rootRels = kXmlHead;
    rootRels += "<Relationships xmlns=\"";
    rootRels += kPackageRelNs;
    rootRels += "\">" + Relationship(1, "officeDocument", "xl/workbook.xml") + "</Relationships>";
    AddPart(archive, "[Content_Types].xml", types);
    AddPart(archive, "_rels/.rels", rootRels);
    AddPart(archive, "xl/workbook.xml", workbook);
    AddPart(archive, "xl/_rels/workbook.xml.rels", workbookRels);
    // The styles go in here because the SheetXml calls above have by now registered every style
    // the cells refer to.
    AddPart(archive, "xl/styles.xml", styles.Xml());
    // The archive has to be closed before the bytes are taken, since closing a zip writes its
    // central directory.
    if (!archive.Close()) return {};
    return memory.Detach();
}

bool ExcelExport::Save(const std::string& path, std::string* error) const {
    // The package is built before the file is opened, so a failed build does not truncate an
    // existing file at this path.
    const std::vector<unsigned char> bytes = Package();
    if (bytes.empty()) {
        if (error) *error = "the workbook has no sheet";
        return false;
    }
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (!file) {
        if (error) *error = "cannot create " + path;
        return false;
    }
    file.write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    file.close();
    // Tested after close, because buffered data may reach the disk only then and a full disk would
    // otherwise go unnoticed.
    if (!file) {
        if (error) *error = "cannot write " + path;
        return false;
    }
    return true;
}

}  // namespace office
