// CLogicTreeCtrl: the tree of logic (business) maps that the views tree pane shows (window class
// "DS_LOGIC_TREECTRL"): one root item (text 33728) and, below it, the stored logic maps nested as
// they own one another. From it the operator opens the logic-map management page (112) or a map
// in the logic map editor (111), creates a child map, renames a map and deletes one.
//
// The maps are the process's tree of logic maps (console/maps/logic_map_tree.h). The first tree
// control made loads it on a worker from the local copy of ZQSE "Logic" (LoadLogicTree) and
// hands it over on the user-interface thread with message 0x86F; every later control builds its
// items from the tree already held. Each item carries a CMenuData {70 map / 71 root, map id,
// node} that the control owns; map records and nodes belong to the process's tree.
//
// Messages to other windows: 0x197 (a child map was made; lParam the map) and 0x86B (a map is
// being deleted; lParam its id text, valid during the send) to page 111; 0x886 posted to page 112
// (1 made, 2 deleted, 3 renamed; lParam the node, which stays valid for the run). Questions and
// notices go through the notice box (or the shower a test sets); dialogs by request
// (LogicMapNameRequest, MapLabelRequest).
//
// Threads: the loader touches only its own new tree and the local copy (refreshed and opened
// under the application data lock); everything else runs on the user-interface thread. The
// control joins its loader before its window goes.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "skin/controls/ds_tree_ctrl.h"

class CHqDataDocoment;
class CLogicMap;
class CLogicTopoTree;
class CMenuData;
class CCustomMenu;
struct LogicMapTree;

class CLogicTreeCtrl : public CDSTreeCtrl {
public:
    static constexpr const char* kClassName = "DS_LOGIC_TREECTRL";
    static constexpr DWORD kStyle = WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_TABSTOP | 0x103;
    // Messages the control handles.
    static constexpr UINT kTreeLoadedMessage = 0x86F;
    static constexpr UINT kSelectMapNodeMessage = 0x80C;
    static constexpr UINT kMapAddedMessage = 0x87D;
    // Messages it sends or posts.
    static constexpr UINT kChildMapCreatedMessage = 0x197;
    static constexpr UINT kMapDeletingMessage = 0x86B;
    static constexpr UINT kManagePageMessage = 0x886;
    static constexpr WPARAM kManageCreated = 1;
    static constexpr WPARAM kManageDeleted = 2;
    static constexpr WPARAM kManageRenamed = 3;
    // Pages.
    static constexpr int kEditorPage = 111;
    static constexpr int kManagePage = 112;
    static constexpr int kManagePageSource = 20;
    // Commands of the pop-up menus.
    static constexpr UINT kCommandNewMapGroup = 407;
    static constexpr UINT kCommandRenameMap = 257;
    static constexpr UINT kCommandDeleteMap = 271;
    // Kinds of the item records.
    static constexpr int kKindMap = 70;
    static constexpr int kKindRoot = 71;
    // Answers and types of the notice box.
    static constexpr unsigned kAnswerYes = 6;
    static constexpr int kYesNoQuestion = 4;

    using NoticeShower =
        std::function<unsigned(const std::string& text, const std::string& caption, int type)>;

    // Who looks at the maps: an administrator sees every top-level map, anybody else the maps
    // of their list (full key names, or names below "Logic.SD").
    struct Viewer {
        bool administrator = false;
        std::vector<std::string> permittedMaps;
    };

    CLogicTreeCtrl();
    ~CLogicTreeCtrl() override;

    // Registers the window class (double clicks, redraw on resize, arrow cursor, no icon,
    // brush or menu) for the skin toolkit's module with the control's own procedure, AdoptProc;
    // when the class exists, whether its procedure is that one.
    static BOOL RegisterWindowClass();
    // The class's procedure: a window made by the class name alone (the views pane makes it so)
    // gets a control of its own, deleted with the window; a window made through Create keeps
    // its object.
    static LRESULT AdoptProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    // Installs the views pane's source of the tree (logic_tree_source.h): the class and the
    // selected item's map.
    static void RegisterWithViewsPane();
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) override;

    // Before Create: the document whose local copy the loader reads, the console's server and
    // who looks (unset: the application's document, server and logged-in user).
    void UseDocument(CHqDataDocoment* document, const std::string& server);
    void SetViewer(Viewer viewer);
    void SetNoticeShower(NoticeShower shower) { m_showNotice = std::move(shower); }

    // Reads the tree of maps from the local copy: the copy of "Logic" refreshed from the server
    // first (under the application data lock); then the viewer's top-level maps, each with every
    // map below it. An entry that cannot be read is left out with what is below it; without a
    // local copy or "Logic" the tree has its root alone.
    static std::unique_ptr<LogicMapTree> LoadLogicTree(CHqDataDocoment& document,
                                                       const Viewer& viewer);
    // The full key name of an entry listed below `container` ("Logic.SD", "<map>.SD").
    static std::string EntryKeyName(const std::string& container, const std::string& entry);

    // The pop-up menu of an item: (command, text id) rows; empty for an item without one.
    struct MenuRow {
        UINT command = 0;
        unsigned text = 0;
    };
    std::vector<MenuRow> MenuRowsFor(Node* item) const;

    // For the host and tests.
    Node* GetRootMapItem() const { return m_pRootItem; }
    Node* ItemOfNode(const CLogicTopoTree* node) const;
    CMenuData* EntryOf(Node* item) const;
    CMenuData* GetMenuEntry() const { return m_pMenuEntry; }
    // The map of the selected item when it is a map item; null for the root or no selection.
    CLogicMap* SelectedMap() const;
    CCustomMenu* GetContextMenu() const { return m_pMenu.get(); }
    bool IsLoading() const { return m_loader.joinable(); }

protected:
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    int OnCreate(LPCREATESTRUCT cs);
    void OnDestroy();
    void OnRButtonDown(UINT flags, CPoint point);
    void OnLButtonDblClk(UINT flags, CPoint point);
    LRESULT OnTreeLoaded(WPARAM wParam, LPARAM lParam);
    LRESULT OnSelectMapNode(WPARAM wParam, LPARAM lParam);
    LRESULT OnMapAdded(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    unsigned Notice(const std::string& text, int type = 0, const std::string& caption = {});
    void StartLoader();
    void JoinLoader();
    Node* InsertMapItem(CLogicTopoTree* node, Node* parent);
    void InsertChildItems(CLogicTopoTree* node, Node* parent);
    // Forgets the records and node links of the item and every item below it.
    void ForgetItems(Node* item);
    CLogicTopoTree* NodeOf(Node* item) const;
    void Relayout();
    void OnNewMapGroup();
    void OnRenameMap();
    void RenameMap(CMenuData* entry);
    void OnDeleteMap();
    void DeleteSelectedMap();
    void NotifyManagePage(WPARAM what, CLogicTopoTree* node);
    void SendToEditor(UINT message, WPARAM wParam, LPARAM lParam);

    CHqDataDocoment* m_pDocument = nullptr;
    std::string m_strServer;
    bool m_bViewerSet = false;
    Viewer m_viewer;
    NoticeShower m_showNotice;
    Node* m_pRootItem = nullptr;
    CMenuData* m_pMenuEntry = nullptr;  // the item data remembered for a command
    std::unordered_map<Node*, std::unique_ptr<CMenuData>> m_entries;
    std::unordered_map<const CLogicTopoTree*, Node*> m_items;
    std::unique_ptr<CCustomMenu> m_pMenu;
    std::thread m_loader;
    std::unique_ptr<LogicMapTree> m_loaded;  // the loader's result, read after the join
};
