/*
 * Fills the marked cells of an Excel or Word template with polling values, working on a
 * time-stamped copy so that the chosen file stays as it is. Both exports begin with Prepare, which
 * makes the copy and loads the server entries into this list. They then pass the text of each
 * non-empty cell to ResolveMarker and write back what it yields. Markers between ## are looked up
 * among the loaded entries, so Prepare must have run first, while those between $$ go straight to
 * the source. Stop requests are checked before each cell; an export returns the number of cells
 * filled, or -1 when it was stopped or failed.
 */
#include "console/reports/definitions/cdm_data_list.h"

#include <filesystem>
#include <system_error>

#include "console/core/resource_ini.h"
#include "console/reports/definitions/polling_export_sink.h"
#include "console/reports/definitions/polling_value_source.h"
#include "outside_office/excel_book.h"
#include "outside_office/word_document.h"

namespace {

// Text ids of the export's log lines and messages.
constexpr int kCopyFailed = 34384;
constexpr int kCopyFailedEnd = 34623;
constexpr int kReadingServers = 34862;
constexpr int kServersRead = 33853;
constexpr int kNoExcel = 33460;
constexpr int kNoWord = 32963;
constexpr int kNotOpened = 34861;
constexpr int kSheetSelected = 33999;
constexpr int kTablesReady = 34383;
constexpr int kSavedAs = 34860;
constexpr int kAddressWord = 34753;

// The text between the first two `mark`s of `cell`; false when it has not two.
bool PollingMarkerBody(const std::string& cell, const char* mark, std::string& body) {
    const auto first = cell.find(mark);
    if (first == std::string::npos) return false;
    // The marks are two characters long, so the search for the second starts behind the first and
    // the two cannot overlap. "##a##" gives "a", and "####" gives an empty body and true.
    const auto second = cell.find(mark, first + 2);
    if (second == std::string::npos) return false;
    body = cell.substr(first + 2, second - first - 2);
    return true;
}

}  // namespace

std::string CDMDataList::Text(int id) const {
    // A caller on another thread can set m_text to serve texts it copied beforehand.
    return m_text ? m_text(id) : LoadText(static_cast<unsigned>(id));
}

// Puts fourteen digits of local time before the extension: "out/book.xlsx" becomes "out/book", the
// digits, then ".xlsx".
std::string CDMDataList::CopyPath(const std::string& chosen, std::time_t when) {
    std::tm local{};
    localtime_r(&when, &local);
    char stamp[32] = {};
    std::strftime(stamp, sizeof stamp, "%Y%m%d%H%M%S", &local);
    const auto slash = chosen.find_last_of("/\\");
    const auto nameStart = slash == std::string::npos ? 0 : slash + 1;
    auto dot = chosen.rfind('.');
    // A dot in a folder name is not an extension: for "v1.2/book" the digits go at the very end.
    if (dot == std::string::npos || dot < nameStart) dot = chosen.size();
    return chosen.substr(0, dot) + stamp + chosen.substr(dot);
}

std::string CDMDataList::StateText(int state) const {
    switch (state) {
        case 1:
            return Text(34193);
        case 2:
            return Text(33281);
        case 3:
            return Text(33653);
        case 5:
            return Text(33020);
        // State 4 and all values not listed share this text.
        default:
            return Text(33144);
    }
}

// A cell without markers gives kResolved with an empty result, so callers must test both before
// writing; an empty result leaves the cell's text in place. Where a cell has both kinds of marker,
// ## decides.
int CDMDataList::ResolveMarker(const std::string& cell, std::string& result,
                               PollingValueSource& source) {
    result.clear();
    std::string body;
    if (cell.find("##") != std::string::npos) {
        const std::string word = Text(kAddressWord);
        if (!PollingMarkerBody(cell, "##", body) || word.empty()) return kNoAddressWord;
        // The server's name is whatever stands before the address word. An empty word is refused
        // above, since it would be found at position 0 of any body.
        const auto at = body.find(word);
        if (at == std::string::npos) return kNoAddressWord;
        const std::string name = body.substr(0, at);
        for (const CDMData& entry : *this) {
            // The first entry that bears the name decides, even if its address cannot be found.
            if (!entry.Names(name)) continue;
            std::string address;
            if (source.TargetAddress(entry.m_strKey, address) != 0) return kNotFound;
            result = address;
            return kResolved;
        }
        return kNotFound;
    }
    if (!PollingMarkerBody(cell, "$$", body)) return kResolved;
    // Split at the last dot because the id may contain dots itself: "1.2.30.cpu" gives id "1.2.30"
    // and field "cpu".
    const auto dot = body.rfind('.');
    if (dot == std::string::npos) return kNoField;
    const std::string id = body.substr(0, dot);
    const std::string field = body.substr(dot + 1);
    if (field == "state") {
        int state = 0;
        // An unknown node leaves the result empty and still counts as resolved.
        if (source.NodeState(id, state)) result = StateText(state);
        return kResolved;
    }
    std::string value, unit;
    const int code = source.LatestFieldValue(id, field, value, unit);
    if (code != 0) return code;
    // The unit follows in brackets: 42 with unit "%" becomes "42(%)".
    result = unit.empty() ? value : value + "(" + unit + ")";
    return kResolved;
}

// Returns the copy's path, or an empty string when copying failed or a stop came before the
// entries were read. After a stop the copy stays on disk.
std::string CDMDataList::Prepare(const std::string& path, PollingValueSource& source,
                                 PollingExportSink& sink) {
    const std::time_t now = m_now ? m_now() : std::time(nullptr);
    const std::string copy = CopyPath(path, now);
    std::error_code error;
    // Never over an existing file: a second start in the same second fails here.
    if (!std::filesystem::copy_file(path, copy, std::filesystem::copy_options::none, error)) {
        sink.LogLine(Text(kCopyFailed) + copy + Text(kCopyFailedEnd));
        return {};
    }
    if (sink.StopRequested()) return {};
    sink.LogLine(Text(kReadingServers));
    // Entries are added to those the list already holds.
    for (CDMData& entry : source.PollingEntries()) push_back(std::move(entry));
    sink.LogLine(Text(kServersRead));
    return copy;
}

int CDMDataList::ExportPollingToSheet(const std::string& path, PollingValueSource& source,
                                      PollingExportSink& sink) {
    const std::string copy = Prepare(path, source, sink);
    if (copy.empty() || sink.StopRequested()) return -1;
    office::ExcelBook book;
    if (!book.started()) {
        sink.Message(kNoExcel);
        return -1;
    }
    // A book of the old binary format is only read by our layer: refused like one that does
    // not open, so that nothing is reported saved that was not.
    if (office::ExcelBook::IsBinaryWorkbook(copy) || !book.Open(copy)) {
        sink.Message(kNotOpened);
        return -1;
    }
    if (!book.SelectSheet(kSheetName)) {
        sink.Message(kNotOpened);
        return -1;
    }
    sink.LogLine(Text(kSheetSelected));
    int filled = 0, emptyRows = 0;
    bool stopped = false;
    for (int row = 1; row <= kLastRow && !stopped; ++row) {
        bool empty = true;
        for (int column = 1; column <= kLastColumn; ++column) {
            if (sink.StopRequested()) {
                stopped = true;
                break;
            }
            std::string text;
            if (!book.GetCellValue(text, column, row) || text.empty()) continue;
            // Plain text without a marker is enough to make the row count as used.
            empty = false;
            std::string result;
            if (ResolveMarker(text, result, source) != kResolved || result.empty()) continue;
            // Only cells really written are counted, so the progress shown matches the number
            // returned.
            if (book.SetCellValue(result, column, row)) sink.Progress(++filled);
        }
        // Counts blank rows over the whole sheet; a used row in between does not set the count
        // back.
        if (empty && ++emptyRows >= kEmptyRowsToEnd) break;
    }
    // A stop leaves before Save is called, unlike the Word export, whose document is written on
    // closing.
    if (stopped) return -1;
    if (!book.Save()) {
        sink.LogLine(Text(kCopyFailed) + copy + Text(kCopyFailedEnd));
        return -1;
    }
    sink.LogLine(Text(kSavedAs) + copy);
    return filled;
}

int CDMDataList::ExportPollingToDocument(const std::string& path, PollingValueSource& source,
                                         PollingExportSink& sink) {
    const std::string copy = Prepare(path, source, sink);
    if (copy.empty() || sink.StopRequested()) return -1;
    int filled = 0;
    bool stopped = false;
    {
        office::WordDocument document;
        if (!document.started()) {
            sink.Message(kNoWord);
            return -1;
        }
        int tables = 0;
        if (!document.Open(copy) || !document.AttachSelection() ||
            !document.GetTableCount(tables)) {
            sink.Message(kNotOpened);
            return -1;
        }
        sink.LogLine(Text(kTablesReady));
        for (int table = 1; table <= tables && !stopped; ++table) {
            int rows = 0, columns = 0;
            // A table whose size cannot be read is passed over, and the others are still filled.
            if (!document.GetTableSize(table, rows, columns)) continue;
            for (int row = 1; row <= rows && !stopped; ++row) {
                for (int column = 1; column <= columns; ++column) {
                    if (sink.StopRequested()) {
                        stopped = true;
                        break;
                    }
                    std::string text;
                    if (!document.GetCellText(table, row, column, text) || text.empty()) continue;
                    std::string result;
                    if (ResolveMarker(text, result, source) != kResolved || result.empty())
                        continue;
                    if (document.SetCellText(table, row, column, result)) sink.Progress(++filled);
                }
            }
        }
        // The document is written when it closes here, with the cells filled so far.
    }
    if (stopped) return -1;
    // Logged after the block above has ended, because the document is not written until its object
    // is destroyed there.
    sink.LogLine(Text(kSavedAs) + copy);
    return filled;
}
