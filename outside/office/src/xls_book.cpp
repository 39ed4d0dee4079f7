/*
 * Reads an old binary workbook through one libfreexl handle, which the object owns from a
 * successful Open until the next Open or its destruction. Open collects the sheet names, and their
 * positions are the indexes that ReadSheet takes. ReadSheet makes a sheet the handle's active one
 * and turns its cells into text, counting rows and columns from 1 where libfreexl counts from 0.
 */
#include "xls_book.h"

#include <freexl.h>

#include <cstdio>

#include "outside_office/excel_book.h"

namespace office {

namespace {

std::string FreexlError(int code) { return "libfreexl error " + std::to_string(code); }

// A cell's value as the sheet shows it; empty for a cell without one.
std::string XlsCellText(const FreeXL_CellValue& value) {
    switch (value.type) {
        case FREEXL_CELL_INT:
            return std::to_string(value.value.int_value);
        case FREEXL_CELL_DOUBLE: {
            // 17 significant digits identify any double, and the longest such text, about 24
            // characters, fits the buffer. 1e20 becomes "1e+20" here, and GeneralNumberText gives
            // it its final form.
            char text[40];
            std::snprintf(text, sizeof text, "%.17g", value.value.double_value);
            return GeneralNumberText(text);
        }
        case FREEXL_CELL_TEXT:
        case FREEXL_CELL_SST_TEXT:
        case FREEXL_CELL_DATE:
        case FREEXL_CELL_DATETIME:
        case FREEXL_CELL_TIME:
            // A std::string must not be built from a null pointer, so a missing text counts as
            // empty.
            return value.value.text_value != nullptr ? value.value.text_value : "";
        default:
            return {};
    }
}

}  // namespace

XlsBook::~XlsBook() {
    if (m_handle != nullptr) freexl_close(m_handle);
}

bool XlsBook::Open(const std::string& path, std::string* error) {
    // The old book is given up first; if the new one is refused, the object holds no handle and no
    // names.
    if (m_handle != nullptr) freexl_close(m_handle);
    m_handle = nullptr;
    m_names.clear();
    const void* handle = nullptr;
    int code = freexl_open(path.c_str(), &handle);
    if (code != FREEXL_OK) {
        // libfreexl may hand back a half-made handle with its refusal.
        if (handle != nullptr) freexl_close(handle);
        *error = FreexlError(code);
        return false;
    }
    unsigned int count = 0;
    code = freexl_get_info(handle, FREEXL_BIFF_SHEET_COUNT, &count);
    if (code != FREEXL_OK) {
        freexl_close(handle);
        *error = FreexlError(code);
        return false;
    }
    std::vector<std::string> names;
    // The bound keeps the index within the unsigned short that libfreexl takes.
    for (unsigned int i = 0; i < count && i < 0xFFFF; ++i) {
        const char* name = nullptr;
        if (freexl_get_worksheet_name(handle, static_cast<unsigned short>(i), &name) != FREEXL_OK)
            name = nullptr;
        // A sheet whose name cannot be read still gets an entry, or the sheets after it would
        // shift to wrong indexes.
        names.emplace_back(name != nullptr ? name : "");
    }
    m_handle = handle;
    m_names = std::move(names);
    return true;
}

bool XlsBook::ReadSheet(int index, std::map<std::pair<int, int>, std::string>& cells,
                        std::string* error) {
    cells.clear();
    if (m_handle == nullptr || index < 0 || index >= static_cast<int>(m_names.size())) {
        *error = "the book has no such sheet";
        return false;
    }
    // The dimensions and cell calls below work on the active sheet, so the selection has to come
    // first.
    int code = freexl_select_active_worksheet(m_handle, static_cast<unsigned short>(index));
    unsigned int rows = 0;
    unsigned short columns = 0;
    if (code == FREEXL_OK) code = freexl_worksheet_dimensions(m_handle, &rows, &columns);
    if (code != FREEXL_OK) {
        *error = FreexlError(code);
        return false;
    }
    // A sheet claiming more than the format holds is read as far as the format goes.
    if (rows > kMaxRows) rows = kMaxRows;
    if (columns > kMaxColumns) columns = kMaxColumns;
    for (unsigned int row = 0; row < rows; ++row) {
        for (unsigned short column = 0; column < columns; ++column) {
            FreeXL_CellValue value{};
            // One unreadable cell is left out and the rest of the sheet is still read.
            if (freexl_get_cell_value(m_handle, row, column, &value) != FREEXL_OK) continue;
            std::string text = XlsCellText(value);
            if (!text.empty())
                cells.emplace(std::pair{static_cast<int>(row) + 1, column + 1}, std::move(text));
        }
    }
    return true;
}

}  // namespace office
