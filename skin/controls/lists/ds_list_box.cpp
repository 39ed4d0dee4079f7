#include "skin/controls/ds_list_box.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "platform/common_controls.h"
#include "skin/controls/ds_window_classes.h"
#include "skin/render/ds_buffer_dc.h"
#include "skin/render/skin_image_draw.h"
#include "skin/resources/skin_colour.h"

IMPLEMENT_DYNAMIC(CDSListBox, CDSControl)

BEGIN_MESSAGE_MAP(CDSListBox, CDSControl)
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONUP()
ON_WM_MOUSEMOVE()
ON_WM_PAINT()
ON_WM_MOUSEWHEEL()
ON_MESSAGE(WM_MOUSEHOVER, OnMouseHover)
ON_WM_MOUSELEAVE()
ON_MESSAGE(WM_VSCROLL, OnVScroll)
ON_WM_KEYDOWN()
ON_WM_SIZE()
ON_WM_LBUTTONDBLCLK()
ON_MESSAGE(WM_HSCROLL, OnHScroll)
END_MESSAGE_MAP()

namespace {

// The section captions of the font pickers, compared byte for byte in the process code page.
constexpr const char kRecentFonts[] = "最近使用字体";
constexpr const char kAllFonts[] = "所有字体";

void DrawListBoxKey(CDSBufferDC& buffer, const char* key, int left, int top, int right,
                    int bottom) {
    std::uint32_t* pixels = nullptr;
    skin::DSSkinImage* info = nullptr;
    skin::GetSkinImage(key, &pixels, &info);
    skin::DrawSkinImage(&buffer, pixels, info, left, top, right, bottom);
}

int ImageHeight(const char* key) {
    std::uint32_t* pixels = nullptr;
    skin::DSSkinImage* info = nullptr;
    skin::GetSkinImage(key, &pixels, &info);
    return info ? info->height : CDSListBox::kItemHeight;
}

}  // namespace

CDSListBox::~CDSListBox() = default;

bool CDSListBox::IsCaption(const Item& item) {
    return item.text == kRecentFonts || item.text == kAllFonts;
}

BOOL CDSListBox::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    m_bCreatedByCreate = 1;
    return CWnd::Create(skin::kClassDSListBox, "", (style & ~WS_BORDER) | WS_CLIPCHILDREN, rect,
                        parent, id);
}

BOOL CDSListBox::PreCreateWindow(CREATESTRUCT& cs) {
    return CWnd::PreCreateWindow(cs) && UseSkinClass(cs, skin::kClassDSListBox);
}

int CDSListBox::AttachControl(CWnd* source, int ownerValue) {
    if (!CanTakeOver(source)) return 0;
    return CDSControl::AttachControl(source, ownerValue);
}

void CDSListBox::AdaptStyles() {
    if (m_hWnd == nullptr) return;
    ::SetWindowLongPtr(m_hWnd, GWL_STYLE,
                       static_cast<LONG_PTR>(GetStyle() & ~0xFFFu & ~kPrivateStyles));
}

int CDSListBox::InitControl() {
    ModifyStyle(WS_BORDER, WS_CLIPCHILDREN);
    SetFontKey("FONT_COMMOM");
    CRect client;
    GetClientRect(&client);
    client.DeflateRect(1, 1);
    if (m_vertBar.m_hWnd == nullptr)
        m_vertBar.Create(WS_CHILD | SBS_VERT | SBS_RIGHTALIGN, client, this, kVertBarId);
    if (m_horzBar.m_hWnd == nullptr)
        m_horzBar.Create(WS_CHILD | SBS_HORZ | SBS_BOTTOMALIGN, client, this, kHorzBarId);
    // A list taken over in place gets no WM_SIZE: place the vertical bar as one would.
    GetClientRect(&client);
    PlaceVertBar(client.Width(), client.Height());
    m_bInitialised = 1;
    OnImagesChanged();
    return 1;
}

int CDSListBox::PageCount() const {
    if (m_hWnd == nullptr) return 0;
    CRect client;
    GetClientRect(&client);
    int count = 0, sum = 0;
    for (int i = m_nTopIndex; i < GetCount(); ++i) {
        sum += m_items[i]->height;
        if (sum > client.Height()) break;
        ++count;
    }
    return count;
}

int CDSListBox::VisibleCount() const {
    CRect client;
    GetClientRect(&client);
    int rows = client.Height() / kItemHeight;
    return rows == 0 ? GetCount() : std::min(rows, GetCount());
}

void CDSListBox::OnImagesChanged() {
    if (m_hWnd == nullptr || m_vertBar.m_hWnd == nullptr || m_horzBar.m_hWnd == nullptr) return;
    CRect client;
    GetClientRect(&client);
    const int w = client.Width(), h = client.Height();
    int total = 2;
    for (const auto& item : m_items) total += item->height;
    const bool vertical = total > h;
    const bool horizontal = w < m_nHorzExtent;
    if (vertical) {
        SCROLLINFO info{sizeof(SCROLLINFO),
                        SIF_RANGE | SIF_PAGE | SIF_POS,
                        0,
                        GetCount(),
                        static_cast<UINT>(PageCount()),
                        m_nTopIndex,
                        0};
        m_vertBar.SetScrollInfo(info, FALSE);
        CRect bar;
        m_vertBar.GetWindowRect(&bar);
        ScreenToClient(&bar);
        m_vertBar.SetWindowPos(nullptr, bar.left, bar.top, bar.Width(),
                               std::max(0, h - 4 - (horizontal ? CDSScrollBar::kThickness : 0)),
                               SWP_NOZORDER | SWP_NOACTIVATE);
    }
    m_vertBar.ShowWindow(vertical ? SW_SHOW : SW_HIDE);
    if (horizontal) {
        SCROLLINFO info{sizeof(SCROLLINFO),
                        SIF_RANGE | SIF_PAGE | SIF_POS,
                        0,
                        m_nHorzExtent,
                        static_cast<UINT>(w),
                        0,
                        0};
        m_horzBar.SetScrollInfo(info, FALSE);
        m_nHorzPos = 0;
        const int right = vertical ? w - 1 - CDSScrollBar::kThickness : w - 1;
        m_horzBar.SetWindowPos(nullptr, 1, h - 1 - CDSScrollBar::kThickness, std::max(0, right - 1),
                               CDSScrollBar::kThickness, SWP_NOZORDER | SWP_NOACTIVATE);
    }
    if (!horizontal) m_nHorzPos = 0;
    m_horzBar.ShowWindow(horizontal ? SW_SHOW : SW_HIDE);
}

void CDSListBox::PlaceVertBar(int cx, int cy) {
    // Laid over the whole width: its right alignment makes it a strip at the right edge.
    if (m_vertBar.m_hWnd != nullptr)
        m_vertBar.SetWindowPos(nullptr, 0, 2, cx, std::max(0, cy - 4),
                               SWP_NOZORDER | SWP_NOACTIVATE);
}

void CDSListBox::OnSize(UINT type, int cx, int cy) {
    CWnd::OnSize(type, cx, cy);
    PlaceVertBar(cx, cy);
    OnImagesChanged();
}

void CDSListBox::Measure(const std::string& text) {
    if (m_hWnd == nullptr) return;
    HDC dc = ::GetDC(m_hWnd);
    if (dc == nullptr) return;
    HGDIOBJ old = ::SelectObject(dc, GetSkinFont());
    SIZE size{0, 0};
    ::GetTextExtentPoint32(dc, text.c_str(), static_cast<int>(text.size()), &size);
    ::SelectObject(dc, old);
    ::ReleaseDC(m_hWnd, dc);
    m_nHorzExtent = std::max(m_nHorzExtent, static_cast<int>(size.cx));
}

int CDSListBox::AddString(const char* text) {
    auto item = std::make_unique<Item>();
    item->text = text ? text : "";
    Measure(item->text);
    m_items.push_back(std::move(item));
    OnImagesChanged();
    return GetCount() - 1;
}

int CDSListBox::InsertString(int index, const char* text) {
    if (index == -1) return AddString(text);
    if (index < -1 || index > GetCount()) return -1;
    auto item = std::make_unique<Item>();
    item->text = text ? text : "";
    Measure(item->text);
    m_items.insert(m_items.begin() + index, std::move(item));
    // Indexes at or after the new item move with their items.
    for (int* tracked : {&m_nCurSel, &m_nCaret, &m_nHotItem})
        if (*tracked >= index) ++*tracked;
    OnImagesChanged();
    RepaintNow();
    return 0;
}

int CDSListBox::DeleteString(int index) {
    if (BadIndex(index)) return -1;
    m_items.erase(m_items.begin() + index);
    // Selection, caret and hot item stay on their items: a deleted one is gone, later ones
    // move up with theirs.
    for (int* tracked : {&m_nCurSel, &m_nCaret, &m_nHotItem}) {
        if (*tracked == index)
            *tracked = -1;
        else if (*tracked > index)
            --*tracked;
    }
    if (m_items.empty()) m_nHorzExtent = 0;
    m_nTopIndex = std::max(0, std::min(m_nTopIndex, GetCount() - 1));
    OnImagesChanged();
    RepaintNow();
    return GetCount();
}

void CDSListBox::FreeItems() {
    m_items.clear();
    m_nCurSel = m_nCaret = -1;
    m_nHotItem = -1;
    m_nTopIndex = 0;
    if (m_hWnd) OnImagesChanged();
}

int CDSListBox::FindStringExact(const char* text) const {
    if (text == nullptr) return -1;
    for (int i = 0; i < GetCount(); ++i)
        if (m_items[i]->text == text) return i;
    return -1;
}

DWORD_PTR CDSListBox::GetItemData(int index) const {
    return BadIndex(index) ? static_cast<DWORD_PTR>(-1) : m_items[index]->data;
}

int CDSListBox::SetItemData(int index, DWORD_PTR data) {
    if (BadIndex(index)) return -1;
    m_items[index]->data = data;
    return 0;
}

int CDSListBox::GetSelCount() const {
    return static_cast<int>(std::count_if(m_items.begin(), m_items.end(),
                                          [](const auto& item) { return item->selected; }));
}

int CDSListBox::GetSelItems(int max, int* indexes) const {
    int n = 0;
    for (int i = 0; i < GetCount() && n < max; ++i)
        if (m_items[i]->selected) indexes[n++] = i;
    return n;
}

int CDSListBox::GetItemRect(int index, RECT* rect) const {
    if (BadIndex(index)) return -1;
    *rect = RECT{0, 0, 0, 0};
    CRect client;
    GetClientRect(&client);
    const int row = index - m_nTopIndex;
    if (row >= 0 && row <= client.Height() / kItemHeight)
        *rect = RECT{3 - m_nHorzPos, row * kItemHeight + 1, client.Width() - m_nHorzPos + 3,
                     row * kItemHeight + 24};
    return 0;
}

int CDSListBox::SetTopIndex(int index) {
    if (BadIndex(index)) return -1;
    if (index != m_nTopIndex) {
        m_nTopIndex = index;
        RepaintNow();
        m_vertBar.SetScrollPos(m_nTopIndex, TRUE);
    }
    return 0;
}

int CDSListBox::SetCurSel(int index) {
    if (index != -1 && BadIndex(index)) return -1;
    m_nCurSel = m_nCaret = index;
    RepaintNow();
    return index;
}

const char* CDSListBox::GetText(int index) const {
    return BadIndex(index) ? nullptr : m_items[index]->text.c_str();
}

bool CDSListBox::IsSelected(int index) const {
    if (BadIndex(index)) return false;
    return m_bMultiSel ? m_items[index]->selected : index == m_nCurSel;
}

int CDSListBox::RowAt(CPoint point, bool forClick) const {
    const int rows = std::min(VisibleCount(), GetCount() - m_nTopIndex);
    for (int row = 0; row < rows; ++row) {
        RECT r;
        GetItemRect(m_nTopIndex + row, &r);
        if (forClick) r.top += 2;
        if (point.x >= r.left && point.x < r.right && point.y >= r.top && point.y < r.bottom)
            return m_nTopIndex + row;
    }
    return -1;
}

void CDSListBox::NotifyParent(WORD code) {
    if (HWND parent = ::GetParent(m_hWnd))
        ::SendMessage(parent, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), code),
                      reinterpret_cast<LPARAM>(m_hWnd));
}

bool CDSListBox::DrawClient(CDSBufferDC& buffer, int w, int h) {
    std::uint32_t border = skin::SkinColour("MAINFRAME_BORDER", 0xFF8A9AAA);
    buffer.FillRect(RECT{0, 0, w, h}, border);
    buffer.FillRect(RECT{1, 1, w - 1, h - 1}, 0xFFFFFFFF);
    std::uint32_t text = skin::SkinColour("LISTBOX_TEXT_NOR", 0xFF000000);
    buffer.SelectFont(GetSkinFont());
    buffer.m_clrText = text;
    buffer.m_clrBk = 0xFFFFFFFF;
    buffer.m_nBkMode = 1;
    const int bandRight = w - (m_vertBar.m_hWnd && m_vertBar.IsWindowVisible() ? 18 : 1);
    const int count = VisibleCount();
    for (int n = 0; n < count && m_nTopIndex + n < GetCount(); ++n) {
        const int index = m_nTopIndex + n;
        const Item& item = *m_items[index];
        RECT r;
        GetItemRect(index, &r);
        if (r.top >= h) break;
        if (item.text == kRecentFonts || item.text == kAllFonts) {
            DrawListBoxKey(
                buffer,
                item.text == kRecentFonts ? "LISTBOX_FREQ_FONT_BACK" : "LISTBOX_ALL_FONT_BACK", 1,
                r.top, bandRight, r.top + item.height);
            continue;
        }
        const bool selected = m_bMultiSel ? item.selected : index == m_nCurSel;
        const char* back = selected              ? "TOOLBARVIEW_ITEM_BACK_SEL"
                           : index == m_nHotItem ? "TOOLBARVIEW_ITEM_BACK_OVER"
                                                 : nullptr;
        if (back != nullptr)
            DrawListBoxKey(buffer, back, 1, r.top, bandRight, r.top + ImageHeight(back));
        RECT t{r.left + 5, r.top, w, r.bottom};
        buffer.DrawText(item.text.c_str(), static_cast<int>(item.text.size()), &t,
                        DT_VCENTER | DT_SINGLELINE, FALSE);
    }
    return true;
}

void CDSListBox::OnLButtonDown(UINT, CPoint) {
    SetFocus();
    if (::GetCapture() != m_hWnd) ::SetCapture(m_hWnd);
    m_bPressed = 1;
    RepaintNow();
    Default();
}

void CDSListBox::OnLButtonUp(UINT, CPoint point) {
    if (::GetCapture() == m_hWnd) ::ReleaseCapture();
    m_bPressed = 0;
    const int hit = RowAt(point, true);
    HWND self = m_hWnd;
    if (hit >= 0 && !IsCaption(*m_items[hit])) {
        if (m_bMultiSel)
            m_items[hit]->selected = !m_items[hit]->selected;
        else
            m_nCurSel = m_nCaret = hit;
        RepaintNow();
        NotifyParent(LBN_SELCHANGE);
        // The parent may have destroyed the list in its handler.
        if (!::IsWindow(self) || CWnd::FromHandlePermanent(self) != this) return;
    }
    RepaintNow();
    m_bTracking = 0;
    Default();
}

void CDSListBox::OnLButtonDblClk(UINT, CPoint) {
    HWND self = m_hWnd;
    NotifyParent(LBN_DBLCLK);
    if (!::IsWindow(self) || CWnd::FromHandlePermanent(self) != this) return;
    Default();
}

void CDSListBox::OnMouseMove(UINT, CPoint point) {
    int hot = RowAt(point, false);
    if (hot >= 0 && IsCaption(*m_items[hot])) hot = -1;
    if (hot != m_nHotItem) {
        m_nHotItem = hot;
        RepaintNow();
    }
    if (!m_bTracking) {
        TRACKMOUSEEVENT track{sizeof(TRACKMOUSEEVENT), TME_LEAVE | TME_HOVER, m_hWnd, 1};
        if (TrackMouseEvent(&track)) m_bTracking = 1;
    }
}

LRESULT CDSListBox::OnMouseHover(WPARAM, LPARAM) { return 0; }

void CDSListBox::OnMouseLeave() {
    m_bTracking = 0;
    m_nHotItem = -1;
    RepaintNow();
}

BOOL CDSListBox::OnMouseWheel(UINT, short delta, CPoint) {
    int top = m_nTopIndex + (delta < 0 ? 1 : delta > 0 ? -1 : 0);
    top = std::max(0, std::min(top, GetCount() - VisibleCount()));
    SetTopIndex(top);
    return TRUE;
}

LRESULT CDSListBox::OnVScroll(WPARAM wParam, LPARAM lParam) {
    if (reinterpret_cast<HWND>(lParam) == m_vertBar.m_hWnd) SetTopIndex(m_vertBar.m_nPos);
    return DefWindowProc(WM_VSCROLL, wParam, lParam);
}

LRESULT CDSListBox::OnHScroll(WPARAM wParam, LPARAM lParam) {
    if (reinterpret_cast<HWND>(lParam) == m_horzBar.m_hWnd) {
        // The bar's own field: the message word loses positions past 65,535 pixels.
        m_nHorzPos = m_horzBar.m_nPos;
        RepaintNow();
        m_horzBar.SetScrollPos(m_nHorzPos, TRUE);
    }
    return DefWindowProc(WM_HSCROLL, wParam, lParam);
}

void CDSListBox::OnKeyDown(UINT key, UINT repeat, UINT flags) {
    if (key < VK_PRIOR || key > VK_DOWN || m_items.empty()) {
        CWnd::OnKeyDown(key, repeat, flags);
        return;
    }
    const int page = PageCount();
    const int s = m_nCurSel;
    int next = s;
    switch (key) {
        case VK_PRIOR:
            next = s - page;
            break;
        case VK_NEXT:
            next = s + page;
            break;
        case VK_END:
            next = GetCount() - 1;
            break;
        case VK_HOME:
            next = 0;
            break;
        case VK_LEFT:
        case VK_UP:
            next = s - 1;
            break;
        default:
            next = s + 1;
            break;
    }
    next = std::clamp(next, 0, GetCount() - 1);
    if (next < m_nTopIndex)
        SetTopIndex(next);
    else if (next - m_nTopIndex > page)
        SetTopIndex(next - page);
    if (next != m_nCurSel) {
        m_nCurSel = m_nCaret = next;
        HWND self = m_hWnd;
        NotifyParent(LBN_SELCHANGE);
        if (!::IsWindow(self) || CWnd::FromHandlePermanent(self) != this) return;
    }
    RepaintNow();
}

LRESULT CDSListBox::AdoptProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return skin::AdoptWindow<CDSListBox>(hwnd, message, wParam, lParam);
}
