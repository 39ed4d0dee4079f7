// The skinned pop-up menu's arithmetic as tables: rows and their heights with hidden rows left
// out, the text measured by character count in the process code page, the width rules, the
// menu's place near the desktop's edges, hits, the arrow keys' next row and which rows can be
// chosen.
#include "console/frame/custom_menu_layout.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "skin/controls/ds_menu_item.h"

namespace custom_menu_layout_test {

namespace cml = custom_menu_layout;

struct Spec {
    int kind;
    int state;
    const char* text;
};

// A root "POPMENU" with the rows given, freed with the holder.
struct Menu {
    explicit Menu(std::vector<Spec> rows)
        : root(CreateDSMenuItem(0, cml::kKindPopup, 0, "POPMENU", "POPMENU", nullptr)) {
        int id = 100;
        for (const Spec& s : rows)
            AppendDSMenuSubItem(root,
                                CreateDSMenuItem(id++, s.kind, s.state, s.text, s.text, nullptr));
    }
    ~Menu() { FreeDSMenuItem(root); }
    DSMenuItem* Row(int i) const { return GetDSMenuSubItem(root, i); }
    DSMenuItem* root;
};

constexpr int C = cml::kKindCommand;
constexpr int P = cml::kKindPopup;
constexpr int S = cml::kKindSeparator;

TEST(CustomMenuLayoutTest, RowsAndHeightLeaveHiddenRowsOut) {
    Menu menu({{C, 0, "Open"}, {C, 0, "Edit"}, {S, 0, ""}, {C, 0, "Delete"}, {P, 0, "More"}});
    const auto m = cml::MeasureRows(menu.root);
    EXPECT_EQ(m.height, 3 * 23 + 9 + 23);  // 101
    EXPECT_TRUE(m.hasPopup);
    EXPECT_STREQ(m.longestText, "Delete");
    const auto rows = cml::Rows(menu.root, 120);
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(rows[2].rect, CRect(0, 46, 119, 55));
    EXPECT_EQ(rows[4].rect, CRect(0, 78, 119, 101));

    Menu hidden({{C, 0, "One"}, {C, cml::kStateHidden, "A very long hidden text"}, {C, 0, "Two"}});
    const auto h = cml::MeasureRows(hidden.root);
    EXPECT_EQ(h.height, 46);
    EXPECT_STREQ(h.longestText, "One");
    const auto shown = cml::Rows(hidden.root, 100);
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[1].index, 2);
    EXPECT_EQ(shown[1].rect.top, 23);
    // The hidden row cannot be hit: where it would be, the next row is.
    EXPECT_EQ(cml::HitRow(hidden.root, 100, CPoint(10, 30), nullptr), hidden.Row(2));
    EXPECT_EQ(cml::HitRow(hidden.root, 100, CPoint(10, 50), nullptr), nullptr);
}

TEST(CustomMenuLayoutTest, LongestTextCountsCharactersAndTheFirstWinsATie) {
    const struct {
        std::vector<Spec> rows;
        const char* measured;
    } cases[] = {
        {{{C, 0, "abcd"}, {C, 0, "WWWW"}}, "abcd"},    // equal counts: the first, though narrower
        {{{C, 0, "中文字"}, {C, 0, "abcd"}}, "abcd"},  // 3 characters (9 bytes) against 4
        {{{C, 0, "ab"}, {C, 0, "中文字"}}, "中文字"},
    };
    for (const auto& c : cases) {
        Menu menu(c.rows);
        EXPECT_STREQ(cml::MeasureRows(menu.root).longestText, c.measured);
    }
    EXPECT_EQ(cml::CharacterCount("中文字"), 3);
    EXPECT_EQ(cml::CharacterCount(""), 0);
}

TEST(CustomMenuLayoutTest, WidthAddsIconColumnAndArrowWithAMinimum) {
    EXPECT_EQ(cml::MenuWidth(40, true, true), 40 + 85);
    EXPECT_EQ(cml::MenuWidth(4, false, false), 90);
    EXPECT_EQ(cml::MenuWidth(4, true, false), 90);
    EXPECT_EQ(cml::MenuWidth(30, true, false), 100);
}

TEST(CustomMenuLayoutTest, MenuStaysOnTheDesktop) {
    const CRect desktop(0, 0, 1280, 1024);
    const struct {
        const char* name;
        int x, y;
        unsigned flags;
        bool sub;
        CRect expected;
    } cases[] = {
        {"room enough", 100, 100, 0, false, CRect(100, 100, 250, 200)},
        {"bottom right: up and left", 1200, 1000, 0, false, CRect(1050, 900, 1200, 1000)},
        {"flags 8: flush right", 1200, 1000, 8, false, CRect(1130, 900, 1280, 1000)},
        {"flags 2 change nothing", 1200, 100, 2, false, CRect(1050, 100, 1200, 200)},
        {"sub-menu: left of its parent", 1200, 100, 0, true, CRect(948, 100, 1098, 200)},
        {"taller than the space above: at the bottom", 100, 50, 0, false, CRect(100, 50, 250, 150)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(cml::PlaceMenu(c.x, c.y, 150, 100, desktop, c.flags, c.sub, 1100), c.expected);
    }
    // Opening upwards would leave the top: the menu ends at the desktop's bottom.
    EXPECT_EQ(cml::PlaceMenu(10, 900, 150, 950, desktop, 0, false, 0), CRect(10, 74, 160, 1024));
}

TEST(CustomMenuLayoutTest, ArrowKeysStepOverSeparatorsAndStopAtTheEnds) {
    Menu menu({{C, 0, "a"}, {S, 0, ""}, {C, cml::kStateHidden, "hidden"}, {C, 0, "last"}});
    EXPECT_EQ(cml::NextRow(menu.root, nullptr, true), menu.Row(0));      // Down, none hot
    EXPECT_EQ(cml::NextRow(menu.root, nullptr, false), menu.Row(3));     // Up, none hot
    EXPECT_EQ(cml::NextRow(menu.root, menu.Row(0), true), menu.Row(2));  // over the separator
    EXPECT_EQ(cml::NextRow(menu.root, menu.Row(2), true), menu.Row(3));  // hidden rows count
    EXPECT_EQ(cml::NextRow(menu.root, menu.Row(3), true), menu.Row(3));  // the last stays
    EXPECT_EQ(cml::NextRow(menu.root, menu.Row(2), false), menu.Row(0));
    EXPECT_EQ(cml::NextRow(menu.root, menu.Row(0), false), menu.Row(0));
    Menu trailing({{C, 0, "a"}, {S, 0, ""}});
    EXPECT_EQ(cml::NextRow(trailing.root, trailing.Row(0), true), trailing.Row(0));
}

TEST(CustomMenuLayoutTest, OnlyEnabledCommandsCanBeChosen) {
    Menu menu({{C, 0, "a"},
               {P, 0, "more"},
               {S, 0, ""},
               {C, cml::kStateDisabled, "off"},
               {C, cml::kStateChecked, "checked"},
               {0x1010, 0, "command too"}});
    const bool expected[] = {true, false, false, false, true, true};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(cml::CanChoose(menu.Row(i)), expected[i]) << i;
    EXPECT_FALSE(cml::CanChoose(nullptr));
}

}  // namespace custom_menu_layout_test
