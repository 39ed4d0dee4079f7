// The user list page over the stand-in data server (the sample's accounts): what a manager and a
// non-manager see, the rows' cells and the status column's order, adding and editing users (what
// the settings tree and the operation log are told), deleting a selection bottom up with the
// users that are never deleted and the users' "CommDevice" keys, a refused deletion, and pictures
// of the page (<build>/artefacts/console/administration/user_page_*).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "console/administration/hq_user_view.h"
#include "console/administration/user_base_dlg.h"
#include "console/core/resource_ini.h"
#include "console/core/user.h"
#include "console/core/view_event_bus.h"
#include "console/data/console_utilities.h"
#include "console/data/key_handle_pool.h"
#include "console/data/key_properties.h"
#include "console/frame/command_bar_registry.h"
#include "data_server_fixture.h"
#include "skin/controls/ds_menu_item.h"
#include "testing/skin/skin_dialog_fixture.h"
#include "text_pack_host.h"

namespace hq_user_view_test {

using PageTextHost = TextPackHost<TestDataHost>;

// The settings tree's place: keeps the messages the page sends and posts it.
class TreeListener : public CWnd {
public:
    std::vector<std::pair<UINT, LPARAM>> got;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        // wParam is not kept, because the tests compare the message and the record address in
        // lParam. Messages outside 0x800 to 0x8FF need CWnd's own handling for the window to work.
        if (message >= 0x800 && message < 0x900) {
            got.emplace_back(message, lParam);
            return 0;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

// Fills self_ with five directory users and two groups, and registers the tree window for each
// test. The logged-in user has id 2, but self_ is a separate object from the directory's user 2,
// so the page has to recognise that row by its id and not by its address.
class UserViewTest : public SkinDialogFixture<DataServerFixture> {
protected:
    UserViewTest() : SkinDialogFixture(1000, 500, "artefacts/console/administration") {}
    static void SetUpTestSuite() {
        // This static function hides the base fixture's one of the same name, and the test
        // framework calls just this one, so the base set-up has to be called by hand.
        SkinDialogFixture::SetUpTestSuite();
        LoadCipherpad();  // new accounts' passwords are stored enciphered
    }
    void SetUp() override {
        SkinDialogFixture::SetUp();
        UseLanguage(1033);
        ASSERT_EQ(RegisterCommandBars(), 1);
        InitViewEventBus();
        ASSERT_TRUE(tree_.CreateEx(0, nullptr, "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr));
        RegisterViewWindow(CHqUserView::kSettingsTreeCode, tree_.m_hWnd);
        self_.m_nId = 2;
        self_.m_strName = "Operator";
        self_.m_strServerAddress = server;
        self_.m_funcRights = {"usermanager"};
        // Six login names for five users: "night" has no directory record. It shows that a
        // deletion takes out the names of the deleted users and leaves other entries alone.
        self_.m_loginNames = {"admin", "oper", "gone", "solo", "reader", "night"};
        auto group = [this](const char* key, const char* name) {
            auto made = std::make_unique<CUserGroup>(key);
            made->m_strName = name;
            self_.m_groupTree.m_groups[key] = std::move(made);
        };
        group("UG", "Administrators");
        group("UG.1", "Operators");
        User(1, "Administrator", "admin", 0, {{"UG", "Administrators"}});
        // "UG.9" is missing from the directory's groups, so this user's group cell must read
        // "Operators" alone. User 4 below belongs to no group and gets an empty cell.
        User(2, "Operator", "oper", 0, {{"UG.1", "Operators"}, {"UG.9", "Gone group"}});
        User(3, "Former operator", "gone", 1, {{"UG.1", "Operators"}});
        User(4, "Standby engineer", "solo", 0, {});
        User(5, "Report reader", "reader", 0, {{"UG", "Administrators"}, {"UG.1", "Operators"}});
    }
    void TearDown() override {
        // Destroying the page here is needed for its hooks too: they use logs_ and answer_, which
        // are declared after page_ and so would be gone before it. The tree window is destroyed
        // after the event bus has been set up anew.
        page_.reset();
        InitViewEventBus();
        tree_.DestroyWindow();
        ReleaseCommandBars();
        DestroyKeyPoolRegistry();
        SkinDialogFixture::TearDown();
    }
    void UseLanguage(LCID locale) {
        SetThreadLocale(locale);
        text_.texts.UseTextModule(textModule_);
        text_.texts.m_pTable->SetLanguage(locale == 1033 ? 1 : 0);
    }
    // The directory's map owns the user and the returned pointer is valid until that entry is
    // removed. Nothing is written to the data server; the matching "USER" keys that the tests look
    // for come from its sample data.
    CUser* User(int id, const char* name, const char* login, int disabled,
                std::map<std::string, std::string> groups) {
        auto user = std::make_unique<CUser>(server);
        user->m_nId = id;
        user->m_strName = name;
        user->m_strLoginName = login;
        user->m_bDisabled = disabled;
        user->m_userGroups = std::move(groups);
        CUser* kept = user.get();
        self_.m_groupTree.m_users[id] = std::move(user);
        return kept;
    }
    // Builds a fresh page with its hooks in place before the window exists. The tree-applied
    // message is sent, so it has been handled before the pump starts, and the pump then finishes
    // anything the page posted.
    CHqUserView& Page() {
        page_ = std::make_unique<CHqUserView>();
        page_->m_user = [this] { return &self_; };
        page_->m_commands.m_notice = [this](const std::string& text, const std::string&, int type) {
            notices_.push_back(text);
            // A notice of type 1 is a question and gets answer_, where 1 agrees and 2 cancels. The
            // other notices are plain messages, so they get 1 whatever the test has chosen.
            return type == 1 ? answer_ : 1;
        };
        page_->m_commands.m_log = [this](int type, const std::string& text) {
            // Type and text are joined so that one comparison covers both, as in "43 solo".
            logs_.push_back(std::to_string(type) + " " + text);
        };
        EXPECT_TRUE(page_->CreateEx(0, nullptr, "", WS_POPUP | WS_VISIBLE, CRect(0, 0, 1000, 500),
                                    nullptr, 0));
        page_->SendMessage(CHqUserView::kTreeAppliedMessage, 0, 0);
        display_->PumpUntilIdle();
        return *page_;
    }
    std::vector<std::string> Column(int column) {
        std::vector<std::string> cells;
        for (int row = 0; row < page_->List().GetItemCount(); ++row)
            cells.push_back(page_->List().GetItemText(row, column).GetString());
        return cells;
    }
    // Looks the item up in the registered command bar, not in the page. Either of the two low bits
    // of nState makes it unavailable, so a state of 2 gives 2 & 3 = 2 and false. A position
    // without an item also counts as not enabled.
    static bool ItemEnabled(int position) {
        const DSMenuItem* item = FindCommandBarItem(CHqUserView::kBarKey, position);
        return item != nullptr && (item->nState & 3) == 0;
    }
    // Adds rows to the selection without clearing it first, so rows selected earlier stay
    // selected.
    void Select(const std::vector<int>& rows) {
        for (int row : rows) page_->List().SetItemState(row, LVIS_SELECTED, LVIS_SELECTED);
    }
    bool KeyExists(const std::string& main, const std::string& path) {
        void* key = nullptr;
        const bool there = OpenKey(server, main, path, key, 8) == 1;
        // The handle is closed on both paths; key starts as null, so a failed open does not leave
        // an undefined value here.
        CloseCTHandle(key);
        return there;
    }
    // A key of the test's own, made level by level from the main key's root.
    void MakeKey(const std::string& main, const std::string& path) {
        std::string made;
        std::size_t from = 0;
        while (from <= path.size()) {
            // For "CommDevice\5" the first round finds the backslash at 10 and takes "CommDevice";
            // from becomes 11. The second search finds none, so min gives the length, 12, and the
            // name is "5". Then from is 13 and the loop ends.
            const std::size_t end = std::min(path.find('\\', from), path.size());
            std::string name = path.substr(from, end - from);
            void* key = nullptr;
            ASSERT_EQ(OpenKey(server, main, made, key, 8), 1) << made;
            const std::string next = made.empty() ? name : made + "\\" + name;
            // The sub-key is named by its full path from the main key, not by its last part. If it
            // is missing, the handle is closed and the parent opened again, so that AppendSubKey
            // starts from a key known to be open at the right level.
            if (ReopenSubKey(key, next, 8) != 1) {
                CloseCTHandle(key);
                ASSERT_EQ(OpenKey(server, main, made, key, 8), 1) << made;
                EXPECT_EQ(AppendSubKey(key, name), 1) << next;
            }
            CloseCTHandle(key);
            made = next;
            from = end + 1;
        }
    }
    std::string Text(int id) { return text_.LoadText(id); }

    PageTextHost text_;
    TreeListener tree_;
    CUser self_;
    std::unique_ptr<CHqUserView> page_;
    std::vector<std::string> notices_, logs_;
    int answer_ = 1;
};

TEST_F(UserViewTest, ANonManagerSeesNothingAndOnlyTheTextExport) {
    self_.m_funcRights.clear();
    CHqUserView& page = Page();
    // An explicit refresh makes sure the list is empty because of the missing right, not because
    // nothing had asked for the rows yet.
    page.RefreshList();
    EXPECT_EQ(page.List().GetItemCount(), 0);
    for (int position : {0, 1, 2, 4, 6}) EXPECT_FALSE(ItemEnabled(position)) << position;
    EXPECT_TRUE(ItemEnabled(7));
    // Both commands bypass the greyed bar items, so the page must ignore them by itself.
    page.SendMessage(WM_COMMAND, CHqUserView::kCmdEdit, 0);
    page.SendMessage(WM_COMMAND, CHqUserView::kCmdDelete, 0);
    EXPECT_TRUE(tree_.got.empty());
}

TEST_F(UserViewTest, RowsShowTheDirectoryAndStatusSortsByItsNumber) {
    CHqUserView& page = Page();
    EXPECT_EQ(Column(1), (std::vector<std::string>{"admin", "oper", "gone", "solo", "reader"}));
    // Only groups the directory still has, joined without a trailing comma.
    EXPECT_EQ(Column(4), (std::vector<std::string>{"Administrators", "Operators", "Operators", "",
                                                   "Administrators,Operators"}));
    EXPECT_EQ(Column(2)[2], Text(33421));
    EXPECT_EQ(Column(2)[0], Text(34802));
    EXPECT_TRUE(ItemEnabled(0));
    // Without a clicked row, adding is available but the two items that need a user are not; the
    // click on row 1 turns them on.
    EXPECT_FALSE(ItemEnabled(1));
    page.ClickRow(1, true);
    EXPECT_TRUE(ItemEnabled(1));
    EXPECT_TRUE(ItemEnabled(2));
    // The status is sorted by its number, 1 for the disabled user and 0 for the rest, so the
    // result does not depend on how the translated texts compare. The other four users tie, which
    // is why just the place of "gone" is checked, first here and last in row 4 below.
    page.List().SortByColumn(2, TRUE);
    EXPECT_EQ(Column(1)[0], "gone");  // the only disabled user first when descending
    page.List().SortByColumn(2, FALSE);
    EXPECT_EQ(Column(1)[4], "gone");
}

TEST_F(UserViewTest, DeletingASelectionSparesUserOneAndTheLoggedInUser) {
    // User 5 gets a "CommDevice" key and user 4 has none, so one deletion covers both a key to
    // clean up and a missing one.
    MakeKey("EntityTemplate", "CommDevice\\5");
    // A failed ASSERT inside MakeKey leaves that helper but not the test, so the key is checked
    // again here before anything relies on it.
    ASSERT_TRUE(KeyExists("EntityTemplate", "CommDevice\\5"));
    ASSERT_FALSE(KeyExists("EntityTemplate", "CommDevice\\4"));
    CHqUserView& page = Page();
    // Both addresses are taken while the users can still be found. After the deletion they serve
    // as values to compare with the messages' lParam and are not read through.
    CUser* solo = self_.m_groupTree.FindUser(4);
    CUser* reader = self_.m_groupTree.FindUser(5);
    // These rows hold ids 1, 2, 4 and 5. Working from the bottom, 5 and 4 are deleted, then 2 is
    // spared as the logged-in user and 1 as the first user, which explains the order of the two
    // refusals.
    Select({0, 1, 3, 4});
    page.SendMessage(WM_COMMAND, CHqUserView::kCmdDelete, 0);
    EXPECT_EQ(notices_, (std::vector<std::string>{Text(CUserRowCommands::kDeleteQuestion),
                                                  Text(CUserRowCommands::kSelfText),
                                                  Text(CUserRowCommands::kFirstUserText)}));
    // Bottom up: the reader, then solo.
    EXPECT_EQ(logs_, (std::vector<std::string>{"43 reader", "43 solo"}));
    EXPECT_EQ(tree_.got,
              (std::vector<std::pair<UINT, LPARAM>>{
                  {CUserRowCommands::kUserGroupsMessage, reinterpret_cast<LPARAM>(reader)},
                  {CUserRowCommands::kUserGroupsMessage, reinterpret_cast<LPARAM>(solo)}}));
    EXPECT_EQ(Column(1), (std::vector<std::string>{"admin", "oper", "gone"}));
    EXPECT_EQ(self_.m_groupTree.FindUser(4), nullptr);
    EXPECT_EQ(self_.m_groupTree.FindUser(5), nullptr);
    EXPECT_EQ(self_.m_loginNames, (std::vector<std::string>{"admin", "oper", "gone", "night"}));
    EXPECT_FALSE(KeyExists("ZQ_INI", "USER\\user_4"));
    EXPECT_FALSE(KeyExists("ZQ_INI", "USER\\user_5"));
    EXPECT_TRUE(KeyExists("ZQ_INI", "USER\\user_2"));
    EXPECT_FALSE(KeyExists("EntityTemplate", "CommDevice\\5"));
    EXPECT_EQ(page.SelectedRow(), -1);
}

TEST_F(UserViewTest, ARefusedDeletionOrCancelKeepsEverything) {
    CHqUserView& page = Page();
    page.m_commands.m_delete = [](CUser&) { return false; };
    Select({3});
    page.SendMessage(WM_COMMAND, CHqUserView::kCmdDelete, 0);
    answer_ = 2;  // cancel
    // Row 3 is still selected after the refusal, so the second command has a user to delete. This
    // hook fails the test if it is reached at all, which shows that the answer is respected before
    // the deletion starts.
    page.m_commands.m_delete = [](CUser&) {
        ADD_FAILURE() << "deleted after Cancel";
        return true;
    };
    page.SendMessage(WM_COMMAND, CHqUserView::kCmdDelete, 0);
    EXPECT_EQ(page.List().GetItemCount(), 5);
    EXPECT_NE(self_.m_groupTree.FindUser(4), nullptr);
    EXPECT_EQ(self_.m_loginNames.size(), 6u);
    EXPECT_TRUE(logs_.empty());
    EXPECT_TRUE(KeyExists("ZQ_INI", "USER\\user_4"));
}

TEST_F(UserViewTest, AddingAndEditingTellTheTreeAndTheLog) {
    CHqUserView& page = Page();
    bool fail = true;
    page.m_commands.m_runDialog = [](CUserBaseDlg& dialog) {
        EXPECT_EQ(dialog.m_strTitle, GetDataHost().LoadText(CUserRowCommands::kAddTitle));
        dialog.m_created = std::make_unique<CUser>("127.0.0.1");
        dialog.m_created->m_strName = "Evening operator";
        dialog.m_created->m_strLoginName = "evening";
        dialog.m_created->m_strPassword = "ev3ning";
        dialog.m_created->m_userGroups = {{"UG.1", "Operators"}};
        return static_cast<INT_PTR>(IDOK);
    };
    // While fail is true the && skips Save, so the first attempt leaves no key, row or log entry.
    // Once it is false the user is really saved, and the same hook stays in place for the edit
    // later on.
    page.m_commands.m_save = [&fail](CUser& user) { return !fail && user.Save(); };
    page.SendMessage(WM_COMMAND, CHqUserView::kCmdAdd, 0);
    EXPECT_EQ(notices_, std::vector<std::string>{Text(CUserRowCommands::kAddFailedText)});
    EXPECT_EQ(page.List().GetItemCount(), 5);
    fail = false;
    page.SendMessage(WM_COMMAND, CHqUserView::kCmdAdd, 0);
    ASSERT_EQ(page.List().GetItemCount(), 6);
    CUser* added = page.RowUser(5);
    ASSERT_NE(added, nullptr);
    // Ids 1 to 5 are taken and the dialog set none, so the new id has to come from the saving and
    // lie above them.
    EXPECT_GT(added->m_nId, 5);
    EXPECT_EQ(self_.m_groupTree.FindUser(added->m_nId), added);
    EXPECT_EQ(self_.m_loginNames.back(), "evening");
    EXPECT_TRUE(KeyExists("ZQ_INI", "USER\\user_" + std::to_string(added->m_nId)));

    // Editing changes the directory's own record through m_pUser. The flag tells the page that the
    // name differs, and that leads to the extra name message.
    page.m_commands.m_runDialog = [](CUserBaseDlg& dialog) {
        dialog.m_pUser->m_strName = "Late operator";
        dialog.m_bNameChanged = true;
        return static_cast<INT_PTR>(IDOK);
    };
    page.ClickRow(5, false);
    page.SendMessage(WM_COMMAND, CHqUserView::kCmdEdit, 0);
    display_->PumpUntilIdle();  // the posted rename
    EXPECT_EQ(Column(0)[5], "Late operator");
    // The log names a user by login, so both entries say "evening" although the shown name has
    // changed. The failed first attempt has no entry.
    EXPECT_EQ(logs_, (std::vector<std::string>{"41 evening", "42 evening"}));
    const LPARAM record = reinterpret_cast<LPARAM>(added);
    // Adding sends one groups message and editing sends another. The name message is posted, so it
    // comes last, and all three carry the same record.
    EXPECT_EQ(tree_.got,
              (std::vector<std::pair<UINT, LPARAM>>{{CUserRowCommands::kUserGroupsMessage, record},
                                                    {CUserRowCommands::kUserGroupsMessage, record},
                                                    {CUserRowCommands::kUserNameMessage, record}}));
}

TEST_F(UserViewTest, ScreenshotsOfThePage) {
    for (LCID locale : {LCID{1033}, LCID{2052}}) {
        UseLanguage(locale);
        CHqUserView& page = Page();
        // Row 2 is the disabled user, so the pictures include a selected row with the other status
        // text.
        page.ClickRow(2, false);
        page.List().SetItemState(2, LVIS_SELECTED, LVIS_SELECTED);
        Shot(std::string("user_page_") + (locale == 1033 ? "en" : "zh"));
        page_.reset();
    }
}

}  // namespace hq_user_view_test
