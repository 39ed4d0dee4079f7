#include "console/core/program_arguments.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct SplitCase {
    std::vector<std::string> args;  // without the program name
    std::vector<std::string> login;
    std::vector<std::string> own;
};

TEST(ProgramArgumentsTest, SplitsOwnOptionsFromTheLoginCommandLine) {
    const SplitCase cases[] = {
        {{}, {}, {}},
        {{"-a", "127.0.0.1", "-u", "admin", "-sc", "pw"},
         {"-a", "127.0.0.1", "-u", "admin", "-sc", "pw"},
         {}},
        {{"--exit-after-load", "-a", "h"}, {"-a", "h"}, {"--exit-after-load"}},
        // A value that looks like an option of the program stays the login option's value.
        {{"-sc", "--secret", "--display=x11"}, {"-sc", "--secret"}, {"--display=x11"}},
        // "-sc" is the user name here, so "--x" is no option's value.
        {{"-u", "-sc", "--x"}, {"-u", "-sc"}, {"--x"}},
        {{"--", "-a", "h"}, {"-a", "h"}, {"--"}},
        // A word that is not an option takes no value: what follows it is judged on its own.
        {{"word", "--own"}, {"word"}, {"--own"}},
    };
    for (const SplitCase& c : cases) {
        std::vector<std::string> storage = c.args;
        storage.insert(storage.begin(), "TarvexEx");
        std::vector<char*> argv;
        for (std::string& s : storage) argv.push_back(s.data());
        ProgramArguments split = SplitProgramArguments(static_cast<int>(argv.size()), argv.data());
        EXPECT_EQ(split.loginTokens, c.login) << ::testing::PrintToString(c.args);
        EXPECT_EQ(split.ownOptions, c.own) << ::testing::PrintToString(c.args);
        ASSERT_EQ(split.loginIndexes.size(), split.loginTokens.size());
        for (std::size_t i = 0; i < split.loginTokens.size(); ++i)
            EXPECT_EQ(argv[static_cast<std::size_t>(split.loginIndexes[i])], split.loginTokens[i]);
    }
}

TEST(ProgramArgumentsTest, OwnOptionValuesAndJoinedLoginLine) {
    std::vector<std::string> storage = {
        "TarvexEx", "--exit-after-load", "--display=headless", "-a", "10.0.0.5", "-u", "oper"};
    std::vector<char*> argv;
    for (std::string& s : storage) argv.push_back(s.data());
    ProgramArguments split = SplitProgramArguments(static_cast<int>(argv.size()), argv.data());
    EXPECT_TRUE(split.HasOwnOption("--exit-after-load"));
    EXPECT_TRUE(split.HasOwnOption("--display"));
    EXPECT_FALSE(split.HasOwnOption("--exit"));
    EXPECT_EQ(split.OwnOptionValue("--display"), "headless");
    EXPECT_EQ(split.OwnOptionValue("--exit-after-load", "none"), "none");
    EXPECT_EQ(split.LoginCommandLine(), "-a 10.0.0.5 -u oper");
}

}  // namespace
