#include "system_service.h"

#include <filesystem>
#include <fstream>
#include <iterator>

namespace standins {
namespace {

constexpr size_t kMaxIniValue = 1023;  // the reply carries at most 1024 bytes with the NUL
constexpr uintmax_t kMaxFile = kMaxBlock * 4ull;

}  // namespace

bool SystemService::Open(const std::string& registry_path, std::string* error) {
    if (!registry_.Open(registry_path, error)) return false;
    return registry_.Exec(
        "CREATE TABLE IF NOT EXISTS registrations(first TEXT NOT NULL, second TEXT NOT NULL,"
        " third TEXT NOT NULL, time INTEGER NOT NULL, PRIMARY KEY(first, second))",
        error);
}

std::string SystemService::ResolveFile(const std::string& name) const {
    namespace fs = std::filesystem;
    if (name.empty() || name.front() == '/' || name.front() == '\\') return "";
    if (name.size() >= 2 && name[1] == ':') return "";  // a drive letter
    fs::path relative;
    size_t start = 0;
    for (;;) {
        size_t end = name.find_first_of("/\\", start);
        std::string part =
            name.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (part.empty() || part == "." || part == "..") return "";
        for (unsigned char c : part)
            if (c < 0x20) return "";
        relative /= part;
        if (end == std::string::npos) break;
        start = end + 1;
    }
    std::error_code ec;
    fs::path root = fs::weakly_canonical(files_dir_, ec);
    if (ec) return "";
    fs::path full = fs::weakly_canonical(root / relative, ec);
    if (ec) return "";
    // A link inside the folder must not lead out of it.
    auto r = root.begin();
    auto f = full.begin();
    for (; r != root.end(); ++r, ++f)
        if (f == full.end() || *r != *f) return "";
    return full.string();
}

std::string SystemService::Handle(const Request& request, Session&) {
    switch (request.command) {
        case 21: {
            std::string out = ReplyHead(kSystem, 1);
            const int64_t set = clock_ != nullptr ? clock_->load() : kSystemClock;
            wire::PutI64(out, set == kSystemClock ? NowSeconds() : set);
            return out;
        }
        case 22:
            if (request.operation() == 1) return ReadIni(request);
            return ReplyHead(kSystem, WriteIni(request));
        case 23: {
            auto value = ini_.Read(kStateIniFile, kStateIniSection, kStateIniKey);
            return ReplyHead(kSystem, value && *value == "1" ? kStateFlag : 1);
        }
        case 24:
            return GetFile(request);
        case 37:
            return ReplyHead(kSystem, Register(request));
        default:
            return ReplyHead(kSystem, 2);
    }
}

// The ini read is the one reply without a head: int32 L (1 to 1024), then the value and its
// NUL. An entry that does not exist, or a refused name, reads as the empty text. Only a file
// written by hand can hold a longer value (writes refuse one): it reads cut to the limit.
std::string SystemService::ReadIni(const Request& request) {
    std::string file = wire::FieldText(request.body, 5, 100);
    std::string section = wire::FieldText(request.body, 105, 100);
    std::string key = wire::FieldText(request.body, 205, 100);
    std::string value = ini_.Read(file, section, key).value_or("");
    if (value.size() > kMaxIniValue) value.resize(kMaxIniValue);
    std::string out;
    wire::PutI32(out, static_cast<int32_t>(value.size() + 1));
    out += value;
    out.push_back('\0');
    return out;
}

int32_t SystemService::WriteIni(const Request& request) {
    std::string file = wire::FieldText(request.body, 5, 100);
    std::string section = wire::FieldText(request.body, 105, 100);
    std::string key = wire::FieldText(request.body, 205, 100);
    const std::string& raw = request.parts.at(0);
    // The value travels with its NUL; take the text up to it. A value the read reply cannot
    // carry whole is refused rather than stored and given back cut.
    std::string value = raw.substr(0, raw.find('\0'));
    if (value.size() > kMaxIniValue) return kIniEntryRefused;
    return ini_.Write(file, section, key, value) ? 1 : kIniEntryRefused;
}

std::string SystemService::GetFile(const Request& request) {
    std::string name = wire::FieldText(request.body, 12, 256);
    std::string path = ResolveFile(name);
    if (path.empty()) return ReplyHead(kSystem, kFileNameRefused);
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return ReplyHead(kSystem, kNoSuchFile);
    uintmax_t size = std::filesystem::file_size(path, ec);
    if (ec || size > kMaxFile) return ReplyHead(kSystem, kFileUnreadable);
    // The client treats a length of 0 as a broken reply, so an empty file is answered apart.
    if (size == 0) return ReplyHead(kSystem, kFileEmpty);
    std::ifstream in(path, std::ios::binary);
    std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!in.good() && !in.eof()) return ReplyHead(kSystem, kFileUnreadable);
    if (content.empty()) return ReplyHead(kSystem, kFileEmpty);
    std::string out = ReplyHead(kSystem, 1);
    PutCounted(out, content);
    return out;
}

int32_t SystemService::Register(const Request& request) {
    std::string first = wire::FieldText(request.body, 12, 100);
    std::string second = wire::FieldText(request.body, 112, 50);
    const std::string& raw = request.parts.at(0);
    size_t nul = raw.find('\0');
    if (nul == std::string::npos || nul == 0) return kRegistrationRefused;
    std::string third = raw.substr(0, nul);
    if (first.size() < 2 || first.size() > 99 || second.size() < 5 || second.size() > 49)
        return kRegistrationRefused;
    std::lock_guard lock(registry_mutex_);
    SqlStatement s(registry_,
                   "INSERT OR REPLACE INTO registrations(first, second, third, time)"
                   " VALUES(?, ?, ?, ?)");
    s.BindText(1, first);
    s.BindText(2, second);
    s.BindText(3, third);
    s.BindInt(4, NowSeconds());
    return s.Run() ? 1 : kRegistrationFailed;
}

}  // namespace standins
