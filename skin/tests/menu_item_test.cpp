// Menu item records: texts cut to their fields at whole characters, trees linked, searched one
// level deep and freed once from the root (the sanitizers catch a double or missing free).
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/codepage.h"
#include "skin/controls/ds_menu_item.h"

namespace {

// Restores the process code page a test switched.
class CodePage {
public:
    explicit CodePage(UINT page) : saved_(tarvex::ansi_code_page()) {
        EXPECT_TRUE(tarvex::set_ansi_code_page(page));
    }
    ~CodePage() { tarvex::set_ansi_code_page(saved_); }

private:
    UINT saved_;
};

TEST(MenuItemTest, NewRecordsHoldBothIdsAndTheirTexts) {
    DSMenuItem* item = CreateDSMenuItem(32771, 16, 0x100, "Open", "Opens a view", "MENU_OPEN");
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->nCommandId, 32771);
    EXPECT_EQ(item->nFindId, 32771);
    EXPECT_EQ(item->nKind, 16);
    EXPECT_EQ(item->nState, 0x100);
    EXPECT_STREQ(item->szCaption, "Open");
    EXPECT_STREQ(item->szTip, "Opens a view");
    EXPECT_STREQ(item->szIconKey, "MENU_OPEN");
    EXPECT_EQ(vorn::PtrArrayGetCount(item->pSubItems), 0);
    FreeDSMenuItem(item);
    // Null texts leave their fields empty and zeroed.
    item = CreateDSMenuItem(5, 256, 0, nullptr, nullptr, nullptr);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->szCaption[0], '\0');
    EXPECT_EQ(item->szTip[255], '\0');
    EXPECT_EQ(item->szIconKey[0], '\0');
    FreeDSMenuItem(item);
    FreeDSMenuItem(nullptr);
}

TEST(MenuItemTest, LongTextsAreCutAtWholeCharacters) {
    const std::string ascii(300, 'a');
    const std::string han = "\xe4\xb8\xad";  // one three-byte character in UTF-8
    const std::string gbk = "\xd6\xd0";      // the same character in code page 936
    struct Case {
        const char* what;
        UINT page;
        std::string text;
        std::size_t caption;  // bytes kept of 255
        std::size_t icon;     // bytes kept of 63
    } cases[] = {
        {"ascii", 65001, ascii, 255, 63},
        {"utf-8 across both limits", 65001, std::string(253, 'a') + han + han, 253, 63},
        {"utf-8 fitting exactly", 65001, std::string(252, 'a') + han, 255, 63},
        {"utf-8 characters only", 65001,
         [&] {
             std::string s;
             for (int i = 0; i < 100; ++i) s += han;
             return s;
         }(),
         255, 63},
        {"gbk split at the limit", 936, std::string(254, 'a') + gbk, 254, 63},
        {"gbk characters only", 936,
         [&] {
             std::string s;
             for (int i = 0; i < 150; ++i) s += gbk;
             return s;
         }(),
         254, 62},
        {"a character cut short by the end", 65001, std::string(10, 'a') + "\xe4\xb8", 12, 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CodePage page(c.page);
        DSMenuItem* item =
            CreateDSMenuItem(1, 16, 0, c.text.c_str(), c.text.c_str(), c.text.c_str());
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(std::strlen(item->szCaption), c.caption);
        EXPECT_EQ(std::strlen(item->szTip), c.caption);
        EXPECT_EQ(std::strlen(item->szIconKey), c.icon);
        EXPECT_EQ(std::string(item->szCaption), c.text.substr(0, c.caption));
        FreeDSMenuItem(item);
    }
}

TEST(MenuItemTest, TreesLinkSearchOneLevelAndFreeFromTheRoot) {
    DSMenuItem* root = CreateDSMenuItem(0, 1, 0, "Bar", nullptr, nullptr);
    DSMenuItem* file = CreateDSMenuItem(100, 1, 0, "File", nullptr, nullptr);
    DSMenuItem* open = CreateDSMenuItem(101, 16, 0, "Open", nullptr, nullptr);
    DSMenuItem* separator = CreateDSMenuItem(0, 256, 0, nullptr, nullptr, nullptr);
    DSMenuItem* recent = CreateDSMenuItem(102, 1, 0, "Recent", nullptr, nullptr);
    DSMenuItem* deep = CreateDSMenuItem(103, 16, 0, "one.view", nullptr, nullptr);
    EXPECT_EQ(AppendDSMenuSubItem(root, file), 0);
    EXPECT_EQ(AppendDSMenuSubItem(file, open), 0);
    EXPECT_EQ(AppendDSMenuSubItem(file, separator), 1);
    EXPECT_EQ(AppendDSMenuSubItem(file, recent), 2);
    EXPECT_EQ(AppendDSMenuSubItem(recent, deep), 0);
    EXPECT_EQ(AppendDSMenuSubItem(nullptr, deep), -1);
    EXPECT_EQ(FindDSMenuSubItem(root, 100), file);
    EXPECT_EQ(FindDSMenuSubItem(root, 101), nullptr);  // two levels down
    EXPECT_EQ(FindDSMenuSubItem(file, 102), recent);
    EXPECT_EQ(FindDSMenuSubItem(file, 103), nullptr);
    EXPECT_EQ(FindDSMenuSubItem(nullptr, 100), nullptr);
    // The second id field is the one searched.
    open->nFindId = 555;
    EXPECT_EQ(FindDSMenuSubItem(file, 101), nullptr);
    EXPECT_EQ(FindDSMenuSubItem(file, 555), open);
    // A removed entry belongs to the caller; removing it again or a stranger changes nothing.
    RemoveDSMenuSubItem(file, separator);
    RemoveDSMenuSubItem(file, separator);
    RemoveDSMenuSubItem(file, nullptr);
    RemoveDSMenuSubItem(nullptr, separator);
    EXPECT_EQ(vorn::PtrArrayGetCount(file->pSubItems), 2);
    EXPECT_EQ(vorn::PtrArrayGet(file->pSubItems, 1), recent);
    FreeDSMenuItem(separator);
    FreeDSMenuItem(root);  // frees file, open, recent and deep once each
}

TEST(MenuItemTest, FourKeyRecordsKeepEachKeyAndTheCallersWord) {
    const std::string longKey(80, 'K');
    DSMenuItem* item = CreateDSMenuItem(7, 16, 0, "Ping", "Pings the device", "PING_N", nullptr,
                                        longKey.c_str(), "PING_D");
    ASSERT_NE(item, nullptr);
    EXPECT_STREQ(item->szIconKey, "PING_N");
    EXPECT_STREQ(item->szIconKey2, "");
    EXPECT_EQ(std::string(item->szIconKey3), std::string(63, 'K'));  // cut to its field
    EXPECT_STREQ(item->szIconKey4, "PING_D");
    EXPECT_EQ(item->nValue, 0);

    // Only the keys given replace theirs.
    SetDSMenuItemKeys(item, nullptr, "PING_H", "", nullptr);
    EXPECT_STREQ(item->szIconKey, "PING_N");
    EXPECT_STREQ(item->szIconKey2, "PING_H");
    EXPECT_STREQ(item->szIconKey3, "");
    EXPECT_STREQ(item->szIconKey4, "PING_D");
    SetDSMenuItemKeys(nullptr, "A", "B", "C", "D");

    EXPECT_EQ(SetDSMenuItemValue(item, -42), 1);
    EXPECT_EQ(item->nValue, -42);
    EXPECT_EQ(SetDSMenuItemValue(nullptr, 1), 0);

    // The one-key form is the four-key form with the other keys empty.
    DSMenuItem* console = CreateDSMenuItem(8, 16, 0, "Open", nullptr, "MENU_OPEN");
    EXPECT_STREQ(console->szIconKey, "MENU_OPEN");
    EXPECT_STREQ(console->szIconKey2, "");
    EXPECT_STREQ(console->szIconKey4, "");
    FreeDSMenuItem(console);
    FreeDSMenuItem(item);
}

TEST(MenuItemTest, InsertedSubEntriesTakeTheirPositionAndCountsFollow) {
    DSMenuItem* menu = CreateDSMenuItem(1, 1, 0, "View", nullptr, nullptr);
    DSMenuItem* a = CreateDSMenuItem(10, 16, 0, "a", nullptr, nullptr);
    DSMenuItem* b = CreateDSMenuItem(11, 16, 0, "b", nullptr, nullptr);
    DSMenuItem* c = CreateDSMenuItem(12, 16, 0, "c", nullptr, nullptr);
    DSMenuItem* d = CreateDSMenuItem(13, 16, 0, "d", nullptr, nullptr);
    EXPECT_EQ(GetDSMenuSubItemCount(menu), 0);
    EXPECT_EQ(InsertDSMenuSubItem(menu, b, 0), 0);   // into an empty list
    EXPECT_EQ(InsertDSMenuSubItem(menu, a, 0), 0);   // before the first
    EXPECT_EQ(InsertDSMenuSubItem(menu, d, 99), 2);  // past the end: appended
    EXPECT_EQ(InsertDSMenuSubItem(menu, c, 2), 2);   // between
    // Refused inserts take nothing over: the caller still owns the entry.
    DSMenuItem* stray = CreateDSMenuItem(14, 16, 0, "stray", nullptr, nullptr);
    EXPECT_EQ(InsertDSMenuSubItem(menu, stray, -1), -1);
    EXPECT_EQ(InsertDSMenuSubItem(nullptr, stray, 0), -1);
    EXPECT_EQ(InsertDSMenuSubItem(menu, nullptr, 0), -1);
    FreeDSMenuItem(stray);

    ASSERT_EQ(GetDSMenuSubItemCount(menu), 4);
    const DSMenuItem* expected[] = {a, b, c, d};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(GetDSMenuSubItem(menu, i), expected[i]) << i;
    EXPECT_EQ(GetDSMenuSubItem(menu, 4), nullptr);
    EXPECT_EQ(GetDSMenuSubItem(menu, -1), nullptr);
    EXPECT_EQ(GetDSMenuSubItem(nullptr, 0), nullptr);
    EXPECT_EQ(GetDSMenuSubItemCount(nullptr), 0);
    FreeDSMenuItem(menu);  // frees a, b, c and d once each
}

}  // namespace
