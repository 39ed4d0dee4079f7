#include "textpack/textpack.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/modules.h"
#include "platform/resources.h"
#include "platform/threads.h"
#include "textpack_ids.h"

namespace {

class TextpackTest : public ::testing::Test {
protected:
    void SetUp() override {
        saved = GetThreadLocale();
        module = LoadLibraryA("Textpack.dll");
        ASSERT_NE(module, nullptr) << tarvex::last_load_error();
        load = reinterpret_cast<LoadStirngFn>(GetProcAddress(module, "LoadStirng"));
        ASSERT_NE(load, nullptr);
    }
    void TearDown() override {
        SetThreadLocale(saved);
        if (module) FreeLibrary(module);
    }
    LCID saved = 0;
    HMODULE module = nullptr;
    LoadStirngFn load = nullptr;
};

TEST_F(TextpackTest, TextsFollowTheThreadLocale) {
    struct Case {
        LCID locale;
        unsigned id;
        const char* want;
    } cases[] = {
        {1033, IDS_SKIN_LIBRARY_MISSING,
         "The skin library Skinpack could not be loaded. Please reinstall the console."},
        {2052, IDS_SKIN_LIBRARY_MISSING,
         "\xe8\xb5\x84\xe6\xba\x90"
         "DLL\xe6\x96\x87\xe4\xbb\xb6\xe5\x8a\xa0\xe8\xbd\xbd\xe5\xa4\xb1"
         "\xe8\xb4\xa5\xef\xbc\x81\xe8\xaf\xb7\xe9\x87\x8d\xe6\x96\xb0\xe5\xae\x89\xe8\xa3\x85\xe7"
         "\xae\xa1\xe7\x90\x86\xe7\xab\xaf\xe3\x80\x82"},
        {1033, IDS_LINK_OPEN_FAILED, "The link could not be opened."},
        {2052, IDS_LINK_OPEN_FAILED,
         "\xe6\x97\xa0\xe6\xb3\x95\xe6\x89\x93\xe5\xbc\x80\xe9\x93\xbe"
         "\xe6\x8e\xa5\xe3\x80\x82"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.locale << " " << c.id);
        SetThreadLocale(c.locale);
        char buffer[256];
        int n = load(c.id, buffer, sizeof buffer);
        EXPECT_EQ(std::string(buffer, n), c.want);
        // The platform's string lookup finds the same text in the module.
        CString text;
        ASSERT_TRUE(tarvex::res::load_string(module, c.id, text));
        EXPECT_EQ(std::string(text.GetString()), c.want);
    }
}

TEST_F(TextpackTest, MissingTextsAndBadBuffersGiveNothing) {
    char buffer[8] = "x";
    EXPECT_EQ(load(4242, buffer, sizeof buffer), 0);
    EXPECT_STREQ(buffer, "");
    EXPECT_EQ(load(IDS_LINK_OPEN_FAILED, nullptr, 10), 0);
    EXPECT_EQ(load(IDS_LINK_OPEN_FAILED, buffer, 0), 0);
    SetThreadLocale(1033);
    EXPECT_EQ(load(IDS_LINK_OPEN_FAILED, buffer, sizeof buffer), 7);  // cut to the buffer
    EXPECT_STREQ(buffer, "The lin");
}

}  // namespace
