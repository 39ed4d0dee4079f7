// CDSPropertySheet: the page container. A skinned tab strip (child id 1) along the top and the
// page windows below it, of which only the page of the selected tab is shown. The owner creates
// the pages (usually captionless CDSDialogs) and hands them over with AddPage; the sheet
// re-parents, sizes, shows and hides them. Switching pages, by a click on a tab or by
// SetActivePage, tells the sheet's parent with WM_NOTIFY TCN_SELCHANGE from the sheet's own
// window and id.
//
// Layout: the strip at (1, 1), client width - 2 wide and 24 high; every page at (1, 25), client
// width - 2 by client height - 26, inside a one-pixel border of fixed colours.
//
// Ownership: the pages belong to the owner, which keeps them alive while the sheet shows them;
// the sheet never destroys them. The tab strip is the sheet's own.
#pragma once

#include "foundation/containers/ptr_array.h"
#include "skin/controls/ds_tab_ctrl.h"
#include "skin/render/ds_back_buffer.h"

class CDSPropertySheet : public CDSControl {
    DECLARE_DYNAMIC(CDSPropertySheet)
public:
    static constexpr UINT kTabStripId = 1;
    // Pixel values of the border and of the area inside it.
    static constexpr std::uint32_t kBorderColour = 0xFF2171AD;
    static constexpr std::uint32_t kInsideColour = 0xFFF7F7FF;

    CDSPropertySheet();
    ~CDSPropertySheet() override;
    CDSPropertySheet(const CDSPropertySheet&) = delete;
    CDSPropertySheet& operator=(const CDSPropertySheet&) = delete;

    // The window of class "ClassDSPropertySheet" (registered on first use); FALSE when the class
    // cannot be registered or the window not made.
    virtual BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
    int AttachControl(CWnd* source, int ownerValue) override;
    // Clears the toolkit's private style bits.
    void AdaptStyles() override;
    // Makes the tab strip and lays out; 0 when the strip cannot be made.
    int InitControl() override;
    // Lays the strip and the pages out for the current size.
    void OnImagesChanged() override;

    // Makes the sheet the page's parent, appends a tab with `title` and the page. The page stays
    // hidden until a page is activated.
    void AddPage(CWnd* page, const char* title);
    // The page's index, -1 when it is not in the sheet.
    int GetPageIndex(CWnd* page) const;
    int GetPageCount() const;
    // Page n, null past the list.
    CWnd* GetPage(int n) const;
    void SetPageTitle(int n, const char* title);
    // Selects tab n, repaints the strip at once and shows page n (an index without a page hides
    // every page).
    void SetActivePage(int n);
    void SetActivePage(CWnd* page);
    // Shows the page of the strip's current tab (focused, its window activated), hides the others
    // and tells the parent. Always 1.
    int ShowActivePage();

    CDSTabCtrl& GetTabCtrl() { return m_tab; }

    static LRESULT AdoptProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

protected:
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    void Layout();

    void OnPaint();
    DECLARE_MESSAGE_MAP()

    vorn::PtrArray m_pages;
    CDSTabCtrl m_tab;
    CDSBackBuffer m_buffer;
};
