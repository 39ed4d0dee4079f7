// Feeds arbitrary bytes to the stand-in web service's readers of client input: the HTTP head
// and query (first byte even) or a command-channel frame body and stream parameters (odd).
#include <cstdint>
#include <string>

#include "command_channel.h"
#include "http_request.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    if (data[0] % 2 == 0) {
        standins::web::HttpRequest request;
        if (standins::web::ParseHttpHead(text, request) == 0)
            standins::web::ParseQuery(request.query);
        standins::web::PercentDecodeText(text);
    } else {
        std::string verb, rest;
        standins::web::SplitCommand(text, verb, rest);
        standins::web::ParseStreamIds(text);
        standins::web::Chunk({text, rest, verb}, 16);
    }
    return 0;
}
