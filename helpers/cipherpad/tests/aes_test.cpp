#include "aes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<uint8_t> hex(const std::string& text) {
    std::vector<uint8_t> out;
    for (size_t i = 0; i + 1 < text.size(); i += 2) {
        out.push_back(static_cast<uint8_t>(std::stoul(text.substr(i, 2), nullptr, 16)));
    }
    return out;
}

struct KnownAnswer {
    const char* key;
    const char* plain;
    const char* cipher;
};

// FIPS-197 appendix C example vectors for the three key sizes.
const KnownAnswer kFips197[] = {
    {"000102030405060708090a0b0c0d0e0f", "00112233445566778899aabbccddeeff",
     "69c4e0d86a7b0430d8cdb78070b4c55a"},
    {"000102030405060708090a0b0c0d0e0f1011121314151617", "00112233445566778899aabbccddeeff",
     "dda97ca4864cdfe06eaf70a0ec0d7191"},
    {"000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f",
     "00112233445566778899aabbccddeeff", "8ea2b7ca516745bfeafc49904b496089"},
};

TEST(AesTest, EncryptsAndDecryptsFips197Vectors) {
    for (const auto& v : kFips197) {
        auto key = hex(v.key);
        auto plain = hex(v.plain);
        auto expected = hex(v.cipher);
        cipherpad::AesContext ctx;
        ASSERT_TRUE(cipherpad::AesEncryptKey(key.data(), key.size(), &ctx));
        uint8_t out[16];
        ASSERT_TRUE(cipherpad::AesEncryptBlock(plain.data(), out, &ctx));
        EXPECT_EQ(std::vector<uint8_t>(out, out + 16), expected) << v.key;

        ASSERT_TRUE(cipherpad::AesDecryptKey(key.data(), key.size(), &ctx));
        uint8_t back[16];
        ASSERT_TRUE(cipherpad::AesDecryptBlock(out, back, &ctx));
        EXPECT_EQ(std::vector<uint8_t>(back, back + 16), plain) << v.key;
    }
}

TEST(AesTest, RefusesOtherKeyLengthsAndTheWrongSchedule) {
    uint8_t key[32] = {};
    cipherpad::AesContext ctx;
    for (size_t length : {0u, 8u, 15u, 17u, 20u, 31u}) {
        EXPECT_FALSE(cipherpad::AesEncryptKey(key, length, &ctx)) << length;
        EXPECT_EQ(ctx.rounds, 0);
    }
    uint8_t block[16] = {1, 2, 3};
    uint8_t out[16] = {9, 9, 9};
    EXPECT_FALSE(cipherpad::AesEncryptBlock(block, out, &ctx));  // no schedule loaded
    ASSERT_TRUE(cipherpad::AesEncryptKey(key, 16, &ctx));
    EXPECT_EQ(ctx.rounds, 10);
    EXPECT_FALSE(cipherpad::AesDecryptBlock(block, out, &ctx));  // encryption schedule loaded
    EXPECT_EQ(out[0], 9);
    ASSERT_TRUE(cipherpad::AesEncryptKey(key, 24, &ctx));
    EXPECT_EQ(ctx.rounds, 12);
    ASSERT_TRUE(cipherpad::AesDecryptKey(key, 32, &ctx));
    EXPECT_EQ(ctx.rounds, 14);
}

TEST(AesTest, BlockMayBeEncryptedInPlace) {
    auto key = hex(kFips197[0].key);
    auto block = hex(kFips197[0].plain);
    cipherpad::AesContext ctx;
    ASSERT_TRUE(cipherpad::AesEncryptKey(key.data(), key.size(), &ctx));
    ASSERT_TRUE(cipherpad::AesEncryptBlock(block.data(), block.data(), &ctx));
    EXPECT_EQ(block, hex(kFips197[0].cipher));
}

}  // namespace
