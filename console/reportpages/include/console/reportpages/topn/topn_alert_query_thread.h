// TopNAlertQueryThread: one query of the TopN alert report page on a thread of its own. It
// collects the monitors of the definition's nodes, reads the alert events of the span from
// "AlertEventLog" and then "HisAlertEventLog", counts them and orders the counts, then posts its
// message to the page's window and ends.
//
// Everything it needs is copied in before it starts (the node ids, calculation and order, the
// span), so the definition it came from may change or go meanwhile. Its reads run under a
// Datalane time-out of the thread's own (`readTimeout` seconds, 300 by default): the process's
// time-out, which every other thread's requests follow, is never touched. A table that cannot be
// read adds no events; the other is still read.
//
// The owner waits on Handle() (signalled when the thread has ended) and reads Counting() only
// after that. Stop() asks the thread to end: it looks at the request between tables and between
// records, and posts nothing once asked. The destructor stops the thread and joins it.
#pragma once

#include <atomic>
#include <functional>
#include <string>
#include <vector>

#include "console/data/record_row.h"
#include "console/reportpages/topn/topn_alert_counting.h"
#include "foundation/values/time_face.h"
#include "platform/handles.h"
#include "platform/window.h"

class TopNAlertQueryThread {
public:
    static constexpr int kDefaultReadTimeout = 300;
    static constexpr const char* kCurrentTable = "AlertEventLog";
    static constexpr const char* kHistoryTable = "HisAlertEventLog";

    // Reads the records of `table` between the two times into `rows`.
    using TableReader = std::function<void(const std::string& table, vorn::TimeFace begin,
                                           vorn::TimeFace end, RecordRows& rows)>;

    struct Query {
        std::vector<std::string> nodeIds;
        int calc = 0;
        int sort = 0;
        vorn::TimeFace begin;
        vorn::TimeFace end;
    };

    // `reader` empty: the database "zqdb" of `server` through Datalane.
    TopNAlertQueryThread(Query query, TopNAlertCounting::NodeLookup find, TableReader reader,
                         std::string server, int readTimeout = kDefaultReadTimeout);
    ~TopNAlertQueryThread();
    TopNAlertQueryThread(const TopNAlertQueryThread&) = delete;
    TopNAlertQueryThread& operator=(const TopNAlertQueryThread&) = delete;

    // Starts the thread; it posts `message` (wParam 0, lParam 0) to `notify` when done. False
    // when no thread could be made.
    bool Start(HWND notify, UINT message);
    void Stop() { m_stop.store(true); }
    // Signalled once the thread has ended; null before Start.
    HANDLE Handle() const { return m_thread; }
    bool Finished() const;
    // Joins the thread (waits for its end).
    void Join();

    const Query& GetQuery() const { return m_query; }
    // The result; only after the thread has ended.
    TopNAlertCounting& Counting() { return m_counting; }

private:
    static DWORD WINAPI ThreadMain(LPVOID self);
    void Run();
    void ReadTable(const char* table);

    Query m_query;
    TopNAlertCounting::NodeLookup m_find;
    TableReader m_reader;
    std::string m_server;
    int m_readTimeout;
    TopNAlertCounting m_counting;
    std::atomic<bool> m_stop{false};
    HWND m_notify = nullptr;
    UINT m_message = 0;
    HANDLE m_thread = nullptr;
};
