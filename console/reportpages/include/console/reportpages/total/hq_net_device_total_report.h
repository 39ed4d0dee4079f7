// HqNetDeviceTotalReport: the total report panel of a network device, the device page's tab
// window 80. It shows an information block (name, target IP, vendor, sysObjectID, state, last
// change), a CPU and a memory gauge, the Ping band and one list row per network-interface
// monitor with its states and traffic values.
//
// Everything is read on the user-interface thread under the wait cursor: each node message
// (2039) for a device whose type begins "Network" reads the base information and every block
// again; a node event about one of its monitors reads the blocks again (not the base
// information). Values that belong to one device (Ping, the last change, the gauges' monitor
// ids) start empty for each device shown, and a device whose records cannot be opened shows no
// data rather than the former device's. A reading that came back incomplete (the records could
// not be opened, or a block had a monitor of its kind but no value of it) is read again later:
// a one-shot timer (kRetryTimer, kRetryDelay) reads the blocks again while the same device is
// shown, at most kRetries times for each device shown (a node message starts the count again). A
// double click on a gauge selects its monitor in the tree; command 584 writes the panel as a
// picture. The interface rows show the latest values the document holds for the interface
// monitors; when one of them (not disabled) holds none yet, as when no other page fetched the
// device's dynamic data since the console started, the node message fetches it first (one
// blocking request under the wait cursor), and the refresh command (309) always does. The
// readers are in hq_net_device_total_report_readers.cpp.
//
// Made by the device page through the tab-window table, which owns it; user-interface thread.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "console/data/record_row.h"
#include "console/frame/t_chart.h"
#include "console/reportpages/total/report_value_source.h"
#include "console/reportpages/total/server_record_source.h"
#include "console/reportpages/total/total_report_frame.h"
#include "platform/wnd.h"
#include "skin/controls/ds_list_ctrl.h"
#include "skin/render/ds_back_buffer.h"

class CCommObj;
class CDSBufferDC;
struct TreeData;

class HqNetDeviceTotalReport : public CWnd {
public:
    static constexpr int kWindowCode = 80;
    static constexpr UINT kCpuId = 300, kMemoryId = 301, kListId = 900;
    static constexpr UINT kSelectNode = 2058;  // to the tree pane: select this node
    static constexpr UINT_PTR kRetryTimer = 1;
    static constexpr UINT kRetryDelay = 1000;  // milliseconds
    static constexpr int kRetries = 3;

    // Reading slots.
    enum Slot { kPingSlot, kCpuSlot, kMemorySlot, kLastTimeSlot };

    HqNetDeviceTotalReport();
    ~HqNetDeviceTotalReport() override;

    total_report::TotalReportHooks& Hooks() { return m_hooks; }
    void SetRecordSource(std::unique_ptr<ServerRecordSource> source) {
        m_source = std::move(source);
    }
    // Where the interface fields come from (the plug-in registry by default).
    void SetValueSource(std::shared_ptr<ReportValueSource> source) { m_fields = std::move(source); }
    // A property of the device data by path (the device's own by default).
    std::function<std::string(CCommObj& device, const std::string& path)> templateProperty;

    // ---- What the panel shows (also read by tests) ----
    double CpuUsage() const { return m_dCpuUsage; }
    int MemoryUsage() const { return m_nMemoryUsage; }
    bool CpuFound() const { return m_bCpuFound; }
    double ResponseTime() const { return m_dResponseTime; }
    double SuccessRate() const { return m_dSuccessRate; }
    const std::string& LastChange() const { return m_strLastChange; }
    const std::string& DeviceName() const { return m_strName; }
    const std::string& TargetIp() const { return m_strTargetIp; }
    const std::string& Vendor() const { return m_strVendor; }
    const std::string& ObjectId() const { return m_strObjectId; }
    const std::string& CpuMonitorId() const { return m_strCpuId; }
    const std::string& MemoryMonitorId() const { return m_strMemoryId; }
    CTChart& CpuGauge() { return m_cpu; }
    CTChart& MemoryGauge() { return m_memory; }
    CDSListCtrl& InterfaceList() { return m_list; }
    // Whether the last reading came back incomplete, and the rereads still allowed.
    bool ReadingIncomplete() const { return m_bIncomplete; }
    int RetriesLeft() const { return m_nRetriesLeft; }
    bool RetryArmed() const { return m_bRetryArmed; }

    // ---- Operations ----
    void LayoutControls();
    void PaintNow();
    // A double click at a screen position.
    void OpenGaugeMonitor(POINT screen);
    void ExportPicture();
    bool WritePicture(const std::string& path);

    // ---- Readers ----
    // The newest record of a monitor into a slot: false, and the slot empty, when the monitor,
    // its fields or its record cannot be read, also when it has no record.
    bool ReadNewestRecord(const std::string& id, Slot slot);
    void ReadCpuUsage();
    void ReadMemoryUsage();
    void FillInterfaceList();
    void ReadLastTime();
    void ReadPingValues();
    // Whether an interface monitor of the shown device, not disabled, holds no latest values.
    bool InterfaceValuesMissing();

    BOOL PreTranslateMessage(MSG* msg) override;

protected:
    void PostNcDestroy() override {}
    int OnCreate(LPCREATESTRUCT cs);
    void OnDestroy();
    void OnSize(UINT type, int cx, int cy);
    void OnPaint();
    BOOL OnEraseBkgnd(CDC* dc);
    void OnTimer(UINT_PTR id);
    LRESULT OnNodeMessage(WPARAM wParam, LPARAM lParam);
    LRESULT OnNodeEvent(WPARAM wParam, LPARAM lParam);
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    DECLARE_MESSAGE_MAP()

private:
    void BuildGauges();
    void LabelGauges();
    void PaintPanel(CDSBufferDC& buffer, int width, int height);
    // Opens the device's records and runs the readers; false (the no-data state shown) when
    // they cannot be opened.
    bool ReadBlocks(CCommObj& device);
    // The device switch: base information, then every block; the device's dynamic data fetched
    // first when `fetchValues` or when interface values are missing.
    LRESULT ShowDevice(bool fetchValues);
    // After a reading: arms the retry timer when it was incomplete and rereads are left.
    void ArmRetry();
    void ShowNoData();
    TreeData* CurrentDevice() const;

    total_report::TotalReportHooks m_hooks;
    std::unique_ptr<ServerRecordSource> m_source;
    std::shared_ptr<ReportValueSource> m_fields;
    CDSBackBuffer m_buffer;
    CTChart m_cpu, m_memory;
    CDSListCtrl m_list;
    double m_dCpuUsage = 0.0;
    std::string m_strLastChange;
    double m_dResponseTime = 0.0, m_dSuccessRate = 0.0;
    bool m_bCpuFound = false;
    RecordRows m_slots[4];
    std::string m_strName, m_strTargetIp, m_strObjectId, m_strVendor;
    std::string m_strCpuId, m_strMemoryId;
    int m_nMemoryUsage = 0;
    bool m_bIncomplete = false;
    bool m_bRetryArmed = false;
    int m_nRetriesLeft = 0;
    std::string m_strRetryDevice;  // the device the armed reread is for
};
