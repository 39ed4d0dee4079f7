// A clock that moves only when a test moves it, for code that takes an injectable clock (a
// function returning milliseconds, or seconds since 1970). Safe to read from any thread.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>

namespace tarvex_test {

class VirtualClock {
public:
    explicit VirtualClock(std::chrono::milliseconds start = std::chrono::hours(1))
        : now_(start.count()) {}
    VirtualClock(const VirtualClock&) = delete;
    VirtualClock& operator=(const VirtualClock&) = delete;

    std::chrono::milliseconds Now() const { return std::chrono::milliseconds(now_.load()); }
    int64_t NowSeconds() const { return now_.load() / 1000; }
    void Advance(std::chrono::milliseconds by) { now_ += by.count(); }
    void Set(std::chrono::milliseconds to) { now_ = to.count(); }

    // Callables reading this clock, for settings that take a clock function. The clock must
    // outlive whoever holds them.
    std::function<std::chrono::milliseconds()> Milliseconds() const {
        return [this] { return Now(); };
    }
    std::function<int64_t()> Seconds() const {
        return [this] { return NowSeconds(); };
    }

private:
    std::atomic<int64_t> now_;
};

}  // namespace tarvex_test
