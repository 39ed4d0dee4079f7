/*
 * Shows a start-up picture with a progress bar and a line of step text. SetProgress stores the
 * text and percentage under m_lock and then asks the window to repaint; OnRepaint and OnPaint both
 * end in Render, which copies the two values under the same lock and draws through m_buffer. The
 * lock guards just these values and is never held while drawing or sending a message.
 */
#include "console/core/splash_dialog.h"

#include <cstring>

#include "platform/codepage.h"
#include "platform/dc.h"
#include "platform/threads.h"
#include "skin/render/ds_buffer_dc.h"
#include "skin/render/skin_image_draw.h"
#include "skin/resources/skin_colour.h"
#include "skin/resources/skin_store.h"

BEGIN_MESSAGE_MAP(CSplashDialog, CDSDialog)
ON_WM_PAINT()
ON_WM_ERASEBKGND()
ON_MESSAGE(CSplashDialog::kRepaintMessage, OnRepaint)
END_MESSAGE_MAP()

namespace {

using skin::SkinColour;

void DrawImage(CDSBufferDC& buffer, const char* key, int left, int top, int right, int bottom) {
    std::uint32_t* pixels = nullptr;
    skin::DSSkinImage* info = nullptr;
    // An image the skin does not have is skipped, and the rest of the window is still drawn.
    if (skin::GetSkinImage(key, &pixels, &info) && pixels != nullptr && info != nullptr)
        skin::DrawSkinImage(&buffer, pixels, info, left, top, right, bottom);
    skin::ReleaseSkinImage(key);
}

// Bytes of the first `characters` characters of a text in the process code page.
std::size_t PrefixBytes(const std::string& text, std::size_t characters) {
    std::size_t at = 0;
    for (std::size_t n = 0; n < characters && at < text.size(); ++n) {
        at += static_cast<std::size_t>(tarvex::ansi_char_length(text, at));
    }
    // A last character cut short can carry at past the end, so the result is limited to the text's
    // size.
    return at < text.size() ? at : text.size();
}

std::size_t CharacterCount(const std::string& text) {
    std::size_t count = 0;
    for (std::size_t at = 0; at < text.size(); ++count) {
        at += static_cast<std::size_t>(tarvex::ansi_char_length(text, at));
    }
    return count;
}

}  // namespace

CSplashDialog::CSplashDialog() : CDSDialog(kTemplateId) {}

CSplashDialog::~CSplashDialog() = default;

// Shortens the text until it fits. A pass drops ten characters, counting the dots added before,
// and puts "..." back, so dots never pile up: 30 characters become 23, 16, 9 and then "..." alone.
std::string CSplashDialog::FitStepText(std::string text,
                                       const std::function<int(const std::string&)>& measure,
                                       int maxWidth) {
    while (measure(text) > maxWidth) {
        std::size_t characters = CharacterCount(text);
        // The shortest text the rule makes is "..." itself: stop there even if it is too wide.
        if (characters <= 3 && text == "...") break;
        std::size_t keep = characters > 10 ? characters - 10 : 0;
        // Cuts at a character boundary, so a multi-byte character is not split.
        text = text.substr(0, PrefixBytes(text, keep)) + "...";
    }
    return text;
}

RECT CSplashDialog::BarRect(const RECT& client, int percent) {
    // A percentage out of range gives a bar of no width, at the same place.
    if (percent < 0 || percent > 100)
        return RECT{client.left + 153, client.top + 174, client.left + 153, client.top + 186};
    int width = client.right - client.left - 307;
    // Multiplying before dividing keeps the integer result from dropping to 0. With a client 707
    // wide, width is 400, and 25 percent gives 100, so the bar runs from 153 to 253.
    return RECT{client.left + 153, client.top + 174, client.left + 153 + percent * width / 100,
                client.top + 186};
}

void CSplashDialog::SetProgress(const std::string& text, int percent) {
    {
        // The lock must be released before the message is sent, because Render takes it while
        // handling that message.
        std::lock_guard<std::mutex> guard(m_lock);
        m_strStep = text;
        m_nProgress = percent;
    }
    HWND window = m_hWnd;
    // Without a window the values are just stored, and the first paint picks them up.
    if (window != nullptr && ::IsWindow(window)) {
        DWORD_PTR result = 0;
        // Waits for the repaint so that the step is visible before work goes on, but gives up
        // after about 20 ms when the window's thread is busy.
        SendMessageTimeout(window, kRepaintMessage, 0, 0, SMTO_NORMAL, 20, &result);
    }
}

std::string CSplashDialog::StepText() const {
    std::lock_guard<std::mutex> guard(m_lock);
    return m_strStep;
}

int CSplashDialog::Progress() const {
    std::lock_guard<std::mutex> guard(m_lock);
    return m_nProgress;
}

BOOL CSplashDialog::OnInitDialog() {
    CDSDialog::OnInitDialog();
    // No task-bar button; centred on the screen.
    ModifyStyleEx(WS_EX_APPWINDOW, WS_EX_TOOLWINDOW);
    CRect r;
    GetWindowRect(&r);
    int cx = GetSystemMetrics(SM_CXSCREEN), cy = GetSystemMetrics(SM_CYSCREEN);
    SetWindowPos(nullptr, (cx - r.Width()) / 2, (cy - r.Height()) / 2, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    // Paints at once instead of waiting for the message loop to reach a WM_PAINT.
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    return TRUE;
}

void CSplashDialog::Render(HDC dc) {
    CRect client;
    GetClientRect(&client);
    const int w = client.Width(), h = client.Height();
    m_buffer.Paint(dc, w, h, [&](CDSBufferDC& buffer, int, int) {
        std::string step;
        int progress;
        {
            // Copies both values together, so the text and percentage drawn belong to the same
            // SetProgress call.
            std::lock_guard<std::mutex> guard(m_lock);
            step = m_strStep;
            progress = m_nProgress;
        }
        const int L = 0, T = 0, R = w, B = h;
        // Covers the whole client area first, which also leaves a background when the picture is
        // missing.
        buffer.FillRect(RECT{L, T, R, B}, SkinColour("COLOR_DIALOG_BACK_A", 0xFFF0F2F0));
        bool english = PRIMARYLANGID(LANGIDFROMLCID(GetThreadLocale())) == LANG_ENGLISH;
        DrawImage(buffer, english ? "LOAD_BACK_EN" : "LOAD_BACK", L, T, R, B);
        DrawImage(buffer, "LOAD_PROBARBACK", L + 153, T + 175, R - 153, T + 185);
        if (progress >= 0 && progress <= 100) {
            RECT bar = BarRect(RECT{L, T, R, B}, progress);
            // At 0 percent the bar has no width and is not drawn.
            if (bar.right > bar.left)
                DrawImage(buffer, "LOAD_PROBAR", bar.left, bar.top, bar.right, bar.bottom);
        }
        HFONT font = skin::GetSkinFontHandle("FONT_COMMOM");
        if (font != nullptr) buffer.SelectFont(font);
        buffer.m_clrText = SkinColour("EDIT_TEXT", 0xFF141414);
        buffer.m_nBkMode = 1;
        // Measured on the window's own device context, as it is painted.
        HDC measureDc = ::GetDC(m_hWnd);
        HGDIOBJ oldFont = font != nullptr ? ::SelectObject(measureDc, font) : nullptr;
        std::string fitted = FitStepText(
            step,
            [&](const std::string& t) {
                // Measured in bytes of the process code page, matching the byte count given to
                // DrawText below.
                SIZE size{0, 0};
                ::GetTextExtentPoint32(measureDc, t.c_str(), static_cast<int>(t.size()), &size);
                return static_cast<int>(size.cx);
            },
            kStepTextWidth);
        // The font has to be out of the device context before the context is released.
        if (oldFont != nullptr) ::SelectObject(measureDc, oldFont);
        ::ReleaseDC(m_hWnd, measureDc);
        if (fitted != step) {
            std::lock_guard<std::mutex> guard(m_lock);
            // SetProgress may have stored a newer step during the measuring, and that must not be
            // overwritten. Keeping the fitted text spares later paints the work; StepText then
            // returns the shortened form.
            if (m_strStep == step) m_strStep = fitted;
        }
        const int C = L + (R - L) / 2;
        RECT textRect{C - 70, T + 204, C + 100, T + 230};
        buffer.DrawText(fitted.c_str(), static_cast<int>(fitted.size()), &textRect,
                        DT_LEFT | DT_SINGLELINE | DT_NOPREFIX, FALSE);
    });
}

void CSplashDialog::OnPaint() {
    PAINTSTRUCT ps;
    // BeginPaint also clears the update region; without it Windows would keep sending WM_PAINT.
    HDC dc = ::BeginPaint(m_hWnd, &ps);
    Render(dc);
    ::EndPaint(m_hWnd, &ps);
}

// Claims the background as erased, since Render covers it all; erasing first would flicker.
BOOL CSplashDialog::OnEraseBkgnd(CDC*) { return TRUE; }

LRESULT CSplashDialog::OnRepaint(WPARAM, LPARAM) {
    // Nothing need be invalid when this message arrives, and BeginPaint would clip to the invalid
    // region, so a plain device context is used.
    HDC dc = ::GetDC(m_hWnd);
    Render(dc);
    ::ReleaseDC(m_hWnd, dc);
    return 0;
}
