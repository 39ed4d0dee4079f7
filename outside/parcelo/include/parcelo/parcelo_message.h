// The pieces of a Parcelo mail, apart from the sending: the recipient splitter, the checks, the
// encoded subject and the multipart/related message. Used by SendHtmlEmail and its tests.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace parcelo {

// The addresses of a recipient text, split at ';', ',' and blanks (tabs included), empty pieces
// skipped, in order.
std::vector<std::string> SplitRecipients(std::string_view text);
// Whether the text holds CR or LF (a header could be injected through it).
bool HasLineBreak(std::string_view text);

// "host" and the port of "host[:port]" (25 when none); false for an empty host or a bad port.
bool SplitServer(std::string_view server, std::string& host, int& port);

// An RFC 2047 encoded word ("=?UTF-8?B?...?=") of a text in the process code page; plain ASCII
// without '=', '?' or controls stays as it is. Long texts become several words, folded.
std::string EncodeHeaderText(std::string_view ansi);

std::string Base64(std::string_view bytes, bool wrap);

struct MailParts {
    std::string sender;
    std::vector<std::string> recipients;
    std::string subject;  // in the process code page
    std::string html;     // in the process code page
    struct Picture {
        std::string name;  // the file name the page's src names
        std::string bytes;
    };
    std::vector<Picture> pictures;
};

// The Content-ID of a picture: "<name>@parcelo" (without angle brackets).
std::string ContentId(const std::string& name);
// The page with every src="name" (any case of "src", either quote) of a listed picture made
// src="cid:...".
std::string ReferToParts(const std::string& html, const std::vector<MailParts::Picture>& pictures);
// The whole message, CR LF line ends, with a boundary that no part holds.
std::string BuildMessage(const MailParts& parts, const std::string& date);

}  // namespace parcelo
