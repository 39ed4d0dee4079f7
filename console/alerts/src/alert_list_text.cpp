/*
 * Converts between vectors and text in which each item is followed by a semicolon. The number
 * versions build on the same format.
 */
#include "console/alerts/alert_list_text.h"

#include <charconv>

namespace alerts {

// Only pieces closed by a semicolon count, and the first empty piece ends the scan: "a;b;" gives a
// and b, "a;b" gives a, and "a;;b;" gives a.
std::vector<std::string> SplitAlertList(std::string_view text) {
    std::vector<std::string> items;
    for (;;) {
        const std::size_t end = text.find(';');
        if (end == std::string_view::npos || end == 0) break;
        items.emplace_back(text.substr(0, end));
        text.remove_prefix(end + 1);
    }
    return items;
}

std::vector<int> SplitAlertNumbers(std::string_view text) {
    std::vector<int> numbers;
    for (const std::string& piece : SplitAlertList(text)) {
        std::size_t at = piece.find_first_not_of(' ');
        if (at == std::string::npos) continue;
        if (piece[at] == '+') ++at;
        int value = 0;
        const auto [ptr, ec] =
            std::from_chars(piece.data() + at, piece.data() + piece.size(), value);
        // Text after the digits is ignored, so " +12x" yields 12; a piece without a leading number
        // or beyond int range is dropped.
        if (ec == std::errc() && ptr != piece.data() + at) numbers.push_back(value);
    }
    return numbers;
}

std::string JoinAlertList(const std::vector<std::string>& items) {
    std::string text;
    for (const std::string& item : items) {
        text += item;
        text += ';';
    }
    return text;
}

std::string JoinAlertNumbers(const std::vector<int>& numbers) {
    std::string text;
    for (int number : numbers) {
        text += std::to_string(number);
        text += ';';
    }
    return text;
}

}  // namespace alerts
