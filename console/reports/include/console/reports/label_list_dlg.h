// CLabelListDlg: the labels of a network-configuration node (template 21043, modeless). Its
// owner, the network-configuration tree, makes it once and keeps it: on each use it gives the
// records to show (not owned: the owner keeps them as long as the list shows them) and the
// source of its node, shows the dialog and calls FillList. Closing hides it for the next use.
//
// The list (control 4037, made over the template's placeholder) has three columns: the time the
// label was made (text 185's pattern), the label and the comment, each sorted by a click on its
// header; every cell's tip holds its whole text, and each row's data is its record.
//
// Export (button 21081): for the selected label and a folder the operator chooses, every device
// at or below the node gets the configuration its label key names from the web service
// (GetDeviceVir.cfg) in "<folder>/<name>.txt", the name being the labels of its path below the
// root, each followed by "_", made a safe file name. A file that exists is extended. A device
// whose configuration does not come, or comes empty, gets no file; the export goes on.
//
// The folder chooser and the configuration fetch are replaceable (tests and other hosts); by
// default the operator picks the folder in the file dialog and the fetch asks the web service of
// the data host, each read bounded by the fetch time-out (`[Client] LabelFetchTimeout` of
// config.ini, in seconds, 60 when unset or not positive).
//
// Threads: the dialog lives on the user-interface thread; the folder is chosen and the node
// taken there, then the devices are fetched and written on an export worker of the dialog, so a
// slow web service never holds the console. One export at a time: the export button is disabled
// while it runs, and the worker posts kExportDoneMessage when it ends, whose handler joins it.
// A stop (StopExport, and the window's destruction, which then waits for the worker) takes
// effect between devices.
#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "console/reports/label_export_node.h"
#include "console/reports/label_list_entry.h"
#include "skin/controls/ds_dialog.h"
#include "skin/controls/ds_list_ctrl.h"

class CLabelListDlg : public CDSDialog {
public:
    static constexpr UINT kTemplate = 21043;
    static constexpr int kListId = 4037;
    static constexpr UINT kExportCommand = 21081;
    static constexpr unsigned kTimeColumnText = 33151;
    static constexpr unsigned kLabelColumnText = 34186;
    static constexpr unsigned kCommentColumnText = 34433;
    static constexpr unsigned kTimePatternText = 185;
    static constexpr DWORD kListStyle = WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_BORDER | 9;
    static constexpr const char* kFolderTitle = "设置保存路径";
    static constexpr const char* kConfigPage = "GetDeviceVir.cfg";
    // The read bound of one device's configuration, in seconds, when config.ini sets none.
    static constexpr int kDefaultFetchTimeout = 60;
    // Posted by the export worker to the dialog when it has ended.
    static constexpr UINT kExportDoneMessage = WM_APP + 0x43;

    // The node as it stands now (an empty tree: no node).
    using NodeSource = std::function<LabelExportTree()>;
    // (owner, title, out folder) -> whether a folder was chosen.
    using FolderChooser =
        std::function<bool(HWND owner, const std::string& title, std::string& folder)>;
    // (device id, label key) -> the labelled configuration, empty when none came.
    using ConfigFetch =
        std::function<std::string(const std::string& deviceId, const std::string& key)>;

    // `iniPath`: the settings file of the fetch time-out (the program folder's config.ini when
    // empty).
    explicit CLabelListDlg(CWnd* parent = nullptr, const std::string& iniPath = {});
    ~CLabelListDlg() override;

    // Makes the modeless window over `parent` (hidden until shown).
    BOOL CreateOver(CWnd* parent);

    void SetLabelList(const std::vector<LabelListEntry>* labels) { m_pLabels = labels; }
    void SetNodeSource(NodeSource source) { m_nodeSource = std::move(source); }
    void SetFolderChooser(FolderChooser chooser) { m_chooser = std::move(chooser); }
    void SetConfigFetch(ConfigFetch fetch) { m_fetch = std::move(fetch); }
    // The default fetch's read bound, in seconds (not positive: the default).
    void SetFetchTimeout(int seconds) {
        m_nFetchTimeout = seconds > 0 ? seconds : kDefaultFetchTimeout;
    }
    int GetFetchTimeout() const { return m_nFetchTimeout; }
    // `[Client] LabelFetchTimeout` of `iniPath`; the default when missing or not positive.
    static int ReadFetchTimeout(const std::string& iniPath);

    // Without a label list nothing happens; otherwise one row per record, in list order, then the
    // dialog is centred.
    void FillList();
    // The selected row's label exported below the node on the export worker (nothing without a
    // node, a selected row or a chosen folder, or while an export runs).
    void ExportSelectedLabel();
    // Whether an export worker runs (until its end is handled).
    bool IsExporting() const { return m_exportWorker.joinable(); }
    // Asks a running export to stop before its next device.
    void StopExport();
    bool StopRequested() const { return m_stopExport->load(); }
    // Devices: their file; groups and the root: each child in order; other kinds nothing; on the
    // calling thread. Always true.
    bool ExportNode(const LabelExportNode& node, const std::string& key, const std::string& folder);
    // GET GetDeviceVir.cfg for the device and label from the web service, each read bounded by
    // `timeoutSeconds`: the body of a reply that came whole, else empty.
    static std::string FetchDeviceLabelConfig(const std::string& deviceId, const std::string& key,
                                              int timeoutSeconds = kDefaultFetchTimeout);
    // The labels from the node up to, not including, the first root (or the end of the chain),
    // outermost first, each followed by "_": a device D in a group G below the root gives "G_D_".
    static std::string BuildNodeFileName(const LabelExportNode& node);
    // The same with each label made a safe file name on its own (MakeSafeFileName), so no label
    // can name another folder: the name of a device's file, without ".txt".
    static std::string BuildSafeNodeFileName(const LabelExportNode& node);
    // Appends `text` to the file (made when missing); false when it could not be written.
    static bool AppendTextFile(const std::string& path, const std::string& text);

    CDSListCtrl& List() { return m_list; }
    const LabelListEntry* RecordOfRow(int row);

protected:
    BOOL OnInitDialog() override;
    // The close box, Escape and the close button hide the dialog: it stays for the next use.
    void OnCancel() override;
    void OnOK() override;
    void OnExport();
    void OnDestroy();
    LRESULT OnExportDone(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    // The walk of ExportNode with the fetch to use; stops before a device once `stop` is set.
    static void ExportTree(const LabelExportNode& node, const std::string& key,
                           const std::string& folder, const ConfigFetch& fetch,
                           const std::atomic<bool>* stop);
    ConfigFetch CurrentFetch() const;
    void EnableExportButton(bool enable);
    // Waits for the export worker, if any, and joins it.
    void JoinExport();

    const std::vector<LabelListEntry>* m_pLabels = nullptr;
    CDSListCtrl m_list;
    NodeSource m_nodeSource;
    FolderChooser m_chooser;
    ConfigFetch m_fetch;
    int m_nFetchTimeout = kDefaultFetchTimeout;
    std::thread m_exportWorker;
    std::shared_ptr<std::atomic<bool>> m_stopExport = std::make_shared<std::atomic<bool>>(false);
};
