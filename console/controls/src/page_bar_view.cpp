#include "console/controls/page_bar_view.h"

#include <string>

#include "console/data/data_host.h"
#include "console/frame/frame_skin_drawing.h"
#include "platform/dc.h"
#include "skin/render/ds_buffer_dc.h"

namespace {

constexpr std::uint32_t kPressedFill = 0xFFB7CBFF;
constexpr std::uint32_t kHoverFill = 0xFFCBDFFF;
constexpr int kBackHeight = 30;

}  // namespace

BEGIN_MESSAGE_MAP(CPageBarView, CWnd)
ON_WM_PAINT()
ON_WM_ERASEBKGND()
ON_WM_SIZE()
ON_WM_LBUTTONDOWN()
ON_WM_MOUSEMOVE()
ON_WM_LBUTTONUP()
END_MESSAGE_MAP()

CPageBarView::CPageBarView() = default;

CPageBarView::~CPageBarView() {
    if (m_hWnd != nullptr) DestroyWindow();
}

BOOL CPageBarView::Create(const RECT& rect, CWnd* parent, UINT id) {
    return CWnd::Create(nullptr, "", WS_CHILD | WS_VISIBLE, rect, parent, id);
}

CRect CPageBarView::Client() const {
    CRect client;
    if (m_hWnd != nullptr) GetClientRect(&client);
    return client;
}

void CPageBarView::LayoutButtons(bool force) { m_model.LayoutButtons(Client(), force); }

void CPageBarView::SetButtonState(int value, int state, bool repaint) {
    m_model.SetButtonState(value, state);
    if (repaint) RepaintNow();
}

void CPageBarView::Draw(CDSBufferDC& buffer, int width, int height) {
    const skin::SkinColourKey border = frame_skin::kMainFrameBorder;
    buffer.FillRect(RECT{0, 0, width, height}, frame_skin::Colour(skin::kDialogBackColour));
    const HFONT oldFont = buffer.SelectFont(frame_skin::Font("FONT_COMMOM"));
    frame_skin::DrawImage(buffer, "PAGE_BACK", RECT{0, 0, width, kBackHeight});
    buffer.m_nBkMode = 1;
    CDataHost& texts = GetDataHost();
    for (const PageButton& button : m_model.Buttons()) {
        std::string text;
        if (button.m_nValue == PageButton::kPrevious)
            text = texts.LoadText(kTextPrevious);
        else if (button.m_nValue == PageButton::kNext)
            text = texts.LoadText(kTextNext);
        else
            text = std::to_string(button.m_nValue);
        CRect inner = button.m_rect;
        inner.DeflateRect(1, 1);
        if (button.m_nState == PageButton::kPressed || button.m_nState == PageButton::kCurrent)
            buffer.FillRect(inner, kPressedFill);
        else if (button.m_nState == PageButton::kHover)
            buffer.FillRect(inner, kHoverFill);
        buffer.m_clrPen = frame_skin::Colour(border);
        buffer.m_nFillStyle = 1;
        buffer.DrawRectTransformed(button.m_rect);
        buffer.m_clrText = button.m_nState == PageButton::kDisabled
                               ? frame_skin::Colour(skin::kDisabledTextColour)
                               : frame_skin::Colour(border);
        buffer.DrawText(text.c_str(), static_cast<int>(text.size()), &button.m_rect,
                        DT_CENTER | DT_VCENTER | DT_SINGLELINE, FALSE);
    }
    buffer.SelectFont(oldFont);
}

void CPageBarView::RepaintNow() {
    if (m_hWnd == nullptr) return;
    m_buffer.RepaintNow(m_hWnd, [this](CDSBufferDC& buffer, int w, int h) { Draw(buffer, w, h); });
}

void CPageBarView::OnPaint() {
    m_buffer.PaintWindow(m_hWnd, [this](CDSBufferDC& buffer, int w, int h) { Draw(buffer, w, h); });
}

BOOL CPageBarView::OnEraseBkgnd(CDC*) { return TRUE; }

void CPageBarView::OnSize(UINT, int, int) {
    Default();
    LayoutButtons(true);
}

void CPageBarView::OnLButtonDown(UINT, CPoint point) {
    SetFocus();
    m_model.Press(point);
    RepaintNow();
    Default();
}

void CPageBarView::OnMouseMove(UINT, CPoint point) {
    m_model.Move(point);
    RepaintNow();
    Default();
}

void CPageBarView::OnLButtonUp(UINT, CPoint point) {
    const HWND self = m_hWnd;
    const int page = m_model.Release(point, Client());
    if (page > 0) {
        const HWND parent = ::GetParent(self);
        if (parent != nullptr && ::IsWindow(parent))
            ::PostMessage(parent, kMsgPageChanged, static_cast<WPARAM>(page), 0);
    }
    RepaintNow();
    Default();
}
