/*
 * Paints a dialog's background and a yellow and a red dot beside two captions, all through a back
 * buffer.
 */
#include "console/configuration/level_markers.h"

#include <cstdint>
#include <utility>

#include "skin/render/ds_buffer_dc.h"
#include "skin/render/skin_image_draw.h"
#include "skin/resources/skin_colour.h"

namespace {
constexpr int kMarkerShift = 20;
constexpr int kMarkerGrow = 5;
}  // namespace

void PaintLevelMarkers(CWnd& dialog, CDSBackBuffer& buffer, int warningCaption, int errorCaption) {
    PAINTSTRUCT ps;
    HDC dc = ::BeginPaint(dialog.m_hWnd, &ps);
    CRect client;
    dialog.GetClientRect(&client);
    // The image takes the caption's own rectangle, moved left by 20 and made 5 taller: 60..100 by
    // 40..52 becomes 40..80 by 40..57. Without the caption control the rectangle stays empty, and
    // the paint loop skips it.
    auto markerRect = [&dialog](int id) {
        CRect r;
        if (CWnd* caption = dialog.GetDlgItem(id)) {
            caption->GetWindowRect(&r);
            dialog.ScreenToClient(&r);
            r.OffsetRect(-kMarkerShift, 0);
            r.bottom += kMarkerGrow;
        }
        return r;
    };
    const CRect warning = markerRect(warningCaption), error = markerRect(errorCaption);
    buffer.Paint(dc, client.Width(), client.Height(), [&](CDSBufferDC& target, int w, int h) {
        // The background has to go first, since it covers the whole buffer and would wipe out the
        // dots.
        target.FillRect(RECT{0, 0, w, h}, skin::SkinColour(skin::kDialogBackColour));
        for (auto [key, rect] :
             {std::pair{"DOT_S_YELLOW", warning}, std::pair{"DOT_S_RED", error}}) {
            std::uint32_t* pixels = nullptr;
            skin::DSSkinImage* info = nullptr;
            if (rect.IsRectEmpty() || !skin::GetSkinImage(key, &pixels, &info)) continue;
            skin::DrawSkinImage(&target, pixels, info, rect.left, rect.top, rect.right,
                                rect.bottom);
        }
    });
    ::EndPaint(dialog.m_hWnd, &ps);
}
