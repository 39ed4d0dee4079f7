// The faults a test has asked a stand-in to inject, in the order they were asked for. Each
// server decides which of its requests a fault matches; the queue hands out the first match and
// counts it off.
#pragma once

#include <list>
#include <mutex>
#include <optional>

namespace standins {

// Fault is a server's fault record with an int `count`: that many matching requests take it
// (0 or less: every match until Clear).
template <class Fault>
class FaultQueue {
public:
    void Inject(const Fault& fault) {
        std::lock_guard lock(mutex_);
        faults_.push_back(fault);
    }
    void Clear() {
        std::lock_guard lock(mutex_);
        faults_.clear();
    }
    // The first queued fault that `matches` accepts; a fault whose count runs out leaves.
    template <class Match>
    std::optional<Fault> Take(Match&& matches) {
        std::lock_guard lock(mutex_);
        for (auto it = faults_.begin(); it != faults_.end(); ++it) {
            if (!matches(*it)) continue;
            Fault taken = *it;
            if (it->count > 0 && --it->count == 0) faults_.erase(it);
            return taken;
        }
        return std::nullopt;
    }

private:
    std::mutex mutex_;
    std::list<Fault> faults_;
};

}  // namespace standins
