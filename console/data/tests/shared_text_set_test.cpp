#include "console/data/shared_text_set.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace {

using Set4 = SharedTextSet<4>;

static_assert(sizeof(Set4) == sizeof(void*), "a record holds its set as one pointer");

void ExpectTexts(const Set4& set, const std::vector<std::string>& texts) {
    for (std::size_t i = 0; i < texts.size(); ++i) EXPECT_EQ(set.Get(i).str(), texts[i]) << i;
}

TEST(SharedTextSetTest, ADefaultSetIsFourEmptyTextsSharedByAll) {
    Set4 a, b;
    ExpectTexts(a, {"", "", "", ""});
    EXPECT_EQ(a, b);
    Set4 assigned;
    assigned.Assign({SharedText(), SharedText(""), SharedText(nullptr), SharedText("")});
    EXPECT_EQ(assigned, a) << "an all-empty set pooled apart from the default one";
}

// Sets are told apart by every slot and its place; equal sets, however made, are one copy.
TEST(SharedTextSetTest, EqualSetsShareOneCopyAndDifferentOnesDoNot) {
    struct Case {
        const char* name;
        std::vector<std::string> left, right;
        bool same;
    } cases[] = {
        {"equal",
         {"Ping", "1", "[loss >= 100]", "[rtt > 200]"},
         {"Ping", "1", "[loss >= 100]", "[rtt > 200]"},
         true},
        {"last slot differs",
         {"Ping", "1", "[loss >= 100]", "[rtt > 200]"},
         {"Ping", "1", "[loss >= 100]", "[rtt > 300]"},
         false},
        {"two slots swapped", {"Ping", "1", "a", "b"}, {"Ping", "1", "b", "a"}, false},
        {"text moved to the next slot", {"x", "", "", ""}, {"", "x", "", ""}, false},
        {"empty against set", {"Ping", "", "", ""}, {"Ping", "0", "", ""}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Set4 left, right;
        left.Assign({SharedText(c.left[0]), SharedText(c.left[1]), SharedText(c.left[2]),
                     SharedText(c.left[3])});
        // The right side is built slot by slot from the default set.
        for (std::size_t i = 0; i < 4; ++i) right.Set(i, c.right[i]);
        ExpectTexts(left, c.left);
        ExpectTexts(right, c.right);
        EXPECT_EQ(left == right, c.same);
        EXPECT_EQ(&left.Get(0) == &right.Get(0), c.same);
    }
}

TEST(SharedTextSetTest, SettingOneHolderLeavesEveryOtherHolderAsItWas) {
    Set4 first;
    first.Assign({SharedText("Ping"), SharedText("1"), SharedText("[loss >= 100]"),
                  SharedText("[rtt > 200]")});
    Set4 second(first.All());
    Set4 copy = first;
    ASSERT_EQ(first, second);

    first.Set(3, SharedText("[rtt > 500]"));
    ExpectTexts(first, {"Ping", "1", "[loss >= 100]", "[rtt > 500]"});
    ExpectTexts(second, {"Ping", "1", "[loss >= 100]", "[rtt > 200]"});
    ExpectTexts(copy, {"Ping", "1", "[loss >= 100]", "[rtt > 200]"});
    EXPECT_EQ(second, copy);

    // Setting a slot to the text it holds keeps the set; setting it back finds the pooled one.
    const Set4 before = second;
    second.Set(1, SharedText("1"));
    EXPECT_EQ(second, before);
    first.Set(3, SharedText("[rtt > 200]"));
    EXPECT_EQ(first, second);
}

TEST(SharedTextSetTest, ThreadsPoolingOneSetAtOnceGetOneCopy) {
    std::atomic<bool> go{false};
    std::vector<const SharedText*> seen(8, nullptr);
    std::vector<std::thread> threads;
    for (std::size_t t = 0; t < seen.size(); ++t)
        threads.emplace_back([&, t] {
            while (!go.load()) std::this_thread::yield();
            Set4 set;
            for (std::size_t i = 0; i < 4; ++i) set.Set(i, "threaded-" + std::to_string(i));
            seen[t] = &set.Get(0);
        });
    go = true;
    for (auto& thread : threads) thread.join();
    for (const SharedText* set : seen) EXPECT_EQ(set, seen[0]);
}

}  // namespace
