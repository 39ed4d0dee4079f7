#include "skin/controls/ds_edit.h"

#include <cstdlib>

#include "platform/dc.h"
#include "skin/controls/ds_control.h"
#include "skin/controls/ds_edit_text.h"
#include "skin/controls/ds_window_classes.h"
#include "skin/resources/skin_colour.h"
#include "skin/resources/skin_store.h"

IMPLEMENT_DYNAMIC(CDSEdit, CEdit)

BEGIN_MESSAGE_MAP(CDSEdit, CEdit)
ON_WM_CREATE()
ON_WM_NCPAINT()
ON_WM_PAINT()
ON_WM_SETFOCUS()
ON_WM_KILLFOCUS()
ON_WM_CTLCOLOR_REFLECT()
END_MESSAGE_MAP()

namespace {

// A skin colour value as a GDI colour: its low 24 bits.
COLORREF Gdi(std::uint32_t colour) { return colour & 0xFFFFFF; }

}  // namespace

CDSEdit::CDSEdit() {
    m_bFontTaken = skin::GetSkinFont(m_pszFontKey, &m_hFont) != 0;
    m_clrBorder = skin::SkinColour(skin::kEditBorderColour);
}

CDSEdit::~CDSEdit() {
    std::free(m_pOwnedBlock);
    // Only the reference this edit took is given back: an edit made before the skin was loaded
    // must not take away another control's reference.
    if (m_bFontTaken) skin::ReleaseSkinFont(m_pszFontKey);
    if (m_hBackBrush != nullptr) DeleteObject(m_hBackBrush);
}

WNDPROC CDSEdit::SystemEditProc() {
    WNDCLASS edit{};
    return GetClassInfo(nullptr, "Edit", &edit) ? edit.lpfnWndProc : nullptr;
}

bool CDSEdit::EnsureEditClass(const char* className, WNDPROC adopt) {
    HINSTANCE instance = skin::DSWindowClassInstance();
    WNDCLASS existing{};
    if (GetClassInfo(instance, className, &existing)) return existing.lpfnWndProc == adopt;
    WNDCLASS wc{};
    if (!GetClassInfo(nullptr, "Edit", &wc)) return false;
    // A copy for this module only: another module registers its own under the same name.
    wc.style &= ~CS_GLOBALCLASS;
    wc.lpfnWndProc = adopt;
    wc.hInstance = instance;
    wc.lpszClassName = className;
    return RegisterClass(&wc) != 0;
}

bool CDSEdit::EnsureClass() { return EnsureEditClass(skin::kClassDSEdit, &CDSEdit::AdoptProc); }

BOOL CDSEdit::Create(const char* text, DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    if (!EnsureClass()) return FALSE;
    m_bCreatedByCreate = 1;
    DWORD full = style | WS_CLIPCHILDREN | (m_bFrame ? WS_BORDER : 0);
    if (!CWnd::Create("Edit", text, full, rect, parent, id)) return FALSE;
    SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(m_hFont), TRUE);
    RefreshFrame();
    OnSkinApplied();
    return TRUE;
}

BOOL CDSEdit::BindWithoutSetUp(HWND hwnd) {
    if (hwnd == nullptr || CWnd::FromHandlePermanent(hwnd) != nullptr) return FALSE;
    const int created = m_bCreatedByCreate;
    m_bCreatedByCreate = 1;  // keeps PreSubclassWindow's set-up out of the way
    BOOL ok = SubclassWindow(hwnd);
    m_bCreatedByCreate = created;
    return ok;
}

BOOL CDSEdit::AttachById(UINT id, CWnd* parent, int ownerValue) {
    if (!EnsureClass()) return FALSE;
    if (parent == nullptr || parent->m_hWnd == nullptr) return FALSE;
    if (!BindWithoutSetUp(::GetDlgItem(parent->m_hWnd, static_cast<int>(id)))) return FALSE;
    m_nOwner = ownerValue;
    ApplySkinFrame();
    return TRUE;
}

void CDSEdit::AdoptHandle(HWND hwnd) {
    m_nOwner = 1;
    m_bAdopted = 1;
    if (BindWithoutSetUp(hwnd)) m_pfnSuper = SystemEditProc();
}

void CDSEdit::PreSubclassWindow() {
    if (!m_bCreatedByCreate) ApplySkinFrame();
    CEdit::PreSubclassWindow();
}

void CDSEdit::PostNcDestroy() {
    if (m_nOwner != 0) {
        delete this;
        return;
    }
    CEdit::PostNcDestroy();
}

void CDSEdit::ApplySkinFrame() {
    if (m_hWnd == nullptr) return;
    ModifyStyleEx(WS_EX_CLIENTEDGE, 0);
    ModifyStyle(0, WS_CLIPCHILDREN | WS_BORDER);
    SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(m_hFont), TRUE);
    RefreshFrame();
    OnSkinApplied();
}

void CDSEdit::RefreshFrame() {
    if (m_hWnd == nullptr) return;
    CRect r;
    GetWindowRect(&r);
    const UINT flags = SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE;
    SetWindowPos(nullptr, 0, 0, 0, r.Height(), flags);
    SetWindowPos(nullptr, 0, 0, r.Width(), r.Height(), flags);
}

int CDSEdit::OnCreate(LPCREATESTRUCT cs) {
    if (CEdit::OnCreate(cs) == -1) return -1;
    if (m_bAdopted) {
        m_bAdopted = 0;
        ApplySkinFrame();
    }
    return 0;
}

void CDSEdit::OnNcPaint() {
    const DWORD style = GetStyle();
    // The platform draws the edit's scroll bars (and, without the skin frame, whatever frame the
    // window has); a multi-line edit's bars stay visible even where no skinned bar covers them.
    if (!(style & WS_BORDER) || (style & (WS_VSCROLL | WS_HSCROLL))) Default();
    if (!(style & WS_BORDER)) return;
    CWindowDC dc(this);
    CRect r;
    GetWindowRect(&r);
    r.OffsetRect(-r.left, -r.top);
    skin::DrawTwoColourFrame(Gdi(m_clrBorder), r, &dc, Gdi(m_clrBorder));
}

void CDSEdit::OnPaint() {
    if (!skin::PaintEditText(*this)) Default();
}

void CDSEdit::OnSetFocus(CWnd* oldWnd) {
    m_bFocused = 1;
    CEdit::OnSetFocus(oldWnd);
}

void CDSEdit::OnKillFocus(CWnd* newWnd) {
    m_bFocused = 0;
    CEdit::OnKillFocus(newWnd);
}

HBRUSH CDSEdit::CtlColor(CDC* dc, UINT) {
    std::uint32_t back = skin::SkinColour(skin::kEditBackColour);
    // A skin without a read-only face keeps the field's own.
    if ((GetStyle() & (ES_READONLY | WS_DISABLED)) && m_bFrame)
        back = skin::SkinColour(skin::kEditReadOnlyBackColour.key, back);
    if (m_clrBackCustom != 0) back = m_clrBackCustom;
    const std::uint32_t text = skin::SkinColour(skin::kStaticTextColour);
    dc->SetBkColor(Gdi(back));
    dc->SetTextColor(Gdi(text));
    if (m_hBackBrush != nullptr) DeleteObject(m_hBackBrush);
    m_hBackBrush = CreateSolidBrush(Gdi(back));
    m_clrLastBack = back;
    return m_hBackBrush;
}

LRESULT CDSEdit::AdoptProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return skin::AdoptEditWindow<CDSEdit>(hwnd, message, wParam, lParam);
}
