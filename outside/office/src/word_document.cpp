/*
 * Reads and changes the table cells of a document by cutting into the XML text of its main part;
 * no tree is built. Open copies that part into m_body and indexes the byte span of each cell in
 * the outermost tables. The cell calls find a span through FindCell and scan that slice alone.
 * SetCellText swaps the slice for new XML and indexes again, because the spans behind it have
 * moved. The changed part returns to the package, and the package to its path, when the object is
 * destroyed.
 */
#include "outside_office/word_document.h"

#include "office_package.h"
#include "office_xml.h"
#include "platform/codepage.h"
#include "xml_scanner.h"

namespace office {

namespace {

constexpr const char* kDocumentPart = "word/document.xml";
using WordKind = XmlScanner::Kind;

}  // namespace

WordDocument::WordDocument() = default;

// A document that was only read, or never opened, writes nothing here; m_modified is set by
// SetCellText alone.
WordDocument::~WordDocument() {
    if (m_package && m_modified) {
        m_package->SetPart(kDocumentPart, m_body);
        std::string error;
        m_package->Save(m_path, &error);
    }
}

// The result is 0 so that a call can return it directly; where false or nullptr is needed, the
// caller adds it with the comma operator.
int WordDocument::Fail(std::string why) {
    m_error = std::move(why);
    return 0;
}

int WordDocument::Open(const std::string& path) {
    auto package = std::make_unique<OfficePackage>();
    std::string error;
    if (!package->Load(path, &error)) return Fail(error);
    const std::string* body = package->Part(kDocumentPart);
    if (!body) return Fail("the package holds no document");
    // The part is checked before any member but m_error changes, so a refusal up to this point
    // leaves a document opened earlier in place.
    const std::string shape = CheckPartShape(*body, kMaxXmlDepth);
    if (!shape.empty()) return Fail("the document is refused: " + shape);
    m_package = std::move(package);
    m_path = path;
    m_body = *body;
    m_modified = false;
    if (!IndexTables()) {
        // Without this reset the later calls would work on a half-filled index; now they answer
        // that no document is open.
        m_package.reset();
        return 0;
    }
    return 1;
}

// One pass over m_body fills m_tables. An outer table raises depth to 1 and a table inside one of
// its cells to 2, where rows, cells and grid columns are ignored. The outer cell's end tag comes
// back at depth 1, so its span includes the inner table.
bool WordDocument::IndexTables() {
    m_tables.clear();
    XmlScanner scanner(m_body);
    int depth = 0;  // tables open around the scanner
    std::size_t cellBegin = 0;
    for (WordKind kind = scanner.Next(); kind != WordKind::kDone; kind = scanner.Next()) {
        if (kind == WordKind::kBroken) return Fail("the document is broken"), false;
        const std::string_view tag = scanner.Name();
        if (kind == WordKind::kStart) {
            if (tag == "tbl") {
                if (++depth == 1) m_tables.emplace_back();
            } else if (depth == 1 && tag == "tr") {
                m_tables.back().rows.emplace_back();
            } else if (depth == 1 && tag == "tc") {
                cellBegin = scanner.Begin();
            }
        } else if (kind == WordKind::kEmpty) {
            if (depth == 1 && tag == "gridCol") ++m_tables.back().columns;
            // A cell written as one empty tag has the token itself as its span. The test for rows
            // keeps back() from being called on an empty vector when a cell stands outside a row.
            if (depth == 1 && tag == "tc" && !m_tables.back().rows.empty())
                m_tables.back().rows.back().push_back({scanner.Begin(), scanner.End()});
        } else if (kind == WordKind::kEnd) {
            if (tag == "tbl" && depth > 0) {
                --depth;
            } else if (depth == 1 && tag == "tc" && !m_tables.back().rows.empty()) {
                m_tables.back().rows.back().push_back({cellBegin, scanner.End()});
            }
        }
    }
    return true;
}

int WordDocument::AttachSelection() {
    if (!m_package) return Fail("no document is open");
    m_selection = true;
    return 1;
}

int WordDocument::GetTableCount(int& count) {
    if (!m_package) return Fail("no document is open");
    count = static_cast<int>(m_tables.size());
    return 1;
}

int WordDocument::GetTableSize(int table, int& rows, int& columns) {
    if (!m_package) return Fail("no document is open");
    if (table < 1 || table > static_cast<int>(m_tables.size())) return Fail("no such table");
    const Table& entry = m_tables[static_cast<std::size_t>(table - 1)];
    rows = static_cast<int>(entry.rows.size());
    columns = entry.columns;
    // A table without grid columns takes its width from the number of cells in its first row.
    if (columns == 0 && !entry.rows.empty()) columns = static_cast<int>(entry.rows[0].size());
    return 1;
}

// Table, row and column count from 1, and column counts the cells present in that row, so a cell
// spanning two grid columns is one. The pointer leads into m_tables and is lost when IndexTables
// runs.
const WordDocument::CellSpan* WordDocument::FindCell(int table, int row, int column) {
    if (!m_package || !m_selection) return Fail("no selection is attached"), nullptr;
    if (table < 1 || table > static_cast<int>(m_tables.size()))
        return Fail("no such table"), nullptr;
    const Table& entry = m_tables[static_cast<std::size_t>(table - 1)];
    if (row < 1 || row > static_cast<int>(entry.rows.size())) return Fail("no such row"), nullptr;
    const auto& cells = entry.rows[static_cast<std::size_t>(row - 1)];
    if (column < 1 || column > static_cast<int>(cells.size())) return Fail("no such cell"), nullptr;
    return &cells[static_cast<std::size_t>(column - 1)];
}

int WordDocument::GetCellText(int table, int row, int column, std::string& text) {
    // Cleared first, so that a refused call does not leave the caller's old text standing.
    text.clear();
    const CellSpan* cell = FindCell(table, row, column);
    if (!cell) return 0;
    XmlScanner scanner(std::string_view(m_body).substr(cell->begin, cell->end - cell->begin));
    std::string utf8;
    int paragraphs = 0;
    bool inText = false;
    int nested = 0;
    for (WordKind kind = scanner.Next(); kind != WordKind::kDone; kind = scanner.Next()) {
        const std::string_view tag = scanner.Name();
        if (kind == WordKind::kStart && tag == "tbl") ++nested;
        if (kind == WordKind::kEnd && tag == "tbl") --nested;
        if ((kind == WordKind::kStart || kind == WordKind::kEmpty) && tag == "p") {
            // The break goes before each paragraph but the first: paragraphs "a" and "b" give
            // "a\rb", and a single one gives no break.
            if (paragraphs++ > 0) utf8 += '\r';
        }
        if (kind == WordKind::kStart && tag == "t") inText = true;
        if (kind == WordKind::kEnd && tag == "t") inText = false;
        if (kind == WordKind::kEmpty && tag == "tab") utf8 += '\t';
        // Text outside a t element, such as white space between tags, is not part of the cell's
        // text.
        if (kind == WordKind::kText && inText) utf8 += scanner.Text();
    }
    text = tarvex::from_utf8(utf8);
    return 1;
}

int WordDocument::SetCellText(int table, int row, int column, const std::string& text) {
    const CellSpan* cell = FindCell(table, row, column);
    if (!cell) return 0;
    const std::string_view old =
        std::string_view(m_body).substr(cell->begin, cell->end - cell->begin);
    // Keep the cell's own properties and the first paragraph's and run's formatting.
    std::string cellOpen, cellProps, paragraphProps, runProps;
    XmlScanner scanner(old);
    std::size_t propsBegin = 0;
    // The number of elements open around the token: the cell's own tag is met at 0, tcPr at 1, a
    // paragraph's pPr at 2 and a run's rPr at 3.
    int level = 0;
    for (WordKind kind = scanner.Next(); kind != WordKind::kDone; kind = scanner.Next()) {
        const std::string_view tag = scanner.Name();
        if (kind == WordKind::kStart || kind == WordKind::kEmpty) {
            if (level == 0 && tag == "tc") cellOpen = std::string(old.substr(0, scanner.End()));
            if ((tag == "tcPr" && level == 1) ||
                (tag == "pPr" && paragraphProps.empty() && level == 2) ||
                (tag == "rPr" && runProps.empty() && level == 3)) {
                propsBegin = scanner.Begin();
                if (kind == WordKind::kEmpty) {
                    std::string props(old.substr(propsBegin, scanner.End() - propsBegin));
                    (tag == "tcPr" ? cellProps : tag == "pPr" ? paragraphProps : runProps) = props;
                }
            }
            if (kind == WordKind::kStart) ++level;
        } else if (kind == WordKind::kEnd) {
            --level;
            std::string props(old.substr(propsBegin, scanner.End() - propsBegin));
            if (tag == "tcPr" && level == 1 && cellProps.empty()) cellProps = props;
            if (tag == "pPr" && level == 2 && paragraphProps.empty()) paragraphProps = props;
            if (tag == "rPr" && level == 3 && runProps.empty()) runProps = props;
        }
    }
    // A cell that was one empty tag ends in "/>" and cannot open the new content, so a plain start
    // tag takes its place.
    if (cellOpen.empty() || cellOpen.back() != '>' || cellOpen[cellOpen.size() - 2] == '/')
        cellOpen = "<w:tc>";
    // The new cell has one paragraph with one run; further paragraphs and inner tables of the old
    // cell are gone. The xml:space attribute keeps leading and trailing spaces.
    std::string replacement = cellOpen + cellProps + "<w:p>" + paragraphProps + "<w:r>" + runProps +
                              "<w:t xml:space=\"preserve\">";
    AppendXmlEscaped(replacement, tarvex::to_utf8(text));
    replacement += "</w:t></w:r></w:p></w:tc>";
    // This ends the life of old and of the scanner's views, which is why the pieces above were
    // copied into strings first.
    m_body.replace(cell->begin, cell->end - cell->begin, replacement);
    m_modified = true;
    IndexTables();
    return 1;
}

}  // namespace office
