// Feeds arbitrary texts to the timed name of a node: the layout (a translated text), the name,
// and the window's start and end texts (server data), at a clock taken from the input. The
// layout is only ever filled in its own shape; anything else leaves the plain name.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "console/core/timed_name.h"

namespace {

std::vector<std::string> Pieces(const std::string& text) {
    std::vector<std::string> out;
    std::size_t start = 0;
    for (;;) {
        std::size_t nul = text.find('\0', start);
        out.push_back(text.substr(start, nul - start));
        if (nul == std::string::npos) return out;
        start = nul + 1;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 4) return 0;
    std::uint32_t clock = 0;
    std::memcpy(&clock, data, 4);
    std::vector<std::string> p =
        Pieces(std::string(reinterpret_cast<const char*>(data) + 4, size - 4));
    p.resize(5);
    const std::string& layout = p[0];
    const std::string& name = p[1];
    const std::string& start = p[2];

    std::string filled = "untouched";
    if (FormatTimedName(layout, name, start, -7, filled)) {
        // Only the three arguments are put in: the result holds them, nothing is read past them.
        if (filled.find(name) == std::string::npos || filled.find(start) == std::string::npos)
            std::abort();
    } else if (filled != "untouched") {
        std::abort();
    }

    const TimedNameTexts texts{layout, p[3], p[4]};
    const vorn::TimeFace now(static_cast<std::int64_t>(clock));
    std::string out = name;
    const TimedNameResult result = MakeTimedName(name, &p[2], &p[3], now, texts, out);
    if (result != TimedNameResult::kPending && out != name) std::abort();
    int fields[6];
    ParseWindowTime(p[3], fields);
    return 0;
}
