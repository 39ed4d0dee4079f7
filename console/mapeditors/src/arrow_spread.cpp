#include "console/mapeditors/arrow_spread.h"

#include <cmath>
#include <numbers>

void ArrowAngleAndLength(int x0, int y0, int x1, int y1, double& angle, double& length) {
    angle = 0;
    length = 0;
    if (x0 == x1 && y0 == y1) return;
    const double dx = static_cast<double>(x1) - x0;
    const double dy = static_cast<double>(y1) - y0;
    length = std::sqrt(dx * dx + dy * dy);
    // Straight up or down the quotient is infinite and the angle its limit, 90 or -90.
    angle = (dx == 0 ? (dy < 0 ? 90.0 : -90.0) : std::atan(-dy / dx) * 180.0 / std::numbers::pi);
    if (dx < 0) angle += 180.0;
}

SpreadPoints SpreadControlPoints(POINT first, POINT last, int index) {
    const POINT third{first.x + (last.x - first.x) / 3, first.y + (last.y - first.y) / 3};
    const POINT twoThirds{first.x + 2 * (last.x - first.x) / 3,
                          first.y + 2 * (last.y - first.y) / 3};
    double angle = 0;
    double length = 0;
    ArrowAngleAndLength(first.x, first.y, last.x, last.y, angle, length);
    const double offset = (index / 2) * kArrowSpreadStep + kArrowSpreadStep;
    const double side = (index % 2 == 0 ? angle - 90.0 : angle + 90.0) * std::numbers::pi / 180.0;
    const auto moved = [&](POINT p) {
        return POINT{static_cast<LONG>(std::lround(p.x + offset * std::cos(side))),
                     static_cast<LONG>(std::lround(p.y - offset * std::sin(side)))};
    };
    return SpreadPoints{moved(third), moved(twoThirds)};
}
