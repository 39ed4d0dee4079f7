// The display list written as SVG text: one element per item in drawing order, numbers with at
// most two decimals, pictures inlined as PNG data, texts as the runs were laid out.
#include <cmath>
#include <cstdio>
#include <string>

#include "vml_display_list.h"

namespace {

// "%.2f" always writes two decimals, so the zeros trimmed are never those of the whole part:
// 100.00 becomes "100" and 12.50 becomes "12.5". A small negative such as -0.001 prints as
// "-0.00", is trimmed to "-0" and ends as "0". Infinities and NaN, which SVG can't hold, become 0.
std::string Number(double v) {
    if (!std::isfinite(v)) v = 0;
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, "%.2f", v);
    std::string text = buffer;
    while (!text.empty() && text.back() == '0') text.pop_back();
    if (!text.empty() && text.back() == '.') text.pop_back();
    if (text == "-0") text = "0";
    return text;
}

std::string Colour(const vml::Rgb& c) {
    char buffer[8];
    std::snprintf(buffer, sizeof buffer, "#%02x%02x%02x", c.r, c.g, c.b);
    return buffer;
}

// Serves both element text and attribute values. The attributes here are written in double quotes,
// so a single quote can stay as it is.
std::string Escaped(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

// Packs three bytes into 24 bits and writes them as four 6-bit digits. Missing bytes at the end
// count as 0 and their digits become '=': the single byte 0xFF gives "/w==".
std::string Base64(const std::vector<std::uint8_t>& bytes) {
    static constexpr char kDigits[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        const std::uint32_t n = (static_cast<std::uint32_t>(bytes[i]) << 16) |
                                (i + 1 < bytes.size() ? bytes[i + 1] << 8 : 0) |
                                (i + 2 < bytes.size() ? bytes[i + 2] : 0);
        out += kDigits[(n >> 18) & 63];
        out += kDigits[(n >> 12) & 63];
        out += i + 1 < bytes.size() ? kDigits[(n >> 6) & 63] : '=';
        out += i + 2 < bytes.size() ? kDigits[n & 63] : '=';
    }
    return out;
}

// Writes absolute commands with blanks between them, for example "M10 20 L30.5 20 Z". An empty
// list gives an empty string.
std::string PathData(const std::vector<vml::PathOp>& ops) {
    std::string d;
    for (const vml::PathOp& op : ops) {
        if (!d.empty()) d += ' ';
        switch (op.kind) {
            case vml::PathOp::kMove:
                d += "M" + Number(op.p[0]) + " " + Number(op.p[1]);
                break;
            case vml::PathOp::kLine:
                d += "L" + Number(op.p[0]) + " " + Number(op.p[1]);
                break;
            case vml::PathOp::kCurve:
                d += "C" + Number(op.p[0]) + " " + Number(op.p[1]) + " " + Number(op.p[2]) + " " +
                     Number(op.p[3]) + " " + Number(op.p[4]) + " " + Number(op.p[5]);
                break;
            case vml::PathOp::kClose:
                d += "Z";
                break;
        }
    }
    return d;
}

}  // namespace

namespace vml {

// Follows the painting rules of RenderedPage: hidden items are left out, paths use the even-odd
// rule and a white rectangle lies behind everything. The page size is rounded up so that a
// fraction of a unit at the edge is not cut off. Each element is appended in list order, since
// later SVG elements cover earlier ones.
std::string DisplayListSvg(const DisplayList& list) {
    const std::string w = Number(std::ceil(list.width)), h = Number(std::ceil(list.height));
    std::string svg =
        "<svg xmlns=\"http://www.w3.org/2000/svg\" "
        "xmlns:xlink=\"http://www.w3.org/1999/xlink\" width=\"" +
        w + "\" height=\"" + h + "\" viewBox=\"0 0 " + w + " " + h + "\">\n";
    svg += "<rect x=\"0\" y=\"0\" width=\"" + w + "\" height=\"" + h + "\" fill=\"#ffffff\"/>\n";
    for (const DisplayItem& item : list.items) {
        if (!item.visible) continue;
        if (item.kind == DisplayItem::kPath) {
            svg += "<path d=\"" + PathData(item.path) + "\" fill-rule=\"evenodd\"";
            // "none" has to be written out, because SVG fills a path with black when no fill is
            // given.
            svg += item.filled ? " fill=\"" + Colour(item.fill) + "\"" : " fill=\"none\"";
            if (item.filled && item.fillOpacity < 1)
                svg += " fill-opacity=\"" + Number(item.fillOpacity) + "\"";
            if (item.stroked) {
                svg += " stroke=\"" + Colour(item.stroke) + "\" stroke-width=\"" +
                       Number(item.strokeWidth) + "\"";
                if (item.strokeOpacity < 1)
                    svg += " stroke-opacity=\"" + Number(item.strokeOpacity) + "\"";
                if (!item.dash.empty()) {
                    svg += " stroke-dasharray=\"";
                    for (std::size_t i = 0; i < item.dash.size(); ++i)
                        svg += (i > 0 ? " " : "") + Number(item.dash[i]);
                    svg += "\"";
                }
            }
            svg += "/>\n";
        } else if (item.kind == DisplayItem::kImage) {
            if (!item.picture) continue;
            std::vector<std::uint8_t> png;
            // A picture that can't be encoded is left out and the rest of the page is still
            // written.
            if (tarvex::EncodeImage(*item.picture, tarvex::ImageFormat::Png, &png) !=
                tarvex::ImageError::None)
                continue;
            // The aspect ratio is switched off so that the picture stretches to its box, as it
            // does when painted.
            svg += "<image x=\"" + Number(item.x) + "\" y=\"" + Number(item.y) + "\" width=\"" +
                   Number(item.width) + "\" height=\"" + Number(item.height) +
                   "\" preserveAspectRatio=\"none\" xlink:href=\"data:image/png;base64," +
                   Base64(png) + "\"/>\n";
        } else {
            // SVG places text by its baseline, so run.baseline is used as it is, with no ascent
            // taken off. Blanks are preserved because a run may end in the one that parts it from
            // the next run.
            for (const TextRun& run : item.runs) {
                svg += "<text x=\"" + Number(run.x) + "\" y=\"" + Number(run.baseline) +
                       "\" font-family=\"" + Escaped(run.face) + "\" font-size=\"" +
                       std::to_string(run.pixelSize) + "\"";
                if (run.bold) svg += " font-weight=\"bold\"";
                if (run.italic) svg += " font-style=\"italic\"";
                if (run.underline) svg += " text-decoration=\"underline\"";
                svg += " fill=\"" + Colour(run.colour) + "\" xml:space=\"preserve\">" +
                       Escaped(run.text) + "</text>\n";
            }
        }
    }
    svg += "</svg>\n";
    return svg;
}

}  // namespace vml
