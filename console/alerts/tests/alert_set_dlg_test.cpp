// The alert definition sheet on the headless screen over a small object tree: its tabs in the
// three ways the rules page opens it, the OK checks refusing on the offending tab, the rule's
// values kept by pages never shown, the right that enables OK in edit mode, the close request
// of the action settings dialog, and its tabs' pictures in English and Chinese.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "alert_dialog_fixture.h"
#include "alert_document_fixture.h"
#include "console/alerts/alert_action_set_dlg.h"
#include "console/alerts/alert_collection.h"
#include "console/alerts/alert_set_dlg.h"
#include "console/alerts/email_alert_action.h"
#include "console/alerts/sound_alert_action.h"
#include "skin/controls/ds_messages.h"

namespace alert_set_dlg_test {

using alerts::CAlertSetDlg;
using Step = std::function<void(CAlertSetDlg&)>;

// Needs no servers: the collection is filled by hand, and the sheet's messages, rights and names
// come from hooks the tests set.
class AlertSetDlgTest : public alerts_test::AlertDialogTest {
protected:
    AlertSetDlgTest() : AlertDialogTest(800, 600) {}
    void SetUp() override {
        AlertDialogTest::SetUp();
        document_ = std::make_unique<alerts_test::AlertDocument>();
        // The ids 3 and 5 are used again below: EditRule puts its rule in group 3, and the chooser
        // case picks group 5.
        collection_.AddGroup(std::make_unique<alerts::CAlertGroup>("Servers", 3));
        collection_.AddGroup(std::make_unique<alerts::CAlertGroup>("Network", 5));
    }
    void TearDown() override {
        // The base fixture goes first here, while the document and its object tree still exist.
        AlertDialogTest::TearDown();
        document_.reset();
    }
    // A sheet whose messages and rights the test sees.
    std::unique_ptr<CAlertSetDlg> MakeSheet(bool right = true) {
        // The hooks keep a pointer to the fixture, so the sheet must not outlive it. Refusals are
        // collected in refused_ rather than shown, which lets a test compare the exact texts.
        auto sheet = std::make_unique<CAlertSetDlg>(nullptr, nullptr, &collection_);
        sheet->m_refuse = [this](const std::string& text) { refused_.push_back(text); };
        sheet->m_canOperate = [right](int) { return right; };
        // The actions page has its own hook for the right and gets a copy; replacing the sheet's
        // hook later would not change it.
        sheet->m_actions.m_canOperate = sheet->m_canOperate;
        sheet->m_actions.m_names = [](int, int) { return std::string("Operator"); };
        return sheet;
    }
    // An existing rule, as the rules page hands it over for editing.
    void EditRule(CAlertSetDlg& sheet) {
        // Values go straight into the pages' members before the sheet is run, so it has to be
        // called before Run.
        sheet.m_bEditMode = TRUE;
        sheet.m_strTitle = host_.LoadText(34913);
        sheet.m_actions.m_bRightsCheck = true;
        sheet.m_actions.m_nGroupId = 3;
        sheet.m_actions.m_nAlertId = 7;
        sheet.m_base.m_strName = "Disk full";
        sheet.m_base.m_strRemark = "night shift";
        sheet.m_base.m_nDisabled = 1;
        // One id names a server and the other a monitor deep inside a group, so both forms have to
        // come through unchanged.
        sheet.m_scope.m_scope = {"1.SD.1", "1.SG.1.SD.5.SubMonitor.Ping_1"};
        sheet.m_types.m_nCondition = 1;
        sheet.m_types.m_types = {"Cpu"};
    }
    Step ClickTab(int tab) {
        // Only builds the step. The tab is captured by value because the click happens later,
        // after this method has returned.
        return [this, tab](CAlertSetDlg& d) { ClickSheetTab(d.Sheet(), tab); };
    }
    std::string Text(int id) { return host_.LoadText(id); }
    std::unique_ptr<alerts_test::AlertDocument> document_;
    alerts::CAlertCollection collection_;
    std::vector<std::string> refused_;
};

TEST_F(AlertSetDlgTest, TabsInOrderForEachWayTheSheetIsOpened) {
    struct Case {
        bool edit, chooser;
        std::vector<int> tabs;
        int okText;
    };
    // The chooser puts one more page in second place and moves the later ones on by one, so the
    // scope is tab 1 without it and tab 2 with it. The OK button has a text of its own in edit
    // mode.
    const Case cases[] = {
        {true, false, {33924, 34555, 33026, 34065}, 33158},
        {false, false, {33924, 34555, 33026, 34065}, 34430},
        {false, true, {33924, 34189, 34555, 33026, 34065}, 34430},
    };
    for (const Case& c : cases) {
        auto sheet = MakeSheet();
        if (c.edit) EditRule(*sheet);
        sheet->m_bShowGroupChooser = c.chooser ? TRUE : FALSE;
        std::vector<std::string> tabs;
        CString ok;
        // The script leaves the sheet open, and Run reports that as IDABORT.
        EXPECT_EQ(Run<CAlertSetDlg>(*sheet, {[&](CAlertSetDlg& d) {
                      for (int i = 0; i < d.Sheet().GetPageCount(); ++i) {
                          TCITEMA item{};
                          char text[128] = {};
                          // GetItem fills in only what the mask asks for, and writes the text into
                          // the caller's buffer, so the buffer and its size have to be set before
                          // the call.
                          item.mask = TCIF_TEXT;
                          item.pszText = text;
                          item.cchTextMax = sizeof text;
                          d.Sheet().GetTabCtrl().GetItem(i, &item);
                          tabs.push_back(text);
                      }
                      d.GetDlgItemText(IDOK, ok);
                  }}),
                  IDABORT);
        // Looked up in the same text table the sheet uses, so the check holds for the ids whatever
        // the language.
        std::vector<std::string> expected;
        for (int id : c.tabs) expected.push_back(Text(id));
        EXPECT_EQ(tabs, expected) << "edit " << c.edit << " chooser " << c.chooser;
        EXPECT_EQ(std::string(ok.GetString()), Text(c.okText));
    }
}

TEST_F(AlertSetDlgTest, OkRefusesOnTheOffendingTabAndStaysOpen) {
    struct Case {
        const char* name;
        std::vector<std::string> scope;
        bool chooser, chosen;
        int text;  // 0: accepted
        int tab;
    };
    // The name is checked first: the second row lacks a name, objects and a group, and is refused
    // for the name on tab 0. With objects but no chosen group the refusal is on the group page,
    // tab 1.
    const Case cases[] = {
        {"", {"1.SD.1"}, false, false, 34679, 0},
        {"", {}, true, false, 34679, 0},
        {"Disk full", {}, false, false, 34188, 1},
        {"Disk full", {}, true, true, 34188, 2},
        {"Disk full", {"1.SD.1"}, true, false, 34918, 1},
        {"Disk full", {"1.SD.1"}, true, true, 0, 0},
        {"Disk full", {"1.SD.1"}, false, false, 0, 0},
    };
    for (const Case& c : cases) {
        refused_.clear();
        auto sheet = MakeSheet();
        sheet->m_base.m_strName = c.name;
        sheet->m_scope.m_scope = c.scope;
        // Marks the scope page as not yet shown, so OK has to judge the ids in m_scope and not an
        // unfilled tree.
        sheet->m_scope.m_bInit = false;
        sheet->m_bShowGroupChooser = c.chooser ? TRUE : FALSE;
        int tab = -1;
        bool objectsListed = false;
        const INT_PTR result = Run<CAlertSetDlg>(
            *sheet, {[&](CAlertSetDlg& d) {
                         // Done as a step of the script, when the sheet is already open, as an
                         // operator would choose.
                         if (c.chosen) d.m_groups.m_pGroup = collection_.FindGroup(5);
                         // Shown last, so the checks have to select the tab themselves.
                         d.Sheet().SetActivePage(d.Sheet().GetPageCount() - 1);
                     },
                     Click<CAlertSetDlg>(IDOK),
                     [&](CAlertSetDlg& d) {
                         // Reached only if OK was refused; an accepted sheet has closed by then,
                         // and tab stays -1.
                         tab = d.Sheet().GetTabCtrl().m_nCurrent;
                         objectsListed = d.m_scope.Tree().GetRootItem() != nullptr;
                     }});
        // For an accepted sheet the result and the absence of messages are all there is to check.
        if (c.text == 0) {
            EXPECT_EQ(result, IDOK) << c.name;
            EXPECT_TRUE(refused_.empty());
            continue;
        }
        EXPECT_EQ(result, IDABORT) << "the sheet stays open: " << c.text;
        // Exactly one message: OK stops at the first problem and does not go on to the next.
        EXPECT_EQ(refused_, std::vector<std::string>{Text(c.text)});
        EXPECT_EQ(tab, c.tab) << c.text;
        // Sent to the scope page for objects, the operator finds them listed there.
        if (c.text == 34188) {
            EXPECT_TRUE(objectsListed) << "the scope page was never opened";
        }
    }
}

TEST_F(AlertSetDlgTest, PagesNeverShownKeepTheRulesValues) {
    auto sheet = MakeSheet();
    EditRule(*sheet);
    sheet->m_actions.Edit().Load({});
    // OK without a click on any tab: the scope, types and actions pages were never opened. If OK
    // read their controls anyway, it would overwrite the rule with empty values.
    ASSERT_EQ(Run<CAlertSetDlg>(*sheet, {Click<CAlertSetDlg>(IDOK)}), IDOK);
    EXPECT_EQ(sheet->m_base.m_strName, "Disk full");
    EXPECT_EQ(sheet->m_base.m_strRemark, "night shift");
    EXPECT_EQ(sheet->m_base.m_nDisabled, 1);
    EXPECT_EQ(sheet->m_scope.m_scope,
              (std::vector<std::string>{"1.SD.1", "1.SG.1.SD.5.SubMonitor.Ping_1"}));
    EXPECT_EQ(sheet->m_types.m_nCondition, 1);
    EXPECT_EQ(sheet->m_types.m_types, std::vector<std::string>{"Cpu"});
    // OK did not load the actions page just to collect it.
    EXPECT_FALSE(sheet->m_actions.m_bLoaded);
}

TEST_F(AlertSetDlgTest, ShownPagesAreCollectedAndAnEmptiedScopeIsRefused) {
    auto sheet = MakeSheet();
    EditRule(*sheet);
    std::vector<std::string> typeItems;
    // Opening the three pages makes OK read their controls again, the opposite of the test above.
    const INT_PTR result = Run<CAlertSetDlg>(
        *sheet, {ClickTab(1), ClickTab(2), ClickTab(3),
                 [&](CAlertSetDlg& d) {
                     // These flags tell OK that a page holds live values.
                     EXPECT_TRUE(d.m_scope.m_bInit);
                     EXPECT_TRUE(d.m_types.m_bLoaded);
                     EXPECT_TRUE(d.m_actions.m_bLoaded);
                     // Walks the top level of the tree only, which is where the type items are.
                     for (auto* item = d.m_types.Tree().GetRootItem(); item; item = item->pNext)
                         typeItems.push_back(item->szText);
                     // Every object unchecked: nothing is left in the scope.
                     std::function<void(CDSTreeCtrl::Node*)> clear = [&](CDSTreeCtrl::Node* item) {
                         for (; item != nullptr; item = item->pNext) {
                             d.m_scope.Tree().SetCheck(item, FALSE);
                             clear(item->pChild);
                         }
                     };
                     clear(d.m_scope.Tree().GetRootItem());
                 },
                 Click<CAlertSetDlg>(IDOK)});
    EXPECT_EQ(result, IDABORT);
    EXPECT_EQ(refused_, std::vector<std::string>{Text(34188)});
    // The page's values are collected even though OK is then refused, so the old scope is gone
    // while the sheet is still open.
    EXPECT_TRUE(sheet->m_scope.m_scope.empty());
    // Two Ping monitors make one type item; the types were read back from the tree.
    EXPECT_EQ(typeItems, (std::vector<std::string>{"Ping", "Cpu"}));
    // Only the checked item comes back: the tree listed Ping as well, but the rule had Cpu.
    EXPECT_EQ(sheet->m_types.m_types, std::vector<std::string>{"Cpu"});
}

TEST_F(AlertSetDlgTest, OkFollowsTheRightOnTheRulesGroupInEditModeOnly) {
    struct Case {
        bool edit, right, enabled;
    };
    // The third case shows that a new rule ignores the right: without it, OK is still enabled.
    for (const Case& c :
         {Case{true, true, true}, Case{true, false, false}, Case{false, false, true}}) {
        auto sheet = MakeSheet(c.right);
        if (c.edit) EditRule(*sheet);
        // Starts as the opposite of what is expected, so the check also fails if the step never
        // runs.
        bool enabled = !c.enabled;
        Run<CAlertSetDlg>(*sheet, {[&](CAlertSetDlg& d) {
            enabled = d.GetDlgItem(IDOK)->IsWindowEnabled() != FALSE;
        }});
        EXPECT_EQ(enabled, c.enabled) << "edit " << c.edit << " right " << c.right;
    }
}

TEST_F(AlertSetDlgTest, TheCloseRequestCancelsTheSheet) {
    // The number is the sheet's own: no message of the toolkit may use it.
    EXPECT_NE(DSM_PAINTBACKGROUND, CAlertSetDlg::kCloseMessage);
    EXPECT_NE(DSM_BACKGROUNDCHANGED, CAlertSetDlg::kCloseMessage);
    EXPECT_NE(::RegisterWindowMessage("DSTreeCtrlLayoutIdle"), CAlertSetDlg::kCloseMessage);
    EXPECT_NE(::RegisterWindowMessage("DSListLayoutIdle"), CAlertSetDlg::kCloseMessage);
    auto sheet = MakeSheet();
    // A valid name and scope would let OK through, so IDCANCEL shows that the message took the
    // cancel path and not a refused or accepted OK.
    sheet->m_base.m_strName = "Disk full";
    sheet->m_scope.m_scope = {"1.SD.1"};
    EXPECT_EQ(Run<CAlertSetDlg>(*sheet, {[](CAlertSetDlg& d) {
                  // Posted and not sent, so the sheet closes from its message loop after this step
                  // has returned.
                  d.PostMessage(CAlertSetDlg::kCloseMessage, 0, 0);
              }}),
              IDCANCEL);
    EXPECT_TRUE(refused_.empty());
}

TEST_F(AlertSetDlgTest, YesOnAnEmptySenderListClosesBothDialogsAndShowsTheSettings) {
    struct Case {
        int kind;
        int answer;
        int subPage;  // -1: the settings are not shown
        INT_PTR settings, sheet;
    };
    // Kinds 0 and 1 are the email and SMS actions. Answer 6 is IDYES: the settings open at
    // sub-page 1 or 2 and both dialogs end as cancelled. With 7, IDNO, or -1 nothing is shown and
    // both stay open until the script runs out.
    const Case cases[] = {
        {0, 6, 1, IDCANCEL, IDCANCEL},
        {1, 6, 2, IDCANCEL, IDCANCEL},
        {0, 7, -1, IDABORT, IDABORT},
        {1, -1, -1, IDABORT, IDABORT},
    };
    alerts::SetAlertNotificationPort({});  // no sender anywhere
    for (const Case& c : cases) {
        auto sheet = MakeSheet();
        sheet->m_base.m_strName = "Disk full";
        sheet->m_scope.m_scope = {"1.SD.1"};
        // Keeps -1 unless the page asks for the settings, which matches the cases where they must
        // not appear.
        int shown = -1;
        INT_PTR settings = 0;
        sheet->m_actions.m_chooseKind = [&](CWnd*) { return c.kind; };
        sheet->m_actions.m_templates = [](alerts::AlertTemplateFolder) {
            return std::vector<alerts::AlertMessageTemplate>{};
        };
        sheet->m_actions.m_runSettings = [&](alerts::CAlertActionSetDlg& dialog) {
            // Both contact pages get the hooks, though a run uses one. The casts give the list a
            // single element type, without which it would not compile.
            for (alerts::CActionContactSet* page :
                 {static_cast<alerts::CActionContactSet*>(&dialog.m_email),
                  static_cast<alerts::CActionContactSet*>(&dialog.m_sms)}) {
                page->m_ask = [&](const std::string&) { return c.answer; };
                page->m_showSettings = [&](int subPage) { shown = subPage; };
            }
            // The sender list has a different control id on each page: 4017 for email and 4016 for
            // SMS.
            const int combo = c.kind == 0 ? 4017 : 4016;
            settings = alerts_test::RunScripted(
                dialog, {[combo](alerts::CAlertActionSetDlg& d) {
                    CWnd* page = d.KindPage();
                    // Sends what Windows sends when a list is opened: the id and CBN_DROPDOWN in
                    // wParam, the control's handle in lParam. With no sender to list, this is
                    // where the question comes up.
                    page->SendMessage(WM_COMMAND, MAKEWPARAM(combo, CBN_DROPDOWN),
                                      reinterpret_cast<LPARAM>(page->GetDlgItem(combo)->m_hWnd));
                }});
            // The sheet gets the same result as the nested dialog.
            return settings;
        };
        const INT_PTR result =
            Run<CAlertSetDlg>(*sheet, {ClickTab(3), [](CAlertSetDlg& d) {
                                           d.m_actions.SendMessage(
                                               WM_COMMAND, alerts::CAlertActionList::kAddButton, 0);
                                       }});
        EXPECT_EQ(settings, c.settings) << "kind " << c.kind << " answer " << c.answer;
        EXPECT_EQ(result, c.sheet) << "kind " << c.kind << " answer " << c.answer;
        EXPECT_EQ(shown, c.subPage);
        EXPECT_TRUE(sheet->m_actions.Edit().Actions().empty()) << "nothing was added";
    }
}

TEST_F(AlertSetDlgTest, PicturesOfTheTabsInEnglishAndChinese) {
    for (const auto& [locale, language] : {std::pair{1033, "en"}, std::pair{2052, "zh"}}) {
        UseLanguage(locale);
        const std::string suffix = std::string("-") + language;
        {
            // The sheet is made without the right, so the pictures show OK disabled in edit mode.
            auto sheet = MakeSheet(false);
            EditRule(*sheet);
            std::vector<std::unique_ptr<alerts::CAlertAction>> actions;
            actions.push_back(alerts::NewAlertAction(0));
            // The cast holds because NewAlertAction(0) builds the email class, and 2 below the
            // sound class. The reference stays good when the vector grows, as it refers to the
            // object and not to the pointer in the vector.
            auto& email = static_cast<alerts::CEmailAlertAction&>(*actions.back());
            email.EmailList = {1};
            email.Email = "night@example.com;";
            email.ActionStat = {2, 3};
            actions.push_back(alerts::NewAlertAction(2));
            auto& sound = static_cast<alerts::CSoundAlertAction&>(*actions.back());
            sound.SoundName = "alarm.wav";
            sound.ActionStat = {3};
            sheet->m_actions.Edit().Load(actions);
            // Each picture is a step of its own after the click, so it shows the page that the
            // click opened.
            Run<CAlertSetDlg>(
                *sheet, {[&](CAlertSetDlg&) { Shot("alert-sheet-base" + suffix); }, ClickTab(1),
                         [&](CAlertSetDlg&) { Shot("alert-sheet-scope" + suffix); }, ClickTab(2),
                         [&](CAlertSetDlg&) { Shot("alert-sheet-types" + suffix); }, ClickTab(3),
                         [&](CAlertSetDlg&) { Shot("alert-sheet-actions" + suffix); }});
        }
        {
            auto sheet = MakeSheet();
            EditRule(*sheet);
            // Condition 0 leaves the type tree disabled, whatever types the rule still holds.
            sheet->m_types.m_nCondition = 0;
            Run<CAlertSetDlg>(*sheet, {ClickTab(2), [&](CAlertSetDlg& d) {
                                           EXPECT_FALSE(d.m_types.Tree().IsWindowEnabled());
                                           Shot("alert-sheet-types-all" + suffix);
                                       }});
        }
        {
            auto sheet = MakeSheet();
            sheet->m_bShowGroupChooser = TRUE;
            // Gives the scope page a node of the document; the chooser page is tab 1 here, so the
            // scope is tab 2.
            sheet->m_scope.m_pRoot = alerts_test::AlertDocument::Node("1.SD.1");
            Run<CAlertSetDlg>(
                *sheet,
                {ClickTab(1), [&](CAlertSetDlg&) { Shot("alert-sheet-group" + suffix); },
                 ClickTab(2), [&](CAlertSetDlg&) { Shot("alert-sheet-object-scope" + suffix); }});
        }
    }
    // Puts back the locale the other tests expect.
    UseLanguage(1033);
}

}  // namespace alert_set_dlg_test
