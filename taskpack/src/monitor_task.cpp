#include <cstdlib>
#include <cstring>
#include <utility>

#include "taskpack/task_pack.h"

namespace {

void free_values(ParamValue* node) {
    while (node != nullptr) {
        ParamValue* next = node->next;
        delete node;
        node = next;
    }
}

}  // namespace

void ZQMonitorTask::FreeParameters() {
    if (parameterForm == ParameterForm::kMap) {
        delete static_cast<ParameterMap*>(parameters);
    } else {
        delete[] static_cast<char*>(parameters);
    }
    parameters = nullptr;
    parameterLength = 0;
    parameterForm = ParameterForm::kBytes;
}

void ZQMonitorTask::SetParameterBytes(const char* data, int32_t length) {
    FreeParameters();
    if (data == nullptr || length <= 0) return;
    char* copy = new char[length];
    std::memcpy(copy, data, length);
    parameters = copy;
    parameterLength = length;
}

ZQMonitorTask& ZQMonitorTask::operator=(ZQMonitorTask&& other) noexcept {
    using std::swap;
    swap(id, other.id);
    swap(textList, other.textList);
    swap(number1, other.number1);
    swap(number2, other.number2);
    swap(number3, other.number3);
    swap(number4, other.number4);
    swap(flag1, other.flag1);
    swap(namedNumbers, other.namedNumbers);
    swap(text2, other.text2);
    swap(flag2, other.flag2);
    swap(flag3, other.flag3);
    swap(flag4, other.flag4);
    swap(flag5, other.flag5);
    swap(value1, other.value1);
    swap(value2, other.value2);
    swap(text3, other.text3);
    swap(text4, other.text4);
    swap(flag6, other.flag6);
    swap(number5, other.number5);
    swap(className, other.className);
    swap(parameters, other.parameters);
    swap(parameterLength, other.parameterLength);
    swap(definitions, other.definitions);
    swap(firstValues, other.firstValues);
    swap(secondValues, other.secondValues);
    swap(flag7, other.flag7);
    swap(text5, other.text5);
    swap(flag8, other.flag8);
    swap(text6, other.text6);
    swap(number6, other.number6);
    swap(text7, other.text7);
    swap(taskServer, other.taskServer);
    swap(flag9, other.flag9);
    swap(noData, other.noData);
    swap(number7, other.number7);
    swap(parameterForm, other.parameterForm);
    return *this;
}

ZQMonitorTask::~ZQMonitorTask() {
    FreeParameters();
    free_values(firstValues);
    free_values(secondValues);
    for (ParamDef* d = definitions; d != nullptr;) {
        ParamDef* next = d->next;
        delete d;
        d = next;
    }
    std::free(text6);
    std::free(text7);
    std::free(taskServer);
    for (NamedNumber* n = namedNumbers; n != nullptr;) {
        NamedNumber* next = n->next;
        std::free(n->text);
        delete n;
        n = next;
    }
}

TaskWrap::~TaskWrap() {
    std::free(id);
    std::free(className);
    delete[] data;
    std::free(text7);
    std::free(taskServer);
    std::free(entityId);
}

extern "C" TASKPACK_API bool ReleaseZQMonitorTask(ZQMonitorTask* task) {
    if (task == nullptr) return false;
    // The task records which form its parameters hold, so the right deletion is always chosen.
    delete task;
    return true;
}

extern "C" TASKPACK_API bool ReleaseTaskWrap(TaskWrap* wrap) {
    if (wrap == nullptr) return false;
    delete wrap;
    return true;
}
