// CTopoSearchListener: the worker that listens to one device search or topology discovery of
// the network-management service. It pops the search's queue on the console's data server and
// turns each report into a message posted to its window:
//
// | label | report                       | posted                                   |
// |-------|------------------------------|------------------------------------------|
// | 1     | the search finished          | 2195, then 2196 with the "over" text; ends |
// | 2     | a number                     | 2198 with the number                     |
// | 6     | a device found (its id)      | 2194 with the id                         |
// | 8     | a known device found (its id)| 2193 with the id                         |
// | 9     | the search state (1 or 2)    | 2197 with the number                     |
// | 14    | a status text                | 2196 with the text                       |
// | 15    | the service ended the search | 2199, then 2196 with the "over" text; ends |
//
// Any other label is ignored. Texts travel as a heap buffer of kTextBuffer bytes (at most
// kTextBuffer - 1 characters, NUL-terminated) in lParam, which the receiver frees with delete[];
// when the post fails the worker frees it. Numbers travel as lParam; wParam is 0.
//
// Threads: Start and Stop on the owner's thread (the tree's user-interface thread); the worker
// touches only its queue, the stop mark and the running mark. Stop sets the stop mark, wakes a
// waiting pop with a message on the queue, and joins, so no report is posted after it returns.
// The worker deletes its queue when it ends.
#pragma once

#include <atomic>
#include <cstdint>
#include <string>
#include <thread>

#include "platform/win_types.h"

class CTopoSearchListener {
public:
    static constexpr UINT kDeviceKnownMessage = 2193;
    static constexpr UINT kDeviceNewMessage = 2194;
    static constexpr UINT kSearchFinishedMessage = 2195;
    static constexpr UINT kStatusTextMessage = 2196;
    static constexpr UINT kSearchStateMessage = 2197;
    static constexpr UINT kNumberMessage = 2198;
    static constexpr UINT kSearchAbortedMessage = 2199;
    static constexpr UINT kListenerEndedMessage = 2200;
    static constexpr std::size_t kTextBuffer = 1024;
    static constexpr unsigned kPopWaitMs = 20000;
    // The server's answer to an open of a queue that does not exist.
    static constexpr int kQueueMissing = 231;

    // What one report asks for: up to two posts, and whether the search is over.
    struct Post {
        UINT message = 0;  // 0: nothing
        bool text = false;
        std::string value;  // the text (cut to kTextBuffer - 1) or the number in decimal
        std::int64_t number = 0;
    };
    struct Reaction {
        Post first, second;
        bool ends = false;
    };
    // The reaction to a report; `overText` is the text that follows the end of a search.
    static Reaction React(const std::string& label, const std::string& value,
                          const std::string& overText);

    CTopoSearchListener() = default;
    ~CTopoSearchListener();
    CTopoSearchListener(const CTopoSearchListener&) = delete;
    CTopoSearchListener& operator=(const CTopoSearchListener&) = delete;

    // Opens the queue on `server` (created when missing, emptied when it exists). False when it
    // cannot be opened: then no worker runs.
    static bool PrepareQueue(const std::string& server, const std::string& queue);
    // Starts the worker on the prepared queue, posting to `target`; false when one runs already
    // or the thread cannot start.
    bool Start(const std::string& server, const std::string& queue, HWND target,
               const std::string& overText);
    // Stops and joins the worker (nothing when none was started).
    void Stop();
    // Whether the worker still listens (it clears the mark itself when the search ends).
    bool IsRunning() const { return m_running.load(); }
    // Joins a worker that ended by itself, so that another may start.
    void Reap();

private:
    void Run();
    // Posts one report; the text is the receiver's once posted.
    void Deliver(const Post& post);

    std::string m_server, m_queue, m_overText;
    HWND m_target = nullptr;
    std::thread m_thread;
    std::atomic<bool> m_stop{true};
    std::atomic<bool> m_running{false};
};
