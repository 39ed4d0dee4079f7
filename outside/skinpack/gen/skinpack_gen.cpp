// skinpack-gen: draws the skin's images at build time from one description per key and packs
// each as a 32-bit TGA, the first member of its own ZIP archive.
//
//   skinpack-gen images.txt out-folder
//
// writes out-folder/zip/<path> for each image, out-folder/BufferConfig.txt (key, quoted path,
// mode and margins), out-folder/skinpack_images.rc (one "ZIP" resource per archive) and
// out-folder/skinpack_names.cpp (resource name -> id). Description lines (see README.md):
//
//   KEY path WIDTHxHEIGHT mode[,margins] [rle] : op; op; ...
//   FILE path WIDTHxHEIGHT : op; op; ...
//
// A FILE line is a picture the program shows by path rather than through the skin (the output
// page's marks, Report/Success.png): written to out-folder/files/<path>, not packed; as a JPEG
// when the path ends in ".jpg", else as a PNG.
//
//   skinpack-gen --pictures out-folder skin-images.txt pictures.txt
//
// draws the map pictures instead: every large entity icon of the skin's descriptions (a key
// holding "_B_", the alert-off "_B_BELL_FORBIDDEN_" ones aside) and every key of pictures.txt, as
// out-folder/pictures/<KEY>.png, and out-folder/ardd_images.rc with one named "IMAGE" resource
// per picture.
//
// Any fault stops with "file:line: error: what" and exit code 1.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "outside_zip/zip_archive.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include <stb/stb_image_write.h>

namespace {

// Thrown with the bare reason from deep inside the drawing code; the reading loops catch it and
// put the input's name and line number in front.
struct Fault : std::runtime_error {
    using std::runtime_error::runtime_error;
};

using Pixel = std::uint32_t;  // A<<24 | R<<16 | G<<8 | B, as stored in a 32-bit TGA

// An image being drawn, its pixels held row by row from the top. Drawing operations count from the
// corner of the region (rx, ry, rw, rh), so the same operations can be repeated in each cell of a
// strip.
struct Canvas {
    int width = 0, height = 0;
    std::vector<Pixel> pixels;
    // The drawing region (a cell of a strip, or the whole image).
    int rx = 0, ry = 0, rw = 0, rh = 0;
    // Only the number of cells; the region does not move until a "cell" operation picks one.
    int cells = 1;

    // Lays a colour over the pixel, its alpha scaled by the share of the pixel covered. Opaque
    // white at coverage 0.5 over opaque black gives sa 0.5, oa 1 and 127.5 per channel, rounded to
    // 0xFF808080.
    void Plot(int x, int y, Pixel c, double coverage = 1.0) {
        x += rx;
        y += ry;
        // Shapes may run past their region: what falls outside is dropped here, so a shape in one
        // cell never spills into the next.
        if (x < rx || y < ry || x >= rx + rw || y >= ry + rh) return;
        if (x < 0 || y < 0 || x >= width || y >= height || coverage <= 0) return;
        Pixel& d = pixels[static_cast<std::size_t>(y) * width + x];
        double sa = ((c >> 24) & 255) / 255.0 * std::min(coverage, 1.0);
        double da = ((d >> 24) & 255) / 255.0;
        double oa = sa + da * (1 - sa);
        Pixel out = 0;
        for (int shift : {0, 8, 16}) {
            double sc = (c >> shift) & 255, dc = (d >> shift) & 255;
            // Colours are stored without alpha multiplied in, hence the division by the resulting
            // alpha; where that is 0 there is no colour to work out and nothing to divide by.
            double v = oa > 0 ? (sc * sa + dc * da * (1 - sa)) / oa : 0;
            out |= static_cast<Pixel>(std::lround(v)) << shift;
        }
        out |= static_cast<Pixel>(std::lround(oa * 255)) << 24;
        d = out;
    }
};

// The digits stand in the order Pixel uses, so the number read is the pixel itself: "#80FF0000" is
// a half-transparent red.
Pixel ParseColour(const std::string& text) {
    if (text.size() != 9 || text[0] != '#') throw Fault("colour \"" + text + "\" is not #AARRGGBB");
    char* end = nullptr;
    unsigned long v = std::strtoul(text.c_str() + 1, &end, 16);
    // Conversion stops at the first character that is no hex digit, so "#80FF00GG" ends before the
    // terminator and is refused.
    if (*end != '\0') throw Fault("colour \"" + text + "\" is not #AARRGGBB");
    return static_cast<Pixel>(v);
}

// Blends all four channels, alpha included, from a at t = 0 to b at t = 1. t has to stay within 0
// and 1: a channel above 255 would spill into its neighbour's bits.
Pixel Mix(Pixel a, Pixel b, double t) {
    Pixel out = 0;
    for (int shift : {0, 8, 16, 24}) {
        double v = ((a >> shift) & 255) * (1 - t) + ((b >> shift) & 255) * t;
        out |= static_cast<Pixel>(std::lround(v)) << shift;
    }
    return out;
}

// Coverage of a pixel by a disc, from 4 x 4 samples.
double DiscCoverage(int x, int y, double cx, double cy, double r) {
    int inside = 0;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) {
            // Pixel x spans x to x + 1 and is sampled at x + 0.125, 0.375, 0.625 and 0.875, so
            // coverage comes in steps of one sixteenth.
            double px = x + (i + 0.5) / 4, py = y + (j + 0.5) / 4;
            if ((px - cx) * (px - cx) + (py - cy) * (py - cy) <= r * r) ++inside;
        }
    return inside / 16.0;
}

// A thick line from (x1, y1) to (x2, y2), in pixel-centre coordinates.
void Line(Canvas& cv, double x1, double y1, double x2, double y2, double w, Pixel c) {
    // The box is widened by the full w although the stroke reaches only w / 2 to each side, so no
    // partly covered pixel is cut off. Parts outside the region are left to Plot.
    int minx = static_cast<int>(std::floor(std::min(x1, x2) - w)),
        maxx = static_cast<int>(std::ceil(std::max(x1, x2) + w));
    int miny = static_cast<int>(std::floor(std::min(y1, y2) - w)),
        maxy = static_cast<int>(std::ceil(std::max(y1, y2) + w));
    double dx = x2 - x1, dy = y2 - y1, len2 = dx * dx + dy * dy;
    for (int y = miny; y <= maxy; ++y)
        for (int x = minx; x <= maxx; ++x) {
            int inside = 0;
            for (int i = 0; i < 4; ++i)
                for (int j = 0; j < 4; ++j) {
                    double px = x + (i + 0.5) / 4, py = y + (j + 0.5) / 4;
                    // t is the place along the line nearest to the sample, 0 at the start and 1 at
                    // the end. Clamping it rounds the ends off, and a line of length 0 becomes a
                    // round dot instead of dividing by zero.
                    double t = len2 > 0 ? ((px - x1) * dx + (py - y1) * dy) / len2 : 0;
                    t = std::clamp(t, 0.0, 1.0);
                    double qx = x1 + t * dx - px, qy = y1 + t * dy - py;
                    // w is the whole width, so a sample counts within w / 2 of the line; both
                    // sides are squared to save the root.
                    if (qx * qx + qy * qy <= w * w / 4) ++inside;
                }
            cv.Plot(x, y, c, inside / 16.0);
        }
}

// A glyph drawn into the region, centred, as large as the smaller side allows.
void Glyph(Canvas& cv, const std::string& name, Pixel c) {
    // h is half the glyph's extent and w its stroke. In a 16 x 16 cell h is 4.8 and w is 2; in an
    // 8 x 8 cell the stroke would be 1, so the minimum of 1.5 applies and keeps it visible.
    double s = std::min(cv.rw, cv.rh);
    double cx = cv.rw / 2.0, cy = cv.rh / 2.0, h = s * 0.3, w = std::max(1.5, s / 8);
    if (name == "check") {
        Line(cv, cx - h, cy, cx - h / 3, cy + h * 0.7, w, c);
        Line(cv, cx - h / 3, cy + h * 0.7, cx + h, cy - h * 0.7, w, c);
    } else if (name == "cross" || name == "close") {
        Line(cv, cx - h, cy - h, cx + h, cy + h, w, c);
        Line(cv, cx + h, cy - h, cx - h, cy + h, w, c);
    } else if (name == "plus" || name == "minus") {
        Line(cv, cx - h, cy, cx + h, cy, w, c);
        if (name == "plus") Line(cv, cx, cy - h, cx, cy + h, w, c);
    } else if (name == "up" || name == "down" || name == "left" || name == "right") {
        // (sx, sy) points from the arrow's tip back to its open side. For "left" it is (1, 0): the
        // tip lies at cx - d, and the two arms end at cx + d, 1.6 d below and above the centre.
        // Since y grows downwards, "up" has sy = 1.
        double d = h * 0.6;
        double sx = name == "left" ? 1 : name == "right" ? -1 : 0;
        double sy = name == "up" ? 1 : name == "down" ? -1 : 0;
        double tipx = cx - sx * d, tipy = cy - sy * d;
        Line(cv, tipx, tipy, cx + sx * d + sy * d * 1.6, cy + sy * d + sx * d * 1.6, w, c);
        Line(cv, tipx, tipy, cx + sx * d - sy * d * 1.6, cy + sy * d - sx * d * 1.6, w, c);
    } else if (name == "min") {
        Line(cv, cx - h, cy + h * 0.6, cx + h, cy + h * 0.6, w, c);
    } else if (name == "max" || name == "restore") {
        // For "restore" the first two strokes are the top and right edge of the window behind, and
        // the other four the whole window in front, shifted by o. For "max" o is 0, the two
        // coincide and one square remains.
        double o = name == "restore" ? h * 0.4 : 0;
        Line(cv, cx - h + o, cy - h, cx + h, cy - h, w, c);
        Line(cv, cx + h, cy - h, cx + h, cy + h - o, w, c);
        Line(cv, cx - h, cy - h + o, cx + h - o, cy - h + o, w, c);
        Line(cv, cx - h, cy + h, cx + h - o, cy + h, w, c);
        Line(cv, cx - h, cy - h + o, cx - h, cy + h, w, c);
        Line(cv, cx + h - o, cy - h + o, cx + h - o, cy + h, w, c);
    } else if (name == "dot") {
        for (int y = 0; y < cv.rh; ++y)
            for (int x = 0; x < cv.rw; ++x) cv.Plot(x, y, c, DiscCoverage(x, y, cx, cy, h * 0.8));
    } else if (name == "bang" || name == "info") {
        // The same stroke and dot turned over: "bang" has its dot below the stroke, "info" above
        // it.
        double top = name == "bang" ? cy - h : cy - h * 0.3,
               bottom = name == "bang" ? cy + h * 0.3 : cy + h;
        Line(cv, cx, top, cx, bottom, w * 1.2, c);
        double dy = name == "bang" ? cy + h * 0.8 : cy - h * 0.8;
        for (int y = 0; y < cv.rh; ++y)
            for (int x = 0; x < cv.rw; ++x) cv.Plot(x, y, c, DiscCoverage(x, y, cx, dy, w * 0.8));
    } else if (name == "question" || name == "help") {
        // Four straight strokes stand in for the hook of the question mark, with the dot set apart
        // below them.
        Line(cv, cx - h * 0.6, cy - h * 0.5, cx - h * 0.2, cy - h, w, c);
        Line(cv, cx - h * 0.2, cy - h, cx + h * 0.5, cy - h * 0.7, w, c);
        Line(cv, cx + h * 0.5, cy - h * 0.7, cx, cy, w, c);
        Line(cv, cx, cy, cx, cy + h * 0.35, w, c);
        for (int y = 0; y < cv.rh; ++y)
            for (int x = 0; x < cv.rw; ++x)
                cv.Plot(x, y, c, DiscCoverage(x, y, cx, cy + h * 0.85, w * 0.7));
    } else if (name == "grip") {
        // The stroke is always 1 wide, whatever the cell's size; only the distance between the
        // three lines grows with it.
        for (int i = -1; i <= 1; ++i)
            Line(cv, cx - h, cy + i * h * 0.6, cx + h, cy + i * h * 0.6, 1, c);
    } else {
        throw Fault("unknown glyph \"" + name + "\"");
    }
}

// Runs of blanks count as one separator, and blank text gives an empty list, which callers use to
// skip the empty piece after a trailing ';'. Since every blank separates, a key or path cannot
// contain one.
std::vector<std::string> Words(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> words;
    for (std::string w; in >> w;) words.push_back(w);
    return words;
}

// Takes a decimal number with an optional sign, so shapes may start left of or above their region.
// The whole text must be used up: "12px" is refused. Empty text needs its own test, since there
// the conversion ends right at the terminator.
int Int(const std::string& text) {
    char* end = nullptr;
    long v = std::strtol(text.c_str(), &end, 10);
    if (text.empty() || *end != '\0') throw Fault("\"" + text + "\" is not a number");
    return static_cast<int>(v);
}

// Carries out one operation: op[0] is its name, the rest its values, and the list must not be
// empty. Operations run in the order of the line, each over the result of those before, and a
// wrong name or value throws a Fault.
void Apply(Canvas& cv, const std::vector<std::string>& op) {
    auto need = [&](std::size_t n) {
        if (op.size() != n + 1)
            throw Fault("\"" + op[0] + "\" takes " + std::to_string(n) + " values");
    };
    const std::string& name = op[0];
    if (name == "cells") {
        need(1);
        cv.cells = Int(op[1]);
        // The test for less than 1 comes first, so the remainder is never taken by zero.
        if (cv.cells < 1 || cv.width % cv.cells) throw Fault("cells must divide the width");
    } else if (name == "cell") {
        need(1);
        int i = Int(op[1]), w = cv.width / cv.cells;
        if (i < 0 || i >= cv.cells) throw Fault("no such cell");
        // The region stays in force for all later operations until another "cell". With a width of
        // 96 and "cells 4", "cell 2" covers x from 48 to 71. "cells" has to come before, as it
        // sets the width of a cell.
        cv.rx = i * w, cv.ry = 0, cv.rw = w, cv.rh = cv.height;
    } else if (name == "fill") {
        need(1);
        Pixel c = ParseColour(op[1]);
        // Replaces the pixels, alpha included, rather than blending, so a transparent colour
        // clears the region. The bounds need no check because a region always lies inside the
        // image.
        for (int y = 0; y < cv.rh; ++y)
            for (int x = 0; x < cv.rw; ++x) cv.pixels[(cv.ry + y) * cv.width + cv.rx + x] = c;
    } else if (name == "vgrad" || name == "hgrad") {
        need(2);
        Pixel a = ParseColour(op[1]), b = ParseColour(op[2]);
        bool v = name == "vgrad";
        int n = v ? cv.rh : cv.rw;
        for (int y = 0; y < cv.rh; ++y)
            for (int x = 0; x < cv.rw; ++x) {
                // Dividing by n - 1 makes the first row or column exactly a and the last exactly
                // b: five rows get 0, 0.25, 0.5, 0.75 and 1. A single one takes a. Like fill, this
                // replaces what was there.
                double t = n > 1 ? (v ? y : x) / double(n - 1) : 0;
                cv.pixels[(cv.ry + y) * cv.width + cv.rx + x] = Mix(a, b, t);
            }
    } else if (name == "frame" || name == "rframe") {
        need(1);
        Pixel c = ParseColour(op[1]);
        bool round = name == "rframe";
        for (int y = 0; y < cv.rh; ++y)
            for (int x = 0; x < cv.rw; ++x) {
                bool edge = x == 0 || y == 0 || x == cv.rw - 1 || y == cv.rh - 1;
                // "rframe" leaves out just the four corner pixels, which makes the frame look
                // rounded.
                bool corner = (x == 0 || x == cv.rw - 1) && (y == 0 || y == cv.rh - 1);
                if (edge && !(round && corner)) cv.Plot(x, y, c);
            }
    } else if (name == "rect") {
        need(5);
        // The third and fourth values are a width and a height, not a second corner. Unlike fill,
        // rect blends its colour over what is there.
        int x0 = Int(op[1]), y0 = Int(op[2]), w = Int(op[3]), h = Int(op[4]);
        Pixel c = ParseColour(op[5]);
        for (int y = y0; y < y0 + h; ++y)
            for (int x = x0; x < x0 + w; ++x) cv.Plot(x, y, c);
    } else if (name == "disc" || name == "ring") {
        need(4);
        // The centre is a corner between pixels, not the middle of one, so "disc 8 8 8" fills a 16
        // x 16 cell evenly on all sides.
        double cx = Int(op[1]) + 0.0, cy = Int(op[2]) + 0.0, r = Int(op[3]);
        Pixel c = ParseColour(op[4]);
        for (int y = 0; y < cv.rh; ++y)
            for (int x = 0; x < cv.rw; ++x) {
                double k = DiscCoverage(x, y, cx, cy, r);
                // Taking away a disc whose radius is 1.2 smaller leaves a band about 1.2 pixels
                // wide, smooth on both edges.
                if (name == "ring") k -= DiscCoverage(x, y, cx, cy, r - 1.2);
                cv.Plot(x, y, c, k);
            }
    } else if (name == "line") {
        need(6);
        // The half moves whole coordinates to the middle of a pixel. A line of width 1 at y = 3
        // then runs from 3 to 4 and fills that row fully, instead of half covering two rows.
        Line(cv, Int(op[1]) + 0.5, Int(op[2]) + 0.5, Int(op[3]) + 0.5, Int(op[4]) + 0.5, Int(op[5]),
             ParseColour(op[6]));
    } else if (name == "poly") {
        // A filled polygon through its corners (pixel corners, as rect counts them), even-odd,
        // from 4 x 4 samples per pixel.
        if (op.size() < 8 || op.size() % 2 != 0)
            throw Fault("\"poly\" takes three or more corners (x y) and a colour");
        // Name, pairs of coordinates and colour make an even count, eight at least for three
        // corners.
        std::vector<double> xs, ys;
        // i + 1 reaches the list's end at the colour, so the loop stops before taking it for a
        // coordinate.
        for (std::size_t i = 1; i + 1 < op.size(); i += 2) {
            xs.push_back(Int(op[i]));
            ys.push_back(Int(op[i + 1]));
        }
        Pixel c = ParseColour(op.back());
        // Counts the edges to the right of the point; an odd number means inside. j trails i by
        // one and starts at the last corner, which closes the outline. Horizontal edges fail the
        // first condition, so the division by ys[i] - ys[j] never meets zero.
        auto inside = [&](double px, double py) {
            bool in = false;
            for (std::size_t i = 0, j = xs.size() - 1; i < xs.size(); j = i++)
                if ((ys[i] > py) != (ys[j] > py) &&
                    px < xs[j] + (xs[i] - xs[j]) * (py - ys[j]) / (ys[i] - ys[j]))
                    in = !in;
            return in;
        };
        for (int y = 0; y < cv.rh; ++y)
            for (int x = 0; x < cv.rw; ++x) {
                int hits = 0;
                for (int i = 0; i < 4; ++i)
                    for (int j = 0; j < 4; ++j)
                        hits += inside(x + (i + 0.5) / 4, y + (j + 0.5) / 4);
                cv.Plot(x, y, c, hits / 16.0);
            }
    } else if (name == "glyph") {
        need(2);
        Glyph(cv, op[1], ParseColour(op[2]));
    } else {
        throw Fault("unknown drawing \"" + name + "\"");
    }
}

// Low byte first, as TGA wants it: 300 is written as 0x2C 0x01.
void Put16(std::string& out, int v) {
    out.push_back(static_cast<char>(v & 255));
    out.push_back(static_cast<char>((v >> 8) & 255));
}

// A 32-bit TGA with rows bottom first (descriptor 8: eight alpha bits), raw or run-length.
std::string Tga(const Canvas& cv, bool rle) {
    std::string out;
    // The header takes 18 bytes: no ID text, no colour map, type 2 (raw) or 10 (run-length) true
    // colour, five zero bytes for the absent map, origin 0, 0, the size, 32 bits per pixel and the
    // descriptor.
    out.push_back(0);
    out.push_back(0);
    out.push_back(rle ? 10 : 2);
    for (int i = 0; i < 5; ++i) out.push_back(0);
    Put16(out, 0);
    Put16(out, 0);
    Put16(out, cv.width);
    Put16(out, cv.height);
    out.push_back(32);
    out.push_back(8);
    // Taking the lowest byte first gives blue, green, red, alpha, the order of a 32-bit TGA.
    auto put = [&](Pixel p) {
        for (int shift : {0, 8, 16, 24}) out.push_back(static_cast<char>((p >> shift) & 255));
    };
    // The descriptor leaves the origin bits clear, which means bottom left, so the canvas's last
    // row is written first. Packets start anew with each row and never cross into the next.
    for (int y = cv.height - 1; y >= 0; --y) {
        const Pixel* row = &cv.pixels[static_cast<std::size_t>(y) * cv.width];
        if (!rle) {
            for (int x = 0; x < cv.width; ++x) put(row[x]);
            continue;
        }
        int x = 0;
        while (x < cv.width) {
            int run = 1;
            while (x + run < cv.width && run < 128 && row[x + run] == row[x]) ++run;
            if (run > 1) {
                // The top bit marks a run and the low seven bits hold its length less one, hence
                // the limit of 128. Five equal pixels become 0x84 and one pixel, 5 bytes instead
                // of 20.
                out.push_back(static_cast<char>(0x80 | (run - 1)));
                put(row[x]);
                x += run;
                continue;
            }
            // Collects differing pixels until two equal ones lie ahead, which the next turn then
            // writes as a run. For A B C C it stops at two: 0x01 A B, followed by 0x81 C.
            int raw = 1;
            while (x + raw < cv.width && raw < 128 &&
                   !(x + raw + 1 < cv.width && row[x + raw] == row[x + raw + 1]))
                ++raw;
            out.push_back(static_cast<char>(raw - 1));
            for (int i = 0; i < raw; ++i) put(row[x + i]);
            x += raw;
        }
    }
    return out;
}

// The canvas as RGBA bytes, rows top first, as a PNG.
void WritePng(const Canvas& cv, const std::filesystem::path& path) {
    std::vector<unsigned char> rgba;
    rgba.reserve(cv.pixels.size() * 4);
    // The shifts pick red, green, blue and alpha in turn. PNG alpha is not multiplied into the
    // colours either, so the values go over unchanged.
    for (Pixel p : cv.pixels)
        for (int shift : {16, 8, 0, 24})
            rgba.push_back(static_cast<unsigned char>((p >> shift) & 255));
    // The image writer only opens the file, so the folders of its path have to exist beforehand.
    std::filesystem::create_directories(path.parent_path());
    if (stbi_write_png(path.string().c_str(), cv.width, cv.height, 4, rgba.data(), cv.width * 4) ==
        0)
        throw Fault("cannot write " + path.string());
}

// The canvas as RGB bytes (alpha dropped), rows top first, as a JPEG.
void WriteJpeg(const Canvas& cv, const std::filesystem::path& path) {
    // Alpha is dropped without blending onto a background: a pixel never drawn is 0 and comes out
    // black, so a JPEG's description should fill its whole area.
    std::vector<unsigned char> rgb;
    rgb.reserve(cv.pixels.size() * 3);
    for (Pixel p : cv.pixels)
        for (int shift : {16, 8, 0}) rgb.push_back(static_cast<unsigned char>((p >> shift) & 255));
    std::filesystem::create_directories(path.parent_path());
    // 92 is the JPEG quality on a scale up to 100.
    if (stbi_write_jpg(path.string().c_str(), cv.width, cv.height, 3, rgb.data(), 92) == 0)
        throw Fault("cannot write " + path.string());
}

// What the lists written at the end need of a packed image. numbers is the mode and margins
// exactly as described; it is copied, not checked.
struct Image {
    std::string key, path, numbers;
};

// Removes blanks and tabs only. Text made of nothing else becomes empty, which the callers treat
// as a blank line.
std::string Trim(const std::string& s) {
    std::size_t a = s.find_first_not_of(" \t"), b = s.find_last_not_of(" \t");
    return a == std::string::npos ? std::string() : s.substr(a, b - a + 1);
}

void WriteFile(const std::filesystem::path& path, const std::string& text) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary);
    out << text;
    // Tested after writing, this covers a file that could not be opened as well as a failed write,
    // since a failed open leaves the stream in error.
    if (!out) throw Fault("cannot write " + path.string());
}

// Draws one description line onto a canvas: the head words (before the ':') and the picture.
// False for blank and comment lines.
bool DrawLine(const std::string& line, std::vector<std::string>& head, Canvas& cv) {
    std::string t = Trim(line);
    if (t.empty() || t[0] == '#') return false;
    // The first ':' ends the head, so neither key nor path can contain one.
    std::size_t colon = t.find(':');
    if (colon == std::string::npos) throw Fault("no ':' before the drawing");
    head = Words(t.substr(0, colon));
    // Three words suffice here: the mode and anything after it are ignored, as a picture drawn by
    // itself does not use them.
    if (head.size() < 3) throw Fault("want KEY path WxH ...");
    std::size_t x = head[2].find('x');
    if (x == std::string::npos) throw Fault("size is WIDTHxHEIGHT");
    // A canvas handed in from an earlier line must not keep its cells or region.
    cv = Canvas{};
    cv.width = Int(head[2].substr(0, x));
    cv.height = Int(head[2].substr(x + 1));
    if (cv.width < 1 || cv.height < 1 || cv.width > 4096 || cv.height > 4096)
        throw Fault("size out of range");
    // Zero is fully transparent, so whatever the operations leave untouched stays see-through. The
    // limit of 4096 a side keeps this to 64 MiB.
    cv.pixels.assign(static_cast<std::size_t>(cv.width) * cv.height, 0);
    cv.rw = cv.width;
    cv.rh = cv.height;
    std::stringstream ops(t.substr(colon + 1));
    for (std::string op; std::getline(ops, op, ';');) {
        std::vector<std::string> words = Words(op);
        if (!words.empty()) Apply(cv, words);
    }
    return true;
}

// The map pictures (see the head of the file).
int RunPictures(const std::filesystem::path& outdir, const std::string& skinImages,
                const std::string& pictures) {
    std::string rc = "// Written by skinpack-gen: the map pictures.\n";
    // Shared by both inputs, so a key of pictures.txt that repeats a large icon of the skin is a
    // fault as well.
    std::map<std::string, bool> done;
    for (const std::string& input : {skinImages, pictures}) {
        // The second input is taken whole, the skin's descriptions only for their large icons.
        const bool all = input == pictures;
        std::ifstream in(input);
        if (!in) throw Fault("cannot read " + input);
        std::string line;
        int number = 0;
        try {
            while (std::getline(in, line)) {
                ++number;
                std::vector<std::string> head;
                Canvas cv;
                // Only the lines taken are drawn: the skin's others are its own business.
                const std::string t = Trim(line);
                // Looks at the head before anything is drawn or checked. Without a ':' the whole
                // line is split, and the missing colon is reported by DrawLine only if the line is
                // taken.
                const std::vector<std::string> words = Words(t.substr(0, t.find(':')));
                const std::string first = words.empty() ? std::string() : words[0];
                if (first.empty() || first[0] == '#' || first == "FILE") continue;
                const bool large = first.find("_B_") != std::string::npos &&
                                   first.find("_B_BELL_FORBIDDEN_") == std::string::npos;
                if (!all && !large) continue;
                if (!DrawLine(line, head, cv)) continue;
                if (done.count(head[0])) throw Fault("picture " + head[0] + " twice");
                // The key serves both as the file's name and, unquoted, as the resource's name, so
                // other characters are refused.
                for (char c : head[0])
                    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_')
                        throw Fault("a picture's key is letters, digits and '_'");
                const std::filesystem::path png = outdir / "pictures" / (head[0] + ".png");
                WritePng(cv, png);
                // The path is written as it was built from the out-folder argument, relative if
                // that was relative.
                rc += head[0] + " IMAGE \"" + png.string() + "\"\n";
                done[head[0]] = true;
            }
        } catch (const std::exception& e) {
            // Puts the place in front, as in "pictures.txt:12: error: no such cell". Every line
            // read is counted, blank ones and comments too.
            throw Fault(input + ":" + std::to_string(number) + ": error: " + e.what());
        }
    }
    // Written only once all pictures are drawn: after a fault the PNGs made so far remain, but no
    // new resource list.
    WriteFile(outdir / "ardd_images.rc", rc);
    return 0;
}

// Reads the descriptions line by line, drawing and writing each image at once, and keeps the
// packed ones in a list from which the three index files are made at the end. A fault in any line
// stops before those files are touched.
int Run(const std::string& input, const std::filesystem::path& outdir) {
    std::ifstream in(input);
    if (!in) throw Fault("cannot read " + input);
    std::vector<Image> images;
    std::map<std::string, int> keys;
    std::string line;
    int number = 0;
    try {
        while (std::getline(in, line)) {
            ++number;
            std::string t = Trim(line);
            if (t.empty() || t[0] == '#') continue;
            std::size_t colon = t.find(':');
            if (colon == std::string::npos) throw Fault("no ':' before the drawing");
            std::vector<std::string> head = Words(t.substr(0, colon));
            // The word decides the kind of line, so FILE cannot serve as a key.
            const bool file = !head.empty() && head[0] == "FILE";
            if (file && head.size() != 3) throw Fault("want FILE path WxH");
            if (!file && (head.size() < 4 || head.size() > 5))
                throw Fault("want KEY path WxH mode [rle]");
            if (file &&
                (head[1].empty() || head[1].find("..") != std::string::npos || head[1][0] == '/'))
                throw Fault("a file's path stays below the output folder");
            // A FILE line has exactly three words by now, so a fifth word can belong to a packed
            // image only.
            bool rle = head.size() == 5;
            if (rle && head[4] != "rle") throw Fault("unknown flag \"" + head[4] + "\"");
            if (!file && keys.count(head[0])) throw Fault("key " + head[0] + " twice");
            std::size_t x = head[2].find('x');
            if (x == std::string::npos) throw Fault("size is WIDTHxHEIGHT");
            Canvas cv;
            cv.width = Int(head[2].substr(0, x));
            cv.height = Int(head[2].substr(x + 1));
            if (cv.width < 1 || cv.height < 1 || cv.width > 4096 || cv.height > 4096)
                throw Fault("size out of range");
            cv.pixels.assign(static_cast<std::size_t>(cv.width) * cv.height, 0);
            cv.rw = cv.width;
            cv.rh = cv.height;
            std::stringstream ops(t.substr(colon + 1));
            for (std::string op; std::getline(ops, op, ';');) {
                std::vector<std::string> words = Words(op);
                if (!words.empty()) Apply(cv, words);
            }
            if (file) {
                const std::string& name = head[1];
                // The comparison is case-sensitive, so ".JPG" is written as a PNG, and so is a
                // name that is nothing but ".jpg".
                const bool jpeg = name.size() > 4 && name.compare(name.size() - 4, 4, ".jpg") == 0;
                if (jpeg)
                    WriteJpeg(cv, outdir / "files" / name);
                else
                    WritePng(cv, outdir / "files" / name);
                // Such a picture enters neither the images list nor the index files and takes up
                // no resource id.
                continue;
            }
            std::string tga = Tga(cv, rle);
            std::filesystem::path zip = outdir / "zip" / head[1];
            std::filesystem::create_directories(zip.parent_path());
            CZipArchive archive;
            archive.Open(zip.string().c_str(), CZipArchive::zipCreate);
            // The member is made from the TGA held in memory; tga is declared before the archive
            // and so outlives it.
            CZipMemFile member(tga.data(), tga.size());
            // Closing is attempted only when the member was added, and a failure of either is a
            // Fault.
            if (!archive.AddNewFile(member, "image.tga") || !archive.Close())
                throw Fault("cannot write " + zip.string());
            // Only the key's presence is asked for later, to refuse a second line with the same
            // one.
            keys[head[0]] = static_cast<int>(images.size());
            images.push_back(Image{head[0], head[1], head[3]});
        }
    } catch (const std::exception& e) {
        throw Fault(input + ":" + std::to_string(number) + ": error: " + e.what());
    }
    std::string buffer, rc, names;
    names =
        "// Written by skinpack-gen.\n#include \"skinpack_names.h\"\n\nnamespace skinpack {\n\n"
        "namespace {\nconstexpr PackedImage kImages[] = {\n";
    for (std::size_t i = 0; i < images.size(); ++i) {
        const Image& im = images[i];
        // The id is 1000 plus the position among the packed images, so a line inserted in the
        // middle shifts all later ids. The resource list and the name table get it in the same
        // turn of the loop and therefore agree; both must come from the same run.
        int id = 1000 + static_cast<int>(i);
        // A head of KEY a/b.zip 16x16 3,1,1,1,1 gives the line KEY "a/b.zip",3,1,1,1,1.
        buffer += im.key + " \"" + im.path + "\"," + im.numbers + "\n";
        rc += std::to_string(id) + " ZIP \"" + (outdir / "zip" / im.path).string() + "\"\n";
        names += "    {\"" + im.path + "\", " + std::to_string(id) + "},\n";
    }
    names +=
        "};\n}  // namespace\n\nstd::span<const PackedImage> PackedImages() { return kImages; }\n\n"
        "}  // namespace skinpack\n";
    // By now every image has been drawn and packed, so these files never list one that failed.
    WriteFile(outdir / "BufferConfig.txt", buffer);
    WriteFile(outdir / "skinpack_images.rc", rc);
    WriteFile(outdir / "skinpack_names.cpp", names);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    // The count is tested first, so argv[1] is read only when it exists.
    const bool pictures = argc == 5 && std::string(argv[1]) == "--pictures";
    if (argc != 3 && !pictures) {
        std::fprintf(stderr,
                     "usage: skinpack-gen images.txt out-folder\n"
                     "       skinpack-gen --pictures out-folder skin-images.txt pictures.txt\n");
        // Exit code 2 is a wrong call, 1 a fault while working.
        return 2;
    }
    try {
        if (pictures) return RunPictures(argv[2], argv[3], argv[4]);
        return Run(argv[1], argv[2]);
    } catch (const std::exception& e) {
        // Catches standard exceptions as well as Fault, so a folder that cannot be created is
        // reported in the same way.
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
}
