// A re-entrant mutex of twelve bytes, for objects the console keeps by the hundred thousand
// (one monitored entity each): a std::recursive_mutex costs forty.
//
// Contract: the standard Lockable requirements (lock, try_lock, unlock); the thread that holds
// it may lock it again, and it is free once every lock has been matched by an unlock. Unlocking
// a mutex that the calling thread does not hold is undefined, as for std::recursive_mutex.
#pragma once

#include <atomic>
#include <cstdint>

#include "console/data/compact_mutex.h"

class CompactRecursiveMutex {
public:
    CompactRecursiveMutex() = default;
    CompactRecursiveMutex(const CompactRecursiveMutex&) = delete;
    CompactRecursiveMutex& operator=(const CompactRecursiveMutex&) = delete;

    void lock() {
        const std::uint32_t self = Self();
        if (m_owner.load(std::memory_order_relaxed) == self) {
            ++m_depth;
            return;
        }
        m_lock.lock();
        m_owner.store(self, std::memory_order_relaxed);
        m_depth = 1;
    }
    bool try_lock() {
        const std::uint32_t self = Self();
        if (m_owner.load(std::memory_order_relaxed) == self) {
            ++m_depth;
            return true;
        }
        if (!m_lock.try_lock()) return false;
        m_owner.store(self, std::memory_order_relaxed);
        m_depth = 1;
        return true;
    }
    void unlock() {
        if (--m_depth != 0) return;
        m_owner.store(0, std::memory_order_relaxed);
        m_lock.unlock();
    }

private:
    // The calling thread's number: given once per thread from a process-wide count (never 0),
    // so no two threads share one unless four billion threads were started while one of them
    // held a lock. Only the holder ever finds its own number in m_owner, so a relaxed read
    // suffices to tell "mine".
    static std::uint32_t Self() {
        static std::atomic<std::uint32_t> s_next{0};
        thread_local const std::uint32_t self = [] {
            std::uint32_t number = 0;
            while (number == 0) number = s_next.fetch_add(1, std::memory_order_relaxed) + 1;
            return number;
        }();
        return self;
    }

    CompactMutex m_lock;
    std::uint32_t m_depth = 0;              // written only by the holder
    std::atomic<std::uint32_t> m_owner{0};  // the holder's number, 0 while free
};
