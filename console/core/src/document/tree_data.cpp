#include "console/core/tree_data.h"

#include <algorithm>
#include <string>
#include <vector>

#include "console/core/hq_base_app.h"
#include "console/core/resource_ini.h"
#include "console/core/timed_name.h"
#include "console/data/comm_obj.h"
#include "datalane/datalane.h"

CString TreeData::GetName() const {
    CountedText name;
    {
        std::lock_guard<CompactMutex> lock(m_csName);
        name = m_strName;
    }
    return name.ToCString();
}

void TreeData::SetName(CountedText name) {
    std::lock_guard<CompactMutex> lock(m_csName);
    m_strName = std::move(name);
}

CString TreeData::GetPath(const TreeData* node) {
    if (!node) return CString();
    // Walk up once and join from the top; no recursion, so a deep tree cannot exhaust the stack.
    std::vector<const TreeData*> chain;
    for (const TreeData* at = node; at; at = at->m_pParent) chain.push_back(at);
    std::string path;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        if (it != chain.rbegin()) path += '\\';
        path += (*it)->GetName().str();
    }
    return CString(std::move(path));
}

// ---- The counts of the children's states -------------------------------------------------------

void TreeChildStates::Add(int32_t state) {
    ++m_total;
    if (state < kLowest || state > kHighest)
        ++m_other;
    else
        ++m_counts[state - kLowest];
}

void TreeChildStates::Remove(int32_t state) {
    uint32_t& count = state < kLowest || state > kHighest ? m_other : m_counts[state - kLowest];
    if (count == 0 || m_total == 0) {
        m_broken = true;
        return;
    }
    --count;
    --m_total;
}

void TreeChildStates::Clear() { *this = TreeChildStates(); }

bool TreeChildStates::Has(int32_t state) const {
    if (state < kLowest || state > kHighest) return m_other != 0;
    return m_counts[state - kLowest] != 0;
}

int32_t TreeChildStates::HighestBelow(int32_t limit) const {
    for (int32_t state = std::min(limit - 1, kHighest); state >= kLowest; --state)
        if (m_counts[state - kLowest] != 0) return state;
    return kLowest;
}

void TreeStateCell::store(int32_t state) {
    // The cell is the first member of the head, and the head is the node's first base.
    auto& node = static_cast<TreeData&>(*reinterpret_cast<TreeDataHead*>(this));
    TreeData* parent = node.m_pParent;
    if (parent == nullptr) {
        m_value.store(state);
        return;
    }
    std::lock_guard<CompactMutex> lock(parent->m_csChildren);
    const int32_t old = m_value.exchange(state);
    if (node.m_nCounted != 0 && old != state)
        if (TreeChildList* children = parent->m_lstChildren.Peek())
            children->states.Move(old, state);
}

// ---- Children
// ------------------------------------------------------------------------------------

void TreeData::AddChild(TreeData* child, TreeData* parent) {
    if (!child || !parent) return;
    std::lock_guard<CompactMutex> lock(parent->m_csChildren);
    auto& children = parent->m_lstChildren.Get();
    // A child entered twice is counted twice, as the list holds it twice; its writes move one
    // entry, and the roll-up finds the mismatch the first time the counts fall short.
    children.states.Add(child->m_nState.load());
    child->m_nCounted = 1;
    if (children.empty() || child->m_nIndex == kNoPosition) {
        children.push_back(child);
        return;
    }
    auto at = std::find_if(children.begin(), children.end(), [child](const TreeData* sibling) {
        return sibling->m_nIndex > child->m_nIndex;
    });
    children.insert(at, child);
}

void TreeData::RemoveChild(TreeData* child, TreeData* parent) {
    if (!child || !parent) return;
    std::lock_guard<CompactMutex> lock(parent->m_csChildren);
    TreeChildList* children = parent->m_lstChildren.Peek();
    if (children == nullptr) return;
    const auto entries = std::count(children->begin(), children->end(), child);
    if (entries == 0) return;
    children->erase(std::remove(children->begin(), children->end(), child), children->end());
    if (child->m_nCounted != 0)
        for (auto n = entries; n > 0; --n) children->states.Remove(child->m_nState.load());
    child->m_nCounted = 0;
}

void TreeData::CopyChildren(const TreeData* node, std::list<TreeData*>& out) {
    if (!node) return;
    std::lock_guard<CompactMutex> lock(node->m_csChildren);
    const std::vector<TreeData*>& children = node->m_lstChildren.View();
    out.insert(out.end(), children.begin(), children.end());
}

void TreeData::CopyChildren(const TreeData* node, std::vector<TreeData*>& out) {
    if (!node) return;
    std::lock_guard<CompactMutex> lock(node->m_csChildren);
    const std::vector<TreeData*>& children = node->m_lstChildren.View();
    out.insert(out.end(), children.begin(), children.end());
}

void TreeData::SetFlagRecursive(TreeData* node) {
    if (!node) return;
    // Depth first, list order, without recursion.
    std::vector<TreeData*> stack{node};
    while (!stack.empty()) {
        TreeData* at = stack.back();
        stack.pop_back();
        at->m_bLoaded = 1;
        if (at->m_nType == kKindMonitor) continue;
        std::list<TreeData*> children;
        CopyChildren(at, children);
        for (auto it = children.rbegin(); it != children.rend(); ++it) stack.push_back(*it);
    }
}

namespace {

std::mutex g_clockLock;
TreeData::Clock g_clock;

vorn::TimeFace ServerOrLocalNow() {
    CHqBaseApp* app = CHqBaseApp::PeekInstance();
    vorn::TimeFace now;
    if (app != nullptr && !app->GetServerAddress().empty() &&
        GetServerTime(app->GetServerAddress(), now) == 1)
        return now;
    return vorn::TimeFace::GetNowTime();
}

bool ReadTreeText(CCommObj& object, const char* name, std::string& out) {
    PropertyValue value;
    if (!object.GetPropertyValue(name, value)) return false;
    out = value.m_strValue;
    return true;
}

}  // namespace

void TreeData::SetClock(Clock clock) {
    std::lock_guard<std::mutex> lock(g_clockLock);
    g_clock = std::move(clock);
}

vorn::TimeFace TreeData::Now() {
    Clock clock;
    {
        std::lock_guard<std::mutex> lock(g_clockLock);
        clock = g_clock;
    }
    return clock ? clock() : ServerOrLocalNow();
}

void TreeData::UpdateFromObject(CCommObj& object) {
    std::string end, start;
    // Only a window with both times needs the clock and the texts.
    if (!ReadTreeText(object, "zq_endtime", end) || !ReadTreeText(object, "zq_starttime", start)) {
        SetName(object.m_strName);
        return;
    }
    TimedNameTexts texts{LoadText(168), LoadText(32947), LoadText(169)};
    UpdateFromObject(object, Now(), texts);
}

void TreeData::UpdateFromObject(CCommObj& object, const vorn::TimeFace& now,
                                const TimedNameTexts& texts) {
    const CountedText plain = object.m_strName;
    SetName(plain);
    const std::string name = plain.str();
    std::string end, start;
    const bool hasEnd = ReadTreeText(object, "zq_endtime", end);
    const bool hasStart = ReadTreeText(object, "zq_starttime", start);
    std::string timed;
    switch (MakeTimedName(name, hasStart ? &start : nullptr, hasEnd ? &end : nullptr, now, texts,
                          timed)) {
        case TimedNameResult::kNoWindow:
            break;
        case TimedNameResult::kEnded:
            object.m_nTimedDisable = 0;
            break;
        case TimedNameResult::kPending:
            SetName(timed);
            object.m_nTimedDisable = 1;
            m_bTimedName = 1;
            break;
    }
}

void TreeData::ResetName(TreeData* node, CCommObj* object) {
    if (node == nullptr || object == nullptr) return;
    node->SetName(object->m_strName);
    object->m_nTimedDisable = 0;
    node->m_bTimedName = 0;
}
