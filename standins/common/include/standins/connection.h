// One accepted connection as a stand-in's serve function sees it: reads and writes that keep the
// listener's limits (idle limit, request and reply deadlines), end when the listener stops, and
// never wait on the peer without a bound.
#pragma once

#include <sys/types.h>
#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

namespace standins {

class ListenerCore;

class Connection {
public:
    // Why the connection stopped reading or writing (kNone while it still works).
    enum class End {
        kNone,
        kPeerClosed,      // the peer closed or reset the connection
        kStopped,         // the listener stops
        kEvicted,         // its place was given to a new connection (idle, or sending slowest)
        kIdleTimeout,     // no request began within the idle limit
        kRequestTimeout,  // a request did not arrive whole within its deadline
        kReplyTimeout,    // a reply did not leave within its deadline
        kFailed,          // the socket failed
    };

    // Takes the descriptor; the connection closes it when destroyed.
    Connection(ListenerCore& core, int fd);
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // Reads exactly n bytes into buffer, false when the connection ends first (end() says why).
    // The first byte after a finished request starts the next one: the idle limit bounds the
    // wait for it, the request deadline everything after it, until RequestRead.
    bool ReadExact(void* buffer, size_t n);
    // Reads what is there, up to n bytes, waiting for at least one under the same limits as
    // ReadExact; 0 when the connection ends first. For readers that take their input in blocks.
    size_t ReadSome(void* buffer, size_t n);
    // The request is whole; its work and reply are not bounded by the request deadline, and the
    // next read waits for a new request under the idle limit. False when the connection ended
    // first (its place was given to a newcomer while the request arrived): the serve function
    // drops the request undone and returns.
    [[nodiscard]] bool RequestRead();
    // Sends all of data within the reply deadline; false when the connection ends first.
    bool WriteAll(const void* data, size_t n);
    // Waits ms of real time or until the listener stops; false when it stops.
    bool Pause(std::chrono::milliseconds ms);

    // True when the peer has closed or reset the connection (for servers that wait long).
    bool PeerGone() const;
    bool stopping() const;
    int fd() const { return fd_; }
    // The peer's numeric address (IPv4-mapped addresses without their prefix).
    const std::string& peer() const { return peer_; }
    End end() const { return end_.load(); }
    uint64_t bytes_received() const { return bytes_received_.load(); }

    // Used by the listener.
    // Where a connection stands when a newcomer needs its place. Only a connection waiting for
    // a request or still receiving one can give way; one whose request is whole (its work and
    // reply) never does.
    struct Standing {
        bool reading = false;             // inside a request (else waiting for one)
        std::chrono::milliseconds since;  // since when it reads that request, or waits
        uint64_t bytes = 0;               // bytes of that request received so far
    };
    // False when it cannot give way (working, ended or already evicted).
    bool CanGiveWay(Standing* standing) const;
    // Ends the connection if it still can give way; true when it did.
    bool Evict();
    // Evicted and not yet ended by its worker.
    bool Leaving() const;
    void Wake();      // makes a wait look at the clock and the stop flag again
    void ShutDown();  // ends both directions of the socket (the descriptor stays open)
    // Ends the sending direction only: the peer sees the end of the reply while its own bytes
    // can still be read (and dropped).
    void ShutDownWrite();

private:
    enum class State { kIdle, kReading, kWorking };
    enum class Ready { kReady, kTimedOut, kStopped, kEvicted, kFailed };

    Ready WaitFor(short events, std::chrono::milliseconds deadline);
    // Up to n bytes: those received before and not yet read, else one wait and one receive
    // (into the read buffer, or straight into p for n of a buffer's size or more). The bytes
    // given (at least one), 0 when the connection ended, -1 when nothing came and the caller
    // should look again.
    ssize_t ReadOnce(char* p, size_t n);
    // Hands up to n buffered bytes to p and counts them as received (p null: bytes that were
    // received straight into the reader's memory, only counted); mutex_ held.
    ssize_t Deliver(char* p, size_t n);
    bool GivesWayLocked() const;
    bool Finish(End why);
    void DrainWake();

    ListenerCore& core_;
    const int fd_;
    int wake_fd_ = -1;
    std::string peer_;
    mutable std::mutex mutex_;  // guards state_, idle_since_, request_*_ and evicted_
    State state_ = State::kIdle;
    std::chrono::milliseconds idle_since_{0};
    std::chrono::milliseconds request_start_{0};
    uint64_t request_bytes_ = 0;
    bool evicted_ = false;
    std::atomic<End> end_{End::kNone};
    // Bytes count as received when they are read from the buffer, so that a request's figures
    // never include the next one's bytes that came with it.
    std::atomic<uint64_t> bytes_received_{0};
    // Bytes received and not yet read (the worker's alone): made on the first buffered read.
    static constexpr size_t kReadBufferBytes = 16 * 1024;
    std::unique_ptr<char[]> buffer_;
    size_t buffer_start_ = 0;
    size_t buffered_ = 0;
};

}  // namespace standins
