#include "console/core/client_update.h"

#include <spawn.h>
#include <tinyxml.h>

#include <cctype>

#include "foundation/http/http_client.h"
#include "platform/paths.h"

extern char** environ;

namespace {

// The next number of a version text from `pos`: its leading digits (saturating), 0 when none;
// `pos` moves past the next '.'.
unsigned long long NextPart(const std::string& text, std::size_t& pos) {
    unsigned long long value = 0;
    std::size_t i = pos;
    while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) {
        if (value < 1000000000000000000ULL) value = value * 10 + (text[i] - '0');
        ++i;
    }
    std::size_t dot = text.find('.', pos);
    pos = dot == std::string::npos ? text.size() : dot + 1;
    return value;
}

bool DigitsAndDots(const std::string& text) {
    if (text.empty() || text.size() > 64) return false;
    for (char c : text)
        if (!std::isdigit(static_cast<unsigned char>(c)) && c != '.') return false;
    return true;
}

bool PlainFileName(const std::string& name) {
    if (name.empty() || name.size() > 255 || name == "." || name == "..") return false;
    if (name[0] == '-') return false;
    for (unsigned char c : name) {
        if (std::isalnum(c) || c == '.' || c == '-' || c == '_') continue;
        return false;
    }
    return true;
}

}  // namespace

bool IsNewerVersion(const std::string& offered, const std::string& installed) {
    std::size_t a = 0, b = 0;
    while (a < offered.size() || b < installed.size()) {
        unsigned long long x = NextPart(offered, a);
        unsigned long long y = NextPart(installed, b);
        if (x > y) return true;
        if (x < y) return false;
    }
    return false;
}

bool ParseClientUpdateOffer(const char* body, std::size_t length, ClientUpdateOffer& offer) {
    offer = ClientUpdateOffer();
    std::string text(body ? body : "", body ? length : 0);
    TiXmlDocument document;
    document.Parse(text.c_str(), nullptr, TIXML_ENCODING_LEGACY);
    if (document.Error()) return false;
    const TiXmlElement* root = document.RootElement();
    if (root == nullptr || std::string(root->Value()) != "root") return false;
    const TiXmlElement* items = root->FirstChildElement("ver_item");
    if (items == nullptr) return false;
    for (const TiXmlElement* item = items->FirstChildElement(); item != nullptr;
         item = item->NextSiblingElement()) {
        const char* version = item->Attribute("version");
        const char* name = item->Attribute("name");
        const char* size = item->Attribute("size");
        offer.version = version ? version : "0";
        offer.name = name ? name : "";
        offer.size = size ? size : "0";
    }
    return true;
}

bool IsAcceptableOffer(const ClientUpdateOffer& offer) {
    return DigitsAndDots(offer.version) && DigitsAndDots(offer.size) && PlainFileName(offer.name);
}

std::vector<std::string> MakeUpdaterArguments(const std::string& programName,
                                              const ClientUpdateOffer& offer,
                                              const std::string& server,
                                              const std::string& webPortText) {
    const std::string url = "http://" + server + ":" + webPortText +
                            "/download_client_update_file.cud?version=" + offer.version +
                            "&name=" + offer.name;
    return {programName, offer.version, url, offer.size, "Force"};
}

bool StartProgramFolderUpdater(const std::vector<std::string>& arguments) {
    const std::string updater = tarvex::join_path(tarvex::program_folder(), "update");
    std::vector<std::string> all = {updater};
    all.insert(all.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    return posix_spawn(&pid, updater.c_str(), nullptr, nullptr, argv.data(), environ) == 0;
}

UpdateCheckResult RunClientUpdateCheck(const std::string& server, const std::string& webPortText,
                                       const std::string& installedVersion,
                                       const std::string& programName,
                                       const std::function<void()>& showNotice,
                                       const ProgramStarter& start) {
    UpdateCheckResult result;
    const std::string url = "http://" + server + ":" + webPortText + "/get_client_update_info.cud";
    vorn::HttpClient client;
    client.m_nTimeout = 20;
    client.SetMaxBodySize(1024 * 1024);
    if (client.Get(url.c_str()) != 1 || client.ReadResponse() != 1 || client.ReadBody() != 1)
        return result;
    if (client.GetStatusCode() != 200) return result;
    int length = 0;
    const char* body = client.GetBody(&length);
    if (body == nullptr || length <= 0) return result;
    ClientUpdateOffer offer;
    if (!ParseClientUpdateOffer(body, static_cast<std::size_t>(length), offer)) return result;
    result.offerRead = true;
    result.newer = IsNewerVersion(offer.version, installedVersion);
    if (!result.newer) return result;
    if (!IsAcceptableOffer(offer)) {
        result.refused = true;
        return result;
    }
    if (showNotice) showNotice();
    if (start)
        result.updaterStarted =
            start(MakeUpdaterArguments(programName, offer, server, webPortText));
    return result;
}
