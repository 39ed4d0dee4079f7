// The auto-topology tree's device search and topology discovery: the commands of its root menu,
// the listener of the search's reports and the messages the listener posts.
#include <cctype>
#include <cstring>
#include <memory>

#include "console/common/request_dialogs.h"
#include "console/common/requests/scan_method_request.h"
#include "console/common/requests/scan_range_request.h"
#include "console/common/requests/scan_stat_request.h"
#include "console/core/hq_data_docoment.h"
#include "console/core/resource_ini.h"
#include "console/core/tree_data.h"
#include "console/core/view_codes.h"
#include "console/core/view_event_bus.h"
#include "console/data/comm_obj.h"
#include "console/data/data_host.h"
#include "console/data/nnm_commands.h"
#include "console/data/value_conversion.h"
#include "console/navigation/aotu_topo_tree_ctrl.h"
#include "foundation/values/time_face.h"
#include "platform/window.h"

namespace {

constexpr UINT kStatusBarTextMessage = 2170;
constexpr UINT kNodeIconsMessage = 2182;
constexpr UINT kNodeAddedMessage = 2177;
constexpr unsigned kTextListenerStarted = 33643;
constexpr unsigned kTextSearchOver = 33518;
constexpr unsigned kTextDeviceSearchDone = 33397;
constexpr unsigned kTextDiscoveryDone = 33161;
constexpr unsigned kTextDeviceSearchRuns = 33160;
constexpr unsigned kTextDiscoveryRuns = 33771;
constexpr unsigned kTextDiscoveryAborted = 34916;
constexpr unsigned kTextDeviceSearchStarted = 33163;
constexpr unsigned kTextAskStop = 33159;
constexpr unsigned kTextDiscoveryNoStats = 34064;
constexpr unsigned kTextNoSearch = 33024;
constexpr unsigned kTextServerTextRefused = 61901;
constexpr int kOkCancelQuestion = 1;
constexpr unsigned kReplyWaitMs = 4000;

// A text the listener posted: the receiver's to free.
using PostedText = std::unique_ptr<char[]>;
PostedText TakePostedText(LPARAM lParam) { return PostedText(reinterpret_cast<char*>(lParam)); }

// A copy of a text in a buffer of the listener's size, for a window that frees it.
char* CopyForPost(const char* text) {
    char* copy = new char[CTopoSearchListener::kTextBuffer]();
    std::strncpy(copy, text, CTopoSearchListener::kTextBuffer - 1);
    return copy;
}

void PostTextTo(int code, UINT message, const char* text) {
    HWND window = GetViewWindow(code);
    if (window == nullptr) return;
    char* copy = CopyForPost(text);
    if (!::PostMessage(window, message, 0, reinterpret_cast<LPARAM>(copy))) delete[] copy;
}

bool IsOwnServerName(const std::string& server) {
    if (server.empty() || server == "127.0.0.1") return true;
    std::string lower;
    for (unsigned char c : server) lower += static_cast<char>(std::tolower(c));
    return lower == "localhost";
}

}  // namespace

std::string CAotuTopoTreeCtrl::ResolveSearchServer(const std::string& dialogServer) const {
    return IsOwnServerName(dialogServer) ? m_strServer : dialogServer;
}

void CAotuTopoTreeCtrl::SendStatusText(const std::string& text) {
    HWND frame = GetViewWindow(kViewCodeMainFrame);
    if (frame == nullptr) return;
    char buffer[CTopoSearchListener::kTextBuffer] = {};
    std::strncpy(buffer, text.c_str(), sizeof buffer - 1);
    ::SendMessage(frame, kStatusBarTextMessage, 0, reinterpret_cast<LPARAM>(buffer));
}

int CAotuTopoTreeCtrl::StartSearchListener(const std::string& queue) {
    m_strSearchQueueName = queue;
    const bool opened = CTopoSearchListener::PrepareQueue(m_strServer, queue);
    SendStatusText(LoadText(kTextListenerStarted));
    if (!opened) return 0;
    return m_listener.Start(m_strServer, queue, m_hWnd, LoadText(kTextSearchOver)) ? 1 : 0;
}

bool CAotuTopoTreeCtrl::OnSearchCommand(UINT id) {
    switch (id) {
        case kCommandDeviceSearch:
            OnDeviceSearch();
            return true;
        case kCommandDiscovery:
            OnTopologyDiscovery();
            return true;
        case kCommandStopSearch:
            OnStopSearch();
            return true;
        case kCommandSearchState:
            OnSearchStateCommand();
            return true;
        default:
            return false;
    }
}

void CAotuTopoTreeCtrl::OnDeviceSearch() {
    ScanRangeRequest request;
    HWND self = m_hWnd;
    if (RunDialog(self, request) != IDOK || !::IsWindow(self)) return;
    NnmWideCommand& record = request.record;
    const std::string objectId =
        GetNnmText(record.data() + NnmWideCommand::kNodeId, NnmWideCommand::kTextSize);
    CCommObj* object = nullptr;
    if (m_pDocument != nullptr && m_pDocument->FindCommObj(objectId, object) == 0 &&
        object != nullptr)
        m_bServerDisabled = object->m_nDisabled != 0 || object->m_nDeviceDisabled != 0 ? 1 : 0;
    const std::string server = ResolveSearchServer(request.taskServer);
    // A server text that does not fit its area is refused, never sent cut.
    const bool single = GetDataHost().IsSingleServer();
    bool fits = record.SetFirstServer(m_strServer);
    if (single) fits = record.SetSecondServer(server) && fits;
    if (!fits) {
        Notice(LoadText(kTextServerTextRefused));
        return;
    }
    if (!m_listener.IsRunning())
        StartSearchListener(
            GetNnmText(record.data() + NnmWideCommand::kReplyQueue, NnmWideCommand::kTextSize));
    m_nSearchKind = 1;
    m_strSearchServer = server;
    PushNnmCommandEx(single ? m_strServer : server, 3, record);
    Notice(LoadText(kTextDeviceSearchStarted));
}

std::string CAotuTopoTreeCtrl::MakeSearchQueueName() const {
    CDataHost& host = GetDataHost();
    return host.GetUserId() + "_SearchDeviceMq_" +
           vorn::TimeFace(host.Now()).FormatPattern(host.LoadText(185));
}

void CAotuTopoTreeCtrl::OnTopologyDiscovery() {
    ScanMethodRequest request;
    HWND self = m_hWnd;
    if (RunDialog(self, request) != IDOK || !::IsWindow(self)) return;
    const std::string server = ResolveSearchServer(request.taskServer);
    const bool single = GetDataHost().IsSingleServer();
    NnmLongCommand record;
    const std::string queue = MakeSearchQueueName();
    record.SetMethods(request.methods);
    bool fits = record.SetReplyQueue(queue) && record.SetFirstServer(m_strServer);
    if (single) fits = record.SetSecondServer(server) && fits;
    if (!fits) {
        Notice(LoadText(kTextServerTextRefused));
        return;
    }
    m_nSearchKind = 2;
    if (!m_listener.IsRunning()) StartSearchListener(queue);
    m_strSearchServer = server;
    PushNnmCommand(single ? m_strServer : server, 4, record);
}

void CAotuTopoTreeCtrl::OnStopSearch() {
    if (Notice(LoadText(kTextAskStop), kOkCancelQuestion) != IDOK) return;
    NnmCommand record;
    const bool single = GetDataHost().IsSingleServer();
    if (single &&
        (!record.SetSecondServer(m_strSearchServer) || !record.SetFirstServer(m_strServer))) {
        Notice(LoadText(kTextServerTextRefused));
        return;
    }
    PushNnmCommand(single ? m_strServer : m_strSearchServer, 1, record);
}

bool CAotuTopoTreeCtrl::QuerySearchState(const std::string& server) {
    NnmCommand record;
    vorn::VariableData answer;
    if (RequestNnmAnswer(server, 9, record, kReplyWaitMs, answer) == 1) {
        m_nSearchKind = std::atoi(VariableDataToString(answer).c_str());
        m_bStateAnswered = 1;
    } else {
        m_bStateAnswered = 0;
    }
    return m_bStateAnswered != 0;
}

std::optional<NnmScanStatus> CAotuTopoTreeCtrl::FetchSearchStatistics() {
    NnmCommand record;
    const bool single = GetDataHost().IsSingleServer();
    if (single &&
        (!record.SetSecondServer(m_strSearchServer) || !record.SetFirstServer(m_strServer)))
        return std::nullopt;
    vorn::VariableData answer;
    if (RequestNnmAnswer(single ? m_strServer : m_strSearchServer, 12, record, kReplyWaitMs,
                         answer) != 1)
        return std::nullopt;
    NnmScanStatus status;
    ReadNnmScanStatus(answer, status);
    return status;
}

void CAotuTopoTreeCtrl::OnSearchStateCommand() {
    HWND self = m_hWnd;
    QuerySearchState(m_strServer);
    if (!::IsWindow(self)) return;
    if (m_nSearchKind == 1) {
        ScanStatRequest request;
        request.kind = 1;
        request.statistics = FetchSearchStatistics();
        if (request.statistics) RunDialog(self, request);
    } else if (m_nSearchKind == 2) {
        Notice(LoadText(kTextDiscoveryNoStats));
    } else {
        Notice(LoadText(kTextNoSearch));
    }
}

// ---- The listener's messages -----------------------------------------------------------------

LRESULT CAotuTopoTreeCtrl::OnDeviceKnown(WPARAM, LPARAM lParam) {
    const PostedText text = TakePostedText(lParam);
    if (text) DeviceKnown(text.get());
    return 0;
}

void CAotuTopoTreeCtrl::DeviceKnown(const char* id) {
    CCommObj* object = nullptr;
    if (m_pDocument == nullptr || m_pDocument->FindCommObj(id, object) != 0 || object == nullptr)
        return;
    object->LoadFromTree(CString(m_strServer.c_str()), CString(id), m_bServerDisabled);
    if (TreeData* node = m_pDocument->LookupTreeData(id))
        if (HWND pane = GetViewWindow(kViewCodeMonitorTree))
            ::PostMessage(pane, kNodeIconsMessage, 0, reinterpret_cast<LPARAM>(node));
    PostTextTo(kMapEditorPage, CTopoSearchListener::kDeviceKnownMessage, id);
}

LRESULT CAotuTopoTreeCtrl::OnDeviceNew(WPARAM, LPARAM lParam) {
    const PostedText text = TakePostedText(lParam);
    if (!text || m_pDocument == nullptr || text[0] == '\0') return 0;
    const char* id = text.get();
    // A device the document holds already is reloaded as a known one.
    CCommObj* existing = nullptr;
    if (m_pDocument->FindCommObj(id, existing) == 0 && existing != nullptr) {
        DeviceKnown(id);
        return 0;
    }
    auto made = std::make_unique<CCommObj>(m_strServer.c_str(), GetDataHost().GetWebPort(), "");
    made->m_strId = id;
    made->m_nLogServerCache = 1;
    made->LoadFromTree(CString(m_strServer.c_str()), CString(id), m_bServerDisabled);
    CCommObj* object = m_pDocument->KeepCommObj(std::move(made));
    m_pDocument->RegisterCommObj(*object);
    if (TreeData* node = m_pDocument->LookupTreeData(id)) {
        node->m_nType = TreeData::kKindDevice;
        if (HWND pane = GetViewWindow(kViewCodeMonitorTree))
            ::PostMessage(pane, kNodeAddedMessage, 0, reinterpret_cast<LPARAM>(node));
    }
    PostTextTo(kMapEditorPage, CTopoSearchListener::kDeviceNewMessage, id);
    return 0;
}

LRESULT CAotuTopoTreeCtrl::OnSearchFinished(WPARAM, LPARAM) {
    m_listener.Reap();
    HWND frame = GetViewWindow(kViewCodeMainFrame);
    if (frame != nullptr && ::IsIconic(frame)) {
        ::ShowWindow(frame, SW_RESTORE);
        ::SetForegroundWindow(frame);
    }
    if (m_nSearchKind == 1) Notice(LoadText(kTextDeviceSearchDone));
    if (m_nSearchKind == 2) Notice(LoadText(kTextDiscoveryDone));
    m_nSearchKind = 0;
    return 0;
}

LRESULT CAotuTopoTreeCtrl::OnSearchStatusText(WPARAM, LPARAM lParam) {
    const PostedText text = TakePostedText(lParam);
    if (text) SendStatusText(text.get());
    return 0;
}

LRESULT CAotuTopoTreeCtrl::OnSearchState(WPARAM, LPARAM lParam) {
    m_nSearchKind = static_cast<int>(lParam);
    if (m_nSearchKind == 1) Notice(LoadText(kTextDeviceSearchRuns));
    if (m_nSearchKind == 2) Notice(LoadText(kTextDiscoveryRuns));
    return 0;
}

LRESULT CAotuTopoTreeCtrl::OnSearchAborted(WPARAM, LPARAM) {
    m_listener.Reap();
    if (m_nSearchKind == 2) Notice(LoadText(kTextDiscoveryAborted));
    m_nSearchKind = 0;
    if (HWND editor = GetViewWindow(kMapEditorPage))
        ::PostMessage(editor, CTopoSearchListener::kSearchAbortedMessage, 0, 0);
    return 0;
}

LRESULT CAotuTopoTreeCtrl::OnListenerEnded(WPARAM, LPARAM) {
    m_listener.Reap();
    m_nSearchKind = 0;
    return 0;
}

LRESULT CAotuTopoTreeCtrl::OnStartListener(WPARAM, LPARAM lParam) {
    if (lParam == 0 || m_listener.IsRunning()) return 0;
    // Three texts in a row: the kind in decimal, the search server, the queue name.
    const char* kind = reinterpret_cast<const char*>(lParam);
    const char* server = kind + std::strlen(kind) + 1;
    const char* queue = server + std::strlen(server) + 1;
    m_nSearchKind = std::atoi(kind);
    m_strSearchServer = server;
    return StartSearchListener(queue);
}

void CAotuTopoTreeCtrl::OnDestroy() {
    // No report may arrive after the window: the listener is stopped and joined, and the texts
    // it posted that nobody read are freed.
    m_listener.Stop();
    MSG message;
    while (::PeekMessage(&message, m_hWnd, CTopoSearchListener::kDeviceKnownMessage,
                         CTopoSearchListener::kStatusTextMessage, PM_REMOVE)) {
        if (message.message != CTopoSearchListener::kSearchFinishedMessage)
            delete[] reinterpret_cast<char*>(message.lParam);
    }
    CWnd::OnDestroy();
}
