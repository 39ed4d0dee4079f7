#include "parameter_block.h"

#include <gtest/gtest.h>

#include <string>

#include "cipherpad.h"

namespace {

using taskpack::ParseParameterBlock;

std::string pairs(std::initializer_list<std::string> items) {
    std::string block;
    for (const auto& item : items) {
        block += item;
        block.push_back('\0');
    }
    return block;
}

TEST(ParameterBlockTest, ParsesPairs) {
    struct Case {
        const char* name;
        std::string block;
        ParameterMap expected;
    };
    const Case cases[] = {
        {"host and port",
         pairs({"host=10.0.0.1", "port=161", ""}),
         {{"host", "10.0.0.1"}, {"port", "161"}}},
        {"second pair of a name wins", pairs({"a=1", "a=2", ""}), {{"a", "2"}}},
        {"only the first equals sign separates",
         pairs({"query=x=1 and y=2", ""}),
         {{"query", "x=1 and y=2"}}},
        {"pair without equals continues the previous name",
         pairs({"sql=select", "from t", ""}),
         {{"sql", "from t"}}},
        {"first byte always belongs to the name", pairs({"=x=y", ""}), {{"=x", "y"}}},
        {"block ends without empty pair",
         std::string("a=1") + '\0' + "b=2",
         {{"a", "1"}, {"b", "2"}}},
        {"last pair without its nul", std::string("a=1") + '\0' + "b=2", {{"a", "1"}, {"b", "2"}}},
        {"empty pair ends the block", pairs({"a=1", "", "b=2"}), {{"a", "1"}}},
    };
    for (const auto& c : cases) {
        ParameterMap map;
        ASSERT_TRUE(ParseParameterBlock(c.block.data(), c.block.size(), &map)) << c.name;
        EXPECT_EQ(map, c.expected) << c.name;
    }
}

TEST(ParameterBlockTest, DecryptsProtectedValues) {
    char form[4096];
    ASSERT_TRUE(Cipherpad1("p@ss=word", form));
    std::string block = pairs({"user=admin", std::string("_#PW#_password=") + form, ""});
    ParameterMap map;
    ASSERT_TRUE(ParseParameterBlock(block.data(), block.size(), &map));
    EXPECT_EQ(map.at("password"), "p@ss=word");
    EXPECT_EQ(map.at("user"), "admin");

    // A text Cipherpad refuses fails the parse.
    std::string bad = pairs({"_#PW#_password=not-a-text-form", ""});
    ParameterMap ignored;
    EXPECT_FALSE(ParseParameterBlock(bad.data(), bad.size(), &ignored));
}

TEST(ParameterBlockTest, MissingCipherpadFailsOnlyProtectedBlocks) {
    taskpack::SetCipherpadModuleName("NoSuchCipherpad.dll");
    std::string plain = pairs({"host=h", ""});
    ParameterMap map;
    EXPECT_TRUE(ParseParameterBlock(plain.data(), plain.size(), &map));
    std::string guarded = pairs({"_#PW#_password=AAAA", ""});
    EXPECT_FALSE(ParseParameterBlock(guarded.data(), guarded.size(), &map));
    // A module name is never a path.
    taskpack::SetCipherpadModuleName("../lib/Cipherpad.dll");
    EXPECT_FALSE(ParseParameterBlock(guarded.data(), guarded.size(), &map));
    taskpack::SetCipherpadModuleName("Cipherpad.dll");
}

}  // namespace
