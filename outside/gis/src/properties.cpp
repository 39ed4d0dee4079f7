/*
 * Keeps name and value pairs in a flat list that is searched from the front by exact name. Parse
 * splits and checks the whole text before it passes the pieces to Set, so refused text leaves the
 * stored entries as they were.
 */
#include "gis/properties.h"

namespace gis {

namespace {

std::string_view TrimBlanks(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

}  // namespace

bool Properties::Parse(std::string_view text, std::string_view separator) {
    if (separator.empty()) return false;
    std::vector<std::pair<std::string_view, std::string_view>> pieces;
    std::size_t start = 0;
    // The test is <= because a start equal to the size still gives a valid empty piece; the last
    // piece then moves start past the end.
    while (start <= text.size()) {
        std::size_t end = text.find(separator, start);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view piece = text.substr(start, end - start);
        if (!TrimBlanks(piece).empty()) {
            const std::size_t eq = piece.find('=');
            if (eq == std::string_view::npos) return false;
            const std::string_view name = TrimBlanks(piece.substr(0, eq));
            if (name.empty()) return false;
            // Only the name is trimmed: with ";" as separator, "a = b=c" gives the name "a" and
            // the value " b=c".
            pieces.emplace_back(name, piece.substr(eq + 1));
        }
        start = end + separator.size();
    }
    // A repeated name takes its last value but keeps its first place.
    for (const auto& [name, value] : pieces) Set(name, value);
    return true;
}

std::string Properties::Get(std::string_view name) const {
    for (const auto& [n, v] : entries_)
        if (n == name) return v;
    return {};
}

bool Properties::Has(std::string_view name) const {
    for (const auto& entry : entries_)
        if (entry.first == name) return true;
    return false;
}

bool Properties::Set(std::string_view name, std::string_view value) {
    if (name.empty()) return false;
    for (auto& [n, v] : entries_)
        if (n == name) {
            v = value;
            return true;
        }
    entries_.emplace_back(std::string(name), std::string(value));
    return true;
}

}  // namespace gis
