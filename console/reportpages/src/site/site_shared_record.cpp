/*
 * Makes the document's current data node match the selected tree node, then returns the document's
 * monitor record. The order matters because the record is asked for after the node is set.
 */
#include "console/reportpages/site/site_shared_record.h"

#include <map>

#include "console/core/hq_base_app.h"
#include "console/core/hq_data_docoment.h"
#include "console/core/tree_data.h"
#include "console/data/data_host.h"

CMonitorRecord* SharedSiteRecord() {
    CHqBaseApp* app = CHqBaseApp::GetInstance();
    if (app == nullptr) return nullptr;
    CHqDataDocoment& document = app->GetDataDocument();
    const auto* node = static_cast<const TreeData*>(document.m_pCurrentNode);
    if (node == nullptr) {
        document.m_pCurrentDataNode = nullptr;
    } else {
        // Tree nodes live for the run: their data nodes stay at one address.
        static std::map<const TreeData*, DataNode> nodes;
        // The entry is created on first use and refreshed on each call; map entries do not move,
        // so the document's pointer stays valid.
        DataNode& data = nodes[node];
        data.m_strId = node->GetId().GetString();
        data.m_nKind = node->m_nType;
        data.m_strParentId = node->m_pParent != nullptr ? node->m_pParent->GetId().GetString() : "";
        document.m_pCurrentDataNode = &data;
    }
    return document.GetMonitorRecord();
}
