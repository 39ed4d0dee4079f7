// Password text cipher: AES-CBC under the site key with a random IV in front of the ciphertext and
// ciphertext stealing for a last partial block, written out as text two characters per byte from
// the library's own 16-character alphabet.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "aes.h"

namespace cipherpad {

// Index of a character in the text-form alphabet, or kNotInAlphabet.
constexpr int kNotInAlphabet = -1;
int AlphabetIndex(char c);
char AlphabetChar(int index);

// The key text every export starts from: TARVEX_CIPHERPAD_KEY when set, else the built-in key.
// Every deliverable that reads what another stored must run with the same value.
std::string SiteKeyText();

// Two multiply-with-carry generators, the IV source the library uses by default.
class MwcGenerator {
public:
    void Seed(uint32_t a, uint32_t b);
    bool seeded() const { return seeded_; }
    void Fill(uint8_t* buffer, size_t count);

private:
    uint32_t a_ = 0, b_ = 0;
    bool seeded_ = false;
    uint8_t last_[4] = {};
    int handed_out_ = 4;
};

// Fills buffer from the IV source. The default source is a process-wide MwcGenerator seeded from
// the processor's time-stamp counter on first use; tests may install their own.
using IvSource = void (*)(uint8_t* buffer, size_t count);
void SetIvSource(IvSource source);  // nullptr restores the default
void FillRandom(uint8_t* buffer, size_t count);

class TextCipher {
public:
    TextCipher() = default;
    TextCipher(const TextCipher&) = delete;
    TextCipher& operator=(const TextCipher&) = delete;

    void SetKeyText(const char* key_text);
    // Reads at most 64 hexadecimal digits into the key bytes; prints the reason on failure.
    bool ParseKey();
    size_t key_length() const { return key_length_; }

    // capacity: in, the buffer size; out, characters (text) or bytes written.
    bool EncryptToText(const char* text, char* out, size_t* capacity);
    bool DecryptFromText(const char* text, char* out, size_t* capacity);
    bool EncryptBytes(const uint8_t* source, size_t n, uint8_t* destination, size_t* length);
    bool DecryptBytes(const uint8_t* source, size_t n, uint8_t* destination, size_t* length);

private:
    std::string key_text_;
    bool has_key_text_ = false;
    uint8_t key_[32] = {};
    size_t key_length_ = 0;
    AesContext aes_;
};

}  // namespace cipherpad
