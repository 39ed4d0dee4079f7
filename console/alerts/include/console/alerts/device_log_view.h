// CDeviceLogView: the base of the device alert view (CDeviceAlertView, AlertReport) and the device
// event view (CDeviceEventView, EventLog), the two tabs of CDeviceAlertEventView. Both list what
// happened to every monitor of the device selected in the monitor tree over a span of days:
// today (0), three days (1), seven (2) or thirty (3), each from a local midnight to the server's
// "now". Message 2039 (a node was selected) goes back to today and reloads; the commands 0-3
// choose a span (the span shown already is ignored), 309 reloads, 277 and 344 export (only while
// the view is visible); a double click shows the row in the detail dialog.
//
// Every difference between the two is a row of DeviceLogKind. Ownership: the view owns its rows
// (DeviceLogRow with its detail record, each list row's data the detail record); the list is
// emptied before they are freed. User-interface thread only; the read blocks it.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "console/alerts/device_log_rows.h"
#include "platform/wnd.h"
#include "skin/controls/ds_list_ctrl.h"
#include "skin/render/ds_back_buffer.h"

struct DataNode;

namespace alerts {

struct DeviceLogColumn {
    int text;
    int width;
    int format;  // LVCFMT_*
};

struct DeviceLogKind {
    const char* table;
    int windowCode;  // in the window table
    int detailMode;  // of the event detail dialog
    std::vector<DeviceLogColumn> columns;
    int emptyExcelText;
    int excelTitleText;  // after the device's name
    int shownResult;     // 2039's answer when a device is selected (the other answer without)
    std::unique_ptr<DeviceLogRow> (*read)(const RecordRow& record, const DeviceLogScope& scope);
};

extern const DeviceLogKind kDeviceAlertLog;
extern const DeviceLogKind kDeviceEventLog;

class CDeviceLogView : public CWnd {
    DECLARE_DYNAMIC(CDeviceLogView)
public:
    static constexpr UINT kListId = 201;
    static constexpr UINT kShowMessage = 2039;
    enum Command : UINT { kCmdRefresh = 309, kCmdText = 277, kCmdExcel = 344 };

    explicit CDeviceLogView(const DeviceLogKind& kind);
    ~CDeviceLogView() override;

    // ---- Seams (the console's by default) ----
    std::function<const DataNode*()> m_currentNode;
    std::function<vorn::TimeFace()> m_now;
    std::function<void(const std::string& table, vorn::TimeFace begin, vorn::TimeFace end,
                       RecordRows& rows)>
        m_read;
    std::function<CAlertCollection*()> m_collection;
    std::function<void(int value, const std::string& text)> m_progress;
    std::function<int(const std::string& text, const std::string& caption, int type)> m_notice;
    std::function<bool(const std::string& name, std::string& path)> m_chooseTextFile;
    std::function<void(const std::string& title, CDSListCtrl& list)> m_exportExcel;
    std::function<void(int row)> m_showDetail;
    std::function<std::string(CCommObj& monitor)> m_pluginLabel;

    const DeviceLogKind& Kind() const { return m_kind; }
    CDSListCtrl& List() { return m_list; }
    int SpanIndex() const { return m_nSpan; }
    DeviceLogRow* RowAt(int row);
    void Reload();

protected:
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    int OnCreate(LPCREATESTRUCT cs);
    void OnSize(UINT type, int cx, int cy);
    void OnPaint();
    BOOL OnEraseBkgnd(CDC* dc);
    LRESULT OnShowNode(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    void ClearRows();
    void ExportText();
    void ExportExcel();
    std::string DeviceName(const DataNode& node);

    const DeviceLogKind& m_kind;
    CDSListCtrl m_list;
    CDSBackBuffer m_buffer;
    std::vector<std::unique_ptr<DeviceLogRow>> m_rows;
    int m_nSpan = 0;
};

}  // namespace alerts
