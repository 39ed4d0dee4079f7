// The document's object tree from its object map: every object is filed below its parent's
// node in one pass, parents first (objects ordered by their depth in the dotted ids), so each
// object is tried once and a parent always before its children.
//
// Siblings go by their position (AddChild); those of equal position keep the order in which
// they are filed, which is ours to choose: groups before devices before monitors, each kind by
// name in natural order (numbers within names compared as numbers: "group 2" before
// "group 10"), then by id.
#include <algorithm>
#include <string>
#include <vector>

#include "console/core/document_load_context.h"
#include "console/core/hq_data_docoment.h"
#include "console/core/tree_data.h"
#include "console/data/comm_obj.h"
#include "console/data/parent_id.h"

namespace {

// Groups (top groups too) first, then devices, then monitors, then anything else.
int KindRank(const CCommObj* object) {
    if (object == nullptr) return 4;
    switch (object->m_nType) {
        case 3:
        case 4:
            return 0;
        case 2:
            return 1;
        case 1:
            return 2;
        default:
            return 3;
    }
}

}  // namespace

int NaturalNameCompare(std::string_view a, std::string_view b) {
    auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    // ASCII letters without case, other bytes as they are (no locale: a sort calls this often).
    auto folded = [](char c) {
        const unsigned char u = static_cast<unsigned char>(c);
        return u >= 'A' && u <= 'Z' ? u + ('a' - 'A') : static_cast<int>(u);
    };
    std::size_t i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        if (isDigit(a[i]) && isDigit(b[j])) {
            // Compare the runs of digits as numbers: without leading zeros, the longer run is
            // the greater number; of equal length, the first differing digit decides.
            std::size_t ai = i, bj = j;
            while (ai < a.size() && a[ai] == '0') ++ai;
            while (bj < b.size() && b[bj] == '0') ++bj;
            std::size_t ae = ai, be = bj;
            while (ae < a.size() && isDigit(a[ae])) ++ae;
            while (be < b.size() && isDigit(b[be])) ++be;
            if (ae - ai != be - bj) return ae - ai < be - bj ? -1 : 1;
            const int digits = a.substr(ai, ae - ai).compare(b.substr(bj, be - bj));
            if (digits != 0) return digits < 0 ? -1 : 1;
            i = ae;
            j = be;
            continue;
        }
        const int la = folded(a[i]), lb = folded(b[j]);
        if (la != lb) return la < lb ? -1 : 1;
        ++i;
        ++j;
    }
    const std::size_t restA = a.size() - i, restB = b.size() - j;
    return restA == restB ? 0 : (restA < restB ? -1 : 1);
}

bool NaturalNameLess(std::string_view a, std::string_view b) {
    return NaturalNameCompare(a, b) < 0;
}

void CHqDataDocoment::BuildObjectTree() {
    // Views of the id table's keys: a large document is walked without a copy of every id.
    std::vector<std::pair<std::string_view, CCommObj*>> objects;
    CopyCommObjIds(objects, false);  // the sort below decides the order, ids last
    // Granted entities whose parent is not loaded hang directly below the root.
    const DocumentLoadContext& context = GetLoadContext();
    if (!context.administrator) {
        for (const std::string& id : context.rootIds) {
            if (id == "1") continue;
            CCommObj* object = nullptr;
            if (FindCommObj(id, object) == 0 && object != nullptr &&
                LookupTreeData(id.c_str()) == nullptr)
                AddTreeNode(id, *object, true);
        }
    }
    // Depths walk the ids as views (no copies, no map): a parent is a prefix of its child.
    std::vector<std::pair<std::size_t, std::size_t>> order;  // depth, index
    order.reserve(objects.size());
    for (std::size_t i = 0; i < objects.size(); ++i)
        order.emplace_back(GetIdDepth(objects[i].first), i);
    // Names are read once: sorting must not take each object's text again and again.
    std::vector<std::string> names(objects.size());
    for (std::size_t i = 0; i < objects.size(); ++i)
        if (objects[i].second != nullptr)
            names[i] = std::string(objects[i].second->m_strName.view());
    std::sort(order.begin(), order.end(), [&](const auto& a, const auto& b) {
        if (a.first != b.first) return a.first < b.first;
        const int ra = KindRank(objects[a.second].second), rb = KindRank(objects[b.second].second);
        if (ra != rb) return ra < rb;
        if (const int byName = NaturalNameCompare(names[a.second], names[b.second]); byName != 0)
            return byName < 0;
        return objects[a.second].first < objects[b.second].first;
    });
    for (const auto& [depth, index] : order) {
        const std::string id(objects[index].first);
        if (LookupTreeData(id.c_str()) != nullptr) continue;  // the root, or a granted entity
        if (objects[index].second != nullptr) AddTreeNode(id, *objects[index].second, false);
    }
}
