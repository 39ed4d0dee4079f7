#include "console/controls/tree_find_search.h"

#include <algorithm>
#include <mutex>

#include "console/core/hq_data_docoment.h"
#include "console/core/tree_data.h"
#include "console/data/comm_obj.h"

namespace {

// A copy of the node's children as they are now (the loader may insert meanwhile).
std::vector<TreeData*> ChildrenNow(const TreeData* node) {
    std::lock_guard<CompactMutex> lock(node->m_csChildren);
    const auto view = node->m_lstChildren.View();
    return std::vector<TreeData*>(view.begin(), view.end());
}

// The children of `node`'s parent after `node`, in order.
std::vector<TreeData*> LaterSiblings(const TreeData* node) {
    std::vector<TreeData*> siblings = ChildrenNow(node->m_pParent);
    auto at = std::find(siblings.begin(), siblings.end(), node);
    if (at == siblings.end()) return {};
    return std::vector<TreeData*>(at + 1, siblings.end());
}

char LowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool ContainsText(std::string haystack, std::string needle, bool matchCase) {
    if (!matchCase) {
        std::transform(haystack.begin(), haystack.end(), haystack.begin(), LowerAscii);
        std::transform(needle.begin(), needle.end(), needle.begin(), LowerAscii);
    }
    return haystack.find(needle) != std::string::npos;
}

}  // namespace

void CTreeFindSearch::SetQuery(const std::string& text, int mode, int matchCase) {
    if (text != m_strText) {
        m_pStart = m_pHome;
        m_pCurrent = nullptr;
    }
    m_strText = text;
    m_nMode = mode == 1 ? 1 : 0;
    m_nMatchCase = matchCase != 0 ? 1 : 0;
}

void CTreeFindSearch::SetStartNode(TreeData* node, bool shown) {
    m_pStart = node;
    m_pHome = node;
    if (!shown) return;
    m_pCurrent = nullptr;
    auto entry = m_cache.find(m_strText);
    if (entry != m_cache.end()) {
        entry->second->hits.clear();
        entry->second->complete = 0;
    }
}

void CTreeFindSearch::Reset() {
    m_pCurrent = nullptr;
    m_pStart = nullptr;
}

const FindCacheEntry* CTreeFindSearch::FindEntry(const std::string& text) const {
    auto entry = m_cache.find(text);
    return entry != m_cache.end() ? entry->second.get() : nullptr;
}

bool CTreeFindSearch::Matches(TreeData* node) const {
    if (node == nullptr || m_strText.empty()) return false;
    const bool matchCase = m_nMatchCase != 0;
    if (ContainsText(node->GetName().str(), m_strText, matchCase)) return true;
    if (m_nMode != 1 || m_pDocument == nullptr) return false;
    CCommObj* object = nullptr;
    if (m_pDocument->FindCommObj(node->GetId().str(), object) != 0 || object == nullptr)
        return false;
    CString source;
    PropertyValue address;
    if (!object->GetProp("_target_ip", source, address)) return false;
    return ContainsText(address.m_strValue, m_strText, matchCase);
}

TreeData* CTreeFindSearch::SearchSubtree(TreeData* node) {
    if (node == nullptr || Stopping()) return nullptr;
    if (Matches(node)) return node;
    if (node->m_nType == TreeData::kKindMonitor) return nullptr;
    for (TreeData* child : ChildrenNow(node))
        if (TreeData* found = SearchSubtree(child)) return found;
    // The parent's later children, once per parent and press.
    TreeData* parent = node->m_pParent;
    if (parent != nullptr && m_visited.insert(parent).second) {
        for (TreeData* sibling : LaterSiblings(node))
            if (TreeData* found = SearchSubtree(sibling)) return found;
    }
    return nullptr;
}

TreeData* CTreeFindSearch::SearchAfter(TreeData* node) {
    for (; node != nullptr && node->m_pParent != nullptr && !Stopping(); node = node->m_pParent) {
        for (TreeData* sibling : LaterSiblings(node))
            if (TreeData* found = SearchSubtree(sibling)) return found;
    }
    return nullptr;
}

TreeData* CTreeFindSearch::SearchFrom(TreeData* start, TreeData* current, bool& started) {
    if (start == nullptr) return nullptr;
    if (current == nullptr) started = true;
    if (start == current) {
        started = true;
        return nullptr;
    }
    if (!started) return nullptr;
    if (TreeData* found = SearchSubtree(start)) return found;
    return SearchAfter(start);
}

TreeData* CTreeFindSearch::NextInPreOrder(TreeData* node) {
    if (node == nullptr) return nullptr;
    if (node->m_nType != TreeData::kKindMonitor) {
        const std::vector<TreeData*> children = ChildrenNow(node);
        if (!children.empty()) return children.front();
    }
    for (TreeData* at = node; at != nullptr && at->m_pParent != nullptr; at = at->m_pParent) {
        const std::vector<TreeData*> later = LaterSiblings(at);
        if (!later.empty()) return later.front();
    }
    return nullptr;
}

TreeData* CTreeFindSearch::FindNext(bool* stopped) {
    if (stopped != nullptr) *stopped = false;
    m_visited.clear();
    std::unique_ptr<FindCacheEntry>& slot = m_cache[m_strText];
    if (!slot) {
        slot = std::make_unique<FindCacheEntry>();
        slot->text = m_strText;
        slot->mode = m_nMode;
        slot->matchCase = m_nMatchCase;
    }
    FindCacheEntry& entry = *slot;
    if (entry.mode != m_nMode || entry.matchCase != m_nMatchCase) {
        entry.hits.clear();
        entry.mode = m_nMode;
        entry.matchCase = m_nMatchCase;
        entry.complete = 0;
    }
    TreeData* result = nullptr;
    if (entry.complete != 0) {
        // Walked through: step round the hits.
        if (entry.hits.size() == 1) {
            result = entry.hits.front();
        } else if (!entry.hits.empty()) {
            auto at = std::find(entry.hits.begin(), entry.hits.end(), m_pCurrent);
            std::size_t index = at == entry.hits.end() ? 0 : at - entry.hits.begin();
            result = entry.hits[(index + 1) % entry.hits.size()];
        }
        return result;
    }
    bool started = false;
    TreeData* const shown = m_pCurrent;
    if (m_pCurrent == nullptr) {
        result = SearchFrom(m_pStart, nullptr, started);
    } else if (TreeData* next = NextInPreOrder(m_pCurrent)) {
        m_pCurrent = next;
        result = SearchFrom(next, nullptr, started);
    }
    // Nothing after the start: once round from the top, when this press walked at all.
    if (result == nullptr) result = SearchFrom(m_pRoot, m_pCurrent, started);
    if (Stopping()) {
        // As if the press had not been made.
        m_pCurrent = shown;
        if (stopped != nullptr) *stopped = true;
        return nullptr;
    }
    if (result == nullptr) {
        entry.complete = 1;
        if (!entry.hits.empty()) result = entry.hits.front();
    } else if (std::find(entry.hits.begin(), entry.hits.end(), result) != entry.hits.end()) {
        entry.complete = 1;
    } else {
        entry.hits.push_back(result);
    }
    return result;
}
