/*
 * Fills the fixed-size texts of an exception record and delivers printf-style trace lines to
 * standard output and an observer. SetTraceObserver replaces observer, context and quiet flag
 * together under one mutex. TraceLine formats before taking that mutex, then holds it while
 * delivering, so lines from different threads do not mix.
 */
#include "pages/qd_exception.h"

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <mutex>

namespace arb {

QdException::QdException(const char* msg, const char* kd) {
    if (msg != nullptr && std::strlen(msg) < sizeof(message)) {
        std::strcpy(message, msg);
    } else {
        std::strcpy(message, "Unknown exception");
    }
    if (kd != nullptr && std::strlen(kd) < sizeof(kind)) {
        std::strcpy(kind, kd);
    } else {
        std::strcpy(kind, "Execption");
    }
}

namespace {
std::mutex g_trace_lock;
TraceObserver g_observer = nullptr;
void* g_observer_context = nullptr;
bool g_quiet = false;
// Quiet with no observer: a line would go nowhere, so it is not even formatted (the engine traces
// on its busiest paths).
std::atomic<bool> g_silent{false};
}  // namespace

void SetTraceObserver(TraceObserver observer, void* context, bool quiet) {
    std::lock_guard<std::mutex> guard(g_trace_lock);
    g_observer = observer;
    g_observer_context = context;
    g_quiet = quiet;
    g_silent.store(quiet && observer == nullptr, std::memory_order_relaxed);
}

void TraceLine(const char* format, ...) {
    if (g_silent.load(std::memory_order_relaxed)) return;
    char buffer[1024];
    va_list args;
    va_start(args, format);
    // Cuts longer text to 1023 characters plus the terminator.
    std::vsnprintf(buffer, sizeof(buffer), format, args);
    va_end(args);
    std::string line(buffer);
    while (!line.empty() && line.back() == '\n') line.pop_back();
    std::lock_guard<std::mutex> guard(g_trace_lock);
    if (!g_quiet) {
        std::fwrite(line.data(), 1, line.size(), stdout);
        std::fputc('\n', stdout);
        std::fflush(stdout);
    }
    // Called with the lock held: the observer must not call TraceLine or SetTraceObserver, and a
    // replaced observer is no longer running once SetTraceObserver returns.
    if (g_observer != nullptr) g_observer(line, g_observer_context);
}

}  // namespace arb
