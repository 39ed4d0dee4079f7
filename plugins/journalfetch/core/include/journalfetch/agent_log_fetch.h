// CAgentLogFetch: one fetch of an agent's log on a worker thread of its own. The route is worked
// out on the calling thread (the module's cluster object is touched there only); the worker
// makes the single remote call, keeps the viewer's text under the lock and tells the viewer
// through `notify` (the viewer posts itself a message: the worker never sends and never touches
// a window). Stop cancels the reply wait (back within the call's cancel slice) and joins, so a
// fetch never outlives its owner: the viewer stops it before its window goes, the destructor
// stops it in any case.
#pragma once

#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

#include "journalfetch/agent_log.h"
#include "journalfetch/agent_log_device.h"

class CHqUObject;

// The viewer's text when the call fails.
constexpr const char* kAgentLogCallFailed = "TalkWithQueue failed";

class CAgentLogFetch {
public:
    using Notify = std::function<void()>;

    CAgentLogFetch() = default;
    CAgentLogFetch(const CAgentLogFetch&) = delete;
    CAgentLogFetch& operator=(const CAgentLogFetch&) = delete;
    ~CAgentLogFetch();

    // Starts the worker; `cluster` routes the call (null: through the data server). A fetch
    // that runs or ran is not started again.
    bool Start(const AgentLogRequest& request, CHqUObject* cluster, Notify notify);
    // Cancels the wait and joins the worker; nothing is notified after it returns.
    void Stop();

    // "loading..." until a reply block was read, the reply's lines, or the failure text.
    std::string Text() const;
    bool Done() const;

private:
    void Run(const AgentLogRequest& request, const std::string& route);

    mutable std::mutex m_lock;
    std::string m_text = kAgentLogLoading;
    bool m_done = false;
    std::atomic<bool> m_cancel{false};
    Notify m_notify;
    std::thread m_worker;
};
