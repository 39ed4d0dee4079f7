// HqMiniCenterView: a compact pane of the my-view page (69). It shows one window item of the
// page's my-view by embedding, without its title strip, the page the item names: a management
// view as the all-device state page (60), a monitor view as the monitor view page (61). Visio,
// topology and logic-map items (and charts, which the page gives chart panes) embed nothing; the
// pane then shows a bare frame. An empty pane shows its number, counting from 1, in large digits
// ("IMPACT", which the font layer maps to a bold condensed face).
//
// The embedded page lies at x + 1, y - 29, width - 2, height + 28 of the pane's client area, so
// its 30-pixel title strip sits above the pane and only its body shows.
//
// Items belong to the page's my-view (HqMyView::m_windows); the pane points at its record. Edits
// (2054, the window dialog) and removals (2050) are stored first: the my-view is saved and only
// a save that went through changes what the pane shows; a refusal shows 34301 (edit) or 33625
// (removal) and puts the record back as it was.
//
// Pane protocol: mouse, context-menu and system-key messages of the pane and everything in it go
// to the page with wParam = the pane index (the page takes the point from the cursor); Escape
// goes to the page; 2053 is posted on; 2035 asks the page to hide. User-interface thread only.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "console/frame/my_view_compact_pane.h"
#include "platform/wnd.h"
#include "skin/render/ds_back_buffer.h"

class HqMyView;
struct MyViewWindow;

struct MiniCenterHooks {
    // The window dialog over an item's text form (edit 1 for a pane that shows something); true
    // on OK with the text changed in place.
    std::function<bool(int edit, std::string& text)> chooseItem;
    // Saves the my-view; false when the server refused.
    std::function<bool(HqMyView& view)> saveView;
    // A question (text, caption, type); the button pressed.
    std::function<unsigned(const std::string&, const std::string&, int)> notice;
    // The my-view of the page the pane belongs to; null when none.
    std::function<HqMyView*()> currentView;
};

class HqMiniCenterView : public CWnd, public CMyViewCompactPane {
public:
    static constexpr UINT kHidePageMessage = 2035;
    static constexpr UINT kClearMessage = 2050;
    static constexpr UINT kMovedMessage = 2051;
    static constexpr UINT kSkipMenuMessage = 2053;
    static constexpr UINT kEditMessage = 2054;
    static constexpr UINT kFocusMessage = 2134;
    static constexpr UINT kStateChangeMessage = 2182;
    // Embedded kinds.
    static constexpr int kNoEmbedded = -1;
    static constexpr int kManageEmbedded = 1;
    static constexpr int kMonitorEmbedded = 2;
    // Item kinds.
    static constexpr int kMonitorViewItem = 1;
    static constexpr int kManageViewItem = 2;
    static constexpr int kChartItem = 5;
    static constexpr unsigned kSaveFailedText = 34301;
    static constexpr unsigned kRemoveFailedText = 33625;
    static constexpr unsigned kRemoveQuestion = 34296;
    static constexpr unsigned kRemoveCaption = 186;
    static constexpr unsigned kAnswerYes = 6;

    HqMiniCenterView();
    ~HqMiniCenterView() override;

    // Creates the pane hidden, as child 900 + `paneId` of `parent`.
    BOOL CreatePane(CWnd* parent, int paneId);
    MiniCenterHooks& Hooks() { return m_hooks; }

    // ---- CMyViewCompactPane
    void SetContent(const MyViewWindow& window) override;
    const MyViewWindow* GetContent() const override { return m_pItem; }
    HWND GetContentWindow() const override;
    void ForwardStateChange(TreeData* node) override;
    std::string GetPaneName() const override { return m_strTitle; }

    // Builds the embedded view of the pane's item again.
    void BuildView();
    // Removes the pane's item from the my-view without a question and saves the view.
    void ClearWindowItem();
    int GetPaneIndex() const { return m_nPaneIndex; }
    int GetEmbeddedKind() const { return m_nEmbeddedKind; }
    bool IsBuilt() const { return m_bBuilt; }
    CWnd* GetEmbeddedView() const { return m_pEmbedded.get(); }

    BOOL PreTranslateMessage(MSG* message) override;

protected:
    void PostNcDestroy() override {}
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;

    int OnCreate(LPCREATESTRUCT cs);
    void OnDestroy();
    void OnSize(UINT type, int cx, int cy);
    void OnPaint();
    BOOL OnEraseBkgnd(CDC* dc);
    LRESULT OnEditItem(WPARAM wParam, LPARAM lParam);
    LRESULT OnRemoveItem(WPARAM wParam, LPARAM lParam);
    LRESULT OnRefresh(WPARAM wParam, LPARAM lParam);
    LRESULT OnSkipMenu(WPARAM wParam, LPARAM lParam);
    LRESULT OnHidePage(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    void DestroyEmbedded();
    void ForgetItem();
    RECT EmbeddedRect() const;
    void RedrawEmbedded();
    MyViewWindow* OwnRecord() const;

    MiniCenterHooks m_hooks;
    const MyViewWindow* m_pItem = nullptr;
    int m_nPaneIndex = 0;
    std::unique_ptr<CWnd> m_pEmbedded;
    int m_nEmbeddedKind = kNoEmbedded;
    bool m_bBuilt = false;
    bool m_bRefreshPending = false;
    std::string m_strTitle;
    CDSBackBuffer m_buffer;
};

// The maker the pages area registers for the compact kind (pane_factory.h).
std::unique_ptr<CWnd> MakeMiniCenterView(CWnd* parent, int paneId);
