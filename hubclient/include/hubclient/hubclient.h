// Client of the HqU, the central control unit: task servers, DB servers and device servers, where
// devices and tasks run, registrations and heartbeats, and the task, plan and concurrency queries.
//
// Every call opens its own connection, sends one request and reads one reply. Results: 0 success;
// the HqU's own non-zero status unchanged; 1 incomplete server list (the Ex list calls); 80 bad
// argument; 256 send failed; 257 receive failed; 258 malformed reply; 259 unusable reply length or
// no memory for a result; 260 a task, plan or record could not be rebuilt; 261 no connection.
#pragma once

#include <cstdint>
#include <list>
#include <string>

#include "taskpack/task_pack.h"

#define HUBCLIENT_API __attribute__((visibility("default")))

namespace hubclient {
enum Result : int {
    kOk = 0,
    kIncompleteList = 1,
    kBadArgument = 80,
    kSendFailed = 256,
    kReceiveFailed = 257,
    kMalformedReply = 258,
    kUnusableLength = 259,
    kRebuildFailed = 260,
    kNoConnection = 261,
};
}  // namespace hubclient

// A task as the HqU hands it out; released with DeleteTask.
class HUBCLIENT_API Task : public ZQMonitorTask {};

struct TSInfo {
    std::string name;
    std::string label;
    std::string address;
    int32_t number1 = 0;
    int32_t number2 = 0;
    int32_t number3 = 0;
    double value1 = 0;
    double value2 = 0;
    int64_t time = 0;
    bool flag1 = false;
    bool flag2 = false;
    bool flag3 = false;
    bool flag4 = false;
    int32_t number4 = 0;
    double value3 = 0;
    int32_t number5 = 0;
};

struct DBSInfo {
    std::string name;
    bool flag1 = false;
    bool flag2 = false;
    bool flag3 = false;
    bool flag4 = false;
    int32_t number1 = 0;
    int32_t number2 = 0;
    int32_t number3 = 0;
    int32_t number4 = 0;
};

struct HqUOverall {
    int32_t number[13] = {};  // number1 .. number13
    double value[8] = {};     // value1 .. value8
};

struct TSInfoList {
    std::string name;
    std::string label;
    std::string address;
    TSInfoList* next = nullptr;
};

struct DBSInfoList {
    std::string name;
    std::string label;
    std::string address;
    DBSInfoList* next = nullptr;
};

struct RegTSInfo {
    std::string name;
    std::string label;
    std::string address;
    int32_t number1 = 0;
    double value1 = 0;
    int32_t number2 = 0;
    int32_t number3 = 0;
    int32_t number4 = 0;
    int32_t number5 = 0;
    bool flag1 = false;
    bool flag2 = false;
};

struct RegTSInfoEx {
    std::string name;
    std::string label;
    std::string address;
    std::string text4;
    std::string text5;
    int32_t number1 = 0;
    double value1 = 0;
    int32_t number2 = 0;
    int32_t number3 = 0;
    int32_t number4 = 0;
    int32_t number5 = 0;
    bool flag1 = false;
    bool flag2 = false;
    bool flag3 = false;
};

struct RegTSReply {
    std::string name;
    std::string label;
    std::string address;
    bool flag1 = false;
};

struct RegTSReplyEx {
    std::string name;
    std::string label;
    std::string address;
    bool flag1 = false;
    std::string text3;  // not filled by RegisterTSEx
    std::string text4;
    std::string text5;
};

struct RegDSInfo {
    std::string name;
    int32_t number1 = 0;
    int32_t number2 = 0;
    bool flag1 = false;
};

struct RegDSInfoEx {
    std::string name;
    int32_t number1 = 0;
    int32_t number2 = 0;
    bool flag1 = false;
    std::string text2;
    std::string text3;
};

HUBCLIENT_API void SetHqUPortAndTimeout(unsigned short port, int timeout);
HUBCLIENT_API void FreeTSInfoList(TSInfoList* list);
HUBCLIENT_API void FreeDBSInfoList(DBSInfoList* list);
HUBCLIENT_API int DeleteTask(Task* task);

HUBCLIENT_API int DoTSHeartbeat(const char* hqu, unsigned int counter);
HUBCLIENT_API int DoTSHeartbeatEx(const char* hqu, const char* tsName, unsigned int counter);
HUBCLIENT_API int DoDSHeartbeat(const char* hqu, unsigned int counter);
HUBCLIENT_API int DoDSHeartbeatEx(const char* hqu, const char* dsName, unsigned int counter);

HUBCLIENT_API int RegisterTS(const char* hqu, const RegTSInfo& info, RegTSReply& reply);
HUBCLIENT_API int RegisterTSEx(const char* hqu, const RegTSInfoEx& info, RegTSReplyEx& reply);
HUBCLIENT_API int RegisterDS(const char* hqu, const RegDSInfo& info, std::string& text);
HUBCLIENT_API int RegisterDSEx(const char* hqu, const RegDSInfoEx& info, std::string& text1,
                               std::string& text2, std::string& text3);

HUBCLIENT_API int StartTaskServer(const char* hqu, const char* tsName);
HUBCLIENT_API int StopTaskServer(const char* hqu, const char* tsName);
HUBCLIENT_API int BalanceDBS(const char* hqu);

HUBCLIENT_API int QueryWhereDev(const char* hqu, const char* device, std::string& out);
HUBCLIENT_API int QueryWhereDevInTS(const char* hqu, const char* device, std::string& tsName);
HUBCLIENT_API int QueryWhereTaskInTS(const char* hqu, const char* task, std::string& tsName);
HUBCLIENT_API int QueryTSAddressByName(const char* hqu, const char* tsName, std::string& address);
HUBCLIENT_API int QueryDBSAddressByName(const char* hqu, const char* dbsName, std::string& address);
HUBCLIENT_API int QueryTSInfo(const char* hqu, const char* tsName, TSInfo& info);
HUBCLIENT_API int QueryDBSInfo(const char* hqu, const char* dbsName, DBSInfo& info);

HUBCLIENT_API int GetTaskServerList(const char* hqu, std::list<std::string>& names);
HUBCLIENT_API int GetDBServerList(const char* hqu, std::list<std::string>& names);
HUBCLIENT_API int GetTaskServerListByType(const char* hqu, std::list<std::string>& names,
                                          unsigned int type);
HUBCLIENT_API int QueryAllDevInTS(const char* hqu, const char* tsName,
                                  std::list<std::string>& devices);
HUBCLIENT_API int GetTaskServerListEx(const char* hqu, TSInfoList** out);
HUBCLIENT_API int GetDBServerListEx(const char* hqu, DBSInfoList** out);
HUBCLIENT_API int QueryOverall(const char* hqu, HqUOverall& overall);

HUBCLIENT_API int RenameTS(const char* hqu, const char* oldName, const char* newName);
HUBCLIENT_API int RemoveTS(const char* hqu, const char* tsName);
HUBCLIENT_API int RemoveDeadTS(const char* hqu, const char* tsName);
HUBCLIENT_API int RemoveDBS(const char* hqu, const char* dbsName);

HUBCLIENT_API int GetAllTasks(const char* hqu, std::list<Task*>& tasks, const char* tsName);
HUBCLIENT_API int GetTaskByClass(const char* hqu, const char* className, std::list<Task*>& tasks,
                                 const char* tsName);
HUBCLIENT_API int GetTask(const char* hqu, const char* taskId, Task** task, const char* tsName);
HUBCLIENT_API int GetTaskPlans(const char* hqu, std::list<TaskPlan*>& plans, const char* tsName);
HUBCLIENT_API int GetTaskPlan(const char* hqu, const char* planName, TaskPlan** plan,
                              const char* tsName);
HUBCLIENT_API int GetConcurrentBases(const char* hqu, std::list<ConcurrentBase*>& records,
                                     const char* tsName);
HUBCLIENT_API int GetConcurrentBaseByStr(const char* hqu, const char* text,
                                         std::list<ConcurrentBase*>& records, const char* tsName);
HUBCLIENT_API int GetConcurrentBase(const char* hqu, const char* text, ConcurrentBase** record,
                                    const char* tsName);
