// The locale of the user's environment: names as the variables hold them, and the order in which
// the variables are read.
#include "platform/environment_locale.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "platform/threads.h"

namespace {

TEST(EnvironmentLocaleTest, NamesGiveChineseEnglishOrNothing) {
    struct Case {
        const char* name;
        LCID want;
    } cases[] = {
        {"zh_CN.UTF-8", LOCALE_CHINESE_PRC},
        {"zh_TW.Big5", LOCALE_CHINESE_PRC},
        {"zh", LOCALE_CHINESE_PRC},
        {"zh@pinyin", LOCALE_CHINESE_PRC},
        {"en_US.UTF-8", LOCALE_ENGLISH_US},
        {"en_GB", LOCALE_ENGLISH_US},
        {"de_DE.UTF-8", LOCALE_ENGLISH_US},
        {"zhx_YZ", LOCALE_ENGLISH_US},  // another language that only starts alike
        {"C", 0},
        {"C.UTF-8", 0},
        {"POSIX", 0},
        {"", 0},
        {"_CN", 0},
    };
    for (const Case& c : cases) EXPECT_EQ(tarvex::locale_from_name(c.name), c.want) << c.name;
}

// Sets the three variables for the test and puts back what was there.
class LocaleVariables {
public:
    LocaleVariables() {
        for (int i = 0; i < 3; ++i)
            if (const char* v = std::getenv(kNames[i])) saved_[i] = v;
    }
    ~LocaleVariables() {
        for (int i = 0; i < 3; ++i) Set(i, saved_[i] ? saved_[i]->c_str() : nullptr);
    }
    static void Set(int i, const char* value) {
        if (value == nullptr)
            ::unsetenv(kNames[i]);
        else
            ::setenv(kNames[i], value, 1);
    }
    static constexpr const char* kNames[3] = {"LC_ALL", "LC_MESSAGES", "LANG"};

private:
    std::optional<std::string> saved_[3];
};

TEST(EnvironmentLocaleTest, TheFirstSetVariableOfLcAllLcMessagesLangDecides) {
    LocaleVariables keep;
    struct Case {
        const char* lcAll;
        const char* lcMessages;
        const char* lang;
        LCID want;
    } cases[] = {
        {nullptr, nullptr, nullptr, 0},
        {nullptr, nullptr, "zh_CN.UTF-8", LOCALE_CHINESE_PRC},
        {nullptr, nullptr, "en_US.UTF-8", LOCALE_ENGLISH_US},
        {nullptr, "en_US.UTF-8", "zh_CN.UTF-8", LOCALE_ENGLISH_US},
        {"zh_CN.UTF-8", "en_US.UTF-8", "en_US.UTF-8", LOCALE_CHINESE_PRC},
        // An empty variable counts as unset; "C" is a name, and names no language.
        {"", "", "zh_CN", LOCALE_CHINESE_PRC},
        {"C", nullptr, "zh_CN", 0},
    };
    for (const Case& c : cases) {
        LocaleVariables::Set(0, c.lcAll);
        LocaleVariables::Set(1, c.lcMessages);
        LocaleVariables::Set(2, c.lang);
        EXPECT_EQ(tarvex::environment_locale(), c.want)
            << (c.lcAll ? c.lcAll : "-") << " / " << (c.lcMessages ? c.lcMessages : "-") << " / "
            << (c.lang ? c.lang : "-");
    }
}

}  // namespace
