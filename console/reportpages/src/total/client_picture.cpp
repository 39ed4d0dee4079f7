#include "console/reportpages/total/client_picture.h"

#include <cstdint>

#include "console/reportpages/total/esx_family_geometry.h"
#include "console/reportpages/total/total_report_frame.h"
#include "platform/gdi_surface.h"
#include "platform/wnd.h"

namespace total_report {

bool WriteClientPicture(CWnd& panel, const std::function<void()>& layout, const std::string& path) {
    auto redraw = [&panel, &layout] {
        if (layout) layout();
        panel.RedrawWindow(nullptr, nullptr, RDW_UPDATENOW | RDW_ERASE | RDW_INVALIDATE);
    };
    redraw();
    CRect client;
    panel.GetClientRect(&client);
    const SIZE size = esx_family::PictureSize(client.Width(), client.Height());
    bool written = false;
    if (size.cx > 0 && size.cy > 0) {
        std::uint32_t* bits = nullptr;
        HBITMAP screen = tarvex::gfx::CreateDib32(client.Width(), client.Height(), &bits, true);
        HBITMAP picture = tarvex::gfx::CreateDib32(size.cx, size.cy, &bits, true);
        HDC screenDc = ::CreateCompatibleDC(nullptr);
        HDC pictureDc = ::CreateCompatibleDC(nullptr);
        HGDIOBJ oldScreen = ::SelectObject(screenDc, screen);
        HGDIOBJ oldPicture = ::SelectObject(pictureDc, picture);
        ::PrintWindow(panel.m_hWnd, screenDc, PW_CLIENTONLY);
        ::BitBlt(pictureDc, 0, 0, size.cx, size.cy, screenDc, 0, 0, SRCCOPY);
        ::SelectObject(screenDc, oldScreen);
        ::SelectObject(pictureDc, oldPicture);
        ::DeleteDC(screenDc);
        ::DeleteDC(pictureDc);
        ::DeleteObject(screen);
        written = SavePicture(picture, path);
        ::DeleteObject(picture);
    }
    redraw();
    return written;
}

}  // namespace total_report
