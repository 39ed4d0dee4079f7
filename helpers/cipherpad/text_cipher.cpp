/*
 * Enciphers short texts with AES and writes the result as printable characters, and reverses both
 * steps. A caller hands over the key text, then has it parsed into bytes; both directions refuse
 * to work while the parsed key length is zero. Encryption draws a fresh 16-byte IV, lays out n +
 * 16 bytes and maps each byte to two characters; decryption rebuilds the bytes and undoes
 * whichever layout their count implies. The IV source and its generator are process-wide and share
 * one mutex, while the key and AES schedule belong to each cipher object.
 */
#include "text_cipher.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>

#if defined(__x86_64__) || defined(__i386__)
#include <x86intrin.h>
#else
#include <chrono>
#endif

namespace cipherpad {
namespace {

// The text-form alphabet: sixteen distinct letters and digits in the library's own order. Stored
// passwords depend on it; never change it.
constexpr char kAlphabet[17] = "K7QM3XB9TRW4JH2P";

// The built-in site key (128-bit, hexadecimal). A site overrides it with TARVEX_CIPHERPAD_KEY.
constexpr const char* kBuiltInKey = "6B1F8A3D52C94E07B6D1A8F03C59E247";

// A text at this limit becomes 2048 + 16 = 2064 cipher bytes, so it fits the work buffer with room
// to spare.
constexpr size_t kMaxPlainText = 2048;
constexpr size_t kWorkBuffer = 4096;

// Guards both the generator state and the installed source pointer below.
std::mutex g_iv_mutex;
MwcGenerator g_generator;
IvSource g_iv_source = nullptr;

uint64_t time_stamp_counter() {
#if defined(__x86_64__) || defined(__i386__)
    return __rdtsc();
#else
    return static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
#endif
}

// Works byte by byte, so dst may be the same array as a or b; the callers rely on this.
void xor_block(uint8_t* dst, const uint8_t* a, const uint8_t* b) {
    for (int k = 0; k < 16; ++k) dst[k] = a[k] ^ b[k];
}

}  // namespace

int AlphabetIndex(char c) {
    // Stops at 16, not 17, so the array's terminating NUL is never taken for a letter. Matching is
    // case-sensitive.
    for (int i = 0; i < 16; ++i) {
        if (kAlphabet[i] == c) return i;
    }
    return kNotInAlphabet;
}

// The mask keeps the lookup in range for every int, so a bad index is not reported: -1 yields
// entry 15, 'P'.
char AlphabetChar(int index) { return kAlphabet[index & 0x0F]; }

std::string SiteKeyText() {
    const char* configured = std::getenv("TARVEX_CIPHERPAD_KEY");
    // A variable set to nothing counts as unset. The value is not checked here; ParseKey rejects
    // malformed text.
    return configured != nullptr && *configured != '\0' ? configured : kBuiltInKey;
}

void MwcGenerator::Seed(uint32_t a, uint32_t b) {
    a_ = a;
    b_ = b;
    seeded_ = true;
    // 4 marks last_ as used up, so the next Fill computes a new output instead of handing out
    // bytes from before the seeding.
    handed_out_ = 4;
}

// Each step yields four bytes, lowest first, and unused ones carry over to the next call. Seeded
// with 1 and 1, the first step gives a_ = 36969 and b_ = 18000, so output is 0x90694650 and the
// bytes are 50 46 69 90.
void MwcGenerator::Fill(uint8_t* buffer, size_t count) {
    for (size_t i = 0; i < count; ++i) {
        if (handed_out_ == 4) {
            a_ = 36969u * (a_ & 0xFFFFu) + (a_ >> 16);
            b_ = 18000u * (b_ & 0xFFFFu) + (b_ >> 16);
            uint32_t output = (a_ << 16) + b_;
            for (int k = 0; k < 4; ++k) last_[k] = static_cast<uint8_t>(output >> (8 * k));
            handed_out_ = 0;
        }
        buffer[i] = last_[handed_out_++];
    }
}

void SetIvSource(IvSource source) {
    std::lock_guard<std::mutex> lock(g_iv_mutex);
    g_iv_source = source;
}

void FillRandom(uint8_t* buffer, size_t count) {
    // Guarded: exports may encrypt on several threads at once.
    std::lock_guard<std::mutex> lock(g_iv_mutex);
    if (g_iv_source != nullptr) {
        // Runs with the mutex held, so an installed source must not call FillRandom or SetIvSource
        // itself.
        g_iv_source(buffer, count);
        return;
    }
    if (!g_generator.seeded()) {
        uint64_t tsc = time_stamp_counter();
        g_generator.Seed(static_cast<uint32_t>(tsc), static_cast<uint32_t>(tsc >> 32));
    }
    g_generator.Fill(buffer, count);
}

// Stores the text only; the key bytes in use change when ParseKey next runs. Null means no key,
// which ParseKey refuses without a message, whereas an empty string fails its length check.
void TextCipher::SetKeyText(const char* key_text) {
    if (key_text == nullptr) {
        key_text_.clear();
        has_key_text_ = false;
        return;
    }
    key_text_ = key_text;
    has_key_text_ = true;
}

bool TextCipher::ParseKey() {
    // Cleared first, so a failed parse leaves the object refusing to encrypt or decrypt rather
    // than using the previous key.
    key_length_ = 0;
    if (!has_key_text_) return false;
    uint8_t bytes[32] = {};
    size_t digits = 0;
    const char* p = key_text_.c_str();
    for (; *p != '\0' && digits < 64; ++p, ++digits) {
        int c = std::toupper(static_cast<unsigned char>(*p));
        int value;
        if (c >= '0' && c <= '9') {
            value = c - '0';
        } else if (c >= 'A' && c <= 'F') {
            value = c - 'A' + 10;
        } else {
            std::fputs("key must be in hexadecimal notation\n", stdout);
            return false;
        }
        if (digits % 2 == 0) {
            // The first digit of a pair is the high half: "6B" stores 0x60, then ORs in 0x0B.
            bytes[digits / 2] = static_cast<uint8_t>(value << 4);
        } else {
            bytes[digits / 2] |= static_cast<uint8_t>(value);
        }
    }
    // The loop also ends after 64 digits, so anything left over means the text is too long.
    if (*p != '\0') {
        std::fputs("The key value is too long\n", stdout);
        return false;
    }
    // Passes exactly 32, 48 and 64 digits, which give AES keys of 16, 24 and 32 bytes.
    if (digits < 32 || digits % 16 != 0) {
        std::fputs("The key length must be 32, 48 or 64 hexadecimal digits\n", stdout);
        return false;
    }
    std::memcpy(key_, bytes, digits / 2);
    key_length_ = digits / 2;
    return true;
}

bool TextCipher::EncryptBytes(const uint8_t* source, size_t n, uint8_t* destination,
                              size_t* length) {
    if (key_length_ == 0 || destination == nullptr || length == nullptr) return false;
    if (n > 0 && source == nullptr) return false;
    // Both directions expand the key into the same aes_, so the schedule is rebuilt on every call.
    if (!AesEncryptKey(key_, key_length_, &aes_)) return false;
    uint8_t iv[16];
    FillRandom(iv, sizeof iv);

    // Up to one block there is no earlier ciphertext to steal from, so only the first n IV bytes
    // are stored, followed by one full block. A 5-byte text takes 5 + 16 = 21 bytes; an empty one
    // is just the block.
    if (n <= 16) {
        if (*length < n + 16) return false;
        uint8_t block[16] = {};
        if (n > 0) std::memcpy(block, source, n);
        xor_block(block, block, iv);
        if (!AesEncryptBlock(block, block, &aes_)) return false;
        std::memcpy(destination, iv, n);
        std::memcpy(destination + n, block, 16);
        *length = n + 16;
        return true;
    }

    // The caller's buffer (4096 bytes for a text of at most 2048) always holds n + 16 bytes.
    uint8_t* out = destination;
    std::memcpy(out, iv, 16);
    out += 16;
    uint8_t chain[16];
    std::memcpy(chain, iv, 16);
    size_t offset = 0;
    while (offset + 16 <= n) {
        uint8_t block[16];
        xor_block(block, source + offset, chain);
        // The new ciphertext stays in chain and is written only once it is known whether a partial
        // block follows, because stealing changes what goes out. For n = 20 the output is the IV,
        // the enciphered tail block and 4 bytes of chain: 16 + 16 + 4 = 36.
        if (!AesEncryptBlock(block, chain, &aes_)) return false;
        offset += 16;
        size_t remaining = n - offset;
        if (remaining > 0 && remaining < 16) {
            // Ciphertext stealing: the final partial block is enciphered on top of the previous
            // one, written in full, followed by the head of the previous block.
            uint8_t q[16] = {};
            std::memcpy(q, source + offset, remaining);
            uint8_t d[16];
            xor_block(q, q, chain);
            if (!AesEncryptBlock(q, d, &aes_)) return false;
            std::memcpy(out, d, 16);
            std::memcpy(out + 16, chain, remaining);
            offset = n;
            break;
        }
        std::memcpy(out, chain, 16);
        out += 16;
    }
    *length = n + 16;
    return true;
}

bool TextCipher::DecryptBytes(const uint8_t* source, size_t n, uint8_t* destination,
                              size_t* length) {
    if (key_length_ == 0 || source == nullptr || destination == nullptr || length == nullptr ||
        n < 16) {
        return false;
    }
    if (!AesDecryptKey(key_, key_length_, &aes_)) return false;

    // Mirrors the encryption split at 16 bytes of text. The deciphered block is the zero-padded
    // text XORed with the IV, so the m stored IV bytes are enough to recover m text bytes.
    if (n <= 32) {
        size_t m = n - 16;
        uint8_t d[16];
        if (!AesDecryptBlock(source + n - 16, d, &aes_)) return false;
        for (size_t k = 0; k < m; ++k) destination[k] = source[k] ^ d[k];
        *length = m;
        return true;
    }

    uint8_t chain[16];
    std::memcpy(chain, source, 16);
    size_t offset = 16;
    uint8_t* out = destination;
    while (offset + 16 <= n) {
        uint8_t x[16];
        std::memcpy(x, source + offset, 16);
        offset += 16;
        uint8_t d[16];
        if (!AesDecryptBlock(x, d, &aes_)) return false;
        size_t remaining = n - offset;
        uint8_t tail[16];
        size_t tail_length = 0;
        if (remaining > 0 && remaining < 16) {
            const uint8_t* t = source + offset;
            // The tail was zero-padded before the XOR, so d holds tail ^ previous ciphertext in
            // its first bytes and the bare previous ciphertext in the rest. The stored head t
            // therefore reveals the tail, and joined with the rest of d it rebuilds the whole
            // previous block in y.
            for (size_t k = 0; k < remaining; ++k) tail[k] = d[k] ^ t[k];
            tail_length = remaining;
            uint8_t y[16];
            std::memcpy(y, t, remaining);
            std::memcpy(y + remaining, d + remaining, 16 - remaining);
            if (!AesDecryptBlock(y, d, &aes_)) return false;
            std::memcpy(x, y, 16);
            offset = n;
        }
        // The full block precedes the tail in the text although its ciphertext was stored after
        // the tail's, hence the tail waits in its own buffer.
        xor_block(out, d, chain);
        out += 16;
        if (tail_length > 0) {
            std::memcpy(out, tail, tail_length);
            out += tail_length;
        }
        std::memcpy(chain, x, 16);
    }
    *length = n - 16;
    return true;
}

bool TextCipher::EncryptToText(const char* text, char* out, size_t* capacity) {
    if (text == nullptr || out == nullptr || capacity == nullptr) return false;
    size_t n = std::strlen(text);
    if (n > kMaxPlainText) return false;
    uint8_t cipher[kWorkBuffer] = {};
    size_t cipher_length = sizeof cipher;
    if (!EncryptBytes(reinterpret_cast<const uint8_t*>(text), n, cipher, &cipher_length)) {
        return false;
    }
    // Using >= reserves the terminating NUL: 21 cipher bytes make 42 characters and need a
    // capacity of at least 43. The count reported back excludes the NUL.
    if (2 * cipher_length >= *capacity) return false;
    for (size_t i = 0; i < cipher_length; ++i) {
        // The low half goes first: 0x1A becomes "W7", entries 10 and 1. DecryptFromText reads the
        // pairs in the same order.
        out[2 * i] = AlphabetChar(cipher[i] & 0x0F);
        out[2 * i + 1] = AlphabetChar(cipher[i] >> 4);
    }
    out[2 * cipher_length] = '\0';
    *capacity = 2 * cipher_length;
    return true;
}

bool TextCipher::DecryptFromText(const char* text, char* out, size_t* capacity) {
    if (text == nullptr || out == nullptr || capacity == nullptr) return false;
    size_t length = std::strlen(text);
    if (length % 2 != 0 || length / 2 > kWorkBuffer) return false;
    uint8_t cipher[kWorkBuffer] = {};
    size_t n = length / 2;
    for (size_t i = 0; i < n; ++i) {
        int low = AlphabetIndex(text[2 * i]);
        int high = AlphabetIndex(text[2 * i + 1]);
        if (low == kNotInAlphabet || high == kNotInAlphabet) return false;
        cipher[i] = static_cast<uint8_t>(low | (high << 4));
    }
    uint8_t plain[kWorkBuffer] = {};
    size_t plain_length = 0;
    if (!DecryptBytes(cipher, n, plain, &plain_length)) return false;
    // The text is built in a local buffer, so out stays untouched when decryption fails or the
    // result and its NUL do not fit.
    if (plain_length + 1 > *capacity) return false;
    std::memcpy(out, plain, plain_length);
    out[plain_length] = '\0';
    *capacity = plain_length;
    return true;
}

}  // namespace cipherpad
