// Sub-tree images as the store writes them for an export: read back key for key (names,
// properties and sub-keys in the store's own order), found by path as the store finds them, and
// refused whole, without a crash, when any part is cut or spoilt.
#include "console/data/sub_tree_image.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <list>
#include <string>
#include <vector>

#include "arborstore/arborstore.h"
#include "console/data/value_conversion.h"
#include "local_tree.h"

namespace {

// Builds a store for the test and exports keys from it, so the bytes under test are written by the
// store itself and not put together by hand.
class SubTreeImageTest : public ::testing::Test {
protected:
    void SetUp() override {
        tree.Put("ZQ_INI", "avgreport", {{"RealMax", "3"}});
        tree.Put("ZQ_INI", "avgreport\\RealO1", {{"RealId", "1"}, {"Label", "Server load"}});
        tree.Put("ZQ_INI", "avgreport\\RealO1\\Param2", {{"Id", "2"}, {"Field", "usage"}});
        tree.Put("ZQ_INI", "avgreport\\RealO1\\Param1", {{"Id", "1"}, {"Scale", "2.0"}});
        tree.Put("ZQ_INI", "avgreport\\RealO2", {{"Label", "回复时间"}});
        // Putting Deeper also brings in the Param1 above it, which has no put of its own here; it
        // is one of the 8 keys expected in the image of avgreport.
        tree.Put("ZQ_INI", "avgreport\\RealO2\\Param1\\Deeper");
        tree.Put("ZQ_INI", "avgreport\\Empty");
        // Lies outside avgreport, so an image of avgreport must not find it.
        tree.Put("ZQ_INI", "analyreport\\RealO1", {{"RealId", "1"}});
    }
    // The store's image of ZQ_INI\<path>.
    std::vector<std::uint8_t> Image(const std::string& path) {
        void* key = reinterpret_cast<void*>(-1);
        // EXPECT and not ASSERT, because a failed ASSERT returns without a value and so cannot
        // stand in a function that returns a vector.
        EXPECT_EQ(ARB_OpenKey(tree.File(), key, "ZQ_INI", path, 8), 1);
        // The counter gives a second export within one test a file name of its own.
        const std::string file = tree.Folder() + "/image-" + std::to_string(images++);
        EXPECT_EQ(ARB_ExportSubTree(key, file, true), 1);
        ARB_CloseARBHandle(key);
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    LocalTree tree;
    int images = 0;
};

// Every key of the store below ZQ_INI\<path>, read through the store: "path: props" lines in the
// store's order of sub-keys, and the same walked in the image.
std::vector<std::string> StoreWalk(void*& file, const std::string& path) {
    std::vector<std::string> lines;
    // A key's line comes before those of its sub-keys. The function calls itself through the
    // reference it captures, so it must not outlive this call.
    std::function<void(const std::string&)> walk = [&](const std::string& at) {
        void* key = reinterpret_cast<void*>(-1);
        EXPECT_EQ(ARB_OpenKey(file, key, "ZQ_INI", at, 8), 1) << at;
        std::list<std::pair<std::string, vorn::VariableData>> props;
        EXPECT_EQ(ARB_SelectKeyPropertys(key, props), 1);
        std::string line = at + ":";
        for (const auto& [name, value] : props)
            line += " " + name + "=" + VariableDataToString(value);
        lines.push_back(line);
        std::list<std::string> names;
        EXPECT_EQ(ARB_SelectSubKeys(key, names), 1);
        // Closed before going deeper, so the walk holds one key open at a time, however deep the
        // tree is.
        ARB_CloseARBHandle(key);
        for (const std::string& name : names) walk(at + "\\" + name);
    };
    walk(path);
    return lines;
}

std::vector<std::string> ImageWalk(const CSubTreeImage& image, const std::string& path) {
    std::vector<std::string> lines;
    std::function<void(std::size_t, const std::string&)> walk = [&](std::size_t index,
                                                                    const std::string& at) {
        const CSubTreeImage::Key& key = image.Keys()[index];
        // Ties the two ways into the image together: the path built up by following child indexes
        // must lead Find back to the same index.
        EXPECT_EQ(image.Find("ZQ_INI", at), static_cast<long>(index)) << at;
        std::string line = at + ":";
        for (const auto& [name, value] : key.properties)
            line += " " + name + "=" + VariableDataToString(value);
        lines.push_back(line);
        for (std::size_t child : key.children) walk(child, at + "\\" + image.Keys()[child].name);
    };
    if (!image.Keys().empty()) walk(0, path);
    return lines;
}

TEST_F(SubTreeImageTest, AnExportedKeyReadsBackKeyForKeyInTheStoresOrder) {
    // A key with several levels below it, a nested key and a key with neither properties nor
    // sub-keys. For the nested one the image must still answer to the full path from the main key.
    for (const char* path : {"avgreport", "avgreport\\RealO1", "avgreport\\Empty"}) {
        SCOPED_TRACE(path);
        const std::vector<std::uint8_t> bytes = Image(path);
        CSubTreeImage image;
        ASSERT_TRUE(image.Read(bytes.data(), bytes.size()));
        EXPECT_EQ(image.KeyPath(), std::string("ZQ_INI\\") + path);
        EXPECT_EQ(ImageWalk(image, path), StoreWalk(tree.File(), path));
    }
    const std::vector<std::uint8_t> bytes = Image("avgreport");
    CSubTreeImage image;
    ASSERT_TRUE(image.Read(bytes.data(), bytes.size()));
    EXPECT_EQ(image.Keys().size(), 8u);
    // Paths outside the exported key, or not in it, are not found.
    const struct {
        const char* mainKey;
        const char* path;
        long found;
    } finds[] = {
        {"ZQ_INI", "avgreport", 0},
        {"ZQ_INI", "analyreport\\RealO1", -1},
        {"ZQ_INI", "avgreport\\RealO3", -1},
        {"ZQ_INI", "avgreport\\RealO1\\", -1},
        {"ZQ_INI", "avgreport\\\\RealO1", -1},
        {"ZQ_INI", "avgreportx", -1},
        {"ZQ_INI", "", -1},
        {"Other", "avgreport", -1},
    };
    for (const auto& f : finds) EXPECT_EQ(image.Find(f.mainKey, f.path), f.found) << f.path;
    EXPECT_GT(image.Find("ZQ_INI", "avgreport\\RealO2\\Param1\\Deeper"), 0);
}

// The offsets used below: a head of 2068 bytes has its own size at 0, the format tag at 4, the key
// path in 2048 bytes from 12, the body length at 2060 and the checksum at 2064. The body follows.
// A record in it has a 20-byte head with its size at 0, flags at 4 and the property list's length
// at 8, then the name with its zero byte, then the property list.
TEST_F(SubTreeImageTest, ACutOrSpoiltImageIsRefusedWhole) {
    const std::vector<std::uint8_t> good = Image("avgreport");
    ASSERT_GT(good.size(), 2068u + 40u);
    // Lowest byte first: 2067, which is 0x0813, is written as 13 08 00 00.
    auto put32 = [](std::vector<std::uint8_t>& b, std::size_t at, std::uint32_t v) {
        for (int i = 0; i < 4; ++i) b[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
    };
    auto get32 = [](const std::vector<std::uint8_t>& b, std::size_t at) {
        std::uint32_t v = 0;
        for (int i = 0; i < 4; ++i) v |= std::uint32_t(b[at + i]) << (8 * i);
        return v;
    };
    // Spoils the body and then sets the checksum right, so that the body's own checks are met.
    auto resum = [&](std::vector<std::uint8_t>& b) {
        // The sum wraps at 32 bits. Whole words are added first, then the bytes left over one by
        // one: a body of 10 bytes gives two words and the single bytes at 8 and 9. The complement
        // of the sum is stored.
        std::uint32_t sum = 0;
        const std::size_t n = b.size() - 2068;
        for (std::size_t i = 0; i < n / 4; ++i) sum += get32(b, 2068 + 4 * i);
        for (std::size_t i = 0; i < n % 4; ++i) sum += b[2068 + 4 * (n / 4)];
        put32(b, 2064, ~sum);
        put32(b, 2060, static_cast<std::uint32_t>(n));
    };
    // The cases down to the missing key path leave the checksum as it was and spoil the head, the
    // length or a single bit. The later ones spoil a record and call resum, as otherwise the
    // checksum would refuse them before the record checks were reached.
    const struct {
        const char* what;
        std::function<void(std::vector<std::uint8_t>&)> spoil;
    } cases[] = {
        {"empty", [](auto& b) { b.clear(); }},
        {"head only", [](auto& b) { b.resize(2068); }},
        {"cut in the body", [](auto& b) { b.resize(b.size() - 30); }},
        {"one byte more", [](auto& b) { b.push_back(0); }},
        {"head size", [&](auto& b) { put32(b, 0, 2067); }},
        {"format tag", [&](auto& b) { put32(b, 4, 0x00080305); }},
        {"body length", [&](auto& b) { put32(b, 2060, get32(b, 2060) + 1); }},
        {"checksum", [](auto& b) { b[2068 + 30] ^= 1; }},
        {"key path without its end", [](auto& b) { std::memset(b.data() + 12, 'x', 2048); }},
        {"no key path", [](auto& b) { b[12] = 0; }},
        {"record head size",
         [&](auto& b) {
             put32(b, 2068, 21);
             resum(b);
         }},
        {"first key not the exported one",
         [&](auto& b) {
             // The lowest flag bit marks the exported key, which must be the first record.
             put32(b, 2068 + 4, get32(b, 2068 + 4) & ~1u);
             resum(b);
         }},
        {"property list longer than the body",
         [&](auto& b) {
             put32(b, 2068 + 8, 0x7fffffff);
             resum(b);
         }},
        {"property list length word",
         [&](auto& b) {
             // The name's length is measured to find where the property list starts: with a
             // nine-letter name that is 2068 + 20 + 9 + 1 = 2098. Raising the word there by 4
             // makes it disagree with the length in the record head, which stays as it was.
             const std::size_t name = std::strlen(reinterpret_cast<const char*>(&b[2068 + 20]));
             put32(b, 2068 + 20 + name + 1, get32(b, 2068 + 20 + name + 1) + 4);
             resum(b);
         }},
        {"no end record",
         [&](auto& b) {
             // The last 20 bytes are the end record, a bare head. Since resum also corrects the
             // body length, its absence is the one thing left to refuse.
             b.resize(b.size() - 20);
             resum(b);
         }},
        {"end record too soon",
         [&](auto& b) {
             const std::size_t name = std::strlen(reinterpret_cast<const char*>(&b[2068 + 20]));
             // The second record starts after the first one's head, name, zero byte and property
             // list. Flag 0x40 turns it into an end record with other records still behind it.
             const std::size_t next = 2068 + 20 + name + 1 + get32(b, 2068 + 8);
             put32(b, next + 4, 0x40);
             resum(b);
         }},
    };
    for (const auto& c : cases) {
        std::vector<std::uint8_t> bytes = good;
        c.spoil(bytes);
        CSubTreeImage image;
        // A spoilt read empties an image read before.
        ASSERT_TRUE(image.Read(good.data(), good.size()));
        EXPECT_FALSE(image.Read(bytes.data(), bytes.size())) << c.what;
        EXPECT_TRUE(image.Keys().empty()) << c.what;
        EXPECT_EQ(image.KeyPath(), "") << c.what;
        EXPECT_EQ(image.Find("ZQ_INI", "avgreport"), -1) << c.what;
    }
    CSubTreeImage image;
    EXPECT_FALSE(image.ReadFile(tree.Folder() + "/no-such-image"));
}

}  // namespace
