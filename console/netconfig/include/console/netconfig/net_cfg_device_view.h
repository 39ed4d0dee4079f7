// CNetCfgDeviceView: the network-configuration device page (centre page 100), shown for a
// device of the network-configuration tree. Two tabs, made through the tab-window table: the
// configuration summary (window 131) and the configuration versions (132). Both act on the node
// document's current node.
//
// Loading: 2037 from the tree marks only the current tab loaded and sends it 2029 (reload); the
// version tab chosen later gets 2029 the first time it shows for the node, the summary tab only
// with the next 2037.
//
// The tool bar shows the current tab's bar for the node (ShowNetConfigMenu). 2048 for the
// application's current object-tree node renames the page; 2040 is taken and ignored.
// User-interface thread only; lives as long as the centre frame.
#pragma once

#include <array>
#include <memory>

#include "console/frame/hq_center_child_view.h"

class CNodeDocument;

class CNetCfgDeviceView : public CHqCenterChildView {
    DECLARE_DYNAMIC(CNetCfgDeviceView)
public:
    static constexpr UINT kMsgReload = 2029;
    static constexpr UINT kMsgPageShown = 2037;
    static constexpr UINT kMsgLeaveNode = 2040;
    static constexpr UINT kMsgNodeUpdated = 2048;
    static constexpr int kTabCount = 2;
    static constexpr std::array<int, kTabCount> kTabCodes{131, 132};
    static constexpr std::array<unsigned, kTabCount> kTabTitles{34468, 247};

    CNetCfgDeviceView();
    ~CNetCfgDeviceView() override;

    void SelectTab(int index) override;
    int GetTabCount() override { return kTabCount; }
    CString GetTabTitle(int index) override;
    void UpdateToolbarForTab() override;
    void RecalcTitleLayout() override;

    // The node document whose current node the page shows; the application's unless set.
    void SetNodeDocument(CNodeDocument* nodes) { m_pNodes = nodes; }

    int GetCurrentTabIndex() const { return m_nCurrentTab; }
    bool IsTabShown(int index) const;
    CWnd* GetTabWindow(int index) const;

protected:
    int OnCreate(LPCREATESTRUCT lpCreateStruct);
    void OnDestroy();
    LRESULT OnPageShown(WPARAM wParam, LPARAM lParam);
    LRESULT OnLeaveNode(WPARAM wParam, LPARAM lParam);
    LRESULT OnNodeUpdated(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    CNodeDocument* m_pNodes = nullptr;
    std::array<std::unique_ptr<CWnd>, kTabCount> m_tabWindows;
    std::array<int, kTabCount> m_tabShown{};
    int m_nCurrentTab = 0;
};
