/*
 * Reads a log table on a worker thread and hands one monitor's entries to a window by a posted
 * message. Start launches Run, which fetches rows through the supplied callback, turns the
 * matching ones into alert or event entries and posts them as one batch. m_bRunning keeps a second
 * start out, while m_bStop asks the worker to leave between rows.
 */
#include "console/pages/node/overview_log_reader.h"

#include "console/common/progress_sender.h"
#include "console/data/record_reads.h"
#include "console/pages/node/alert_log_info.h"
#include "console/pages/node/event_info.h"
#include "datalane/datalane.h"
#include "foundation/values/time_face.h"

OverviewLogBatch::~OverviewLogBatch() = default;

const char* COverviewLogReader::TableOf(OverviewLogKind kind) {
    return kind == OverviewLogKind::kAlerts ? "AlertReport" : "EventLog";
}

// The step grows with the count to limit the number of reports: 250 rows give step 3 and the
// values 1 to 83 at rows 3 to 249. Alerts leave out 1, which Run has already sent. value is
// written even when the answer is false.
bool COverviewLogReader::ProgressDue(OverviewLogKind kind, int n, int count, int& value) {
    const int step = count / 100 + 1;
    value = n / step;
    if (n % step != 0 && !(kind == OverviewLogKind::kEvents && n == 1)) return false;
    return value != 100 && value != (kind == OverviewLogKind::kAlerts ? 1 : 0);
}

std::vector<int> COverviewLogReader::ProgressSteps(OverviewLogKind kind, int count) {
    std::vector<int> steps;
    int value = 0;
    for (int n = 1; n <= count; ++n)
        if (ProgressDue(kind, n, count, value)) steps.push_back(value);
    return steps;
}

bool COverviewLogReader::Start(OverviewLogScope scope, HWND window, UINT message,
                               OverviewLogRead read, OverviewLogProgress progress,
                               std::string progressPattern) {
    if (m_bRunning.load()) return false;
    // A finished run clears m_bRunning but leaves its thread joinable, so it is joined before
    // m_thread is replaced.
    if (m_thread.joinable()) m_thread.join();
    m_bStop = false;
    m_bRunning = true;
    m_thread =
        tarvex::Thread([this, scope = std::move(scope), window, message, read = std::move(read),
                        progress = std::move(progress), pattern = std::move(progressPattern)] {
            Run(scope, window, message, read, progress, pattern);
            m_bRunning = false;
        });
    return true;
}

void COverviewLogReader::Stop() {
    // Run looks at this flag only once the read has returned, so the join can wait for a whole
    // read.
    m_bStop = true;
    if (m_thread.joinable()) m_thread.join();
    m_bRunning = false;
}

void COverviewLogReader::Run(const OverviewLogScope& scope, HWND window, UINT message,
                             const OverviewLogRead& read, const OverviewLogProgress& progress,
                             const std::string& progressPattern) {
    const long long threadId = static_cast<long long>(GetCurrentThreadId());
    auto report = [&](int step, const std::string& text) {
        if (progress) progress(step, text);
    };
    report(1, FormatProgressText(progressPattern, threadId));
    report(2, std::to_string(threadId));
    auto batch = std::make_unique<OverviewLogBatch>();
    batch->kind = m_kind;
    batch->monitorId = scope.monitorId;
    RecordRows rows;
    // A failed or missing read still posts a batch, with readFailed set, so the window gets an
    // answer.
    batch->readFailed = !read || !read(TableOf(m_kind), rows);
    const int count = static_cast<int>(rows.size());
    int n = 0;
    for (const RecordRow& row : rows) {
        if (m_bStop.load()) return;
        int value = 0;
        if (ProgressDue(m_kind, ++n, count, value)) report(value, std::to_string(threadId));
        if (m_kind == OverviewLogKind::kAlerts) {
            if (auto info = MakeAlertLogInfo(row, scope)) batch->alerts.push_back(std::move(info));
        } else if (auto info = MakeEventInfo(row, scope)) {
            batch->events.push_back(std::move(info));
        }
    }
    report(100, std::to_string(threadId));
    if (m_bStop.load()) return;
    OverviewLogBatch* handed = batch.release();
    // Once posted, the batch belongs to the receiver, which must delete it; a failed post leaves
    // it to be deleted here.
    if (!::PostMessage(window, message, 0, reinterpret_cast<LPARAM>(handed))) delete handed;
}

bool ReadTodaysLogRows(const std::string& server, const std::string& table, RecordRows& rows) {
    vorn::TimeFace now;
    if (server.empty() || GetServerTime(server, now) != 1) return false;
    // The day begins at midnight by the server's clock, not the local one.
    const vorn::TimeFace dayStart(now.GetYear(), now.GetMonth(), now.GetDay(), 0, 0, 0);
    DatalaneThreadTimeout unlimited(-1);
    return LoadStateHistory(table, &rows, server, dayStart, now, nullptr);
}
