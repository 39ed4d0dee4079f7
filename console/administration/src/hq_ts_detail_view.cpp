#include "console/administration/hq_ts_detail_view.h"

#include <algorithm>

#include "console/common/wrapped_text_rect.h"
#include "console/data/data_host.h"
#include "console/data/hqu_cluster.h"
#include "hubclient/hubclient.h"
#include "skin/render/ds_buffer_dc.h"
#include "skin/resources/skin_colour.h"
#include "skin/resources/skin_store.h"

namespace {

constexpr UINT kDetailFlags = DT_WORDBREAK | DT_EDITCONTROL | DT_VCENTER;
constexpr std::uint32_t kDetailWhite = 0xFFFFFFFF;

int CountLineBreaks(const std::string& text) {
    int count = 0;
    for (std::size_t at = text.find("\r\n"); at != std::string::npos;
         at = text.find("\r\n", at + 2))
        ++count;
    return count;
}

}  // namespace

HqTSDetailView::HqTSDetailView() = default;

HqTSDetailView::~HqTSDetailView() {
    if (m_hWnd != nullptr) DestroyWindow();
}

BOOL HqTSDetailView::Create(const RECT& rect, CWnd* parent, UINT id) {
    return CreateEx(0, nullptr, "", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, rect, parent, id);
}

void HqTSDetailView::ShowTaskServer(const TSInfo* record) {
    m_nMode = kTaskServer;
    m_pCache = nullptr;
    m_strName.clear();
    m_pTaskServer = record;
    m_nOffset = 0;
    RepaintNow();
    UpdateScrollBar();
}

void HqTSDetailView::ShowDBServer(const DBSInfo* record) {
    m_nMode = kDBServer;
    m_pCache = nullptr;
    m_strName.clear();
    m_pDBServer = record;
    m_nOffset = 0;
    RepaintNow();
    UpdateScrollBar();
}

void HqTSDetailView::ShowOverall(const HqUOverall* record) {
    m_nMode = kOverall;
    m_pCache = nullptr;
    m_strName.clear();
    m_pOverall = record;
    m_nOffset = 0;
    RepaintNow();
    UpdateScrollBar();
}

void HqTSDetailView::ShowServerNamed(const CNimbusData* cache, int mode, const std::string& name) {
    m_nMode = mode == kDBServer ? kDBServer : kTaskServer;
    m_pCache = cache;
    m_strName = name;
    m_pTaskServer = nullptr;
    m_pDBServer = nullptr;
    m_nOffset = 0;
    RepaintNow();
    UpdateScrollBar();
}

std::vector<TSDetailRow> HqTSDetailView::CurrentRows() const {
    if (m_pCache != nullptr) {
        if (m_nMode == kTaskServer) {
            const auto it = m_pCache->m_taskServers.find(m_strName);
            return it != m_pCache->m_taskServers.end() && it->second ? TaskServerRows(*it->second)
                                                                     : std::vector<TSDetailRow>{};
        }
        const auto it = m_pCache->m_dbServers.find(m_strName);
        return it != m_pCache->m_dbServers.end() && it->second ? DBServerRows(*it->second)
                                                               : std::vector<TSDetailRow>{};
    }
    switch (m_nMode) {
        case kTaskServer:
            return m_pTaskServer != nullptr ? TaskServerRows(*m_pTaskServer)
                                            : std::vector<TSDetailRow>{};
        case kDBServer:
            return m_pDBServer != nullptr ? DBServerRows(*m_pDBServer) : std::vector<TSDetailRow>{};
        case kOverall:
            return m_pOverall != nullptr ? OverallRows(*m_pOverall) : std::vector<TSDetailRow>{};
        default:
            return {};
    }
}

LRESULT HqTSDetailView::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_CREATE:
            if (CWnd::WindowProc(message, wParam, lParam) == -1) return -1;
            return OnCreate();
        case WM_SIZE:
            CWnd::WindowProc(message, wParam, lParam);
            OnSize();
            return 0;
        case WM_PAINT:
            OnPaint();
            return 0;
        case WM_ERASEBKGND:
            return TRUE;
        case WM_VSCROLL:
            ScrollBy(LOWORD(wParam), static_cast<int>(HIWORD(wParam)));
            return 0;
        case WM_MOUSEWHEEL:
            Wheel(static_cast<short>(HIWORD(wParam)));
            return 0;
        default:
            return CWnd::WindowProc(message, wParam, lParam);
    }
}

int HqTSDetailView::OnCreate() {
    ModifyStyle(0, WS_CLIPCHILDREN);
    CRect client;
    GetClientRect(&client);
    m_vScroll.Create(WS_CHILD | SBS_VERT,
                     CRect(client.right - kBar, client.top, client.right, client.bottom - kBar),
                     this, kScrollBarId);
    m_vScroll.ShowWindow(SW_SHOW);
    return 0;
}

void HqTSDetailView::OnSize() {
    if (m_vScroll.m_hWnd == nullptr) return;
    CRect client;
    GetClientRect(&client);
    m_vScroll.MoveWindow(client.right - kBar, client.top, kBar, client.Height());
    UpdateScrollBar();
    RepaintNow();
}

void HqTSDetailView::OnPaint() {
    m_buffer.PaintWindow(m_hWnd, [this](CDSBufferDC& dc, int w, int h) { Draw(dc, w, h); });
}

void HqTSDetailView::RepaintNow() {
    if (m_hWnd == nullptr) return;
    Invalidate(FALSE);
    UpdateWindow();
}

void HqTSDetailView::Draw(CDSBufferDC& dc, int width, int height) {
    dc.FillRect(RECT{0, 0, width, height}, kDetailWhite);
    // Text finds its ink by the background colour: the white under it, never the default black
    // (black values would lose every pixel their glyphs cover whole).
    dc.m_clrBk = kDetailWhite;
    dc.m_clrText = skin::SkinColour("COLOR_TEXT_NORMAL", kDetailBlack);
    HFONT font = skin::GetSkinFontHandle("FONT_SMALL");
    HFONT old = font != nullptr ? dc.SelectFont(font) : nullptr;
    const int x = 0;
    const int y = m_nOffset;
    RECT label{x + 25, y + 10, x + 205, y + 30};
    RECT value{x + 208, y + 10, width - 20, y + 30};
    int advance = 1;
    CDataHost& host = GetDataHost();
    for (const TSDetailRow& row : CurrentRows()) {
        label.top += advance;
        label.bottom += advance;
        value.top += advance;
        value.bottom += advance;
        const std::string text = host.LoadText(row.labelText);
        dc.DrawText(text.c_str(), static_cast<int>(text.size()), &label, kDetailFlags | DT_RIGHT,
                    FALSE);
        const std::uint32_t colour = dc.m_clrText;
        dc.m_clrText = row.colour;
        RECT shown = value;
        shown.bottom = shown.top + wrapped_text::kFirstLineHeight;
        if (value.right > value.left) {
            const SIZE extent =
                dc.GetTextExtent(row.value.c_str(), static_cast<int>(row.value.size()));
            CalcWrappedTextRect(&shown, extent.cx, value.right - value.left,
                                CountLineBreaks(row.value));
        }
        dc.DrawText(row.value.c_str(), static_cast<int>(row.value.size()), &shown,
                    kDetailFlags | DT_LEFT, FALSE);
        dc.m_clrText = colour;
        advance = shown.bottom - shown.top;
        value.bottom = value.top + advance;
        label.bottom = label.top + 20;
    }
    if (old != nullptr) dc.SelectFont(old);
    m_rcContent = RECT{x + 208, y + 10, width - 20, value.bottom};
}

void HqTSDetailView::ClampOffset() {
    CRect client;
    GetClientRect(&client);
    const int content = m_rcContent.bottom - m_rcContent.top;
    const int h = client.Height();
    if (content < h - m_nOffset) m_nOffset = h - content;
    if (m_nOffset > 0) m_nOffset = 0;
}

void HqTSDetailView::UpdateScrollBar() {
    if (m_vScroll.m_hWnd == nullptr) return;
    CRect client;
    GetClientRect(&client);
    const int content = m_rcContent.bottom - m_rcContent.top;
    const int h = client.Height();
    ClampOffset();
    m_vScroll.ShowWindow(h < content ? SW_SHOW : SW_HIDE);
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    info.nMin = 0;
    info.nMax = std::max(content, h);
    info.nPage = static_cast<UINT>(std::max(h, 0));
    info.nPos = -m_nOffset;
    m_vScroll.SetScrollInfo(info, TRUE);
}

void HqTSDetailView::ScrollBy(int code, int thumb) {
    CRect client;
    GetClientRect(&client);
    const int h = client.Height();
    switch (code) {
        case SB_LINEUP:
            m_nOffset += kLine;
            break;
        case SB_LINEDOWN:
            m_nOffset -= kLine;
            break;
        case SB_PAGEUP:
            m_nOffset += h;
            break;
        case SB_PAGEDOWN:
            m_nOffset -= h;
            break;
        case SB_THUMBPOSITION:
        case SB_THUMBTRACK:
            m_nOffset = -thumb;
            break;
        default:
            return;
    }
    ClampOffset();
    if (m_vScroll.m_hWnd != nullptr) m_vScroll.SetScrollPos(-m_nOffset, TRUE);
    RepaintNow();
}

void HqTSDetailView::Wheel(int delta) {
    m_nOffset += delta / 120 * kLine;
    ClampOffset();
    if (m_vScroll.m_hWnd != nullptr) m_vScroll.SetScrollPos(-m_nOffset, TRUE);
    RepaintNow();
}
