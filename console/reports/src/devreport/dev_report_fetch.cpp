#include "console/reports/devreport/dev_report_fetch.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>

#include "console/reports/devreport/dev_report_build_rules.h"
#include "foundation/http/http_client.h"

namespace dev_report_fetch {

namespace {

bool PlainFetchName(const std::string& name) {
    if (name.empty() || name.size() > 128 || name[0] == '.') return false;
    return std::all_of(name.begin(), name.end(), [](unsigned char c) {
        return std::isalnum(c) || c == '-' || c == '_' || c == '.';
    });
}

bool WriteFetched(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

}  // namespace

std::vector<std::string> LinkedFiles(const std::string& html) {
    std::string lower(html);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    std::vector<std::string> names;
    for (const char* attribute : {"src=", "href="}) {
        const std::string key = attribute;
        for (std::size_t at = lower.find(key); at != std::string::npos;
             at = lower.find(key, at + key.size())) {
            // The attribute starts a word: "xsrc=" is none.
            if (at > 0 &&
                (std::isalnum(static_cast<unsigned char>(lower[at - 1])) || lower[at - 1] == '-'))
                continue;
            std::size_t start = at + key.size();
            if (start >= html.size()) break;
            const char quote = html[start];
            std::size_t end;
            if (quote == '"' || quote == '\'') {
                ++start;
                end = html.find(quote, start);
            } else {
                end = html.find_first_of(" \t\r\n>", start);
            }
            if (end == std::string::npos) continue;
            const std::string name = html.substr(start, end - start);
            if (PlainFetchName(name) && std::find(names.begin(), names.end(), name) == names.end())
                names.push_back(name);
        }
    }
    return names;
}

Result FetchReport(const std::string& server, int port, int definition, const std::string& file,
                   const std::string& folder, const Getter& get) {
    Result result;
    const std::string index = dev_report_build::ReportLocation(server, port, definition, file);
    const std::string base = index.substr(0, index.size() - std::string("index.html").size());
    std::string page;
    result.status = get(index, page);
    if (result.status != 200) {
        result.failedUrl = index;
        return result;
    }
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    const std::filesystem::path local(folder);
    if (!WriteFetched(local / "index.html", page)) {
        result.failedUrl = index;
        result.status = -1;
        return result;
    }
    for (const std::string& name : LinkedFiles(page)) {
        if (name == "index.html") continue;
        std::string bytes;
        if (get(base + name, bytes) == 200)
            WriteFetched(local / name, bytes);
        else
            std::filesystem::remove(local / name, error);
    }
    result.ok = true;
    result.indexPath = (local / "index.html").string();
    return result;
}

Getter HttpGetter(int timeoutSeconds, int maxBytes) {
    return [timeoutSeconds, maxBytes](const std::string& url, std::string& body) {
        vorn::HttpClient client;
        client.m_nTimeout = timeoutSeconds;
        client.m_nMaxRedirects = 0;
        client.SetMaxBodySize(maxBytes);
        if (client.Get(url.c_str()) != 1 || client.ReadResponse() != 1) return -1;
        const int status = client.GetStatusCode();
        if (status == 200 && client.ReadBody() != 1) return -2;
        int length = 0;
        const char* data = client.GetBody(&length);
        body.assign(data != nullptr ? data : "", data != nullptr && length > 0 ? length : 0);
        return status;
    };
}

}  // namespace dev_report_fetch
