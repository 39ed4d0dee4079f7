#include "console/controls/grid_frame.h"

#include "console/controls/grid_scroll_bars.h"
#include "platform/gdi.h"
#include "platform/window.h"
#include "skin/render/ds_buffer_dc.h"

namespace grid_frame {

int ContentWidth(HWND window, const std::string& widestText) {
    if (widestText.empty()) return 0;
    HDC dc = ::GetDC(window);
    if (dc == nullptr) return 360;
    SIZE size{0, 0};
    ::GetTextExtentPoint32(dc, widestText.c_str(), static_cast<int>(widestText.size()), &size);
    ::ReleaseDC(window, dc);
    return size.cx + 360;
}

void FillCorner(CDSBufferDC& buffer, const CGridScrollBars& bars, int width, int height) {
    if (!bars.VerticalVisible() || !bars.HorizontalVisible()) return;
    const int side = CGridScrollBars::kThickness;
    buffer.FillRect(width - side, height - side, width, height, 0xFFFFFFFF);
}

void PaintBorder(HWND window) {
    if (!(::GetWindowLong(window, GWL_STYLE) & WS_BORDER)) return;
    HDC dc = ::GetWindowDC(window);
    if (dc == nullptr) return;
    RECT outer;
    ::GetWindowRect(window, &outer);
    HPEN pen = ::CreatePen(PS_SOLID, 1, RGB(123, 158, 189));
    HGDIOBJ oldPen = ::SelectObject(dc, pen);
    HGDIOBJ oldBrush = ::SelectObject(dc, ::GetStockObject(NULL_BRUSH));
    ::Rectangle(dc, 0, 0, outer.right - outer.left, outer.bottom - outer.top);
    ::SelectObject(dc, oldBrush);
    ::SelectObject(dc, oldPen);
    ::DeleteObject(pen);
    ::ReleaseDC(window, dc);
}

}  // namespace grid_frame
