// Datalane: the data-interface client. Every call is one synchronous request and reply with the
// data server over TCP (port 8123 by default). Results are integer codes: 1 for success, the
// server's status passed through unchanged, or one of the client codes below.
//
//   102 bad argument             105 no connection            106 no memory for a handle
//   107 send/flush/receive short 108 malformed reply          109 handle is -1, null or wrong
//   110 no buffer                111 value not serialisable   1000 exception / inner length
//
// Handles are untyped pointers kept in the caller's `void*` variables, passed by reference.
// -1 (all bits set) means "no handle"; null is treated the same. Close calls set the variable
// back to -1 in every case. One handle is used by one thread at a time; different handles are
// independent. Record sets live on after their DB handle is closed; a cursor must be closed
// before the record set it walks.
#pragma once

#include <cstdint>
#include <list>
#include <map>
#include <string>
#include <unordered_map>
#include <utility>

#include "foundation/values/variable_data.h"

// The dynamic state of a table: a fixed head whose fields the server gives meaning to.
struct TableDYN {
    vorn::TimeFace firstTime;
    std::int32_t firstNumber = 0;
    vorn::TimeFace secondTime;
    std::int32_t secondNumber = 0;
    std::int32_t thirdNumber = 0;  // always 0 after a decode
    std::int32_t fourthNumber = 0;
    std::string name;
};

extern "C" {

// ---- Settings: read afresh by every call. ----
void SetServerPort(unsigned short port);  // default 8123
unsigned short GetServerPort();
// Seconds per single wait for the socket (negative: no limit); default 20.
void SetTimeout(int seconds);
int GetTimeout();
// A time-out for the calling thread only, in place of the process-wide one until cleared: a
// long transfer on one thread lifts its own limit without lifting everybody else's.
void SetThreadTimeout(int seconds);
// Ends the calling thread's own time-out; its calls follow SetTimeout again.
void ClearThreadTimeout();
// Silence watches, for work of many requests (a console's load) that should not wait out the
// time-out at every one of them. While at least one watch is held, a server (address and port)
// on which a reply wait with a limit ran out is taken as silent: every later wait with a limit
// for a reply from it fails at once, as if it had run out (107). When the last watch ends the
// servers are forgotten, so the next watch asks them again. Waits without a limit (a queue pop)
// are never cut short. Watches are counted for the whole process and may end on any thread.
void BeginSilenceWatch();
void EndSilenceWatch();
// Largest length the client accepts from a server for one reply block (and for a downloaded or
// exported file) before it allocates or creates anything: larger lengths give 108.
// Default 256 MiB.
void SetMaxReplyLength(unsigned int bytes);
unsigned int GetMaxReplyLength();

// ---- Close calls. ----
void CloseZQHandle(void*& handle);  // queue handles
void CloseCTHandle(void*& handle);  // key handles
void CloseDBHandle(void*& handle);  // DB handles
void CloseRSHandle(void*& handle);  // record sets
void CloseCRHandle(void*& handle);  // cursors

// ---- Message queues (handle-only calls). ----
int ClearMQ(void*& handle);
int DeleteMQ(void*& handle);  // the handle stays open and must still be closed
int GetMQMessageCount(void*& handle, int& count);

// ---- Versions. ----
void ParseVersion(unsigned int packed, int& first, int& second, int& third, int& fourth);
unsigned int SetupVersion(unsigned int first, unsigned int second, unsigned int third,
                          unsigned int fourth);

// ---- Tree of keys (handle-only calls). ----
int DeleteKey(void*& handle);

// ---- Record sets and cursors. ----
int GetRecordCount(void*& recordSet, int& count);
int GetCursor(void*& recordSet, void*& cursor);
int ResetCursor(void*& cursor);

}  // extern "C"

// Holds a time-out for the calling thread for a scope (see SetThreadTimeout).
class DatalaneThreadTimeout {
public:
    explicit DatalaneThreadTimeout(int seconds) { SetThreadTimeout(seconds); }
    ~DatalaneThreadTimeout() { ClearThreadTimeout(); }
    DatalaneThreadTimeout(const DatalaneThreadTimeout&) = delete;
    DatalaneThreadTimeout& operator=(const DatalaneThreadTimeout&) = delete;
};

// Holds a silence watch for a scope (see BeginSilenceWatch).
class DatalaneSilenceWatch {
public:
    DatalaneSilenceWatch() { BeginSilenceWatch(); }
    ~DatalaneSilenceWatch() { EndSilenceWatch(); }
    DatalaneSilenceWatch(const DatalaneSilenceWatch&) = delete;
    DatalaneSilenceWatch& operator=(const DatalaneSilenceWatch&) = delete;
};

// ---- Message queues. ----
// Opens a queue handle; callers pass an empty second name, flags 1 and number 4.
int OpenMQ(std::string server, std::string queueName, std::string secondName, void*& handle,
           unsigned int openFlags, int openNumber);
// The low byte of `flag` travels with the message.
int PushMQMessage(void*& handle, const vorn::VariableData& message, std::string label, int flag);
// Pop and peek wait at most `wait` milliseconds on the server; 0xFFFFFFFF waits without limit.
// The client itself waits for the answer without limit. The text forms refuse non-text
// messages with 237 (a popped one is gone all the same).
int PopMQMessage(void*& handle, vorn::VariableData& message, std::string& label, std::int64_t& time,
                 unsigned int wait);
int PopMQMessage(void*& handle, std::string& message, std::string& label, std::int64_t& time,
                 unsigned int wait);
int PeekMQMessage(void*& handle, vorn::VariableData& message, std::string& label,
                  std::int64_t& time, unsigned int wait);
int PeekMQMessage(void*& handle, std::string& message, std::string& label, std::int64_t& time,
                  unsigned int wait);
// Appends the names of all queues of the server.
int GetMQAllNames(std::string server, std::list<std::string>& names);

// ---- Server services (one connection per call). ----
int GetServerTime(std::string server, vorn::TimeFace& time);
// Always 1 for a well-formed reply; `state` is true when the server answered 401.
int GetZqmcState(std::string server, bool& state);
// 125 when the local file exists and overwrite is off; 126/123 local file errors.
int GetFileFromServer(std::string server, std::string remoteName, std::string localPath,
                      bool overwrite);
int ReadIniFile(std::string server, std::string file, std::string section, std::string key,
                std::string& value);
int WriteIniFile(std::string server, std::string file, std::string section, std::string key,
                 std::string value);
int RegisterOM(std::string server, std::string first, std::string second, std::string third);

// ---- Entity ids, install path, versions. ----
std::string FindParentID(std::string id);
std::string FindParentGroupID(std::string id);
std::string FindSEID(std::string id);
std::string FindEntityID(std::string id);
bool isMonitorID(std::string id);
std::string GetZQInstallPath();
std::string ParseVersionToString(unsigned int packed);

// ---- Tree of keys. ----
int GetAllMainKeys(std::string server, std::list<std::string>& names);
// Flag bit 2 asks the server for an action without a handle: on status 1 no handle is kept.
int OpenKey(std::string server, std::string mainKey, std::string keyPath, void*& handle,
            unsigned int openFlags);
int SelectSubKeys(void*& handle, std::list<std::string>& names);
int SelectKeyPropertys(void*& handle,
                       std::list<std::pair<std::string, vorn::VariableData>>& properties);
int GetKeyProperty(void*& handle, std::string name, vorn::VariableData& value);
int ReopenSubKey(void*& handle, std::string keyPath, unsigned int openFlags);
int RenameKeys(void*& handle, std::string newName);
// An empty name asks the server to make one; it is written back into `name`.
int AppendSubKey(void*& handle, std::string& name);
int AppendProperty(void*& handle, std::string name, vorn::VariableData& value);
int EditProperty(void*& handle, std::string name, vorn::VariableData& value);
int DeleteProperty(void*& handle, std::string name);
// Writes the server's sub-tree image of the key into a file (47: exists and overwrite is off;
// 49: cannot be created).
int ExportSubTree(void*& handle, std::string path, bool overwrite);
// Sends a sub-tree image file to the server (48: not found; 45: 4 GiB or more; 50: unreadable).
int ImportSubTree(std::string server, std::string path);

// ---- Tables and records. ----
int OpenDB(std::string server, std::string database, std::string second, std::string third,
           void*& handle, unsigned int openFlags);
// Field name (at most 50 characters) and type tag of a typed value.
int CreateTable(void*& handle, std::string table,
                std::list<std::pair<std::string, unsigned char>>& fields, unsigned int flags,
                int parameter);
int CreateTableEx(void*& handle, std::string table,
                  std::list<std::pair<std::string, unsigned char>>& fields, unsigned int flags,
                  const char* extra);
int RenameTable(void*& handle, std::string table, std::string newName);
int DeleteTable(void*& handle, std::string table);
int QuickDeleteTable(void*& handle, std::string table);
int GetAllTables(void*& handle, std::list<std::string>& names);
int AppendRecord(void*& handle, std::string table, std::list<vorn::VariableData>& values);
int AppendRecord(void*& handle, std::string table, std::list<std::string>& fieldNames,
                 std::list<vorn::VariableData>& values);
// Stores the record id the server sends, whatever the status.
int AppendRecord(void*& handle, std::string table, std::list<vorn::VariableData>& values,
                 std::int64_t& recordId);
int AppendRecordAndCtime(void*& handle, std::string table, std::list<vorn::VariableData>& values,
                         std::int64_t creationTime);
int UpdateRecord(void*& handle, std::string table, std::int64_t recordId,
                 std::list<vorn::VariableData>& values);
int InsertRecord(void*& handle, std::string table, std::int64_t recordId,
                 std::list<vorn::VariableData>& values, unsigned char mode);
int DeleteRecord(void*& handle, std::string table, std::int64_t recordId, unsigned char mode);
int DeleteRecord(void*& handle, std::string table, vorn::TimeFace time, unsigned char mode);

// ---- Record selection. Each stores a new record set on success. ----
int SelectRecordByRecentCount(void*& handle, void*& recordSet, std::string table, int count);
int SelectRecordByTimeSpan(void*& handle, void*& recordSet, std::string table,
                           vorn::TimeSegment span);
int SelectAllRecord(void*& handle, void*& recordSet, std::string table);
int SelectRecordByTime(void*& handle, void*& recordSet, std::string table, vorn::TimeFace start,
                       vorn::TimeFace end);
int SelectRecordByRID(void*& handle, void*& recordSet, std::string table, std::int64_t recordId,
                      char mode);
int SelectRecordByField(void*& handle, void*& recordSet, std::string table, const char* field,
                        char op, const vorn::VariableData& value, bool flag);
int SelectRecordByTimePoint(void*& handle, void*& recordSet, std::string table, vorn::TimeFace time,
                            unsigned int count, bool flag);
int GetFields(void*& recordSet, std::list<std::pair<std::string, unsigned char>>& fields);
// 214 at the end, 215 nothing to step back over; the row map is not emptied first.
int CursorNext(void*& cursor, std::map<std::string, vorn::VariableData>& row,
               std::int64_t& recordId, vorn::TimeFace& time);
int CursorPre(void*& cursor, std::map<std::string, vorn::VariableData>& row, std::int64_t& recordId,
              vorn::TimeFace& time);

// ---- Table dynamic state. ----
int GetSimpleDYN(void*& handle, std::string table, TableDYN& dyn);
int GetDYN(void*& handle, std::string table, TableDYN& dyn, std::list<vorn::VariableData>& values);
int BToDYN(const char* block, int length, TableDYN& dyn, std::list<vorn::VariableData>& values);
int GetAllDYNTableState(void*& handle, std::string name,
                        std::unordered_map<unsigned int, unsigned char>& byNumber,
                        std::unordered_map<std::string, unsigned char>& byName, bool flag);
