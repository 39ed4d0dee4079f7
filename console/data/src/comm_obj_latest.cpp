// A monitor object's latest values looked up by field name: the field numbers of its table on
// the task server, and the newest record over the web service in single-server mode.
#include <cstdio>
#include <iterator>
#include <list>
#include <map>
#include <mutex>

#include "console/data/comm_obj.h"
#include "console/data/data_host.h"
#include "console/data/data_line.h"
#include "console/data/db_handle_cache.h"
#include "console/data/record_queries.h"
#include "console/data/value_conversion.h"
#include "console/data/value_text.h"
#include "datalane/datalane.h"

namespace {

void* const kClosed = reinterpret_cast<void*>(-1);

// The named line ("Data<n>") of a data text; empty when absent.
std::string DataLineOf(const std::string& text, const CString& name) {
    RecordRow lines;
    ExpandDataLine(text, lines);
    auto line = lines.find(name.GetString());
    return line == lines.end() ? std::string() : VariableDataToString(line->second);
}

// The newest record of the object's table through the web service.
RecordRows NewestRecord(const CCommObj& object, const CString& server, int port) {
    RecordRows rows;
    const vorn::TimeFace now(GetDataHost().Now());
    GetDataRecordThHqU(object.m_strId.GetString(), &rows, server.GetString(), port, 1, now, now,
                       nullptr);
    return rows;
}

}  // namespace

bool CCommObj::ReadLatestFieldNumbers(const std::string& id, const CString& server,
                                      std::map<std::string, int>& numbers, std::string* failure) {
    numbers.clear();
    failure->clear();
    CDBHandleCache& cache = GetProgramDBHandleCache();
    const std::string name = server.GetString();
    void** cell = nullptr;
    CCriticalSection* lock = nullptr;
    if (cache.Find(name, cell, lock) != 1) {
        cache.Open(name);
        if (cache.Find(name, cell, lock) != 1) {
            *failure = "AddTaskServerHandle failed";
            return false;
        }
    }
    if (*cell == kClosed) {
        *failure = "handle is null";
        return false;
    }
    lock->Lock();
    void* set = kClosed;
    int result = SelectRecordByRecentCount(*cell, set, id, 0);
    if (result == 107) {
        CloseRSHandle(set);
        CloseDBHandle(*cell);
        if (OpenTaskServerDB(name, *cell)) result = SelectRecordByRecentCount(*cell, set, id, 0);
    }
    bool read = false;
    if (result == 1) {
        std::list<std::pair<std::string, unsigned char>> fields;
        const int listed = GetFields(set, fields);
        if (listed == 1) {
            int position = 0;
            for (const auto& field : fields) numbers[field.first] = position++;
            read = true;
        } else {
            char text[32];
            std::snprintf(text, sizeof text, " GetFields :%d", listed);
            *failure = text;
        }
    }
    // The record set is closed on every path: a page asks for many monitors.
    CloseRSHandle(set);
    lock->Unlock();
    return read;
}

bool CCommObj::LoadLatestRecord(const CString& server) {
    std::map<std::string, int> numbers;
    std::string failure;
    const bool read = ReadLatestFieldNumbers(m_strId.GetString(), server, numbers, &failure);
    if (read) {
        // Only the write holds the lock: the read above may wait on the server, and the box
        // below waits on the operator.
        std::lock_guard<CompactRecursiveMutex> hold(m_propLock);
        for (const auto& [field, number] : numbers) (*Parts().m_fieldNumbers)[field] = number;
    }
    if (!failure.empty()) GetDataHost().MessageBox(failure, 0);
    return read;
}

CString CCommObj::GetLatestFieldText(int number) {
    if (number < 0 || static_cast<std::size_t>(number) >= PartsView().m_values.size())
        return CString();
    return VariableDataToString(*std::next(PartsView().m_values.View().begin(), number)).c_str();
}

CString CCommObj::GetLatestValue(const CString& field, const CString& server) {
    if (field.IsEmpty()) return CString();
    if (PartsView().m_fieldNumbers.View().empty()) LoadLatestRecord(server);
    auto number = Parts().m_fieldNumbers->find(field.GetString());
    if (number == Parts().m_fieldNumbers->end()) return CString();
    return GetLatestFieldText(number->second);
}

CString CCommObj::GetLatestValueText(const CString& field, const CString& server, int port) {
    if (!PartsView().m_fieldNumbers.View().empty()) {
        if (field.IsEmpty()) return CString();
        auto number = Parts().m_fieldNumbers->find(field.GetString());
        return number == Parts().m_fieldNumbers->end() ? CString()
                                                       : GetLatestFieldText(number->second);
    }
    for (const RecordRow& row : NewestRecord(*this, server, port)) {
        auto value = row.find(field.GetString());
        if (value != row.end()) return VariableDataToString(value->second).c_str();
    }
    return CString();
}

CString CCommObj::GetLatestDataText(const CString& line, const CString& server, int port) {
    std::string text;
    if (PartsView().m_fieldNumbers.View().empty()) {
        for (const RecordRow& row : NewestRecord(*this, server, port)) {
            auto data = row.find("data");
            if (data != row.end()) {
                text = VariableDataToString(data->second);
                break;
            }
        }
    } else {
        text = GetLatestFieldText(1).GetString();
    }
    return DataLineOf(text, line).c_str();
}

CString CCommObj::GetLatestDataLine(const CString& line, const CString& server) {
    if (PartsView().m_fieldNumbers.View().empty()) LoadLatestRecord(server);
    return DataLineOf(GetLatestFieldText(1).GetString(), line).c_str();
}
