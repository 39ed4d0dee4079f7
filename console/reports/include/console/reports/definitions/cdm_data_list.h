// The polling export: a copy of the operator's workbook or document made next to it, its marker
// cells filled with the values they name, saved. One list serves one export: it is filled from
// the document's polling servers at the export's start and searched only by that export, so the
// Excel and the Word export of the page may run at once, each with its own list.
//
// Markers in a cell's text:
//   "##<name><address word>##"  the target address of the polling server of that name, path or
//                               key (the first entry that matches)
//   "$$<id>.state$$"            the state text of the tree node of <id>
//   "$$<id>.<field>$$"          the monitor's latest value of <field>, "value(unit)" when the
//                               field has a unit
// A "##" marker takes precedence; a cell with neither stays as it is.
#pragma once

#include <ctime>
#include <functional>
#include <list>
#include <string>

#include "console/reports/definitions/cdm_data.h"

class PollingExportSink;
class PollingValueSource;

class CDMDataList : public std::list<CDMData> {
public:
    // ResolveMarker's codes.
    static constexpr int kResolved = 0;       // the result may be empty: cell unchanged
    static constexpr int kNotFound = 1;       // no such server, object or monitor
    static constexpr int kNoAddressWord = 3;  // "##" marker without the address word
    static constexpr int kNoField = 4;        // "$$" marker without '.'
    static constexpr int kNoLogServer = 5;    // the monitor's records have no server

    // The worksheet the Excel export fills, and its scan's bounds.
    static constexpr const char* kSheetName = "Sheet1";
    static constexpr int kLastRow = 65534;
    static constexpr int kLastColumn = 39;
    static constexpr int kEmptyRowsToEnd = 22;

    // Texts by id (Textpack's unset) and the clock stamping the copy's name (time(nullptr)
    // unset); both injectable for tests.
    std::function<std::string(int)> m_text;
    std::function<std::time_t()> m_now;
    // The times the page passes the export, kept for it.
    std::time_t m_tmStart = 0;
    std::time_t m_tmEnd = 0;

    // The copy of `chosen` stamped `when` (local time "%Y%m%d%H%M%S") before the extension of
    // its file name: "/a/check.xls" -> "/a/check20261215192005.xls"; a name without one gets
    // the stamp at its end (a '.' of a folder is not the extension's).
    static std::string CopyPath(const std::string& chosen, std::time_t when);

    // The export into an .xlsx workbook's "Sheet1" / a .docx document's tables. Reports to
    // `sink`; answers the number of cells filled, or -1 when it ended early on a failure (the
    // log line or message given). A stop request ends it between cells without saving
    // further cells.
    int ExportPollingToSheet(const std::string& path, PollingValueSource& source,
                             PollingExportSink& sink);
    int ExportPollingToDocument(const std::string& path, PollingValueSource& source,
                                PollingExportSink& sink);

    // The value the cell's marker names into `result` (empty: leave the cell). See the codes.
    int ResolveMarker(const std::string& cell, std::string& result, PollingValueSource& source);

    // The state text of a tree node's state code.
    std::string StateText(int state) const;

private:
    std::string Text(int id) const;
    // Steps 1-3 of both exports: the copy, then this list from the polling servers. The copy's
    // path, or empty when the export ended.
    std::string Prepare(const std::string& path, PollingValueSource& source,
                        PollingExportSink& sink);
};
