/*
 * Runs one background thread that asks for a host's traffic and keeps the newest reply for other
 * threads to read. Run opens a reply queue, pushes one command that names it, then reads replies
 * until it is told to stop and deletes the queue. The traffic map and the reply count are shared
 * under m_lock; the window gets only a posted message without data.
 */
#include "console/maps/host_traffic_worker.h"

#include <chrono>
#include <condition_variable>
#include <utility>

#include "console/data/data_host.h"
#include "console/data/nnm_commands.h"
#include "console/data/nnm_records.h"
#include "console/maps/connected_hosts.h"
#include "datalane/datalane.h"

namespace {

constexpr int kStreamQueueMissing = 231;
constexpr int kStreamWaitRanOut = 236;

void PauseUnlessStopped(std::stop_token stop, unsigned ms) {
    std::mutex lock;
    std::condition_variable_any woken;
    std::unique_lock<std::mutex> hold(lock);
    // The predicate is never true, so the wait ends when the time is up or at once on a stop
    // request.
    woken.wait_for(hold, stop, std::chrono::milliseconds(ms), [] { return false; });
}

}  // namespace

// The thread is joined before the members that Run uses are destroyed.
CHostTrafficWorker::~CHostTrafficWorker() { Stop(); }

void CHostTrafficWorker::Start(Request request) {
    // The old thread has to end first: assigning to m_thread alone would start the new one before
    // the old was joined.
    Stop();
    m_thread = std::jthread(
        [this, request = std::move(request)](std::stop_token stop) { Run(stop, request); });
}

void CHostTrafficWorker::Stop() {
    if (!m_thread.joinable()) return;
    m_thread.request_stop();
    m_thread.join();
}

std::string CHostTrafficWorker::Label(int interface) const {
    std::lock_guard<std::mutex> hold(m_lock);
    return TrafficLabel(m_traffic, interface);
}

std::size_t CHostTrafficWorker::InterfaceCount() const {
    std::lock_guard<std::mutex> hold(m_lock);
    return m_traffic.size();
}

int CHostTrafficWorker::Replies() const {
    std::lock_guard<std::mutex> hold(m_lock);
    return m_nReplies;
}

void CHostTrafficWorker::Run(std::stop_token stop, Request request) {
    CDataHost& host = GetDataHost();
    const std::string login = host.GetServerAddress();
    // The stream goes to the console's server; in single-server mode the record names the
    // device's server.
    const NnmRoute route =
        ChooseNnmRoute(kCode, host.IsSingleServer() ? request.taskServer : login);
    NnmCommand record;
    record.SetText1(request.deviceId);
    ApplyNnmRoute(route, record);
    const std::string replyQueue = MakeNnmReplyQueueName("STATNNM");
    record.SetReplyQueue(replyQueue);

    void* queue = reinterpret_cast<void*>(-1);
    int opened = OpenMQ(route.pushServer, replyQueue, "", queue, 1, 4);
    if (opened == kStreamQueueMissing) {
        CloseZQHandle(queue);
        opened = OpenMQ(route.pushServer, replyQueue, "", queue, 2, 4);
    } else if (opened == 1) {
        // A queue that already existed can hold messages from before, which would be taken for
        // replies to this request.
        ClearMQ(queue);
    }
    if (opened != 1) {
        CloseZQHandle(queue);
        return;
    }
    // Pushed only once the queue is open, so that a reply has somewhere to arrive.
    PushNnmCommand(route.pushServer, kCode, record);
    while (!stop.stop_requested()) {
        std::string text, label;
        std::int64_t time = 0;
        const int popped = PopMQMessage(queue, text, label, time, kSliceMs);
        // Running out of time is normal and only leads back to the stop test, so the slice sets
        // how soon Stop is noticed.
        if (popped == kStreamWaitRanOut) continue;
        if (popped != 1) {
            // A broken handle or a message that is no text: read on after a slice.
            PauseUnlessStopped(stop, kSliceMs);
            continue;
        }
        // The labels are not looked at: every message on the queue is a traffic reply.
        std::map<int, BandwidthText> traffic = ParseTrafficReply(text);
        bool any = false;
        {
            std::lock_guard<std::mutex> hold(m_lock);
            m_traffic = std::move(traffic);
            // A reply without interfaces is counted and empties the map, but posts no message.
            ++m_nReplies;
            any = !m_traffic.empty();
        }
        if (any) ::PostMessage(request.window, kTrafficArrived, 0, 0);
    }
    DeleteMQ(queue);
    CloseZQHandle(queue);
}
