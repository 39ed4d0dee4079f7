#include "skin/controls/ds_header_ctrl.h"

#include <algorithm>
#include <cstring>

#include "platform/codepage.h"
#include "platform/dc.h"
#include "skin/render/ds_buffer_dc.h"
#include "skin/render/skin_image_draw.h"
#include "skin/resources/skin_colour.h"
#include "skin/resources/skin_store.h"

IMPLEMENT_DYNAMIC(CDSHeaderCtrl, CHeaderCtrl)

BEGIN_MESSAGE_MAP(CDSHeaderCtrl, CHeaderCtrl)
ON_MESSAGE(HDM_LAYOUT, OnLayout)
ON_MESSAGE(HDM_INSERTITEMA, OnInsertItem)
ON_MESSAGE(HDM_DELETEITEM, OnDeleteItem)
ON_WM_PAINT()
ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

namespace {

void DrawKey(CDSBufferDC& buffer, const char* key, int left, int top, int right, int bottom) {
    std::uint32_t* pixels = nullptr;
    skin::DSSkinImage* info = nullptr;
    skin::GetSkinImage(key, &pixels, &info);
    skin::DrawSkinImage(&buffer, pixels, info, left, top, right, bottom);
}

}  // namespace

CDSHeaderCtrl::~CDSHeaderCtrl() = default;

LRESULT CDSHeaderCtrl::OnInsertItem(WPARAM, LPARAM) {
    const LRESULT result = Default();
    m_nKeptItemCount = static_cast<int>(SendMessage(HDM_GETITEMCOUNT, 0, 0));
    return result;
}

LRESULT CDSHeaderCtrl::OnDeleteItem(WPARAM, LPARAM) {
    const LRESULT result = Default();
    m_nKeptItemCount = static_cast<int>(SendMessage(HDM_GETITEMCOUNT, 0, 0));
    return result;
}

void CDSHeaderCtrl::PreSubclassWindow() {
    m_nKeptItemCount = static_cast<int>(SendMessage(HDM_GETITEMCOUNT, 0, 0));
    ModifyStyle(0, HDS_FLAT);
    CHeaderCtrl::PreSubclassWindow();
}

LRESULT CDSHeaderCtrl::OnLayout(WPARAM wParam, LPARAM lParam) {
    LRESULT result = Default();
    auto* layout = reinterpret_cast<HDLAYOUT*>(lParam);
    (void)wParam;
    if (layout != nullptr && layout->pwpos != nullptr && layout->prc != nullptr) {
        layout->pwpos->cy = kHeight;
        layout->prc->top = kHeight;
    }
    return result;
}

BOOL CDSHeaderCtrl::OnEraseBkgnd(CDC*) { return TRUE; }

void CDSHeaderCtrl::OnPaint() {
    CPaintDC dc(this);
    Paint(&dc);
}

void CDSHeaderCtrl::Refresh() {
    if (m_hWnd != nullptr) Invalidate(TRUE);
}

RECT CDSHeaderCtrl::ToggleBoxRect(const RECT& item) {
    const int top = item.top + (item.bottom - item.top - 9) / 2;
    return RECT{item.left + 8, top, item.left + 17, top + 9};
}

UINT CDSHeaderCtrl::FitCaption(std::string& caption, int format, RECT& rect, int textWidth) {
    rect.left += 5;
    rect.right -= 5;
    rect.top += 1;
    rect.bottom -= 1;
    UINT flags = DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX;
    if (format & HDF_RIGHT)
        flags |= DT_RIGHT;
    else if (format & HDF_CENTER)
        flags |= DT_CENTER;
    const int needed = textWidth + ((format & (HDF_SORTUP | HDF_SORTDOWN)) ? kSortMarkRoom : 0);
    // The caption is drawn 5 pixels further in at each side of the narrowed rectangle (Paint's
    // text area): it must fit there, or a right-aligned caption loses its first letters.
    const int available = rect.right - rect.left - 2 * kCaptionInset;
    if (available >= needed) return flags;
    flags &= ~DT_CENTER;
    const long long length = static_cast<long long>(caption.size());
    const long long k = needed > 0 ? length * available / needed : 0;
    const long long keep = k - 3;
    std::string cut;
    if (keep > 0) {
        // Whole characters only: the copy stops at `keep` bytes or `keep` characters.
        std::size_t pos = 0;
        long long characters = 0;
        while (pos < caption.size() && characters < keep) {
            const int step = tarvex::ansi_char_length(caption, pos);
            if (static_cast<long long>(pos) + step > keep) break;
            pos += static_cast<std::size_t>(step);
            ++characters;
        }
        cut = caption.substr(0, pos);
    }
    caption = cut + "...";
    return flags;
}

void CDSHeaderCtrl::SetSortMark(int column, int mark) {
    if (m_hWnd == nullptr) return;
    const int count = GetItemCount();
    for (int i = 0; i < count; ++i) {
        HDITEM item{};
        item.mask = HDI_FORMAT;
        if (!GetItem(i, &item)) continue;
        item.fmt &= ~(HDF_SORTUP | HDF_SORTDOWN);
        if (i == column) item.fmt |= mark == 1 ? HDF_SORTUP : HDF_SORTDOWN;
        item.mask = HDI_FORMAT;
        SetItem(i, &item);
    }
    RECT r;
    if (GetItemRect(column, &r)) InvalidateRect(&r, TRUE);
}

BOOL CDSHeaderCtrl::HitToggleBox() {
    if (m_hWnd == nullptr) return FALSE;
    POINT p;
    ::GetCursorPos(&p);
    ScreenToClient(&p);
    RECT item;
    if (!GetItemRect(0, &item)) return FALSE;
    RECT box = ToggleBoxRect(item);
    return p.x >= box.left && p.x < box.right && p.y >= box.top && p.y < box.bottom;
}

void CDSHeaderCtrl::SetToggleState(int state) {
    m_nToggleState = state;
    if (m_hWnd == nullptr) return;
    Invalidate(TRUE);
    UpdateWindow();
}

void CDSHeaderCtrl::Paint(CDC* dc) {
    if (dc == nullptr || m_hWnd == nullptr) return;
    CRect client;
    GetClientRect(&client);
    const int w = client.Width(), h = client.Height();
    m_buffer.Paint(dc->GetSafeHdc(), w, h, [&](CDSBufferDC& buffer, int, int) {
        std::uint32_t back = skin::SkinColour("COLOR_FRAME_BACK_A", 0xFFFFFFFF);
        buffer.FillRect(RECT{0, 0, w, h}, back);
        HFONT font = skin::GetSkinFontHandle("FONT_COMMOM");
        HFONT oldFont = font ? buffer.SelectFont(font) : nullptr;
        std::uint32_t text = skin::SkinColour(skin::kMenuTextColour);
        buffer.m_clrText = text;
        buffer.m_nBkMode = 1;
        DrawKey(buffer, "HEADERCTRL_BACK", 0, 0, w, h);
        const int count = GetItemCount();
        for (int i = 0; i < count; ++i) {
            char caption[256] = {0};
            HDITEM item{};
            item.mask = HDI_TEXT | HDI_FORMAT | HDI_ORDER;
            item.pszText = caption;
            item.cchTextMax = sizeof(caption);
            if (!GetItem(i, &item)) continue;
            RECT r;
            if (!GetItemRect(i, &r) || ::IsRectEmpty(&r)) continue;
            DrawKey(buffer, "HEADERCTRL_SEP", r.right - 1, r.top, r.right, r.bottom);
            if (i == 0 && (m_nFlags & kToggleBox)) {
                RECT box = ToggleBoxRect(r);
                DrawKey(buffer, m_nToggleState ? "COMMON_EXPAND_OVER" : "COMMON_FOLD_OVER",
                        box.left, box.top, box.right, box.bottom);
            }
            std::string fitted = item.pszText ? item.pszText : "";
            const SIZE measured =
                buffer.GetTextExtent(fitted.c_str(), static_cast<int>(fitted.size()));
            RECT narrowed = r;
            const UINT flags = FitCaption(fitted, item.fmt, narrowed, measured.cx);
            RECT t{narrowed.left + kCaptionInset, narrowed.top + 1, narrowed.right - kCaptionInset,
                   narrowed.bottom - 1};
            if (!fitted.empty())
                buffer.DrawText(fitted.c_str(), static_cast<int>(fitted.size()), &t, flags, FALSE);
            if ((item.fmt & (HDF_SORTUP | HDF_SORTDOWN)) && t.right - 2 > narrowed.left) {
                const char* key = (item.fmt & HDF_SORTUP) ? "SORTDOWN" : "SORTUP";
                std::uint32_t* pixels = nullptr;
                skin::DSSkinImage* info = nullptr;
                skin::GetSkinImage(key, &pixels, &info);
                if (info != nullptr) {
                    const int x = t.right - 2;
                    const int y = (t.top + t.bottom) / 2 - info->width / 2;
                    skin::DrawSkinImage(&buffer, pixels, info, x, y, x + info->width, t.bottom);
                }
            }
        }
        if (oldFont != nullptr) buffer.SelectFont(oldFont);
    });
}
