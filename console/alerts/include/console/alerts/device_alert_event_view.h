// CDeviceAlertEventView: the device's alert and event lists as the two bottom tabs of one pane
// (CHqCenterBottomView): the alert view (tab 0, text 33056, window code 91) and the event view
// (tab 1, text 34082, window code 92), both over the pane's body. A node selected (2039) reaches
// only the shown tab; the other is marked stale and loads (2039 posted to it) when it is next
// shown. The device page's alert-event tab (CAlertEventLogView) hosts it; created by run-time
// class.
//
// The pane owns both views (made on WM_CREATE, freed with it) and takes their codes out of the
// window table when it goes. User-interface thread only.
#pragma once

#include <memory>

#include "console/alerts/device_log_view.h"
#include "console/frame/hq_center_bottom_view.h"

namespace alerts {

class CDeviceAlertEventView : public CHqCenterBottomView {
    DECLARE_DYNCREATE(CDeviceAlertEventView)
public:
    static constexpr UINT kShowMessage = 2039;
    static constexpr UINT kFirstViewId = 59648;
    static constexpr int kTabTitles[2] = {33056, 34082};

    CDeviceAlertEventView();
    ~CDeviceAlertEventView() override;

    void SelectTab(int index) override;
    int GetTabCount() override { return 2; }
    CString GetTabTitle(int index) override;

    int CurrentTab() const { return m_nTab; }
    CDeviceLogView* View(int index) const;
    bool Loaded(int index) const { return index >= 0 && index < 2 && m_bLoaded[index]; }

protected:
    int OnCreate(LPCREATESTRUCT cs);
    void OnSize(UINT type, int cx, int cy);
    void OnDestroy();
    LRESULT OnShowNode(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    void LayoutViews();

    std::unique_ptr<CDeviceLogView> m_views[2];
    bool m_bLoaded[2] = {false, false};
    int m_nTab = 0;
};

}  // namespace alerts
