#include "idcoder/idcoder.h"

#define IDCODER_EXPORT __attribute__((visibility("default")))

extern "C" {

IDCODER_EXPORT std::uint32_t GetTaskIDCode(const char* id) {
    constexpr std::uint32_t kPrime = 0x01000193u;
    std::uint32_t code = kTaskIDCodeOfEmpty;
    if (id == nullptr) return code;
    for (const unsigned char* at = reinterpret_cast<const unsigned char*>(id); *at != 0; ++at) {
        code ^= *at;
        code *= kPrime;
    }
    return code;
}

}  // extern "C"
