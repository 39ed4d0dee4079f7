// The stand-in network-management service: it plays the service that searches devices and
// discovers topologies for the console, on the data server's queue "nnm_cmd_mq".
//
//   code 3 (device search)      the queue name at byte 0 and the server object's id at byte 1024
//                               of the 8,416-byte record: the script is replayed into that queue
//   code 4 (discovery), also 2  the queue name at byte 0 of the 3,272-byte record; found devices
//                               go under the top group "1"
//   code 1 (stop)               a running script ends at once with label 15
//   code 9 (state)              answered on the reply queue (byte 2048) with label 9: the kind of
//                               the running script (1 device search, 2 discovery), 0 when none
//   code 12 (statistics)        answered with label 12: the 224-byte record of the last script
//                               (devices reported, devices made, 0, start time, server, last text)
//
// The device commands act on a simulated device's view (nnm_device_view.h), the device's id at
// byte 0, the reply queue at 2048; a device without a view is answered "0" and nothing is
// written:
//   code 16 (port states)       label 16, a block of "<ifIndex>=<state>" texts (NUL-terminated,
//                               ended by an empty one)
//   code 18 (set a port)        byte 1024 lists the port, the state (1 up, 2 down) and the
//                               community; the view's administrative state changes: "1", or "0"
//                               for an unknown port, a state other than 1 and 2 or a community
//                               the view does not take
//   codes 19, 20, 23            the forwarding table ("AFT"), the ARP table ("Arp") and the
//                               interfaces ("Interfaces") written into ZQSE under
//                               "<id>.Property.Auto", then "1" labelled with the code
//   code 28 (connected hosts)   "AFT", "Arp", "PortIf" and "IPS" of the device, and "Arp" of the
//                               anchor named at byte 1024 when it has a view; then "1"
//   code 29 (traffic)           every `stream_ms` one sample of the device's traffic series on the
//                               reply queue, label 29, until that queue is deleted or the service
//                               stops
//
// Fault control (SetFault): a code's answers can be left out, labelled otherwise or sent late.
//
// The script (`ReadNnmScript`) is a list of reports sent one after the other, `step_ms` apart:
// label 6 first makes a device "<object>.SD.<n>" (zqname the script's value, zqtype 2) in ZQSE
// and reports its id; label 9 reports the script's kind; the others go as they stand.
//
// One thread pops the command queue with a short wait, so that Stop ends it within that wait;
// one more replays the running script. Stop ends and joins both. Every handled command adds a
// line to `requests()` (peer "nnm_cmd_mq", request the code, status 1 when acted on).
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "standins/request_log.h"

namespace standins {

struct NnmServiceOptions {
    std::string data_host = "127.0.0.1";
    uint16_t data_port = 8123;  // the Datalane port is process-wide: Start sets it
    unsigned poll_ms = 100;     // how long one pop waits before it looks at Stop
    unsigned step_ms = 50;      // between two reports of a script
    std::string script_path;    // the script file; empty: the built-in one-line script ("1")
    unsigned stream_ms = 5000;  // between two traffic samples
};

// How the answers to one command code go wrong until the fault is cleared.
enum class NnmFaultKind { kNone, kNoAnswer, kOtherLabel, kLate };
struct NnmFault {
    NnmFaultKind kind = NnmFaultKind::kNone;
    int label = 0;          // kOtherLabel: the label used instead of the code
    unsigned delay_ms = 0;  // kLate: the answer waits this long (the command queue with it)
};

struct NnmScriptStep {
    std::string label;
    std::string value;
};
// The steps of a script text: "#" lines and blank lines skipped, each other line a decimal label,
// optionally a space and the value (the rest of the line, without a closing CR). A label that is
// not a number of at most four digits makes the text refused: false, `out` left empty.
bool ReadNnmScript(const std::string& text, std::vector<NnmScriptStep>& out);

// The texts of a command record the service reads: an area's text up to its first NUL.
std::string NnmRecordText(const std::uint8_t* data, std::size_t size, std::size_t at,
                          std::size_t area);

// The NUL-separated texts of an area, up to the first empty one or the area's end.
std::vector<std::string> NnmRecordList(const std::uint8_t* data, std::size_t size, std::size_t at,
                                       std::size_t area);

class NnmService {
public:
    explicit NnmService(NnmServiceOptions options);
    ~NnmService();
    NnmService(const NnmService&) = delete;
    NnmService& operator=(const NnmService&) = delete;

    // False (with the reason) when nnm_cmd_mq could not be opened or the script not read.
    bool Start(std::string* error);
    void Stop();
    // Blocks until `n` commands were handled since Start, at most `milliseconds`.
    bool WaitForHandled(std::size_t n, int milliseconds);
    // Blocks until no script runs, at most `milliseconds`.
    bool WaitForIdle(int milliseconds);
    RequestLog& requests() { return log_; }
    // Applies to every later command of `code`; NnmFaultKind::kNone clears it.
    void SetFault(int code, NnmFault fault);
    // Blocks until no traffic stream runs, at most `milliseconds`.
    bool WaitForStreamsEnded(int milliseconds);

private:
    void Serve();
    bool Handle(int code, const std::uint8_t* data, std::size_t size);
    void Begin(int kind, const std::string& queue, const std::string& object);
    void Replay(int kind, std::string queue, std::string object);
    void Answer(const std::string& queue, int code, const std::string& text,
                const std::string& block);
    std::string MakeDevice(const std::string& object, const std::string& name);
    void EndReplay();
    bool HandleDevice(int code, const std::uint8_t* data, std::size_t size);
    void Reply(const std::string& queue, int code, const std::string& text,
               const std::string& block);
    void StartStream(const std::string& queue, std::vector<std::string> samples);
    void Stream(std::string queue, std::vector<std::string> samples);
    void EndStreams();

    NnmServiceOptions options_;
    std::vector<NnmScriptStep> script_;
    RequestLog log_;
    std::atomic<bool> stop_{false};
    std::thread worker_;
    std::thread replay_;
    std::atomic<bool> replay_stop_{false};
    std::mutex mutex_;
    std::condition_variable changed_;
    std::size_t handled_ = 0;
    int running_kind_ = 0;  // under mutex_
    // The last script's statistics (under mutex_).
    std::int32_t reported_ = 0, made_ = 0;
    std::int64_t started_ = 0;
    std::string last_text_;
    std::map<int, NnmFault> faults_;    // under mutex_
    std::vector<std::thread> streams_;  // touched by the serving thread and Stop only
    int running_streams_ = 0;           // under mutex_
};

}  // namespace standins
