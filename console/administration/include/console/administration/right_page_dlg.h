// CRightPageDlg: the base of the seven rights pages of the group dialog's sheet. A page is a
// skinned child dialog of 520 x 450 pixels holding an object tree (900), a right tree (901) or
// the trees of its kind, the labels 4013 and 4014 and the Apply button 4118.
//
// The group dialog sets the inputs before it creates the page: the parent group (always given),
// the edited group's map of the page's kind (null for a new group) and the whole-rights flag (the
// edited group is the administrators' group "UG"). The page's own initialisation builds and marks
// its trees; the group dialog reads the result at OK (CollectObjectRights on the object tree). The
// page owns its CommonRight and RightProp records and frees them with itself; it never writes to
// the server.
//
// Apply is disabled when the page opens and enabled by any change in the object tree: an enabled
// Apply tells the group dialog that changes were made and not applied.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "console/administration/right_routines.h"
#include "skin/controls/ds_dialog.h"

class CUserGroup;

class CRightPageDlg : public CDSDialog {
public:
    static constexpr int kPageWidth = 520;
    static constexpr int kPageHeight = 450;
    static constexpr UINT kObjectTreeId = 900;
    static constexpr UINT kRightTreeId = 901;
    static constexpr UINT kObjectLabelId = 4013;
    static constexpr UINT kRightLabelId = 4014;
    static constexpr UINT kApplyId = 4118;
    static constexpr RECT kObjectTreeRect = {20, 35, 300, 400};
    static constexpr RECT kRightTreeRect = {320, 35, 480, 185};
    static constexpr RECT kObjectLabelRect = {20, 12, 100, 32};
    static constexpr RECT kRightLabelRect = {320, 12, 400, 32};
    static constexpr RECT kApplyRect = {360, 345, 440, 370};
    static constexpr const char* kAdministrators = "UG";

    CRightPageDlg(UINT templateId, int tabText);
    ~CRightPageDlg() override;

    BOOL CreatePage(CWnd* parent) { return Create(m_nPageTemplate, parent); }
    UINT PageTemplate() const { return m_nPageTemplate; }
    // The tab title's text id.
    int TabText() const { return m_nTabText; }
    bool IsApplyEnabled() const;
    bool ParentIsAdministrators() const;
    // The parent group's map of that prefix; null without a parent.
    const RightListMap* ParentMap(std::string_view prefix) const;

    // Inputs, set before the page is created.
    CUserGroup* m_pParentGroup = nullptr;
    const RightListMap* m_pGroupRights = nullptr;
    bool m_bWholeRights = false;
    // Shows a refusal to the operator (a notice box unless set).
    std::function<void(const std::string&)> m_notice;

    CDSTreeCtrl m_objectTree;
    CDSTreeCtrl m_rightTree;
    CommonRightList m_records;
    RightPropList m_props;

protected:
    BOOL OnInitDialog() override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnOK() override {}
    void OnCancel() override {}

    // Builds and marks the page's trees (the page is placed and its Apply disabled already).
    virtual void LoadPage() = 0;
    // The current node of the object tree changed or had its box clicked.
    virtual void OnObjectTreeChanged(UINT treeId);
    // The current node of a right tree changed or had its box clicked.
    virtual void OnRightTreeChanged(UINT treeId);
    // Command 4118 (and the page's other apply commands); true when handled.
    virtual bool OnApplyCommand(UINT id);

    void PlaceChild(UINT id, const RECT& rect);
    void CreateTree(CDSTreeCtrl& tree, UINT id, const RECT& rect);
    void EnableApply(bool enable);
    void Notice(const std::string& text);
    // A record the page owns for an object node.
    CommonRight* NewRecord(const std::string& key, std::int32_t kind = 0);
    RightNode* AddObjectNode(CDSTreeCtrl& tree, RightNode* parent, RightNode* previous,
                             const std::string& text, const char* icon, CommonRight* record);
    // Ticks every node of the tree (the administrators' group holds everything).
    static void TickAll(CDSTreeCtrl& tree);

private:
    UINT m_nPageTemplate;
    int m_nTabText;
};
