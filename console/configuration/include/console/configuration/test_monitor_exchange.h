// CTestMonitorExchange: one test-monitor exchange with the task servers, apart from its window.
// StartTest makes a reply queue for this exchange and sends the refresh request to the
// configuration-track queue of the monitors' top group; the reader thread then collects the
// answers from the reply queue and hands them to a TestExchangeSink.
//
// Queues and messages:
//   reply queue    the console's time stamp (blanks as "-"), "_", the client GUID, "." and the
//                  process's request serial: two exchanges of one second, of one console or of
//                  two, never share a queue. Made with flags 2 (3 tries, a pause of 1 s between).
//   track queue    "VEVID-ConfigTrack_<top>" per top group of the ids (MakeConfigTrackName):
//                  one request per queue, its ids in list order, all answered on the one reply
//                  queue. Ids of one top group give one request, byte for byte the single one.
//   request        label "REFRESHTASK:<reply queue>" ("FORCEREFRESHTASK:" when forced), body a
//                  copied binary block: each id with its NUL, then one more NUL.
//   answers        "Refresh_OK" with a monitor id as text: handed to the sink; any other label
//                  closes one request; when every request is closed the exchange is done.
//
// Threads: StartTest, StartReader and Stop run on the opener's thread; the reader owns the reply
// queue's handle while it runs (it deletes the queue and closes the handle when it ends, then
// calls PostEnd). Stop asks the reader to stop, which it sees at once in its pause, and joins
// it; after Stop only the opener's thread touches the exchange. The destructor stops.
#pragma once

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "console/configuration/test_exchange_sink.h"
#include "platform/win_types.h"

class CTestMonitorExchange {
public:
    // Silent polls (each followed by a pause of 1 s) after which the exchange fails.
    static constexpr int kSilentPolls = 120;
    static constexpr int kPollPauseMs = 1000;
    static constexpr int kQueueTries = 3;
    // The id the system self-check tests, and the message that reports its outcome.
    static constexpr const char* kSelfCheckId = "1.SD.2.SubMonitor.NullPlugin_";
    static constexpr unsigned kSelfCheckMessage = 2041;

    // Waits `milliseconds` unless a stop is asked first; false when stopped. Tests give one that
    // returns at once (a virtual clock).
    using Pause = std::function<bool(int milliseconds)>;
    using LogLine = std::function<void(const std::string& line)>;

    CTestMonitorExchange();
    ~CTestMonitorExchange();
    CTestMonitorExchange(const CTestMonitorExchange&) = delete;
    CTestMonitorExchange& operator=(const CTestMonitorExchange&) = delete;

    // The monitor ids and the force flag, set before StartTest.
    std::vector<std::string> m_ids;
    int m_nForce = 0;

    // The client GUID joined to reply queue names (the document's; tests give their own).
    void SetClientGuid(std::string guid) { m_clientGuid = std::move(guid); }
    void SetPause(Pause pause) { m_pause = std::move(pause); }
    // Where client-log lines go (the document's client log); none: dropped.
    void SetClientLog(LogLine log) { m_log = std::move(log); }

    // 1 when every request was pushed, 0 otherwise (no ids; the reply queue not made after three
    // tries; a track queue that does not open or a refused push, the reply queue then deleted).
    int StartTest(const std::string& server);
    // Starts the reader after a successful StartTest; false when there is nothing to read.
    bool StartReader(TestExchangeSink& sink);
    // Asks the reader to stop and joins it; then deletes the reply queue if still open. Safe to
    // call more than once and without a reader.
    void Stop();

    const std::string& ReplyQueueName() const { return m_replyName; }
    bool HasReplyQueue() const { return m_replyQueue != kNoHandle; }
    bool ReaderRunning() const { return m_reader.joinable(); }
    // The requests StartTest pushed: track queue, label and body, in push order.
    struct SentRequest {
        std::string queue;
        std::string label;
        std::string body;
    };
    const std::vector<SentRequest>& Sent() const { return m_sent; }

    // The requests for `ids`: one per track queue, in the order the queues first appear, each
    // with its ids in list order (label and body as above).
    static std::vector<SentRequest> BuildRequests(const std::vector<std::string>& ids, int force,
                                                  const std::string& replyQueue);

    // The system self-check: StartTest of the self-check id on an exchange that no window
    // shows, the outcome posted to `report` (message 2041, wParam 0, lParam 1 pushed, else 0),
    // then the exchange is ended (its reply queue deleted). The outcome is returned too.
    static int SelfCheck(HWND report, const std::string& server, const std::string& clientGuid,
                         Pause pause = nullptr);

private:
    static inline void* const kNoHandle = reinterpret_cast<void*>(-1);

    void Read(TestExchangeSink* sink);
    bool PauseFor(int milliseconds);
    void Log(const std::string& line);
    void DeleteReplyQueue();

    std::string m_clientGuid;
    Pause m_pause;
    LogLine m_log;
    std::string m_replyName;
    void* m_replyQueue = kNoHandle;
    std::vector<SentRequest> m_sent;
    std::thread m_reader;
    std::mutex m_stopLock;
    std::condition_variable m_stopSignal;
    std::atomic<bool> m_stop{false};
};
