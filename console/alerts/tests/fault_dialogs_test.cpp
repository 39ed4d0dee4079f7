// The fault category and fault report definition dialogs on the headless screen: the order of
// their checks, what OK hands back, the record handed in left alone (also by Cancel after a
// refusal), the hour kept as stored, the recipients' edit following "send report", and pictures
// in both languages.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "alert_dialog_fixture.h"
#include "alert_document_fixture.h"
#include "console/alerts/fault_category_collection.h"
#include "console/alerts/fault_category_dlg.h"
#include "console/alerts/fault_report_dlg.h"
#include "console/core/tree_data.h"

namespace fault_dialogs_test {

using alerts::CFaultCategory;
using alerts::CFaultCategoryDlg;
using alerts::CFaultData;
using alerts::CFaultReportDlg;

// Searches depth first: an item, then everything below it, then its next sibling, and the first
// match wins. Items without data are passed over, though their children are still searched. The
// cast holds only for trees whose items carry TreeData, such as the category dialog's.
CDSTreeCtrl::Node* FindNode(CDSTreeCtrl::Node* first, const std::string& id) {
    for (CDSTreeCtrl::Node* item = first; item != nullptr; item = item->pNext) {
        const auto* node = static_cast<const TreeData*>(item->pData);
        if (node != nullptr && node->GetId().GetString() == id) return item;
        if (CDSTreeCtrl::Node* below = FindNode(item->pChild, id)) return below;
    }
    return nullptr;
}

// Runs each dialog through a script: Run takes the dialog and a list of steps that set texts,
// press buttons or look at controls, and gives back the dialog's result. Prepare routes refusals
// into refusals_, so a refused OK is recorded and the script goes on with the dialog still open.
// Scripts end with a press that closes the dialog, either an accepted OK or Cancel.
class FaultDialogsTest : public alerts_test::AlertDialogTest {
protected:
    FaultDialogsTest() : AlertDialogTest(800, 640) {}
    void SetUp() override {
        AlertDialogTest::SetUp();
        document_ = std::make_unique<alerts_test::AlertDocument>();
        // The report dialog lists these as its scope choices. Their order matters to the tests,
        // which reach categories 2 and 3 as the siblings after the root item.
        for (int id : {1, 2, 3}) {
            auto category = std::make_unique<CFaultCategory>();
            category->m_nCategoryId = id;
            category->m_strLabel = id == 1 ? "Servers" : id == 2 ? "Branch" : "Network";
            // The map takes ownership; category is null after the move.
            categories_.m_map[id] = std::move(category);
        }
    }
    void TearDown() override {
        // Undoes SetUp in reverse, so the document goes while what the base class set up is still
        // there.
        document_.reset();
        AlertDialogTest::TearDown();
    }
    // Expected texts are looked up by id, so the checks don't depend on the wording of the
    // messages.
    std::string Text(int id) { return host_.LoadText(id); }
    // The hooks capture the fixture, which outlives the dialogs because those are local to the
    // tests. The right is asked for through canUseReports_ at call time, so a test may change it
    // up to Run.
    void Prepare(CFaultCategoryDlg& dialog) {
        dialog.m_refuse = [this](const std::string& text) { refusals_.push_back(text); };
        dialog.m_canUseReports = [this] { return canUseReports_; };
        dialog.m_pDocument = &alerts_test::AlertDocument::Document();
    }
    // The dialog only borrows the fixture's categories and needs no document.
    void Prepare(CFaultReportDlg& dialog) {
        dialog.m_refuse = [this](const std::string& text) { refusals_.push_back(text); };
        dialog.m_pCategories = &categories_;
    }
    // Keeps the bare pointer and reads it when the step runs, so callers must pass text that lives
    // that long, such as a literal.
    template <class Dialog>
    std::function<void(Dialog&)> SetText(int id, const char* text) {
        return [id, text](Dialog& d) { d.SetDlgItemText(id, text); };
    }
    // Sends the command straight to the dialog, as a click on that control would, whether or not
    // the button is enabled.
    template <class Dialog>
    std::function<void(Dialog&)> Press(int id) {
        return [id](Dialog& d) { d.SendMessage(WM_COMMAND, id, 0); };
    }

    // Held by pointer so that it can be built after the base SetUp and dropped before the base
    // TearDown.
    std::unique_ptr<alerts_test::AlertDocument> document_;
    alerts::CFaultCategoryCollection categories_;
    std::vector<std::string> refusals_;
    bool canUseReports_ = true;
};

// Check works on plain values without a window. It returns 0 to accept or else the id of the
// message to show, and stops at the first failure, so rows with several faults pin the order.
TEST(FaultDialogChecksTest, CategoryAndDefinitionChecksInTheirOrder) {
    const struct {
        const char* name;
        const char* label;
        std::vector<std::string> ids;
        // Name comes first, then label, then scope: the second row has a label and an id but is
        // still refused for its name. A lone blank counts as filled in, since nothing is trimmed.
        int refusal;
    } categories[] = {
        {"", "", {}, 34212},
        {"", "Servers", {"1"}, 34212},
        {"servers", "", {}, 134},
        {"servers", "Servers", {}, 34580},
        {"servers", "Servers", {"1.SD.1"}, 0},
        {" ", " ", {"1"}, 0},
    };
    for (const auto& c : categories)
        EXPECT_EQ(CFaultCategoryDlg::Check(c.name, c.label, c.ids), c.refusal) << c.name;
    // The order is label, address, minutes, scope, and the address is asked for only when sending.
    // Minutes need only be non-empty: "abc" with a scope of {2} is accepted.
    const struct {
        const char* label;
        const char* email;
        bool send;
        const char* minutes;
        std::vector<int> scope;
        int refusal;
    } definitions[] = {
        {"", "", true, "", {}, 33947},          {"Daily", "", true, "", {}, 33543},
        {"Daily", "", false, "", {}, 33054},    {"Daily", "ops@example.org", true, "", {1}, 33054},
        {"Daily", "", false, "abc", {}, 32802}, {"Daily", "", false, "abc", {2}, 0},
    };
    for (const auto& d : definitions)
        EXPECT_EQ(CFaultReportDlg::Check(d.label, d.email, d.send, d.minutes, d.scope), d.refusal)
            << d.label << "/" << d.email << "/" << d.minutes;
}

TEST_F(FaultDialogsTest, ANewCategoryOfACheckedGroupStoresTheGroupAlone) {
    CFaultCategoryDlg dialog;
    Prepare(dialog);
    using D = CFaultCategoryDlg;
    // Each OK before the last is refused for the next missing field: name, then label, then scope.
    // Checking the group lets the final one through.
    const INT_PTR result = Run<D>(
        dialog, {
                    Press<D>(IDOK),
                    SetText<D>(CFaultCategoryDlg::kNameEdit, "branch"),
                    Press<D>(IDOK),
                    SetText<D>(CFaultCategoryDlg::kLabelEdit, "Branch & <co>"),
                    Press<D>(IDOK),
                    [](D& d) {
                        CDSTreeCtrl::Node* group = FindNode(d.Tree().GetRootItem(), "1.SG.1");
                        // Leaves this step only, not the test; the remaining steps still run.
                        ASSERT_NE(group, nullptr);
                        d.Tree().SetCheck(group, TRUE);
                    },
                    [this](D&) { Shot("fault-category-dialog-en"); },
                    Press<D>(IDOK),
                });
    EXPECT_EQ(result, IDOK);
    // Three messages for four presses of OK, in the order the fields are checked.
    EXPECT_EQ(refusals_, (std::vector<std::string>{Text(34212), Text(134), Text(34580)}));
    // The dialog gives no id; a new record gets one when it is added on the server.
    EXPECT_EQ(dialog.m_result.m_nCategoryId, -1);
    EXPECT_EQ(dialog.m_result.m_strName, "branch");
    // The ampersand and angle brackets come back just as typed.
    EXPECT_EQ(dialog.m_result.m_strLabel, "Branch & <co>");
    EXPECT_EQ(dialog.m_result.m_nIncludeType, 0);
    // Only the group's own id is handed back, without the ids of anything below it.
    EXPECT_EQ(dialog.m_result.m_scope, std::vector<std::string>{"1.SG.1"});
}

TEST_F(FaultDialogsTest, EditingACategoryLeavesTheRecordAloneUntilStored) {
    CFaultCategory stored;
    stored.m_nCategoryId = 4;
    stored.m_strName = "servers";
    stored.m_strLabel = "Servers";
    // A group and a monitor deep in the tree, so both levels have to be checked again when the
    // dialog opens.
    stored.m_scope = {"1.SG.1", "1.SD.1.SubMonitor.Cpu_1"};
    // A copy to compare with, since the dialog is given a pointer to the record itself.
    const CFaultCategory before = stored;
    using D = CFaultCategoryDlg;
    {
        CFaultCategoryDlg dialog;
        Prepare(dialog);
        dialog.m_pCategory = &stored;
        std::vector<std::string> shown;
        // The first step reads the checks before anything is changed. The blank name is then
        // refused, and Cancel must leave neither that name nor any other edit in the record.
        const INT_PTR result = Run<D>(dialog, {
                                                  [&shown](D& d) { shown = d.CheckedIds(); },
                                                  SetText<D>(CFaultCategoryDlg::kNameEdit, ""),
                                                  Press<D>(IDOK),
                                                  Press<D>(IDCANCEL),
                                              });
        EXPECT_EQ(result, IDCANCEL);
        EXPECT_EQ(shown, stored.m_scope);
        EXPECT_EQ(stored.m_strName, before.m_strName);
        EXPECT_EQ(stored.m_scope, before.m_scope);
    }
    CFaultCategoryDlg dialog;
    Prepare(dialog);
    dialog.m_pCategory = &stored;
    // Only the label is touched, so the id and the scope in the result must have been carried over
    // from the record.
    const INT_PTR result =
        Run<D>(dialog, {
                           SetText<D>(CFaultCategoryDlg::kLabelEdit, "All servers"),
                           Press<D>(IDOK),
                       });
    EXPECT_EQ(result, IDOK);
    // Even an accepted OK writes to m_result only. The caller stores it and decides when the
    // record changes.
    EXPECT_EQ(stored.m_strLabel, "Servers");
    EXPECT_EQ(dialog.m_result.m_nCategoryId, 4);
    EXPECT_EQ(dialog.m_result.m_strLabel, "All servers");
    EXPECT_EQ(dialog.m_result.m_scope, stored.m_scope);
}

TEST_F(FaultDialogsTest, WithoutTheReportRightOkIsDisabled) {
    // Set before Run, because the dialog asks for the right while it is open.
    canUseReports_ = false;
    CFaultCategoryDlg dialog;
    Prepare(dialog);
    // Starts as true so that the check below fails if the step never runs.
    bool enabled = true;
    using D = CFaultCategoryDlg;
    Run<D>(dialog, {[&enabled](D& d) { enabled = d.GetDlgItem(IDOK)->IsWindowEnabled(); },
                    Press<D>(IDCANCEL)});
    EXPECT_FALSE(enabled);
}

TEST_F(FaultDialogsTest, ANewDefinitionFromTheDialog) {
    CFaultReportDlg dialog;
    Prepare(dialog);
    using D = CFaultReportDlg;
    bool readOnly = false;
    std::string hour, type;
    // The four refusals come in turn: no label, then sending without an address, then blank
    // minutes, then no category checked. The last OK follows once the scope is set.
    const INT_PTR result =
        Run<D>(dialog, {
                           [&](D& d) {
                               hour = d.HourCombo().GetText().GetString();
                               type = d.TypeCombo().GetText().GetString();
                               readOnly = (d.GetDlgItem(CFaultReportDlg::kEmailEdit)->GetStyle() &
                                           ES_READONLY) != 0;
                           },
                           Press<D>(IDOK),
                           SetText<D>(CFaultReportDlg::kLabelEdit, "Daily faults"),
                           [](D& d) {
                               // Setting the check is followed by the command a click would send,
                               // so that the dialog reacts to the new state.
                               static_cast<CDSButton*>(d.GetDlgItem(CFaultReportDlg::kSendCheck))
                                   ->SetCheck(1, FALSE);
                               d.SendMessage(WM_COMMAND, CFaultReportDlg::kSendCheck, 0);
                           },
                           Press<D>(IDOK),
                           SetText<D>(CFaultReportDlg::kEmailEdit, "ops@example.org"),
                           SetText<D>(CFaultReportDlg::kMinutesEdit, ""),
                           Press<D>(IDOK),
                           SetText<D>(CFaultReportDlg::kMinutesEdit, "abc"),
                           Press<D>(IDOK),
                           [](D& d) {
                               // The root item is category 1, so its next two siblings are 2 and
                               // 3, the scope expected at the end.
                               d.Tree().SetCheck(d.Tree().GetRootItem()->pNext, TRUE);
                               d.Tree().SetCheck(d.Tree().GetRootItem()->pNext->pNext, TRUE);
                               // The hour list starts at 0, so index 7 is hour 7. The type is
                               // likewise stored as its index, here 2.
                               d.HourCombo().SetCurSel(7);
                               d.TypeCombo().SetCurSel(2);
                           },
                           [this](D&) { Shot("fault-report-dialog-en"); },
                           Press<D>(IDOK),
                       });
    EXPECT_EQ(hour, "0");
    EXPECT_EQ(type, Text(34480));
    // A new definition starts without sending, so its address can't be typed until the box is
    // ticked.
    EXPECT_TRUE(readOnly);
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(refusals_,
              (std::vector<std::string>{Text(33947), Text(33543), Text(33054), Text(32802)}));
    const CFaultData& made = dialog.m_result;
    // As with categories, the id is left for the add to give.
    EXPECT_EQ(made.m_nFaultId, -1);
    EXPECT_EQ(made.m_strLabel, "Daily faults");
    EXPECT_EQ(made.m_strEmail, "ops@example.org");
    EXPECT_EQ(made.m_bSendReport, 1);
    EXPECT_EQ(made.m_bMakeReport, 0);
    EXPECT_EQ(made.m_nFaultMinMinutes, 0);  // "abc"
    EXPECT_EQ(made.m_nHour, 7);
    // The minute of the sending time, never touched by the script; it is not the minimum length
    // typed into kMinutesEdit.
    EXPECT_EQ(made.m_nMinute, 0);
    EXPECT_EQ(made.m_nType, 2);
    EXPECT_EQ(made.m_scope, (std::vector<int>{2, 3}));
}

TEST_F(FaultDialogsTest, EditingADefinitionKeepsAStoredHourAndTheRecord) {
    CFaultData stored;
    stored.m_nFaultId = 5;
    stored.m_strLabel = "Weekly";
    stored.m_strEmail = "lead@example.org";
    // The value the loader gives when no hour is stored, and one that the normal hours don't
    // include.
    stored.m_nHour = -1;
    stored.m_nMinute = 30;
    stored.m_nType = 1;
    stored.m_bMakeReport = 1;
    stored.m_bSendReport = 0;
    stored.m_nFaultMinMinutes = 12;
    // Out of order and with an id that no category has, to show what the list makes of such a
    // scope.
    stored.m_scope = {3, 1, 9};
    using D = CFaultReportDlg;
    {
        CFaultReportDlg dialog;
        Prepare(dialog);
        dialog.m_pDefinition = &stored;
        // Clearing the label gets OK refused, and Cancel then closes the dialog with the record's
        // label untouched.
        const INT_PTR result = Run<D>(dialog, {
                                                  SetText<D>(CFaultReportDlg::kLabelEdit, ""),
                                                  Press<D>(IDOK),
                                                  Press<D>(IDCANCEL),
                                              });
        EXPECT_EQ(result, IDCANCEL);
        EXPECT_EQ(stored.m_strLabel, "Weekly");
    }
    CFaultReportDlg dialog;
    Prepare(dialog);
    dialog.m_pDefinition = &stored;
    std::string hour, minute;
    bool readOnly = false;
    const INT_PTR result =
        Run<D>(dialog, {
                           [&](D& d) {
                               hour = d.HourCombo().GetText().GetString();
                               minute = d.MinuteCombo().GetText().GetString();
                               readOnly = (d.GetDlgItem(CFaultReportDlg::kEmailEdit)->GetStyle() &
                                           ES_READONLY) != 0;
                           },
                           [this](D&) { Shot("fault-report-dialog-edit-en"); },
                           Press<D>(IDOK),
                       });
    EXPECT_EQ(result, IDOK);
    // The odd hour is shown as it is and handed back the same, so an edit of something else does
    // not turn it into a real hour.
    EXPECT_EQ(hour, "-1");
    EXPECT_EQ(minute, "30");
    EXPECT_TRUE(readOnly);  // not sending
    const CFaultData& edited = dialog.m_result;
    EXPECT_EQ(edited.m_nFaultId, 5);
    EXPECT_EQ(edited.m_nHour, -1);
    EXPECT_EQ(edited.m_nMinute, 30);
    EXPECT_EQ(edited.m_nType, 1);
    EXPECT_EQ(edited.m_strEmail, "lead@example.org");  // kept while not sending
    EXPECT_EQ(edited.m_nFaultMinMinutes, 12);
    // The scope is rebuilt from the checked items, so {3, 1, 9} comes back as {1, 3}. An id
    // without a category is lost on OK.
    EXPECT_EQ(edited.m_scope, (std::vector<int>{1, 3}));  // list order; 9 is no category
}

TEST_F(FaultDialogsTest, BothDialogsInChinese) {
    // Switched before either dialog is made, so their texts load in that language.
    UseLanguage(2052);
    CFaultData stored;
    stored.m_strLabel = "周报";
    stored.m_nType = 1;
    // Sending is on here, unlike in the English edit picture, so the address box is shown open for
    // typing.
    stored.m_bSendReport = 1;
    stored.m_strEmail = "ops@example.org";
    stored.m_scope = {1};
    {
        CFaultReportDlg dialog;
        Prepare(dialog);
        dialog.m_pDefinition = &stored;
        using D = CFaultReportDlg;
        // Takes the picture and cancels; nothing is handed back or stored.
        Run<D>(dialog, {[this](D&) { Shot("fault-report-dialog-zh"); }, Press<D>(IDCANCEL)});
    }
    CFaultCategory category;
    category.m_strName = "服务器";
    category.m_strLabel = "服务器";
    // A device instead of a group, so this picture shows a check in another part of the tree.
    category.m_scope = {"1.SD.1"};
    CFaultCategoryDlg dialog;
    Prepare(dialog);
    dialog.m_pCategory = &category;
    using D = CFaultCategoryDlg;
    Run<D>(dialog, {[this](D&) { Shot("fault-category-dialog-zh"); }, Press<D>(IDCANCEL)});
}

}  // namespace fault_dialogs_test
