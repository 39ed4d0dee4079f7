#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "compare_context.h"
#include "linediff.h"

namespace {

struct Entry {
    std::string text;
    int kind;
    bool operator==(const Entry& o) const { return text == o.text && kind == o.kind; }
    friend void PrintTo(const Entry& e, std::ostream* os) {
        *os << "{" << ::testing::PrintToString(e.text) << ", " << e.kind << "}";
    }
};

std::vector<Entry> entries(const std::vector<LineEntry>& list) {
    std::vector<Entry> out;
    for (const auto& e : list) out.push_back({e.text, e.kind});
    return out;
}

LineLists compare(const std::string& a, const std::string& b) {
    LineLists lists;
    lists[0].push_back({"stale", 1});  // must be emptied
    CompareText(a.c_str(), static_cast<int32_t>(a.size()), b.c_str(),
                static_cast<int32_t>(b.size()), &lists);
    return lists;
}

std::string listing(const std::string& a, const std::string& b) {
    std::string out = "stale";
    GetCompareText(a.c_str(), static_cast<int32_t>(a.size()), b.c_str(),
                   static_cast<int32_t>(b.size()), &out);
    return out;
}

struct Case {
    const char* name;
    std::string first, second;
    std::vector<Entry> list0, list1;
    std::string listing;
};

TEST(LineDiffTest, ComparesSmallTexts) {
    const Case cases[] = {
        {"identical",
         "a\nb\n",
         "a\nb\n",
         {{"a\n", 0}, {"b\n", 0}, {"\n", 0}},
         {{"a\n", 0}, {"b\n", 0}, {"\n", 0}},
         ""},
        {"first empty",
         "",
         "x\ny\n",
         {{"\n", 0}},
         {{"x\n", 1}, {"y\n", 1}, {"\n", 0}},
         "  1 Add x\n  1 Add y\n"},
        {"changed middle line",
         "a\nb\nc\n",
         "a\nX\nc\n",
         {{"a\n", 0}, {"b\n", 1}, {"c\n\n", 0}},
         {{"a\n", 0}, {"X\n", 1}, {"c\n\n", 0}},
         "  2 Change b\n    To X\n"},
        {"deleted line",
         "a\nb\nc\n",
         "a\nc\n",
         {{"a\n", 0}, {"b\n", 1}, {"c\n\n", 0}},
         {{"a\n", 0}, {"c\n\n", 0}},
         "  2 Del b\n"},
        {"suffix overlaps prefix",
         "a\n",
         "a\na\n",
         {{"a\n", 0}, {"\n", 1}},
         {{"a\n", 0}, {"a\n\n", 1}},
         "  2 Change \n    To a\n\n"},
        // The first line differs and the rest is common: the differing first line stays a line of
        // its own instead of disappearing into the common tail.
        {"differing first line",
         "a\nz\n",
         "b\nz\n",
         {{"a\n", 1}, {"z\n\n", 0}},
         {{"b\n", 1}, {"z\n\n", 0}},
         "  1 Change a\n    To b\n"},
        // The second text is the tail of the first: the suffix scan stops at its start.
        {"second is tail of first",
         "xa\n",
         "a\n",
         {{"xa\n\n", 1}},
         {{"a\n\n", 1}},
         "  1 Change xa\n\n    To a\n\n"},
        {"first is tail of second",
         "z\n",
         "b\nz\n",
         {{"z\n\n", 0}},
         {{"b\n", 1}, {"z\n\n", 0}},
         "  1 Add b\n"},
        {"empty line differs",
         "a\n\nc\nd\n",
         "a\nb\nc\ne\n",
         {{"a\n", 0}, {"\n", 1}, {"c\n", 0}, {"d\n", 1}, {"\n", 0}},
         {{"a\n", 0}, {"b\n", 1}, {"c\n", 0}, {"e\n", 1}, {"\n", 0}},
         "  2 Change \n    To b\n  4 Change d\n    To e\n"},
        // The differing byte is the LF before an empty line, so the tail starts there and overlaps
        // the prefix: the rest of each text becomes one entry.
        {"suffix starts at an earlier line end",
         "a\n\nc\n",
         "a\nb\nc\n",
         {{"a\n", 0}, {"\nc\n\n", 1}},
         {{"a\n", 0}, {"b\nc\n\n", 1}},
         "  2 Change \nc\n\n    To b\nc\n\n"},
        {"crlf against lf",
         "a\r\nb\n",
         "a\nb\n",
         {{"a\r\n", 1}, {"b\n\n", 0}},
         {{"a\n", 1}, {"b\n\n", 0}},
         "  1 Change a\r\n    To a\n"},
        // A last line without LF equals the same line with one; the second text's empty last line
        // (after its final LF) is then an added line.
        {"last line without lf",
         "a\nb",
         "a\nb\n",
         {{"a\n", 0}, {"b\n", 0}},
         {{"a\n", 0}, {"b\n", 0}, {"\n", 1}},
         "  3 Add \n"},
    };
    for (const auto& c : cases) {
        LineLists lists = compare(c.first, c.second);
        EXPECT_EQ(entries(lists[0]), c.list0) << c.name;
        EXPECT_EQ(entries(lists[1]), c.list1) << c.name;
        EXPECT_EQ(listing(c.first, c.second), c.listing) << c.name;
    }
}

TEST(LineDiffTest, ListingNumbersAreRightAlignedThenWiden) {
    std::string a, b;
    for (int i = 1; i <= 1001; ++i) {
        a += "line " + std::to_string(i) + "\n";
        b += (i == 5 || i == 1001 ? "other " : "line ") + std::to_string(i) + "\n";
    }
    std::string out = listing(a, b);
    EXPECT_NE(out.find("  5 Change line 5\n    To other 5\n"), std::string::npos) << out;
    EXPECT_NE(out.find("1001 Change line 1001\n    To other 1001\n"), std::string::npos) << out;
}

TEST(LineDiffTest, LongListingLinesAreCut) {
    std::string a = "x\n" + std::string(5000, 'q') + "\n";
    std::string b = "y\n" + std::string(5000, 'q') + "\n";
    std::string out = listing(a, b);
    // "  1 Change x\n    To y\n": the long common tail is not part of a changed line.
    EXPECT_EQ(out, "  1 Change x\n    To y\n");
    std::string c = std::string(5000, 'r') + "\n";
    out = listing("", c);
    EXPECT_EQ(out.size(), 4096u);
    EXPECT_EQ(out.substr(0, 8), "  1 Add ");
}

TEST(LineDiffTest, RefusesTablesOverTheLimit) {
    std::string a, b;
    for (int i = 0; i < 100; ++i) {
        a += "a" + std::to_string(i) + "\n";
        b += "b" + std::to_string(i) + "\n";
    }
    ::setenv("TARVEX_LINEDIFF_MAX_CELLS", "5000", 1);
    LineLists lists = compare(a, b);
    EXPECT_TRUE(lists[0].empty());
    EXPECT_TRUE(lists[1].empty());
    EXPECT_EQ(listing(a, b), "Texts too large to compare\n");
    ::setenv("TARVEX_LINEDIFF_MAX_CELLS", "20000", 1);
    lists = compare(a, b);
    EXPECT_EQ(lists[0].size(), 101u);
    ::unsetenv("TARVEX_LINEDIFF_MAX_CELLS");
}

TEST(LineDiffTest, LongWalksKeepEveryLineInOrder) {
    // 3000 lines each, every third one common: a walk of several thousand steps mixing all three
    // directions.
    std::string a, b;
    for (int i = 0; i < 3000; ++i) {
        a += (i % 3 == 0 ? "same " + std::to_string(i) : "first " + std::to_string(i)) + "\n";
        b += (i % 3 == 0 ? "same " + std::to_string(i) : "second " + std::to_string(i)) + "\n";
    }
    LineLists lists = compare(a, b);
    // The common tail "\n" (after the last LF) closes both lists.
    ASSERT_EQ(lists[0].size(), 3001u);
    ASSERT_EQ(lists[1].size(), 3001u);
    std::string rebuilt_first, rebuilt_second;
    size_t common = 0;
    for (const auto& e : lists[0]) rebuilt_first += e.text, common += e.kind == 0;
    for (const auto& e : lists[1]) rebuilt_second += e.text;
    EXPECT_EQ(rebuilt_first, a + "\n");
    EXPECT_EQ(rebuilt_second, b + "\n");
    EXPECT_EQ(common, 1001u);
}

// Common lines of a result: line ends in the common entries of the first list, less the line end
// the last entry adds.
size_t common_lines(const LineLists& lists) {
    size_t count = 0;
    for (const auto& e : lists[0]) {
        if (e.kind == 0) count += std::count(e.text.begin(), e.text.end(), '\n');
    }
    if (!lists[0].empty() && lists[0].back().kind == 0) --count;
    return count;
}

size_t gnu_diff_unchanged(const std::string& a, const std::string& b) {
    namespace fs = std::filesystem;
    fs::path dir = fs::temp_directory_path() / ("linediff-oracle-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    std::ofstream(dir / "a", std::ios::binary) << a;
    std::ofstream(dir / "b", std::ios::binary) << b;
    std::string command =
        "diff --minimal '" + (dir / "a").string() + "' '" + (dir / "b").string() + "'";
    FILE* pipe = ::popen(command.c_str(), "r");
    size_t deleted = 0;
    char line[4096];
    while (pipe != nullptr && std::fgets(line, sizeof line, pipe) != nullptr) {
        if (line[0] == '<') ++deleted;
    }
    if (pipe != nullptr) ::pclose(pipe);
    fs::remove_all(dir);
    return static_cast<size_t>(std::count(a.begin(), a.end(), '\n')) - deleted;
}

// For LF-terminated texts without CR the trimming and line rules give a longest common
// subsequence of lines, so the count of common lines matches a minimal diff. (Texts with CR or a
// last line without LF are compared by the library's own line rules and are not generated here.)
TEST(LineDiffTest, CommonLinesMatchGnuDiffMinimal) {
    std::mt19937 rng(1234);
    const char* vocabulary[] = {"alpha", "beta", "gamma", "", "interface eth0", "  shutdown", "!"};
    for (int round = 0; round < 40; ++round) {
        auto make = [&](int lines) {
            std::string text;
            for (int i = 0; i < lines; ++i) {
                text += vocabulary[rng() % 7];
                text += '\n';
            }
            return text;
        };
        std::string a = make(static_cast<int>(rng() % 30));
        std::string b = (round % 3 == 0) ? a : make(static_cast<int>(rng() % 30));
        if (round % 3 == 0 && !b.empty()) b.insert(rng() % b.size() / 2 * 0, "inserted\n");
        LineLists lists = compare(a, b);
        EXPECT_EQ(common_lines(lists), gnu_diff_unchanged(a, b)) << "round " << round;
    }
}

// Runs one comparison with the given pairing, which must not be refused.
LineLists compare_with(const std::string& a, const std::string& b, linediff::PairingMethod method) {
    linediff::CompareContext context(a.c_str(), a.size(), b.c_str(), b.size());
    LineLists lists;
    EXPECT_EQ(context.Compare(&lists, uint64_t{1} << 40, method), linediff::CompareStatus::kOk);
    return lists;
}

// Random texts over a few distinct lines give many equally long common subsequences, so every tie
// rule of the table walk is exercised: which of several equal lines is paired, and whether a line
// of the first or of the second text is passed over first. The lines include the ones the line
// rules treat specially (CR before LF, NUL bytes, a last line without LF).
TEST(LineDiffTest, LinearPairingEqualsTheTableWalk) {
    using namespace std::string_literals;
    std::mt19937 rng(20240611);
    const std::vector<std::string> pool = {"a\n",         "b\n",     "c\n",     "\n",
                                           "a\r\n",       "x\0y\n"s, "x\0z\n"s, "interface eth0\n",
                                           " shutdown\n", "!\n"};
    struct Shape {
        int rounds;
        int max_lines;
        int alphabet;      // distinct lines drawn from the pool
        int edit_percent;  // 0: independent texts; else the second is the first with edits
    };
    const Shape shapes[] = {
        {400, 12, 2, 0}, {400, 30, 3, 0},  {200, 60, 4, 0}, {100, 60, 10, 0}, {200, 200, 3, 5},
        {40, 600, 4, 0}, {20, 1000, 3, 2}, {6, 2000, 2, 0}, {6, 2000, 5, 1},  {4, 2000, 10, 30},
    };
    auto draw = [&](int alphabet) { return pool[rng() % static_cast<unsigned>(alphabet)]; };
    for (const Shape& shape : shapes) {
        for (int round = 0; round < shape.rounds; ++round) {
            const int lines = static_cast<int>(rng() % static_cast<unsigned>(shape.max_lines + 1));
            std::vector<std::string> first;
            for (int n = 0; n < lines; ++n) first.push_back(draw(shape.alphabet));
            std::vector<std::string> second;
            if (shape.edit_percent == 0) {
                const int other =
                    static_cast<int>(rng() % static_cast<unsigned>(shape.max_lines + 1));
                for (int n = 0; n < other; ++n) second.push_back(draw(shape.alphabet));
            } else {
                for (const std::string& line : first) {
                    const unsigned roll = rng() % 100;
                    if (roll < static_cast<unsigned>(shape.edit_percent) / 3) continue;  // deleted
                    if (roll < static_cast<unsigned>(shape.edit_percent) * 2 / 3) {
                        second.push_back(draw(shape.alphabet));  // changed
                        continue;
                    }
                    if (roll < static_cast<unsigned>(shape.edit_percent))
                        second.push_back(draw(shape.alphabet));
                    second.push_back(line);
                }
            }
            std::string a, b;
            for (const auto& line : first) a += line;
            for (const auto& line : second) b += line;
            // Now and then the last line loses its LF, or gains a CR.
            if (!a.empty() && rng() % 4 == 0) a.pop_back();
            if (!b.empty() && rng() % 4 == 0) b.back() = '\r';
            const LineLists linear = compare_with(a, b, linediff::PairingMethod::kLinear);
            const LineLists table = compare_with(a, b, linediff::PairingMethod::kTable);
            ASSERT_EQ(entries(linear[0]), entries(table[0]))
                << "lines " << first.size() << "/" << second.size() << " alphabet "
                << shape.alphabet << " round " << round;
            ASSERT_EQ(entries(linear[1]), entries(table[1]))
                << "lines " << first.size() << "/" << second.size() << " alphabet "
                << shape.alphabet << " round " << round;
        }
    }
}

// Configurations of tens of thousands of lines with scattered edits are compared, not refused, at
// the default limit, which their table would exceed.
TEST(LineDiffTest, ComparesLongConfigurationsBeyondTheTableLimit) {
    const struct {
        int lines;
        int every;  // one line changed in each run of this many
    } cases[] = {{60000, 1000}, {40000, 97}};
    for (const auto& c : cases) {
        std::string a, b;
        size_t changed = 0;
        for (int n = 0; n < c.lines; ++n) {
            const std::string line =
                " ip address 10.0." + std::to_string(n % 256) + "." + std::to_string(n) + "\n";
            a += line;
            if (n % c.every == 7) {
                b += " description changed " + std::to_string(n) + "\n";
                ++changed;
            } else {
                b += line;
            }
        }
        LineLists lists = compare(a, b);
        ASSERT_FALSE(lists[0].empty()) << c.lines;
        size_t only_first = 0, only_second = 0;
        std::string rebuilt_first, rebuilt_second;
        for (const auto& e : lists[0]) only_first += e.kind, rebuilt_first += e.text;
        for (const auto& e : lists[1]) only_second += e.kind, rebuilt_second += e.text;
        EXPECT_EQ(only_first, changed);
        EXPECT_EQ(only_second, changed);
        EXPECT_EQ(rebuilt_first, a + "\n");
        EXPECT_EQ(rebuilt_second, b + "\n");
    }
}

}  // namespace
