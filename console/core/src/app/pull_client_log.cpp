#include "console/core/pull_client_log.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "console/data/console_utilities.h"
#include "platform/paths.h"

CPullClientLog::CPullClientLog(Clock clock) : m_clock(std::move(clock)) {}

CPullClientLog::~CPullClientLog() { Close(); }

CPullClientLog& CPullClientLog::Instance() {
    static CPullClientLog log;
    return log;
}

void CPullClientLog::Close() {
    std::lock_guard<std::mutex> guard(m_lock);
    if (m_file >= 0) ::close(m_file);
    m_file = -1;
    m_strPath.clear();
}

std::string CPullClientLog::OpenPath() const {
    std::lock_guard<std::mutex> guard(m_lock);
    return m_strPath;
}

void CPullClientLog::Write(const std::string& text) {
    std::lock_guard<std::mutex> guard(m_lock);
    // The time is read once, inside the lock: it names the file and stamps the entry, so an
    // entry never lands in the file of another day than its stamp.
    SYSTEMTIME now{};
    if (m_clock) {
        now = m_clock();
    } else {
        GetLocalTime(&now);
    }
    // The counter is read before the folder: a folder set meanwhile makes the next entry look
    // again.
    const std::uint64_t folderChanges = tarvex::program_folder_changes();
    if (m_strDayPath.empty() || folderChanges != m_nameFolderChanges ||
        now.wDay != m_nameDay.wDay || now.wMonth != m_nameDay.wMonth ||
        now.wYear != m_nameDay.wYear) {
        char name[64];
        std::snprintf(name, sizeof name, "%s%d%d%d.log", "pullclient", now.wYear, now.wMonth,
                      now.wDay);
        m_strDayPath = tarvex::native_path(GetModuleFolder() + "log\\" + name);
        m_nameDay = now;
        m_nameFolderChanges = folderChanges;
        if (m_file >= 0 && m_strDayPath != m_strPath) {
            ::close(m_file);
            m_file = -1;
            m_strPath.clear();
        }
    }
    if (m_file < 0) {
        int fd = ::open(m_strDayPath.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0666);
        if (fd < 0) return;
        m_file = fd;
        m_strPath = m_strDayPath;
    }
    char stamp[64];
    int n = std::snprintf(stamp, sizeof stamp, "%d-%02d-%02d %02d:%02d:%02d\t", now.wYear,
                          now.wMonth, now.wDay, now.wHour, now.wMinute, now.wSecond);
    std::string& entry = m_strEntry;
    entry.assign(stamp, static_cast<std::size_t>(n));
    entry += text;
    entry += '\n';
    const char* data = entry.data();
    std::size_t left = entry.size();
    while (left > 0) {
        ssize_t written = ::write(m_file, data, left);
        if (written < 0) {
            if (errno == EINTR) continue;
            return;  // a full disk loses the rest of the entry, as a failed open loses all of it
        }
        data += written;
        left -= static_cast<std::size_t>(written);
    }
}

void WritePullClientLog(const std::string& text) { CPullClientLog::Instance().Write(text); }

void ClosePullClientLog() { CPullClientLog::Instance().Close(); }
