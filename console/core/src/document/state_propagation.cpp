// The document's two walks over the object tree: disabled flags downwards, shown states upwards.
#include <atomic>
#include <vector>

#include "console/core/hq_data_docoment.h"
#include "console/core/tree_data.h"
#include "console/data/comm_obj.h"
#include "rollup/rollup.h"

namespace {

constexpr int kDisabledState = 5;
constexpr int kNoState = -1;

// The own or the inherited disabled mark (workers write them while windows read them).
bool IsDisabled(CCommObj& object) {
    return std::atomic_ref<int>(object.m_nDisabled).load() != 0 ||
           std::atomic_ref<int>(object.m_nDeviceDisabled).load() != 0;
}

int ShownState(int status) { return ZqSrcDataToShowStat(status, 0); }

// The node shows its plain name again; both timed-disable marks are cleared.
void ClearTimedDisable(TreeData* node, CCommObj* object) { TreeData::ResetName(node, object); }

}  // namespace

void CHqDataDocoment::PropagateDisabledDown(TreeData* node) {
    if (node == nullptr) return;
    CCommObj* object = nullptr;
    if (FindCommObj(node->GetId().GetString(), object) != 0 || object == nullptr) return;
    std::list<TreeData*> children;
    TreeData::CopyChildren(node, children);
    for (TreeData* child : children) {
        const int inherited = IsDisabled(*object) ? 1 : 0;
        CCommObj* childObject = nullptr;
        if (FindCommObj(child->GetId().GetString(), childObject) != 0 || childObject == nullptr)
            continue;
        std::atomic_ref<int>(childObject->m_nDeviceDisabled).store(inherited);
        if (inherited == 1 || std::atomic_ref<int>(childObject->m_nDisabled).load() != 0)
            std::atomic_ref<int>(childObject->m_nState).store(kDisabledState);
        child->m_nState = ShownState(std::atomic_ref<int>(childObject->m_nState).load());
        PropagateDisabledDown(child);
    }
}

namespace {

// The shown state a group or device takes from its children, in their order: the highest of
// them, where a child's 5 counts only while the node's own disable period lasts (and then ends
// the walk); -1 when every child shows 5 outside it. The period is asked at most once.
template <class PeriodOver>
int RollUpInOrder(const std::vector<TreeData*>& children, PeriodOver periodOver) {
    int max = kNoState;
    int over = -1;
    for (const TreeData* child : children) {
        const int s = child->m_nState.load();
        if (s == kDisabledState) {
            if (max >= kDisabledState) continue;
            if (over < 0) over = periodOver() ? 1 : 0;
            if (over == 0) return kDisabledState;
            continue;
        }
        if (s > max) max = s;
    }
    return max;
}

// The same from the node's counts of its children's states, which give the same answer while
// every child shows -1 to 5 (no value above 5 can come before a 5 and hide it). Without the
// period: 5 only counts when `hasDisabled` and the period lasts, which the caller asks. kUnknown
// when the counts cannot answer; `children` then holds a copy to walk in order.
constexpr int kUnknown = -2;

int RollUpFromCounts(TreeData* node, bool* any, std::vector<TreeData*>& children,
                     bool* hasDisabled) {
    std::lock_guard<CompactMutex> lock(node->m_csChildren);
    TreeChildList* list = node->m_lstChildren.Peek();
    *any = list != nullptr && !list->empty();
    if (!*any) return 0;
    if (!list->states.Matches(list->size())) {
        // Changed past the counts: counted afresh from the children.
        list->states.Clear();
        for (TreeData* child : *list) {
            list->states.Add(child->m_nState.load());
            child->m_nCounted = 1;
        }
    }
    if (list->states.HasOtherStates()) {
        children.assign(list->begin(), list->end());
        return kUnknown;
    }
    *hasDisabled = list->states.Has(kDisabledState);
    return list->states.HighestBelow(kDisabledState);
}

}  // namespace

void CHqDataDocoment::PropagateStateUp(TreeData* node, int* changed,
                                       std::list<TreeData*>& changedNodes) {
    if (node == nullptr) return;
    TreeData* root = GetRootNode();
    std::vector<TreeData*> children;
    for (TreeData* p = node->m_pParent; p != nullptr && p != root; p = p->m_pParent) {
        const int old = p->m_nState.load();
        CCommObj* object = nullptr;
        if (FindCommObj(p->GetId().GetString(), object) != 0 || object == nullptr) return;
        if (IsDisabled(*object)) return;
        bool any = false;
        bool hasDisabled = false;
        children.clear();
        int max = RollUpFromCounts(p, &any, children, &hasDisabled);
        // The period is asked outside the children lock: it may ask the server for its clock.
        if (max == kUnknown)
            max = RollUpInOrder(children, [object] { return object->GetEndTime(); });
        else if (any && hasDisabled && !object->GetEndTime())
            max = kDisabledState;
        if (max == old) return;
        if (p->m_nType == TreeData::kKindDevice && (old == kDisabledState || old == kNoState) &&
            ShownState(std::atomic_ref<int>(object->m_nState).load()) != kDisabledState &&
            p->m_bTimedName.load() != 0 && object->GetEndTime())
            ClearTimedDisable(p, object);
        p->m_nState = max;
        changedNodes.push_back(p);
        if (changed != nullptr) *changed = 1;
    }
}
