#include "foundation/containers/md5.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "testing/temp_folder.h"

namespace {

using tarvex_test::TempFolder;

std::string Digest(const std::string& text) {
    std::string out;
    EXPECT_TRUE(vorn::StringDigest(text, &out));
    return out;
}

std::string FileDigestOf(const std::string& path, bool binary) {
    std::string out;
    EXPECT_TRUE(vorn::FileDigest(path, &out, binary));
    return out;
}

// md5sum's answer for a file, read from its output.
std::string Md5sum(const std::string& path) {
    std::string command = "md5sum '" + path + "'";
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return {};
    char line[256] = {};
    std::string out;
    if (std::fgets(line, sizeof line, pipe) != nullptr) out.assign(line, 32);
    pclose(pipe);
    return out;
}

TEST(Md5Test, Rfc1321TestSuite) {
    struct Case {
        const char* text;
        const char* digest;
    };
    const std::vector<Case> cases = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789",
         "d174ab98d277d9f5a5611c2c9f419d9f"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
    };
    for (const auto& c : cases) EXPECT_EQ(Digest(c.text), c.digest) << c.text;
}

TEST(Md5Test, TextWithNulBytesUsesFullLength) {
    TempFolder dir;
    const std::string bytes("a\0b", 3);
    EXPECT_EQ(Digest(bytes), Md5sum(dir.Write("nul", bytes)));
    EXPECT_NE(Digest(bytes), Digest("a"));
}

TEST(Md5Test, HexDigestIsStableAndDataMayFollow) {
    vorn::MD5Context context;
    vorn::MD5HashString("abc", &context);
    const std::string first = vorn::MD5GetHexDigest(&context);
    EXPECT_EQ(first, "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(vorn::MD5GetHexDigest(&context), first);
    // Finishing leaves the running state alone: adding more gives the digest of the whole.
    vorn::MD5Update(11, &context, "defghijklmn");
    EXPECT_EQ(context.finished, 0);
    EXPECT_EQ(vorn::MD5GetHexDigest(&context), Digest("abcdefghijklmn"));
}

TEST(Md5Test, UpdateInPiecesEqualsWhole) {
    std::string data;
    for (int i = 0; i < 1000; ++i) data.push_back(static_cast<char>(i * 7));
    for (size_t split : {0u, 1u, 55u, 56u, 63u, 64u, 65u, 127u, 999u}) {
        vorn::MD5Context context;
        vorn::MD5Init(&context);
        vorn::MD5Update(split, &context, data.data());
        vorn::MD5Update(data.size() - split, &context, data.data() + split);
        EXPECT_EQ(vorn::MD5GetHexDigest(&context), Digest(data)) << split;
    }
}

TEST(Md5Test, ToHexAndDecode) {
    std::uint8_t digest[16];
    for (int i = 0; i < 16; ++i) digest[i] = static_cast<std::uint8_t>(i * 17);
    EXPECT_EQ(vorn::MD5ToHex(digest), "00112233445566778899aabbccddeeff");
    std::uint8_t block[64] = {0x01, 0x02, 0x03, 0x04, 0xFF};
    std::uint32_t words[16];
    vorn::MD5Decode(block, words);
    EXPECT_EQ(words[0], 0x04030201u);
    EXPECT_EQ(words[1], 0x000000FFu);
}

TEST(Md5Test, FileDigests) {
    TempFolder dir;
    EXPECT_EQ(FileDigestOf(dir.Write("empty", ""), true), Digest(""));
    for (size_t size : {1023u, 1024u, 1025u, 4096u}) {
        std::string bytes(size, '\0');
        for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>(i % 251);
        const std::string path = dir.Write("f" + std::to_string(size), bytes);
        EXPECT_EQ(FileDigestOf(path, true), Digest(bytes)) << size;
        EXPECT_EQ(FileDigestOf(path, true), Md5sum(path)) << size;
    }
}

TEST(Md5Test, TextModeReadsCrLfAsLf) {
    TempFolder dir;
    const std::string path = dir.Write("lines.txt", "one\r\ntwo\r\nlone\rcr\r");
    EXPECT_EQ(FileDigestOf(path, true), Digest("one\r\ntwo\r\nlone\rcr\r"));
    EXPECT_EQ(FileDigestOf(path, false), Digest("one\ntwo\nlone\rcr\r"));

    // Files are read a megabyte at a time: a CR ending one read is a line end only when the next
    // read starts with LF, and consecutive CRs across the boundary stay.
    const struct {
        const char* name;
        const char* around;  // the bytes at the boundary, the first of them ending the first read
        const char* read_as;
    } boundaries[] = {
        {"cr lf", "\r\nend", "\nend"}, {"cr cr lf", "\r\r\nend", "\r\nend"},
        {"cr x", "\rxend", "\rxend"},  {"cr at end", "\r", "\r"},
        {"lf", "x\nend", "x\nend"},
    };
    const std::string head((std::size_t{1} << 20) - 1, 'x');
    for (const auto& b : boundaries) {
        const std::string path = dir.Write(std::string("split-") + b.name, head + b.around);
        EXPECT_EQ(FileDigestOf(path, false), Digest(head + b.read_as)) << b.name;
        EXPECT_EQ(FileDigestOf(path, true), Digest(head + b.around)) << b.name;
    }
}

TEST(Md5Test, MissingFileReportsOpenError) {
    TempFolder dir;
    std::string out = "untouched";
    EXPECT_FALSE(vorn::FileDigest(dir.File("missing"), &out, true));
    EXPECT_EQ(out, "file open error");
    out.clear();
    EXPECT_FALSE(vorn::FileDigest(dir.Path(), &out, false));
    EXPECT_EQ(out, "file open error");
}

TEST(Md5Test, LargeFileMatchesMd5sum) {
    TempFolder dir;
    const std::string path = dir.File("large.bin");
    {
        std::ofstream out(path, std::ios::binary);
        std::uint32_t x = 12345;
        std::vector<char> chunk(1 << 16);
        for (int block = 0; block < 96; ++block) {  // 6 MiB of pseudo-random bytes
            for (auto& c : chunk) {
                x = x * 1103515245u + 12345u;
                c = static_cast<char>(x >> 24);
            }
            out.write(chunk.data(), static_cast<std::streamsize>(chunk.size()));
        }
        out.write("tail", 3);
    }
    const std::string expected = Md5sum(path);
    ASSERT_EQ(expected.size(), 32u);
    EXPECT_EQ(FileDigestOf(path, true), expected);
}

}  // namespace
