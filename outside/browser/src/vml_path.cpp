/*
 * Turns the text of a shape's path into parts, each a list of move, line, curve and close
 * operations with its own fill and stroke flags. ParsePath hands the text to a PathReader, whose
 * Read alternates between NextCommand, which finds a command's letters, and Run, which takes
 * number groups until they run out. Arcs and quadrants are reduced to cubic curves. The methods
 * share the read position m_at, the current point, the subpath's start and m_open, which says
 * whether a subpath has begun. Malformed text is skipped, never reported.
 */
#include "vml_path.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <string>

namespace {

constexpr double kPi = 3.14159265358979323846;

class PathReader {
public:
    explicit PathReader(std::string_view text) : m_text(text) {}

    // To be called once per reader, as the parts are moved out. There is always a last part to add
    // to while reading; an empty one left by a final "e" is dropped, and text that draws nothing
    // gives an empty vector.
    std::vector<vml::PathPart> Read() {
        m_parts.emplace_back();
        std::string command;
        while (NextCommand(command)) Run(command);
        if (m_parts.back().ops.empty() && m_parts.size() > 1) m_parts.pop_back();
        if (m_parts.size() == 1 && m_parts.front().ops.empty()) m_parts.clear();
        return std::move(m_parts);
    }

private:
    void SkipSeparators() {
        while (m_at < m_text.size() &&
               (m_text[m_at] == ',' || std::isspace(static_cast<unsigned char>(m_text[m_at]))))
            ++m_at;
    }

    // The next command name, skipping numbers no command takes.
    bool NextCommand(std::string& command) {
        for (;;) {
            SkipSeparators();
            if (m_at >= m_text.size()) return false;
            const char c =
                static_cast<char>(std::tolower(static_cast<unsigned char>(m_text[m_at])));
            if (std::isalpha(static_cast<unsigned char>(c))) {
                const char d = m_at + 1 < m_text.size()
                                   ? static_cast<char>(
                                         std::tolower(static_cast<unsigned char>(m_text[m_at + 1])))
                                   : '\0';
                static constexpr const char* kTwoLetters[] = {"nf", "ns", "qx", "qy", "ar",
                                                              "at", "wa", "wr", "al", "ae"};
                // Two-letter names are tried first, so "qx" is not read as "q" and "x". Pairs
                // outside the table split into single commands: "xe" is a close, then an end.
                for (const char* two : kTwoLetters) {
                    if (c == two[0] && d == two[1]) {
                        command.assign(two);
                        m_at += 2;
                        return true;
                    }
                }
                command.assign(1, c);
                ++m_at;
                return true;
            }
            double ignored = 0;
            // Number does not advance on a character such as ";", so it is stepped over here;
            // otherwise the loop would not end.
            if (!Number(&ignored)) ++m_at;
        }
    }

    // The next number of the current command; false at a letter or the end.
    bool Number(double* value) {
        SkipSeparators();
        if (m_at >= m_text.size()) return false;
        const char c = m_text[m_at];
        if (c == '@') {  // a formula's result: no formulas here
            ++m_at;
            while (m_at < m_text.size() && std::isdigit(static_cast<unsigned char>(m_text[m_at])))
                ++m_at;
            *value = 0;
            return true;
        }
        if (!(std::isdigit(static_cast<unsigned char>(c)) || c == '-' || c == '+' || c == '.'))
            return false;
        // A sign is taken only as the first character, so "10-5" reads as 10 and then -5.
        // Exponents are not read: in "1e5" the "e" is a command. "1.2.3" is consumed whole and
        // gives 1.2.
        std::size_t end = m_at + 1;
        while (end < m_text.size() &&
               (std::isdigit(static_cast<unsigned char>(m_text[end])) || m_text[end] == '.'))
            ++end;
        const std::string digits(m_text.substr(m_at, end - m_at));
        m_at = end;
        char* stop = nullptr;
        const double v = std::strtod(digits.c_str(), &stop);
        *value = stop == digits.c_str() || !std::isfinite(v) ? 0.0 : v;
        return true;
    }

    // All or nothing for the caller: "l 10 20 30" draws one line and drops the 30. After false,
    // `out` may be partly overwritten and must not be used. Each number read advances m_at, so
    // loops over Numbers end.
    bool Numbers(double* out, int count) {
        const std::size_t start = m_at;
        for (int i = 0; i < count; ++i) {
            if (!Number(&out[i])) {
                m_at = start;
                // A short group: what was read is dropped, the letters after it go on.
                SkipNumbers();
                return false;
            }
        }
        return true;
    }

    void SkipNumbers() {
        double ignored = 0;
        while (Number(&ignored)) {
        }
    }

    void Add(vml::PathOp::Kind kind, std::initializer_list<double> p) {
        vml::PathOp op;
        op.kind = kind;
        int i = 0;
        for (double v : p) op.p[i++] = v;
        m_parts.back().ops.push_back(op);
    }

    void MoveTo(double x, double y) {
        Add(vml::PathOp::kMove, {x, y});
        m_x = m_startX = x;
        m_y = m_startY = y;
        m_open = true;
    }
    void LineTo(double x, double y) {
        // After a close or an end, drawing goes on from the current point, so a move is added
        // first and each subpath starts with one.
        if (!m_open) MoveTo(m_x, m_y);
        Add(vml::PathOp::kLine, {x, y});
        m_x = x;
        m_y = y;
    }
    void CurveTo(double x1, double y1, double x2, double y2, double x, double y) {
        if (!m_open) MoveTo(m_x, m_y);
        Add(vml::PathOp::kCurve, {x1, y1, x2, y2, x, y});
        m_x = x;
        m_y = y;
    }

    // An elliptical arc from parameter angle a1, sweeping `sweep` radians, as cubic curves.
    void Arc(double cx, double cy, double rx, double ry, double a1, double sweep, bool line) {
        const double sx = cx + rx * std::cos(a1);
        const double sy = cy + ry * std::sin(a1);
        if (line && m_open)
            LineTo(sx, sy);
        else
            MoveTo(sx, sy);
        // A piece spans a quarter turn at most, where one cubic follows the ellipse closely: a
        // sweep of 270 degrees makes 3 pieces of 90. The minimum of 1 keeps a zero sweep from
        // dividing by zero.
        const int pieces = std::max(1, static_cast<int>(std::ceil(std::fabs(sweep) / (kPi / 2))));
        const double step = sweep / pieces;
        // The control points' distance along the tangent on a unit circle, about 0.5523 for 90
        // degrees. It takes the sign of `step`, so the same formula serves both directions.
        const double k = 4.0 / 3.0 * std::tan(step / 4);
        double a = a1;
        for (int i = 0; i < pieces; ++i) {
            const double b = a + step;
            const double x0 = std::cos(a), y0 = std::sin(a), x3 = std::cos(b), y3 = std::sin(b);
            CurveTo(cx + rx * (x0 - k * y0), cy + ry * (y0 + k * x0), cx + rx * (x3 + k * y3),
                    cy + ry * (y3 - k * x3), cx + rx * x3, cy + ry * y3);
            a = b;
        }
    }

    // ar, at (counter-clockwise on screen) and wa, wr (clockwise): a bounding box and two
    // points whose rays from its centre give the start and the end.
    void BoxArc(bool clockwise, bool line) {
        double v[8];
        while (Numbers(v, 8)) {
            const double cx = (v[0] + v[2]) / 2, cy = (v[1] + v[3]) / 2;
            const double rx = std::fabs(v[2] - v[0]) / 2, ry = std::fabs(v[3] - v[1]) / 2;
            // A flat box has no ellipse and would divide by zero below; the path goes straight to
            // the end point instead.
            if (rx == 0 || ry == 0) {
                if (line && m_open)
                    LineTo(v[6], v[7]);
                else
                    MoveTo(v[6], v[7]);
                continue;
            }
            // Dividing by the radii gives the ellipse's parameter angle, not the ray's own. With
            // the box 0,0,200,100 and the point 200,100, both quotients are 1: the angle is 45
            // degrees and the arc starts near 170.7,85.4, on the ray.
            const double a1 = std::atan2((v[5] - cy) / ry, (v[4] - cx) / rx);
            const double a2 = std::atan2((v[7] - cy) / ry, (v[6] - cx) / rx);
            double sweep = a2 - a1;
            // y grows downwards, so a positive sweep is clockwise on screen. Equal start and end
            // angles become a full turn, because 0 is moved on as well.
            if (clockwise) {
                while (sweep <= 0) sweep += 2 * kPi;
            } else {
                while (sweep >= 0) sweep -= 2 * kPi;
            }
            Arc(cx, cy, rx, ry, a1, sweep, line);
        }
    }

    // Large values are taken as 16.16 fixed point: 5898240 / 65536 is 90 degrees. Up to 720 the
    // number counts as degrees already.
    static double Degrees(double v) { return std::fabs(v) > 720 ? v / 65536.0 : v; }

    void AngleEllipse(bool line) {
        double v[6];
        while (Numbers(v, 6)) {
            const double start = std::fmod(Degrees(v[4]), 360.0) * kPi / 180;
            // More than one turn draws the same ellipse again: one turn at most.
            const double swing = std::clamp(Degrees(v[5]), -360.0, 360.0) * kPi / 180;
            Arc(v[0], v[1], std::fabs(v[2]), std::fabs(v[3]), start, swing, line);
        }
    }

    void Quadrants(bool xFirst) {
        double v[2];
        constexpr double k = 0.5522847498;
        while (Numbers(v, 2)) {
            // The corner is where the two tangents meet. "qx" from 0,0 to 10,10 leaves
            // horizontally: the corner is 10,0 and the control points are about 5.52,0 and
            // 10,4.48. The direction flips after each pair, so further quadrants join smoothly.
            const double cornerX = xFirst ? v[0] : m_x;
            const double cornerY = xFirst ? m_y : v[1];
            CurveTo(m_x + k * (cornerX - m_x), m_y + k * (cornerY - m_y),
                    v[0] + k * (cornerX - v[0]), v[1] + k * (cornerY - v[1]), v[0], v[1]);
            xFirst = !xFirst;
        }
    }

    void Run(const std::string& command) {
        double v[6];
        if (command == "m") {
            if (Numbers(v, 2)) MoveTo(v[0], v[1]);
            while (Numbers(v, 2)) LineTo(v[0], v[1]);
        } else if (command == "t") {
            if (Numbers(v, 2)) MoveTo(m_x + v[0], m_y + v[1]);
            while (Numbers(v, 2)) LineTo(m_x + v[0], m_y + v[1]);
        } else if (command == "l") {
            while (Numbers(v, 2)) LineTo(v[0], v[1]);
        } else if (command == "r") {
            while (Numbers(v, 2)) LineTo(m_x + v[0], m_y + v[1]);
        } else if (command == "c") {
            while (Numbers(v, 6)) CurveTo(v[0], v[1], v[2], v[3], v[4], v[5]);
        } else if (command == "v") {
            // All three points are relative to where this curve starts; the sums are made before
            // CurveTo moves the current point.
            while (Numbers(v, 6))
                CurveTo(m_x + v[0], m_y + v[1], m_x + v[2], m_y + v[3], m_x + v[4], m_y + v[5]);
        } else if (command == "x") {
            if (m_open) {
                Add(vml::PathOp::kClose, {});
                // The current point returns to the subpath's start, so a line straight after "x"
                // begins there. A second "x" does nothing.
                m_x = m_startX;
                m_y = m_startY;
                m_open = false;
            }
        } else if (command == "e") {
            // Ends the subpath without closing it. The current point is kept, so a relative move
            // in the next part counts from it.
            m_open = false;
            if (!m_parts.back().ops.empty()) m_parts.emplace_back();
        } else if (command == "nf") {
            // Holds for the whole part, including operations read before it.
            m_parts.back().noFill = true;
        } else if (command == "ns") {
            m_parts.back().noStroke = true;
        } else if (command == "qx" || command == "qy") {
            Quadrants(command == "qx");
        } else if (command == "ar" || command == "at") {
            BoxArc(false, command == "at");
        } else if (command == "wr" || command == "wa") {
            BoxArc(true, command == "wa");
        } else if (command == "al" || command == "ae") {
            AngleEllipse(command == "ae");
        } else {
            // Commands not handled here lose their numbers, and reading goes on at the next
            // letter.
            SkipNumbers();
        }
    }

    std::string_view m_text;
    std::size_t m_at = 0;
    std::vector<vml::PathPart> m_parts;
    double m_x = 0, m_y = 0, m_startX = 0, m_startY = 0;
    bool m_open = false;
};

}  // namespace

namespace vml {

// Longer text is cut rather than refused, so what comes before the limit is still drawn. The
// reader only views `text`, which must last for the call; the parts returned do not refer to it.
std::vector<PathPart> ParsePath(std::string_view text, std::size_t maxLength) {
    return PathReader(text.substr(0, maxLength)).Read();
}

}  // namespace vml
