#include "journalfetch/agent_log_fetch.h"

#include "console/data/remote_plugin_call.h"
#include "journalfetch/agent_log.h"
#include "plugins/common/hqu_server_entry.h"

CAgentLogFetch::~CAgentLogFetch() { Stop(); }

bool CAgentLogFetch::Start(const AgentLogRequest& request, CHqUObject* cluster, Notify notify) {
    if (m_worker.joinable()) return false;
    // The data server's address names the task server; one the central control does not reach
    // directly is reached through the data server, the route named after the address.
    std::string name = request.server;
    std::string route;
    if (tarvex::plugins::TranslateServerName(cluster, name, route) != 0) route.clear();
    m_notify = std::move(notify);
    m_cancel.store(false);
    m_worker = std::thread([this, request, route] { Run(request, route); });
    return true;
}

void CAgentLogFetch::Stop() {
    m_cancel.store(true);
    if (m_worker.joinable()) m_worker.join();
}

std::string CAgentLogFetch::Text() const {
    std::lock_guard<std::mutex> hold(m_lock);
    return m_text;
}

bool CAgentLogFetch::Done() const {
    std::lock_guard<std::mutex> hold(m_lock);
    return m_done;
}

void CAgentLogFetch::Run(const AgentLogRequest& request, const std::string& route) {
    const std::string block =
        AgentLogBlock(request.taskId, request.agentPort, request.targetIp, request.deviceType);
    std::int32_t length = static_cast<std::int32_t>(block.size());
    vorn::VariableData reply;
    RemoteCallRecord call;
    call.entityId = request.taskId;
    call.dllName = "Brisklet.dll";
    call.length = &length;
    call.reply = &reply;
    call.server = request.server;
    call.cancel = &m_cancel;
    if (!route.empty()) {
        call.altServer = request.server.c_str();
        call.suffix = route.c_str();
    }
    const bool answered = CallRemotePluginFunction(
        call, request.function, reinterpret_cast<const std::uint8_t*>(block.data()));
    if (m_cancel.load()) return;  // the viewer is going: nobody reads the text
    {
        std::lock_guard<std::mutex> hold(m_lock);
        if (!answered) {
            m_text = kAgentLogCallFailed;
        } else {
            std::string text;
            if (AgentLogText(reply, text)) m_text = text;
        }
        m_done = true;
    }
    if (m_notify) m_notify();
}
