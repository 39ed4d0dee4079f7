// The configuration-file tree worked out from the store's list: stamps, day folders across
// month, year and leap-day ends, the top-level rule, and the items of whole lists (day folders
// made once, versions under the file they extend, kinds the tree does not know).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/netconfig/net_config_file_plan.h"
#include "console/netconfig/net_config_stamp.h"
#include "foundation/values/time_face.h"

namespace {

TEST(NetConfigStampTest, TimesStampsAndKeysConvert) {
    EXPECT_EQ(StampOfServerTime("2026-12-31 08-05-09"), "20261231080509");
    EXPECT_EQ(StampOfServerTime(""), "");
    EXPECT_EQ(ServerTimeText(vorn::TimeFace(2026, 3, 1, 7, 4, 0)), "2026-03-01 07-04-00");
    EXPECT_EQ(StampText(vorn::TimeFace(2026, 3, 1, 7, 4, 0)), "20260301070400");
    EXPECT_EQ(DownloadItemText("20261231080509"), "2026-12-31 08:05:09");
    EXPECT_EQ(DownloadItemText("2026123"), "2026-12-3 ::");
    EXPECT_EQ(DownloadItemText(""), "-- ::");
    EXPECT_EQ(FileRootKey("1.SD.4"), "1.SD.4.NetProperty");

    struct Case {
        const char* key;
        bool topLevel;
        const char* parent;
    };
    const Case cases[] = {
        {"1.SD.4.NetProperty.2", true, "1.SD.4.NetProperty"},
        {"1.SD.4.NetProperty.12", true, "1.SD.4.NetProperty"},
        {"1.SD.4.NetProperty.2.1", false, "1.SD.4.NetProperty.2"},
        {"1.SD.4.NetProperty.2.1.3", false, "1.SD.4.NetProperty.2.1"},
        {"nodot", false, ""},
        {".3", false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(IsTopLevelFileKey(c.key), c.topLevel);
        EXPECT_EQ(ParentFileKey(c.key), c.parent);
    }
}

TEST(NetConfigStampTest, DayFoldersFollowTheCalendar) {
    struct Case {
        CalendarDate today;
        const char* stamp;
        DayFolderKind kind;
        const char* text;
        const char* image;
    };
    const Case cases[] = {
        {{2026, 12, 31}, "20261231235959", DayFolderKind::kToday, "今天", "NETCONFIG_TODAY"},
        {{2026, 12, 31},
         "20261230000000",
         DayFolderKind::kYesterday,
         "昨天",
         "NETCONFIG_YESTERDAY"},
        {{2026, 12, 31}, "20261229120000", DayFolderKind::kDayBefore, "前天", "NETCONFIG_LASTDAY"},
        {{2026, 12, 31},
         "20261221120000",
         DayFolderKind::kOther,
         "2026年12月21日",
         "NETCONFIG_NORMAL"},
        // A later day is no "today" either.
        {{2026, 12, 31},
         "20270101000000",
         DayFolderKind::kOther,
         "2027年01月01日",
         "NETCONFIG_NORMAL"},
        // The 1st of a month: the last of the month before is yesterday.
        {{2026, 3, 1}, "20260228", DayFolderKind::kYesterday, "昨天", "NETCONFIG_YESTERDAY"},
        {{2026, 3, 1}, "20260227", DayFolderKind::kDayBefore, "前天", "NETCONFIG_LASTDAY"},
        {{2026, 5, 1}, "20260430", DayFolderKind::kYesterday, "昨天", "NETCONFIG_YESTERDAY"},
        // Leap years.
        {{2024, 3, 1}, "20240229", DayFolderKind::kYesterday, "昨天", "NETCONFIG_YESTERDAY"},
        {{2024, 3, 1}, "20240228", DayFolderKind::kDayBefore, "前天", "NETCONFIG_LASTDAY"},
        {{2024, 2, 29}, "20240229", DayFolderKind::kToday, "今天", "NETCONFIG_TODAY"},
        {{2100, 3, 1}, "21000228", DayFolderKind::kYesterday, "昨天", "NETCONFIG_YESTERDAY"},
        // 1 January.
        {{2027, 1, 1}, "20261231", DayFolderKind::kYesterday, "昨天", "NETCONFIG_YESTERDAY"},
        {{2027, 1, 1}, "20261230", DayFolderKind::kDayBefore, "前天", "NETCONFIG_LASTDAY"},
        {{2027, 1, 2}, "20261231", DayFolderKind::kDayBefore, "前天", "NETCONFIG_LASTDAY"},
        // No date: named from what the stamp holds.
        {{2026, 12, 31}, "2026ab31", DayFolderKind::kOther, "2026年ab月31日", "NETCONFIG_NORMAL"},
        {{2026, 12, 31}, "2026", DayFolderKind::kOther, "2026年月日", "NETCONFIG_NORMAL"},
        {{2026, 12, 31}, "", DayFolderKind::kNone, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.stamp) + " on " + std::to_string(c.today.year) + "-" +
                     std::to_string(c.today.month) + "-" + std::to_string(c.today.day));
        const DayFolderName folder = DayFolderOf(c.stamp, c.today);
        EXPECT_EQ(folder.kind, c.kind);
        EXPECT_EQ(folder.text, c.text);
        EXPECT_STREQ(folder.imageKey, c.image);
    }
}

// The plan as the tree it makes: lines "<two blanks per level><text> [key]" in tree order,
// items beside the root marked "^".
std::vector<std::string> Outline(const NetConfigFilePlan& plan) {
    std::vector<std::string> lines;
    const auto& items = plan.Items();
    auto walk = [&](auto&& self, int parent, const std::string& indent) -> void {
        for (std::size_t i = 0; i < items.size(); ++i) {
            if (items[i].parent != parent) continue;
            lines.push_back(indent + items[i].text +
                            (items[i].key.empty() ? "" : " [" + items[i].key + "]"));
            self(self, static_cast<int>(i), indent + "  ");
        }
    };
    walk(walk, NetConfigFilePlan::kTopLevel, "^");
    walk(walk, NetConfigFilePlan::kUnderRoot, "");
    return lines;
}

struct Entry {
    const char* key;
    const char* name;
    const char* kind;
    const char* time;
};

TEST(NetConfigFilePlanTest, ListsBecomeDayFoldersFilesAndVersions) {
    const std::string r = "1.SD.4.NetProperty.";
    struct Case {
        const char* what;
        std::vector<Entry> entries;
        std::vector<std::string> outline;
        int accepted;  // entries taken before the build ended
    };
    const Case cases[] = {
        {"no files", {}, {}, 0},
        {"today, yesterday and ten days back, in the order first needed",
         {{"1.SD.4.NetProperty.1", "20261221080000", "download", "2026-12-21 08-00-00"},
          {"1.SD.4.NetProperty.2", "a.cfg", "import", "2026-12-31 09-00-00"},
          {"1.SD.4.NetProperty.3", "20261230101010", "download", "2026-12-30 10-10-10"},
          {"1.SD.4.NetProperty.4", "b.cfg", "import", "2026-12-31 11-00-00"},
          {"1.SD.4.NetProperty.5", "c.cfg", "import", "2026-12-29 11-00-00"}},
         {"2026年12月21日", "  下载", "    2026-12-21 08:00:00 [" + r + "1]", "  导入", "今天",
          "  下载", "  导入", "    a.cfg [" + r + "2]", "    b.cfg [" + r + "4]", "昨天", "  下载",
          "    2026-12-30 10:10:10 [" + r + "3]", "  导入", "前天", "  下载", "  导入",
          "    c.cfg [" + r + "5]"},
         5},
        {"a past day met again files into the folder it made before",
         {{"1.SD.4.NetProperty.1", "20261221080000", "download", "2026-12-21 08-00-00"},
          {"1.SD.4.NetProperty.2", "a.cfg", "import", "2026-12-10 09-00-00"},
          {"1.SD.4.NetProperty.3", "b.cfg", "import", "2026-12-21 10-00-00"},
          {"1.SD.4.NetProperty.4", "20261210111111", "download", "2026-12-10 11-11-11"}},
         {"2026年12月21日", "  下载", "    2026-12-21 08:00:00 [" + r + "1]", "  导入",
          "    b.cfg [" + r + "3]", "2026年12月10日", "  下载",
          "    2026-12-10 11:11:11 [" + r + "4]", "  导入", "    a.cfg [" + r + "2]"},
         4},
        {"versions under their files, a version of a version under its version",
         {{"1.SD.4.NetProperty.2", "base.cfg", "import", "2026-12-31 09-00-00"},
          {"1.SD.4.NetProperty.2.1", "v1", "import", "2026-12-31 09-10-00"},
          {"1.SD.4.NetProperty.2.1.1", "v1a", "import", "2026-12-31 09-20-00"},
          {"1.SD.4.NetProperty.2.2", "v2", "download", "2026-12-31 09-30-00"},
          {"1.SD.4.NetProperty.3", "other.cfg", "import", "2026-12-31 10-00-00"}},
         {"今天", "  下载", "  导入", "    base.cfg [" + r + "2]", "      v1 [" + r + "2.1]",
          "        v1a [" + r + "2.1.1]", "      v2 [" + r + "2.2]", "    other.cfg [" + r + "3]"},
         5},
        {"a version before any file stands at the top level",
         {{"1.SD.4.NetProperty.1.1", "orphan", "import", "2026-12-31 09-00-00"},
          {"1.SD.4.NetProperty.2", "x.cfg", "import", "2026-12-31 09-00-00"}},
         {"^orphan [" + r + "1.1]", "今天", "  下载", "  导入", "    x.cfg [" + r + "2]"},
         2},
        {"a version whose file is missing goes under the item before it",
         {{"1.SD.4.NetProperty.2", "x.cfg", "import", "2026-12-31 09-00-00"},
          {"1.SD.4.NetProperty.7.1", "stray", "import", "2026-12-31 09-00-00"}},
         {"今天", "  下载", "  导入", "    x.cfg [" + r + "2]", "      stray [" + r + "7.1]"},
         2},
        {"an unknown kind after a file makes nothing and the build goes on",
         {{"1.SD.4.NetProperty.1", "x.cfg", "import", "2026-12-31 09-00-00"},
          {"1.SD.4.NetProperty.2", "odd", "backup", "2026-12-21 09-00-00"},
          {"1.SD.4.NetProperty.3", "y.cfg", "import", "2026-12-31 09-00-00"}},
         {"今天", "  下载", "  导入", "    x.cfg [" + r + "1]", "    y.cfg [" + r + "3]",
          "2026年12月21日", "  下载", "  导入"},
         3},
        {"an unknown kind first ends the build",
         {{"1.SD.4.NetProperty.1", "odd", "backup", "2026-12-31 09-00-00"},
          {"1.SD.4.NetProperty.2", "y.cfg", "import", "2026-12-31 09-00-00"}},
         {"今天", "  下载", "  导入"},
         0},
        {"entries out of key order still find the file a version extends",
         {{"1.SD.4.NetProperty.3", "c.cfg", "import", "2026-12-31 09-00-00"},
          {"1.SD.4.NetProperty.2", "b.cfg", "import", "2026-12-31 09-00-00"},
          {"1.SD.4.NetProperty.3.1", "c1", "import", "2026-12-31 09-00-00"},
          {"1.SD.4.NetProperty.2.1", "b1", "import", "2026-12-31 09-00-00"}},
         {"今天", "  下载", "  导入", "    c.cfg [" + r + "3]", "      c1 [" + r + "3.1]",
          "    b.cfg [" + r + "2]", "      b1 [" + r + "2.1]"},
         4},
        {"a key listed twice: its versions go under the item made last for it",
         {{"1.SD.4.NetProperty.2", "first", "import", "2026-12-31 09-00-00"},
          {"1.SD.4.NetProperty.3", "x.cfg", "import", "2026-12-31 09-00-00"},
          {"1.SD.4.NetProperty.2", "again", "import", "2026-12-30 09-00-00"},
          {"1.SD.4.NetProperty.2.1", "v", "import", "2026-12-31 09-00-00"}},
         {"今天", "  下载", "  导入", "    first [" + r + "2]", "    x.cfg [" + r + "3]", "昨天",
          "  下载", "  导入", "    again [" + r + "2]", "      v [" + r + "2.1]"},
         4},
        {"days met again by other times, short stamps apart, no time into the day placed last",
         {{"1.SD.4.NetProperty.1", "a", "import", "2026-12-03 09-00-00"},
          {"1.SD.4.NetProperty.2", "b", "import", "2026-12-3"},
          {"1.SD.4.NetProperty.3", "c", "import", "2026-12-03 23-59-59"},
          {"1.SD.4.NetProperty.4", "d", "import", "2026-12-3"},
          {"1.SD.4.NetProperty.5", "e", "import", ""},
          {"1.SD.4.NetProperty.6", "f", "import", "2026-12-31 00-00-00"},
          {"1.SD.4.NetProperty.7", "g", "import", "2026-12-31 23-00-00"}},
         {"2026年12月03日", "  下载", "  导入", "    a [" + r + "1]", "    c [" + r + "3]",
          "2026年12月3日", "  下载", "  导入", "    b [" + r + "2]", "    d [" + r + "4]",
          "    e [" + r + "5]", "今天", "  下载", "  导入", "    f [" + r + "6]",
          "    g [" + r + "7]"},
         7},
        {"a file without a time ends the build",
         {{"1.SD.4.NetProperty.1", "x.cfg", "import", ""},
          {"1.SD.4.NetProperty.2", "y.cfg", "import", "2026-12-31 09-00-00"}},
         {},
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        NetConfigFilePlan plan({2026, 12, 31});
        int accepted = 0;
        for (const Entry& e : c.entries) {
            if (!plan.AddEntry(e.key, e.name, e.kind, e.time)) break;
            ++accepted;
        }
        EXPECT_EQ(Outline(plan), c.outline);
        EXPECT_EQ(accepted, c.accepted);
    }
}

TEST(NetConfigFilePlanTest, TheCachedFoldersAndTheSelectionAreKnown) {
    NetConfigFilePlan plan({2026, 12, 31});
    ASSERT_TRUE(plan.AddEntry("1.SD.4.NetProperty.1", "a", "import", "2026-12-30 09-00-00"));
    ASSERT_TRUE(plan.AddEntry("1.SD.4.NetProperty.2", "b", "import", "2026-12-01 09-00-00"));
    ASSERT_TRUE(plan.AddEntry("1.SD.4.NetProperty.3", "c", "import", "2026-12-01 10-00-00"));
    EXPECT_EQ(plan.CachedFolder(DayFolderKind::kToday), -1);
    const int yesterday = plan.CachedFolder(DayFolderKind::kYesterday);
    ASSERT_GE(yesterday, 0);
    EXPECT_EQ(plan.Items()[static_cast<std::size_t>(yesterday)].text, "昨天");
    ASSERT_GE(plan.SelectedFolder(), 0);
    EXPECT_EQ(plan.Items()[static_cast<std::size_t>(plan.SelectedFolder())].text, "2026年12月01日");
    // One folder for the two files of 1 December.
    int named = 0;
    for (const auto& item : plan.Items()) named += item.text == "2026年12月01日" ? 1 : 0;
    EXPECT_EQ(named, 1);
}

}  // namespace
