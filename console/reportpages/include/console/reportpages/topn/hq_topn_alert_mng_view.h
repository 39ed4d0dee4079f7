// HqTopnAlertMngView: the centre page (119) that lists the TopN alert report definitions of the
// document's collection (CTopNAlertReprotData) and adds, edits and deletes them, keeping the
// reports tree (window 9) informed with 2099 (wParam 0 added, 1 changed, -1 deleted); a double
// click opens a definition on the TopN alert report page (120).
//
// Model. The collection owns the definitions; the rows hold their ids and every use looks the
// definition up again, so a row never points at a freed one. A definition handed in by a message
// (586 and 587 from the tree) is used only when it is one of the collection's. An add stores the
// new definition first (text 32944 and the definition freed when it cannot be stored); an edit
// the server refuses puts the former values back (text 34477); a delete asks once and goes from
// the bottom row up, each definition freed after the tree was told. Dialogs, questions and
// notices go through TopnAlertMngHooks.
//
// User-interface thread only.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "console/frame/hq_center_child_view.h"
#include "skin/controls/ds_list_ctrl.h"

class CCustomMenu;
class CTopNAlertReprotData;
struct TopNAlertItem;
struct TopNAlertRSetRequest;
struct TreeData;

// Where the page leaves itself; the defaults are the console's, tests replace them.
struct TopnAlertMngHooks {
    // The definition dialog (CTopNAlertRSetDlg by request); IDOK to take its values.
    std::function<INT_PTR(TopNAlertRSetRequest& request)> askDefinition;
    // A question (OK / Cancel); true for OK.
    std::function<bool(const std::string& text, const std::string& caption)> askOk;
    std::function<void(const std::string& text)> notice;
    std::function<void(const char* barKey, POINT point)> popupMenu;
    // The document's collection (null when it cannot be had) and its tree's nodes by id.
    std::function<CTopNAlertReprotData*()> collection;
    std::function<TreeData*(const std::string& id)> findNode;
};

class HqTopnAlertMngView : public CHqCenterChildView {
    DECLARE_DYNAMIC(HqTopnAlertMngView)
public:
    static constexpr int kPageCode = 119;
    static constexpr int kReportPageCode = 120;
    static constexpr int kReportsTreeCode = 9;
    static constexpr UINT kListId = 900;
    static constexpr DWORD kListStyle = 0x9;
    static constexpr const char* kListBar = "TOOL_TOPN_ALERT_MENU";
    static constexpr const char* kReportBar = "TOOL_TOPN_ALERTDETAIL_MENU";
    // Commands (bar items 0, 1, 2), also messages from the tree (lParam the definition).
    static constexpr UINT kAddCommand = 585;
    static constexpr UINT kEditCommand = 586;
    static constexpr UINT kDeleteCommand = 587;
    static constexpr UINT kRefreshMessage = 2029;
    // To the tree: a definition added, changed or deleted (wParam 0, 1, -1).
    static constexpr UINT kListChangedMessage = 2099;
    // To the tree: select the definition's item (wParam 2, the alert entries).
    static constexpr UINT kSelectMessage = 2217;
    // Columns.
    enum Column { kTitleColumn, kCalcColumn, kSortColumn, kCountColumn, kDevicesColumn };

    HqTopnAlertMngView();
    ~HqTopnAlertMngView() override;
    static std::unique_ptr<CHqCenterChildView> Make();

    TopnAlertMngHooks& Hooks() { return m_hooks; }
    CDSListCtrl& List() { return m_list; }

    // The collection's definition shown in `row`; null when it is gone.
    TopNAlertItem* DefinitionOfRow(int row);
    // `candidate` when it is one of the collection's definitions (never read before that).
    TopNAlertItem* Member(const void* candidate);

    void FillList();
    void InsertDefinitionRow(const TopNAlertItem& definition);
    void UpdateDefinitionRow(const TopNAlertItem& definition);
    // The devices the definition covers: a device counts 1, a group its devices at any depth.
    int CountDefinitionDevices(const TopNAlertItem& definition);
    void UpdateCommandStates();

    // The dialog, then the store: the stored definition, or null (cancelled or not stored).
    TopNAlertItem* CreateDefinition();
    bool EditDefinition(TopNAlertItem* definition);
    // Deletes the stored definition and frees it (after the row went and the tree was told);
    // asks first when `ask`.
    bool DeleteDefinition(TopNAlertItem* definition, bool ask);
    void AddDefinition();
    void EditSelected();
    void DeleteSelected();
    void OpenReport(int row);

    void RecalcTitleLayout() override;

protected:
    int OnCreate(LPCREATESTRUCT cs);
    void OnSize(UINT type, int cx, int cy);
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    LRESULT OnCreateRequest(WPARAM wParam, LPARAM lParam);
    LRESULT OnEditRequest(WPARAM wParam, LPARAM lParam);
    LRESULT OnDeleteRequest(WPARAM wParam, LPARAM lParam);
    LRESULT OnRefresh(WPARAM wParam, LPARAM lParam);
    void OnListClick(NMHDR* notify, LRESULT* result);
    void OnListRClick(NMHDR* notify, LRESULT* result);
    void OnListDblClk(NMHDR* notify, LRESULT* result);
    DECLARE_MESSAGE_MAP()

private:
    void SetDefinitionCells(int row, const TopNAlertItem& definition);
    int RowOfDefinition(int id);
    int FirstSelectedRow();
    int CountDevices(TreeData* node, int depth);
    // Removes the definition's row and frees it once the tree was told.
    bool RemoveDeleted(TopNAlertItem* definition);
    void TellTree(WPARAM change, const TopNAlertItem* definition);

    TopnAlertMngHooks m_hooks;
    CDSListCtrl m_list;
    std::unique_ptr<CCustomMenu> m_pMenu;
};
