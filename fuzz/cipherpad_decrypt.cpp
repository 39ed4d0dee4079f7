// Cipherpad2 on arbitrary text: refused or decrypted, never a crash or an overrun.
#include <cstdint>
#include <string>
#include <vector>

#include "cipherpad.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    std::vector<char> out(2048);
    Cipherpad2(text.c_str(), out.data());
    return 0;
}
