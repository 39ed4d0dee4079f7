/*
 * Answers the polling export's questions from the console's data document: which servers there
 * are, their addresses, a node's state and a field's latest value. The document's lookups report
 * success as 0, and each result pointer is checked as well. Servers missing from the document's
 * tree are still served from the polling list. LatestFieldValue does the most work: it goes from
 * the monitor to its parent device, asks that for a log server and then reads in one of two ways.
 */
#include "console/reports/definitions/document_polling_source.h"

#include <list>
#include <memory>

#include "console/core/app_data_lock.h"
#include "console/core/hq_data_docoment.h"
#include "console/core/polling_servers.h"
#include "console/core/tree_data.h"
#include "console/data/comm_obj.h"
#include "console/data/data_host.h"
#include "console/data/plugin_label_cache.h"
#include "console/data/record_reads.h"
#include "console/data/return.h"

// Climbs to the root, putting each name in front, with a colon after every part:
// "Root:Group:Server:". A null node gives an empty path.
std::string DocumentPollingSource::NodePath(const TreeData* node) {
    std::string path;
    for (; node != nullptr; node = node->m_pParent)
        path = std::string(node->GetName().GetString()) + ":" + path;
    return path;
}

// A server found in the tree takes the node's name and path; one without a node takes its own
// label and an empty path. The key is the server's own name in both cases, which is what
// TargetAddress is later given.
std::vector<CDMData> DocumentPollingSource::PollingEntries() {
    std::vector<CDMData> entries;
    PollingServerList* servers = m_document.GetPollingServers();
    if (servers == nullptr) return entries;
    for (const auto& server : *servers) {
        if (!server) continue;
        TreeData* node = nullptr;
        if (m_document.FindTreeData(server->m_strName, node) == 0 && node != nullptr)
            entries.emplace_back(node->GetName().GetString(), NodePath(node), server->m_strName);
        else
            entries.emplace_back(server->m_strLabel, std::string(), server->m_strName);
    }
    return entries;
}

int DocumentPollingSource::TargetAddress(const std::string& key, std::string& address) {
    CCommObj* object = nullptr;
    if (m_document.FindCommObj(key, object) == 0 && object != nullptr) {
        // Fetched before the address is read, so that the address comes from the refreshed object.
        if (object->m_nType == TreeData::kKindDevice) m_document.FetchDynamicData(key, FALSE);
        address = object->GetTargetIp().GetString();
        return 0;
    }
    if (PollingServerList* servers = m_document.GetPollingServers()) {
        for (const auto& server : *servers) {
            if (server && server->m_strName == key) {
                address = server->m_strAddress;
                return 0;
            }
        }
    }
    // Neither the document nor the polling list knows the key.
    return 1;
}

// False leaves `state` as the caller set it.
bool DocumentPollingSource::NodeState(const std::string& id, int& state) {
    TreeData* node = nullptr;
    if (m_document.FindTreeData(id, node) != 0 || node == nullptr) return false;
    state = node->m_nState;
    return true;
}

// Returns 0 for an answer, 1 when the monitor, its parent device or a field it must list is not
// found, and 5 when no log server is known.
int DocumentPollingSource::LatestFieldValue(const std::string& id, const std::string& field,
                                            std::string& value, std::string& unit) {
    CCommObj* monitor = nullptr;
    TreeData* node = nullptr;
    CCommObj* device = nullptr;
    // The tree node is needed only for its parent, whose id leads to the device.
    if (m_document.FindCommObj(id, monitor) != 0 || monitor == nullptr ||
        m_document.FindTreeData(id, node) != 0 || node == nullptr || node->m_pParent == nullptr ||
        m_document.FindCommObj(node->m_pParent->GetId().GetString(), device) != 0 ||
        device == nullptr)
        return 1;
    const std::string server = m_host.GetServerAddress();
    std::string logServer;
    {
        // The lock covers this one call and is released at the brace, so it is not held during the
        // reads that follow.
        CAppDataLock lock;
        logServer = device
                        ->GetLogDBServer(server.c_str(), m_host.GetDataSource(), false,
                                         m_host.GetEntityRootKey())
                        .GetString();
    }
    if (monitor->GetMonitorWayFromTree(m_host.GetLocalTreeFile()) == 1) {
        // These outputs are borrowed and not deleted here, unlike those in `fresh` below.
        std::list<CReturn*> lent;
        GetMonitorReturnList(*monitor, m_host.GetPluginLabelCache(), lent,
                             m_host.GetLocalTreeFile());
        for (const CReturn* output : lent) {
            if (output == nullptr || field != output->m_strName.GetString()) continue;
            unit = output->m_strUnit.GetString();
            value = monitor->GetLatestValueText(field.c_str(), server.c_str(), m_host.GetWebPort())
                        .GetString();
            return 0;
        }
        return 1;
    }
    const bool single = m_host.IsSingleServer();
    // A single-server setup reads through the server itself and can do without a log server.
    if (logServer.empty() && !single) return 5;
    std::list<CReturn*> fresh;
    if (single)
        LoadRecentMonitorDataThHqU(server, id, &fresh, m_host.GetWebPort());
    else
        LoadRecentMonitorData(logServer, id, &fresh);
    std::vector<std::unique_ptr<CReturn>> owned;
    // The loaded outputs belong to this function from here on and are freed when it returns.
    for (CReturn* output : fresh) owned.emplace_back(output);
    for (const auto& output : owned) {
        // A field missing from the outputs leaves the unit untouched; its value is still asked for
        // below, and the call returns 0.
        if (field == output->m_strName.GetString()) unit = output->m_strUnit.GetString();
    }
    value = single ? monitor->GetLatestDataText(field.c_str(), server.c_str(), m_host.GetWebPort())
                         .GetString()
                   : monitor->GetLatestValue(field.c_str(), logServer.c_str()).GetString();
    return 0;
}
