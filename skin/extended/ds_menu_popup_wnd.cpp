/*
 * Shows the entries of a CDSMenu in a layered window, either as a list with a second list to its
 * right or as a ring with a second ring round the open item. Mouse handlers call HitTest, which
 * updates m_nOpenIndex and m_nHoverIndex, and then redraw; DrawFrame composes the whole picture in
 * m_frame and Present copies it to the window. While a sub-menu is open the hover index counts in
 * its entries, otherwise in the main ones. Drawing and hit testing work out positions separately
 * and must stay in step.
 */
#include "skin/extended/ds_menu_popup_wnd.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "platform/dc.h"
#include "platform/gdi_surface.h"
#include "skin/controls/ds_window_classes.h"
#include "skin/engine/pixel_ops.h"
#include "skin/render/ds_buffer_dc.h"
#include "skin/render/skin_image_draw.h"
#include "skin/resources/skin_colour.h"
#include "skin/resources/skin_store.h"

IMPLEMENT_DYNAMIC(CDSMenuPopupWnd, CDSPopUpWnd)

BEGIN_MESSAGE_MAP(CDSMenuPopupWnd, CDSPopUpWnd)
ON_WM_CREATE()
ON_WM_PAINT()
ON_WM_MOUSEMOVE()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONUP()
END_MESSAGE_MAP()

namespace skin::extended {
namespace {
std::function<unsigned()>& RandomSource() {
    static std::function<unsigned()> source;
    return source;
}
}  // namespace

void SetMenuStyleRandomSource(std::function<unsigned()> source) {
    RandomSource() = std::move(source);
}

// An empty function set as the source brings std::rand back.
unsigned NextMenuStyleRandom() {
    if (RandomSource()) return RandomSource()();
    return static_cast<unsigned>(std::rand());
}
}  // namespace skin::extended

namespace {

using skin::SkinColour;

constexpr int W = CDSMenuPopupWnd::kListWidth;
constexpr int kCellWidth = CDSMenuPopupWnd::kItemWidth;
constexpr int kInset = 3;          // items start at (3, 3) inside the list's frame
constexpr int kSubRingReach = 75;  // half the square round an open ring item the mouse may leave

// Rounds up so that `steps` strides cover the whole distance: 7 in 3 steps gives 3, and 3 * 3 = 9
// reaches it, where rounding down would stop at 6. Callers clamp the overshoot.
int CeilDiv(int a, int b) { return b > 0 ? (a + b - 1) / b : 0; }

// The caller must set both pointers to null beforehand, since they are tested after the lookup
// whether or not it filled them.
bool ImageOf(const char* key, std::uint32_t** pixels, skin::DSSkinImage** info) {
    if (!key || !*key) return false;
    skin::GetSkinImage(key, pixels, info);
    return *pixels && *info;
}

void DrawPopupImage(CDSBufferDC& dc, const char* key, int left, int top, int right, int bottom) {
    std::uint32_t* pixels = nullptr;
    skin::DSSkinImage* info = nullptr;
    if (ImageOf(key, &pixels, &info))
        skin::DrawSkinImage(&dc, pixels, info, left, top, right, bottom);
}

// At (x, y) in the image's own size.
void DrawImageNatural(CDSBufferDC& dc, const char* key, int x, int y) {
    std::uint32_t* pixels = nullptr;
    skin::DSSkinImage* info = nullptr;
    if (ImageOf(key, &pixels, &info))
        skin::DrawSkinImage(&dc, pixels, info, x, y, x + info->width, y + info->height);
}

SIZE ImageSize(const char* key) {
    std::uint32_t* pixels = nullptr;
    skin::DSSkinImage* info = nullptr;
    if (!ImageOf(key, &pixels, &info)) return {0, 0};
    return {info->width, info->height};
}

int ItemHeight(const CDSMenu::Entry& item) {
    return item.data->nCommandId == 0 ? CDSMenuPopupWnd::kSeparatorHeight
                                      : CDSMenuPopupWnd::kItemHeight;
}

const char* KeyFor(const CDSMenu::Entry& item, bool hovered) {
    if (hovered && !item.data->strHoverKey.IsEmpty()) return item.data->strHoverKey;
    return item.data->strNormalKey;
}

}  // namespace

CDSMenuPopupWnd::CDSMenuPopupWnd() = default;

CDSMenuPopupWnd::~CDSMenuPopupWnd() {
    // A bitmap cannot be deleted while it is selected into a DC, so the old one is put back first.
    if (m_hMemDC) {
        ::SelectObject(m_hMemDC, m_hOldBitmap);
        ::DeleteDC(m_hMemDC);
    }
    if (m_hBitmap) ::DeleteObject(m_hBitmap);
    if (m_hWnd) DestroyWindow();
}

BOOL CDSMenuPopupWnd::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id, int layout) {
    if (!skin::EnsureDSWindowClass(skin::kClassDSPopUpWnd)) return FALSE;
    m_nLayout = layout;
    const DWORD popupStyle = (style & ~WS_CHILD) | WS_POPUP;
    const DWORD exStyle = WS_EX_LAYERED | WS_EX_TOOLWINDOW | WS_EX_WINDOWEDGE | WS_EX_TOPMOST;
    if (!CreateEx(exStyle, skin::kClassDSPopUpWnd, "", popupStyle, rect.left, rect.top,
                  rect.right - rect.left, rect.bottom - rect.top, parent ? parent->m_hWnd : nullptr,
                  nullptr))
        return FALSE;
    ::SetWindowLongPtr(m_hWnd, GWLP_ID, static_cast<LONG_PTR>(id));
    m_pOwner = parent;
    m_pOwnerWnd = parent;
    return TRUE;
}

// The menu is borrowed and has to outlive its use here. The indices count in the previous menu's
// entries, so they are reset.
int CDSMenuPopupWnd::SetMenu(CDSMenu* menu) {
    m_pMenu = menu;
    m_nOpenIndex = m_nHoverIndex = m_nHoverCommand = -1;
    return 1;
}

int CDSMenuPopupWnd::OnCreate(LPCREATESTRUCT cs) {
    if (CWnd::OnCreate(cs) == -1) return -1;
    // No drop shadow: the picture carries its own edges. The bit belongs to the class, so every
    // window of the class loses it.
    const ULONG_PTR classStyle = ::GetClassLongPtr(m_hWnd, GCL_STYLE);
    ::SetClassLongPtr(m_hWnd, GCL_STYLE, static_cast<LONG_PTR>(classStyle & ~CS_DROPSHADOW));
    return 0;
}

void CDSMenuPopupWnd::OnPaint() {
    // The picture comes from the layered update; painting only validates.
    ::ValidateRect(m_hWnd, nullptr);
}

void CDSMenuPopupWnd::OnPopUp() { AnimateIn(kShowSteps); }
void CDSMenuPopupWnd::OnClosePopUp() { AnimateOut(1); }

// Draws steps + 1 frames, from 0 to `steps`, and returns only after the last. There is no delay
// between them, so the speed is that of the drawing.
void CDSMenuPopupWnd::AnimateIn(int steps) {
    for (int k = 0; k <= steps; ++k) DrawFrame(k, steps);
}

void CDSMenuPopupWnd::AnimateOut(int steps) {
    for (int k = steps; k >= 0; --k) DrawFrame(k, steps);
}

std::vector<CDSMenu::Entry> CDSMenuPopupWnd::Items() const {
    if (!m_pMenu || !m_pMenu->m_hMenu) return {};
    return m_pMenu->EntriesOf(m_pMenu->m_hMenu);
}

std::vector<CDSMenu::Entry> CDSMenuPopupWnd::OpenItems() const {
    std::vector<CDSMenu::Entry> main = Items();
    // The index is checked against the present entries, as the list is read anew from the menu on
    // each call and may have become shorter.
    if (m_nOpenIndex < 0 || m_nOpenIndex >= static_cast<int>(main.size())) return {};
    HMENU sub = main[static_cast<size_t>(m_nOpenIndex)].subMenu;
    return sub ? m_pMenu->EntriesOf(sub) : std::vector<CDSMenu::Entry>{};
}

int CDSMenuPopupWnd::ListHeight(const std::vector<CDSMenu::Entry>& items) {
    int h = 2 * kInset;
    for (const auto& item : items) h += ItemHeight(item);
    return h;
}

POINT CDSMenuPopupWnd::ClientCentre() const {
    RECT r{};
    if (m_hWnd) ::GetClientRect(m_hWnd, &r);
    return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

// Index 0 is straight above the centre and the others follow clockwise: of 4 items at radius 100,
// index 1 is 100 to the right and index 2 is 100 below.
POINT CDSMenuPopupWnd::RingPosition(POINT centre, int index, int count, int radius) const {
    const double a = count > 0 ? index * 2.0 * M_PI / count : 0.0;
    return {static_cast<int>(centre.x + std::sin(a) * radius),
            static_cast<int>(centre.y - std::cos(a) * radius)};
}

// ---- Frames ---------------------------------------------------------------------------------

void CDSMenuPopupWnd::DrawFrame(int step, int steps) {
    if (!m_hWnd) return;
    // ComposeFrame and DrawRing divide by `steps`, so it must be at least 1 from here on.
    if (steps <= 0) steps = 1;
    step = std::clamp(step, 0, steps);
    RECT client;
    ::GetClientRect(m_hWnd, &client);
    const int w = client.right, h = client.bottom;
    if (w <= 0 || h <= 0) return;
    // m_frame still has the size of the previous frame here, since Compose sets the new one below.
    // The test must stay ahead of that call, or the DIB would keep its old size while Present
    // writes the new number of pixels.
    if (m_frame.Empty() || m_frame.Width() != w || m_frame.Height() != h) {
        if (m_hMemDC) {
            ::SelectObject(m_hMemDC, m_hOldBitmap);
            ::DeleteDC(m_hMemDC);
            ::DeleteObject(m_hBitmap);
        }
        HDC screen = ::GetDC(nullptr);
        m_hMemDC = ::CreateCompatibleDC(screen);
        ::ReleaseDC(nullptr, screen);
        m_hBitmap = tarvex::gfx::CreateDib32(w, h, &m_pBitmapBits);
        m_hOldBitmap = ::SelectObject(m_hMemDC, m_hBitmap);
    }
    if (!m_frame.Compose(w, h, [&](CDSBufferDC& dc, int width, int height) {
            ComposeFrame(dc, width, height, step, steps);
        }))
        return;
    // The observer sees the pixels before they are premultiplied; Present writes its result to the
    // DIB and leaves m_frame as it is.
    if (m_frameObserver) m_frameObserver(step, steps, m_frame.Pixels(), w, h);
    Present();
}

void CDSMenuPopupWnd::ComposeFrame(CDSBufferDC& dc, int w, int h, int step, int steps) {
    // The buffer keeps its pixels at the same size: clear, at once.
    std::memset(m_frame.Pixels(), 0, static_cast<size_t>(w) * h * sizeof(std::uint32_t));
    const std::vector<CDSMenu::Entry> main = Items();
    if (ListType() == 2) {
        const POINT centre = ClientCentre();
        if (m_nOpenIndex < 0) {
            DrawRing(dc, centre, step, steps, m_nHoverIndex, main);
        } else {
            // The main ring is drawn complete and unhovered, then the whole buffer is passed
            // through AlphaChannelOp with a value that falls from 255 at step 0 to 55 at the last
            // step. The open ring is drawn after that, so it is not affected.
            DrawRing(dc, centre, steps, steps, -1, main);
            skin::AlphaChannelOp(m_frame.Pixels(), 0, 0, w, h, w, h, 255 - 200 * step / steps, 3,
                                 0);
            const POINT at =
                RingPosition(centre, m_nOpenIndex, static_cast<int>(main.size()), kRingRadius);
            DrawRing(dc, at, step, steps, m_nHoverIndex, OpenItems());
        }
    } else if (m_nOpenIndex < 0) {
        DrawList(dc, 0, 0, step, steps, m_nHoverIndex, main);
    } else {
        // The main list stands still at its final step while only the second list moves; -1
        // because the hover index now belongs to the second list.
        DrawList(dc, 0, 0, steps, steps, -1, main);
        int top = kInset;
        for (int i = 0; i < m_nOpenIndex && i < static_cast<int>(main.size()); ++i)
            top += ItemHeight(main[static_cast<size_t>(i)]);
        // DrawList adds kInset itself, so it is taken off here to bring the first sub-item level
        // with the item that opened the list. HitTest computes the same offset.
        DrawList(dc, W, top - kInset, step, steps, m_nHoverIndex, OpenItems());
    }
}

void CDSMenuPopupWnd::Present() {
    // Premultiplied for the layered window. Most of a frame is either untouched (clear) or
    // opaque, and those pixels come out as they are.
    const size_t count = static_cast<size_t>(m_frame.Width()) * m_frame.Height();
    const std::uint32_t* in = m_frame.Pixels();
    for (size_t i = 0; i < count; ++i) {
        const std::uint32_t p = in[i], a = p >> 24;
        if (a == 0xFF) {
            m_pBitmapBits[i] = p;
            continue;
        }
        if (a == 0) {
            m_pBitmapBits[i] = 0;
            continue;
        }
        // 0x80FF4000 has a = 128 and becomes 0x80802000: 255 * 128 / 255 = 128 and 64 * 128 / 255
        // = 32.
        const std::uint32_t r = ((p >> 16) & 0xFF) * a / 255, g = ((p >> 8) & 0xFF) * a / 255,
                            b = (p & 0xFF) * a / 255;
        m_pBitmapBits[i] = (a << 24) | (r << 16) | (g << 8) | b;
    }
    HDC screen = ::GetDC(nullptr);
    RECT wr;
    ::GetWindowRect(m_hWnd, &wr);
    POINT pos{wr.left, wr.top}, source{0, 0};
    SIZE size{m_frame.Width(), m_frame.Height()};
    BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    ::UpdateLayeredWindow(m_hWnd, screen, &pos, &size, m_hMemDC, &source, RGB(255, 255, 255),
                          &blend, ULW_ALPHA);
    ::ReleaseDC(nullptr, screen);
}

void CDSMenuPopupWnd::DrawCell(std::uint32_t* cell, int height, const CDSMenu::Entry& item,
                               bool hovered) {
    CDSBufferDC dc;
    dc.AttachBuffer(height, kCellWidth, cell);
    // DrawList passes the same buffer for item after item, so what the last one drew has to go.
    dc.Clear(0);
    dc.m_clrBk = SkinColour("COLOR_FRAME_BACK_A");
    HFONT old = dc.SelectFont(skin::GetSkinFontHandle("FONT_COMMOM"));
    dc.m_clrText = SkinColour("COLOR_MENU_TEXT");
    if (item.data->nCommandId != 0) {
        if (hovered) DrawPopupImage(dc, "POPMENU_OVER", 0, 0, kCellWidth, height);
        DrawImageNatural(dc, KeyFor(item, hovered), 5, 2);
        if (item.subMenu) DrawImageNatural(dc, "POPMENU_DROP_ARROW", 130, 10);
    } else {
        DrawPopupImage(dc, "POPMENU_SEP", 0, 3, kCellWidth, 5);
    }
    dc.SelectFont(old);
    dc.Release();
}

// The item's text goes straight onto the frame (text needs something under it to blend with),
// at the cell's place moved as the animation moves the cell, cut to what the cell shows.
static void DrawCellText(CDSBufferDC& dc, const CDSMenu::Entry& item, int cellLeft, int cellTop,
                         int height, const RECT& shown) {
    const CString& text = item.data->strText;
    if (item.data->nCommandId == 0 || text.IsEmpty()) return;
    dc.SetClipRect(&shown);
    HFONT old = dc.SelectFont(skin::GetSkinFontHandle("FONT_COMMOM"));
    dc.m_clrText = SkinColour("COLOR_MENU_TEXT");
    dc.m_nBkMode = 1;
    RECT r{cellLeft + 35, cellTop + 3, cellLeft + kCellWidth, cellTop + height};
    dc.DrawText(text, text.GetLength(), &r, DT_SINGLELINE | DT_VCENTER | DT_LEFT, FALSE);
    dc.SelectFont(old);
    dc.SetClipRect(nullptr);
}

// Each item is drawn whole into `cell`, and the style then decides which part of it, (sx, sy, sw,
// sh), lands at (dx, dy). Whatever the style, the last step must leave the full cell at (fl, ft),
// because later redraws use that step alone.
void CDSMenuPopupWnd::DrawList(CDSBufferDC& dc, int x, int y, int step, int steps, int hover,
                               const std::vector<CDSMenu::Entry>& items) {
    const int listHeight = ListHeight(items);
    DrawPopupImage(dc, "POPMENU_BACK", x, y, x + W, y + listHeight);
    const int n = static_cast<int>(items.size());
    const int style = ListStyle();
    std::uint32_t cell[kCellWidth * kItemHeight];
    int top = y + kInset;
    for (int i = 0; i < n; ++i) {
        const CDSMenu::Entry& item = items[static_cast<size_t>(i)];
        const int ch = ItemHeight(item);
        DrawCell(cell, ch, item, i == hover);
        const int fl = x + kInset, fr = fl + kCellWidth, ft = top, fb = top + ch;
        top = fb;
        int dx = fl, dy = ft, sx = 0, sy = 0, sw = kCellWidth, sh = ch;
        if (style == 0x20) {
            // Cells slide in from the left, their right part first. Item i starts i * W / n
            // behind: with 4 items, item 2 is W / 2 late. The travel of 2 * W covers the longest
            // delay plus a full width.
            int right = fl + i * (-W / n) + step * CeilDiv(2 * W, steps);
            right = std::clamp(right, fl, fr);
            sw = right - fl;
            sx = kCellWidth - sw;
        } else if (style == 0x40) {
            // Cells drop from the list's top edge, lower part first. For n = 3 the travel is 6
            // item heights and items 0, 1 and 2 start 1, 3 and 6 heights up, so they arrive in
            // that order.
            const int travel = kItemHeight * n * (n + 1) / 2;
            int bottom = fb - kItemHeight * ((i + 1) * (i + 2) / 2) + step * CeilDiv(travel, steps);
            bottom = std::clamp(bottom, y, fb);
            dy = std::max(bottom - ch, y);
            sh = bottom - dy;
            sy = ch - sh;
        } else if (style == 0x50) {
            // Cells rise from the bottom edge. For n = 3 the travel is 9 - 3 = 6 item heights and
            // items 0, 1 and 2 start 3, 5 and 6 heights low, so the top item settles first.
            const int travel = kItemHeight * (n * n - n * (n - 1) / 2);
            const int frameBottom = y + listHeight;
            int edge =
                ft + kItemHeight * ((i + 1) * n - i * (i + 1) / 2) - step * CeilDiv(travel, steps);
            edge = std::clamp(edge, ft, frameBottom);
            dy = edge;
            sh = std::min(edge + ch, frameBottom) - edge;
        } else if (style != 0x10) {
            // Cells come in from the right edge, left part first, each 3 * W / n behind the one
            // before; 4 * W covers these delays and the width. A style code that this chain does
            // not test for also lands here.
            int left = fr + i * (3 * W / n) - step * CeilDiv(4 * W, steps);
            left = std::clamp(left, fl, fr);
            dx = left;
            sw = fr - left;
        }
        if (sw > 0 && sh > 0) {
            dc.DrawImageAt(dx, dy, sw, sh, cell, sx, sy, sw, sh, kCellWidth, ch);
            const RECT shown{dx, dy, dx + sw, dy + sh};
            // Subtracting the source offset gives the corner the whole cell would have, so the
            // text moves with the cell while `shown` cuts it.
            DrawCellText(dc, item, dx - sx, dy - sy, ch, shown);
        }
    }
    // This style leaves every cell at rest and masks the finished list, so it has to run after all
    // drawing.
    if (style == 0x10) Wipe(x, y, step, steps, items);
}

// The wipe: each item's band (its own height; the first and the last take the list's margins
// too) is revealed from the left, one item after the other; what no band covers is cleared.
void CDSMenuPopupWnd::Wipe(int x, int y, int step, int steps,
                           const std::vector<CDSMenu::Entry>& items) {
    const int listHeight = ListHeight(items);
    const int n = static_cast<int>(items.size());
    if (m_nShadeWidth != W || m_nShadeHeight != listHeight) {
        m_shade.assign(static_cast<size_t>(W) * listHeight, 0);
        m_nShadeWidth = W;
        m_nShadeHeight = listHeight;
    } else {
        std::memset(m_shade.data(), 0, m_shade.size() * sizeof(m_shade[0]));
    }
    int bandTop = 0;
    for (int i = 0; i < n; ++i) {
        int band = ItemHeight(items[static_cast<size_t>(i)]);
        if (i == 0) band += kInset;
        if (i == n - 1) band += kInset;
        if (n == 1) band = listHeight;
        // Halfway through, step * CeilDiv(2 * W, steps) is about W: item 0 is fully shown, and
        // with 4 items item 2 is shown to W - 2 * (W / 4), about half.
        const int width = std::min(std::max(step * CeilDiv(2 * W, steps) - i * (W / n), 0), W);
        for (int r = bandTop; r < bandTop + band && r < listHeight; ++r)
            std::memset(m_shade.data() + static_cast<size_t>(r) * W, 0xFF,
                        static_cast<size_t>(width) * sizeof(m_shade[0]));
        bandTop += band;
    }
    // Row by row over plain pointers, the columns cut to the frame once per row.
    const int frameWidth = m_frame.Width(), frameHeight = m_frame.Height();
    // A list at x = W may run past the frame's right edge, so the end column is cut to frameWidth
    // - x; if nothing is left the column loop does not run.
    const int firstColumn = std::max(0, -x), endColumn = std::min(W, frameWidth - x);
    for (int r = 0; r < listHeight; ++r) {
        const int fy = y + r;
        if (fy < 0 || fy >= frameHeight) continue;
        std::uint32_t* frameRow = m_frame.Pixels() + static_cast<size_t>(fy) * frameWidth;
        const std::uint32_t* shadeRow = m_shade.data() + static_cast<size_t>(r) * W;
        // 0xFFFFFFFF keeps a pixel, 0 clears colour and alpha together, and Present then leaves
        // that spot transparent.
        for (int c = firstColumn; c < endColumn; ++c) frameRow[x + c] &= shadeRow[c];
    }
}

// DrawRingItem and HitTest both take their box from here, so the area that reacts is the one that
// is drawn.
SIZE CDSMenuPopupWnd::RingItemSize(const CDSMenu::Entry& item) const {
    if (item.data->nCommandId == 0) return {20, kSeparatorHeight};
    if (!item.data->strNormalKey.IsEmpty()) return ImageSize(item.data->strNormalKey);
    // No image: the text on a plate.
    CDSBufferDC dc;
    std::uint32_t scratch = 0;
    dc.AttachBuffer(1, 1, &scratch);
    HFONT old = dc.SelectFont(skin::GetSkinFontHandle("FONT_COMMOM"));
    SIZE text = dc.GetTextExtent(item.data->strText, item.data->strText.GetLength());
    dc.SelectFont(old);
    dc.Release();
    return {text.cx + 10, kItemHeight};
}

void CDSMenuPopupWnd::DrawRingItem(CDSBufferDC& dc, POINT at, const CDSMenu::Entry& item,
                                   bool hovered) {
    const SIZE size = RingItemSize(item);
    // Halves are rounded down: a width of 25 puts 12 pixels left of `at` and 13 from it on.
    // HitTest rounds the same way.
    const int left = at.x - size.cx / 2, top = at.y - size.cy / 2;
    if (item.data->nCommandId == 0) {
        DrawPopupImage(dc, "POPMENU_SEP", left, top + 2, left + size.cx, top + 4);
    } else if (!item.data->strNormalKey.IsEmpty()) {
        DrawImageNatural(dc, KeyFor(item, hovered), left, top);
    } else {
        DrawPopupImage(dc, hovered ? "POPMENU_OVER" : "POPMENU_BACK", left, top, left + size.cx,
                       top + size.cy);
        HFONT old = dc.SelectFont(skin::GetSkinFontHandle("FONT_COMMOM"));
        dc.m_clrText = SkinColour("COLOR_MENU_TEXT");
        dc.m_nBkMode = 1;
        RECT r{left, top, left + size.cx, top + size.cy};
        dc.DrawText(item.data->strText, item.data->strText.GetLength(), &r,
                    DT_SINGLELINE | DT_VCENTER | DT_CENTER, FALSE);
        dc.SelectFont(old);
    }
}

void CDSMenuPopupWnd::DrawRing(CDSBufferDC& dc, POINT centre, int step, int steps, int hover,
                               const std::vector<CDSMenu::Entry>& items) {
    const int n = static_cast<int>(items.size());
    // At step 0 all items lie on the centre; they move straight outwards to the full radius.
    const int radius = step * kRingRadius / steps;
    for (int i = 0; i < n; ++i)
        DrawRingItem(dc, RingPosition(centre, i, n, radius), items[static_cast<size_t>(i)],
                     i == hover);
}

// ---- Input ----------------------------------------------------------------------------------

int CDSMenuPopupWnd::HitTest(POINT pt) {
    // This changes state as well as testing: the hover is cleared first, and m_nOpenIndex may be
    // set or reset. Callers that compare must save both beforehand.
    m_nHoverIndex = m_nHoverCommand = -1;
    const std::vector<CDSMenu::Entry> main = Items();
    if (ListType() == 2) {
        const POINT centre = ClientCentre();
        const bool sub = m_nOpenIndex >= 0 && m_nOpenIndex < static_cast<int>(main.size());
        const std::vector<CDSMenu::Entry> ring = sub ? OpenItems() : main;
        const POINT around =
            sub ? RingPosition(centre, m_nOpenIndex, static_cast<int>(main.size()), kRingRadius)
                : centre;
        const int n = static_cast<int>(ring.size());
        for (int i = 0; i < n; ++i) {
            const CDSMenu::Entry& item = ring[static_cast<size_t>(i)];
            const SIZE size = RingItemSize(item);
            const POINT at = RingPosition(around, i, n, kRingRadius);
            const RECT box{at.x - size.cx / 2, at.y - size.cy / 2, at.x - size.cx / 2 + size.cx,
                           at.y - size.cy / 2 + size.cy};
            if (!::PtInRect(&box, pt)) continue;
            if (item.subMenu) {
                // An opener inside the open ring leads no further: OpenItems looks up the
                // sub-menus of the main entries only.
                if (!sub) m_nOpenIndex = i;
                return 0;
            }
            m_nHoverIndex = i;
            m_nHoverCommand = item.data->nCommandId;
            return 1;
        }
        return 0;
    }
    auto find = [&](const std::vector<CDSMenu::Entry>& items, int x, int y) {
        if (pt.x < x + kInset || pt.x >= x + kInset + kCellWidth) return -1;
        int top = y + kInset;
        for (int i = 0; i < static_cast<int>(items.size()); ++i) {
            const int h = ItemHeight(items[static_cast<size_t>(i)]);
            if (pt.y >= top && pt.y < top + h) return i;
            top += h;
        }
        return -1;
    };
    if (m_nOpenIndex >= 0 && m_nOpenIndex < static_cast<int>(main.size())) {
        int top = kInset;
        for (int i = 0; i < m_nOpenIndex; ++i) top += ItemHeight(main[static_cast<size_t>(i)]);
        const std::vector<CDSMenu::Entry> sub = OpenItems();
        // The second list is tried first and the main list after it. A point in neither returns 0
        // with m_nOpenIndex unchanged, so the second list stays open while the mouse crosses a
        // gap.
        const int i = find(sub, W, top - kInset);
        if (i >= 0) {
            m_nHoverIndex = i;
            m_nHoverCommand = sub[static_cast<size_t>(i)].data->nCommandId;
            return 1;
        }
    }
    const int i = find(main, 0, 0);
    if (i < 0) return 0;
    if (main[static_cast<size_t>(i)].subMenu) {
        // The hover stays at -1 over an item that opens a sub-menu, so OnLButtonUp sends nothing
        // for it.
        m_nOpenIndex = i;
        return 1;
    }
    m_nHoverIndex = i;
    m_nHoverCommand = main[static_cast<size_t>(i)].data->nCommandId;
    m_nOpenIndex = -1;
    return 1;
}

void CDSMenuPopupWnd::OnMouseMove(UINT, CPoint point) {
    const int previousHover = m_nHoverIndex, previousOpen = m_nOpenIndex;
    HitTest(point);
    if (ListType() == 2) {
        if (m_nOpenIndex >= 0 && m_nOpenIndex != previousOpen)
            AnimateIn(kShowSteps);
        else if (m_nHoverIndex != previousHover)
            DrawFrame(1, 1);
        if (m_nOpenIndex >= 0) {
            const std::vector<CDSMenu::Entry> main = Items();
            const POINT at = RingPosition(ClientCentre(), m_nOpenIndex,
                                          static_cast<int>(main.size()), kRingRadius);
            // With the open item at x = 200 the sub-ring stays up to x = 275 and closes at 276.
            if (std::abs(point.x - at.x) > kSubRingReach ||
                std::abs(point.y - at.y) > kSubRingReach) {
                // The index is reset only after the closing frames, since they are drawn from
                // OpenItems.
                AnimateOut(1);
                m_nOpenIndex = -1;
                DrawFrame(1, 1);
            }
        }
        return;
    }
    if (m_nOpenIndex != previousOpen) {
        if (previousOpen >= 0) {
            // HitTest has already moved to the new state, but the closing frames need the old one,
            // so it is put back for their duration. The hover is dropped meanwhile because it
            // counts in a different list.
            const int now = m_nOpenIndex, hover = m_nHoverIndex;
            m_nOpenIndex = previousOpen;  // the closing list is drawn as it was
            m_nHoverIndex = -1;
            AnimateOut(1);
            m_nOpenIndex = now;
            m_nHoverIndex = hover;
        }
        if (m_nOpenIndex >= 0)
            AnimateIn(kShowSteps);
        else
            DrawFrame(1, 1);
    } else if (m_nHoverIndex != previousHover) {
        DrawFrame(1, 1);
    }
}

void CDSMenuPopupWnd::OnLButtonDown(UINT, CPoint point) {
    if (!HitTest(point)) ClosePopUp(FALSE);
}

void CDSMenuPopupWnd::OnLButtonUp(UINT, CPoint) {
    if (m_nHoverIndex < 0) return;
    // The hover index counts in the open sub-menu when there is one, so the entries must come from
    // the same list.
    const std::vector<CDSMenu::Entry> items = m_nOpenIndex >= 0 ? OpenItems() : Items();
    if (m_nHoverIndex >= static_cast<int>(items.size())) return;
    const int id = items[static_cast<size_t>(m_nHoverIndex)].data->nCommandId;
    // Posted rather than sent, so the pop-up closes before the owner acts on the command. The high
    // word is 0, as in a menu's own WM_COMMAND.
    if (m_pOwnerWnd && m_pOwnerWnd->m_hWnd)
        ::PostMessage(m_pOwnerWnd->m_hWnd, WM_COMMAND, static_cast<WPARAM>(id & 0xFFFF), 0);
    ClosePopUp(FALSE);
}
