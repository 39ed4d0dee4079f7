#include "console/controls/dp_tree_ctrl.h"

#include <algorithm>
#include <cstring>

#include "console/controls/adopting_window_class.h"
#include "console/data/data_host.h"
#include "console/frame/frame_skin_drawing.h"
#include "platform/codepage.h"
#include "platform/common_controls.h"
#include "platform/dc.h"
#include "platform/window.h"
#include "skin/render/ds_buffer_dc.h"

namespace {

constexpr std::uint32_t kTreeWhite = 0xFFFFFFFF;

// Copies `text` into a field of `size` bytes; a text longer than `keep` bytes keeps its whole
// characters up to `cut` bytes and gets `tail`. Never splits a multibyte character.
void CopyCut(char* field, std::size_t size, const char* text, std::size_t keep, std::size_t cut,
             const char* tail) {
    field[0] = '\0';
    if (text == nullptr) return;
    const std::size_t length = std::strlen(text);
    if (length <= keep) {
        const std::size_t n = std::min(length, size - 1);
        std::memcpy(field, text, n);
        field[n] = '\0';
        return;
    }
    std::size_t end = 0;
    while (end < length) {
        const std::size_t next =
            end + static_cast<std::size_t>(std::max(1, tarvex::ansi_char_length(text + end)));
        if (next > cut) break;
        end = next;
    }
    std::memcpy(field, text, end);
    const std::size_t more = std::min(std::strlen(tail), size - 1 - end);
    std::memcpy(field + end, tail, more);
    field[end + more] = '\0';
}

void CopyText(char* field, const char* text) { CopyCut(field, 128, text, 126, 120, "...."); }

bool IsInSubtree(const DPTreeItem* item, const DPTreeItem* root) {
    for (const DPTreeItem* p = item; p != nullptr; p = p->Parent())
        if (p == root) return true;
    return false;
}

}  // namespace

BEGIN_MESSAGE_MAP(CDPTreeCtrl, CWnd)
ON_WM_CREATE()
ON_WM_PAINT()
ON_WM_ERASEBKGND()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONDBLCLK()
ON_WM_MOUSEMOVE()
ON_WM_HSCROLL()
ON_WM_VSCROLL()
ON_WM_MOUSEWHEEL()
END_MESSAGE_MAP()

CDPTreeCtrl::CDPTreeCtrl() = default;

CDPTreeCtrl::~CDPTreeCtrl() {
    if (m_hWnd != nullptr) DestroyWindow();
    DeleteAllItems();
}

bool CDPTreeCtrl::RegisterWindowClass() {
    return controls::RegisterAdoptingClass(kClassName, &CDPTreeCtrl::ClassProc);
}

LRESULT CDPTreeCtrl::ClassProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return controls::AdoptWindow<CDPTreeCtrl>(hwnd, message, wParam, lParam);
}

BOOL CDPTreeCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    if (!RegisterWindowClass()) return FALSE;
    return CWnd::Create(kClassName, "", style, rect, parent, id);
}

void CDPTreeCtrl::PostNcDestroy() {
    CWnd::PostNcDestroy();
    if (m_bAutoDelete) delete this;
}

int CDPTreeCtrl::OnCreate(LPCREATESTRUCT cs) {
    if (CWnd::OnCreate(cs) == -1) return -1;
    CRect client;
    GetClientRect(&client);
    m_vScroll.Create(WS_CHILD | SBS_VERT,
                     CRect(client.right - kBar, client.top, client.right, client.bottom - kBar),
                     this, kVerticalBarId);
    m_hScroll.Create(WS_CHILD,
                     CRect(client.left, client.bottom - kBar, client.right - kBar, client.bottom),
                     this, kHorizontalBarId);
    m_dwStyle = GetStyle() & 0xFFFF;
    ApplyStyle(m_dwStyle);
    // Created and hidden; nothing uses it yet.
    if (!m_edit.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL | WS_HSCROLL | ES_MULTILINE,
                       CRect(0, 0, 0, 0), this, kEditId))
        GetDataHost().MessageBox(tarvex::from_utf8("控件创建失败!"), 0);
    else
        m_edit.ShowWindow(SW_HIDE);
    return 0;
}

void CDPTreeCtrl::ApplyStyle(DWORD style) {
    m_dwStyle = style & 0xFFFF;
    if (m_hWnd != nullptr) {
        const DWORD window = GetStyle();
        ::SetWindowLong(m_hWnd, GWL_STYLE, static_cast<LONG>((window & 0xFFFF0000u) | m_dwStyle));
    }
    switch (TreeKind()) {
        case 1:
            m_nHStep = m_nVStep = 42, m_nHGap = m_nVGap = 3;
            break;
        case 2:
            m_nHStep = m_nVStep = 23, m_nHGap = m_nVGap = 1;
            break;
        case 3:
            m_nHStep = m_nVStep = 20, m_nHGap = m_nVGap = 1;
            break;
        default:
            m_nHStep = m_nVStep = 20, m_nHGap = m_nVGap = 0;
            break;
    }
    m_bDirty = true;
    RecalcLayout();
    RepaintNow();
}

DPTreeItem* CDPTreeCtrl::CreateItemData(const char* text, const DPTreeInsert& insert) {
    auto* item = new DPTreeItem{};
    item->dwShow = insert.dwMask;
    item->dwState = insert.dwState;
    if (item->IsBlock()) {
        item->strBlockText = insert.pszBlockText != nullptr ? insert.pszBlockText : "";
        item->strBlockMeasure = insert.pszBlockMeasure != nullptr ? insert.pszBlockMeasure : "";
        item->nBlockLines = insert.nBlockLines;
    } else {
        CopyText(item->szText, text);
    }
    CopyText(item->szTip, insert.pszTip);
    CopyCut(item->szImageKey, 64, insert.pszImageKey, 63, 63, "");

    DPTreeItem* parent = nullptr;
    if (insert.pParent == DSTI_ROOTITEM)
        parent = m_pFirst;
    else if (insert.pParent != DSTI_TOPFIRST)
        parent = static_cast<DPTreeItem*>(insert.pParent);

    if (insert.pParent == DSTI_TOPFIRST) {
        item->pNext = m_pFirst;
        if (m_pFirst != nullptr) m_pFirst->pPrev = item;
        m_pFirst = item;
        m_bDirty = true;
        return item;
    }
    if (parent == nullptr) {
        if (m_pFirst == nullptr) {
            m_pFirst = item;
        } else {
            DPTreeItem* last = m_pFirst;
            while (last->Next() != nullptr) last = last->Next();
            last->pNext = item;
            item->pPrev = last;
        }
        m_bDirty = true;
        return item;
    }
    item->pParent = parent;
    if (parent->Child() == nullptr) {
        parent->pChild = item;
        m_bDirty = true;
        return item;
    }
    DPTreeItem* last = parent->Child();
    while (last->Next() != nullptr) last = last->Next();
    last->pNext = item;
    item->pPrev = last;
    // Under a collapsed parent the rectangles stay as they are.
    bool shown = true;
    for (const DPTreeItem* p = parent; p != nullptr; p = p->Parent())
        if (!(p->dwState & DSTIS_EXPANDED)) shown = false;
    if (shown) {
        m_bDirty = true;
        RecalcLayout();
    }
    return item;
}

void CDPTreeCtrl::SetItemText(tag_DSTreeItem_Node* item, const char* text) {
    DPTreeItem* target = item == DSTI_ROOTITEM ? m_pFirst : static_cast<DPTreeItem*>(item);
    if (target == nullptr) return;
    CopyText(target->szText, text);
    // Outside the grid a row is as wide as its text.
    if (!GridStyle()) m_bDirty = true;
}

void CDPTreeCtrl::ExpandAll(DPTreeItem* first) {
    for (DPTreeItem* p = first; p != nullptr; p = p->Next()) {
        if (p->Child() != nullptr) {
            p->dwState |= DSTIS_EXPANDED;
            ExpandAll(p->Child());
        }
    }
}

void CDPTreeCtrl::Expand(DPTreeItem* item, int action) {
    if (action == 3) {
        if (item == nullptr) {
            ExpandAll(m_pFirst);
        } else if (item->Child() != nullptr) {
            item->dwState |= DSTIS_EXPANDED;
            ExpandAll(item->Child());
        }
    } else if (item == nullptr) {
        return;
    } else if (action == 1) {
        if (!(item->dwState & DSTIS_EXPANDED)) return;
        item->dwState &= ~DSTIS_EXPANDED;
    } else if (action == 2) {
        if ((item->dwState & DSTIS_EXPANDED) || item->Child() == nullptr) return;
        item->dwState |= DSTIS_EXPANDED;
    } else {
        return;
    }
    const bool laidOut = m_bBuilt;
    if (action == 3 || !SpliceBranch(item)) m_bDirty = true;
    RecalcLayout();
    if (action == 2 && laidOut && m_hWnd != nullptr) {
        const auto it = std::find_if(m_drawList.begin(), m_drawList.end(),
                                     [item](const DrawEntry& e) { return e.item == item; });
        if (it != m_drawList.end()) {
            // The branch's records follow its row.
            const int top = it->rect.top;
            int bottom = it->rect.bottom;
            for (auto e = it + 1; e != m_drawList.end() && IsInSubtree(e->item, item); ++e)
                bottom = std::max(bottom, static_cast<int>(e->rect.bottom));
            const int view = ViewRect().Height();
            if (bottom - top >= view)
                m_nOffsetY = -top;
            else if (bottom + m_nOffsetY > view)
                m_nOffsetY = view - bottom;
            ClampOffsets();
            UpdateBars();
        }
    }
    RepaintNow();
}

int CDPTreeCtrl::TextWidth(const DPTreeItem* item) {
    const int length = static_cast<int>(std::strlen(item->szText));
    if (length == 0 || m_hMeasureDC == nullptr) return 0;
    const auto [kept, added] =
        m_textWidths.try_emplace(std::string(item->szText, static_cast<std::size_t>(length)), 0);
    if (added) {
        SIZE size{0, 0};
        ::GetTextExtentPoint32(m_hMeasureDC, item->szText, length, &size);
        kept->second = size.cx;
    }
    return kept->second;
}

int CDPTreeCtrl::DrawnWidth(const DPTreeItem* item) {
    int d = 23;
    if (item->dwShow & DSTIS_SHOW_RADIO) d = frame_skin::ImageSize("RADIO_UNCHECKED_NOR").cx + 23;
    if (item->dwShow & DSTIS_SHOW_CHECK) d += frame_skin::ImageSize("CHECKBOX_UNCHECKED_NOR").cx;
    if ((item->dwShow & DSTIS_SHOW_IMAGE) && item->szImageKey[0] != '\0')
        d += frame_skin::ImageSize(item->szImageKey).cx;
    if ((item->dwShow & DSTIS_SHOW_TEXT) && item->szText[0] != '\0') d += 9 + TextWidth(item);
    return d;
}

void CDPTreeCtrl::LayoutItem(DPTreeItem* item, int x, int& y, std::vector<DrawEntry>& out) {
    if (!item->IsBlock()) {
        // Outside the grid a row spans what it draws (check box and text start 23 pixels in), so
        // they can be clicked whatever the column width.
        const int width = FullRow()     ? 2 * TextWidth(item) + 50
                          : GridStyle() ? m_nColumnWidth
                                        : std::max(m_nColumnWidth, DrawnWidth(item));
        out.push_back(DrawEntry{item, CRect(x, y, x + width, y + m_nRowHeight)});
    }
    if (!(item->dwState & DSTIS_EXPANDED) || item->Child() == nullptr) return;
    const int childX = x + m_nIndent;
    if (GridStyle()) {
        bool branches = false;
        for (DPTreeItem* c = item->Child(); c != nullptr; c = c->Next())
            if (c->Child() != nullptr) branches = true;
        const int columns = std::max(1, m_nGridColumns);
        int count = 0;
        for (DPTreeItem* c = item->Child(); c != nullptr; c = c->Next(), ++count) {
            int cx = childX;
            if (count == 0 || branches || count % columns == 0)
                y += m_nRowHeight + 5;
            else
                cx = childX + (count % columns) * m_nColumnWidth;
            LayoutItem(c, cx, y, out);
        }
        return;
    }
    for (DPTreeItem* c = item->Child(); c != nullptr; c = c->Next()) {
        if (c->IsBlock()) {
            c->nBlockWidth = 7 * static_cast<int>(c->strBlockMeasure.size());
            c->nBlockHeight = m_nBlockLineHeight * c->nBlockLines;
            const CRect rect(childX, y + m_nRowHeight, childX + c->nBlockWidth,
                             y + m_nRowHeight + c->nBlockHeight);
            out.push_back(DrawEntry{c, rect});
            y += c->nBlockHeight;
        } else {
            y += m_nRowHeight;
        }
        LayoutItem(c, childX, y, out);
    }
}

bool CDPTreeCtrl::OpenMeasure(bool mayDrop, std::size_t rowsBefore) {
    HDC dc = m_hWnd != nullptr ? ::GetDC(m_hWnd) : nullptr;
    HGDIOBJ oldFont = nullptr;
    LOGFONT measuring{};
    if (dc != nullptr)
        if (HFONT font = frame_skin::Font("FONT_COMMOM")) {
            oldFont = ::SelectObject(dc, font);
            if (::GetObject(font, sizeof measuring, &measuring) != sizeof measuring)
                measuring = LOGFONT{};
        }
    const bool sameFont = std::memcmp(&measuring, &m_measuredFont, sizeof measuring) == 0;
    if (!mayDrop && !sameFont) {
        if (dc != nullptr) {
            if (oldFont != nullptr) ::SelectObject(dc, oldFont);
            ::ReleaseDC(m_hWnd, dc);
        }
        return false;
    }
    // The widths kept are of the font measured last; texts no item holds any more go when the
    // kept ones outnumber the rows twice.
    if (!sameFont || (mayDrop && m_textWidths.size() > 2 * rowsBefore + 1024)) {
        m_textWidths.clear();
        m_measuredFont = measuring;
    }
    m_hMeasureDC = dc;
    m_hMeasureOldFont = oldFont;
    return true;
}

void CDPTreeCtrl::CloseMeasure() {
    if (m_hMeasureDC != nullptr) {
        if (m_hMeasureOldFont != nullptr) ::SelectObject(m_hMeasureDC, m_hMeasureOldFont);
        ::ReleaseDC(m_hWnd, m_hMeasureDC);
    }
    m_hMeasureDC = nullptr;
    m_hMeasureOldFont = nullptr;
}

void CDPTreeCtrl::UpdateExtents() {
    // The extents are the layout's own: what the rows and blocks cover.
    m_nContentWidth = 0;
    m_nContentHeight = 0;
    m_nTallest = 0;
    for (const DrawEntry& e : m_drawList) {
        m_nContentWidth = std::max(m_nContentWidth, static_cast<int>(e.rect.right));
        m_nContentHeight = std::max(m_nContentHeight, static_cast<int>(e.rect.bottom));
        m_nTallest = std::max(m_nTallest, e.rect.Height());
    }
}

std::size_t CDPTreeCtrl::FirstEntryReaching(int y) const {
    // A record whose top lies more than the tallest record's height above `y` ends above it.
    const auto first = std::partition_point(
        m_drawList.begin(), m_drawList.end(),
        [limit = y - m_nTallest](const DrawEntry& e) { return e.rect.top < limit; });
    return static_cast<std::size_t>(first - m_drawList.begin());
}

void CDPTreeCtrl::LayoutItems() {
    const std::size_t rowsBefore = m_drawList.size();
    ++m_nFullLayouts;
    m_drawList.clear();
    // One context measures every text of the layout.
    OpenMeasure(true, rowsBefore);
    int y = 0;
    for (DPTreeItem* top = m_pFirst; top != nullptr; top = top->Next()) {
        if (top != m_pFirst) y += m_nRowHeight + (GridStyle() ? 3 : 0);
        LayoutItem(top, 0, y, m_drawList);
    }
    CloseMeasure();
    UpdateExtents();
    m_bBuilt = true;
    m_bDirty = false;
}

bool CDPTreeCtrl::SpliceBranch(DPTreeItem* item) {
    if (!m_bBuilt || m_bDirty || m_hWnd == nullptr || item->IsBlock() || item->Child() == nullptr)
        return false;
    const auto at = std::find_if(m_drawList.begin(), m_drawList.end(),
                                 [item](const DrawEntry& e) { return e.item == item; });
    if (at == m_drawList.end()) return false;  // under a collapsed branch
    const std::size_t first = static_cast<std::size_t>(at - m_drawList.begin());
    const int x = at->rect.left, top = at->rect.top;
    if (!OpenMeasure(false, 0)) return false;
    // The branch as it was and as it is now, each from the item's row.
    std::vector<DrawEntry> before, after;
    item->dwState ^= DSTIS_EXPANDED;
    int endBefore = top;
    LayoutItem(item, x, endBefore, before);
    item->dwState ^= DSTIS_EXPANDED;
    int endAfter = top;
    LayoutItem(item, x, endAfter, after);
    CloseMeasure();
    // The records must be those the branch had; anything else is a layout to make anew.
    if (before.size() > m_drawList.size() - first) return false;
    for (std::size_t k = 0; k < before.size(); ++k) {
        const DrawEntry& kept = m_drawList[first + k];
        if (kept.item != before[k].item || kept.rect != before[k].rect) return false;
    }
    const auto at2 = m_drawList.begin() + static_cast<std::ptrdiff_t>(first);
    const std::size_t common = std::min(before.size(), after.size());
    std::copy(after.begin(), after.begin() + static_cast<std::ptrdiff_t>(common), at2);
    if (before.size() > common)
        m_drawList.erase(at2 + static_cast<std::ptrdiff_t>(common),
                         at2 + static_cast<std::ptrdiff_t>(before.size()));
    else
        m_drawList.insert(at2 + static_cast<std::ptrdiff_t>(common),
                          after.begin() + static_cast<std::ptrdiff_t>(common), after.end());
    const int shift = endAfter - endBefore;
    if (shift != 0)
        for (std::size_t i = first + after.size(); i < m_drawList.size(); ++i)
            m_drawList[i].rect.OffsetRect(0, shift);
    UpdateExtents();
    return true;
}

CRect CDPTreeCtrl::ViewRect() const {
    CRect view;
    if (m_hWnd != nullptr) GetClientRect(&view);
    if (m_bVVisible) view.right -= kBar;
    if (m_bHVisible) view.bottom -= kBar;
    return view;
}

void CDPTreeCtrl::ClampOffsets() {
    const CRect view = ViewRect();
    if (view.Height() - m_nOffsetY - kTopMargin > m_nContentHeight)
        m_nOffsetY = view.Height() - m_nContentHeight;
    m_nOffsetY = std::min(m_nOffsetY, kTopMargin);
    if (view.Width() - m_nOffsetX > m_nContentWidth) m_nOffsetX = view.Width() - m_nContentWidth;
    m_nOffsetX = std::min(m_nOffsetX, 0);
}

void CDPTreeCtrl::UpdateBars() {
    if (m_vScroll.m_hWnd == nullptr || m_hScroll.m_hWnd == nullptr) return;
    const CRect view = ViewRect();
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    info.nMax = std::max(m_nContentWidth, view.Width());
    info.nPage = static_cast<UINT>(std::max(0, view.Width()));
    info.nPos = -m_nOffsetX;
    m_hScroll.SetScrollInfo(info, TRUE);
    info.nMax = std::max(m_nContentHeight, view.Height());
    info.nPage = static_cast<UINT>(std::max(0, view.Height()));
    info.nPos = std::max(0, -m_nOffsetY);
    m_vScroll.SetScrollInfo(info, TRUE);
}

void CDPTreeCtrl::RecalcLayout() {
    if (m_hWnd == nullptr) return;
    if (m_bDirty || !m_bBuilt) LayoutItems();
    CRect client;
    GetClientRect(&client);
    const bool horizontal = m_nContentWidth > client.Width();
    const bool vertical = m_nContentHeight > client.Height() - (horizontal ? kBar : 0);
    if (m_hScroll.m_hWnd != nullptr) {
        if (horizontal)
            m_hScroll.SetWindowPos(nullptr, client.left, client.bottom - kBar,
                                   client.Width() - (vertical ? kBar : 0), kBar,
                                   SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
        else
            m_hScroll.ShowWindow(SW_HIDE);
    }
    if (m_vScroll.m_hWnd != nullptr) {
        if (vertical)
            m_vScroll.SetWindowPos(nullptr, client.right - kBar, client.top, kBar,
                                   client.Height() - (horizontal ? kBar : 0),
                                   SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
        else
            m_vScroll.ShowWindow(SW_HIDE);
    }
    m_bHVisible = horizontal;
    m_bVVisible = vertical;
    if (FullRow()) m_nColumnWidth = ViewRect().Width();
    ClampOffsets();
    UpdateBars();
}

void CDPTreeCtrl::Draw(CDSBufferDC& buffer, int width, int height) {
    buffer.FillRect(RECT{0, 0, width, height},
                    TreeKind() == 3 ? kTreeWhite : frame_skin::Colour(skin::kFrameBackColour));
    const HFONT oldFont = buffer.SelectFont(frame_skin::Font("FONT_COMMOM"));
    buffer.m_clrText = frame_skin::Colour(skin::kMenuTextColour);
    buffer.m_nBkMode = 1;
    const int viewBottom = ViewRect().bottom;
    for (std::size_t i = FirstEntryReaching(-m_nOffsetY); i < m_drawList.size(); ++i) {
        const DrawEntry& e = m_drawList[i];
        CRect rect = e.rect;
        rect.OffsetRect(m_nOffsetX, m_nOffsetY);
        if (rect.top >= viewBottom) break;  // and every record after it
        if (rect.bottom > 0) DrawItem(buffer, e.item, rect);
    }
    if (m_bVVisible || m_bHVisible)
        buffer.FillRect(width - kBar, height - kBar, width, height, kTreeWhite);
    buffer.SelectFont(oldFont);
}

void CDPTreeCtrl::DrawItem(CDSBufferDC& buffer, DPTreeItem* item, const CRect& r) {
    if (item->IsBlock()) {
        if (!item->strBlockText.empty())
            buffer.DrawText(item->strBlockText.c_str(), static_cast<int>(item->strBlockText.size()),
                            &r, DT_WORDBREAK | DT_EDITCONTROL, FALSE);
        return;
    }
    const int h = r.Height();
    const bool hasCheck = (item->dwShow & DSTIS_SHOW_CHECK) != 0;
    const bool hasImage = (item->dwShow & DSTIS_SHOW_IMAGE) && item->szImageKey[0] != '\0';
    if (item == m_pHover) {
        CRect band = r;
        if (FullRow()) {
            band.left = 0;
            band.right = ViewRect().right;
        } else {
            int left = r.left + 23;
            if (hasCheck) left += frame_skin::ImageSize("CHECKBOX_UNCHECKED_NOR").cx + 5;
            if (hasImage) left += frame_skin::ImageSize(item->szImageKey).cx + 9;
            band.left = left - 2;
        }
        frame_skin::DrawImage(buffer, "TOOLBARVIEW_ITEM_BACK_OVER", band);
    }
    int d = 23;
    if (item->dwShow & DSTIS_SHOW_RADIO) {
        const char* key =
            (item->dwState & DSTIS_CHECKED) ? "RADIO_CHECKED_NOR" : "RADIO_UNCHECKED_NOR";
        const SIZE size = frame_skin::ImageSize(key);
        frame_skin::DrawImageAt(buffer, key, r.left + 21, r.top + (h - size.cy) / 2 + 1);
        d = size.cx + 23;
    }
    if (hasCheck) {
        const char* key = (item->dwState & DSTIS_CHECKED)         ? "CHECKBOX_CHECKED_NOR"
                          : (item->dwState & DSTIS_INDETERMINATE) ? "CHECKBOX_INDETERMINATE_NOR"
                                                                  : "CHECKBOX_UNCHECKED_NOR";
        const SIZE size = frame_skin::ImageSize(key);
        frame_skin::DrawImageAt(buffer, key, r.left + d, r.top + (h - size.cy) / 2);
        d += size.cx;
    }
    if (hasImage) {
        const SIZE size = frame_skin::ImageSize(item->szImageKey);
        frame_skin::DrawImageAt(buffer, item->szImageKey, r.left + d, r.top + (h - size.cy) / 2);
        d += size.cx;
    }
    if ((item->dwShow & DSTIS_SHOW_TEXT) && item->szText[0] != '\0') {
        const RECT text{r.left + d + 9, r.top + 5, r.right + 5, r.bottom};
        buffer.DrawText(item->szText, -1, &text, DT_LEFT | DT_VCENTER | DT_SINGLELINE, FALSE);
    }
    if (item->Child() != nullptr) {
        const bool expanded = (item->dwState & DSTIS_EXPANDED) != 0;
        const bool hot = item == m_pHoverExpander;
        const char* key = expanded ? (hot ? "COMMON_EXPAND_OVER" : "COMMON_EXPAND_NOR")
                                   : (hot ? "COMMON_FOLD_OVER" : "COMMON_FOLD_NOR");
        frame_skin::DrawImage(
            buffer, key,
            RECT{r.left + 8, r.top + (h - 9) / 2, r.left + 17, r.top + (h - 9) / 2 + 9});
    }
}

void CDPTreeCtrl::RepaintNow() {
    if (m_hWnd == nullptr) return;
    if (!m_bBuilt) RecalcLayout();
    m_buffer.RepaintNow(m_hWnd, [this](CDSBufferDC& buffer, int w, int h) { Draw(buffer, w, h); });
}

void CDPTreeCtrl::Redraw() {
    if (m_hWnd == nullptr) return;
    ::RedrawWindow(m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

void CDPTreeCtrl::OnPaint() {
    if (!m_bBuilt) RecalcLayout();
    m_buffer.PaintWindow(m_hWnd, [this](CDSBufferDC& buffer, int w, int h) { Draw(buffer, w, h); });
}

BOOL CDPTreeCtrl::OnEraseBkgnd(CDC*) { return TRUE; }

DPTreeItem* CDPTreeCtrl::HitTest(CPoint point, int* part) {
    if (part != nullptr) *part = kHitBody;
    if (m_bDirty || !m_bBuilt) RecalcLayout();
    const int viewWidth = ViewRect().Width();
    for (std::size_t i = FirstEntryReaching(point.y - m_nOffsetY); i < m_drawList.size(); ++i) {
        const DrawEntry& e = m_drawList[i];
        CRect r = e.rect;
        r.OffsetRect(m_nOffsetX, m_nOffsetY);
        if (r.top > point.y) break;       // and every record after it
        if (e.item->IsBlock()) continue;  // blocks are drawn, never hit
        CRect hit = r;
        if (FullRow()) {
            hit.left = 0;
            hit.right = viewWidth;
        }
        if (!hit.PtInRect(point)) continue;
        const int h = r.Height();
        int found = kHitBody;
        if (e.item->Child() != nullptr &&
            CRect(r.left - 10, r.top, r.left + h, r.top + h).PtInRect(point)) {
            found = kHitExpander;
        } else if (e.item->dwShow & (DSTIS_SHOW_CHECK | DSTIS_SHOW_RADIO)) {
            const SIZE box = frame_skin::ImageSize("CHECKBOX_UNCHECKED_NOR");
            const int top = r.top + (h - box.cy) / 2;
            if (CRect(r.left + 23, top, r.left + 23 + box.cx, top + box.cy).PtInRect(point))
                found = kHitCheck;
        }
        if (part != nullptr) *part = found;
        return e.item;
    }
    return nullptr;
}

void CDPTreeCtrl::ApplyCheckDown(DPTreeItem* item, bool on) {
    for (DPTreeItem* c = item->Child(); c != nullptr; c = c->Next()) {
        if (c->dwShow & DSTIS_SHOW_RADIO) continue;
        c->dwState &= ~(DSTIS_INDETERMINATE | DSTIS_CHECKED);
        if (on) c->dwState |= DSTIS_CHECKED;
        ApplyCheckDown(c, on);
    }
}

void CDPTreeCtrl::UpdateParentChecks(DPTreeItem* item) {
    for (DPTreeItem* parent = item->Parent(); parent != nullptr; parent = parent->Parent()) {
        bool all = true, none = true, partial = false;
        for (DPTreeItem* c = parent->Child(); c != nullptr; c = c->Next()) {
            if (c->dwState & DSTIS_INDETERMINATE) partial = true;
            if (c->dwState & DSTIS_CHECKED)
                none = false;
            else
                all = false;
        }
        parent->dwState &= ~(DSTIS_CHECKED | DSTIS_INDETERMINATE);
        if (partial || (!all && !none))
            parent->dwState |= DSTIS_INDETERMINATE;
        else if (all)
            parent->dwState |= DSTIS_CHECKED;
    }
}

void CDPTreeCtrl::SetCheck(DPTreeItem* item, bool on) {
    if (item == nullptr) return;
    item->dwState &= ~(DSTIS_INDETERMINATE | DSTIS_CHECKED);
    if (on) item->dwState |= DSTIS_CHECKED;
    if (!(item->dwShow & DSTIS_SHOW_RADIO)) UpdateParentChecks(item);
    if (item->Child() != nullptr && !(item->Child()->dwShow & DSTIS_SHOW_RADIO))
        ApplyCheckDown(item, on);
}

void CDPTreeCtrl::ClickSelect(DPTreeItem* item) { m_pSelected = item; }

bool CDPTreeCtrl::NotifyParent(UINT code, CPoint client) {
    const HWND self = m_hWnd;
    NMDSTREE record{};
    record.hdr.hwndFrom = self;
    record.hdr.idFrom = static_cast<UINT_PTR>(::GetDlgCtrlID(self));
    record.hdr.code = code;
    record.pCurItem = nullptr;
    record.pClickItem = m_pLastClicked;
    POINT screen = client;
    ::ClientToScreen(self, &screen);
    record.pt = screen;
    HWND target = m_pNotifyOwner != nullptr ? m_pNotifyOwner->GetSafeHwnd() : ::GetParent(self);
    if (target != nullptr)
        ::SendMessage(target, WM_NOTIFY, record.hdr.idFrom, reinterpret_cast<LPARAM>(&record));
    return ::IsWindow(self) && CWnd::FromHandlePermanent(self) == this;
}

void CDPTreeCtrl::OnLButtonDown(UINT, CPoint point) {
    SetFocus();
    int part = kHitBody;
    DPTreeItem* item = HitTest(point, &part);
    if (item != nullptr && part == kHitExpander) {
        item->dwState ^= DSTIS_EXPANDED;
        if (!SpliceBranch(item)) m_bDirty = true;
        RecalcLayout();
        RepaintNow();
        m_pLastClicked = item;
        NotifyParent(4, point);
    } else if (item != nullptr && part == kHitCheck) {
        if (item->dwState & DSTIS_CHECKLOCKED) return;
        SetCheck(item, !(item->dwState & DSTIS_CHECKED));
        RepaintNow();
        ClickSelect(item);
        m_pLastClicked = item;
        NotifyParent(6, point);
    } else {
        m_pLastClicked = item;
        if (item != nullptr) ClickSelect(item);
    }
}

void CDPTreeCtrl::OnLButtonDblClk(UINT, CPoint point) {
    int part = kHitBody;
    if (DPTreeItem* item = HitTest(point, &part)) m_pLastClicked = item;
    if (!NotifyParent(5, point)) return;
    RepaintNow();
}

void CDPTreeCtrl::OnMouseMove(UINT, CPoint point) {
    int part = kHitBody;
    DPTreeItem* item = HitTest(point, &part);
    if (item != nullptr && part == kHitExpander) {
        if (m_pHoverExpander != item) {
            m_pHoverExpander = item;
            RepaintNow();
        }
    } else {
        const bool hadExpander = m_pHoverExpander != nullptr;
        m_pHoverExpander = nullptr;
        if (item != m_pHover) {
            m_pHover = item;
            if (!NotifyParent(1, point)) return;
            RepaintNow();
        } else if (hadExpander) {
            RepaintNow();
        }
    }
    TRACKMOUSEEVENT track{};
    track.cbSize = sizeof track;
    track.dwFlags = TME_LEAVE | TME_HOVER;
    track.hwndTrack = m_hWnd;
    track.dwHoverTime = HOVER_DEFAULT;
    m_bTracking = ::TrackMouseEvent(&track) != FALSE;
}

void CDPTreeCtrl::OnVScroll(UINT code, UINT, CScrollBar*) {
    const int line = TreeKind() == 3 ? m_nVStep + m_nVGap : 1;
    const int page = ViewRect().Height();
    switch (code) {
        case SB_LINEUP:
            m_nOffsetY += line;
            break;
        case SB_LINEDOWN:
            m_nOffsetY -= line;
            break;
        case SB_PAGEUP:
            m_nOffsetY += page;
            break;
        case SB_PAGEDOWN:
            m_nOffsetY -= page;
            break;
        case SB_THUMBPOSITION:
        case SB_THUMBTRACK:
            m_nOffsetY = -m_vScroll.m_nPos;
            break;
        default:
            break;
    }
    ClampOffsets();
    m_vScroll.SetScrollPos(std::max(0, -m_nOffsetY), TRUE);
    Redraw();
}

void CDPTreeCtrl::OnHScroll(UINT code, UINT pos, CScrollBar*) {
    const int line = TreeKind() == 3 ? m_nHStep + m_nHGap : 1;
    const int page = ViewRect().Width();
    switch (code) {
        case SB_LINEUP:
            m_nOffsetX += line;
            break;
        case SB_LINEDOWN:
            m_nOffsetX -= line;
            break;
        case SB_PAGEUP:
            m_nOffsetX += page;
            break;
        case SB_PAGEDOWN:
            m_nOffsetX -= page;
            break;
        case SB_THUMBPOSITION:
        case SB_THUMBTRACK:
            m_nOffsetX = -static_cast<int>(pos);
            break;
        default:
            break;
    }
    ClampOffsets();
    m_hScroll.SetScrollPos(-m_nOffsetX, TRUE);
    Redraw();
}

BOOL CDPTreeCtrl::OnMouseWheel(UINT, short delta, CPoint) {
    m_nOffsetY += (delta / 120) * m_nVStep;
    ClampOffsets();
    m_vScroll.SetScrollPos(std::max(0, -m_nOffsetY), TRUE);
    Redraw();
    return TRUE;
}

void CDPTreeCtrl::Forget(DPTreeItem* item) {
    if (m_pHover != nullptr && IsInSubtree(m_pHover, item)) m_pHover = nullptr;
    if (m_pHoverExpander != nullptr && IsInSubtree(m_pHoverExpander, item))
        m_pHoverExpander = nullptr;
    if (m_pLastClicked != nullptr && IsInSubtree(m_pLastClicked, item)) m_pLastClicked = nullptr;
    if (m_pSelected != nullptr && IsInSubtree(m_pSelected, item)) m_pSelected = nullptr;
}

void CDPTreeCtrl::FreeSubtree(DPTreeItem* item) {
    DPTreeItem* child = item->Child();
    while (child != nullptr) {
        DPTreeItem* next = child->Next();
        FreeSubtree(child);
        child = next;
    }
    delete item;
}

void CDPTreeCtrl::DeleteItem(DPTreeItem* item) {
    if (item == nullptr) return;
    Forget(item);
    DPTreeItem* parent = item->Parent();
    if (item->Prev() != nullptr) item->Prev()->pNext = item->pNext;
    if (item->Next() != nullptr) item->Next()->pPrev = item->pPrev;
    if (parent != nullptr && parent->Child() == item) {
        parent->pChild = item->pNext;
        if (parent->pChild == nullptr) parent->dwState &= ~DSTIS_EXPANDED;
    }
    if (m_pFirst == item) m_pFirst = item->Next();
    // The layout's records go before the items they point at.
    m_drawList.clear();
    m_bBuilt = false;
    m_bDirty = true;
    FreeSubtree(item);
    RecalcLayout();
}

void CDPTreeCtrl::DeleteAllItems() {
    m_drawList.clear();
    m_bBuilt = false;
    m_bDirty = true;
    DPTreeItem* item = m_pFirst;
    while (item != nullptr) {
        DPTreeItem* next = item->Next();
        FreeSubtree(item);
        item = next;
    }
    m_pFirst = nullptr;
    m_pLastClicked = nullptr;
    m_pHover = nullptr;
    m_pHoverExpander = nullptr;
    m_pSelected = nullptr;
}
