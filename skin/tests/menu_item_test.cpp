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

}  // namespace
