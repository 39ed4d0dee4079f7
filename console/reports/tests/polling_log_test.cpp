// The polling page's log by scripts of lines and counts.
#include "console/reports/definitions/polling_log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Replays each script on one log and compares the whole shown text after every step, so an
// expected text also holds what earlier steps left.
struct PollingLogStep {
    const char* line;  // null: a count
    int count;
    // Read only by count steps; line steps leave it empty.
    const char* format;
    const char* shown;
};

// A count has no line end of its own: after "a" and count 2, adding "done" gives "2 cellsdone",
// and count 3 then starts behind it instead of replacing the 2.
TEST(PollingLogTest, LinesTakeThePendingCountWithThem) {
    const struct {
        const char* name;
        std::vector<PollingLogStep> steps;
    } scripts[] = {
        {"lines only", {{"a", 0, "", "a\r\n"}, {"b", 0, "", "a\r\nb\r\n"}}},
        {"counts replace each other",
         {{"a", 0, "", "a\r\n"},
          {nullptr, 1, "%d cells", "a\r\n1 cells"},
          {nullptr, 2, "%d cells", "a\r\n2 cells"},
          {"done", 0, "", "a\r\n2 cellsdone\r\n"},
          {nullptr, 3, "%d cells", "a\r\n2 cellsdone\r\n3 cells"}}},
        // A translation's stray conversions stay text; a missing one shows the text alone.
        {"hostile formats", {{nullptr, 4, "%s %n %d", "%s %n 4"}, {nullptr, 5, "cells", "cells"}}},
    };
    for (const auto& script : scripts) {
        PollingLog log;
        for (const PollingLogStep& step : script.steps) {
            if (step.line != nullptr)
                log.AddLine(step.line);
            else
                log.SetProgress(step.count, step.format);
            EXPECT_EQ(log.Shown(), step.shown) << script.name;
        }
    }
}

TEST(PollingLogTest, ClearReadiesANewExport) {
    PollingLog log;
    log.AddLine("old");
    log.SetProgress(7, "%d");
    EXPECT_EQ(log.Count(), 7);
    log.Clear();
    EXPECT_EQ(log.Shown(), "");
    // The cleared count reads -1, so it differs from a real count of 0.
    EXPECT_EQ(log.Count(), -1);
    log.AddLine("new");
    // Had the count 7 survived Clear, this line would read "7new".
    EXPECT_EQ(log.Shown(), "new\r\n");
}

}  // namespace
