#include "console/data/compact_text.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <utility>

namespace {

TEST(CompactTextTest, IsOnePointerAndReadsAsItsText) {
    static_assert(sizeof(CompactText) == sizeof(void*));
    CompactText text;
    EXPECT_TRUE(text.empty());
    EXPECT_EQ(text.size(), 0u);
    EXPECT_STREQ(text.c_str(), "");
    EXPECT_EQ(text.str(), std::string());

    // Every way of setting a text reads back the same, and an empty text is no text.
    const std::string id = "1.SG.2.SD.5.SubMonitor.Ping_2";
    struct Step {
        const char* name;
        void (*set)(CompactText&, const std::string&);
    } steps[] = {
        {"const char*", [](CompactText& t, const std::string& s) { t = s.c_str(); }},
        {"std::string", [](CompactText& t, const std::string& s) { t = s; }},
        {"moved std::string", [](CompactText& t, const std::string& s) { t = std::string(s); }},
        {"string_view", [](CompactText& t, const std::string& s) { t = std::string_view(s); }},
        {"Get()", [](CompactText& t, const std::string& s) { t.Get() = s; }},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.set(text, id);
        EXPECT_EQ(text, id);
        EXPECT_EQ(text.size(), id.size());
        EXPECT_STREQ(text.c_str(), id.c_str());
        const std::string& asString = text;
        EXPECT_EQ(&asString, &text.str());
        step.set(text, "");
        EXPECT_TRUE(text.empty());
        EXPECT_EQ(text, "");
    }
    std::ostringstream out;
    text = "1.SD.4";
    out << text;
    EXPECT_EQ(out.str(), "1.SD.4");
    EXPECT_FALSE(text == "1.SD.40");
    EXPECT_TRUE(std::string("1.SD.4") == text);
}

TEST(CompactTextTest, TakeMovesTheTextOutAndCopiesAreApart) {
    CompactText text("1.SD.4.SubMonitor.Cpu_1");
    CompactText copy(text);
    copy.Get() += "0";
    EXPECT_EQ(text, "1.SD.4.SubMonitor.Cpu_1") << "a copy shares its source's text";
    CompactText assigned;
    assigned = copy;
    EXPECT_EQ(assigned, copy);
    assigned = assigned;  // NOLINT: self-assignment keeps the text
    EXPECT_EQ(assigned, "1.SD.4.SubMonitor.Cpu_10");
    assigned = assigned.str();
    EXPECT_EQ(assigned, "1.SD.4.SubMonitor.Cpu_10");

    EXPECT_EQ(text.Take(), "1.SD.4.SubMonitor.Cpu_1");
    EXPECT_TRUE(text.empty());
    EXPECT_EQ(text.Take(), "");
    CompactText moved(std::move(copy));
    EXPECT_EQ(moved, "1.SD.4.SubMonitor.Cpu_10");
    EXPECT_TRUE(copy.empty());  // NOLINT: a moved-from holder is empty
    moved.clear();
    EXPECT_TRUE(moved.empty());
}

}  // namespace
