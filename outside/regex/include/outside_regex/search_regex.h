// A regular-expression search over a value's bytes, the one the log lists filter with.
#pragma once

#include <cstdint>
#include <string_view>

// Results of Search_Regex.
inline constexpr int kRegexMatch = 0;
inline constexpr int kRegexNoMatch = 1;
inline constexpr int kRegexBadPattern = -1;
inline constexpr int kRegexLimitReached = -2;
inline constexpr int kRegexFailed = -3;

// Searches `value` for `pattern` (Perl syntax, bytes of any code page, no UTF). `icase` nonzero
// ignores ASCII case. 0: a match somewhere in the value; 1: no match; negative: the pattern does
// not compile (-1), the match or depth limit was reached (-2), another failure (-3). Compiled
// patterns are kept per pattern text and case flag. Safe to call from any thread.
int Search_Regex(std::string_view value, std::string_view pattern, int icase);

// The work one search may do: the backtracking steps (match limit) and the nesting depth of the
// interpreter. Defaults 1,000,000 and 10,000; values below 1 keep the default.
struct RegexLimits {
    std::uint32_t match = 1000000;
    std::uint32_t depth = 10000;
};
void SetRegexLimits(RegexLimits limits);
RegexLimits GetRegexLimits();

// Drops every cached compiled pattern (tests, and a console that changes limits).
void ClearRegexCache();
