// SendHtmlEmail over libcurl's SMTP.
#include "parcelo/parcelo.h"

#include <curl/curl.h>
#include <strings.h>

#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "parcelo/parcelo_message.h"

namespace {

constexpr long kParceloConnectSeconds = 15;
constexpr long kParceloWholeSeconds = 120;
constexpr long kParceloSlowBytes = 1;     // below this many bytes a second ...
constexpr long kParceloSlowSeconds = 30;  // ... for this long, the transfer ends

std::string Text(const char* text) { return text != nullptr ? std::string(text) : std::string(); }

bool ReadWhole(const std::filesystem::path& path, std::string& out) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return false;
    out.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    return !file.bad();
}

// A plain file name: no folder part, no "..".
bool PlainFileName(const std::string& name) {
    return !name.empty() && name != "." && name != ".." &&
           name.find_first_of("/\\") == std::string::npos;
}

std::string MailDate() {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char buffer[64];
    std::strftime(buffer, sizeof buffer, "%a, %d %b %Y %H:%M:%S +0000", &utc);
    return buffer;
}

// The password's copy, wiped when the call ends.
class WipedText {
public:
    explicit WipedText(const char* text) : text_(Text(text)) {}
    ~WipedText() { explicit_bzero(text_.data(), text_.size()); }
    WipedText(const WipedText&) = delete;
    WipedText& operator=(const WipedText&) = delete;
    const std::string& get() const { return text_; }

private:
    std::string text_;
};

struct ParceloUpload {
    const std::string* message;
    std::size_t at = 0;
};

size_t ParceloRead(char* buffer, size_t size, size_t count, void* user) {
    auto* upload = static_cast<ParceloUpload*>(user);
    const std::size_t room = size * count;
    const std::size_t left = upload->message->size() - upload->at;
    const std::size_t n = left < room ? left : room;
    std::memcpy(buffer, upload->message->data() + upload->at, n);
    upload->at += n;
    return n;
}

int Send(const char* server, const char* sender, const char* recipients, const char* reportTitle,
         const char* user, const char* password, const char* indexPath, const char* attachments,
         const char* folder, const char* mailTitle) {
    using parcelo::HasLineBreak;
    const std::string from = Text(sender);
    const std::string subjectTitle = Text(mailTitle);
    const std::string title = Text(reportTitle);
    const std::vector<std::string> to = parcelo::SplitRecipients(Text(recipients));
    if (from.empty() || to.empty() || HasLineBreak(from) || HasLineBreak(Text(recipients)) ||
        HasLineBreak(title) || HasLineBreak(subjectTitle) || HasLineBreak(Text(server)) ||
        HasLineBreak(Text(user)))
        return 0;
    for (const std::string& address : to)
        if (address.find_first_of("<>\"") != std::string::npos) return 0;
    std::string host;
    int port = 25;
    if (!parcelo::SplitServer(Text(server), host, port)) return 0;

    parcelo::MailParts parts;
    parts.sender = from;
    parts.recipients = to;
    parts.subject =
        subjectTitle.empty() || title.empty() ? subjectTitle + title : subjectTitle + " " + title;
    if (!ReadWhole(Text(indexPath), parts.html)) return 0;
    const std::filesystem::path base = Text(folder);
    std::string list = Text(attachments);
    std::size_t at = 0;
    while (at <= list.size()) {
        std::size_t end = list.find(';', at);
        if (end == std::string::npos) end = list.size();
        const std::string name = list.substr(at, end - at);
        at = end + 1;
        if (!PlainFileName(name)) continue;
        bool listed = false;
        for (const auto& picture : parts.pictures) listed = listed || picture.name == name;
        if (listed) continue;
        parcelo::MailParts::Picture picture;
        picture.name = name;
        // A picture the folder lacks is left out; the page then shows it missing.
        if (ReadWhole(base / name, picture.bytes)) parts.pictures.push_back(std::move(picture));
    }
    const std::string message = parcelo::BuildMessage(parts, MailDate());

    CURL* curl = curl_easy_init();
    if (curl == nullptr) return 0;
    const WipedText secret(password);
    const std::string url =
        (port == 465 ? "smtps://" : "smtp://") + host + ":" + std::to_string(port);
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "smtp,smtps");
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, kParceloConnectSeconds);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, kParceloWholeSeconds);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, kParceloSlowBytes);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, kParceloSlowSeconds);
    if (port != 465) curl_easy_setopt(curl, CURLOPT_USE_SSL, static_cast<long>(CURLUSESSL_TRY));
    const std::string userName = Text(user);
    if (!userName.empty()) {
        curl_easy_setopt(curl, CURLOPT_USERNAME, userName.c_str());
        curl_easy_setopt(curl, CURLOPT_PASSWORD, secret.get().c_str());
    }
    const std::string envelopeFrom = "<" + from + ">";
    curl_easy_setopt(curl, CURLOPT_MAIL_FROM, envelopeFrom.c_str());
    curl_slist* rcpt = nullptr;
    for (const std::string& address : to)
        rcpt = curl_slist_append(rcpt, ("<" + address + ">").c_str());
    curl_easy_setopt(curl, CURLOPT_MAIL_RCPT, rcpt);
    ParceloUpload upload{&message};
    curl_easy_setopt(curl, CURLOPT_READFUNCTION, &ParceloRead);
    curl_easy_setopt(curl, CURLOPT_READDATA, &upload);
    curl_easy_setopt(curl, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(curl, CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(message.size()));
    const CURLcode result = curl_easy_perform(curl);
    curl_slist_free_all(rcpt);
    curl_easy_cleanup(curl);
    return result == CURLE_OK ? 1 : 0;
}

}  // namespace

extern "C" __attribute__((visibility("default"))) int SendHtmlEmail(
    const char* server, const char* sender, const char* recipients, const char* reportTitle,
    const char* user, const char* password, const char* indexPath, const char* attachments,
    const char* folder, const char* mailTitle) {
    try {
        return Send(server, sender, recipients, reportTitle, user, password, indexPath, attachments,
                    folder, mailTitle);
    } catch (...) {
        return 0;
    }
}
