/*
 * Turns the command-line words into UpdateArguments and holds the text checks this needs.
 * ReadUpdateArguments tests name, version and size before the URL, so kNotHttp comes back only
 * when those three are acceptable. QueryValue serves later steps that need a parameter of the
 * download URL.
 */
#include "update/update_arguments.h"

#include <cctype>
#include <cstdlib>

#include "foundation/http/http_client.h"

namespace {

bool AllDigits(const std::string& text, std::size_t most) {
    if (text.empty() || text.size() > most) return false;
    // unsigned char matters: isdigit is undefined for negative values, which a plain char can have
    // for bytes above 127.
    for (unsigned char c : text)
        if (!std::isdigit(c)) return false;
    return true;
}

bool IsHttpScheme(const std::string& url) {
    static const char kScheme[] = "http://";
    // sizeof counts the closing zero, so 8 - 1 = 7 characters are compared.
    if (url.size() < sizeof kScheme - 1) return false;
    for (std::size_t i = 0; i + 1 < sizeof kScheme; ++i)
        if (std::tolower(static_cast<unsigned char>(url[i])) != kScheme[i]) return false;
    return true;
}

bool IsForceWord(const std::string& word) {
    static const char kForce[] = "force";
    if (word.size() != sizeof kForce - 1) return false;
    for (std::size_t i = 0; i < word.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(word[i])) != kForce[i]) return false;
    return true;
}

}  // namespace

bool IsPlainFileName(const std::string& name) {
    if (name.empty() || name.size() > 255 || name[0] == '.' || name[0] == '-') return false;
    for (unsigned char c : name)
        if (!std::isalnum(c) && c != '.' && c != '-' && c != '_') return false;
    return true;
}

bool IsVersionText(const std::string& text) {
    if (text.empty() || text.size() > 64) return false;
    bool digit = false;
    for (unsigned char c : text) {
        if (std::isdigit(c))
            digit = true;
        else if (c != '.')
            return false;
    }
    // "1.2.3" passes, while "..." has no digit and fails.
    return digit;
}

// The first match wins and the value is returned without decoding. In "/p?a=1&name=x" with key
// "name", the pair "a=1" ends at 6, the search goes on at 7, and "name=x" gives "x".
std::string QueryValue(const std::string& objectPath, const std::string& key) {
    const std::size_t mark = objectPath.find('?');
    if (mark == std::string::npos) return std::string();
    std::size_t start = mark + 1;
    while (start <= objectPath.size()) {
        std::size_t end = objectPath.find('&', start);
        if (end == std::string::npos) end = objectPath.size();
        const std::string pair = objectPath.substr(start, end - start);
        const std::size_t equals = pair.find('=');
        if (equals != std::string::npos && pair.compare(0, equals, key) == 0 &&
            equals == key.size())
            return pair.substr(equals + 1);
        start = end + 1;
    }
    return std::string();
}

ArgumentCheck ReadUpdateArguments(const std::vector<std::string>& words, UpdateArguments& out) {
    out = UpdateArguments();
    if (words.size() < 4) return ArgumentCheck::kEnd;
    // A size of more than 18 digits cannot be a package.
    if (!IsPlainFileName(words[0]) || !IsVersionText(words[1]) || !AllDigits(words[3], 18))
        return ArgumentCheck::kEnd;
    out.programName = words[0];
    out.version = words[1];
    out.url = words[2];
    out.sizeText = words[3];
    // Eighteen digits fit in a long long, so strtoll cannot overflow. A size of 0 passes here and
    // is refused by DownloadPackage.
    out.packageSize = std::strtoll(words[3].c_str(), nullptr, 10);
    // The fifth word is optional, and any other text there leaves `force` false.
    out.force = words.size() > 4 && IsForceWord(words[4]);
    std::string path;
    if (!IsHttpScheme(words[2]) || !vorn::SplitHttpUrl(words[2], out.server, out.port, path) ||
        out.server.empty())
        return ArgumentCheck::kNotHttp;
    out.objectPath = "/" + path;
    return ArgumentCheck::kAccepted;
}
