// The configuration manager panel's menu rows by kind, folder and edit mode, and the answer of a
// file dialog that takes several files split into paths and names.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/netconfig/net_config_file_selection.h"
#include "console/netconfig/net_config_panel_menu.h"

namespace {

TEST(NetConfigPanelMenuTest, RowsFollowTheKindTheItemAndTheEditMode) {
    struct Case {
        const char* what;
        int kind;
        bool folder, editing;
        std::vector<int> ids;
    };
    const Case cases[] = {
        {"root", 251, false, false, {641, 633, 644, 638, 645, 642, 643, 639}},
        {"root while editing", 251, false, true, {641, 633, 644, 638, 645, 642, 643, 639}},
        {"folder", 252, true, false, {634, 642, 643, 639}},
        {"folder while editing", 252, true, true, {634, 642, 643, 639}},
        {"file", 252, false, false, {635, 634, 642, 643, 637, 0, 640}},
        {"file while editing", 252, false, true, {636, 634, 642, 643, 637, 0, 640}},
        {"another kind", 7, false, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<int> ids;
        for (const auto& row : NetConfigPanelMenuEntries(c.kind, c.folder, c.editing))
            ids.push_back(row.commandId);
        EXPECT_EQ(ids, c.ids);
    }
    struct Row {
        int id;
        unsigned text;
        const char* image;
    };
    for (const Row& r : {Row{633, 61354, "NETCONFIG_ADD"}, Row{642, 61374, "NETCONFIG_EXPAND"},
                         Row{643, 61375, "NETCONFIG_FOLD"}, Row{645, 61377, "NETCONFIG_COMMAND"},
                         Row{640, 61372, "NETCONFIG_SAVETOFILE"}, Row{0, 0, ""}}) {
        const NetConfigPanelMenuEntry entry = NetConfigPanelCommand(r.id);
        EXPECT_EQ(entry.commandId, r.id);
        EXPECT_EQ(entry.textId, r.text);
        EXPECT_STREQ(entry.imageKey, r.image);
    }
}

TEST(NetConfigFileSelectionTest, OneOrSeveralFilesBecomePathsAndNames) {
    struct Case {
        const char* what;
        std::string buffer;
        std::vector<std::string> paths, names;
    };
    const Case cases[] = {
        {"one file", std::string("/cfg/a.txt\0\0", 12), {"/cfg/a.txt"}, {"a.txt"}},
        {"several",
         std::string("/cfg\0a.txt\0b c.txt\0\0", 20),
         {"/cfg/a.txt", "/cfg/b c.txt"},
         {"a.txt", "b c.txt"}},
        {"a folder with its separator",
         std::string("/cfg/\0a.txt\0b.txt\0\0", 19),
         {"/cfg/a.txt", "/cfg/b.txt"},
         {"a.txt", "b.txt"}},
        {"nothing", std::string("\0\0", 2), {}, {}},
        {"cut short",
         std::string("/cfg\0a.txt\0b.t", 14),
         {"/cfg/a.txt", "/cfg/b.t"},
         {"a.txt", "b.t"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const NetConfigFileSelection got = SplitFileSelection(c.buffer.data(), c.buffer.size());
        EXPECT_EQ(got.paths, c.paths);
        EXPECT_EQ(got.names, c.names);
    }
    EXPECT_TRUE(SplitFileSelection(nullptr, 4).paths.empty());
}

}  // namespace
