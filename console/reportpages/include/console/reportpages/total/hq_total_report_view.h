// CHqTotalReportView: the server total report panel, the device page's tab window 79. For the
// selected device it shows an information block, a health gauge with its number, three usage
// gauges (CPU, physical memory, memory), a bar chart of the disks and the traffic of the
// network interfaces, read from the newest records of the device's standard sub-monitors. The
// content is 688 pixels wide and scrolls below 688 x 552 pixels of client area; the interface
// list makes it grow downwards (server_panel_geometry.h holds the arithmetic).
//
// Every 2039 reads every block again (whatever the device type: the bus sends it to every
// panel); the node events of a monitor of the shown device read again only the blocks they
// concern. The readers (hq_total_report_readers.cpp) take their records from a
// ServerRecordSource. A double click on a usage gauge or a disk bar selects its monitor in the
// tree; command 584 writes the whole content as one picture, page by page through PrintWindow,
// so nothing laid over the panel lands in it. Blocks a node message left without data (their
// loaded mark 0: a monitor of the kind missing, or a server too slow to answer) are read again
// by a one-shot timer (kRetryTimer, kRetryDelay) while the same device is shown and the panel
// visible, at most kRetries times for each node message.
//
// Made by the device page through the tab-window table, which owns it; user-interface thread.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "console/controls/app_list_ctrl.h"
#include "console/data/record_row.h"
#include "console/frame/t_chart.h"
#include "console/reportpages/total/server_monitor_rules.h"
#include "console/reportpages/total/server_panel_geometry.h"
#include "console/reportpages/total/server_record_source.h"
#include "console/reportpages/total/total_report_frame.h"
#include "platform/wnd.h"
#include "skin/controls/ds_scroll_bar.h"
#include "skin/render/ds_back_buffer.h"

class CCommObj;
class CDSBufferDC;
struct TreeData;

class CHqTotalReportView : public CWnd {
public:
    static constexpr int kWindowCode = 79;
    static constexpr UINT kVScrollId = 310, kHScrollId = 311;
    static constexpr UINT kHealthId = 300, kCpuId = 301, kPhysicalMemoryId = 302, kMemoryId = 303,
                          kDisksId = 304, kNumericId = 305, kListId = 450;
    static constexpr UINT kSelectNode = 2058;  // to the tree pane: select this node
    static constexpr UINT_PTR kRetryTimer = 1;
    static constexpr UINT kRetryDelay = 1000;  // milliseconds
    static constexpr int kRetries = 3;
    static constexpr COLORREF kDiskColour = RGB(128, 208, 128);

    // Reading slots.
    enum Slot { kPingSlot, kCpuSlot, kPhysicalSlot, kMemorySlot, kDiskSlot, kInterfaceSlot };

    CHqTotalReportView();
    ~CHqTotalReportView() override;

    total_report::TotalReportHooks& Hooks() { return m_hooks; }
    void SetRecordSource(std::unique_ptr<ServerRecordSource> source) {
        m_source = std::move(source);
    }

    // ---- What the panel shows (also read by tests) ----
    double ResponseTime() const { return m_dResponseTime; }
    double SuccessRate() const { return m_dSuccessRate; }
    double CpuUsage() const { return m_dCpuUsage; }
    double PhysicalMemoryUsage() const { return m_dPhysicalUsage; }
    double MemoryUsage() const { return m_dMemoryUsage; }
    int Health() const { return m_nHealth; }
    bool PingLoaded() const { return m_bPingLoaded; }
    bool CpuLoaded() const { return m_bCpuLoaded; }
    bool PhysicalMemoryLoaded() const { return m_bPhysicalLoaded; }
    bool MemoryLoaded() const { return m_bMemoryLoaded; }
    bool DisksLoaded() const { return m_bDisksLoaded; }
    bool InterfacesListed() const { return m_bInterfacesListed; }
    bool RetryArmed() const { return m_bRetryArmed; }
    const std::vector<double>& DiskUsages() const { return m_diskUsages; }
    const std::vector<std::string>& DiskLabels() const { return m_diskLabels; }
    const std::vector<std::string>& DiskIds() const { return m_diskIds; }
    int VerticalOffset() const { return m_nOffsetY; }
    int HorizontalOffset() const { return m_nOffsetX; }
    bool VerticalBarShown() const { return m_bVBar; }
    bool HorizontalBarShown() const { return m_bHBar; }
    CTChart& Chart(UINT id);
    CAppListCtrl& InterfaceList() { return m_list; }
    CDSScrollBar& VerticalBar() { return m_vBar; }
    CDSScrollBar& HorizontalBar() { return m_hBar; }
    server_panel::Geometry CurrentGeometry() const;
    // The content height C for the current client height and list.
    int ContentHeight() const;

    // ---- Operations ----
    void LayoutChildren();
    void InitVerticalRange();
    void InitHorizontalRange();
    void UpdateVerticalRange();
    void UpdateHorizontalRange();
    // A double click at a screen position.
    void OnDoubleClick(POINT screen);
    // Writes the whole content to `path`; false when it cannot be written.
    bool WritePicture(const std::string& path);
    // Command 584: the save dialog, then WritePicture.
    void ExportPicture();

    // ---- Readers ----
    bool FindPingMonitorId(std::string& id) const;
    bool FindCpuMonitorId(std::string& id) const;
    bool FindPhysicalMemoryMonitorId(std::string& id) const;
    bool FindMemoryMonitorId(std::string& id) const;
    bool IsPingMonitorId(const std::string& id) const;
    static bool IsCpuMonitorId(const std::string& id);
    static bool IsPhysicalMemoryMonitorId(const std::string& id);
    static bool IsMemoryMonitorId(const std::string& id);
    static bool IsDiskMonitorId(const std::string& id);
    static bool IsInterfaceMonitor(const std::string& id);
    bool ReadNewestRecord(const std::string& id, Slot slot);
    void ReadPingAndHealth();
    void ReadCpuUsage();
    void ReadPhysicalMemoryUsage();
    void ReadMemoryUsage();
    void ReadDiskUsages();
    void ReadInterfaceTraffic();

    BOOL PreTranslateMessage(MSG* msg) override;

protected:
    void PostNcDestroy() override {}
    int OnCreate(LPCREATESTRUCT cs);
    void OnDestroy();
    void OnSize(UINT type, int cx, int cy);
    void OnPaint();
    BOOL OnEraseBkgnd(CDC* dc);
    void OnVScroll(UINT code, UINT position, CScrollBar* bar);
    void OnHScroll(UINT code, UINT position, CScrollBar* bar);
    BOOL OnMouseWheel(UINT flags, short delta, CPoint point);
    void OnLButtonDown(UINT flags, CPoint point);
    LRESULT OnNodeMessage(WPARAM wParam, LPARAM lParam);
    LRESULT OnStateEvent(WPARAM wParam, LPARAM lParam);
    LRESULT OnObjectChanged(WPARAM wParam, LPARAM lParam);
    LRESULT OnMonitorAdded(WPARAM wParam, LPARAM lParam);
    LRESULT OnMonitorDeleted(WPARAM wParam, LPARAM lParam);
    LRESULT OnNothing(WPARAM wParam, LPARAM lParam);
    void OnTimer(UINT_PTR id);
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    DECLARE_MESSAGE_MAP()

private:
    void PaintPanel(CDSBufferDC& buffer, int width, int height);
    void SetUpCharts();
    void ScrollVertically(int offset);
    void ScrollHorizontally(int offset);
    void RedrawNow();
    void RunReaders(const std::vector<server_panel::Block>& blocks);
    // The blocks whose loaded mark is 0.
    std::vector<server_panel::Block> UnloadedBlocks() const;
    // Arms the reread of the unloaded blocks when there are some and rereads are left.
    void ArmRetry();
    // The reader choice of a node event and what follows it (shared by the four events).
    bool ReadForEvent(UINT message, LPARAM lParam);
    server_panel::EventSubject SubjectOf(const TreeData* node) const;
    TreeData* CurrentDevice() const;
    void SetBar(CDSScrollBar& bar, const server_panel::Range& range, BOOL redraw);

    total_report::TotalReportHooks m_hooks;
    std::unique_ptr<ServerRecordSource> m_source;
    CDSBackBuffer m_buffer;
    CDSScrollBar m_vBar, m_hBar;
    int m_nOffsetY = 0, m_nOffsetX = 0;
    CTChart m_health, m_numeric, m_cpu, m_physical, m_memory, m_disks;
    double m_dResponseTime = -1.0, m_dSuccessRate = -1.0, m_dCpuUsage = -1.0,
           m_dPhysicalUsage = -1.0, m_dMemoryUsage = -1.0;
    RecordRows m_slots[6];
    std::vector<double> m_diskUsages;
    std::vector<std::string> m_diskLabels;
    std::vector<std::string> m_diskIds;
    CAppListCtrl m_list;
    bool m_bPingLoaded = false, m_bCpuLoaded = false, m_bDisksLoaded = false,
         m_bPhysicalLoaded = false, m_bMemoryLoaded = false, m_bInterfacesListed = false;
    bool m_bHBar = false, m_bVBar = false;
    int m_nHealth = 0;
    bool m_bRetryArmed = false;
    int m_nRetriesLeft = 0;
    std::string m_strRetryDevice;  // the device the armed reread is for
};
