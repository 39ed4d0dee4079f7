// URL texts: taken apart with and without decoding, their queries read, split as http URLs,
// and percent-encoded and decoded.
#include <cstddef>
#include <cstdint>
#include <string>

#include "foundation/http/http_client.h"
#include "foundation/http/url_helpers.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    std::string c_text = text.c_str();  // the helpers take NUL-terminated texts
    for (bool decode : {false, true}) {
        vorn::UrlParts parts;
        parts.Parse(text, decode);
        parts.GetFileExtension();
        vorn::UrlParams params;
        parts.GetQueryParams(params);
    }
    vorn::UrlParams params;
    vorn::ParseQueryString(text, params);
    std::string host;
    std::string path;
    unsigned short port = 0;
    vorn::SplitHttpUrl(text, host, port, path);
    for (int mask : {1, 2, 4, 8}) {
        std::string encoded = vorn::UrlEncode(c_text.c_str(), mask, false);
        std::string decoded = vorn::UrlDecode(encoded.c_str(), false);
        // Masks that keep no "+" give the text back when decoded.
        if ((mask == 1 || mask == 8) && decoded != c_text) __builtin_trap();
    }
    vorn::UrlDecode(c_text.c_str(), false);
    vorn::UrlDecode(c_text.c_str(), true);
    vorn::UrlEncode(c_text.c_str(), 1, true);
    return 0;
}
