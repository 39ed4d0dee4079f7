// CHqFaultListView: what the fault categories page (39) and the fault report definitions page
// (41) share: a report list (900) below the title strip whose rows point at records of the
// document's fault collections (never owned by the page), filled once on the first refresh
// (2029), the add, edit and delete commands on the page's bar and its pop-up menu, enabled by
// the report right and the selection. The two pages fill in the columns, rows and commands.
// User-interface thread only.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "console/frame/hq_center_child_view.h"
#include "skin/controls/ds_list_ctrl.h"

class CCustomMenu;

namespace alerts {

class CHqFaultListView : public CHqCenterChildView {
    DECLARE_DYNAMIC(CHqFaultListView)
public:
    static constexpr UINT kListId = 900;
    static constexpr UINT kRefreshMessage = 2029;

    CHqFaultListView();
    ~CHqFaultListView() override;

    // ---- Seams (the console's by default) ----------------------------------------------------
    // A message box: its answer (1 for OK).
    std::function<int(const std::string& text, const std::string& caption, int type)> m_notice;
    // One record of the operation log.
    std::function<void(int type, const std::string& text)> m_log;
    std::function<bool()> m_canUseReports;
    // Sends `message` with `lParam` to the window of view code `code` (none: nothing).
    std::function<void(int code, UINT message, LPARAM lParam)> m_tell;
    std::function<void(POINT at)> m_popupMenu;

    CDSListCtrl& List() { return m_list; }
    int SelectedRow() const { return m_nSelectedRow; }
    bool IsLoaded() const { return m_bLoaded; }
    // The page's command (add, edit, delete); true when it was one.
    virtual bool RunCommand(UINT command) = 0;
    void RecalcTitleLayout() override;
    void UpdateToolbarForTab() override;

protected:
    virtual const char* BarKey() const = 0;
    virtual void AddColumns() = 0;
    virtual void FillOnce() = 0;
    virtual void OnRowClicked() {}
    virtual void OnRowDoubleClicked(int row) = 0;

    // Edit and delete enabled only with a selected row and the report right; add with the right.
    void ApplyBarRule();
    std::vector<int> SelectedRows();
    void AddColumn(int column, const std::string& header, int width);
    void SetCell(int row, int column, const std::string& text);

    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    int OnCreate(LPCREATESTRUCT cs);
    void OnSize(UINT type, int cx, int cy);
    LRESULT OnRefresh(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

    CDSListCtrl m_list;
    int m_nSelectedRow = -1;
    bool m_bLoaded = false;

private:
    void RowClicked(bool withEvent);

    std::unique_ptr<CCustomMenu> m_menu;  // the pop-up, kept while it shows
};

}  // namespace alerts
