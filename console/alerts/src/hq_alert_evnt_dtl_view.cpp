#include "console/alerts/hq_alert_evnt_dtl_view.h"

#include "console/common/wrapped_text_rect.h"
#include "console/core/hq_base_app.h"
#include "console/core/hq_data_docoment.h"
#include "console/core/tree_data.h"
#include "console/data/data_host.h"
#include "console/data/plugin_label_cache.h"
#include "console/frame/frame_skin_drawing.h"
#include "console/frame/frame_window_class.h"
#include "platform/common_controls.h"
#include "platform/dc.h"
#include "skin/render/ds_buffer_dc.h"

namespace alerts {

namespace {

constexpr int kDetailLabelTexts[HqAlertEvntDtlView::kLineCount] = {34914, 34677, 33919, 34308,
                                                                   33641, 34185, 104};
constexpr int kDetailNoUserTable = 33405;
constexpr std::uint32_t kDetailWhite = 0xFFFFFFFF;
constexpr UINT kDetailLabelFormat = DT_RIGHT | DT_VCENTER | DT_WORDBREAK | DT_EDITCONTROL;
constexpr UINT kDetailValueFormat = DT_VCENTER | DT_WORDBREAK | DT_EDITCONTROL;

int CountLineBreaks(const std::string& text) {
    int count = 0;
    for (std::size_t at = text.find("\r\n"); at != std::string::npos;
         at = text.find("\r\n", at + 2))
        ++count;
    return count;
}

TreeData* DetailNode(const std::string& id) {
    CHqBaseApp* app = CHqBaseApp::GetInstance();
    TreeData* node = nullptr;
    if (app == nullptr || app->GetDataDocument().FindTreeData(id, node) != 0) return nullptr;
    return node;
}

}  // namespace

IMPLEMENT_DYNAMIC(HqAlertEvntDtlView, CWnd)

BEGIN_MESSAGE_MAP(HqAlertEvntDtlView, CWnd)
ON_WM_CREATE()
ON_WM_PAINT()
ON_WM_ERASEBKGND()
ON_WM_SIZE()
ON_WM_VSCROLL()
ON_MESSAGE(HqAlertEvntDtlView::kShowRowMessage, OnShowRow)
END_MESSAGE_MAP()

HqAlertEvntDtlView::HqAlertEvntDtlView() = default;

HqAlertEvntDtlView::~HqAlertEvntDtlView() {
    if (m_hWnd != nullptr) DestroyWindow();
}

int HqAlertEvntDtlView::GetValueHeight(int index) const {
    return index >= 0 && index < kLineCount ? m_heights[static_cast<std::size_t>(index)] : 0;
}

BOOL HqAlertEvntDtlView::PreCreateWindow(CREATESTRUCT& cs) {
    return CWnd::PreCreateWindow(cs) && PrepareFrameWindowClass(cs);
}

int HqAlertEvntDtlView::OnCreate(LPCREATESTRUCT) {
    ModifyStyle(0, WS_CLIPCHILDREN);
    CRect client;
    GetClientRect(&client);
    const CRect bar(client.right - CDSScrollBar::kThickness, client.top, client.right,
                    client.bottom - CDSScrollBar::kThickness);
    if (!m_scrollBar.Create(WS_CHILD | SBS_VERT, bar, this, kScrollBarId)) return -1;
    m_scrollBar.ShowWindow(SW_SHOW);
    return 0;
}

std::array<std::string, HqAlertEvntDtlView::kLineCount> HqAlertEvntDtlView::LineValues(
    const AlertEventRow& row) const {
    std::array<std::string, kLineCount> values;
    if (TreeData* node = DetailNode(row.m_strMonitorId)) {
        std::string path;
        for (TreeData* at = node; at != nullptr; at = at->m_pParent) {
            const std::string name = static_cast<const char*>(at->GetName());
            path = path.empty() ? name : name + "\\" + path;
        }
        values[0] = path;
        values[1] = static_cast<const char*>(node->GetName());
    }
    CDataHost& host = GetDataHost();
    values[2] = static_cast<const char*>(CPluginLabelCache::GetPluginLabel(
        host.GetPluginLabelCache(), CString(row.m_strEventType.c_str()), host.GetLocalTreeFile()));
    values[3] = row.m_strRemark;
    if (m_pUserNames == nullptr) {
        values[4] = host.LoadText(kDetailNoUserTable);
    } else {
        const auto found = m_pUserNames->find(row.m_nConfirmMan);
        if (found != m_pUserNames->end()) values[4] = found->second;
    }
    values[5] = row.m_strConfirmTime;
    values[6] = row.m_strConfirmContent;
    return values;
}

int HqAlertEvntDtlView::DrawValue(CDSBufferDC& buffer, const std::string& text, RECT& box) {
    if (text.empty()) return wrapped_text::kFirstLineHeight;
    const int length = static_cast<int>(text.size());
    RECT line = box;
    int height = wrapped_text::kFirstLineHeight;
    if (box.right - box.left > 0) {
        const SIZE extent = buffer.GetTextExtent(text.c_str(), length);
        CalcWrappedTextRect(&line, extent.cx, box.right - box.left, CountLineBreaks(text));
        height = line.bottom - line.top;
    }
    buffer.DrawText(text.c_str(), length, &line, kDetailValueFormat, FALSE);
    return height;
}

void HqAlertEvntDtlView::Compose(CDSBufferDC& buffer, int width, int height) {
    buffer.FillRect(RECT{0, 0, width, height}, kDetailWhite);
    HFONT oldFont = buffer.SelectFont(frame_skin::Font("FONT_SMALL"));
    const std::uint32_t oldText = buffer.m_clrText;
    buffer.m_clrText = frame_skin::Colour("COLOR_TEXT_NORMAL", 0xFF000000);
    CRect client(0, 0, width, height);
    client.OffsetRect(0, m_nOffset);
    RECT label{client.left + 35, client.top + 11, client.left + 135, client.top + 31};
    RECT value{client.left + 138, client.top + 11, client.right - 20, client.top + 31};
    m_heights.fill(0);
    if (m_pRow != nullptr) {
        const std::array<std::string, kLineCount> values = LineValues(*m_pRow);
        CDataHost& host = GetDataHost();
        for (int i = 0; i < kLineCount; ++i) {
            const std::string text = host.LoadText(kDetailLabelTexts[i]);
            buffer.DrawText(text.c_str(), static_cast<int>(text.size()), &label, kDetailLabelFormat,
                            FALSE);
            const int h = DrawValue(buffer, values[static_cast<std::size_t>(i)], value);
            m_heights[static_cast<std::size_t>(i)] = h;
            ::OffsetRect(&label, 0, h);
            ::OffsetRect(&value, 0, h);
        }
    }
    m_rcContent = CRect(value.left, client.top + 10, value.right, value.top);
    buffer.m_clrText = oldText;
    buffer.SelectFont(oldFont);
}

void HqAlertEvntDtlView::PaintNow() {
    if (m_hWnd == nullptr) return;
    CClientDC dc(this);
    m_buffer.PaintClient(m_hWnd, dc.m_hDC,
                         [this](CDSBufferDC& buffer, int w, int h) { Compose(buffer, w, h); });
}

void HqAlertEvntDtlView::OnPaint() {
    CPaintDC dc(this);
    m_buffer.PaintClient(m_hWnd, dc.m_hDC,
                         [this](CDSBufferDC& buffer, int w, int h) { Compose(buffer, w, h); });
}

BOOL HqAlertEvntDtlView::OnEraseBkgnd(CDC*) { return TRUE; }

int HqAlertEvntDtlView::ViewHeight() const {
    CRect client;
    ::GetClientRect(m_hWnd, &client);
    return client.Height();
}

void HqAlertEvntDtlView::ClampOffset() {
    const int content = m_rcContent.Height();
    const int view = ViewHeight();
    if (view - m_nOffset > content) m_nOffset = view - content;
    if (m_nOffset > 0) m_nOffset = 0;
}

void HqAlertEvntDtlView::UpdateScrollBar() {
    if (m_scrollBar.m_hWnd == nullptr) return;
    const int content = m_rcContent.Height();
    const int view = ViewHeight();
    m_scrollBar.ShowWindow(view >= content ? SW_HIDE : SW_SHOW);
    SCROLLINFO info{};
    info.cbSize = sizeof(info);
    info.fMask = SIF_RANGE | SIF_PAGE;
    info.nMin = 0;
    info.nMax = content > view ? content : view;
    info.nPage = static_cast<UINT>(view);
    m_scrollBar.SetScrollInfo(info, FALSE);
    ClampOffset();
    m_scrollBar.SetScrollPos(-m_nOffset, TRUE);
}

LRESULT HqAlertEvntDtlView::OnShowRow(WPARAM, LPARAM lParam) {
    m_pRow = reinterpret_cast<const AlertEventRow*>(lParam);
    if (m_pRow != nullptr) {
        PaintNow();
        UpdateScrollBar();
    }
    return 0;
}

void HqAlertEvntDtlView::OnSize(UINT, int cx, int cy) {
    if (m_scrollBar.m_hWnd == nullptr) return;
    m_scrollBar.MoveWindow(cx - CDSScrollBar::kThickness, 0, CDSScrollBar::kThickness, cy);
    PaintNow();
    UpdateScrollBar();
    PaintNow();
}

void HqAlertEvntDtlView::OnVScroll(UINT code, UINT, CScrollBar*) {
    const int view = ViewHeight();
    switch (code) {
        case SB_LINEUP:
            m_nOffset += kLineStep;
            break;
        case SB_LINEDOWN:
            m_nOffset -= kLineStep;
            break;
        case SB_PAGEUP:
            m_nOffset += view;
            break;
        case SB_PAGEDOWN:
            m_nOffset -= view;
            break;
        case SB_THUMBPOSITION:
        case SB_THUMBTRACK:
            m_nOffset = -m_scrollBar.m_nPos;
            break;
        default:
            break;
    }
    ClampOffset();
    m_scrollBar.SetScrollPos(-m_nOffset, TRUE);
    PaintNow();
    Default();
}

}  // namespace alerts
