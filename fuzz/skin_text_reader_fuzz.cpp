// Feeds arbitrary bytes to the skin's text-file reader as a section file and as a layout file.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "skinpack/skin_text_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    skinpack::ReadSectionText(text, [](std::string_view key, std::string_view value) {
        if (key.empty() || value.empty() || key.size() > skinpack::kMaxLineLength) std::abort();
    });
    skinpack::ReadLayoutText(text, [](bool, std::string_view name, std::string_view numbers) {
        if (name.empty() || numbers.empty()) std::abort();
    });
    return 0;
}
