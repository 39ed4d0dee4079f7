#include "platform/color_choice.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace tarvex::color_choice {

namespace {

// Eight hues across; down: a light tint, the pure hue, three darker shades, then greys.
constexpr std::array<COLORREF, kBasicColumns* kBasicRows> kBasic = {
    RGB(255, 128, 128), RGB(255, 192, 128), RGB(255, 255, 128), RGB(128, 255, 128),
    RGB(128, 255, 255), RGB(128, 160, 255), RGB(192, 128, 255), RGB(255, 128, 255),
    RGB(255, 0, 0),     RGB(255, 128, 0),   RGB(255, 255, 0),   RGB(0, 255, 0),
    RGB(0, 255, 255),   RGB(0, 0, 255),     RGB(128, 0, 255),   RGB(255, 0, 255),
    RGB(192, 0, 0),     RGB(192, 96, 0),    RGB(192, 192, 0),   RGB(0, 192, 0),
    RGB(0, 192, 192),   RGB(0, 0, 192),     RGB(96, 0, 192),    RGB(192, 0, 192),
    RGB(128, 0, 0),     RGB(128, 64, 0),    RGB(128, 128, 0),   RGB(0, 128, 0),
    RGB(0, 128, 128),   RGB(0, 0, 128),     RGB(64, 0, 128),    RGB(128, 0, 128),
    RGB(64, 0, 0),      RGB(64, 32, 0),     RGB(64, 64, 0),     RGB(0, 64, 0),
    RGB(0, 64, 64),     RGB(0, 0, 64),      RGB(32, 0, 64),     RGB(64, 0, 64),
    RGB(0, 0, 0),       RGB(64, 64, 64),    RGB(96, 96, 96),    RGB(128, 128, 128),
    RGB(160, 160, 160), RGB(192, 192, 192), RGB(224, 224, 224), RGB(255, 255, 255),
};

}  // namespace

std::span<const COLORREF, kBasicColumns * kBasicRows> BasicColours() { return kBasic; }

int IndexOf(std::span<const COLORREF> colours, COLORREF colour) {
    const auto it = std::find(colours.begin(), colours.end(), colour);
    return it == colours.end() ? -1 : static_cast<int>(it - colours.begin());
}

BYTE ChannelFromText(std::string_view text) {
    std::size_t at = 0;
    while (at < text.size() && text[at] == ' ') ++at;
    int value = 0;
    for (; at < text.size() && std::isdigit(static_cast<unsigned char>(text[at])) != 0; ++at)
        value = std::min(value * 10 + (text[at] - '0'), 1000);
    return static_cast<BYTE>(std::min(value, 255));
}

int SwatchAt(POINT origin, int columns, int rows, SIZE cell, SIZE pitch, POINT point) {
    if (columns <= 0 || rows <= 0 || pitch.cx <= 0 || pitch.cy <= 0) return -1;
    const LONG dx = point.x - origin.x;
    const LONG dy = point.y - origin.y;
    if (dx < 0 || dy < 0) return -1;
    const LONG column = dx / pitch.cx;
    const LONG row = dy / pitch.cy;
    if (column >= columns || row >= rows) return -1;
    if (dx % pitch.cx >= cell.cx || dy % pitch.cy >= cell.cy) return -1;
    return static_cast<int>(row * columns + column);
}

int NextCustomSlot(int slot) { return slot < 0 || slot + 1 >= kCustomColours ? 0 : slot + 1; }

}  // namespace tarvex::color_choice
