#include "client_update_page.h"

#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <list>

#include "object_tree.h"
#include "store_handles.h"

namespace standins::web {

namespace {

std::string QueryValue(const std::map<std::string, std::string>& query, const char* name) {
    auto it = query.find(name);
    return it == query.end() ? std::string() : it->second;
}

std::string OfferText(const Properties& props, const std::string& name) {
    for (const auto& [n, v] : props)
        if (n == name) return ValueText(v);
    return std::string();
}

// True when an offer under ZQ_INI\ClientUpdate carries this version and name.
bool OfferExists(const std::string& host, const std::string& version, const std::string& name) {
    ScopedKey root;
    std::list<std::string> offers;
    if (OpenKey(host, "ZQ_INI", "ClientUpdate", root.handle, kPathMode) != 1 ||
        SelectSubKeys(root.handle, offers) != 1)
        return false;
    for (const std::string& offer : offers) {
        ScopedKey key;
        Properties props;
        if (OpenKey(host, "ZQ_INI", "ClientUpdate\\" + offer, key.handle, kPathMode) != 1 ||
            SelectKeyPropertys(key.handle, props) != 1)
            continue;
        if (OfferText(props, "version") == version && OfferText(props, "name") == name) return true;
    }
    return false;
}

HttpReply NoPackage() {
    HttpReply reply;
    reply.status = 404;
    reply.body = "no such package";
    return reply;
}

}  // namespace

bool IsPlainPackageName(const std::string& name) {
    if (name.empty() || name.size() > 255 || name[0] == '-' || name[0] == '.') return false;
    for (unsigned char c : name)
        if (!std::isalnum(c) && c != '.' && c != '-' && c != '_') return false;
    return true;
}

HttpReply ClientUpdateFile(const std::map<std::string, std::string>& query,
                           const PageContext& context) {
    const std::string version = QueryValue(query, "version");
    const std::string name = QueryValue(query, "name");
    if (context.packageFolder.empty() || !IsPlainPackageName(name) ||
        !OfferExists(context.dataHost, version, name))
        return NoPackage();
    const std::filesystem::path path = std::filesystem::path(context.packageFolder) / name;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return NoPackage();
    std::ifstream in(path, std::ios::binary);
    if (!in) return NoPackage();
    HttpReply reply;
    reply.contentType = "application/octet-stream";
    reply.body.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (in.bad()) return NoPackage();
    return reply;
}

}  // namespace standins::web
