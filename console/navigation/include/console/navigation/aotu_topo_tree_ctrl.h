// CAotuTopoTreeCtrl: the tree of physical topology maps the view-tree pane shows (window class
// "DS_AUTOTOPO_TREECTRL", control id 302): a root item (text 33772) and one item per map, nested
// as the maps are. From it the operator opens the topology list page (44) or a map in the
// topology editor (109), adds, renames, deletes, copies and pastes maps, and starts and watches
// the network service's device search and topology discovery.
//
// The maps are the document's tree of maps, reached through the topology map source
// (topo_map_source.h) that the maps area fills; unfilled, the tree shows its root alone. Each map
// item carries a CMenuData {55, map id, node} that the control owns; the control keeps the item
// of each node. Message boxes go through the notice box (or the shower a test sets); dialogs by
// request (NewChildMapRequest, MapLabelRequest).
//
// Threads: LoadFromCache runs on the host's loader thread before the items are built; everything
// else on the user-interface thread.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "console/data/nnm_records.h"
#include "console/navigation/topo_search_listener.h"
#include "skin/controls/ds_tree_ctrl.h"

class CHqDataDocoment;
class CMenuData;
class CCustomMenu;

class CAotuTopoTreeCtrl : public CDSTreeCtrl {
public:
    static constexpr const char* kClassName = "DS_AUTOTOPO_TREECTRL";
    static constexpr UINT kControlId = 302;
    static constexpr DWORD kStyle = WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_TABSTOP | 0x103;
    // Messages.
    static constexpr UINT kBuildItemsMessage = 2241;
    static constexpr UINT kSelectMapMessage = 2060;
    static constexpr UINT kShowMapListMessage = 2163;
    static constexpr UINT kMapLabelChangedMessage = 2188;
    static constexpr UINT kMapObjectDeletedMessage = 2189;
    static constexpr UINT kChildMapCreatedMessage = 2143;
    static constexpr UINT kMapDeletedMessage = 2155;
    static constexpr UINT kStartListenerMessage = 2201;
    // Pages.
    static constexpr int kMapListPage = 44;
    static constexpr int kMapEditorPage = 109;
    // Commands of the pop-up menus.
    static constexpr UINT kCommandDeviceSearch = 483;
    static constexpr UINT kCommandDiscovery = 484;
    static constexpr UINT kCommandStopSearch = 485;
    static constexpr UINT kCommandSearchState = 486;
    static constexpr UINT kCommandAddMap = 367;
    static constexpr UINT kCommandRenameMap = 300;
    static constexpr UINT kCommandDeleteMap = 271;
    static constexpr UINT kCommandCopyMap = 262;
    static constexpr UINT kCommandPasteMap = 263;
    // Answers of the notice box.
    static constexpr unsigned kAnswerYes = 6;

    using NoticeShower =
        std::function<unsigned(const std::string& text, const std::string& caption, int type)>;

    CAotuTopoTreeCtrl();
    ~CAotuTopoTreeCtrl() override;

    // Registers the window class with the skin tree's class procedure; when the class exists,
    // whether its procedure is that one.
    static BOOL RegisterTreeClass();
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) override;

    // The document whose maps the tree shows and the console's server (set before anything else).
    void UseDocument(CHqDataDocoment* document, const std::string& server);
    void SetNoticeShower(NoticeShower shower) { m_showNotice = std::move(shower); }

    // Fills the document's tree of maps from the local copy (the loader thread).
    int LoadFromCache();
    // Rebuilds every item from the document's tree of maps (message 2241).
    void BuildItems();
    // Adds a map the source just created under `parent` (null: a top-level map) to the control.
    void AddMapNode(void* parent, void* node);
    // The pane's requests.
    void DeleteEntries(const std::vector<CMenuData*>& entries);
    void DeleteEntry(CMenuData* entry);
    void RenameEntry(CMenuData* entry);
    // Selects the item of the node (message 2060), expanding its collapsed ancestors.
    void SelectMapItem(void* node);

    // The pop-up menu the item would get, as rows (command id, 0 for a separator) and the
    // caption of each; empty for an item without one. Group items (kind 53) get the registry
    // menu "TOPO_TOPOGROUP_L" instead (`registryMenu`).
    struct MenuRow {
        UINT command = 0;
        std::string caption;
    };
    std::vector<MenuRow> MenuRowsFor(Node* item, bool* registryMenu = nullptr) const;

    // For the host and tests.
    Node* GetRootMapItem() const { return m_pRootItem; }
    Node* ItemOfNode(void* node) const;
    CMenuData* EntryOf(Node* item) const;
    void* GetCopiedNode() const { return m_pCopiedNode; }
    // Makes `node` the map a paste copies (the map editor's copy).
    void SetCopiedNode(void* node) { m_pCopiedNode = node; }
    void* GetMenuNode() const { return m_pMenuNode; }
    CCustomMenu* GetContextMenu() const { return m_pMenu.get(); }

    // ---- The device search and topology discovery. ----
    // Opens the search's queue on the console's server and starts the listener on it (the
    // status bar shows text 33643 either way): 1 when it listens.
    int StartSearchListener(const std::string& queue);
    // Asks the network service of `server` for its search state (code 9, four seconds): the
    // kind becomes the answer; false, kind unchanged, without one.
    bool QuerySearchState(const std::string& server);
    // The statistics of the running device search (code 12, four seconds); none without answer.
    std::optional<NnmScanStatus> FetchSearchStatistics();
    bool IsListening() const { return m_listener.IsRunning(); }
    const std::string& GetSearchQueueName() const { return m_strSearchQueueName; }

    // 0 no search known, 1 a device search runs, 2 a topology discovery runs.
    int m_nSearchKind = 0;
    int m_bStateAnswered = 0;
    // 1 when the server object of the last device search is disabled; passed to every object
    // the search reports.
    int m_bServerDisabled = 0;
    std::string m_strSearchServer;

protected:
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnLButtonDblClk(UINT flags, CPoint point);
    void OnRButtonUp(UINT flags, CPoint point);
    LRESULT OnBuildItems(WPARAM wParam, LPARAM lParam);
    LRESULT OnSelectMap(WPARAM wParam, LPARAM lParam);
    // The listener's reports (texts are freed here).
    LRESULT OnDeviceKnown(WPARAM wParam, LPARAM lParam);
    LRESULT OnDeviceNew(WPARAM wParam, LPARAM lParam);
    LRESULT OnSearchFinished(WPARAM wParam, LPARAM lParam);
    LRESULT OnSearchStatusText(WPARAM wParam, LPARAM lParam);
    LRESULT OnSearchState(WPARAM wParam, LPARAM lParam);
    LRESULT OnSearchAborted(WPARAM wParam, LPARAM lParam);
    LRESULT OnListenerEnded(WPARAM wParam, LPARAM lParam);
    // Another window attaches the tree to a search it started: three NUL-terminated texts in a
    // row (the kind in decimal, the search server, the queue name); only when none listens.
    LRESULT OnStartListener(WPARAM wParam, LPARAM lParam);
    void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    unsigned Notice(const std::string& text, int type = 0, unsigned caption = 0);
    void InsertMapItem(void* node, Node* parent);
    void InsertChildItems(void* node, Node* parent);
    // Forgets the entries and node links of the item and every item below it.
    void ForgetItems(Node* item);
    void* NodeOf(Node* item) const;
    void OnAddSubTopology();
    void OnRenameMap();
    void OnDeleteMap();
    void OnPasteMap();
    // Deletes the map of the entry on the server and its items; false when it failed.
    bool DeleteMap(CMenuData* entry);
    bool RenameMapTo(Node* item, CMenuData* entry);
    void SendToPage(int page, UINT message, WPARAM wParam, LPARAM lParam);
    bool OnSearchCommand(UINT id);
    void OnDeviceSearch();
    void OnTopologyDiscovery();
    void OnStopSearch();
    void OnSearchStateCommand();
    void DeviceKnown(const char* id);
    // The dialog's server: empty, "127.0.0.1" and "localhost" (any case) mean the console's.
    std::string ResolveSearchServer(const std::string& dialogServer) const;
    void SendStatusText(const std::string& text);
    std::string MakeSearchQueueName() const;
    void Relayout();

    CHqDataDocoment* m_pDocument = nullptr;
    std::string m_strServer;
    NoticeShower m_showNotice;
    Node* m_pRootItem = nullptr;
    void* m_pCopiedNode = nullptr;
    void* m_pMenuNode = nullptr;
    std::unordered_map<Node*, std::unique_ptr<CMenuData>> m_entries;
    std::unordered_map<void*, Node*> m_items;
    std::unique_ptr<CCustomMenu> m_pMenu;
    std::string m_strSearchQueueName;
    CTopoSearchListener m_listener;
};
