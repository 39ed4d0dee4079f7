// HqGuideView: the console's home page (centre page 117). A skinned welcome column, 619 pixels
// wide and centred in the page, with a title, two explanatory lines, two large action buttons
// (add a device under the current tree node, set up alerting for it), two small buttons opening
// help pages, a check box that keeps the page from opening at start-up, and a close button that
// returns to the main-menu item and left tab the operator came from.
//
// The page has the base's title strip but no tabs, no history buttons and no command bar. The
// action buttons follow the current user's rights on the current node each time the page is
// shown (ReapplyTab); a click is checked again before anything is sent. The check box shows the
// application's show-home-page flag at every paint (ticked = do not show), and an OEM console
// never shows the page at start-up, so its box is always ticked.
//
// What the page asks of other windows goes through the view bus by window code and is sent
// synchronously: message 2175 to the monitored-objects pane (code 6) runs its add-device dialogs;
// 2026 and 2045 to the alert settings page (code 52) choose its group and run its add dialog.
// The first alert group comes from the source that the alert settings area installs
// (SetGuideAlertGroupSource); without one the page has no group to hand over.
//
// User-interface thread only.
#pragma once

#include "console/frame/composed_background.h"
#include "console/frame/hq_center_child_view.h"
#include "skin/controls/ds_button.h"

class CHqDataDocoment;

class HqGuideView : public CHqCenterChildView {
    DECLARE_DYNAMIC(HqGuideView)
public:
    // Command ids of the page's controls.
    static constexpr UINT kStartupCheckId = 1027;
    static constexpr UINT kCloseId = 1028;
    static constexpr UINT kAddDeviceId = 1029;
    static constexpr UINT kAlertId = 1030;
    static constexpr UINT kAgentHelpId = 1032;
    static constexpr UINT kAlertHelpId = 1033;
    // The welcome column.
    static constexpr int kColumnWidth = 619;
    // Messages to other windows, and their window codes.
    static constexpr UINT kAddDeviceMessage = 2175;
    static constexpr UINT kSetAlertGroupMessage = 2026;
    static constexpr UINT kPageCommandMessage = 2045;
    static constexpr WPARAM kAlertAddCommand = 258;
    // The main-menu item of the alert settings.
    static constexpr int kAlertMenuItem = 2;

    HqGuideView();
    ~HqGuideView() override;

    // Enables the add-device button when the user may operate on the current node and the alert
    // button when the user may operate on its alert settings; both disabled without a node.
    void ReapplyTab() override;
    void DrawBackBuffer(CDC* dc) override;

    // x of the column's left edge: (body width - 619) / 2, 0 when that is not positive.
    int ColumnLeft();

    CDSButton& StartupCheck() { return m_btnStartup; }
    CDSButton& CloseButton() { return m_btnClose; }
    CDSButton& AddDeviceButton() { return m_btnAddDevice; }
    CDSButton& AlertButton() { return m_btnAlert; }
    CDSButton& AgentHelpButton() { return m_btnAgentHelp; }
    CDSButton& AlertHelpButton() { return m_btnAlertHelp; }
    // The page's background under the title strip, kept between paints.
    const ComposedBackground& Background() const { return m_background; }

protected:
    int OnCreate(LPCREATESTRUCT lpCreateStruct);
    void OnSize(UINT nType, int cx, int cy);
    BOOL OnEraseBkgnd(CDC* pDC);
    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnStartupCheck();
    void OnClosePage();
    void OnAddDevice();
    void OnSetUpAlerts();
    void OnAgentHelp();
    void OnAlertHelp();
    DECLARE_MESSAGE_MAP()

    void LayoutButtons();
    // Hides the page and returns to the main-menu item and tab the operator left.
    void LeaveForRememberedPage();

    CDSButton m_btnStartup;
    CDSButton m_btnClose;
    CDSButton m_btnAddDevice;
    CDSButton m_btnAlert;
    CDSButton m_btnAgentHelp;
    CDSButton m_btnAlertHelp;
    ComposedBackground m_background{"HOMEPAGE_BACK", 0xFFFFFFFF, "HOMEPAGE_BACK"};
};

// The first alert group of the document's alert collection (in its iteration order), null when
// it holds none. Installed by the area owning the alert settings; null removes it.
using GuideAlertGroupSource = void* (*)(CHqDataDocoment& document);
void SetGuideAlertGroupSource(GuideAlertGroupSource source);
GuideAlertGroupSource GetGuideAlertGroupSource();
