// CHqLogListView: the base of the device page's SNMP-trap and syslog log lists. It shows the
// records the document's passive-log record read for the current device and a time range, 500
// rows a page under the find dialog's filter, with one column per field definition and a page
// bar along the bottom when there is more than one page. Everything the twins do apart is a row
// of their LogListKind.
//
// Ownership: the passive-log record owns the records and their definitions; the window only
// points at them between two loads. The list (id 201) and the page bar (id 202) are members,
// created and destroyed with the window. The seams (current node, record, status text, progress,
// clipboard) default to the application's; tests replace them. User-interface thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <list>
#include <string>
#include <vector>

#include "console/alerts/log_list_filter.h"
#include "console/alerts/log_list_kind.h"
#include "console/alerts/log_list_pages.h"
#include "console/controls/page_bar_view.h"
#include "console/data/data_host.h"
#include "console/data/record_row.h"
#include "foundation/values/time_face.h"
#include "platform/wnd.h"
#include "skin/controls/ds_list_ctrl.h"
#include "skin/render/ds_back_buffer.h"

class CPassiveLogRecord;
class CReturn;

namespace alerts {

class CHqLogListView : public CWnd {
    DECLARE_DYNAMIC(CHqLogListView)
public:
    static constexpr UINT kListId = 201;
    static constexpr UINT kPageBarId = 202;
    static constexpr UINT kShowMessage = 2039;    // wParam null or int* kind, lParam the object
    static constexpr UINT kSelectMessage = 2041;  // the same arguments
    static constexpr UINT kEmptyMessage = 2211;
    static constexpr UINT kExportMessage = 2235;
    static constexpr UINT kReshowMessage = 2241;
    static constexpr UINT kIgnoredMessage = 2206;
    static constexpr UINT kMsgProgress = 2209;
    static constexpr int kSearchKind = 5;
    static constexpr int kDeviceLevel = 2;

    // Command ids of the list's command bar and pop-up menu.
    static constexpr UINT kCmdToday = 361;
    static constexpr UINT kCmdThreeDays = 363;
    static constexpr UINT kCmdWeek = 364;
    static constexpr UINT kCmdMonth = 365;
    static constexpr UINT kCmdSpan = 366;
    static constexpr UINT kCmdFind = 631;
    static constexpr UINT kCmdCopy = 262;
    static constexpr UINT kCmdReload = 309;
    static constexpr UINT kCmdExportExcel = 276;
    static constexpr UINT kCmdExportText = 277;
    // The position of the sub-menu of the list's command bar that holds the copy item.
    static constexpr int kBarMenuPosition = 8;

    explicit CHqLogListView(const LogListKind& kind);
    ~CHqLogListView() override;

    const LogListKind& Kind() const { return *m_kind; }
    CDSListCtrl& List() { return m_list; }
    CPageBarView& PageBar() { return m_pageBar; }
    LogListFilter& Filter() { return m_filter; }
    int RangeKind() const { return m_nRangeKind; }
    vorn::TimeFace SpanBegin() const { return m_begin; }
    vorn::TimeFace SpanEnd() const { return m_end; }
    bool InSearchMode() const { return m_bSearchMode; }
    std::size_t RecordCount() const { return m_pRecords ? m_pRecords->size() : 0; }

    // Reads the records (unless the same device is shown and no reload was forced) and shows
    // page 1.
    void LoadLogRecords(int reload);
    // Shows page `page`; a page outside 1..pages other than 1 leaves the rows as they are.
    void ShowLogPage(int page);
    // The list over the client area less the page bar when there is more than one page.
    void LayoutLogList();

    // Seams.
    std::function<const DataNode*()> m_currentNode;
    std::function<CPassiveLogRecord*()> m_record;
    std::function<void(const std::string&)> m_status;
    std::function<void(int value, const std::string& text)> m_progress;
    std::function<bool(const std::string&)> m_clipboard;
    // The find dialog over the filter (the twin's dialog); true on OK with the filter taken.
    std::function<bool(LogListFilter&)> m_runFind;
    // The device's target address, preset as the find dialog's source; empty when unknown.
    std::function<std::string(const DataNode&)> m_deviceAddress;
    // The device's display name; empty when the document does not hold it.
    std::function<std::string(const DataNode&)> m_deviceName;
    // The file-save dialog for the text export, offering `name`; false when cancelled.
    std::function<bool(const std::string& name, std::string& path)> m_chooseTextFile;
    // A notice box with a text of the given id.
    std::function<void(int id, const std::string& text)> m_notice;
    // The span chooser, opened with the begin and end dates; false when cancelled.
    std::function<bool(vorn::TimeFace& begin, vorn::TimeFace& end)> m_chooseSpan;
    // The folder that holds the page's "tmp" folder (the program folder).
    std::function<std::string()> m_programFolder;
    // The spreadsheet export of the records with the pictures found for the object.
    std::function<void(const std::vector<std::string>& pictures, const std::string& title)>
        m_exportExcel;
    // The right-click menu at `at` (screen coordinates) with these rows, sending the chosen
    // command back to the window.
    std::function<void(POINT at, const std::vector<LogListMenuItem>& items)> m_popupMenu;

protected:
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    int OnCreate(LPCREATESTRUCT cs);
    void OnSize(UINT type, int cx, int cy);
    void OnPaint();
    BOOL OnEraseBkgnd(CDC* dc);
    LRESULT OnShowLog(WPARAM wParam, LPARAM lParam);
    LRESULT OnSelectLog(WPARAM wParam, LPARAM lParam);
    LRESULT OnEmpty(WPARAM wParam, LPARAM lParam);
    LRESULT OnReshow(WPARAM wParam, LPARAM lParam);
    LRESULT OnPageChanged(WPARAM wParam, LPARAM lParam);
    LRESULT OnIgnored(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    // Both page messages: true when handled.
    bool SelectLog(bool selectMessage, WPARAM wParam, LPARAM lParam);
    bool IsDevice(const DataNode* node) const;
    void BuildLogColumns();
    void CopySelectedRows();
    void FindRecords();
    void ChooseSpan();
    void ExportLogToText();
    LRESULT OnExportExcel(WPARAM wParam, LPARAM lParam);
    void ExportLogToExcel();
    // The search object's or the current device's id and name; false when there is neither.
    bool ExportObject(std::string& id, std::string& name) const;
    void RunCommand(UINT command);
    bool HasSelectedRows();
    // The copy item of the list's own command bar follows whether rows are selected.
    void UpdateCopyItem();

    const LogListKind* m_kind;
    CDSListCtrl m_list;
    CPageBarView m_pageBar;
    CDSBackBuffer m_buffer;
    LogListFilter m_filter;
    vorn::TimeFace m_begin;
    vorn::TimeFace m_end;
    int m_nRangeKind = 0;
    const DataNode* m_pDevice = nullptr;
    bool m_bSearchMode = false;
    void* m_pSearchObject = nullptr;
    std::list<CReturn*>* m_pDefinitions = nullptr;
    RecordRows* m_pRecords = nullptr;
    int m_nColumns = 0;
    bool m_bForceReload = false;
    bool m_bRestoreState = false;
    bool m_bPageShown = false;
};

}  // namespace alerts
