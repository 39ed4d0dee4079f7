// The window system's clock on a VirtualClock for one test: message times, timers, double clicks,
// hover and key repeat follow it while this object lives, the real tick count again after it.
// Header only: the tests that use it link the window system themselves.
#pragma once

#include <chrono>
#include <memory>

#include "platform/window.h"
#include "testing/virtual_clock.h"

namespace tarvex_test {

class WindowClock {
public:
    explicit WindowClock(DWORD start = 1000)
        : clock_(std::make_shared<VirtualClock>(std::chrono::milliseconds(start))) {
        // A thread may have taken the reader just before it is replaced: the reader keeps the
        // clock alive for it.
        tarvex::user::SetClock(
            [clock = clock_] { return static_cast<DWORD>(clock->Now().count()); });
    }
    ~WindowClock() { tarvex::user::SetClock(nullptr); }
    WindowClock(const WindowClock&) = delete;
    WindowClock& operator=(const WindowClock&) = delete;

    // Moves the clock on by `ms` and wakes the threads waiting for a timer to fall due.
    void Advance(DWORD ms) {
        clock_->Advance(std::chrono::milliseconds(ms));
        tarvex::user::ClockMoved();
    }
    DWORD now() const { return static_cast<DWORD>(clock_->Now().count()); }
    // The same clock, for code that takes an injectable clock.
    VirtualClock& Clock() { return *clock_; }

private:
    std::shared_ptr<VirtualClock> clock_;
};

}  // namespace tarvex_test
