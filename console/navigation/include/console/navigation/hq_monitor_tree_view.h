// CHqMonitorTreeView: the monitored-objects pane (pane code 6): the data document's tree of
// groups, devices and monitors in a CDeviceTreeCtrl (id 301), and the central-control cluster in
// a second view, the nimbus tree (302). From it the operator opens the group, device and monitor
// pages and calls the context menus; the rest of the console keeps it current by messages.
//
// Loading: until the document's objects are there the tree holds one line, the loading text
// (33585) and the load's progress in per cent, renewed every kLoadingTick. Once they are
// (at creation, or on 2056 from the loader) the tree is built: the root, and below an item its
// children only when the item is opened (clicked, expanded, selected from outside): an item whose
// children are not fetched yet gets one "Loading..." child. Each item is made with the node's
// name; its icon key is found the first time it is drawn, or in batches of kIconBatch while the
// thread is idle.
//
// Messages (all on the user-interface thread):
//   2045  answered with 1
//   2069  wParam any: sent on as 2045 (wParam, current node) to the alert rules page (52)
//   2047  lParam = a StateChangeData (the pane frees it on every path): the node's state, icon
//         and pages; -1 for a key the document does not know; ignored without a current node
//   2056  lParam = the object the loader delivered; the root object, one of type 4, or none:
//         the whole tree is there (InitTree of the root, sorted, selected, tree ready)
//   2057  every group's state computed again from its children; 2039 (-1, current) to 60, 61
//   2058  lParam = a node: selected and opened (its page shown)
//   2060  wParam = a node: selected only; 0 for none, 1 otherwise (also while the nimbus shows)
//   2118  lParam = a text from new[] or 0: the progress window closes, the text shown and freed
//   2148  lParam = a new monitor's object: its item under its device, then the test dialog
//   2229  lParam = a node: its text and icon shown anew
//   2181  lParam = a node: its text and icon shown anew (after an edit)
//   2183  lParam = a changed object: its node's text, state and icon, and the pages told
//   2176  lParam = a device node just added or edited: wParam 1 its self-get properties
//         reported first (when its type names any), then its monitors chosen and added; wParam
//         0 straight to the monitors (AddMonitorsToDevice); the device selected; answers lParam
//   2257  lParam = a PendingNotice (the pending list takes it): task-server notices
//   273   WM_COMMAND (the menus' find row): the find dialog
// Notifications of the device tree (only while it is the view shown): 2 a new selection is the
// find dialog's start while it shows, 3 a click loads the node's children, 4 an expand button
// loads them and turns a group's icon, 5 a double click opens the node, 10 (the right button
// released) the context menu of the selected node.
//
// Ownership: the tree's items point at the document's nodes, which live for the run; each node
// shown knows its item (m_pTreeItem, stamped with the pane's own mark) until the tree is built
// again or the pane goes: a node points only at a live item of the pane that filled it last. A
// node's m_nFillState is the tree's children-loaded flag: 0 not loaded, 1 loading (the
// "Loading..." child shown), 2 loaded.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "console/common/node_clipboard.h"
#include "console/frame/hq_left_child_view.h"
#include "console/navigation/device_tree_ctrl.h"
#include "console/navigation/dynamic_menu.h"
#include "console/navigation/hq_nimbus_tree_view.h"

class CCustomMenu;
class HqFindDlg;
class CHqDataDocoment;
class CCommObj;
class CUser;
struct DSMenuItem;
struct PendingNotice;
struct TreeData;

class CHqMonitorTreeView : public CHqLeftChildView {
public:
    static constexpr UINT kTreeId = 301;
    static constexpr UINT kNimbusTreeId = 302;
    static constexpr DWORD kTreeStyleBits = 0x113;
    static constexpr DWORD kNimbusStyleBits = 0x103;
    // The title and icon of the pane's one tab.
    static constexpr unsigned kTabTitleText = 33441;
    static constexpr const char* kTabIcon = "DeviceViewIcon";

    static constexpr UINT kPageCommandMessage = 2045;
    static constexpr UINT kAlertRulesMessage = 2069;
    static constexpr UINT kStateChangeMessage = 2047;
    static constexpr UINT kBuildTreeMessage = 2056;
    static constexpr UINT kRefreshStatesMessage = 2057;
    static constexpr UINT kShowTreeDataMessage = 2058;
    static constexpr UINT kSelectNodeMessage = 2060;
    static constexpr UINT kPrepareTemplateMessage = 2076;
    static constexpr UINT kDeleteTemplateMessage = 2077;
    static constexpr UINT kShowNoticeMessage = 2118;
    static constexpr UINT kMonitorCreatedMessage = 2148;
    static constexpr UINT kRefreshNodeTextMessage = 2229;
    static constexpr UINT kPendingNoticeMessage = 2257;
    static constexpr UINT kRefreshNodeMessage = 2181;
    static constexpr UINT kObjectChangedMessage = 2183;
    static constexpr UINT kEditDeviceMessage = 2176;
    // The object messages other windows and the pane's own commands send it.
    static constexpr UINT kAddGroupMessage = 2174;
    static constexpr UINT kAddDeviceMessage = 2175;
    static constexpr UINT kNodeAddedMessage = 2177;
    static constexpr UINT kDeleteObjectsMessage = 2178;
    static constexpr UINT kNodeRemovedMessage = 2179;
    static constexpr UINT kEditObjectMessage = 2180;
    static constexpr UINT kRefreshIconsMessage = 2182;
    static constexpr UINT kTestMonitorsMessage = 2184;
    static constexpr UINT kSetDisabledMessage = 2185;
    static constexpr UINT kPasteObjectMessage = 2186;
    static constexpr UINT kResaveChildrenMessage = 2206;
    static constexpr UINT kNodeRenamedMessage = 2236;
    // Posted to itself after a build: finds the icon keys of the next batch of items (wParam:
    // the build it belongs to; a later build makes it do nothing).
    static constexpr UINT kResolveIconsMessage = WM_APP + 0x2056;
    static constexpr std::size_t kIconBatch = 1000;
    // The loading line: its text, and the timer that renews its progress.
    static constexpr unsigned kLoadingText = 33585;
    static constexpr UINT_PTR kLoadingTimer = 0x4D4C;
    static constexpr UINT kLoadingTick = 250;
    // The child an item shows while its children are still coming.
    static constexpr const char* kLoadingChild = "Loading...";
    // Item colours: objects without a task server, and the plain one.
    static constexpr std::uint32_t kNoTaskServerColour = 0xFFFF0000;
    static constexpr std::uint32_t kPlainColour = 0xFF000000;

    // The centre pages of the node kinds, and the others the pane tells.
    static constexpr int kGroupPage = 18;
    static constexpr int kDevicePage = 19;
    static constexpr int kMonitorPage = 20;
    static constexpr int kAlertRulesPage = 52;

    CHqMonitorTreeView();
    ~CHqMonitorTreeView() override;

    BOOL SelectTab(int index) override;
    int GetTabCount() override;
    CString GetTabTitle(int index) override;
    const char* GetTabIcon(int index) override;
    void RecalcTitleLayout() override;

    // The document the pane shows and the server its templates are read from; without one the
    // application's. Set before the tree is built (the loading line then follows this one).
    void UseDocument(CHqDataDocoment* document, std::string server);
    // How the pane shows a message box (text, caption, type; the button pressed); by default
    // ShowNoticeBox. For tests.
    using NoticeShower = std::function<unsigned(const std::string&, const std::string&, int)>;
    void SetNoticeShower(NoticeShower shower) { m_showNotice = std::move(shower); }

    // The page a node of this kind opens (group page for groups and the root).
    static int PageOfKind(int kind);
    // The labels of objects whose task server is missing: a device's, the root's.
    static std::string NoTaskServerDeviceLabel(const std::string& name);
    static std::string NoTaskServerRootLabel(const std::string& name);

    // ---- The tree ----
    // Empties the tree and builds it from the document's root: the root's item (selected, the
    // current node) and its children as LoadChildren gives them.
    void BuildTree();
    // Makes `node`'s children visible in the tree: its ancestors' first when it has no item yet
    // (nothing when none of them can show it); one "Loading..." child while the document has not
    // fetched them; else an item for every child that has none.
    void LoadChildren(TreeData* node);
    // The loader delivered `node`'s whole subtree: an item (at the end of `node`'s) for each
    // child that has none, each posted as 2177 to the group page's tabs (94, 85, 86).
    void InitTree(TreeData* node);
    // The loader delivered the object `id`: its item under its parent's, among its siblings in
    // the document's order. Null when the node is unknown, has an item, or its parent has none.
    CDSTreeCtrl::Node* InsertNewNode(const std::string& id);
    // The item of the object `id` under `parent`; null when the id is not in the document.
    CDSTreeCtrl::Node* InsertNodeItem(CDSTreeCtrl::Node* parent, const std::string& id);
    // Shows the node's item, its ancestors opened (their children loaded where needed), and
    // selects it; the device tree comes back first when the nimbus shows. Returns the item
    // selected before.
    CDSTreeCtrl::Node* SelectTreeData(TreeData* node);

    // ---- Opening a node ----
    // Opens the tree's selected node: history, current node, its children, the pages told.
    void OnSelectNode();
    // Records a visit of `node` in the frame's history (groups, devices, monitors only).
    void AddToHistory(TreeData* node);

    // ---- Editing and the disabled state ----
    // The edit dialogs of the nodes, opened by request (nothing when no dialog is registered).
    // After IDOK the object is saved; a failed save shows the kind's text (group 33561, device
    // 32880, monitor 32814) and writes no operation-log record; 2181 with the node then goes to
    // the owner (the pane, which shows the node anew). A device or monitor edited already (the
    // document's editing map) is refused with text 175.
    void EditGroup(CWnd* owner, TreeData* node, int viewOnly);
    void EditDevice(TreeData* node, int viewOnly, int followUp);
    void EditMonitor(CWnd* owner, TreeData* node, int viewOnly, int modeValue);
    // Renames the root through the server first; a refusal shows 34238 and changes nothing.
    void EditRoot(TreeData* node, int viewOnly);
    // The test dialog for the monitors listed (nothing for none).
    void TestMonitors(const std::vector<TreeData*>& monitors, int mode);
    // Disables or enables the node's object on the server; a failed save puts the object's flag
    // and zqdisable back and says so. The node, its descendants and the pages follow.
    // True when the server took the change (or nothing was to change).
    bool SetObjectDisabled(TreeData* node, bool disable);
    void UpdateDisabledState(TreeData* node);
    void PropagateOwnerDisabled(TreeData* node, bool disabled);
    // The icons of the node and its children renewed, and a state change (2047) for the node
    // (a device with monitors: its first monitor) posted to the pane.
    void RefreshNodeIcons(TreeData* node);
    // The node's text and icon shown anew from its object; 0 when either is missing.
    int RefreshNodeDisplay(const std::string& id);
    // A group's name as its dialog's title shows it: longer than 39 bytes, its first 35 (never
    // splitting a character) and "...".
    static std::string CutGroupName(const std::string& name);
    // How the pane writes operation-log records (code, description); by default WriteOperateLog
    // for the application's user. And how it writes the root's new name to the server (id,
    // name; true when written); by default SetObjectLabel. For tests.
    using OperationLog = std::function<void(int, const std::string&)>;
    void SetOperationLog(OperationLog log) { m_operationLog = std::move(log); }
    using LabelWriter = std::function<bool(const std::string&, const std::string&)>;
    void SetLabelWriter(LabelWriter writer) { m_labelWriter = std::move(writer); }
    // How the pane saves an object (non-zero: failed); by default the document's SaveCommObj.
    using ObjectSaver = std::function<int(CCommObj*)>;
    void SetObjectSaver(ObjectSaver saver) { m_objectSaver = std::move(saver); }
    // How the pane deletes an object by id (0 done, else refused); by default the document's
    // DeleteCommObj. And how it pastes a copied device into a group (the new node or null); by
    // default the document's PasteDevice. For tests.
    using ObjectDeleter = std::function<int(const std::string&)>;
    void SetObjectDeleter(ObjectDeleter deleter) { m_objectDeleter = std::move(deleter); }
    using DevicePaster = std::function<TreeData*(TreeData*, TreeData*)>;
    void SetDevicePaster(DevicePaster paster) { m_devicePaster = std::move(paster); }
    // How the pane adds a made monitor on the server below the device id (0 done, else
    // refused); by default the document's AddMonitor, which also registers it. For tests.
    using MonitorAdder = std::function<int(CCommObj*, const std::string&)>;
    void SetMonitorAdder(MonitorAdder adder) { m_monitorAdder = std::move(adder); }
    // The monitors of the device `node` chosen by the operator (MonitorConfigRequest; a syslog
    // device by ConfigSyslogRequest) with the health monitors ticked when `healthMode` is 1:
    // those unticked deleted through 2178, the chosen ones made from their templates (one type
    // chosen alone through its parameter dialog, EditMonitorRequest) and added on the server,
    // each logged (31) once added and announced with 2177; then the new ones tested (2184), or
    // the id of the one added alone shown (ShowMonitorIdRequest); the passive plug-ins
    // MorePassive and MonitorPassive add several at once (AddPassiveMonitorsRequest), whose list
    // follows (ShowPassiveIdsRequest). Refused while the device's key
    // list is held by another configuration (text 175); nothing for an unknown object.
    void AddMonitorsToDevice(TreeData* node, int healthMode);
    // How the pane asks the web service to re-key the topology lines of a moved device (the
    // URL; the reply's body); by default a GET with a time limit. For tests.
    using LineUpdater = std::function<std::string(const std::string&)>;
    void SetLineUpdater(LineUpdater updater) { m_lineUpdater = std::move(updater); }
    // The updateLine.dyn request that re-keys the line ends of `oldId` to `newId`, both encoded.
    static std::string LineUpdateUrl(const std::string& server, int webPort,
                                     const std::string& newId, const std::string& oldId);

    // ---- Context menus ----
    // The menu of `node` as a right click would show it now, for the user the pane follows: a
    // pop-up root whose rows fit the node's kind, the user's rights, the object's state and the
    // clipboard. The caller owns it. BuildMonitorMenu is the same for a monitor.
    DSMenuItem* BuildContextMenu(TreeData* node);
    DSMenuItem* BuildMonitorMenu(TreeData* node);
    // The user whose rights the menus follow; by default the application's (none: no rights).
    void UseUser(const CUser* user) { m_pUser = user; }
    // The nodes copied or cut for a paste: the application's clipboard (GetNodeClipboard), which
    // the pages fill too; the paste row is chosen only while it holds any.
    CNodeClipboard& GetClipboard() { return GetNodeClipboard(); }
    // Whether the clipboard was filled by cut (a paste then moves), else by copy.
    bool IsClipboardCut() const { return GetNodeClipboard().IsCut() != 0; }
    // The context menu last shown (null before the first).
    CCustomMenu* GetContextMenu() const { return m_pMenu.get(); }

    // ---- Items that plug-ins and device types add (dynamic_menu.h) ----
    // Fill `map` anew and append to `parent` the items of a monitor's plug-in (ids from 15001;
    // none while the template loader runs) or of a device's type (from 10001, greyed for a user
    // who may not operate the device). Nothing for a node of another kind or an unknown object.
    void AppendPluginMenuItems(DynamicMenuMap& map, DSMenuItem* parent, TreeData* node);
    void AppendTemplateMenuItems(DynamicMenuMap& map, DSMenuItem* parent, TreeData* node);
    // The pane's own maps, for the menu last built.
    const DynamicMenuMap& GetPluginMenuMap() const { return m_pluginMenuMap; }
    const DynamicMenuMap& GetTemplateMenuMap() const { return m_templateMenuMap; }
    // Command 10000: the context device's SNMP settings to VarbindWatch's "DynSnmpConfig"
    // (nothing when the library or the export is missing, or the node is no known device).
    void ConfigureSnmpDevice();

    // ---- The find dialog ----
    // Command 273 (the menus' find row): the find dialog, made on first use, starting at the
    // tree's root, shown. While it shows, each new selection in the tree becomes its start.
    static constexpr UINT kFindCommand = 273;
    void ShowFindDialog();
    HqFindDlg* GetFindDialog() const { return m_pFindDlg.get(); }

    // ---- Views for callers and tests ----
    CDeviceTreeCtrl& GetTree() { return m_tree; }
    HqNimbusTreeView& GetNimbusTree() { return m_nimbus; }
    // 0 the device tree shows, 1 the nimbus tree.
    int GetShownView() const { return m_nShownView; }
    // The item showing `node`, null when the tree has none.
    CDSTreeCtrl::Node* FindItem(const TreeData* node) const;
    // The "Loading..." child under `item`, null when it has none.
    static CDSTreeCtrl::Node* FindLoadingChild(CDSTreeCtrl::Node* item);
    // How many items still wait for their icon key.
    std::size_t PendingIconCount() const;
    // The history title of a node: its name; a monitor's "device: monitor" when it has a parent.
    static CString HistoryTitle(const TreeData* node);
    // The loading line's item, null once the tree is built or the load ended without a tree.
    CDSTreeCtrl::Node* LoadingItem() const { return m_pLoadingItem; }
    // The loading line's text for a load progress in per cent.
    static std::string LoadingLine(int percent);
    // Whether the loader's whole tree has been taken in (2056 for the root).
    bool IsTreeReady() const { return m_bTreeReady; }
    // The node of the last context menu; every command of the menus acts on it.
    TreeData* GetContextNode() const { return m_pContextNode; }
    // The progress window a slow command shows, which a failure text (2118) closes.
    void SetProgressWindow(HWND window) { m_hProgressWindow = window; }

protected:
    // The context menus' commands; ids no fixed command takes go to the added items' maps.
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    // 2202, 2203: runs an added item (the key block freed first); both answer 0.
    LRESULT OnRunPluginMenuItem(WPARAM wParam, LPARAM lParam);
    LRESULT OnRunTemplateMenuItem(WPARAM wParam, LPARAM lParam);
    // The object messages (lists are std::list<TreeData*> from new, freed here).
    LRESULT OnNodeAdded(WPARAM wParam, LPARAM lParam);
    // 2174 and 2175: a group or a device made by its dialog under the node in lParam; the new
    // node, or 0 (a failed add shows text 34600).
    LRESULT OnAddGroup(WPARAM wParam, LPARAM lParam);
    LRESULT OnAddDevice(WPARAM wParam, LPARAM lParam);
    LRESULT OnDeviceAdded(WPARAM wParam, LPARAM lParam);
    LRESULT OnDeleteObjects(WPARAM wParam, LPARAM lParam);
    LRESULT OnNodeRemoved(WPARAM wParam, LPARAM lParam);
    LRESULT OnEditObject(WPARAM wParam, LPARAM lParam);
    LRESULT OnRefreshNodeIcons(WPARAM wParam, LPARAM lParam);
    LRESULT OnTestMonitors(WPARAM wParam, LPARAM lParam);
    LRESULT OnSetDisabled(WPARAM wParam, LPARAM lParam);
    LRESULT OnPasteObject(WPARAM wParam, LPARAM lParam);
    LRESULT OnNodeRenamed(WPARAM wParam, LPARAM lParam);
    LRESULT OnResaveChildren(WPARAM wParam, LPARAM lParam);
    int OnCreate(LPCREATESTRUCT lpCreateStruct);
    void OnSize(UINT type, int cx, int cy);
    void OnTimer(UINT_PTR id);
    void OnDestroy();
    LRESULT OnPageCommand(WPARAM wParam, LPARAM lParam);
    LRESULT OnAlertRules(WPARAM wParam, LPARAM lParam);
    LRESULT OnStateChange(WPARAM wParam, LPARAM lParam);
    LRESULT OnNodeLoaded(WPARAM wParam, LPARAM lParam);
    LRESULT OnRefreshStates(WPARAM wParam, LPARAM lParam);
    LRESULT OnShowTreeData(WPARAM wParam, LPARAM lParam);
    LRESULT OnSelectTreeData(WPARAM wParam, LPARAM lParam);
    LRESULT OnPrepareTemplate(WPARAM wParam, LPARAM lParam);
    LRESULT OnDeleteTemplate(WPARAM wParam, LPARAM lParam);
    LRESULT OnShowNotice(WPARAM wParam, LPARAM lParam);
    LRESULT OnMonitorCreated(WPARAM wParam, LPARAM lParam);
    LRESULT OnRefreshNodeText(WPARAM wParam, LPARAM lParam);
    LRESULT OnObjectChanged(WPARAM wParam, LPARAM lParam);
    LRESULT OnRefreshNode(WPARAM wParam, LPARAM lParam);
    LRESULT OnTaskServerNotice(WPARAM wParam, LPARAM lParam);
    LRESULT OnResolveIcons(WPARAM wParam, LPARAM lParam);
    void OnTreeSelChanged(NMHDR* pNotify, LRESULT* pResult);
    void OnTreeClick(NMHDR* pNotify, LRESULT* pResult);
    void OnTreeExpandClick(NMHDR* pNotify, LRESULT* pResult);
    void OnTreeDblClk(NMHDR* pNotify, LRESULT* pResult);
    void OnTreeRClick(NMHDR* pNotify, LRESULT* pResult);
    DECLARE_MESSAGE_MAP()

    // Adds `node`'s item under `parent` after `after` (null: at the end), labelled as the tree
    // labels a node of its kind, pointing at the node and the node back at it; null when the tree
    // made none.
    CDSTreeCtrl::Node* AddNodeItem(CDSTreeCtrl::Node* parent, CDSTreeCtrl::Node* after,
                                   TreeData* node);
    // Gives `item` (of a device or the root) the label and colour of an object without a task
    // server when `missing`, else its plain name.
    void MarkNoTaskServer(CDSTreeCtrl::Node* item, TreeData* node, bool missing);
    // Removes the "Loading..." child of `node`'s item, if any.
    void RemoveLoadingChild(TreeData* node);
    // Whether the document has fetched `node`'s children.
    bool ChildrenFetched(const TreeData* node);
    // Whether the node's children still have to be put into the tree.
    static bool ChildrenNotLoaded(const TreeData* node);
    // Finds the icon key of `item` (pending or not) as it is shown now, expanded or not.
    void ResolveIcon(CDSTreeCtrl::Node* item);
    // The nodes of the tree's items forget them (those that still point at them).
    void ForgetItems();
    // The icon key of `node` as GetEntityIconKey gives it (small, alerts on).
    CString IconKeyOf(TreeData* node, bool expanded);
    // Renews the icon of `node`'s item (as it is shown expanded or not).
    void UpdateIcon(TreeData* node);
    // Opens every collapsed ancestor item of `item`, each with its open icon.
    void ExpandToItem(CDSTreeCtrl::Node* item);
    // Fires view event 1 for `node`'s page and tells the page, as opening it from tab 0 does.
    void ShowNodePage(TreeData* node);
    // Sends view event 1 {6, page, title} from the pane.
    void ShowPage(int page, const std::string& title);
    // Posts or sends `message` to the window at view code `code`, when there is one.
    static void PostToView(int code, UINT message, WPARAM wParam, LPARAM lParam);
    static LRESULT SendToView(int code, UINT message, WPARAM wParam, LPARAM lParam);
    // The node behind the device tree's selected item, null when none.
    TreeData* SelectedNode();
    // Recomputes `node`'s display state from its children (a disabled group: 5) and returns it.
    int ComputeNodeState(TreeData* node);
    // The pages that show `node` hear that it changed.
    void NotifyPagesOfChange(TreeData* node);
    // The client log of the document shown.
    void WriteClientLog(const std::string& text);
    unsigned ShowNotice(const std::string& text);
    CHqDataDocoment& Document();
    std::string Server();

    CHqDataDocoment* m_pDocument = nullptr;
    std::string m_strServer;
    CDeviceTreeCtrl m_tree;
    HqNimbusTreeView m_nimbus;
    int m_nShownView = 0;
    // This pane's mark in its items (nUser2), told apart from another pane's over the same nodes.
    const int m_nStamp;
    // Each build counts one up; a batch posted for an earlier build does nothing.
    WPARAM m_nBuild = 0;
    // Where the idle batches have got to in the tree's order (null when done). The pane is the
    // only one to delete the tree's items, and moves it on before it deletes one.
    CDSTreeCtrl::Node* m_pNextIcon = nullptr;
    // The icon each entity template names, asked once per build.
    std::unordered_map<std::string, std::string> m_iconByTemplate;
    // The loading line shown before the first build (no node behind it).
    CDSTreeCtrl::Node* m_pLoadingItem = nullptr;
    int m_nLoadingShown = -1;
    // The loader's whole tree was taken in: every node's children are fetched.
    bool m_bTreeReady = false;
    TreeData* m_pContextNode = nullptr;
    // A progress window the pane shows while a slow command runs (closed by 2118).
    HWND m_hProgressWindow = nullptr;
    NoticeShower m_showNotice;
    const CUser* m_pUser = nullptr;
    std::unique_ptr<CCustomMenu> m_pMenu;
    std::unique_ptr<HqFindDlg> m_pFindDlg;
    DynamicMenuMap m_pluginMenuMap;
    ObjectDeleter m_objectDeleter;
    DevicePaster m_devicePaster;
    LineUpdater m_lineUpdater;
    DynamicMenuMap m_templateMenuMap;
    OperationLog m_operationLog;
    LabelWriter m_labelWriter;
    ObjectSaver m_objectSaver;
    MonitorAdder m_monitorAdder;

private:
    // The document shown, null while there is none yet (no application in a test).
    CHqDataDocoment* PeekDocument();
    // Shows the loading line when nothing was built yet and the document is still loading.
    void StartLoadingLine();
    // Renews the loading line from the document's progress, or takes it away when the load
    // ended without a build.
    void RenewLoadingLine();
    void EndLoadingLine();
    // Deletes `item` and its subtree, keeping the idle batches off it.
    void DeleteTreeItem(CDSTreeCtrl::Node* item);
    void WriteOperationLog(int code, const std::string& description);
    // Adds the object on the server under `parent`, keeps it, logs `logCode` and announces the
    // new node (2177); null when the server refused it (then text 34600) or no node came.
    TreeData* AddObjectUnder(TreeData* parent, std::unique_ptr<CCommObj> object, int logCode);
    int SaveObject(CCommObj* object);
    // 2176 with wParam 1: the self-get report (CheckOutputRequest), then the monitors on OK.
    void FetchPropertiesThenMonitors(TreeData* node);
    // The monitors made for a device, not yet on the server, and what follows their add: a test
    // of them, the id of the one added alone, or the list of passive monitors added at once.
    struct MonitorBatch {
        enum Shown { kTest, kMonitorId, kPassiveIds };
        std::vector<std::unique_ptr<CCommObj>> made;
        Shown shown = kTest;
    };
    void AddMadeMonitors(TreeData* node, CCommObj& device, MonitorBatch& batch);
    // The icon of `node`'s item renewed, with the open variant for an expanded group.
    void RenewItemIcon(TreeData* node);
    // The task-server notices of 2257 by their text.
    void ApplyTaskServerNotice(const PendingNotice& notice);
    // The context menus' commands on the context node (hq_monitor_tree_view_commands.cpp).
    void TestNow(TreeData* node, int mode);
    void PasteInto(TreeData* target);
    void DisableAfterQuestion(TreeData* node);
    void EnableAfterQuestion(TreeData* node);
    void DeleteAfterQuestion(TreeData* node);
    void SortChildren(TreeData* node, UINT command);
    // 343: after OK, the device types below the group to the workbook export.
    void ExportDevices(TreeData* node);
    // 344: after an OK to text 33440, the monitors below the node into a delivered workbook.
    void ExportMonitors(TreeData* node);
    // 596: the window of a disable for a time; a monitor's device must be known and enabled.
    void DisableForTime(TreeData* node);
    // The Yes/No question of a command: `first`, the node's name, `last`; the button pressed.
    unsigned AskAboutNode(TreeData* node, unsigned first, unsigned last, unsigned caption);
    // Removes the items of `node` and its children from the tree, telling the pages.
    void RemoveNodeItem(TreeData* node);
    // The item of a new node at the end of its parent's, when the parent shows its children;
    // a worse state of the node shows on the parent at once. Null when no item was made.
    CDSTreeCtrl::Node* AppendNodeItem(TreeData* node);
    // The document recomputes the states of `node`'s ancestors; each one changed gets its icon
    // again and its pages are told.
    void RefreshBranchIcons(TreeData* node);
};
