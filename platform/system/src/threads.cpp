#include "platform/threads.h"

#include <pthread.h>
#include <sys/types.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <ctime>
#include <thread>

#include "kernel_object.h"

using namespace tarvex::detail;

// ---- Threads ---------------------------------------------------------------------------------

namespace {

class ThreadObject final : public KernelObject {
public:
    // All fields are guarded by signal_mutex().
    bool started = false;
    bool finished = false;
    DWORD suspend_count = 0;
    DWORD exit_code = STILL_ACTIVE;
    DWORD pending_exit_code = 0;
    DWORD tid = 0;

    bool signalled() const override { return finished; }
};

struct StartBlock {
    std::shared_ptr<ThreadObject> object;
    LPTHREAD_START_ROUTINE start;
    LPVOID parameter;
};

thread_local ThreadObject* t_current_thread = nullptr;

// Marks the thread ended when its frames unwind, both on return and on ExitThread.
struct FinishGuard {
    std::shared_ptr<ThreadObject> object;
    ~FinishGuard() {
        {
            std::lock_guard<std::mutex> lock(signal_mutex());
            object->exit_code = object->pending_exit_code;
            object->finished = true;
        }
        signal_condition().notify_all();
    }
};

void* thread_trampoline(void* raw) {
    std::unique_ptr<StartBlock> block(static_cast<StartBlock*>(raw));
    std::shared_ptr<ThreadObject> object = block->object;
    {
        std::unique_lock<std::mutex> lock(signal_mutex());
        object->tid = static_cast<DWORD>(gettid());
        object->started = true;
        signal_condition().notify_all();
        signal_condition().wait(lock, [&] { return object->suspend_count == 0; });
    }
    t_current_thread = object.get();
    FinishGuard guard{object};
    LPTHREAD_START_ROUTINE start = block->start;
    LPVOID parameter = block->parameter;
    block.reset();
    DWORD code = start(parameter);
    std::lock_guard<std::mutex> lock(signal_mutex());
    object->pending_exit_code = code;
    return nullptr;
}

}  // namespace

HANDLE CreateThread(LPSECURITY_ATTRIBUTES, SIZE_T stack_size, LPTHREAD_START_ROUTINE start,
                    LPVOID parameter, DWORD creation_flags, LPDWORD thread_id) {
    if (start == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    std::shared_ptr<ThreadObject> object;
    StartBlock* block = nullptr;
    try {
        object = std::make_shared<ThreadObject>();
        object->suspend_count = (creation_flags & CREATE_SUSPENDED) ? 1 : 0;
        block = new StartBlock{object, start, parameter};
    } catch (const std::bad_alloc&) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    // Handle first: a thread that cannot be given a handle is never started.
    HANDLE handle = add_handle(object);
    if (handle == nullptr) {
        delete block;
        return nullptr;
    }

    pthread_attr_t attr;
    pthread_attr_init(&attr);
    pthread_attr_setdetachstate(&attr, PTHREAD_CREATE_DETACHED);
    // The requested size is a minimum: a smaller request keeps the (larger) default stack.
    size_t default_size = 0;
    pthread_attr_getstacksize(&attr, &default_size);
    if (stack_size > default_size) pthread_attr_setstacksize(&attr, stack_size);
    pthread_t pthread;
    int rc = pthread_create(&pthread, &attr, thread_trampoline, block);
    pthread_attr_destroy(&attr);
    if (rc != 0) {
        delete block;
        CloseHandle(handle);
        SetLastError(tarvex::error_from_errno(rc));
        return nullptr;
    }
    std::unique_lock<std::mutex> lock(signal_mutex());
    signal_condition().wait(lock, [&] { return object->started; });
    if (thread_id) *thread_id = object->tid;
    return handle;
}

DWORD ResumeThread(HANDLE thread) {
    auto object = find_handle_as<ThreadObject>(thread);
    if (!object) {
        SetLastError(ERROR_INVALID_HANDLE);
        return 0xFFFFFFFFu;
    }
    DWORD previous;
    {
        std::lock_guard<std::mutex> lock(signal_mutex());
        previous = object->suspend_count;
        if (object->suspend_count > 0) --object->suspend_count;
    }
    if (previous == 1) signal_condition().notify_all();
    return previous;
}

void ExitThread(DWORD exit_code) {
    if (t_current_thread == nullptr) {
        SetLastError(ERROR_INVALID_FUNCTION);
        return;
    }
    {
        std::lock_guard<std::mutex> lock(signal_mutex());
        t_current_thread->pending_exit_code = exit_code;
    }
    pthread_exit(nullptr);
}

BOOL GetExitCodeThread(HANDLE thread, LPDWORD exit_code) {
    auto object = find_handle_as<ThreadObject>(thread);
    if (!object || exit_code == nullptr) {
        SetLastError(object ? ERROR_INVALID_PARAMETER : ERROR_INVALID_HANDLE);
        return FALSE;
    }
    std::lock_guard<std::mutex> lock(signal_mutex());
    *exit_code = object->exit_code;
    return TRUE;
}

DWORD GetThreadId(HANDLE thread) {
    auto object = find_handle_as<ThreadObject>(thread);
    if (!object) {
        SetLastError(ERROR_INVALID_HANDLE);
        return 0;
    }
    std::lock_guard<std::mutex> lock(signal_mutex());
    return object->tid;
}

DWORD GetCurrentThreadId() {
    thread_local DWORD id = static_cast<DWORD>(gettid());
    return id;
}

DWORD GetCurrentProcessId() { return static_cast<DWORD>(getpid()); }

void Sleep(DWORD milliseconds) {
    if (milliseconds == INFINITE) {
        for (;;) pause();
    }
    timespec request{static_cast<time_t>(milliseconds / 1000),
                     static_cast<long>(milliseconds % 1000) * 1000000L};
    if (milliseconds == 0) {
        sched_yield();
        return;
    }
    while (nanosleep(&request, &request) != 0 && errno == EINTR) {
    }
}

// ---- Thread locale ---------------------------------------------------------------------------

namespace {
std::atomic<LCID> g_default_locale{LOCALE_ENGLISH_US};
// 0: the thread has not chosen a locale and follows the process default.
thread_local LCID t_locale = 0;
}  // namespace

LCID GetThreadLocale() { return t_locale != 0 ? t_locale : g_default_locale.load(); }

BOOL SetThreadLocale(LCID locale) {
    // A locale id is a 16-bit language id plus a 4-bit sort id; 0 is not a locale.
    if (locale == 0 || locale > 0xFFFFFu) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    t_locale = locale;
    return TRUE;
}

void tarvex::set_default_thread_locale(LCID locale) {
    if (locale != 0 && locale <= 0xFFFFFu) g_default_locale.store(locale);
}

LCID tarvex::default_thread_locale() { return g_default_locale.load(); }

// ---- tarvex::Thread --------------------------------------------------------------------------

namespace tarvex {

struct Thread::State {
    std::mutex mutex;
    std::condition_variable cv;
    bool gate_open = false;
    DWORD tid = 0;
    std::thread thread;
};

Thread::Thread() noexcept = default;

Thread::Thread(std::function<void()> body, Start start) : state_(std::make_shared<State>()) {
    State* s = state_.get();
    // The body holds its own reference so that a detached thread keeps its state alive.
    s->thread = std::thread([s, keep = state_, body = std::move(body)]() {
        {
            std::unique_lock<std::mutex> lock(s->mutex);
            s->tid = GetCurrentThreadId();
            s->cv.notify_all();
            s->cv.wait(lock, [s] { return s->gate_open; });
        }
        body();
    });
    std::unique_lock<std::mutex> lock(s->mutex);
    s->cv.wait(lock, [s] { return s->tid != 0; });
    if (start == Start::Now) {
        s->gate_open = true;
        s->cv.notify_all();
    }
}

Thread::Thread(Thread&& other) noexcept = default;

Thread& Thread::operator=(Thread&& other) noexcept {
    if (this != &other) {
        if (joinable()) join();
        state_ = std::move(other.state_);
    }
    return *this;
}

Thread::~Thread() {
    if (joinable()) join();
}

void Thread::resume() {
    if (!state_) return;
    std::lock_guard<std::mutex> lock(state_->mutex);
    state_->gate_open = true;
    state_->cv.notify_all();
}

bool Thread::joinable() const noexcept { return state_ && state_->thread.joinable(); }

void Thread::join() {
    if (!joinable()) return;
    resume();
    state_->thread.join();
}

void Thread::detach() {
    if (!joinable()) return;
    resume();
    state_->thread.detach();
    state_.reset();
}

DWORD Thread::id() const noexcept {
    if (!state_) return 0;
    std::lock_guard<std::mutex> lock(state_->mutex);
    return state_->tid;
}

}  // namespace tarvex
