/*
 * Converts the order of window panes between an array of slots and dash-separated text. There are
 * two text forms, one with a dash after the last number and one without, and each parser matches
 * its own formatter. KeepPaneOrder is the check to run on parsed slots, as the parsers accept any
 * numbers.
 */
#include "console/core/window_list.h"

#include <climits>

WindowSlots IdentityWindowSlots() {
    WindowSlots slots{};
    for (int i = 0; i < kWindowListSlots; ++i) slots[i] = i;
    return slots;
}

// There are as many slots as values allowed, so no repeat and nothing out of range means each pane
// occurs once.
bool IsPaneOrder(const WindowSlots& slots) {
    std::array<bool, kWindowListSlots> seen{};
    for (int value : slots) {
        if (value < 0 || value >= kWindowListSlots || seen[value]) return false;
        seen[value] = true;
    }
    return true;
}

// Stops at the first character that is not a digit: "12ab" gives 12, and empty text gives 0.
int ParseLeadingInt(std::string_view text) {
    std::size_t at = 0;
    while (at < text.size() && (text[at] == ' ' || (text[at] >= '\t' && text[at] <= '\r'))) ++at;
    bool negative = false;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) negative = text[at++] == '-';
    long long value = 0;
    for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at) {
        value = value * 10 + (text[at] - '0');
        // Capping at INT_MAX + 1 prevents overflow on long input yet leaves room for INT_MIN:
        // "-2147483648" is exact, while "2147483648" becomes INT_MAX.
        if (value > static_cast<long long>(INT_MAX) + 1)
            value = static_cast<long long>(INT_MAX) + 1;
    }
    if (negative) value = -value;
    if (value > INT_MAX) value = INT_MAX;
    return static_cast<int>(value);
}

void ParseMyViewWindowList(std::string_view text, WindowSlots& slots) {
    std::string_view rest = text;
    int slot = 0;
    while (slot < kWindowListSlots) {
        std::size_t dash = rest.find('-');
        slots[slot++] = ParseLeadingInt(rest.substr(0, dash));
        rest = dash == std::string_view::npos ? std::string_view() : rest.substr(dash + 1);
        // A number counts only if a dash follows it: "3-1-2-" fills three slots, "3-1-2" just two.
        // Slots not reached keep their old values.
        if (rest.size() < 2 || rest.find('-', 1) == std::string_view::npos) break;
    }
}

std::string FormatWindowList(const WindowSlots& slots) {
    std::string text;
    for (int value : slots) {
        text += std::to_string(value);
        text += '-';
    }
    return text;
}

void ParseHandtailorWindowList(std::string_view text, WindowSlots& slots) {
    std::string_view rest = text;
    for (int slot = 0; slot < kWindowListSlots; ++slot) {
        std::size_t dash = rest.find('-');
        slots[slot] = ParseLeadingInt(rest.substr(0, dash));
        // The last number needs no dash here, so "3-1-2" fills three slots.
        if (dash == std::string_view::npos) break;
        rest = rest.substr(dash + 1);
    }
}

std::string FormatHandtailorWindowList(const WindowSlots& slots) {
    std::string text;
    for (int i = 0; i < kWindowListSlots; ++i) {
        if (i > 0) text += '-';
        text += std::to_string(slots[i]);
    }
    return text;
}

// One bad slot resets the whole arrangement, not just that slot.
void KeepPaneOrder(WindowSlots& slots) {
    if (!IsPaneOrder(slots)) slots = IdentityWindowSlots();
}
