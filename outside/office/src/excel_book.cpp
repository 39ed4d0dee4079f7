#include "outside_office/excel_book.h"

#include <cstring>
#include <fstream>

#include <strings.h>
#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "office_package.h"
#include "office_xml.h"
#include "platform/codepage.h"
#include "xls_book.h"
#include "xml_scanner.h"

namespace office {

namespace {

using Kind = XmlScanner::Kind;

bool IsTag(Kind kind) { return kind == Kind::kStart || kind == Kind::kEmpty; }

constexpr const char* kReadOnlyBinary = "a book in the old binary format is only read";

// The cell a replacement writes: inline text keeping the cell's style, or no value at all.
std::string CellXml(int row, int column, const std::string& style, const std::string& text) {
    std::string xml = "<c r=\"" + ColumnLetters(column) + std::to_string(row) + "\"";
    if (!style.empty()) {
        xml += " s=\"";
        AppendXmlEscaped(xml, style);
        xml += "\"";
    }
    if (text.empty()) return xml + "/>";
    xml += " t=\"inlineStr\"><is><t xml:space=\"preserve\">";
    AppendXmlEscaped(xml, text);
    return xml + "</t></is></c>";
}

}  // namespace

std::string GeneralNumberText(const std::string& value) {
    char* end = nullptr;
    const double number = std::strtod(value.c_str(), &end);
    if (value.empty() || *end) return value;
    char text[40];
    std::snprintf(text, sizeof text, "%.15G", number);
    return text;
}

ExcelBook::ExcelBook() = default;
ExcelBook::~ExcelBook() = default;

int ExcelBook::Fail(std::string why) {
    m_error = std::move(why);
    return 0;
}

bool ExcelBook::IsBinaryWorkbook(const std::string& path) {
    static const char kCompoundFile[8] = {'\xd0', '\xcf', '\x11', '\xe0',
                                          '\xa1', '\xb1', '\x1a', '\xe1'};
    std::ifstream file(path, std::ios::binary);
    char head[8] = {};
    return file.read(head, sizeof head) && std::memcmp(head, kCompoundFile, sizeof head) == 0;
}

int ExcelBook::Open(const std::string& path) {
    CloseWorkbook();
    if (IsBinaryWorkbook(path)) {
        auto binary = std::make_unique<XlsBook>();
        std::string error;
        if (!binary->Open(path, &error))
            return Fail("the book in the old binary format cannot be read: " + error);
        for (const std::string& name : binary->SheetNames()) m_sheets.push_back({name, {}});
        m_binary = std::move(binary);
        m_path = path;
        return 1;
    }
    auto package = std::make_unique<OfficePackage>();
    std::string error;
    if (!package->Load(path, &error)) return Fail(error);
    const std::string* workbook = package->Part("xl/workbook.xml");
    std::string workbookName = "xl/workbook.xml";
    if (!workbook) {
        // The main part is wherever the package's own relationship points.
        workbookName = package->TargetOfType("", "officeDocument");
        workbook = package->Part(workbookName);
    }
    if (!workbook) return Fail("the package holds no workbook");
    std::string shape = CheckPartShape(*workbook, kMaxXmlDepth);
    if (!shape.empty()) return Fail("the workbook part is refused: " + shape);
    const auto targets = package->Relationships(workbookName);
    std::vector<SheetEntry> sheets;
    XmlScanner scanner(*workbook);
    for (Kind kind = scanner.Next(); kind != Kind::kDone; kind = scanner.Next()) {
        if (kind == Kind::kBroken) return Fail("the workbook part is broken");
        if (IsTag(kind) && scanner.Name() == "sheet") {
            auto target = targets.find(scanner.Attribute("r:id"));
            if (target == targets.end()) continue;
            sheets.push_back({scanner.Attribute("name"), target->second});
        }
    }
    m_package = std::move(package);
    m_sheets = std::move(sheets);
    m_path = path;
    m_workbookPart = workbookName;
    if (!LoadSharedStrings()) {
        const std::string why = m_error;
        CloseWorkbook();
        return Fail(why);
    }
    return 1;
}

bool ExcelBook::LoadSharedStrings() {
    m_shared.clear();
    std::string name = m_package->TargetOfType(m_workbookPart, "sharedStrings");
    if (name.empty()) name = "xl/sharedStrings.xml";
    const std::string* part = m_package->Part(name);
    if (!part) return true;
    const std::string shape = CheckPartShape(*part, kMaxXmlDepth);
    if (!shape.empty()) {
        m_error = "the shared strings are refused: " + shape;
        return false;
    }
    XmlScanner scanner(*part);
    std::string current;
    bool inItem = false, inText = false;
    int phonetic = 0;
    for (Kind kind = scanner.Next(); kind != Kind::kDone; kind = scanner.Next()) {
        if (kind == Kind::kBroken) {
            m_error = "the shared strings are broken";
            return false;
        }
        const std::string_view tag = scanner.Name();
        if (kind == Kind::kStart || kind == Kind::kEmpty) {
            if (tag == "si") {
                inItem = true;
                current.clear();
                if (kind == Kind::kEmpty) {
                    m_shared.push_back({});
                    inItem = false;
                }
            } else if (tag == "rPh") {
                if (kind == Kind::kStart) ++phonetic;
            } else if (tag == "t" && kind == Kind::kStart) {
                inText = true;
            }
        } else if (kind == Kind::kEnd) {
            if (tag == "si" && inItem) {
                m_shared.push_back(DecodePackageEscapes(current));
                inItem = false;
            } else if (tag == "rPh" && phonetic > 0) {
                --phonetic;
            } else if (tag == "t") {
                inText = false;
            }
        } else if (kind == Kind::kText && inItem && inText && phonetic == 0) {
            current += scanner.Text();
        }
    }
    return true;
}

std::string ExcelBook::SheetName(int index) const {
    if (index < 1 || index > SheetCount()) return {};
    return tarvex::from_utf8(m_sheets[static_cast<std::size_t>(index - 1)].name);
}

int ExcelBook::SelectSheet(const std::string& name) {
    if (!m_package && !m_binary) return Fail("no workbook is open");
    const std::string wanted = tarvex::to_utf8(name);
    for (std::size_t i = 0; i < m_sheets.size(); ++i) {
        if (strcasecmp(m_sheets[i].name.c_str(), wanted.c_str()) == 0)
            return SelectSheetByIndex(static_cast<int>(i) + 1);
    }
    return Fail("the workbook has no sheet " + name);
}

int ExcelBook::SelectSheetByIndex(int index) {
    if (!m_package && !m_binary) return Fail("no workbook is open");
    if (index < 1 || index > SheetCount()) return Fail("the workbook has no such sheet");
    CloseSheet();
    m_current = index - 1;
    if (!IndexSheet()) {
        m_current = -1;
        m_cells.clear();
        m_rows.clear();
        return 0;
    }
    return 1;
}

bool ExcelBook::IndexSheet() {
    m_cells.clear();
    m_rows.clear();
    m_edits.clear();
    m_sheetDataEnd = 0;
    m_sheetDataSelfClosed = false;
    if (m_binary) {
        std::map<std::pair<int, int>, std::string> values;
        std::string error;
        if (!m_binary->ReadSheet(m_current, values, &error))
            return Fail("the sheet cannot be read: " + error), false;
        for (auto& [key, text] : values) m_cells[key].value = std::move(text);
        return true;
    }
    const std::string* part = m_package->Part(m_sheets[static_cast<std::size_t>(m_current)].part);
    if (!part) return Fail("the sheet's part is missing"), false;
    const std::string shape = CheckPartShape(*part, kMaxXmlDepth);
    if (!shape.empty()) return Fail("the sheet is refused: " + shape), false;
    XmlScanner scanner(*part);
    int row = 0, column = 0;
    bool inCell = false, inValue = false, inInline = false, inText = false;
    int phonetic = 0;
    CellEntry cell;
    std::string type;
    std::pair<int, int> cellKey;
    bool haveSheetData = false;
    for (Kind kind = scanner.Next(); kind != Kind::kDone; kind = scanner.Next()) {
        if (kind == Kind::kBroken) return Fail("the sheet is broken"), false;
        const std::string_view tag = scanner.Name();
        if (IsTag(kind)) {
            if (tag == "sheetData") {
                haveSheetData = true;
                m_sheetDataTagBegin = scanner.Begin();
                m_sheetDataSelfClosed = kind == Kind::kEmpty;
                m_sheetDataEnd = scanner.End();
            } else if (tag == "row") {
                bool present = false;
                const std::string number = scanner.Attribute("r", &present);
                const int parsed = present ? std::atoi(number.c_str()) : row + 1;
                if (parsed <= row || parsed > 1048576)
                    return Fail("the sheet's rows are out of order"), false;
                row = parsed;
                column = 0;
                RowEntry& entry = m_rows[row];
                entry.tagBegin = scanner.Begin();
                entry.contentBegin = entry.contentEnd = scanner.End();
                entry.selfClosed = kind == Kind::kEmpty;
            } else if (tag == "c" && row > 0) {
                bool present = false;
                const std::string name = scanner.Attribute("r", &present);
                int cellRow = row, cellColumn = column + 1;
                if (present && (!ParseCellName(name, &cellRow, &cellColumn) || cellRow != row))
                    return Fail("the sheet names a cell out of its row"), false;
                if (cellColumn <= column) return Fail("the sheet's cells are out of order"), false;
                column = cellColumn;
                cell = CellEntry();
                cell.begin = scanner.Begin();
                cell.end = scanner.End();
                cell.style = scanner.Attribute("s");
                type = scanner.Attribute("t");
                cellKey = {row, column};
                inCell = kind == Kind::kStart;
                if (!inCell) m_cells[cellKey] = cell;
            } else if (inCell && tag == "v" && kind == Kind::kStart) {
                inValue = true;
            } else if (inCell && tag == "is") {
                inInline = kind == Kind::kStart;
            } else if (inInline && tag == "rPh" && kind == Kind::kStart) {
                ++phonetic;
            } else if (inInline && tag == "t" && kind == Kind::kStart) {
                inText = true;
            }
        } else if (kind == Kind::kEnd) {
            if (tag == "c" && inCell) {
                cell.end = scanner.End();
                if (type == "s") {
                    char* end = nullptr;
                    const long index = std::strtol(cell.value.c_str(), &end, 10);
                    cell.value = (!cell.value.empty() && !*end && index >= 0 &&
                                  static_cast<std::size_t>(index) < m_shared.size())
                                     ? m_shared[static_cast<std::size_t>(index)]
                                     : std::string();
                } else if (type == "b") {
                    cell.value = cell.value == "1" ? "TRUE" : cell.value.empty() ? "" : "FALSE";
                } else if (type == "inlineStr" || type == "str" || type == "e") {
                    cell.value = DecodePackageEscapes(cell.value);
                } else {
                    cell.value = GeneralNumberText(cell.value);
                }
                m_cells[cellKey] = cell;
                inCell = inValue = inInline = inText = false;
                phonetic = 0;
            } else if (tag == "v") {
                inValue = false;
            } else if (tag == "is") {
                inInline = false;
            } else if (tag == "rPh" && phonetic > 0) {
                --phonetic;
            } else if (tag == "t") {
                inText = false;
            } else if (tag == "row" && row > 0) {
                m_rows[row].contentEnd = scanner.Begin();
            } else if (tag == "sheetData") {
                m_sheetDataEnd = scanner.Begin();
            }
        } else if (kind == Kind::kText && inCell) {
            if (inValue || (inInline && inText && phonetic == 0)) cell.value += scanner.Text();
        }
    }
    if (!haveSheetData) return Fail("the sheet holds no cells part"), false;
    return true;
}

int ExcelBook::GetCellValue(std::string& text, int column, int row) {
    text.clear();
    if (m_current < 0) return Fail("no sheet is selected");
    if (row < 1 || column < 1) return Fail("no such cell");
    auto edit = m_edits.find({row, column});
    if (edit != m_edits.end()) {
        text = tarvex::from_utf8(edit->second);
        return 1;
    }
    auto found = m_cells.find({row, column});
    if (found != m_cells.end()) text = tarvex::from_utf8(found->second.value);
    return 1;
}

int ExcelBook::SetCellValue(const std::string& text, int column, int row) {
    if (m_current < 0) return Fail("no sheet is selected");
    if (m_binary) return Fail(kReadOnlyBinary);
    if (row < 1 || column < 1 || row > 1048576 || column > 16384) return Fail("no such cell");
    m_edits[{row, column}] = tarvex::to_utf8(text);
    return 1;
}

std::string ExcelBook::RewriteSheet() const {
    const std::string& part = *m_package->Part(m_sheets[static_cast<std::size_t>(m_current)].part);
    // Splices: (offset, bytes replaced, new text), applied in offset order.
    struct Splice {
        std::size_t at, erase;
        std::string text;
    };
    std::vector<Splice> splices;
    std::map<int, std::string> newRows;  // rows the sheet lacks
    std::map<std::size_t, std::string> rowInserts;
    for (const auto& [key, text] : m_edits) {
        const auto [row, column] = key;
        auto cell = m_cells.find(key);
        if (cell != m_cells.end()) {
            splices.push_back({cell->second.begin, cell->second.end - cell->second.begin,
                               CellXml(row, column, cell->second.style, text)});
            continue;
        }
        if (text.empty()) continue;
        auto rowEntry = m_rows.find(row);
        if (rowEntry == m_rows.end()) {
            newRows[row] += CellXml(row, column, "", text);
            continue;
        }
        // Before the first cell of the row to its right, else at the row's end.
        std::size_t at = rowEntry->second.contentEnd;
        auto right = m_cells.lower_bound({row, column});
        if (right != m_cells.end() && right->first.first == row) at = right->second.begin;
        if (rowEntry->second.selfClosed) {
            // <row r="n"/> becomes an open row holding the cell.
            const std::size_t tagEnd = rowEntry->second.contentBegin;
            std::string open =
                part.substr(rowEntry->second.tagBegin, tagEnd - rowEntry->second.tagBegin);
            open.erase(open.size() - 2, 1);  // the '/' of "/>"
            splices.push_back({rowEntry->second.tagBegin, tagEnd - rowEntry->second.tagBegin,
                               open + CellXml(row, column, "", text) + "</row>"});
            continue;
        }
        rowInserts[at] += CellXml(row, column, "", text);
    }
    for (const auto& [at, text] : rowInserts) splices.push_back({at, 0, text});
    for (const auto& [row, cells] : newRows) {
        std::size_t at = m_sheetDataEnd;
        auto next = m_rows.upper_bound(row);
        if (next != m_rows.end()) at = next->second.tagBegin;
        std::string xml = "<row r=\"" + std::to_string(row) + "\">" + cells + "</row>";
        if (m_sheetDataSelfClosed) {
            splices.push_back({m_sheetDataTagBegin, m_sheetDataEnd - m_sheetDataTagBegin,
                               "<sheetData>" + xml + "</sheetData>"});
            continue;
        }
        splices.push_back({at, 0, xml});
    }
    std::stable_sort(splices.begin(), splices.end(),
                     [](const Splice& a, const Splice& b) { return a.at < b.at; });
    std::string out;
    out.reserve(part.size() + 64 * splices.size());
    std::size_t from = 0;
    for (std::size_t i = 0; i < splices.size(); ++i) {
        const Splice& splice = splices[i];
        if (splice.at < from) {
            // A second new row for an empty sheetData: put it inside the one already written.
            const std::size_t close = out.rfind("</sheetData>");
            const std::size_t open = splice.text.find('>') + 1;
            out.insert(close, splice.text.substr(open, splice.text.size() - open - 12));
            continue;
        }
        out.append(part, from, splice.at - from);
        out += splice.text;
        from = splice.at + splice.erase;
    }
    out.append(part, from, std::string::npos);
    return out;
}

int ExcelBook::CloseSheet() {
    if (m_current >= 0 && !m_edits.empty()) {
        const std::string rewritten = RewriteSheet();
        m_package->SetPart(m_sheets[static_cast<std::size_t>(m_current)].part, rewritten);
    }
    m_edits.clear();
    m_cells.clear();
    m_rows.clear();
    m_current = -1;
    return 1;
}

int ExcelBook::CloseWorkbook() {
    CloseSheet();
    m_package.reset();
    m_binary.reset();
    m_sheets.clear();
    m_shared.clear();
    return 1;
}

int ExcelBook::Save() {
    if (m_binary) return Fail(kReadOnlyBinary);
    if (!m_package) return Fail("no workbook is open");
    const int sheet = m_current;
    if (sheet >= 0 && !m_edits.empty()) {
        CloseSheet();
        SelectSheetByIndex(sheet + 1);
    }
    std::string error;
    if (!m_package->Save(m_path, &error)) return Fail(error);
    return 1;
}

}  // namespace office
