// The menu item model: building menus by position and by command (also inside sub-menus), state
// bits, radio checks, default items, MENUITEMINFO, and how stale handles and loops are refused.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/last_error.h"
#include "platform/menu.h"
#include "test_windows.h"

namespace {

// Builds menus through the public menu calls, changes them, and reads them back to check order,
// ids, state bits, texts and the lifetime of handles. Several tests start from the three-level
// tree in Sample, whose handles can still be queried after a sub-menu was cut loose or destroyed.
// Info prepares a record with the size that the item calls insist on and the mask of wanted
// fields; Ids and Text turn a menu into plain values that compare easily. Attaching a sub-menu
// ties its life to the parent, so tests destroy by hand just what they detached or built
// themselves.
MENUITEMINFO Info(UINT mask) {
    MENUITEMINFO mii{};
    mii.cbSize = sizeof mii;
    mii.fMask = mask;
    return mii;
}

// Walks the menu by position. A separator comes out as 0 and a sub-menu item as its handle, so
// callers must allow for both. A stale handle has the count -1, which skips the loop and gives an
// empty list.
std::vector<UINT> Ids(HMENU menu) {
    std::vector<UINT> ids;
    for (int i = 0; i < GetMenuItemCount(menu); ++i) {
        MENUITEMINFO mii = Info(MIIM_ID);
        EXPECT_TRUE(GetMenuItemInfo(menu, static_cast<UINT>(i), TRUE, &mii));
        ids.push_back(mii.wID);
    }
    return ids;
}

// The flags say whether item is a position or a command id. The buffer starts zeroed, so a lookup
// that writes nothing yields an empty text; longer texts are cut at 63 characters.
std::string Text(HMENU menu, UINT item, UINT flags) {
    char buf[64] = {};
    GetMenuString(menu, item, buf, sizeof buf, flags);
    return buf;
}

// File: Open(1) Save(2) | Export > [Pdf(10) Png(11) Formats > [Csv(20)]]  Exit(3)
struct Sample {
    // All three menus exist before the constructor body runs, since member initialisers come
    // first. The body can then fill them from the innermost outwards.
    HMENU file = CreatePopupMenu();
    HMENU exportMenu = CreatePopupMenu();
    HMENU formats = CreatePopupMenu();
    Sample() {
        AppendMenu(formats, MF_STRING, 20, "&Csv");
        AppendMenu(exportMenu, MF_STRING, 10, "P&df");
        AppendMenu(exportMenu, MF_STRING, 11, "P&ng");
        // With MF_POPUP the id argument carries the sub-menu's handle. From here on formats
        // belongs to exportMenu.
        AppendMenu(exportMenu, MF_POPUP, reinterpret_cast<UINT_PTR>(formats), "&Formats");
        AppendMenu(file, MF_STRING, 1, "&Open\tCtrl+O");
        AppendMenu(file, MF_STRING, 2, "&Save");
        // The separator counts as an item, so Export sits at position 3, Exit at 4, and the menu
        // has five items.
        AppendMenu(file, MF_SEPARATOR, 0, nullptr);
        AppendMenu(file, MF_POPUP, reinterpret_cast<UINT_PTR>(exportMenu), "E&xport");
        AppendMenu(file, MF_STRING, 3, "E&xit");
    }
    // Destroying the top menu takes the attached sub-menus with it. A test that detaches one must
    // destroy that one itself.
    ~Sample() { DestroyMenu(file); }
};

TEST(MenuModelTest, InsertsByPositionAndByCommandIncludingSubMenus) {
    struct Case {
        const char* name;
        UINT position;
        UINT flags;
        UINT id;
        // A pointer to member names the menu in which the new item should land. A plain handle
        // could not stand in the table, because each case builds its own Sample with new handles.
        HMENU Sample::*where;
        std::vector<UINT> expected;
    };
    // A position beyond the last item appends. By command, the item goes in front of the one with
    // that id, in whichever menu holds it: before 11, the export menu 10, 11, Formats becomes 10,
    // 7, 11, Formats.
    const Case cases[] = {
        {"by position at the front", 0, MF_BYPOSITION, 7, &Sample::file, {7, 1, 2, 0, 0, 3}},
        {"by position past the end appends",
         99,
         MF_BYPOSITION,
         7,
         &Sample::file,
         {1, 2, 0, 0, 3, 7}},
        {"by position -1 appends", 0xFFFFFFFF, MF_BYPOSITION, 7, &Sample::file, {1, 2, 0, 0, 3, 7}},
        {"by command before Save", 2, MF_BYCOMMAND, 7, &Sample::file, {1, 7, 2, 0, 0, 3}},
        {"by command lands in the sub-menu holding Png",
         11,
         MF_BYCOMMAND,
         7,
         &Sample::exportMenu,
         {10, 7, 11, 0}},
        {"by command two levels down", 20, MF_BYCOMMAND, 7, &Sample::formats, {7, 20}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The insertion changes the tree, so each case starts from a new one.
        Sample s;
        ASSERT_TRUE(InsertMenu(s.file, c.position, c.flags | MF_STRING, c.id, "new"));
        std::vector<UINT> ids = Ids(s.*c.where);
        // Sub-menu items carry their handle as id: compare only command items.
        for (size_t i = 0; i < ids.size(); ++i)
            if (GetSubMenu(s.*c.where, static_cast<int>(i))) ids[i] = 0;
        EXPECT_EQ(ids, c.expected);
    }
    Sample s;
    // An unknown id is an error, unlike a position past the end. The count of five shows that
    // nothing was appended instead.
    EXPECT_FALSE(InsertMenu(s.file, 999, MF_BYCOMMAND | MF_STRING, 7, "nowhere"));
    EXPECT_EQ(GetMenuItemCount(s.file), 5);
}

TEST(MenuModelTest, DeleteDestroysSubMenusRemoveKeepsThem) {
    {
        Sample s;
        ASSERT_TRUE(DeleteMenu(s.file, 3, MF_BYPOSITION));  // Export
        EXPECT_FALSE(IsMenu(s.exportMenu));
        EXPECT_FALSE(IsMenu(s.formats));  // recursively
        // The 0 is the separator; Exit has moved up from position 4 to 3.
        EXPECT_EQ(Ids(s.file), (std::vector<UINT>{1, 2, 0, 3}));
    }
    {
        Sample s;
        ASSERT_TRUE(RemoveMenu(s.file, 3, MF_BYPOSITION));
        EXPECT_TRUE(IsMenu(s.exportMenu));
        // The detached menu keeps its contents: Pdf, Png and Formats.
        EXPECT_EQ(GetMenuItemCount(s.exportMenu), 3);
        // The menu is no longer reachable from file, so the destructor of Sample would not destroy
        // it.
        DestroyMenu(s.exportMenu);
    }
    {
        Sample s;
        // By command the search goes into sub-menus: Csv sits two levels down.
        ASSERT_TRUE(DeleteMenu(s.file, 20, MF_BYCOMMAND));
        // Formats is now empty but still attached; just the command inside it was deleted.
        EXPECT_EQ(GetMenuItemCount(s.formats), 0);
        ASSERT_TRUE(DeleteMenu(s.file, 10, MF_BYCOMMAND));
        EXPECT_EQ(GetMenuItemCount(s.exportMenu), 2);
        EXPECT_FALSE(DeleteMenu(s.file, 10, MF_BYCOMMAND));  // gone already
        // Five items take positions 0 to 4. Position 5 is where an insertion would append, but a
        // deletion finds nothing there.
        EXPECT_FALSE(DeleteMenu(s.file, 5, MF_BYPOSITION));
        EXPECT_EQ(GetMenuItemCount(s.file), 5);
    }
}

TEST(MenuModelTest, ModifyReplacesTheItemAndDestroysAReplacedSubMenu) {
    Sample s;
    // The command to replace is found by its old id 2 and gets the new id 12, so the lines below
    // look it up as 12 or by position 1.
    ASSERT_TRUE(ModifyMenu(s.file, 2, MF_BYCOMMAND | MF_STRING | MF_CHECKED, 12, "Save &As"));
    EXPECT_EQ(GetMenuItemID(s.file, 1), 12u);
    EXPECT_EQ(Text(s.file, 1, MF_BYPOSITION), "Save &As");
    EXPECT_EQ(GetMenuState(s.file, 12, MF_BYCOMMAND), MF_CHECKED);
    // Position 3 holds Export. Turning it into a plain text item leaves its sub-menu without an
    // owner, and the call destroys it.
    ASSERT_TRUE(ModifyMenu(s.file, 3, MF_BYPOSITION | MF_STRING, 13, "Print"));
    EXPECT_FALSE(IsMenu(s.exportMenu));
    EXPECT_EQ(GetMenuItemID(s.file, 3), 13u);
    EXPECT_FALSE(ModifyMenu(s.file, 77, MF_BYCOMMAND | MF_STRING, 1, "x"));
}

TEST(MenuModelTest, StateBitsFollowTheFlags) {
    HMENU m = CreatePopupMenu();
    HMENU sub = CreatePopupMenu();
    AppendMenu(sub, MF_STRING, 50, "a");
    AppendMenu(sub, MF_STRING, 51, "b");
    // Expected is the whole answer of GetMenuState, not a bit to look for, so a stray extra bit
    // fails the case as well.
    struct Case {
        UINT flags;
        UINT id;
        UINT expected;
    };
    const Case cases[] = {
        {MF_STRING, 1, 0},
        {MF_STRING | MF_GRAYED, 2, MF_GRAYED},
        {MF_STRING | MF_DISABLED, 3, MF_DISABLED},
        {MF_STRING | MF_CHECKED, 4, MF_CHECKED},
        {MF_STRING | MF_MENUBREAK, 5, MF_MENUBREAK},
        {MF_SEPARATOR, 6, MF_SEPARATOR},
        {MF_OWNERDRAW, 7, MF_OWNERDRAW},
    };
    for (const auto& c : cases)
        ASSERT_TRUE(AppendMenu(m, c.flags, c.id, c.flags & MF_OWNERDRAW ? nullptr : "x"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        // The separator was appended sixth, so it is read at position 5 instead of by its id.
        if (c.flags & MF_SEPARATOR) {
            EXPECT_EQ(GetMenuState(m, 5, MF_BYPOSITION), c.expected);
            continue;
        }
        EXPECT_EQ(GetMenuState(m, c.id, MF_BYCOMMAND), c.expected);
    }
    // Seven items are already there, so this one lands at position 7. Its sub-menu has two items,
    // which gives 2 << 8 = 0x200 in the answer checked next.
    ASSERT_TRUE(AppendMenu(m, MF_POPUP | MF_GRAYED, reinterpret_cast<UINT_PTR>(sub), "sub"));
    // A sub-menu item: MF_POPUP and the item count in the high byte.
    EXPECT_EQ(GetMenuState(m, 7, MF_BYPOSITION), MF_POPUP | MF_GRAYED | (2u << 8));
    // An item with a sub-menu has no command id to report, so the answer is -1 as an unsigned
    // number.
    EXPECT_EQ(GetMenuItemID(m, 7), 0xFFFFFFFFu);
    EXPECT_EQ(GetSubMenu(m, 7), sub);
    EXPECT_EQ(GetSubMenu(m, 0), nullptr);
    EXPECT_EQ(GetMenuState(m, 99, MF_BYCOMMAND), 0xFFFFFFFFu);

    // Check and enable answer the previous state, -1 for no item.
    EXPECT_EQ(CheckMenuItem(m, 1, MF_BYCOMMAND | MF_CHECKED), static_cast<DWORD>(MF_UNCHECKED));
    // The call before this one set the check mark, so the previous state is now MF_CHECKED.
    // Afterwards the item is unchecked again.
    EXPECT_EQ(CheckMenuItem(m, 1, MF_BYCOMMAND | MF_UNCHECKED), static_cast<DWORD>(MF_CHECKED));
    EXPECT_EQ(CheckMenuItem(m, 99, MF_BYCOMMAND | MF_CHECKED), 0xFFFFFFFFu);
    EXPECT_EQ(EnableMenuItem(m, 2, MF_BYCOMMAND | MF_ENABLED), static_cast<BOOL>(MF_GRAYED));
    // Position 1 is the item with id 2, which the line above has just enabled. Hence the previous
    // state is MF_ENABLED, and the item ends up grayed once more.
    EXPECT_EQ(EnableMenuItem(m, 1, MF_BYPOSITION | MF_GRAYED), static_cast<BOOL>(MF_ENABLED));
    EXPECT_EQ(GetMenuState(m, 2, MF_BYCOMMAND), MF_GRAYED);  // position 1 is id 2
    // Id 51 exists just in the sub-menu, so the search by command must go down into it; the next
    // check reads the change there directly.
    EXPECT_EQ(EnableMenuItem(m, 51, MF_BYCOMMAND | MF_DISABLED),
              static_cast<BOOL>(MF_ENABLED));  // inside the sub-menu
    EXPECT_EQ(GetMenuState(sub, 51, MF_BYCOMMAND), MF_DISABLED);
    EXPECT_EQ(EnableMenuItem(m, 99, MF_BYCOMMAND), -1);
    DestroyMenu(m);
}

TEST(MenuModelTest, RadioCheckMarksOneItemOfTheRange) {
    HMENU m = CreatePopupMenu();
    // Ids 30 to 35 sit at positions 0 to 5, so the same items can be named either way.
    for (UINT id = 30; id < 36; ++id) AppendMenu(m, MF_STRING | MF_CHECKED, id, "v");
    struct Case {
        const char* name;
        UINT first, last, check, flags;
        BOOL ok;
        std::vector<bool> checked;  // ids 30..35 afterwards
    };
    // In the first row the range 31 to 34 keeps just 33 checked, while 30 and 35 lie outside and
    // stay as they were. In the second row positions 0 to 2 are ids 30 to 32. The refused rows
    // must leave all six items checked, so a failing call may not clear part of the range first.
    const Case cases[] = {
        {"by command", 31, 34, 33, MF_BYCOMMAND, TRUE, {true, false, false, true, false, true}},
        {"by position", 0, 2, 0, MF_BYPOSITION, TRUE, {true, false, false, true, true, true}},
        {"check outside the range",
         31,
         33,
         35,
         MF_BYCOMMAND,
         FALSE,
         {true, true, true, true, true, true}},
        {"last before first",
         34,
         31,
         32,
         MF_BYCOMMAND,
         FALSE,
         {true, true, true, true, true, true}},
        {"past the end", 3, 9, 4, MF_BYPOSITION, FALSE, {true, true, true, true, true, true}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Checks every item again, so that each case starts from the same state and cleared marks
        // stand out. MF_CHECKED alone works by command, since MF_BYCOMMAND is zero.
        for (UINT id = 30; id < 36; ++id) CheckMenuItem(m, id, MF_CHECKED);
        EXPECT_EQ(CheckMenuRadioItem(m, c.first, c.last, c.check, c.flags), c.ok);
        for (UINT id = 30; id < 36; ++id)
            EXPECT_EQ((GetMenuState(m, id, MF_BYCOMMAND) & MF_CHECKED) != 0, c.checked[id - 30])
                << id;
    }
    MENUITEMINFO mii = Info(MIIM_FTYPE);
    // FALSE means the number is an id. Item 33 was chosen in the first case, and the later cases
    // do not take the radio type away from it.
    GetMenuItemInfo(m, 33, FALSE, &mii);
    EXPECT_TRUE(mii.fType & MFT_RADIOCHECK);
    DestroyMenu(m);
}

TEST(MenuModelTest, OneDefaultItemAndItsLookup) {
    Sample s;
    // With no default item the lookup answers -1 as an unsigned number.
    EXPECT_EQ(GetMenuDefaultItem(s.file, FALSE, 0), 0xFFFFFFFFu);
    ASSERT_TRUE(SetMenuDefaultItem(s.file, 2, FALSE));
    // Position 0 is Open with id 1. The default leaves Save, as the state check further down
    // confirms.
    ASSERT_TRUE(SetMenuDefaultItem(s.file, 0, TRUE));  // moves: one default per menu
    EXPECT_EQ(GetMenuDefaultItem(s.file, FALSE, 0), 1u);
    EXPECT_EQ(GetMenuDefaultItem(s.file, TRUE, 0), 0u);
    EXPECT_EQ(GetMenuState(s.file, 2, MF_BYCOMMAND) & MF_DEFAULT, 0u);
    EnableMenuItem(s.file, 1, MF_BYCOMMAND | MF_GRAYED);
    // A grayed default is passed over unless GMDI_USEDISABLED is given, although the item still
    // has the mark.
    EXPECT_EQ(GetMenuDefaultItem(s.file, FALSE, 0), 0xFFFFFFFFu);
    EXPECT_EQ(GetMenuDefaultItem(s.file, FALSE, GMDI_USEDISABLED), 1u);
    // Into pop-ups: the default of the default sub-menu.
    SetMenuDefaultItem(s.file, 3, TRUE);
    SetMenuDefaultItem(s.exportMenu, 11, FALSE);
    // The default of file is Export, so the search goes on into that menu and finds Png, 11.
    // Without the flag it stops at Export itself, which the next line reads as position 3.
    EXPECT_EQ(GetMenuDefaultItem(s.file, FALSE, GMDI_GOINTOPOPUPS), 11u);
    EXPECT_EQ(GetMenuDefaultItem(s.file, TRUE, 0), 3u);
    EXPECT_FALSE(SetMenuDefaultItem(s.file, 77, FALSE));
    // The value -1 takes the default away. The lookup after it allows disabled items, so its -1
    // means that there is none and not just a grayed one.
    ASSERT_TRUE(SetMenuDefaultItem(s.file, 0xFFFFFFFF, FALSE));
    EXPECT_EQ(GetMenuDefaultItem(s.file, TRUE, GMDI_USEDISABLED), 0xFFFFFFFFu);
}

TEST(MenuModelTest, ItemInfoRoundTripsEveryField) {
    HMENU m = CreatePopupMenu();
    HMENU sub = CreatePopupMenu();
    // An array and not a literal, because dwTypeData points to non-const characters.
    char text[] = "&Properties\tAlt+Enter";
    MENUITEMINFO in{};
    in.cbSize = sizeof in;
    in.fMask = MIIM_ID | MIIM_STATE | MIIM_STRING | MIIM_DATA | MIIM_FTYPE | MIIM_SUBMENU;
    in.fType = MFT_STRING | MFT_RADIOCHECK;
    in.fState = MFS_CHECKED | MFS_GRAYED;
    in.wID = 4242;
    in.dwItemData = 0xFEEDFACE;
    in.dwTypeData = text;
    in.hSubMenu = sub;
    ASSERT_TRUE(InsertMenuItem(m, 0, TRUE, &in));

    char buf[64];
    MENUITEMINFO out{};
    out.cbSize = sizeof out;
    out.fMask = in.fMask;
    out.dwTypeData = buf;
    // On the way in, cch is the size of the buffer; on the way out it is the length of the text
    // without the terminator.
    out.cch = sizeof buf;
    ASSERT_TRUE(GetMenuItemInfo(m, 0, TRUE, &out));
    EXPECT_EQ(out.wID, 4242u);
    EXPECT_EQ(out.fState, MFS_CHECKED | MFS_GRAYED);
    // MFT_STRING is zero, so just the radio bit is left to be seen.
    EXPECT_EQ(out.fType, MFT_RADIOCHECK);
    EXPECT_EQ(out.dwItemData, 0xFEEDFACEu);
    EXPECT_EQ(out.hSubMenu, sub);
    EXPECT_STREQ(buf, text);
    EXPECT_EQ(out.cch, std::string(text).size());

    // Text sizes: null buffer reports the length; a short buffer truncates and terminates.
    MENUITEMINFO len = Info(MIIM_STRING);
    // Info leaves dwTypeData null, so nothing is copied and just cch is filled in.
    ASSERT_TRUE(GetMenuItemInfo(m, 0, TRUE, &len));
    EXPECT_EQ(len.cch, std::string(text).size());
    char small[5] = "zzzz";
    MENUITEMINFO part = Info(MIIM_STRING);
    part.dwTypeData = small;
    part.cch = sizeof small;
    ASSERT_TRUE(GetMenuItemInfo(m, 0, TRUE, &part));
    // Five bytes hold four characters and the terminator, and cch reports the four that were
    // copied.
    EXPECT_STREQ(small, "&Pro");
    EXPECT_EQ(part.cch, 4u);
    // The return value counts the copied characters: a size of 3 leaves room for two and the
    // terminator.
    EXPECT_EQ(GetMenuString(m, 0, small, 3, MF_BYPOSITION), 2);
    EXPECT_STREQ(small, "&P");

    // Set changes only what the mask names.
    MENUITEMINFO set = Info(MIIM_STATE);
    set.fState = MFS_DEFAULT;
    set.wID = 1;  // not in the mask
    ASSERT_TRUE(SetMenuItemInfo(m, 4242, FALSE, &set));
    // The new state replaces the old one, so checked and grayed are gone. The sub-menu is empty,
    // so its item count adds nothing to the high byte. Finding the item under 4242 also shows that
    // the id outside the mask was ignored.
    EXPECT_EQ(GetMenuState(m, 4242, MF_BYCOMMAND), MF_DEFAULT | MF_POPUP);
    EXPECT_EQ(GetMenuDefaultItem(m, FALSE, 0), 4242u);

    // Bad record sizes and missing items fail with an error, nothing changes.
    struct Bad {
        UINT cbSize;
        UINT item;
    };
    // The rows are a size of zero, a size four bytes too large, and a correct size with an item
    // that does not exist.
    for (Bad b : {Bad{0, 0}, Bad{sizeof(MENUITEMINFO) + 4, 0}, Bad{sizeof(MENUITEMINFO), 7}}) {
        MENUITEMINFO mii{};
        mii.cbSize = b.cbSize;
        mii.fMask = MIIM_ID;
        mii.wID = 9;
        // Cleared so that the error read below comes from this round and not from the row before.
        SetLastError(0);
        EXPECT_FALSE(SetMenuItemInfo(m, b.item, TRUE, &mii));
        EXPECT_FALSE(GetMenuItemInfo(m, b.item, TRUE, &mii));
        // For an insertion a position past the end is no error, so the third row passes a null
        // record to make the call fail.
        EXPECT_FALSE(InsertMenuItem(m, b.item, TRUE, b.item ? nullptr : &mii));
        EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
    }
    EXPECT_EQ(GetMenuItemCount(m), 1);

    // Replacing the sub-menu hands the old one back to the caller alive.
    HMENU other = CreatePopupMenu();
    MENUITEMINFO swap = Info(MIIM_SUBMENU);
    swap.hSubMenu = other;
    ASSERT_TRUE(SetMenuItemInfo(m, 0, TRUE, &swap));
    EXPECT_EQ(GetSubMenu(m, 0), other);
    EXPECT_TRUE(IsMenu(sub));
    // Replaced and therefore no longer attached, sub would outlive m unless it is destroyed here.
    DestroyMenu(sub);
    DestroyMenu(m);
    // The replacement was attached to m and went with it.
    EXPECT_FALSE(IsMenu(other));
}

TEST(MenuModelTest, StaleHandlesAndLoopsAreRefused) {
    HMENU m = CreatePopupMenu();
    HMENU sub = CreatePopupMenu();
    AppendMenu(m, MF_STRING, 1, "one");
    AppendMenu(m, MF_POPUP, reinterpret_cast<UINT_PTR>(sub), "sub");
    // A menu cannot hold itself or one of its ancestors.
    EXPECT_FALSE(AppendMenu(m, MF_POPUP, reinterpret_cast<UINT_PTR>(m), "self"));
    EXPECT_FALSE(AppendMenu(sub, MF_POPUP, reinterpret_cast<UINT_PTR>(m), "parent"));
    MENUITEMINFO loop = Info(MIIM_SUBMENU);
    loop.hSubMenu = m;
    EXPECT_FALSE(SetMenuItemInfo(sub, 0, TRUE, &loop));
    EXPECT_FALSE(ModifyMenu(m, 0, MF_BYPOSITION | MF_POPUP, reinterpret_cast<UINT_PTR>(m), "self"));
    // The refused calls left nothing behind: m keeps its two items and sub stays empty.
    EXPECT_EQ(GetMenuItemCount(m), 2);
    EXPECT_EQ(GetMenuItemCount(sub), 0);

    ASSERT_TRUE(DestroyMenu(m));
    EXPECT_FALSE(IsMenu(sub));  // sub-menus go with their menu
    // Created after the other two were destroyed, so a handle given out a second time would show
    // up here.
    HMENU fresh = CreatePopupMenu();
    EXPECT_NE(fresh, m);  // handles are not reused
    // Two destroyed menus, a null handle and a made-up number must all be treated alike by every
    // call below.
    for (HMENU stale : {m, sub, static_cast<HMENU>(nullptr), reinterpret_cast<HMENU>(0x1234)}) {
        SCOPED_TRACE(reinterpret_cast<ULONG_PTR>(stale));
        char buf[8] = "x";
        MENUITEMINFO mii = Info(MIIM_ID);
        EXPECT_FALSE(IsMenu(stale));
        EXPECT_FALSE(DestroyMenu(stale));
        // The count is -1 and not 0, so a stale handle can be told from an empty menu.
        EXPECT_EQ(GetMenuItemCount(stale), -1);
        EXPECT_FALSE(AppendMenu(stale, MF_STRING, 1, "x"));
        EXPECT_FALSE(InsertMenu(stale, 0, MF_BYPOSITION, 1, "x"));
        EXPECT_FALSE(ModifyMenu(stale, 0, MF_BYPOSITION, 1, "x"));
        EXPECT_FALSE(DeleteMenu(stale, 0, MF_BYPOSITION));
        EXPECT_FALSE(RemoveMenu(stale, 0, MF_BYPOSITION));
        EXPECT_FALSE(GetMenuItemInfo(stale, 0, TRUE, &mii));
        EXPECT_FALSE(SetMenuItemInfo(stale, 0, TRUE, &mii));
        EXPECT_FALSE(InsertMenuItem(stale, 0, TRUE, &mii));
        // The failure value depends on the call: FALSE or null for most, 0 for the text length,
        // and -1 for ids, states and the default item, where 0 could be a real answer.
        EXPECT_EQ(GetMenuItemID(stale, 0), 0xFFFFFFFFu);
        EXPECT_EQ(GetSubMenu(stale, 0), nullptr);
        EXPECT_EQ(GetMenuString(stale, 0, buf, sizeof buf, MF_BYPOSITION), 0);
        EXPECT_EQ(GetMenuState(stale, 0, MF_BYPOSITION), 0xFFFFFFFFu);
        EXPECT_EQ(CheckMenuItem(stale, 0, MF_BYPOSITION), 0xFFFFFFFFu);
        EXPECT_EQ(EnableMenuItem(stale, 0, MF_BYPOSITION), -1);
        EXPECT_FALSE(CheckMenuRadioItem(stale, 0, 1, 0, MF_BYPOSITION));
        EXPECT_FALSE(SetMenuDefaultItem(stale, 0, TRUE));
        EXPECT_EQ(GetMenuDefaultItem(stale, TRUE, 0), 0xFFFFFFFFu);
        // The call must return at once; opening a menu here would leave the test waiting for
        // input.
        EXPECT_FALSE(TrackPopupMenu(stale, TPM_RETURNCMD, 0, 0, 0, nullptr, nullptr));
        // A stale handle as a sub-menu is refused too.
        EXPECT_FALSE(AppendMenu(fresh, MF_POPUP, reinterpret_cast<UINT_PTR>(stale), "gone"));
    }
    // None of the refused sub-menus left an item in the live menu.
    EXPECT_EQ(GetMenuItemCount(fresh), 0);
    DestroyMenu(fresh);
}

TEST(MenuModelTest, MnemonicsAndAcceleratorTextAreKeptInTheText) {
    Sample s;
    EXPECT_EQ(Text(s.file, 1, MF_BYCOMMAND), "&Open\tCtrl+O");
    EXPECT_EQ(Text(s.file, 20, MF_BYCOMMAND), "&Csv");
    char buf[4];
    // A null buffer asks for the length: five characters for &Open, one for the tab and six for
    // Ctrl+O make 12. The ampersand and the tab count like other characters.
    EXPECT_EQ(GetMenuString(s.file, 1, nullptr, 0, MF_BYCOMMAND), 12);
    // Four bytes hold three characters and the terminator, so the copy ends after &Op.
    EXPECT_EQ(GetMenuString(s.file, 1, buf, sizeof buf, MF_BYCOMMAND), 3);
    EXPECT_STREQ(buf, "&Op");
}

}  // namespace
