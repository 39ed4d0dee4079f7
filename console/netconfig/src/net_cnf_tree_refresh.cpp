// The configuration refresh: a request on the configuration-track queue of the first id, the
// answers on a reply queue of the console's own, and the wait box the refresh thread closes.
#include <chrono>
#include <cstdio>

#include "console/controls/wait_dialog.h"
#include "console/core/handed_text.h"
#include "console/core/hq_base_app.h"
#include "console/core/hq_data_docoment.h"
#include "console/core/resource_ini.h"
#include "console/data/console_helpers.h"
#include "console/data/data_host.h"
#include "console/netconfig/net_cnf_tree.h"
#include "console/netconfig/net_node.h"
#include "console/netconfig/node_document.h"
#include "datalane/datalane.h"
#include "foundation/values/variable_data.h"
#include "platform/frame_wnd.h"
#include "platform/uuid.h"

namespace {

constexpr UINT kMsgFrameStatusText = 2170;
constexpr std::size_t kStatusTextSize = 1024;
constexpr int kReplyQueueAttempts = 3;
constexpr int kReplyQueueRetryMs = 1000;

void* NoQueue() { return reinterpret_cast<void*>(-1); }

bool IsQueueOpen(void* handle) { return handle != nullptr && handle != NoQueue(); }

}  // namespace

// The refresh's wait box: it tells the tree when it stands, so that an answer that came before
// it closes it at once.
class CNetRefreshWaitBox : public CWaitDialog {
public:
    CNetRefreshWaitBox(CNetCnfTree& tree, CWnd* parent) : CWaitDialog(parent), m_tree(tree) {}
    BOOL OnInitDialog() override {
        const BOOL result = CWaitDialog::OnInitDialog();
        m_tree.OnWaitBoxStarted(m_hWnd);
        return result;
    }

private:
    CNetCnfTree& m_tree;
};

std::string CNetCnfTree::MakeReplyQueueName() {
    static std::atomic<unsigned> counter{0};
    return MakeTimeStampName() + "-" + tarvex::create_uuid_string() + "-" +
           std::to_string(counter.fetch_add(1) + 1);
}

vorn::VariableData CNetCnfTree::MakeRefreshBody(const std::list<std::string>& ids) {
    std::string bytes;
    for (const std::string& id : ids) {
        bytes += id;
        bytes += '\0';
    }
    bytes += '\0';
    vorn::VariableData body;
    body.SetBinary(bytes.data(), static_cast<int>(bytes.size()), true);
    return body;
}

bool CNetCnfTree::DeviceIdOfRefreshReply(const std::string& text, std::string& deviceId) {
    const std::string suffix = CNodeDocument::kMonitorSuffix;
    if (text.size() <= suffix.size() ||
        text.compare(text.size() - suffix.size(), suffix.size(), suffix) != 0)
        return false;
    deviceId = text.substr(0, text.size() - suffix.size());
    return true;
}

std::string CNetCnfTree::RefreshServer() const {
    return m_refreshServer.empty() ? GetDataHost().GetServerAddress() : m_refreshServer;
}

int CNetCnfTree::PushRefreshRequest(const std::list<std::string>& ids) {
    if (ids.empty()) return 0;
    const std::string server = RefreshServer();
    const std::string name = MakeReplyQueueName();
    int attempt = 0;
    for (;;) {
        const int rc = OpenMQ(server, name, "", m_hReplyQueue, 2, 4);
        if (rc == 1) break;
        std::fprintf(stderr, "create mq faield %d\n", rc);
        if (++attempt == kReplyQueueAttempts) {
            if (IsQueueOpen(m_hReplyQueue)) DeleteMQ(m_hReplyQueue);
            CloseZQHandle(m_hReplyQueue);
            return 0;
        }
        std::unique_lock<std::mutex> lock(m_refreshLock);
        m_refreshWake.wait_for(lock, std::chrono::milliseconds(kReplyQueueRetryMs));
    }
    m_strReplyQueue = name;
    void* track = NoQueue();
    int rc = OpenMQ(server, MakeConfigTrackName(ids.front()), "", track, 1, 4);
    if (rc != 1) {
        std::fprintf(stderr, "open mq faield %d\n", rc);
        CloseZQHandle(track);
        DeleteMQ(m_hReplyQueue);
        CloseZQHandle(m_hReplyQueue);
        return 0;
    }
    rc = PushMQMessage(track, MakeRefreshBody(ids), kRefreshRequestLabel + name, 0);
    CloseZQHandle(track);
    if (rc != 1) {
        std::fprintf(stderr, "push mq faield %d\n", rc);
        DeleteMQ(m_hReplyQueue);
        CloseZQHandle(m_hReplyQueue);
        return 0;
    }
    return 1;
}

void CNetCnfTree::RunRefreshWorker() {
    CNodeDocument* nodes = GetNodeDocument();
    int quietPolls = 0;
    while (IsQueueOpen(m_hReplyQueue) && !m_bStopRefresh.load()) {
        std::string text;
        std::string label;
        std::int64_t time = 0;
        const int rc = PopMQMessage(m_hReplyQueue, text, label, time, 0);
        if (rc != 1) {
            if (quietPolls++ == kRefreshPolls) {
                LogDatalaneError(static_cast<unsigned>(rc));
                break;
            }
            std::unique_lock<std::mutex> lock(m_refreshLock);
            m_refreshWake.wait_for(lock, std::chrono::milliseconds(m_pollMs),
                                   [this] { return m_bStopRefresh.load(); });
            continue;
        }
        quietPolls = 0;
        if (label != kRefreshReplyLabel) {
            std::fprintf(stderr, "Test monitor suc, PopMQMessage szlabel!=end\n");
            break;
        }
        std::string deviceId;
        CNetNode* node = nodes != nullptr && DeviceIdOfRefreshReply(text, deviceId)
                             ? nodes->FindNode(deviceId)
                             : nullptr;
        if (node != nullptr && m_hMainFrame != nullptr) {
            // The device's label takes the text's place holder, once; the block is bounded.
            std::string status = LoadText(kRefreshedText);
            const std::size_t at = status.find("%s");
            if (at != std::string::npos)
                status.replace(at, 2, node->GetLabel());
            else
                status += " " + node->GetLabel();
            PostHandedText(m_hMainFrame, kMsgFrameStatusText,
                           NewHandedText(status, kStatusTextSize), HandedTextSlot::kLParam,
                           kHandedTextMark);
        }
        if (m_dynamicFetch) {
            m_dynamicFetch(text);
        } else if (CHqBaseApp* app = CHqBaseApp::PeekInstance()) {
            app->GetDataDocument().FetchDynamicData(text, TRUE);
        }
    }
    if (IsQueueOpen(m_hReplyQueue)) DeleteMQ(m_hReplyQueue);
    CloseZQHandle(m_hReplyQueue);
    std::lock_guard<std::mutex> lock(m_refreshLock);
    m_bRefreshDone = true;
    if (m_hWaitBox != nullptr) ::PostMessage(m_hWaitBox, WM_COMMAND, IDOK, 0);
}

void CNetCnfTree::OnWaitBoxStarted(HWND box) {
    std::lock_guard<std::mutex> lock(m_refreshLock);
    m_hWaitBox = box;
    if (m_bRefreshDone) ::PostMessage(box, WM_COMMAND, IDOK, 0);
}

void CNetCnfTree::StopRefresh() {
    {
        std::lock_guard<std::mutex> lock(m_refreshLock);
        m_bStopRefresh = true;
    }
    m_refreshWake.notify_all();
    if (m_refreshThread.joinable()) m_refreshThread.join();
}

void CNetCnfTree::RefreshNode(CNetNode* node) {
    if (node == nullptr || m_refreshThread.joinable()) return;
    std::list<std::string> ids;
    if (node->m_nKind == CNetNode::kKindDevice) {
        ids.push_back(node->m_strId + CNodeDocument::kMonitorSuffix);
    } else if (node->m_nKind == CNetNode::kKindVersion) {
        ids.push_back(node->m_strId);
    } else {
        for (CNetNode* child : node->CopyChildren())
            node->CollectIds(ids, CNetNode::kKindVersion, child);
    }
    HWND self = m_hWnd;
    if (PushRefreshRequest(ids) != 1) {
        Notice(kRefreshFailedText);
        return;
    }
    CHqBaseApp* app = CHqBaseApp::PeekInstance();
    m_hMainFrame =
        app != nullptr && app->GetMainFrame() != nullptr ? app->GetMainFrame()->m_hWnd : nullptr;
    {
        std::lock_guard<std::mutex> lock(m_refreshLock);
        m_bStopRefresh = false;
        m_bRefreshDone = false;
        m_hWaitBox = nullptr;
    }
    auto box = std::make_unique<CNetRefreshWaitBox>(*this, this);
    box->m_strMessage = LoadText(CWaitDialog::kTextWorking);
    m_refreshThread = std::thread([this] { RunRefreshWorker(); });
    box->DoModal();
    {
        std::lock_guard<std::mutex> lock(m_refreshLock);
        m_hWaitBox = nullptr;
    }
    // Whatever ended the box (the thread's end, the operator's cancel), the thread is stopped
    // and joined before the box goes.
    StopRefresh();
    box.reset();
    if (::IsWindow(self)) Invalidate(FALSE);
}
