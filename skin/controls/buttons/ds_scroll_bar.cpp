/*
 * Runs a skinned scroll bar in either direction, keeping range, page and position itself and
 * turning them into rectangles for two arrows, the thumb and the track on both sides of it. Each
 * change of a value recalculates these rectangles, and a repaint follows only if the visible
 * result differs from what was last drawn. Presses, held-button timers and thumb drags all go
 * through SetScrollPos and then tell the parent with WM_VSCROLL or WM_HSCROLL. The parent may
 * destroy the bar while handling such a message, so the result of a notification decides whether
 * members may still be used.
 */
#include "skin/controls/ds_scroll_bar.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "platform/common_controls.h"
#include "skin/controls/ds_window_classes.h"
#include "skin/render/ds_buffer_dc.h"
#include "skin/render/skin_image_draw.h"

IMPLEMENT_DYNAMIC(CDSScrollBar, CDSControl)

BEGIN_MESSAGE_MAP(CDSScrollBar, CDSControl)
ON_WM_PAINT()
ON_WM_LBUTTONDOWN()
ON_WM_TIMER()
ON_WM_MOUSEMOVE()
ON_MESSAGE(WM_MOUSEHOVER, OnMouseHover)
ON_WM_MOUSELEAVE()
ON_WM_LBUTTONUP()
END_MESSAGE_MAP()

namespace {

// Image indexes: 0 back, 3-6 thumb, 7-10 first arrow, 11-14 second arrow, 15-18 grip (normal,
// hover, pressed, disabled). The vertical bar has no disabled up arrow: its pressed look serves.
const char* const kVerticalKeys[19] = {"SCROLLBAR_V_BACK_NOR",
                                       "SCROLLBAR_V_BACK_OVER",
                                       "SCROLLBAR_V_BACK_DOWN",
                                       "SCROLLBAR_V_THUMB_NOR",
                                       "SCROLLBAR_V_THUMB_OVER",
                                       "SCROLLBAR_V_THUMB_DOWN",
                                       "SCROLLBAR_V_THUMB_DIS",
                                       "SCROLLBAR_UP_NOR",
                                       "SCROLLBAR_UP_OVER",
                                       "SCROLLBAR_UP_DOWN",
                                       "SCROLLBAR_UP_DOWN",
                                       "SCROLLBAR_DOWN_NOR",
                                       "SCROLLBAR_DOWN_OVER",
                                       "SCROLLBAR_DOWN_DOWN",
                                       "SCROLLBAR_DOWN_DIS",
                                       "SCROLLBAR_V_THUMB_CENTER_NOR",
                                       "SCROLLBAR_V_THUMB_CENTER_OVER",
                                       "SCROLLBAR_V_THUMB_CENTER_DOWN",
                                       "SCROLLBAR_V_THUMB_CENTER_DIS"};
// Must keep the same order and length as the vertical table, because drawing uses the same indexes
// for both directions.
const char* const kHorizontalKeys[19] = {"SCROLLBAR_H_BACK_NOR",
                                         "SCROLLBAR_H_BACK_OVER",
                                         "SCROLLBAR_H_BACK_DOWN",
                                         "SCROLLBAR_H_THUMB_NOR",
                                         "SCROLLBAR_H_THUMB_OVER",
                                         "SCROLLBAR_H_THUMB_DOWN",
                                         "SCROLLBAR_H_THUMB_DIS",
                                         "SCROLLBAR_LEFT_NOR",
                                         "SCROLLBAR_LEFT_OVER",
                                         "SCROLLBAR_LEFT_DOWN",
                                         "SCROLLBAR_LEFT_DIS",
                                         "SCROLLBAR_RIGHT_NOR",
                                         "SCROLLBAR_RIGHT_OVER",
                                         "SCROLLBAR_RIGHT_DOWN",
                                         "SCROLLBAR_RIGHT_DIS",
                                         "SCROLLBAR_H_THUMB_CENTER_NOR",
                                         "SCROLLBAR_H_THUMB_CENTER_OVER",
                                         "SCROLLBAR_H_THUMB_CENTER_DOWN",
                                         "SCROLLBAR_H_THUMB_CENTER_DIS"};

// Hit-test orders: a press tries the arrows first, hovering walks the bar from end to end.
const int kPressOrder[5] = {CDSScrollBar::kFirstArrow, CDSScrollBar::kSecondArrow,
                            CDSScrollBar::kThumb, CDSScrollBar::kTrackBefore,
                            CDSScrollBar::kTrackAfter};
const int kHoverOrder[5] = {CDSScrollBar::kFirstArrow, CDSScrollBar::kTrackBefore,
                            CDSScrollBar::kThumb, CDSScrollBar::kTrackAfter,
                            CDSScrollBar::kSecondArrow};

// Right and bottom edges are outside, so of two parts that share an edge only one contains a point
// on it.
bool PtIn(const RECT& r, CPoint p) {
    return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}

}  // namespace

CDSScrollBar::~CDSScrollBar() = default;

// Without a window the bar counts as horizontal.
bool CDSScrollBar::Vertical() const { return m_hWnd && (GetStyle() & SBS_VERT); }

BOOL CDSScrollBar::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    m_bCreatedByCreate = 1;
    return CWnd::Create(skin::kClassDSScrollBar, "", style, rect, parent, id);
}

BOOL CDSScrollBar::PreCreateWindow(CREATESTRUCT& cs) {
    return CWnd::PreCreateWindow(cs) && UseSkinClass(cs, skin::kClassDSScrollBar);
}

int CDSScrollBar::AttachControl(CWnd* source, int ownerValue) {
    if (!CanTakeOver(source)) return 0;
    return CDSControl::AttachControl(source, ownerValue);
}

void CDSScrollBar::AdaptStyles() {
    if (m_hWnd == nullptr) return;
    // The standard bar's own procedure is no longer the window's, but it still holds the values.
    if (m_pfnOriginal != nullptr && m_pfnOriginal != &::DefWindowProc) {
        // Asked through the old procedure directly, because a message sent to the window would now
        // arrive at this class. If the call fails, the values held so far stay.
        SCROLLINFO info{sizeof(SCROLLINFO), SIF_ALL, 0, 0, 0, 0, 0};
        if (::CallWindowProc(m_pfnOriginal, m_hWnd, SBM_GETSCROLLINFO, 0,
                             reinterpret_cast<LPARAM>(&info)))
            SetScrollInfo(info, FALSE);
    }
    // Quick repeated presses must all arrive as WM_LBUTTONDOWN, as each one is a step; a
    // double-click message has no handler in this class's message map.
    SetClassLongPtr(m_hWnd, GCL_STYLE,
                    static_cast<LONG_PTR>(GetClassLongPtr(m_hWnd, GCL_STYLE) & ~CS_DBLCLKS));
    DWORD style = GetStyle();
    // Of the low 12 style bits only direction and alignment survive. kTransparentStyle is put back
    // separately, so that it outlasts the removal of the private styles.
    DWORD low = style & (SBS_VERT | SBS_LEFTALIGN | SBS_RIGHTALIGN);
    ::SetWindowLongPtr(m_hWnd, GWL_STYLE,
                       static_cast<LONG_PTR>((style & ~0xFFFu & ~kPrivateStyles) |
                                             (style & kTransparentStyle) | low));
}

int CDSScrollBar::InitControl() {
    // The images come first, since the length of the arrows is read from image 7.
    SetImageKeys(Vertical() ? kVerticalKeys : kHorizontalKeys, 19, FALSE);
    OnImagesChanged();
    m_bInitialised = 1;
    return 1;
}

void CDSScrollBar::OnImagesChanged() {
    if (m_hWnd == nullptr) return;
    CRect client;
    GetClientRect(&client);
    const DWORD style = GetStyle();
    // If both alignment bits are set, the left one wins and the bar stays where it is.
    const bool farAligned = (style & SBS_RIGHTALIGN) && !(style & SBS_LEFTALIGN);
    if (Vertical() && client.Width() != kThickness) {
        // Aligned to the right: the strip moves to the old right edge, measured from the
        // parent's left, as the owners lay their bars out from there.
        UINT flags = SWP_NOZORDER | SWP_NOACTIVATE | (farAligned ? 0 : SWP_NOMOVE);
        POINT origin = {client.Width() - kThickness, 0};
        if (farAligned) {
            CRect window;
            GetWindowRect(&window);
            POINT top{window.left, window.top};
            if (HWND parent = ::GetParent(m_hWnd)) ::ScreenToClient(parent, &top);
            origin.y = top.y;
        }
        SetWindowPos(nullptr, origin.x, origin.y, kThickness, client.Height(), flags);
    } else if (!Vertical() && client.Height() != kThickness) {
        UINT flags = SWP_NOZORDER | SWP_NOACTIVATE | (farAligned ? 0 : SWP_NOMOVE);
        POINT origin = {0, client.Height() - kThickness};
        if (farAligned) {
            CRect window;
            GetWindowRect(&window);
            POINT left{window.left, window.top};
            if (HWND parent = ::GetParent(m_hWnd)) ::ScreenToClient(parent, &left);
            origin.x = left.x;
        }
        SetWindowPos(nullptr, origin.x, origin.y, client.Width(), kThickness, flags);
    }
    // Only now does the client rectangle have its final size, from which the parts are measured.
    RecalcParts();
}

// Takes over just the fields named in fMask. Range and page are stored before the position,
// because SetScrollPos limits the position by them: moving to 500 together with a new range of 0
// to 1000 would otherwise be cut off at the old maximum.
int CDSScrollBar::SetScrollInfo(const SCROLLINFO& info, BOOL redraw) {
    if (info.fMask & SIF_RANGE) {
        m_nMin = info.nMin;
        m_nMax = info.nMax;
    }
    if (info.fMask & SIF_PAGE) m_nPage = static_cast<int>(info.nPage);
    if (info.fMask & SIF_POS) {
        SetScrollPos(info.nPos, FALSE);
        RecalcThumb();
    }
    if (info.fMask & SIF_TRACKPOS) m_nTrackPos = info.nTrackPos;
    RecalcParts();
    if (redraw) RepaintIfChanged();
    return 1;
}

int CDSScrollBar::SetScrollPos(int position, BOOL redraw) {
    long long pos = std::max<long long>(position, m_nMin);
    // The last position leaves a full page in view: a range of 0 to 100 with a page of 10 ends at
    // 90. The subtraction is done in 64 bits, as an extreme range could overflow an int.
    pos = std::min<long long>(pos, static_cast<long long>(m_nMax) - m_nPage);
    m_nPos = static_cast<int>(pos);
    RecalcParts();
    if (redraw) RepaintIfChanged();
    // The caller gets back the position asked for; the limited one is in m_nPos.
    return position;
}

// The track keeps 2 pixels away from the arrow, as it does at the other end in TrackEnd. Both read
// the arrow rectangles, which must therefore be up to date.
int CDSScrollBar::TrackStart() const {
    return (Vertical() ? m_rcPart[kFirstArrow].bottom : m_rcPart[kFirstArrow].right) + 2;
}

int CDSScrollBar::TrackEnd() const {
    return (Vertical() ? m_rcPart[kSecondArrow].top : m_rcPart[kSecondArrow].left) - 2;
}

// The thumb takes the share of the track that the page has of the range: range 100, page 10 and a
// track of 200 pixels give 20. The ratio is held at 1 or more, so a page larger than the range, or
// a page of 0, fills the track. kMinThumb is the lower limit, even on a track shorter than that.
int CDSScrollBar::ThumbLength() const {
    const long long range = static_cast<long long>(m_nMax) - m_nMin;
    float ratio = m_nPage != 0 ? static_cast<float>(range) / static_cast<float>(m_nPage) : 1.0f;
    if (ratio < 1.0f) ratio = 1.0f;
    const int length = TrackEnd() - TrackStart();
    return std::max(static_cast<int>(static_cast<float>(length) / ratio), kMinThumb);
}

// Places the arrows first and the thumb last, since the track is whatever the arrows leave over.
// It has to run after any change of size, images, range, page or position.
void CDSScrollBar::RecalcParts() {
    if (m_hWnd == nullptr) return;
    CRect client;
    GetClientRect(&client);
    const int w = client.Width(), h = client.Height();
    skin::DSSkinImage* arrow = GetImageCount() > 7 ? GetImageAlt(7) : nullptr;
    if (Vertical()) {
        // A bar too short for full arrows is split between them in the middle: 16 wide and 30
        // high, they take 2 to 15 and 15 to 28.
        if (h / 2 < w) {
            m_rcPart[kFirstArrow] = RECT{2, 2, w - 2, h / 2};
            m_rcPart[kSecondArrow] = RECT{2, h / 2, w - 2, h - 2};
        } else {
            // An arrow image 17 high gives the first arrow 2 to 19 and the second one the same
            // distance from the far end. Until the image is there, the arrows have no length.
            const int a = (arrow ? arrow->height : 0) + 2;
            m_rcPart[kFirstArrow] = RECT{2, 2, w - 2, a};
            m_rcPart[kSecondArrow] = RECT{2, h - a, w - 2, h - 2};
        }
    } else {
        if (w / 2 < h) {
            m_rcPart[kFirstArrow] = RECT{2, 2, w / 2, h - 2};
            m_rcPart[kSecondArrow] = RECT{w / 2, 2, w - 2, h - 2};
        } else {
            const int a = (arrow ? arrow->width : 0) + 2;
            m_rcPart[kFirstArrow] = RECT{2, 2, a, h - 2};
            m_rcPart[kSecondArrow] = RECT{w - a, 2, w - 2, h - 2};
        }
    }
    RecalcThumb();
}

void CDSScrollBar::RecalcThumb() {
    if (m_hWnd == nullptr) return;
    CRect client;
    GetClientRect(&client);
    const int w = client.Width(), h = client.Height();
    const int start = TrackStart(), end = TrackEnd();
    const int thumb = ThumbLength();
    const long long range = static_cast<long long>(m_nMax) - m_nMin;
    int thumbStart = start;
    // If the page equals the range there is nowhere to scroll: the thumb stays at the start, and
    // the division by a zero span is avoided.
    if (range != m_nPage) {
        // Placed by the distance from the minimum: a range that does not start at 0 still puts
        // the thumb at the track's start for the first position.
        const double span = static_cast<double>(static_cast<unsigned>(range - m_nPage));
        // Range 0 to 100, page 10, position 45, track 20 to 220 and thumb 20 give 45 / 90 * 180 =
        // 90, so the thumb starts at 110.
        const double offset = static_cast<double>(static_cast<long long>(m_nPos) - m_nMin) / span *
                              (end - thumb - start);
        thumbStart = start + static_cast<int>(offset);
    }
    if (Vertical()) {
        m_rcPart[kThumb] = RECT{2, thumbStart, w - 2, thumbStart + thumb};
        m_rcPart[kTrackBefore] = RECT{2, start, w - 2, thumbStart};
        m_rcPart[kTrackAfter] = RECT{2, thumbStart + thumb, w - 2, end};
        // The grip is centred along the thumb: in one 40 pixels long it starts 15 pixels in. It
        // has a fixed size, 9 x 10 here and 10 x 9 in a horizontal bar.
        const int left = (w - 13) / 2 + 2, top = thumbStart + (thumb - 10) / 2;
        m_rcGrip = RECT{left, top, left + 9, top + 10};
    } else {
        m_rcPart[kThumb] = RECT{thumbStart, 2, thumbStart + thumb, h - 2};
        m_rcPart[kTrackBefore] = RECT{m_rcPart[kFirstArrow].right, 2, thumbStart + 2, h - 2};
        m_rcPart[kTrackAfter] = RECT{thumbStart + thumb, 2, end, h - 2};
        const int left = thumbStart + (thumb - 10) / 2, top = (h - 13) / 2 + 2;
        m_rcGrip = RECT{left, top, left + 10, top + 9};
    }
}

// The first part in the given order that contains the point wins, so the order matters where
// rectangles overlap, as the horizontal bar's leading track does with the thumb by 2 pixels. Gives
// -1 for a point in no part, such as the 2 pixel border.
int CDSScrollBar::PartAt(CPoint point, const int* order) const {
    for (int i = 0; i < 5; ++i)
        if (PtIn(m_rcPart[order[i]], point)) return order[i];
    return -1;
}

// Tells the parent and reports whether this object still owns its window. After false the object
// may be gone, and the caller must return without touching a member.
bool CDSScrollBar::Notify(int code) {
    HWND self = m_hWnd;
    HWND parent = ::GetParent(self);
    if (parent)
        ::SendMessage(parent, Vertical() ? WM_VSCROLL : WM_HSCROLL,
                      MAKEWPARAM(code, static_cast<WORD>(m_nPos)), reinterpret_cast<LPARAM>(self));
    // Works only with the local handle and the value of `this`, which stays valid even if the
    // object has been deleted.
    return ::IsWindow(self) && CWnd::FromHandlePermanent(self) == this;
}

// Moves by a line or a page and then notifies, so the parent is told the new position. The thumb,
// or -1 for no part, moves nothing, sends nothing and gives true.
bool CDSScrollBar::Step(int part) {
    switch (part) {
        case kFirstArrow:
            SetScrollPos(m_nPos - 1, TRUE);
            return Notify(SB_LINEUP);
        case kSecondArrow:
            SetScrollPos(m_nPos + 1, TRUE);
            return Notify(SB_LINEDOWN);
        case kTrackBefore:
            // Worked out in 64 bits and limited to the int range, since position and page together
            // could overflow; SetScrollPos then limits the result to the scroll range.
            SetScrollPos(static_cast<int>(std::max<long long>(
                             static_cast<long long>(m_nPos) - m_nPage, INT32_MIN)),
                         TRUE);
            return Notify(SB_PAGEUP);
        case kTrackAfter:
            SetScrollPos(static_cast<int>(std::min<long long>(
                             static_cast<long long>(m_nPos) + m_nPage, INT32_MAX)),
                         TRUE);
            return Notify(SB_PAGEDOWN);
        default:
            return true;
    }
}

void CDSScrollBar::StopTimers() {
    if (m_nDelayTimer) KillTimer(kDelayTimer);
    if (m_nRepeatTimer) KillTimer(kRepeatTimer);
    m_nDelayTimer = m_nRepeatTimer = 0;
}

bool CDSScrollBar::Look::operator==(const Look& other) const {
    // Compares raw bytes, which works because CurrentLook starts from a zeroed Look and fills it
    // with plain numbers. A field that points to its data elsewhere would make equal looks differ.
    return std::memcmp(this, &other, sizeof(Look)) == 0;
}

CDSScrollBar::Look CDSScrollBar::CurrentLook() const {
    Look look{};
    std::memcpy(look.parts, m_rcPart, sizeof(look.parts));
    look.grip = m_rcGrip;
    std::memcpy(look.states, m_nPartState, sizeof(look.states));
    CRect client;
    if (m_hWnd != nullptr) GetClientRect(&client);
    look.width = client.Width();
    look.height = client.Height();
    return look;
}

void CDSScrollBar::RepaintIfChanged() {
    if (m_hWnd == nullptr || !IsWindowVisible()) return;
    // On a long range a step can move the thumb by less than a pixel; the look is then the same
    // and nothing is drawn. Before the first paint there is nothing to compare with, so the bar is
    // drawn in any case.
    if (m_bPainted && CurrentLook() == m_painted) return;
    RepaintNow();
}

bool CDSScrollBar::DrawClient(CDSBufferDC& buffer, int w, int h) {
    // With an incomplete image set nothing is drawn and no look is recorded, so the next change
    // tries again.
    if (GetImageCount() < 19) return false;
    // Recorded from the same rectangles and states that are drawn below, so that RepaintIfChanged
    // compares with what is really on the screen.
    m_painted = CurrentLook();
    m_bPainted = true;
    skin::DrawSkinImage(&buffer, GetImage(0), GetImageAlt(0), 0, 0, w, h);
    auto lookOf = [](int state, int base) {
        return state == 1 ? base + 1 : state == 2 ? base + 2 : state == 3 ? base + 3 : base;
    };
    const int first = lookOf(m_nPartState[kFirstArrow], 7);
    const int second = lookOf(m_nPartState[kSecondArrow], 11);
    const int thumb = lookOf(m_nPartState[kThumb], 3);
    // The grip has no state of its own and follows the thumb.
    const int grip = lookOf(m_nPartState[kThumb], 15);
    const RECT& a = m_rcPart[kFirstArrow];
    skin::DrawSkinImage(&buffer, GetImage(first), GetImageAlt(first), a.left, a.top, a.right,
                        a.bottom);
    const RECT& b = m_rcPart[kSecondArrow];
    skin::DrawSkinImage(&buffer, GetImage(second), GetImageAlt(second), b.left, b.top, b.right,
                        b.bottom);
    const RECT& t = m_rcPart[kThumb];
    skin::DrawSkinImage(&buffer, GetImage(thumb), GetImageAlt(thumb), t.left, t.top, t.right,
                        t.bottom);
    // Drawn after the thumb, because it lies on top of it.
    skin::DrawSkinImage(&buffer, GetImage(grip), GetImageAlt(grip), m_rcGrip.left, m_rcGrip.top,
                        m_rcGrip.right, m_rcGrip.bottom);
    return true;
}

void CDSScrollBar::OnLButtonDown(UINT, CPoint point) {
    // The capture keeps a drag going when the cursor leaves the narrow bar, and brings the release
    // here to stop the timers.
    if (::GetCapture() != m_hWnd) ::SetCapture(m_hWnd);
    const int part = PartAt(point, kPressOrder);
    if (part < 0) return;
    m_nPartState[part] = 2;
    if (part == kThumb) {
        m_bDragging = 1;
        // Each move is worked out from this point and position and not from the previous move, so
        // rounding errors do not add up during a drag.
        m_ptDragStart = point;
        m_nDragStartPos = m_nPos;
        RecalcThumb();
        RepaintNow();
        return;
    }
    // The first step comes with the press itself. If the parent destroyed the bar in response, no
    // timer may be started and no member used.
    if (!Step(part)) return;
    StopTimers();
    // A held button waits 500 ms before it repeats, so a short click makes a single step.
    m_nDelayTimer = SetTimer(kDelayTimer, 500);
}

void CDSScrollBar::OnTimer(UINT_PTR id) {
    if (id == kDelayTimer) {
        // The delay timer serves once: it starts the repeat at 50 ms, about 20 steps a second, and
        // is then removed.
        m_nRepeatTimer = SetTimer(kRepeatTimer, 50);
        KillTimer(kDelayTimer);
        m_nDelayTimer = 0;
        return;
    }
    if (id != kRepeatTimer) {
        Default();
        return;
    }
    if (m_nHoverPart == kTrackBefore || m_nHoverPart == kTrackAfter) {
        // Paging stops once the thumb has come under the cursor.
        POINT cursor;
        ::GetCursorPos(&cursor);
        ::ScreenToClient(m_hWnd, &cursor);
        if (PtIn(m_rcPart[kThumb], cursor)) return;
    }
    // Repeats for the part now under the cursor, which need not be the one pressed; off the bar's
    // parts this is -1 and nothing moves. The result can be ignored because no member is used
    // afterwards.
    Step(m_nHoverPart);
}

void CDSScrollBar::OnMouseMove(UINT, CPoint point) {
    if (m_bDragging) {
        // The pixels the thumb can travel. With a track of 200, a thumb of 20, range 100 and page
        // 10, 180 pixels stand for 90 positions, so dragging 30 pixels moves by 15.
        const int free = (TrackEnd() - TrackStart()) - ThumbLength();
        const int moved = Vertical() ? point.y - m_ptDragStart.y : point.x - m_ptDragStart.x;
        // A thumb filling the whole track has nowhere to go: the position stays.
        long long pos = m_nDragStartPos;
        if (free > 0)
            pos += static_cast<long long>(
                static_cast<double>(static_cast<long long>(m_nMax) - m_nMin - m_nPage) / free *
                moved);
        // Brings the value into the int range before the cast; the limits of the scroll range are
        // applied by SetScrollPos.
        pos = std::clamp<long long>(pos, INT32_MIN, INT32_MAX);
        SetScrollPos(static_cast<int>(pos), TRUE);
        // Must stay the last action before the return, since the parent may destroy the bar here
        // and the result is not checked.
        Notify(SB_THUMBTRACK);
        return;
    }
    const int part = PartAt(point, kHoverOrder);
    if (part >= 0) {
        // Mouse moves come in great numbers, so the states change and the bar is repainted only
        // when the cursor enters another part.
        if (part != m_nHoverPart) {
            std::fill(std::begin(m_nPartState), std::end(m_nPartState), 0);
            m_nPartState[part] = 1;
            m_nHoverPart = part;
            RepaintNow();
        }
    } else {
        std::fill(std::begin(m_nPartState), std::end(m_nPartState), 0);
        if (m_nHoverPart >= 0) {
            m_nHoverPart = -1;
            RepaintNow();
        }
    }
    if (!m_bTrackingMouse) {
        TRACKMOUSEEVENT track{sizeof(TRACKMOUSEEVENT), TME_LEAVE | TME_HOVER, m_hWnd, 1};
        // The flag is set only if the request succeeded, so a failed one is repeated at the next
        // move. OnMouseLeave clears it, because the leave message ends the tracking.
        if (TrackMouseEvent(&track)) m_bTrackingMouse = 1;
    }
}

LRESULT CDSScrollBar::OnMouseHover(WPARAM, LPARAM) {
    // The cursor may have left the parts since tracking began, and -1 must not be used as an
    // index.
    if (m_nHoverPart >= 0) m_nPartState[m_nHoverPart] = 1;
    RepaintNow();
    return 0;
}

void CDSScrollBar::OnMouseLeave() {
    // Clears the looks but not m_bDragging, so a drag held by the capture goes on outside the bar.
    std::fill(std::begin(m_nPartState), std::end(m_nPartState), 0);
    m_nHoverPart = -1;
    m_bTrackingMouse = 0;
    RepaintNow();
}

void CDSScrollBar::OnLButtonUp(UINT, CPoint point) {
    if (::GetCapture() == m_hWnd) ::ReleaseCapture();
    // The part under the released cursor goes from the pressed to the hover look, and the others
    // back to normal.
    for (int i = 0; i < 5; ++i) m_nPartState[i] = PtIn(m_rcPart[i], point) ? 1 : 0;
    m_bDragging = 0;
    RepaintNow();
    StopTimers();
}

LRESULT CDSScrollBar::AdoptProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return skin::AdoptWindow<CDSScrollBar>(hwnd, message, wParam, lParam);
}
