#include "console/maps/visio_markers.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "foundation/values/string_helpers.h"

namespace {

int MarkerShapeId(const std::string& digits) {
    const long value = std::strtol(digits.c_str(), nullptr, 10);
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return static_cast<int>(value);
}

}  // namespace

std::string VisioMarkerValue(const std::string& rawValue) {
    if (rawValue.size() < 3) return {};
    const std::string rest = rawValue.substr(3);
    const std::size_t percent = rest.rfind('%');
    if (percent == std::string::npos) return {};
    return rest.substr(0, percent);
}

std::string_view VisioAttributeAt(const std::string& page, std::size_t offset) {
    const std::size_t open = page.find('"', offset);
    if (open == std::string::npos) return {};
    const std::size_t close = page.find('"', open + 1);
    if (close == std::string::npos) return {};
    return std::string_view(page).substr(offset, close - offset + 1);
}

bool ReadVisioMarker(const std::string& page, std::size_t offset, VisioMarker& marker) {
    marker = VisioMarker{};
    const std::size_t open = page.find('"', offset);
    if (open == std::string::npos) return false;
    const std::size_t close = page.find('"', open + 1);
    if (close == std::string::npos) return false;
    marker.attribute = page.substr(offset, close - offset + 1);
    const std::string raw = page.substr(open, close - open + 1);
    // Plain ASCII reads the same in every code page: only other values are converted.
    std::string quoted = raw;
    const bool ascii = std::all_of(raw.begin(), raw.end(),
                                   [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    if (!ascii &&
        (!vorn::Utf8ToAnsi(raw.data(), static_cast<int>(raw.size()), quoted) || quoted.size() < 2))
        quoted = raw;
    const std::size_t zq = quoted.find("ZQ_");
    if (zq == std::string::npos || zq == 0) return true;
    // The closing quote is the last character; a value converted without it ends where it does.
    const std::size_t end = quoted.back() == '"' ? quoted.size() - 1 : quoted.size();
    if (zq >= end) return true;
    marker.hasBinding = true;
    marker.shapeId = MarkerShapeId(quoted.substr(1, zq - 1));
    const std::size_t colon = quoted.find(':', zq);
    if (colon == std::string::npos || colon >= end) {
        marker.name = quoted.substr(zq, end - zq);
        return true;
    }
    marker.name = quoted.substr(zq, colon - zq);
    marker.rawValue = quoted.substr(colon + 1, end - colon - 1);
    marker.value = VisioMarkerValue(marker.rawValue);
    return true;
}

std::string ExtractQuotedValue(const std::string& text, const std::string& name) {
    if (name.empty()) return {};
    const std::size_t at = text.find(name);
    if (at == std::string::npos) return {};
    const std::size_t start = at + name.size() + 2;
    if (start > text.size()) return {};
    const std::size_t end = text.find('"', start);
    if (end == std::string::npos) return {};
    return text.substr(start, end - start);
}

std::string LongestSubpath(const std::string& piece) {
    std::string longest;
    std::size_t from = 0;
    while (from < piece.size()) {
        const std::size_t m = piece.find('m', from);
        if (m == std::string::npos) break;
        const std::size_t x = piece.find('x', m + 1);
        // An "m" without an "x" after it ends the split: no closed sub-path starts there.
        if (x == std::string::npos) break;
        if (x - m + 1 > longest.size()) longest = piece.substr(m, x - m + 1);
        from = x + 1;
    }
    return longest;
}

std::size_t ReplaceAllText(std::string& text, const std::string& from, const std::string& to) {
    if (from.empty()) return 0;
    std::size_t count = 0;
    std::string out;
    std::size_t done = 0;
    for (std::size_t at = text.find(from); at != std::string::npos;
         at = text.find(from, at + from.size())) {
        if (count == 0) out.reserve(text.size());
        out.append(text, done, at - done);
        out.append(to);
        done = at + from.size();
        ++count;
    }
    if (count == 0) return 0;
    out.append(text, done, std::string::npos);
    text.swap(out);
    return count;
}

std::string ConvertVmlPageText(const std::string& page) {
    // The pieces and their longest sub-paths. Each piece is looked at once: a "path" whose
    // piece starts inside the last one looked at (its "m" lies before that piece's "e") is
    // passed over, so the pieces never overlap and every character is searched at most once.
    std::unordered_map<std::string_view, std::string> pieces;
    std::unordered_set<std::size_t> lengths;
    const std::string_view text(page);
    std::size_t lastEnd = 0;
    bool any = false;
    for (std::size_t c = page.find("path"); c != std::string::npos; c = page.find("path", c + 3)) {
        if (c == 0 || (any && c <= lastEnd)) continue;
        const std::size_t m = page.find('m', c);
        if (m == std::string::npos) break;
        const std::size_t e = page.find('e', m + 1);
        if (e == std::string::npos) break;
        any = true;
        lastEnd = e;
        if (e - m + 1 > kVisioPathLimit) continue;
        const std::string_view piece = text.substr(m, e - m + 1);
        if (pieces.count(piece) != 0) continue;
        std::string longest = LongestSubpath(std::string(piece));
        // A piece without a closed sub-path stays as it is.
        if (longest.empty()) continue;
        lengths.insert(piece.size());
        pieces.emplace(piece, std::move(longest));
    }
    if (pieces.empty()) return page;
    // Every occurrence of a piece in the page, left to right, in one pass: an occurrence starts
    // at an "m" and, as a piece holds no "e" but its last, ends at the first "e" after it.
    std::string shown;
    shown.reserve(page.size());
    std::size_t done = 0;
    std::size_t nextE = page.find('e');
    for (std::size_t q = page.find('m'); q != std::string::npos;) {
        if (nextE != std::string::npos && nextE < q) nextE = page.find('e', q);
        if (nextE == std::string::npos) break;
        const std::size_t length = nextE - q + 1;
        if (lengths.count(length) != 0) {
            auto found = pieces.find(text.substr(q, length));
            if (found != pieces.end()) {
                shown.append(page, done, q - done);
                shown.append(found->second);
                done = nextE + 1;
                q = page.find('m', done);
                continue;
            }
        }
        q = page.find('m', q + 1);
    }
    shown.append(page, done, std::string::npos);
    return shown;
}

std::string VisioColourAttributes(VisioColour colour) {
    switch (colour) {
        case VisioColour::kWarning:
            return "filled=\"f\" stroked=\"t\" strokecolor=\"Yellow\" fillcolor=\"Yellow\" "
                   "strokeweight=\"%1pt\"";
        case VisioColour::kBoundError:
            return "filled=\"f\" stroked=\"t\" strokecolor=\"Red\" fillcolor=\"Red\" "
                   "strokeweight=\"%1pt\"";
        case VisioColour::kLinkedError:
            return "filled=\"f\" stroked=\"t\" strokecolor=\"Red\" fillcolor=\"Red\" "
                   "strokeweight=\"%3pt\"";
    }
    return {};
}
