// How the monitor loader's run ended, for those who wait for it (the run without main window,
// the summary line, tests). The loader reports once, at its end; waits are bounded.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <string>

class CMonitorLoadStatus {
public:
    enum class Outcome {
        kRunning,      // not started or not finished
        kLoaded,       // every object, the tree and the states are in place
        kNoWebHandle,  // no command-channel handle: nothing was fetched
        kFetchFailed,  // the stream broke off: the records that came were filed, no more
        kStopped,      // the console closed during the load
        kTreeUnread,   // the data server did not give the tree's top group: no tree to show
    };

    // Called by the load before the loader runs when the tree's top group could not be read from
    // the data server (unreachable, refusing or silent); the loader then ends with kTreeUnread.
    void NoteTreeUnread(const std::string& why);
    // The note above (empty when the top group was read).
    std::string TreeUnreadReason() const;

    // Called by the loader at its end.
    void Finish(Outcome outcome, std::size_t objects, std::size_t nodes, const std::string& why);
    // Waits at most `bound` for the end; the outcome then (kRunning when the bound ran out).
    Outcome Wait(std::chrono::milliseconds bound) const;

    Outcome GetOutcome() const;
    std::size_t Objects() const;
    std::size_t Nodes() const;
    // Why the load fell short (empty after a full load).
    std::string Reason() const;
    // The outcome's name in log and summary lines ("loaded", "fetch failed", ...).
    static const char* OutcomeName(Outcome outcome);

private:
    mutable std::mutex m_lock;
    mutable std::condition_variable m_done;
    Outcome m_outcome = Outcome::kRunning;
    std::size_t m_nObjects = 0;
    std::size_t m_nNodes = 0;
    std::string m_strReason;
    std::string m_strTreeUnread;
};
