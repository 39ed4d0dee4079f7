#include "console/navigation/monitor_tree_sorts.h"

#include <algorithm>
#include <atomic>

#include "console/core/hq_data_docoment.h"
#include "console/core/tree_data.h"
#include "console/data/comm_obj.h"
#include "console/data/plugin_label_cache.h"
#include "skin/controls/ds_tree_ctrl.h"

namespace {

constexpr int kFirst = -1;
constexpr int kSecond = 1;

std::atomic<bool> g_stateLowFirst{true};

const TreeData* NodeOf(void* p) { return static_cast<const TreeData*>(p); }

int ByKind(const TreeData* a, const TreeData* b) {
    if (a->m_nType == b->m_nType) return 0;
    return a->m_nType > b->m_nType ? kFirst : kSecond;
}

CCommObj* ObjectOf(const TreeData* node, const MonitorTreeSortContext* context) {
    if (context == nullptr || context->document == nullptr) return nullptr;
    CCommObj* object = nullptr;
    if (context->document->FindCommObj(node->GetId().str(), object) != 0) return nullptr;
    return object;
}

std::string ReadTypeLabel(const TreeData* node, MonitorTreeSortContext* context) {
    CCommObj* object = ObjectOf(node, context);
    if (object == nullptr) return {};
    const CString type = object->GetDeviceType();
    if (type.IsEmpty()) return {};
    if (context->labels == nullptr) return type.str();
    return CPluginLabelCache::GetPluginLabel(*context->labels, type, context->treeFile).str();
}

const std::string& TypeLabel(const TreeData* node, MonitorTreeSortContext* context) {
    const auto found = context->typeLabels.find(node);
    if (found != context->typeLabels.end()) return found->second;
    return context->typeLabels.emplace(node, ReadTypeLabel(node, context)).first->second;
}

std::string PluginOf(const TreeData* node, const MonitorTreeSortContext* context) {
    std::string plugin;
    if (CCommObj* object = ObjectOf(node, context)) object->GetPluginName(plugin);
    return plugin;
}

std::size_t PositionOf(const TreeData* node, MonitorTreeSortContext* context) {
    const auto& order = context->order;
    if (context->positions.empty())
        for (std::size_t at = order.size(); at-- > 0;) context->positions[order[at]] = at;
    const auto found = context->positions.find(node->GetId().str());
    return found != context->positions.end() ? found->second : order.size();
}

}  // namespace

int CompareByKindAndIndex(void* a, void* b, void*) {
    const TreeData* x = NodeOf(a);
    const TreeData* y = NodeOf(b);
    if (const int kind = ByKind(x, y)) return kind;
    return x->m_nIndex < y->m_nIndex ? kFirst : kSecond;
}

int CompareByName(void* a, void* b, void*) {
    return NodeOf(a)->GetName().str() < NodeOf(b)->GetName().str() ? kFirst : kSecond;
}

int CompareByMonitorPlugin(void* a, void* b, void* context) {
    const TreeData* x = NodeOf(a);
    const TreeData* y = NodeOf(b);
    if (x->m_nType != TreeData::kKindMonitor || y->m_nType != TreeData::kKindMonitor)
        return kSecond;
    const auto* c = static_cast<const MonitorTreeSortContext*>(context);
    return PluginOf(x, c) < PluginOf(y, c) ? kFirst : kSecond;
}

int CompareByKindAndType(void* a, void* b, void* context) {
    const TreeData* x = NodeOf(a);
    const TreeData* y = NodeOf(b);
    if (const int kind = ByKind(x, y)) return kind;
    if (x->m_nType != TreeData::kKindDevice) return kSecond;
    auto* c = static_cast<MonitorTreeSortContext*>(context);
    return TypeLabel(x, c) < TypeLabel(y, c) ? kFirst : kSecond;
}

int CompareByCustomOrder(void* a, void* b, void* context) {
    auto* c = static_cast<MonitorTreeSortContext*>(context);
    return PositionOf(NodeOf(a), c) < PositionOf(NodeOf(b), c) ? kFirst : kSecond;
}

int CompareByState(void* a, void* b, void*) {
    const int x = NodeOf(a)->m_nState.load();
    const int y = NodeOf(b)->m_nState.load();
    const bool first = g_stateLowFirst.load() ? x < y : x > y;
    return first ? kFirst : kSecond;
}

bool FlipStateSortDirection() {
    bool was = g_stateLowFirst.load();
    while (!g_stateLowFirst.compare_exchange_weak(was, !was)) {
    }
    return !was;
}

void SortChildNodes(CDSTreeCtrl& tree, void* item, int (*compare)(void*, void*, void*),
                    MonitorTreeSortContext& context) {
    if (item == nullptr) return;
    tree.SortItems(static_cast<CDSTreeCtrl::Node*>(item), compare, &context);
}
