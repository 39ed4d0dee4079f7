/*
 * Requests report builds over HTTP and waits for each answer on a message queue. Build sends the
 * request, marks the definition as pending and starts a worker whose Run polls the queue named in
 * that request. Answers and failures reach the owner through onAnswer and onGiveUp, called on the
 * worker's thread without the lock held. m_lock guards the pending list, the workers and their
 * flags; Stop, also run by the destructor, wakes and joins the workers.
 */
#include "console/reports/devreport/dev_report_builder.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <utility>

#include "console/data/http_request.h"
#include "console/reports/devreport/dev_report_definition.h"
#include "datalane/datalane.h"
#include "foundation/http/http_client.h"
#include "platform/profile.h"

namespace {

constexpr int kDevBuildDefaultTries = 30;
constexpr int kDevBuildQueueShared = 231;
constexpr unsigned kDevBuildPeekWaitMs = 0;
constexpr unsigned kDevBuildPopWaitMs = 0xFFFFFFFFu;

}  // namespace

struct CDevReportBuilder::Worker {
    DevReportDefinition* definition = nullptr;
    std::string queue;
    bool stop = false;  // under the build lock
    bool done = false;  // under the build lock
    std::thread thread;
};

int CDevReportBuilder::ReadOpenTries(const std::string& iniPath) {
    const int tries = static_cast<int>(GetPrivateProfileIntA(
        "Client", "DevReportQueueTries", kDevBuildDefaultTries, iniPath.c_str()));
    return tries > 0 ? tries : kDevBuildDefaultTries;
}

CDevReportBuilder::CDevReportBuilder(Options options) : m_options(std::move(options)) {
    m_send = [](const std::string& url, int timeoutSeconds) {
        CHttpRequest request;
        request.Client().m_nTimeout = timeoutSeconds;
        return static_cast<int>(request.SendRequest(url));
    };
}

CDevReportBuilder::~CDevReportBuilder() { Stop(); }

CDevReportBuilder::Start CDevReportBuilder::Build(DevReportDefinition* definition,
                                                  vorn::TimeFace day) {
    if (definition == nullptr) return Start::kNoDefinition;
    const dev_report_build::Period period = dev_report_build::PeriodOf(definition->type, day);
    std::string queue;
    {
        std::lock_guard<std::mutex> hold(m_lock);
        // A definition can be pending once; a second request for it is refused until an answer, a
        // failure or a queue message removes it.
        if (std::find(m_pending.begin(), m_pending.end(), definition) != m_pending.end())
            return Start::kBusy;
        queue = m_names->Next();
        m_queueName = queue;
    }
    const std::string url = dev_report_build::BuildUrl(m_options.webHost, m_options.webPort,
                                                       definition->nId, period, queue);
    // Sent without the lock, so a slow server does not hold up the workers or the query methods.
    const int sent = m_send(url, m_options.sendTimeoutSeconds);
    if (sent != 1) {
        std::printf("SendRequest(url) return : %d\n", sent);
        return Start::kNotSent;
    }
    std::lock_guard<std::mutex> hold(m_lock);
    m_pending.push_back(definition);
    auto worker = std::make_unique<Worker>();
    worker->definition = definition;
    worker->queue = queue;
    // Refers to the Worker on the heap, which stays where it is when the owning pointer moves into
    // the vector or the vector grows.
    Worker& running = *worker;
    m_workers.push_back(std::move(worker));
    // Started while the lock is held, so Stop cannot find a listed worker whose thread is not yet
    // assigned.
    running.thread = std::thread([this, &running] { Run(running); });
    return Start::kStarted;
}

void CDevReportBuilder::Stop() {
    std::vector<std::unique_ptr<Worker>> workers;
    {
        std::lock_guard<std::mutex> hold(m_lock);
        // Set under the lock, so that a worker cannot miss the wake-up between testing the flag
        // and going to sleep.
        for (auto& worker : m_workers) worker->stop = true;
        workers = std::move(m_workers);
        m_workers.clear();
    }
    m_wake.notify_all();
    // Joined without the lock, which the workers need in order to finish. A callback must not call
    // Stop, as its thread would then join itself.
    for (auto& worker : workers)
        if (worker->thread.joinable()) worker->thread.join();
}

bool CDevReportBuilder::IsPending(const DevReportDefinition* definition) {
    std::lock_guard<std::mutex> hold(m_lock);
    return std::find(m_pending.begin(), m_pending.end(), definition) != m_pending.end();
}

std::vector<DevReportDefinition*> CDevReportBuilder::Pending() {
    std::lock_guard<std::mutex> hold(m_lock);
    return m_pending;
}

std::string CDevReportBuilder::LastQueueName() {
    std::lock_guard<std::mutex> hold(m_lock);
    return m_queueName;
}

int CDevReportBuilder::Running() {
    std::lock_guard<std::mutex> hold(m_lock);
    // Finished workers stay in the list until Stop, so they are left out by their done flag.
    return static_cast<int>(
        std::count_if(m_workers.begin(), m_workers.end(), [](const auto& w) { return !w->done; }));
}

// Finds and removes in one locked step, so that of two workers with the same number only one gets
// the definition.
DevReportDefinition* CDevReportBuilder::TakePending(int number) {
    std::lock_guard<std::mutex> hold(m_lock);
    const auto found =
        std::find_if(m_pending.begin(), m_pending.end(),
                     [number](const DevReportDefinition* d) { return d->nId == number; });
    if (found == m_pending.end()) return nullptr;
    DevReportDefinition* taken = *found;
    m_pending.erase(found);
    return taken;
}

void CDevReportBuilder::Remove(DevReportDefinition* definition) {
    std::lock_guard<std::mutex> hold(m_lock);
    m_pending.erase(std::remove(m_pending.begin(), m_pending.end(), definition), m_pending.end());
}

// Sleeps for up to ms, but ends early on a stop; false tells the caller to finish.
bool CDevReportBuilder::Pause(Worker& worker, int ms) {
    std::unique_lock<std::mutex> hold(m_lock);
    m_wake.wait_for(hold, std::chrono::milliseconds(ms), [&worker] { return worker.stop; });
    return !worker.stop;
}

void CDevReportBuilder::Run(Worker& worker) {
    // Counts failed opens and failed receives together. A received message resets it, a successful
    // open does not.
    int failures = 0;
    bool gaveUp = false;
    bool ended = false;
    while (!ended) {
        // Preset because CloseZQHandle is also called when the open has failed.
        void* queue = reinterpret_cast<void*>(-1);
        int opened = OpenMQ(m_options.server, worker.queue, "", queue, 1, 4);
        // This one result is not yet a failure: the handle is closed and the same queue opened
        // again with 2 in place of 1.
        if (opened == kDevBuildQueueShared) {
            CloseZQHandle(queue);
            opened = OpenMQ(m_options.server, worker.queue, "", queue, 2, 4);
        }
        if (opened != 1) {
            CloseZQHandle(queue);
            std::printf("OpenMQ Failed Error Id = %d\n", opened);
            // With openTries at 3, the third failure in a row gives up, after two pauses.
            if (++failures >= m_options.openTries) {
                gaveUp = true;
                break;
            }
            // A stop leaves without setting gaveUp, so onGiveUp is not called for it.
            if (!Pause(worker, m_options.openPauseMs)) break;
            continue;
        }
        // Waits for the answer until it comes, a receive fails or the page stops the build.
        bool reopen = false;
        while (!ended && !reopen) {
            std::string data;
            std::string label;
            std::int64_t time = 0;
            // Peeking without a wait and pausing in between keeps the worker responsive to a stop,
            // which a blocking receive would not notice.
            if (PeekMQMessage(queue, data, label, time, kDevBuildPeekWaitMs) != 1) {
                if (!Pause(worker, m_options.pollPauseMs)) {
                    // The break leaves just the inner loop; the flag ends the outer one once the
                    // queue is deleted and closed.
                    ended = true;
                    break;
                }
                continue;
            }
            // The peek has just seen a message, so the unlimited wait normally has one to take.
            const int popped = PopMQMessage(queue, data, label, time, kDevBuildPopWaitMs);
            if (popped != 1) {
                std::printf("PopMQMessage Failed Error Id = %d\n", popped);
                if (++failures >= m_options.openTries) {
                    gaveUp = true;
                    ended = true;
                }
                reopen = true;
                break;
            }
            failures = 0;
            if (label == "QUIT") {
                std::lock_guard<std::mutex> hold(m_lock);
                m_pending.clear();
                ended = true;
            } else if (label == "Exit") {
                // That definition's wait ends; this worker's ends with its own definition's.
                TakePending(std::atoi(data.c_str()));
                // If worker 42 reads \"17\", definition 17 stops being pending and this worker
                // keeps polling for 42.
                if (!IsPending(worker.definition)) ended = true;
            } else if (label == "build" && !Pending().empty()) {
                const dev_report_build::Answer answer = dev_report_build::ParseAnswer(data);
                DevReportDefinition* definition =
                    answer.valid ? TakePending(answer.definition) : nullptr;
                // An unreadable answer names no definition, so the worker's own is removed;
                // otherwise Build would go on refusing it as busy.
                if (!answer.valid) Remove(worker.definition);
                // The definition is null when the answer is invalid or its number is no longer
                // pending, so the handler has to allow for that.
                if (onAnswer) onAnswer(answer, definition);
                ended = true;
            }
        }
        DeleteMQ(queue);
        CloseZQHandle(queue);
        if (!ended && !Pause(worker, m_options.openPauseMs)) break;
    }
    if (gaveUp) {
        // Removed before the callback, so the handler can already request the same definition
        // again.
        Remove(worker.definition);
        if (onGiveUp) onGiveUp(worker.definition);
    }
    std::lock_guard<std::mutex> hold(m_lock);
    worker.done = true;
}
