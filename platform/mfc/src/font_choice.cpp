/*
 * Supplies the rules behind a font dialog: which faces, sizes and colours to offer, and how to
 * convert between what the user sees and what a LOGFONT holds. Sizes travel as tenths of a point,
 * so 10.5 points is 105, and turn into pixel heights at a fixed 96 per inch. Styles travel as a
 * number from 0 to 3. The functions keep no state between calls.
 */
#include "platform/font_choice.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "platform/codepage.h"

namespace tarvex::font_choice {

namespace {

// Faces the platform's font mapping knows, as programs name them.
constexpr const char* kFaces[] = {
    "Arial",           "Arial Black", "Courier New",   "Georgia",  "Impact",
    "Lucida Console",  "Consolas",    "MS Sans Serif", "Segoe UI", "Tahoma",
    "Times New Roman", "Verdana",     "宋体",          "新宋体",   "黑体",
    "微软雅黑",        "楷体",
};

constexpr int kSizes[] = {8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72};

constexpr std::array<EffectColour, 16> kColours = {{
    {RGB(0, 0, 0), "Black", "黑色"},
    {RGB(128, 0, 0), "Maroon", "褐红色"},
    {RGB(0, 128, 0), "Green", "绿色"},
    {RGB(128, 128, 0), "Olive", "橄榄色"},
    {RGB(0, 0, 128), "Navy", "藏青色"},
    {RGB(128, 0, 128), "Purple", "紫色"},
    {RGB(0, 128, 128), "Teal", "深青色"},
    {RGB(128, 128, 128), "Grey", "灰色"},
    {RGB(192, 192, 192), "Silver", "银色"},
    {RGB(255, 0, 0), "Red", "红色"},
    {RGB(0, 255, 0), "Lime", "酸橙色"},
    {RGB(255, 255, 0), "Yellow", "黄色"},
    {RGB(0, 0, 255), "Blue", "蓝色"},
    {RGB(255, 0, 255), "Fuchsia", "紫红色"},
    {RGB(0, 255, 255), "Aqua", "水绿色"},
    {RGB(255, 255, 255), "White", "白色"},
}};

std::string LowerFaceName(std::string_view text) {
    std::string out(text);
    // The cast matters: tolower is undefined for the negative values that bytes above 127 can have
    // as plain char.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

}  // namespace

// Sorting comes after the conversion, so the order follows the bytes of the converted names. An
// initial face missing from the table is inserted at its sorted place: "Calibri" lands after
// "Arial Black", while "arial" adds nothing because the match ignores case.
std::vector<std::string> OfferedFaces(std::string_view initial) {
    std::vector<std::string> faces;
    for (const char* face : kFaces) faces.push_back(tarvex::from_utf8(face));
    std::sort(faces.begin(), faces.end());
    if (!initial.empty()) {
        const std::string wanted = LowerFaceName(initial);
        const bool known = std::any_of(faces.begin(), faces.end(), [&](const std::string& f) {
            return LowerFaceName(f) == wanted;
        });
        if (!known)
            faces.insert(std::upper_bound(faces.begin(), faces.end(), initial),
                         std::string(initial));
    }
    return faces;
}

std::span<const int> OfferedSizes() { return kSizes; }

// Accepts whole points with at most one decimal: "12" and "12." give 120 and "10.5" gives 105, but
// ".5" and "10.55" fail. On failure tenths is left alone.
bool ParsePointSize(std::string_view text, int& tenths) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    if (text.empty()) return false;
    long whole = 0;
    std::size_t at = 0;
    for (; at < text.size() && std::isdigit(static_cast<unsigned char>(text[at])) != 0; ++at) {
        whole = whole * 10 + (text[at] - '0');
        // Stopping here keeps a long run of digits from overflowing whole.
        if (whole > 100000) return false;
    }
    if (at == 0) return false;
    int decimal = 0;
    if (at < text.size()) {
        if (text[at] != '.') return false;
        ++at;
        if (at < text.size()) {
            if (std::isdigit(static_cast<unsigned char>(text[at])) == 0) return false;
            decimal = text[at] - '0';
            ++at;
        }
        if (at != text.size()) return false;
    }
    const long value = whole * 10 + decimal;
    if (value < 10 || value > 16380) return false;
    tenths = static_cast<int>(value);
    return true;
}

std::string PointSizeText(int tenths) {
    std::string text = std::to_string(tenths / 10);
    if (tenths % 10 != 0) text += "." + std::to_string(tenths % 10);
    return text;
}

// 720 tenths make an inch, so 12 points is 120 * 96 / 720 = 16 pixels, returned as -16. In a
// LOGFONT a negative height means character height without internal leading.
LONG HeightFromTenths(int tenths) { return -static_cast<LONG>(MulDiv(tenths, 96, 720)); }

// Rounding makes the round trip inexact: 80 tenths become 11 pixels, which come back as 83.
int TenthsFromHeight(LONG height) {
    const LONG pixels = height < 0 ? -height : height;
    return MulDiv(static_cast<int>(pixels), 720, 96);
}

// Bold counts 2 and italic 1, giving 0 regular, 1 italic, 2 bold and 3 bold italic.
int StyleOf(LONG weight, bool italic) { return (weight >= FW_SEMIBOLD ? 2 : 0) + (italic ? 1 : 0); }

LONG WeightOfStyle(int style) { return style >= 2 ? FW_BOLD : FW_NORMAL; }

bool ItalicOfStyle(int style) { return style % 2 == 1; }

std::span<const EffectColour> EffectColours() { return kColours; }

// Cuts a name to LF_FACESIZE - 1 bytes without splitting a character. With room for 31 bytes,
// eleven three-byte UTF-8 characters (33 bytes) are cut to ten (30 bytes). A character left
// incomplete at the end of the input is dropped as well.
std::string FitFaceName(std::string_view face) {
    constexpr std::size_t room = LF_FACESIZE - 1;
    const bool utf8 = tarvex::ansi_code_page() == CP_UTF8;
    std::size_t end = 0;
    while (end < face.size()) {
        const auto lead = static_cast<unsigned char>(face[end]);
        std::size_t length = 1;
        if (utf8)
            length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
        else if (lead >= 0x81)
            length = 2;  // a double-byte page: a lead byte and its trail byte
        if (end + length > room || end + length > face.size()) break;
        end += length;
    }
    return std::string(face.substr(0, end));
}

}  // namespace tarvex::font_choice
