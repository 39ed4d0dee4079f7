// CHostTrafficWorker: the port-statistics stream of the connected-hosts window. One thread sends
// command 29 for the device (reply queue "<user>-<time>-STATNNM" on the console's server, as the
// stream has always gone there) and then reads the queue: each message is a traffic reply
// ("if,in,out;...") that replaces the traffic held, and when it holds any the window is told by
// a posted 0x80B. It reads on until stopped; the reply queue is deleted at the end, which also
// ends the service's stream.
//
// The window reaches the traffic through Label() (under the worker's lock); the worker reaches
// the window only by posting to its handle. Stop (also the destructor) asks the thread to end
// and joins it: its reads are cut into slices of at most 250 ms, so it ends within that, before
// anything the window owns goes away.
#pragma once

#include <cstddef>
#include <map>
#include <mutex>
#include <stop_token>
#include <string>
#include <thread>

#include "console/core/base_app_helpers.h"
#include "platform/wnd.h"

class CHostTrafficWorker {
public:
    static constexpr UINT kTrafficArrived = 0x80B;
    static constexpr int kCode = 29;
    static constexpr unsigned kSliceMs = 250;

    struct Request {
        std::string deviceId;
        // The server that serves the device: named in the record in single-server mode.
        std::string taskServer;
        HWND window = nullptr;  // receives 0x80B
    };

    CHostTrafficWorker() = default;
    ~CHostTrafficWorker();
    CHostTrafficWorker(const CHostTrafficWorker&) = delete;
    CHostTrafficWorker& operator=(const CHostTrafficWorker&) = delete;

    // Starts the stream (a running one is stopped first).
    void Start(Request request);
    void Stop();
    bool Running() const { return m_thread.joinable(); }

    // "in:%s,out:%s" of the interface in the last reply, empty when it had none.
    std::string Label(int interface) const;
    std::size_t InterfaceCount() const;
    // How many replies were read, and whether the reply queue could be opened (for tests).
    int Replies() const;

private:
    void Run(std::stop_token stop, Request request);

    mutable std::mutex m_lock;
    std::map<int, BandwidthText> m_traffic;  // under m_lock
    int m_nReplies = 0;                      // under m_lock
    std::jthread m_thread;
};
