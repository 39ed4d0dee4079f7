#include "parameter_block.h"

#include <cstring>
#include <mutex>
#include <string_view>
#include <vector>

#include "platform/modules.h"

namespace taskpack {
namespace {

constexpr std::string_view kProtectedPrefix = "_#PW#_";
constexpr size_t kDecryptBuffer = 2048;

using DecryptFunction = bool (*)(const char* text, char* out);

std::mutex g_cipherpad_mutex;
HMODULE g_cipherpad = nullptr;
std::string g_cipherpad_name = "Cipherpad.dll";

// Loads Cipherpad on first use and keeps it for the life of the process. It is looked for only
// by its module name in the program folder (and the plug-in folder), never by a path taken from
// settings. A failed load is retried at the next protected value.
DecryptFunction cipherpad_decrypt() {
    std::lock_guard<std::mutex> lock(g_cipherpad_mutex);
    if (g_cipherpad == nullptr) g_cipherpad = LoadLibrary(g_cipherpad_name.c_str());
    if (g_cipherpad == nullptr) return nullptr;
    return reinterpret_cast<DecryptFunction>(GetProcAddress(g_cipherpad, "Cipherpad2"));
}

}  // namespace

void SetCipherpadModuleName(const std::string& name) {
    std::lock_guard<std::mutex> lock(g_cipherpad_mutex);
    if (g_cipherpad != nullptr) FreeLibrary(g_cipherpad);
    g_cipherpad = nullptr;
    g_cipherpad_name = name;
}

bool ParseParameterBlock(const char* data, size_t length, ParameterMap* map) {
    // A private copy, so the caller's bytes are never touched.
    std::vector<char> bytes(data, data + length);
    std::string previous_name;
    size_t position = 0;
    while (position < bytes.size()) {
        const char* pair = bytes.data() + position;
        const void* nul = std::memchr(pair, '\0', bytes.size() - position);
        size_t pair_length = nul ? static_cast<const char*>(nul) - pair : bytes.size() - position;
        std::string_view text(pair, pair_length);

        std::string name;
        std::string value;
        // The first byte always belongs to the name, even when it is an equals sign.
        size_t equals = pair_length > 1 ? text.find('=', 1) : std::string_view::npos;
        if (equals != std::string_view::npos) {
            name.assign(text.substr(0, equals));
            value.assign(text.substr(equals + 1));
        } else {
            name = previous_name;
            value.assign(text);
        }
        if (std::string_view(name).substr(0, kProtectedPrefix.size()) == kProtectedPrefix) {
            DecryptFunction decrypt = cipherpad_decrypt();
            if (decrypt == nullptr) return false;
            std::vector<char> plain(kDecryptBuffer, '\0');
            if (!decrypt(value.c_str(), plain.data())) return false;
            value.assign(plain.data());
            name.erase(0, kProtectedPrefix.size());
        }
        (*map)[name] = value;
        previous_name = name;

        position += pair_length + 1;
        if (position < bytes.size() && bytes[position] == '\0') break;
    }
    return true;
}

}  // namespace taskpack
