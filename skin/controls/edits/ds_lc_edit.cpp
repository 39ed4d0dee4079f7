/*
 * A text field that works for its list: Return, Escape and loss of focus each become a message to
 * the parent window, DSLM_EDITEND or DSLM_EDITCANCEL, and the field draws its own frame and
 * colours from the skin. The parent's handler may let go of the field while the field is still
 * inside that call, so m_nHandlerDepth counts the handlers on the stack and the delete waits until
 * it is back at 0. A non-zero m_nOwner means instead that the object deletes itself when its
 * window goes.
 */
#include "skin/controls/ds_lc_edit.h"

#include "platform/dc.h"
#include "skin/controls/ds_control.h"
#include "skin/controls/ds_edit.h"
#include "skin/controls/ds_list_ctrl.h"
#include "skin/controls/ds_window_classes.h"
#include "skin/resources/skin_colour.h"
#include "skin/resources/skin_store.h"

IMPLEMENT_DYNAMIC(CDSLCEdit, CEdit)

BEGIN_MESSAGE_MAP(CDSLCEdit, CEdit)
ON_WM_CHAR()
ON_WM_SETFOCUS()
ON_WM_KILLFOCUS()
ON_WM_NCCALCSIZE()
ON_WM_NCPAINT()
ON_WM_CTLCOLOR_REFLECT()
END_MESSAGE_MAP()

namespace {

constexpr const char* kClassName = "ClassDSLCEdit";

COLORREF GdiColour(std::uint32_t colour) { return colour & 0xFFFFFF; }

}  // namespace

CDSLCEdit::CDSLCEdit() { m_bFontTaken = skin::GetSkinFont(m_pszFontKey, &m_hFont) != 0; }

CDSLCEdit::~CDSLCEdit() {
    // Given back only when the constructor really got the font, so that takes and releases stay
    // paired.
    if (m_bFontTaken) skin::ReleaseSkinFont(m_pszFontKey);
    if (m_hBackBrush != nullptr) DeleteObject(m_hBackBrush);
}

bool CDSLCEdit::RegisterDSLCEditClass() {
    HINSTANCE instance = skin::DSWindowClassInstance();
    WNDCLASS existing{};
    // A class of this name counts as ours only while its procedure is AdoptProc; another one under
    // the same name makes the registration fail.
    if (GetClassInfo(instance, kClassName, &existing))
        return existing.lpfnWndProc == &CDSLCEdit::AdoptProc;
    WNDCLASS wc{};
    if (!GetClassInfo(nullptr, "Edit", &wc)) return false;
    wc.style &= ~CS_GLOBALCLASS;
    wc.lpfnWndProc = &CDSLCEdit::AdoptProc;
    wc.hInstance = instance;
    wc.lpszClassName = kClassName;
    return RegisterClass(&wc) != 0;
}

LRESULT CDSLCEdit::AdoptProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return skin::AdoptEditWindow<CDSLCEdit>(hwnd, message, wParam, lParam);
}

void CDSLCEdit::AdoptHandle(HWND hwnd) {
    m_nOwner = 1;
    // The window's class procedure is AdoptProc itself, so the procedure saved by subclassing
    // would lead back here; the system edit's takes its place.
    if (SubclassWindow(hwnd)) m_pfnSuper = CDSEdit::SystemEditProc();
}

BOOL CDSLCEdit::Create(const char* text, DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    if (!RegisterDSLCEditClass()) return FALSE;
    if (!CWnd::Create("Edit", text, style | WS_CLIPCHILDREN, rect, parent, id)) return FALSE;
    SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(m_hFont), TRUE);
    RefreshFrame();
    return TRUE;
}

BOOL CDSLCEdit::AttachControl(UINT id, CWnd* parent, int ownerValue) {
    if (!RegisterDSLCEditClass()) return FALSE;
    if (parent == nullptr || parent->m_hWnd == nullptr) return FALSE;
    HWND item = ::GetDlgItem(parent->m_hWnd, static_cast<int>(id));
    // A window that already has a C++ object keeps it: a second one would compete for the same
    // messages.
    if (item == nullptr || CWnd::FromHandlePermanent(item) != nullptr) return FALSE;
    if (!SubclassWindow(item)) return FALSE;
    ModifyStyleEx(WS_EX_CLIENTEDGE, 0);
    ModifyStyle(0, WS_CLIPCHILDREN | WS_BORDER);
    m_nOwner = ownerValue;
    SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(m_hFont), TRUE);
    RefreshFrame();
    return TRUE;
}

void CDSLCEdit::RefreshFrame() {
    if (m_hWnd == nullptr) return;
    CRect r;
    GetWindowRect(&r);
    const UINT flags = SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE;
    // The width goes to 0 and back because a call with an unchanged size would not make the system
    // work out the frame again.
    SetWindowPos(nullptr, 0, 0, 0, r.Height(), flags);
    SetWindowPos(nullptr, 0, 0, r.Width(), r.Height(), flags);
}

void CDSLCEdit::ReleaseWhenIdle() {
    m_bReleased = true;
    m_nOwner = 0;  // the list frees it; PostNcDestroy must not
    DeleteIfReleased();
}

void CDSLCEdit::DeleteIfReleased() {
    if (m_bReleased && m_nHandlerDepth == 0) delete this;
}

LRESULT CDSLCEdit::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    // A handler below may send a message whose receiver calls ReleaseWhenIdle; with the depth at 1
    // that call only sets m_bReleased, and the delete follows once the count is back at 0.
    ++m_nHandlerDepth;
    const LRESULT result = CEdit::WindowProc(message, wParam, lParam);
    --m_nHandlerDepth;
    // The last line that may touch the object: a field its list let go of goes now.
    DeleteIfReleased();
    return result;
}

BOOL CDSLCEdit::PreTranslateMessage(MSG* msg) {
    if (msg != nullptr && msg->message == WM_KEYDOWN &&
        (msg->wParam == VK_RETURN || msg->wParam == VK_ESCAPE)) {
        // This path does not come through WindowProc, so it keeps its own count around the message
        // to the parent.
        ++m_nHandlerDepth;
        TellParent(msg->wParam == VK_RETURN ? DSLM_EDITEND : DSLM_EDITCANCEL);
        --m_nHandlerDepth;
        DeleteIfReleased();
        return TRUE;
    }
    return CEdit::PreTranslateMessage(msg);
}

void CDSLCEdit::TellParent(UINT message) {
    HWND parent = m_hWnd ? ::GetParent(m_hWnd) : nullptr;
    if (parent != nullptr && ::IsWindow(parent)) ::SendMessage(parent, message, 0, 0);
}

void CDSLCEdit::PostNcDestroy() {
    if (m_nOwner != 0) {
        delete this;
        return;
    }
    CEdit::PostNcDestroy();
}

void CDSLCEdit::OnChar(UINT ch, UINT repeat, UINT flags) {
    if (::GetParent(m_hWnd) != nullptr && (ch == 27 || ch == 13)) {
        TellParent(ch == 27 ? DSLM_EDITCANCEL : DSLM_EDITEND);
        return;
    }
    CEdit::OnChar(ch, repeat, flags);
}

void CDSLCEdit::OnSetFocus(CWnd* oldWnd) {
    m_bFocused = 1;
    CEdit::OnSetFocus(oldWnd);
}

void CDSLCEdit::OnKillFocus(CWnd* newWnd) {
    m_bFocused = 0;
    CEdit::OnKillFocus(newWnd);
    // Comes last, because the parent may release the field on this message.
    TellParent(DSLM_EDITEND);
}

void CDSLCEdit::OnNcCalcSize(BOOL calcValidRects, NCCALCSIZE_PARAMS* params) {
    CEdit::OnNcCalcSize(calcValidRects, params);
}

void CDSLCEdit::OnNcPaint() {
    CWindowDC dc(this);
    CRect r;
    GetWindowRect(&r);
    // The window DC has its origin at the window's corner, so the screen rectangle is moved to 0,
    // 0.
    r.OffsetRect(-r.left, -r.top);
    const std::uint32_t first = skin::SkinColour(skin::kListEditBorderColour);
    const std::uint32_t second = skin::SkinColour(skin::kListEditInnerBorderColour);
    skin::DrawTwoColourFrame(GdiColour(first), r, &dc, GdiColour(second));
}

HBRUSH CDSLCEdit::CtlColor(CDC* dc, UINT) {
    const std::uint32_t back = skin::SkinColour(
        (GetStyle() & ES_READONLY) ? skin::kEditReadOnlyBackColour : skin::kEditBackColour);
    const std::uint32_t text = skin::SkinColour(skin::kStaticTextColour);
    dc->SetBkColor(GdiColour(back));
    dc->SetTextColor(GdiColour(text));
    // The brush of the first request stays, whatever the read-only style becomes later.
    if (m_hBackBrush == nullptr) {
        m_hBackBrush = CreateSolidBrush(GdiColour(back));
        m_clrBack = back;
    }
    return m_hBackBrush;
}
