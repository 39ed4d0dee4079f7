// CHqMonitorInfoView: the device detail page's bottom pane (window 104), a centre view with its
// tabs along the bottom and one tab, the monitor description panel (window 105, made through the
// tab-window table, window text 34239). Choosing tab 0 shows the panel, any other tab hides it;
// the panel covers the pane's body with 20 pixels added to its height. A member of the page,
// never made by name. User-interface thread only.
#pragma once

#include <memory>

#include "console/frame/hq_center_bottom_view.h"

class CHqMonitorInfoView : public CHqCenterBottomView {
    DECLARE_DYNAMIC(CHqMonitorInfoView)
public:
    static constexpr int kPanelCode = 105;
    static constexpr int kPanelTitle = 34239;

    CHqMonitorInfoView();
    ~CHqMonitorInfoView() override;

    void SelectTab(int index) override;
    int GetTabCount() override { return 1; }
    CString GetTabTitle(int index) override;

    // The description panel's window object (null before the pane's window exists).
    CWnd* GetPanel() const { return m_pPanel.get(); }

protected:
    int OnCreate(LPCREATESTRUCT lpCreateStruct);
    void OnSize(UINT nType, int cx, int cy);
    DECLARE_MESSAGE_MAP()

private:
    void LayoutPanel();

    std::unique_ptr<CWnd> m_pPanel;
};
