// The crash report of a program: when the process is about to die of a fault (SIGSEGV, SIGBUS,
// SIGILL, SIGFPE, SIGABRT), a short text report with the signal, the faulting address and a
// backtrace is written into the log folder, and the process then ends through the default
// action of the same signal, as it would have without the handler.
#pragma once

#include <string>
#include <string_view>

namespace tarvex {

// How the report file is named and made.
struct CrashReportStyle {
    // "<program_name>-<stamp>-<pid>.crash" (false), or "<stamp><extension>" (true).
    bool stamp_only_name = false;
    // The extension of a stamp-only name, at most 15 characters.
    std::string extension = ".crash";
    // Readable and writable by the owner only, and never written through a symbolic link at the
    // report's name (the report is then lost).
    bool private_file = false;
};

// Installs the handlers for the whole process and an alternate signal stack for the calling
// thread (so a stack overflow on it is reported too). The report goes to
// "<log_folder>/<program_name>-<YYYY-MM-DD-HHMMSS>-<pid>.crash" (local time of the crash);
// when the folder is missing, no report is written. The folder may be written with '\'.
// Returns false when the folder or name is too long to be kept, or a handler cannot be set.
bool install_crash_handler(std::string_view log_folder, std::string_view program_name);
// The same with the report file named and made as `style` says. False also for an extension
// that is too long or holds a path separator.
bool install_crash_handler(std::string_view log_folder, std::string_view program_name,
                           const CrashReportStyle& style);

// Gives the calling thread an alternate signal stack of its own, so that a stack overflow on
// it can still be reported. Returns false when no stack could be made.
bool install_crash_stack_for_thread();

// The folder crash reports go to; empty before install_crash_handler.
std::string crash_report_folder();

}  // namespace tarvex
