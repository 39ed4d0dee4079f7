#include "seedloader/seed_server.h"

#include <cctype>

bool IsPlainServerName(const std::string& word) {
    if (word.empty() || word.size() > 253 || word.front() == '-' || word.front() == '.')
        return false;
    for (char c : word) {
        const unsigned char u = static_cast<unsigned char>(c);
        if (!std::isalnum(u) && c != '.' && c != '-' && c != ':') return false;
    }
    return true;
}

std::string SeedServerAddress(const std::vector<std::string>& words) {
    if (words.size() == 1 && IsPlainServerName(words.front())) return words.front();
    return "127.0.0.1";
}
