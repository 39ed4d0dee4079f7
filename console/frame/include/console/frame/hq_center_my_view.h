// HqCenterMyView: the centre page of page code 69, showing one of the operator's my views
// (HqMyView, owned by the data document) on the multi-pane page: 25 panes made from the pane
// factory, laid out by the view's window style, in the view's pane order.
//
// Binding: message 2034 (lParam the view, null to unbind; a changed page asks first whether to
// save) and 2054 (the view, rebuilt without anything else). The view's window list is the pane
// order only when it is a permutation of 0-24; any other list gives 0-24, so a list from the
// server never names a pane that does not exist or one twice.
//
// Commands come as 2045 (wParam) from the tool-bar view and from the page's own menu: 1-15 the
// layout, 257 edit, 258 fill with a compact view, 271 clear, 301 save, 328-331 chart styles, 333
// full screen, 334 maximise or restore, 593 chart pane (nothing while no chart pane is offered).
// Exchanges (2051), layout and style changes and edits mark the page changed; saving, 2036 and
// the save question on hiding clear the mark.
//
// A right-button release over a selected pane opens the page menu (fill for an empty pane, edit
// and delete for a filled one, then full screen and maximise), unless the pane handled the click
// itself (2053). Its commands 110-113 and 120-123 run as 333, 334, 257, 271 and 328-331.
//
// Selecting a pane updates the page title to "<title>.<pane name>" (the title remembered at the
// first selection) and enables the edit and delete items of TOOL_MYVIEW for a filled pane, the
// fill item for an empty one. User-interface thread only.
#pragma once

#include <string>

#include "console/frame/hq_center_multi_child_view.h"

class CCustomMenu;
class HqMyView;
class MyViewList;

class HqCenterMyView : public HqCenterMultiChildView {
    DECLARE_DYNAMIC(HqCenterMyView)
public:
    static constexpr int kPageCode = 69;
    static constexpr UINT kShowViewMessage = 2034;
    static constexpr UINT kHideMessage = 2035;
    static constexpr UINT kSavedMessage = 2036;
    static constexpr UINT kCommandMessage = 2045;
    static constexpr UINT kSkipMenuMessage = 2053;
    static constexpr UINT kBindViewMessage = 2054;
    // Asked of a compact pane to let the operator choose its content; 1 when something was chosen.
    static constexpr UINT kEditPaneMessage = 2054;
    static constexpr const char* kToolBarKey = "TOOL_MYVIEW";
    // Texts: the save question on hiding.
    static constexpr int kSaveQuestionText = 34912;
    // The data document posts it after the operator's my views changed on the server.
    static constexpr UINT kReloadMessage = 2071;
    // The my-view group list page, where a vanished view sends the operator.
    static constexpr int kGroupListCode = 68;

    HqCenterMyView();
    ~HqCenterMyView() override;

    int RebuildPanes() override;
    void HideOnClose() override;

    // Runs a page command as message 2045 does; false when it is none of the page's.
    bool RunCommand(int command);
    // Copies the pane order and layout into the view and saves it; the save's result.
    int SaveView();

    HqMyView* GetView() const { return m_pView; }
    BOOL IsBuilt() const { return m_bBuilt; }
    BOOL IsChanged() const { return m_bChanged; }
    BOOL IsMenuSkipped() const { return m_bSkipMenu; }
    const std::string& GetRememberedTitle() const { return m_strPageTitle; }

protected:
    // Stores the view on the server (SaveMyView with the login's server); its number or -1.
    virtual int StoreView(HqMyView& view);
    // The operator's my views, reloaded from the server; null when there is no document.
    virtual MyViewList* ReloadMyViews();
    // Reloads the shown view (command 309): rebuilt when it is still there and the page shows,
    // else unbound, with the group list told and, when the page shows, opened instead.
    void ReloadView();
    LRESULT OnReload(WPARAM wParam, LPARAM lParam);
    // Asks whether to save the changes before the page goes; true for yes.
    virtual bool AskToSave();
    // Updates the title and the tool bar's items for the selected pane.
    void UpdateSelectionState();
    // The name a pane shows in the title: its window text.
    std::string PaneName(int paneId) const;
    // Fills `menu` with the rows of the selected pane's menu; false when no menu is due.
    bool BuildPaneMenu(CCustomMenu& menu);
    // Shows the pane menu at the screen point and tracks it; the choice comes as WM_COMMAND.
    virtual void TrackPaneMenu(CCustomMenu& menu, POINT screenPoint);
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    // Whether the pane shows nothing (an empty pane answers 2054's query with its content: the
    // empty pane has none).
    bool IsPaneEmpty(int paneId) const;
    void EnableToolBarItems(bool filled);

    void OnSize(UINT nType, int cx, int cy);
    LRESULT OnShowView(WPARAM wParam, LPARAM lParam);
    LRESULT OnBindView(WPARAM wParam, LPARAM lParam);
    LRESULT OnSaved(WPARAM wParam, LPARAM lParam);
    LRESULT OnPaneMoved(WPARAM wParam, LPARAM lParam);
    LRESULT OnSkipMenu(WPARAM wParam, LPARAM lParam);
    LRESULT OnHide(WPARAM wParam, LPARAM lParam);
    LRESULT OnPageCommand(WPARAM wParam, LPARAM lParam);
    LRESULT OnLButtonDown(WPARAM wParam, LPARAM lParam);
    LRESULT OnRButtonDown(WPARAM wParam, LPARAM lParam);
    LRESULT OnRButtonUp(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

    HqMyView* m_pView = nullptr;
    BOOL m_bBuilt = FALSE;
    BOOL m_bSkipMenu = FALSE;
    BOOL m_bChanged = FALSE;
    std::string m_strPageTitle;
};

// Registers the my-view page for page code 69.
bool RegisterMyViewPage();
