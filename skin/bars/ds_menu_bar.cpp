/*
 * Draws a row of menu captions and opens a pop-up for each, by mouse or by keyboard. The menu
 * model holds the open and hot marks; handlers change the marks and then repaint, and DrawBar
 * turns them into images. TrackItemMenu opens pop-ups for both input paths. In keyboard mode a
 * message hook on the thread rewrites key messages and sends them to the bar, while
 * OpenKeyboardMenu loops from pop-up to pop-up as Left and Right ask for a neighbour. One bar per
 * thread can own that hook.
 */
#include "skin/bars/ds_menu_bar.h"

#include <cstring>
#include <string>

#include "foundation/containers/ptr_array.h"
#include "platform/dc.h"
#include "platform/messages.h"
#include "platform/win_app.h"
#include "platform/window.h"
#include "skin/controls/ds_menu_item.h"
#include "skin/host/skin_host.h"
#include "skin/render/ds_buffer_dc.h"
#include "skin/render/skin_image_draw.h"
#include "skin/resources/skin_colour.h"
#include "skin/resources/skin_store.h"

using namespace skin::bars;

IMPLEMENT_DYNAMIC(CDSMenuBar, CDSControlBar)

BEGIN_MESSAGE_MAP(CDSMenuBar, CDSControlBar)
ON_WM_PAINT()
ON_WM_ERASEBKGND()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONUP()
ON_WM_MOUSEMOVE()
ON_WM_MOUSELEAVE()
ON_MESSAGE(WM_MOUSEHOVER, OnMouseHover)
ON_WM_KILLFOCUS()
ON_MESSAGE(kMenuChosen, OnMenuChosen)
ON_MESSAGE(CDSMenuBar::kKeyboardModeKey, OnKeyboardModeKey)
ON_WM_DESTROY()
END_MESSAGE_MAP()

namespace {

// Right and bottom edges are outside, so an empty rectangle contains no point. GetItemRect relies
// on this for indexes it does not know.
bool MenuBarContains(const CRect& r, POINT p) {
    return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}

void DrawImage(CDSBufferDC& buffer, const char* key, const CRect& r) {
    std::uint32_t* pixels = nullptr;
    skin::DSSkinImage* info = nullptr;
    // A missing image draws nothing and leaves what is already in the buffer.
    if (!skin::GetSkinImage(key, &pixels, &info)) return;
    skin::DrawSkinImage(&buffer, pixels, info, r.left, r.top, r.right, r.bottom);
}

constexpr UINT kMenuBarVkF10 = VK_F1 + 9;

// The bar in keyboard mode on this thread: the message hook has no other way to find it.
thread_local CDSMenuBar* t_keyboardMenuBar = nullptr;
thread_local HHOOK t_keyboardMenuHook = nullptr;  // its hook, to pass messages on with

// Covers client and non-client presses, double clicks included; releases and moves do not count.
bool IsButtonPress(UINT message) {
    switch (message) {
        case WM_LBUTTONDOWN:
        case WM_RBUTTONDOWN:
        case WM_MBUTTONDOWN:
        case WM_LBUTTONDBLCLK:
        case WM_RBUTTONDBLCLK:
        case WM_MBUTTONDBLCLK:
        case WM_NCLBUTTONDOWN:
        case WM_NCRBUTTONDOWN:
        case WM_NCMBUTTONDOWN:
        case WM_NCLBUTTONDBLCLK:
        case WM_NCRBUTTONDBLCLK:
        case WM_NCMBUTTONDBLCLK:
            return true;
        default:
            return false;
    }
}

// The entry `step` places from `from` along a bar of `count` entries, wrapping at the ends.
int WrappedEntry(int from, int step, int count) {
    // The remainder of a negative number is negative in C++, hence the second step: from 0 by -1
    // with 5 entries gives (-1 + 5) % 5 = 4. An empty bar gives -1.
    return count > 0 ? ((from + step) % count + count) % count : -1;
}

}  // namespace

CDSMenuBar::CDSMenuBar() = default;

CDSMenuBar::~CDSMenuBar() {
    // The hook finds the bar through a thread-local pointer, which must not outlive the bar.
    UnhookKeyboard();
    if (m_pPopup) m_pPopup->DestroyMenuWindow();
}

BOOL CDSMenuBar::Create(CWnd* pParentWnd, DSMenuItem* pMenuModel, const RECT&, DWORD dwStyle,
                        DWORD dwSizingStyle) {
    // The rectangle is the frame's business: the dock bar places the bar.
    if (!CDSControlBar::Create("", pParentWnd, 0, dwStyle, dwSizingStyle)) return FALSE;
    // The bar keeps this pointer and others to the items below it, and writes marks into them, so
    // the model has to stay alive as long as the bar uses it. Until this line the count is 0 and
    // the handlers have nothing to act on.
    m_pMenuModel = pMenuModel;
    m_nPressedItem = -1;
    return TRUE;
}

CSize CDSMenuBar::CalcFixedLayout(BOOL bStretch, BOOL bHorz) {
    CSize size = CDSControlBar::CalcFixedLayout(bStretch, bHorz);
    // The height is the same in both orientations, whatever the base class worked out.
    size.cy = kHeight;
    return size;
}

void CDSMenuBar::OnUpdateCmdUI(CFrameWnd*, BOOL) {}

int CDSMenuBar::GetItemCount() const {
    return m_pMenuModel != nullptr ? vorn::PtrArrayGetCount(m_pMenuModel->pSubItems) : 0;
}

DSMenuItem* CDSMenuBar::GetItem(int nIndex) const {
    if (nIndex < 0 || nIndex >= GetItemCount()) return nullptr;
    return static_cast<DSMenuItem*>(vorn::PtrArrayGet(m_pMenuModel->pSubItems, nIndex));
}

// Measures the captions anew on each call, with the font DrawBar uses; a different font in one of
// them would put the hit areas beside the drawn text.
CRect CDSMenuBar::GetItemRect(int nIndex) {
    CRect client;
    if (m_hWnd != nullptr) GetClientRect(&client);
    if (m_pMenuModel == nullptr || nIndex < 0 || nIndex >= GetItemCount())
        return CRect(client.left, 0, client.left, 0);
    HDC dc = ::GetWindowDC(m_hWnd);
    HGDIOBJ oldFont = ::SelectObject(dc, skin::GetSkinFontHandle("FONT_COMMOM"));
    int start = 20;
    CRect result;
    for (int i = 0; i <= nIndex; ++i) {
        const DSMenuItem* item = GetItem(i);
        const char* caption = item != nullptr ? item->szCaption : "";
        SIZE size{0, 0};
        ::GetTextExtentPoint32(dc, caption, static_cast<int>(std::strlen(caption)), &size);
        // A first caption 40 pixels wide gets 20..65 and the next entry starts at 70, which leaves
        // a gap of 5 pixels that belongs to no entry.
        if (i == nIndex) result = CRect(start, 2, start + size.cx + 5, 25);
        start += size.cx + 10;
    }
    ::SelectObject(dc, oldFont);
    ::ReleaseDC(m_hWnd, dc);
    return result;
}

// Returns -1 for the gaps between entries as well as for the space around them.
int CDSMenuBar::ItemAt(CPoint point) {
    const int count = GetItemCount();
    for (int i = 0; i < count; ++i)
        if (MenuBarContains(GetItemRect(i), point)) return i;
    return -1;
}

void CDSMenuBar::ClearMarks(int mark) {
    // Only the bits in `mark` are removed; the other state bits of the items stay.
    for (int i = 0; i < GetItemCount(); ++i)
        if (DSMenuItem* item = GetItem(i)) item->nState &= ~mark;
}

void CDSMenuBar::RepaintNow() {
    if (m_hWnd == nullptr || !IsWindowVisible()) return;
    m_pixels.RepaintNow(m_hWnd,
                        [this](CDSBufferDC& buffer, int w, int h) { DrawBar(buffer, w, h); });
}

void CDSMenuBar::DoPaint(CDC* pDC) { Paint(pDC); }

void CDSMenuBar::OnPaint() {
    m_pixels.PaintWindow(m_hWnd,
                         [this](CDSBufferDC& buffer, int w, int h) { DrawBar(buffer, w, h); });
}

BOOL CDSMenuBar::OnEraseBkgnd(CDC*) { return TRUE; }

void CDSMenuBar::Paint(CDC* pDC) {
    if (pDC == nullptr) return;
    m_pixels.PaintClient(m_hWnd, pDC->GetSafeHdc(),
                         [this](CDSBufferDC& buffer, int w, int h) { DrawBar(buffer, w, h); });
}

void CDSMenuBar::DrawBar(CDSBufferDC& buffer, int width, int height) {
    const CRect client(0, 0, width, height);
    const std::uint32_t back = skin::SkinColour(skin::kFrameBackColour);
    const std::uint32_t text = skin::SkinColour(skin::kMenuTextColour);
    buffer.FillRect(client, back);
    buffer.m_clrBk = back;
    HFONT oldFont = buffer.SelectFont(skin::GetSkinFontHandle("FONT_COMMOM"));
    buffer.m_clrText = text;
    DrawImage(buffer, "MENUBAR_BACK", client);
    const int count = GetItemCount();
    for (int i = 0; i < count; ++i) {
        const DSMenuItem* item = GetItem(i);
        if (item == nullptr) continue;
        const CRect r = GetItemRect(i);
        // An open entry is drawn as open even when it also carries the hot mark.
        if (item->nState & kOpenMark)
            DrawImage(buffer, "MENUBAR_MENU_DOWN", r);
        else if (item->nState & kHotMark)
            DrawImage(buffer, "MENUBAR_MENU_OVER", r);
        RECT t = r;
        buffer.DrawText(item->szCaption, static_cast<int>(std::strlen(item->szCaption)), &t,
                        DT_CENTER | DT_VCENTER | DT_SINGLELINE, FALSE);
    }
    buffer.SelectFont(oldFont);
}

// Releases the pop-up object in every case, but destroys its window only when the cursor is
// outside it and HasMenuWindow says no.
void CDSMenuBar::DropPopup() {
    if (!m_pPopup) return;
    HWND window = m_pPopup->GetPopupWindow();
    if (window != nullptr && ::IsWindow(window)) {
        POINT cursor;
        ::GetCursorPos(&cursor);
        RECT r{};
        ::GetWindowRect(window, &r);
        const bool over = MenuBarContains(CRect(r), cursor);
        if (!over && !m_pPopup->HasMenuWindow()) m_pPopup->DestroyMenuWindow();
    }
    m_pPopup.reset();
}

void CDSMenuBar::TrackItemMenu(int nIndex, int nCount) {
    if (nIndex < 0 || nIndex >= nCount) return;
    DSMenuItem* item = GetItem(nIndex);
    // Makes repeated calls for the open entry harmless, which OnMouseMove depends on: it calls
    // here on every move while a menu is up. The caller must clear m_pOpenItem before the same
    // entry can be opened again.
    if (item == nullptr || item == m_pOpenItem) return;
    if (m_pPopup) {
        m_pPopup->DestroyMenuWindow();
        m_pPopup.reset();
    }
    // The item shows open while its pop-up is up: a pop-up's loop returns only once it closed.
    ClearMarks(kOpenMark | kHotMark);
    item->nState |= kOpenMark;
    m_pOpenItem = item;
    m_pHotItem = nullptr;
    RepaintNow();
    m_pPopup.reset(skin::Host().CreateMenuBarPopup());
    if (m_pPopup) {
        if (m_pPopup->Create()) {
            m_pPopup->SetMenuItem(item);
            m_pPopup->SetMenuBarMode(true);
            const CRect r = GetItemRect(nIndex);
            // The entry's lower left corner in screen coordinates, so the pop-up hangs below its
            // caption.
            POINT corner{r.left, r.bottom};
            ClientToScreen(&corner);
            m_pPopup->TrackPopupMenu(kMenuBarTrackFlags, corner.x, corner.y, this);
        } else {
            m_pPopup.reset();
        }
    }
}

void CDSMenuBar::CloseMenus() {
    ClearMarks(kOpenMark | kHotMark);
    m_pOpenItem = nullptr;
    m_pHotItem = nullptr;
    DropPopup();
    RepaintNow();
    if (::GetCapture() == m_hWnd) ::ReleaseCapture();
}

// ---- Keyboard mode -----------------------------------------------------------------------

void CDSMenuBar::SetAccessKeys(const char* keys) { m_strAccessKeys = keys != nullptr ? keys : ""; }

// With index -1 no item is found and the call just clears the highlight. It does not repaint; the
// callers do.
void CDSMenuBar::MarkKeyboardItem() {
    ClearMarks(kHotMark);
    m_pHotItem = GetItem(m_nKeyboardItem);
    if (m_pHotItem != nullptr) m_pHotItem->nState |= kHotMark;
}

void CDSMenuBar::HookKeyboard() {
    // Lets both EnterKeyboardMode and OpenKeyboardMenu ask for the hook without installing it
    // twice. Another bar in the mode has to leave first, since the thread-local slots hold one bar
    // and one hook.
    if (t_keyboardMenuBar == this) return;
    if (t_keyboardMenuBar != nullptr) t_keyboardMenuBar->LeaveKeyboardMode();
    t_keyboardMenuBar = this;
    t_keyboardMenuHook = ::SetWindowsHookEx(WH_GETMESSAGE, &CDSMenuBar::KeyboardHook, nullptr,
                                            ::GetCurrentThreadId());
}

void CDSMenuBar::UnhookKeyboard() {
    // Another bar's hook is left alone, so this can be called at any time, in the mode or not.
    if (t_keyboardMenuBar != this) return;
    if (t_keyboardMenuHook != nullptr) ::UnhookWindowsHookEx(t_keyboardMenuHook);
    t_keyboardMenuHook = nullptr;
    t_keyboardMenuBar = nullptr;
}

void CDSMenuBar::EnterKeyboardMode() {
    if (m_hWnd == nullptr || !IsWindowVisible() || GetItemCount() == 0) return;
    // An open menu would otherwise keep its mark and pop-up beside the new highlight.
    if (m_pOpenItem != nullptr) CloseMenus();
    m_nKeyboardItem = 0;
    HookKeyboard();
    MarkKeyboardItem();
    RepaintNow();
}

void CDSMenuBar::LeaveKeyboardMode() {
    UnhookKeyboard();
    // Outside the mode there is nothing to clear, and the repaint is spared.
    if (m_nKeyboardItem < 0) return;
    m_nKeyboardItem = -1;
    ClearMarks(kHotMark);
    m_pHotItem = nullptr;
    RepaintNow();
}

// Receives the key presses that OnKeyboardMessage has turned into kKeyboardModeKey, with the
// virtual key still in wParam.
LRESULT CDSMenuBar::OnKeyboardModeKey(WPARAM wParam, LPARAM) {
    const int count = GetItemCount();
    if (!IsKeyboardMode()) return 0;
    // The model may have lost its entries since the mode began.
    if (count == 0) {
        LeaveKeyboardMode();
        return 0;
    }
    const auto key = static_cast<UINT>(wParam);
    switch (key) {
        case VK_LEFT:
        case VK_RIGHT:
            m_nKeyboardItem = WrappedEntry(m_nKeyboardItem, key == VK_RIGHT ? 1 : -1, count);
            MarkKeyboardItem();
            RepaintNow();
            break;
        case VK_DOWN:
        case VK_UP:
        case VK_RETURN:
            OpenKeyboardMenu(m_nKeyboardItem);
            break;
        case VK_ESCAPE:
        case VK_MENU:
        case kMenuBarVkF10:
            LeaveKeyboardMode();
            break;
        default: {
            // A menu's access letter opens it; any other key goes nowhere.
            const std::size_t at = key >= 'A' && key <= 'Z'
                                       ? m_strAccessKeys.find(static_cast<char>(key))
                                       : std::string::npos;
            // The position of a letter is the index of its entry: with the keys "FEH", H opens
            // entry 2, provided the bar has at least three entries. Letter key codes are upper
            // case, so the string must be too, and of a repeated letter only the first counts.
            if (at != std::string::npos && static_cast<int>(at) < count)
                OpenKeyboardMenu(static_cast<int>(at));
            break;
        }
    }
    return 0;
}

void CDSMenuBar::OpenKeyboardMenu(int nIndex) {
    const int count = GetItemCount();
    if (m_hWnd == nullptr || nIndex < 0 || nIndex >= count) return;
    // A command run from the menu can destroy the bar, so after each nested loop this copy of the
    // handle is tested before any member is touched.
    const HWND self = m_hWnd;
    // Needed here as well because a menu can be opened without EnterKeyboardMode, and Left and
    // Right reach the bar only through the hook.
    HookKeyboard();
    bool closed = false;
    for (int next = nIndex; next >= 0;) {
        m_nKeyboardItem = next;
        // OnKeyboardMessage fills these two while the pop-up is up, so they start fresh for each
        // one. Right past the edge of entry 4 of 5 sets m_nSwitchTo to 0, and the next round opens
        // entry 0.
        m_nSwitchTo = -1;
        m_nLastMenuKey = 0;
        m_bKeyboardPopup = true;
        TrackItemMenu(next, count);  // a pop-up with a loop of its own returns once it closed
        if (!::IsWindow(self)) return;
        // A pop-up that returned while it shows runs in this loop until it goes.
        const bool gone = RunPopupLoop();
        if (!::IsWindow(self)) return;
        m_bKeyboardPopup = false;
        // A pop-up that closed posted its closed notice: taken here, it cannot close the next.
        MSG notice;
        closed = gone;
        while (::PeekMessage(&notice, self, kMenuChosen, kMenuChosen, PM_REMOVE)) closed = true;
        if (closed) {
            // Without this reset TrackItemMenu would take the entry for still open and refuse to
            // show it again.
            ClearMarks(kOpenMark);
            m_pOpenItem = nullptr;
            DropPopup();
        }
        next = closed ? m_nSwitchTo : -1;
    }
    // Escape closes the pop-up but keeps the bar in keyboard mode; a chosen command, a click or a
    // quitting program ends the mode.
    if (closed && m_nLastMenuKey == VK_ESCAPE) {
        MarkKeyboardItem();  // back to the highlighted entry
        RepaintNow();
    } else {
        LeaveKeyboardMode();
    }
}

bool CDSMenuBar::RunPopupLoop() {
    const HWND self = m_hWnd;
    // Looks at m_pPopup afresh on each call, because a dispatched message may have released it.
    auto shows = [this] {
        HWND window = m_pPopup ? m_pPopup->GetPopupWindow() : nullptr;
        return window != nullptr && ::IsWindow(window) && ::IsWindowVisible(window);
    };
    if (!shows()) return false;  // nothing to wait for: its closed notice tells
    MSG msg;
    for (;;) {
        if (!shows()) return true;
        if (!::GetMessage(&msg, nullptr, 0, 0)) {
            ::PostQuitMessage(static_cast<int>(msg.wParam));  // the program's loop ends as asked
            // The caller finds no closed notice and no entry to switch to, so it ends its own loop
            // too.
            return false;
        }
        // Dispatching the notice would run OnMenuChosen and close the menus here. Posting it back
        // lets the caller remove it together with any others.
        if (msg.hwnd == self && msg.message == kMenuChosen) {
            // Left for the caller, which takes every closed notice of this pop-up.
            ::PostMessage(self, kMenuChosen, msg.wParam, msg.lParam);
            return true;
        }
        ::DispatchMessage(&msg);  // a menu takes keys, never characters: nothing translated
        // Must come before the loop calls shows() again, which reads members of the bar.
        if (!::IsWindow(self)) return false;
    }
}

LRESULT CDSMenuBar::KeyboardHook(int code, WPARAM removed, LPARAM lParam) {
    // The hooks installed before see the message as it came; the mode acts on it afterwards.
    CDSMenuBar* bar = t_keyboardMenuBar;
    const LRESULT result = ::CallNextHookEx(t_keyboardMenuHook, code, removed, lParam);
    // A message that is only peeked at comes by again later, so it is handled just when it is
    // removed. The last test covers an earlier hook that ended the mode or handed it to another
    // bar.
    if (code == HC_ACTION && removed == PM_REMOVE && bar != nullptr && bar == t_keyboardMenuBar)
        bar->OnKeyboardMessage(*reinterpret_cast<MSG*>(lParam));
    return result;
}

void CDSMenuBar::OnKeyboardMessage(MSG& msg) {
    const bool keyDown = msg.message == WM_KEYDOWN || msg.message == WM_SYSKEYDOWN;
    const bool keyOther = msg.message == WM_KEYUP || msg.message == WM_SYSKEYUP ||
                          msg.message == WM_CHAR || msg.message == WM_SYSCHAR;
    if (IsButtonPress(msg.message)) {
        // Forgets an earlier Escape, so that a menu closed by a click is not taken for one closed
        // by Escape.
        m_nLastMenuKey = 0;
        // A press anywhere ends the mode; in a pop-up the pop-up's loop decides.
        if (!m_bKeyboardPopup) LeaveKeyboardMode();
        return;
    }
    if (m_bKeyboardPopup) {
        // The pop-up's loop has the keys: Left and Right past its edge go on to a neighbour.
        if (!keyDown) return;
        const auto key = static_cast<UINT>(msg.wParam);
        m_nLastMenuKey = key;
        // The first request for a neighbour wins; further arrow keys are ignored until the next
        // pop-up is up.
        if ((key != VK_LEFT && key != VK_RIGHT) || !m_pPopup || m_nSwitchTo >= 0) return;
        if (!m_pPopup->KeyLeavesMenu(key == VK_RIGHT)) return;
        // Set before the window is destroyed, because OpenKeyboardMenu reads it as soon as the
        // pop-up's loop returns.
        m_nSwitchTo = WrappedEntry(m_nKeyboardItem, key == VK_RIGHT ? 1 : -1, GetItemCount());
        msg.message = WM_NULL;  // the pop-up's loop gets nothing to handle, and ends
        m_pPopup->DestroyMenuWindow();
        return;
    }
    // The bar has the keyboard, whichever window has the focus and whichever loop runs.
    if (keyDown) {
        // The message is changed in place before the running loop dispatches it, so the bar gets
        // the key instead of the focused window. System keys take the same way, which is how Alt
        // and F10 arrive as keys that end the mode.
        msg.hwnd = m_hWnd;
        msg.message = kKeyboardModeKey;
        msg.lParam = 0;
    } else if (keyOther) {
        // Releases and characters are swallowed too, or the focused window would see half of a key
        // it never got pressed.
        msg.message = WM_NULL;
    }
}

// ---- Mouse --------------------------------------------------------------------------------

void CDSMenuBar::OnLButtonDown(UINT nFlags, CPoint point) {
    if (m_pMenuModel == nullptr) return;
    HWND self = m_hWnd;
    if (CWnd* parent = GetParent()) parent->SendMessage(kPressNotice, 0, 0);
    // The notice is sent, not posted, so the parent has already acted on it and may have destroyed
    // the bar.
    if (!::IsWindow(self)) return;
    m_bPressed = 0;
    const int count = GetItemCount();
    const int hit = ItemAt(point);
    if (hit >= 0) {
        m_nPressedItem = hit;
        m_nHoverIndex = -1;
        RepaintNow();
        TrackItemMenu(hit, count);
        m_bPressed = 1;
        if (hit == count - 1) {
            // Posted, so the main window handles the command after this handler has finished.
            if (CWnd* main = AfxGetMainWnd()) main->PostMessage(WM_COMMAND, kLastCaptionCommand, 0);
        }
    }
    RepaintNow();
    // The cursor is read again instead of using `point`: a pop-up may have run its own loop in
    // TrackItemMenu, and the mouse can be elsewhere by now.
    POINT cursor;
    ::GetCursorPos(&cursor);
    CRect window;
    GetWindowRect(&window);
    if (!MenuBarContains(window, cursor)) {
        // The press belongs to whatever lies under the cursor.
        if (::GetCapture() == m_hWnd) ::ReleaseCapture();
        HWND under = ::WindowFromPoint(cursor);
        if (under != nullptr && under != m_hWnd) {
            POINT local = cursor;
            ::ScreenToClient(under, &local);
            ::PostMessage(under, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(local.x, local.y));
        }
    }
    CDSControlBar::OnLButtonDown(nFlags, point);
}

// A release outside the bar closes everything. Over the last entry the open mark becomes a hot
// mark; over any other place in the bar an open pop-up stays up. With no entries the index is -1,
// whose rectangle is empty.
void CDSMenuBar::OnLButtonUp(UINT nFlags, CPoint point) {
    if (m_pMenuModel == nullptr) return;
    CRect client;
    GetClientRect(&client);
    if (!MenuBarContains(client, point)) {
        CloseMenus();
    } else if (m_pOpenItem != nullptr && MenuBarContains(GetItemRect(GetItemCount() - 1), point)) {
        m_pOpenItem->nState = (m_pOpenItem->nState & ~kOpenMark) | kHotMark;
        m_pHotItem = m_pOpenItem;
        m_pOpenItem = nullptr;
        RepaintNow();
    }
    // The call below goes to CWnd and passes over CDSControlBar, so an edge drag has to be ended
    // here.
    if (m_bTracking) StopTracking();
    CWnd::OnLButtonUp(nFlags, point);
}

void CDSMenuBar::OnMouseMove(UINT nFlags, CPoint point) {
    if (m_pMenuModel == nullptr) return;
    const int hit = ItemAt(point);
    if (hit >= 0) {
        if (m_pOpenItem != nullptr) {
            TrackItemMenu(hit, GetItemCount());  // moving along the bar switches pop-ups
        } else {
            ClearMarks(kHotMark);
            DSMenuItem* item = GetItem(hit);
            item->nState |= kHotMark;
            m_pHotItem = item;
            m_nHoverIndex = hit;
            if (IsKeyboardMode()) m_nKeyboardItem = hit;  // the highlight follows the mouse
        }
    } else {
        // Between entries the highlight stays as it is; OnMouseLeave removes it.
        m_nHoverIndex = -1;
    }
    RepaintNow();
    // Windows reports a leave once per request, so the flag stays set until OnMouseLeave clears it
    // and the next move asks again.
    if (!m_bMouseTracking) {
        TRACKMOUSEEVENT track{sizeof(TRACKMOUSEEVENT), TME_HOVER | TME_LEAVE, m_hWnd, 1};
        m_bMouseTracking = ::TrackMouseEvent(&track) ? 1 : 0;
    }
    if (m_bTracking) {
        // Sizing works in screen coordinates, while the message gives client ones.
        CPoint screen = point;
        ClientToScreen(&screen);
        OnTrackUpdateSize(screen);
    }
    CWnd::OnMouseMove(nFlags, point);
}

void CDSMenuBar::OnMouseLeave() {
    ClearMarks(kHotMark);
    m_pHotItem = nullptr;
    // The mouse may have moved the highlight; in keyboard mode it has to stay visible on the
    // current entry.
    if (IsKeyboardMode()) MarkKeyboardItem();
    RepaintNow();
    m_bMouseTracking = 0;
}

LRESULT CDSMenuBar::OnMouseHover(WPARAM, LPARAM) { return 0; }

void CDSMenuBar::OnDestroy() {
    // Done while the window still exists, since the hook redirects keys to its handle.
    UnhookKeyboard();
    m_nKeyboardItem = -1;
    CDSControlBar::OnDestroy();
}

void CDSMenuBar::OnKillFocus(CWnd* pNewWnd) {
    // Ends the mode without LeaveKeyboardMode, so marks, pop-up and highlight go together and one
    // repaint at the end shows it.
    UnhookKeyboard();
    m_nKeyboardItem = -1;
    ClearMarks(kOpenMark | kHotMark);
    m_pOpenItem = nullptr;
    m_pHotItem = nullptr;
    DropPopup();
    RepaintNow();
    CWnd::OnKillFocus(pNewWnd);
}

// Handles closed notices that OpenKeyboardMenu has not already taken from the queue. CloseMenus
// also removes the hot mark, so in keyboard mode the highlight is put back afterwards.
LRESULT CDSMenuBar::OnMenuChosen(WPARAM, LPARAM) {
    CloseMenus();
    if (IsKeyboardMode()) {
        MarkKeyboardItem();
        RepaintNow();
    }
    return 0;
}
