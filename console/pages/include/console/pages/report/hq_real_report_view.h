// CHqRealReportView: the real-time report of one statistic type, a plain child window of the
// real-time report page that fills it with its list. One row per monitor the type selects
// (real_report_rows.h): group path, device, monitor, state picture, time of the latest values,
// then one column per value the type shows.
//
// Model. Rows point at the document's monitor nodes (item data); the values are those the
// console holds for each monitor, fetched from the server only for a monitor that holds none.
// Timer 1 re-reads the rows every 600 s, and only while the view is visible. A view bound while
// the entity templates are still loading lists what the templates hold so far; timer 2 then
// looks every second and, once the load has ended, builds columns and rows again. The page owns
// the view; the type it shows belongs to the reports tree.
//
// User-interface thread only; the view starts no thread.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "console/pages/report/real_report_rows.h"
#include "platform/wnd.h"
#include "skin/controls/ds_list_ctrl.h"

class CCommObj;
class CRealMonitorTypeData;
struct TreeData;

// Where the view leaves itself; the defaults are the console's, tests replace them.
struct RealReportHooks {
    // Fetches a monitor's current values from the server.
    std::function<void(CCommObj& monitor)> fetch;
    // A progress text and step for the main frame's status bar.
    std::function<void(std::string_view text, LPARAM step)> progress;
    std::function<void(const std::string& text)> notice;
    std::function<void(const std::string& title, CDSListCtrl& list)> exportExcel;
    // Whether the entity templates (the plug-ins' outputs and sub-plug-ins the view reads) are
    // still being loaded.
    std::function<bool()> templatesLoading;
};

class CHqRealReportView : public CWnd {
public:
    static constexpr UINT_PTR kRefreshTimer = 1;
    static constexpr int kRefreshSeconds = 600;
    static constexpr UINT_PTR kTemplateWaitTimer = 2;
    static constexpr UINT kTemplateWaitMs = 1000;
    static constexpr DWORD kListStyle = LVS_REPORT;
    // Columns before the values.
    static constexpr int kGroupColumn = 0;
    static constexpr int kDeviceColumn = 1;
    static constexpr int kMonitorColumn = 2;
    static constexpr int kStateColumn = 3;
    static constexpr int kTimeColumn = 4;
    static constexpr int kFirstValueColumn = 5;

    CHqRealReportView();
    ~CHqRealReportView() override;

    RealReportHooks& Hooks() { return m_hooks; }
    CDSListCtrl& List() { return m_list; }
    // The monitors the rows show, in row order as built.
    const std::vector<TreeData*>& Monitors() const { return m_monitors; }
    const std::vector<RealValueColumn>& ValueColumns() const { return m_columns; }
    bool IsTimerRunning() const { return m_bTimer; }
    // Whether the view waits for the template load to end (timer 2).
    bool IsWaitingForTemplates() const { return m_bTemplateWait; }
    CRealMonitorTypeData* GetType() const { return m_pType; }

    // Creates the list over the whole client area with control id `id` and starts timer 1
    // (600,000 ms), a running one killed first. Once, after the view's window exists.
    BOOL CreateList(UINT id);
    // Binds the view to `type` (not owned) and builds columns and rows; a null type only clears
    // the binding. Columns are only added: rebind after ResetList. While the templates load,
    // timer 2 rebuilds both once the load has ended.
    void SetType(CRealMonitorTypeData* type);
    // The same for what a type selects (SetType reads it from the type).
    void SetSelection(const RealTypeSelection& selection);
    static RealTypeSelection SelectionOf(const CRealMonitorTypeData& type);
    // Deletes every row and every column.
    void ResetList();
    // Refills every row from its node; the monitor set and the columns stay.
    void RefreshValues();
    // Text 34557 for an empty list, else the list into a workbook titled by text 34465.
    void ExportToExcel();
    // Text 34506 for an empty list, else the save dialog (a new file may be named) and the
    // padded text of the list; text 33265 after a written file, nothing after a failed one.
    void ExportToText();

protected:
    void PostNcDestroy() override {}
    void OnTimer(UINT_PTR id);
    void OnDestroy();
    void OnSize(UINT type, int cx, int cy);
    DECLARE_MESSAGE_MAP()

private:
    void Rebuild();
    // Timer 2: once the template load has ended, columns and rows are built again.
    void OnTemplateWait();
    void StopTemplateWait();
    void FillRow(int row, TreeData* node);
    void Progress(std::string_view text, LPARAM step);
    // Column 4's text of `cells`: the last one made, while the time is the same.
    const std::string& TimeText(const RealRowCells& cells);

    RealReportHooks m_hooks;
    CRealMonitorTypeData* m_pType = nullptr;
    RealTypeSelection m_selection;
    bool m_bBound = false;
    std::vector<TreeData*> m_monitors;
    std::vector<RealValueColumn> m_columns;
    CDSListCtrl m_list;
    bool m_bTimer = false;
    bool m_bTemplateWait = false;
    // The time pattern (text 185) of the pass being made, and the last time text made in it.
    std::string m_strTimePattern;
    vorn::TimeFace m_lastTime;
    std::string m_strTimeText;
    bool m_bTimeText = false;
    RealDeviceCache m_deviceCache;
};
