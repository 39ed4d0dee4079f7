// CHqIconListView: the group page's icon list (window code 94): the sub-groups and devices of the
// shown group as state icons, where the operator tests, edits, configures, allows, forbids, cuts,
// copies, pastes, deletes, finds, adds, sorts and imports them.
//
// Model. The view owns no data: every item of its grid (CDSImgListCtrl, id 100) points at a node
// of the document's tree, and every change of the tree is asked of the monitor tree (window code
// 6) by message. The group page hands it the group to show (2037); the tree reports additions
// (2177), removals (2179), state and name changes (2048, 2182) and refreshes (2059). A notice
// finds its items through a node-to-item index (kept with the grid's items), never by a scan. The
// clipboard is the application's (GetNodeClipboard). The command bars and their rules are the
// operation menus' (operation_menus.h, command_bar_rights.h).
//
// User-interface thread only. The device menu lives from one right click on a device to the next;
// the find dialog, made on first use, lives as long as the view.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "console/pages/node/group_node_commands.h"
#include "platform/wnd.h"
#include "skin/controls/ds_img_list_ctrl.h"
#include "skin/render/ds_back_buffer.h"

class CCustomMenu;
class HqFindDlg;
struct DSMenuItem;
struct TreeData;

// Where the view asks the operator: defaults show the console's notice box; tests script them.
struct IconListHooks {
    std::function<bool(const std::string& text, const std::string& caption)> askYesNo;
    std::function<void(const std::string& text)> notice;
};

class CHqIconListView : public CWnd {
public:
    static constexpr int kWindowCode = 94;
    static constexpr UINT kGridId = 100;
    // Messages the view handles.
    static constexpr UINT kShowGroup = 2037;
    static constexpr UINT kNodeStateChanged = 2048;
    static constexpr UINT kRefreshItems = 2059;
    static constexpr UINT kNodeChanged = 2182;
    static constexpr UINT kNodeAdded = 2177;
    static constexpr UINT kNodeRemoved = 2179;
    static constexpr UINT kSelectNode = 2075;
    // Item tags: loaded with the group, added later.
    static constexpr int kLoadedTag = 0;
    static constexpr int kAddedTag = 3;

    CHqIconListView();
    ~CHqIconListView() override;

    // A hidden child of `parent` (WS_CHILD | WS_CLIPCHILDREN, an empty rectangle).
    BOOL Create(CWnd* parent, UINT id);

    IconListHooks& Hooks() { return m_hooks; }
    CDSImgListCtrl& Grid() { return m_grid; }
    TreeData* ShownGroup() const { return m_pGroup; }
    // The nodes of the items in item order (tests, the custom-order picker).
    std::vector<TreeData*> ItemNodes() const;
    // The item showing `node`; -1 when none.
    int ItemOf(const TreeData* node) const;

    void OnShowGroup(TreeData* node);
    void LoadGroupItems();

protected:
    void PostNcDestroy() override {}
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;

    int OnCreate(LPCREATESTRUCT cs);
    void OnSize(UINT type, int cx, int cy);
    void OnPaint();
    BOOL OnEraseBkgnd(CDC* dc);
    LRESULT OnShowGroupMessage(WPARAM wParam, LPARAM lParam);
    LRESULT OnNodeStateChanged(WPARAM wParam, LPARAM lParam);
    LRESULT OnRefreshItems(WPARAM wParam, LPARAM lParam);
    LRESULT OnNodeChanged(WPARAM wParam, LPARAM lParam);
    LRESULT OnNodeAdded(WPARAM wParam, LPARAM lParam);
    LRESULT OnNodeRemoved(WPARAM wParam, LPARAM lParam);
    LRESULT OnSelectNode(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    void PaintBackground();
    void AppendItem(TreeData* node, int tag);
    void DeleteItemAt(int index);
    void ClearItems();
    void RebuildIndex();
    void RefreshItem(int index, bool repaint);
    void UpdateToolbar(const NMDSIMGLIST& info);
    void ShowPopupMenu(const NMDSIMGLIST& info);
    void OpenItem(const NMDSIMGLIST& info);
    void ShowBar(const char* key);
    void ResetToolbar();
    const char* GroupBarKey();
    std::vector<TreeData*> Selection() const;
    TreeData* CurrentItemNode() const;

    void CutOrCopy(const std::vector<TreeData*>& selection, bool cut);
    void Paste();
    GroupNodeCommandSeams CommandSeams();
    void Find();
    void EditWithGroupRights(TreeData* node);
    void EditDevice(TreeData* node);
    void SortByName();
    void SortByType();
    void SortCustom();
    void Refresh();
    void Reorder(const std::vector<TreeData*>& order);

    bool Ask(const std::string& text, int caption);
    void Notice(const std::string& text);

    IconListHooks m_hooks;
    CDSImgListCtrl m_grid;
    CDSBackBuffer m_buffer;
    TreeData* m_pGroup = nullptr;
    TreeData* m_pMenuNode = nullptr;
    DSMenuItem* m_pDeviceMenu = nullptr;
    std::unique_ptr<CCustomMenu> m_pMenu;
    std::unique_ptr<HqFindDlg> m_pFindDlg;
    // Node to the items showing it, in item order (rebuilt whenever items move or go).
    std::unordered_map<const TreeData*, std::vector<int>> m_index;
};
