// HqMyViewGroupManage: centre page 68, the list of the operator's my-views (label and remark;
// list id 500). The user views pane (window 12) shows it with 2034 (filled once) and keeps it
// current (2031 added, 2030 changed, 2032 removed); a click names a view to the pane (2060), a
// double click opens it on page 69. Add and edit go to the pane (2045 257 / 258); deleting is the
// page's own.
//
// Ownership: the list is the data document's; rows point at its views. A delete stores first:
// the view's key is deleted, and only then the my-view page forgets the view (2036, 2034 with
// 0), the pane's item goes (2050), the row goes and the view is retired into its list (alive
// until the document goes). A refused delete shows 33625 and keeps the row and the view.
//
// User-interface thread only.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "console/frame/hq_center_child_view.h"
#include "skin/controls/ds_list_ctrl.h"

class CCustomMenu;
class HqMyView;
class MyViewList;

struct MyViewGroupHooks {
    std::function<unsigned(const std::string&, const std::string&, int)> notice;
    // Deletes the view's key; true when the server took it.
    std::function<bool(HqMyView& view)> deleteView;
    // The document's list (reloaded from the server with `reload`).
    std::function<MyViewList*(bool reload)> myViews;
    // Hands a reloaded list to the user views pane.
    std::function<void(MyViewList* list)> handToPane;
    std::function<void(const std::vector<std::pair<UINT, unsigned>>& rows)> popupMenu;
};

class HqMyViewGroupManage : public CHqCenterChildView {
    DECLARE_DYNAMIC(HqMyViewGroupManage)
public:
    static constexpr int kPageCode = 68;
    static constexpr UINT kListId = 500;
    static constexpr UINT kViewChangedMessage = 2030;
    static constexpr UINT kViewAddedMessage = 2031;
    static constexpr UINT kViewRemovedMessage = 2032;
    static constexpr UINT kShowMessage = 2034;
    static constexpr UINT kCommandMessage = 2045;
    static constexpr UINT kViewsChangedMessage = 2071;
    static constexpr UINT kRemoveItemMessage = 2050;
    static constexpr UINT kSelectItemMessage = 2060;
    static constexpr UINT kForgetChangesMessage = 2036;
    static constexpr UINT kEditCommand = 257;
    static constexpr UINT kAddCommand = 258;
    static constexpr UINT kDeleteCommand = 271;
    static constexpr UINT kReloadCommand = 309;
    static constexpr const char* kBarKey = "TOOL_MYVIEW_GROUP";
    static constexpr unsigned kDeleteQuestion = 33767;
    static constexpr unsigned kDeleteFailedText = 33625;
    static constexpr unsigned kAnswerNo = 7;

    HqMyViewGroupManage();
    ~HqMyViewGroupManage() override;

    MyViewGroupHooks& Hooks() { return m_hooks; }
    CDSListCtrl& List() { return m_list; }
    MyViewList* ShownList() const { return m_pList; }
    HqMyView* ClickedView() const { return m_pClicked; }

protected:
    void RecalcTitleLayout() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    int OnCreate(LPCREATESTRUCT cs);
    LRESULT OnShow(WPARAM wParam, LPARAM lParam);
    LRESULT OnViewAdded(WPARAM wParam, LPARAM lParam);
    LRESULT OnViewChanged(WPARAM wParam, LPARAM lParam);
    LRESULT OnViewRemoved(WPARAM wParam, LPARAM lParam);
    LRESULT OnViewsChanged(WPARAM wParam, LPARAM lParam);
    LRESULT OnViewCommand(WPARAM wParam, LPARAM lParam);
    void OnListLButtonDown(NMHDR* notify, LRESULT* result);
    void OnListRClick(NMHDR* notify, LRESULT* result);
    void OnListDblClk(NMHDR* notify, LRESULT* result);
    DECLARE_MESSAGE_MAP()

private:
    void FillList();
    void AppendRow(HqMyView* view);
    int RowOf(const HqMyView* view);
    void Reload();
    void DeleteSelected();
    void EnableRowItems(bool enable);
    HqMyView* ViewOfRow(int row);

    MyViewGroupHooks m_hooks;
    CDSListCtrl m_list;
    MyViewList* m_pList = nullptr;
    HqMyView* m_pClicked = nullptr;
    bool m_bFilled = false;
    std::unique_ptr<CCustomMenu> m_pMenu;
};
