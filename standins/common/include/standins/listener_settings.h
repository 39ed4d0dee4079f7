// How a stand-in's listener bounds its connections: how many it serves at once, how long each
// may wait or trickle, how it backs off when the process runs short of descriptors or threads.
// Every field has a default a stand-in can run with; tests shorten them or bring their own clock.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <thread>

namespace standins {

// A monotonic clock in milliseconds. Tests install a virtual one and call Listener::Tick after
// moving it, so no test waits for a deadline in real time.
using ListenerClock = std::function<std::chrono::milliseconds()>;

struct ListenerSettings {
    std::string host = "127.0.0.1";
    uint16_t port = 0;  // 0 = an ephemeral port
    int backlog = 1024;

    // Connections served at once, one worker thread each. When all are taken, a new connection
    // takes the place of the weakest one: of those inside a request, the one that has sent its
    // request slowest (fewest bytes per second since it began, a second at least; the oldest
    // request of equals), else the one that has waited longest for a request. Connections whose
    // request is whole are never taken; with none to take, the newcomer stays in the backlog
    // until a worker is free.
    size_t max_connections = 128;
    // Connections one peer address may hold while others wait for a place (0: no cap). With
    // every worker taken, a peer holding more gives way first, its own weakest connection (the
    // peer holding most before the others). Below max_connections a peer may hold more: the
    // console alone keeps dozens of pooled connections open.
    size_t max_connections_per_peer = 32;
    // How long a connection may wait for the first byte of its next request.
    std::chrono::milliseconds idle_limit{std::chrono::seconds(60)};
    // How long a whole request may take to arrive, counted from its first byte. Bytes that
    // trickle in do not renew it.
    std::chrono::milliseconds request_deadline{std::chrono::seconds(30)};
    // How long a whole reply may take to leave (a peer that does not read holds no worker).
    std::chrono::milliseconds reply_deadline{std::chrono::seconds(30)};
    // After accept or a worker's start fails for want of descriptors, memory or threads, the
    // accept loop waits this long (or until a connection ends) before it tries again.
    std::chrono::milliseconds retry_after{std::chrono::milliseconds(250)};

    // Empty = the steady clock.
    ListenerClock clock;
    // Seams for tests that make the system fail. Empty = accept4 (close-on-exec) and std::thread.
    // `accept` returns a descriptor or -1 with errno set; `start_thread` may throw
    // std::system_error as std::thread does.
    std::function<int(int listen_fd)> accept;
    std::function<std::thread(std::function<void()>)> start_thread;
};

// What the listener has seen since it was made (counters never go down, except `open`).
struct ListenerStats {
    uint64_t accepted = 0;          // connections handed to a worker
    uint64_t open = 0;              // connections not yet closed and joined
    uint64_t finished = 0;          // connections closed and joined
    uint64_t requests = 0;          // requests served, counted when the connection waits again
    uint64_t evicted = 0;           // connections closed to make room for a new one
    uint64_t idle_timeouts = 0;     // closed after waiting idle_limit for a request
    uint64_t request_timeouts = 0;  // closed when a request missed its deadline
    uint64_t reply_timeouts = 0;    // closed when a reply missed its deadline
    uint64_t accept_failures = 0;   // accept failed for want of descriptors or memory
    uint64_t thread_failures = 0;   // a worker could not start
    uint64_t bytes_received = 0;
};

}  // namespace standins
