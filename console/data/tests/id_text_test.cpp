/*
 * Checks a text holder whose copies share one stored text, which must live until its last holder
 * is gone. The tests follow that text by address through copies, moves and reassignment, then
 * compare holders made from different string types, including empty and null ones. They also look
 * up plain texts in a table keyed by holders, and finally make and drop holders on eight threads
 * at once. Several lifetime faults would show only under AddressSanitizer, so a pass without it
 * proves less.
 */
#include "console/data/id_text.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <thread>
#include <unordered_map>
#include <utility>
#include <vector>

namespace {

const char kMonitorId[] = "1.SG.12.SD.345.SubMonitor.Ping_1";

TEST(IdTextTest, CopiesShareOneTextThatOutlivesEveryOtherHolder) {
    // Declared outside the block, so the view and one holder outlast the two holders made inside
    // it.
    std::string_view view;
    IdText kept;
    {
        IdText made{std::string(kMonitorId)};
        IdText copy = made;
        EXPECT_TRUE(copy.SharesCopyWith(made));
        EXPECT_EQ(copy.c_str(), made.c_str()) << "a copy made a text of its own";
        view = copy.view();
        kept = copy;
        made = "1.SD.2";  // a rename: the other holders keep the old text
        EXPECT_EQ(copy, kMonitorId);
        EXPECT_EQ(made, "1.SD.2");
        EXPECT_FALSE(made.SharesCopyWith(copy));
    }
    // The two first holders are gone; the view is still the last holder's text (ASan checks).
    EXPECT_EQ(view, kMonitorId);
    // Comparing addresses, not characters, proves that this is still the first text and not an
    // equal copy.
    EXPECT_EQ(kept.view().data(), view.data());
    IdText moved = std::move(kept);
    EXPECT_TRUE(kept.empty());
    EXPECT_EQ(moved.view().data(), view.data()) << "a move copied the text";
    moved = moved;  // self-assignment keeps the text
    EXPECT_EQ(moved, kMonitorId);
}

TEST(IdTextTest, ReadsAsItsTextFromEverySource) {
    const std::string text = kMonitorId;
    const IdText ids[] = {IdText(text), IdText(kMonitorId), IdText(std::string_view(text)),
                          IdText(CString(kMonitorId))};
    for (const IdText& id : ids) {
        EXPECT_EQ(id, text);
        EXPECT_EQ(id, kMonitorId);
        EXPECT_EQ(id, CString(kMonitorId));
        // Each element was built on its own, so this equality cannot rest on a shared address.
        EXPECT_EQ(id, ids[0]) << "equal texts in two copies compare equal";
        EXPECT_STREQ(id.GetString(), kMonitorId);
        EXPECT_EQ(id.str(), text);
        EXPECT_EQ(id.ToCString(), CString(kMonitorId));
        EXPECT_EQ(id.size(), text.size());
        EXPECT_EQ(id.GetLength(), static_cast<int>(text.size()));
        EXPECT_FALSE(id.IsEmpty());
    }
    std::ostringstream printed;
    printed << ids[1];
    EXPECT_EQ(printed.str(), text);
    // A text sorts before any longer text that begins with it.
    EXPECT_TRUE(IdText("1") < IdText("1.SD.1"));
    EXPECT_FALSE(IdText("1.SD.1") == IdText("1.SD.2"));
}

TEST(IdTextTest, EmptyNullAndDefaultAreTheEmptyText) {
    // The null pointer needs the cast to pick the const char* constructor; it must give the empty
    // text, not a crash.
    const IdText ids[] = {IdText(), IdText(""), IdText(static_cast<const char*>(nullptr)),
                          IdText(std::string()), IdText(CString())};
    for (const IdText& id : ids) {
        EXPECT_TRUE(id.empty());
        EXPECT_TRUE(id.IsEmpty());
        EXPECT_EQ(id.size(), 0u);
        EXPECT_STREQ(id.c_str(), "");
        EXPECT_EQ(id, "");
        EXPECT_EQ(id, IdText());
    }
    // A text with a NUL inside keeps its length.
    const IdText zero(std::string_view("a\0b", 3));
    // The length comes from the view, and comparison uses all of it: "a", NUL, "b" differs from
    // "a" even though a C string would end after the first letter.
    EXPECT_EQ(zero.size(), 3u);
    EXPECT_FALSE(zero == "a");
}

TEST(IdTextTest, TablesKeyedByIdTextFindPlainTexts) {
    std::unordered_map<IdText, int, IdTextHash, IdTextEqual> table;
    table.emplace(IdText("1.SD.1"), 1);
    table.emplace(IdText(kMonitorId), 2);
    const std::string key = kMonitorId;
    // The lookup passes a string_view, so no IdText is built for it. This works only while
    // IdTextHash gives a holder and a plain view of the same text the same hash, as checked at the
    // end.
    auto it = table.find(std::string_view(key));
    ASSERT_NE(it, table.end());
    EXPECT_EQ(it->second, 2);
    EXPECT_EQ(table.find(std::string_view("1.SD.1"))->second, 1);
    EXPECT_EQ(table.find(std::string_view("1.SD")), table.end());
    EXPECT_EQ(IdTextHash{}(IdText(kMonitorId)), IdTextHash{}(std::string_view(key)));
}

// Holders of one text made and dropped on many threads at once: the count loses no holder, so
// the text is freed exactly once, after the last (ASan reports a use after free or a leak).
TEST(IdTextTest, HoldersOnManyThreadsFreeTheTextOnce) {
    constexpr int kThreads = 8;
    constexpr int kRounds = 20000;
    // The vector copies one holder eight times, so all threads start from the same text.
    std::vector<IdText> firsts(kThreads, IdText(kMonitorId));
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&firsts, t] {
            // Each thread touches only its own element; what the threads share is the text and its
            // holder count.
            IdText mine = std::move(firsts[t]);
            std::vector<IdText> held;
            for (int i = 0; i < kRounds; ++i) {
                held.push_back(mine);
                // Dropping the oldest beyond 16 keeps holders being destroyed while other threads
                // copy.
                if (held.size() > 16) held.erase(held.begin());
                if (i % 1000 == 0) {
                    // Going through a second holder lets the thread reassign its own one while
                    // copies of the text are still held.
                    IdText other = held.front();
                    mine = other;
                }
            }
            EXPECT_EQ(mine, kMonitorId);
        });
    for (std::thread& thread : threads) thread.join();
    for (const IdText& moved : firsts) EXPECT_TRUE(moved.empty());
}

}  // namespace
