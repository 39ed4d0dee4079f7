// The two exports of the password cipher library. Callers load it by name and look these up.
#include <exception>
#include <string>

#include "text_cipher.h"

namespace {

constexpr size_t kEncryptCapacity = 4096;
constexpr size_t kDecryptCapacity = 2048;

template <typename Step>
bool run_with_site_key(Step step) {
    try {
        cipherpad::TextCipher cipher;
        const std::string key = cipherpad::SiteKeyText();
        cipher.SetKeyText(key.c_str());
        if (!cipher.ParseKey()) return false;
        return step(cipher);
    } catch (const std::exception&) {
        return false;
    }
}

}  // namespace

extern "C" __attribute__((visibility("default"))) bool Cipherpad1(const char* text, char* out) {
    return run_with_site_key([&](cipherpad::TextCipher& cipher) {
        size_t capacity = kEncryptCapacity;
        return cipher.EncryptToText(text, out, &capacity);
    });
}

extern "C" __attribute__((visibility("default"))) bool Cipherpad2(const char* text, char* out) {
    return run_with_site_key([&](cipherpad::TextCipher& cipher) {
        size_t capacity = kDecryptCapacity;
        return cipher.DecryptFromText(text, out, &capacity);
    });
}
