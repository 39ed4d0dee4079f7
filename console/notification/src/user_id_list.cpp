/*
 * Turns user ids into text with a semicolon after each id, and back.
 */
#include "console/notification/user_id_list.h"

#include <cstdlib>

std::string FormatUserIds(const std::vector<int>& ids) {
    std::string text;
    for (int id : ids) text += std::to_string(id) + ";";
    return text;
}

std::vector<int> ParseUserIds(const std::string& text) {
    std::vector<int> ids;
    std::size_t start = 0;
    for (;;) {
        const std::size_t semicolon = text.find(';', start);
        // Stops at an empty field or an unclosed one: "1;2" and "1;;2;" both give just 1.
        if (semicolon == std::string::npos || semicolon == start) break;
        ids.push_back(std::atoi(text.substr(start, semicolon - start).c_str()));
        start = semicolon + 1;
    }
    return ids;
}
