#include "console/frame/mini_bar_drawing.h"

#include "console/frame/frame_skin_drawing.h"
#include "platform/wnd.h"
#include "skin/render/ds_buffer_dc.h"

namespace mini_bar {

void DrawPanel(CDSBufferDC& buffer, int width, int height) {
    const RECT whole{0, 0, width, height};
    buffer.SetClipRect(&whole);
    const std::uint32_t back = frame_skin::Colour(frame_skin::kMainFrameBack);
    buffer.FillRect(whole, back);
    buffer.FillRect(RECT{4, 4, width - 4, height - 4},
                    frame_skin::Colour(frame_skin::kMainFrameBorder));
    buffer.FillRect(RECT{5, 5, width - 5, height - 5}, frame_skin::Colour(skin::kFrameBackColour));
    buffer.m_clrBk = back;
    frame_skin::DrawImage(buffer, "COMMON_TITLE_BACK_NOR",
                          RECT{4, 4, width - 4, 4 + kTitleBandHeight});
}

void PlaceTitleButton(CWnd& owner, CWnd& button) {
    if (button.m_hWnd == nullptr) return;
    CRect client;
    owner.GetClientRect(&client);
    button.SetWindowPos(nullptr, client.right - kTitleButtonRight, client.top + kTitleButtonTop, 0,
                        0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    button.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE);
}

}  // namespace mini_bar
