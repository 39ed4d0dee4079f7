// CHqMonitorGroupView: the group page (centre page 18), shown for a group or the root group of
// the monitored-object tree. Three tabs: the icon list (window 94), the detail list (85) and the
// statistics (86), made through the tab-window table. The page hands the group to the tab that
// shows (message 2037) once per group, and publishes the tab's command bar after setting its
// items for the current user's rights on the group.
//
// The group is the application's current node; the 2037 that reaches the page only says that a
// group was opened. User-interface thread only.
#pragma once

#include <array>
#include <memory>

#include "console/frame/hq_center_child_view.h"

struct TreeData;

class CHqMonitorGroupView : public CHqCenterChildView {
    DECLARE_DYNAMIC(CHqMonitorGroupView)
public:
    static constexpr UINT kShowGroupMessage = 2037;
    static constexpr UINT kLeaveGroupMessage = 2040;
    static constexpr UINT kNodeUpdatedMessage = 2048;
    static constexpr int kTabCount = 3;
    static constexpr std::array<int, kTabCount> kTabCodes{94, 85, 86};
    static constexpr std::array<int, kTabCount> kTabTitles{34097, 34239, 34838};

    CHqMonitorGroupView();
    ~CHqMonitorGroupView() override;

    void SelectTab(int index) override;
    int GetTabCount() override { return kTabCount; }
    CString GetTabTitle(int index) override;
    void UpdateToolbarForTab() override;
    BOOL HasHistoryButtons() override { return TRUE; }
    void RecalcTitleLayout() override;

    int GetCurrentTabIndex() const { return m_nCurrentTab; }
    bool IsTabLoaded(int index) const;
    CWnd* GetTabWindow(int index) const;

protected:
    int OnCreate(LPCREATESTRUCT lpCreateStruct);
    void OnDestroy();
    LRESULT OnShowGroup(WPARAM wParam, LPARAM lParam);
    LRESULT OnLeaveGroup(WPARAM wParam, LPARAM lParam);
    LRESULT OnNodeUpdated(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    // The current tab's window gets the current node, and the tab counts as loaded.
    void LoadTab(int index);

    std::array<std::unique_ptr<CWnd>, kTabCount> m_tabWindows;
    std::array<bool, kTabCount> m_loaded{};
    int m_nCurrentTab = 0;
};
