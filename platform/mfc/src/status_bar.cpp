/*
 * Implements a status bar that keeps its panes in an array and lays them out and paints them
 * itself. SetIndicators fills the array, measuring the text of each pane, and CalcPanes turns the
 * stored widths into rectangles that painting, GetItemRect and partial redraws share. During
 * command updates, OnUpdateCmdUI runs one PaneCmdUI over the panes, and what the handlers ask for
 * ends up in SetPaneStyle and SetPaneText. The window text messages are redirected to the first
 * separator pane. Most methods also work before the window exists, but CalcPanes needs its client
 * area.
 */
#include "platform/status_bar.h"

#include <algorithm>
#include <vector>

#include "mfc_internal.h"
#include "platform/dc.h"
#include "platform/resources.h"

IMPLEMENT_DYNAMIC(CStatusBar, CControlBar)

namespace {

constexpr int kPaneGap = 2;      // between two panes
constexpr int kPanePadding = 4;  // text to pane edge, both sides together with the edge
constexpr int kPaneEdge = 1;     // the sunken line around a pane

// Update requests for one pane: what the handlers ask for is applied to the pane.
class PaneCmdUI : public CCmdUI {
public:
    explicit PaneCmdUI(CStatusBar* bar) : bar_(bar) {}
    void Enable(BOOL bOn) override {
        CCmdUI::Enable(bOn);
        // m_nIndex is the pane index that OnUpdateCmdUI has set. The style is read, changed in one
        // bit and written back, so borders and stretching survive.
        UINT style = bar_->GetPaneStyle(static_cast<int>(m_nIndex));
        style = bOn ? (style & ~SBPS_DISABLED) : (style | SBPS_DISABLED);
        bar_->SetPaneStyle(static_cast<int>(m_nIndex), style);
    }
    void SetCheck(int nCheck) override {
        CCmdUI::SetCheck(nCheck);
        UINT style = bar_->GetPaneStyle(static_cast<int>(m_nIndex));
        // A checked pane is shown by a raised edge instead of a sunken one. Any nonzero nCheck
        // counts as checked.
        style = nCheck ? (style | SBPS_POPOUT) : (style & ~SBPS_POPOUT);
        bar_->SetPaneStyle(static_cast<int>(m_nIndex), style);
    }
    void SetText(LPCSTR lpszText) override {
        CCmdUI::SetText(lpszText);
        bar_->SetPaneText(static_cast<int>(m_nIndex), lpszText);
    }

private:
    // Not owned; the object lives on the stack of the bar's own OnUpdateCmdUI.
    CStatusBar* bar_;
};

}  // namespace

BEGIN_MESSAGE_MAP(CStatusBar, CControlBar)
ON_MESSAGE(SB_SETMINHEIGHT, OnSetMinHeight)
ON_MESSAGE(WM_SETTEXT, OnSetTextMessage)
ON_MESSAGE(WM_GETTEXT, OnGetTextMessage)
ON_MESSAGE(WM_GETTEXTLENGTH, OnGetTextLengthMessage)
ON_MESSAGE(WM_SETFONT, OnSetFontMessage)
ON_WM_SIZE()
END_MESSAGE_MAP()

CStatusBar::CStatusBar() {
    m_cxLeftBorder = 0;
    m_cxRightBorder = 0;
    m_cyTopBorder = 2;
    m_cyBottomBorder = 0;
}

CStatusBar::~CStatusBar() = default;

BOOL CStatusBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID) {
    return CreateEx(pParentWnd, 0, dwStyle, nID);
}

BOOL CStatusBar::CreateEx(CWnd* pParentWnd, DWORD, DWORD dwStyle, UINT nID) {
    if (pParentWnd == nullptr) return FALSE;
    // The style argument mixes two sets of bits. The CBRS_ ones are kept in the object for the
    // layout, and the rest go to the window, which is always made a child.
    m_dwStyle = dwStyle & CBRS_ALL;
    const DWORD windowStyle = (dwStyle & ~CBRS_ALL) | WS_CHILD;
    return CWnd::CreateEx(0, tarvex::mfc::control_bar_class(), nullptr, windowStyle, 0, 0, 0, 0,
                          pParentWnd->GetSafeHwnd(),
                          reinterpret_cast<HMENU>(static_cast<UINT_PTR>(nID)), nullptr);
}

// Measuring, height calculation and painting all take their font from here, so that stored widths
// fit the text drawn later.
HFONT CStatusBar::GetPaneFont() const {
    return m_hFont != nullptr ? m_hFont : static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT));
}

BOOL CStatusBar::SetIndicators(const UINT* lpIDArray, int nIDCount) {
    if (nIDCount < 0 || (nIDCount > 0 && lpIDArray == nullptr)) return FALSE;
    // The new panes are collected in a local array first. If one string fails to load, the
    // function returns FALSE and the bar keeps its old panes.
    CArray<Pane, const Pane&> panes;
    // Before the window exists m_hWnd is null, and this yields a device context for the screen, so
    // the text can still be measured.
    HDC dc = ::GetDC(m_hWnd);
    HGDIOBJ old = ::SelectObject(dc, GetPaneFont());
    BOOL ok = TRUE;
    for (int i = 0; i < nIDCount; ++i) {
        Pane pane;
        pane.nID = lpIDArray[i];
        if (pane.nID != ID_SEPARATOR) {
            if (!tarvex::res::load_string(nullptr, pane.nID, pane.strText)) {
                ok = FALSE;
                // Leaves the loop rather than the function, so that the font is restored and the
                // device context released below.
                break;
            }
            SIZE extent{};
            ::GetTextExtentPoint32(dc, pane.strText, pane.strText.GetLength(), &extent);
            pane.cxText = extent.cx;
        }
        // The first pane, when it is a separator, is the message line: it takes what is left.
        if (i == 0 && pane.nID == ID_SEPARATOR) pane.nStyle = SBPS_NOBORDERS | SBPS_STRETCH;
        panes.Add(pane);
    }
    ::SelectObject(dc, old);
    ::ReleaseDC(m_hWnd, dc);
    if (!ok) return FALSE;
    m_panes.RemoveAll();
    for (int i = 0; i < panes.GetSize(); ++i) m_panes.Add(panes[i]);
    m_nCount = static_cast<int>(m_panes.GetSize());
    if (m_hWnd != nullptr) Invalidate();
    return TRUE;
}

// Returns the first match, so of several panes with the same ID, separators included, only the one
// furthest left is found.
int CStatusBar::CommandToIndex(UINT nIDFind) const {
    for (int i = 0; i < m_panes.GetSize(); ++i)
        if (m_panes[i].nID == nIDFind) return i;
    return -1;
}

UINT CStatusBar::GetItemID(int nIndex) const {
    return nIndex >= 0 && nIndex < m_panes.GetSize() ? m_panes[nIndex].nID : 0;
}

// Requires nCount to be no larger than the number of panes, and pRects to have room for that many.
// Example: an inside width of 300 with a stretching pane and two fixed ones of text width 40 and
// 30 gives fixed = 46 + 36 + 4 = 86 and left = 214. The panes then span 0 to 214, 216 to 262 and
// 264 to 300.
void CStatusBar::CalcPanes(CRect* pRects, int nCount) const {
    CRect inside;
    ::GetClientRect(m_hWnd, &inside);
    CalcInsideRect(inside, TRUE);
    int fixed = 0;
    int stretchy = -1;
    for (int i = 0; i < nCount; ++i) {
        if (m_panes[i].nStyle & SBPS_STRETCH) {
            if (stretchy < 0) stretchy = i;
            continue;
        }
        fixed += m_panes[i].cxText + kPanePadding + 2 * kPaneEdge;
    }
    fixed += kPaneGap * std::max(0, nCount - 1);
    // On a bar too narrow for the fixed panes the stretching pane shrinks to nothing, and the
    // others run past the right edge.
    const int left = std::max(0, inside.Width() - fixed);
    int x = inside.left;
    for (int i = 0; i < nCount; ++i) {
        int width = i == stretchy ? left : m_panes[i].cxText + kPanePadding + 2 * kPaneEdge;
        // Only the first stretching pane gets the free space. Further ones become empty but still
        // take up a gap, which the fixed sum has counted.
        if ((m_panes[i].nStyle & SBPS_STRETCH) && i != stretchy) width = 0;
        pRects[i] = CRect(x, inside.top, x + width, inside.bottom);
        x += width + kPaneGap;
    }
}

void CStatusBar::GetItemRect(int nIndex, LPRECT lpRect) const {
    if (lpRect == nullptr) return;
    *lpRect = RECT{0, 0, 0, 0};
    const int count = static_cast<int>(m_panes.GetSize());
    if (nIndex < 0 || nIndex >= count) return;
    // All panes are laid out even for one rectangle, since the place of a pane depends on the
    // widths of the others.
    std::vector<CRect> rects(static_cast<size_t>(count));
    CalcPanes(rects.data(), count);
    *lpRect = rects[static_cast<size_t>(nIndex)];
}

CString CStatusBar::GetPaneText(int nIndex) const {
    return nIndex >= 0 && nIndex < m_panes.GetSize() ? m_panes[nIndex].strText : CString();
}

void CStatusBar::GetPaneText(int nIndex, CString& rString) const { rString = GetPaneText(nIndex); }

BOOL CStatusBar::SetPaneText(int nIndex, LPCSTR lpszNewText, BOOL bUpdate) {
    if (nIndex < 0 || nIndex >= m_panes.GetSize()) return FALSE;
    CString text = lpszNewText != nullptr ? lpszNewText : "";
    // Update handlers may set the same text again and again; stopping here avoids a needless
    // repaint each time.
    if (m_panes[nIndex].strText == text) return TRUE;
    // Only the text changes. The stored width stays, so a longer text is clipped until SetPaneInfo
    // widens the pane.
    m_panes[nIndex].strText = text;
    if (bUpdate && m_hWnd != nullptr) {
        CRect rect;
        GetItemRect(nIndex, &rect);
        InvalidateRect(&rect, TRUE);
    }
    return TRUE;
}

void CStatusBar::GetPaneInfo(int nIndex, UINT& nID, UINT& nStyle, int& cxWidth) const {
    // On a bad index the outputs are left as they were, so the caller should initialise them.
    if (nIndex < 0 || nIndex >= m_panes.GetSize()) return;
    nID = m_panes[nIndex].nID;
    nStyle = m_panes[nIndex].nStyle;
    // This is the width of the text area without padding and edges, the same measure that
    // SetPaneInfo takes.
    cxWidth = m_panes[nIndex].cxText;
}

void CStatusBar::SetPaneInfo(int nIndex, UINT nID, UINT nStyle, int cxWidth) {
    if (nIndex < 0 || nIndex >= m_panes.GetSize()) return;
    m_panes[nIndex].nID = nID;
    m_panes[nIndex].nStyle = nStyle;
    m_panes[nIndex].cxText = std::max(0, cxWidth);
    if (m_hWnd != nullptr) Invalidate();
}

UINT CStatusBar::GetPaneStyle(int nIndex) const {
    return nIndex >= 0 && nIndex < m_panes.GetSize() ? m_panes[nIndex].nStyle : 0;
}

void CStatusBar::SetPaneStyle(int nIndex, UINT nStyle) {
    // An unchanged style causes no repaint, which matters because PaneCmdUI writes the style back
    // on every update.
    if (nIndex < 0 || nIndex >= m_panes.GetSize() || m_panes[nIndex].nStyle == nStyle) return;
    m_panes[nIndex].nStyle = nStyle;
    if (m_hWnd != nullptr) Invalidate();
}

CSize CStatusBar::CalcFixedLayout(BOOL bStretch, BOOL bHorz) {
    CSize size = CControlBar::CalcFixedLayout(bStretch, bHorz);
    TEXTMETRIC metrics{};
    HDC dc = ::GetDC(m_hWnd);
    HGDIOBJ old = ::SelectObject(dc, GetPaneFont());
    ::GetTextMetrics(dc, &metrics);
    ::SelectObject(dc, old);
    ::ReleaseDC(m_hWnd, dc);
    // Adds one text line and its upper and lower edge to the base height: a font 13 high adds 15.
    // The minimum from SB_SETMINHEIGHT is applied last, to the total.
    size.cy += metrics.tmHeight + 2 * kPaneEdge;
    size.cy = std::max<LONG>(size.cy, m_nMinHeight);
    return size;
}

void CStatusBar::DoPaint(CDC* pDC) {
    if (pDC == nullptr) return;
    HDC dc = pDC->GetSafeHdc();
    CRect client;
    GetClientRect(&client);
    ::FillRect(dc, &client, ::GetSysColorBrush(COLOR_BTNFACE));
    // Must come after the background fill, which would otherwise cover what the base class paints.
    CControlBar::DoPaint(pDC);
    const int count = static_cast<int>(m_panes.GetSize());
    std::vector<CRect> rects(static_cast<size_t>(count));
    CalcPanes(rects.data(), count);
    HGDIOBJ old = ::SelectObject(dc, GetPaneFont());
    ::SetBkMode(dc, TRANSPARENT);
    ::SetTextColor(dc, ::GetSysColor(COLOR_BTNTEXT));
    for (int i = 0; i < count; ++i) {
        CRect rect = rects[static_cast<size_t>(i)];
        const UINT style = m_panes[i].nStyle;
        if (!(style & SBPS_NOBORDERS))
            ::DrawEdge(dc, &rect, (style & SBPS_POPOUT) ? BDR_RAISEDINNER : BDR_SUNKENOUTER,
                       BF_RECT);
        // A disabled pane keeps its border and loses only its text.
        if (style & SBPS_DISABLED) continue;
        // Takes 1 + 4 / 2 = 3 off each side, so a pane 46 wide leaves exactly the 40 that were
        // measured for its text.
        rect.DeflateRect(kPaneEdge + kPanePadding / 2, kPaneEdge);
        ::DrawText(dc, m_panes[i].strText, m_panes[i].strText.GetLength(), &rect,
                   DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_LEFT);
    }
    ::SelectObject(dc, old);
}

void CStatusBar::OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) {
    PaneCmdUI ui(this);
    ui.m_nIndexMax = static_cast<UINT>(m_panes.GetSize());
    for (int i = 0; i < m_panes.GetSize(); ++i) {
        // Separators stand for no command, so no handler is asked about them.
        if (m_panes[i].nID == ID_SEPARATOR) continue;
        ui.m_nID = m_panes[i].nID;
        ui.m_nIndex = static_cast<UINT>(i);
        ui.DoUpdate(pTarget, bDisableIfNoHndler);
        // A handler can destroy the window during the update, so the loop stops as soon as the
        // handle is gone.
        if (m_hWnd == nullptr) return;
    }
}

LRESULT CStatusBar::OnSetMinHeight(WPARAM wParam, LPARAM) {
    // The value is capped before it is narrowed to int, so a huge wParam cannot turn negative. It
    // takes effect at the next CalcFixedLayout.
    m_nMinHeight = static_cast<int>(std::min<WPARAM>(wParam, 32767));
    return TRUE;
}

LRESULT CStatusBar::OnSetTextMessage(WPARAM, LPARAM lParam) {
    // The window text is the message line, pane 0.
    const int pane = CommandToIndex(ID_SEPARATOR);
    // Without a separator pane there is nowhere to show the text, and the message reports failure.
    // A null text, in contrast, clears the pane through SetPaneText.
    if (pane < 0) return FALSE;
    return SetPaneText(pane, reinterpret_cast<LPCSTR>(lParam));
}

LRESULT CStatusBar::OnGetTextMessage(WPARAM wParam, LPARAM lParam) {
    auto* buffer = reinterpret_cast<LPSTR>(lParam);
    if (buffer == nullptr || wParam == 0) return 0;
    const int pane = CommandToIndex(ID_SEPARATOR);
    CString text = pane >= 0 ? m_panes[pane].strText : CString();
    // wParam counts the terminator too: a buffer of 5 receives "Read" from "Ready" plus the zero,
    // and 4 is returned. A size of 0 was refused above because n would be -1.
    const int n = std::min<int>(text.GetLength(), static_cast<int>(wParam) - 1);
    std::copy_n(static_cast<LPCSTR>(text), n, buffer);
    buffer[n] = '\0';
    return n;
}

LRESULT CStatusBar::OnGetTextLengthMessage(WPARAM, LPARAM) {
    const int pane = CommandToIndex(ID_SEPARATOR);
    return pane >= 0 ? m_panes[pane].strText.GetLength() : 0;
}

LRESULT CStatusBar::OnSetFontMessage(WPARAM wParam, LPARAM lParam) {
    // The handle is only stored, not copied, so the font must outlive its use by the bar.
    m_hFont = reinterpret_cast<HFONT>(wParam);
    if (LOWORD(lParam) && m_hWnd != nullptr) Invalidate();
    return 0;
}

void CStatusBar::OnSize(UINT nType, int cx, int cy) {
    CControlBar::OnSize(nType, cx, cy);
    // A new width resizes the stretching pane and moves every pane after it, so the whole bar is
    // repainted and not just the uncovered strip.
    Invalidate();
}
