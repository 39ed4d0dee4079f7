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
// the data host. User-interface thread only; the fetch blocks it for at most kFetchTimeout
// seconds per device.
#pragma once

#include <functional>
#include <memory>
#include <string>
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
    // The read bound of one device's configuration, in seconds.
    static constexpr int kFetchTimeout = 120;

    // The node as it stands now (an empty tree: no node).
    using NodeSource = std::function<LabelExportTree()>;
    // (owner, title, out folder) -> whether a folder was chosen.
    using FolderChooser =
        std::function<bool(HWND owner, const std::string& title, std::string& folder)>;
    // (device id, label key) -> the labelled configuration, empty when none came.
    using ConfigFetch =
        std::function<std::string(const std::string& deviceId, const std::string& key)>;

    explicit CLabelListDlg(CWnd* parent = nullptr);
    ~CLabelListDlg() override;

    // Makes the modeless window over `parent` (hidden until shown).
    BOOL CreateOver(CWnd* parent);

    void SetLabelList(const std::vector<LabelListEntry>* labels) { m_pLabels = labels; }
    void SetNodeSource(NodeSource source) { m_nodeSource = std::move(source); }
    void SetFolderChooser(FolderChooser chooser) { m_chooser = std::move(chooser); }
    void SetConfigFetch(ConfigFetch fetch) { m_fetch = std::move(fetch); }

    // Without a label list nothing happens; otherwise one row per record, in list order, then the
    // dialog is centred.
    void FillList();
    // The selected row's label exported below the node (nothing without a node, a selected row
    // or a chosen folder).
    void ExportSelectedLabel();
    // Devices: their file; groups and the root: each child in order; other kinds nothing.
    // Always true.
    bool ExportNode(const LabelExportNode& node, const std::string& key, const std::string& folder);
    // GET GetDeviceVir.cfg for the device and label from the web service: the body of a reply
    // that came whole, else empty.
    static std::string FetchDeviceLabelConfig(const std::string& deviceId, const std::string& key);
    // The labels from the node up to, not including, the first root (or the end of the chain),
    // outermost first, each followed by "_": a device D in a group G below the root gives "G_D_".
    static std::string BuildNodeFileName(const LabelExportNode& node);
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
    DECLARE_MESSAGE_MAP()

private:
    const std::vector<LabelListEntry>* m_pLabels = nullptr;
    CDSListCtrl m_list;
    NodeSource m_nodeSource;
    FolderChooser m_chooser;
    ConfigFetch m_fetch;
};
