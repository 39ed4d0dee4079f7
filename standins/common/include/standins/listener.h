// The listener every stand-in server shares: binds a loopback port, accepts connections on its
// own thread and serves each on a worker thread of a bounded set, within the limits of its
// ListenerSettings. A stand-in gives it a serve function that reads requests through the
// Connection and writes replies; the listener does everything else.
//
//   standins::Listener listener(settings, [&](standins::Connection& c) { ...requests... });
//   std::string error;
//   if (!listener.Start(&error)) { ... }   // then connect to 127.0.0.1:listener.port()
//   listener.Stop();                        // stops accepting, ends and joins every connection
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "standins/connection.h"
#include "standins/listener_settings.h"

namespace standins {

class Listener {
public:
    // Runs on a worker thread for each connection; the connection ends when it returns.
    // Exceptions it lets out end that connection only (they are reported on stderr).
    using Serve = std::function<void(Connection&)>;

    Listener(ListenerSettings settings, Serve serve);
    ~Listener();  // stops and joins
    Listener(const Listener&) = delete;
    Listener& operator=(const Listener&) = delete;

    // Binds and listens, then accepts on its own thread. Start may be called again after Stop.
    bool Start(std::string* error);
    // Stops accepting, wakes every connection (its reads and writes fail with kStopped), shuts
    // its socket down and joins its worker, then closes the listening socket. The serve
    // function must return once its reads fail or stopping() is true.
    void Stop();
    // The bound port once started (the chosen one when the settings asked for port 0).
    uint16_t port() const;

    ListenerStats stats() const;
    // Waits up to `bound` of real time until `holds(stats())`; true when it did.
    bool WaitFor(const std::function<bool(const ListenerStats&)>& holds,
                 std::chrono::milliseconds bound = std::chrono::seconds(10)) const;
    // Makes every wait look at the clock again: call it after moving a virtual clock.
    void Tick();

private:
    std::unique_ptr<ListenerCore> core_;
};

}  // namespace standins
