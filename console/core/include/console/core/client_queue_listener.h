// The client-queue listener: the document's thread that carries the servers' notices into the
// console. It creates this console's queue on the data server (its name goes to config.ini,
// section Client, key cqueue), pops messages without time-out and sorts them by label:
//
//   "1201"  a state change: to the state-change thread (message 2047), or, for a network
//           configuration entry (".SubMonitor.NetDevConfMgr"), to the node document's thread
//   "1202"  read and dropped
//   "1203"  a state notice for the main frame (message 2222)
//   "1204"  a CLIENTUPDATE record of another console: to the state-change thread (message
//           1204), only while synchronisation is on; this console's own records are dropped
//   "1205"  another console switches synchronisation (type 1 on, else off)
//   other   dropped
//
// Records travel as heap objects with the posted message; whoever handles a message last frees
// its record, and a record whose post fails is freed here. Posts to a thread are tried four
// times, 500 ms apart.
//
// In WAN mode no queue is made (and cqueue is not written): the thread runs the context's state
// refresh every 30 s once the objects are loaded.
//
// Ending: Stop sets the flag and ends every pause; a pop blocked on the server ends when the
// queue is deleted (the document deletes it when it stops), answering 231 with the stopping
// flag set. A queue that cannot be opened is tried again after a pause of 1 s, growing to 3 s.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>

#include "console/core/state_change_data.h"
#include "platform/win_types.h"

namespace vorn {
class VariableData;
}
class CHqDataDocoment;

constexpr UINT kMsgClientUpdate = 1204;
constexpr UINT kMsgFrameStateNotice = 2222;

class CClientQueueListener {
public:
    // Pauses the listener takes; answers false when the wait was ended by Stop. Tests replace
    // it to see the pauses without waiting.
    using Pause = std::function<bool(std::chrono::milliseconds)>;

    // Works on the document and its load context (GetLoadContext).
    explicit CClientQueueListener(CHqDataDocoment& document);

    // The thread's body; returns when stopped.
    void Run();
    // Asks the thread to end (it does not wait).
    void Stop();
    bool IsStopped() const { return m_bStop.load(); }
    void SetPause(Pause pause) { m_pause = std::move(pause); }

    // Handles one popped message (the thread's work per message; public for tests).
    void HandleMessage(const std::string& label, const vorn::VariableData& value);

    // Posts a message to a thread: at most four attempts, a pause of 500 ms after each failed
    // one (cut short by Stop). False when every attempt failed.
    bool PostToThread(DWORD threadId, UINT message, WPARAM wParam, LPARAM lParam);

private:
    void RunWan();
    // Opens the queue until it succeeds or the listener stops; false when stopped.
    bool OpenQueue(void*& handle);
    bool Wait(std::chrono::milliseconds delay);
    // Tells the main frame's status bar that the server was lost (once per loss) or answers
    // again; nothing without a frame.
    void ReportServer(bool reachable);
    void HandleStateChange(const vorn::VariableData& value);
    void HandleFrameNotice(const vorn::VariableData& value);
    void HandleClientUpdate(const vorn::VariableData& value);
    void HandleSynchronisation(const vorn::VariableData& value);

    CHqDataDocoment& m_document;
    std::atomic<bool> m_bStop{false};
    std::mutex m_stopLock;
    std::condition_variable m_stopChanged;
    Pause m_pause;
    bool m_bServerLost = false;  // the loss was reported and its end not yet (listener thread)
};

// Starts the listener on a thread of its own and gives the thread to the document; when the
// document stops, the listener is asked to end and (outside WAN mode) the queue is deleted,
// which wakes a pop blocked on the server. False when no thread could be made.
bool StartClientQueueListener(CHqDataDocoment& document);
