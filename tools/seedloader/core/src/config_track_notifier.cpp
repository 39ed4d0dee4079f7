/*
 * Pushes update messages to per-entity queues through a process-wide table of open handles. Each
 * push looks up its server and queue, opens the queue if no handle is kept, and retries once after
 * a lost connection. The lock is held for the whole push, so a slow server delays the other
 * callers too.
 */
#include "seedloader/config_track_notifier.h"

#include <map>
#include <mutex>
#include <utility>

#include "console/data/console_helpers.h"
#include "datalane/datalane.h"

namespace {

std::mutex g_notifierLock;

// Never deleted, so the table stays usable while static objects are destroyed at exit.
std::map<std::pair<std::string, std::string>, void*>& KeptQueues() {
    static auto* queues = new std::map<std::pair<std::string, std::string>, void*>;
    return *queues;
}

constexpr int kLostConnection = 107;
void* const kNoQueue = reinterpret_cast<void*>(-1);

bool OpenTrackQueue(const std::string& server, const std::string& queue, void*& handle) {
    if (OpenMQ(server, queue, "", handle, 1, 4) == 1) return true;
    CloseZQHandle(handle);
    handle = kNoQueue;
    return false;
}

}  // namespace

bool CConfigTrackNotifier::NotifyEntityUpdate(const std::string& server,
                                              const std::string& entityId) {
    std::lock_guard<std::mutex> guard(g_notifierLock);
    const std::string queue = MakeConfigTrackName(entityId);
    // Adds kNoQueue for a new pair and leaves a known handle alone. As a reference into the map,
    // it lets a reopened handle replace the kept one directly.
    void*& handle = KeptQueues().try_emplace({server, queue}, kNoQueue).first->second;
    if (handle == kNoQueue && !OpenTrackQueue(server, queue, handle)) return false;
    vorn::VariableData message(entityId.c_str());
    const int pushed = PushMQMessage(handle, message, "ENTITY:UPDATE", 1);
    if (pushed == 1) return true;
    // Other failures keep the handle for the next push.
    if (pushed != kLostConnection) return false;
    CloseZQHandle(handle);
    handle = kNoQueue;
    return OpenTrackQueue(server, queue, handle) &&
           PushMQMessage(handle, message, "ENTITY:UPDATE", 1) == 1;
}

void CConfigTrackNotifier::CloseHandles() {
    std::lock_guard<std::mutex> guard(g_notifierLock);
    for (auto& [key, handle] : KeptQueues()) CloseZQHandle(handle);
    KeptQueues().clear();
}
