// Property sets parsed from connection texts: pieces, trimming, refusals that change nothing.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "gis/properties.h"

namespace {

TEST(GisPropertiesTest, ParsesPiecesOrRefusesWithoutChange) {
    struct Case {
        const char* text;
        bool ok;
        std::vector<std::pair<const char*, const char*>> want;
    };
    // A piece splits at its first '=', so "Password=p=q" gives the value "p=q". Names are trimmed
    // but values keep their blanks, blank pieces are skipped, and a missing '=' or an empty name
    // refuses the text.
    const Case cases[] = {
        {"Server=db1;User=ops;Password=p=q",
         true,
         {{"Server", "db1"}, {"User", "ops"}, {"Password", "p=q"}}},
        {" Name = v ;;Other=", true, {{"Name", " v "}, {"Other", ""}}},
        {"a=1;a=2", true, {{"a", "2"}}},
        {"", true, {}},
        {";;  ;", true, {}},
        {"novalue", false, {}},
        {"a=1;bad", false, {}},
        {"=v", false, {}},
        {" =v;a=1", false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        gis::Properties p;
        EXPECT_EQ(p.Parse(c.text, ";"), c.ok);
        // With the count equal, the lookups below also prove that nothing extra was stored;
        // "a=1;a=2" counts once.
        EXPECT_EQ(p.Count(), c.want.size());
        for (const auto& [name, value] : c.want) {
            EXPECT_TRUE(p.Has(name)) << name;
            EXPECT_EQ(p.Get(name), value) << name;
        }
        if (!c.ok) {
            // In "a=1;bad" the good piece comes first, so it must not be stored before the whole
            // text is accepted.
            EXPECT_FALSE(p.Has("a"));
        }
    }
}

TEST(GisPropertiesTest, LaterParsesAndSetsReplaceAndRefusalsKeepEarlierValues) {
    gis::Properties p;
    ASSERT_TRUE(p.Parse("Server=db1|User=ops", "|"));
    EXPECT_FALSE(p.Parse("Server=db2|oops", "|"));
    EXPECT_EQ(p.Get("Server"), "db1");
    EXPECT_FALSE(p.Parse("Server=db2", ""));
    EXPECT_TRUE(p.Set("DriverName", "Oracle"));
    EXPECT_FALSE(p.Set("", "x"));
    ASSERT_TRUE(p.Parse("Server=db3", "|"));
    EXPECT_EQ(p.Get("Server"), "db3");
    EXPECT_EQ(p.Get("DriverName"), "Oracle");
    EXPECT_EQ(p.Get("server"), "");  // names are case-sensitive
    // Server, User and DriverName: a successful parse adds to the set or replaces values, and does
    // not clear it.
    EXPECT_EQ(p.Count(), 3u);
}

}  // namespace
