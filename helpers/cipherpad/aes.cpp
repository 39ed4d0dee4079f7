#include "aes.h"

#include <array>

namespace cipherpad {
namespace {

constexpr uint8_t xtime(uint8_t x) {
    return static_cast<uint8_t>((x << 1) ^ ((x & 0x80) ? 0x1B : 0));
}

constexpr uint8_t gf_mul(uint8_t a, uint8_t b) {
    uint8_t r = 0;
    while (b) {
        if (b & 1) r ^= a;
        a = xtime(a);
        b >>= 1;
    }
    return r;
}

constexpr uint8_t gf_inverse(uint8_t x) {
    if (x == 0) return 0;
    // x^254 is the multiplicative inverse in GF(2^8).
    uint8_t result = 1;
    uint8_t base = x;
    unsigned e = 254;
    while (e) {
        if (e & 1) result = gf_mul(result, base);
        base = gf_mul(base, base);
        e >>= 1;
    }
    return result;
}

constexpr uint8_t rotl8(uint8_t v, int n) {
    return static_cast<uint8_t>((v << n) | (v >> (8 - n)));
}

constexpr std::array<uint8_t, 256> make_sbox() {
    std::array<uint8_t, 256> s{};
    for (int i = 0; i < 256; ++i) {
        uint8_t b = gf_inverse(static_cast<uint8_t>(i));
        s[i] =
            static_cast<uint8_t>(b ^ rotl8(b, 1) ^ rotl8(b, 2) ^ rotl8(b, 3) ^ rotl8(b, 4) ^ 0x63);
    }
    return s;
}

constexpr std::array<uint8_t, 256> kSbox = make_sbox();

constexpr std::array<uint8_t, 256> make_inverse_sbox() {
    std::array<uint8_t, 256> s{};
    for (int i = 0; i < 256; ++i) s[kSbox[i]] = static_cast<uint8_t>(i);
    return s;
}

constexpr std::array<uint8_t, 256> kInvSbox = make_inverse_sbox();

constexpr uint32_t ror(uint32_t v, int n) { return n == 0 ? v : (v >> n) | (v << (32 - n)); }

using Table = std::array<uint32_t, 256>;

constexpr Table make_te(int rotation) {
    Table t{};
    for (int i = 0; i < 256; ++i) {
        uint8_t s = kSbox[i];
        uint32_t w = (uint32_t{gf_mul(s, 2)} << 24) | (uint32_t{s} << 16) | (uint32_t{s} << 8) |
                     gf_mul(s, 3);
        t[i] = ror(w, rotation);
    }
    return t;
}

constexpr Table make_td(int rotation) {
    Table t{};
    for (int i = 0; i < 256; ++i) {
        uint8_t s = kInvSbox[i];
        uint32_t w = (uint32_t{gf_mul(s, 14)} << 24) | (uint32_t{gf_mul(s, 9)} << 16) |
                     (uint32_t{gf_mul(s, 13)} << 8) | gf_mul(s, 11);
        t[i] = ror(w, rotation);
    }
    return t;
}

constexpr Table kTe0 = make_te(0), kTe1 = make_te(8), kTe2 = make_te(16), kTe3 = make_te(24);
constexpr Table kTd0 = make_td(0), kTd1 = make_td(8), kTd2 = make_td(16), kTd3 = make_td(24);

constexpr uint32_t load_be(const uint8_t* p) {
    return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3];
}

void store_be(uint32_t v, uint8_t* p) {
    p[0] = static_cast<uint8_t>(v >> 24);
    p[1] = static_cast<uint8_t>(v >> 16);
    p[2] = static_cast<uint8_t>(v >> 8);
    p[3] = static_cast<uint8_t>(v);
}

uint32_t sub_word(uint32_t w) {
    return (uint32_t{kSbox[w >> 24]} << 24) | (uint32_t{kSbox[(w >> 16) & 0xFF]} << 16) |
           (uint32_t{kSbox[(w >> 8) & 0xFF]} << 8) | kSbox[w & 0xFF];
}

bool expand_key(const uint8_t* key, size_t key_length, AesContext* ctx) {
    if (key_length != 16 && key_length != 24 && key_length != 32) {
        ctx->rounds = 0;
        return false;
    }
    const int nk = static_cast<int>(key_length / 4);
    const int rounds = nk + 6;
    const int total = 4 * (rounds + 1);
    uint32_t* w = ctx->round_keys;
    for (int i = 0; i < nk; ++i) w[i] = load_be(key + 4 * i);
    uint8_t rcon = 1;
    for (int i = nk; i < total; ++i) {
        uint32_t temp = w[i - 1];
        if (i % nk == 0) {
            temp = sub_word(ror(temp, 24)) ^ (uint32_t{rcon} << 24);
            rcon = xtime(rcon);
        } else if (nk > 6 && i % nk == 4) {
            temp = sub_word(temp);
        }
        w[i] = w[i - nk] ^ temp;
    }
    ctx->rounds = rounds;
    return true;
}

uint32_t inverse_mix_column(uint32_t w) {
    return kTd0[kSbox[w >> 24]] ^ kTd1[kSbox[(w >> 16) & 0xFF]] ^ kTd2[kSbox[(w >> 8) & 0xFF]] ^
           kTd3[kSbox[w & 0xFF]];
}

}  // namespace

bool AesEncryptKey(const uint8_t* key, size_t key_length, AesContext* ctx) {
    if (!expand_key(key, key_length, ctx)) return false;
    ctx->decrypting = false;
    return true;
}

bool AesDecryptKey(const uint8_t* key, size_t key_length, AesContext* ctx) {
    AesContext enc;
    if (!expand_key(key, key_length, &enc)) {
        ctx->rounds = 0;
        return false;
    }
    const int rounds = enc.rounds;
    // Equivalent inverse cipher: round keys in reverse order, the inner ones passed through
    // InvMixColumns so decryption rounds have the same shape as encryption rounds.
    for (int r = 0; r <= rounds; ++r) {
        for (int c = 0; c < 4; ++c) {
            uint32_t word = enc.round_keys[4 * (rounds - r) + c];
            ctx->round_keys[4 * r + c] = (r == 0 || r == rounds) ? word : inverse_mix_column(word);
        }
    }
    ctx->rounds = rounds;
    ctx->decrypting = true;
    return true;
}

bool AesEncryptBlock(const uint8_t in[16], uint8_t out[16], const AesContext* ctx) {
    if (ctx == nullptr || ctx->rounds == 0 || ctx->decrypting) return false;
    const uint32_t* rk = ctx->round_keys;
    uint32_t s0 = load_be(in) ^ rk[0], s1 = load_be(in + 4) ^ rk[1];
    uint32_t s2 = load_be(in + 8) ^ rk[2], s3 = load_be(in + 12) ^ rk[3];
    for (int r = 1; r < ctx->rounds; ++r) {
        rk += 4;
        uint32_t t0 = kTe0[s0 >> 24] ^ kTe1[(s1 >> 16) & 0xFF] ^ kTe2[(s2 >> 8) & 0xFF] ^
                      kTe3[s3 & 0xFF] ^ rk[0];
        uint32_t t1 = kTe0[s1 >> 24] ^ kTe1[(s2 >> 16) & 0xFF] ^ kTe2[(s3 >> 8) & 0xFF] ^
                      kTe3[s0 & 0xFF] ^ rk[1];
        uint32_t t2 = kTe0[s2 >> 24] ^ kTe1[(s3 >> 16) & 0xFF] ^ kTe2[(s0 >> 8) & 0xFF] ^
                      kTe3[s1 & 0xFF] ^ rk[2];
        uint32_t t3 = kTe0[s3 >> 24] ^ kTe1[(s0 >> 16) & 0xFF] ^ kTe2[(s1 >> 8) & 0xFF] ^
                      kTe3[s2 & 0xFF] ^ rk[3];
        s0 = t0, s1 = t1, s2 = t2, s3 = t3;
    }
    rk += 4;
    auto last = [](uint32_t a, uint32_t b, uint32_t c, uint32_t d, uint32_t k) {
        return ((uint32_t{kSbox[a >> 24]} << 24) | (uint32_t{kSbox[(b >> 16) & 0xFF]} << 16) |
                (uint32_t{kSbox[(c >> 8) & 0xFF]} << 8) | kSbox[d & 0xFF]) ^
               k;
    };
    store_be(last(s0, s1, s2, s3, rk[0]), out);
    store_be(last(s1, s2, s3, s0, rk[1]), out + 4);
    store_be(last(s2, s3, s0, s1, rk[2]), out + 8);
    store_be(last(s3, s0, s1, s2, rk[3]), out + 12);
    return true;
}

bool AesDecryptBlock(const uint8_t in[16], uint8_t out[16], const AesContext* ctx) {
    if (ctx == nullptr || ctx->rounds == 0 || !ctx->decrypting) return false;
    const uint32_t* rk = ctx->round_keys;
    uint32_t s0 = load_be(in) ^ rk[0], s1 = load_be(in + 4) ^ rk[1];
    uint32_t s2 = load_be(in + 8) ^ rk[2], s3 = load_be(in + 12) ^ rk[3];
    for (int r = 1; r < ctx->rounds; ++r) {
        rk += 4;
        uint32_t t0 = kTd0[s0 >> 24] ^ kTd1[(s3 >> 16) & 0xFF] ^ kTd2[(s2 >> 8) & 0xFF] ^
                      kTd3[s1 & 0xFF] ^ rk[0];
        uint32_t t1 = kTd0[s1 >> 24] ^ kTd1[(s0 >> 16) & 0xFF] ^ kTd2[(s3 >> 8) & 0xFF] ^
                      kTd3[s2 & 0xFF] ^ rk[1];
        uint32_t t2 = kTd0[s2 >> 24] ^ kTd1[(s1 >> 16) & 0xFF] ^ kTd2[(s0 >> 8) & 0xFF] ^
                      kTd3[s3 & 0xFF] ^ rk[2];
        uint32_t t3 = kTd0[s3 >> 24] ^ kTd1[(s2 >> 16) & 0xFF] ^ kTd2[(s1 >> 8) & 0xFF] ^
                      kTd3[s0 & 0xFF] ^ rk[3];
        s0 = t0, s1 = t1, s2 = t2, s3 = t3;
    }
    rk += 4;
    auto last = [](uint32_t a, uint32_t b, uint32_t c, uint32_t d, uint32_t k) {
        return ((uint32_t{kInvSbox[a >> 24]} << 24) | (uint32_t{kInvSbox[(b >> 16) & 0xFF]} << 16) |
                (uint32_t{kInvSbox[(c >> 8) & 0xFF]} << 8) | kInvSbox[d & 0xFF]) ^
               k;
    };
    store_be(last(s0, s3, s2, s1, rk[0]), out);
    store_be(last(s1, s0, s3, s2, rk[1]), out + 4);
    store_be(last(s2, s1, s0, s3, rk[2]), out + 8);
    store_be(last(s3, s2, s1, s0, rk[3]), out + 12);
    return true;
}

}  // namespace cipherpad
