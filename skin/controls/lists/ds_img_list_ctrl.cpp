#include "skin/controls/ds_img_list_ctrl.h"

#include <algorithm>
#include <cstring>
#include <numeric>

#include "platform/codepage.h"
#include "platform/common_controls.h"
#include "skin/controls/ds_window_classes.h"
#include "skin/host/skin_host.h"
#include "skin/render/ds_buffer_dc.h"
#include "skin/render/skin_image_draw.h"
#include "skin/resources/skin_colour.h"

IMPLEMENT_DYNAMIC(CDSImgListCtrl, CDSControl)

BEGIN_MESSAGE_MAP(CDSImgListCtrl, CDSControl)
ON_WM_CREATE()
ON_WM_SIZE()
ON_WM_PAINT()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONUP()
ON_WM_LBUTTONDBLCLK()
ON_WM_RBUTTONDOWN()
ON_WM_RBUTTONUP()
ON_WM_MOUSEMOVE()
ON_MESSAGE(WM_MOUSEHOVER, OnMouseHover)
ON_WM_MOUSELEAVE()
ON_WM_MOUSEWHEEL()
ON_WM_KEYDOWN()
ON_MESSAGE(WM_VSCROLL, OnVScroll)
END_MESSAGE_MAP()

namespace {

// The first `limit` bytes of a text at most, never ending inside a character.
std::string CutText(const char* text, std::size_t limit) {
    if (text == nullptr) return std::string();
    std::string_view view(text);
    // A text within the limit is kept whole (a character cut short by its end counts one byte).
    if (view.size() <= limit) return std::string(view);
    std::size_t used = 0;
    while (used < view.size()) {
        const std::size_t step = static_cast<std::size_t>(tarvex::ansi_char_length(view, used));
        if (used + step > limit) break;
        used += step;
    }
    return std::string(view.substr(0, used));
}

bool ShiftDown() { return (::GetKeyState(VK_SHIFT) & 0x8000) != 0; }
bool CtrlDown() { return (::GetKeyState(VK_CONTROL) & 0x8000) != 0; }

bool ImgListPtIn(const RECT& r, POINT p) {
    return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}

POSITION ToPosition(int n) {
    return reinterpret_cast<POSITION>(static_cast<std::uintptr_t>(static_cast<unsigned>(n)));
}

int FromPosition(POSITION p) { return static_cast<int>(reinterpret_cast<std::uintptr_t>(p)); }

}  // namespace

CDSImgListCtrl::~CDSImgListCtrl() {
    m_items.clear();
    if (m_vertBar.m_hWnd != nullptr) m_vertBar.DestroyWindow();
    if (m_pToolTip && m_pToolTip->m_hWnd != nullptr) m_pToolTip->DestroyWindow();
}

BOOL CDSImgListCtrl::RegisterDSImgListCtrlClass() {
    return skin::EnsureDSWindowClass(skin::kClassDSImgListCtrl) ? TRUE : FALSE;
}

LRESULT CDSImgListCtrl::AdoptProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return skin::AdoptWindow<CDSImgListCtrl>(hwnd, message, wParam, lParam);
}

BOOL CDSImgListCtrl::PreCreateWindow(CREATESTRUCT& cs) {
    return CWnd::PreCreateWindow(cs) && UseSkinClass(cs, skin::kClassDSImgListCtrl);
}

int CDSImgListCtrl::InitControl() {
    m_bInitialised = 1;
    return 1;
}

BOOL CDSImgListCtrl::PreTranslateMessage(MSG* message) {
    if (m_pToolTip && m_pToolTip->m_hWnd != nullptr && message != nullptr)
        m_pToolTip->RelayEvent(message);
    return CDSControl::PreTranslateMessage(message);
}

void CDSImgListCtrl::InitToolTips() {
    EnableToolTips(TRUE);
    m_bToolTipsInit = 1;
    if (m_pToolTip) return;
    m_pToolTip = std::make_unique<CToolTipCtrl>();
    if (!m_pToolTip->Create(this)) {
        m_pToolTip.reset();
        return;
    }
    m_pToolTip->AddTool(this, LPSTR_TEXTCALLBACK);
}

int CDSImgListCtrl::OnCreate(LPCREATESTRUCT cs) {
    if (CWnd::OnCreate(cs) == -1) return -1;
    if (!m_bInitialised && !InitControl()) return -1;
    CRect client;
    GetClientRect(&client);
    // Laid over the client area: its right alignment makes it a strip at the right edge.
    m_vertBar.Create(WS_CHILD | SBS_VERT | SBS_RIGHTALIGN, client, this, kBarId);
    InitToolTips();
    return 0;
}

void CDSImgListCtrl::OnSize(UINT type, int cx, int cy) {
    CWnd::OnSize(type, cx, cy);
    OnImagesChanged();
    if (m_vertBar.m_hWnd != nullptr)
        m_vertBar.SetWindowPos(nullptr, 0, 0, cx, cy, SWP_NOZORDER | SWP_NOACTIVATE);
    Relayout();
}

// ---- Items ------------------------------------------------------------------------------------

int CDSImgListCtrl::AddItem(int value, const char* caption, const char* tip, const char* imageKey,
                            void* data) {
    auto item = std::make_unique<DSImgListItem>();
    item->nValue = value;
    item->strCaption = CutText(caption, kMaxText);
    item->strTip = CutText(tip, kMaxText);
    item->strImageKey = CutText(imageKey, kMaxText);
    item->pData = data;
    m_items.push_back(std::move(item));
    if (m_hWnd != nullptr && m_bLayoutOnAdd) {
        Relayout();
        if (m_bRedrawOnAdd) Redraw();
    }
    return 1;
}

BOOL CDSImgListCtrl::SetItem(int n, int value, const char* caption, const char* tip,
                             const char* imageKey, void* data) {
    if (BadIndex(n)) return FALSE;
    DSImgListItem& item = *m_items[static_cast<std::size_t>(n)];
    item.nValue = value;
    item.strCaption = CutText(caption, kMaxText);
    item.strTip = CutText(tip, kMaxText);
    item.strImageKey = CutText(imageKey, kMaxText);
    item.pData = data;
    Redraw();
    return TRUE;
}

void CDSImgListCtrl::SetItemFromRecord(int n, const DSImgListItem& item) {
    // Copies first: the record may be the item itself.
    const std::string caption = item.strCaption, tip = item.strTip, key = item.strImageKey;
    SetItem(n, item.nValue, caption.c_str(), tip.c_str(), key.c_str(), item.pData);
}

BOOL CDSImgListCtrl::SetItemImageKey(int n, const char* key) {
    if (BadIndex(n)) return FALSE;
    m_items[static_cast<std::size_t>(n)]->strImageKey = CutText(key, kMaxText);
    return TRUE;
}

std::string CDSImgListCtrl::GetItemImageKey(int n) const {
    return BadIndex(n) ? std::string() : m_items[static_cast<std::size_t>(n)]->strImageKey;
}

DSImgListItem* CDSImgListCtrl::GetItem(int n) {
    return BadIndex(n) ? nullptr : m_items[static_cast<std::size_t>(n)].get();
}

void* CDSImgListCtrl::GetItemData(int n) const {
    return BadIndex(n) ? nullptr : m_items[static_cast<std::size_t>(n)]->pData;
}

BOOL CDSImgListCtrl::DeleteItem(int n) {
    if (BadIndex(n)) return FALSE;
    m_items.erase(m_items.begin() + n);
    // The indexes the grid keeps stay on their items; a deleted one is forgotten.
    for (int* tracked : {&m_nCurrent, &m_nHover, &m_nPressed}) {
        if (*tracked == n)
            *tracked = -1;
        else if (*tracked > n)
            --*tracked;
    }
    Relayout();
    Redraw();
    return TRUE;
}

void CDSImgListCtrl::DeleteAllItems() {
    if (m_items.empty()) return;
    m_items.clear();
    m_nHover = m_nPressed = -1;
    SelectItem(-1);
    m_nCurrent = -1;
    if (m_hWnd != nullptr) {
        Relayout();
        Redraw();
    }
}

POSITION CDSImgListCtrl::GetFirstSelectedItemPosition() const {
    for (int i = 0; i < GetItemCount(); ++i)
        if (m_items[static_cast<std::size_t>(i)]->bSelected) return ToPosition(i + 1);
    return nullptr;
}

int CDSImgListCtrl::GetNextSelectedItem(POSITION& position) const {
    const int current = FromPosition(position) - 1;
    position = nullptr;
    for (int i = current + 1; i < GetItemCount(); ++i)
        if (m_items[static_cast<std::size_t>(i)]->bSelected) {
            position = ToPosition(i + 1);
            break;
        }
    return current;
}

void CDSImgListCtrl::SetToolTipText(const char* text) {
    const std::string whole = text ? text : "";
    m_strToolTip = whole.size() >= 1024 ? CutText(whole.c_str(), 1020) + "..." : whole;
    if (m_pToolTip && m_pToolTip->m_hWnd != nullptr)
        m_pToolTip->UpdateTipText(m_strToolTip.c_str(), this);
}

void CDSImgListCtrl::SortItems(int (*compare)(LPARAM, LPARAM)) {
    if (compare != nullptr && !m_items.empty()) {
        // The stable order a selection of first minima gives, for a consistent comparison.
        std::stable_sort(m_items.begin(), m_items.end(), [&](const auto& a, const auto& b) {
            return compare(reinterpret_cast<LPARAM>(a->pData), reinterpret_cast<LPARAM>(b->pData)) <
                   0;
        });
    }
    m_bRedrawOnAdd = 1;
    Redraw();
}

void CDSImgListCtrl::SortItemsWithParams(const void* order) {
    const std::size_t n = m_items.size();
    // Each item's place in the order record, looked up once.
    std::vector<int> places(n);
    bool placed = order != nullptr;
    for (std::size_t i = 0; i < n && placed; ++i) {
        const LPARAM data = reinterpret_cast<LPARAM>(m_items[i]->pData);
        places[i] = data != 0 ? skin::Host().OrderPosition(data, order) : -1;
        placed = places[i] >= 0;
    }
    std::vector<std::size_t> sequence(n);
    std::iota(sequence.begin(), sequence.end(), std::size_t{0});
    if (placed) {
        std::stable_sort(sequence.begin(), sequence.end(),
                         [&](std::size_t a, std::size_t b) { return places[a] < places[b]; });
    } else {
        // An item without a place compares as 0 with everything: the selection of first minima,
        // step by step, gives the order that leaves.
        std::vector<std::size_t> remaining = sequence;
        sequence.clear();
        while (!remaining.empty()) {
            std::size_t best = 0;
            for (std::size_t k = 1; k < remaining.size(); ++k)
                if (skin::CompareByOrder(reinterpret_cast<LPARAM>(m_items[remaining[k]]->pData),
                                         reinterpret_cast<LPARAM>(m_items[remaining[best]]->pData),
                                         order) < 0)
                    best = k;
            sequence.push_back(remaining[best]);
            remaining.erase(remaining.begin() + static_cast<std::ptrdiff_t>(best));
        }
    }
    std::vector<std::unique_ptr<DSImgListItem>> sorted;
    sorted.reserve(n);
    for (std::size_t index : sequence) sorted.push_back(std::move(m_items[index]));
    m_items = std::move(sorted);
    m_bRedrawOnAdd = 1;
    Redraw();
}

// ---- Selection --------------------------------------------------------------------------------

BOOL CDSImgListCtrl::SelectItem(int n) {
    if (n >= GetItemCount() || n < -1) return FALSE;
    if (n == -1) {
        for (auto& item : m_items) item->bSelected = 0;
    } else if (m_nCurrent != -1) {
        DSImgListItem* current = GetItem(m_nCurrent);
        DSImgListItem* next = GetItem(n);
        if (current == nullptr || next == nullptr) return FALSE;
        current->bSelected = 0;
        next->bSelected = 1;
    }
    m_nCurrent = n;
    if (m_hWnd != nullptr) Redraw();
    return TRUE;
}

void CDSImgListCtrl::ClickSelect(int n) {
    const bool shift = ShiftDown(), ctrl = CtrlDown();
    if (!shift && !ctrl) {
        for (int i = 0; i < GetItemCount(); ++i) {
            DSImgListItem& item = *m_items[static_cast<std::size_t>(i)];
            item.bSelected = i == n ? !item.bSelected : 0;
        }
    } else if (BadIndex(n)) {
        return;
    } else if (shift && !ctrl) {
        if (BadIndex(m_nCurrent)) {
            m_items[static_cast<std::size_t>(n)]->bSelected = 1;
        } else if (n != m_nCurrent) {
            const int from = std::min(n, m_nCurrent), to = std::max(n, m_nCurrent);
            for (int i = 0; i < GetItemCount(); ++i)
                m_items[static_cast<std::size_t>(i)]->bSelected = i >= from && i <= to;
        }
    } else {
        DSImgListItem& item = *m_items[static_cast<std::size_t>(n)];
        item.bSelected = !item.bSelected;
    }
}

// ---- Layout -----------------------------------------------------------------------------------

BOOL CDSImgListCtrl::GetItemRect(int n, RECT& rect) const {
    if (BadIndex(n) || m_nColumns <= 0) return FALSE;
    const int c = m_nColumns;
    rect.left = (n % c) * (m_nCellWidth + kGap) + kGap;
    rect.right = rect.left + m_nCellWidth;
    rect.top = (n / c) * (m_nCellHeight + kGap) + kGap + m_nOffset;
    rect.bottom = rect.top + m_nCellHeight;
    return TRUE;
}

void CDSImgListCtrl::Relayout() {
    if (m_hWnd == nullptr) return;
    CRect client;
    GetClientRect(&client);
    int barWidth = 0;
    if (m_vertBar.m_hWnd != nullptr && m_vertBar.IsWindowVisible()) {
        CRect bar;
        m_vertBar.GetWindowRect(&bar);
        barWidth = bar.Width();
    }
    m_nColumns = std::max(1, (client.Width() - barWidth - kGap) / (m_nCellWidth + kGap));
    m_nRows = (GetItemCount() - 1) / m_nColumns + 1;
    if (m_vertBar.m_hWnd == nullptr) return;
    const int total = TotalHeight();
    if (total > client.Height()) {
        if (m_nOffset > 0) m_nOffset = 0;
        SCROLLINFO info{sizeof(SCROLLINFO),
                        SIF_RANGE | SIF_PAGE | SIF_POS,
                        0,
                        total,
                        static_cast<UINT>(client.Height()),
                        -m_nOffset,
                        0};
        m_vertBar.SetScrollInfo(info, TRUE);
        m_vertBar.ShowWindow(SW_SHOW);
    } else {
        m_vertBar.ShowWindow(SW_HIDE);
        m_nOffset = 0;
    }
}

void CDSImgListCtrl::ClampOffset() {
    CRect client;
    GetClientRect(&client);
    if (client.Height() - m_nOffset > TotalHeight()) m_nOffset = client.Height() - TotalHeight();
    if (m_nOffset > 0) m_nOffset = 0;
}

// ---- Painting ---------------------------------------------------------------------------------

void CDSImgListCtrl::Redraw() {
    if (m_hWnd == nullptr) return;
    CClientDC dc(this);
    Paint(&dc);
}

void CDSImgListCtrl::OnPaint() {
    // A grid taken over from a dialog saw no WM_CREATE: its tips start here.
    if (!m_bToolTipsInit && (GetStyle() & kToolTipStyle)) InitToolTips();
    CPaintDC dc(this);
    Paint(&dc);
}

void CDSImgListCtrl::Paint(CDC* dc) {
    CRect client;
    GetClientRect(&client);
    const int w = client.Width(), h = client.Height();
    if (dc == nullptr) return;
    const bool painted = m_buffer.Paint(dc->GetSafeHdc(), w, h, [&](CDSBufferDC& buffer, int, int) {
        buffer.FillRect(RECT{0, 0, w, h}, m_clrBack);
        HFONT oldFont = buffer.SelectFont(skin::GetSkinFontHandle("FONT_COMMOM"));
        std::uint32_t text = skin::SkinColour(skin::kMenuTextColour);
        buffer.m_clrText = text;
        buffer.m_clrBk = m_clrBack;
        buffer.m_nBkMode = 1;
        // Only the rows that reach into the client area.
        const int rowStep = m_nCellHeight + kGap;
        const int firstRow = std::max(0, (-m_nOffset - kGap - m_nCellHeight) / rowStep);
        for (int n = firstRow * m_nColumns; n < GetItemCount(); ++n) {
            RECT r;
            GetItemRect(n, r);
            if (r.top >= h) break;
            if (r.bottom <= 0) continue;
            const DSImgListItem& item = *m_items[static_cast<std::size_t>(n)];
            const char* look = item.bSelected  ? m_pszSelectedKey
                               : n == m_nHover ? m_pszHoverKey
                                               : nullptr;
            if (look != nullptr) {
                std::uint32_t* pixels = nullptr;
                skin::DSSkinImage* info = nullptr;
                skin::GetSkinImage(look, &pixels, &info);
                skin::DrawSkinImage(&buffer, pixels, info, r.left, r.top, r.right, r.bottom);
            }
            RECT area = r;
            if (m_bImageInset) area = RECT{r.left + 2, r.top + 2, r.right - 2, r.bottom - 35};
            if (!item.strImageKey.empty()) {
                std::uint32_t* pixels = nullptr;
                skin::DSSkinImage* info = nullptr;
                skin::GetSkinImage(item.strImageKey.c_str(), &pixels, &info);
                if (info != nullptr) {
                    const int x = area.left + (area.right - area.left - info->width) / 2;
                    const int y = area.top + (area.bottom - area.top - info->height) / 2;
                    skin::DrawSkinImage(&buffer, pixels, info, x, y, x + info->width,
                                        y + info->height);
                }
            }
            if (!item.strCaption.empty()) {
                RECT t{r.left + 2, r.top + 56, r.right - 2, r.bottom - 7};
                buffer.DrawText(item.strCaption.c_str(), static_cast<int>(item.strCaption.size()),
                                &t, DT_CENTER | DT_WORDBREAK | DT_EDITCONTROL, FALSE);
            }
        }
        buffer.SelectFont(oldFont);
    });
    if (painted && m_bDragging) {
        RECT drag{
            std::min(m_ptDragStart.x, m_ptDragEnd.x), std::min(m_ptDragStart.y, m_ptDragEnd.y),
            std::max(m_ptDragStart.x, m_ptDragEnd.x), std::max(m_ptDragStart.y, m_ptDragEnd.y)};
        dc->DrawFocusRect(&drag);
    }
}

// ---- Notifications ----------------------------------------------------------------------------

bool CDSImgListCtrl::Alive(HWND self) const {
    return self != nullptr && ::IsWindow(self) && CWnd::FromHandlePermanent(self) == this;
}

bool CDSImgListCtrl::Notify(UINT code, CPoint clientPoint) {
    if (m_hWnd == nullptr) return false;
    HWND target = ::GetWindow(m_hWnd, GW_OWNER);
    if (target == nullptr) target = ::GetParent(m_hWnd);
    if (target == nullptr) return true;
    NMDSIMGLIST record{};
    record.hdr.hwndFrom = m_hWnd;
    record.hdr.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID());
    record.hdr.code = code;
    record.nCurrent = m_nCurrent;
    record.nHover = m_nHover;
    POINT screen = clientPoint;
    ::ClientToScreen(m_hWnd, &screen);
    record.pt = screen;
    HWND self = m_hWnd;
    ::SendMessage(target, WM_NOTIFY, record.hdr.idFrom, reinterpret_cast<LPARAM>(&record));
    return Alive(self);
}

// ---- Mouse ------------------------------------------------------------------------------------

int CDSImgListCtrl::ItemAt(CPoint point) const {
    CRect client;
    GetClientRect(&client);
    for (int n = 0; n < GetItemCount(); ++n) {
        RECT r;
        GetItemRect(n, r);
        if (r.bottom <= 0 || r.top >= client.Height()) continue;  // not visible
        if (ImgListPtIn(r, point)) return n;
    }
    return -1;
}

void CDSImgListCtrl::OnLButtonDown(UINT, CPoint point) {
    HWND self = m_hWnd;
    SetFocus();
    if (!Alive(self)) return;
    m_bMouseDown = 1;
    m_ptDragStart = m_ptDragEnd = point;
    ::SetCapture(m_hWnd);
    const int hit = ItemAt(point);
    if (hit >= 0) {
        m_nPressed = hit;
        m_bPressed = 1;
        ClickSelect(hit);
        m_nCurrent = hit;
    } else {
        ClickSelect(-1);
        m_nCurrent = -1;
    }
    Redraw();
    Default();
}

void CDSImgListCtrl::OnMouseMove(UINT, CPoint point) {
    if (m_bMouseDown) {
        m_bDragging = 1;
        m_ptDragEnd = point;
        if (::GetCapture() != m_hWnd) ::SetCapture(m_hWnd);
        Redraw();
        RECT pressed;
        if (m_nPressed >= 0 && GetItemRect(m_nPressed, pressed) && !ImgListPtIn(pressed, point)) {
            m_nPressed = -1;
            if (!Notify(kNotifyClick, point)) return;
        }
        return;
    }
    const int hover = ItemAt(point);
    if (hover != m_nHover) {
        m_nHover = hover;
        Redraw();
        HWND self = m_hWnd;
        if (!Notify(kNotifyHover, point) || !Alive(self)) return;
        TRACKMOUSEEVENT track{sizeof(TRACKMOUSEEVENT), TME_HOVER | TME_LEAVE, m_hWnd,
                              HOVER_DEFAULT};
        if (TrackMouseEvent(&track)) m_bTracking = 1;
    }
}

void CDSImgListCtrl::OnLButtonUp(UINT, CPoint point) {
    if (::GetCapture() == m_hWnd) ::ReleaseCapture();
    m_bMouseDown = 0;
    if (m_bDragging) {
        const RECT drag{
            std::min(m_ptDragStart.x, m_ptDragEnd.x), std::min(m_ptDragStart.y, m_ptDragEnd.y),
            std::max(m_ptDragStart.x, m_ptDragEnd.x), std::max(m_ptDragStart.y, m_ptDragEnd.y)};
        std::vector<int> touched;
        for (int n = 0; n < GetItemCount(); ++n) {
            RECT r, both;
            GetItemRect(n, r);
            if (::IntersectRect(&both, &r, &drag)) touched.push_back(n);
        }
        if (touched.size() > 1) {
            int selectedBefore = 0;
            for (const auto& item : m_items) selectedBefore += item->bSelected ? 1 : 0;
            for (int n : touched) {
                DSImgListItem& item = *m_items[static_cast<std::size_t>(n)];
                item.bSelected = item.bSelected && selectedBefore > 1 ? 0 : 1;
            }
            m_nCurrent = touched.front();
        }
        m_bDragging = 0;
        Redraw();
    } else if (m_nPressed >= 0) {
        const int pressed = m_nPressed;
        m_nPressed = -1;
        RECT r;
        if (GetItemRect(pressed, r) && ImgListPtIn(r, point)) {
            if (!ShiftDown() && !CtrlDown()) SelectItem(pressed);
            if (!Notify(kNotifyClick, point)) return;
        }
    } else if (ItemAt(point) < 0) {
        SelectItem(-1);
        if (!Notify(kNotifyClick, point)) return;
    }
    m_bPressed = 0;
    Default();
}

void CDSImgListCtrl::OnLButtonDblClk(UINT, CPoint point) {
    if (!Notify(kNotifyOpen, point)) return;
    Redraw();
    Default();
}

void CDSImgListCtrl::OnRButtonDown(UINT, CPoint point) {
    HWND self = m_hWnd;
    SetFocus();
    if (!Alive(self)) return;
    const int hit = ItemAt(point);
    if (hit >= 0) {
        if (!m_items[static_cast<std::size_t>(hit)]->bSelected) {
            for (auto& item : m_items) item->bSelected = 0;
            m_items[static_cast<std::size_t>(hit)]->bSelected = 1;
            SelectItem(hit);
        }
    } else {
        SelectItem(-1);
    }
    if (!Notify(kNotifyClick, point)) return;
    Redraw();
    Default();
}

void CDSImgListCtrl::OnRButtonUp(UINT, CPoint point) {
    const int hit = ItemAt(point);
    if (hit >= 0) m_nCurrent = hit;
    if (!Notify(kNotifyRightUp, point)) return;
    Default();
}

void CDSImgListCtrl::OnMouseLeave() {
    m_nPressed = -1;
    m_nHover = -1;
    Redraw();
    HWND self = m_hWnd;
    if (!Notify(kNotifyHover, CPoint(0, 0)) || !Alive(self)) return;
    m_bTracking = 0;
}

LRESULT CDSImgListCtrl::OnMouseHover(WPARAM, LPARAM lParam) {
    if (!(GetStyle() & kToolTipStyle)) return 0;
    const CPoint point(lParam);
    const int hit = ItemAt(point);
    if (hit < 0) {
        SetToolTipText("");
        Notify(kNotifyNoTipItem, point);
        return 0;
    }
    // A copy of the tip: the owner may delete the item in its handler.
    const std::string tip = m_items[static_cast<std::size_t>(hit)]->strTip;
    SetToolTipText(tip.c_str());
    if (m_pToolTip && m_pToolTip->m_hWnd != nullptr) {
        m_pToolTip->ModifyStyle(0, TTS_ALWAYSTIP);
        m_pToolTip->SetMaxTipWidth(500);
    }
    Notify(kNotifyTip, point);
    return 0;
}

BOOL CDSImgListCtrl::OnMouseWheel(UINT, short delta, CPoint) {
    m_nOffset += kWheelStep * (delta / 120);
    ClampOffset();
    m_vertBar.SetScrollPos(-m_nOffset, TRUE);
    Redraw();
    return static_cast<BOOL>(Default());
}

// ---- Keys and scrolling -----------------------------------------------------------------------

void CDSImgListCtrl::OnKeyDown(UINT key, UINT repeat, UINT flags) {
    const int c = m_nCurrent, last = GetItemCount() - 1;
    int next;
    switch (key) {
        case VK_RETURN:
            if (c >= 0) Notify(kNotifyOpen, CPoint(0, 0));
            return;
        case VK_HOME:
            next = 0;
            break;
        case VK_END:
            next = last;
            break;
        case VK_LEFT:
        case VK_UP:
            next = c - 1;
            break;
        case VK_RIGHT:
        case VK_DOWN:
            next = c + 1;
            break;
        default:
            CWnd::OnKeyDown(key, repeat, flags);
            return;
    }
    if (last >= 0) SelectItem(std::clamp(next, 0, last));
}

LRESULT CDSImgListCtrl::OnVScroll(WPARAM wParam, LPARAM lParam) {
    if (reinterpret_cast<HWND>(lParam) == m_vertBar.m_hWnd) {
        CRect client;
        GetClientRect(&client);
        switch (LOWORD(wParam)) {
            case SB_LINEUP:
                m_nOffset += m_nCellHeight + kGap;
                break;
            case SB_LINEDOWN:
                m_nOffset -= m_nCellHeight + kGap;
                break;
            case SB_PAGEUP:
                m_nOffset += client.Height();
                break;
            case SB_PAGEDOWN:
                m_nOffset -= client.Height();
                break;
            case SB_THUMBPOSITION:
            case SB_THUMBTRACK:
                // The bar's own position: the message word loses positions past 65,535.
                m_nOffset = -m_vertBar.m_nPos;
                break;
            default:
                break;
        }
        ClampOffset();
        m_vertBar.SetScrollPos(-m_nOffset, TRUE);
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    }
    return DefWindowProc(WM_VSCROLL, wParam, lParam);
}
