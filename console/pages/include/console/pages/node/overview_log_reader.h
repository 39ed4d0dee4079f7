// COverviewLogReader: the thread that reads one of the monitor overview's log lists (today's
// AlertReport or EventLog records of one monitor) and hands the records to the page.
//
// Model. The page owns one reader per list. Start takes a scope (overview_log_rows.h) made on
// the user-interface thread; the thread reads the table's rows, turns those of the scope's
// monitor into records and posts them, as one OverviewLogBatch, to the page's window (lParam the
// batch, which the window owns from then on; a post that fails, the window being gone, frees it
// here). The batch names the monitor it was read for: a page that has moved on frees it unseen.
// Progress goes to the main frame as message 2209 with a handed-over text (handed_text.h).
//
// Threads: Start, IsRunning and Stop run on the user-interface thread. A reading runs while a
// previous one of the same reader does not; Stop (and the destructor) asks the thread to end at
// its next record and joins it, so a page that is destroyed never leaves a reader behind.
#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "console/data/record_row.h"
#include "console/pages/node/overview_log_rows.h"
#include "platform/threads.h"
#include "platform/window.h"

class CAlertLogInfo;
class CEventInfo;

enum class OverviewLogKind { kAlerts, kEvents };

struct OverviewLogBatch {
    OverviewLogKind kind = OverviewLogKind::kAlerts;
    std::string monitorId;  // the monitor the records were read for
    std::vector<std::unique_ptr<CAlertLogInfo>> alerts;
    std::vector<std::unique_ptr<CEventInfo>> events;
    bool readFailed = false;
    ~OverviewLogBatch();
};

// Reads the rows of a table for today; false when the read failed. Runs on the reader's thread.
using OverviewLogRead = std::function<bool(const std::string& table, RecordRows& rows)>;
// One progress report: step 1 starts, 2 follows, then percentages, 100 ends. Reader's thread.
using OverviewLogProgress = std::function<void(int step, const std::string& text)>;

class COverviewLogReader {
public:
    explicit COverviewLogReader(OverviewLogKind kind) : m_kind(kind) {}
    ~COverviewLogReader() { Stop(); }
    COverviewLogReader(const COverviewLogReader&) = delete;
    COverviewLogReader& operator=(const COverviewLogReader&) = delete;

    // Starts a reading; false (nothing started) while one runs. `progressPattern` is the first
    // progress text, its one %d the thread's id.
    bool Start(OverviewLogScope scope, HWND window, UINT message, OverviewLogRead read,
               OverviewLogProgress progress, std::string progressPattern);
    bool IsRunning() const { return m_bRunning.load(); }
    // Asks a running reading to end at its next record and waits for its thread.
    void Stop();

    // The table a kind reads.
    static const char* TableOf(OverviewLogKind kind);
    // The steps after which a reading of `count` records reports (before the last, 100): every
    // count / 100 + 1 records; the event list also reports at its first record.
    static std::vector<int> ProgressSteps(OverviewLogKind kind, int count);
    // Whether record n (from 1) of `count` reports, and the step it reports.
    static bool ProgressDue(OverviewLogKind kind, int n, int count, int& value);

private:
    void Run(const OverviewLogScope& scope, HWND window, UINT message, const OverviewLogRead& read,
             const OverviewLogProgress& progress, const std::string& progressPattern);

    OverviewLogKind m_kind;
    std::atomic<bool> m_bRunning{false};
    std::atomic<bool> m_bStop{false};
    tarvex::Thread m_thread;
};

// Today's rows of `table` on the data server `server`: from the start of the server's day to
// the server's time, read with no time-out for this thread only (other threads keep theirs).
bool ReadTodaysLogRows(const std::string& server, const std::string& table, RecordRows& rows);
