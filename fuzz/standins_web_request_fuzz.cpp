// Feeds arbitrary bytes to the stand-in web service's readers of client input: the HTTP head
// and query with the device report pages' readers of it (first byte 0 modulo 3), a command-channel
// frame body and stream parameters (1), or the connection's block reader (2): heads, dropped bodies
// and frames read from the bytes in pieces of 1 to 8 bytes, with a small head limit.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>

#include "command_channel.h"
#include "dev_report_pages.h"
#include "http_request.h"
#include "request_reader.h"

namespace {

void ReadConnection(const std::string& bytes, std::size_t piece) {
    std::size_t at = 0;
    standins::web::RequestReader reader(
        [&](void* buffer, std::size_t n) {
            const std::size_t take = std::min({n, piece, bytes.size() - at});
            std::memcpy(buffer, bytes.data() + at, take);
            at += take;
            return take;
        },
        256);
    std::string item;
    for (int round = 0; round < 64; ++round) {
        using HeadRead = standins::web::RequestReader::HeadRead;
        const HeadRead read = reader.ReadHead(item);
        if (read == HeadRead::kEnded) return;
        if (read == HeadRead::kTooLarge) return reader.Drain(1024);
        standins::web::HttpRequest request;
        if (standins::web::ParseHttpHead(item, request) != 0) continue;
        if (request.path == "GetMonitorWork.op") {
            while (reader.ReadFrame(item, 4096)) {
            }
            return;
        }
        if (!reader.Skip(item.size() % 5)) return;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    if (data[0] % 3 == 2) {
        ReadConnection(text, 1 + data[0] / 3 % 8);
    } else if (data[0] % 3 == 0) {
        standins::web::HttpRequest request;
        if (standins::web::ParseHttpHead(text, request) == 0) {
            const auto query = standins::web::ParseQuery(request.query);
            // The device report pages' readers: a build names a plain queue and a period that
            // runs forward; a served file is one plain name below one plain folder.
            standins::web::DevReportRequest build;
            if (standins::web::ReadDevReportRequest(query, build) && build.command == "build" &&
                (build.start >= build.end || build.queue.empty() ||
                 build.queue.find_first_of("/\\. ") != std::string::npos))
                std::abort();
            int definition = -1;
            std::string folder, name;
            if (standins::web::ReadDevReportDataPath(request.path, definition, folder, name) &&
                (definition < 0 || !standins::web::PlainReportComponent(folder) ||
                 !standins::web::PlainReportComponent(name)))
                std::abort();
            const std::string html = standins::web::HtmlText(text);
            if (html.find_first_of("<>\"") != std::string::npos) std::abort();
        }
        standins::web::PercentDecodeText(text);
    } else {
        std::string verb, rest;
        standins::web::SplitCommand(text, verb, rest);
        standins::web::ParseStreamIds(text);
        standins::web::Chunk({text, rest, verb}, 16);
    }
    return 0;
}
