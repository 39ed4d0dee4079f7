// The VML path language: a text of commands and numbers turned into moves, lines, cubic curves
// and closes in the shape's own coordinate space, split into parts at each "e" (end). Arcs and
// quadrants become cubic curves here, so painting, hit tests and the SVG form share one shape.
//
// Commands: m l c x e r v t nf ns qx qy ar at wa wr al ae; numbers are separated by commas or
// blanks; formula references ("@n") read as 0; unknown letters are skipped. Angles of al/ae are
// degrees, or 16.16 fixed degrees when their size passes 720.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace vml {

struct PathOp {
    enum Kind { kMove, kLine, kCurve, kClose };
    Kind kind = kMove;
    double p[6] = {};  // kMove/kLine: x y; kCurve: x1 y1 x2 y2 x y
};

struct PathPart {
    std::vector<PathOp> ops;
    bool noFill = false;    // "nf" in this part
    bool noStroke = false;  // "ns" in this part
};

// The parts of `text`, read up to `maxLength` characters (a longer text is cut there).
std::vector<PathPart> ParsePath(std::string_view text, std::size_t maxLength);

}  // namespace vml
