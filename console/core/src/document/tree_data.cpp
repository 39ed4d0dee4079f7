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

void TreeData::AddChild(TreeData* child, TreeData* parent) {
    if (!child || !parent) return;
    std::lock_guard<CompactMutex> lock(parent->m_csChildren);
    auto& children = parent->m_lstChildren.Get();
    if (children.empty() || child->m_nIndex == kNoPosition) {
        children.push_back(child);
        return;
    }
    auto at = std::find_if(children.begin(), children.end(), [child](const TreeData* sibling) {
        return sibling->m_nIndex > child->m_nIndex;
    });
    children.insert(at, child);
}

void TreeData::CopyChildren(const TreeData* node, std::list<TreeData*>& out) {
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
