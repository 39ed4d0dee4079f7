// The document's two walks over the object tree: disabled flags downwards, shown states upwards.
#include <atomic>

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

void CHqDataDocoment::PropagateStateUp(TreeData* node, int* changed,
                                       std::list<TreeData*>& changedNodes) {
    if (node == nullptr) return;
    TreeData* root = GetRootNode();
    for (TreeData* p = node->m_pParent; p != nullptr && p != root; p = p->m_pParent) {
        const int old = p->m_nState.load();
        CCommObj* object = nullptr;
        if (FindCommObj(p->GetId().GetString(), object) != 0 || object == nullptr) return;
        if (IsDisabled(*object)) return;
        int max = kNoState;
        std::list<TreeData*> children;
        TreeData::CopyChildren(p, children);
        if (children.empty()) {
            max = 0;
        } else {
            // Asked at most once per level: whether the group's own disable period is over.
            int periodOver = -1;
            for (const TreeData* child : children) {
                const int s = child->m_nState.load();
                if (s == kDisabledState) {
                    if (max >= kDisabledState) continue;
                    if (periodOver < 0) periodOver = object->GetEndTime() ? 1 : 0;
                    if (periodOver == 0) {
                        max = kDisabledState;
                        break;
                    }
                    continue;
                }
                if (s > max) max = s;
            }
        }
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
