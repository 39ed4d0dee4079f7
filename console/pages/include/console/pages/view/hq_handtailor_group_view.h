// HqHandtailorGroupView: centre page 66, the list of the operator's hand-tailored views (label
// and remark; list id 500). The user views pane (window 12) shows it with 2036 and the set; a
// click tells the pane which view is meant (2036, 2060), a double click opens the view on page
// 67. Add and edit go to the pane (2045 257 / 258); deleting is the page's own.
//
// Ownership: the set is the data document's; rows point at its views (item data). A delete
// stores first: the chart page and the pane let go of the view (2036 with 0), the view's key is
// deleted, and only then the row and the pane's item go and the view is retired into its set
// (alive until the document goes). A refused delete shows 33625 and keeps the row. Command 309
// reloads the set (in place) and hands it to the pane.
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
class CHandtailorReport;
class CHandtailorSet;

struct HandtailorGroupHooks {
    // The delete question (text, caption, type); the button pressed.
    std::function<unsigned(const std::string&, const std::string&, int)> notice;
    // Deletes the view's key; true when the server took it.
    std::function<bool(CHandtailorReport& view)> removeView;
    // The set reloaded from the server (the document's).
    std::function<CHandtailorSet*()> reloadSet;
    // Hands a reloaded set to the user views pane.
    std::function<void(CHandtailorSet* set)> handToPane;
    // Pops a menu of (command, text) rows up at the cursor; its commands come to the page.
    std::function<void(const std::vector<std::pair<UINT, unsigned>>& rows)> popupMenu;
};

class HqHandtailorGroupView : public CHqCenterChildView {
    DECLARE_DYNAMIC(HqHandtailorGroupView)
public:
    static constexpr int kPageCode = 66;
    static constexpr UINT kListId = 500;
    static constexpr UINT kShowViewsMessage = 2036;
    static constexpr UINT kCommandMessage = 2045;
    static constexpr UINT kViewsChangedMessage = 2071;
    // To the user views pane (12) and the chart page (67).
    static constexpr UINT kRemoveItemMessage = 2050;
    static constexpr UINT kSelectItemMessage = 2060;
    static constexpr UINT kShowViewMessage = 2036;
    static constexpr UINT kEditCommand = 257;
    static constexpr UINT kAddCommand = 258;
    static constexpr UINT kDeleteCommand = 271;
    static constexpr UINT kReloadCommand = 309;
    static constexpr const char* kBarKey = "TOOL_HANDTAIL_GROUP";
    static constexpr unsigned kDeleteQuestion = 33767;
    static constexpr unsigned kDeleteFailedText = 33625;
    static constexpr unsigned kAnswerNo = 7;

    HqHandtailorGroupView();
    ~HqHandtailorGroupView() override;

    HandtailorGroupHooks& Hooks() { return m_hooks; }
    CDSListCtrl& List() { return m_list; }
    CHandtailorSet* ShownSet() const { return m_pSet; }
    CHandtailorReport* ClickedView() const { return m_pClicked; }

protected:
    void RecalcTitleLayout() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    int OnCreate(LPCREATESTRUCT cs);
    LRESULT OnShowViews(WPARAM wParam, LPARAM lParam);
    LRESULT OnViewsChanged(WPARAM wParam, LPARAM lParam);
    LRESULT OnViewCommand(WPARAM wParam, LPARAM lParam);
    void OnListLButtonDown(NMHDR* notify, LRESULT* result);
    void OnListRClick(NMHDR* notify, LRESULT* result);
    void OnListDblClk(NMHDR* notify, LRESULT* result);
    DECLARE_MESSAGE_MAP()

private:
    void ShowViews(CHandtailorSet* set);
    void DeleteSelected();
    void Reload();
    void EnableRowItems(bool enable);
    CHandtailorReport* ViewOfRow(int row);

    HandtailorGroupHooks m_hooks;
    CDSListCtrl m_list;
    CHandtailorSet* m_pSet = nullptr;
    CHandtailorReport* m_pClicked = nullptr;
    std::unique_ptr<CCustomMenu> m_pMenu;
};
