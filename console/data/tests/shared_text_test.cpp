/*
 * Checks that SharedText objects of equal text point to one pooled copy, whether they are made in
 * turn or by several threads at once. Sharing is judged by the address that data() returns, and
 * the text is compared separately, so a pool that handed out the wrong text would fail as well.
 * The last test carries the same check into CCommObj, where two objects given one GUID must share
 * it.
 */
#include "console/data/shared_text.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "console/data/comm_obj.h"

namespace {

TEST(SharedTextTest, EqualTextsShareOneCopy) {
    // Joined at run time, so this text starts in a buffer of its own and equal addresses below
    // cannot come from one shared literal.
    const std::string made = std::string("{6F9619FF-8B86-D011-B42D-") + "00C04FC964FF}";
    SharedText a(made);
    SharedText b("{6F9619FF-8B86-D011-B42D-00C04FC964FF}");
    SharedText c(std::string_view("{6F9619FF-8B86-D011-B42D-00C04FC964FE}"));
    EXPECT_EQ(a.data(), b.data()) << "two pooled copies of one text";
    EXPECT_NE(a.data(), c.data());
    EXPECT_EQ(a, b);
    EXPECT_FALSE(a == c);
    EXPECT_EQ(a.str(), made);
    EXPECT_EQ(std::string(a.c_str()), made);
    EXPECT_EQ(a.size(), made.size());
    const std::string& asString = b;
    EXPECT_EQ(asString, made);
    SharedText copy = a;
    copy = c;
    EXPECT_EQ(copy, c);
    EXPECT_EQ(a, made) << "assigning a copy changed the original";
}

TEST(SharedTextTest, EmptyNullAndDefaultAreTheEmptyText) {
    const SharedText texts[] = {SharedText(), SharedText(""), SharedText(nullptr),
                                SharedText(std::string())};
    for (const SharedText& text : texts) {
        EXPECT_TRUE(text.empty());
        EXPECT_EQ(text.size(), 0u);
        EXPECT_STREQ(text.c_str(), "");
        EXPECT_EQ(text, texts[0]);
    }
}

TEST(SharedTextTest, ThreadsPoolingOneTextAtOnceGetOneCopy) {
    std::atomic<bool> go{false};
    // Sized before the threads start. A thread writes its own slot and the slots are read after
    // the joins, so no lock is needed.
    std::vector<const char*> seen(8, nullptr);
    std::vector<std::thread> threads;
    for (std::size_t t = 0; t < seen.size(); ++t)
        threads.emplace_back([&, t] {
            while (!go.load()) std::this_thread::yield();
            seen[t] = SharedText("monitor-console.example.net:" + std::to_string(8121)).data();
        });
    go = true;
    for (auto& thread : threads) thread.join();
    for (const char* text : seen) EXPECT_EQ(text, seen[0]);
}

// Every object of a console holds the console's one client GUID text, not a copy of its own.
TEST(SharedTextTest, ObjectsOfOneConsoleShareItsGuid) {
    const std::string guid = "{0A1B2C3D-0000-4000-8000-00000000ABCD}";
    CCommObj first("127.0.0.1", 8121, guid);
    CCommObj second("127.0.0.1", 8121, std::string(guid));
    EXPECT_EQ(first.m_strClientGuid, guid);
    EXPECT_EQ(first.m_strClientGuid.data(), second.m_strClientGuid.data());
}

}  // namespace
