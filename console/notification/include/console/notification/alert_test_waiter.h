// The wait of one e-mail or SMS test for the alert service's answer on the test's private reply
// queue, on a worker thread of its own. The worker pops in slices of at most 500 ms until the
// answer comes, the wait runs out (by the injected clock) or the owner stops it; then it closes
// the reply queue, keeps the outcome and calls `notify` (which posts a message to the dialog).
// It never touches a window: the dialog reads the outcome when the message comes.
//
// The owner (the dialog, on the user-interface thread) starts one wait at a time. Stop and the
// destructor end the wait, join the worker and close the queue exactly once; after Stop returns,
// `notify` is never called again, so an answer arriving later is not shown.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

#include "foundation/values/variable_data.h"

class AlertTestWaiter {
public:
    enum class Outcome { kIdle, kWaiting, kAnswered, kTimedOut };

    // What the worker calls; tests replace them. Empty members use Datalane's PopMQMessage and
    // CloseZQHandle and the data host's tick count.
    struct Hooks {
        std::function<int(void*& queue, vorn::VariableData& body, unsigned waitMs)> pop;
        std::function<void(void*& queue)> close;
        std::function<std::int64_t()> clock;  // milliseconds
    };

    static constexpr int kSliceMs = 500;
    static constexpr int kEmailWaitMs = 180000;
    static constexpr int kSmsWaitMs = 60000;

    AlertTestWaiter(int waitMs, std::function<void()> notify, Hooks hooks = {});
    ~AlertTestWaiter();
    AlertTestWaiter(const AlertTestWaiter&) = delete;
    AlertTestWaiter& operator=(const AlertTestWaiter&) = delete;

    // Takes the open reply queue (set to -1 in the caller) and starts the worker. False while a
    // wait runs (the queue stays the caller's) or when no thread could be started (closed).
    bool Start(void*& replyQueue);
    // Ends a running wait and joins the worker; nothing is notified after it.
    void Stop();
    bool IsWaiting() const;
    // The outcome, with the answer (CR LF pairs as ".") when answered.
    Outcome GetOutcome(std::string& answer) const;

    // The answer as shown: every CR LF pair becomes ".".
    static std::string ShownAnswer(const std::string& body);

private:
    void Run(void* queue, std::int64_t deadline);

    const int m_nWaitMs;
    std::function<void()> m_notify;
    Hooks m_hooks;
    std::atomic<bool> m_bStop{false};
    mutable std::mutex m_lock;  // the outcome, the answer, and notify against Stop
    Outcome m_outcome = Outcome::kIdle;
    std::string m_strAnswer;
    std::thread m_worker;
};
