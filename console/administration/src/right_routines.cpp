#include "console/administration/right_routines.h"

#include <algorithm>

#include "console/data/console_helpers.h"
#include "console/data/data_host.h"
#include "console/data/key_handle_pool.h"
#include "console/data/key_properties.h"
#include "console/data/packed_values.h"
#include "console/data/plugin_label_cache.h"
#include "datalane/datalane.h"

namespace {

constexpr unsigned kRightKeyMode = 8;  // "userright\<category>": a backslash path

bool Holds(const RightList& list, std::string_view name) {
    return std::find(list.begin(), list.end(), name) != list.end();
}

}  // namespace

RightCategory MakeRightCategory(
    const std::string& category,
    const std::list<std::pair<std::string, vorn::VariableData>>& props) {
    RightCategory out;
    out.m_strName = category;
    for (const auto& [name, value] : props) {
        if (name == "value")
            out.m_strText = FormatVariableValue(value);
        else if (name != "sort")
            out.m_rights.emplace_back(name, FormatVariableValue(value));
    }
    return out;
}

bool ReadRightCategory(const std::string& server, const std::string& category, RightCategory& out) {
    CKeyHandleLease lease;
    if (AcquireKeyHandle(&lease, "ZQ_INI", server) != 1) {
        LogDatalaneError(kKeyConnectionFailed);
        return false;
    }
    void*& key = lease.Key();
    const int status = ReopenSubKey(key, "userright\\" + category, kRightKeyMode);
    if (status != 1) {
        LogDatalaneError(static_cast<unsigned>(status));
        return false;
    }
    std::list<std::pair<std::string, vorn::VariableData>> props;
    if (SelectKeyPropertys(key, props) != 1) return false;
    out = MakeRightCategory(category, props);
    return true;
}

RightNode* InsertRightCategory(CDSTreeCtrl& tree, const RightCategory& category,
                               RightPropList& props,
                               const std::function<std::string(const std::string&)>& translate) {
    props.push_back(std::make_unique<RightProp>(category.m_strName));
    const std::string rootText = translate(category.m_strText);
    RightNode* root = tree.InsertItem(rootText.c_str(), nullptr, nullptr, kRightItemShow, 0,
                                      rootText.c_str(), "", 0, 0, props.back().get());
    if (root == nullptr) return nullptr;
    RightNode* previous = nullptr;
    for (const auto& [name, text] : category.m_rights) {
        props.push_back(std::make_unique<RightProp>(name));
        const std::string shown = translate(text);
        previous = tree.InsertItem(shown.c_str(), root, previous, kRightItemShow, 0, shown.c_str(),
                                   "", 0, 0, props.back().get());
    }
    tree.Expand(root, 2);
    return root;
}

RightNode* BuildRightTree(const std::string& category, CDSTreeCtrl& tree, RightPropList& props) {
    RightCategory read;
    if (!ReadRightCategory(GetDataHost().GetServerAddress(), category, read)) return nullptr;
    CPluginLabelCache& labels = GetDataHost().GetPluginLabelCache();
    return InsertRightCategory(tree, read, props, [&labels](const std::string& text) {
        return CPluginLabelCache::TranslateName(labels, text);
    });
}

bool IsKeyRelated(std::string_view key, const RightListMap* map) {
    if (map == nullptr) return false;
    const std::string object = std::string(key) + ".";
    for (const auto& [entry, rights] : *map) {
        const std::string held = entry + ".";
        if (held.starts_with(object) || object.starts_with(held)) return true;
    }
    return false;
}

bool ParentHoldsRight(const RightListMap* parentMap, const std::string& key,
                      const std::string& right, const std::string& category) {
    if (parentMap == nullptr) return false;
    const auto it = parentMap->find(key);
    return it != parentMap->end() && (Holds(it->second, right) || Holds(it->second, category));
}

void ShowObjectRights(const CommonRight& object, CDSTreeCtrl& tree, RightNode* root) {
    const RightProp* category = PropOf(root);
    if (category == nullptr) return;
    if (Holds(object.m_rights, category->m_strName)) {
        tree.SetCheck(root, TRUE);
        return;
    }
    tree.SetCheck(root, FALSE);
    for (RightNode* right = root->pChild; right != nullptr; right = right->pNext) {
        const RightProp* prop = PropOf(right);
        if (prop != nullptr && Holds(object.m_rights, prop->m_strName)) tree.SetCheck(right, TRUE);
    }
}

RightList ChosenRights(RightNode* root) {
    const RightProp* category = PropOf(root);
    if (category == nullptr) return {};
    if (IsTicked(root)) return {category->m_strName};
    RightList chosen;
    ForEachRightNode(root->pChild, [&chosen](RightNode* node) {
        const RightProp* prop = PropOf(node);
        if (chosen.empty() && IsTicked(node) && prop != nullptr) chosen.push_back(prop->m_strName);
    });
    return chosen;
}

void CollectObjectRights(CDSTreeCtrl& objectTree, RightListMap& target,
                         const RightListMap* parentMap, bool unrestricted) {
    ForEachRightNode(objectTree.GetRootItem(), [&](RightNode* node) {
        const CommonRight* object = RightOf(node);
        if (object == nullptr || !IsTicked(node) || object->m_rights.empty()) return;
        if (!unrestricted) {
            // The dot keeps 1.SD.20 from passing as a part of 1.SD.2, as IsKeyRelated does.
            const std::string key = object->m_strKey + ".";
            bool under = false;
            if (parentMap != nullptr)
                for (const auto& [held, rights] : *parentMap)
                    if (key.starts_with(held + ".")) {
                        under = true;
                        break;
                    }
            if (!under) return;
        }
        target.insert_or_assign(object->m_strKey, object->m_rights);
    });
}

void ForEachRightNode(RightNode* first, const std::function<void(RightNode*)>& visit) {
    for (RightNode* node = first; node != nullptr; node = node->pNext) {
        visit(node);
        ForEachRightNode(node->pChild, visit);
    }
}
