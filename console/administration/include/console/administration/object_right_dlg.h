// CObjectRightDlg: the rights pages over one kind of listed object (alerts, Visio views,
// topology maps, business maps). They differ only by their row: template, tab title, right
// category, the object tree's root (key, text, icon), the objects' icon, where the objects come
// from and the group record's map that filters and marks them.
//
// The object tree lists the source's objects under the root (nested ones with their sub-trees);
// unless the parent group is the administrators' group, an object is listed only when the
// parent's map holds rights on it, an ancestor or a descendant (IsKeyRelated), and an object left
// out takes its sub-tree with it. Marking: the whole-rights flag ticks everything; otherwise an
// object with an entry in the edited group's map gets the entry's rights and is ticked (a ticked
// parent passes nothing down). A change in the right tree is final at once: the current object's
// rights become the tree's choice (ChosenRights). Apply only disables itself.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "console/administration/right_page_dlg.h"

// One object a page lists, with the objects below it.
struct RightObject {
    std::string m_strKey;
    std::string m_strText;
    std::vector<RightObject> m_children;
};
using RightObjectSource = std::function<std::vector<RightObject>()>;

struct ObjectRightRow {
    UINT templateId;
    int tabText;
    const char* category;
    const char* rootKey;
    int rootText;
    const char* rootIcon;
    const char* objectIcon;
    std::string_view prefix;
};

class CObjectRightDlg : public CRightPageDlg {
public:
    CObjectRightDlg(const ObjectRightRow& row, RightObjectSource source);

    const ObjectRightRow& Row() const { return m_row; }
    // Where the objects come from (the console's own list unless a caller sets another).
    RightObjectSource m_source;
    RightNode* m_pCategoryRoot = nullptr;

protected:
    void LoadPage() override;
    void OnObjectTreeChanged(UINT treeId) override;
    void OnRightTreeChanged(UINT treeId) override;

    void AddObjects(const std::vector<RightObject>& objects, RightNode* parent,
                    const RightListMap* filter);
    void MarkEdited();

    ObjectRightRow m_row;
};
