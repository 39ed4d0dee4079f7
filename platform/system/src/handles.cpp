#include "kernel_object.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/last_error.h"

namespace tarvex::detail {
namespace {

struct HandleTable {
    std::mutex mutex;
    std::unordered_map<std::uintptr_t, std::shared_ptr<KernelObject>> objects;
    // Handle numbers are multiples of 4 that are never reused, so a stale handle cannot name a
    // newer object.
    std::uintptr_t next = 0x1000;
};

HandleTable& handle_table() {
    static HandleTable* t = new HandleTable;  // lives until exit: detached threads may use it
    return *t;
}

}  // namespace

std::mutex& signal_mutex() {
    static std::mutex* m = new std::mutex;
    return *m;
}

std::condition_variable& signal_condition() {
    static std::condition_variable* c = new std::condition_variable;
    return *c;
}

void notify_signal_change() {
    // Taking the lock orders the notification after any waiter's check of the state.
    { std::lock_guard<std::mutex> lock(signal_mutex()); }
    signal_condition().notify_all();
}

HANDLE add_handle(std::shared_ptr<KernelObject> object) {
    if (!object) return nullptr;
    HandleTable& t = handle_table();
    std::lock_guard<std::mutex> lock(t.mutex);
    std::uintptr_t value = t.next;
    try {
        t.objects.emplace(value, std::move(object));
    } catch (const std::bad_alloc&) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    t.next += 4;
    return reinterpret_cast<HANDLE>(value);
}

std::shared_ptr<KernelObject> find_handle(HANDLE handle) {
    HandleTable& t = handle_table();
    std::lock_guard<std::mutex> lock(t.mutex);
    auto it = t.objects.find(reinterpret_cast<std::uintptr_t>(handle));
    return it == t.objects.end() ? nullptr : it->second;
}

}  // namespace tarvex::detail

using namespace tarvex::detail;

BOOL CloseHandle(HANDLE handle) {
    std::shared_ptr<KernelObject> released;  // destroyed outside the table lock
    {
        auto& t = handle_table();
        std::lock_guard<std::mutex> lock(t.mutex);
        auto it = t.objects.find(reinterpret_cast<std::uintptr_t>(handle));
        if (it == t.objects.end()) {
            SetLastError(ERROR_INVALID_HANDLE);
            return FALSE;
        }
        released = std::move(it->second);
        t.objects.erase(it);
    }
    return TRUE;
}

namespace {

// The objects behind the handles of one wait, or false (with the last error set).
bool collect_objects(DWORD count, const HANDLE* handles, DWORD max_count,
                     std::vector<std::shared_ptr<KernelObject>>& objects) {
    if (count > max_count || (count > 0 && handles == nullptr)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return false;
    }
    objects.reserve(count);
    for (DWORD i = 0; i < count; ++i) {
        auto object = find_handle(handles[i]);
        if (!object || !object->waitable()) {
            SetLastError(ERROR_INVALID_HANDLE);
            return false;
        }
        // The same object twice would be claimed twice by one wait.
        for (const auto& seen : objects) {
            if (seen == object) {
                SetLastError(ERROR_INVALID_PARAMETER);
                return false;
            }
        }
        objects.push_back(std::move(object));
    }
    return true;
}

// Claims the objects that satisfy the wait and gives its result, or WAIT_TIMEOUT. Called with
// signal_mutex() held. No objects never satisfy a wait.
DWORD claim_ready(std::vector<std::shared_ptr<KernelObject>>& objects, bool wait_all) {
    if (objects.empty()) return WAIT_TIMEOUT;
    if (wait_all) {
        for (auto& o : objects)
            if (!o->signalled()) return WAIT_TIMEOUT;
        for (auto& o : objects) o->claim();
        return WAIT_OBJECT_0;
    }
    for (std::size_t i = 0; i < objects.size(); ++i) {
        if (objects[i]->signalled()) {
            objects[i]->claim();
            return WAIT_OBJECT_0 + static_cast<DWORD>(i);
        }
    }
    return WAIT_TIMEOUT;
}

std::atomic<const tarvex::MessageWaitSource*> g_message_source{nullptr};
// Counts message_input_arrived() calls, so that a wait can tell whether input came between
// its look at the queue and its sleep.
std::atomic<unsigned long> g_input_generation{0};

// Timers and windows to paint come due without anyone queueing them: a message wait looks at
// its queue at least this often.
constexpr auto kQueueLookInterval = std::chrono::milliseconds(20);

class MessageWaitMark {
public:
    explicit MessageWaitMark(const tarvex::MessageWaitSource* s) : s_(s) {
        if (s_ && s_->begin_wait) s_->begin_wait();
    }
    ~MessageWaitMark() {
        if (s_ && s_->end_wait) s_->end_wait();
    }
    MessageWaitMark(const MessageWaitMark&) = delete;
    MessageWaitMark& operator=(const MessageWaitMark&) = delete;

private:
    const tarvex::MessageWaitSource* s_;
};

}  // namespace

DWORD WaitForMultipleObjects(DWORD count, const HANDLE* handles, BOOL wait_all,
                             DWORD milliseconds) {
    if (count == 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return WAIT_FAILED;
    }
    std::vector<std::shared_ptr<KernelObject>> objects;
    if (!collect_objects(count, handles, MAXIMUM_WAIT_OBJECTS, objects)) return WAIT_FAILED;

    std::unique_lock<std::mutex> lock(signal_mutex());
    DWORD result = claim_ready(objects, wait_all);
    if (result != WAIT_TIMEOUT || milliseconds == 0) return result;
    if (milliseconds == INFINITE) {
        for (;;) {
            signal_condition().wait(lock);
            result = claim_ready(objects, wait_all);
            if (result != WAIT_TIMEOUT) return result;
        }
    }
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    for (;;) {
        bool timed_out = signal_condition().wait_until(lock, deadline) == std::cv_status::timeout;
        result = claim_ready(objects, wait_all);
        if (result != WAIT_TIMEOUT || timed_out) return result;
    }
}

DWORD MsgWaitForMultipleObjects(DWORD count, const HANDLE* handles, BOOL wait_all,
                                DWORD milliseconds, DWORD wake_mask) {
    std::vector<std::shared_ptr<KernelObject>> objects;
    // One slot of the original's 64 is the queue's.
    if (!collect_objects(count, handles, MAXIMUM_WAIT_OBJECTS - 1, objects)) return WAIT_FAILED;
    const tarvex::MessageWaitSource* source = g_message_source.load();
    const DWORD input_result = WAIT_OBJECT_0 + count;
    MessageWaitMark mark(source);

    const bool forever = milliseconds == INFINITE;
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(forever ? 0 : milliseconds);
    for (;;) {
        const unsigned long generation = g_input_generation.load();
        {
            std::lock_guard<std::mutex> lock(signal_mutex());
            DWORD result = claim_ready(objects, wait_all);
            if (result != WAIT_TIMEOUT) return result;
        }
        // The queue is looked at with no lock of ours held: the source takes its own.
        if (source && source->pending && (source->pending() & wake_mask) != 0) return input_result;
        const auto now = std::chrono::steady_clock::now();
        if (!forever && now >= deadline) return WAIT_TIMEOUT;
        auto until = forever ? now + kQueueLookInterval : deadline;
        if (source) until = std::min(until, now + kQueueLookInterval);
        std::unique_lock<std::mutex> lock(signal_mutex());
        DWORD result = claim_ready(objects, wait_all);
        if (result != WAIT_TIMEOUT) return result;
        // Input announced after the look above wakes this sleep (the announcement takes the
        // lock after counting) or shows in the count here.
        if (g_input_generation.load() != generation) continue;
        signal_condition().wait_until(lock, until);
    }
}

namespace tarvex {

void set_message_wait_source(const MessageWaitSource* source) { g_message_source.store(source); }

void message_input_arrived() {
    g_input_generation.fetch_add(1);
    notify_signal_change();
}

}  // namespace tarvex

DWORD WaitForSingleObject(HANDLE handle, DWORD milliseconds) {
    return WaitForMultipleObjects(1, &handle, FALSE, milliseconds);
}
