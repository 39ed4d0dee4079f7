// CMonitorTypeCollector: the worker of the monitor statistics page. It waits until the document's
// monitor loader has loaded every monitored object (ended early by a stop), takes the distinct
// plug-in names of the document's monitors (under the application's data lock, no server call
// inside it), then looks up each plug-in's label without any lock, a bounded number of times
// (a plug-in whose data never comes is labelled with its own name), and posts the page's message.
//
// Start, Stop and the destructor belong to the page's thread; Stop asks the worker to end and
// joins it, so the page never goes while the worker runs. The state is atomic; the types are
// handed out under the collector's lock.
#pragma once

#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <optional>
#include <stop_token>
#include <string>
#include <thread>
#include <vector>

#include "platform/win_types.h"

struct TreeData;

struct MonitorInfo {
    std::string pluginName;
    std::string label;
};

struct MonitorTypeHooks {
    // Waits until the document's monitors are loaded; false when stopped first.
    std::function<bool(std::stop_token)> waitLoaded;
    // The distinct plug-in names of the document's monitors, in the tree's order.
    std::function<std::vector<std::string>()> pluginNames;
    // A plug-in's label; nullopt while its data cannot be found.
    std::function<std::optional<std::string>(const std::string& plugin)> label;
    int retries = 5;
    std::chrono::milliseconds retryDelay{2000};
};

class CMonitorTypeCollector {
public:
    static constexpr int kNotStarted = 1;
    static constexpr int kCollecting = 2;
    static constexpr int kCollected = 3;

    CMonitorTypeCollector() = default;
    ~CMonitorTypeCollector();
    CMonitorTypeCollector(const CMonitorTypeCollector&) = delete;
    CMonitorTypeCollector& operator=(const CMonitorTypeCollector&) = delete;

    // The distinct plug-in names of the monitors below `root` (depth first, children in order):
    // monitor nodes whose object is a monitor with a plug-in name. Takes the data lock.
    static std::vector<std::string> DocumentPluginNames(TreeData* root);

    // Starts the worker once per collector (not started -> collecting); false otherwise. On its
    // end, unless stopped, the state is collected and `message` (0, 0) is posted to `notify`.
    bool Start(HWND notify, UINT message, MonitorTypeHooks hooks);
    // Asks the worker to stop and waits for its end.
    void Stop();
    int State() const { return m_nState.load(); }
    // The types found so far (all of them once collected).
    std::vector<MonitorInfo> Types() const;

private:
    void Run(std::stop_token stop, HWND notify, UINT message, const MonitorTypeHooks& hooks);

    std::atomic<int> m_nState{kNotStarted};
    mutable std::mutex m_lock;
    std::vector<MonitorInfo> m_types;
    std::jthread m_thread;
};
