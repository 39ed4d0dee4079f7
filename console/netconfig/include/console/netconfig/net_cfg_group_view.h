// CNetCfgGroupView: the network-configuration group page (centre page 99), shown for a group or
// the root of the network-configuration tree. Two tabs, made through the tab-window table: the
// log lists (window 129) and the detail list (130). Every tab acts on the node document's
// current node; the page only tells a tab when to load it.
//
// Loading: 2037 from the tree (lParam the node) marks both tabs unloaded and hands the node to
// the current tab at once (2037, same lParam); a tab chosen later gets its own 2037 with the
// current node the first time it shows for that node.
//
// The tool bar shows the group bar for the current node (ShowNetConfigMenu) while the main frame
// exists. 2048 for the application's current object-tree node renames the page; 2040 is taken
// and ignored. User-interface thread only; lives as long as the centre frame.
#pragma once

#include <array>
#include <memory>

#include "console/frame/hq_center_child_view.h"

class CNodeDocument;

class CNetCfgGroupView : public CHqCenterChildView {
    DECLARE_DYNAMIC(CNetCfgGroupView)
public:
    static constexpr UINT kMsgPageShown = 2037;
    static constexpr UINT kMsgLeaveNode = 2040;
    static constexpr UINT kMsgNodeUpdated = 2048;
    static constexpr int kTabCount = 2;
    static constexpr std::array<int, kTabCount> kTabCodes{129, 130};
    static constexpr std::array<unsigned, kTabCount> kTabTitles{34468, 34239};

    CNetCfgGroupView();
    ~CNetCfgGroupView() override;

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
