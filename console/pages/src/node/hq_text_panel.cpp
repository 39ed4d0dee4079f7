/*
 * Paints a white panel of labels and values, with a hover highlight, a select-all state and a
 * right-click menu for copying. Each paint drives the rest: PaintPanel passes the first label and
 * value rectangles to PaintLines, and DrawValueLine records in m_lineRects where a value landed.
 * The mouse handlers test against those recorded rectangles, so they work with the layout of the
 * last paint. Hover and select-all changes just set m_nHoverLine or m_bSelectAll and invalidate;
 * the next paint shows them.
 */
#include "console/pages/node/hq_text_panel.h"

#include "console/common/wrapped_text_rect.h"
#include "console/controls/clipboard_text.h"
#include "console/data/data_host.h"
#include "console/frame/custom_menu.h"
#include "console/frame/frame_skin_drawing.h"
#include "console/frame/frame_window_class.h"
#include "platform/dc.h"
#include "skin/render/ds_buffer_dc.h"

IMPLEMENT_DYNAMIC(CHqTextPanel, CWnd)

BEGIN_MESSAGE_MAP(CHqTextPanel, CWnd)
ON_WM_PAINT()
ON_WM_ERASEBKGND()
ON_WM_MOUSEMOVE()
ON_WM_LBUTTONDOWN()
ON_WM_RBUTTONUP()
END_MESSAGE_MAP()

namespace {

constexpr std::uint32_t kPanelWhite = 0xFFFFFFFF;
constexpr const char* kHoverImage = "TOOLBARVIEW_EDIT_BACK_OVER";

}  // namespace

CHqTextPanel::CHqTextPanel(int lines, int copyTextId)
    : m_lineRects(static_cast<std::size_t>(lines)), m_nCopyTextId(copyTextId) {}

CHqTextPanel::~CHqTextPanel() {
    // Destroyed here while the members still exist, since messages sent during destruction can
    // still reach this object.
    if (m_hWnd != nullptr) DestroyWindow();
}

CRect CHqTextPanel::GetLineRect(int index) const {
    if (index < 0 || index >= GetLineCount()) return CRect();
    return m_lineRects[static_cast<std::size_t>(index)];
}

BOOL CHqTextPanel::PreCreateWindow(CREATESTRUCT& cs) {
    if (!CWnd::PreCreateWindow(cs) || !PrepareFrameWindowClass(cs)) return FALSE;
    cs.dwExStyle |= WS_EX_CLIENTEDGE;
    return TRUE;
}

// Copy is offered on a value line, or anywhere in the selected block while select-all is on;
// Select all is offered only while it is off. A click outside the block and the lines with
// select-all on therefore gives an empty list.
std::vector<std::pair<UINT, int>> CHqTextPanel::PopupItemsAt(CPoint point) const {
    std::vector<std::pair<UINT, int>> items;
    bool onLine = false;
    for (const CRect& r : m_lineRects)
        if (r.PtInRect(point)) onLine = true;
    if (onLine || (m_bSelectAll && m_rcSelectAll.PtInRect(point)))
        items.emplace_back(kCopyCommand, m_nCopyTextId);
    if (!m_bSelectAll) items.emplace_back(kSelectAllCommand, kSelectAllTextId);
    return items;
}

// Turns the wrapped height back into a number of lines: a height of kFirstLineHeight + 2 *
// kFurtherLineHeight gives 2. Only the width of the text counts here, not its characters.
int CHqTextPanel::ExtraLines(const std::string&, int textWidth, int roomWidth) const {
    RECT r{0, 0, roomWidth, 0};
    CalcWrappedTextRectAlt(&r, textWidth, roomWidth);
    return (r.bottom - wrapped_text::kFirstLineHeight) / wrapped_text::kFurtherLineHeight;
}

int CHqTextPanel::DrawValueLine(CDSBufferDC& buffer, const std::string& text, const CRect& rect,
                                int index, UINT format) {
    // An empty value still takes up one line, so the rows below it keep their distance.
    if (text.empty()) return wrapped_text::kFirstLineHeight;
    CRect line = rect;
    int height = wrapped_text::kFirstLineHeight;
    // The width is zero or negative when the panel is narrower than the label column and margins;
    // the text then counts as one line.
    if (line.Width() > 0) {
        const SIZE extent = buffer.GetTextExtent(text.c_str(), static_cast<int>(text.size()));
        const int extra = ExtraLines(text, extent.cx, line.Width());
        height = wrapped_text::kFirstLineHeight + wrapped_text::kFurtherLineHeight * extra;
        line.bottom = line.top + height;
    }
    // A line whose index is out of range is still drawn, but it gets no rectangle for the mouse to
    // hit.
    if (index >= 0 && index < GetLineCount()) m_lineRects[static_cast<std::size_t>(index)] = line;
    // Drawn before the text so that it lies behind it, and left out during select-all, which has
    // its own highlight for the whole block.
    if (index == m_nHoverLine && !m_bSelectAll)
        frame_skin::DrawImage(buffer, kHoverImage,
                              RECT{line.left, line.top - 3, line.right, line.bottom - 7});
    buffer.DrawText(text.c_str(), static_cast<int>(text.size()), &line, format, FALSE);
    return height;
}

void CHqTextPanel::DrawLabel(CDSBufferDC& buffer, const std::string& text, const CRect& rect) {
    buffer.DrawText(text.c_str(), static_cast<int>(text.size()), &rect, kLabelFormat, FALSE);
}

void CHqTextPanel::MoveDown(CRect& label, CRect& value, int height) {
    label.OffsetRect(0, height);
    value.OffsetRect(0, height);
}

void CHqTextPanel::PaintPanel(CDC& dc) {
    m_buffer.PaintClient(m_hWnd, dc.m_hDC, [this](CDSBufferDC& buffer, int width, int height) {
        const CRect client(0, 0, width, height);
        buffer.FillRect(RECT{0, 0, width, height}, kPanelWhite);
        HFONT oldFont = buffer.SelectFont(frame_skin::Font("FONT_SMALL_TITLE"));
        const std::uint32_t oldText = buffer.m_clrText;
        buffer.m_clrText = frame_skin::Colour("COLOR_TEXT_NORMAL", 0xFF000000);
        // Uses the block measured by the previous paint: the image must lie under the text, while
        // the new bottom is known only after PaintLines has drawn it.
        if (m_bSelectAll) frame_skin::DrawImage(buffer, kHoverImage, m_rcSelectAll);
        CRect label(client.left, client.top + kTopMargin, client.left + kLabelWidth,
                    client.top + kTopMargin + kRowHeight);
        CRect value(client.left + kValueLeft, client.top + kTopMargin,
                    client.right - kValueRightMargin, client.top + kTopMargin + kRowHeight);
        const int bottom = PaintLines(buffer, label, value);
        m_rcSelectAll = CRect(value.left, client.top + kTopMargin, value.right, bottom);
        buffer.m_clrText = oldText;
        buffer.SelectFont(oldFont);
    });
}

BOOL CHqTextPanel::OnCommand(WPARAM wParam, LPARAM lParam) {
    switch (LOWORD(wParam)) {
        case kCopyCommand:
            OnCopy();
            return TRUE;
        case kSelectAllCommand:
            OnSelectAll();
            return TRUE;
        default:
            return CWnd::OnCommand(wParam, lParam);
    }
}

void CHqTextPanel::OnPaint() {
    CPaintDC dc(this);
    PaintPanel(dc);
}

// TRUE tells Windows that no erasing is needed, as PaintPanel fills the whole client area itself;
// erasing first would flicker.
BOOL CHqTextPanel::OnEraseBkgnd(CDC*) { return TRUE; }

void CHqTextPanel::OnMouseMove(UINT, CPoint point) {
    int hover = -1;
    for (int i = 0; i < GetLineCount(); ++i)
        if (m_lineRects[static_cast<std::size_t>(i)].PtInRect(point)) {
            hover = i;
            break;
        }
    // A change of line repaints and ends the handler, so select-all is dropped only by a move that
    // keeps the hover line and lies outside the client area.
    if (hover != m_nHoverLine) {
        m_nHoverLine = hover;
        Invalidate(FALSE);
        return;
    }
    CRect client;
    GetClientRect(&client);
    if (client.PtInRect(point)) return;
    m_bSelectAll = false;
    Invalidate(FALSE);
}

void CHqTextPanel::OnLButtonDown(UINT, CPoint point) {
    if (!m_bSelectAll || m_rcSelectAll.PtInRect(point)) return;
    m_bSelectAll = false;
    Invalidate(FALSE);
}

void CHqTextPanel::OnRButtonUp(UINT, CPoint point) {
    const auto items = PopupItemsAt(point);
    // The menu is held in a member, so it lives on after this handler returns, until the next
    // right click replaces it.
    m_pMenu = std::make_unique<CCustomMenu>();
    if (!m_pMenu->Create()) return;
    for (const auto& item : items) {
        const std::string text =
            item.first == kCopyCommand ? CopyItemText() : GetDataHost().LoadText(kSelectAllTextId);
        m_pMenu->AppendMenu(text.c_str(), 0, static_cast<int>(item.first), nullptr);
    }
    CPoint screen = point;
    ClientToScreen(&screen);
    m_pMenu->TrackPopupMenu(0, screen.x, screen.y, this);
}

void CHqTextPanel::OnCopy() { PutTextOnClipboard(m_hWnd, BuildCopyText()); }

void CHqTextPanel::OnSelectAll() {
    m_bSelectAll = true;
    Invalidate(FALSE);
}
