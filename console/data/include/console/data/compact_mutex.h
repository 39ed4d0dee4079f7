// A mutex of four bytes, for objects the console keeps by the hundred thousand (one tree node or
// monitored entity each): a std::mutex costs forty.
//
// Contract: the standard Lockable requirements (lock, try_lock, unlock; std::lock_guard and
// std::unique_lock work with it). Not re-entrant: a thread that locks it twice waits forever.
// Unlocking a mutex that the calling thread does not hold is undefined, as for std::mutex.
//
// A free mutex is taken with one compare-and-swap; a contended one sleeps on the word (a futex
// on Linux) and is woken by the unlock, which calls the kernel only when someone may be waiting.
#pragma once

#include <atomic>
#include <cstdint>

class CompactMutex {
public:
    CompactMutex() = default;
    CompactMutex(const CompactMutex&) = delete;
    CompactMutex& operator=(const CompactMutex&) = delete;

    void lock() {
        std::uint32_t seen = kFree;
        if (m_state.compare_exchange_strong(seen, kLocked, std::memory_order_acquire)) return;
        // Contended: mark that a waiter may sleep, then sleep until the word is free.
        if (seen != kContended) seen = m_state.exchange(kContended, std::memory_order_acquire);
        while (seen != kFree) {
            m_state.wait(kContended, std::memory_order_relaxed);
            seen = m_state.exchange(kContended, std::memory_order_acquire);
        }
    }
    bool try_lock() {
        std::uint32_t seen = kFree;
        return m_state.compare_exchange_strong(seen, kLocked, std::memory_order_acquire);
    }
    void unlock() {
        if (m_state.exchange(kFree, std::memory_order_release) == kContended) m_state.notify_one();
    }

private:
    static constexpr std::uint32_t kFree = 0;
    static constexpr std::uint32_t kLocked = 1;     // held, nobody waits
    static constexpr std::uint32_t kContended = 2;  // held, a thread may be waiting
    std::atomic<std::uint32_t> m_state{kFree};
};
