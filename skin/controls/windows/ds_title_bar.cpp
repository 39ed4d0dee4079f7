#include "skin/controls/ds_title_bar.h"

#include <algorithm>
#include <cstring>

#include "platform/image.h"
#include "platform/tool_tip_ctrl.h"
#include "skin/render/ds_buffer_dc.h"
#include "skin/render/skin_image_draw.h"
#include "skin/resources/skin_colour.h"
#include "skin/resources/skin_store.h"

namespace {

using skin::SkinColour;

const char* const kDefaultKeys[21] = {
    "TITLEBAR_LEFT",        "TITLEBAR_RIGHT",       "TITLEBAR_TOP",         "TITLEBAR_BOTTOM",
    "TITLEBAR_TOPLEFT",     "TITLEBAR_BOTTOMLEFT",  "TITLEBAR_BOTTOMRIGHT", "TITLEBAR_TOPRIGHT",
    "TITLEBAR_BACK",        "TITLEBAR_CLOSE_NOR",   "TITLEBAR_CLOSE_OVER",  "TITLEBAR_CLOSE_DOWN",
    "TITLEBAR_REVERT_NOR",  "TITLEBAR_REVERT_OVER", "TITLEBAR_REVERT_DOWN", "TITLEBAR_MAXBOX_NOR",
    "TITLEBAR_MAXBOX_OVER", "TITLEBAR_MAXBOX_DOWN", "TITLEBAR_MINBOX_NOR",  "TITLEBAR_MINBOX_OVER",
    "TITLEBAR_MINBOX_DOWN"};
const char* const kHelpKeys[3] = {"TITLEBAR_HELP_NOR", "TITLEBAR_HELP_OVER", "TITLEBAR_HELP_DOWN"};

enum KeyIndex {
    kLeft,
    kRight,
    kTop,
    kBottom,
    kTopLeftKey,
    kBottomLeftKey,
    kBottomRightKey,
    kTopRightKey,
    kBack,
    kCloseNor,
    kRevertNor = 12,
    kMaxNor = 15,
    kMinNor = 18
};

bool TitlePtIn(const RECT& r, int x, int y) {
    return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
}

}  // namespace

CDSTitleBar::CDSTitleBar() { LoadDefaultKeys(); }

CDSTitleBar::~CDSTitleBar() {
    if (m_pToolTip && m_pToolTip->m_hWnd && ::IsWindow(m_pToolTip->m_hWnd))
        m_pToolTip->DestroyWindow();
}

void CDSTitleBar::LoadDefaultKeys() {
    for (int i = 0; i < 21; ++i) SetImageKey(i, kDefaultKeys[i]);
    for (int i = 0; i < 3; ++i) m_helpKeys[i] = kHelpKeys[i];
}

int CDSTitleBar::Create(CWnd* frame, DWORD style, int left, int top, int right, int bottom) {
    m_pFrame = frame;
    m_dwStyle = style;
    m_rcCaption = RECT{left, top, right, bottom};
    LoadDefaultKeys();
    // One tip for the whole frame; its text follows the shortcut under the mouse.
    if (m_pToolTip == nullptr && frame != nullptr && frame->m_hWnd != nullptr) {
        m_pToolTip = std::make_unique<CToolTipCtrl>();
        if (m_pToolTip->Create(frame, TTS_ALWAYSTIP)) {
            m_pToolTip->Activate(TRUE);
            m_pToolTip->AddTool(frame, "");
            if (HFONT font = skin::GetSkinFontHandle("FONT_COMMOM"))
                m_pToolTip->SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(font), 0);
        }
    }
    return 1;
}

void CDSTitleBar::RelayToToolTip(UINT message) {
    if (!m_pToolTip || m_pToolTip->m_hWnd == nullptr || m_pFrame == nullptr ||
        m_pFrame->m_hWnd == nullptr)
        return;
    POINT cursor{0, 0};
    ::GetCursorPos(&cursor);
    POINT client = cursor;
    ::ScreenToClient(m_pFrame->m_hWnd, &client);
    MSG msg{m_pFrame->m_hWnd,   message, 0, MAKELPARAM(client.x, client.y),
            ::GetMessageTime(), cursor};
    m_pToolTip->RelayEvent(&msg);
}

void CDSTitleBar::UpdateToolTip() {
    if (!m_pToolTip || m_pToolTip->m_hWnd == nullptr || m_pFrame == nullptr) return;
    m_pToolTip->UpdateTipText(m_strToolTip.c_str(), m_pFrame);
    // Leaving and re-entering the frame's tool hides a tip that shows and restarts the delay; a
    // tool without text never shows.
    RelayToToolTip(WM_MOUSELEAVE);
    if (!m_strToolTip.empty()) RelayToToolTip(WM_MOUSEMOVE);
}

void CDSTitleBar::SetCaptionRect(int left, int top, int right, int bottom) {
    m_rcCaption = RECT{left, top, right, bottom};
}

void CDSTitleBar::SetImageKey(int index, const char* key) {
    if (index < 0 || index >= 21 || key == nullptr) return;
    m_keyStore[index] = key;
    m_keys[index] = m_keyStore[index].c_str();
}

void CDSTitleBar::SetImageKeys(const char* const* keys) {
    if (keys == nullptr) return;
    for (int i = 0; i < 21; ++i) SetImageKey(i, keys[i]);
}

void CDSTitleBar::SetShortcuts(int count, const int* commands, const char* const* icons,
                               const char* const* tooltips) {
    m_shortcuts.clear();
    for (int i = 0; i < count; ++i) {
        Shortcut s;
        s.command = commands ? commands[i] : 0;
        if (icons && icons[i]) std::strncpy(s.icon, icons[i], sizeof s.icon - 1);
        if (tooltips && tooltips[i]) std::strncpy(s.tooltip, tooltips[i], sizeof s.tooltip - 1);
        m_shortcuts.push_back(s);
    }
}

void CDSTitleBar::SetTitle(const char* text, BOOL redraw) {
    m_strTitle = text ? text : "";
    if (redraw) DrawCaption();
}

bool CDSTitleBar::IsMaximised() const {
    return m_pFrame && m_pFrame->m_hWnd && ::IsZoomed(m_pFrame->m_hWnd);
}

int CDSTitleBar::FrameMargin() const {
    int frame = 2 * GetSystemMetrics(SM_CYFRAME);
    return m_nHomePage ? frame + 1 : frame - frame / 4;
}

void CDSTitleBar::GetElementRect(RECT* out, int element) const {
    if (out == nullptr) return;
    *out = RECT{0, 0, 0, 0};
    if (m_pFrame == nullptr || m_pFrame->m_hWnd == nullptr) return;
    RECT window;
    ::GetWindowRect(m_pFrame->m_hWnd, &window);
    const int W = window.right - window.left, H = window.bottom - window.top, m = FrameMargin();
    const bool system = (m_dwStyle & kSystemButtons) != 0, border = (m_dwStyle & kBorder) != 0;
    const bool maxBox = system && (m_dwStyle & kMaximiseBox),
               minBox = system && (m_dwStyle & kMinimiseBox);
    if (element >= 0 && element < static_cast<int>(m_shortcuts.size())) {
        if (m_dwStyle & kShortcuts) *out = RECT{145 + 23 * element, 1, 168 + 23 * element, 26};
        return;
    }
    switch (element) {
        case kClose:
            if (system) *out = RECT{W - m - 22, 2, W - m, 24};
            return;
        case kMaximise:
            if (maxBox) *out = RECT{W - m - 44, 2, W - m - 22, 24};
            return;
        case kMinimise:
            if (minBox) {
                int x = W - m - (maxBox ? 66 : 44);
                *out = RECT{x, 2, x + 22, 24};
            }
            return;
        case kCaption: {
            int h = m_rcCaption.bottom - m_rcCaption.top;
            if (border) {
                *out = RECT{3, 3, W - 3, 3 + h};
            } else {
                // A maximised frame reaches past the screen's top: skip that part.
                int shift = window.top < 0 ? -window.top : 0;
                *out = RECT{shift, shift, W + shift, h + shift};
            }
            return;
        }
        default:
            break;
    }
    if (!border) return;
    switch (element) {
        case kLeftEdge:
            *out = RECT{0, 3, 3, H - 3};
            break;
        case kRightEdge:
            *out = RECT{W - 3, 3, W, H - 3};
            break;
        case kTopEdge:
            *out = RECT{3, 0, W - 3, 3};
            break;
        case kTopLeft:
            *out = RECT{0, 0, 3, 3};
            break;
        case kTopRight:
            *out = RECT{W - 3, 0, W, 3};
            break;
        case kBottomEdge:
            *out = RECT{3, H - 3, W - 3, H};
            break;
        case kBottomLeft:
            *out = RECT{0, H - 3, 3, H};
            break;
        case kBottomRight:
            *out = RECT{W - 3, H - 3, W, H};
            break;
        default:
            break;
    }
}

RECT CDSTitleBar::HelpRect() const {
    RECT r{0, 0, 0, 0};
    if (!(m_dwStyle & kHelpButton) || m_pFrame == nullptr || m_pFrame->m_hWnd == nullptr) return r;
    RECT window;
    ::GetWindowRect(m_pFrame->m_hWnd, &window);
    const int W = window.right - window.left, m = FrameMargin();
    const bool system = (m_dwStyle & kSystemButtons) != 0;
    int shift = 22 * (1 + (system && (m_dwStyle & kMaximiseBox) ? 1 : 0) +
                      (system && (m_dwStyle & kMinimiseBox) ? 1 : 0));
    return RECT{W - m - 22 - shift, 2, W - m - shift, 24};
}

int CDSTitleBar::ElementFromPoint(int x, int y) const {
    RECT r;
    if (m_dwStyle & kShortcuts)
        for (int i = 0; i < static_cast<int>(m_shortcuts.size()); ++i) {
            GetElementRect(&r, i);
            if (TitlePtIn(r, x, y)) return i;
        }
    if (m_dwStyle & kSystemButtons)
        for (int e : {kClose, kMaximise, kMinimise}) {
            GetElementRect(&r, e);
            if (TitlePtIn(r, x, y)) return e;
        }
    if (m_dwStyle & kBorder)
        for (int e = kLeftEdge; e <= kBottomRight; ++e) {
            GetElementRect(&r, e);
            if (TitlePtIn(r, x, y)) return e;
        }
    GetElementRect(&r, kCaption);
    return TitlePtIn(r, x, y) ? kCaption : kNone;
}

LRESULT CDSTitleBar::NcHitTest(int x, int y) {
    if (!m_bEnabled) return 0;
    if (m_pFrame == nullptr) return -2;
    if (TitlePtIn(HelpRect(), x, y)) return HTHELP;
    int e = ElementFromPoint(x, y);
    if (e >= 0 && e < static_cast<int>(m_shortcuts.size())) return HTOBJECT;
    switch (e) {
        case kClose:
            return HTCLOSE;
        case kMaximise:
            return HTMAXBUTTON;
        case kMinimise:
            return HTMINBUTTON;
        case kLeftEdge:
            return HTLEFT;
        case kRightEdge:
            return HTRIGHT;
        case kTopEdge:
            return HTTOP;
        case kTopLeft:
            return HTTOPLEFT;
        case kTopRight:
            return HTTOPRIGHT;
        case kBottomEdge:
            return HTBOTTOM;
        case kBottomLeft:
            return HTBOTTOMLEFT;
        case kBottomRight:
            return HTBOTTOMRIGHT;
        case kCaption:
            return HTCAPTION;
        default:
            return 0;
    }
}

LRESULT CDSTitleBar::OnNcMessage(UINT message, int x, int y) {
    switch (message) {
        case WM_NCHITTEST:
            return NcHitTest(x, y);
        case WM_NCMOUSEMOVE:
            return OnNcMouseMove(x, y);
        case WM_NCLBUTTONDOWN:
            return OnNcLButtonDown(x, y);
        case WM_NCLBUTTONUP:
            return OnNcLButtonUp(x, y);
        case WM_NCLBUTTONDBLCLK:
            return OnNcLButtonDblClk(x, y);
        default:
            return 0;
    }
}

LRESULT CDSTitleBar::OnNcLButtonDown(int x, int y) {
    if (!m_bEnabled) return 0;
    RelayToToolTip(WM_LBUTTONDOWN);
    if (TitlePtIn(HelpRect(), x, y)) {
        m_nHelpState = 2;
        m_bPressed = 1;
        DrawCaption();
    }
    int e = ElementFromPoint(x, y);
    if (e != m_nPressedElement && e != kNone && e <= kMinimise) {
        m_nPressedElement = e;
        m_bPressed = 1;
        DrawCaption();
    }
    return NcHitTest(x, y);
}

LRESULT CDSTitleBar::OnNcLButtonUp(int x, int y) {
    if (!m_bEnabled) return 0;
    if (!m_bPressed) return NcHitTest(x, y);
    HWND frame = m_pFrame ? m_pFrame->m_hWnd : nullptr;
    int e = ElementFromPoint(x, y);
    if (e == m_nPressedElement && e != kNone) {
        if (e == kClose) {
            SendSysCommand(SC_CLOSE, x, y);
            m_nHover = kNone;
        } else if (e == kMaximise) {
            SendSysCommand(IsMaximised() ? SC_RESTORE : SC_MAXIMIZE, x, y);
            m_nHover = kNone;
        } else if (e == kMinimise) {
            SendSysCommand(SC_MINIMIZE, x, y);
            m_nHover = kNone;
        } else if (e >= 0 && e < static_cast<int>(m_shortcuts.size()) && frame) {
            ::PostMessage(frame, WM_COMMAND, static_cast<WPARAM>(m_shortcuts[e].command), 0);
        }
    }
    if (TitlePtIn(HelpRect(), x, y) && (m_nHelpState == 1 || m_nHelpState == 2)) {
        m_nHelpState = 1;
        if (frame) ::PostMessage(frame, WM_COMMAND, ID_HELP, 0);
    }
    m_bPressed = 0;
    m_nPressedElement = kNone;
    Redraw();
    return NcHitTest(x, y);
}

LRESULT CDSTitleBar::OnNcMouseMove(int x, int y) {
    if (!m_bEnabled) return 0;
    int help = TitlePtIn(HelpRect(), x, y) ? (m_bPressed ? 2 : 1) : 0;
    bool helpChanged = help != m_nHelpState;
    m_nHelpState = help;
    int e = ElementFromPoint(x, y);
    if (e != m_nHover) {
        m_nHover = e;
        m_strToolTip.clear();
        if (e >= 0 && e < static_cast<int>(m_shortcuts.size())) {
            std::string tip = m_shortcuts[e].tooltip;
            m_strToolTip = tip.size() > 1023 ? tip.substr(0, 1020) + "..." : tip;
        }
        UpdateToolTip();
        DrawCaption();
    } else if (helpChanged) {
        DrawCaption();
    }
    return NcHitTest(x, y);
}

LRESULT CDSTitleBar::OnNcLButtonDblClk(int x, int y) {
    if (!m_bEnabled) return 0;
    if (ElementFromPoint(x, y) == kCaption)
        SendSysCommand(IsMaximised() ? SC_RESTORE : SC_MAXIMIZE, x, y);
    return NcHitTest(x, y);
}

LRESULT CDSTitleBar::OnNcMouseLeave() {
    m_nHover = kNone;
    m_nPressedElement = kNone;
    m_bPressed = 0;
    m_strToolTip.clear();
    UpdateToolTip();
    DrawCaption();
    return 0;
}

void CDSTitleBar::SendSysCommand(UINT command, int x, int y) {
    if (m_pFrame && m_pFrame->m_hWnd)
        ::PostMessage(m_pFrame->m_hWnd, WM_SYSCOMMAND, command, MAKELPARAM(x, y));
}

void CDSTitleBar::Redraw() {
    if (!m_bEnabled) return;
    if (m_dwStyle & kBorder) DrawBorder();
    DrawCaption();
}

void CDSTitleBar::DrawBorder() {
    if (m_pFrame == nullptr || m_pFrame->m_hWnd == nullptr) return;
    HDC dc = ::GetWindowDC(m_pFrame->m_hWnd);
    const std::pair<int, int> parts[] = {{kTopLeftKey, kTopLeft},         {kLeft, kLeftEdge},
                                         {kBottomLeftKey, kBottomLeft},   {kBottom, kBottomEdge},
                                         {kBottomRightKey, kBottomRight}, {kRight, kRightEdge},
                                         {kTopRightKey, kTopRight},       {kTop, kTopEdge}};
    for (auto [key, element] : parts) {
        RECT r;
        GetElementRect(&r, element);
        if (r.right <= r.left || r.bottom <= r.top) continue;
        std::uint32_t* pixels = nullptr;
        skin::DSSkinImage* info = nullptr;
        skin::GetSkinImage(m_keys[key], &pixels, &info);
        skin::DrawSkinImageToDC(dc, pixels, info, r.left, r.top, r.right, r.bottom);
    }
    ::ReleaseDC(m_pFrame->m_hWnd, dc);
}

void CDSTitleBar::DrawCaption() {
    if (m_pFrame == nullptr || m_pFrame->m_hWnd == nullptr || !::IsWindow(m_pFrame->m_hWnd)) return;
    RECT band;
    GetElementRect(&band, kCaption);
    const int w = band.right - band.left, h = band.bottom - band.top;
    if (w <= 0 || h <= 0) return;
    HDC dc = ::GetWindowDC(m_pFrame->m_hWnd);
    const bool painted = m_buffer.Paint(
        dc, w, h,
        [&](CDSBufferDC& buffer, int, int) {
            const std::uint32_t back = SkinColour("COLOR_DIALOG_BACK_A", 0xFFF0F0F0);
            buffer.FillRect(RECT{0, 0, w, h}, back);
            buffer.SelectFont(skin::GetSkinFontHandle("FONT_COMMOM"));
            buffer.m_clrText = SkinColour("COLOR_MENU_TEXT", 0xFF000000);
            // Pieces are drawn relative to the band.
            auto draw = [&](const char* key, RECT r) {
                if (r.right <= r.left || r.bottom <= r.top) return;
                std::uint32_t* pixels = nullptr;
                skin::DSSkinImage* info = nullptr;
                skin::GetSkinImage(key, &pixels, &info);
                skin::DrawSkinImage(&buffer, pixels, info, r.left - band.left, r.top - band.top,
                                    r.right - band.left, r.bottom - band.top);
            };
            draw(m_bPictureLoaded || m_nHomePage ? "TITLEBACK_NOR" : m_keys[kBack], band);
            int highlighted = m_nHover;
            if (m_bPressed && m_nPressedElement != m_nHover) highlighted = kNone;
            bool down = m_bPressed && highlighted == m_nPressedElement;
            const bool maximised = IsMaximised();
            auto systemKey = [&](int element, int state) -> const char* {
                int base = element == kClose      ? kCloseNor
                           : element == kMinimise ? kMinNor
                           : maximised            ? kRevertNor
                                                  : kMaxNor;
                return m_keys[base + state];
            };
            if (highlighted >= 0 && highlighted < static_cast<int>(m_shortcuts.size())) {
                RECT r;
                GetElementRect(&r, highlighted);
                draw(down ? "SHORTCUT_BACK_DOWN" : "SHORTCUT_BACK_OVER", r);
            }
            for (int e : {kClose, kMaximise, kMinimise}) {
                RECT r;
                GetElementRect(&r, e);
                draw(systemKey(e, e == highlighted ? (down ? 2 : 1) : 0), r);
            }
            if (m_dwStyle & kHelpButton)
                draw(m_helpKeys[std::clamp(m_nHelpState, 0, 2)].c_str(), HelpRect());
            if (m_dwStyle & kShortcuts)
                for (int i = 0; i < static_cast<int>(m_shortcuts.size()); ++i) {
                    RECT r;
                    GetElementRect(&r, i);
                    if (m_shortcuts[i].icon[0]) draw(m_shortcuts[i].icon, r);
                }
            std::string title = m_strTitle;
            if (title.empty()) {
                CString text;
                m_pFrame->GetWindowText(text);
                title = text.GetString();
            }
            if (!title.empty()) {
                buffer.m_nBkMode = 1;
                RECT r{8, -5, w, h - 5};
                if (m_nHomePage) {
                    buffer.SelectFont(skin::GetSkinFontHandle("FONT_TITLE_EX"));
                    buffer.m_clrText = SkinColour("HOMEPAGE_TITEL", buffer.m_clrText);
                    r = RECT{8 + 25, 0, w, h};
                }
                buffer.DrawText(title.c_str(), static_cast<int>(title.size()), &r,
                                DT_SINGLELINE | DT_VCENTER | DT_LEFT, FALSE);
            }
        },
        band.left, band.top);
    if (painted && m_bPictureLoaded && !m_picture.empty()) {
        int px = band.left - ((m_dwStyle & kBorder) ? 2 : 0),
            py = band.top - ((m_dwStyle & kBorder) ? 2 : 1);
        HDC memory = CreateCompatibleDC(dc);
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        info.bmiHeader.biWidth = m_nPictureW;
        info.bmiHeader.biHeight = -m_nPictureH;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        void* bits = nullptr;
        HBITMAP bitmap = CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        if (bitmap && bits) {
            std::memcpy(bits, m_picture.data(), m_picture.size() * 4);
            HGDIOBJ old = SelectObject(memory, bitmap);
            BLENDFUNCTION blend{AC_SRC_OVER, 0, 230, AC_SRC_ALPHA};
            AlphaBlend(dc, px, py, m_nPictureW, m_nPictureH, memory, 0, 0, m_nPictureW, m_nPictureH,
                       blend);
            SelectObject(memory, old);
            DeleteObject(bitmap);
        }
        DeleteDC(memory);
    }
    ::ReleaseDC(m_pFrame->m_hWnd, dc);
}

int CDSTitleBar::LoadImageFile(const char* path) {
    if (path == nullptr || *path == '\0') return 0;
    CImage image;
    if (FAILED(image.Load(path)) || image.GetBPP() != 32) return 0;
    int w = image.GetWidth(), h = image.GetHeight();
    if (w <= 0 || h <= 0) return 0;
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(w) * h);
    const auto* top = static_cast<const unsigned char*>(image.GetBits());
    const int pitch = image.GetPitch();
    if (top == nullptr) return 0;
    for (int y = 0; y < h; ++y) {
        const auto* row =
            reinterpret_cast<const std::uint32_t*>(top + static_cast<std::ptrdiff_t>(y) * pitch);
        for (int x = 0; x < w; ++x) {
            std::uint32_t p = row[x], a = p >> 24;
            std::uint32_t r = ((p >> 16) & 255) * a / 255, g = ((p >> 8) & 255) * a / 255,
                          b = (p & 255) * a / 255;
            pixels[static_cast<std::size_t>(y) * w + x] = a << 24 | r << 16 | g << 8 | b;
        }
    }
    m_picture = std::move(pixels);
    m_nPictureW = w;
    m_nPictureH = h;
    m_bPictureLoaded = 1;
    return 1;
}
