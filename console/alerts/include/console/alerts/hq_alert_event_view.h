// HqAlertEventView: the alert-event page (centre page 57). It hosts the alert-event list
// (CAlertEvntChildView) below its title strip, passes it the load message 2034 (posted by the
// view tree after showing the page) and the commands of its bar TOOL_ALERTEVENTVIEW, and when
// another page is shown it empties the list and stops its refresh timer before hiding.
// User-interface thread only.
#pragma once

#include <memory>

#include "console/alerts/alert_evnt_child_view.h"
#include "console/frame/hq_center_child_view.h"

namespace alerts {

class HqAlertEventView : public CHqCenterChildView {
    DECLARE_DYNAMIC(HqAlertEventView)
public:
    static constexpr int kPageCode = 57;
    static constexpr UINT kListId = 920;

    HqAlertEventView();
    ~HqAlertEventView() override;

    CAlertEvntChildView& List() { return m_list; }

    void HideOnClose() override;
    void UpdateToolbarForTab() override;
    void RecalcTitleLayout() override;

    static std::unique_ptr<CHqCenterChildView> Make();

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    int OnCreate(LPCREATESTRUCT cs);
    void OnSize(UINT type, int cx, int cy);
    LRESULT OnLoad(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    CAlertEvntChildView m_list;
};

}  // namespace alerts
