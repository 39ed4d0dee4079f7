// The main frame's menu tree: the seven menus in order, the items the tools right, the
// administrator's right and the OEM mode add or change, texts and tips by id (one text trimmed),
// icon keys, and every text id present in both languages of the text module.
#include "console/frame/main_menu_tree.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/modules.h"
#include "platform/threads.h"
#include "skin/controls/ds_menu_item.h"
#include "textpack/textpack.h"

namespace {

std::vector<unsigned>* g_lookups = nullptr;

// "T<id>", with blanks around the one text the tree trims.
std::string FakeText(unsigned id) {
    if (g_lookups != nullptr) g_lookups->push_back(id);
    const std::string text = "T" + std::to_string(id);
    return id == 34713 ? "  " + text + " \t" : text;
}

struct TreeDeleter {
    void operator()(DSMenuItem* item) const { FreeDSMenuItem(item); }
};
using Tree = std::unique_ptr<DSMenuItem, TreeDeleter>;

// A menu's items as text: a command's id (with "!" when disabled), "-" for a separator, a
// pop-up as "[...]".
std::string Describe(const DSMenuItem* menu) {
    std::string out;
    for (int i = 0; i < GetDSMenuSubItemCount(menu); ++i) {
        const DSMenuItem* item = GetDSMenuSubItem(menu, i);
        if (!out.empty()) out += " ";
        if (item->nKind == 256) {
            out += "-";
        } else if (item->nKind == 1) {
            out += "[" + Describe(item) + "]";
        } else {
            out += std::to_string(item->nCommandId);
            if ((item->nState & 0x3) == 0x3) out += "!";
        }
    }
    return out;
}

Tree Build(const MenuTreeRights& rights, DSMenuItem** help = nullptr) {
    DSMenuItem* root = nullptr;
    DSMenuItem* last = nullptr;
    EXPECT_EQ(BuildMenuTree(root, last, rights, &FakeText), 1);
    if (help != nullptr) *help = last;
    return Tree(root);
}

TEST(MainMenuTreeTest, RightsAndOemModeShapeTheMenus) {
    const std::vector<std::string> common = {
        "503 - 57665",
        "508 506",
        "509 510 511 512",
        "514 515 516 517 518 519",
        "521 522 523 524 525 526",
    };
    struct Case {
        const char* name;
        MenuTreeRights rights;
        const char* tools;
        const char* help;
    } cases[] = {
        {"operator without tools", {false, false, false}, "527 528 529 530", "541 595 57664"},
        {"tools right",
         {true, false, false},
         "527 528 529 530 532 545 [61217 61218 589 588] [531!]",
         "541 595 57664"},
        {"administrator",
         {true, true, false},
         "527 528 529 530 532 545 [61217 61218 589 588] [531]",
         "541 595 57664"},
        {"administrator without the tools right",
         {false, true, false},
         "527 528 529 530",
         "541 595 57664"},
        {"OEM", {true, true, true}, "527 528 529 530 532 545 [61217 61218 589 588] [531]", "57664"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DSMenuItem* help = nullptr;
        Tree root = Build(c.rights, &help);
        ASSERT_NE(root, nullptr);
        EXPECT_EQ(root->nCommandId, 0);
        EXPECT_EQ(root->nKind, 0);
        EXPECT_STREQ(root->szCaption, "");
        ASSERT_EQ(GetDSMenuSubItemCount(root.get()), kMainMenuCount);
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(Describe(GetDSMenuSubItem(root.get(), i)), common[i]) << "menu " << i;
        EXPECT_EQ(Describe(GetDSMenuSubItem(root.get(), 5)), c.tools);
        EXPECT_EQ(Describe(GetDSMenuSubItem(root.get(), 6)), c.help);
        EXPECT_EQ(help, GetDSMenuSubItem(root.get(), 6));
    }
}

TEST(MainMenuTreeTest, TextsTipsAndIconsOfTheItems) {
    Tree root = Build({true, true, false});
    ASSERT_NE(root, nullptr);
    struct Expected {
        int menu, item;  // item -1: the top-level menu itself
        const char* caption;
        const char* tip;
        const char* icon;
        int kind;
    } rows[] = {
        {0, -1, "T34761", "T34761", "", 1},
        {2, -1, "T34874", "T34761", "", 1},
        {5, -1, "T33726", "T33473", "", 1},
        {0, 1, "", "", "", 256},
        {1, 0, "T34773", "T34761", "", 16},
        {1, 1, "T34842", "T34842", "APPADNBUS_ROOT", 16},
        {2, 3, "T33697", "T33697", "OPLOG_ROOT", 16},
        {3, 5, "T33196", "T32810", "STATIC_REP_ROOT", 16},
        {4, 4, "T34713", "T34713", "TASKPLAL_SET_ROOT", 16},  // trimmed at both ends
        {5, 0, "ping", "ping", "", 16},
        {5, 1, "TraceRoute", "TraceRoute", "", 16},
        {5, 2, "Telnet", "Telnet", "", 16},
        {5, 6, "T34841", "T34099", "", 1},
        {6, 2, "T34473", "T34473", "", 16},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(std::to_string(r.menu) + "/" + std::to_string(r.item));
        const DSMenuItem* menu = GetDSMenuSubItem(root.get(), r.menu);
        const DSMenuItem* item = r.item < 0 ? menu : GetDSMenuSubItem(menu, r.item);
        ASSERT_NE(item, nullptr);
        EXPECT_STREQ(item->szCaption, r.caption);
        EXPECT_STREQ(item->szTip, r.tip);
        EXPECT_STREQ(item->szIconKey, r.icon);
        EXPECT_EQ(item->nKind, r.kind);
        if (r.kind != 16) {
            EXPECT_EQ(item->nCommandId, 0);
        }
        EXPECT_EQ(item->nState & 0x3, 0);
    }
}

TEST(MainMenuTreeTest, BuildingAgainReplacesTheOldTree) {
    DSMenuItem* root = nullptr;
    DSMenuItem* help = nullptr;
    ASSERT_EQ(BuildMenuTree(root, help, {false, false, false}, &FakeText), 1);
    // The old tree is freed (LeakSanitizer would report it otherwise) and a new one made.
    ASSERT_EQ(BuildMenuTree(root, help, {true, true, true}, &FakeText), 1);
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(Describe(GetDSMenuSubItem(root, 6)), "57664");
    EXPECT_EQ(help, GetDSMenuSubItem(root, 6));
    FreeDSMenuItem(root);
}

// Every text id the tree asks for is in the shipped text module in English and in Chinese: a
// missing one would show an empty menu row.
TEST(MainMenuTreeTest, EveryTextIdExistsInBothLanguages) {
    std::vector<unsigned> ids;
    g_lookups = &ids;
    Tree root = Build({true, true, false});
    g_lookups = nullptr;
    const std::set<unsigned> unique(ids.begin(), ids.end());
    ASSERT_GT(unique.size(), 40u);

    HMODULE module = LoadLibraryA("Textpack.dll");
    ASSERT_NE(module, nullptr) << tarvex::last_load_error();
    auto load = reinterpret_cast<LoadStirngFn>(GetProcAddress(module, "LoadStirng"));
    ASSERT_NE(load, nullptr);
    const LCID saved = GetThreadLocale();
    for (LCID locale : {LCID(1033), LCID(2052)}) {
        SetThreadLocale(locale);
        for (unsigned id : unique) {
            char text[256] = {};
            EXPECT_GT(load(id, text, sizeof text), 0) << "text " << id << " locale " << locale;
        }
    }
    SetThreadLocale(saved);
    FreeLibrary(module);
}

}  // namespace
