// HqTarvexLeftView: the user views pane (pane code 12): the operator's own chart compositions in
// two tabs: 0 the hand-tailored views (CHandtailorReport; pages 66 and 67), 1 the my-views
// (HqMyView; pages 68 and 69). Each tab has its tree (id 301): a root and one item per view, the
// view as item data. A double click opens the group page (the root) or the view page; the
// context menu and commands 257, 258 and 271 (also as 2045 from pages 66 and 68) edit, add and
// delete views through the view dialog.
//
// Ownership: the set and the list are the data document's; the pane keeps pointers and never
// frees them (a reload renews them in place; RefreshHandtailSet and RefreshMyViews hand over the
// renewed ones). A deleted view is retired into its set or list, which keeps it alive until the
// document goes, so pages that still point at it read valid memory until they are told.
//
// Storage first: an add, save or delete changes the tree, the set and the pages only once the
// server took it; a refusal shows 34301 (add, save) or 33625 (delete) and leaves everything as
// it was (an edited view gets its old values back).
//
// User-interface thread only.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "console/frame/hq_left_child_view.h"
#include "skin/controls/ds_tree_ctrl.h"

class CCustomMenu;
class CHandtailorReport;
class CHandtailorSet;
class CHqDataDocoment;
class HqMyView;
class MyViewList;

class HqTarvexLeftView : public CHqLeftChildView {
public:
    static constexpr int kTabCount = 2;
    static constexpr UINT kTreeId = 301;
    // Messages it handles.
    static constexpr UINT kSetCurrentHandtailMessage = 2036;
    static constexpr UINT kViewCommandMessage = 2045;
    static constexpr UINT kRemoveViewItemMessage = 2050;
    static constexpr UINT kHandtailChangedMessage = 2054;
    static constexpr UINT kSelectViewItemMessage = 2060;
    // Sent to pages.
    static constexpr UINT kShowMessage = 2034;
    static constexpr UINT kShowSetMessage = 2036;
    static constexpr UINT kMyViewChangedMessage = 2030;
    static constexpr UINT kMyViewAddedMessage = 2031;
    static constexpr UINT kMyViewDeletedMessage = 2032;
    static constexpr UINT kRebindMessage = 2054;
    // Commands.
    static constexpr UINT kEditCommand = 257;
    static constexpr UINT kAddCommand = 258;
    static constexpr UINT kDeleteCommand = 271;
    // Pages.
    static constexpr int kHandtailGroupPage = 66;
    static constexpr int kHandtailViewPage = 67;
    static constexpr int kMyViewGroupPage = 68;
    static constexpr int kMyViewPage = 69;
    // Texts.
    static constexpr unsigned kHandtailTabText = 34062;
    static constexpr unsigned kMyViewTabText = 33013;
    static constexpr unsigned kHandtailRootText = 34550;
    static constexpr unsigned kMyViewRootText = 34304;
    static constexpr unsigned kEditText = 33158;
    static constexpr unsigned kDeleteText = 33520;
    static constexpr unsigned kAddText = 34430;
    static constexpr unsigned kEditHandtailTitle = 33912;
    static constexpr unsigned kAddTitle = 33636;
    static constexpr unsigned kEditMyViewTitle = 33914;
    static constexpr unsigned kDeleteHandtailQuestion = 33392;
    static constexpr unsigned kDeleteHandtailCaption = 187;
    static constexpr unsigned kDeleteMyViewQuestion = 33913;
    static constexpr unsigned kDeleteMyViewCaption = 186;
    static constexpr unsigned kSaveFailedText = 34301;
    static constexpr unsigned kDeleteFailedText = 33625;
    static constexpr unsigned kAnswerNo = 7;

    // What the view dialog edits; the dialog answers true on OK.
    struct ViewForm {
        std::string title;
        std::string name;
        std::string remark;
        int style = 5;
        int interval = 120;
    };
    using ViewDialog = std::function<bool(CWnd* owner, ViewForm& form)>;
    // Where the views are stored; each answers true when the server took the change. By default
    // the data document's store routines for the console's server.
    struct ViewStore {
        std::function<bool(CHandtailorReport&)> addHandtail, saveHandtail, removeHandtail;
        std::function<bool(HqMyView&)> addMyView, saveMyView, deleteMyView;
    };
    // How the pane shows a box (text, caption, type); the button pressed.
    using NoticeShower = std::function<unsigned(const std::string&, const std::string&, int)>;

    HqTarvexLeftView();
    ~HqTarvexLeftView() override;

    BOOL SelectTab(int index) override;
    int GetTabCount() override { return kTabCount; }
    CString GetTabTitle(int index) override;
    const char* GetTabIcon(int index) override;
    void RecalcTitleLayout() override;

    // The document whose set and list the pane shows; by default the application's.
    void UseDocument(CHqDataDocoment* document) { m_pDocument = document; }
    void SetViewDialog(ViewDialog dialog) { m_dialog = std::move(dialog); }
    void SetViewStore(ViewStore store) { m_store = std::move(store); }
    void SetNoticeShower(NoticeShower shower) { m_showNotice = std::move(shower); }

    // Empties the current tab's tree and fills it from the document (loading on first use).
    void LoadTabTree();
    // The group pages' reloads.
    void RefreshHandtailSet(CHandtailorSet* set);
    void RefreshMyViews(MyViewList* list);
    // Renames (or inserts) the item of a view and selects it; only while its tab is current.
    void UpdateHandtailItem(CHandtailorReport* view);
    void UpdateMyViewItem(HqMyView* view);

    CDSTreeCtrl& Tree(int tab) { return m_trees[tab]; }
    CHandtailorSet* HandtailSet() const { return m_pSet; }
    MyViewList* MyViews() const { return m_pMyViews; }
    CHandtailorReport* CurrentHandtail() const { return m_pCurrentHandtail; }
    HqMyView* CurrentMyView() const { return m_pCurrentMyView; }
    // The (command, text) rows the context menu shows for an item; empty for none.
    std::vector<std::pair<UINT, unsigned>> MenuRowsFor(CDSTreeCtrl::Node* item) const;

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    int OnCreate(LPCREATESTRUCT lpCreateStruct);
    LRESULT OnSetCurrentHandtail(WPARAM wParam, LPARAM lParam);
    LRESULT OnViewCommand(WPARAM wParam, LPARAM lParam);
    LRESULT OnRemoveViewItem(WPARAM wParam, LPARAM lParam);
    LRESULT OnHandtailChanged(WPARAM wParam, LPARAM lParam);
    LRESULT OnSelectViewItem(WPARAM wParam, LPARAM lParam);
    void OnTreeDblClk(NMHDR* pNotify, LRESULT* pResult);
    void OnTreeRClick(NMHDR* pNotify, LRESULT* pResult);
    DECLARE_MESSAGE_MAP()

private:
    // Trees (hq_tarvex_left_view.cpp).
    CHqDataDocoment* Document();
    CDSTreeCtrl::Node* ItemOf(int tab, const void* data);
    void Repaint(CDSTreeCtrl& tree);
    void ShowPage(int page, const std::string& title);
    void ShowBar(const char* key);
    void PostToView(int code, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT SendToView(int code, UINT message, WPARAM wParam, LPARAM lParam);
    void OpenHandtailGroup(bool post);
    void OpenMyViewGroup(bool post);

    // Commands (hq_tarvex_left_view_commands.cpp).
    void RunCommand(UINT command);
    void EditHandtail();
    void AddHandtail();
    void DeleteHandtail();
    void EditMyView();
    void AddMyView();
    void DeleteMyView();
    CDSTreeCtrl::Node* SelectedViewItem(int tab);
    unsigned ShowNotice(unsigned text, unsigned caption, int type);

    CDSTreeCtrl m_trees[kTabCount];
    CHandtailorSet* m_pSet = nullptr;
    MyViewList* m_pMyViews = nullptr;
    CHandtailorReport* m_pCurrentHandtail = nullptr;
    HqMyView* m_pCurrentMyView = nullptr;
    std::unique_ptr<CCustomMenu> m_pMenu;
    CHqDataDocoment* m_pDocument = nullptr;
    ViewDialog m_dialog;
    ViewStore m_store;
    NoticeShower m_showNotice;
};
