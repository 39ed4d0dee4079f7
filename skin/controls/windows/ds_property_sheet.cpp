#include "skin/controls/ds_property_sheet.h"

#include "platform/common_controls.h"
#include "skin/controls/ds_window_classes.h"
#include "skin/render/ds_buffer_dc.h"
#include "skin/render/skin_image_draw.h"

IMPLEMENT_DYNAMIC(CDSPropertySheet, CDSControl)

BEGIN_MESSAGE_MAP(CDSPropertySheet, CDSControl)
ON_WM_PAINT()
END_MESSAGE_MAP()

namespace {
// The strip's style: arrow buttons when the tabs do not fit (0x100), and the strip's bits 0x12.
constexpr DWORD kTabStripStyle = WS_CHILD | WS_VISIBLE | 0x112;
}  // namespace

CDSPropertySheet::CDSPropertySheet() { vorn::PtrArrayInit(&m_pages); }

CDSPropertySheet::~CDSPropertySheet() { vorn::PtrArrayFree(&m_pages); }

BOOL CDSPropertySheet::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    if (!skin::EnsureDSWindowClass(skin::kClassDSPropertySheet)) return FALSE;
    m_bCreatedByCreate = 1;
    return CWnd::Create(skin::kClassDSPropertySheet, "", style, rect, parent, id);
}

BOOL CDSPropertySheet::PreCreateWindow(CREATESTRUCT& cs) {
    return CWnd::PreCreateWindow(cs) && UseSkinClass(cs, skin::kClassDSPropertySheet);
}

int CDSPropertySheet::AttachControl(CWnd* source, int ownerValue) {
    if (!CanTakeOver(source)) return 0;
    return CDSControl::AttachControl(source, ownerValue);
}

void CDSPropertySheet::AdaptStyles() {
    if (m_hWnd) ModifyStyle(kPrivateStyles, 0);
}

int CDSPropertySheet::InitControl() {
    ModifyStyle(0, WS_CLIPCHILDREN);
    if (m_tab.m_hWnd == nullptr &&
        !m_tab.Create(kTabStripStyle, CRect(0, 0, 0, 0), this, kTabStripId))
        return 0;
    Layout();
    m_bInitialised = 1;
    return 1;
}

void CDSPropertySheet::OnImagesChanged() { Layout(); }

void CDSPropertySheet::Layout() {
    if (m_hWnd == nullptr) return;
    CRect client;
    GetClientRect(&client);
    if (client.IsRectEmpty()) return;
    const int w = client.Width(), h = client.Height();
    if (m_tab.m_hWnd) m_tab.MoveWindow(1, 1, w - 2, 24, TRUE);
    for (int i = 0; i < GetPageCount(); ++i)
        if (CWnd* page = GetPage(i); page && page->m_hWnd)
            page->MoveWindow(client.left + 1, client.top + 25, w - 2, h - 26, TRUE);
}

void CDSPropertySheet::AddPage(CWnd* page, const char* title) {
    if (page == nullptr || page->m_hWnd == nullptr || m_hWnd == nullptr) return;
    ::SetParent(page->m_hWnd, m_hWnd);
    // Shown only once a page is activated.
    page->ShowWindow(SW_HIDE);
    m_tab.InsertItem(m_tab.GetItemCount(), title ? title : "");
    vorn::PtrArrayAppend(&m_pages, page);
    Layout();
}

int CDSPropertySheet::GetPageIndex(CWnd* page) const {
    for (int i = 0; i < GetPageCount(); ++i)
        if (GetPage(i) == page) return i;
    return -1;
}

int CDSPropertySheet::GetPageCount() const { return vorn::PtrArrayGetCount(&m_pages); }

CWnd* CDSPropertySheet::GetPage(int n) const {
    return static_cast<CWnd*>(vorn::PtrArrayGet(&m_pages, n));
}

void CDSPropertySheet::SetPageTitle(int n, const char* title) { m_tab.SetItemText(n, title); }

void CDSPropertySheet::SetActivePage(int n) {
    m_tab.m_nCurrent = n;
    m_tab.RecalcLayout();
    if (m_tab.m_hWnd) {
        m_tab.Invalidate(TRUE);
        m_tab.UpdateWindow();
    }
    ShowActivePage();
}

void CDSPropertySheet::SetActivePage(CWnd* page) { SetActivePage(GetPageIndex(page)); }

int CDSPropertySheet::ShowActivePage() {
    const int current = m_tab.m_nCurrent;
    CWnd* shown = nullptr;
    // The others go first, so that the focus never rests on a page about to be hidden.
    for (int i = 0; i < GetPageCount(); ++i) {
        CWnd* page = GetPage(i);
        if (page == nullptr || page->m_hWnd == nullptr) continue;
        if (i == current)
            shown = page;
        else
            page->ShowWindow(SW_HIDE);
    }
    if (shown != nullptr) {
        shown->ShowWindow(SW_SHOW);
        shown->SetFocus();
        ::SetActiveWindow(shown->m_hWnd);
    }
    if (m_hWnd != nullptr) {
        NMHDR header{m_hWnd, static_cast<UINT_PTR>(GetDlgCtrlID()), TCN_SELCHANGE};
        ::SendMessage(::GetParent(m_hWnd), WM_NOTIFY, header.idFrom,
                      reinterpret_cast<LPARAM>(&header));
    }
    return 1;
}

BOOL CDSPropertySheet::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
    auto* header = reinterpret_cast<NMHDR*>(lParam);
    if (header != nullptr && m_tab.m_hWnd != nullptr && header->hwndFrom == m_tab.m_hWnd &&
        header->code == TCN_SELCHANGE) {
        HWND self = m_hWnd;
        ShowActivePage();
        if (!::IsWindow(self)) return TRUE;
    }
    return CDSControl::OnNotify(wParam, lParam, result);
}

void CDSPropertySheet::OnPaint() {
    m_buffer.PaintWindow(m_hWnd, [](CDSBufferDC& buffer, int w, int h) {
        buffer.FillRect(RECT{0, 0, w, h}, kBorderColour);
        buffer.FillRect(RECT{1, 1, w - 1, h - 1}, kInsideColour);
    });
}

LRESULT CDSPropertySheet::AdoptProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return skin::AdoptWindow<CDSPropertySheet>(hwnd, message, wParam, lParam);
}
