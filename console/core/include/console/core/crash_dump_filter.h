// The console's crash dump: when the process dies of a fault, a text report (signal, faulting
// address, thread, backtrace; no memory image, so nothing the process held, passwords included,
// is written out) goes to "<log folder><YYYY-MM-DD-HHMMSS>.dmp" in local time, and the process
// then ends as it would have. The file is readable by its owner only and is never written
// through a symbolic link; two crashes within one second share the name, the later replacing
// the earlier.
#pragma once

#include <ctime>
#include <string>

// Installs the report for the whole process (start-up, right after the log folder is known).
// False when the folder is too long to be kept or the handlers cannot be set.
bool InstallCrashDumpFilter(const std::string& logFolder);

// The report's file name for a moment: "YYYY-MM-DD-HHMMSS.dmp" in local time.
std::string CrashDumpFileName(std::time_t when);
