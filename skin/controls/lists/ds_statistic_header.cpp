/*
 * Paints a column header in which items 1 to 8 form pairs that share one title area, and keeps the
 * two widths of a pair equal when the user drags a divider. OnBeginTrack stores the left edge of
 * the pair, OnEndTrack splits the dragged width between both items, and OnItemChanging then
 * refuses the single width change that would undo the split. The item count is cached on each
 * insertion and deletion.
 */
#include "skin/controls/ds_statistic_header.h"

#include <algorithm>

#include "skin/render/ds_buffer_dc.h"
#include "skin/render/skin_image_draw.h"
#include "skin/resources/skin_colour.h"

IMPLEMENT_DYNAMIC(CDSStatisticHeader, CHeaderCtrl)

BEGIN_MESSAGE_MAP(CDSStatisticHeader, CHeaderCtrl)
ON_MESSAGE(HDM_LAYOUT, OnLayout)
ON_MESSAGE(HDM_INSERTITEMA, OnInsertItem)
ON_MESSAGE(HDM_DELETEITEM, OnDeleteItem)
ON_WM_PAINT()
ON_WM_SETCURSOR()
ON_WM_ERASEBKGND()
ON_NOTIFY_REFLECT(HDN_ENDTRACKA, OnEndTrack)
ON_NOTIFY_REFLECT(HDN_BEGINTRACKA, OnBeginTrack)
ON_NOTIFY_REFLECT(HDN_ITEMCHANGINGA, OnItemChanging)
END_MESSAGE_MAP()

namespace {

// The last item that belongs to a pair: items 1 and 2, 3 and 4, 5 and 6, 7 and 8.
constexpr int kLastPairItem = 8;

void DrawHeaderKey(CDSBufferDC& buffer, const char* key, const RECT& r) {
    std::uint32_t* pixels = nullptr;
    skin::DSSkinImage* info = nullptr;
    skin::GetSkinImage(key, &pixels, &info);
    skin::DrawSkinImage(&buffer, pixels, info, r.left, r.top, r.right, r.bottom);
}

}  // namespace

CDSStatisticHeader::~CDSStatisticHeader() = default;

LRESULT CDSStatisticHeader::OnInsertItem(WPARAM, LPARAM) {
    // The control has to insert the item first; the count read afterwards then includes it.
    const LRESULT result = Default();
    m_nKeptItemCount = static_cast<int>(SendMessage(HDM_GETITEMCOUNT, 0, 0));
    return result;
}

LRESULT CDSStatisticHeader::OnDeleteItem(WPARAM, LPARAM) {
    const LRESULT result = Default();
    m_nKeptItemCount = static_cast<int>(SendMessage(HDM_GETITEMCOUNT, 0, 0));
    return result;
}

void CDSStatisticHeader::PreSubclassWindow() {
    // A control that already holds items when it is attached sends no insertion messages for them,
    // so the count starts from what is there.
    m_nKeptItemCount = static_cast<int>(SendMessage(HDM_GETITEMCOUNT, 0, 0));
    CHeaderCtrl::PreSubclassWindow();
    ModifyStyle(0, HDS_FLAT);
}

void CDSStatisticHeader::Refresh() {
    if (m_hWnd != nullptr) Invalidate(TRUE);
}

// Both items of a pair yield the same rectangle: with item 1 at 100..150 and item 2 at 150..200,
// either index gives 100..200. Item 0 and items above 8 keep their own area. Without a window or a
// valid item the result is empty, which Paint skips.
RECT CDSStatisticHeader::GetSpanRect(int item) const {
    RECT r{0, 0, 0, 0};
    if (m_hWnd == nullptr || !GetItemRect(item, &r)) return RECT{0, 0, 0, 0};
    if (item >= 1 && item <= kLastPairItem) {
        RECT partner{0, 0, 0, 0};
        if (item % 2 == 1) {
            if (GetItemRect(item + 1, &partner)) r.right += partner.right - partner.left;
        } else if (GetItemRect(item - 1, &partner)) {
            r.left -= partner.right - partner.left;
        }
    }
    return r;
}

void CDSStatisticHeader::Paint(CDC* dc) {
    CRect client;
    GetClientRect(&client);
    const int w = client.Width(), h = client.Height();
    if (dc == nullptr) return;
    m_buffer.Paint(dc->GetSafeHdc(), w, h, [&](CDSBufferDC& buffer, int, int) {
        RECT whole{0, 0, w, h};
        std::uint32_t back = skin::SkinColour(skin::kFrameBackColour);
        buffer.FillRect(whole, back);
        HFONT font = skin::GetSkinFontHandle("FONT_COMMOM");
        HFONT oldFont = buffer.SelectFont(font);
        std::uint32_t text = skin::SkinColour(skin::kMenuTextColour);
        buffer.m_clrText = text;
        buffer.m_clrBk = back;
        buffer.m_nBkMode = 1;
        DrawHeaderKey(buffer, "COMMON_TITLE_BACK_NOR", whole);
        const int count = GetItemCount();
        for (int i = 0; i < count; ++i) {
            RECT span = GetSpanRect(i);
            if (span.right <= span.left || span.bottom <= span.top) continue;
            DrawHeaderKey(buffer, "COMMON_TITLE_BACK_NOR", span);
            char caption[256] = {0};
            HDITEMA item{};
            item.mask = HDI_TEXT | HDI_FORMAT | HDI_ORDER;
            item.pszText = caption;
            // One less than the buffer, so the last byte stays zero and the caption is terminated
            // even when it is cut.
            item.cchTextMax = 255;
            if (!GetItem(i, &item)) continue;
            UINT format = DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX;
            if ((item.fmt & HDF_JUSTIFYMASK) == HDF_RIGHT)
                format |= DT_RIGHT;
            else if ((item.fmt & HDF_JUSTIFYMASK) == HDF_CENTER)
                format |= DT_CENTER;
            // A sort flag keeps a strip free at the right of the caption.
            const int rightLimit = (item.fmt & (HDF_SORTUP | HDF_SORTDOWN)) ? 13 : 5;
            RECT r{span.left + 5, span.top + 1, span.right - rightLimit, span.bottom - 1};
            buffer.DrawText(caption, -1, &r, format, FALSE);
        }
        buffer.SelectFont(oldFont);
    });
}

LRESULT CDSStatisticHeader::OnLayout(WPARAM wParam, LPARAM lParam) {
    // The default handling fills in the position and the remaining rectangle; only then can the
    // height be replaced by kHeight.
    LRESULT answer = DefWindowProc(HDM_LAYOUT, wParam, lParam);
    auto* layout = reinterpret_cast<HDLAYOUT*>(lParam);
    if (layout != nullptr) {
        if (layout->pwpos != nullptr) layout->pwpos->cy = kHeight;
        if (layout->prc != nullptr) layout->prc->top = kHeight;
    }
    return answer;
}

void CDSStatisticHeader::OnPaint() {
    CPaintDC dc(this);
    Paint(&dc);
}

BOOL CDSStatisticHeader::OnSetCursor(CWnd*, UINT, UINT) { return static_cast<BOOL>(Default()); }

// Paint covers the whole client area from its buffer, so erasing first would only cause flicker.
BOOL CDSStatisticHeader::OnEraseBkgnd(CDC*) { return TRUE; }

void CDSStatisticHeader::OnBeginTrack(NMHDR* hdr, LRESULT* result) {
    auto* header = reinterpret_cast<NMHEADERA*>(hdr);
    m_nKeepWidthItem = -1;
    *result = 0;
    if (header->iItem > 0 && header->iItem % 2 == 0) {
        RECT previous{0, 0, 0, 0};
        // The odd item on the left of the dragged one starts the pair; OnEndTrack measures from
        // this edge.
        if (GetItemRect(header->iItem - 1, &previous)) m_nPairLeft = previous.left;
    }
}

void CDSStatisticHeader::OnEndTrack(NMHDR* hdr, LRESULT* result) {
    auto* header = reinterpret_cast<NMHEADERA*>(hdr);
    const int index = header->iItem;
    if (index > 0 && index % 2 == 0) {
        POINT cursor{0, 0};
        ::GetCursorPos(&cursor);
        ::ScreenToClient(m_hWnd, &cursor);
        // With the pair starting at 100 and the cursor at 260, each item becomes 80 wide.
        const int width = (cursor.x - m_nPairLeft) / 2;
        HDITEMA item{};
        item.mask = HDI_WIDTH;
        item.cxy = width;
        SetItem(index - 1, &item);
        SetItem(index, &item);
        // Set only after both SetItem calls, so that OnItemChanging lets those two through and
        // examines the next change of this item.
        m_nKeepWidthItem = index;
        m_nKeepWidth = width;
        *result = 1;
        return;
    }
    if ((index == 0 || index == 11) && header->pitem != nullptr) {
        HDITEMA item{};
        item.mask = HDI_WIDTH;
        item.cxy = header->pitem->cxy;
        SetItem(index, &item);
    }
    *result = 0;
}

void CDSStatisticHeader::OnItemChanging(NMHDR* hdr, LRESULT* result) {
    auto* header = reinterpret_cast<NMHEADERA*>(hdr);
    *result = 0;
    if (m_nKeepWidthItem < 0 || header->iItem != m_nKeepWidthItem) return;
    // The guard works once: the next change of the item is compared with the kept width, and later
    // changes pass freely. With 80 kept, a change to 110 is refused.
    m_nKeepWidthItem = -1;
    if (header->pitem != nullptr && (header->pitem->mask & HDI_WIDTH) &&
        header->pitem->cxy != m_nKeepWidth)
        *result = 1;
}
