// HqMonitorListCtrl: the monitor view page's grouped list. It keeps the report list's header and
// its three columns (0 group, 1 device, 2 monitors) but draws rows of its own: one row per group,
// the group's devices one below the other in column 1, and beside each device its monitors' state
// icons in column 2, wrapped onto as many lines as the column's width needs. The row height is
// the unit of every vertical measure and the side of an icon's square.
//
// Lines. Before every layout and paint: icons per line = column 2's width / row height (at least
// 1); an entry's lines = its icons / icons per line rounded up (at least 1); a row's lines = the
// sum over its entries (at least 1). The content height is row height x all lines; the list's
// two skinned bars (ids 100, 101, 17 pixels) scroll it by pixels.
//
// The mouse: the cell (and in column 2 the icon) under it is hovered; resting on a group shows
// its path, on a monitor icon the monitor's tip (from the tip source the page gives, never in WAN
// mode). A double click on a device or a monitor posts 2035 with its node to the parent; a right
// click sends 2111 (device) or 2055 (monitor). A click on column 0's header sorts the rows by
// name, toggling the direction.
//
// The control owns every row, entry and icon cell; the nodes they point at are the document's.
// User-interface thread only.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/tool_tip_ctrl.h"
#include "skin/controls/ds_list_ctrl.h"

struct TreeData;

struct MonitorIconCell {
    int entry = 0;  // the index of its device entry
    std::string iconKey;
    TreeData* node = nullptr;  // the monitor
};

struct MonitorIconCells {
    int count = 0;
    int lines = 1;
    std::vector<MonitorIconCell> cells;
};

struct MonitorDeviceEntry {
    int index = 0;
    int lines = 1;
    std::string name;
    std::string iconKey;
    TreeData* node = nullptr;  // the device
};

struct MonitorGroupRow {
    int index = 0;
    int lines = 1;
    std::string name;
    std::vector<MonitorDeviceEntry> entries;
    std::vector<MonitorIconCells> icons;  // one list per entry, at the entry's position
    TreeData* node = nullptr;             // the group
};

// Where the mouse is: a row, a column, an entry, and in column 2 an icon (-1 for none).
struct MonitorListHit {
    int row = -1;
    int column = -1;
    int entry = -1;
    int icon = -1;
};

class HqMonitorListCtrl : public CDSListCtrl {
public:
    static constexpr int kGroupColumn = 0;
    static constexpr int kDeviceColumn = 1;
    static constexpr int kMonitorColumn = 2;
    static constexpr int kMinMonitorColumn = 350;
    static constexpr int kMinColumn = 100;
    // Sent to the parent.
    static constexpr UINT kOpenNodeMessage = 2035;     // posted, lParam the node
    static constexpr UINT kMonitorMenuMessage = 2055;  // sent, lParam the monitor
    static constexpr UINT kDeviceMenuMessage = 2111;   // sent, lParam the device
    // The group name whose tip is the name itself.
    static constexpr unsigned kOwnNameText = 33393;
    static constexpr std::size_t kMaxTip = 1024;

    // The tip of a monitor; false leaves the shown tip as it is.
    using MonitorTipSource = std::function<bool(TreeData* monitor, std::string& tip)>;

    HqMonitorListCtrl();
    ~HqMonitorListCtrl() override;

    // ---- rows
    // Appends a group row; -1 for a position inside the rows (pass the row count).
    int AddGroupRow(int position, const std::string& name, TreeData* node);
    // Inserts a device entry at `position` (0 to the entry count); its position or -1.
    int AddDeviceEntry(int row, int position, const std::string& name, const std::string& iconKey,
                       TreeData* node);
    // Inserts the icon cells of an entry at `position` (0 to their count); false when refused.
    bool InsertIconCells(int row, int position, MonitorIconCells cells);
    int GetEntryCount(int row) const;
    int GetRowCount() const { return static_cast<int>(m_groupRows.size()); }
    MonitorGroupRow* GetGroupRow(int row);
    // The row of a group node, the entry of a device node; -1 when none.
    int FindRow(const TreeData* node) const;
    int FindEntry(int row, const TreeData* node) const;
    MonitorDeviceEntry* GetEntry(int row, int entry);
    MonitorIconCells* GetIconCells(int row, int entry);
    BOOL RemoveRow(int row);
    // Removes an entry with its icon cells.
    BOOL RemoveEntry(int row, int entry);
    void RemoveAllRows();
    // By name (ordinal), 0 ascending, 1 descending; equal names keep their order.
    void SortRows(int direction);
    int GetSortDirection() const { return m_nSortDirection; }
    // The lines of the first n rows (all with -1).
    int GetTotalLines(int rows = -1) const;
    void RecalcLineCounts();
    int IconsPerLine();

    // ---- geometry and the mouse
    // The cell (row, column, entry); entry -1 for the whole row's height.
    RECT GetCellRect(int row, int column, int entry);
    MonitorListHit HitTest(POINT point);
    const MonitorListHit& Hover() const { return m_hover; }
    bool IsTracking() const { return m_bTrackingHover != 0; }

    // ---- tips
    void SetMonitorTipSource(MonitorTipSource source) { m_monitorTip = std::move(source); }
    // The tip shown; 1024 bytes or more become their first 1020 and "...".
    void SetTipText(const std::string& text);
    const std::string& GetTipText() const { return m_strTip; }
    CToolTipCtrl* GetToolTip() { return m_pToolTip.get(); }
    // The group's path from the root, cut after the row's name (the name itself for 33393).
    std::string GroupTip(int row);

    // ---- overrides
    void SetColumnWidth(int column, int width) override;
    void Relayout() override;
    void Redraw() override;
    void Paint(CDC* dc) override;
    BOOL PreTranslateMessage(MSG* message) override;
    void UpdateScrollBars() { Relayout(); }

protected:
    long long ContentHeight() const override;
    INT_PTR OnToolHitTest(CPoint point, TOOLINFO* info) const override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;

    int OnCreate(LPCREATESTRUCT cs);
    void OnSize(UINT type, int cx, int cy);
    void OnPaint();
    void OnLButtonDown(UINT flags, CPoint point);
    void OnLButtonUp(UINT flags, CPoint point);
    void OnLButtonDblClk(UINT flags, CPoint point);
    void OnRButtonUp(UINT flags, CPoint point);
    void OnMouseMove(UINT flags, CPoint point);
    LRESULT OnMouseHover(WPARAM wParam, LPARAM lParam);
    void OnMouseLeave();
    DECLARE_MESSAGE_MAP()

private:
    void UpdateHover(POINT point);
    void DrawRows(CDSBufferDC& buffer, int width, int height);
    void DrawCell(CDSBufferDC& buffer, const RECT& cell, bool hovered, const std::string& iconKey,
                  const std::string& text);
    void DrawIcons(CDSBufferDC& buffer, const RECT& cell, const MonitorIconCells* cells,
                   int hoveredIcon);
    int RowTop(int row);

    std::vector<std::unique_ptr<MonitorGroupRow>> m_groupRows;
    MonitorListHit m_hover;
    int m_bTrackingHover = 0;
    int m_nSortDirection = 0;
    std::unique_ptr<CToolTipCtrl> m_pToolTip;
    std::string m_strTip;
    MonitorTipSource m_monitorTip;
};
