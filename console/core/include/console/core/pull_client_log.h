// The notice log: one file a day, "pullclient<Y><M><D>.log" in the program folder's log folder,
// always written. Each entry is "YYYY-MM-DD hh:mm:ss", a tab, the text and a line feed; the
// client-queue thread records every notice it takes from the console's queue there.
//
// The day's file stays open between entries (one descriptor, opened for appending). Each entry
// leaves in one write under the log's lock, so entries of several threads never mix and a
// completed entry is in the file when the call returns (nothing is buffered in the process: a
// crash loses no completed line). A new day, or a program folder moved since the file was
// opened, closes the file and opens the one at the new name; the name is made again only then
// (the day of the entry or the program folder changed), not per entry. An entry that cannot be
// written is lost; nothing is reported.
#pragma once

#include <cstdint>
#include <functional>
#include <mutex>
#include <string>

#include "platform/calendar.h"

class CPullClientLog {
public:
    // The local time that names the file and stamps the entry; empty: the system's clock.
    using Clock = std::function<SYSTEMTIME()>;

    explicit CPullClientLog(Clock clock = {});
    ~CPullClientLog();
    CPullClientLog(const CPullClientLog&) = delete;
    CPullClientLog& operator=(const CPullClientLog&) = delete;

    // Appends one entry (see above). Safe from any thread.
    void Write(const std::string& text);
    // Closes the day's file; the next entry opens it again.
    void Close();
    // The path of the open file, empty when none is open.
    std::string OpenPath() const;

    // The process's notice log, made on first use.
    static CPullClientLog& Instance();

private:
    Clock m_clock;
    mutable std::mutex m_lock;
    int m_file = -1;        // under m_lock
    std::string m_strPath;  // under m_lock: the open file's path
    // Under m_lock: the file name of the day last written, made for m_nameDay under the program
    // folder as it was at m_nameFolderChanges (tarvex::program_folder_changes()).
    std::string m_strDayPath;
    SYSTEMTIME m_nameDay{};
    std::uint64_t m_nameFolderChanges = 0;
    std::string m_strEntry;  // under m_lock: the entry being written, kept to spare allocations
};

// The process's notice log: `CPullClientLog::Instance().Write(text)`.
void WritePullClientLog(const std::string& text);
// Closes the process's notice log (at shutdown); a later entry opens it again.
void ClosePullClientLog();
