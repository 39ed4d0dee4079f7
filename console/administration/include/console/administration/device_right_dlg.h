// CDeviceRightDlg: the rights page over monitored groups and devices (template 4117, tab title
// 33416), stored under "Scope_" of the group record. The object tree is the document's tree of
// objects without its monitors; a sub-group of another group than "UG" sees only the objects on
// which its parent holds rights, their ancestors and their descendants. Two right trees: group
// rights (901, category "group") and device rights (902, category "device").
//
// Marking: an object with an entry in the edited group's map gets the entry's rights as its
// rights and its pending rights; an object without one under a ticked parent inherits: it gets
// the parent's rights as pending rights only, so nothing is stored for it unless Apply is
// pressed. A choice in a right tree becomes the current object's pending rights (the category
// when its node is ticked, else the first ticked right). Apply (4118; the hidden 4001 does the
// same after disabling both buttons) turns the pending rights of every ticked object into its
// rights, keeping only what the parent group holds on exactly that object (unless the parent is
// "UG"); unticked objects keep theirs.
#pragma once

#include <cstdint>

#include "console/administration/right_page_dlg.h"

struct TreeData;

class CDeviceRightDlg : public CRightPageDlg {
public:
    static constexpr UINT kTemplate = 4117;
    static constexpr int kTabText = 33416;
    static constexpr UINT kDeviceTreeId = 902;
    static constexpr UINT kSecondApplyId = 4001;
    static constexpr RECT kDeviceTreeRect = {320, 190, 480, 340};
    static constexpr RECT kSecondApplyRect = {360, 375, 440, 400};
    static constexpr const char* kGroupCategory = "group";
    static constexpr const char* kDeviceCategory = "device";
    static constexpr const char* kDisabledBack = "RGBA(180,180,180,255)";
    static constexpr std::int32_t kKindDevice = 2;
    static constexpr std::int32_t kKindGroup = 3;
    static constexpr std::int32_t kKindTop = 4;

    CDeviceRightDlg();

    // The top node of the objects listed (the document's root node unless set).
    TreeData* m_pTopNode = nullptr;
    CDSTreeCtrl m_deviceTree;
    RightNode* m_pGroupRoot = nullptr;
    RightNode* m_pDeviceRoot = nullptr;

    // Shows the object's rights in the right trees and enables them by its kind.
    void ShowDeviceRights(const CommonRight& object);
    // The current object's pending rights from the right tree of its kind.
    void SetPendingRights();
    void ApplyRights();

protected:
    void LoadPage() override;
    void OnObjectTreeChanged(UINT treeId) override;
    void OnRightTreeChanged(UINT treeId) override;
    bool OnApplyCommand(UINT id) override;

private:
    void AddChildren(TreeData* data, RightNode* parent);
    void MarkEdited();
    bool AnyTickedGroup();
    void EnableRightTree(CDSTreeCtrl& tree, bool enable);
    std::string m_strBackKey;
};
