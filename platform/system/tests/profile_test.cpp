#include "platform/profile.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include <cstring>
#include <string>
#include <vector>

#include "platform/last_error.h"
#include "testing/temp_folder.h"

using tarvex_test::TempFolder;

namespace {

const char* kConfig =
    "; workstation settings\r\n"
    "[Client]\r\n"
    "writelog = 1\r\n"
    "Name=  \"  quoted value  \"  \r\n"
    "Single='x'\r\n"
    "Half=\"open\r\n"
    "Empty=\r\n"
    "Negative=-17\r\n"
    "Junk=12abc\r\n"
    "Text=abc\r\n"
    "\r\n"
    "[Servers]\r\n"
    "; a comment inside\r\n"
    "Main=127.0.0.1\r\n"
    "[client]\r\n"
    "writelog=9\r\n";

std::vector<std::string> split_list(const char* buffer, DWORD n) {
    std::vector<std::string> out;
    std::string cur;
    for (DWORD i = 0; i < n; ++i) {
        if (buffer[i] == '\0') {
            out.push_back(cur);
            cur.clear();
        } else {
            cur.push_back(buffer[i]);
        }
    }
    return out;
}

class ProfileTest : public ::testing::Test {
protected:
    void SetUp() override {
        tmp.Write("config.ini", kConfig);
        file = tmp.File("config.ini");
    }
    std::string get(const char* section, const char* key, const char* def, DWORD size = 256) {
        std::vector<char> buffer(size + 1, '#');
        DWORD n = GetPrivateProfileStringA(section, key, def, buffer.data(), size, file.c_str());
        return std::string(buffer.data(), n);
    }
    TempFolder tmp;
    std::string file;
};

TEST_F(ProfileTest, ValuesAreTrimmedUnquotedAndMatchedWithoutCase) {
    struct Case {
        const char* section;
        const char* key;
        const char* def;
        const char* expected;
    } cases[] = {
        {"Client", "writelog", "d", "1"},
        {"CLIENT", "WRITELOG", "d", "1"},  // first of two equal sections wins
        {"Client", "Name", "d", "  quoted value  "},
        {"Client", "Single", "d", "x"},
        {"Client", "Half", "d", "\"open"},
        {"Client", "Empty", "d", ""},
        {"Client", "Missing", "fallback", "fallback"},
        {"Client", "Missing", "trailing   ", "trailing"},
        {"Client", "Missing", nullptr, ""},
        {"Nowhere", "writelog", "d", "d"},
        {"Servers", "Main", "", "127.0.0.1"},
        {"Servers", "; a comment inside", "d", "d"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(get(c.section, c.key, c.def), c.expected) << c.section << "/" << c.key;
}

TEST_F(ProfileTest, MissingFileGivesDefaults) {
    std::string missing = tmp.File("none.ini");
    char buffer[32];
    EXPECT_EQ(GetPrivateProfileStringA("Client", "writelog", "dflt", buffer, sizeof buffer,
                                       missing.c_str()),
              4u);
    EXPECT_STREQ(buffer, "dflt");
    EXPECT_EQ(GetPrivateProfileIntA("Client", "writelog", 5, missing.c_str()), 5u);
}

TEST_F(ProfileTest, IntegersReadLikeTheSystem) {
    struct Case {
        const char* key;
        int def;
        UINT expected;
    } cases[] = {
        {"writelog", 0, 1}, {"Negative", 0, static_cast<UINT>(-17)},
        {"Junk", 0, 12},    {"Text", 7, 0},
        {"Empty", 7, 7},    {"Missing", 3, 3},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GetPrivateProfileIntA("Client", c.key, c.def, file.c_str()), c.expected) << c.key;
}

TEST_F(ProfileTest, ValueIsTruncatedToBufferLessOne) {
    EXPECT_EQ(get("Servers", "Main", "", 4), "127");
    char buffer[4];
    EXPECT_EQ(GetPrivateProfileStringA("Servers", "Main", "", buffer, 4, file.c_str()), 3u);
    EXPECT_STREQ(buffer, "127");
    EXPECT_EQ(GetPrivateProfileStringA("Servers", "Main", "", buffer, 0, file.c_str()), 0u);
    EXPECT_EQ(get("Client", "Missing", "longdefault", 5), "long");
}

TEST_F(ProfileTest, NameListsAreDoubleNulTerminatedAndCutToSizeLessTwo) {
    char buffer[256];
    DWORD n = GetPrivateProfileStringA(nullptr, nullptr, "", buffer, sizeof buffer, file.c_str());
    EXPECT_EQ(split_list(buffer, n), (std::vector<std::string>{"Client", "Servers", "client"}));
    EXPECT_EQ(buffer[n], '\0');
    n = GetPrivateProfileSectionNamesA(buffer, sizeof buffer, file.c_str());
    EXPECT_EQ(split_list(buffer, n).size(), 3u);

    n = GetPrivateProfileStringA("servers", nullptr, "", buffer, sizeof buffer, file.c_str());
    EXPECT_EQ(split_list(buffer, n), (std::vector<std::string>{"Main"}));

    // "Client\0Servers\0client\0" does not fit in 10: cut to 8 characters plus two NULs.
    char small[10];
    std::memset(small, '#', sizeof small);
    n = GetPrivateProfileStringA(nullptr, nullptr, "", small, sizeof small, file.c_str());
    EXPECT_EQ(n, 8u);
    EXPECT_EQ(std::string(small, 10), std::string("Client\0S\0\0", 10));

    n = GetPrivateProfileStringA("Nowhere", nullptr, "", buffer, sizeof buffer, file.c_str());
    EXPECT_EQ(n, 0u);
    EXPECT_EQ(buffer[0], '\0');
    EXPECT_EQ(buffer[1], '\0');

    n = GetPrivateProfileSectionA("Servers", buffer, sizeof buffer, file.c_str());
    EXPECT_EQ(split_list(buffer, n), (std::vector<std::string>{"Main=127.0.0.1"}));
}

TEST_F(ProfileTest, WritesKeepOtherLinesCommentsAndLineEndings) {
    ASSERT_TRUE(WritePrivateProfileStringA("client", "WRITELOG", "0", file.c_str()));
    ASSERT_TRUE(WritePrivateProfileStringA("Servers", "Backup", "10.0.0.2", file.c_str()));
    ASSERT_TRUE(WritePrivateProfileStringA("Window", "SvWnd", "1", file.c_str()));
    std::string expected = kConfig;
    expected.replace(expected.find("writelog = 1"), 12, "writelog=0");
    expected.replace(expected.find("Main=127.0.0.1\r\n") + 16, 0, "Backup=10.0.0.2\r\n");
    expected += "\r\n[Window]\r\nSvWnd=1\r\n";
    EXPECT_EQ(tmp.Read("config.ini"), expected);
    EXPECT_EQ(GetPrivateProfileIntA("Window", "SvWnd", 0, file.c_str()), 1u);
}

TEST_F(ProfileTest, NullValueDeletesKeyAndNullKeyDeletesSection) {
    ASSERT_TRUE(WritePrivateProfileStringA("Client", "Text", nullptr, file.c_str()));
    EXPECT_EQ(get("Client", "Text", "gone"), "gone");
    EXPECT_EQ(get("Client", "Negative", ""), "-17");
    ASSERT_TRUE(WritePrivateProfileStringA("Servers", nullptr, nullptr, file.c_str()));
    EXPECT_EQ(get("Servers", "Main", "gone"), "gone");
    std::string content = tmp.Read("config.ini");
    EXPECT_EQ(content.find("a comment inside"), std::string::npos);
    EXPECT_NE(content.find("; workstation settings"), std::string::npos);
    // Deleting what is not there succeeds and leaves the file alone.
    EXPECT_TRUE(WritePrivateProfileStringA("Nowhere", nullptr, nullptr, file.c_str()));
    EXPECT_TRUE(WritePrivateProfileStringA("Client", "Nothing", nullptr, file.c_str()));
    EXPECT_EQ(tmp.Read("config.ini"), content);
}

TEST_F(ProfileTest, NewFileIsCreatedButMissingFolderFails) {
    std::string fresh = tmp.Path() + "\\fresh.ini";  // product spelling
    ASSERT_TRUE(WritePrivateProfileStringA("Page", "Index", "3", fresh.c_str()));
    EXPECT_EQ(tmp.Read("fresh.ini"), "[Page]\nIndex=3\n");
    std::string orphan = tmp.Path() + "/none/x.ini";
    EXPECT_FALSE(WritePrivateProfileStringA("Page", "Index", "3", orphan.c_str()));
    EXPECT_EQ(GetLastError(), ERROR_PATH_NOT_FOUND);
}

TEST_F(ProfileTest, WritingThroughALinkKeepsTheLink) {
    std::string link = tmp.File("linked.ini");
    ASSERT_EQ(symlink(file.c_str(), link.c_str()), 0);
    ASSERT_TRUE(WritePrivateProfileStringA("Client", "writelog", "5", link.c_str()));
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(GetPrivateProfileIntA("Client", "writelog", 0, file.c_str()), 5u);
}

TEST_F(ProfileTest, TextThatWouldAddLinesIsRefused) {
    struct Case {
        const char* section;
        const char* key;
        const char* value;
    } cases[] = {
        {"Client", "k", "v\r\n[Evil]\r\nx=1"},
        {"Client", "k\nx", "v"},
        {"Client", "k=x", "v"},
        {"Client", "[k", "v"},
        {"Client", ";k", "v"},
        {"Cli]ent", "k", "v"},
        {"Cli\nent", "k", "v"},
        {nullptr, "k", "v"},
    };
    std::string before = tmp.Read("config.ini");
    for (const auto& c : cases) {
        SetLastError(0);
        EXPECT_FALSE(WritePrivateProfileStringA(c.section, c.key, c.value, file.c_str()));
        EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
    }
    EXPECT_EQ(tmp.Read("config.ini"), before);
}

}  // namespace
