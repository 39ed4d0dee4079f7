// Feeds arbitrary bytes to the stand-in web service's readers of object images and ids.
#include <cstdint>
#include <string>

#include "object_verbs.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string bytes(reinterpret_cast<const char*>(data), size);
    standins::web::CheckObjectImage(bytes);
    standins::web::IsAcceptableObjectId(bytes.substr(0, bytes.find('\0')));
    return 0;
}
