// The user-group page over the stand-in data server: the shown group's sub-groups and members
// (only users the directory has), a non-manager who never gets a group, adding a group (saved
// first, then the directory and the settings tree), the administrators' group that is never
// edited or deleted, a refused deletion that keeps everything, the pop-up menus' greyed items,
// and pictures of the page (<build>/artefacts/console/administration/user_group_page_*).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "console/administration/hq_user_group_view.h"
#include "console/administration/user_group_dlg.h"
#include "console/core/resource_ini.h"
#include "console/core/user.h"
#include "console/core/view_event_bus.h"
#include "console/data/key_handle_pool.h"
#include "console/frame/command_bar_registry.h"
#include "data_server_fixture.h"
#include "foundation/containers/ptr_array.h"
#include "skin/controls/ds_menu_item.h"
#include "testing/skin/skin_dialog_fixture.h"
#include "text_pack_host.h"

namespace hq_user_group_view_test {

using GroupPageTextHost = TextPackHost<TestDataHost>;

// Takes the settings tree's place as a real window, so the page can reach it by handle with both
// sent and posted messages. Sent ones are recorded at once, posted ones when the queue is pumped,
// so the order in got is the order of delivery.
class TreeRecorder : public CWnd {
public:
    std::vector<std::pair<UINT, LPARAM>> got;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        // Messages from 0x800 to 0x8FF are recorded and swallowed, with wParam dropped. The rest
        // must go on to CWnd, or the window could not be created and destroyed normally.
        if (message >= 0x800 && message < 0x900) {
            got.emplace_back(message, lParam);
            return 0;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

// Builds a small directory inside self_, the logged-in user: "UG" holds the sub-groups "UG.1" and
// "UG.6", and users 1, 2, 3 and 5 exist. Tests change this data or the page's hooks and then drive
// the page with window messages.
class UserGroupViewTest : public SkinDialogFixture<DataServerFixture> {
protected:
    UserGroupViewTest() : SkinDialogFixture(900, 560, "artefacts/console/administration") {}
    void SetUp() override {
        SkinDialogFixture::SetUp();
        UseLanguage(1033);
        ASSERT_EQ(RegisterCommandBars(), 1);
        InitViewEventBus();
        // The tree window exists for each test but is not registered here. A test that wants the
        // page to find a settings tree calls RegisterViewWindow itself, which lets the others
        // cover the page without one.
        ASSERT_TRUE(tree_.CreateEx(0, nullptr, "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr));
        self_.m_nId = 1;
        self_.m_strServerAddress = server;
        // This right is what makes self_ a manager; clearing the list is enough to make the page
        // refuse to show a group.
        self_.m_funcRights = {"usermanager"};
        administrators_ = Group("UG", "Administrators", nullptr);
        operators_ = Group("UG.1", "Operators", administrators_);
        readers_ = Group("UG.6", "Report readers", administrators_);
        operators_->m_strDescription = "Watch the data centre";
        // Id 8 is listed as a member here and in the administrators' group, but no User call
        // creates it. It is the stale entry that the page has to leave out of both its member list
        // and the names beside a sub-group.
        operators_->m_members = {{2, "Operator"}, {3, "Former operator"}, {8, "Gone long ago"}};
        readers_->m_members = {{5, "Report reader"}};
        administrators_->m_members = {{1, "Administrator"}, {8, "Gone long ago"}};
        User(1, "Administrator", "admin");
        User(2, "Operator", "oper");
        User(3, "Former operator", "gone")->m_bDisabled = 1;
        User(5, "Report reader", "reader");
    }
    void TearDown() override {
        // The page goes first, while the tree window, the command bars and the key pool still
        // exist. Its hooks also refer to notices_ and dialogStep_, which are declared after page_
        // and would otherwise be destroyed before it.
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
    // The directory's map owns the group, while m_children and the returned pointer are plain
    // references into it. Make a parent before its children, because its key is copied here, and
    // use a new key each time: repeating one would free the earlier group and leave those pointers
    // dangling.
    CUserGroup* Group(const char* key, const char* name, CUserGroup* parent) {
        auto group = std::make_unique<CUserGroup>(key);
        group->m_strName = name;
        group->m_strServerAddress = server;
        CUserGroup* kept = group.get();
        self_.m_groupTree.m_groups[key] = std::move(group);
        if (parent != nullptr) {
            parent->m_children.push_back(kept);
            kept->m_strParentKey = parent->m_strKey;
        }
        return kept;
    }
    // Adds the user to the directory's map, which owns it. This does not put the user into a
    // group; membership is the separate id and name list in m_members.
    CUser* User(int id, const char* name, const char* login) {
        auto user = std::make_unique<CUser>(server);
        user->m_nId = id;
        user->m_strName = name;
        user->m_strLoginName = login;
        CUser* kept = user.get();
        self_.m_groupTree.m_users[id] = std::move(user);
        return kept;
    }
    // Replaces the current page, so a reference from an earlier call is no longer valid. The hooks
    // are set before CreateEx, so whatever the page does while it is created or shown already uses
    // the test's user and records its notices here.
    CHqUserGroupView& Page(CUserGroup* shown) {
        page_ = std::make_unique<CHqUserGroupView>();
        page_->m_user = [this] { return &self_; };
        page_->m_commands.m_notice = [this](const std::string& text, const std::string&, int) {
            notices_.push_back(text);
            // Each notice is answered with 1, which the page takes as consent when the notice is
            // the delete question.
            return 1;
        };
        // Counts each request for the dialog and opens no window. Without a dialogStep_ the result
        // is IDCANCEL, so a test that sets no step behaves as if the user had backed out.
        page_->m_runGroupDialog = [this](CUserGroupDlg& dialog) {
            ++dialogs_;
            return dialogStep_ ? dialogStep_(dialog) : static_cast<INT_PTR>(IDCANCEL);
        };
        EXPECT_TRUE(page_->CreateEx(0, nullptr, "", WS_POPUP | WS_VISIBLE, CRect(0, 0, 900, 560),
                                    nullptr, 0));
        page_->SendMessage(CHqUserGroupView::kShowGroupMessage, 0, reinterpret_cast<LPARAM>(shown));
        display_->PumpUntilIdle();
        return *page_;
    }
    std::vector<std::string> Cells(CDSListCtrl& list, int column) {
        std::vector<std::string> cells;
        for (int row = 0; row < list.GetItemCount(); ++row)
            cells.push_back(list.GetItemText(row, column).GetString());
        return cells;
    }
    std::string Text(int id) { return text_.LoadText(id); }

    GroupPageTextHost text_;
    TreeRecorder tree_;
    CUser self_;
    CUserGroup* administrators_ = nullptr;
    CUserGroup* operators_ = nullptr;
    CUserGroup* readers_ = nullptr;
    std::unique_ptr<CHqUserGroupView> page_;
    std::vector<std::string> notices_;
    std::function<INT_PTR(CUserGroupDlg&)> dialogStep_;
    int dialogs_ = 0;
};

TEST_F(UserGroupViewTest, TheShownGroupListsItsSubGroupsAndTheMembersTheDirectoryHas) {
    CHqUserGroupView& page = Page(administrators_);
    EXPECT_EQ(page.ShownGroup(), administrators_);
    EXPECT_EQ(Cells(page.Groups(), 0), (std::vector<std::string>{"Operators", "Report readers"}));
    // Column 2 joins the names of a sub-group's members. "UG.1" lists ids 2, 3 and 8, but 8 has no
    // user record, so two names remain; the disabled user 3 still counts.
    EXPECT_EQ(Cells(page.Groups(), 2),
              (std::vector<std::string>{"Operator,Former operator", "Report reader"}));
    EXPECT_EQ(Cells(page.Members(), 1), std::vector<std::string>{"admin"});
    page.SendMessage(CHqUserGroupView::kShowGroupMessage, 0, reinterpret_cast<LPARAM>(operators_));
    EXPECT_EQ(Cells(page.Members(), 1), (std::vector<std::string>{"oper", "gone"}));
    // Row 1 is "gone", the user with m_bDisabled set, so its status cell shows the text for a
    // disabled account.
    EXPECT_EQ(Cells(page.Members(), 2)[1], Text(33421));
    page.SendMessage(CHqUserGroupView::kShowGroupMessage, 0, 0);  // the same group again
    EXPECT_EQ(page.ShownGroup(), operators_);
    EXPECT_TRUE(page.Groups().GetItemCount() == 0);
}

TEST_F(UserGroupViewTest, ANonManagerNeverGetsAGroup) {
    // The right has to go before Page runs, because the group is offered to the page there and
    // must already be turned down.
    self_.m_funcRights.clear();
    CHqUserGroupView& page = Page(administrators_);
    EXPECT_EQ(page.ShownGroup(), nullptr);
    EXPECT_EQ(page.Groups().GetItemCount(), 0);
    EXPECT_EQ(page.Members().GetItemCount(), 0);
    // The commands are sent straight to the window, as if a menu or bar had let them through, so
    // the page itself has to hold back. The notice hook would agree to a deletion, yet there is no
    // row to act on.
    for (UINT command : {CHqUserGroupView::kCmdAddGroup, CHqUserGroupView::kCmdEditGroup,
                         CHqUserGroupView::kCmdDeleteGroups, CHqUserGroupView::kCmdAddUser})
        page.SendMessage(WM_COMMAND, command, 0);
    EXPECT_EQ(dialogs_, 0);
    EXPECT_EQ(notices_.size(), 1u);  // the delete question, with nothing to delete
}

TEST_F(UserGroupViewTest, ANewGroupIsSavedThenJoinsTheDirectoryAndIsShown) {
    CHqUserGroupView& page = Page(administrators_);
    // Plays the part of a user who fills in the dialog and presses OK: the new group is left in
    // m_created, from where the page takes it. It carries a name but no key.
    dialogStep_ = [this](CUserGroupDlg& dialog) {
        EXPECT_EQ(dialog.m_pParentGroup, administrators_);
        EXPECT_EQ(dialog.m_strTitle, Text(CHqUserGroupView::kAddGroupTitle));
        dialog.m_created = std::make_unique<CUserGroup>();
        dialog.m_created->m_strName = "Night shift";
        return static_cast<INT_PTR>(IDOK);
    };
    bool refuse = true;
    // refuse is captured by reference, so one hook serves both attempts. While it is true, the &&
    // stops before Save and nothing reaches the data server; afterwards the real Save runs.
    page.m_saveGroup = [&refuse](CUserGroup& group) { return !refuse && group.Save(); };
    page.SendMessage(WM_COMMAND, CHqUserGroupView::kCmdAddGroup, 0);
    EXPECT_EQ(notices_, std::vector<std::string>{Text(CHqUserGroupView::kAddFailedText)});
    // Still the two sub-groups from SetUp: a group whose save failed must not be left hanging in
    // the directory.
    EXPECT_EQ(administrators_->m_children.size(), 2u);

    refuse = false;
    page.SendMessage(WM_COMMAND, CHqUserGroupView::kCmdAddGroup, 0);
    ASSERT_EQ(administrators_->m_children.size(), 3u);
    CUserGroup* made = administrators_->m_children.back();
    EXPECT_EQ(made->m_strName, "Night shift");
    // rfind with position 0 is a prefix test. The dialog gave no key, so one below the parent's
    // "UG" must have been assigned while the group was added.
    EXPECT_EQ(made->m_strKey.rfind("UG.", 0), 0u) << made->m_strKey;
    EXPECT_EQ(self_.m_groupTree.FindGroup(made->m_strKey), made);
    // Without a settings tree the page shows the new, empty group itself.
    EXPECT_EQ(page.ShownGroup(), made);
    EXPECT_EQ(page.Groups().GetItemCount(), 0);

    // With the tree, the page tells it (members posted, the group sent) and leaves the showing
    // to it.
    RegisterViewWindow(CHqUserGroupView::kSettingsTreeCode, tree_.m_hWnd);
    // The page is now showing the group just made. Without going back to the administrators'
    // group, the next one would be added below "Night shift" and the parent check in dialogStep_
    // would fail.
    page.SendMessage(CHqUserGroupView::kShowGroupMessage, 0,
                     reinterpret_cast<LPARAM>(administrators_));
    page.SendMessage(WM_COMMAND, CHqUserGroupView::kCmdAddGroup, 0);
    // The members message is posted, so it reaches the recorder during this pump, after the sent
    // message about the added group. Both carry the address of the same new record.
    display_->PumpUntilIdle();
    CUserGroup* second = administrators_->m_children.back();
    const LPARAM record = reinterpret_cast<LPARAM>(second);
    EXPECT_EQ(tree_.got, (std::vector<std::pair<UINT, LPARAM>>{
                             {CHqUserGroupView::kGroupAddedMessage, record},
                             {CHqUserGroupView::kGroupMembersMessage, record}}));
    EXPECT_EQ(page.ShownGroup(), administrators_);
}

TEST_F(UserGroupViewTest, TheAdministratorsGroupIsNeverEditedOrDeleted) {
    CHqUserGroupView& page = Page(nullptr);
    // The page lists a group's children, and "UG" has no parent in the fixture. This extra root
    // puts it on row 0, with "UG.1" on row 1, so that it can be clicked and selected like an
    // ordinary row.
    CUserGroup root("ROOT");
    root.m_children = {administrators_, operators_};
    page.SendMessage(CHqUserGroupView::kShowGroupMessage, 0, reinterpret_cast<LPARAM>(&root));
    page.ClickGroupRow(0, false);
    page.SendMessage(WM_COMMAND, CHqUserGroupView::kCmdEditGroup, 0);
    EXPECT_EQ(dialogs_, 0);
    bool deleted = false;
    page.m_deleteGroup = [&deleted](CUserGroup&) { return deleted = true; };
    page.Groups().SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
    page.SendMessage(WM_COMMAND, CHqUserGroupView::kCmdDeleteGroups, 0);
    EXPECT_FALSE(deleted);
    // The first text answers the edit command. Deleting asks its question first and turns the
    // group down afterwards, even though the question was answered with consent.
    EXPECT_EQ(notices_, (std::vector<std::string>{Text(CHqUserGroupView::kAdministratorsText),
                                                  Text(CHqUserGroupView::kDeleteQuestion),
                                                  Text(CHqUserGroupView::kAdministratorsText)}));
    EXPECT_EQ(page.Groups().GetItemCount(), 2);
    EXPECT_EQ(self_.m_groupTree.FindGroup("UG"), administrators_);
}

TEST_F(UserGroupViewTest, AGroupLeavesMemoryOnlyOnceTheServerLetItGo) {
    RegisterViewWindow(CHqUserGroupView::kSettingsTreeCode, tree_.m_hWnd);
    CHqUserGroupView& page = Page(administrators_);
    page.m_deleteGroup = [](CUserGroup&) { return false; };
    page.Groups().SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
    page.Groups().SetItemState(1, LVIS_SELECTED, LVIS_SELECTED);
    page.SendMessage(WM_COMMAND, CHqUserGroupView::kCmdDeleteGroups, 0);
    // Pumping before the checks matters: a removal message wrongly posted to the tree would
    // otherwise still be waiting in the queue, and the empty recorder would prove nothing.
    display_->PumpUntilIdle();
    EXPECT_EQ(notices_, (std::vector<std::string>{Text(CHqUserGroupView::kDeleteQuestion),
                                                  Text(CHqUserGroupView::kDeleteFailedText),
                                                  Text(CHqUserGroupView::kDeleteFailedText)}));
    EXPECT_EQ(page.Groups().GetItemCount(), 2);
    EXPECT_EQ(self_.m_groupTree.FindGroup("UG.1"), operators_);
    EXPECT_TRUE(tree_.got.empty());

    // Only the server's answer changes. The refused rows are still there and still selected, so
    // the same command is simply sent again.
    page.m_deleteGroup = [](CUserGroup&) { return true; };
    page.SendMessage(WM_COMMAND, CHqUserGroupView::kCmdDeleteGroups, 0);
    display_->PumpUntilIdle();
    EXPECT_EQ(page.Groups().GetItemCount(), 0);
    EXPECT_EQ(self_.m_groupTree.FindGroup("UG.1"), nullptr);
    EXPECT_TRUE(administrators_->m_children.empty());
    // Bottom up; the groups stay alive for the posted messages.
    EXPECT_EQ(tree_.got,
              (std::vector<std::pair<UINT, LPARAM>>{
                  {CHqUserGroupView::kGroupRemovedMessage, reinterpret_cast<LPARAM>(readers_)},
                  {CHqUserGroupView::kGroupRemovedMessage, reinterpret_cast<LPARAM>(operators_)}}));
    // Reads through the old pointer on purpose: the group has left the directory and its parent,
    // but the object must outlive the posted messages that carry its address.
    EXPECT_EQ(operators_->m_strName, "Operators");
}

TEST_F(UserGroupViewTest, MenusGreyEditAndDeleteWithoutASelectedRow) {
    CHqUserGroupView& page = Page(administrators_);
    struct Case {
        bool groups;
        int row;
        std::vector<std::string> texts;
        std::vector<bool> greyed;
    };
    // All four cases run on one page. The third follows a click on a group row, so the member menu
    // has to go by the member list's own selection. With a row chosen, the second and third
    // captions change as well as their greyed state.
    const Case cases[] = {
        {true, -1, {Text(61282), Text(61283), Text(61284)}, {false, true, true}},
        {true, 1, {Text(61282), Text(33158), Text(33520)}, {false, false, false}},
        {false, -1, {Text(61279), Text(61280), Text(61281)}, {false, true, true}},
        {false, 0, {Text(61279), Text(33158), Text(33520)}, {false, false, false}},
    };
    for (const Case& c : cases) {
        c.groups ? page.ClickGroupRow(c.row, false) : page.ClickMemberRow(c.row, false);
        DSMenuItem* menu = page.BuildMenu(c.groups);
        ASSERT_NE(menu, nullptr);
        ASSERT_EQ(vorn::PtrArrayGetCount(menu->pSubItems), 8);
        for (int i = 0; i < 3; ++i) {
            const auto* item =
                static_cast<const DSMenuItem*>(vorn::PtrArrayGet(menu->pSubItems, i));
            EXPECT_EQ(item->szCaption, c.texts[static_cast<std::size_t>(i)]);
            // Bit 0 of nState marks a greyed item; for example, a state of 1 counts as greyed and
            // 0 does not.
            EXPECT_EQ((item->nState & 1) != 0, c.greyed[static_cast<std::size_t>(i)]) << i;
        }
        // BuildMenu hands the menu over to the caller, so each round frees its own.
        FreeDSMenuItem(menu);
    }
}

TEST_F(UserGroupViewTest, ScreenshotsOfThePage) {
    for (LCID locale : {LCID{1033}, LCID{2052}}) {
        // The language is switched before the page is built, and the page is dropped at the end of
        // each round, so its texts are loaded afresh for each picture.
        UseLanguage(locale);
        Page(administrators_);
        page_->ClickGroupRow(0, false);
        page_->Groups().SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
        Shot(std::string("user_group_page_") + (locale == 1033 ? "en" : "zh"));
        page_.reset();
    }
}

}  // namespace hq_user_group_view_test
