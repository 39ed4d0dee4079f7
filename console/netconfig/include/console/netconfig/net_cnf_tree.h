// CNetCnfTree: the skinned tree of the network-configuration pane (control 900 of
// CNetworkCfgView): the root, the groups, the managed devices and, below each device, its
// labelled configuration versions, all CNetNode of the node document.
//
// Items carry their node as data (the placeholders "Loading" and "Loading..." carry none); a
// node keeps its item (m_hTreeItem) and its placeholder (m_hPlaceholderItem). The tree is filled
// once at creation (the root and its children); a node's children get items when it is first
// expanded (lazy expansion), and new objects through message 2177; children the load files under
// the root after creation get theirs when a node below them is expanded or announced.
//
// Messages (wParam a heap id text the sender allocated with new[], freed here):
//   2177  the object of the id was added: its item appears (or its parent expands)
//   2179  remove the node of the id (lParam 1: do not ask first)
// After either, the same message goes to the detail list (view code 130) with the node as
// wParam. The pages post their commands (wParam the CNetNode*; a null node does nothing):
//   2102  lParam 2: add a device under the node; 3: add a group
//   2104  edit the node (a device's settings, a group's)
//   2105  the device's backup plan
//   2107  set a label on the node's configurations
//   2108  list the labels of the node's configurations (the label list dialog)
// Commands on the selected item's node: 257 edit, 258 add group, 271 remove, 272 backup plan,
// 296 add device, 614 set label, 615 list the labels, 620 refresh the configurations.
//
// The actions (net_cnf_tree_actions.cpp) open the other areas' dialogs by request
// (GroupAddRequest, EditGroupRequest, AddDeviceRequest, DeviceSetRequest, EditDeviceRequest,
// NetSetLabelRequest) and save through the data document; the refresh
// (net_cnf_tree_refresh.cpp) asks the task servers through the first id's configuration-track
// queue and waits for their "Refresh_OK" answers on a reply queue of its own, with a wait box
// the refresh thread closes. The thread is joined before the box is freed.
//
// Removing: the node document removes the node first; only when it took the removal does the
// item go (a device whose switch-off the server refused keeps its item, with a message).
//
// User-interface thread only; lives as long as its pane.
#pragma once

#include <atomic>
#include <condition_variable>
#include <functional>
#include <list>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "console/reports/label_list_entry.h"
#include "skin/controls/ds_tree_ctrl.h"

class CCommObj;
class CLabelListDlg;
struct LabelExportTree;
struct NetLabelRecord;
class CNetNode;
class CNodeDocument;
namespace vorn {
class VariableData;
}

class CNetCnfTree : public CDSTreeCtrl {
public:
    static constexpr int kTreeViewCode = 116;
    static constexpr UINT kMsgOpenPage = 2037;
    static constexpr UINT kMsgObjectAdded = 2177;
    static constexpr UINT kMsgDeleteNode = 2179;
    static constexpr UINT kMsgDeviceEdited = 2182;
    static constexpr int kGroupPageCode = 99;
    static constexpr int kDevicePageCode = 100;
    static constexpr int kDetailListCode = 130;
    static constexpr const char* kLoadingText = "Loading";
    static constexpr const char* kMoreLoadingText = "Loading...";
    // The removal question and its caption, and the refusal of a removal.
    static constexpr unsigned kRemoveQuestionText = 33392;
    static constexpr unsigned kRemoveCaptionText = 33520;
    static constexpr unsigned kRemoveFailedText = 33561;
    // The pages' commands to the tree.
    static constexpr UINT kMsgAddNode = 2102;
    static constexpr UINT kMsgEditNode = 2104;
    static constexpr UINT kMsgBackupPlan = 2105;
    static constexpr UINT kMsgSetLabel = 2107;
    static constexpr UINT kMsgLabelList = 2108;
    static constexpr UINT kEditCommand = 257;
    static constexpr UINT kAddGroupCommand = 258;
    static constexpr UINT kBackupPlanCommand = 272;
    static constexpr UINT kAddDeviceCommand = 296;
    static constexpr UINT kSetLabelCommand = 614;
    static constexpr UINT kLabelListCommand = 615;
    static constexpr UINT kRefreshCommand = 620;
    // Texts of the actions.
    static constexpr unsigned kGroupAddFailedText = 34717;
    static constexpr unsigned kNoItemText = 34096;
    static constexpr unsigned kNewDeviceTitleText = 34667;
    static constexpr unsigned kEditDeviceTitleText = 32835;
    static constexpr unsigned kDeviceSaveFailedText = 32880;
    static constexpr unsigned kMonitorNotSavedText = 33967;
    static constexpr unsigned kLabelStoredText = 33412;
    static constexpr unsigned kLabelFailedText = 34811;
    static constexpr unsigned kRefreshFailedText = 33789;
    static constexpr unsigned kRefreshedText = 285;
    // Operation-log types.
    static constexpr int kLogGroupAdded = 11;
    static constexpr int kLogGroupEdited = 12;
    static constexpr int kLogDeviceAdded = 21;
    static constexpr int kLogDeviceEdited = 22;
    // The refresh exchange.
    static constexpr const char* kRefreshRequestLabel = "REFRESHTASK:";
    static constexpr const char* kRefreshReplyLabel = "Refresh_OK";
    static constexpr int kRefreshPolls = 120;

    // The node's count of configuration children as the tree's placeholders judge it: a device's
    // configuration files on the server, another node's children (GetNetConfigValue).
    using ChildCounter = std::function<int(const std::string& id, int kind)>;
    // A message box: (text, caption, type) -> the answer (1 OK, 2 Cancel, 6 Yes, 7 No).
    using NoticeShower =
        std::function<unsigned(const std::string& text, const std::string& caption, int type)>;

    // What the actions do with the servers, replaceable by tests: a new object under its parent
    // (CHqDataDocoment::AddMonitor; 0 taken), an object's save (SaveCommObj; 0 taken), an
    // operation-log record, a monitor's dynamic data (the refresh thread calls it) and a
    // label's store (true stored).
    using ObjectAdder = std::function<int(CCommObj& object, const std::string& parentId)>;
    using ObjectSaver = std::function<int(CCommObj& object)>;
    using OperationLog = std::function<void(int type, const std::string& description)>;
    using DynamicFetch = std::function<void(const std::string& monitorId)>;
    using LabelStore = std::function<bool(const std::string& id, const std::string& label,
                                          const std::string& comment)>;
    // The labels of a node's configurations (FetchLabelList of the web service unless set):
    // whether the answer came; the records it appended either way.
    using LabelListFetch = std::function<bool(const std::string& id,
                                              std::vector<std::unique_ptr<NetLabelRecord>>& list)>;
    // The backup plan dialog for a monitor (its result), and a notice to the task servers
    // (queue, label, text).
    using BackupPlanRunner = std::function<INT_PTR(HWND owner, CCommObj& monitor)>;
    using MonitorNotice = std::function<void(const std::string& queue, const std::string& label,
                                             const std::string& text)>;

    CNetCnfTree();
    ~CNetCnfTree() override;

    // The node document shown; the application's unless set.
    void SetNodeDocument(CNodeDocument* nodes) { m_pNodes = nodes; }
    CNodeDocument* GetNodeDocument() const;
    void SetChildCounter(ChildCounter counter) { m_counter = std::move(counter); }
    void SetNoticeShower(NoticeShower shower) { m_notice = std::move(shower); }
    void SetObjectAdder(ObjectAdder adder) { m_adder = std::move(adder); }
    void SetObjectSaver(ObjectSaver saver) { m_saver = std::move(saver); }
    void SetOperationLog(OperationLog log) { m_operationLog = std::move(log); }
    void SetDynamicFetch(DynamicFetch fetch) { m_dynamicFetch = std::move(fetch); }
    void SetLabelStore(LabelStore store) { m_labelStore = std::move(store); }
    void SetLabelListFetch(LabelListFetch fetch) { m_labelListFetch = std::move(fetch); }
    void SetBackupPlanRunner(BackupPlanRunner runner) { m_backupPlan = std::move(runner); }
    void SetMonitorNotice(MonitorNotice notice) { m_monitorNotice = std::move(notice); }
    // The refresh's server (the console's unless set) and its poll interval (1,000 ms).
    void SetRefreshServer(const std::string& server) { m_refreshServer = server; }
    void SetRefreshPollInterval(int milliseconds) { m_pollMs = milliseconds; }

    // Registers the tree at view code 116 and shows the root with its children, expanded and
    // selected (which opens its page).
    void InitTree();
    // Items for those of the children that have none yet, each with its placeholder (but
    // versions).
    void InsertChildItems(const std::vector<CNetNode*>& children);
    // The node's item under its parent's item, after `after` (null: at the end).
    Node* InsertNodeItem(CNetNode* node, Node* after = nullptr);
    // A "Loading" item under the node when it has configuration children to show.
    void AddPlaceholder(CNetNode* node);
    // Gives the node's children items (its parents first when it has none itself) and sets its
    // child state; never for the root.
    void ExpandNode(CNetNode* node);
    // Items for the root's children that the load filed after the tree was made (the root
    // stays expanded); the pane calls it each time it is shown, and opening the root does too.
    void ShowRootChildren();
    // The page of the item's node: 100 for a device, 99 for a group or the root, none for others.
    void OpenNodePage(Node* item);
    static int PageCodeOf(const CNetNode* node);
    // Expands, selects and opens the node's item.
    void SelectNodeInTree(CNetNode* node);
    // The item whose data is `node`, depth first from `from` (the top level when null).
    Node* FindItemByNode(CNetNode* node, Node* from = nullptr);
    static CNetNode* NodeOf(const Node* item);

    // The commands the tree carries out on the selected item's node (listed above; 271 is its
    // removal, asked first, by a posted 2179); false for a command it does not take.
    bool RunNodeCommand(UINT command, CNetNode* node);
    static constexpr UINT kDeleteCommand = 271;

    void OnObjectAdded(const std::string& id);
    void OnDeleteNode(const std::string& id, bool withoutAsking);

    // ---- Actions (each does nothing for a null node) ----
    void AddGroup(CNetNode* node);
    void EditGroup(CNetNode* node);
    void AddDevice(CNetNode* node);
    // 0 when there is no object to edit; 1 otherwise.
    int EditDevice(CNetNode* node);
    // The hidden network-configuration monitor of a new device (its id the device's followed by
    // ".SubMonitor.NetDevConfMgr", "zqishide" 1), added on the server; 1 when added, 0 when the
    // device has one already or it could not be made or added.
    int AddNetConfigMonitor(CCommObj& device);
    // The plan of the device's network-configuration monitor (CNetCfgJobDlg); after OK the
    // task servers hear "MONITOR:UPDATE" for the monitor. Devices only.
    void EditBackupJob(CNetNode* node);
    void SetLabel(CNetNode* node);
    // The label list of the node (2108, command 615): the labels read again from the web
    // service and shown in the label list dialog, made at the first use as the tree's child and
    // kept; an answer that did not come shows an empty list.
    void ListLabels(CNetNode* node);
    void ClearLabelList() { m_labels.clear(); }
    void ShowLabelList(CNetNode* node);
    CLabelListDlg* GetLabelListDialog() const { return m_pLabelListDlg.get(); }
    const std::vector<LabelListEntry>& GetLabelList() const { return m_labels; }
    // The node as the label export walks it: its parent chain up to the root and its whole
    // subtree, copied now.
    static LabelExportTree SnapshotForExport(const CNetNode* node);
    // The label path of a node: its label and each ancestor's, each followed by "\", the
    // root's first ("Root\Group\Device\").
    static std::string LabelPath(const CNetNode* node);

    // ---- Refresh ----
    // Asks the task servers to back up the node's configurations: a device's own, a version's,
    // every managed device's below a group or the root, and waits in the wait box until every
    // answer came, a stranger answered, the operator cancelled or 120 polls went unanswered.
    void RefreshNode(CNetNode* node);
    // Creates the reply queue and pushes the request to the first id's configuration-track
    // queue; 1 when sent, 0 (nothing left open) otherwise.
    int PushRefreshRequest(const std::list<std::string>& ids);
    const std::string& GetReplyQueueName() const { return m_strReplyQueue; }
    // The request body: every id and a zero byte, then one more zero byte (tag 8).
    static vorn::VariableData MakeRefreshBody(const std::list<std::string>& ids);
    // The device id of a "Refresh_OK" answer's monitor id; false when the text is not the id of
    // a network-configuration monitor.
    static bool DeviceIdOfRefreshReply(const std::string& text, std::string& deviceId);
    // A new reply-queue name: the time stamp, then a GUID and a per-process count, so that two
    // consoles (or two refreshes) in one second never share a queue.
    static std::string MakeReplyQueueName();
    // The refresh thread's loop (it runs on the thread RefreshNode starts).
    void RunRefreshWorker();
    bool IsRefreshRunning() const { return m_refreshThread.joinable(); }

protected:
    void OnLButtonDown(UINT flags, CPoint point);
    void OnLButtonDblClk(UINT flags, CPoint point);
    // The items go with the window: the nodes forget theirs.
    void OnDestroy();
    LRESULT OnObjectAddedMessage(WPARAM wParam, LPARAM lParam);
    LRESULT OnDeleteNodeMessage(WPARAM wParam, LPARAM lParam);
    LRESULT OnAddNodeMessage(WPARAM wParam, LPARAM lParam);
    LRESULT OnEditNodeMessage(WPARAM wParam, LPARAM lParam);
    LRESULT OnBackupPlanMessage(WPARAM wParam, LPARAM lParam);
    LRESULT OnSetLabelMessage(WPARAM wParam, LPARAM lParam);
    LRESULT OnLabelListMessage(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    // Expands the item of a collapsed node, loading its children first when they never were.
    void ExpandLazily(Node* item);
    int CountChildren(CNetNode* node);
    void NotifyDetailList(UINT message, CNetNode* node);
    static void ForgetItems(Node* first);
    unsigned Notice(unsigned textId, int type = 0);
    void Log(int type, const std::string& description);
    int AddObject(CCommObj& object, const std::string& parentId);
    int SaveObject(CCommObj& object);
    std::string RefreshServer() const;
    // Stops the refresh thread, when one runs, and joins it.
    void StopRefresh();
    // The wait box's window as the thread may post to it; the box's start checks `m_bRefreshDone`
    // under the same lock, so an answer before the box never leaves it open.
    friend class CNetRefreshWaitBox;
    void OnWaitBoxStarted(HWND box);

    CNodeDocument* m_pNodes = nullptr;
    ChildCounter m_counter;
    NoticeShower m_notice;
    ObjectAdder m_adder;
    ObjectSaver m_saver;
    OperationLog m_operationLog;
    DynamicFetch m_dynamicFetch;
    LabelStore m_labelStore;
    LabelListFetch m_labelListFetch;
    std::vector<LabelListEntry> m_labels;
    std::unique_ptr<CLabelListDlg> m_pLabelListDlg;
    BackupPlanRunner m_backupPlan;
    MonitorNotice m_monitorNotice;

    std::string m_refreshServer;
    int m_pollMs = 1000;
    std::string m_strReplyQueue;
    void* m_hReplyQueue = reinterpret_cast<void*>(-1);
    std::thread m_refreshThread;
    std::atomic<bool> m_bStopRefresh{false};
    std::mutex m_refreshLock;
    std::condition_variable m_refreshWake;
    bool m_bRefreshDone = false;
    HWND m_hWaitBox = nullptr;
    // The main frame's window, read on the user-interface thread before the thread starts.
    HWND m_hMainFrame = nullptr;
};
