#include "console/notification/alert_test_waiter.h"

#include <algorithm>
#include <system_error>

#include "console/data/data_host.h"
#include "datalane/datalane.h"

namespace {

constexpr int kQueueWaitRanOut = 236;

void* NoQueue() { return reinterpret_cast<void*>(-1); }

}  // namespace

AlertTestWaiter::AlertTestWaiter(int waitMs, std::function<void()> notify, Hooks hooks)
    : m_nWaitMs(waitMs), m_notify(std::move(notify)), m_hooks(std::move(hooks)) {
    if (!m_hooks.pop)
        m_hooks.pop = [](void*& queue, vorn::VariableData& body, unsigned waitMs) {
            std::string label;
            std::int64_t time = 0;
            return PopMQMessage(queue, body, label, time, waitMs);
        };
    if (!m_hooks.close) m_hooks.close = [](void*& queue) { CloseZQHandle(queue); };
    if (!m_hooks.clock) m_hooks.clock = [] { return GetDataHost().TickCount(); };
}

AlertTestWaiter::~AlertTestWaiter() { Stop(); }

bool AlertTestWaiter::Start(void*& replyQueue) {
    if (IsWaiting()) return false;
    if (m_worker.joinable()) m_worker.join();  // a finished wait
    void* queue = replyQueue;
    replyQueue = NoQueue();
    {
        std::lock_guard<std::mutex> hold(m_lock);
        m_bStop = false;
        m_outcome = Outcome::kWaiting;
        m_strAnswer.clear();
    }
    const std::int64_t deadline = m_hooks.clock() + m_nWaitMs;
    try {
        m_worker = std::thread(&AlertTestWaiter::Run, this, queue, deadline);
    } catch (const std::system_error&) {
        m_hooks.close(queue);
        std::lock_guard<std::mutex> hold(m_lock);
        m_outcome = Outcome::kTimedOut;
        return false;
    }
    return true;
}

void AlertTestWaiter::Stop() {
    {
        std::lock_guard<std::mutex> hold(m_lock);
        m_bStop = true;
    }
    if (m_worker.joinable()) m_worker.join();
}

bool AlertTestWaiter::IsWaiting() const {
    std::lock_guard<std::mutex> hold(m_lock);
    return m_outcome == Outcome::kWaiting;
}

AlertTestWaiter::Outcome AlertTestWaiter::GetOutcome(std::string& answer) const {
    std::lock_guard<std::mutex> hold(m_lock);
    answer = m_strAnswer;
    return m_outcome;
}

std::string AlertTestWaiter::ShownAnswer(const std::string& body) {
    std::string shown;
    shown.reserve(body.size());
    for (std::size_t i = 0; i < body.size(); ++i) {
        if (body[i] == '\r' && i + 1 < body.size() && body[i + 1] == '\n') {
            shown += '.';
            ++i;
        } else {
            shown += body[i];
        }
    }
    return shown;
}

void AlertTestWaiter::Run(void* queue, std::int64_t deadline) {
    Outcome outcome = Outcome::kTimedOut;
    std::string answer;
    while (!m_bStop) {
        const std::int64_t left = deadline - m_hooks.clock();
        if (left <= 0) break;
        vorn::VariableData body;
        const int popped =
            m_hooks.pop(queue, body, static_cast<unsigned>(std::min<std::int64_t>(left, kSliceMs)));
        if (popped == 1) {
            const char* text = body.GetString();
            answer = ShownAnswer(text ? text : "");
            outcome = Outcome::kAnswered;
            break;
        }
        if (popped != kQueueWaitRanOut) break;  // the queue is gone: no answer will come
    }
    m_hooks.close(queue);
    std::lock_guard<std::mutex> hold(m_lock);
    if (m_bStop) {
        m_outcome = Outcome::kIdle;
        return;
    }
    m_outcome = outcome;
    m_strAnswer = answer;
    if (m_notify) m_notify();
}
