/*
 * Checks Search_Regex's answers for matches, misses, bad patterns and exhausted limits, and that
 * its caching never changes an answer. Compiled patterns and limits are shared by the whole
 * process, so tests that depend on a fresh cache call ClearRegexCache first, and the one that
 * changes the limits sets them back. The last two tests use more patterns than the cache holds,
 * the final one from four threads at once.
 */
#include "outside_regex/search_regex.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace {

// One search and the kRegex code it must return. The value is a C string, so a value with a NUL
// inside needs a test of its own.
struct RegexCase {
    const char* value;
    const char* pattern;
    int icase;
    int expected;
};

TEST(SearchRegex, MatchesAnywhereByTheCaseFlag) {
    const RegexCase cases[] = {
        {"link down on port 3", "down", 0, kRegexMatch},
        {"link down on port 3", "DOWN", 0, kRegexNoMatch},
        {"link down on port 3", "DOWN", 1, kRegexMatch},
        {"link down on port 3", "^down", 0, kRegexNoMatch},
        {"link down on port 3", "port \\d$", 0, kRegexMatch},
        {"10.0.0.15", "^10\\.0\\.0\\.1$", 0, kRegexNoMatch},
        {"10.0.0.1", "^10\\.0\\.0\\.1$", 0, kRegexMatch},
        {"", "", 0, kRegexMatch},
        {"", "x", 0, kRegexNoMatch},
        {"anything", "", 1, kRegexMatch},
        // GBK bytes: no UTF check, a pattern of the same bytes matches.
        {"\xb8\xe6\xbe\xaf: cpu", "\xb8\xe6\xbe\xaf", 0, kRegexMatch},
        {"\xff\xfe\x80", "\\xfe", 0, kRegexMatch},
        {"\xff\xfe\x80", ".\\x80$", 1, kRegexMatch},
    };
    for (const RegexCase& c : cases) {
        EXPECT_EQ(Search_Regex(c.value, c.pattern, c.icase), c.expected)
            << "value '" << c.value << "' pattern '" << c.pattern << "' icase " << c.icase;
    }
}

TEST(SearchRegex, ValueWithEmbeddedNulIsSearchedWhole) {
    // The length 5 is needed: built from the literal alone, the string would end at the NUL as
    // "ab" and "cd$" could not match.
    std::string value("ab\0cd", 5);
    EXPECT_EQ(Search_Regex(value, "cd$", 0), kRegexMatch);
}

TEST(SearchRegex, BadPatternsAnswerNegativeAndStayCached) {
    for (const char* pattern : {"([", "(", "a{2,1}", "\\", "[z-a]", "(?<n"}) {
        // The case flag is part of the cache key, so each pattern is compiled, and its failure
        // stored as a null entry, once per flag.
        EXPECT_EQ(Search_Regex("([", pattern, 0), kRegexBadPattern) << pattern;
        EXPECT_EQ(Search_Regex("([", pattern, 1), kRegexBadPattern) << pattern;
    }
}

TEST(SearchRegex, BacktrackingOverALargeValueEndsAtTheLimit) {
    ClearRegexCache();
    std::string value(100 * 1024, 'a');
    // No literal the value lacks, so the search has to backtrack.
    EXPECT_EQ(Search_Regex(value, "(\\w+)+\\d", 0), kRegexLimitReached);
    // A run of 'a' can be split into "a" and "aa" in exponentially many ways, and since no digit
    // follows, each split fails.
    EXPECT_EQ(Search_Regex(value, "(a|aa)+\\d", 1), kRegexLimitReached);
    // The same value still answers plain searches.
    EXPECT_EQ(Search_Regex(value, "a{5}$", 0), kRegexMatch);
}

TEST(SearchRegex, LimitsAreSettingsWithDefaultsForZero) {
    RegexLimits before = GetRegexLimits();
    EXPECT_EQ(before.match, 1000000u);
    EXPECT_EQ(before.depth, 10000u);
    // Twelve letters split into groups in 2048 ways, few enough to exhaust under the default
    // limits, so the same search can first end as a plain miss.
    std::string value(12, 'a');
    EXPECT_EQ(Search_Regex(value, "(\\w+)+\\d", 0), kRegexNoMatch);
    // No cache clearing is needed, as the limits are set anew for each search and are not part of
    // the compiled pattern.
    SetRegexLimits({50, 10});
    EXPECT_EQ(GetRegexLimits().match, 50u);
    EXPECT_EQ(Search_Regex(value, "(\\w+)+\\d", 0), kRegexLimitReached);
    // Zeros bring back the defaults, which also undoes the change for tests that run later in this
    // process.
    SetRegexLimits({0, 0});
    EXPECT_EQ(GetRegexLimits().match, before.match);
    EXPECT_EQ(GetRegexLimits().depth, before.depth);
    EXPECT_EQ(Search_Regex(value, "(\\w+)+\\d", 0), kRegexNoMatch);
}

TEST(SearchRegex, CacheEvictionKeepsAnswersRight) {
    ClearRegexCache();
    // With room for 64 patterns, the emptied cache fills up and is emptied again at i = 64, 128
    // and 192.
    for (int i = 0; i < 200; ++i) {
        std::string pattern = "^v" + std::to_string(i) + "$";
        ASSERT_EQ(Search_Regex("v" + std::to_string(i), pattern, 0), kRegexMatch) << i;
        // This search repeats the pattern just used, so it is answered from the thread's own copy
        // without a look into the shared map.
        ASSERT_EQ(Search_Regex("v" + std::to_string(i + 1), pattern, 0), kRegexNoMatch) << i;
    }
}

TEST(SearchRegex, ConcurrentSearchesShareTheCache) {
    ClearRegexCache();
    std::vector<std::thread> threads;
    // Each thread counts in its own element, so no lock is needed; the counts are read only after
    // the joins.
    std::vector<int> wrong(4, 0);
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([t, &wrong] {
            for (int i = 0; i < 500; ++i) {
                // 80 patterns with two case flags make 160 keys, so the cache is emptied while
                // other threads may still be matching with a pattern dropped from it.
                std::string pattern = "p" + std::to_string(i % 80) + "[0-9]";
                std::string hit = "xp" + std::to_string(i % 80) + "7";
                if (Search_Regex(hit, pattern, t % 2) != kRegexMatch) ++wrong[t];
                if (Search_Regex("nothing", pattern, t % 2) != kRegexNoMatch) ++wrong[t];
            }
        });
    }
    for (std::thread& thread : threads) thread.join();
    for (int t = 0; t < 4; ++t) EXPECT_EQ(wrong[t], 0) << "thread " << t;
}

}  // namespace
