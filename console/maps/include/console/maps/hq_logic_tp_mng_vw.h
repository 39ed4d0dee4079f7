// HqLogicTpMngVw: the list of the top-level logic maps (centre page 112): one row per child of
// the process's logic-map tree root (column 0 the map's label, column 1 its number of child
// maps, row data the node), filled the first time the page is shown and afterwards changed only
// by the logic-map tree's notices (2182: 1 added, 2 removed, 3 changed; lParam the node).
//
// The page does no server work. Opening (257), deleting (271) and a new group (407) act through
// the logic-map tree of the views pane: the map is made the tree's selection first, by a sent
// 2171 that has done its work when it returns, and then the tree's command runs for that map.
// A row goes only when the tree's removal notice comes, so a map whose deletion the server
// refused keeps its row. The tree owns the nodes (deleted ones live on for the run); the page
// never frees one. User-interface thread only; lives as long as the centre frame.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "console/frame/hq_center_child_view.h"
#include "skin/controls/ds_list_ctrl.h"

class CLogicTopoTree;
struct DSMenuItem;

class HqLogicTpMngVw : public CHqCenterChildView {
    DECLARE_DYNAMIC(HqLogicTpMngVw)
public:
    static constexpr int kPageCode = 112;
    static constexpr int kEditorPage = 111;
    static constexpr int kViewsTreeCode = 7;
    static constexpr UINT kListId = 900;
    static constexpr UINT kLogicTreeId = 303;
    static constexpr UINT kMapChangedMessage = 2182;
    static constexpr UINT kSelectMapMessage = 2171;
    static constexpr WPARAM kMapAdded = 1;
    static constexpr WPARAM kMapRemoved = 2;
    static constexpr WPARAM kMapRenamed = 3;
    static constexpr UINT kEditCommand = 257;
    static constexpr UINT kDeleteCommand = 271;
    static constexpr UINT kNewGroupCommand = 407;
    static constexpr const char* kBarKey = "TOOL_MENU_LOGICMNG";
    static constexpr unsigned kLabelColumnText = 34186;
    static constexpr unsigned kChildrenColumnText = 34170;
    static constexpr unsigned kEditText = 33158;
    static constexpr unsigned kDeleteText = 33520;
    static constexpr unsigned kDeleteQuestion = 33767;

    // What the page asks of the logic-map tree; by default the views pane's tree.
    struct TreeCommands {
        // Makes the node's map the tree's selection, done when it returns.
        std::function<void(CLogicTopoTree* node)> select;
        // The tree's open, delete and new-group commands on its selection.
        std::function<void(CLogicTopoTree* node)> open;
        std::function<void(CLogicTopoTree* node)> remove;
        std::function<void(CLogicTopoTree* node)> newGroup;
    };

    // The console's: select by 2171 sent to the views pane, open by view event 1 to the editor
    // page (111) with the map, delete through the pane's logic-map tree control (303) without
    // the tree's own question (the page asked: the operator is asked once), new group as the
    // control's command.
    static TreeCommands ConsoleTreeCommands();

    HqLogicTpMngVw();
    ~HqLogicTpMngVw() override;
    static std::unique_ptr<CHqCenterChildView> Make();

    // ---- Seams (the console's by default) -----------------------------------------------------
    TreeCommands m_tree;
    // A box (text, caption, type); the button pressed.
    std::function<unsigned(const std::string&, const std::string&, int)> m_notice;
    // The root of the logic-map tree; the process's (logic_map_tree.h) by default.
    std::function<CLogicTopoTree*()> m_root;

    void ReapplyTab() override;
    void UpdateToolbarForTab() override;

    CDSListCtrl& List() { return m_list; }
    bool Filled() const { return m_bFilled; }
    // The row's texts: the map's label and the number of child maps.
    static std::vector<std::string> RowTexts(const CLogicTopoTree& node);
    // The pop-up menu of a row (edit, delete); freed by the caller (FreeDSMenuItem).
    static DSMenuItem* BuildRowMenu();

protected:
    int OnCreate(LPCREATESTRUCT lpCreateStruct);
    void OnSize(UINT nType, int cx, int cy);
    LRESULT OnMapChanged(WPARAM wParam, LPARAM lParam);
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    DECLARE_MESSAGE_MAP()

private:
    CLogicTopoTree* RowNode(int row);
    CLogicTopoTree* FirstSelectedNode();
    void FillList();
    void AddRow(CLogicTopoTree* node);
    void SetRowTexts(int row, const CLogicTopoTree& node);
    void OnListPressed();
    void OnListRightClick();
    void OnEdit();
    void OnDelete();
    void OnNewGroup();
    void Select(CLogicTopoTree* node);

    CDSListCtrl m_list;
    CLogicTopoTree* m_pRoot = nullptr;
    bool m_bFilled = false;
};
