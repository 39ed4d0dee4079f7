#include "console/reports/url/url_report_html.h"

#include <cctype>

#include "console/alerts/fault_report_html.h"

namespace {

bool UrlStartsWithNoCase(const std::string& text, const char* prefix) {
    std::size_t i = 0;
    for (; prefix[i] != '\0'; ++i) {
        if (i >= text.size()) return false;
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    }
    return true;
}

}  // namespace

std::string UrlLinkTarget(const std::string& url) {
    if (UrlStartsWithNoCase(url, "http://") || UrlStartsWithNoCase(url, "https://")) return url;
    // Any other scheme ("javascript:", "file://") never becomes a link.
    const std::size_t colon = url.find(':');
    if (colon != std::string::npos) {
        bool scheme = colon > 0 && std::isalpha(static_cast<unsigned char>(url[0]));
        for (std::size_t i = 0; scheme && i < colon; ++i) {
            const unsigned char c = static_cast<unsigned char>(url[i]);
            scheme = std::isalnum(c) || c == '+' || c == '-' || c == '.';
        }
        // "host:8080/path" has a port, not a scheme.
        const bool port =
            colon + 1 < url.size() && std::isdigit(static_cast<unsigned char>(url[colon + 1]));
        if (scheme && !port) return std::string();
    }
    return url.empty() ? std::string() : "http://" + url;
}

std::string UrlLinkText(const std::string& url) {
    if (url.size() <= 20) return alerts::EscapeFaultHtml(url);
    std::size_t cut = 19;
    while (cut > 0 && (static_cast<unsigned char>(url[cut]) & 0xC0) == 0x80) --cut;
    return alerts::EscapeFaultHtml(url.substr(0, cut)) + "<br>" +
           alerts::EscapeFaultHtml(url.substr(cut));
}

std::string UrlLinkCell(const std::string& url) {
    const std::string target = UrlLinkTarget(url);
    if (target.empty()) return UrlLinkText(url);
    return "<a href=\"" + alerts::EscapeFaultHtml(target) + "\">" + UrlLinkText(url) + "</a>";
}

std::string UrlChartName(const std::string& monitorId) {
    std::string name;
    for (char c : monitorId) {
        const bool keep =
            std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '-' || c == '_';
        name += keep ? c : '_';
    }
    if (name.empty() || name[0] == '.') name.insert(name.begin(), '_');
    return name;
}
