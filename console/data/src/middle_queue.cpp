#include "console/data/middle_queue.h"

#include <map>
#include <mutex>
#include <string>
#include <utility>

#include "datalane/datalane.h"

namespace {
std::mutex g_lock;

// An object of the library's own (not a heap block): a plug-in that carries this code and is
// unloaded takes its table along instead of leaving it behind.
std::map<std::pair<std::string, std::string>, void*>& Handles() {
    static std::map<std::pair<std::string, std::string>, void*> handles;
    return handles;
}

constexpr int kSendFailed = 107;

bool Open(const std::string& server, const std::string& queue, void*& handle) {
    if (OpenMQ(server, queue, "", handle, 1, 4) == 1) return true;
    CloseZQHandle(handle);
    handle = reinterpret_cast<void*>(-1);
    return false;
}

void PushTo(const std::string& server, const std::string& queue, const std::string& label,
            const std::string& text) {
    void*& handle =
        Handles().try_emplace({server, queue}, reinterpret_cast<void*>(-1)).first->second;
    if (handle == reinterpret_cast<void*>(-1) && !Open(server, queue, handle)) return;
    vorn::VariableData message(text.c_str());
    if (PushMQMessage(handle, message, label, 1) != kSendFailed) return;
    CloseZQHandle(handle);
    handle = reinterpret_cast<void*>(-1);
    if (Open(server, queue, handle)) PushMQMessage(handle, message, label, 1);
}
}  // namespace

void PushMiddleQueueText(const CString& queue, const CString& label, const CString& text,
                         const CString& server) {
    std::lock_guard<std::mutex> g(g_lock);
    PushTo(server.GetString(), queue.GetString(), label.GetString(), text.GetString());
    PushTo(server.GetString(), "midlle-mq", label.GetString(), text.GetString());
}

void CloseMiddleQueueHandles() {
    std::lock_guard<std::mutex> g(g_lock);
    for (auto& [key, handle] : Handles()) CloseZQHandle(handle);
    Handles().clear();
}
