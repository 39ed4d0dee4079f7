#include "console/frame/hq_right_mini_view.h"

#include <string>

#include "console/data/data_host.h"
#include "console/frame/frame_skin_drawing.h"
#include "console/frame/mini_bar_drawing.h"
#include "console/frame/tool_window_switch.h"
#include "skin/render/ds_buffer_dc.h"

namespace {

const char* const kRightMiniTitleButtons[] = {"TITLE_BUTTON_LEFT_NOR", "TITLE_BUTTON_LEFT_OVER",
                                              "TITLE_BUTTON_LEFT_DOWN", "TITLE_BUTTON_LEFT_NOR"};
// The title's box: wider than the bar, so what does not fit is cut at its right edge.
constexpr RECT kTitleRect{10, 58, 200, 200};

}  // namespace

CHqRightMiniView::CHqRightMiniView() : CHqMiniBarView(kRightMiniTitleButtons) {}
CHqRightMiniView::~CHqRightMiniView() = default;

void CHqRightMiniView::Draw(CDSBufferDC& buffer, int width, int height) {
    mini_bar::DrawPanel(buffer, width, height);
    HFONT oldFont = buffer.SelectFont(frame_skin::Font("FONT_TITLE"));
    buffer.m_clrText = frame_skin::Colour(frame_skin::kMainMenuText);
    const std::string title = GetDataHost().LoadText(kTextTitle);
    buffer.DrawText(title.c_str(), -1, &kTitleRect, 0, FALSE);
    buffer.SelectFont(oldFont);
}

BOOL CHqRightMiniView::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (IsTitleButtonCommand(wParam))
        SwitchToolWindows(kToolWindowRightMiniView, kToolWindowRightView);
    return CHqMiniBarView::OnCommand(wParam, lParam);
}
