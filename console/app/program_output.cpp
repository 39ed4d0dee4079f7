/*
 * Descriptor 1 itself is moved onto a day-named log file, while a duplicate of the original stays
 * open behind m_pTerminal. That pointer is set only after the whole switch in Open has succeeded,
 * and Print and the destructor choose their path by testing it.
 */
#include "program_output.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdarg>
#include <ctime>
#include <filesystem>
#include <system_error>

#include "platform/paths.h"

CProgramOutput::~CProgramOutput() {
    if (m_pTerminal == nullptr) return;
    // Trace text still buffered must reach the log before descriptor 1 points back at the original
    // output.
    std::fflush(stdout);
    ::dup2(fileno(m_pTerminal), STDOUT_FILENO);
    std::fclose(m_pTerminal);
    m_pTerminal = nullptr;
}

// Numbers are joined unpadded: 2031, 4, 9 gives "trace203149.log".
std::string CProgramOutput::LogName(int year, int month, int day) {
    return "trace" + std::to_string(year) + std::to_string(month) + std::to_string(day) + ".log";
}

bool CProgramOutput::Open(const std::string& logFolder, bool verbose) {
    if (m_bOpened) return false;
    // Set before any step can fail, so a verbose or failed first call also uses up the single
    // attempt.
    m_bOpened = true;
    if (verbose) return false;
    const std::string folder = tarvex::native_path(logFolder);
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    ::localtime_r(&now, &local);
    std::string path = folder;
    if (!path.empty() && path.back() != '/') path += '/';
    path += LogName(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
    const int log = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0666);
    if (log < 0) return false;
    // The duplicate must exist before dup2 replaces descriptor 1, or the original output could not
    // be restored.
    const int saved = ::fcntl(STDOUT_FILENO, F_DUPFD_CLOEXEC, 0);
    std::FILE* terminal = saved >= 0 ? ::fdopen(saved, "w") : nullptr;
    if (terminal == nullptr) {
        if (saved >= 0) ::close(saved);
        ::close(log);
        return false;
    }
    // What the program printed so far leaves for the terminal before the descriptor moves.
    std::fflush(stdout);
    if (::dup2(log, STDOUT_FILENO) < 0) {
        // Closing the stream also closes the saved descriptor it took over.
        std::fclose(terminal);
        ::close(log);
        return false;
    }
    ::close(log);
    m_pTerminal = terminal;
    m_strLogPath = path;
    return true;
}

void CProgramOutput::Print(const char* format, ...) {
    std::FILE* out = m_pTerminal != nullptr ? m_pTerminal : stdout;
    va_list args;
    va_start(args, format);
    std::vfprintf(out, format, args);
    va_end(args);
    std::fputc('\n', out);
    std::fflush(out);
}
