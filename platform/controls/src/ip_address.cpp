// The IP address control ("SysIPAddress32"): four fields kept as digit texts, drawn by the
// control itself (no child edits), the caret at the end of the current field.
#include <algorithm>
#include <array>
#include <cstring>
#include <string>

#include "button_support.h"
#include "control_util.h"
#include "platform/controls.h"
#include "platform/ip_address.h"
#include "platform/window.h"

namespace tarvex::controls::ip_address {
namespace {

using support::StyleOf;

// Turns keyboard, mouse and IPM_ messages into edits of four digit strings and paints them as one
// dotted address. IpAddressProc fetches the window's state and hands it to a handler; a handler
// that edits text calls Changed, which queues a repaint and sends EN_CHANGE, and PlaceCaret puts
// the caret after the current digits. While a digit is typed only the upper bound of a field is
// applied. The lower bound waits until ClampField runs: when MoveTo leaves the field, when focus
// is lost, or when the address is read.
constexpr int kFields = 4;
// Three digits are enough for 255, and the cap keeps the strings far too short for std::stoi in
// FieldValue to overflow.
constexpr int kMaxDigits = 3;

struct IpAddressState {
    HWND hwnd = nullptr;
    std::array<std::string, kFields> fields;
    // Inclusive bounds for each field. IPM_SETRANGE fills them from single bytes, so they stay
    // within 0 to 255.
    std::array<int, kFields> low{0, 0, 0, 0};
    std::array<int, kFields> high{255, 255, 255, 255};
    // Index of the field that takes the typing. MoveTo alone writes it, after clamping, so it can
    // index the arrays unchecked.
    int current = 0;
    HFONT font = nullptr;
    // True between OnSetFocus and OnKillFocus, the span in which this window has a caret to move.
    bool focused = false;
};

// A blank field counts as 0. std::stoi throws on text without digits, so code that writes a field
// must store digits only, as OnChar and ParseDotted do by testing each character.
int FieldValue(const std::string& digits) { return digits.empty() ? 0 : std::stoi(digits); }

// Blank fields still keep their dots: a cleared control yields "...", with length 3, not an empty
// text.
std::string Text(const IpAddressState& s) {
    return s.fields[0] + "." + s.fields[1] + "." + s.fields[2] + "." + s.fields[3];
}

void Changed(IpAddressState& s) {
    InvalidateRect(s.hwnd, nullptr, FALSE);
    support::SendCommand(s.hwnd, EN_CHANGE);
}

// A field's value put inside its range; true when its text changed.
bool ClampField(IpAddressState& s, int field) {
    std::string& digits = s.fields[field];
    // A blank field stays blank and is not raised to the lower bound, so IPM_ISBLANK and the count
    // from OnGetAddress still see it as unfilled.
    if (digits.empty()) return false;
    // With a range of 10 to 50, "7" becomes "10".
    const int value = std::clamp(FieldValue(digits), s.low[field], s.high[field]);
    const std::string clamped = std::to_string(value);
    if (clamped == digits) return false;
    digits = clamped;
    return true;
}

// The field's left and right edges in the client area: four equal cells, a dot between them.
RECT FieldRect(HWND hwnd, int field) {
    RECT rc;
    GetClientRect(hwnd, &rc);
    const int width = rc.right - rc.left;
    RECT cell = rc;
    // Multiplying before dividing spreads the rounding: a width of 150 gives edges 0, 37, 75, 112
    // and 150, so cells meet without gaps and the last one ends at the client edge.
    cell.left = rc.left + width * field / kFields;
    cell.right = rc.left + width * (field + 1) / kFields;
    return cell;
}

void PlaceCaret(IpAddressState& s) {
    if (!s.focused) return;
    HDC dc = GetDC(s.hwnd);
    // The text must be measured with the font that Paint uses, or the caret would drift away from
    // the digits.
    HGDIOBJ old = SelectObject(dc, support::FontFor(s.font));
    SIZE size{};
    const std::string& digits = s.fields[s.current];
    GetTextExtentPoint32(dc, digits.c_str(), static_cast<int>(digits.size()), &size);
    TEXTMETRIC metrics{};
    GetTextMetrics(dc, &metrics);
    SelectObject(dc, old);
    ReleaseDC(s.hwnd, dc);
    RECT cell = FieldRect(s.hwnd, s.current);
    RECT client;
    GetClientRect(s.hwnd, &client);
    const int textWidth = size.cx;
    // Paint centres the digits, so half the spare width is the text's left edge and adding the
    // text width gives its end. In a cell from 0 to 37 with text 21 wide: 8 + 21 = 29.
    const int x = (cell.left + cell.right - textWidth) / 2 + textWidth;
    const int y = std::max<int>(0, (client.bottom - metrics.tmHeight) / 2);
    SetCaretPos(x, y);
}

void MoveTo(IpAddressState& s, int field) {
    // Callers pass current - 1 or current + 1 without checking; at either end the clamp leaves the
    // field where it is.
    field = std::clamp(field, 0, kFields - 1);
    // Only a real move clamps the field being left, and the change is announced while current
    // still names that field.
    if (field != s.current && ClampField(s, s.current)) Changed(s);
    s.current = field;
    PlaceCaret(s);
}

void Paint(HWND hwnd, HDC dc, const IpAddressState& s) {
    RECT rc;
    GetClientRect(hwnd, &rc);
    const bool enabled = IsWindowEnabled(hwnd) != FALSE;
    // The whole client area is filled here because WM_ERASEBKGND is answered without erasing
    // anything.
    support::FillSolid(dc, rc, GetSysColor(enabled ? COLOR_WINDOW : COLOR_BTNFACE));
    HGDIOBJ old = SelectObject(dc, support::FontFor(s.font));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(enabled ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT));
    for (int field = 0; field < kFields; ++field) {
        RECT cell = FieldRect(hwnd, field);
        DrawText(dc, s.fields[field].c_str(), -1, &cell, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        if (field + 1 < kFields) {
            RECT dot = cell;
            // The dot gets a box six pixels wide across the border of two cells; DT_NOCLIP lets a
            // wide glyph spill over it.
            dot.left = cell.right - 3;
            dot.right = cell.right + 3;
            DrawText(dc, ".", 1, &dot, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOCLIP);
        }
    }
    SelectObject(dc, old);
}

LRESULT OnChar(IpAddressState& s, WPARAM wp) {
    const char c = static_cast<char>(wp);
    // This reference stays bound to the field that was current on entry, even after MoveTo has
    // changed current.
    std::string& digits = s.fields[s.current];
    if (c >= '0' && c <= '9') {
        if (digits.size() >= kMaxDigits) {
            // A full field: the digit starts the next one.
            if (s.current + 1 >= kFields) return 0;
            MoveTo(s, s.current + 1);
            // The same character is handled again in the next field. If that one is full too, the
            // step repeats, and it ends at the last field, where the digit is dropped.
            return OnChar(s, wp);
        }
        digits += c;
        // With an upper bound of 255, "25" followed by 9 makes 259 and is stored as "255". A value
        // below the lower bound is left alone, since "1" may be the start of "120".
        if (FieldValue(digits) > s.high[s.current]) digits = std::to_string(s.high[s.current]);
        // No leading zeros beyond a single 0.
        if (digits.size() > 1 && digits[0] == '0') digits = std::to_string(FieldValue(digits));
        Changed(s);
        // Three digits complete a field and move on by themselves; shorter values wait for a dot,
        // a space or an arrow key.
        if (digits.size() >= kMaxDigits && s.current + 1 < kFields) MoveTo(s, s.current + 1);
        PlaceCaret(s);
        return 0;
    }
    if (c == '.' || c == ' ') {
        // A separator in a blank field does nothing, so typing two dots in a row cannot skip a
        // field.
        if (!digits.empty() && s.current + 1 < kFields) MoveTo(s, s.current + 1);
        return 0;
    }
    if (c == '\b') {
        if (digits.empty()) {
            // Backspace in a blank field only steps back; the previous field loses a digit on the
            // next press.
            if (s.current > 0) MoveTo(s, s.current - 1);
            return 0;
        }
        digits.pop_back();
        Changed(s);
        PlaceCaret(s);
    }
    return 0;
}

// The caret has no position inside a field, so the arrows step by whole fields and Delete clears
// the whole field.
LRESULT OnKeyDown(IpAddressState& s, HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    switch (wp) {
        case VK_LEFT:
            MoveTo(s, s.current - 1);
            return 0;
        case VK_RIGHT:
            MoveTo(s, s.current + 1);
            return 0;
        case VK_HOME:
            MoveTo(s, 0);
            return 0;
        case VK_END:
            MoveTo(s, kFields - 1);
            return 0;
        case VK_DELETE:
            if (!s.fields[s.current].empty()) {
                s.fields[s.current].clear();
                Changed(s);
                PlaceCaret(s);
            }
            return 0;
        default:
            return DefWindowProc(hwnd, msg, wp, lp);
    }
}

LRESULT OnSetAddress(IpAddressState& s, LPARAM lp) {
    const DWORD address = static_cast<DWORD>(lp);
    // The highest byte goes to the first field: 0xC0A80001 becomes 192, 168, 0, 1. Ranges are not
    // applied at this point.
    for (int field = 0; field < kFields; ++field)
        s.fields[field] = std::to_string((address >> (8 * (kFields - 1 - field))) & 0xFF);
    Changed(s);
    PlaceCaret(s);
    return TRUE;
}

// Returns how many fields are filled, while blank ones contribute 0. With the default ranges,
// "10", "", "", "1" gives 0x0A000001 and the answer 2.
LRESULT OnGetAddress(IpAddressState& s, LPARAM lp) {
    DWORD address = 0;
    int filled = 0;
    for (int field = 0; field < kFields; ++field) {
        ClampField(s, field);
        if (!s.fields[field].empty()) ++filled;
        address = (address << 8) | static_cast<DWORD>(FieldValue(s.fields[field]) & 0xFF);
    }
    // A null pointer is accepted, which lets a caller ask for the count alone.
    if (lp != 0) *reinterpret_cast<DWORD*>(lp) = address;
    return filled;
}

// A strict dotted address: four fields of one to three digits, each at most 255.
bool ParseDotted(const char* text, std::array<std::string, kFields>& out) {
    // Parsing works on a local copy, so out is untouched when the text is refused.
    std::array<std::string, kFields> fields;
    int field = 0;
    for (const char* p = text; *p != '\0'; ++p) {
        if (*p == '.') {
            // Refuses an empty part, as in "1..2.3", and a fourth dot, before field could index
            // past the array.
            if (fields[field].empty() || ++field >= kFields) return false;
        } else if (*p >= '0' && *p <= '9') {
            if (fields[field].size() >= kMaxDigits) return false;
            fields[field] += *p;
        } else {
            return false;
        }
    }
    // Catches texts that end early: "1.2.3" stops at the third field, and "1.2.3." leaves the
    // fourth one empty.
    if (field != kFields - 1 || fields[field].empty()) return false;
    for (std::string& digits : fields) {
        const int value = FieldValue(digits);
        if (value > 255) return false;
        // Rewriting the value drops leading zeros, so "010" is stored as "10".
        digits = std::to_string(value);
    }
    out = fields;
    return true;
}

LRESULT OnSetText(IpAddressState& s, LPARAM lp) {
    const char* text = reinterpret_cast<const char*>(lp);
    if (text == nullptr || *text == '\0') {
        for (std::string& digits : s.fields) digits.clear();
        Changed(s);
        return TRUE;
    }
    std::array<std::string, kFields> fields;
    // A malformed text leaves the old address in place and sends no notification.
    if (!ParseDotted(text, fields)) return FALSE;
    s.fields = fields;
    Changed(s);
    PlaceCaret(s);
    return TRUE;
}

LRESULT OnGetText(IpAddressState& s, WPARAM wp, LPARAM lp) {
    // A zero size must be turned away first, because wp is unsigned and wp - 1 would wrap to a
    // huge count.
    if (wp == 0 || lp == 0) return 0;
    const std::string text = Text(s);
    const std::size_t n = std::min<std::size_t>(text.size(), wp - 1);
    std::memcpy(reinterpret_cast<char*>(lp), text.data(), n);
    reinterpret_cast<char*>(lp)[n] = '\0';
    return static_cast<LRESULT>(n);
}

LRESULT OnLButtonDown(IpAddressState& s, HWND hwnd, LPARAM lp) {
    // Taking the focus first runs OnSetFocus, so the caret exists by the time MoveTo places it.
    if (GetFocus() != hwnd) SetFocus(hwnd);
    RECT rc;
    GetClientRect(hwnd, &rc);
    // At least 1, so that a window without width cannot cause a division by zero below.
    const int width = std::max<int>(1, rc.right - rc.left);
    const int x = static_cast<short>(LOWORD(lp));
    MoveTo(s, std::clamp(x * kFields / width, 0, kFields - 1));
    return 0;
}

LRESULT OnSetFocus(IpAddressState& s, HWND hwnd) {
    // Must be set before PlaceCaret, which returns at once while it is false.
    s.focused = true;
    HDC dc = GetDC(hwnd);
    HGDIOBJ old = SelectObject(dc, support::FontFor(s.font));
    TEXTMETRIC metrics{};
    GetTextMetrics(dc, &metrics);
    SelectObject(dc, old);
    ReleaseDC(hwnd, dc);
    CreateCaret(hwnd, nullptr, 1, std::max<int>(1, metrics.tmHeight));
    PlaceCaret(s);
    // A new caret starts hidden, so it is positioned first and then shown.
    ShowCaret(hwnd);
    support::SendCommand(hwnd, EN_SETFOCUS);
    return 0;
}

LRESULT OnKillFocus(IpAddressState& s, HWND hwnd) {
    s.focused = false;
    // Leaving the control also ends the edit of the current field, and the parent hears of a
    // clamped value before EN_KILLFOCUS.
    if (ClampField(s, s.current)) Changed(s);
    DestroyCaret();
    support::SendCommand(hwnd, EN_KILLFOCUS);
    return 0;
}

LRESULT IpAddressProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    LRESULT answer = 0;
    auto* s = support::StateFor<IpAddressState>(hwnd, msg, wp, lp, answer);
    if (!s) return answer;
    switch (msg) {
        case WM_GETDLGCODE:
            // Claims characters and arrows from the dialog manager; Tab is not claimed and still
            // moves between controls.
            return DLGC_WANTCHARS | DLGC_WANTARROWS;
        case WM_ERASEBKGND:
            return 1;
        case WM_PAINT:
        case WM_PRINTCLIENT:
            return support::PaintMessage(hwnd, msg, wp, [&](HDC dc) { Paint(hwnd, dc, *s); });
        case WM_CHAR:
            return OnChar(*s, wp);
        case WM_KEYDOWN:
            return OnKeyDown(*s, hwnd, msg, wp, lp);
        case WM_LBUTTONDOWN:
            return OnLButtonDown(*s, hwnd, lp);
        case WM_SETFOCUS:
            return OnSetFocus(*s, hwnd);
        case WM_KILLFOCUS:
            return OnKillFocus(*s, hwnd);
        case WM_ENABLE:
            InvalidateRect(hwnd, nullptr, FALSE);
            return 0;
        case WM_SETFONT:
            s->font = reinterpret_cast<HFONT>(wp);
            if (LOWORD(lp)) InvalidateRect(hwnd, nullptr, FALSE);
            return 0;
        case WM_GETFONT:
            return reinterpret_cast<LRESULT>(s->font);
        case WM_SETTEXT:
            return OnSetText(*s, lp);
        case WM_GETTEXT:
            return OnGetText(*s, wp, lp);
        case WM_GETTEXTLENGTH:
            return static_cast<LRESULT>(Text(*s).size());
        case IPM_CLEARADDRESS:
            for (std::string& digits : s->fields) digits.clear();
            Changed(*s);
            PlaceCaret(*s);
            return 0;
        case IPM_SETADDRESS:
            return OnSetAddress(*s, lp);
        case IPM_GETADDRESS:
            return OnGetAddress(*s, lp);
        case IPM_SETRANGE:
            // The unsigned comparison also refuses a negative index.
            if (wp >= static_cast<WPARAM>(kFields)) return FALSE;
            // The low byte is the minimum and the next byte the maximum: 0x320A means 10 to 50.
            s->low[wp] = static_cast<int>(lp & 0xFF);
            s->high[wp] = static_cast<int>((lp >> 8) & 0xFF);
            return TRUE;
        case IPM_SETFOCUS:
            if (GetFocus() != hwnd) SetFocus(hwnd);
            MoveTo(*s, wp >= static_cast<WPARAM>(kFields) ? 0 : static_cast<int>(wp));
            return 0;
        case IPM_ISBLANK:
            return std::all_of(s->fields.begin(), s->fields.end(),
                               [](const std::string& d) { return d.empty(); })
                       ? TRUE
                       : FALSE;
        default:
            return DefWindowProc(hwnd, msg, wp, lp);
    }
}

bool RegisterIpAddress() {
    // Cell widths and centring depend on the client size, so any resize has to repaint the whole
    // window.
    return support::RegisterControlClass(WC_IPADDRESS, IpAddressProc, CS_HREDRAW | CS_VREDRAW);
}

[[maybe_unused]] const bool registered = AddClassRegistrar(RegisterIpAddress);

}  // namespace
}  // namespace tarvex::controls::ip_address
