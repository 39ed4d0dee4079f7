#include "console/data/record_reads.h"

#include <mutex>

#include "console/data/console_helpers.h"
#include "console/data/data_line.h"
#include "console/data/record_queries.h"
#include "console/data/value_conversion.h"
#include "datalane/datalane.h"
#include "rollup/rollup.h"

namespace {

const auto kClosedRecordHandle = reinterpret_cast<void*>(-1);
constexpr int kLongTimeout = 50;
constexpr int kNormalTimeout = 20;
constexpr int kSendOrReceiveFailed = 107;

std::mutex g_timeoutLock;
int g_longReads = 0;

int OpenZqdb(const std::string& server, void*& handle) {
    return OpenDB(server, "zqdb", "", "", handle, 1);
}

// A record set and its cursor, released on every path.
struct Selection {
    void* set = kClosedRecordHandle;
    void* cursor = kClosedRecordHandle;
    ~Selection() {
        CloseCRHandle(cursor);
        CloseRSHandle(set);
    }
};

// A DB handle of the read's own, or the caller's.
struct HandleHolder {
    explicit HandleHolder(void** given) : handle(given ? given : &own) {}
    ~HandleHolder() { CloseDBHandle(own); }
    void* own = kClosedRecordHandle;
    void** handle;
};

vorn::VariableData ReadTimeValue(std::int64_t seconds) {
    vorn::VariableData value;
    value.SetTimeFace(vorn::TimeFace(seconds));
    return value;
}

vorn::VariableData StateOf(const RecordRow& record) {
    auto state = record.find("State");
    const int stored = state == record.end() ? 0 : VariableDataToInt(state->second);
    return vorn::VariableData(
        static_cast<int>(state == record.end() ? 0 : ZqSaveDataToSrcStat(stored)));
}

vorn::VariableData ErrorText(const RecordRow& record) {
    auto error = record.find("Error");
    return vorn::VariableData(error == record.end() ? ""
                                                    : VariableDataToString(error->second).c_str());
}

// Select by time; on 107 close, reopen and select once more. False when the reopening fails.
bool SelectWithReopen(const std::string& server, void*& handle, const std::string& table,
                      vorn::TimeFace begin, vorn::TimeFace end, Selection& selection, int& rc) {
    rc = SelectRecordByTime(handle, selection.set, table, begin, end);
    if (rc != kSendOrReceiveFailed) return true;
    CloseDBHandle(handle);
    if (OpenZqdb(server, handle) != 1) return false;
    rc = SelectRecordByTime(handle, selection.set, table, begin, end);
    return true;
}

// Walks the records of a selection: fn(fields, id, time) per record.
template <typename Fn>
void Walk(Selection& selection, Fn fn) {
    if (GetCursor(selection.set, selection.cursor) != 1) return;
    RecordRow record;
    std::int64_t id = 0;
    vorn::TimeFace time;
    while (CursorNext(selection.cursor, record, id, time) == 1) {
        if (!fn(record, id, time)) break;
        record.clear();
    }
}

}  // namespace

LongReadTimeout::LongReadTimeout() {
    std::lock_guard<std::mutex> g(g_timeoutLock);
    if (g_longReads++ == 0) SetTimeout(kLongTimeout);
}

LongReadTimeout::~LongReadTimeout() {
    std::lock_guard<std::mutex> g(g_timeoutLock);
    if (--g_longReads == 0) SetTimeout(kNormalTimeout);
}

bool LoadStateHistory(const std::string& table, RecordRows* rows, const std::string& server,
                      vorn::TimeFace begin, vorn::TimeFace end, void** handle) {
    HandleHolder holder(handle);
    void*& db = *holder.handle;
    if (db == kClosedRecordHandle && OpenZqdb(server, db) != 1) {
        CloseDBHandle(db);
        if (OpenZqdb(server, db) != 1) return true;
    }
    Selection selection;
    if (SelectRecordByTime(db, selection.set, table, begin, end) != 1) return true;
    Walk(selection, [&](RecordRow& record, std::int64_t id, vorn::TimeFace time) {
        RecordRow row;
        row["zqrid"] = ReadTimeValue(id);
        row["zq_monitortime"] = ReadTimeValue(time.GetTime());
        for (auto& [name, value] : record) {
            if (name == "State")
                row["zq_stat"] = StateOf(record);
            else
                row[name] = std::move(value);
        }
        if (rows) rows->push_back(std::move(row));
        return true;
    });
    return true;
}

bool LoadStateDetails(const std::string& table, RecordRows* rows, const std::string&,
                      const std::string& server, void*& handle,
                      const std::list<CReturn*>* definitions, vorn::TimeFace begin,
                      vorn::TimeFace end) {
    Selection selection;
    int rc = 0;
    if (!SelectWithReopen(server, handle, table, begin, end, selection, rc)) return false;
    if (rc != 1) {
        LogDatalaneError(static_cast<unsigned>(rc));
        return true;
    }
    int count = 0;
    const int counted = GetRecordCount(selection.set, count);
    if (counted != 1) LogDatalaneError(static_cast<unsigned>(counted));
    if (count <= 0) return true;
    Walk(selection, [&](RecordRow& record, std::int64_t id, vorn::TimeFace time) {
        RecordRow row;
        row["zq_monitortime"] = ReadTimeValue(time.GetTime());
        row["zqrid"] = ReadTimeValue(id);
        row["zq_stat"] = StateOf(record);
        row["zq_statdes"] = ErrorText(record);
        if (definitions) {
            for (const CReturn* d : *definitions) {
                auto field = record.find(d->m_strName.GetString());
                if (field != record.end()) row[field->first] = field->second;
            }
        }
        if (rows) rows->push_back(std::move(row));
        return true;
    });
    return true;
}

bool OpenAndLoadStateDetails(const std::string& table, RecordRows* rows, const std::string& userId,
                             const std::string& server, const std::list<CReturn*>* definitions,
                             vorn::TimeFace begin, vorn::TimeFace end) {
    void* handle = kClosedRecordHandle;
    if (OpenZqdb(server, handle) == 1)
        LoadStateDetails(table, rows, userId, server, handle, definitions, begin, end);
    CloseDBHandle(handle);
    return true;
}

namespace {

// The data records of `table` through the open `db` (reopened once after a 107).
bool ReadDataRecords(const std::string& server, const std::string& table, RecordRows* rows,
                     void*& db, vorn::TimeFace begin, vorn::TimeFace end) {
    Selection selection;
    int rc = 0;
    if (!SelectWithReopen(server, db, table, begin, end, selection, rc)) return false;
    if (rc != 1) return true;
    int count = 0;
    const int counted = GetRecordCount(selection.set, count);
    if (counted != 1) LogDatalaneError(static_cast<unsigned>(counted));
    Walk(selection, [&](RecordRow& record, std::int64_t id, vorn::TimeFace time) {
        RecordRow row;
        row["zq_monitortime"] = ReadTimeValue(time.GetTime());
        row["zq_stat"] = StateOf(record);
        row["zqrid"] = ReadTimeValue(id);
        auto data = record.find("data");
        if (data != record.end()) ExpandDataLine(VariableDataToString(data->second), row);
        row["zq_statdes"] = ErrorText(record);
        if (rows) rows->push_back(std::move(row));
        return true;
    });
    return true;
}

}  // namespace

bool LoadMonitorDataByTime(const std::string& server, const std::string& table, RecordRows* rows,
                           void** handle, vorn::TimeFace begin, vorn::TimeFace end) {
    LongReadTimeout timeout;
    // A handle already open is not read through (the caller keeps it).
    if (handle && *handle != kClosedRecordHandle) return false;
    HandleHolder holder(handle);
    void*& db = *holder.handle;
    struct Closer {
        void*& db;
        ~Closer() { CloseDBHandle(db); }
    } closer{db};
    if (OpenZqdb(server, db) != 1) return false;
    return ReadDataRecords(server, table, rows, db, begin, end);
}

bool LoadMonitorDataOnHandle(const std::string& server, const std::string& table, RecordRows* rows,
                             void*& handle, vorn::TimeFace begin, vorn::TimeFace end) {
    LongReadTimeout timeout;
    if (handle == kClosedRecordHandle) return false;
    return ReadDataRecords(server, table, rows, handle, begin, end);
}

bool LoadMonitorDataByTimeThHqU(const std::string& server, const std::string& table,
                                RecordRows* rows, int port, vorn::TimeFace begin,
                                vorn::TimeFace end) {
    if (!rows) return true;
    RecordRows read;
    GetDataRecordThHqU(table, &read, server, port, 0, begin, end, nullptr);
    for (RecordRow& row : read) {
        auto data = row.find("data");
        if (data != row.end()) ExpandDataLine(VariableDataToString(data->second), row);
    }
    rows->splice(rows->end(), read);
    return true;
}

bool LoadRecentMonitorData(const std::string& server, const std::string& table,
                           std::list<CReturn*>* definitions) {
    LongReadTimeout timeout;
    void* handle = kClosedRecordHandle;
    struct Closer {
        void*& db;
        ~Closer() { CloseDBHandle(db); }
    } closer{handle};
    if (OpenZqdb(server, handle) != 1) return false;
    Selection selection;
    if (SelectRecordByRecentCount(handle, selection.set, table, 3) != 1) return false;
    Walk(selection, [&](RecordRow& record, std::int64_t, vorn::TimeFace) {
        auto data = record.find("data");
        if (data == record.end()) return true;
        const std::string text = VariableDataToString(data->second);
        if (text.empty()) return true;
        RecordRow scratch;
        DefineDataLineOutputs(text, scratch, definitions);
        return false;
    });
    return true;
}

bool LoadRecentMonitorDataThHqU(const std::string& server, const std::string& table,
                                std::list<CReturn*>* definitions, int port) {
    RecordRows rows;
    const vorn::TimeFace now = vorn::TimeFace::GetNowTime();
    GetDataRecordThHqU(table, &rows, server, port, 3, now, now, nullptr);
    for (const RecordRow& row : rows) {
        auto data = row.find("data");
        if (data == row.end()) continue;
        const std::string text = VariableDataToString(data->second);
        if (text.empty()) continue;
        RecordRow scratch;
        DefineDataLineOutputs(text, scratch, definitions);
        break;
    }
    return true;
}
