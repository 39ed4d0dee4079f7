#include "console/core/monitor_loader.h"

#include <sys/socket.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <list>
#include <memory>
#include <string>
#include <vector>

#include "console/core/app_data_lock.h"
#include "console/core/device_servers.h"
#include "console/core/document_load_context.h"
#include "console/core/handed_text.h"
#include "console/core/hq_data_docoment.h"
#include "console/core/main_frame_signal.h"
#include "console/core/monitor_load_status.h"
#include "console/core/object_registry.h"
#include "console/core/resource_ini.h"
#include "console/core/state_change_thread.h"
#include "console/core/tree_data.h"
#include "console/core/view_event_bus.h"
#include "console/data/comm_obj.h"
#include "console/data/console_utilities.h"
#include "console/data/key_handle_pool.h"
#include "console/data/task_record.h"
#include "console/data/web_handle.h"
#include "console/data/web_handle_pool.h"
#include "datalane/datalane.h"
#include "foundation/net/tcp_socket.h"
#include "platform/threads.h"
#include "platform/window.h"
#include "rollup/rollup.h"

namespace {

using Outcome = CMonitorLoadStatus::Outcome;

constexpr unsigned kTextObjectsFiled = 33337;
constexpr unsigned kTextLoadDone = 33461;
constexpr unsigned kTextLoadFinished = 34385;
// What the status bar and a box say instead of kTextLoadDone when the load fell short.
constexpr unsigned kTextTreeUnread = 39711;
constexpr unsigned kTextFetchBrokeOff = 39712;
// The box's longer forms, saying what to do.
constexpr unsigned kTextTreeUnreadHint = 39715;
constexpr unsigned kTextFetchBrokeOffHint = 39716;
// The main frame's message that shows a handed-over text in a box.
constexpr unsigned kMsgNoticeText = 2191;
constexpr std::size_t kTextBlockSize = 1024;
constexpr std::chrono::milliseconds kFrameWaitSlice{2000};
constexpr std::chrono::milliseconds kTreeWaitSlice{1000};
constexpr std::chrono::milliseconds kAfterFramePause{1000};
constexpr int kDisabledStatus = 5;

// A new zero-filled 1024-byte block holding the text of `id`, cut to fit.
char* NewTextBlock(unsigned id) { return NewHandedText(LoadText(id), kTextBlockSize); }

// Text `id` with its "%s" replaced by the server's address and port.
std::string ServerText(unsigned id, const std::string& server) {
    std::string text = LoadText(id);
    const std::string where = server + ":" + std::to_string(GetServerPort());
    if (const std::size_t at = text.find("%s"); at != std::string::npos) text.replace(at, 2, where);
    return text;
}

void PostToVisibleFrame(CHqDataDocoment& document, UINT message) {
    if (HWND frame = document.GetMainFrameSignal().VisibleFrame())
        PostMessage(frame, message, 0, 0);
}

std::list<std::string> RootIds(const DocumentLoadContext& context) {
    if (context.administrator) return {"1"};
    return context.rootIds;
}

// The group cache, the local copy of the user's sub-trees of ZQSE, filled from the server with
// the loader's handle once the objects are filed (the node tree holds back what it reads from
// the copy, the network-configuration versions below a device's ".Label" key, until then). Each
// entity is copied under the data lock, as the export asks; one that fails leaves the others.
void FillGroupCache(CHqDataDocoment& document, const std::list<std::string>& rootIds, void*& key) {
    if (document.m_hGroupCache == nullptr || document.m_hGroupCache == reinterpret_cast<void*>(-1))
        return;
    for (const std::string& id : rootIds) {
        CAppDataLock dataLock;
        if (document.ExportEntityCache(id, key) != 1)
            document.WriteClientLog("group cache not filled for " + id);
    }
}

// The statistics-server part: raw status of every monitor whose device names a log-database
// server, rolled up through the tree.
void DealMonitorStates(CHqDataDocoment& document, const DeviceServers& deviceServers) {
    DocumentLoadContext& context = document.GetLoadContext();
    std::vector<std::pair<std::string_view, CCommObj*>> objects;
    // In the table's own order (as filed): every ancestor is worked out again from all its
    // children whenever one changes, so the rolled-up states do not depend on the order.
    document.CopyCommObjIds(objects, false);
    for (auto& [view, object] : objects) {
        if (object == nullptr || object->m_nType != 1) continue;
        if (std::atomic_ref<int>(object->m_nDisabled).load() != 0 ||
            std::atomic_ref<int>(object->m_nDeviceDisabled).load() != 0) {
            std::atomic_ref<int>(object->m_nState).store(kDisabledStatus);
            continue;
        }
        const std::string id(view);
        const SharedText* server = deviceServers.Find(GetParentId(id));
        if (server == nullptr) continue;
        int raw = 0;
        if (!context.findStatServerTask || !context.findStatServerTask(id, *server, raw)) continue;
        std::string plugin;
        const int status = raw == 4 && object->GetPluginName(plugin) && plugin == "VADari"
                               ? 0
                               : ZqSaveDataToSrcStat(raw);
        std::atomic_ref<int>(object->m_nState).store(status);
        TreeData* node = nullptr;
        if (document.FindTreeData(id, node) == 0 && node != nullptr) {
            node->m_nState = ZqSrcDataToShowStat(status, 0);
            int changed = 0;
            std::list<TreeData*> changedNodes;
            document.PropagateStateUp(node, &changed, changedNodes);
        }
    }
}

}  // namespace

void LoadProgressCallback(CWebHandle* handle) {
    if (handle == nullptr || handle->m_pCallbackContext == nullptr) return;
    auto& control = *static_cast<MonitorLoaderControl*>(handle->m_pCallbackContext);
    if (control.stop.load()) {
        // On the reader's own thread: its next read fails and the fetch ends.
        if (handle->m_pStream) ::shutdown(handle->m_pStream->GetHandle(), SHUT_RDWR);
        return;
    }
    CHqDataDocoment& document = control.document;
    int progress = document.m_nProgress.load();
    do {
        if (progress >= kLoadProgressTop) return;
    } while (!document.m_nProgress.compare_exchange_weak(progress, progress + kLoadProgressStep));
    PostToVisibleFrame(document, kMsgLoadProgress);
}

int LoadMonitorsThreadProc(MonitorLoaderControl& control) {
    CHqDataDocoment& document = control.document;
    DocumentLoadContext& context = document.GetLoadContext();
    CMonitorLoadStatus& status = document.GetMonitorLoadStatus();
    CMainFrameSignal& frameSignal = document.GetMainFrameSignal();
    const auto stopped = [&] { return control.stop.load() || document.IsStopping(); };
    const auto finish = [&](Outcome outcome, const std::string& why) {
        control.silenceWatch.reset();
        status.Finish(outcome, document.CommObjCount(), document.TreeDataCount(), why);
        return 0;
    };

    document.WriteClientLog("begin get data");
    const std::list<std::string> rootIds = RootIds(context);
    PostToVisibleFrame(document, kMsgLoadProgress);
    document.WriteClientLog("begin get all obj ");
    CWebHandle* handle = nullptr;
    if (!AcquireWebHandle(context.server, context.webPort, handle) || handle == nullptr) {
        document.WriteClientLog("get all obj failed: no web handle");
        return finish(Outcome::kNoWebHandle, "no command-channel handle was free");
    }
    handle->m_pCallbackContext = &control;
    handle->m_pfnChunkArrived = LoadProgressCallback;
    const int fetched = StartMonitorWorkFetch(handle, rootIds, context.server, -1);
    handle->m_pfnChunkArrived = nullptr;
    handle->m_pCallbackContext = nullptr;
    std::string fetchError;
    if (fetched != 1) {
        fetchError =
            handle->m_strLastError.empty() ? "the stream broke off" : handle->m_strLastError;
        document.WriteClientLog("get all obj failed: " + fetchError);
    }

    std::list<TaskRecord*> records;
    records.swap(handle->m_records);
    char line[128];
    std::snprintf(line, sizeof line, "Finish all obj Load %zu", records.size());
    document.WriteClientLog(line);

    DeviceServers deviceServers;
    std::vector<std::string> serverList;
    // Every object holds the same pooled server and GUID texts, pooled once here.
    const SharedText server(context.server);
    const SharedText clientGuid(document.GetClientGuid());
    // Each record leaves the list as it is filed, so the list shrinks while the objects grow.
    while (!records.empty()) {
        TaskRecord* record = records.front();
        records.pop_front();
        if (record == nullptr) continue;
        CCommObj* object = nullptr;
        if (document.FindCommObj(record->m_strId, object) == 0 && object != nullptr) {
            object->SetRecord(record);
            continue;
        }
        auto created = std::make_unique<CCommObj>(server, context.webPort, clientGuid);
        const std::string id = record->m_strId;
        auto* device = record->m_nKind == 2 ? dynamic_cast<DeviceTaskRecord*>(record) : nullptr;
        created->SetRecord(record);
        if (device != nullptr) deviceServers.Add(created->m_strId, device->LogDBServer());
        document.PutLoadedCommObj(id, std::move(created));
    }
    deviceServers.Sort();
    std::snprintf(line, sizeof line, "Transfer all obj Load %zu", document.CommObjCount());
    document.WriteClientLog(line);

    // The node tree reads the local copy of the entities as their nodes are filed: it waits
    // until the copy is filled, whichever way this run ends.
    CNodeDocumentLink* nodes = document.GetObjectRegistry().GetNodeDocument();
    if (nodes != nullptr) nodes->SetGroupCacheFilling(true);
    struct FillingEnd {
        CNodeDocumentLink* nodes;
        ~FillingEnd() {
            if (nodes != nullptr) nodes->SetGroupCacheFilling(false);
        }
    } fillingEnd{nodes};
    document.BuildObjectTree();
    document.PropagateDisabledDown(document.GetRootNode());
    PushFreeWebHandle(handle);
    handle = nullptr;
    if (stopped()) return finish(Outcome::kStopped, "the console closed during the load");

    CKeyHandleLease zqse;
    AcquireKeyHandle(&zqse, "ZQSE", context.server);
    // Without a leased handle each export opens one of its own.
    void* noHandle = reinterpret_cast<void*>(-1);
    FillGroupCache(document, rootIds, zqse.m_pHandle ? zqse.Key() : noHandle);
    if (nodes != nullptr) nodes->SetGroupCacheFilling(false);
    fillingEnd.nodes = nullptr;
    frameSignal.PostHandedTextToFrame(kMsgObjectsFiled, NewTextBlock(kTextObjectsFiled),
                                      HandedTextSlot::kWParam, 80, true);

    const std::list<std::string> servers = deviceServers.Servers();
    {
        // The table serves this loader alone from here to the last lookup.
        std::shared_ptr<void> hold;
        if (context.prepareStatServers) hold = context.prepareStatServers(servers);
        document.WriteClientLog("Finish Monitor Stat Load");
        DealMonitorStates(document, deviceServers);
    }
    document.WriteClientLog("end StatDeal");
    TreeData::SetFlagRecursive(document.GetRootNode());
    if (stopped()) return finish(Outcome::kStopped, "the console closed during the load");

    // The monitor tree hears of the root once it exists: wait on its registration while a
    // frame is coming or there, instead of polling.
    CCommObj* root = nullptr;
    if (document.FindCommObj("1", root) == 0 && root != nullptr) {
        HWND tree = GetViewWindow(kViewCodeMonitorTree);
        while (tree == nullptr && !stopped() &&
               frameSignal.GetState() != CMainFrameSignal::State::kNoneToCome)
            tree = WaitViewWindow(kViewCodeMonitorTree, static_cast<int>(kTreeWaitSlice.count()));
        if (tree != nullptr)
            PostMessage(tree, kMsgTreeRootLoaded, 0, reinterpret_cast<LPARAM>(root));
    }
    document.WriteClientLog("wait over ThreadLoadMonitor");

    while (!stopped() &&
           frameSignal.WaitDecided(kFrameWaitSlice) == CMainFrameSignal::State::kPending)
        document.WriteClientLog("Hq_GetMainWnd not OK");
    if (stopped()) return finish(Outcome::kStopped, "the console closed during the load");
    document.WriteClientLog("Hq_GetMainWnd OK");
    if (frameSignal.Frame() != nullptr) frameSignal.WaitCancelled(kAfterFramePause);

    // A load that fell short says so where "loaded" would stand, and in a box.
    const std::string unread = status.TreeUnreadReason();
    const bool shortOfTree = !unread.empty();
    std::string endText, boxText;
    if (shortOfTree) {
        endText = ServerText(kTextTreeUnread, context.server);
        boxText = ServerText(kTextTreeUnreadHint, context.server);
    } else if (fetched != 1) {
        endText = ServerText(kTextFetchBrokeOff, context.server);
        boxText = ServerText(kTextFetchBrokeOffHint, context.server);
    }
    HandedText doneText(endText.empty() ? NewTextBlock(kTextLoadDone)
                                        : NewHandedText(endText, kTextBlockSize));
    document.WriteClientLog(LoadText(kTextLoadFinished));
    document.m_bObjectsLoaded = 1;
    // Through the signal: a frame whose window is going takes no more texts, so none is left
    // behind in its queue once it has freed what it had.
    if (frameSignal.PostToFrame(kMsgLoadDone, 0, 0)) {
        // A posted text outlives this call: marked as handed over, the frame frees it.
        frameSignal.PostHandedTextToFrame(kMsgLoadStatusText, doneText.release(),
                                          HandedTextSlot::kLParam, kHandedTextMark);
        if (!boxText.empty())
            frameSignal.PostHandedTextToFrame(
                kMsgNoticeText, NewHandedText(boxText, kTextBlockSize), HandedTextSlot::kLParam, 0);
        if (HWND page = GetViewWindow(kViewCodeMonitorStatistics))
            PostMessage(page, kMsgStatisticsLoaded, 0, 0);
    }
    if (shortOfTree) return finish(Outcome::kTreeUnread, unread);
    if (fetched != 1) return finish(Outcome::kFetchFailed, fetchError);
    return finish(Outcome::kLoaded, "");
}

bool StartMonitorLoader(CHqDataDocoment& document) {
    auto control = std::make_shared<MonitorLoaderControl>(document);
    control->silenceWatch = document.GetLoadContext().silenceWatch;
    std::unique_ptr<tarvex::Thread> thread;
    try {
        thread = std::make_unique<tarvex::Thread>([control] { LoadMonitorsThreadProc(*control); });
    } catch (...) {
        document.GetMonitorLoadStatus().Finish(CMonitorLoadStatus::Outcome::kStopped, 0, 0,
                                               "the loader thread could not be made");
        return false;
    }
    document.AdoptThread(std::move(thread), [control, &document] {
        control->stop = true;
        document.GetMainFrameSignal().Cancel();
    });
    return true;
}
