#include "parcelo/parcelo_message.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "platform/codepage.h"

namespace parcelo {

namespace {

constexpr char kBase64Table[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

bool PlainHeaderText(std::string_view text) {
    for (unsigned char c : text)
        if (c < 0x20 || c > 0x7E || c == '=' || c == '?') return false;
    return true;
}

std::string PictureType(const std::string& name) {
    std::string extension = name.substr(name.find_last_of('.') + 1);
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (extension == "png") return "image/png";
    if (extension == "jpg" || extension == "jpeg") return "image/jpeg";
    if (extension == "gif") return "image/gif";
    return "application/octet-stream";
}

}  // namespace

std::vector<std::string> SplitRecipients(std::string_view text) {
    std::vector<std::string> out;
    std::string current;
    for (char c : text) {
        if (c == ';' || c == ',' || c == ' ' || c == '\t') {
            if (!current.empty()) out.push_back(std::move(current));
            current.clear();
        } else {
            current += c;
        }
    }
    if (!current.empty()) out.push_back(std::move(current));
    return out;
}

bool HasLineBreak(std::string_view text) {
    return text.find('\r') != std::string_view::npos || text.find('\n') != std::string_view::npos;
}

bool SplitServer(std::string_view server, std::string& host, int& port) {
    port = 25;
    const std::size_t colon = server.rfind(':');
    std::string_view name = server;
    if (colon != std::string_view::npos) {
        name = server.substr(0, colon);
        const std::string_view digits = server.substr(colon + 1);
        int value = 0;
        const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
        if (ec != std::errc() || end != digits.data() + digits.size() || value < 1 || value > 65535)
            return false;
        port = value;
    }
    if (name.empty()) return false;
    for (unsigned char c : name)
        if (std::isspace(c) || c == '/' || c == '@') return false;
    host.assign(name);
    return true;
}

std::string Base64(std::string_view bytes, bool wrap) {
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4 + bytes.size() / 57 * 2 + 2);
    std::size_t line = 0;
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        const unsigned a = static_cast<unsigned char>(bytes[i]);
        const unsigned b = i + 1 < bytes.size() ? static_cast<unsigned char>(bytes[i + 1]) : 0;
        const unsigned c = i + 2 < bytes.size() ? static_cast<unsigned char>(bytes[i + 2]) : 0;
        const unsigned triple = (a << 16) | (b << 8) | c;
        out += kBase64Table[(triple >> 18) & 63];
        out += kBase64Table[(triple >> 12) & 63];
        out += i + 1 < bytes.size() ? kBase64Table[(triple >> 6) & 63] : '=';
        out += i + 2 < bytes.size() ? kBase64Table[triple & 63] : '=';
        line += 4;
        if (wrap && line >= 76) {
            out += "\r\n";
            line = 0;
        }
    }
    if (wrap && line > 0) out += "\r\n";
    return out;
}

std::string EncodeHeaderText(std::string_view ansi) {
    if (PlainHeaderText(ansi)) return std::string(ansi);
    const std::string utf8 = tarvex::to_utf8(ansi);
    // Words of at most 45 bytes of UTF-8 (60 characters of base64), cut between characters.
    std::string out;
    std::size_t at = 0;
    while (at < utf8.size()) {
        std::size_t end = std::min(utf8.size(), at + 45);
        while (end < utf8.size() && end > at &&
               (static_cast<unsigned char>(utf8[end]) & 0xC0) == 0x80)
            --end;
        if (end == at) end = std::min(utf8.size(), at + 45);
        if (!out.empty()) out += "\r\n ";
        out += "=?UTF-8?B?" + Base64(std::string_view(utf8).substr(at, end - at), false) + "?=";
        at = end;
    }
    return out;
}

std::string ContentId(const std::string& name) { return name + "@parcelo"; }

std::string ReferToParts(const std::string& html, const std::vector<MailParts::Picture>& pictures) {
    std::string out;
    out.reserve(html.size());
    std::size_t at = 0;
    while (at < html.size()) {
        // The next "src=" of any case, followed by a quote.
        std::size_t found = std::string::npos;
        for (std::size_t i = at; i + 5 <= html.size(); ++i) {
            if (std::tolower(static_cast<unsigned char>(html[i])) == 's' &&
                std::tolower(static_cast<unsigned char>(html[i + 1])) == 'r' &&
                std::tolower(static_cast<unsigned char>(html[i + 2])) == 'c' &&
                html[i + 3] == '=' && (html[i + 4] == '"' || html[i + 4] == '\'')) {
                found = i;
                break;
            }
        }
        if (found == std::string::npos) break;
        const char quote = html[found + 4];
        const std::size_t valueStart = found + 5;
        const std::size_t valueEnd = html.find(quote, valueStart);
        if (valueEnd == std::string::npos) break;
        const std::string value = html.substr(valueStart, valueEnd - valueStart);
        out.append(html, at, valueStart - at);
        const bool listed = std::any_of(pictures.begin(), pictures.end(),
                                        [&value](const auto& p) { return p.name == value; });
        out += listed ? "cid:" + ContentId(value) : value;
        at = valueEnd;
    }
    out.append(html, at, std::string::npos);
    return out;
}

std::string BuildMessage(const MailParts& parts, const std::string& date) {
    // A boundary no part holds (the base64 parts never hold '=' runs and '_' together).
    std::string boundary = "=_parcelo_related_0";
    for (int n = 1; parts.html.find(boundary) != std::string::npos; ++n)
        boundary = "=_parcelo_related_" + std::to_string(n);
    std::string to;
    for (const std::string& recipient : parts.recipients)
        to += (to.empty() ? "" : ", ") + recipient;
    std::string m;
    m += "From: " + parts.sender + "\r\n";
    m += "To: " + to + "\r\n";
    m += "Subject: " + EncodeHeaderText(parts.subject) + "\r\n";
    m += "Date: " + date + "\r\n";
    m += "MIME-Version: 1.0\r\n";
    m += "Content-Type: multipart/related; type=\"text/html\"; boundary=\"" + boundary + "\"\r\n";
    m += "\r\n";
    m += "--" + boundary + "\r\n";
    m += "Content-Type: text/html; charset=UTF-8\r\n";
    m += "Content-Transfer-Encoding: base64\r\n\r\n";
    m += Base64(tarvex::to_utf8(ReferToParts(parts.html, parts.pictures)), true);
    for (const MailParts::Picture& picture : parts.pictures) {
        m += "--" + boundary + "\r\n";
        m += "Content-Type: " + PictureType(picture.name) + "; name=\"" + picture.name + "\"\r\n";
        m += "Content-Transfer-Encoding: base64\r\n";
        m += "Content-ID: <" + ContentId(picture.name) + ">\r\n";
        m += "Content-Disposition: inline; filename=\"" + picture.name + "\"\r\n\r\n";
        m += Base64(picture.bytes, true);
    }
    m += "--" + boundary + "--\r\n";
    return m;
}

}  // namespace parcelo
