// The syslog and SNMP-trap rule dialogs on the headless screen, driven by clicks and typed keys:
// what add and edit mode show, the two mode boxes as one choice of three, refusals that keep the
// dialog open, what OK writes, the trap id lists, and pictures of both tabs in English and
// Chinese (<build>/artefacts/console/alerts/).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "alert_dialog_fixture.h"
#include "console/alerts/snmp_trap_notify_id_dlg.h"
#include "console/alerts/snmp_trap_rule_dlg.h"
#include "console/alerts/syslog_rule_dlg.h"
#include "skin/controls/ds_property_sheet.h"

namespace rule_dialogs_test {

// Gives the rule dialogs' tests input helpers that work on a page or on the dialog itself, because
// the fields are on two tab pages while OK and Cancel belong to the dialog.
class RuleDialogsTest : public alerts_test::AlertDialogTest {
protected:
    RuleDialogsTest() : AlertDialogTest(700, 560) {}
    // A real click in the middle of a control of a page.
    void ClickIn(CWnd& page, int id) {
        CWnd* control = page.GetDlgItem(id);
        // Names the control id when it isn't on the given page, which is the likely slip with two
        // pages, and leaves before the null pointer is used.
        ASSERT_NE(control, nullptr) << id;
        CRect r;
        control->GetWindowRect(&r);
        display_->Click(r.left + 6, r.CenterPoint().y);
        display_->PumpUntilIdle();
    }
    void TypeIn(CWnd& page, int id, const std::string& text) {
        // The click must come first: Delete and the typed characters go to the control that has
        // the focus.
        ClickIn(page, id);
        CWnd* edit = page.GetDlgItem(id);
        ::SendMessage(edit->m_hWnd, EM_SETSEL, 0, -1);
        // The selection 0 to -1 covers the whole text, so one Delete empties the edit through the
        // keyboard, as a user would. An empty text therefore just clears the field.
        display_->PressKey(VK_DELETE);
        if (!text.empty()) display_->TypeText(text);
        display_->PumpUntilIdle();
    }
    static std::string TextOf(CWnd& page, int id) {
        CString text;
        page.GetDlgItemText(id, text);
        return text.GetString();
    }
    static bool Checked(CWnd& page, int id) { return ::IsDlgButtonChecked(page.m_hWnd, id) != 0; }
    static bool Enabled(CWnd& page, int id) { return page.GetDlgItem(id)->IsWindowEnabled() != 0; }
    std::vector<std::string> refused_;
};

using SyslogStep = std::function<void(CSyslogRuleDlg&)>;

// Presses OK first without and then with a name. Besides the defaults on screen, it checks what a
// rule holds when nothing but its name was entered.
TEST_F(RuleDialogsTest, ANewSyslogRuleWithOnlyANameTakesTheDefaults) {
    CSyslogRuleDlg dialog(nullptr);
    dialog.m_refuse = [this](const std::string& text) { refused_.push_back(text); };
    std::string okText;
    const INT_PTR result =
        Run(dialog, std::vector<SyslogStep>{
                        [&](CSyslogRuleDlg& d) {
                            okText = TextOf(d, IDOK);
                            // Syslog facilities run from 0 to 23 and severities from 0 to 7, so
                            // items 24 and 8 are the extra entries after them, shown as "ALL".
                            EXPECT_EQ(d.BasePage().m_cbFacility.GetCurSel(), 24);
                            EXPECT_EQ(d.BasePage().m_cbLevel.GetCurSel(), 8);
                            EXPECT_EQ(d.BasePage().m_cbFacility.GetText(), "ALL");
                            // The box starts ticked, yet the finished rule has m_bPairError false:
                            // with neither mode chosen, the pair controls are disabled and their
                            // state is not taken into the record.
                            EXPECT_TRUE(Checked(d.AdvancedPage(), CSyslogAdvDlg::kPairError));
                            EXPECT_FALSE(Checked(d.BasePage(), CSyslogBaseDlg::kIgnoreCase));
                            // Only the two mode boxes can be used at first.
                            for (int id : {CSyslogAdvDlg::kRepeatCount, CSyslogAdvDlg::kDistance,
                                           CSyslogAdvDlg::kPairFacility, CSyslogAdvDlg::kPairKey,
                                           CSyslogAdvDlg::kPairDistance, CSyslogAdvDlg::kPairError})
                                EXPECT_FALSE(Enabled(d.AdvancedPage(), id)) << id;
                            EXPECT_TRUE(Enabled(d.AdvancedPage(), CSyslogAdvDlg::kRepeatMode));
                        },
                        // OK with no name: refused, the dialog stays.
                        [&](CSyslogRuleDlg& d) { ClickIn(d, IDOK); },
                        [&](CSyslogRuleDlg& d) {
                            TypeIn(d.BasePage(), CSyslogBaseDlg::kName, "Kernel panics");
                        },
                        [&](CSyslogRuleDlg& d) { ClickIn(d, IDOK); },
                    });
    EXPECT_EQ(result, IDOK);
    // The text of the OK button depends on the mode: the add text for a null rule and the save
    // text when a rule is passed in.
    EXPECT_EQ(okText, host_.LoadText(CSyslogRuleDlg::kTextAdd));
    EXPECT_EQ(refused_, std::vector<std::string>{host_.LoadText(34336)});
    // In add mode the dialog creates the record and gives it away here. It is null after a
    // cancelled add and after an edit.
    std::unique_ptr<SyslogRule> rule = dialog.TakeRule();
    ASSERT_NE(rule, nullptr);
    EXPECT_EQ(rule->m_strName, "Kernel panics");
    EXPECT_EQ(rule->m_nFacility, 24);
    EXPECT_EQ(rule->m_nLevel, 8);
    EXPECT_EQ(rule->m_strKey, "");
    // The mode is stored as a number: 0 for neither box, 1 for repeat matching and 2 for pair
    // matching.
    EXPECT_EQ(rule->m_nOperate, 0);
    EXPECT_FALSE(rule->m_bIgnoreCase);
    EXPECT_TRUE(rule->m_bPairIgnoreCase);
    EXPECT_FALSE(rule->m_bPairError);
    // The dialog assigns no id, so a new rule still has -1, whereas an edited rule keeps the id it
    // came with.
    EXPECT_EQ(rule->m_nId, -1);
}

// Neither box, repeat or pair are the three states. The steps go from none to repeat, straight to
// pair and back to none, checking each time that just the controls of the chosen mode are enabled.
// Each click is checked in the following step.
TEST_F(RuleDialogsTest, TheModeBoxesAreOneChoiceOfThree) {
    CSyslogRuleDlg dialog(nullptr);
    Run(dialog,
        std::vector<SyslogStep>{
            [&](CSyslogRuleDlg& d) { d.Sheet()->SetActivePage(1); },
            [&](CSyslogRuleDlg& d) { ClickIn(d.AdvancedPage(), CSyslogAdvDlg::kRepeatMode); },
            [&](CSyslogRuleDlg& d) {
                CSyslogAdvDlg& adv = d.AdvancedPage();
                EXPECT_TRUE(Checked(adv, CSyslogAdvDlg::kRepeatMode));
                EXPECT_TRUE(Enabled(adv, CSyslogAdvDlg::kRepeatCount));
                EXPECT_FALSE(Enabled(adv, CSyslogAdvDlg::kPairKey));
                // Clicked while repeat is still ticked: the pair box has to clear the other one
                // itself, with no need to untick it first.
                ClickIn(adv, CSyslogAdvDlg::kPairMode);
            },
            [&](CSyslogRuleDlg& d) {
                CSyslogAdvDlg& adv = d.AdvancedPage();
                EXPECT_FALSE(Checked(adv, CSyslogAdvDlg::kRepeatMode));
                EXPECT_TRUE(Checked(adv, CSyslogAdvDlg::kPairMode));
                EXPECT_FALSE(Enabled(adv, CSyslogAdvDlg::kRepeatCount));
                EXPECT_FALSE(Enabled(adv, CSyslogAdvDlg::kDistance));
                for (int id : {CSyslogAdvDlg::kPairFacility, CSyslogAdvDlg::kPairLevel,
                               CSyslogAdvDlg::kPairKey, CSyslogAdvDlg::kPairRegex,
                               CSyslogAdvDlg::kPairDistance, CSyslogAdvDlg::kPairError,
                               CSyslogAdvDlg::kPairIgnoreCase})
                    EXPECT_TRUE(Enabled(adv, id)) << id;
                // A second click on the ticked box takes it off again. Two radio buttons could not
                // do this, and it is the way back to a rule without a mode.
                ClickIn(adv, CSyslogAdvDlg::kPairMode);
            },
            [&](CSyslogRuleDlg& d) {
                CSyslogAdvDlg& adv = d.AdvancedPage();
                EXPECT_FALSE(Checked(adv, CSyslogAdvDlg::kRepeatMode));
                EXPECT_FALSE(Checked(adv, CSyslogAdvDlg::kPairMode));
                for (int id : {CSyslogAdvDlg::kRepeatCount, CSyslogAdvDlg::kPairFacility,
                               CSyslogAdvDlg::kPairKey, CSyslogAdvDlg::kPairError})
                    EXPECT_FALSE(Enabled(adv, id)) << id;
                ClickIn(d, IDCANCEL);
            },
        });
    EXPECT_EQ(dialog.TakeRule(), nullptr) << "a cancelled add makes no record";
}

// Fills in the repeat fields but leaves the keyword empty, so the first OK is refused. The entries
// must survive the refusal, as only the keyword is added before the second OK.
TEST_F(RuleDialogsTest, RepeatMatchingNeedsAKeyAndReadsLeadingDigits) {
    CSyslogRuleDlg dialog(nullptr);
    dialog.m_refuse = [this](const std::string& text) { refused_.push_back(text); };
    const INT_PTR result = Run(
        dialog,
        std::vector<SyslogStep>{
            [&](CSyslogRuleDlg& d) { TypeIn(d.BasePage(), CSyslogBaseDlg::kName, "Flapping"); },
            [&](CSyslogRuleDlg& d) { d.Sheet()->SetActivePage(1); },
            [&](CSyslogRuleDlg& d) { ClickIn(d.AdvancedPage(), CSyslogAdvDlg::kRepeatMode); },
            [&](CSyslogRuleDlg& d) {
                // Read up to the first character that is no digit, so this is stored as 12 and
                // causes no refusal of its own.
                TypeIn(d.AdvancedPage(), CSyslogAdvDlg::kRepeatCount, "12x");
            },
            [&](CSyslogRuleDlg& d) { TypeIn(d.AdvancedPage(), CSyslogAdvDlg::kDistance, "60"); },
            [&](CSyslogRuleDlg& d) { ClickIn(d, IDOK); },  // the keyword is missing
            [&](CSyslogRuleDlg& d) { d.Sheet()->SetActivePage(0); },
            [&](CSyslogRuleDlg& d) { TypeIn(d.BasePage(), CSyslogBaseDlg::kKey, "link down"); },
            [&](CSyslogRuleDlg& d) { ClickIn(d, IDOK); },
        });
    EXPECT_EQ(result, IDOK);
    // A single refusal, for the missing keyword. The same empty keyword is accepted for a rule
    // without a mode, so it is choosing repeat matching that makes it required.
    EXPECT_EQ(refused_, std::vector<std::string>{host_.LoadText(33790)});
    std::unique_ptr<SyslogRule> rule = dialog.TakeRule();
    ASSERT_NE(rule, nullptr);
    EXPECT_EQ(rule->m_nOperate, 1);
    EXPECT_EQ(rule->m_nRepeat, 12);
    EXPECT_EQ(rule->m_nDistance, 60);
    EXPECT_EQ(rule->m_strKey, "link down");
}

// Starts from a rule in pair mode, switches it to repeat matching and saves. The pair fields are
// no longer in use then, but their stored values must still be there if the rule is switched back
// later.
TEST_F(RuleDialogsTest, EditingAPairRuleIntoRepeatMatchingKeepsThePairValues) {
    SyslogRule rule;
    rule.m_nId = 12;
    rule.m_strName = "Everything";
    rule.m_nFacility = 24;
    rule.m_nLevel = 8;
    rule.m_strKey = "down";
    rule.m_nOperate = 2;
    rule.m_nFacilityPair = 3;
    rule.m_nLevelPair = 6;
    rule.m_strKeyPair = "recovered";
    rule.m_nDistancePair = 300;
    rule.m_bPairError = true;
    rule.m_bPairIgnoreCase = false;
    // The dialog works on the caller's rule through this pointer, so the rule has to outlive it.
    CSyslogRuleDlg dialog(&rule);
    std::string okText;
    const INT_PTR result = Run(
        dialog,
        std::vector<SyslogStep>{
            [&](CSyslogRuleDlg& d) {
                okText = TextOf(d, IDOK);
                CSyslogAdvDlg& adv = d.AdvancedPage();
                EXPECT_TRUE(Checked(adv, CSyslogAdvDlg::kPairMode));
                EXPECT_EQ(adv.m_cbPairFacility.GetCurSel(), 3);
                EXPECT_EQ(TextOf(adv, CSyslogAdvDlg::kPairKey), "recovered");
                EXPECT_EQ(TextOf(adv, CSyslogAdvDlg::kPairDistance), "300");
                EXPECT_TRUE(Checked(adv, CSyslogAdvDlg::kPairError));
                EXPECT_TRUE(Enabled(adv, CSyslogAdvDlg::kPairKey));
                // The checks above read the second page while the first is in front, which works
                // because both pages exist from the start. For real clicks the page has to be
                // shown first.
                d.Sheet()->SetActivePage(1);
            },
            [&](CSyslogRuleDlg& d) { ClickIn(d.AdvancedPage(), CSyslogAdvDlg::kRepeatMode); },
            [&](CSyslogRuleDlg& d) { TypeIn(d.AdvancedPage(), CSyslogAdvDlg::kRepeatCount, "4"); },
            [&](CSyslogRuleDlg& d) { TypeIn(d.AdvancedPage(), CSyslogAdvDlg::kDistance, "30"); },
            [&](CSyslogRuleDlg& d) { ClickIn(d, IDOK); },
        });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(okText, host_.LoadText(CSyslogRuleDlg::kTextSave));
    EXPECT_EQ(dialog.TakeRule(), nullptr) << "an edit writes the given record";
    // Read from the same object that was passed in: the mode went from 2 to 1 and the repeat
    // values are the ones typed.
    EXPECT_EQ(rule.m_nOperate, 1);
    EXPECT_EQ(rule.m_nRepeat, 4);
    EXPECT_EQ(rule.m_nDistance, 30);
    // The pair controls were disabled when OK was pressed, and the old keyword and distance of 300
    // stay untouched.
    EXPECT_EQ(rule.m_strKeyPair, "recovered");
    EXPECT_EQ(rule.m_nDistancePair, 300);
    EXPECT_EQ(rule.m_nId, 12);
}

// The rule uses pair matching so that the second tab is pictured with its pair fields filled in
// and enabled. Cancel ends each round, and the rule is built anew for the next language.
TEST_F(RuleDialogsTest, ASyslogRuleBothTabsInBothLanguages) {
    for (LCID locale : {1033, 2052}) {
        UseLanguage(locale);
        const std::string language = locale == 1033 ? "en" : "zh";
        SyslogRule rule;
        rule.m_strName = "Disk errors";
        rule.m_nFacility = 0;
        rule.m_nLevel = 2;
        rule.m_strKey = "I/O error";
        rule.m_nOperate = 2;
        rule.m_nFacilityPair = 0;
        rule.m_nLevelPair = 6;
        rule.m_strKeyPair = "recovered";
        rule.m_nDistancePair = 120;
        CSyslogRuleDlg dialog(&rule);
        Run(dialog, std::vector<SyslogStep>{
                        [&](CSyslogRuleDlg&) { Shot("syslog-rule-dialog-general-" + language); },
                        [&](CSyslogRuleDlg& d) { ClickSheetTab(*d.Sheet(), 1); },
                        [&](CSyslogRuleDlg&) { Shot("syslog-rule-dialog-matching-" + language); },
                        [&](CSyslogRuleDlg& d) { ClickIn(d, IDCANCEL); },
                    });
    }
}

using TrapStep = std::function<void(CSnmpTrapRuleDlg&)>;

// Adds ids to both lists through a scripted answer, then removes some and saves. Ids are trimmed
// before they are compared, and the comparison respects case.
TEST_F(RuleDialogsTest, TrapIdsAreAddedOnceTrimmedWithCaseCounting) {
    SnmpTrapRule rule;
    rule.m_nId = 3;
    rule.m_strName = "Link down";
    rule.m_includeIds = {"1.SD.2", "1.SD.1"};
    CSnmpTrapRuleDlg dialog(&rule);
    // One answer for each click on an add button, in order: the first five go to the include list
    // and the last to the exclude list. A change in the number of clicks needs a matching change
    // here.
    std::vector<std::string> typed = {"linkUp", "linkUp", "  linkUp\t", "LINKUP", "   ", "c"};
    std::size_t next = 0;
    const INT_PTR result =
        Run(dialog,
            std::vector<TrapStep>{
                [&](CSnmpTrapRuleDlg& d) {
                    // The rule keeps its ids in a std::set, so they are listed in sorted order,
                    // not in the order written above.
                    EXPECT_EQ(CSnmpTrapAdvDlg::Items(d.AdvancedPage().m_lstInclude),
                              (std::vector<std::string>{"1.SD.1", "1.SD.2"}));
                    // Replaces the dialog that asks for an id. Returning true counts as OK, so
                    // even the blank answer reaches the code that adds it.
                    d.AdvancedPage().m_askId = [&](CWnd*, std::string& id) {
                        id = typed[next++];
                        return true;
                    };
                    d.Sheet()->SetActivePage(1);
                },
                [&](CSnmpTrapRuleDlg& d) {
                    // Of these five answers two are added: the first "linkUp" and "LINKUP", which
                    // differs by case. The repeated one and the one with spaces and a tab around
                    // it are duplicates after trimming, and the blank one is dropped.
                    for (int i = 0; i < 5; ++i)
                        ClickIn(d.AdvancedPage(), CSnmpTrapAdvDlg::kAddInclude);
                    ClickIn(d.AdvancedPage(), CSnmpTrapAdvDlg::kAddExclude);
                },
                [&](CSnmpTrapRuleDlg& d) {
                    CSnmpTrapAdvDlg& adv = d.AdvancedPage();
                    EXPECT_EQ(CSnmpTrapAdvDlg::Items(adv.m_lstInclude),
                              (std::vector<std::string>{"1.SD.1", "1.SD.2", "linkUp", "LINKUP"}));
                    // Removing the first selects the new first; with nothing selected nothing goes.
                    adv.m_lstInclude.SetCurSel(0);
                    ClickIn(adv, CSnmpTrapAdvDlg::kRemoveInclude);
                    EXPECT_EQ(adv.m_lstInclude.GetCurSel(), 0);
                    // The list is now "1.SD.2", "linkUp", "LINKUP", so index 2 is the last entry.
                    // Removing it leaves no entry at that index, and the selection moves up to the
                    // new last one, index 1.
                    adv.m_lstInclude.SetCurSel(2);
                    ClickIn(adv, CSnmpTrapAdvDlg::kRemoveInclude);
                    EXPECT_EQ(adv.m_lstInclude.GetCurSel(), 1);
                    EXPECT_EQ(CSnmpTrapAdvDlg::Items(adv.m_lstInclude),
                              (std::vector<std::string>{"1.SD.2", "linkUp"}));
                    adv.m_lstExclude.SetCurSel(0);
                    ClickIn(adv, CSnmpTrapAdvDlg::kRemoveExclude);
                    EXPECT_EQ(adv.m_lstExclude.GetCount(), 0);
                    // The list has no entry and no selection now, and the button must cope with
                    // that.
                    ClickIn(adv, CSnmpTrapAdvDlg::kRemoveExclude);  // empty: nothing happens
                },
                [&](CSnmpTrapRuleDlg& d) { ClickIn(d, IDOK); },
            });
    EXPECT_EQ(result, IDOK);
    // Only OK carries the lists into the rule. The removed "1.SD.1" is gone although it was in the
    // rule at the start, so the sets are replaced and not merged.
    EXPECT_EQ(rule.m_includeIds, (std::set<std::string>{"1.SD.2", "linkUp"}));
    EXPECT_TRUE(rule.m_excludeIds.empty());
}

// Follows the same path as the new syslog rule: one refused OK, then a name and one ticked box. An
// empty keyword and empty id lists are accepted.
TEST_F(RuleDialogsTest, ANewTrapRuleNeedsOnlyAName) {
    CSnmpTrapRuleDlg dialog(nullptr);
    dialog.m_refuse = [this](const std::string& text) { refused_.push_back(text); };
    std::string caption;
    const INT_PTR result = Run(
        dialog,
        std::vector<TrapStep>{
            [&](CSnmpTrapRuleDlg& d) {
                // Read in the first step, while the title bar exists. Without one the caption
                // stays empty and the comparison after Run fails instead of crashing here.
                caption = d.GetTitleBar() ? d.GetTitleBar()->GetTitle() : std::string();
                ClickIn(d, IDOK);
            },
            [&](CSnmpTrapRuleDlg& d) { TypeIn(d.BasePage(), CSnmpTrapBaseDlg::kName, "Any trap"); },
            [&](CSnmpTrapRuleDlg& d) { ClickIn(d.BasePage(), CSnmpTrapBaseDlg::kIgnoreCase); },
            [&](CSnmpTrapRuleDlg& d) { ClickIn(d, IDOK); },
        });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(caption, host_.LoadText(CSnmpTrapRuleDlg::kTextCaption));
    EXPECT_EQ(refused_, std::vector<std::string>{host_.LoadText(CSnmpTrapRuleDlg::kTextNoName)});
    std::unique_ptr<SnmpTrapRule> rule = dialog.TakeRule();
    ASSERT_NE(rule, nullptr);
    EXPECT_EQ(rule->m_strName, "Any trap");
    EXPECT_EQ(rule->m_strKey, "");
    EXPECT_TRUE(rule->m_bIgnoreCase);
    EXPECT_FALSE(rule->m_bRegex);
    EXPECT_TRUE(rule->m_includeIds.empty());
}

// The dialog writes through m_pText, and only on OK: Cancel must leave "kept" in the string, while
// the second round replaces it.
TEST_F(RuleDialogsTest, TheIdQuestionGivesWhatWasTyped) {
    std::string id = "kept";
    CSnmpTrapNotifyIdDlg ask;
    ask.m_pText = &id;
    using Step = std::function<void(CSnmpTrapNotifyIdDlg&)>;
    EXPECT_EQ(Run(ask, std::vector<Step>{[&](CSnmpTrapNotifyIdDlg& d) {
                      // The edit opens empty although the string already has a value, so the
                      // target is used for output only.
                      EXPECT_EQ(TextOf(d, CSnmpTrapNotifyIdDlg::kIdEdit), "");
                      ClickIn(d, IDCANCEL);
                  }}),
              IDCANCEL);
    EXPECT_EQ(id, "kept");
    // A new dialog object for the second round, pointed at the same string, so that nothing is
    // left over from the cancelled one.
    CSnmpTrapNotifyIdDlg again;
    again.m_pText = &id;
    EXPECT_EQ(Run(again, std::vector<Step>{[&](CSnmpTrapNotifyIdDlg& d) {
                                               TypeIn(d, CSnmpTrapNotifyIdDlg::kIdEdit,
                                                      "coldStart");
                                           },
                                           [&](CSnmpTrapNotifyIdDlg& d) { ClickIn(d, IDOK); }}),
              IDOK);
    EXPECT_EQ(id, "coldStart");
}

// Both id lists have entries so that the second tab is pictured with content. The tab is changed
// by a click on it, not by SetActivePage, so the picture shows the state a user would reach.
TEST_F(RuleDialogsTest, ATrapRuleBothTabsInBothLanguages) {
    for (LCID locale : {1033, 2052}) {
        UseLanguage(locale);
        const std::string language = locale == 1033 ? "en" : "zh";
        SnmpTrapRule rule;
        rule.m_strName = "Link down";
        rule.m_strKey = "linkDown";
        rule.m_bIgnoreCase = true;
        rule.m_includeIds = {"1.SD.1", "1.SD.2"};
        rule.m_excludeIds = {"1.SD.3"};
        CSnmpTrapRuleDlg dialog(&rule);
        Run(dialog,
            std::vector<TrapStep>{
                [&](CSnmpTrapRuleDlg&) { Shot("snmptrap-rule-dialog-general-" + language); },
                [&](CSnmpTrapRuleDlg& d) { ClickSheetTab(*d.Sheet(), 1); },
                [&](CSnmpTrapRuleDlg&) { Shot("snmptrap-rule-dialog-ids-" + language); },
                [&](CSnmpTrapRuleDlg& d) { ClickIn(d, IDCANCEL); },
            });
    }
}

}  // namespace rule_dialogs_test
