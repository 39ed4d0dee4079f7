#include "skin/controls/ds_tab_ctrl.h"

#include <algorithm>
#include <cstring>

#include "platform/common_controls.h"
#include "skin/controls/ds_window_classes.h"
#include "skin/render/ds_buffer_dc.h"
#include "skin/render/skin_image_draw.h"
#include "skin/resources/skin_colour.h"

IMPLEMENT_DYNAMIC(CDSTabCtrl, CDSControl)

BEGIN_MESSAGE_MAP(CDSTabCtrl, CDSControl)
ON_WM_PAINT()
ON_WM_LBUTTONDOWN()
ON_WM_MOUSEMOVE()
ON_MESSAGE(WM_MOUSEHOVER, OnMouseHover)
ON_WM_MOUSELEAVE()
ON_WM_HSCROLL()
ON_COMMAND(1000, OnScrollBack)
ON_COMMAND(1001, OnScrollForward)
END_MESSAGE_MAP()

namespace {
const char* const kTabHorizontalKeys[5] = {"TABCTRL_NORMAL", "TABCTRL_OVER", "TABCTRL_DOWN",
                                           "TABCTRL_DIS", "TABCTRL_BACK"};
const char* const kTabVerticalKeys[5] = {"TABCTRL_NORMAL_V", "TABCTRL_OVER_V", "TABCTRL_DOWN_V",
                                         "TABCTRL_DIS_V", "TABCTRL_BACK_V"};
const char* const kBackKeys[4] = {"SCROLLBAR_LEFT_NOR", "SCROLLBAR_LEFT_OVER",
                                  "SCROLLBAR_LEFT_DOWN", "SCROLLBAR_LEFT_DIS"};
const char* const kForwardKeys[4] = {"SCROLLBAR_RIGHT_NOR", "SCROLLBAR_RIGHT_OVER",
                                     "SCROLLBAR_RIGHT_DOWN", "SCROLLBAR_RIGHT_DIS"};
bool TabPtIn(const RECT& r, CPoint p) {
    return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}
}  // namespace

CDSTabCtrl::~CDSTabCtrl() = default;

bool CDSTabCtrl::Vertical() const { return m_hWnd && (GetStyle() & kVertical); }

BOOL CDSTabCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    m_bCreatedByCreate = 1;
    return CWnd::Create(skin::kClassDSTabCtrl, "", style, rect, parent, id);
}

BOOL CDSTabCtrl::PreCreateWindow(CREATESTRUCT& cs) {
    return CWnd::PreCreateWindow(cs) && UseSkinClass(cs, skin::kClassDSTabCtrl);
}

int CDSTabCtrl::AttachControl(CWnd* source, int ownerValue) {
    if (!CanTakeOver(source)) return 0;
    return CDSControl::AttachControl(source, ownerValue);
}

void CDSTabCtrl::AdaptStyles() {
    if (m_hWnd == nullptr) return;
    DWORD style = GetStyle();
    DWORD low = ((style & TCS_FIXEDWIDTH) ? 0x1 : 0) | ((style & TCS_TOOLTIPS) ? 0x4 : 0) |
                ((style & TCS_BOTTOM) ? 0x10 : 0);
    ::SetWindowLongPtr(m_hWnd, GWL_STYLE,
                       static_cast<LONG_PTR>((style & ~0xFFFu & ~kPrivateStyles) | low));
}

int CDSTabCtrl::InitControl() {
    ModifyStyle(0, WS_CLIPCHILDREN);
    if (GetStyle() & kArrows) {
        m_back = std::make_unique<CDSButton>();
        m_forward = std::make_unique<CDSButton>();
        if (!m_back->Create("", WS_CHILD, CRect(0, 0, 0, 0), this, 1000) ||
            !m_forward->Create("", WS_CHILD, CRect(0, 0, 0, 0), this, 1001))
            return 0;
        m_back->SetImageKeys(kBackKeys, 4, FALSE);
        m_forward->SetImageKeys(kForwardKeys, 4, FALSE);
    } else {
        m_spin = std::make_unique<CDSSpinButtonCtrl>();
        if (!m_spin->Create(WS_CHILD | WS_VISIBLE | UDS_HORZ, CRect(0, 0, 0, 0), this, 1)) return 0;
        m_spin->m_pBuddy = this;
    }
    SetImageKeys(Vertical() ? kTabVerticalKeys : kTabHorizontalKeys, 5, FALSE);
    SetFontKey("FONT_COMMOM");
    RecalcLayout();
    m_bInitialised = 1;
    return 1;
}

void CDSTabCtrl::OnImagesChanged() { RecalcLayout(); }

void CDSTabCtrl::Measure(Tab& tab) const {
    HDC dc = ::GetDC(m_hWnd);
    HFONT font = skin::GetSkinFontHandle("FONT_SELECT");
    HGDIOBJ old =
        SelectObject(dc, font ? static_cast<HGDIOBJ>(font) : GetStockObject(DEFAULT_GUI_FONT));
    SIZE size{0, 0};
    GetTextExtentPoint32(dc, tab.caption.c_str(), static_cast<int>(tab.caption.size()), &size);
    SelectObject(dc, old);
    ::ReleaseDC(m_hWnd, dc);
    if (m_hWnd && (GetStyle() & kVertical)) {
        tab.width = size.cy + 6;
        tab.height = size.cx + 28;
    } else {
        tab.width = size.cx + 18;
        tab.height = size.cy + 6;
    }
}

int CDSTabCtrl::InsertItem(int index, const TCITEMA* item) {
    if (item == nullptr || index < 0 || index > GetItemCount()) return -1;
    auto tab = std::make_unique<Tab>();
    tab->mask = item->mask;
    // The caption is kept at its own length, whatever buffer length the record states.
    if ((item->mask & TCIF_TEXT) && item->pszText) tab->caption = item->pszText;
    if (item->mask & TCIF_IMAGE) tab->image = item->iImage;
    if (item->mask & TCIF_PARAM) tab->data = item->lParam;
    if (item->mask & TCIF_STATE) {
        tab->state = item->dwState;
        tab->stateMask = item->dwStateMask;
    }
    Measure(*tab);
    m_tabs.insert(m_tabs.begin() + index, std::move(tab));
    RecalcLayout();
    if (m_hWnd) Invalidate(FALSE);
    return index;
}

int CDSTabCtrl::InsertItem(int index, const char* caption) {
    TCITEMA item{};
    item.mask = TCIF_TEXT;
    item.pszText = const_cast<char*>(caption ? caption : "");
    item.cchTextMax = static_cast<int>(std::strlen(item.pszText)) + 1;
    return InsertItem(index, &item);
}

int CDSTabCtrl::SetItemText(int index, const char* caption) {
    if (index < 0 || index >= GetItemCount()) return 0;
    m_tabs[index]->caption = caption ? caption : "";
    Measure(*m_tabs[index]);
    return 1;
}

int CDSTabCtrl::GetItem(int index, TCITEMA* item) const {
    if (item == nullptr || index < 0 || index >= GetItemCount()) return 0;
    const Tab& tab = *m_tabs[index];
    if ((item->mask & TCIF_TEXT) && item->pszText && item->cchTextMax > 0) {
        std::size_t n = std::min<std::size_t>(tab.caption.size(),
                                              static_cast<std::size_t>(item->cchTextMax - 1));
        std::memcpy(item->pszText, tab.caption.data(), n);
        item->pszText[n] = '\0';
    }
    if (item->mask & TCIF_IMAGE) item->iImage = tab.image;
    if (item->mask & TCIF_PARAM) item->lParam = tab.data;
    if (item->mask & TCIF_STATE) {
        item->dwState = tab.state;
        item->dwStateMask = tab.stateMask;
    }
    return 1;
}

int CDSTabCtrl::SetItem(int index, const TCITEMA* item) {
    if (item == nullptr || index < 0 || index >= GetItemCount()) return 0;
    Tab& tab = *m_tabs[index];
    if ((item->mask & TCIF_TEXT) && item->pszText) {
        tab.caption = item->pszText;
        Measure(tab);
    }
    if (item->mask & TCIF_IMAGE) tab.image = item->iImage;
    if (item->mask & TCIF_PARAM) tab.data = item->lParam;
    if (item->mask & TCIF_STATE) {
        tab.state = item->dwState;
        tab.stateMask = item->dwStateMask;
    }
    return 1;
}

int CDSTabCtrl::DeleteItem(int index) {
    if (index < 0 || index >= GetItemCount()) return 0;
    if (m_nCurrent > index) --m_nCurrent;
    m_tabs.erase(m_tabs.begin() + index);
    if (m_nCurrent >= GetItemCount()) m_nCurrent = GetItemCount() > 0 ? GetItemCount() - 1 : 0;
    RecalcLayout();
    if (m_hWnd) Invalidate(FALSE);
    return 1;
}

int CDSTabCtrl::TabLength(int index) const {
    const Tab& tab = *m_tabs[index];
    int length = (m_hWnd && (GetStyle() & kVertical)) ? tab.height : tab.width;
    if (m_hWnd && (GetStyle() & kCloseBox) && index == m_nCurrent) length += 8;
    return length;
}

int CDSTabCtrl::TotalLength() const {
    int total = 8;
    for (int i = 0; i < GetItemCount(); ++i)
        total += (Vertical() ? m_tabs[i]->height : m_tabs[i]->width);
    return total;
}

int CDSTabCtrl::GetItemRect(int index, RECT* rect) const {
    if (rect == nullptr || index < 0 || index >= GetItemCount()) return 0;
    int start = 8;
    for (int i = 0; i < index; ++i) start += TabLength(i);
    int across = (m_hWnd && (GetStyle() & kArrows)) ? 3 : 0;
    const Tab& tab = *m_tabs[index];
    if (Vertical())
        *rect = RECT{across, start, across + tab.width, start + TabLength(index)};
    else
        *rect = RECT{start, across, start + TabLength(index), across + tab.height};
    return 1;
}

RECT CDSTabCtrl::DisplayRect(int index) const {
    RECT r{};
    GetItemRect(index, &r);
    if (Vertical()) {
        r.top -= m_nScroll;
        r.bottom -= m_nScroll;
    } else {
        r.left -= m_nScroll;
        r.right -= m_nScroll;
    }
    return r;
}

int CDSTabCtrl::TabAt(CPoint point) const {
    for (int i = 0; i < GetItemCount(); ++i)
        if (TabPtIn(DisplayRect(i), point)) return i;
    return -1;
}

RECT CDSTabCtrl::CloseBoxRect() const {
    if (!(m_hWnd && (GetStyle() & kCloseBox)) || m_nCurrent < 0 || m_nCurrent >= GetItemCount())
        return RECT{};
    RECT r = DisplayRect(m_nCurrent);
    if (Vertical()) return RECT{r.left + 5, r.bottom - 22, r.left + 13, r.bottom - 14};
    return RECT{r.right - 22, r.top + 5, r.right - 14, r.top + 13};
}

void CDSTabCtrl::RecalcLayout() {
    if (m_hWnd == nullptr || !(GetStyle() & kArrows) || !m_back || !m_forward) return;
    CRect client;
    GetClientRect(&client);
    if (client.IsRectEmpty()) return;
    int available = Vertical() ? client.Height() : client.Width();
    bool fits = available >= TotalLength();
    if (m_bArrowsShown) {
        if (!fits) return;
        m_back->ShowWindow(SW_HIDE);
        m_forward->ShowWindow(SW_HIDE);
        m_bArrowsShown = 0;
        m_nScroll = 0;
        return;
    }
    m_back->MoveWindow(client.right - 34, 0, 17, client.Height());
    m_forward->MoveWindow(client.right - 17, 0, 17, client.Height());
    if (!fits) {
        m_back->ShowWindow(SW_SHOW);
        m_forward->ShowWindow(SW_SHOW);
        m_bArrowsShown = 1;
        m_nScroll = 0;
    }
}

int CDSTabCtrl::FirstVisible() const {
    int start = 8;
    for (int i = 0; i < GetItemCount(); ++i) {
        if (start > m_nScroll) return i;
        start += TabLength(i);
    }
    return 0;
}

void CDSTabCtrl::OnScrollBack() {
    int f = FirstVisible();
    if (f > 0) {
        m_nScroll -= TabLength(f - 1);
        RepaintNow();
    }
}

void CDSTabCtrl::OnScrollForward() {
    int f = FirstVisible();
    int last = GetItemCount() - 1;
    if (f >= last || last < 0) return;
    RECT r{};
    GetItemRect(last, &r);
    CRect client;
    GetClientRect(&client);
    int end = (Vertical() ? r.bottom : r.right) - m_nScroll;
    if (end <= (Vertical() ? client.Height() : client.Width())) return;
    m_nScroll += TabLength(f);
    RepaintNow();
}

void CDSTabCtrl::OnHScroll(UINT, UINT pos, CScrollBar*) {
    if (!m_spin) return;
    CRect client;
    GetClientRect(&client);
    int lower = m_spin->m_nMin, upper = m_spin->m_nMax;
    if (upper == lower) return;
    int offset = (static_cast<int>(static_cast<short>(pos)) - lower) *
                 (TotalLength() - client.Width()) / (upper - lower);
    if (offset != m_nScroll) {
        m_nScroll = offset;
        RepaintNow();
    }
}

void CDSTabCtrl::Notify(UINT code) {
    NMHDR header{m_hWnd, static_cast<UINT_PTR>(GetDlgCtrlID()), code};
    ::SendMessage(::GetParent(m_hWnd), WM_NOTIFY, header.idFrom, reinterpret_cast<LPARAM>(&header));
}

void CDSTabCtrl::RepaintNow() {
    if (m_hWnd == nullptr) return;
    HDC dc = ::GetDC(m_hWnd);
    Paint(dc);
    ::ReleaseDC(m_hWnd, dc);
}

void CDSTabCtrl::Paint(HDC dc) {
    CRect client;
    GetClientRect(&client);
    const int w = client.Width(), h = client.Height();
    m_buffer.Paint(dc, w, h, [&](CDSBufferDC& buffer, int, int) {
        const std::uint32_t back = skin::SkinColour(skin::kFrameBackColour);
        const std::uint32_t text = skin::SkinColour(skin::kMenuTextColour);
        buffer.FillRect(RECT{0, 0, w, h}, back);
        buffer.m_clrBk = back;
        buffer.m_nBkMode = 1;
        if (!m_tabs.empty()) {
            const bool vertical = Vertical();
            buffer.SelectFont(skin::GetSkinFontHandle("FONT_COMMOM"));
            buffer.m_clrText = text;
            if (skin::DSSkinImage* strip = GetImageAlt(4)) {
                if (vertical) {
                    int x = m_bArrowsShown ? 6 : 0;
                    skin::DrawSkinImage(&buffer, GetImage(4), strip, x, 0, x + strip->width, h);
                } else {
                    skin::DrawSkinImage(&buffer, GetImage(4), strip, 0, 0, w, strip->height);
                }
            }
            auto visible = [&](const RECT& r) {
                return vertical ? (r.bottom > 0 && r.top < h) : (r.right > 0 && r.left < w);
            };
            auto caption = [&](int i, const RECT& r) {
                const std::string& c = m_tabs[i]->caption.substr(0, 99);
                if (vertical) {
                    RECT t{r.left, r.top + 5, r.right, r.bottom + 5};
                    buffer.DrawText(c.c_str(), static_cast<int>(c.size()), &t,
                                    DT_CENTER | DT_WORDBREAK, FALSE);
                } else {
                    RECT t{r.left + 9, r.top, r.right + 5, r.bottom};
                    buffer.DrawText(c.c_str(), static_cast<int>(c.size()), &t,
                                    DT_VCENTER | DT_SINGLELINE, FALSE);
                }
            };
            for (int i = GetItemCount() - 1; i >= 0; --i) {
                if (i == m_nCurrent) continue;
                RECT r = DisplayRect(i);
                if (!visible(r)) continue;
                if (vertical)
                    skin::DrawSkinImage(&buffer, GetImage(0), GetImageAlt(0), r.left, r.top,
                                        r.right, r.bottom);
                else if (i == m_nHot)
                    skin::DrawSkinImage(&buffer, GetImage(1), GetImageAlt(1), r.left, r.top,
                                        r.right, r.bottom - 6);
                caption(i, r);
            }
            if (m_nCurrent >= 0 && m_nCurrent < GetItemCount()) {
                RECT r = DisplayRect(m_nCurrent);
                if (visible(r)) {
                    skin::DrawSkinImage(&buffer, GetImage(2), GetImageAlt(2), r.left, r.top,
                                        r.right, r.bottom);
                    if (GetStyle() & kCloseBox) {
                        RECT box = CloseBoxRect();
                        const char* key = m_bCloseHot ? "TABCTRL_CLOSE_OVER" : "TABCTRL_CLOSE_NOR";
                        std::uint32_t* pixels = nullptr;
                        skin::DSSkinImage* info = nullptr;
                        skin::GetSkinImage(key, &pixels, &info);
                        skin::DrawSkinImage(&buffer, pixels, info, box.left, box.top, box.right,
                                            box.bottom);
                    }
                    buffer.SelectFont(skin::GetSkinFontHandle("FONT_SELECT"));
                    caption(m_nCurrent, r);
                }
            }
        }
    });
}

void CDSTabCtrl::OnPaint() {
    PAINTSTRUCT ps;
    HDC dc = ::BeginPaint(m_hWnd, &ps);
    Paint(dc);
    ::EndPaint(m_hWnd, &ps);
}

void CDSTabCtrl::OnLButtonDown(UINT, CPoint point) {
    if ((GetStyle() & kCloseBox) && TabPtIn(CloseBoxRect(), point)) {
        // The parent may select another tab while it hears of the close: the tab that goes is
        // the one whose box was clicked.
        const int closing = m_nCurrent;
        HWND self = m_hWnd;
        Notify(kCloseNotification);
        if (!::IsWindow(self)) return;
        DeleteItem(closing);
        m_bCloseHot = 0;
    } else {
        int tab = TabAt(point);
        if (tab >= 0 && tab != m_nCurrent) {
            m_nCurrent = tab;
            RecalcLayout();
            RepaintNow();
            HWND self = m_hWnd;
            Notify(TCN_SELCHANGE);
            if (!::IsWindow(self)) return;
            Invalidate(FALSE);
        }
    }
    Default();
}

void CDSTabCtrl::OnMouseMove(UINT, CPoint point) {
    int closeHot = (GetStyle() & kCloseBox) && TabPtIn(CloseBoxRect(), point) ? 1 : 0;
    bool repaint = closeHot != m_bCloseHot;
    m_bCloseHot = closeHot;
    int hot = TabAt(point);
    if (hot != m_nHot) {
        m_nHot = hot;
        repaint = true;
    }
    if (repaint) RepaintNow();
    if (!m_bTracking) {
        TRACKMOUSEEVENT track{sizeof(TRACKMOUSEEVENT), TME_LEAVE | TME_HOVER, m_hWnd, 1};
        m_bTracking = TrackMouseEvent(&track) ? 1 : 0;
    }
    Default();
}

LRESULT CDSTabCtrl::OnMouseHover(WPARAM, LPARAM) { return 0; }

void CDSTabCtrl::OnMouseLeave() {
    m_bTracking = 0;
    m_nHot = -1;
    RepaintNow();
}

LRESULT CDSTabCtrl::AdoptProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return skin::AdoptWindow<CDSTabCtrl>(hwnd, message, wParam, lParam);
}
