// The routines every rights page shares: reading one category of right names from the server's
// "userright" key into a right tree, telling whether a map of object rights concerns an object,
// the sub-group limit (a sub-group never holds more on an object than its parent group), showing
// an object's rights in a right tree and gathering a page's result for the group dialog.
//
// Trees are the skinned check-box trees; a node is "ticked" when its check mark is set in full
// (a partly ticked node is not). Right-tree nodes carry a RightProp, object-tree nodes a
// CommonRight; a node without one is passed over. User-interface thread only.
#pragma once

#include <functional>
#include <list>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "console/administration/common_right.h"
#include "console/administration/right_prop.h"
#include "console/core/right_lists.h"
#include "foundation/values/variable_data.h"
#include "skin/controls/ds_tree_ctrl.h"

using RightNode = tag_DSTreeItem_Node;
using RightPropList = std::vector<std::unique_ptr<RightProp>>;
using CommonRightList = std::vector<std::unique_ptr<CommonRight>>;

// One category of rights as the server keeps it below "userright": the category's display name
// ("value") and its rights (name, display name) in the server's order, "value" and "sort" left out.
struct RightCategory {
    std::string m_strName;
    std::string m_strText;
    std::vector<std::pair<std::string, std::string>> m_rights;
};

// Item look of the pages' trees: text, image and a check box; the trees' style (buttons, lines,
// check boxes).
inline constexpr DWORD kRightItemShow = DSTIS_SHOW_TEXT | DSTIS_SHOW_IMAGE | DSTIS_SHOW_CHECK;
inline constexpr DWORD kRightTreeStyle = 0x103;

// The category read from a key's properties (as SelectKeyPropertys gives them).
RightCategory MakeRightCategory(const std::string& category,
                                const std::list<std::pair<std::string, vorn::VariableData>>& props);
// Reads "userright\<category>" of ZQ_INI on `server` through a pooled key handle; false (the
// Datalane status written to the client log) when no handle is had, the key is missing or its
// properties cannot be read.
bool ReadRightCategory(const std::string& server, const std::string& category, RightCategory& out);
// Inserts the category as a top-level node of `tree` with one child per right (texts through
// `translate`), the node expanded; a RightProp per node goes to `props`. The category's node.
RightNode* InsertRightCategory(CDSTreeCtrl& tree, const RightCategory& category,
                               RightPropList& props,
                               const std::function<std::string(const std::string&)>& translate);
// ReadRightCategory on the console's server and InsertRightCategory with the plug-in label
// cache's translation; null (and nothing inserted) when the category cannot be read.
RightNode* BuildRightTree(const std::string& category, CDSTreeCtrl& tree, RightPropList& props);

// Whether `map` holds rights on the object, on an ancestor of it or on a descendant: both keys
// are compared with a dot appended, so "1.SD.2" and "1.SD.20" stay apart. A null map holds none.
bool IsKeyRelated(std::string_view key, const RightListMap* map);
// Whether the parent's entry for exactly `key` holds `right` or the category's name.
bool ParentHoldsRight(const RightListMap* parentMap, const std::string& key,
                      const std::string& right, const std::string& category);
// Shows the object's rights in the right tree whose category node is `root`: a rights list
// holding the category ticks the whole category, else each right is ticked by whether the list
// names it. A null root does nothing.
void ShowObjectRights(const CommonRight& object, CDSTreeCtrl& tree, RightNode* root);
// What a right tree chooses for one object: the category's name when its node is ticked, else
// the name of the first ticked right in tree order, else nothing.
RightList ChosenRights(RightNode* root);
// Walks the object tree depth first and stores, for every ticked node whose record holds a
// right, a copy of its rights under its key in `target`. Unless `unrestricted`, a node is left
// out unless it is an object of the parent's map or lies below one (keys compared with a dot
// appended, as IsKeyRelated compares them).
void CollectObjectRights(CDSTreeCtrl& objectTree, RightListMap& target,
                         const RightListMap* parentMap, bool unrestricted);

inline bool IsTicked(const RightNode* node) {
    return node != nullptr && (node->dwState & DSTIS_CHECKED) != 0;
}
inline CommonRight* RightOf(const RightNode* node) {
    return node != nullptr ? static_cast<CommonRight*>(node->pData) : nullptr;
}
inline RightProp* PropOf(const RightNode* node) {
    return node != nullptr ? static_cast<RightProp*>(node->pData) : nullptr;
}
// Every node of the tree below (and with) `first` and its next siblings, depth first, pre-order.
void ForEachRightNode(RightNode* first, const std::function<void(RightNode*)>& visit);
