// CPropertyCheckRun: one run of a device type's property checks on a thread of its own. It
// shares a counted state (Shared) with the output dialog that started it: the stop flag, the
// slot that says whether a run is on, the all-passed flag, and the delivery of lines (the
// dialog posts each as message 2061). The state outlives whichever of the two ends last, so
// the thread never touches a dialog that has gone: a dialog that closes sets the stop, takes
// its delivery away and joins the thread (a call in flight gives up within its cancel slice).
//
// A run: per check its title line and its result line (a failed or missing answer clears the
// all-passed flag), then the closing line (passed or failed text). Once stopped, no further
// check starts and nothing more is delivered.
#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "console/configuration/property_check_job.h"

class CPropertyCheckRun {
public:
    struct Shared {
        std::atomic<bool> stop{false};
        std::atomic<bool> allPassed{true};
        std::mutex lock;  // guards `running` and `deliver`
        bool running = false;
        // Hands a new[] line on; false when it could not (the run frees it then).
        std::function<bool(char* line)> deliver;
    };

    // Starts `job` on `thread` unless a run is on (a second "check.html" is ignored): false
    // then. `thread` must not hold a running thread.
    static bool Start(const std::shared_ptr<Shared>& shared, PropertyCheckJob job,
                      std::thread& thread);
    // The run itself, on the calling thread.
    static void Run(const PropertyCheckJob& job, Shared& shared);

private:
    static void Deliver(Shared& shared, const std::string& line);
};
