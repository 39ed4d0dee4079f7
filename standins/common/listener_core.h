// The listener's inside: the listening socket, the accept loop and the set of connections with
// their worker threads. Connections reach it for the clock, the settings, the stop flag and the
// counters.
//
// Locks: slots_mu_ guards slots_; stats_mu_ guards stats_. Neither is held while a worker is
// joined or a serve function runs; slots_mu_ may be taken before a connection's own lock (for
// eviction), never after it.
// Stop order: stop flag, wake the accept loop and join it, wake and shut down every connection,
// join every worker and close its descriptor, close the listening socket.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <list>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "standins/listener.h"

namespace standins {

class ListenerCore {
public:
    ListenerCore(ListenerSettings settings, Listener::Serve serve);
    ~ListenerCore();

    bool Start(std::string* error);
    void Stop();
    uint16_t port() const { return port_; }
    ListenerStats stats() const;
    bool WaitFor(const std::function<bool(const ListenerStats&)>& holds,
                 std::chrono::milliseconds bound) const;
    void Tick();

    // For the connections.
    std::chrono::milliseconds Now() const;
    const ListenerSettings& settings() const { return settings_; }
    bool stopping() const { return stopping_.load(); }
    void Count(uint64_t ListenerStats::*counter, uint64_t n = 1);
    // A connection began to wait for a request: when a newcomer waits with no connection able
    // to give way, the accept loop may now give it this one's place.
    void ConnectionIdle();

private:
    struct Slot {
        std::unique_ptr<Connection> connection;
        std::thread worker;
        std::atomic<bool> done{false};
    };

    void AcceptLoop();
    enum class Accepted { kOne, kNone, kNoDescriptor, kNoWorker };
    // Accepts one connection and starts its worker; the last two call for a back-off.
    Accepted AcceptOne();
    int AcceptDescriptor();
    std::thread StartWorker(std::function<void()> body);
    // Joins and frees the finished connections (all of them when `all`).
    void Reap(bool all);
    size_t OpenCount();
    // The weakest connection that can give way (of `peer` alone when given), or null. Called
    // with slots_mu_ held.
    Connection* Weakest(const std::string* peer);
    // Gives a newcomer the place of the weakest connection of the peer most over its cap, else
    // of the weakest of all; false when none can give way.
    bool EvictWeakest();
    // Connections evicted whose workers have not finished yet.
    size_t LeavingCount();
    // Connections waiting in the accept queue (1 when the system does not say).
    size_t QueuedCount();
    void WakeAcceptLoop();

    ListenerSettings settings_;
    Listener::Serve serve_;
    int listen_fd_ = -1;
    int wake_fd_ = -1;  // an eventfd: Stop, Tick, finished and idle connections wake the loop
    uint16_t port_ = 0;
    bool running_ = false;
    std::atomic<bool> stopping_{false};
    // Every worker taken and none able to give way: the next connection to wait wakes the loop.
    std::atomic<bool> starved_{false};
    std::thread accept_thread_;

    std::mutex slots_mu_;
    std::list<Slot> slots_;

    mutable std::mutex stats_mu_;
    mutable std::condition_variable stats_cv_;
    ListenerStats stats_;
};

}  // namespace standins
