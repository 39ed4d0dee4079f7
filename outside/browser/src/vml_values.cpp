/*
 * Turns the text of VML attributes into colours, pixel lengths, opacities, flags, style values and
 * number lists. The public readers trim blanks with one shared helper and compare words without
 * regard to case; lengths and opacities share a reader that takes the leading number and leaves
 * the unit as the rest. ParseNumberList in turn reads its fields through ParseLength, so units
 * work there too. Nothing is kept between calls: the one table is constant, and the readers that
 * fill an out parameter leave it untouched when they return false.
 */
#include "vml_values.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>

namespace {

struct NamedColour {
    const char* name;
    vml::Rgb rgb;
};

// Searched from the top by ParseColour. Some colours stand under two names (gray and grey, aqua
// and cyan, fuchsia and magenta), so a value does not lead back to one name.
constexpr NamedColour kNamedColours[] = {
    {"black", {0, 0, 0}},         {"silver", {0xC0, 0xC0, 0xC0}}, {"gray", {0x80, 0x80, 0x80}},
    {"grey", {0x80, 0x80, 0x80}}, {"white", {0xFF, 0xFF, 0xFF}},  {"maroon", {0x80, 0, 0}},
    {"red", {0xFF, 0, 0}},        {"purple", {0x80, 0, 0x80}},    {"fuchsia", {0xFF, 0, 0xFF}},
    {"green", {0, 0x80, 0}},      {"lime", {0, 0xFF, 0}},         {"olive", {0x80, 0x80, 0}},
    {"yellow", {0xFF, 0xFF, 0}},  {"navy", {0, 0, 0x80}},         {"blue", {0, 0, 0xFF}},
    {"teal", {0, 0x80, 0x80}},    {"aqua", {0, 0xFF, 0xFF}},      {"orange", {0xFF, 0xA5, 0}},
    {"magenta", {0xFF, 0, 0xFF}}, {"cyan", {0, 0xFF, 0xFF}},
};

// The result is a view into the caller's text and lives no longer than that text; all blanks give
// an empty view. The casts matter because isspace is undefined for negative char values.
std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
        text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
        text.remove_suffix(1);
    return text;
}

// Lengths are compared first, so a prefix such as "p" does not match "pt".
bool SameWordNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// Gives 0 to 15, or -1 for any other character: 'F' is lowered to 'f' and gives 5 + 10 = 15.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
}

// A number at the start of `text` (strtod on a bounded copy); the rest follows in `rest`.
bool LeadingNumber(std::string_view text, double* value, std::string_view* rest) {
    // A view need not end in a zero byte, which strtod needs, hence the copy. It holds at most 63
    // characters; `rest` is cut from the original text, so what did not fit is still found there.
    char buffer[64];
    const std::size_t n = std::min(text.size(), sizeof buffer - 1);
    std::memcpy(buffer, text.data(), n);
    buffer[n] = '\0';
    // strtod would also read "inf", "nan" and hexadecimal forms: only plain decimals here.
    std::size_t i = 0;
    if (i < n && (buffer[i] == '-' || buffer[i] == '+')) ++i;
    if (i >= n || !(std::isdigit(static_cast<unsigned char>(buffer[i])) || buffer[i] == '.'))
        return false;
    // The scan stops at letters, so an exponent is not taken: "1em" gives 1 and "em", and "1e3"
    // gives 1 and "e3".
    std::size_t end = i;
    while (end < n && (std::isdigit(static_cast<unsigned char>(buffer[end])) || buffer[end] == '.'))
        ++end;
    buffer[end] = '\0';
    char* stop = nullptr;
    const double v = std::strtod(buffer, &stop);
    // Catches a lone "." or "-.", which pass the scan but hold no number. For "1.2.3" strtod stops
    // early, giving 1.2 with ".3" as the rest.
    if (stop == buffer) return false;
    *value = v;
    *rest = text.substr(static_cast<std::size_t>(stop - buffer));
    return true;
}

}  // namespace

namespace vml {

bool ParseColour(std::string_view text, Rgb* out) {
    text = Trimmed(text);
    text = text.substr(0, text.find_first_of(" \t"));
    if (text.empty()) return false;
    if (text.front() == '#') {
        const std::string_view digits = text.substr(1);
        int v[6] = {};
        // This check must precede the loop: it keeps the index within the six elements of `v`.
        if (digits.size() != 3 && digits.size() != 6) return false;
        for (std::size_t i = 0; i < digits.size(); ++i)
            if ((v[i] = HexDigit(digits[i])) < 0) return false;
        // A short digit stands for itself doubled, and 17 * d equals 16 * d + d: "#f80" gives 255,
        // 136, 0, the same as "#ff8800".
        if (digits.size() == 3)
            *out = Rgb{static_cast<std::uint8_t>(v[0] * 17), static_cast<std::uint8_t>(v[1] * 17),
                       static_cast<std::uint8_t>(v[2] * 17)};
        else
            *out = Rgb{static_cast<std::uint8_t>(v[0] * 16 + v[1]),
                       static_cast<std::uint8_t>(v[2] * 16 + v[3]),
                       static_cast<std::uint8_t>(v[4] * 16 + v[5])};
        return true;
    }
    for (const NamedColour& named : kNamedColours) {
        if (SameWordNoCase(text, named.name)) {
            *out = named.rgb;
            return true;
        }
    }
    return false;
}

bool ParseLength(std::string_view text, double* px) {
    text = Trimmed(text);
    if (!text.empty() && text.front() == '%') text.remove_prefix(1);
    double value = 0;
    std::string_view unit;
    if (!LeadingNumber(text, &value, &unit)) return false;
    unit = Trimmed(unit);
    // A unit not listed below keeps the factor 1, "px" and no unit among them, so "12px" and "12"
    // give 12, while "12pt" gives 12 * 96 / 72 = 16.
    double scale = 1.0;
    if (SameWordNoCase(unit, "pt"))
        scale = 96.0 / 72.0;
    else if (SameWordNoCase(unit, "in"))
        scale = 96.0;
    else if (SameWordNoCase(unit, "cm"))
        scale = 96.0 / 2.54;
    else if (SameWordNoCase(unit, "mm"))
        scale = 96.0 / 25.4;
    else if (SameWordNoCase(unit, "pc"))
        scale = 16.0;
    else if (SameWordNoCase(unit, "em"))
        scale = 16.0;
    *px = value * scale;
    return true;
}

double ParseOpacity(std::string_view text, double fallback) {
    text = Trimmed(text);
    double value = 0;
    std::string_view rest;
    if (!LeadingNumber(text, &value, &rest)) return fallback;
    // What follows the number picks the scale: "50%" gives 0.5 and "32768f" gives 32768 / 65536 =
    // 0.5. Any other suffix rejects the whole text, unlike in ParseLength.
    rest = Trimmed(rest);
    if (rest == "%")
        value /= 100.0;
    else if (rest == "f" || rest == "F")
        value /= 65536.0;
    else if (!rest.empty())
        return fallback;
    // Out-of-range values are pulled in rather than refused: "150%" gives 1.
    return std::clamp(value, 0.0, 1.0);
}

// A null pointer gives the fallback, as does an empty or unknown word.
bool ParseFlag(const std::string* text, bool fallback) {
    if (text == nullptr) return fallback;
    const std::string_view t = Trimmed(*text);
    for (const char* yes : {"t", "true", "on", "1"})
        if (SameWordNoCase(t, yes)) return true;
    for (const char* no : {"f", "false", "off", "0"})
        if (SameWordNoCase(t, no)) return false;
    return fallback;
}

// The first declaration with the name wins, and one without a colon is passed over. The split is
// at the first colon, so later colons stay in the value.
std::string StyleValue(std::string_view style, std::string_view property) {
    while (!style.empty()) {
        const std::size_t end = std::min(style.find(';'), style.size());
        const std::string_view declaration = style.substr(0, end);
        const std::size_t colon = declaration.find(':');
        if (colon != std::string_view::npos &&
            SameWordNoCase(Trimmed(declaration.substr(0, colon)), property))
            return std::string(Trimmed(declaration.substr(colon + 1)));
        // The last declaration may lack a ';'; then `end` is the size, and end + 1 would run past
        // the view.
        style.remove_prefix(std::min(end + 1, style.size()));
    }
    return {};
}

// `pendingComma` says that a comma was seen with no number after it yet. "1,,2" gives 1, 0, 2,
// while a comma at either end adds nothing: ",5," gives just 5.
std::vector<double> ParseNumberList(std::string_view text, std::size_t limit) {
    std::vector<double> numbers;
    std::size_t i = 0;
    bool pendingComma = false;
    while (i < text.size() && numbers.size() < limit) {
        const char c = text[i];
        if (c == ',') {
            if (pendingComma) numbers.push_back(0.0);  // ",," leaves a field out
            pendingComma = true;
            ++i;
            continue;
        }
        if (std::isspace(static_cast<unsigned char>(c))) {
            ++i;
            continue;
        }
        std::size_t end = i;
        while (end < text.size() && text[end] != ',' &&
               !std::isspace(static_cast<unsigned char>(text[end])))
            ++end;
        double value = 0;
        // An unreadable field counts as 0 instead of being dropped, so the numbers after it keep
        // their positions.
        if (!ParseLength(text.substr(i, end - i), &value)) value = 0.0;
        numbers.push_back(value);
        pendingComma = false;
        i = end;
    }
    return numbers;
}

}  // namespace vml
