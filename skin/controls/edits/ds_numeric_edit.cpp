/*
 * Keeps one number, m_dValue, behind an edit field and lets typing, pasting, the arrow keys, a
 * spin button, the wheel and a vertical drag change it. Steps go through SetValue, typed and
 * pasted text through ReadTypedText; Format turns the value into m_strText and Show puts that in
 * the window. The parent hears of it through the WM_COMMAND codes kBegin, kChanged and kEnd, sent
 * by Notify. That send is synchronous and may destroy the window, so after a false answer the
 * handlers return at once. The flags m_bEditing, m_bStepping, m_bKeyPending and m_bDragging tell
 * which input is under way.
 */
#include "skin/controls/ds_numeric_edit.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <vector>

#include "platform/common_controls.h"
#include "platform/dc.h"
#include "platform/edit.h"
#include "skin/controls/ds_spin_button_ctrl.h"
#include "skin/controls/ds_window_classes.h"

IMPLEMENT_DYNAMIC(CDSNumericEdit, CDSEdit)

BEGIN_MESSAGE_MAP(CDSNumericEdit, CDSEdit)
ON_WM_CREATE()
ON_WM_DESTROY()
ON_WM_SIZE()
ON_WM_KEYDOWN()
ON_WM_CHAR()
ON_WM_KEYUP()
ON_WM_KILLFOCUS()
ON_WM_VSCROLL()
ON_WM_HSCROLL()
ON_WM_MOUSEWHEEL()
ON_WM_LBUTTONDOWN()
ON_WM_MOUSEMOVE()
ON_WM_LBUTTONUP()
ON_WM_CAPTURECHANGED()
ON_MESSAGE(WM_PASTE, OnPaste)
ON_MESSAGE(WM_CUT, OnCut)
ON_MESSAGE(WM_CLEAR, OnClear)
ON_MESSAGE(WM_UNDO, OnUndo)
ON_MESSAGE(EM_UNDO, OnUndo)
ON_WM_CTLCOLOR_REFLECT()
END_MESSAGE_MAP()

namespace {

// The number at the start of `text` as the C library's atof reads the characters the field
// lets in (a sign, digits, one point); 0 when there is none.
double LeadingNumber(const std::string& text) {
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    const std::size_t start = i;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
    bool point = false;
    while (i < text.size() && ((text[i] >= '0' && text[i] <= '9') || (text[i] == '.' && !point))) {
        point = point || text[i] == '.';
        ++i;
    }
    std::string number = text.substr(start, i - start);
    // std::from_chars does not accept a leading plus, so "+3.5" is handed over as "3.5".
    if (!number.empty() && number[0] == '+') number.erase(0, 1);
    double value = 0.0;
    auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
    (void)end;
    // A lone "-" or "." is an error for from_chars and counts as 0, as does a number too large for
    // a double.
    return error == std::errc() ? value : 0.0;
}

bool IsDigitKey(UINT key, bool shift) {
    // Shift turns the top row's digits into other characters.
    return (key >= '0' && key <= '9' && !shift) || (key >= VK_NUMPAD0 && key <= VK_NUMPAD9);
}

// Keys that move the caret or the focus, or are modifiers: they go on without a notification.
bool IsPassThroughKey(UINT key, bool shift) {
    switch (key) {
        case VK_TAB:
        case VK_SHIFT:
        case VK_CONTROL:
        case VK_CAPITAL:
        case VK_ESCAPE:
        case VK_PRIOR:
        case VK_NEXT:
        case VK_END:
        case VK_HOME:
        case VK_LEFT:
        case VK_RIGHT:
            return true;
        case VK_UP:
        case VK_DOWN:
            return shift;
        default:
            return false;
    }
}

}  // namespace

CDSNumericEdit::~CDSNumericEdit() { DestroySpin(); }

// Values closer than 0.0000001 count as equal, so rounding noise from repeated steps causes no new
// text and no notification.
bool CDSNumericEdit::Same(double a, double b) { return std::fabs(a - b) < 1e-7; }

double CDSNumericEdit::Bound(double value) const {
    if (m_dMax > m_dMin) return std::min(std::max(value, m_dMin), m_dMax);
    // An inverted (or empty) range keeps the value between its ends all the same.
    if (value < m_dMax) return m_dMax;
    // With m_dMin 10 and m_dMax 0, 20 becomes 10, -5 becomes 0 and 4 stays.
    if (value > m_dMin) return m_dMin;
    return value;
}

std::string CDSNumericEdit::WindowText() const {
    if (m_hWnd == nullptr) return {};
    CString text;
    GetWindowText(text);
    return std::string(static_cast<const char*>(text));
}

// ---- Creation -----------------------------------------------------------------------------------

BOOL CDSNumericEdit::Create(CWnd* parent, const RECT& rect, UINT id, DWORD style) {
    // Set before the window exists: PreSubclassWindow runs during the creation and must leave the
    // set-up to OnCreate.
    m_bCreatedByCreate = 1;
    m_hNotifyWnd = parent ? parent->m_hWnd : nullptr;
    // The flag travels as a style bit, since ReadStyleBits sets m_bShowSpin again from the
    // window's style.
    return CDSEdit::Create("", style | (m_bShowSpin ? kShowSpinStyle : 0), rect, parent, id);
}

bool CDSNumericEdit::EnsureClass() {
    return EnsureEditClass(skin::kClassDSNumericEdit, &CDSNumericEdit::AdoptProc);
}

BOOL CDSNumericEdit::AttachById(UINT id, CWnd* parent, int ownerValue) {
    if (!EnsureClass()) return FALSE;
    if (parent == nullptr || parent->m_hWnd == nullptr) return FALSE;
    if (!BindWithoutSetUp(::GetDlgItem(parent->m_hWnd, static_cast<int>(id)))) return FALSE;
    m_nOwner = ownerValue;
    ApplySkinFrame();
    // ES_NUMBER goes because it lets in digits only, with no sign or point. The spin's bit must be
    // in the style before ReadStyleBits reads it.
    ModifyStyle(ES_NUMBER, WS_CLIPCHILDREN | WS_BORDER | (m_bShowSpin ? kShowSpinStyle : 0));
    m_hNotifyWnd = parent->m_hWnd;
    ReadStyleBits();
    CreateSpin();
    SetMargins(0, 10);
    Format();
    Show();
    return TRUE;
}

void CDSNumericEdit::PreSubclassWindow() {
    if (!m_bCreatedByCreate) {
        ModifyStyle(ES_NUMBER, m_bShowSpin ? kShowSpinStyle : 0);
        ModifyStyleEx(WS_EX_CLIENTEDGE, 0);
        ReadStyleBits();
        CreateSpin();
        Format();
        Show();
    }
    CDSEdit::PreSubclassWindow();
    // The skin frame changed the client area: the spin moves to its new edge.
    if (!m_bCreatedByCreate) Layout();
}

int CDSNumericEdit::OnCreate(LPCREATESTRUCT cs) {
    if (CDSEdit::OnCreate(cs) == -1) return -1;
    ModifyStyleEx(WS_EX_CLIENTEDGE, WS_EX_NOPARENTNOTIFY);
    ModifyStyle(ES_NUMBER, WS_CLIPCHILDREN | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL);
    ReadStyleBits();
    // Returning -1 makes the creation of the window fail.
    if (!CreateSpin()) return -1;
    SetMargins(0, 10);
    Format();
    Show();
    return 0;
}

void CDSNumericEdit::ReadStyleBits() {
    const DWORD style = GetStyle();
    m_bShowSpin = (style & kShowSpinStyle) ? 1 : 0;
    m_bNoLeadingZero = (style & kNoLeadingZeroStyle) ? 1 : 0;
    m_dwSpinStyle = WS_CHILD | ((style & kSpinLeftStyle) ? 0x108 : 0x104);
}

int CDSNumericEdit::CreateSpin() {
    // A spin that exists already counts as success, so a second call creates nothing.
    if (m_pSpin != nullptr) return 1;
    CRect client;
    GetClientRect(&client);
    auto* spin = new CDSSpinButtonCtrl;
    if (!spin->Create(m_dwSpinStyle, client, this, kSpinId)) {
        delete spin;
        return 0;
    }
    m_pSpin = spin;
    // Layout needs m_pSpin to be set, and it may resize the field, which is why the client
    // rectangle is read again below.
    Layout();
    m_pSpin->m_pBuddy = this;
    if (!(m_dwSpinStyle & UDS_ALIGNLEFT)) {
        GetClientRect(&client);
        CRect spinRect;
        m_pSpin->GetWindowRect(&spinRect);
        m_pSpin->SetWindowPos(nullptr, client.Width() - spinRect.Width(), 0, spinRect.Width(),
                              client.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
        // The text keeps to the side away from the spin.
        ModifyStyle(ES_RIGHT, 0);
    } else {
        ModifyStyle(0, ES_RIGHT);
    }
    m_pSpin->ShowWindow(m_bShowSpin ? SW_SHOW : SW_HIDE);
    return 1;
}

void CDSNumericEdit::Layout() {
    if (m_pSpin == nullptr || m_pSpin->m_hWnd == nullptr || m_hWnd == nullptr) return;
    CRect window, spin;
    GetWindowRect(&window);
    m_pSpin->GetWindowRect(&spin);
    const int width = std::max(window.Width(), spin.Width());
    // Resizing sends WM_SIZE, so OnSize calls Layout again from inside this call; that second pass
    // finds the size right and does not resize, which ends the recursion.
    if (window.Height() != kFieldHeight || width != window.Width())
        SetWindowPos(nullptr, 0, 0, width, kFieldHeight,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    CRect client;
    GetClientRect(&client);
    // A client width of 100 and a spin 18 wide put it at x 82.
    const int x = (m_dwSpinStyle & UDS_ALIGNLEFT) ? 0 : client.Width() - spin.Width();
    m_pSpin->SetWindowPos(nullptr, x, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CDSNumericEdit::OnSize(UINT type, int cx, int cy) {
    CDSEdit::OnSize(type, cx, cy);
    Layout();
}

void CDSNumericEdit::DestroySpin() {
    if (m_pSpin == nullptr) return;
    CDSSpinButtonCtrl* spin = m_pSpin;
    // Cleared before the window goes, so that handlers running during the destruction, and later
    // calls from OnDestroy or the destructor, find no spin.
    m_pSpin = nullptr;
    if (spin->m_hWnd != nullptr) spin->DestroyWindow();
    delete spin;
}

BOOL CDSNumericEdit::DestroyWindow() {
    DestroySpin();
    return CDSEdit::DestroyWindow();
}

void CDSNumericEdit::OnDestroy() {
    DestroySpin();
    CDSEdit::OnDestroy();
}

// ---- Value
// ----------------------------------------------------------------------------------------

void CDSNumericEdit::Format() {
    // The first pass has no buffer and only measures the text; the second writes it, with one more
    // byte for the closing zero.
    const int size = std::snprintf(nullptr, 0, m_strFormat.c_str(), m_dValue);
    if (size < 0) {
        m_strText.clear();
        return;
    }
    std::vector<char> buffer(static_cast<std::size_t>(size) + 1);
    std::snprintf(buffer.data(), buffer.size(), m_strFormat.c_str(), m_dValue);
    m_strText.assign(buffer.data(), static_cast<std::size_t>(size));
    // Only a zero that is really there goes: 0.999 shown with two decimals reads "1.00".
    if (m_bNoLeadingZero && m_nDecimals > 0 && std::fabs(m_dValue) < 1.0) {
        // In a negative number the zero stands after the minus sign: 0.5 with two decimals becomes
        // ".50", -0.25 becomes "-.25".
        const std::size_t at = m_dValue < 0 ? 1 : 0;
        if (m_strText.size() > at + 1 && m_strText[at] == '0' && m_strText[at + 1] == '.')
            m_strText.erase(at, 1);
    }
}

void CDSNumericEdit::Show() {
    if (m_hWnd == nullptr) return;
    SetWindowText(m_strText.c_str());
    const int end = static_cast<int>(m_strText.size());
    SetSel(end, end, FALSE);
}

void CDSNumericEdit::SetRange(double min, double max) {
    m_dMin = min;
    m_dMax = max;
    // The saved value must fit the new range too, or RestoreSavedValue would bring back one
    // outside it.
    m_dSaved = Bound(m_dSaved);
    const double value = Bound(m_dValue);
    if (!Same(value, m_dValue)) {
        m_dValue = value;
        Format();
        Show();
    }
}

void CDSNumericEdit::GetRange(double& min, double& max) const {
    min = m_dMin;
    max = m_dMax;
}

BOOL CDSNumericEdit::SetValue(double value) {
    value = Bound(value);
    // FALSE tells the caller that nothing moved, so no kChanged follows: with the value at a
    // maximum of 5, SetValue(6) is cut to 5 and ends here.
    if (Same(value, m_dValue)) return FALSE;
    m_dValue = value;
    Format();
    Show();
    return TRUE;
}

void CDSNumericEdit::SetSavedValue(double value) { m_dSaved = Bound(value); }

double CDSNumericEdit::RestoreSavedValue() {
    // The value being replaced goes back to the caller; the parent is not notified.
    const double current = m_dValue;
    if (!Same(m_dSaved, m_dValue)) {
        m_dValue = m_dSaved;
        Format();
        Show();
    }
    return current;
}

void CDSNumericEdit::SetDecimals(int n) {
    // A precision outside what a double can show would make a meaningless format.
    n = std::clamp(n, 0, kMaxDecimals);
    if (n == m_nDecimals) return;
    m_nDecimals = n;
    char format[16];
    // Two decimals give the format "%.2f". Only the display changes; m_dValue keeps its digits.
    std::snprintf(format, sizeof format, "%%.%df", n);
    m_strFormat = format;
    Format();
    Show();
}

// Four pixels per step make each pixel a quarter of a step; zero or a negative count is taken as
// one.
void CDSNumericEdit::SetDragPixelsPerStep(int pixels) { m_dDragFactor = 1.0 / std::max(pixels, 1); }

void CDSNumericEdit::ShowSpin(BOOL show) {
    m_bShowSpin = show ? 1 : 0;
    if (m_hWnd == nullptr) return;
    ModifyStyle(show ? 0 : kShowSpinStyle, show ? kShowSpinStyle : 0);
    if (m_pSpin != nullptr && m_pSpin->m_hWnd != nullptr)
        m_pSpin->ShowWindow(show ? SW_SHOW : SW_HIDE);
}

bool CDSNumericEdit::Notify(int code) {
    HWND self = m_hWnd;
    if (self == nullptr) return false;
    HWND target = m_hNotifyWnd != nullptr ? m_hNotifyWnd : ::GetParent(self);
    if (target != nullptr)
        ::SendMessage(target, WM_COMMAND,
                      MAKEWPARAM(static_cast<WORD>(GetDlgCtrlID()), static_cast<WORD>(code)),
                      reinterpret_cast<LPARAM>(self));
    // False means that the window was destroyed while the message was handled; the caller must
    // then return without touching a member.
    return ::IsWindow(self) != FALSE;
}

// ---- Typing -----------------------------------------------------------------------------------

bool CDSNumericEdit::AcceptKey() {
    if (!m_bEditing) {
        // Set before the message goes, so that a key arriving while the parent handles kBegin does
        // not announce a second beginning.
        m_bEditing = 1;
        if (!Notify(kBegin)) return false;
    }
    // Lets OnChar accept the character that this key press produces.
    m_bKeyPending = 1;
    return true;
}

void CDSNumericEdit::OnKeyDown(UINT key, UINT repeat, UINT flags) {
    (void)repeat;
    (void)flags;
    // Each press starts out refused. A branch that accepts the key sets this to 1; otherwise
    // OnChar drops the character.
    m_bKeyPending = 0;
    if (m_bDragging) return;
    int s = 0, e = 0;
    GetSel(s, e);
    const std::string text = WindowText();
    const bool hasMinus = text.find('-') != std::string::npos;
    // A digit typed here would land in front of the minus sign.
    const bool beforeSign = hasMinus && s == 0 && e == 0;
    const bool shift = ::GetKeyState(VK_SHIFT) < 0;

    if (IsDigitKey(key, shift) ||
        (key == VK_DECIMAL && m_nDecimals > 0 && text.find('.') == std::string::npos)) {
        if (beforeSign || !AcceptKey()) return;
        Default();
        return;
    }
    // The minus keys; Shift turns the main one into another character.
    if (key == VK_SUBTRACT || (key == VK_OEM_MINUS && !shift)) {
        // A minus fits only at the start, in a range that goes below zero. If one is there
        // already, the selection must cover it: "-5" with everything selected takes a new one, a
        // bare caret at 0 does not.
        if (m_dMin < 0 && s == 0 && (!hasMinus || s != e) && AcceptKey()) Default();
        return;
    }
    switch (key) {
        case VK_RETURN:
            if (m_bEditing) EndEditing();
            return;
        case VK_BACK:
            // With the caret at the very start there is nothing to erase, so no edit begins.
            if (e > 0 && !AcceptKey()) return;
            m_bKeyPending = 1;
            Default();
            return;
        case VK_DELETE: {
            if (s < static_cast<int>(text.size()) && !AcceptKey()) return;
            m_bKeyPending = 1;
            HWND self = m_hWnd;
            Default();
            // Delete changes the text without a character: the value follows it here.
            if (::IsWindow(self) && WindowText() != text) ReadTypedText();
            return;
        }
        case VK_UP:
        case VK_DOWN:
            if (!shift) {
                const double next = m_dValue + (key == VK_UP ? m_dStep : -m_dStep);
                m_bKeyPending = 1;
                if (!m_bStepping) {
                    // A held arrow key repeats, and m_bStepping lets kBegin out only for the first
                    // step; OnKeyUp clears it. After typing, the edit has already been announced.
                    if (!m_bEditing && !Notify(kBegin)) return;
                    m_bStepping = 1;
                }
                if (SetValue(next)) Notify(kChanged);
                return;
            }
            break;
        default:
            break;
    }
    if (IsPassThroughKey(key, shift)) {
        m_bKeyPending = 1;
        Default();
    }
    // Every other key is consumed.
}

void CDSNumericEdit::OnChar(UINT, UINT, UINT) {
    if (!m_bKeyPending) return;
    HWND self = m_hWnd;
    // The platform edit inserts the character first; the value is then read from the whole text.
    Default();
    if (::IsWindow(self)) ReadTypedText();
}

bool CDSNumericEdit::ReadTypedText() {
    m_strText = WindowText();
    const double typed = LeadingNumber(m_strText);
    // The maximum holds at once; the minimum only when the edit ends (a smaller number may be the
    // start of a larger one).
    const double cut = typed > m_dMax ? m_dMax : typed;
    const bool changed = !Same(cut, m_dValue);
    // With a maximum of 100, "150" is cut to 100 and rewritten; with a minimum of 10, "1" is kept
    // as 1 until EndEditing raises it.
    if (changed) m_dValue = cut;
    // Text that was not cut stays as typed, so a half-finished "1." is not reformatted under the
    // caret.
    if (!Same(cut, typed)) {
        Format();
        Show();
    }
    return !changed || Notify(kChanged);
}

void CDSNumericEdit::OnKeyUp(UINT, UINT, UINT) {
    if (m_bKeyPending) {
        m_bKeyPending = 0;
        m_bStepping = 0;
        // m_bEditing stays set here, so the next key of the same edit sends no new kBegin.
        if (!Notify(kEnd)) return;
    }
    Default();
}

void CDSNumericEdit::EndEditing() {
    m_dValue = Bound(m_dValue);
    Format();
    Show();
    // Cleared before kEnd: if the parent moves the focus in answer, OnKillFocus does not end the
    // edit a second time.
    m_bEditing = 0;
    Notify(kEnd);
}

void CDSNumericEdit::OnKillFocus(CWnd* newWnd) {
    CDSEdit::OnKillFocus(newWnd);
    if (m_hWnd != nullptr && m_bEditing) EndEditing();
}

// Half-typed numbers such as "-" or "1.", and an empty text, pass as well where the range and the
// decimals allow the sign and the point.
bool CDSNumericEdit::IsNumberText(const std::string& text) const {
    std::size_t i = 0;
    if (i < text.size() && text[i] == '-') {
        if (!(m_dMin < 0)) return false;
        ++i;
    }
    bool point = false;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c >= '0' && c <= '9') continue;
        if (c == '.' && !point && m_nDecimals > 0) {
            point = true;
            continue;
        }
        return false;
    }
    return true;
}

LRESULT CDSNumericEdit::ChangeTextWithoutKeys() {
    HWND self = m_hWnd;
    const std::string before = WindowText();
    int s = 0, e = 0;
    GetSel(s, e);
    // The platform edit makes the change on its own, and the result is judged afterwards against
    // the text and selection kept above.
    LRESULT result = Default();
    if (!::IsWindow(self)) return result;
    const std::string after = WindowText();
    if (after == before) return result;
    if (!IsNumberText(after)) {
        // Refused: the text goes back as it was.
        SetWindowText(before.c_str());
        SetSel(s, e, FALSE);
        return result;
    }
    if (!m_bEditing) {
        m_bEditing = 1;
        if (!Notify(kBegin)) return result;
    }
    ReadTypedText();
    return result;
}

LRESULT CDSNumericEdit::OnPaste(WPARAM, LPARAM) { return ChangeTextWithoutKeys(); }
LRESULT CDSNumericEdit::OnCut(WPARAM, LPARAM) { return ChangeTextWithoutKeys(); }
LRESULT CDSNumericEdit::OnClear(WPARAM, LPARAM) { return ChangeTextWithoutKeys(); }
LRESULT CDSNumericEdit::OnUndo(WPARAM, LPARAM) { return ChangeTextWithoutKeys(); }

// ---- Spin, wheel and drag
// ------------------------------------------------------------------------

BOOL CDSNumericEdit::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    if (header != nullptr && m_pSpin != nullptr && header->hwndFrom == m_pSpin->m_hWnd &&
        header->code == UDN_DELTAPOS) {
        OnSpinDelta(reinterpret_cast<const NMUPDOWN*>(lParam)->iDelta);
        if (pResult != nullptr) *pResult = 0;
        return TRUE;
    }
    return CDSEdit::OnNotify(wParam, lParam, pResult);
}

void CDSNumericEdit::OnSpinDelta(int delta) {
    if (m_bDragging || m_bKeyPending) return;
    if (!m_bStepping) {
        // One kBegin covers the whole press of the spin; the matching kEnd comes from OnSpinScroll
        // or OnLButtonUp.
        if (!Notify(kBegin)) return;
        m_bStepping = 1;
    }
    // The spin's first arrow reports -1: it raises the value.
    if (SetValue(m_dValue - delta * m_dStep)) Notify(kChanged);
}

void CDSNumericEdit::OnSpinScroll(UINT code) {
    const MSG* message = GetCurrentMessage();
    // lParam names the control that scrolls; only the spin's own end of scrolling may close the
    // step.
    const bool fromSpin = message != nullptr && m_pSpin != nullptr &&
                          reinterpret_cast<HWND>(message->lParam) == m_pSpin->m_hWnd;
    if (!fromSpin || code != SB_ENDSCROLL || !m_bStepping) return;
    m_bStepping = 0;
    Notify(kEnd);
}

void CDSNumericEdit::OnVScroll(UINT code, UINT, CScrollBar*) { OnSpinScroll(code); }

void CDSNumericEdit::OnHScroll(UINT code, UINT, CScrollBar*) { OnSpinScroll(code); }

BOOL CDSNumericEdit::OnMouseWheel(UINT, short delta, CPoint) {
    if (!m_bDragging && !m_bKeyPending) {
        HWND self = m_hWnd;
        // A delta of 240 gives two steps up, -120 one step down.
        if (SetValue(m_dValue + (delta / WHEEL_DELTA) * m_dStep)) {
            // A wheel turn is a whole edit by itself, so its beginning and end go out together.
            if (!Notify(kBegin) || !Notify(kEnd)) return TRUE;
        }
        if (!::IsWindow(self)) return TRUE;
    }
    return static_cast<BOOL>(Default());
}

bool CDSNumericEdit::PointInSpin(CPoint point) const {
    if (m_pSpin == nullptr || m_pSpin->m_hWnd == nullptr || !m_pSpin->IsWindowVisible())
        return false;
    CRect r;
    m_pSpin->GetWindowRect(&r);
    ScreenToClient(&r);
    return r.PtInRect(point);
}

void CDSNumericEdit::OnLButtonDown(UINT, CPoint point) {
    if (!m_bKeyPending && !PointInSpin(point)) {
        // The capture keeps the moves coming when the pointer leaves the field.
        SetCapture();
        m_bDragging = 1;
        m_ptLastDrag = point;
        if (!Notify(kBegin)) return;
    }
    Default();
}

void CDSNumericEdit::OnMouseMove(UINT, CPoint point) {
    if (m_bDragging) {
        const int dy = point.y - m_ptLastDrag.y;
        // Each move counts from the last one: with a step of 1 and a factor of 0.25, going up 8
        // pixels gives dy -8 and adds 2.
        m_ptLastDrag = point;
        // Moving up raises the value.
        if (dy != 0 && SetValue(m_dValue - dy * m_dStep * m_dDragFactor) && !Notify(kChanged))
            return;
    }
    Default();
}

void CDSNumericEdit::OnLButtonUp(UINT, CPoint) {
    if (m_bDragging) {
        // Cleared before ReleaseCapture, whose WM_CAPTURECHANGED would otherwise make
        // OnCaptureChanged send a second kEnd.
        m_bDragging = 0;
        if (::GetCapture() == m_hWnd) ::ReleaseCapture();
        if (!Notify(kEnd)) return;
    } else if (m_bStepping) {
        m_bStepping = 0;
        if (!Notify(kEnd)) return;
    }
    Default();
}

void CDSNumericEdit::OnCaptureChanged(CWnd* wnd) {
    // Another window took the mouse in the middle of a drag: the drag ends there, or every key
    // would stay refused until the next click.
    if (m_bDragging && (wnd == nullptr || wnd->m_hWnd != m_hWnd)) {
        m_bDragging = 0;
        if (!Notify(kEnd)) return;
    }
    Default();
}

HBRUSH CDSNumericEdit::CtlColor(CDC* dc, UINT ctlColor) {
    if (m_pSpin != nullptr && m_pSpin->m_hWnd != nullptr && m_pSpin->IsWindowVisible()) {
        CRect r;
        m_pSpin->GetWindowRect(&r);
        ScreenToClient(&r);
        // Cut out of the paint area, so that the field's background is not drawn over the spin.
        dc->ExcludeClipRect(&r);
    }
    return CDSEdit::CtlColor(dc, ctlColor);
}

LRESULT CDSNumericEdit::AdoptProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return skin::AdoptEditWindow<CDSNumericEdit>(hwnd, message, wParam, lParam);
}
