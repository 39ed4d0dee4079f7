#include "console/reportpages/topn/topn_alert_query_thread.h"

#include <utility>

#include "console/data/record_reads.h"
#include "datalane/datalane.h"
#include "platform/handles.h"
#include "platform/threads.h"

TopNAlertQueryThread::TopNAlertQueryThread(Query query, TopNAlertCounting::NodeLookup find,
                                           TableReader reader, std::string server, int readTimeout)
    : m_query(std::move(query)),
      m_find(std::move(find)),
      m_reader(std::move(reader)),
      m_server(std::move(server)),
      m_readTimeout(readTimeout) {
    if (!m_reader) {
        m_reader = [this](const std::string& table, vorn::TimeFace begin, vorn::TimeFace end,
                          RecordRows& rows) {
            LoadStateHistory(table, &rows, m_server, begin, end, nullptr);
        };
    }
}

TopNAlertQueryThread::~TopNAlertQueryThread() {
    Stop();
    Join();
}

bool TopNAlertQueryThread::Start(HWND notify, UINT message) {
    if (m_thread != nullptr) return false;
    m_notify = notify;
    m_message = message;
    m_thread = CreateThread(nullptr, 0, &TopNAlertQueryThread::ThreadMain, this, 0, nullptr);
    return m_thread != nullptr;
}

bool TopNAlertQueryThread::Finished() const {
    return m_thread != nullptr && WaitForSingleObject(m_thread, 0) == WAIT_OBJECT_0;
}

void TopNAlertQueryThread::Join() {
    if (m_thread == nullptr) return;
    WaitForSingleObject(m_thread, INFINITE);
    CloseHandle(m_thread);
    m_thread = nullptr;
}

DWORD WINAPI TopNAlertQueryThread::ThreadMain(LPVOID self) {
    static_cast<TopNAlertQueryThread*>(self)->Run();
    return 0;
}

void TopNAlertQueryThread::Run() {
    m_counting.CollectMonitors(m_query.nodeIds, m_find);
    m_counting.ClearCounts();
    if (m_counting.HasMonitors()) {
        // This thread's own bound for its long reads; the other threads keep theirs.
        DatalaneThreadTimeout timeout(m_readTimeout);
        ReadTable(kCurrentTable);
        ReadTable(kHistoryTable);
    }
    if (m_stop.load()) return;
    m_counting.SortDeviceCounts(m_query.calc, m_query.sort);
    if (!m_stop.load() && m_notify != nullptr) ::PostMessage(m_notify, m_message, 0, 0);
}

void TopNAlertQueryThread::ReadTable(const char* table) {
    if (m_stop.load()) return;
    RecordRows rows;
    m_reader(table, m_query.begin, m_query.end, rows);
    for (const RecordRow& row : rows) {
        if (m_stop.load()) return;
        m_counting.CountAlertEvent(row);
    }
}
