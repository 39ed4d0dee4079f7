// Server services: service 4, calls that need no handle. Each makes its own connection, sends
// one request, reads the reply and closes the connection before it returns.
#include "datalane/datalane.h"
#include "foundation/files/file_finder.h"
#include "parsers.h"
#include "wire.h"

namespace datalane {
namespace {

constexpr int kLocalFileExists = 125;
constexpr int kLocalFileNotCreated = 126;
constexpr int kLocalViewNotMapped = 123;

Block IniBody(std::uint8_t operation, const std::string& file, const std::string& section,
              const std::string& key) {
    Block body(308);
    body.I32(0, 308);
    body.U8(4, operation);
    body.Text(5, 100, file);
    body.Text(105, 100, section);
    body.Text(205, 100, key);
    return body;
}

bool LocalFileExists(const std::string& path) {
    vorn::FileFinder finder;
    return finder.FindFirst(path);
}

bool BadIniNames(const std::string& file, const std::string& section, const std::string& key) {
    return file.size() >= 100 || section.size() >= 100 || key.size() >= 100;
}

}  // namespace
}  // namespace datalane

using namespace datalane;

int GetServerTime(std::string server, vorn::TimeFace& time) {
    try {
        OneShot link;
        std::int32_t status = 0;
        const int rc = CallServer(link, server, kServiceSystem, 21, {}, TimeoutSetting(), &status);
        if (rc != kOk) return rc;
        if (status != kOk) return status;
        std::uint8_t seconds[8];
        if (!link.Receive(seconds, 8, TimeoutSetting())) return kTransport;
        time = vorn::TimeFace(GetI64(seconds));
        return kOk;
    } catch (...) {
        return kCaught;
    }
}

int GetZqmcState(std::string server, bool& state) {
    state = false;
    try {
        OneShot link;
        std::int32_t status = 0;
        const int rc = CallServer(link, server, kServiceSystem, 23, {}, TimeoutSetting(), &status);
        if (rc != kOk) return rc;
        // Every status is a well-formed answer; 401 is the one that sets the flag.
        if (status == 401) state = true;
        return kOk;
    } catch (...) {
        return kCaught;
    }
}

int GetFileFromServer(std::string server, std::string remoteName, std::string localPath,
                      bool overwrite) {
    try {
        if (remoteName.size() >= 256 || localPath.empty()) return kBadArgument;
        if (!overwrite && LocalFileExists(localPath)) return kLocalFileExists;
        Block body(268);
        body.I32(0, 268);
        body.U8(4, 1);
        body.I32(8, 0);
        body.Text(12, 256, remoteName);
        OneShot link;
        std::int32_t status = 0;
        const int rc =
            CallServer(link, server, kServiceSystem, 24, {body}, TimeoutSetting(), &status);
        if (rc != kOk) return rc;
        if (status != kOk) return status;
        return ReceiveFile(link, localPath, kLocalFileNotCreated, kLocalViewNotMapped);
    } catch (...) {
        return kCaught;
    }
}

int ReadIniFile(std::string server, std::string file, std::string section, std::string key,
                std::string& value) {
    try {
        if (BadIniNames(file, section, key)) return kBadArgument;
        OneShot link;
        if (!link.Connect(server)) return kNoConnection;
        Block head = RequestHead(kServiceSystem, 22);
        Block body = IniBody(1, file, section, key);
        const int rc = SendRequest(link, {head, body});
        if (rc != kOk) return rc;
        // The read is answered without a reply head: the length and the text alone.
        std::int32_t length = 0;
        if (!ReceiveI32(link, TimeoutSetting(), &length)) return kTransport;
        if (length < 1 || length > 1024) return kBadReply;
        char text[1024];
        if (!link.Receive(text, length, TimeoutSetting())) return kTransport;
        const std::ptrdiff_t n = BoundedTextLength(reinterpret_cast<const std::uint8_t*>(text),
                                                   static_cast<std::size_t>(length));
        value.assign(text, n < 0 ? static_cast<std::size_t>(length) : static_cast<std::size_t>(n));
        return kOk;
    } catch (...) {
        return kCaught;
    }
}

int WriteIniFile(std::string server, std::string file, std::string section, std::string key,
                 std::string value) {
    try {
        if (BadIniNames(file, section, key)) return kBadArgument;
        if (value.size() + 1 > static_cast<std::size_t>(INT32_MAX)) return kBadArgument;
        Block body = IniBody(2, file, section, key);
        std::uint8_t length[4];
        const int n = static_cast<int>(value.size() + 1);
        PutI32(length, n);
        OneShot link;
        std::int32_t status = 0;
        const int rc =
            CallServer(link, server, kServiceSystem, 22, {body, {length, 4}, {value.c_str(), n}},
                       TimeoutSetting(), &status);
        return StatusOf(rc, status);
    } catch (...) {
        return kCaught;
    }
}

int RegisterOM(std::string server, std::string first, std::string second, std::string third) {
    try {
        if (third.empty() || first.size() < 2 || first.size() > 99 || second.size() < 5 ||
            second.size() > 49 || third.size() + 1 > static_cast<std::size_t>(INT32_MAX))
            return kBadArgument;
        const int n = static_cast<int>(third.size() + 1);
        Block body(164);
        body.I32(0, 164);
        body.I32(4, 1);
        body.I32(8, n);
        body.Text(12, 100, first);
        body.Text(112, 50, second);
        OneShot link;
        std::int32_t status = 0;
        const int rc = CallServer(link, server, kServiceSystem, 37, {body, {third.c_str(), n}},
                                  TimeoutSetting(), &status);
        return StatusOf(rc, status);
    } catch (...) {
        return kCaught;
    }
}
