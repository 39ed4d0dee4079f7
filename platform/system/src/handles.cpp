#include "kernel_object.h"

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

DWORD WaitForMultipleObjects(DWORD count, const HANDLE* handles, BOOL wait_all,
                             DWORD milliseconds) {
    if (count == 0 || count > MAXIMUM_WAIT_OBJECTS || handles == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return WAIT_FAILED;
    }
    std::vector<std::shared_ptr<KernelObject>> objects;
    objects.reserve(count);
    for (DWORD i = 0; i < count; ++i) {
        auto object = find_handle(handles[i]);
        if (!object || !object->waitable()) {
            SetLastError(ERROR_INVALID_HANDLE);
            return WAIT_FAILED;
        }
        // The same object twice would be claimed twice by one wait.
        for (const auto& seen : objects) {
            if (seen == object) {
                SetLastError(ERROR_INVALID_PARAMETER);
                return WAIT_FAILED;
            }
        }
        objects.push_back(std::move(object));
    }

    auto ready = [&]() -> DWORD {
        if (wait_all) {
            for (auto& o : objects)
                if (!o->signalled()) return WAIT_TIMEOUT;
            for (auto& o : objects) o->claim();
            return WAIT_OBJECT_0;
        }
        for (DWORD i = 0; i < count; ++i) {
            if (objects[i]->signalled()) {
                objects[i]->claim();
                return WAIT_OBJECT_0 + i;
            }
        }
        return WAIT_TIMEOUT;
    };

    std::unique_lock<std::mutex> lock(signal_mutex());
    DWORD result = ready();
    if (result != WAIT_TIMEOUT || milliseconds == 0) return result;
    if (milliseconds == INFINITE) {
        for (;;) {
            signal_condition().wait(lock);
            result = ready();
            if (result != WAIT_TIMEOUT) return result;
        }
    }
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    for (;;) {
        bool timed_out = signal_condition().wait_until(lock, deadline) == std::cv_status::timeout;
        result = ready();
        if (result != WAIT_TIMEOUT || timed_out) return result;
    }
}

DWORD WaitForSingleObject(HANDLE handle, DWORD milliseconds) {
    return WaitForMultipleObjects(1, &handle, FALSE, milliseconds);
}
