#include "http_request.h"

#include <algorithm>
#include <cctype>

namespace standins::web {

namespace {

int Hex(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

std::string Trim(const std::string& s) {
    std::size_t a = s.find_first_not_of(" \t");
    if (a == std::string::npos) return std::string();
    std::size_t b = s.find_last_not_of(" \t\r");
    return s.substr(a, b - a + 1);
}

}  // namespace

std::string PercentDecodeText(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 2 < text.size() && Hex(text[i + 1]) >= 0 &&
            Hex(text[i + 2]) >= 0) {
            out += static_cast<char>(Hex(text[i + 1]) * 16 + Hex(text[i + 2]));
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

std::string PercentEncodeText(const std::string& text) {
    static const char digits[] = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += digits[c >> 4];
            out += digits[c & 15];
        }
    }
    return out;
}

std::map<std::string, std::string> ParseQuery(const std::string& query) {
    std::map<std::string, std::string> out;
    std::size_t start = 0;
    while (start <= query.size()) {
        std::size_t end = query.find('&', start);
        if (end == std::string::npos) end = query.size();
        std::string pair = query.substr(start, end - start);
        if (!pair.empty()) {
            std::size_t eq = pair.find('=');
            std::string name = PercentDecodeText(pair.substr(0, eq));
            std::string value =
                eq == std::string::npos ? std::string() : PercentDecodeText(pair.substr(eq + 1));
            out[name] = value;
        }
        start = end + 1;
    }
    return out;
}

std::size_t MaxTargetBytes(const std::string& target) {
    for (const char* page : {"/getalert.all?", "/editalert.all?", "/syslog.json?",
                             "/snmptrap.json?", "/alarmTmp.json?", "/taskplan.json?"})
        if (target.compare(0, std::char_traits<char>::length(page), page) == 0)
            return kMaxRuleTargetBytes;
    return kMaxTargetBytes;
}

// The one page that takes a body.
constexpr const char* kPostPage = "IpmiCtrl.mng";

int ParseHttpHead(const std::string& head, HttpRequest& request) {
    request = HttpRequest();
    std::size_t lineEnd = head.find('\n');
    std::string line = Trim(head.substr(0, lineEnd));
    std::size_t sp1 = line.find(' ');
    std::size_t sp2 = line.rfind(' ');
    if (sp1 == std::string::npos || sp2 == sp1) return 400;
    request.method = line.substr(0, sp1);
    request.target = line.substr(sp1 + 1, sp2 - sp1 - 1);
    std::string version = line.substr(sp2 + 1);
    if (request.method.empty() || request.target.empty()) return 400;
    if (version.size() != 8 || version.compare(0, 7, "HTTP/1.") != 0 ||
        !std::isdigit(static_cast<unsigned char>(version[7])))
        return version.compare(0, 5, "HTTP/") == 0 ? 505 : 400;
    request.minorVersion = version[7] - '0';
    request.keepAlive = request.minorVersion >= 1;
    while (lineEnd != std::string::npos) {
        std::size_t next = head.find('\n', lineEnd + 1);
        std::string field = Trim(head.substr(
            lineEnd + 1, next == std::string::npos ? std::string::npos : next - lineEnd - 1));
        lineEnd = next;
        if (field.empty()) continue;
        std::size_t colon = field.find(':');
        if (colon == std::string::npos || colon == 0) return 400;
        request.headers[Lower(Trim(field.substr(0, colon)))] = Trim(field.substr(colon + 1));
    }
    auto connection = request.headers.find("connection");
    if (connection != request.headers.end()) {
        std::string value = Lower(connection->second);
        if (value.find("close") != std::string::npos) request.keepAlive = false;
        if (value.find("keep-alive") != std::string::npos) request.keepAlive = true;
    }
    if (request.target.size() > MaxTargetBytes(request.target)) return 414;
    if (request.method != "GET" && request.method != "POST") return 405;
    std::string target = request.target;
    if (target.compare(0, 7, "http://") == 0) {
        std::size_t slash = target.find('/', 7);
        target = slash == std::string::npos ? "/" : target.substr(slash);
    }
    if (target.empty() || target[0] != '/') return 400;
    std::size_t q = target.find('?');
    request.path = target.substr(1, q == std::string::npos ? std::string::npos : q - 1);
    if (q != std::string::npos) request.query = target.substr(q + 1);
    if (request.method == "POST" && request.path != kPostPage) return 405;
    return 0;
}

std::string ReasonPhrase(int status) {
    switch (status) {
        case 200:
            return "OK";
        case 400:
            return "Bad Request";
        case 404:
            return "Not Found";
        case 405:
            return "Method Not Allowed";
        case 411:
            return "Length Required";
        case 413:
            return "Content Too Large";
        case 414:
            return "URI Too Long";
        case 431:
            return "Request Header Fields Too Large";
        case 500:
            return "Internal Server Error";
        case 503:
            return "Service Unavailable";
        case 505:
            return "HTTP Version Not Supported";
        default:
            return "Status";
    }
}

}  // namespace standins::web
