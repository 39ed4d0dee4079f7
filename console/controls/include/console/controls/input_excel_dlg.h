// CInputExcelDlg: the workbook import of the monitor tree (template 4200). The operator writes
// the devices or the monitors below a node into a workbook (4199, 4200; the layout is
// device_monitor_workbook.h), edits it, and reads it back into the objects, which are saved on
// the server: devices at once (4001, a message box at the end), monitors by a worker
// (CMonitorImportJob) that reports line by line into the log 4201 while the dialog stays usable.
//
// Devices: every template path the import recognises (`CollectTemplateTypes`) is a device type;
// the sheet of each type's label gives rows by id, every device of the document with a row is
// applied and saved (every one found: its name is always written) and its node refreshed in the
// monitor tree (2229 to window 6). Texts 33460 (no workbook component), 34080 (not opened; 61950
// for a book in the old binary format, which is not read), 33946 (no key lease: nothing saved),
// 32801 (done).
//
// Monitors: Import (4003) stays disabled while the worker runs and comes back at every end of it.
// The worker posts its lines (2061, a handed text the dialog frees; the worker frees it when the
// post fails) and the nodes of saved monitors (2229, passed on to the monitor tree), then its end.
// Closing the dialog stops the worker between rows or sheets, waits for it and frees the lines
// still queued. The log starts again (the text replaced) when it holds 65534 lines.
//
// Threads: the user-interface thread, and the one worker.
#pragma once

#include <functional>
#include <list>
#include <memory>
#include <string>

#include "console/controls/device_type_out.h"
#include "console/controls/monitor_import_job.h"
#include "skin/controls/ds_button.h"
#include "skin/controls/ds_dialog.h"

class CCommObj;
class CKeyHandleLease;
class CMonitorType;
struct TreeData;

// The outside ends of the dialog; by default the file dialog, the console's server and the
// console's message box. Tests replace them.
struct InputExcelHooks {
    // The workbook to read; false when the operator cancelled.
    std::function<bool(CWnd& owner, std::string& path)> chooseFile;
    // A "ZQSE" key lease on the console's server; false when none can be had.
    std::function<bool(CKeyHandleLease& lease)> lease;
    // Saves a changed object with the lease's key; true when saved.
    std::function<bool(CCommObj& object, CKeyHandleLease& lease)> save;
    std::function<void(const std::string& text)> notice;
};

class CInputExcelDlg : public CDSDialog {
public:
    static constexpr UINT kTemplate = 4200;
    static constexpr int kImportDevicesButton = 4001;
    static constexpr int kImportMonitorsButton = 4003;
    static constexpr int kExportDevicesButton = 4199;
    static constexpr int kExportMonitorsButton = 4200;
    static constexpr int kLogEdit = 4201;
    static constexpr UINT kMsgLogLine = 2061;
    static constexpr UINT kMsgRefreshNode = 2229;
    // The worker's end (wParam the CMonitorImportJob::End), posted to the dialog.
    static constexpr UINT kMsgImportEnded = WM_APP + 0x61;
    static constexpr int kMonitorTreeCode = 6;
    static constexpr int kLogLineLimit = 65534;

    // Texts.
    static constexpr int kTextTitle = 33539;
    static constexpr int kTextWorkbookFilter = 120;
    static constexpr int kTextNoExcel = 33460;
    static constexpr int kTextNotOpened = 34080;
    static constexpr int kTextNoLease = 33946;
    static constexpr int kTextDevicesDone = 32801;
    // A book in the old binary format (.xls), which is not read: save it as .xlsx.
    static constexpr int kTextBinaryWorkbook = 61950;

    explicit CInputExcelDlg(CWnd* parent = nullptr, InputExcelHooks hooks = {});
    ~CInputExcelDlg() override;

    BOOL OnInitDialog() override;

    // 0 for a null node, else 1: the zqdevicetype of every device below (or at) the node, each
    // once, in tree order; monitors add nothing.
    static int CollectDeviceTypes(TreeData* node, std::list<std::string>& types);
    // The device template paths the import knows: below each kind and type of "EntityTemplate"
    // that is not hidden (zqishide 1), each sub-key path and its sub-devices, not hidden, once.
    static void CollectTemplateTypes(std::list<std::string>& paths);
    static void AddTemplatePath(void*& key, const std::string& path, std::list<std::string>& paths);

    // The device import of a chosen workbook, as the button runs it (for tests and owners).
    void ImportDevices(const std::string& path);
    // The monitor import of a chosen workbook, started on its worker.
    void StartMonitorImport(const std::string& path);
    // Stops a running monitor import and waits for it; queued lines are freed.
    void StopMonitorImport();
    bool IsImporting() const { return m_job != nullptr; }
    // The log's line count at which its text starts again.
    int GetLogLineLimit() const { return m_nLogLineLimit; }
    void SetLogLineLimit(int lines) { m_nLogLineLimit = lines; }

    // The node whose devices and monitors are exported (the application's current one when
    // empty or unknown).
    std::string m_strNodeId;
    std::string m_strPath;
    // Set at construction and by the device export, read by nobody here.
    int m_nExportFlag = 1;
    CDSButton m_btnImportMonitors;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void OnCancel() override;
    void OnImportDevices();
    void OnImportMonitors();
    void OnExportDevices();
    void OnExportMonitors();
    LRESULT OnLogLine(WPARAM wParam, LPARAM lParam);
    LRESULT OnRefreshNode(WPARAM wParam, LPARAM lParam);
    LRESULT OnImportEnded(WPARAM wParam, LPARAM lParam);
    void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    TreeData* ExportNode() const;
    void AppendLog(const std::string& text);
    void DrainQueuedLines();

    InputExcelHooks m_hooks;
    int m_nLogLineLimit = kLogLineLimit;
    std::unique_ptr<CMonitorImportJob> m_job;
    std::unique_ptr<CKeyHandleLease> m_jobLease;
};

struct ExcelImportRequest;
// The monitor tree's import row: the dialog over the request's node; what DoModal answered.
INT_PTR RunExcelImport(HWND owner, ExcelImportRequest& request);

// The plug-in's output definitions (name, data type, unit, label) into `type.m_returnFields`,
// from the console's plug-in records: each output with a name, a data type and a label, in key
// order.
void LoadPluginOutputDefs(CMonitorType& type);
