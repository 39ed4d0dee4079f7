// CHqLogCenterView: the centre page around one of the device page's log lists (syslog, page 64;
// SNMP traps, page 65). The page places the list (id 920) under its title strip and passes its
// messages and commands on; the list does the work. Every message passed on carries the address
// of the page's caller code 5 as wParam, which the list reads as a request of its own centre page.
//
// Ownership: the page owns its list and the caller code, both made with the page and freed with
// it. User-interface thread only.
#pragma once

#include <memory>

#include "console/alerts/hq_log_list_view.h"
#include "console/frame/hq_center_child_view.h"

namespace alerts {

class CHqLogCenterView : public CHqCenterChildView {
    DECLARE_DYNAMIC(CHqLogCenterView)
public:
    static constexpr UINT kListId = 920;
    static constexpr UINT kShowMessage = 2034;
    static constexpr int kCallerCode = 5;

    CHqLogCenterView(std::unique_ptr<CHqLogListView> list, const char* commandBar);
    ~CHqLogCenterView() override;

    CHqLogListView& List() { return *m_list; }
    const int* CallerCode() const { return m_callerCode.get(); }

    void RecalcTitleLayout() override;
    void UpdateToolbarForTab() override;

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    int OnCreate(LPCREATESTRUCT cs);
    void OnSize(UINT type, int cx, int cy);
    LRESULT OnEmpty(WPARAM wParam, LPARAM lParam);
    LRESULT OnShowPage(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    LRESULT PassOn(UINT message, LPARAM lParam);

    std::unique_ptr<CHqLogListView> m_list;
    std::unique_ptr<int> m_callerCode;
    const char* m_commandBar;
};

}  // namespace alerts
