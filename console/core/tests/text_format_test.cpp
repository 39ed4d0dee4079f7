// Texts of the text table filled with values, checked: only the conversions that fit the values
// given are filled; everything else stays as written.
#include "console/core/text_format.h"

#include <gtest/gtest.h>

#include <string>

namespace text_format_test {

TEST(TextFormatTest, FillsOnlyTheConversionsThatFitTheValuesGiven) {
    const struct {
        std::string pattern;
        std::string expected;
    } twoTexts[] = {
        {"Sound on %s: %s", "Sound on 10.0.0.2: siren.wav"},
        {"%s", "10.0.0.2"},                            // the second value is left out
        {"%s %s %s", "10.0.0.2 siren.wav %s"},         // no value left: kept
        {"%d apples at %s", "%d apples at 10.0.0.2"},  // an integer wanted, a text given
        {"%n%x%p %s", "%n%x%p 10.0.0.2"},              // never read as printf would
        {"100%% at %s", "100% at 10.0.0.2"},
        {"%-8s|%s", "%-8s|10.0.0.2"},
        {"trailing %", "trailing %"},
        {"", ""},
    };
    for (const auto& c : twoTexts)
        EXPECT_EQ(FormatText(c.pattern, {"10.0.0.2", "siren.wav"}), c.expected) << c.pattern;
    EXPECT_EQ(FormatText("%s has %d rules, %ld, %u, %i", {"G", std::int64_t{3}, std::int64_t{-4},
                                                          std::int64_t{5}, std::int64_t{6}}),
              "G has 3 rules, -4, 5, 6");
    EXPECT_EQ(FormatText("%s and %s", {}), "%s and %s");
}

}  // namespace text_format_test
