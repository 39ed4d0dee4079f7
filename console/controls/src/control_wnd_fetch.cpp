// The plug-in fetch of a form field: the worker asks and parses, the user-interface thread fills.
#include <strings.h>

#include <cstdint>
#include <cstring>
#include <mutex>
#include <string_view>
#include <utility>
#include <vector>

#include "console/controls/choice_fetch_wnd.h"
#include "console/controls/control_wnd.h"
#include "console/core/hq_base_app.h"
#include "console/core/hq_data_docoment.h"
#include "console/core/task_server_lookup.h"
#include "console/data/comm_obj.h"
#include "console/data/data_host.h"
#include "console/data/remote_plugin_call.h"
#include "skin/controls/ds_combo_box.h"

// What the worker and the user-interface thread share: the worker writes the choices under the
// lock and posts; whoever lets go of the record last frees what is still in it.
struct CControlWnd::FetchState {
    ChoiceFetchRequest request;
    HWND receiver = nullptr;
    std::atomic<bool> cancel{false};
    std::atomic<bool> running{true};
    std::mutex lock;
    bool ready = false;
    std::list<std::unique_ptr<CDropData>> choices;
};

ChoiceFetchRequest CControlWnd::MakeFetchRequest() const {
    CDataHost& host = GetDataHost();
    ChoiceFetchRequest request;
    request.consoleServer = host.GetServerAddress();
    request.server = m_strServerAddress;
    const bool local =
        request.server == "127.0.0.1" || ::strcasecmp(request.server.c_str(), "localhost") == 0;
    if (local && !request.consoleServer.empty()) request.server = request.consoleServer;
    request.dll = m_strDll;
    request.function = m_strDllFun;
    request.objectId = "1";
    request.userId = host.GetUserId();
    request.singleServer = host.IsSingleServer();
    return request;
}

bool CControlWnd::IsUsableReply(const std::string& reply) {
    return reply.size() < kReplyLimit && reply.find("error") == std::string::npos;
}

void CControlWnd::ParseChoiceList(const char* reply, std::size_t length,
                                  std::list<std::unique_ptr<CDropData>>& out) {
    if (reply == nullptr) return;
    std::vector<std::string_view> entries;
    std::size_t start = 0;
    while (start < length) {
        const void* zero = std::memchr(reply + start, '\0', length - start);
        const std::size_t end =
            zero != nullptr ? static_cast<std::size_t>(static_cast<const char*>(zero) - reply)
                            : length;
        if (end == start) break;  // the empty entry ends the list
        entries.emplace_back(reply + start, end - start);
        start = end + 1;
    }
    for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
        const std::size_t equals = it->find('=');
        if (equals == std::string_view::npos || equals == 0) continue;
        out.push_back(std::make_unique<CDropData>(CDropData{
            std::string(it->substr(0, equals)), std::string(it->substr(equals + 1)), {}}));
    }
}

bool CControlWnd::FetchPluginReply(const ChoiceFetchRequest& request,
                                   const std::atomic<bool>& cancel, std::string& reply) {
    CHqBaseApp* app = CHqBaseApp::PeekInstance();
    if (request.singleServer) {
        if (app == nullptr) return false;
        CHqDataDocoment& document = app->GetDataDocument();
        CCommObj* object = nullptr;
        if (document.FindCommObj(request.objectId, object) != 0 || object == nullptr) return false;
        char* result = nullptr;
        int length = 0, ran = 0;
        const bool answered = document.TalkWithQueue(request.server, request.dll, request.function,
                                                     *object, result, nullptr, length, ran) == 1;
        const bool taken =
            answered && length >= 0 && static_cast<std::size_t>(length) < kReplyLimit;
        if (taken) reply.assign(result, static_cast<std::size_t>(length));
        delete[] result;
        return taken;
    }
    std::string server = request.server;
    std::string label;
    bool relayed = false;
    if (app != nullptr) {
        CHqDataDocoment& document = app->GetDataDocument();
        CHqUObject* cache = document.GetTaskServerCache();
        const auto tables = document.LockTaskServerCache();
        relayed = TranslateServerName(cache, server, label) == 0;
    }
    // The parameter block: the text and two zero bytes.
    std::vector<std::uint8_t> block(request.parameters.size() + 2, 0);
    std::memcpy(block.data(), request.parameters.data(), request.parameters.size());
    std::int32_t length = static_cast<std::int32_t>(block.size());
    vorn::VariableData value;
    RemoteCallRecord call;
    call.entityId = request.objectId;
    call.dllName = request.dll;
    call.length = &length;
    call.reply = &value;
    call.unused = request.userId.c_str();
    call.server = server;
    if (relayed) {
        call.altServer = request.consoleServer.c_str();
        call.suffix = label.c_str();
    }
    call.cancel = &cancel;
    if (!CallRemotePluginFunction(call, request.function, block.data())) return false;
    std::string text;
    if (value.GetType() == vorn::VariableData::kBinary)
        text.assign(reinterpret_cast<const char*>(value.GetBinaryData()),
                    static_cast<std::size_t>(value.GetBinaryLength()));
    else if (const char* plain = value.GetString())
        text = plain;
    else
        return false;
    if (text.size() >= kReplyLimit) return false;
    reply = std::move(text);
    return true;
}

void CControlWnd::RunFetch(std::shared_ptr<FetchState> state, ChoiceFetcher fetcher) {
    std::string reply;
    std::list<std::unique_ptr<CDropData>> choices;
    if (fetcher && fetcher(state->request, state->cancel, reply) && IsUsableReply(reply))
        ParseChoiceList(reply.data(), reply.size(), choices);
    {
        std::lock_guard<std::mutex> hold(state->lock);
        state->choices = std::move(choices);
        state->ready = true;
    }
    state->running = false;
    // A host that has closed takes nothing: the record frees the choices with its last owner.
    if (!state->cancel) ::PostMessage(state->receiver, CChoiceFetchWnd::kReadyMessage, 0, 0);
}

bool CControlWnd::IsFetching() const { return m_fetch != nullptr && m_fetch->running; }

bool CControlWnd::StartRefreshChoices() {
    auto* combo = dynamic_cast<CDSComboBox*>(m_pControl);
    if (m_strControlType != "combobox" || !HasPluginChoices() || combo == nullptr ||
        m_pReceiver == nullptr || m_pReceiver->m_hWnd == nullptr || IsFetching())
        return false;
    JoinWorker();
    combo->ResetContent(FALSE);
    ClearChoices();
    auto state = std::make_shared<FetchState>();
    state->request = MakeFetchRequest();
    state->receiver = m_pReceiver->m_hWnd;
    m_fetch = state;
    m_worker = std::thread(&CControlWnd::RunFetch, state, m_fetcher);
    return true;
}

void CControlWnd::CancelFetch() {
    if (m_fetch != nullptr) m_fetch->cancel = true;
}

void CControlWnd::JoinWorker() {
    if (m_worker.joinable()) m_worker.join();
}

void CControlWnd::OnChoicesArrived() {
    std::shared_ptr<FetchState> state = m_fetch;
    if (state == nullptr || state->cancel) return;
    std::list<std::unique_ptr<CDropData>> choices;
    {
        std::lock_guard<std::mutex> hold(state->lock);
        if (!state->ready) return;
        choices = std::move(state->choices);
    }
    JoinWorker();
    m_fetch.reset();
    auto* combo = dynamic_cast<CDSComboBox*>(m_pControl);
    if (combo == nullptr || combo->m_hWnd == nullptr) return;
    combo->ResetContent(FALSE);
    ClearChoices();
    int index = 0;
    for (std::unique_ptr<CDropData>& choice : choices) {
        if (!combo->InsertString(index, choice->m_strText.c_str())) continue;
        combo->SetItemData(index, reinterpret_cast<DWORD_PTR>(choice.get()));
        m_listChoices.push_back(choice.release());
        ++index;
    }
    SetValue(m_strValue.empty() ? m_strDefault.c_str() : m_strValue.c_str());
    if (m_pNotifyWnd != nullptr && m_pNotifyWnd->GetSafeHwnd() != nullptr)
        m_pNotifyWnd->SendMessage(kFilledMessage, 0, 0);
}
