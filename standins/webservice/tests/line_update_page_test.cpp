// updateLine.dyn over the sample maps: the line ends of a moved device follow its new id in the
// IP lines, a map's sub-lines and its drawn lines; malformed ids change nothing.
#include "line_update_page.h"

#include <gtest/gtest.h>

#include "zqse_fixture.h"

namespace standins::web {
namespace {

class LineUpdatePageTest : public ZqseFixture {
protected:
    static std::string Ask(const std::map<std::string, std::string>& query) {
        PageContext context;
        return UpdateLine(query, context).body;
    }
    // A property of an NNM key named by its dotted id, or a plain path with `plain`.
    std::string Nnm(const std::string& key, const std::string& name, bool plain = false) {
        void* handle = reinterpret_cast<void*>(-1);
        std::string text = "<no key>";
        if (OpenKey(host_, "NNM", key, handle, plain ? 8 : 0x28) == 1) {
            vorn::VariableData value;
            text = GetKeyProperty(handle, name, value) == 1 ? ValueText(value) : "<none>";
        }
        CloseCTHandle(handle);
        return text;
    }
};

TEST_F(LineUpdatePageTest, TheMovedDevicesLineEndsTakeItsNewId) {
    EXPECT_EQ(Ask({{"desid", "1.SG.1.SD.7"}, {"idlist", "1.SD.4"}}), "ok");
    EXPECT_EQ(Nnm("line\\1", "srcid", true), "1.SG.1.SD.7");
    EXPECT_EQ(Nnm("line\\3", "srcid", true), "1.SG.1.SD.7");
    EXPECT_EQ(Nnm("Topo.1.subline.1", "srcid"), "1.SG.1.SD.7");
    EXPECT_EQ(Nnm("Topo.1.prop.line.1", "_srcid"), "1.SG.1.SD.7");
    // The other ends stay.
    EXPECT_EQ(Nnm("line\\1", "destid", true), "1.SD.1");
    EXPECT_EQ(Nnm("Topo.1.prop.line.1", "_desid"), "1.SD.1");
    // Several old ids at once.
    EXPECT_EQ(Ask({{"desid", "1.SD.9"}, {"idlist", "1.SD.1,1.SD.2"}}), "ok");
    EXPECT_EQ(Nnm("line\\1", "destid", true), "1.SD.9");
    EXPECT_EQ(Nnm("line\\3", "destid", true), "1.SD.9");
}

TEST_F(LineUpdatePageTest, MalformedIdsAreRefusedAndChangeNothing) {
    const std::map<std::string, std::string> cases[] = {
        {{"idlist", "1.SD.4"}},
        {{"desid", "1.SD.9"}},
        {{"desid", ""}, {"idlist", "1.SD.4"}},
        {{"desid", "../x"}, {"idlist", "1.SD.4"}},
        {{"desid", "1.SD.9"}, {"idlist", "1.SD.4,"}},
        {{"desid", "1.SD.9"}, {"idlist", "1.SD.4&destid=x"}},
        {{"desid", "1 SD 9"}, {"idlist", "1.SD.4"}},
        {{"desid", "1.SD.9"}, {"idlist", "1..SD"}},
    };
    for (const auto& query : cases) EXPECT_EQ(Ask(query), "error");
    EXPECT_EQ(Nnm("line\\1", "srcid", true), "1.SD.4");
}

TEST(LineIdListTest, CommasSeparateIdsAndOneBadIdRefusesTheList) {
    EXPECT_EQ(ParseLineIdList("1.SD.4"), (std::vector<std::string>{"1.SD.4"}));
    EXPECT_EQ(ParseLineIdList("1.SD.4,Topo.1"), (std::vector<std::string>{"1.SD.4", "Topo.1"}));
    for (const char* bad : {"", ",", "1.SD.4,", "a/b", "a\\b", "x..y", "1.SD.4,%"})
        EXPECT_TRUE(ParseLineIdList(bad).empty()) << bad;
}

}  // namespace
}  // namespace standins::web
