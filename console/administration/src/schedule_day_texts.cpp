#include "console/administration/schedule_day_texts.h"

#include <cctype>
#include <vector>

namespace {

constexpr const char* kEmptyRangeDay = "1,00:00-23:59;";
constexpr const char* kEmptyAbsoluteDay = "0,25:00-25:00;";
constexpr long kClampedNumber = 100000;

// The leading decimal number of a text as atoi reads it (blanks, a sign, digits), clamped so
// that the arithmetic on it cannot overflow.
long LeadingNumber(const std::string& text) {
    std::size_t at = 0;
    while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at]))) ++at;
    bool negative = false;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) negative = text[at++] == '-';
    long value = 0;
    for (; at < text.size() && std::isdigit(static_cast<unsigned char>(text[at])); ++at)
        if (value < kClampedNumber) value = value * 10 + (text[at] - '0');
    if (value > kClampedNumber) value = kClampedNumber;
    return negative ? -value : value;
}

// The text after the flag: false when the flag is 1 (nothing marked or shown).
bool AfterFlag(const std::string& text, std::string& rest) {
    const std::size_t comma = text.find(',', 1);
    if (comma == std::string::npos) {
        rest = text;
        return true;
    }
    if (LeadingNumber(text.substr(0, comma)) == 1) return false;
    rest = text.substr(comma + 1);
    return true;
}

// The non-empty pieces between semicolons (commas counting as semicolons).
std::vector<std::string> TimePieces(std::string text) {
    for (char& c : text)
        if (c == ',') c = ';';
    std::vector<std::string> pieces;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find(';', start);
        if (end == std::string::npos) end = text.size();
        if (end > start) pieces.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return pieces;
}

}  // namespace

std::string CellToTimeText(int cell) {
    if (cell >= kRangeCellsPerDay) return "23:59";
    return std::to_string(cell / 2) + (cell % 2 != 0 ? ":30" : ":00");
}

int TimeTextToCell(const std::string& text) {
    const std::size_t colon = text.find(':');
    if (colon == std::string::npos || colon == 0) return kNoTimeCell;
    const long hours = LeadingNumber(text.substr(0, colon));
    long minutes = LeadingNumber(text.substr(colon + 1));
    if (minutes == 59) minutes = 60;
    const long cell = 2 * hours + minutes / 30;
    // A time before the day: outside 0-47, and never mistaken for kNoTimeCell.
    if (cell < 0) return -1000;
    return static_cast<int>(cell);
}

std::string CellsToDayText(const unsigned char (&cells)[kRangeCellsPerDay]) {
    std::string ranges;
    int start = -1;
    for (int c = 0; c <= kRangeCellsPerDay; ++c) {
        const bool marked = c < kRangeCellsPerDay && cells[c] != 0;
        if (marked && start < 0) start = c;
        if (!marked && start >= 0) {
            ranges += CellToTimeText(start) + "-" + CellToTimeText(c) + ";";
            start = -1;
        }
    }
    return ranges.empty() ? std::string(kEmptyRangeDay) : "0," + ranges;
}

void DayTextToCellList(const std::string& text, unsigned char (&cells)[kRangeCellsPerDay]) {
    for (unsigned char& cell : cells) cell = 0;
    std::string rest;
    if (!AfterFlag(text, rest)) return;
    for (std::size_t semicolon = rest.find(';', 1); semicolon != std::string::npos;
         semicolon = rest.find(';', 1)) {
        const std::string piece = rest.substr(0, semicolon);
        rest = rest.substr(semicolon + 1);
        const std::size_t hyphen = piece.find('-');
        if (hyphen == std::string::npos) continue;
        const int first = TimeTextToCell(piece.substr(0, hyphen));
        const int end = TimeTextToCell(piece.substr(hyphen + 1));
        if (first == kNoTimeCell || end == kNoTimeCell) continue;
        for (int c = first < 0 ? 0 : first; c < end && c < kRangeCellsPerDay; ++c) cells[c] = 1;
    }
}

std::string DisplayDayToStored(const std::string& display) {
    const std::vector<std::string> times = TimePieces(display);
    if (times.empty()) return kEmptyAbsoluteDay;
    std::string stored = "0,";
    for (const std::string& time : times) stored += time + "-23:59;";
    return stored;
}

std::string StoredDayToDisplay(const std::string& stored) {
    if (stored == kEmptyAbsoluteDay) return std::string();
    std::string rest;
    if (!AfterFlag(stored, rest)) return std::string();
    std::string display;
    for (std::string piece : TimePieces(rest)) {
        const std::size_t hyphen = piece.find('-');
        if (hyphen != std::string::npos && hyphen != 0) piece.resize(hyphen);
        display += piece + ";";
    }
    return display;
}
