// CNnmRequestWorker: the topology editor's request to the network-management service before a
// device table (codes 19 address forwarding, 20 ARP, 23 interfaces) or the hosts connected to a
// device (28) can be shown. One worker thread sends the command record through
// RequestNnmAnswer (a private reply queue, deleted on every path) and waits up to two minutes
// for the answer, while the editor holds a modal wait box; the worker then posts 2218 (the
// answer came: the box closes with OK) or 2219 (no answer in time: the editor shows text 34117
// and the box closes with Cancel) to the editor's window. A table request takes an answer
// labelled with its own code or with 19, 20 or 28; the hosts request only 28. Another label,
// or a failure to reach the queues, posts nothing (the wait box stays until the operator closes
// it).
//
// In test mode ("testnnm" of [test] in config.ini of the program folder not 0) nothing is sent:
// after a second codes 19 and 20 post 2218, 23 and 28 nothing.
//
// The worker reaches the editor only by posting to its window handle and reads nothing else of
// it. Stop (also the destructor) asks it to end and joins it; its waits are cut into slices of
// at most 250 ms, so it ends within that after Stop. One request per worker at a time: Start
// first stops one still running.
#pragma once

#include <stop_token>
#include <string>
#include <thread>

#include "platform/wnd.h"

class NnmCommand;

struct NnmRequestStart {
    std::string deviceId;
    int code = 0;
    std::string anchorId;    // code 28: the key-device anchor's id, else empty
    std::string taskServer;  // the device's task server: where the record goes
    HWND view = nullptr;     // receives 2218 and 2219
};

class CNnmRequestWorker {
public:
    static constexpr UINT kReplyArrived = 2218;
    static constexpr UINT kReplyTimeout = 2219;
    static constexpr unsigned kTextNnmNoAnswer = 34117;
    static constexpr unsigned kWaitMs = 120000;
    static constexpr unsigned kTestModeDelayMs = 1000;

    CNnmRequestWorker() = default;
    ~CNnmRequestWorker();
    CNnmRequestWorker(const CNnmRequestWorker&) = delete;
    CNnmRequestWorker& operator=(const CNnmRequestWorker&) = delete;

    void Start(NnmRequestStart start);
    void Stop();
    bool Joinable() const { return m_thread.joinable(); }

    // Whether an answer labelled `label` answers a request of `code`.
    static bool AcceptsLabel(int code, int label);
    // The message posted after RequestNnmAnswer's result (and the answer's label when it is 1),
    // 0 for none.
    static UINT MessageFor(int code, int result, int label);
    // The record's own fields: the device at 0 and, for 28, the anchor at 1024.
    static void FillRecord(const NnmRequestStart& start, NnmCommand& record);
    // "testnnm" of [test] in config.ini of the program folder is not 0.
    static bool IsTestMode();

    // How long the answer is waited for; tests shorten it.
    unsigned m_nWaitMs = kWaitMs;

private:
    void Run(std::stop_token stop, NnmRequestStart start);

    std::jthread m_thread;
};
