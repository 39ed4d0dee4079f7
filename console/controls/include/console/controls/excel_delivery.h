// Where a workbook filled by a one-shot export goes. There is no spreadsheet program to leave it
// open and unsaved in, so the book is written into the export folder under
// "<first sheet>-<YYYYmmddHHMMSS>.xlsx" (one safe file name), handed to the desktop's viewer, and
// its path shown in the main frame's status bar (2170 to window code 1, a handed-over copy).
// A folder that cannot be written fails the export (each caller shows its own text); a viewer
// that does not start is no failure: the file is there.
#pragma once

#include <ctime>
#include <functional>
#include <string>

namespace office {
class ExcelExport;
}

// What the delivery reads of its surroundings; tests replace them.
struct ExcelDeliveryHooks {
    std::function<std::time_t()> now;                   // default: the system clock
    std::function<void(const std::string& path)> open;  // default: ShellExecute "open"
};
// Replaces the hooks (empty members keep the defaults); returns the ones in force before.
ExcelDeliveryHooks SetExcelDeliveryHooks(ExcelDeliveryHooks hooks);

// config.ini [Client] ExportFolder of the program folder; without one the user's documents
// folder ($HOME/Documents) plus "Tarvex".
std::string ExcelExportFolder();

// Writes `book` as above, making the folder when needed. True with `path` set to the file
// written; false when the folder cannot be made or the file cannot be written.
bool DeliverExcelBook(const office::ExcelExport& book, const std::string& firstSheet,
                      std::string* path = nullptr);
