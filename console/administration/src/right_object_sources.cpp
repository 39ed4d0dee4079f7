#include "console/administration/right_object_sources.h"

#include <string>

#include "console/administration/logic_map_tree.h"
#include "console/alerts/alert_collection.h"
#include "console/alerts/alert_collection_access.h"
#include "console/alerts/alert_group.h"
#include "console/core/hq_base_app.h"
#include "console/core/hq_data_docoment.h"
#include "console/maps/logic_map.h"
#include "console/maps/logic_topo_tree.h"
#include "console/maps/topo_map_store.h"
#include "console/maps/topo_tree.h"
#include "console/maps/topoly.h"
#include "console/maps/visio_collection.h"

namespace {

CHqDataDocoment* Document() {
    CHqBaseApp* app = CHqBaseApp::PeekInstance();
    return app != nullptr ? &app->GetDataDocument() : nullptr;
}

void AddTopoMaps(const CTopoTree& node, std::vector<RightObject>& out) {
    for (const auto& child : node.m_children) {
        if (child == nullptr || child->m_pMap == nullptr) continue;
        RightObject object{child->m_pMap->m_strId, child->m_pMap->m_strLabel, {}};
        AddTopoMaps(*child, object.m_children);
        out.push_back(std::move(object));
    }
}

void AddLogicMaps(const CLogicTopoTree& node, std::vector<RightObject>& out) {
    for (const auto& child : node.m_children) {
        if (child == nullptr || child->m_pMap == nullptr) continue;
        RightObject object{child->m_pMap->m_strId, child->m_pMap->m_strLabel, {}};
        AddLogicMaps(*child, object.m_children);
        out.push_back(std::move(object));
    }
}

}  // namespace

std::vector<RightObject> AlertRightObjects() {
    std::vector<RightObject> out;
    CHqDataDocoment* document = Document();
    alerts::CAlertCollection* collection =
        document != nullptr ? alerts::GetAlertCollection(*document) : nullptr;
    if (collection == nullptr) return out;
    for (const auto& [id, alert] : collection->GroupMap())
        if (alert != nullptr) out.push_back({std::to_string(id), alert->m_strName, {}});
    return out;
}

std::vector<RightObject> VisioRightObjects() {
    std::vector<RightObject> out;
    CHqDataDocoment* document = Document();
    CVisioCollection* collection =
        document != nullptr ? document->GetDocumentSlot<CVisioCollection>() : nullptr;
    if (collection == nullptr) return out;
    for (const auto& [name, view] : collection->m_topos)
        if (view != nullptr) out.push_back({view->m_strName, view->m_strName, {}});
    return out;
}

std::vector<RightObject> TopoRightObjects() {
    std::vector<RightObject> out;
    CHqDataDocoment* document = Document();
    CTopoTree* root = document != nullptr ? GetDocumentTopoTree(*document) : nullptr;
    if (root != nullptr) AddTopoMaps(*root, out);
    return out;
}

std::vector<RightObject> LogicRightObjects() {
    std::vector<RightObject> out;
    if (const LogicMapTree* tree = GetLogicMapTree()) AddLogicMaps(tree->root, out);
    return out;
}
