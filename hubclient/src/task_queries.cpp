// Commands 1 to 8: tasks, task plans and concurrency records, sent by the HqU in their packed
// forms and rebuilt with TaskPack.
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>

#include "hub_call.h"
#include "taskpack/task_pack.h"
#include "wire.h"

namespace hubclient {
namespace {

constexpr int32_t kFullRecordKind = 1;
constexpr int32_t kShortRecordKind = 32;
constexpr size_t kItemHeadSize = 12;
constexpr size_t kShortBlockSize = 60;

struct TaskDeleter {
    void operator()(Task* task) const { DeleteTask(task); }
};
using TaskPtr = std::unique_ptr<Task, TaskDeleter>;

// Rebuilds a task from its buffer into a Task object.
int rebuild_task(const std::vector<char>& buffer, TaskPtr* out) {
    ZQMonitorTask* rebuilt = nullptr;
    if (!SerializeOut(buffer.data(), static_cast<int>(buffer.size()), &rebuilt) ||
        rebuilt == nullptr) {
        return kRebuildFailed;
    }
    Task* task = new (std::nothrow) Task;
    if (task == nullptr) {
        ReleaseZQMonitorTask(rebuilt);
        return kUnusableLength;
    }
    static_cast<ZQMonitorTask&>(*task) = std::move(*rebuilt);
    ReleaseZQMonitorTask(rebuilt);
    out->reset(task);
    return kOk;
}

// One full record: item head, task-server text, task buffer. `server_text` carries the text from
// record to record within one call: a record without text gets the previous one's. A record
// without a buffer leaves *task empty.
int read_full_record(HubCall& call, std::vector<char>* server_text, bool* has_text, TaskPtr* task,
                     Wait wait) {
    char head[kItemHeadSize];
    if (int rc = call.Read(head, sizeof head, wait); rc != kOk) return rc;
    if (GetI32(head, 0) != static_cast<int32_t>(kItemHeadSize)) return kMalformedReply;
    const int32_t text_length = GetI32(head, 4);
    const int32_t buffer_length = GetI32(head, 8);
    if (text_length > 0) {
        if (int rc = call.ReadData(text_length, server_text, wait); rc != kOk) return rc;
        server_text->push_back('\0');  // the announced bytes need not end with a NUL
        *has_text = true;
    }
    if (buffer_length <= 0) {
        task->reset();
        return kOk;
    }
    std::vector<char> buffer;
    if (int rc = call.ReadData(buffer_length, &buffer, wait); rc != kOk) return rc;
    if (int rc = rebuild_task(buffer, task); rc != kOk) return rc;
    if (*has_text) {
        (*task)->taskServer = strdup(server_text->data());
        if ((*task)->taskServer == nullptr) return kUnusableLength;
    }
    return kOk;
}

// One short record: a task known by id and task server only, without its data.
int read_short_record(HubCall& call, TaskPtr* task, Wait wait) {
    char block[kShortBlockSize];
    if (int rc = call.Read(block, sizeof block, wait); rc != kOk) return rc;
    if (GetI32(block, 0) != static_cast<int32_t>(kShortBlockSize)) return kMalformedReply;
    char length_word[4];
    if (int rc = call.Read(length_word, sizeof length_word, wait); rc != kOk) return rc;
    std::vector<char> id;
    if (int rc = call.ReadData(GetI32(length_word, 0), &id, wait); rc != kOk) return rc;
    Task* made = new (std::nothrow) Task;
    if (made == nullptr) return kUnusableLength;
    task->reset(made);
    made->noData = true;
    made->id = GetText(id.data(), 0, id.size());
    made->number1 = GetI32(block, 4);
    made->taskServer = strdup(GetText(block, 8, 52).c_str());
    if (made->taskServer == nullptr) return kUnusableLength;
    return kOk;
}

// Commands 1 and 8: a count head, then full records, then (command 1) short records.
int task_list(const char* hqu, int32_t command, const char* body, std::list<Task*>& tasks,
              const char* ts_name, bool with_short_records) {
    if (hqu == nullptr) return kBadArgument;
    HubCall call(command, 0);
    if (!call.SetName(ts_name)) return kBadArgument;
    if (int rc = call.Connect(hqu); rc != kOk) return rc;
    if (int rc = body ? call.SendText(body) : call.Send(); rc != kOk) return rc;
    ReplyHead head;
    if (int rc = call.ReadReplyHead(&head, kFullRecordKind, Wait::kUnlimited); rc != kOk) return rc;
    char counts[kItemHeadSize];
    if (int rc = call.Read(counts, sizeof counts, Wait::kUnlimited); rc != kOk) return rc;
    if (GetI32(counts, 0) != static_cast<int32_t>(kItemHeadSize)) return kMalformedReply;
    const int32_t full = GetI32(counts, 4);
    const int32_t brief = with_short_records ? GetI32(counts, 8) : 0;

    std::vector<char> server_text;
    bool has_text = false;
    for (int32_t i = 0; i < full; ++i) {
        TaskPtr task;
        if (int rc = read_full_record(call, &server_text, &has_text, &task, Wait::kUnlimited);
            rc != kOk) {
            return rc;
        }
        if (task) tasks.push_back(task.release());
    }
    // A failure among the short records is reported like any other; the tasks already appended
    // stay with the caller.
    for (int32_t i = 0; i < brief; ++i) {
        TaskPtr task;
        if (int rc = read_short_record(call, &task, Wait::kUnlimited); rc != kOk) return rc;
        tasks.push_back(task.release());
    }
    return kOk;
}

// Commands 3 to 7 leave an over-long task-server name out instead of refusing it.
void set_optional_name(HubCall& call, const char* ts_name) {
    if (!call.SetName(ts_name)) call.SetName(nullptr);
}

template <typename Object, typename Rebuild>
int read_object(HubCall& call, Rebuild rebuild, Object** out) {
    char length_word[4];
    if (int rc = call.Read(length_word, sizeof length_word, Wait::kTimeout); rc != kOk) return rc;
    std::vector<char> buffer;
    if (int rc = call.ReadData(GetI32(length_word, 0), &buffer, Wait::kTimeout); rc != kOk)
        return rc;
    Object* object = nullptr;
    if (!rebuild(buffer.data(), static_cast<int>(buffer.size()), &object) || object == nullptr) {
        return kRebuildFailed;
    }
    *out = object;
    return kOk;
}

template <typename Object, typename Rebuild>
int object_list(const char* hqu, int32_t command, const char* body, std::list<Object*>& objects,
                const char* ts_name, Rebuild rebuild) {
    if (hqu == nullptr) return kBadArgument;
    HubCall call(command, 0);
    set_optional_name(call, ts_name);
    if (int rc = call.Connect(hqu); rc != kOk) return rc;
    if (int rc = body ? call.SendText(body) : call.Send(); rc != kOk) return rc;
    ReplyHead head;
    if (int rc = call.ReadReplyHead(&head, -1, Wait::kTimeout); rc != kOk) return rc;
    for (int32_t i = 0; i < head.word; ++i) {
        Object* object = nullptr;
        if (int rc = read_object(call, rebuild, &object); rc != kOk) return rc;
        objects.push_back(object);
    }
    return kOk;
}

template <typename Object, typename Rebuild>
int one_object(const char* hqu, int32_t command, const char* body, Object** out,
               const char* ts_name, Rebuild rebuild) {
    if (hqu == nullptr || body == nullptr || out == nullptr) return kBadArgument;
    HubCall call(command, 0);
    set_optional_name(call, ts_name);
    if (int rc = call.Connect(hqu); rc != kOk) return rc;
    if (int rc = call.SendText(body); rc != kOk) return rc;
    ReplyHead head;
    if (int rc = call.ReadReplyHead(&head, kFullRecordKind, Wait::kTimeout); rc != kOk) return rc;
    return read_object(call, rebuild, out);
}

}  // namespace
}  // namespace hubclient

using namespace hubclient;

HUBCLIENT_API int GetAllTasks(const char* hqu, std::list<Task*>& tasks, const char* tsName) {
    return task_list(hqu, 1, nullptr, tasks, tsName, true);
}

HUBCLIENT_API int GetTaskByClass(const char* hqu, const char* className, std::list<Task*>& tasks,
                                 const char* tsName) {
    if (className == nullptr) return kBadArgument;
    return task_list(hqu, 8, className, tasks, tsName, false);
}

HUBCLIENT_API int GetTask(const char* hqu, const char* taskId, Task** task, const char* tsName) {
    if (hqu == nullptr || taskId == nullptr || task == nullptr) return kBadArgument;
    HubCall call(2, 0);
    if (!call.SetName(tsName)) return kBadArgument;
    if (int rc = call.Connect(hqu); rc != kOk) return rc;
    if (int rc = call.SendText(taskId); rc != kOk) return rc;
    ReplyHead head;
    if (int rc = call.ReadReplyHead(&head, -1, Wait::kUnlimited); rc != kOk) return rc;
    TaskPtr result;
    if (head.word == kFullRecordKind) {
        std::vector<char> server_text;
        bool has_text = false;
        if (int rc = read_full_record(call, &server_text, &has_text, &result, Wait::kUnlimited);
            rc != kOk) {
            return rc;
        }
        if (!result) return 1;  // the record came without a task
    } else if (head.word == kShortRecordKind) {
        if (int rc = read_short_record(call, &result, Wait::kUnlimited); rc != kOk) return rc;
    } else {
        return kMalformedReply;
    }
    *task = result.release();
    return kOk;
}

HUBCLIENT_API int GetTaskPlans(const char* hqu, std::list<TaskPlan*>& plans, const char* tsName) {
    return object_list(hqu, 3, nullptr, plans, tsName, SerializeOutTaskPlan);
}

HUBCLIENT_API int GetTaskPlan(const char* hqu, const char* planName, TaskPlan** plan,
                              const char* tsName) {
    return one_object(hqu, 4, planName, plan, tsName, SerializeOutTaskPlan);
}

HUBCLIENT_API int GetConcurrentBases(const char* hqu, std::list<ConcurrentBase*>& records,
                                     const char* tsName) {
    return object_list(hqu, 5, nullptr, records, tsName, SerializeOutConcurrentBase);
}

HUBCLIENT_API int GetConcurrentBaseByStr(const char* hqu, const char* text,
                                         std::list<ConcurrentBase*>& records, const char* tsName) {
    if (text == nullptr) return kBadArgument;
    return object_list(hqu, 7, text, records, tsName, SerializeOutConcurrentBase);
}

HUBCLIENT_API int GetConcurrentBase(const char* hqu, const char* text, ConcurrentBase** record,
                                    const char* tsName) {
    return one_object(hqu, 6, text, record, tsName, SerializeOutConcurrentBase);
}
