// Table-driven AES block cipher (128-, 192- and 256-bit keys). The context holds one schedule at a
// time, either the encryption or the decryption one; a block call with the wrong schedule loaded
// fails and writes nothing.
#pragma once

#include <cstddef>
#include <cstdint>

namespace cipherpad {

struct AesContext {
    uint32_t round_keys[64] = {};
    int rounds = 0;           // 10, 12 or 14; 0 when no schedule is loaded
    bool decrypting = false;  // which schedule round_keys holds
};

bool AesEncryptKey(const uint8_t* key, size_t key_length, AesContext* ctx);
bool AesDecryptKey(const uint8_t* key, size_t key_length, AesContext* ctx);
// in and out may be the same 16 bytes.
bool AesEncryptBlock(const uint8_t in[16], uint8_t out[16], const AesContext* ctx);
bool AesDecryptBlock(const uint8_t in[16], uint8_t out[16], const AesContext* ctx);

}  // namespace cipherpad
