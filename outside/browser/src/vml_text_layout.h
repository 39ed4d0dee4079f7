// Text of a VML textbox: its HTML (b, i, u, font, span, p, div, br; alignment and the
// font-family, font-size, font-weight, font-style and color styles) laid out in lines that wrap
// at word gaps within the box less its inset, measured with the platform's fonts, and anchored
// to the top, middle or bottom as the textbox's style says.
#pragma once

#include <vector>

#include "platform/gdi.h"
#include "vml_display_list.h"

namespace vml {

std::vector<TextRun> LayOutTextbox(const Node& textbox, double left, double top, double width,
                                   double height);

// The platform font a run is measured and drawn with; the caller deletes it.
HFONT CreateRunFont(const TextRun& run);

}  // namespace vml
