// CAutoTopoListView: the list of topology maps (centre page 44): the top-level maps of the
// document's topology tree, with the map groups the auto-topology tree adds (2190), or the maps
// of one group (2163 with the group). The auto-topology tree of the views pane drives it with
// messages and gets its commands (edit, delete, copy, add, the searches) as messages sent to the
// pane (window 7).
//
// Rows: column 0 the map's label or the group's name, column 1 a kind text; the row data a
// CMenuData {53 group / 55 map, the id, the object} the page owns (a group's record from 2190
// is copied). The page owns no map and no group: the objects belong to the topology tree and
// the collection. A deletion notice (2189) takes only the row away (or, for the shown group,
// goes back to the top level); whoever sent it keeps and frees the object. Removals (2164,
// 2189) act while the page is hidden too, so no row keeps an object that is gone; label and
// group notices (2188, 2190) only while it shows.
//
// User-interface thread only; lives as long as the centre frame.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "console/frame/hq_center_child_view.h"
#include "skin/controls/ds_list_ctrl.h"

class CMenuData;
class CTopoly;
class CTopolyGroup;
class CTopoTree;
struct DSMenuItem;

class CAutoTopoListView : public CHqCenterChildView {
    DECLARE_DYNAMIC(CAutoTopoListView)
public:
    static constexpr int kPageCode = 44;
    static constexpr int kEditorPage = 109;
    static constexpr int kGisPage = 113;
    static constexpr int kViewsTreeCode = 7;
    static constexpr UINT kListId = 500;
    // Messages the page handles.
    static constexpr UINT kShowListMessage = 2163;
    static constexpr UINT kRemoveRowMessage = 2164;
    static constexpr UINT kRefreshLabelMessage = 2188;
    static constexpr UINT kObjectDeletedMessage = 2189;
    static constexpr UINT kGroupAddedMessage = 2190;
    // Messages sent to the views pane.
    static constexpr UINT kSelectMessage = 2038;
    static constexpr UINT kEditMessage = 2165;
    static constexpr UINT kAddMessage = 2167;
    static constexpr UINT kDeleteMessage = 2204;
    static constexpr UINT kCopyMessage = 2205;
    static constexpr UINT kHiddenMessage = 2208;
    static constexpr UINT kDeviceSearchMessage = 2258;
    static constexpr UINT kLineSearchMessage = 2259;
    static constexpr UINT kRefreshGisMessage = 2029;
    // Commands.
    static constexpr UINT kEditCommand = 300;
    static constexpr UINT kDeleteCommand = 271;
    static constexpr UINT kToolAdd = 375;
    static constexpr UINT kToolEdit = 376;
    static constexpr UINT kToolDelete = 377;
    static constexpr UINT kToolCopy = 378;
    static constexpr UINT kToolDeviceSearch = 379;
    static constexpr UINT kToolLineSearch = 380;
    // Tool sets.
    static constexpr const char* kRootTools = "TOPO_RIGHTTOPOROOT";
    static constexpr const char* kGroupTools = "TOPO_RIGHTTOPOGROUPTOOL";
    static constexpr const char* kMapTools = "TOPO_RIGHTTOPOTOOL";
    static constexpr const char* kGroupMapTools = "TOPO_RIGHTTOPOONLYTOOL";
    // Texts.
    static constexpr unsigned kNameColumnText = 34186;
    static constexpr unsigned kKindColumnText = 33517;
    static constexpr unsigned kGroupMapText = 33023;
    static constexpr unsigned kGroupText = 34915;
    static constexpr unsigned kTopLevelTitle = 33772;
    static constexpr unsigned kEditGroupText = 33158;
    static constexpr unsigned kEditMapText = 33644;
    static constexpr unsigned kDeleteText = 33520;
    static constexpr unsigned kGisTitle = 34310;

    CAutoTopoListView();
    ~CAutoTopoListView() override;
    static std::unique_ptr<CHqCenterChildView> Make();

    // ---- Seams (the console's by default) -----------------------------------------------------
    // The top-level nodes of the document's topology tree.
    std::function<std::vector<CTopoTree*>()> m_topLevel;

    CDSListCtrl& List() { return m_list; }
    CTopolyGroup* ShownGroup() const { return m_pShownGroup; }
    // The row's record; null for a row without one or outside the list.
    CMenuData* RowData(int row);
    // The pop-up menu for the selected rows (one entry), null when it would be empty; freed by
    // the caller (FreeDSMenuItem).
    DSMenuItem* BuildMenu();
    // The tool set for the page's state, as OnShowWindow shows it.
    const char* ToolSetNow();

protected:
    int OnCreate(LPCREATESTRUCT lpCreateStruct);
    void OnSize(UINT nType, int cx, int cy);
    void OnShowWindow(BOOL bShow, UINT nStatus);
    LRESULT OnShowList(WPARAM wParam, LPARAM lParam);
    LRESULT OnRemoveRow(WPARAM wParam, LPARAM lParam);
    LRESULT OnRefreshLabel(WPARAM wParam, LPARAM lParam);
    LRESULT OnObjectDeleted(WPARAM wParam, LPARAM lParam);
    LRESULT OnGroupAdded(WPARAM wParam, LPARAM lParam);
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    DECLARE_MESSAGE_MAP()

private:
    struct Row {
        std::unique_ptr<CMenuData> data;
        CTopoly* map = nullptr;  // the map whose label column 0 shows; null for a group
    };
    void AttachMapRowData(CTopoly* map, void* object, bool inGroup);
    void AppendRow(std::unique_ptr<CMenuData> data, CTopoly* map, const std::string& text,
                   const char* icon, const std::string& kind);
    // Rows for the top-level maps of the document's tree (no tool set).
    void ListTopLevel();
    void DeleteRowAt(int row);
    int FindRowById(const CString& id);
    void ShowTools(const char* key);
    LRESULT SendToTree(UINT message, WPARAM wParam, LPARAM lParam);
    void OnListDblClk(int row);
    void OnListRightClick(int row);
    void OnListClick();
    void OnEdit();
    void OnDelete();
    void OnCopy();

    CDSListCtrl m_list;
    CTopolyGroup* m_pShownGroup = nullptr;
    std::vector<Row> m_rows;  // row data, kept until their row goes
};
