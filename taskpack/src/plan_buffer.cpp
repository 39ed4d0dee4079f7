// Task plans and concurrency records in their packed forms.
#include <climits>
#include <memory>
#include <new>

#include "byte_io.h"
#include "taskpack/task_pack.h"

namespace taskpack {
namespace {

template <typename Sink>
void put_plan(Sink& sink, const TaskPlan& plan, int32_t total) {
    PutI32(sink, total);
    PutText(sink, plan.name);
    PutText(sink, plan.text2);
    PutU8(sink, plan.flag);
    sink.Bytes(plan.value, sizeof plan.value);
    for (const DaySlot& day : plan.days) {
        PutU8(sink, day.enabled ? 1 : 0);
        PutI32(sink, static_cast<int32_t>(day.ranges.size()));
        for (const auto& entry : day.ranges) sink.Bytes(entry.data(), entry.size());
    }
}

template <typename Sink>
void put_record(Sink& sink, const ConcurrentBase& record, int32_t total) {
    PutI32(sink, total);
    PutI32(sink, record.number);
    PutText(sink, record.name);
}

// Packs with the two passes: count, then write into a buffer of exactly that size.
template <typename Wrap, typename Object, typename Put>
bool pack(const Object* object, Wrap** out, Put put) {
    if (object == nullptr || out == nullptr) return false;
    try {
        ByteCounter counter;
        put(counter, *object, 0);
        if (counter.size() > static_cast<size_t>(INT32_MAX)) return false;
        auto wrap = std::make_unique<Wrap>();
        wrap->name = object->name;
        wrap->length = static_cast<int32_t>(counter.size());
        wrap->data = new char[counter.size()];
        ByteWriter writer(wrap->data);
        put(writer, *object, wrap->length);
        *out = wrap.release();
        return true;
    } catch (...) {
        return false;
    }
}

bool check_total(const char* data, int length) {
    if (data == nullptr || length < 4) return false;
    ByteReader head(data, 4);
    int32_t total = 0;
    return head.I32(&total) && total == length;
}

}  // namespace
}  // namespace taskpack

using namespace taskpack;

extern "C" TASKPACK_API bool SerializeInTaskPlan(TaskPlan* plan, TaskPlanWrap** out) {
    return pack(plan, out,
                [](auto& sink, const TaskPlan& p, int32_t total) { put_plan(sink, p, total); });
}

extern "C" TASKPACK_API bool SerializeInConcurrentBase(ConcurrentBase* record,
                                                       ConcurrentItemWrap** out) {
    return pack(record, out, [](auto& sink, const ConcurrentBase& r, int32_t total) {
        put_record(sink, r, total);
    });
}

extern "C" TASKPACK_API bool SerializeOutTaskPlan(const char* data, int length, TaskPlan** out) {
    if (out == nullptr || !check_total(data, length)) return false;
    try {
        auto plan = std::make_unique<TaskPlan>();
        ByteReader in(data, static_cast<size_t>(length));
        int32_t total = 0;
        if (!in.I32(&total) || !in.Text(&plan->name) || !in.Text(&plan->text2) ||
            !in.U8(&plan->flag) || !in.Raw(plan->value, sizeof plan->value)) {
            return false;
        }
        for (DaySlot& day : plan->days) {
            int32_t count = 0;
            if (!in.Flag(&day.enabled) || !in.I32(&count)) return false;
            if (count > 0 && static_cast<size_t>(count) > in.remaining() / 6) return false;
            for (int32_t i = 0; i < count; ++i) {
                std::array<uint8_t, 6> entry{};
                if (!in.Raw(entry.data(), entry.size())) return false;
                day.ranges.push_back(entry);
            }
        }
        *out = plan.release();
        return true;
    } catch (...) {
        return false;
    }
}

extern "C" TASKPACK_API bool SerializeOutConcurrentBase(const char* data, int length,
                                                        ConcurrentBase** out) {
    if (out == nullptr || !check_total(data, length)) return false;
    try {
        auto record = std::make_unique<ConcurrentBase>();
        ByteReader in(data, static_cast<size_t>(length));
        int32_t total = 0;
        if (!in.I32(&total) || !in.I32(&record->number) || !in.Text(&record->name)) return false;
        *out = record.release();
        return true;
    } catch (...) {
        return false;
    }
}

extern "C" TASKPACK_API bool ReleaseTaskPlanWrap(TaskPlanWrap* wrap) {
    if (wrap == nullptr) return false;
    delete wrap;
    return true;
}

extern "C" TASKPACK_API bool ReleaseTaskPlan(TaskPlan* plan) {
    if (plan == nullptr) return false;
    delete plan;
    return true;
}

extern "C" TASKPACK_API bool ReleaseConcurrentItemWrap(ConcurrentItemWrap* wrap) {
    if (wrap == nullptr) return false;
    delete wrap;
    return true;
}

extern "C" TASKPACK_API bool ReleaseConcurrentBase(ConcurrentBase* record) {
    if (record == nullptr) return false;
    delete record;
    return true;
}
