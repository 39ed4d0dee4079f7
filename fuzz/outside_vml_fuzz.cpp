// Feeds arbitrary bytes to the drawing viewer's readers, the first byte choosing which:
//   0  a page: parsed, its display list built (paths, values, text layout), written as SVG,
//      drawn on a small surface at an offset the next two bytes give, and hit-tested;
//   1  a shape path alone, within a length bound the next byte gives;
//   2  a script for the frame reload matcher;
//   3  the value forms: colour, length, opacity, flag, style value and number list;
//   4  an address and a link target against a drawings folder that does not exist.
// Every reader must answer without reading or writing out of bounds, and the invariants
// checked here must hold for any input.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "vml_display_list.h"
#include "vml_local_path.h"
#include "vml_page.h"
#include "vml_path.h"
#include "vml_render.h"
#include "vml_script.h"
#include "vml_values.h"

namespace {

void FuzzPage(std::string_view bytes) {
    if (bytes.size() < 2) return;
    const int dx = static_cast<unsigned char>(bytes[0]);
    const int dy = static_cast<unsigned char>(bytes[1]);
    bytes.remove_prefix(2);
    vml::PageLimits limits;
    limits.maxPageBytes = 1 << 20;
    limits.maxPathLength = 1 << 14;
    vml::Node page;
    if (vml::ParsePage(bytes, limits, page) != vml::PageResult::kOk) return;
    const vml::DisplayList list =
        vml::BuildDisplayList(page, "/nonexistent-vml", "/nonexistent-vml", limits);
    if (list.width < 0 || list.height < 0) std::abort();
    const std::string svg = vml::DisplayListSvg(list);
    if (svg.rfind("<svg ", 0) != 0) std::abort();
    const vml::RenderedPage rendered(list, 48, 32, dx, dy);
    for (double x : {0.0, 5.5, 17.0, 40.0})
        if (const vml::DisplayItem* hit = vml::HitTest(list, x + dx, 10 + dy))
            if (hit < list.items.data() || hit >= list.items.data() + list.items.size())
                std::abort();
}

void FuzzPath(std::string_view bytes) {
    if (bytes.empty()) return;
    const std::size_t bound = static_cast<unsigned char>(bytes[0]) * 16u;
    bytes.remove_prefix(1);
    for (const vml::PathPart& part : vml::ParsePath(bytes, bound)) {
        if (part.ops.empty()) std::abort();
        for (const vml::PathOp& op : part.ops)
            for (double v : op.p)
                if (std::isnan(v)) std::abort();
    }
}

void FuzzScript(std::string_view bytes) {
    std::string frame;
    if (vml::MatchFrameReloadScript(bytes, &frame) &&
        (frame.empty() || frame.find('"') != std::string::npos))
        std::abort();
    vml::IsScriptLanguageAccepted(bytes);
}

void FuzzValues(std::string_view bytes) {
    vml::Rgb rgb;
    vml::ParseColour(bytes, &rgb);
    double px = 0;
    vml::ParseLength(bytes, &px);
    const double opacity = vml::ParseOpacity(bytes, 0.5);
    if (!(opacity >= 0 && opacity <= 1)) std::abort();
    const std::string text(bytes);
    vml::ParseFlag(&text, true);
    vml::StyleValue(bytes, "left");
    if (vml::ParseNumberList(bytes, 64).size() > 64) std::abort();
}

void FuzzAddress(std::string_view bytes) {
    const std::string text(bytes.substr(0, 4096));
    if (!vml::FileInside(text, "/nonexistent-vml").empty()) std::abort();
    if (!vml::LinkedPageInside(text, "/nonexistent-vml/a", "/nonexistent-vml").empty())
        std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    const std::string_view rest(reinterpret_cast<const char*>(data + 1), size - 1);
    switch (data[0] % 5) {
        case 0:
            FuzzPage(rest);
            break;
        case 1:
            FuzzPath(rest);
            break;
        case 2:
            FuzzScript(rest);
            break;
        case 3:
            FuzzValues(rest);
            break;
        default:
            FuzzAddress(rest);
            break;
    }
    return 0;
}
