#include "skin/bars/ds_status_bar.h"

#include <algorithm>
#include <cstring>

#include "platform/dc.h"
#include "skin/host/skin_host.h"
#include "skin/render/ds_buffer_dc.h"
#include "skin/render/skin_image_draw.h"
#include "skin/resources/skin_colour.h"
#include "skin/resources/skin_store.h"

using namespace skin::bars;

IMPLEMENT_DYNAMIC(CDSStatusBar, CStatusBar)

BEGIN_MESSAGE_MAP(CDSStatusBar, CStatusBar)
ON_WM_PAINT()
ON_WM_ERASEBKGND()
ON_WM_MOUSEMOVE()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONUP()
ON_WM_TIMER()
END_MESSAGE_MAP()

namespace {

using skin::SkinColour;

constexpr std::uint32_t kBlack = 0xFF000000;
constexpr std::uint32_t kRed = 0xFFFF0000;

bool StatusBarContains(const CRect& r, CPoint p) {
    return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}

void DrawStatusImage(CDSBufferDC& buffer, const char* key, int left, int top, int right,
                     int bottom) {
    std::uint32_t* pixels = nullptr;
    skin::DSSkinImage* info = nullptr;
    if (!skin::GetSkinImage(key, &pixels, &info)) return;
    skin::DrawSkinImage(&buffer, pixels, info, left, top, right, bottom);
}

}  // namespace

CDSStatusBar::CDSStatusBar() = default;

CDSStatusBar::~CDSStatusBar() {
    if (m_hHotFont != nullptr) ::DeleteObject(m_hHotFont);
}

int CDSStatusBar::AddPane(UINT nCommandId, LPCSTR lpszIconKey, LPCSTR lpszName, LPCSTR lpszCount) {
    auto pane = std::make_unique<DSStatusPane>();
    pane->nCommandId = nCommandId;
    pane->strIconKey = lpszIconKey != nullptr ? lpszIconKey : "";
    pane->strName = lpszName != nullptr ? lpszName : "";
    pane->strCount = lpszCount != nullptr ? lpszCount : "";
    m_iconPanes.push_back(std::move(pane));
    return GetPaneCount() - 1;
}

int CDSStatusBar::SetPaneText(UINT nCommandId, LPCSTR lpszText, BOOL bRepaintNow) {
    bool found = false;
    for (auto& pane : m_iconPanes)
        if (pane->nCommandId == nCommandId) {
            pane->strCount = lpszText != nullptr ? lpszText : "";
            found = true;
        }
    if (!found) return -1;
    if (bRepaintNow)
        RepaintNow();
    else if (m_hWnd != nullptr)
        Invalidate(FALSE);
    // Callers have always had the index of the last pane looked at.
    return GetPaneCount() - 1;
}

const CDSStatusBar::DSStatusPane* CDSStatusBar::GetPane(int index) const {
    if (index < 0 || index >= GetPaneCount()) return nullptr;
    return m_iconPanes[static_cast<std::size_t>(index)].get();
}

void CDSStatusBar::SetText(LPCSTR lpszText) {
    m_strText = lpszText != nullptr ? lpszText : "";
    RepaintNow();
}

void CDSStatusBar::SetProgress(LPCSTR lpszText, int nPercent) {
    m_nLabelState = kLabelHidden;
    if (m_hWnd != nullptr) KillTimer(kLabelTimer);
    m_bShowProgress = 1;
    if (lpszText != nullptr && *lpszText != '\0') m_strText = lpszText;
    m_nPercent = nPercent;
    RepaintNow();
    m_bShowProgress = 0;
}

void CDSStatusBar::SetProgressData(LPCSTR lpszText, LPCSTR lpszOwner, int nPercent) {
    m_nLabelState = kLabelHidden;
    if (m_hWnd != nullptr) KillTimer(kLabelTimer);
    const ProgressOwners::Verdict verdict = m_owners.Report(lpszOwner, nPercent);
    if (verdict == ProgressOwners::Verdict::kIgnored) return;
    m_bShowProgress = verdict == ProgressOwners::Verdict::kAccepted ? 1 : 0;
    if (lpszText != nullptr && *lpszText != '\0') m_strText = lpszText;
    m_nPercent = nPercent;
    RepaintNow();
    m_bShowProgress = 0;
}

void CDSStatusBar::SetLabelMap(CMapStringToString* pMap) { m_pLabelMap = pMap; }

void CDSStatusBar::SetRightText(LPCSTR lpszText) {
    m_strRightText = lpszText != nullptr ? lpszText : "";
    RepaintNow();
}

void CDSStatusBar::RepaintNow() {
    if (m_hWnd == nullptr || !IsWindowVisible()) return;
    m_pixels.RepaintNow(m_hWnd,
                        [this](CDSBufferDC& buffer, int w, int h) { DrawBar(buffer, w, h); });
}

void CDSStatusBar::DoPaint(CDC* pDC) { Paint(pDC); }

void CDSStatusBar::OnPaint() {
    m_pixels.PaintWindow(m_hWnd,
                         [this](CDSBufferDC& buffer, int w, int h) { DrawBar(buffer, w, h); });
}

BOOL CDSStatusBar::OnEraseBkgnd(CDC*) { return TRUE; }

HFONT CDSStatusBar::HotLabelFont() {
    if (m_hHotFont == nullptr) {
        LOGFONT lf{};
        lf.lfHeight = -12;
        lf.lfWeight = FW_NORMAL;
        lf.lfUnderline = TRUE;
        lf.lfCharSet = DEFAULT_CHARSET;
        const std::string face = skin::Host().LoadText(kLabelFaceText);
        std::strncpy(lf.lfFaceName, face.c_str(), sizeof lf.lfFaceName - 1);
        m_hHotFont = ::CreateFontIndirect(&lf);
    }
    return m_hHotFont;
}

void CDSStatusBar::PaintBackground(CDSBufferDC& buffer, const CRect& client) {
    const std::uint32_t back = SkinColour("COLOR_FRAME_BACK_A", 0xFFE4E8E4);
    buffer.FillRect(client, back);
    buffer.m_clrBk = back;
    DrawStatusImage(buffer, "STATUSBAR_BACK", client.left, client.top, client.right, client.bottom);
}

void CDSStatusBar::PaintPanes(CDSBufferDC& buffer, const CRect& client) {
    HFONT old = buffer.SelectFont(skin::GetSkinFontHandle("FONT_LEFT_B"));
    for (int i = 0; i < GetPaneCount(); ++i) {
        const DSStatusPane& pane = *m_iconPanes[static_cast<std::size_t>(i)];
        const CRect square = GetPaneRect(client, i);
        if (square.IsRectNull()) continue;
        const char* key = pane.nState == kPaneHot       ? "HOMEPAGE_TITEL"
                          : pane.nState == kPanePressed ? "HOMEPAGE_LABEL"
                                                        : "ICON_OVER";
        const std::uint32_t line = SkinColour(key, 0xFF8A9AAA);
        const CRect o(square.left - 1, square.top - 1, square.right + 1, square.bottom + 1);
        buffer.FillRect(CRect(o.left, o.top, o.right, o.top + 1), line);
        buffer.FillRect(CRect(o.left, o.bottom - 1, o.right, o.bottom), line);
        buffer.FillRect(CRect(o.left, o.top, o.left + 1, o.bottom), line);
        buffer.FillRect(CRect(o.right - 1, o.top, o.right, o.bottom), line);
        if (!pane.strIconKey.IsEmpty()) {
            std::uint32_t* pixels = nullptr;
            skin::DSSkinImage* info = nullptr;
            if (skin::GetSkinImage(pane.strIconKey, &pixels, &info) && info != nullptr) {
                const int x = square.left + (square.Width() - info->width) / 2;
                const int y = square.top + (square.Height() - info->height) / 2;
                skin::DrawSkinImage(&buffer, pixels, info, x, y, x + info->width, y + info->height);
            }
        }
        RECT text{square.right, square.top, square.right + 30, square.bottom};
        const bool counted = !pane.strCount.IsEmpty();
        buffer.m_clrText = counted ? kRed : kBlack;
        const char* shown = counted ? static_cast<const char*>(pane.strCount) : "(0)";
        buffer.DrawText(shown, static_cast<int>(std::strlen(shown)), &text,
                        DT_SINGLELINE | DT_VCENTER, FALSE);
    }
    buffer.SelectFont(old);
}

void CDSStatusBar::Paint(CDC* pDC) {
    if (pDC == nullptr || m_hWnd == nullptr) return;
    m_pixels.PaintClient(m_hWnd, pDC->GetSafeHdc(),
                         [this](CDSBufferDC& buffer, int w, int h) { DrawBar(buffer, w, h); });
}

void CDSStatusBar::DrawBar(CDSBufferDC& buffer, int width, int height) {
    const CRect client(0, 0, width, height);
    const int w = width;
    buffer.SetClipRect(&client);
    PaintBackground(buffer, client);

    if (m_bShowProgress) {
        const int pw = m_nProgressWidth;
        const int a = ((w / 2 - pw / 2) * 4) / 5;
        const int percent = std::clamp(m_nPercent, 0, 100);
        DrawStatusImage(buffer, "STATUSBAR_SEPARATOR", client.left + a, client.top,
                        client.left + a + 2, client.bottom);
        DrawStatusImage(buffer, "STATUSBAR_SEPARATOR", client.left + a + pw, client.top,
                        client.left + a + pw + 2, client.bottom);
        DrawStatusImage(buffer, "STATUSBAR_BORDER", a + 3, client.top + 5, a + pw - 2,
                        client.bottom - 5);
        const int right = a + 3 + (pw - 5) * percent / 100;
        if (right > a + 5)
            DrawStatusImage(buffer, "STATUSBAR_PROGRESS", a + 5, client.top + 7, right,
                            client.bottom - 11);
    }

    HFONT oldFont = buffer.SelectFont(skin::GetSkinFontHandle("FONT_COMMOM"));
    const std::uint32_t textColour = SkinColour("COLOR_MENU_TEXT", kBlack);
    buffer.m_clrText = textColour;
    if (!m_strText.IsEmpty()) {
        const std::string fitted = ShortenStatusText(
            static_cast<const char*>(m_strText), m_nProgressWidth, [&](const std::string& s) {
                return static_cast<int>(
                    buffer.GetTextExtent(s.c_str(), static_cast<int>(s.size())).cx);
            });
        m_strText = fitted.c_str();
        const SIZE size = buffer.GetTextExtent(fitted.c_str(), static_cast<int>(fitted.size()));
        RECT r{10, 5, 10 + 2 * size.cx, 5 + size.cy};
        buffer.DrawText(fitted.c_str(), static_cast<int>(fitted.size()), &r,
                        DT_SINGLELINE | DT_VCENTER, FALSE);
    }

    if (m_nLabelState != kLabelHidden) {
        HFONT labelFont = m_nLabelState == kLabelHot ? HotLabelFont() : nullptr;
        if (labelFont != nullptr) buffer.SelectFont(labelFont);
        const int length = m_strLabel.GetLength();
        const SIZE size = buffer.GetTextExtent(m_strLabel, length);
        const int right = client.right - 276;
        m_rcLabel = CRect(right - std::min<int>(size.cx, 400), 5, right, size.cy + 5);
        buffer.m_clrText = m_nLabelState == kLabelPressed ? kRed : kBlack;
        DrawStatusImage(buffer, "STATUSBAR_SEPARATOR", right, client.top, right + 2, client.bottom);
        RECT r = m_rcLabel;
        buffer.DrawText(m_strLabel, length, &r, DT_RIGHT | DT_SINGLELINE | DT_VCENTER, FALSE);
        buffer.SelectFont(skin::GetSkinFontHandle("FONT_COMMOM"));
        buffer.m_clrText = textColour;
    }

    if (!m_strRightText.IsEmpty()) {
        RECT r{client.right - 270, client.top, client.right - 3, client.bottom};
        buffer.DrawText(m_strRightText, m_strRightText.GetLength(), &r,
                        DT_RIGHT | DT_SINGLELINE | DT_VCENTER, FALSE);
    }

    PaintPanes(buffer, client);
    buffer.SelectFont(oldFont);
}

void CDSStatusBar::PaintTicker(LPCSTR lpszText, const RECT& rect, UINT nFormat) {
    if (m_hWnd == nullptr) return;
    m_pixels.RepaintNow(m_hWnd, [&](CDSBufferDC& buffer, int w, int h) {
        const CRect client(0, 0, w, h);
        buffer.SetClipRect(&client);
        PaintBackground(buffer, client);
        HFONT old = buffer.SelectFont(skin::GetSkinFontHandle("FONT_COMMOM"));
        buffer.m_clrText = SkinColour("COLOR_MENU_TEXT", kBlack);
        if (lpszText != nullptr) {
            RECT r = rect;
            buffer.DrawText(lpszText, static_cast<int>(std::strlen(lpszText)), &r,
                            DT_SINGLELINE | DT_VCENTER | nFormat, FALSE);
        }
        buffer.SelectFont(old);
        PaintPanes(buffer, client);
    });
}

int CDSStatusBar::GetTickerTextWidth(LPCSTR lpszText) const {
    if (lpszText == nullptr || *lpszText == '\0') return 0;
    std::uint32_t pixel = 0;
    CDSBufferDC buffer;
    buffer.AttachBuffer(1, 1, &pixel);
    HFONT old = buffer.SelectFont(skin::GetSkinFontHandle("FONT_COMMOM"));
    const SIZE size = buffer.GetTextExtent(lpszText, static_cast<int>(std::strlen(lpszText)));
    buffer.SelectFont(old);
    buffer.Release();
    return static_cast<int>(size.cx);
}

int CDSStatusBar::PaneAt(CPoint point) const {
    CRect client;
    GetClientRect(&client);
    for (int i = 0; i < GetPaneCount(); ++i)
        if (StatusBarContains(GetPaneRect(client, i), point)) return i;
    return -1;
}

void CDSStatusBar::ClearPaneCounts() {
    CPoint cursor;
    ::GetCursorPos(&cursor);
    ScreenToClient(&cursor);
    const int hot = PaneAt(cursor);
    for (int i = 0; i < GetPaneCount(); ++i) {
        m_iconPanes[static_cast<std::size_t>(i)]->strCount.Empty();
        m_iconPanes[static_cast<std::size_t>(i)]->nState = i == hot ? kPaneHot : kPaneNormal;
    }
    RepaintNow();
}

void CDSStatusBar::OnMouseMove(UINT nFlags, CPoint point) {
    if (m_nLabelState != kLabelHidden) {
        m_nLabelState = StatusBarContains(m_rcLabel, point) ? kLabelHot : kLabelShown;
        RepaintNow();
    }
    CRect client;
    GetClientRect(&client);
    if (!m_iconPanes.empty() && !client.IsRectEmpty()) {
        const int hot = PaneAt(point);
        for (int i = 0; i < GetPaneCount(); ++i)
            m_iconPanes[static_cast<std::size_t>(i)]->nState = i == hot ? kPaneHot : kPaneNormal;
        RepaintNow();
    }
    CWnd::OnMouseMove(nFlags, point);
}

void CDSStatusBar::OnLButtonDown(UINT nFlags, CPoint point) {
    if (m_nLabelState != kLabelHidden && StatusBarContains(m_rcLabel, point)) {
        m_nLabelState = kLabelPressed;
        RepaintNow();
    }
    CRect client;
    GetClientRect(&client);
    if (!m_iconPanes.empty() && !client.IsRectEmpty()) {
        const int hit = PaneAt(point);
        for (int i = 0; i < GetPaneCount(); ++i)
            m_iconPanes[static_cast<std::size_t>(i)]->nState =
                i == hit ? kPanePressed : kPaneNormal;
        RepaintNow();
    }
    CControlBar::OnLButtonDown(nFlags, point);
}

void CDSStatusBar::OnLButtonUp(UINT nFlags, CPoint point) {
    HWND parent = ::GetParent(m_hWnd);
    if (m_nLabelState != kLabelHidden && StatusBarContains(m_rcLabel, point)) {
        m_nLabelState = kLabelShown;
        CString target;
        if (m_pLabelMap != nullptr) m_pLabelMap->Lookup(m_strLabel, target);
        if (parent != nullptr)
            ::SendMessage(parent, kLabelMessage, 0,
                          reinterpret_cast<LPARAM>(static_cast<const char*>(target)));
        if (m_hWnd == nullptr) return;
        RepaintNow();
    }
    CRect client;
    GetClientRect(&client);
    if (!m_iconPanes.empty() && !client.IsRectEmpty()) {
        const int hit = PaneAt(point);
        for (int i = 0; i < GetPaneCount(); ++i)
            m_iconPanes[static_cast<std::size_t>(i)]->nState = kPaneNormal;
        if (hit >= 0) {
            DSStatusPane& pane = *m_iconPanes[static_cast<std::size_t>(hit)];
            pane.nState = kPaneHot;
            pane.strCount.Empty();
            if (parent != nullptr) ::PostMessage(parent, WM_COMMAND, pane.nCommandId, 0);
        }
        RepaintNow();
    }
    CWnd::OnLButtonUp(nFlags, point);
}

void CDSStatusBar::OnTimer(UINT_PTR nIDEvent) {
    if (nIDEvent == kLabelTimer) {
        if (m_nLabelState == kLabelHidden) m_nLabelState = kLabelShown;
        // An empty map leaves the label as it is.
        NextLabelKey(m_pLabelMap, m_strLabel, &m_strLabel);
        RepaintNow();
    }
    CWnd::OnTimer(nIDEvent);
}
