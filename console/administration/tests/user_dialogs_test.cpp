// The user and group dialogs over the stand-in data server (the sample's accounts and right
// names), run modally on a headless screen from scripted steps: the user dialog's checks in their
// order (lengths in bytes of the process code page, taken login names on add and edit, passwords,
// user 1, groups), the logged-in user's groups, the chooser, the group dialog's first page and its
// OK (empty name, unapplied rights, the collected rights, "VisioUpload"), and pictures of the
// dialogs in English and Chinese (<build>/artefacts/console/administration/user_dialog_*).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "console/administration/user_base_dlg.h"
#include "console/administration/user_dialog_support.h"
#include "console/administration/user_group_dlg.h"
#include "console/administration/user_select_dlg.h"
#include "console/core/resource_ini.h"
#include "console/core/tree_data.h"
#include "console/core/user.h"
#include "console/core/user_group.h"
#include "console/data/key_handle_pool.h"
#include "data_server_fixture.h"
#include "platform/codepage.h"
#include "testing/dialog_script_owner.h"
#include "testing/skin/skin_dialog_fixture.h"
#include "text_pack_host.h"

namespace user_dialogs_test {

using UserTextHost = TextPackHost<TestDataHost>;

// Runs a dialog modally while the steps act on it one after another, and returns what DoModal
// returned, so a caller can compare it with IDOK. The dialog is held by reference, which lets the
// test read its fields after the window has gone.
template <class Dialog>
INT_PTR RunScript(Dialog& dialog, std::vector<std::function<void(Dialog&)>> steps) {
    // The old function is moved into the closure's own member before the assignment, so the
    // wrapper calls the original step and not itself.
    for (auto& step : steps)
        step = [step = std::move(step)](Dialog& d) {
            // WM_NULL does nothing in the dialog but gives the modal loop a message to go round on
            // after the step. The IsWindow check is needed because a step that pressed OK may
            // already have ended the dialog.
            step(d);
            if (::IsWindow(d.m_hWnd)) ::PostMessage(d.m_hWnd, WM_NULL, 0, 0);
        };
    // The owner window exists only inside this callback, so the parent has to be set here, just
    // before DoModal.
    return RunDialogScriptWith<Dialog>(std::move(steps), [&dialog](CWnd& owner) {
        dialog.m_pParentWnd = &owner;
        return dialog.DoModal();
    });
}

// Holds what the dialogs work on: a logged-in user, a directory of users and groups in memory, and
// the notices collected in place of message boxes. The dialogs get plain pointers to these
// members, so a dialog must not outlive the test body.
class UserDialogsTest : public SkinDialogFixture<DataServerFixture> {
protected:
    UserDialogsTest() : SkinDialogFixture(800, 620, "artefacts/console/administration") {}
    // The base is set up first and the language before any text is loaded. The logged-in user gets
    // id 2, so an edit of another id, such as 4, does not count as an edit of oneself.
    void SetUp() override {
        SkinDialogFixture::SetUp();
        UseLanguage(1033);
        self_.m_nId = 2;
        self_.m_strServerAddress = "127.0.0.1";
        AddUser(1, "Administrator");
        AddUser(2, "Operator");
        AddUser(5, "Report reader");
        // A group's key and its id are separate numbers: key "UG.1" has id 2, while key "UG" has
        // id 1. Expectations on groups go by key, rules on special groups by id.
        AddGroup("UG", "Administrators", 1);
        AddGroup("UG.1", "Operators", 2);
        AddGroup("UG.6", "Report readers", 6);
    }
    // The code page belongs to the whole process, so it is put back to UTF-8 (65001) here. This
    // also covers a test that stopped at a failed assertion after switching to 936.
    void TearDown() override {
        DestroyKeyPoolRegistry();
        SkinDialogFixture::TearDown();
        tarvex::set_ansi_code_page(65001);
    }
    // Sets the thread locale, the text module and the table's language together; 1033 selects
    // table language 1 and any other locale 0. Expected texts come from the same host, so switch
    // the language before loading them.
    void UseLanguage(LCID locale) {
        SetThreadLocale(locale);
        text_.texts.UseTextModule(textModule_);
        text_.texts.m_pTable->SetLanguage(locale == 1033 ? 1 : 0);
    }
    // The directory owns the user. Adding the same id again destroys the earlier object and leaves
    // pointers to it dangling.
    void AddUser(int id, const char* name) {
        auto user = std::make_unique<CUser>();
        user->m_nId = id;
        user->m_strName = name;
        directory_.m_users[id] = std::move(user);
    }
    // The key goes both into the group and into the map, so the two agree. As with users, a second
    // call with the same key replaces the group.
    void AddGroup(const char* key, const char* name, int id) {
        auto group = std::make_unique<CUserGroup>(key);
        group->m_strName = name;
        group->m_nId = id;
        directory_.m_groups[key] = std::move(group);
    }
    // Must run before DoModal. Notices go into notices_ in the order they are given, which lets a
    // test check both their texts and their sequence.
    void Prepare(CUserBaseDlg& dialog) {
        dialog.m_pLoggedIn = &self_;
        dialog.m_pDirectory = &directory_;
        dialog.m_notice = [this](const std::string& text) { notices_.push_back(text); };
    }
    // Fills the dialog's edits (and the Disabled box), then presses OK.
    struct Form {
        // The defaults form an acceptable user: a name of 16 bytes and a login of 7, both within
        // the limit of 20, and two equal passwords. A case then needs to change only the field it
        // is about.
        std::string name = "Evening operator";
        std::string login = "evening";
        std::string password = "n1ght";
        std::string again = "n1ght";
        bool disabled = false;
    };
    // The box is set in both directions, so the result does not depend on the state the dialog
    // opened with.
    static void Fill(CUserBaseDlg& d, const Form& form) {
        d.SetDlgItemText(CUserBaseDlg::kNameEdit, form.name.c_str());
        d.SetDlgItemText(CUserBaseDlg::kLoginEdit, form.login.c_str());
        d.SetDlgItemText(CUserBaseDlg::kPasswordEdit, form.password.c_str());
        d.SetDlgItemText(CUserBaseDlg::kPasswordAgainEdit, form.again.c_str());
        ::CheckDlgButton(d.m_hWnd, CUserBaseDlg::kDisabledBox,
                         form.disabled ? BST_CHECKED : BST_UNCHECKED);
    }
    // SendMessage returns after the handler has run, so the lines after it in the same step
    // already see the notice or the stored values.
    static void PressOk(CWnd& d) { d.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0); }
    // The refusal a new user's form gets (0: it was taken, and the dialog ended with OK).
    std::string Refusal(const Form& form, bool withGroup = true) {
        // A fresh dialog without m_pUser is what makes this a new user. The result is "taken" when
        // OK ended the dialog, otherwise the last notice, or "no notice" if it stayed open
        // silently, which then matches no expected text by accident.
        CUserBaseDlg dialog;
        Prepare(dialog);
        if (withGroup) {
            dialog.m_strGroupKey = "UG.1";
            dialog.m_strGroupName = "Operators";
        }
        // Without this, a refusal that gave no notice would report the text left by the previous
        // call.
        notices_.clear();
        const INT_PTR result = RunScript<CUserBaseDlg>(dialog, {[&](CUserBaseDlg& d) {
                                                           Fill(d, form);
                                                           PressOk(d);
                                                       }});
        if (result == IDOK) return "taken";
        return notices_.empty() ? "no notice" : notices_.back();
    }
    // Loads the text in the language chosen last, so expectations need no literal wording.
    std::string Text(int id) { return text_.LoadText(id); }

    UserTextHost text_;
    CUser self_;
    CUserGroupTree directory_;
    std::vector<std::string> notices_;
};

// Nearly all refused forms have a single fault, so the notice names the check that caught it. The
// first refused form has two, an empty name and an empty login, and expecting the name's text
// shows that the name is checked first.
TEST_F(UserDialogsTest, ANewUsersFormIsCheckedInOrder) {
    struct Case {
        const char* what;
        Form form;
        bool withGroup;
        int refusal;  // 0: taken
    };
    // Starts from the acceptable defaults and applies one change, so a case lists just what
    // differs.
    const auto form = [](auto change) {
        Form f;
        change(f);
        return f;
    };
    const Case cases[] = {
        {"all fine", Form{}, true, 0},
        {"no name (login also empty)", form([](Form& f) {
             f.name.clear();
             f.login.clear();
         }),
         true, CUserBaseDlg::kNameEmptyText},
        {"name of 21 bytes", form([](Form& f) { f.name = std::string(21, 'n'); }), true,
         CUserBaseDlg::kNameLongText},
        {"no login", form([](Form& f) { f.login.clear(); }), true, CUserBaseDlg::kLoginEmptyText},
        // The sample's account "oper" holds this login name.
        {"taken login", form([](Form& f) { f.login = "oper"; }), true,
         CUserBaseDlg::kLoginTakenText},
        {"login of 21 bytes", form([](Form& f) { f.login = std::string(21, 'l'); }), true,
         CUserBaseDlg::kLoginLongText},
        {"passwords differ", form([](Form& f) { f.again = "night"; }), true,
         CUserBaseDlg::kPasswordsDifferText},
        {"no group", Form{}, false, CUserBaseDlg::kNoGroupText},
        {"name and login of 20 bytes", form([](Form& f) {
             // The upper edge of both limits: 20 bytes pass, while the cases with 21 bytes above
             // are refused.
             f.name = std::string(20, 'n');
             f.login = std::string(20, 'l');
         }),
         true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Text is loaded here and not in the table, because the table holds text ids, with 0
        // standing for an accepted form.
        EXPECT_EQ(Refusal(c.form, c.withGroup), c.refusal == 0 ? "taken" : Text(c.refusal));
    }
}

// Shows that the limit of 20 counts bytes and not characters. With two bytes to a character in
// 936, 10 fit (20 bytes) and 11 do not (22). With three in UTF-8, 6 fit (18 bytes) and 7 do not
// (21).
TEST_F(UserDialogsTest, LengthsAreBytesOfTheProcessCodePage) {
    struct Case {
        UINT codePage;
        std::string character;
        int fits;  // characters in 20 bytes
    };
    for (const Case& c : {Case{936, "\xD6\xD0", 10}, Case{65001, "\xE4\xB8\xAD", 6}}) {
        // The page must be active before the dialog measures anything; if it cannot be set, the
        // lengths below would mean nothing, so the test stops.
        ASSERT_TRUE(tarvex::set_ansi_code_page(c.codePage));
        std::string fits, over;
        for (int i = 0; i < c.fits; ++i) fits += c.character;
        over = fits + c.character;
        SCOPED_TRACE(c.codePage);
        Form form;
        form.name = fits;
        form.login = fits;
        EXPECT_EQ(Refusal(form), "taken");
        // The name still fits here, so the refusal can come from the login's length alone.
        form.login = over;
        EXPECT_EQ(Refusal(form), Text(CUserBaseDlg::kLoginLongText));
        // Now both fields are too long, and the name's text is expected: its length is checked
        // before the login's.
        form.name = over;
        EXPECT_EQ(Refusal(form), Text(CUserBaseDlg::kNameLongText));
    }
}

// One account is edited three times. Its own login is accepted, another account's is refused, and
// a new one is stored. Empty password fields leave "oper7" in place, while "fresh" replaces it.
TEST_F(UserDialogsTest, AnEditKeepsItsOwnLoginButNotAnothersAndItsPasswordWhenLeftEmpty) {
    CUser oper;
    oper.m_nId = 2;
    oper.m_strName = "Operator";
    oper.m_strLoginName = "oper";
    oper.m_strPassword = "oper7";
    // A group is needed, or OK would be refused for having none before the edit could succeed.
    oper.m_userGroups = {{"UG.1", "Operators"}};
    struct Case {
        const char* login;
        const char* password;
        std::string refusal;
        const char* storedPassword;
    };
    // The order matters: the last case changes the stored password, and the loop puts back just
    // the login. Moved to the front, it would break the "oper7" expected by the others.
    const Case cases[] = {
        {"oper", "", "", "oper7"},  // its own name; the password stays
        {"solo", "", Text(CUserBaseDlg::kLoginTakenText), "oper7"},  // another account's
        {"oper2", "fresh", "", "fresh"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.login);
        CUserBaseDlg dialog;
        Prepare(dialog);
        dialog.m_pLoggedIn = nullptr;  // the console's: none here, so no own groups
        dialog.m_pUser = &oper;
        // This user supplies the server address for the login lookup. Its id 99 differs from the
        // edited user's 2, so the rule about one's own groups plays no part.
        CUser names;  // the login names come from the server's USER keys
        names.m_strServerAddress = "127.0.0.1";
        dialog.m_pLoggedIn = &names;
        names.m_nId = 99;
        notices_.clear();
        // A value the dialog would not show, so the check for an empty field fails if the step
        // never ran.
        std::string shownPassword = "?";
        const INT_PTR result = RunScript<CUserBaseDlg>(
            dialog, {[&](CUserBaseDlg& d) {
                // Read before the step writes to the field, so it is what the dialog itself put
                // there.
                shownPassword = DialogItemText(d, CUserBaseDlg::kPasswordEdit);
                d.SetDlgItemText(CUserBaseDlg::kLoginEdit, c.login);
                d.SetDlgItemText(CUserBaseDlg::kPasswordEdit, c.password);
                d.SetDlgItemText(CUserBaseDlg::kPasswordAgainEdit, c.password);
                PressOk(d);
            }});
        EXPECT_EQ(shownPassword, "");  // the stored password is never shown
        EXPECT_EQ(result == IDOK, c.refusal.empty());
        if (!c.refusal.empty()) {
            // An assertion and not an expectation, since the next line indexes the vector.
            ASSERT_EQ(notices_.size(), 1u);
            EXPECT_EQ(notices_[0], c.refusal);
        } else {
            EXPECT_EQ(oper.m_strLoginName, c.login);
        }
        EXPECT_EQ(oper.m_strPassword, c.storedPassword);
        // An edit changes the user passed in through m_pUser, so no new user object may appear,
        // whether OK was accepted or not.
        EXPECT_EQ(dialog.m_created, nullptr);
        // The accepted case has stored its new login in oper; the next case must start from "oper"
        // again.
        oper.m_strLoginName = "oper";
    }
}

// Two rules on one dialog. Both group buttons are refused because the edited user is the logged-in
// one, and the tick in the Disabled box is refused because the id is 1. The last step clears the
// box, changes the name and gets through.
TEST_F(UserDialogsTest, UserOneCannotBeDisabledAndTheLoggedInUsersGroupsStay) {
    CUser admin;
    admin.m_nId = 1;
    admin.m_strName = "Administrator";
    admin.m_strLoginName = "admin";
    admin.m_userGroups = {{"UG", "Administrators"}};
    CUserBaseDlg dialog;
    Prepare(dialog);
    dialog.m_pUser = &admin;
    // Must match the edited user's id, 1, for the rule about one's own groups to apply.
    self_.m_nId = 1;  // the administrator edits himself
    bool chooserRan = false;
    // An empty choice alone would also leave the groups unchanged, so the flag is what shows that
    // the refusal comes before the chooser is opened.
    dialog.m_chooseGroups = [&chooserRan](const std::vector<std::string>&) {
        chooserRan = true;
        return std::vector<CTableRecordObj>{};
    };
    const INT_PTR result = RunScript<CUserBaseDlg>(
        dialog,
        {[](CUserBaseDlg& d) {
             d.SendMessage(WM_COMMAND, MAKEWPARAM(CUserBaseDlg::kAddGroupButton, BN_CLICKED));
             d.SendMessage(WM_COMMAND, MAKEWPARAM(CUserBaseDlg::kRemoveGroupButton, BN_CLICKED));
         },
         [](CUserBaseDlg& d) {
             ::CheckDlgButton(d.m_hWnd, CUserBaseDlg::kDisabledBox, BST_CHECKED);
             PressOk(d);
         },
         [](CUserBaseDlg& d) {
             ::CheckDlgButton(d.m_hWnd, CUserBaseDlg::kDisabledBox, BST_UNCHECKED);
             d.SetDlgItemText(CUserBaseDlg::kNameEdit, "Chief");
             PressOk(d);
         }});
    EXPECT_EQ(result, IDOK);
    EXPECT_FALSE(chooserRan);
    // The sequence is compared as a whole: one notice for Add, one for Remove, one for the first
    // OK, and none for the second OK.
    EXPECT_EQ(notices_, (std::vector<std::string>{Text(CUserBaseDlg::kOwnGroupsText),
                                                  Text(CUserBaseDlg::kOwnGroupsText),
                                                  Text(CUserBaseDlg::kFirstUserDisabledText)}));
    EXPECT_EQ(admin.m_bDisabled, 0);
    EXPECT_TRUE(dialog.m_bNameChanged);
    EXPECT_EQ(admin.m_userGroups, (std::map<std::string, std::string>{{"UG", "Administrators"}}));
}

// User 4 is not the logged-in user 2, so the groups may change. Starting from UG.1, the test adds
// UG.6 and removes UG.1, which leaves UG.6.
TEST_F(UserDialogsTest, ChosenGroupsJoinAndLeave) {
    CUser solo;
    solo.m_nId = 4;
    solo.m_strName = "Standby engineer";
    solo.m_strLoginName = "solo";
    solo.m_userGroups = {{"UG.1", "Operators"}};
    CUserBaseDlg dialog;
    Prepare(dialog);
    dialog.m_pUser = &solo;
    std::vector<std::string> excluded;
    // Stands in for the chooser: it keeps the keys the dialog passes in, to be checked later, and
    // returns one record made of id, name and key.
    dialog.m_chooseGroups = [&excluded](const std::vector<std::string>& listed) {
        excluded = listed;
        return std::vector<CTableRecordObj>{{6, "Report readers", "UG.6"}};
    };
    const INT_PTR result = RunScript<CUserBaseDlg>(
        dialog, {[](CUserBaseDlg& d) {
            d.SendMessage(WM_COMMAND, MAKEWPARAM(CUserBaseDlg::kAddGroupButton, BN_CLICKED));
            // Row 0 is still "Operators" after the addition, as the removed group below confirms.
            d.m_groupList.SetCurSel(0);
            d.SendMessage(WM_COMMAND, MAKEWPARAM(CUserBaseDlg::kRemoveGroupButton, BN_CLICKED));
            PressOk(d);
        }});
    EXPECT_EQ(result, IDOK);
    // The dialog hands over the groups it already lists, so the chooser can leave them out.
    EXPECT_EQ(excluded, std::vector<std::string>{"UG.1"});
    EXPECT_EQ(solo.m_userGroups, (std::map<std::string, std::string>{{"UG.6", "Report readers"}}));
    // Besides the final set, the user carries the differences: UG.6 as added and UG.1 as removed.
    // Code that changes groups has to keep all three maps in step.
    EXPECT_EQ(solo.m_addedGroups, (std::map<std::string, std::string>{{"UG.6", "Report readers"}}));
    EXPECT_EQ(solo.m_removedGroups, (std::map<std::string, std::string>{{"UG.1", "Operators"}}));
}

// With UG.1 excluded, two of the three groups are listed. OK without a choice gives a notice and
// leaves the dialog open, so the following steps can click a row and press OK again.
TEST_F(UserDialogsTest, TheChooserListsWhatIsNotExcludedAndNeedsAChoice) {
    CUserSelectDlg select;
    select.m_mode = CUserSelectDlg::Mode::kGroups;
    select.m_excludedGroups = {"UG.1"};
    select.m_pDirectory = &directory_;
    select.m_notice = [this](const std::string& text) { notices_.push_back(text); };
    std::vector<std::string> listed;
    const INT_PTR result = RunScript<CUserSelectDlg>(
        select, {[&](CUserSelectDlg& d) {
                     for (int i = 0; i < d.m_list.GetCount(); ++i)
                         listed.push_back(d.m_list.GetText(i));
                     PressOk(d);  // nothing chosen
                 },
                 [this](CUserSelectDlg& d) {
                     RECT row;
                     // Row 1 is "Report readers", because the excluded "Operators" takes up no
                     // row.
                     d.m_list.GetItemRect(1, &row);
                     // The middle of the row, turned from the list's client coordinates into
                     // screen coordinates for the click. OK waits for the next step, so the loop
                     // can handle the mouse input first.
                     POINT p{(row.left + row.right) / 2, (row.top + row.bottom) / 2};
                     ::ClientToScreen(d.m_list.m_hWnd, &p);
                     display_->Click(p.x, p.y);
                 },
                 [](CUserSelectDlg& d) { PressOk(d); }});
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(listed, (std::vector<std::string>{"Administrators", "Report readers"}));
    EXPECT_EQ(notices_, std::vector<std::string>{Text(CUserSelectDlg::kNoGroupText)});
    EXPECT_EQ(select.m_chosen, (std::vector<CTableRecordObj>{{6, "Report readers", "UG.6"}}));
}

// Adds a small object tree and recorded answers to questions for the group dialog. The using
// declaration is needed because the Prepare declared below would otherwise hide the one for users.
class GroupDialogTest : public UserDialogsTest {
protected:
    using UserDialogsTest::Prepare;
    // Builds top "1" with a branch "1.SD.2" that holds device "1.SD.2.3", and a second device
    // "1.SD.5" directly below the top. The operators group gets one member, one right on the
    // branch and two function rights, so an edit has something to keep.
    void SetUp() override {
        UserDialogsTest::SetUp();
        top_ = Make("All objects", "1", TreeData::kKindTopGroup, nullptr);
        TreeData* branch = Make("Data centre", "1.SD.2", TreeData::kKindGroup, top_);
        Make("Core switch", "1.SD.2.3", TreeData::kKindDevice, branch);
        Make("Printer", "1.SD.5", TreeData::kKindDevice, top_);
        // Borrowed pointers: the directory owns the groups, so these entries must not be replaced
        // during a test.
        administrators_ = directory_.m_groups["UG"].get();
        operators_ = directory_.m_groups["UG.1"].get();
        operators_->m_strDescription = "Watch the data centre";
        operators_->m_members = {{2, "Operator"}};
        operators_->m_rightMaps[0] = {{"1.SD.2", {"viewgroup"}}};
        operators_->m_funcRights = {"viewreport", "VisioUpload"};
    }
    // Returns a borrowed pointer that stays valid as nodes_ grows, since a reallocation moves the
    // unique_ptrs and not the nodes. A null parent makes a root, and otherwise the node is linked
    // both upwards and into the parent's children.
    TreeData* Make(const char* name, const char* id, int kind, TreeData* parent) {
        nodes_.push_back(std::make_unique<TreeData>());
        TreeData* node = nodes_.back().get();
        node->SetName(name);
        node->SetId(IdText(id));
        node->m_nType = kind;
        node->m_pParent = parent;
        if (parent != nullptr) TreeData::AddChild(node, parent);
        return node;
    }
    // A null group means that a new one is created under parent; otherwise the given group is
    // edited in place.
    void Prepare(CUserGroupDlg& dialog, CUserGroup* parent, CUserGroup* group) {
        dialog.m_pParentGroup = parent;
        dialog.m_pGroup = group;
        dialog.m_device.m_pTopNode = top_;
        dialog.m_notice = [this](const std::string& text) { notices_.push_back(text); };
        // Records the text and the box type as "text|type". The answer is read when the question
        // is asked, so a step can change answer_ between two presses of OK.
        dialog.m_ask = [this](const std::string& text, int type) {
            asked_.push_back(text + "|" + std::to_string(type));
            return answer_;
        };
        // Chooses user 5 whatever list it is given, so pressing Add has a known result.
        dialog.m_base.m_chooseUsers = [](const std::vector<std::int32_t>&) {
            return std::vector<CTableRecordObj>{{5, "Report reader"}};
        };
    }
    // Returns the first match in the order of the walk, or null. The walk does not stop at a
    // match, which is why found is tested first, and nodes without right data are skipped before
    // their key is read.
    RightNode* FindObject(CDSTreeCtrl& tree, const std::string& key) {
        RightNode* found = nullptr;
        ForEachRightNode(tree.GetRootItem(), [&](RightNode* node) {
            if (found == nullptr && RightOf(node) != nullptr && RightOf(node)->m_strKey == key)
                found = node;
        });
        return found;
    }

    std::vector<std::unique_ptr<TreeData>> nodes_;
    TreeData* top_ = nullptr;
    CUserGroup* administrators_ = nullptr;
    CUserGroup* operators_ = nullptr;
    std::vector<std::string> asked_;
    // 6 is IDYES in the Windows API and 7, used by one of the tests, is IDNO.
    int answer_ = 6;
};

// Follows a plain edit through OK: the name and one member change, while the description, the
// branch's right and the function rights must come out as they went in.
TEST_F(GroupDialogTest, AnEditStoresNameMembersRightsAndKeepsTheUploadRight) {
    CUserGroupDlg dialog;
    Prepare(dialog, administrators_, operators_);
    const INT_PTR result = RunScript<CUserGroupDlg>(
        dialog, {[](CUserGroupDlg& d) {
            EXPECT_EQ(DialogItemText(d.m_base, CUserGroupBaseDlg::kNameEdit), "Operators");
            EXPECT_TRUE(d.m_visio.m_bUpload);
            EXPECT_EQ(::IsDlgButtonChecked(d.m_visio.m_hWnd, CVisoRightDlg::kUploadBox),
                      static_cast<UINT>(BST_CHECKED));
            // The box is ticked although the page is disabled, so the right has to survive without
            // any input from the user.
            EXPECT_FALSE(d.m_visio.IsWindowEnabled());
            d.m_base.SetDlgItemText(CUserGroupBaseDlg::kNameEdit, "Watch");
            d.m_base.SendMessage(WM_COMMAND, MAKEWPARAM(CUserGroupBaseDlg::kAddButton, BN_CLICKED));
            PressOk(d);
        }});
    EXPECT_EQ(result, IDOK);
    EXPECT_TRUE(dialog.m_bNameChanged);
    EXPECT_EQ(operators_->m_strName, "Watch");
    EXPECT_EQ(operators_->m_strDescription, "Watch the data centre");
    EXPECT_EQ(operators_->m_members, (MemberMap{{2, "Operator"}, {5, "Report reader"}}));
    EXPECT_EQ(operators_->m_addedMembers, (MemberMap{{5, "Report reader"}}));
    // The device page showed 1.SD.2 ticked: its entry is collected again, unrestricted under UG.
    EXPECT_EQ(*operators_->RightsOf("Scope_"), (RightListMap{{"1.SD.2", {"viewgroup"}}}));
    // The Visio page could not be touched: the upload right is kept.
    EXPECT_EQ(operators_->m_funcRights, (std::vector<std::string>{"viewreport", "VisioUpload"}));
    // No right was left waiting to be applied, so OK had nothing to ask.
    EXPECT_TRUE(asked_.empty());
}

// Goes through four presses of OK. The first is refused for the empty name; the next two ask about
// unapplied rights and stay open on the answers 7 and -1; the last gets 6 and closes, dropping the
// unapplied choice.
TEST_F(GroupDialogTest, OkRefusesAnEmptyNameAndAsksAboutUnappliedRights) {
    CUserGroupDlg dialog;
    Prepare(dialog, administrators_, nullptr);
    answer_ = 7;
    const INT_PTR result = RunScript<CUserGroupDlg>(
        dialog, {[](CUserGroupDlg& d) { PressOk(d); },
                 [this](CUserGroupDlg& d) {
                     d.m_base.SetDlgItemText(CUserGroupBaseDlg::kNameEdit, "Night shift");
                     RightNode* device = FindObject(d.m_device.m_objectTree, "1.SD.2.3");
                     d.m_device.m_objectTree.SelectItem(device);
                     d.m_device.m_objectTree.SetCheck(device, TRUE);
                     // The test sends the page the tree's check notification itself, with the
                     // tree's handle and id in the header as the sender.
                     NMDSTREE note{};
                     note.hdr.hwndFrom = d.m_device.m_objectTree.m_hWnd;
                     note.hdr.idFrom = CRightPageDlg::kObjectTreeId;
                     note.hdr.code = DSTN_CHECKCLICK;
                     d.m_device.SendMessage(WM_NOTIFY, note.hdr.idFrom,
                                            reinterpret_cast<LPARAM>(&note));
                     // A right chosen but not yet applied; this is what makes OK ask.
                     RightOf(device)->m_pendingRights = {"viewdevice"};
                     PressOk(d);  // No: stays open
                     answer_ = -1;
                     PressOk(d);  // no box could be shown: stays open too
                 },
                 [this](CUserGroupDlg& d) {
                     // Yes lets OK go on without the waiting right.
                     answer_ = 6;
                     PressOk(d);
                 }});
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(notices_, std::vector<std::string>{Text(CUserGroupDlg::kNameEmptyText)});
    // The suffix is the box type recorded by m_ask: 4 is MB_YESNO.
    const std::string question = Text(CUserGroupDlg::kUnappliedText) + "|4";
    // Three questions for four presses: the empty name is refused before the question about rights
    // is reached.
    EXPECT_EQ(asked_, (std::vector<std::string>{question, question, question}));
    // Must hold before the lines below dereference it; a failure ends the test here.
    ASSERT_NE(dialog.m_created, nullptr);
    EXPECT_EQ(dialog.m_created->m_strName, "Night shift");
    EXPECT_EQ(dialog.m_created->m_strParentKey, "UG");
    // Not applied: the device's choice was not stored.
    EXPECT_TRUE(dialog.m_created->RightsOf("Scope_")->empty());
    EXPECT_TRUE(dialog.m_created->m_funcRights.empty());
}

// The administrators group is passed both as parent and as the edited group. Three trees of the
// device page and the one of the function page are walked, and a single unticked node makes the
// result false.
TEST_F(GroupDialogTest, TheAdministratorsGroupShowsEverythingTicked) {
    CUserGroupDlg dialog;
    Prepare(dialog, administrators_, administrators_);
    bool all = false;
    RunScript<CUserGroupDlg>(
        dialog, {[&all](CUserGroupDlg& d) {
            // Set to true inside the step and false outside, so a script that never ran cannot
            // pass.
            all = true;
            for (CDSTreeCtrl* tree : {&d.m_device.m_objectTree, &d.m_device.m_rightTree,
                                      &d.m_device.m_deviceTree, &d.m_func.m_objectTree})
                ForEachRightNode(tree->GetRootItem(),
                                 [&all](RightNode* node) { all = all && IsTicked(node); });
        }});
    EXPECT_TRUE(all);
}

// The rule goes by ids and not by the key: group "UG.6" is given id 2, and its member 5 then
// cannot be removed, while member 7 can.
TEST_F(GroupDialogTest, GroupTwosMemberFiveIsKept) {
    CUserGroup* readers = directory_.m_groups["UG.6"].get();
    readers->m_nId = 2;
    readers->m_members = {{5, "Report reader"}, {7, "Guest"}};
    CUserGroupDlg dialog;
    Prepare(dialog, administrators_, readers);
    const INT_PTR result = RunScript<CUserGroupDlg>(
        dialog, {[](CUserGroupDlg& d) {
            // The refused removal leaves user 5 in row 0, so user 7 is still in row 1 for the
            // second pass.
            for (int row : {0, 1}) {
                d.m_base.m_memberList.SetCurSel(row == 0 ? 0 : 1);
                d.m_base.SendMessage(WM_COMMAND,
                                     MAKEWPARAM(CUserGroupBaseDlg::kRemoveButton, BN_CLICKED));
            }
            PressOk(d);
        }});
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(notices_, std::vector<std::string>{Text(CUserGroupBaseDlg::kKeptMemberText)});
    EXPECT_EQ(readers->m_members, (MemberMap{{5, "Report reader"}}));
}

// Takes four pictures in each of the two languages: three pages of the group dialog and the user
// dialog. Changes to the window and the pictures are in separate steps, so the loop can paint
// between them.
TEST_F(GroupDialogTest, ScreenshotsOfTheDialogs) {
    for (LCID locale : {LCID{1033}, LCID{2052}}) {
        // Comes before the titles are loaded and the dialogs are built, because both take their
        // texts in the current language.
        UseLanguage(locale);
        const std::string language = locale == 1033 ? "en" : "zh";
        CUserGroupDlg group;
        Prepare(group, administrators_, operators_);
        group.m_strTitle = Text(34834);
        RunScript<CUserGroupDlg>(
            group, {[](CUserGroupDlg& d) {
                        d.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN);
                    },
                    [&](CUserGroupDlg&) { Shot("user_dialog_group_base_" + language); },
                    [&](CUserGroupDlg& d) {
                        // The tree is opened from its root before the picture, so the objects
                        // below the top are in view.
                        d.m_sheet.SetActivePage(1);
                        d.m_device.m_objectTree.Expand(d.m_device.m_objectTree.GetRootItem(), 3);
                    },
                    [&](CUserGroupDlg&) { Shot("user_dialog_group_device_" + language); },
                    [&](CUserGroupDlg& d) { d.m_sheet.SetActivePage(7); },
                    [&](CUserGroupDlg&) { Shot("user_dialog_group_function_" + language); }});
        // Made anew for each language, so nothing from the first round carries over into the
        // second.
        CUser oper;
        oper.m_nId = 2;
        oper.m_strName = "Operator";
        oper.m_strLoginName = "oper";
        oper.m_strEmail = "oper@example.org";
        oper.m_userGroups = {{"UG.1", "Operators"}};
        CUserBaseDlg user;
        Prepare(user);
        user.m_pUser = &oper;
        user.m_strTitle = Text(CUserBaseDlg::kEditTitle);
        RunScript<CUserBaseDlg>(user,
                                {[&](CUserBaseDlg&) { Shot("user_dialog_user_" + language); }});
    }
}

}  // namespace user_dialogs_test
