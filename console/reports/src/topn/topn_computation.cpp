/*
 * Ranks monitors for a TopN definition over a time span. SelectMonitors picks the monitors in the
 * definition's scope and has to run first, since ComputeResults walks the ids it leaves in
 * m_monitorIds. For each id ComputeResults fetches the records, from the web service on a single
 * server or else from the device's log database, and condenses them into one result. The results
 * are sorted and kept in m_results, which this class owns until ClearResults or the destructor
 * deletes them.
 */
#include "console/reports/topn/topn_computation.h"

#include <map>
#include <mutex>
#include <utility>

#include "arborstore/arborstore.h"
#include "console/core/hq_base_app.h"
#include "console/core/hq_data_docoment.h"
#include "console/core/tree_data.h"
#include "console/data/comm_obj.h"
#include "console/data/data_host.h"
#include "console/data/db_handle_cache.h"
#include "console/data/key_handle_pool.h"
#include "console/data/key_properties.h"
#include "console/data/plugin_label_cache.h"
#include "console/data/record_queries.h"
#include "console/data/record_reads.h"
#include "console/data/return.h"
#include "console/reports/topn/topn_data.h"

namespace {

std::string SubPlugOf(const std::string& plugin) {
    std::string text;
    void* key = nullptr;
    if (ARB_OpenKey(GetDataHost().GetLocalTreeFile(), key, "PluginData", plugin, 8) == 1)
        ReadTreePropertyString("zqsubplug", text, key);
    // The close runs whether or not the open succeeded; after a failed open the returned text is
    // empty.
    ARB_CloseARBHandle(key);
    return text;
}

// The device's log database server (empty when it has none), read under the data lock.
std::string LogServerOf(CCommObj& device) {
    CDataHost& host = GetDataHost();
    const std::string server = host.GetServerAddress();
    CKeyHandleLease lease;
    // Without a key handle the device's setting cannot be read, so the data server itself is the
    // answer.
    if (AcquireKeyHandle(&lease, "ZQSE", server) != 1) return server;
    std::lock_guard<std::recursive_mutex> lock(host.GetDataLock());
    const std::string name =
        device.GetLogDBServer(server.c_str(), host.GetDataSource(), false, lease.Key()).GetString();
    // A device without a server of its own keeps its records on the data server.
    return name.empty() ? server : name;
}

}  // namespace

// The two ratio texts are loaded once here; ComputeResults compares them with the parameter text
// stored in a definition.
CTopNComputation::CTopNComputation() {
    CDataHost& host = GetDataHost();
    m_strGoodText = host.LoadText(static_cast<int>(CTopNData::kGoodRatioText));
    m_strErrorText = host.LoadText(static_cast<int>(CTopNData::kErrorRatioText));
}

CTopNComputation::~CTopNComputation() { ClearResults(); }

void CTopNComputation::ClearResults() {
    for (TopNResult* result : m_results) delete result;
    m_results.clear();
}

// Also serves the dialog's parameter list. Whatever out held is dropped first, and null entries
// are skipped, so callers may use each element unchecked.
void CTopNComputation::ReadReturns(const std::string& plugin,
                                   std::list<std::unique_ptr<CReturn>>& out) {
    out.clear();
    CDataHost& host = GetDataHost();
    std::list<CReturn*> lent;
    GetPluginReturnList(host.GetPluginLabelCache(), plugin.c_str(), lent, host.GetLocalTreeFile());
    // The plug-in's list keeps its definitions: copies let the page outlive a reload of it.
    for (const CReturn* definition : lent)
        if (definition != nullptr) out.push_back(std::make_unique<CReturn>(*definition));
}

void CTopNComputation::SelectMonitors(const CTopNData& definition) {
    m_monitors.clear();
    m_monitorIds.clear();
    CHqBaseApp* app = CHqBaseApp::PeekInstance();
    if (app == nullptr) return;
    // The two ratio entries name no real plug-in, so they accept monitors of every type in the
    // scope.
    const bool everyType = definition.m_strPluginName == CTopNData::kGoodRadio ||
                           definition.m_strPluginName == CTopNData::kErrorRadio;
    std::vector<std::pair<std::string_view, CCommObj*>> objects;
    app->GetDataDocument().CopyCommObjIds(objects, true);
    std::map<std::string, std::string> subPlugs;
    for (const auto& [id, object] : objects) {
        if (object == nullptr || object->m_nType != 1) continue;
        std::string plugin;
        if (!object->GetPluginName(plugin) || plugin.empty()) continue;
        // SubPlugOf opens the local tree file, so its answer is kept per plug-in, even an empty
        // one: fifty monitors of one plug-in cost one read.
        auto found = subPlugs.find(plugin);
        if (found == subPlugs.end()) found = subPlugs.emplace(plugin, SubPlugOf(plugin)).first;
        const bool matches = everyType || found->second == definition.m_strPluginName ||
                             plugin == definition.m_strPluginName;
        if (!matches) continue;
        for (const std::string& entry : definition.m_scope)
            if (entry == id) {
                m_monitors.push_back(object);
                m_monitorIds.emplace_back(id);
            }
    }
}

void CTopNComputation::ComputeResults(const CTopNData& definition, vorn::TimeFace begin,
                                      vorn::TimeFace end) {
    ClearResults();
    m_nDatabaseOpens = 0;
    CHqBaseApp* app = CHqBaseApp::PeekInstance();
    if (app == nullptr) return;
    CHqDataDocoment& document = app->GetDataDocument();
    CDataHost& host = GetDataHost();
    const bool single = host.IsSingleServer();

    // owned keeps the copies alive for the whole run; returns only lends their addresses to the
    // record readers and to ComputeTopNResult.
    std::list<std::unique_ptr<CReturn>> owned;
    ReadReturns(definition.m_strPluginName, owned);
    std::list<CReturn*> returns;
    for (const auto& definitionOfValue : owned) returns.push_back(definitionOfValue.get());

    TopNMode mode;
    // For kErrorRadio ratio is true and good is false; for an ordinary plug-in value both are
    // false.
    mode.ratio = definition.IsRatio(m_strGoodText, m_strErrorText);
    mode.good = definition.IsGoodRatio(m_strGoodText);
    mode.calType = definition.m_nCalType;
    mode.param = definition.m_strParam;

    CDBHandleCache databases;
    std::vector<TopNResult*> computed;
    for (const std::string& id : m_monitorIds) {
        TreeData* node = nullptr;
        CCommObj* device = nullptr;
        // Both lookups report success with 0. The device is the monitor's parent node, so a
        // monitor without a parent is left out.
        if (document.FindTreeData(id, node) != 0 || node == nullptr || node->m_pParent == nullptr)
            continue;
        if (document.FindCommObj(node->m_pParent->GetId().GetString(), device) != 0 ||
            device == nullptr)
            continue;
        RecordRows records;
        if (single) {
            // The web service reads the records: no log database is needed on this road.
            GetDataRecordThHqU(id, &records, host.GetServerAddress(), host.GetWebPort(), 0, begin,
                               end, &returns);
        } else {
            const std::string server = LogServerOf(*device);
            void** cell = nullptr;
            CCriticalSection* lock = nullptr;
            // Here 0 means not found. The first monitor of a server opens its database and later
            // ones reuse the cell: five monitors on two servers that open give m_nDatabaseOpens 2.
            if (databases.Find(server, cell, lock) == 0) {
                databases.Open(server);
                ++m_nDatabaseOpens;
                if (databases.Find(server, cell, lock) == 0) continue;
            }
            if (cell == nullptr || *cell == reinterpret_cast<void*>(-1)) continue;
            lock->Lock();
            LoadStateDetails(id, &records, host.GetUserId(), server, *cell, &returns, begin, end);
            lock->Unlock();
        }
        std::unique_ptr<TopNResult> result = ComputeTopNResult(id, records, returns, mode);
        // A monitor for which ComputeTopNResult gives nothing is missing from the ranking.
        // Otherwise the raw pointer takes over ownership.
        if (result) computed.push_back(result.release());
    }
    SortTopNResults(computed);
    // m_results was emptied at the top, so this assignment loses no pointers. The definition's
    // m_nCount and m_nSort are not applied here: the list has every monitor that gave a result.
    m_results = std::move(computed);
}
