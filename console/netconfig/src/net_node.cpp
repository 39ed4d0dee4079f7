#include "console/netconfig/net_node.h"

#include <cstdlib>

#include "console/core/entity_base.h"
#include "console/core/hq_base_app.h"
#include "console/core/hq_data_docoment.h"
#include "console/data/comm_obj.h"
#include "console/data/key_handle_pool.h"
#include "console/data/key_properties.h"
#include "console/data/ver_node.h"
#include "datalane/datalane.h"

namespace {

constexpr const char kNetConfigMonitorSuffix[] = ".SubMonitor.NetDevConfMgr";

// The icon key the server's template of `base` names, "COMMON" when it names none.
std::string ServerTemplateIcon(const std::string& base) {
    CHqBaseApp* app = CHqBaseApp::PeekInstance();
    if (app == nullptr) return "COMMON";
    CKeyHandleLease lease;
    if (AcquireKeyHandle(&lease, "EntityTemplate", app->GetServerAddress()) != 1) return "COMMON";
    void*& key = lease.Key();
    if (ReopenSubKey(key, base, 8) != 1) return "COMMON";
    return GetKeyPropertyString("zqIcon", "COMMON", key);
}

}  // namespace

CNetNode::CNetNode() = default;

CNetNode::~CNetNode() {
    for (CNetNode* child : m_children) delete child;
}

std::string CNetNode::GetLabel() const {
    std::lock_guard<std::mutex> guard(m_labelLock);
    return m_strLabel;
}

void CNetNode::SetLabel(const std::string& label) {
    std::lock_guard<std::mutex> guard(m_labelLock);
    m_strLabel = label;
}

const char* CNetNode::StateColour(int state) {
    switch (state) {
        case 1:
            return "GREEN";
        case 2:
            return "YELLOW";
        case 3:
            return "RED";
        case 5:
            return "GRAY";
        default:
            return "WHITE";
    }
}

std::string CNetNode::GetIconBaseName() const {
    switch (m_nKind) {
        case kKindRoot:
        case kKindGroup:
            return "Group";
        case kKindVersion:
            return "Monitor";
        case kKindDevice:
            break;
        default:
            return {};
    }
    if (m_pObject == nullptr) return {};
    std::string text;
    if (m_pObject->GetPropValueText("_snmpdevicetype", text)) {
        char* end = nullptr;
        const long type = std::strtol(text.c_str(), &end, 10);
        if (end != text.c_str() && *end == '\0') {
            if (type == 0 || type == 2) return "Switch";
            if (type == 3) return "SwtichRouter";
            if (type == 4) return "Router";
        }
    }
    return m_pObject->GetDeviceType().GetString();
}

std::string CNetNode::GetIconName() {
    if (m_pObject == nullptr && m_nKind != kKindVersion) return "COMMON_S_WHITE";
    if (m_nKind == kKindRoot) m_nState.store(1);
    const std::string base = GetIconBaseName();
    std::string icon;
    CHqBaseApp* app = CHqBaseApp::PeekInstance();
    CEntityBase* entity =
        app != nullptr && !base.empty() ? app->GetDataDocument().GetEntityTemplate(base) : nullptr;
    if (entity != nullptr && !entity->m_strIcon.IsEmpty())
        icon = entity->m_strIcon.GetString();
    else
        icon = ServerTemplateIcon(base);
    return icon + "_S_" + StateColour(m_nState.load());
}

void CNetNode::AddChild(CNetNode* parent, CNetNode* child) {
    if (parent == nullptr || child == nullptr) return;
    std::lock_guard<std::mutex> guard(parent->m_lock);
    auto& children = parent->m_children;
    auto place = children.end();
    if (!children.empty() && child->m_nOrder != kNoOrder) {
        // The children stay sorted by order (those without one last), so the first entry of a
        // greater order is the first such sibling in the list.
        auto greater = parent->m_byOrder.upper_bound(child->m_nOrder);
        if (greater != parent->m_byOrder.end()) place = greater->second;
    }
    auto at = children.insert(place, child);
    parent->m_byOrder.emplace(child->m_nOrder, at);
}

void CNetNode::RemoveChild(CNetNode* parent, CNetNode* child) {
    if (parent == nullptr) return;
    std::lock_guard<std::mutex> guard(parent->m_lock);
    if (parent->m_children.empty()) return;
    for (auto it = parent->m_byOrder.begin(); it != parent->m_byOrder.end();) {
        if (*it->second == child) {
            parent->m_children.erase(it->second);
            it = parent->m_byOrder.erase(it);
        } else {
            ++it;
        }
    }
}

std::vector<CNetNode*> CNetNode::CopyChildren() const {
    std::lock_guard<std::mutex> guard(m_lock);
    return {m_children.begin(), m_children.end()};
}

std::size_t CNetNode::ChildCount() const {
    std::lock_guard<std::mutex> guard(m_lock);
    return m_children.size();
}

void CNetNode::CollectIds(std::list<std::string>& out, int kind, const CNetNode* from) const {
    if (from == nullptr) from = this;
    if (kind == kKindVersion && from->m_nKind == kKindDevice) {
        out.push_back(from->m_strId + kNetConfigMonitorSuffix);
        return;
    }
    if (from->m_nKind == kind) {
        out.push_back(from->m_strId);
        return;
    }
    if (from->m_nKind < kind) {
        for (CNetNode* child : from->CopyChildren()) from->CollectIds(out, kind, child);
    }
}
