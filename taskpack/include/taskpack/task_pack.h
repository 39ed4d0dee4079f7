// Monitor tasks, task plans and concurrency records, and their flat binary forms.
//
// Every object handed out (wraps, rebuilt tasks, plans, records) belongs to the caller until it
// is released with the matching Release call.
#pragma once

#include <array>
#include <cstdint>
#include <list>
#include <string>
#include <unordered_map>
#include <vector>

#include "foundation/values/variable_data.h"

#define TASKPACK_API __attribute__((visibility("default")))

struct NamedNumber {
    char* text = nullptr;  // malloc'ed, owned
    int32_t number = 0;
    NamedNumber* next = nullptr;
};

struct ParamDef {
    uint8_t kind = 0;
    char name[103] = {};  // at most 102 characters
    ParamDef* next = nullptr;
};

struct ParamValue {
    ParamDef* definition = nullptr;  // a definition of the same task, not owned
    vorn::VariableData value;
    uint8_t flagA = 0;
    uint8_t flagB = 0;
    ParamValue* next = nullptr;
};

// Parameter names to value texts, the parsed form of a task's parameter block.
using ParameterMap = std::unordered_map<std::string, std::string>;

// Which form a task's `parameters` holds. Whoever assigns `parameters` sets it; the release
// relies on it alone.
enum class ParameterForm : uint8_t { kBytes = 0, kMap = 1 };

class TASKPACK_API ZQMonitorTask {
public:
    ZQMonitorTask() = default;
    ~ZQMonitorTask();
    ZQMonitorTask(const ZQMonitorTask&) = delete;
    ZQMonitorTask& operator=(const ZQMonitorTask&) = delete;
    // Takes over everything the other task owns; the other gets this task's former contents.
    ZQMonitorTask& operator=(ZQMonitorTask&& other) noexcept;

    // The parsed parameters, or null when `parameters` holds a byte block.
    ParameterMap* parameterMap() const {
        return parameterForm == ParameterForm::kMap ? static_cast<ParameterMap*>(parameters)
                                                    : nullptr;
    }
    // Replaces the parameters with a copy of a byte block of name=value pairs.
    void SetParameterBytes(const char* data, int32_t length);

    std::string id;
    std::list<std::string> textList;
    int32_t number1 = 0;
    int32_t number2 = 0;
    int32_t number3 = 20;
    int32_t number4 = 0;
    bool flag1 = false;
    NamedNumber* namedNumbers = nullptr;
    std::string text2;
    bool flag2 = false;
    bool flag3 = false;
    bool flag4 = false;
    bool flag5 = false;
    int64_t value1 = 0;
    int64_t value2 = 0;
    std::string text3;
    std::string text4;
    bool flag6 = false;
    int32_t number5 = 0;
    std::string className;
    void* parameters = nullptr;  // byte block (new char[]) or ParameterMap, see parameterForm
    int32_t parameterLength = 0;
    ParamDef* definitions = nullptr;
    ParamValue* firstValues = nullptr;
    ParamValue* secondValues = nullptr;
    bool flag7 = false;
    std::string text5;
    bool flag8 = false;
    char* text6 = nullptr;  // malloc'ed, owned
    uint16_t number6 = 2198;
    char* text7 = nullptr;       // malloc'ed, owned; never packed
    char* taskServer = nullptr;  // malloc'ed, owned; never packed
    bool flag9 = false;
    bool noData = false;
    int32_t number7 = 1;
    ParameterForm parameterForm = ParameterForm::kBytes;

private:
    void FreeParameters();
};

struct TASKPACK_API TaskWrap {
    ~TaskWrap();
    double value = 1.0;
    char* id = nullptr;
    char* className = nullptr;
    int32_t number1 = 0;
    char* data = nullptr;  // new char[]
    int32_t length = 0;
    char* text7 = nullptr;
    bool flag9 = false;
    char* taskServer = nullptr;
    std::list<std::string> texts;
    char* entityId = nullptr;
};

struct DaySlot {
    bool enabled = false;
    std::vector<std::array<uint8_t, 6>> ranges;
};

struct TaskPlan {
    std::string name;
    std::string text2;
    uint8_t flag = 0;
    uint8_t value[8] = {};
    DaySlot days[7];
};

struct ConcurrentBase {
    std::string name;
    int32_t number = 0;
};

struct TaskPlanWrap {
    ~TaskPlanWrap() { delete[] data; }
    std::string name;
    int32_t length = 0;
    char* data = nullptr;
};

struct ConcurrentItemWrap {
    ~ConcurrentItemWrap() { delete[] data; }
    std::string name;
    int32_t length = 0;
    char* data = nullptr;
};

extern "C" {
TASKPACK_API bool SerializeIn(ZQMonitorTask* task, TaskWrap** out);
TASKPACK_API bool SerializeInNOData(ZQMonitorTask* task, TaskWrap** out);
TASKPACK_API bool SerializeOut(const char* data, int length, ZQMonitorTask** out);
TASKPACK_API bool ReleaseTaskWrap(TaskWrap* wrap);
TASKPACK_API bool ReleaseZQMonitorTask(ZQMonitorTask* task);

TASKPACK_API bool SerializeInTaskPlan(TaskPlan* plan, TaskPlanWrap** out);
TASKPACK_API bool SerializeOutTaskPlan(const char* data, int length, TaskPlan** out);
TASKPACK_API bool SerializeInConcurrentBase(ConcurrentBase* record, ConcurrentItemWrap** out);
TASKPACK_API bool SerializeOutConcurrentBase(const char* data, int length, ConcurrentBase** out);
TASKPACK_API bool ReleaseTaskPlanWrap(TaskPlanWrap* wrap);
TASKPACK_API bool ReleaseTaskPlan(TaskPlan* plan);
TASKPACK_API bool ReleaseConcurrentItemWrap(ConcurrentItemWrap* wrap);
TASKPACK_API bool ReleaseConcurrentBase(ConcurrentBase* record);
}
