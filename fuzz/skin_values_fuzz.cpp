// Feeds arbitrary texts to the four value parsers of the skin's sections; the parts they return
// must keep their limits.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "skin/resources/skin_values.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    skin::ParseColorValue(text);
    skin::ReadDecimal(text);
    skin::BufferValue buffer = skin::ParseBufferValue(text);
    if (buffer.path.size() > size) std::abort();
    skin::FontValue font = skin::ParseFontValue(text);
    if (font.face.size() > skin::kMaxFaceName) std::abort();
    skin::ModelValue model = skin::ParseModelValue(text);
    if (model.id.size() > skin::kMaxIdText) std::abort();
    return 0;
}
