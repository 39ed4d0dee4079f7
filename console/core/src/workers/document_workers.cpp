#include "console/core/document_workers.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>

#include "console/core/client_queue_listener.h"
#include "console/core/document_caches.h"
#include "console/core/document_load.h"
#include "console/core/document_load_context.h"
#include "console/core/document_states.h"
#include "console/core/hq_base_app.h"
#include "console/core/hq_data_docoment.h"
#include "console/core/monitor_loader.h"
#include "console/core/node_document_maker.h"
#include "console/core/state_change_thread.h"
#include "console/core/user.h"
#include "console/data/web_handle_pool.h"

void FillLoadContext(CHqBaseApp& app, CHqDataDocoment& document) {
    DocumentLoadContext& context = document.GetLoadContext();
    context.server = app.GetServerAddress();
    context.webPort = app.m_nWebPort;
    CUser* user = app.GetCurrentUser();
    context.administrator = user != nullptr && user->IsAdministrator();
    context.rootIds.clear();
    if (user != nullptr) context.rootIds.assign(user->m_rootIds.begin(), user->m_rootIds.end());
    context.wan = app.m_bWan != 0;
    context.synchronization = app.m_bSynchronization != 0 ? 1 : 0;
    FillDocumentLoadCallbacks(document);
}

void FillDocumentLoadCallbacks(CHqDataDocoment& document) {
    DocumentLoadContext& context = document.GetLoadContext();
    CHqDataDocoment* doc = &document;
    context.prepareStatServers = [doc](const std::list<std::string>& servers) {
        return std::shared_ptr<void>(
            std::make_shared<StatTableHold>(doc->PrepareStatServers(servers)));
    };
    context.findStatServerTask = [doc](const std::string& id, const std::string& server, int& raw) {
        return doc->GetStates().FindStatServerTask(id, server, raw);
    };
    // WAN mode reads no queue: the listener refreshes every object's state instead.
    context.wanRefresh = [doc] { doc->RefreshStatesFromLogServers(nullptr); };
}

void StartDocumentWorkers(CHqDataDocoment& document) {
    StartMonitorLoader(document);
    StartStateChangeThread(document);
    StartClientQueueListener(document);
}

int RunDocumentLoad(CHqDataDocoment& document) {
    if (CHqBaseApp* app = CHqBaseApp::PeekInstance()) FillLoadContext(*app, document);
    // The loader's fetch and the objects' commands take their handles from the process's pool.
    InitWebHandlePool();
    if (CountFreeWebHandles() == 0) CreateWebHandles();
    // The node tree is fed while the objects are filed: it is linked first.
    MakeDocumentNodeTree(document);
    document.BeginLoad();
    return TRUE;
}

void InstallDocumentLoad() {
    SetDocumentLoadHook(RunDocumentLoad);
    SetBackgroundLoadHook(StartDocumentWorkers);
}

bool WaitForLoad(CHqDataDocoment& document, bool frameToCome, std::chrono::milliseconds bound) {
    // Without a frame the loader must not wait for one.
    if (!frameToCome) document.GetMainFrameSignal().SetNoneToCome();
    const auto deadline = std::chrono::steady_clock::now() + bound;
    const bool loaded =
        document.GetMonitorLoadStatus().Wait(bound) == CMonitorLoadStatus::Outcome::kLoaded;
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    const bool templates =
        document.WaitTemplatesLoaded(std::max(left, std::chrono::milliseconds(0)));
    return loaded && templates;
}

std::string LoadSummary(CHqDataDocoment& document, double seconds) {
    CMonitorLoadStatus& status = document.GetMonitorLoadStatus();
    char line[512];
    std::snprintf(line, sizeof line,
                  "TarvexEx: loaded %zu objects, %zu nodes, %zu templates in %.2f seconds (%s%s%s)",
                  document.CommObjCount(), document.TreeDataCount(),
                  document.Caches().Templates().Size(), seconds,
                  CMonitorLoadStatus::OutcomeName(status.GetOutcome()),
                  status.Reason().empty() ? "" : ": ", status.Reason().c_str());
    return line;
}
