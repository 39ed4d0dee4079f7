#include "console/alerts/hq_rule_info_view.h"

#include "console/common/wrapped_text_rect.h"
#include "console/data/data_host.h"
#include "console/frame/frame_skin_drawing.h"
#include "platform/codepage.h"
#include "platform/dc.h"
#include "platform/gdi.h"
#include "platform/resources.h"
#include "skin/render/ds_buffer_dc.h"

namespace {

constexpr std::uint32_t kRuleInfoWhite = 0xFFFFFFFF;
constexpr UINT kRuleInfoLabelFormat = DT_RIGHT | DT_VCENTER | DT_WORDBREAK | DT_EDITCONTROL;
constexpr UINT kRuleInfoValueFormat = DT_VCENTER | DT_WORDBREAK | DT_EDITCONTROL;
constexpr int kRuleInfoLabelWidth = 250;
constexpr int kRuleInfoValueLeft = 253;
constexpr int kRuleInfoValueRightMargin = 20;

}  // namespace

const char CHqRuleInfoView::kClassName[] = "HqRuleInfoView";

IMPLEMENT_DYNAMIC(CHqRuleInfoView, CWnd)

BEGIN_MESSAGE_MAP(CHqRuleInfoView, CWnd)
ON_WM_PAINT()
ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

CHqRuleInfoView::~CHqRuleInfoView() {
    if (m_hWnd != nullptr) DestroyWindow();
}

BOOL CHqRuleInfoView::PreCreateWindow(CREATESTRUCT& cs) {
    static const bool registered = [] {
        WNDCLASS existing{};
        if (GetClassInfo(AfxGetInstanceHandle(), kClassName, &existing)) return true;
        WNDCLASS wc{};
        wc.style = CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW;
        wc.lpfnWndProc = &AfxWndProc;
        wc.hInstance = AfxGetInstanceHandle();
        wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
        wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<ULONG_PTR>(COLOR_WINDOW + 1));
        wc.lpszClassName = kClassName;
        return RegisterClass(&wc) != 0;
    }();
    if (!registered || !CWnd::PreCreateWindow(cs)) return FALSE;
    cs.style &= ~static_cast<LONG>(WS_BORDER);
    cs.lpszClass = kClassName;
    cs.hInstance = AfxGetInstanceHandle();
    return TRUE;
}

BOOL CHqRuleInfoView::CreatePanel(CWnd* parent) {
    const std::string title = GetDataHost().LoadText(kTitleText);
    return CreateEx(WS_EX_CLIENTEDGE, kClassName, title.c_str(), WS_CHILD | WS_VISIBLE,
                    CRect(0, 0, 0, 0), parent, kPanelId);
}

int CHqRuleInfoView::DrawWrappedValue(CDSBufferDC& buffer, const std::string& text, UINT format,
                                      const RECT& box) {
    if (text.empty()) return wrapped_text::kFirstLineHeight;
    const int length = static_cast<int>(text.size());
    RECT line = box;
    int height = wrapped_text::kFirstLineHeight;
    if (box.right != box.left) {
        const SIZE extent = buffer.GetTextExtent(text.c_str(), length);
        CalcWrappedTextRectAlt(&line, extent.cx, box.right - box.left);
        height = line.bottom - line.top;
    }
    buffer.DrawText(text.c_str(), length, &line, format, FALSE);
    return height;
}

void CHqRuleInfoView::Compose(CDSBufferDC& buffer, int width, int height) {
    buffer.FillRect(RECT{0, 0, width, height}, kRuleInfoWhite);
    HFONT oldFont = buffer.SelectFont(frame_skin::Font("FONT_SMALL_TITLE"));
    const std::uint32_t oldText = buffer.m_clrText;
    buffer.m_clrText = frame_skin::Colour("COLOR_TEXT_NORMAL", 0xFF000000);
    buffer.SelectFont(frame_skin::Font("FONT_SMALL"));
    RECT label{0, 10 + 1, kRuleInfoLabelWidth, 30 + 1};
    RECT value{kRuleInfoValueLeft, 10 + 1, width - kRuleInfoValueRightMargin, 30 + 1};
    static const std::string colon = tarvex::from_utf8("\xEF\xBC\x9A");
    m_heights.clear();
    CDataHost& host = GetDataHost();
    for (const alerts::RulePanelRow& row : Rows()) {
        const std::string text = host.LoadText(row.label) + colon;
        buffer.DrawText(text.c_str(), static_cast<int>(text.size()), &label, kRuleInfoLabelFormat,
                        FALSE);
        const int h = DrawWrappedValue(buffer, row.value, kRuleInfoValueFormat, value);
        m_heights.push_back(h);
        ::OffsetRect(&label, 0, h);
        ::OffsetRect(&value, 0, h);
    }
    buffer.m_clrText = oldText;
    buffer.SelectFont(oldFont);
}

void CHqRuleInfoView::Draw(CDC* dc) {
    if (m_hWnd == nullptr || dc == nullptr) return;
    m_buffer.PaintClient(m_hWnd, dc->m_hDC,
                         [this](CDSBufferDC& buffer, int w, int h) { Compose(buffer, w, h); });
}

void CHqRuleInfoView::OnPaint() {
    CPaintDC dc(this);
    Draw(&dc);
}

BOOL CHqRuleInfoView::OnEraseBkgnd(CDC*) { return TRUE; }
