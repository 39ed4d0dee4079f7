// The notification pages' shared logic apart from their windows: the family table against the
// command bars, the cells of each kind of row, the users' addresses of receiver rows, and the
// delete, disable and enable flows over selected rows.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "console/frame/command_bar_catalogue.h"
#include "console/notification/email.h"
#include "console/notification/email_addr.h"
#include "console/notification/notification_cells.h"
#include "console/notification/notification_page_table.h"
#include "console/notification/notification_row_flows.h"
#include "console/notification/sms.h"
#include "console/notification/user_address_book.h"

namespace pages_logic_test {

// Mirrors one catalogue row with plain values, so that the defaulted equality can compare a whole
// bar in one EXPECT_EQ. A separator has command 0, caption 0 and an empty icon name.
struct BarItem {
    int command;  // 0: a separator
    unsigned caption;
    std::string icon;
    bool operator==(const BarItem&) const = default;
};

// An unknown key gives an empty list, so a missing bar shows up as a failed comparison and not as
// a null dereference.
std::vector<BarItem> ItemsOf(const char* key) {
    std::vector<BarItem> items;
    const CommandBarRow* bar = FindCommandBarRow(key);
    if (!bar) return items;
    const auto all = CommandBarCatalogueItems();
    for (int i = 0; i < bar->itemCount; ++i) {
        // The items of all bars lie in one flat array. A bar owns itemCount of them from firstItem
        // on, so its item i stands at firstItem + i.
        const CommandBarItemRow& item = all[static_cast<std::size_t>(bar->firstItem + i)];
        // Separators carry only zeros here, and an item whose icon key is null becomes one with an
        // empty icon name, because a std::string must not be built from null.
        if (item.kind == CommandBarItemKind::Separator)
            items.push_back({0, 0, ""});
        else
            items.push_back({item.commandId, item.captionId, item.iconKey ? item.iconKey : ""});
    }
    return items;
}

TEST(NotificationPageTableTest, BarsHoldTheFamilysItemsAtTheirPositions) {
    // Positions count the separators too. A sender bar has them at 3 and 5, so its test command
    // 259 stands at 4. The receiver bar has them at 3 and 6, which puts disable (264) at 4 and
    // enable (267) at 5.
    const std::vector<BarItem> sender = {{258, 34430, "ICON_ADD"},    {257, 33158, "ICON_EDIT"},
                                         {271, 33520, "ICON_DELETE"}, {0, 0, ""},
                                         {259, 34165, "ICON_TEST"},   {0, 0, ""},
                                         {309, 33401, "ICON_REFRESH"}};
    const std::vector<BarItem> receiver = {{258, 34430, "ICON_ADD"},
                                           {257, 33158, "ICON_EDIT"},
                                           {271, 33520, "ICON_DELETE"},
                                           {0, 0, ""},
                                           {264, 33020, "ICON_FOBIT"},
                                           {267, 34802, "ICON_ALLOW"},
                                           {0, 0, ""},
                                           {309, 33401, "ICON_REFRESH"}};
    for (const NotificationPageRow& page : kNotificationPages) {
        SCOPED_TRACE(page.barKey);
        const std::vector<BarItem> items = ItemsOf(page.barKey);
        EXPECT_EQ(items, page.receiver ? receiver : sender);
        // The item sets point at commands, never at separators.
        for (int position : NotificationAllItems(page)) {
            // Fatal, unlike the checks around it, because the next line indexes the list with this
            // position.
            ASSERT_LT(static_cast<std::size_t>(position), items.size());
            EXPECT_NE(items[static_cast<std::size_t>(position)].command, 0) << position;
        }
        // Compares addresses: the lookup has to return the table's own row, not an equal copy.
        EXPECT_EQ(FindNotificationPage(page.pageCode), &page);
    }
    EXPECT_EQ(ItemsOf("TOOL_EMAIL_RECEIVE")[kDisableItemPosition].command, 264);
    EXPECT_EQ(ItemsOf("TOOL_SMS_RECEIVE")[kEnableItemPosition].command, 267);
    // A code that belongs to no page gives null, which callers have to expect.
    EXPECT_EQ(FindNotificationPage(69), nullptr);
    EXPECT_EQ(FindNotificationPage(74)->listId, 602);
}

TEST(NotificationCellsTest, RowsShowTheirRecords) {
    CEmail sender;
    sender.m_nPort = 465;
    // A blank encryption is shown as "No", and SenderCells also writes "No" into the record it was
    // given, which the last check on the sender relies on.
    sender.m_strEncrption.clear();
    const std::vector<NotificationCell> cells = SenderCells(sender);
    ASSERT_EQ(cells.size(), 6u);
    EXPECT_EQ(cells[4].text, "465");
    EXPECT_EQ(cells[4].sort.GetInt(), 465) << "the port sorts as a number";
    EXPECT_EQ(cells[5].text, "No");
    EXPECT_EQ(sender.m_strEncrption, "No");

    CSms modem;
    // The record holds a code, not the number of stop bits: code "1" is shown as "1.5" while the
    // cell still sorts by the code, 1.
    modem.m_strStopBits = "1";
    const std::vector<NotificationCell> modemCells = ModemCells(modem);
    ASSERT_EQ(modemCells.size(), 8u);
    EXPECT_EQ(modemCells[6].text, "1.5");
    EXPECT_EQ(modemCells[6].sort.GetInt(), 1);
    // The two functions undo each other. A value outside the three known codes, such as "7",
    // passes unchanged both ways.
    const struct {
        const char* code;
        const char* shown;
    } stops[] = {{"0", "1"}, {"1", "1.5"}, {"2", "2"}, {"7", "7"}};
    for (const auto& s : stops) {
        EXPECT_EQ(StopBitsText(s.code), s.shown);
        EXPECT_EQ(StopBitsCode(s.shown), s.code);
    }

    UserAddressBook users([](int, std::string&) { return false; });
    CEmailAddr receiver;
    receiver.m_bDisabled = true;
    receiver.m_strName = "Team";
    // Puts the text id into the cell, so the check can tell which text was asked for without
    // loading a resource table.
    const auto text = [](int id) { return "text " + std::to_string(id); };
    const std::vector<NotificationCell> receiverCells = ReceiverCells(receiver, users, text);
    ASSERT_EQ(receiverCells.size(), 4u);
    EXPECT_EQ(receiverCells[2].text, "text 33020");
    // A disabled receiver has image 0 and sort value 1; an enabled one has image 1.
    EXPECT_EQ(receiverCells[2].image, 0);
    EXPECT_EQ(receiverCells[2].sort.GetInt(), 1);
    receiver.m_bDisabled = false;
    EXPECT_EQ(ReceiverCells(receiver, users, text)[2].image, 1);
}

// A cell is the receiver's own address, a semicolon, then the addresses of its users joined by
// semicolons in the order of the ids. A missing user is left out together with its separator ("x"
// with 9 and 1 gives "x;a"), but a user with a blank address keeps its place ("x" with 1 and 4
// gives "x;a;").
TEST(UserAddressBookTest, UsersAreJoinedAndReadOncePerFill) {
    const std::map<int, std::string> stored = {{1, "a"}, {2, "b"}, {4, ""}};
    UserAddressBook users([&](int id, std::string& address) {
        auto at = stored.find(id);
        if (at == stored.end()) return false;
        address = at->second;
        return true;
    });
    const struct {
        const char* own;
        std::vector<int> ids;
        const char* cell;
    } cases[] = {
        {"x", {1, 2}, "x;a;b"}, {"x", {}, "x;"},       {"", {2}, ";b"},
        {"x", {9, 1}, "x;a"},   {"x", {1, 4}, "x;a;"}, {"x", {2, 1}, "x;b;a"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cell);
        EXPECT_EQ(users.AddressCell(c.own, c.ids), c.cell);
    }
    // The six cases share one book and name nine users in all, so five lookups come from what it
    // remembers. The failed read of 9 is remembered too.
    EXPECT_EQ(users.ReadCount(), 4) << "users 1, 2, 4 and the missing 9, each once";
}

// Rows 0-3 hold records 10, 11, 12, 13 (their ids); the table's selection and rights.
struct FlowCase {
    const char* what;
    std::vector<bool> selected;
    std::vector<std::string> manageable;
    std::vector<std::string> refusedByServer;
    // Row indexes in the order in which the flow handled them, not sorted.
    std::vector<int> changed;
    // "refused" means the user lacked the right to a selected row, "failed" that the server
    // declined one. Neither stops the remaining rows.
    bool refused, failed;
    std::vector<std::string> rightsRemoved;
};

TEST(NotificationRowFlowsTest, DeleteAsksTheServerFirstAndWalksFromTheLastRow) {
    // In the first case rows 2 and 1 fall to missing rights and only row 0 is deleted. In the
    // second the order is 3, 2, 0: a page that removes its rows in that order never shifts an
    // index still to come.
    const FlowCase cases[] = {
        {"three selected, one manageable",
         {true, true, true, false},
         {"10"},
         {},
         {0},
         true,
         false,
         {"10"}},
        {"all manageable: last row first",
         {true, false, true, true},
         {"10", "11", "12", "13"},
         {},
         {3, 2, 0},
         false,
         false,
         {"13", "12", "10"}},
        {"the server refuses one",
         {true, true, false, false},
         {"10", "11"},
         {"11"},
         {0},
         false,
         true,
         {"10"}},
        {"nothing selected", {false, false, false, false}, {"10"}, {}, {}, false, false, {}},
    };
    for (const FlowCase& c : cases) {
        SCOPED_TRACE(c.what);
        // The rows below point into this vector, so it must not grow while they are in use.
        std::vector<int> records = {10, 11, 12, 13};
        std::vector<NotificationRowRef> rows;
        for (std::size_t i = 0; i < records.size(); ++i)
            rows.push_back({c.selected[i], &records[i]});
        std::vector<std::string> removed;
        NotificationRights rights;
        rights.canManage = [&](const std::string& id) {
            return std::find(c.manageable.begin(), c.manageable.end(), id) != c.manageable.end();
        };
        rights.removeRights = [&](const std::string& id) { removed.push_back(id); };
        const auto idOf = [](void* r) { return std::to_string(*static_cast<int*>(r)); };
        const NotificationFlowOutcome outcome =
            DeleteSelectedRows(rows, idOf, rights, [&](void* r) {
                const std::string id = idOf(r);
                return std::find(c.refusedByServer.begin(), c.refusedByServer.end(), id) ==
                       c.refusedByServer.end();
            });
        EXPECT_EQ(outcome.changedRows, c.changed);
        EXPECT_EQ(outcome.refused, c.refused);
        EXPECT_EQ(outcome.failed, c.failed);
        EXPECT_EQ(removed, c.rightsRemoved) << "rights go only with a deleted record";
    }
    // A selected row without a record just goes.
    const std::vector<NotificationRowRef> bare = {{true, nullptr}};
    // With no record there is no id, right or server request to consult, so the flow has to finish
    // without calling the empty callbacks passed here.
    EXPECT_EQ(DeleteSelectedRows(bare, nullptr, {}, nullptr).changedRows, std::vector<int>{0});
}

TEST(NotificationRowFlowsTest, DisableAndEnableChangeOnlyWhatDiffers) {
    bool flags[3] = {false, false, true};
    const std::vector<NotificationRowRef> rows = {
        {true, &flags[0]}, {true, &flags[1]}, {false, &flags[2]}};
    const auto isDisabled = [](void* r) { return *static_cast<bool*>(r); };
    // The two selected rows are both enabled. The third is disabled but not selected, so it must
    // not count.
    EXPECT_FALSE(SelectionNeedsToggle(rows, false, isDisabled)) << "enable among enabled";
    EXPECT_TRUE(SelectionNeedsToggle(rows, true, isDisabled));
    int saves = 0;
    NotificationRights rights;
    rights.canManage = [](const std::string& id) { return id != "1"; };
    // The id is the flag's index in the array, so the right denied to "1" applies to the second
    // row.
    const auto idOf = [&](void* r) { return std::to_string(static_cast<bool*>(r) - flags); };
    const NotificationFlowOutcome outcome =
        SetSelectedDisabled(rows, true, idOf, rights, [&](void* r, bool value) {
            ++saves;
            *static_cast<bool*>(r) = value;
            return true;
        });
    EXPECT_EQ(outcome.changedRows, std::vector<int>{0});
    EXPECT_TRUE(outcome.refused);
    // The row without the right is turned away before the save callback runs, so only row 0
    // reaches it.
    EXPECT_EQ(saves, 1);
    EXPECT_TRUE(flags[0]);
    EXPECT_FALSE(flags[1]);
}

TEST(NotificationRowFlowsTest, ARefusedSaveLeavesTheReceiverAsItWas) {
    // The flag may change only once the server has accepted it; a connection that fails counts as
    // a refusal.
    CEmailAddr receiver;
    receiver.m_strKind = "email";
    receiver.m_strServer = "127.0.0.1";
    receiver.m_nId = 4;
    EXPECT_FALSE(SaveReceiverDisabled(receiver, true, 1));  // nobody listens on port 1
    EXPECT_FALSE(receiver.m_bDisabled);
}

}  // namespace pages_logic_test
