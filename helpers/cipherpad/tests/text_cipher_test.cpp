#include "text_cipher.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

using cipherpad::TextCipher;

std::vector<uint8_t> HexBytes(const std::string& text) {
    std::vector<uint8_t> out;
    for (size_t i = 0; i + 1 < text.size(); i += 2) {
        if (text[i] == ' ') {
            --i;
            continue;
        }
        out.push_back(static_cast<uint8_t>(std::stoul(text.substr(i, 2), nullptr, 16)));
    }
    return out;
}

void zero_iv(uint8_t* buffer, size_t count) { std::memset(buffer, 0, count); }

void counting_iv(uint8_t* buffer, size_t count) {
    for (size_t i = 0; i < count; ++i) buffer[i] = static_cast<uint8_t>(0xA0 + i);
}

class TextCipherTest : public ::testing::Test {
protected:
    void TearDown() override { cipherpad::SetIvSource(nullptr); }

    static TextCipher& keyed(TextCipher& cipher, const char* key) {
        cipher.SetKeyText(key);
        EXPECT_TRUE(cipher.ParseKey());
        return cipher;
    }
};

// AES-128 CBC with ciphertext stealing, key "chicken teriyaki", zero IV. For inputs that are not a
// multiple of the block size our layout is the usual stealing layout; for exact multiples we keep
// plain CBC order (no swap of the last two blocks).
TEST_F(TextCipherTest, MatchesCiphertextStealingVectors) {
    struct Vector {
        const char* plain;
        const char* cipher;
    };
    const Vector vectors[] = {
        {"4920776f756c64206c696b652074686520", "c6353568f2bf8cb4d8a580362da7ff7f97"},
        {"4920776f756c64206c696b65207468652047656e6572616c20476175277320",
         "fc00783e0efdb2c1d445d4c8eff7ed2297687268d6ecccc0c07b25e25ecfe5"},
        {"4920776f756c64206c696b65207468652047656e6572616c2047617527732043",
         "97687268d6ecccc0c07b25e25ecfe58439312523a78662d5be7fcbcc98ebf5a8"},
        {"4920776f756c64206c696b65207468652047656e6572616c20476175277320436869636b656e2c20706c"
         "656173652c",
         "97687268d6ecccc0c07b25e25ecfe584b3fffd940c16a18c1b5549d2f838029e39312523a78662d5be7fcb"
         "cc98ebf5"},
    };
    cipherpad::SetIvSource(zero_iv);
    TextCipher cipher;
    keyed(cipher, "636869636b656e207465726979616b69");
    for (const auto& v : vectors) {
        auto plain = HexBytes(v.plain);
        auto expected = HexBytes(v.cipher);
        uint8_t out[128] = {};
        size_t length = sizeof out;
        ASSERT_TRUE(cipher.EncryptBytes(plain.data(), plain.size(), out, &length));
        ASSERT_EQ(length, plain.size() + 16);
        EXPECT_EQ(std::vector<uint8_t>(out, out + 16), std::vector<uint8_t>(16, 0));
        EXPECT_EQ(std::vector<uint8_t>(out + 16, out + length), expected) << plain.size();

        uint8_t back[128] = {};
        size_t back_length = 0;
        ASSERT_TRUE(cipher.DecryptBytes(out, length, back, &back_length));
        EXPECT_EQ(std::vector<uint8_t>(back, back + back_length), plain);
    }
}

TEST_F(TextCipherTest, ShortTextsCarryOnlyTheirLengthOfIv) {
    cipherpad::SetIvSource(counting_iv);
    TextCipher cipher;
    keyed(cipher, "000102030405060708090a0b0c0d0e0f");
    for (size_t n : {0u, 1u, 5u, 16u}) {
        std::vector<uint8_t> plain(n, 0x5A);
        uint8_t out[64] = {};
        size_t length = sizeof out;
        ASSERT_TRUE(cipher.EncryptBytes(plain.data(), n, out, &length));
        ASSERT_EQ(length, n + 16);
        for (size_t k = 0; k < n; ++k) EXPECT_EQ(out[k], 0xA0 + k);
        uint8_t back[64];
        size_t back_length = 0;
        ASSERT_TRUE(cipher.DecryptBytes(out, length, back, &back_length));
        EXPECT_EQ(std::vector<uint8_t>(back, back + back_length), plain);
    }
    // A short text refuses a destination smaller than n + 16 without writing.
    uint8_t small[20];
    std::memset(small, 0xEE, sizeof small);
    size_t length = 20;
    const uint8_t five[5] = {1, 2, 3, 4, 5};
    EXPECT_FALSE(cipher.EncryptBytes(five, 5, small, &length));
    EXPECT_EQ(small[0], 0xEE);
}

TEST_F(TextCipherTest, TextFormRoundTripsOverLengths) {
    TextCipher cipher;
    keyed(cipher, cipherpad::SiteKeyText().c_str());
    for (size_t n : {0u, 1u, 15u, 16u, 17u, 31u, 32u, 33u, 100u, 2031u}) {
        std::string text;
        for (size_t i = 0; i < n; ++i) text.push_back(static_cast<char>(0x21 + (i * 37) % 0xDE));
        std::vector<char> encoded(4096, 'z');
        size_t capacity = 4096;
        ASSERT_TRUE(cipher.EncryptToText(text.c_str(), encoded.data(), &capacity)) << n;
        EXPECT_EQ(capacity, 2 * (n + 16));
        EXPECT_EQ(std::strlen(encoded.data()), 2 * (n + 16));
        for (size_t i = 0; i < capacity; ++i) {
            ASSERT_NE(cipherpad::AlphabetIndex(encoded[i]), cipherpad::kNotInAlphabet);
        }
        std::vector<char> decoded(2048, 'z');
        size_t plain_capacity = 2048;
        ASSERT_TRUE(cipher.DecryptFromText(encoded.data(), decoded.data(), &plain_capacity)) << n;
        EXPECT_EQ(std::string(decoded.data()), text);
        EXPECT_EQ(plain_capacity, n);
    }
}

TEST_F(TextCipherTest, EncryptionLengthLimits) {
    TextCipher cipher;
    keyed(cipher, cipherpad::SiteKeyText().c_str());
    std::vector<char> out(4096, 'q');
    for (size_t n : {2032u, 2048u, 2049u}) {
        std::string text(n, 'a');
        size_t capacity = 4096;
        EXPECT_FALSE(cipher.EncryptToText(text.c_str(), out.data(), &capacity)) << n;
        EXPECT_EQ(out[0], 'q') << "output touched for length " << n;
    }
}

TEST_F(TextCipherTest, DecryptionRefusesMalformedText) {
    TextCipher cipher;
    keyed(cipher, cipherpad::SiteKeyText().c_str());
    std::vector<char> good(4096);
    size_t capacity = 4096;
    ASSERT_TRUE(cipher.EncryptToText("secret", good.data(), &capacity));
    std::string form(good.data());

    std::string outside = form;
    outside[3] = '#';
    const std::string cases[] = {
        form.substr(0, form.size() - 1),  // odd length
        form.substr(0, 30),               // fewer than 16 bytes
        outside,                          // character outside the alphabet
        std::string(8194, form[0]),       // more than 4096 bytes
    };
    for (const auto& text : cases) {
        char out[2048];
        std::memset(out, 'q', sizeof out);
        size_t plain_capacity = 2048;
        EXPECT_FALSE(cipher.DecryptFromText(text.c_str(), out, &plain_capacity)) << text.size();
        EXPECT_EQ(out[0], 'q');
    }
}

TEST_F(TextCipherTest, DecryptionRefusesAPlaintextThatDoesNotFitItsCapacity) {
    TextCipher cipher;
    keyed(cipher, cipherpad::SiteKeyText().c_str());
    for (size_t n : {2047u, 2048u}) {
        std::vector<uint8_t> plain(n, 'p');
        std::vector<uint8_t> bytes(n + 16);
        size_t length = bytes.size();
        ASSERT_TRUE(cipher.EncryptBytes(plain.data(), n, bytes.data(), &length));
        std::string form;
        for (uint8_t b : bytes) {
            form.push_back(cipherpad::AlphabetChar(b & 0x0F));
            form.push_back(cipherpad::AlphabetChar(b >> 4));
        }
        std::vector<char> out(2048);
        size_t capacity = 2048;
        EXPECT_EQ(cipher.DecryptFromText(form.c_str(), out.data(), &capacity), n == 2047) << n;
    }
}

TEST_F(TextCipherTest, AnotherKeyDecryptsToOtherBytesWithoutError) {
    TextCipher writer, reader;
    keyed(writer, "00112233445566778899AABBCCDDEEFF");
    keyed(reader, "ffeeddccbbaa99887766554433221100");
    char form[4096];
    size_t capacity = sizeof form;
    ASSERT_TRUE(writer.EncryptToText("a password of some length", form, &capacity));
    char out[2048];
    size_t out_capacity = sizeof out;
    ASSERT_TRUE(reader.DecryptFromText(form, out, &out_capacity));
    EXPECT_EQ(out_capacity, std::strlen("a password of some length"));
    EXPECT_NE(std::string(out, out_capacity), "a password of some length");
}

TEST_F(TextCipherTest, KeyParsingResultsAndMessages) {
    struct Case {
        const char* key;
        bool ok;
        size_t length;
        const char* message;
    };
    const std::string digits64(64, 'a');
    const Case cases[] = {
        {"000102030405060708090a0b0c0d0e0f", true, 16, ""},
        {"000102030405060708090A0B0C0D0E0F1011121314151617", true, 24, ""},
        {digits64.c_str(), true, 32, ""},
        {"00010203040506070809ga0b0c0d0e0f", false, 0, "key must be in hexadecimal notation\n"},
        {"0001020304050607080900010203040506070809000102030405060708090001020304", false, 0,
         "The key value is too long\n"},
        {"000102030405060708090a0b0c0d0e0", false, 0,
         "The key length must be 32, 48 or 64 hexadecimal digits\n"},
        {"000102030405060708090a0b0c0d0e0f01020304", false, 0,
         "The key length must be 32, 48 or 64 hexadecimal digits\n"},
        {"", false, 0, "The key length must be 32, 48 or 64 hexadecimal digits\n"},
    };
    for (const auto& c : cases) {
        TextCipher cipher;
        cipher.SetKeyText(c.key);
        ::testing::internal::CaptureStdout();
        bool ok = cipher.ParseKey();
        std::fflush(stdout);
        std::string printed = ::testing::internal::GetCapturedStdout();
        EXPECT_EQ(ok, c.ok) << c.key;
        EXPECT_EQ(cipher.key_length(), c.length) << c.key;
        EXPECT_EQ(printed, c.message) << c.key;
    }
    TextCipher no_key;
    EXPECT_FALSE(no_key.ParseKey());
    uint8_t out[64];
    size_t length = sizeof out;
    EXPECT_FALSE(no_key.EncryptBytes(reinterpret_cast<const uint8_t*>("x"), 1, out, &length));
}

TEST(MwcGeneratorTest, HandsOutLittleEndianOutputsAcrossCalls) {
    cipherpad::MwcGenerator one;
    one.Seed(1, 2);
    uint8_t first[4];
    one.Fill(first, 4);
    // a = 36969, b = 36000, output = (a << 16) + b = 0x90698CA0.
    EXPECT_EQ(first[0], 0xA0);
    EXPECT_EQ(first[1], 0x8C);
    EXPECT_EQ(first[2], 0x69);
    EXPECT_EQ(first[3], 0x90);

    cipherpad::MwcGenerator whole, pieces;
    whole.Seed(0xDEADBEEF, 0x12345678);
    pieces.Seed(0xDEADBEEF, 0x12345678);
    uint8_t a[11], b[11];
    whole.Fill(a, 11);
    pieces.Fill(b, 3);
    pieces.Fill(b + 3, 5);
    pieces.Fill(b + 8, 3);
    EXPECT_EQ(std::vector<uint8_t>(a, a + 11), std::vector<uint8_t>(b, b + 11));
}

}  // namespace
