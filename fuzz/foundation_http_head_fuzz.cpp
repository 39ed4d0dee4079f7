// A received response head: the lines up to the empty one go to HttpResponseHead::Parse as the
// client hands them over, then the head is written back out; a request head is parsed from the
// same lines too.
#include <cstddef>
#include <cstdint>
#include <list>
#include <string>
#include <vector>

#include "foundation/http/http_head.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    std::list<std::string> lines;
    std::string::size_type start = 0;
    while (start < text.size()) {
        std::string::size_type end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty()) break;
        lines.push_back(line);
        start = end + 1;
    }
    if (lines.empty()) return 0;
    std::string first = lines.front();
    lines.pop_front();

    vorn::HttpResponseHead response;
    response.Parse(first, lines);
    response.GetCharset();
    std::vector<char> buffer(64);
    int length = static_cast<int>(buffer.size());
    if (response.Write(buffer.data(), &length) == 12) {
        buffer.resize(static_cast<size_t>(length));
        response.Write(buffer.data(), &length);
    }

    vorn::HttpRequestHead request;
    if (request.Parse(first, lines) == 1) {
        length = static_cast<int>(buffer.size());
        if (request.Write(buffer.data(), &length) == 12) {
            buffer.resize(static_cast<size_t>(length));
            request.Write(buffer.data(), &length);
        }
    }
    vorn::ByteRangeList ranges;
    std::string unit;
    vorn::ParseRange(first, &unit, &ranges);
    return 0;
}
