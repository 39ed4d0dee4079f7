#include "console/controls/window_text_measure.h"

#include <string>

#include "platform/codepage.h"
#include "platform/gdi.h"

namespace {

constexpr std::size_t kMeasuredBytes = 127;

// The first `limit` bytes of `text`, without a character cut in two.
std::string WholeCharacters(const std::string& text, std::size_t limit) {
    std::size_t end = 0;
    while (end < text.size()) {
        const std::size_t next =
            end + static_cast<std::size_t>(tarvex::ansi_char_length(text, end));
        if (next > limit) break;
        end = next;
    }
    return text.substr(0, end);
}

}  // namespace

SIZE MeasureWindowText(CWnd* window) {
    SIZE size{0, 0};
    if (window == nullptr || window->m_hWnd == nullptr) return size;
    CString full;
    window->GetWindowText(full);
    const std::string text = WholeCharacters(full.GetString(), kMeasuredBytes);
    HWND parent = ::GetParent(window->m_hWnd);
    HFONT font = parent != nullptr
                     ? reinterpret_cast<HFONT>(::SendMessage(parent, WM_GETFONT, 0, 0))
                     : nullptr;
    HDC dc = ::GetDC(window->m_hWnd);
    if (dc == nullptr) return size;
    HGDIOBJ old = ::SelectObject(dc, font != nullptr ? font : ::GetStockObject(DEFAULT_GUI_FONT));
    ::GetTextExtentPoint32(dc, text.c_str(), static_cast<int>(text.size()), &size);
    ::SelectObject(dc, old);
    ::ReleaseDC(window->m_hWnd, dc);
    return size;
}

int GetTextLineOverflow(CWnd* window) {
    if (window == nullptr || window->m_hWnd == nullptr) return -1;
    RECT rect;
    window->GetWindowRect(&rect);
    const int width = rect.right - rect.left;
    const SIZE text = MeasureWindowText(window);
    if (text.cx <= width || width <= 0) return -1;
    return text.cx / width;
}
