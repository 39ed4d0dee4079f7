/*
 * Shows coloured text in a rich edit with a line number gutter painted over its left margin, and
 * keeps a partner pane scrolled alongside. The append methods colour the text and note the
 * one-based lines that are mere placeholders in m_placeholders. VisibleNumbers leaves those lines
 * out, so the numbers match the real text and not the padded rows. Each paint lets the control
 * draw first, then adds the gutter and passes the scroll position on to the partner.
 */
#include "console/netconfig/rich_edit_ctrl_ex.h"

#include <algorithm>
#include <cstdio>

#include "platform/scroll_bar_object.h"
#include "skin/render/ds_buffer_dc.h"

BEGIN_MESSAGE_MAP(CRichEditCtrlEx, CRichEditCtrl)
ON_WM_PAINT()
ON_WM_VSCROLL()
ON_WM_HSCROLL()
ON_WM_MOUSEWHEEL()
END_MESSAGE_MAP()

namespace {

// A COLORREF as the buffer's pixel (alpha, red, green, blue from the top byte down).
std::uint32_t GutterPixel(COLORREF c) {
    // A COLORREF keeps red in its lowest byte, so the bytes change places and alpha is set to
    // opaque: RGB(255, 0, 0) is 0x000000FF and becomes 0xFFFF0000.
    return 0xFF000000u | (static_cast<std::uint32_t>(GetRValue(c)) << 16) |
           (static_cast<std::uint32_t>(GetGValue(c)) << 8) | GetBValue(c);
}

}  // namespace

void CRichEditCtrlEx::PreSubclassWindow() {
    CRichEditCtrl::PreSubclassWindow();
    // A running configuration is often longer than the control's default limit (32,767
    // characters), which would cut the appended text short: the pane holds any length.
    LimitText(kNoTextLimit);
    // Posted, not sent, so the margin is set from the message queue after the subclassing has
    // finished. The margin leaves the gutter's width free of text.
    PostMessage(EM_SETMARGINS, EC_LEFTMARGIN, MAKELPARAM(kGutterWidth, 0));
}

// An uncounted append makes the line it starts on a placeholder. The line count is read before the
// text goes in, when the last line is still the one the text will begin on.
void CRichEditCtrlEx::AppendColoredText(const std::string& text, COLORREF colour, bool counted) {
    if (!counted) {
        m_placeholders.push_back(GetLineCount());
        m_bSkipPlaceholders = true;
    }
    const int end = GetWindowTextLength();
    SetSel(end, end);
    CHARFORMAT kept{};
    GetSelectionCharFormat(kept);
    CHARFORMAT tint = kept;
    // With only CFM_COLOR in the mask, font, size and the other attributes stay as they are.
    tint.dwMask = CFM_COLOR;
    if (colour == kDefaultColour) {
        tint.dwEffects |= CFE_AUTOCOLOR;
    } else {
        tint.dwEffects &= ~CFE_AUTOCOLOR;
        tint.crTextColor = colour;
    }
    SetSelectionCharFormat(tint);
    ReplaceSel(text.c_str());
    // Puts the earlier format back at the caret so that the next append does not inherit this
    // colour.
    SetSelectionCharFormat(kept);
}

// Inserts the whole text with one ReplaceSel and colours it afterwards by selecting each run.
// Offsets in `runs` and `placeholders` count from the start of `text`, and `end` shifts them to
// positions in the control.
void CRichEditCtrlEx::AppendColoredRuns(const std::string& text,
                                        const std::vector<ColouredRun>& runs,
                                        const std::vector<size_t>& placeholders) {
    if (text.empty()) return;
    const int end = GetWindowTextLength();
    SetSel(end, end);
    CHARFORMAT kept{};
    GetSelectionCharFormat(kept);
    ReplaceSel(text.c_str());
    // The lines as the control lays them out, as an append per placeholder would have counted.
    for (size_t at : placeholders) {
        // Stopping at the first offset past the text relies on the placeholders being in ascending
        // order.
        if (at >= text.size()) break;
        m_placeholders.push_back(LineFromChar(end + static_cast<int>(at)) + 1);
        m_bSkipPlaceholders = true;
    }
    for (const ColouredRun& run : runs) {
        if (run.length == 0 || run.offset >= text.size()) continue;
        const int from = end + static_cast<int>(run.offset);
        // A run reaching past the text is cut to what is left: offset 8 and length 10 in a text of
        // 12 colours 4 characters.
        SetSel(from, from + static_cast<int>(std::min(run.length, text.size() - run.offset)));
        CHARFORMAT tint = kept;
        tint.dwMask = CFM_COLOR;
        if (run.colour == kDefaultColour) {
            tint.dwEffects |= CFE_AUTOCOLOR;
        } else {
            tint.dwEffects &= ~CFE_AUTOCOLOR;
            tint.crTextColor = run.colour;
        }
        SetSelectionCharFormat(tint);
    }
    const int after = GetWindowTextLength();
    // Colouring moved the selection, so the caret returns to the end before the earlier format is
    // restored.
    SetSel(after, after);
    SetSelectionCharFormat(kept);
}

void CRichEditCtrlEx::AppendPlaceholderLines(int count, COLORREF colour) {
    if (count <= 0) return;
    const int first = GetLineCount();
    for (int i = 0; i < count; ++i) m_placeholders.push_back(first + i);
    m_bSkipPlaceholders = true;
    std::string lines;
    lines.reserve(static_cast<size_t>(count) * 2);
    for (int i = 0; i < count; ++i) lines += "\r\n";
    // Counted here: the lines are recorded above, all at once.
    AppendColoredText(lines, colour, true);
}

// Only an empty text forgets the placeholders, so a pane has to be emptied before it is filled
// with another comparison.
void CRichEditCtrlEx::SetPaneText(const std::string& text) {
    if (text.empty()) {
        m_placeholders.clear();
        m_bSkipPlaceholders = false;
    }
    SetWindowText(text.c_str());
}

// Walks from the first visible line until one starts below the client area, giving each its y
// position and number.
std::vector<CRichEditCtrlEx::GutterNumber> CRichEditCtrlEx::VisibleNumbers() const {
    std::vector<GutterNumber> numbers;
    if (m_hWnd == nullptr) return numbers;
    CRect client;
    GetClientRect(&client);
    const int count = GetLineCount();
    for (int line = std::max(0, GetFirstVisibleLine()); line < count; ++line) {
        const int start = LineIndex(line);
        if (start < 0) break;
        const CPoint at = PosFromChar(static_cast<UINT>(start));
        if (at.y > client.bottom) break;
        const int oneBased = line + 1;
        int number = oneBased;
        if (m_bSkipPlaceholders) {
            // The running count of the lines that are no placeholder, up to this one.
            auto upTo = std::upper_bound(m_placeholders.begin(), m_placeholders.end(), oneBased);
            if (upTo != m_placeholders.begin() && *(upTo - 1) == oneBased) continue;
            number = oneBased - static_cast<int>(upTo - m_placeholders.begin());
        }
        numbers.push_back({at.y, number});
    }
    return numbers;
}

void CRichEditCtrlEx::OnPaint() {
    // The control paints first; the gutter drawn before it would be painted over.
    Default();
    if (!::IsWindow(m_hWnd)) return;
    PaintGutter();
    FollowInPartner();
}

void CRichEditCtrlEx::PaintGutter() {
    CRect client;
    GetClientRect(&client);
    if (client.Height() <= 0) return;
    const std::vector<GutterNumber> numbers = VisibleNumbers();
    const HFONT font = reinterpret_cast<HFONT>(SendMessage(WM_GETFONT));
    HDC dc = ::GetDC(m_hWnd);
    if (dc == nullptr) return;
    m_gutter.Paint(dc, kGutterWidth, client.Height(), [&](CDSBufferDC& buffer, int w, int h) {
        buffer.FillRect(0, 0, w, h, GutterPixel(kGutterColour));
        buffer.SelectFont(font != nullptr ? font : static_cast<HFONT>(GetStockObject(SYSTEM_FONT)));
        buffer.m_nBkMode = 1;
        buffer.m_clrText = GutterPixel(kNumberColour);
        char text[16];
        for (const GutterNumber& n : numbers) {
            const int length = std::snprintf(text, sizeof text, "%3d", n.number);
            RECT line{0, n.y, w, n.y + h};
            buffer.DrawText(text, length, &line, DT_LEFT | DT_TOP | DT_SINGLELINE | DT_NOPREFIX,
                            FALSE);
        }
    });
    ::ReleaseDC(m_hWnd, dc);
}

// Copies the vertical position to the partner. The partner's own paint calls this in turn, and the
// equality test ends the exchange there.
void CRichEditCtrlEx::FollowInPartner() {
    if (m_pPartner == nullptr || !::IsWindow(m_pPartner->m_hWnd)) return;
    const int position = GetScrollPos(SB_VERT);
    if (m_pPartner->GetScrollPos(SB_VERT) == position) return;
    m_pPartner->SetScrollPos(SB_VERT, position, TRUE);
    m_pPartner->Invalidate(FALSE);
}

void CRichEditCtrlEx::ScrollBoth(UINT message, UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) {
    const WPARAM wParam = MAKEWPARAM(nSBCode, nPos);
    const LPARAM lParam = reinterpret_cast<LPARAM>(pScrollBar ? pScrollBar->m_hWnd : nullptr);
    if (m_pPartner != nullptr && ::IsWindow(m_pPartner->m_hWnd))
        m_pPartner->DefWindowProc(message, wParam, lParam);
    DefWindowProc(message, wParam, lParam);
}

void CRichEditCtrlEx::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) {
    ScrollBoth(WM_VSCROLL, nSBCode, nPos, pScrollBar);
}

void CRichEditCtrlEx::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) {
    ScrollBoth(WM_HSCROLL, nSBCode, nPos, pScrollBar);
}

// Reports the wheel as handled without scrolling, so it cannot move one pane away from the other.
BOOL CRichEditCtrlEx::OnMouseWheel(UINT, short, CPoint) { return TRUE; }
