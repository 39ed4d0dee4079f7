#include "cipherpad.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstring>
#include <string>
#include <thread>
#include <vector>

namespace {

std::string encrypt(const std::string& text) {
    std::vector<char> out(4096);
    EXPECT_TRUE(Cipherpad1(text.c_str(), out.data())) << text;
    return out.data();
}

std::string decrypt(const std::string& form) {
    std::vector<char> out(2048);
    EXPECT_TRUE(Cipherpad2(form.c_str(), out.data()));
    return out.data();
}

TEST(CipherpadExportsTest, RoundTripsTextsIncludingHighBytes) {
    const std::string texts[] = {"",
                                 "a",
                                 "admin123",
                                 std::string(15, 'x'),
                                 std::string(16, 'y'),
                                 std::string(17, 'z'),
                                 "\xC3\xA9t\xC3\xA9 \xE5\xAF\x86\xE7\xA0\x81",
                                 std::string(2031, '~')};
    for (const auto& text : texts) {
        std::string form = encrypt(text);
        EXPECT_EQ(form.size(), 2 * (text.size() + 16));
        EXPECT_EQ(decrypt(form), text);
    }
}

TEST(CipherpadExportsTest, SameTextEncryptsDifferentlyEachTime) {
    std::string a = encrypt("password");
    std::string b = encrypt("password");
    EXPECT_NE(a, b);
    EXPECT_EQ(decrypt(a), "password");
    EXPECT_EQ(decrypt(b), "password");
}

TEST(CipherpadExportsTest, RefusalsLeaveTheOutputAlone) {
    char out[4096];
    std::memset(out, 'q', sizeof out);
    EXPECT_FALSE(Cipherpad1(std::string(2032, 'a').c_str(), out));
    EXPECT_FALSE(Cipherpad1(nullptr, out));
    EXPECT_FALSE(Cipherpad2("abc", out));
    EXPECT_FALSE(Cipherpad2(nullptr, out));
    EXPECT_EQ(out[0], 'q');
}

TEST(CipherpadExportsTest, SiteKeyComesFromTheSetting) {
    std::string form = encrypt("shared secret");
    ::setenv("TARVEX_CIPHERPAD_KEY", "00112233445566778899aabbccddeeff", 1);
    std::vector<char> out(2048);
    ASSERT_TRUE(Cipherpad2(form.c_str(), out.data()));
    EXPECT_NE(std::string(out.data()), "shared secret");
    std::string other = encrypt("shared secret");
    EXPECT_EQ(decrypt(other), "shared secret");

    ::setenv("TARVEX_CIPHERPAD_KEY", "not a key", 1);
    testing::internal::CaptureStdout();
    EXPECT_FALSE(Cipherpad1("x", out.data()));
    std::fflush(stdout);
    std::string printed = testing::internal::GetCapturedStdout();
    EXPECT_EQ(printed, "key must be in hexadecimal notation\n");
    ::unsetenv("TARVEX_CIPHERPAD_KEY");
    EXPECT_EQ(decrypt(form), "shared secret");
}

TEST(CipherpadExportsTest, ThreadsEncryptAtOnce) {
    std::vector<std::thread> threads;
    std::vector<int> failures(4, 0);
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([t, &failures] {
            for (int i = 0; i < 200; ++i) {
                std::string text = "user" + std::to_string(t) + "-" + std::to_string(i);
                char form[4096], back[2048];
                if (!Cipherpad1(text.c_str(), form) || !Cipherpad2(form, back) || text != back) {
                    ++failures[t];
                }
            }
        });
    }
    for (auto& th : threads) th.join();
    EXPECT_EQ(failures, std::vector<int>(4, 0));
}

}  // namespace
