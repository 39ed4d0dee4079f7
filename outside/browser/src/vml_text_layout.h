// Text of a VML textbox: its HTML (b, i, u, font, span, p, div, br; alignment and the
// font-family, font-size, font-weight, font-style and color styles) laid out in lines that wrap
// at word gaps within the box less its inset, measured with the platform's fonts, and anchored
// to the top, middle or bottom as the textbox's style says.
#pragma once

#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "platform/gdi.h"
#include "vml_display_list.h"

namespace vml {

// Measures texts with the platform's fonts on a memory device context of its own, each font
// made once (with its height and ascent) for the measurer's life: one serves a whole page.
class TextMeasurer {
public:
    TextMeasurer();
    ~TextMeasurer();
    TextMeasurer(const TextMeasurer&) = delete;
    TextMeasurer& operator=(const TextMeasurer&) = delete;

    double Width(const TextRun& run, const std::string& text);
    void Metrics(const TextRun& run, double* height, double* ascent);

private:
    struct Font {
        HFONT font = nullptr;
        double height = 0;
        double ascent = 0;
    };
    Font& Select(const TextRun& run);

    HDC m_dc;
    std::map<std::tuple<std::string, int, bool, bool>, Font> m_fonts;
};

std::vector<TextRun> LayOutTextbox(const Node& textbox, double left, double top, double width,
                                   double height, TextMeasurer& measure);

// The platform font a run is measured and drawn with; the caller deletes it.
HFONT CreateRunFont(const TextRun& run);

}  // namespace vml
