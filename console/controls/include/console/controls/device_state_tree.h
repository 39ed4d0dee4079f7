// CDeviceStateTree: the tree of a device state pop-up (CDevicePopWnd). Items carry their node; a
// device opens into its monitors, a monitor into its latest values and, outside the states 0, 1
// and 5, its two threshold texts. Unloaded items hold one "Loading" placeholder, replaced on the
// first expand. It closes its pop-up when it loses the focus; double-clicking a monitor posts
// 2041 with the node to the pop-up's owner view and hides the pop-up.
//
// The tree's window is a child of the pop-up, which owns it (WM_KILLFOCUS destroys the pop-up
// and with it the tree's window; the object stays with its CDevicePopWnd). User-interface thread.
#pragma once

#include "skin/controls/ds_tree_ctrl.h"

class CDevicePopWnd;
struct TreeData;

class CDeviceStateTree : public CDSTreeCtrl {
public:
    static constexpr const char* kLoadingText = "Loading";
    static constexpr UINT kShowMonitorMessage = 2041;
    static constexpr int kTextFirstThreshold = 32842;
    static constexpr int kTextSecondThreshold = 34265;

    CDeviceStateTree() = default;
    ~CDeviceStateTree() override = default;

    // What an unloaded item shows: its monitors for a device, its values for a monitor.
    void LoadDetails(TreeData* node, Node* item);
    static bool IsPlaceholder(const Node* item);

    CDevicePopWnd* m_pOwner = nullptr;
    // Set once the pop-up is on its way out (focus lost, or its owner closing it): the focus
    // loss of a tree being destroyed destroys nothing more.
    bool m_bClosing = false;

protected:
    void OnLButtonDown(UINT flags, CPoint point);
    void OnLButtonDblClk(UINT flags, CPoint point);
    void OnKillFocus(CWnd* newWindow);
    void OnSize(UINT type, int cx, int cy);
    DECLARE_MESSAGE_MAP()

private:
    void LoadMonitorValues(TreeData* node, Node* item);
    void AddValueItem(Node* item, const char* text, const char* icon);
};
