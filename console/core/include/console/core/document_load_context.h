// What the document's worker threads need to know of the logged-in console: the server and its
// web port, the user's scope, the mode flags. Start-up fills it (from the application state)
// before the threads start; the threads only read it, apart from the synchronisation flag,
// which the client queue switches (an atomic).
#pragma once

#include <atomic>
#include <chrono>
#include <functional>
#include <list>
#include <memory>
#include <string>

struct DocumentLoadContext {
    std::string server;  // the console's server address
    int webPort = 8121;
    bool administrator = false;
    // The user's granted root entity ids, in the user's order (not used for an administrator).
    std::list<std::string> rootIds;
    bool wan = false;
    // CLIENTUPDATE records are applied only while this is 1.
    std::atomic<int> synchronization{1};
    // The statistics-server table: filled for the listed log-database servers (returns when
    // each has answered or failed; the table serves the loader alone while the returned hold
    // lives), then asked for a monitor's raw status on its device's server (false when no
    // server knows it). Unset: no states are taken.
    std::function<std::shared_ptr<void>(const std::list<std::string>& servers)> prepareStatServers;
    std::function<bool(const std::string& monitorId, const std::string& server, int& rawStatus)>
        findStatServerTask;
    // WAN mode's periodic state refresh, run every 30 s once the objects are loaded.
    std::function<void()> wanRefresh;
    std::chrono::milliseconds wanRefreshInterval{30000};
    // The load's silence watch (Datalane's DatalaneSilenceWatch): made when the load begins and
    // held by the load and by each of its two loaders until it ends, so that once the data
    // server let one request run into its time-out, the load's other requests to it fail at
    // once instead of waiting as long again. The next load asks the server afresh.
    std::shared_ptr<void> silenceWatch;
};
