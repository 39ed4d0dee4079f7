// CHqMonitorReportView: the monitor page (centre page 20). Three tabs: the monitor overview
// (window 98), the site report (96) and the site list (97), and a spare extended site report
// panel (95, hidden) that the site report exchanges itself with on request (message 2038 with 3,
// and back with 4). A newly opened monitor (2041) puts the plain report back in the tab.
//
// User-interface thread only.
#pragma once

#include <array>
#include <memory>

#include "console/frame/hq_center_child_view.h"

struct TreeData;

class CHqMonitorReportView : public CHqCenterChildView {
    DECLARE_DYNAMIC(CHqMonitorReportView)
public:
    static constexpr UINT kSwitchSiteReportMessage = 2038;
    static constexpr UINT kShowMonitorMessage = 2041;
    static constexpr UINT kTabShownMessage = 2241;
    static constexpr int kTabCount = 3;
    static constexpr std::array<int, kTabCount> kTabCodes{98, 96, 97};
    static constexpr std::array<int, kTabCount> kTabTitles{217, 34837, 33066};
    static constexpr int kExtendedPanelCode = 95;
    static constexpr UINT kExtendedPanelId = 59650;
    // 2038's requests of the site report panels.
    static constexpr int kToExtendedReport = 3;
    static constexpr int kToPlainReport = 4;

    CHqMonitorReportView();
    ~CHqMonitorReportView() override;

    void SelectTab(int index) override;
    int GetTabCount() override { return kTabCount; }
    CString GetTabTitle(int index) override;
    void UpdateToolbarForTab() override;
    BOOL HasHistoryButtons() override { return TRUE; }
    void RecalcTitleLayout() override;

    int GetCurrentTabIndex() const { return m_nCurrentTab; }
    // The window of tab `index` (tab 1: the panel standing in it); the spare panel.
    CWnd* GetTabWindow(int index) const;
    CWnd* GetSparePanel() const { return m_pSpare; }
    bool IsExtendedInTab() const;

protected:
    int OnCreate(LPCREATESTRUCT lpCreateStruct);
    void OnDestroy();
    LRESULT OnShowMonitor(WPARAM wParam, LPARAM lParam);
    LRESULT OnSwitchSiteReport(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    // Hides the panel in tab 1, swaps it with the spare, shows the new one and posts it 2041.
    void ExchangePanels();
    // TOOL_SITEREPORTNETWORK for a network traffic monitor, else TOOL_SITE_REPORT.
    const char* PlainSiteReportBar() const;

    std::unique_ptr<CWnd> m_overview;
    std::unique_ptr<CWnd> m_siteReport;
    std::unique_ptr<CWnd> m_siteList;
    std::unique_ptr<CWnd> m_extended;
    CWnd* m_pTab1 = nullptr;
    CWnd* m_pSpare = nullptr;
    int m_nCurrentTab = 0;
};

// Whether the node's monitor measures network traffic: its plug-in is "networkinterface",
// "Network" or "AgentLinuxNetworkCard" (any case).
bool IsNetworkTrafficMonitor(const TreeData* node);
