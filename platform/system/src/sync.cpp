// Critical sections and events.
#include "platform/sync.h"

#include <map>
#include <string>

#include "kernel_object.h"
#include "platform/threads.h"

using namespace tarvex::detail;

// ---- Critical sections -----------------------------------------------------------------------

void InitializeCriticalSection(LPCRITICAL_SECTION section) {
    pthread_mutexattr_t attr;
    pthread_mutexattr_init(&attr);
    pthread_mutexattr_settype(&attr, PTHREAD_MUTEX_RECURSIVE);
    pthread_mutex_init(&section->mutex, &attr);
    pthread_mutexattr_destroy(&attr);
    section->recursion = 0;
    section->owner = 0;
    section->initialized = 1;
}

BOOL InitializeCriticalSectionAndSpinCount(LPCRITICAL_SECTION section, DWORD) {
    InitializeCriticalSection(section);
    return TRUE;
}

void DeleteCriticalSection(LPCRITICAL_SECTION section) {
    if (!section->initialized) return;
    section->initialized = 0;
    pthread_mutex_destroy(&section->mutex);
}

namespace {
void note_entered(LPCRITICAL_SECTION section) {
    // Owner and count are read by other threads (a stray Leave), so they are accessed atomically.
    __atomic_store_n(&section->owner, GetCurrentThreadId(), __ATOMIC_RELAXED);
    __atomic_store_n(&section->recursion, section->recursion + 1, __ATOMIC_RELAXED);
}
}  // namespace

void EnterCriticalSection(LPCRITICAL_SECTION section) {
    pthread_mutex_lock(&section->mutex);
    note_entered(section);
}

BOOL TryEnterCriticalSection(LPCRITICAL_SECTION section) {
    if (pthread_mutex_trylock(&section->mutex) != 0) return FALSE;
    note_entered(section);
    return TRUE;
}

void LeaveCriticalSection(LPCRITICAL_SECTION section) {
    // Leaving a section this thread does not hold is a caller fault; refusing it keeps the
    // real owner's lock intact instead of corrupting it.
    if (__atomic_load_n(&section->owner, __ATOMIC_RELAXED) != GetCurrentThreadId() ||
        section->recursion <= 0)
        return;
    LONG remaining = section->recursion - 1;
    __atomic_store_n(&section->recursion, remaining, __ATOMIC_RELAXED);
    if (remaining == 0) __atomic_store_n(&section->owner, DWORD{0}, __ATOMIC_RELAXED);
    pthread_mutex_unlock(&section->mutex);
}

// ---- Events ----------------------------------------------------------------------------------

namespace {

class EventObject final : public KernelObject {
public:
    EventObject(bool manual, bool state) : manual_reset(manual), state(state) {}
    const bool manual_reset;
    bool state;  // guarded by signal_mutex()

    bool signalled() const override { return state; }
    void claim() override {
        if (!manual_reset) state = false;
    }
};

std::mutex& name_mutex() {
    static std::mutex* m = new std::mutex;
    return *m;
}

std::map<std::string, std::weak_ptr<EventObject>>& named_events() {
    static auto* m = new std::map<std::string, std::weak_ptr<EventObject>>;
    return *m;
}

}  // namespace

HANDLE CreateEventA(LPSECURITY_ATTRIBUTES, BOOL manual_reset, BOOL initial_state, LPCSTR name) {
    try {
        std::shared_ptr<EventObject> object;
        bool existed = false;
        if (name != nullptr && *name != '\0') {
            std::lock_guard<std::mutex> lock(name_mutex());
            auto& names = named_events();
            auto& slot = names[name];
            object = slot.lock();
            if (object) {
                existed = true;
            } else {
                object =
                    std::make_shared<EventObject>(manual_reset != FALSE, initial_state != FALSE);
                slot = object;
            }
            // Forget names whose events are gone.
            for (auto it = names.begin(); it != names.end();) {
                it = it->second.expired() ? names.erase(it) : std::next(it);
            }
        } else {
            object = std::make_shared<EventObject>(manual_reset != FALSE, initial_state != FALSE);
        }
        HANDLE handle = add_handle(object);
        SetLastError(existed ? ERROR_ALREADY_EXISTS : ERROR_SUCCESS);
        return handle;
    } catch (const std::bad_alloc&) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
}

namespace {
BOOL set_event_state(HANDLE event, bool state) {
    auto object = find_handle_as<EventObject>(event);
    if (!object) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    {
        std::lock_guard<std::mutex> lock(signal_mutex());
        object->state = state;
    }
    if (state) signal_condition().notify_all();
    return TRUE;
}
}  // namespace

BOOL SetEvent(HANDLE event) { return set_event_state(event, true); }
BOOL ResetEvent(HANDLE event) { return set_event_state(event, false); }
