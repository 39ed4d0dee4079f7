// CNetConfigTreeView: the left half of the configuration manager panel, the skinned tree (window
// class "DS_TREECTRL", made by the panel) of the configuration files the server keeps for the
// device shown: under a root of the device's name, one folder per day ("今天", "昨天", "前天",
// else the date), in each "下载" (downloaded) and "导入" (imported), and under a file the
// versions saved from it (NetConfigFilePlan). Items of files hold a copy of their key, owned by
// the view.
//
// All server work goes through the configuration-file verbs of the ".op" interface on a request
// object of the view's own ("GetAllFileData", "AddChildName", "GetFileData", "DeleteFileData",
// "DownloadFile"); messages go through the message-box bridge with an empty caption.
//
// Threads. The user-interface thread alone changes the tree and uses the view's request object.
// A load asks the server for the list on the user-interface thread, then its loader thread works
// out the items (NetConfigFilePlan) and hands them over by a sent message, which makes the
// folders and draws the tree; the files follow in slices the tree posts itself (PendingItems);
// a clear's thread sends
// its deletes on a request object of its own, with the keys copied when it started. Both reach
// the progress pane only through the tree's window (sent messages relayed on the
// user-interface thread), and every message they send goes through a CDialogWorker. A load
// stops and joins any worker of the view before it deletes an item; so does the view's end. The
// clear's last step (the pane's reload, 2255) is posted back to the tree, never sent from the
// worker, so the reload it causes can join that worker. Deferred imports of a batch keep their
// keys and names and find today's folder when they are inserted. Items the panel remembers
// (the last and the edited selection) are forgotten by a load.
#pragma once

#include <atomic>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "console/common/dialog_worker.h"
#include "console/netconfig/net_config_file_plan.h"
#include "console/netconfig/net_config_stamp.h"
#include "foundation/values/time_face.h"
#include "skin/controls/ds_tree_ctrl.h"

class CBatchImportDlg;
class CCommObj;

class CNetConfigTreeView : public CDSTreeCtrl {
public:
    using Node = CDSTreeCtrl::Node;
    static constexpr UINT kTreeId = 61357;
    static constexpr DWORD kTreeStyle = 0x113;
    static constexpr int kRootMenuKind = 251;
    static constexpr int kItemMenuKind = 252;
    // Pane messages: counters, the close button, the progress and the reload.
    static constexpr UINT kPaneCounterMessage = 2249;
    static constexpr UINT kPaneButtonMessage = 2250;
    static constexpr UINT kPaneProgressMessage = 2214;
    static constexpr UINT kPaneProgressStartMessage = 2215;
    static constexpr UINT kPaneProgressEndMessage = 2216;
    static constexpr UINT kPaneReloadMessage = 2255;
    // The view's own messages from its workers.
    static constexpr UINT kMsgRelayToPane = WM_APP + 0x151;
    static constexpr UINT kMsgShowPane = WM_APP + 0x152;
    static constexpr UINT kMsgEnableTree = WM_APP + 0x153;
    static constexpr UINT kMsgPlanReady = WM_APP + 0x154;
    static constexpr UINT kMsgClearDone = WM_APP + 0x155;
    static constexpr UINT kMsgClearEnded = WM_APP + 0x156;
    // The slices that make a load's files after its first frame: posted to the tree, or by
    // the timer while input waits.
    static constexpr UINT kMsgAddSlice = WM_APP + 0x157;
    static constexpr UINT_PTR kSliceTimer = 0x5107;
    // Items made per slice unless set: a millisecond or two of the user-interface thread.
    static constexpr std::size_t kDefaultSliceItems = 2048;
    // Files larger than this are not imported (16 MiB).
    static constexpr std::size_t kDefaultImportLimit = std::size_t{16} << 20;
    static constexpr const char* kDownloadContent = "NetFileDownload";

    // The outcome of the worker-side half of an import.
    enum class ImportStep { kAdded, kUnreadable, kTooLarge, kRefused };

    // An entry of the deferred-import list: inserted under today's "导入" when the batch ends.
    struct DeferredImport {
        std::string key;
        std::string name;
    };

    CNetConfigTreeView();
    ~CNetConfigTreeView() override;

    void SetProgressPane(CBatchImportDlg* pane) { m_pPane = pane; }
    CBatchImportDlg* GetProgressPane() const { return m_pPane; }
    // The server of the view's requests (the console's login unless set). Stops the workers.
    void SetServer(const std::string& server, int webPort, const std::string& clientId);
    void SetImportLimit(std::size_t bytes) { m_nImportLimit = bytes; }
    std::size_t GetImportLimit() const { return m_nImportLimit; }
    const std::string& GetServer() const { return m_strServer; }
    int GetWebPort() const { return m_nWebPort; }
    const std::string& GetClientId() const { return m_strClientId; }

    // Reloads the whole tree for the current node; false without one or when the list cannot
    // be read (the tree then shows its root alone).
    bool LoadNetConfigTree();
    // The content of the selected file; empty for no selection, the root, a folder or a failed
    // fetch.
    std::string FetchSelectedFileText();
    // Reads the file at `path` (up to its first NUL) and adds it as an imported file named
    // `name`; false when it cannot be read or is too large ("打开文件失败") or the server refused
    // it ("创建节点失败").
    bool ImportConfigFile(const std::string& name, const std::string& path);
    // The worker-side half of an import: reads and adds the file on `request` below `rootKey`,
    // the new key into `key`. Touches neither the tree nor the view's request object.
    ImportStep AddImportedFile(CCommObj& request, const std::string& rootKey,
                               const std::string& name, const std::string& path,
                               std::string& key) const;
    // The tree half of an import (user-interface thread): today's folder placed and selected,
    // then the item under its "导入", or the entry deferred while the batch flag is set.
    void PlaceImportedFile(const std::string& key, const std::string& name);
    void InsertDeferredImports();
    void ClearDeferredImports() { m_deferred.clear(); }
    const std::vector<DeferredImport>& DeferredImports() const { return m_deferred; }
    // Adds `text` as a version named `name` below `item` (nothing without an item).
    void SaveVersionUnder(Node* item, const std::string& name, const std::string& text);
    bool DeleteSelectedConfigFile();
    void DownloadDeviceConfig();
    // Deletes every file below the selected item on the clear thread.
    void ClearConfigFiles();
    void ExpandItemLevel();
    void FoldSelectedItem();
    bool IsFolderItem(Node* item) const;
    std::string GetConfigItemKey(Node* item) const;
    // The file root key of the device the tree was loaded for (else of the current node).
    std::string CurrentRootKey();

    // Stops and joins the loader and the clear thread (they send nothing more).
    void StopWorkers();
    bool WorkersIdle() const { return !m_loader.Running() && !m_clearer.Running(); }
    const CDialogWorker& Loader() const { return m_loader; }
    const CDialogWorker& Clearer() const { return m_clearer; }

    // A load's items still to be made: the first frame after the list's plan holds the root,
    // the day folders and their origin folders; the files and versions follow in slices of
    // `SetSliceItems` items, each posted to the tree (by a timer while input waits, so that
    // input goes first) and shown as soon as it adds something in sight. Each
    // parent's children come in the plan's order either way, and whatever changes the tree's
    // items or reads them whole (imports, versions, deletes, the download, the clear, expand
    // and fold) makes the rest first. A load or the view's end drops what is left.
    std::size_t PendingItems() const { return m_planOrder.size() - m_nPlanNext; }
    void SetSliceItems(std::size_t items) { m_nSliceItems = items > 0 ? items : 1; }
    // Makes every pending item now.
    void FinishPendingItems();

    Node* GetRootNodeItem() const { return m_pRootItem; }
    const std::map<std::string, std::string>& Names() const { return m_names; }
    int GetFileCount() const { return static_cast<int>(m_names.size()); }

    // Kept for the panel: the selection it saw last and the item whose text was being edited,
    // the kind of the last right click; a load forgets the two items.
    Node* m_pLastSelItem = nullptr;
    Node* m_pEditItem = nullptr;
    int m_nMenuKind = 0;
    // 0: records added are "download", 1: "import".
    std::atomic<int> m_nKindFlag{0};
    // Set while a batch import defers its items.
    std::atomic<int> m_bBatch{0};
    // Set by the pane's stop button; the clear thread looks at it before each file.
    std::atomic<bool> m_bClearStop{false};

    // Replaceable for tests: the clock, the message box, the current node (id and name).
    std::function<vorn::TimeFace()> m_now;
    std::function<void(const std::string& text)> m_notice;
    std::function<bool(std::string& id, std::string& name)> m_currentNode;

protected:
    int OnCreate(LPCREATESTRUCT cs);
    void OnDestroy();
    LRESULT OnRelayToPane(WPARAM wParam, LPARAM lParam);
    LRESULT OnShowPane(WPARAM wParam, LPARAM lParam);
    LRESULT OnEnableTree(WPARAM wParam, LPARAM lParam);
    LRESULT OnPlanReady(WPARAM wParam, LPARAM lParam);
    LRESULT OnClearDone(WPARAM wParam, LPARAM lParam);
    LRESULT OnClearEnded(WPARAM wParam, LPARAM lParam);
    void OnTimer(UINT_PTR id);
    LRESULT OnAddSlice(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    vorn::TimeFace Now() const;
    void Tell(const std::string& text);
    bool CurrentNode(std::string& id, std::string& name);
    // Appends an item below `parent` (after `after`, a child of it, when given: where the tree
    // finds the list's end at once), holding `key` when it is not empty.
    Node* AddFileItem(Node* parent, const std::string& text, const char* imageKey, std::string key,
                      Node* after = nullptr);
    // Today's, yesterday's and the day before's folders are made once per load; others are
    // found by their name. Selects the folder; null for an empty stamp.
    Node* PlaceDayFolder(const std::string& stamp);
    static Node* ChildNamed(Node* parent, const char* text);
    // Takes the plan's items: makes the first frame's, leaves the rest pending.
    void ApplyPlan(NetConfigFilePlan& plan);
    // Makes the plan's item `index` (its parent and the sibling before it are made).
    void MakePlanItem(std::size_t index);
    void AddPendingSlice();
    void SchedulePendingSlice();
    void DropPendingItems();
    void Redraw();
    void ShowPane(int show);
    void SendPaneCounter(int code, const std::string& text);
    void SendPaneButton(int code);
    void StartLoader();
    void ForgetItems();

    CBatchImportDlg* m_pPane = nullptr;
    std::string m_strServer;
    int m_nWebPort = 8121;
    std::string m_strClientId;
    std::unique_ptr<CCommObj> m_pRequest;
    std::size_t m_nImportLimit = kDefaultImportLimit;

    Node* m_pRootItem = nullptr;
    Node* m_pDayFolders[3] = {nullptr, nullptr, nullptr};
    std::string m_strDeviceId;
    std::map<std::string, std::string> m_names;
    std::map<std::string, std::string> m_kinds;
    std::map<std::string, std::string> m_times;
    // The keys the items point at; a deque never moves what it holds when it grows.
    std::deque<std::string> m_keys;
    std::vector<DeferredImport> m_deferred;
    // The last plan's items while some are pending: their nodes once made, the sibling each goes
    // after (-1 for a first child), the pending ones in the order they go in, the next of those.
    std::vector<NetConfigFilePlan::Item> m_plan;
    std::vector<Node*> m_planNodes;
    std::vector<int> m_planAfter;
    std::vector<int> m_planOrder;
    std::size_t m_nPlanNext = 0;
    std::size_t m_nSliceItems = kDefaultSliceItems;
    // Told to every posted slice; a slice of another run does nothing.
    unsigned m_nPlanRun = 0;
    std::string m_strStamp;

    CDialogWorker m_loader;
    CDialogWorker m_clearer;
    unsigned m_nClearRun = 0;
};
