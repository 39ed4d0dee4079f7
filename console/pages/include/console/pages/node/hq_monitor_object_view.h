// CHqMonitorObjectView: the device page (centre page 19). Up to seven tabs (CDeviceTabList): the
// total report (one of six panels chosen by the device type, windows 79-84), the device detail
// (87), statistics (88), alerts (90), network configuration (136), SNMP trap log (77) and syslog
// log (78), all made through the tab-window table. A device shows the first four; the others come
// and go with what the device supports. In WAN mode the total-report tab is left out.
//
// The device is the application's current node: 2039 only says that one was opened. The page
// hands it to the tab that shows (2039, posted; the chosen panel gets 2039 (0, 0) sent), once per
// device, forwards the tree's notices about the device's monitors to the tabs that loaded it,
// and publishes the current tab's command bar after setting its items for the user's rights.
//
// User-interface thread only.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>

#include "console/frame/hq_center_child_view.h"
#include "console/pages/node/device_tab_list.h"

class CCommObj;
struct TreeData;

class CHqMonitorObjectView : public CHqCenterChildView {
    DECLARE_DYNAMIC(CHqMonitorObjectView)
public:
    static constexpr UINT kSelectTabRequestMessage = 2038;
    static constexpr UINT kShowDeviceMessage = 2039;
    static constexpr UINT kLeaveDeviceMessage = 2040;
    static constexpr UINT kNodeAddedMessage = 2177;
    static constexpr UINT kNodeRemovedMessage = 2179;
    static constexpr UINT kNodeChangedMessage = 2182;
    static constexpr UINT kNodeNameChangedMessage = 2236;
    // By kind: the window code (kind 0: the slot of the chosen panel), title and command bar.
    static constexpr std::array<int, CDeviceTabList::kKindCount> kKindCodes{79,  87, 88, 90,
                                                                            136, 77, 78};
    static constexpr std::array<int, CDeviceTabList::kKindCount> kKindTitles{
        34468, 34239, 34838, 34602, 61345, 61353, 61361};
    static constexpr std::array<const char*, CDeviceTabList::kKindCount> kKindBars{
        "TOOL_TOTAL_REPORT",     "TOOL_MONITOR_OBJECT", "TOOL_STATISTIC_VIEW",
        "TOOL_DEVICEALERTEVENT", "TOOL_NETCFG_OBJECT",  "TOOL_SNMPTRAP_OBJECT",
        "TOOL_SYSLOG_OBJECT"};

    CHqMonitorObjectView();
    ~CHqMonitorObjectView() override;

    void SelectTab(int index) override;
    int GetTabCount() override;
    CString GetTabTitle(int index) override;
    void UpdateToolbarForTab() override;
    BOOL HasHistoryButtons() override { return TRUE; }
    void RecalcTitleLayout() override;

    // The tab list's answers (see CDeviceTabList).
    virtual int GetVisibleTabCount();
    virtual int GetWindowCount();
    virtual int TabAt(int position);
    virtual int FindTab(int kind);
    virtual int ShowTab(int kind);
    virtual int HideTab(int kind);
    virtual BOOL HasTab(int kind);

    // The bar of the total-report tab: TOOL_TOTAL_REPORT_PC for a PC subnet.
    const char* GetTotalReportBar(const std::string& deviceType) const;
    // The panel at `code` (79-84) takes the kind-0 slot.
    void SetTotalPanel(int code);

    int GetCurrentKind() const { return m_list.Current(); }
    bool IsKindLoaded(int kind) const;
    const CDeviceTabList& TabList() const { return m_list; }
    // The window of `kind` (kind 0: the chosen panel), or of a panel by its code 79-84.
    CWnd* GetKindWindow(int kind) const;
    CWnd* GetPanelWindow(int code) const;

    // Whether a device type supports network configuration management (by default asked of the
    // server's entity templates).
    std::function<bool(const std::string& deviceType)> m_isConfigManaged;

protected:
    int OnCreate(LPCREATESTRUCT lpCreateStruct);
    void OnDestroy();
    LRESULT OnShowDevice(WPARAM wParam, LPARAM lParam);
    LRESULT OnSelectTabRequest(WPARAM wParam, LPARAM lParam);
    LRESULT OnLeaveDevice(WPARAM wParam, LPARAM lParam);
    LRESULT OnNodeAdded(WPARAM wParam, LPARAM lParam);
    LRESULT OnNodeRemoved(WPARAM wParam, LPARAM lParam);
    LRESULT OnNodeChanged(WPARAM wParam, LPARAM lParam);
    LRESULT OnNodeNameChanged(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    // The current node when it is a device the document holds, with its object.
    TreeData* CurrentDevice(CCommObj** object) const;
    // Shows the window of the current kind and hides the others.
    void ShowCurrentKindWindow();
    // Chooses the panel for `deviceType`, hides all six and shows it; `send` sends it 2039.
    void ShowTotalPanel(const std::string& deviceType, bool send);
    // Forwards a notice about a monitor of the current device to the tabs that loaded it.
    void ForwardMonitorNotice(UINT message, WPARAM wParam, LPARAM lParam);

    CDeviceTabList m_list;
    // Kinds 1 to 6 (index = kind; 0 unused) and the six panels (index = code - 79).
    std::array<std::unique_ptr<CWnd>, CDeviceTabList::kKindCount> m_kindWindows;
    std::array<std::unique_ptr<CWnd>, 6> m_panels;
    CWnd* m_pTotalPanel = nullptr;
    std::array<bool, CDeviceTabList::kKindCount> m_loaded{};
};
