#include "foundation/http/base64.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {
std::string Encode(const std::string& bytes) {
    std::vector<char> out(bytes.size() / 3 * 4 + 8, '#');
    unsigned short n = vorn::Base64Encode(reinterpret_cast<const unsigned char*>(bytes.data()),
                                          static_cast<int>(bytes.size()), out.data());
    EXPECT_EQ(n, std::strlen(out.data()));
    return std::string(out.data(), n);
}
std::string Decode(const std::string& text, unsigned short* count) {
    std::vector<unsigned char> out(text.size() / 4 * 3 + 3, 0);
    *count = vorn::Base64Decode(text.c_str(), out.data());
    return std::string(reinterpret_cast<char*>(out.data()), *count);
}
}  // namespace

TEST(Base64Test, StandardVectors) {
    struct Case {
        const char* plain;
        const char* encoded;
    } cases[] = {{"f", "Zg=="},
                 {"fo", "Zm8="},
                 {"foo", "Zm9v"},
                 {"foob", "Zm9vYg=="},
                 {"fooba", "Zm9vYmE="},
                 {"foobar", "Zm9vYmFy"},
                 {"user:pass", "dXNlcjpwYXNz"}};
    for (const Case& c : cases) {
        EXPECT_EQ(Encode(c.plain), c.encoded);
        unsigned short n = 0;
        EXPECT_EQ(Decode(c.encoded, &n), c.plain);
        EXPECT_EQ(n, std::strlen(c.plain));
    }
}

TEST(Base64Test, EmptyAndMalformedLengths) {
    char out[4] = {'x', 'x', 'x', 'x'};
    EXPECT_EQ(vorn::Base64Encode(reinterpret_cast<const unsigned char*>("abc"), 0, out), 0);
    EXPECT_EQ(out[0], 'x');  // not even the NUL
    unsigned short n = 1;
    Decode("Zm9vY", &n);
    EXPECT_EQ(n, 0);
    // Decoding stops at the first group with padding.
    EXPECT_EQ(Decode("Zg==Zm9v", &n), "f");
    EXPECT_EQ(n, 1);
}

TEST(Base64Test, RoundTripsEveryLengthUpToTheSixteenBitLimit) {
    std::string bytes(49149, '\0');
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 131 + (i >> 8));
    for (size_t len = 1; len <= bytes.size(); len += (len < 300 ? 1 : 997)) {
        std::string part = bytes.substr(0, len);
        unsigned short n = 0;
        std::string encoded = Encode(part);
        EXPECT_EQ(encoded.size(), (len + 2) / 3 * 4);
        EXPECT_EQ(Decode(encoded, &n), part) << len;
    }
    unsigned short n = 0;
    EXPECT_EQ(Decode(Encode(bytes), &n), bytes);
}
