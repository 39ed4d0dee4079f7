// The TopN device chooser: its rules by tables (the ticked rows moved up in one pass, the presets
// put at their order numbers, the refusals in order, the devices a definition covers) and the
// dialog from its modal loop over the document and the local tree file (the types its ticked
// objects offer, once each, passive types and a sub-type without plug-in data left out; a tick
// change in the tree unticking every row; the indicators OK builds). Pictures in both languages.
#include "console/reports/topndevice/hq_topn_device_dlg.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <numeric>
#include <string>
#include <vector>

#include "console/core/tree_data.h"
#include "console/data/return.h"
#include "console/reports/topndevice/topn_device_chooser_rules.h"
#include "testing/dialog_script_owner.h"
#include "topn_device_fixture.h"

namespace topn_device_chooser_test {

using namespace topn_device_test;

// Carries out the swaps one after another on a row of letters. Their order matters, since a later
// pair refers to the places as the earlier ones left them.
std::string Apply(std::string rows, const topn_chooser::Swaps& swaps) {
    for (const auto& [a, b] : swaps)
        std::swap(rows[static_cast<std::size_t>(a)], rows[static_cast<std::size_t>(b)]);
    return rows;
}

TEST(TopNDeviceChooserRulesTest, TickedRowsMoveUpInOnePassKeepingTheirOrder) {
    struct Case {
        const char* rows;
        const char* ticked;  // 'x' ticked
        const char* after;
    };
    // For "abcde" with b and d ticked, the first free place is 0: b swaps with a, giving "bacde",
    // then d swaps with the row at place 1, giving "bdcae". Ticked rows keep their order, but the
    // unticked ones may not: here a ends up after c.
    const Case cases[] = {
        {"abcde", ".x.x.", "bdcae"},    {"abcde", "xxxxx", "abcde"}, {"abcde", ".....", "abcde"},
        {"abcde", "....x", "ebcda"},    {"abc", "x.x", "acb"},       {"", "", ""},
        {"abcdef", "..xxx.", "cdebaf"},
    };
    for (const Case& c : cases) {
        std::vector<bool> ticked;
        for (const char* t = c.ticked; *t != '\0'; ++t) ticked.push_back(*t == 'x');
        EXPECT_EQ(Apply(c.rows, topn_chooser::TickedToTopSwaps(ticked)), c.after)
            << c.rows << " " << c.ticked;
    }
    // Many rows: one swap per ticked row below the first unticked one, the ticked rows first in
    // their order.
    std::vector<bool> ticked(10000);
    // Rows 1, 4, 7 and so on are ticked. Row 0 is not, so every ticked row lies below the first
    // unticked one and needs exactly one swap.
    for (std::size_t i = 0; i < ticked.size(); ++i) ticked[i] = i % 3 == 1;
    const topn_chooser::Swaps swaps = topn_chooser::TickedToTopSwaps(ticked);
    std::vector<int> rows(ticked.size());
    std::iota(rows.begin(), rows.end(), 0);
    for (const auto& [a, b] : swaps) std::swap(rows[a], rows[b]);
    const std::size_t tickedCount = std::count(ticked.begin(), ticked.end(), true);
    EXPECT_EQ(swaps.size(), tickedCount);
    // The ticked row number i started at 3 * i + 1, so finding it at place i shows that the order
    // was kept. ASSERT stops at the first wrong row instead of reporting thousands.
    for (std::size_t i = 0; i < tickedCount; ++i) ASSERT_EQ(rows[i], static_cast<int>(3 * i + 1));
    for (std::size_t i = tickedCount; i < rows.size(); ++i) ASSERT_NE(rows[i] % 3, 1);
}

TEST(TopNDeviceChooserRulesTest, PresetsArePutAtTheirOrderNumbersInTurn) {
    // The four rows stand for the letters a to d; the last field tells whether the row is ticked.
    const std::vector<topn_chooser::RowKey> rows = {{"Cpu", "usage", true},
                                                    {"Cpu", "load", true},
                                                    {"Ping", "loss", true},
                                                    {"Ping", "roundtrip", false}};
    struct Case {
        std::vector<MonitorIndicate> presets;
        std::string after;
    };
    // In the first case c goes to place 0 and a lands at place 2, giving "cbad"; then a is put at
    // place 1, giving "cabd", and b already stands at 2. The second step works only if the row is
    // looked for where the first swap left it.
    const Case cases[] = {
        {{{0, "Ping", "loss"}, {1, "Cpu", "usage"}, {2, "Cpu", "load"}}, "cabd"},
        {{{0, "Cpu", "usage"}, {1, "Cpu", "load"}}, "abcd"},
        // An unticked row and one past the rows move nothing.
        {{{0, "Ping", "roundtrip"}, {9, "Cpu", "usage"}}, "abcd"},
        {{{2, "Cpu", "usage"}}, "cbad"},
    };
    for (const Case& c : cases) {
        std::vector<const MonitorIndicate*> presets;
        // The presets are passed as pointers into the table, so the loop variable has to be a
        // reference; a copy would leave them pointing at a temporary.
        for (const MonitorIndicate& p : c.presets) presets.push_back(&p);
        EXPECT_EQ(Apply("abcd", topn_chooser::PresetSwaps(rows, presets)), c.after) << c.after;
    }
}

TEST(TopNDeviceChooserRulesTest, OkRefusesInItsOrder) {
    struct Case {
        topn_chooser::OkInput input;
        unsigned text;
    };
    // In most rows the later conditions fail as well, so the expected text also proves the order:
    // {"Top", 0, 0, -1, -1, ""} lacks everything but a title, yet 34868 alone is reported. The
    // last row passes with 0, spaces around its title included.
    const Case cases[] = {
        {{" \t ", 1, 1, 0, 0, "5"}, 34007}, {{"Top", 0, 0, -1, -1, ""}, 34868},
        {{"Top", 2, 0, -1, -1, ""}, 34629}, {{"Top", 2, 3, -1, -1, ""}, 33099},
        {{"Top", 2, 3, 0, -1, ""}, 34628},  {{"Top", 2, 3, 1, 0, ""}, 34269},
        {{" Top ", 2, 3, 1, 1, "7"}, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(topn_chooser::RefusalOf(c.input), c.text) << c.input.title << c.input.chosen;
    EXPECT_EQ(topn_chooser::TrimmedTitle("  Busiest \r\n"), "Busiest");
}

// OK, then a wake-up: a refused OK queues nothing, and the script's owner must see the loop idle
// again to end the dialog.
void PressOk(CWnd& dialog) {
    ::SendMessage(dialog.m_hWnd, WM_COMMAND, HqTopNDeviceDlg::kOk, 0);
    // An accepted OK may have ended the dialog already, so the handle is tested before anything is
    // posted to it.
    if (::IsWindow(dialog.m_hWnd)) ::PostMessage(dialog.m_hWnd, WM_NULL, 0, 0);
}

// Searches depth first: an item, then its children, then its next sibling. The first match wins,
// and null comes back for an empty tree or an unknown id.
CDSTreeCtrl::Node* FindTreeItem(CDSTreeCtrl::Node* item, const std::string& id) {
    for (; item != nullptr; item = item->pNext) {
        const auto* node = static_cast<const TreeData*>(item->pData);
        if (node != nullptr && std::string(node->GetId().GetString()) == id) return item;
        if (CDSTreeCtrl::Node* found = FindTreeItem(item->pChild, id)) return found;
    }
    return nullptr;
}

class TopNDeviceChooserTest : public TopNDeviceTest {
protected:
    // Runs the dialog's modal loop with one function per step and returns DoModal's result.
    // Refusal texts go to told_ in place of a message box.
    INT_PTR Run(HqTopNDeviceDlg& dialog, std::vector<std::function<void(HqTopNDeviceDlg&)>> steps) {
        dialog.m_tell = [this](const std::string& text) { told_.push_back(text); };
        return RunDialogScriptWith<HqTopNDeviceDlg>(std::move(steps), [&](CWnd& owner) {
            dialog.m_pParentWnd = &owner;
            return dialog.DoModal();
        });
    }
    // Ticks the objects in the tree as a click does: the tree tells the dialog (code 6).
    static void Tick(HqTopNDeviceDlg& d, std::initializer_list<const char*> ids) {
        for (const char* id : ids) {
            CDSTreeCtrl::Node* item = FindTreeItem(d.m_tree.GetRootItem(), id);
            // A failed ASSERT in this helper leaves the helper alone; the step that called it goes
            // on.
            ASSERT_NE(item, nullptr) << id;
            d.m_tree.SetCheck(item, TRUE);
        }
        // The dialog is told once, after all the ids are ticked, so it collects the indicator
        // types for the whole set.
        d.OnTreeChecked();
    }
    // Ticks a row as a click on its box does: the list tells the dialog.
    static void TickRow(HqTopNDeviceDlg& d, int row) {
        // Setting the tick from code is not enough: the message that follows makes the dialog take
        // note of it, and with it the list of indicators to sort by.
        d.m_list.SetCheck(row, 0, 1);
        ::SendMessage(d.m_hWnd, HqTopNDeviceDlg::kTicksMessage, static_cast<WPARAM>(row), 0);
    }
    // Writes each row as type, dot, indicator name, with a "+" behind it when ticked, so one
    // comparison covers the content, the order and the ticks.
    static std::vector<std::string> Rows(HqTopNDeviceDlg& d) {
        std::vector<std::string> rows;
        for (int row = 0; row < d.m_list.GetItemCount(); ++row)
            rows.push_back(std::string(d.RowType(row)->name) + "." +
                           d.RowReturn(row)->m_strName.GetString() +
                           (d.m_list.GetCheck(row, 0) == 1 ? "+" : ""));
        return rows;
    }
    // Called from within a step, so the dialog and its children are painted at once; otherwise the
    // capture could show them before their latest changes.
    void PictureNow(CWnd& dialog, const std::string& name) {
        ::RedrawWindow(dialog.m_hWnd, nullptr, nullptr,
                       RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN | RDW_ERASE);
        const std::string folder = tarvex_test::BuildPath("artefacts/console/reports");
        std::filesystem::create_directories(folder);
        EXPECT_TRUE(display->Capture(folder + "/" + name + ".png"));
    }
    std::string Text(unsigned id) { return host_.LoadText(static_cast<int>(id)); }
    std::vector<std::string> told_;
};

TEST_F(TopNDeviceChooserTest, OkRefusesInOrderUntilEverythingIsChosen) {
    HqTopNDeviceDlg dialog;
    // The value matches neither entry of the calculation box, so nothing is preselected there and
    // the refusal for a missing calculation can be reached.
    dialog.m_nCalc = 7;  // none of the two: no calculation chosen
    // Starts with a placeholder entry, so finding it empty afterwards proves that the step ran and
    // that the passive monitors offered no row.
    std::vector<std::string> passiveRows{"?"};
    const INT_PTR result =
        Run(dialog, {[&](HqTopNDeviceDlg& d) {
                         // OK is pressed seven times in this script. Each press comes after one
                         // more condition has been met, so the six refusals appear in their fixed
                         // order and the seventh press is accepted.
                         d.SetDlgItemText(HqTopNDeviceDlg::kTitleEdit, "   ");
                         d.SetDlgItemText(HqTopNDeviceDlg::kCountEdit, "");
                         PressOk(d);
                         d.SetDlgItemText(HqTopNDeviceDlg::kTitleEdit, " Busiest ");
                         PressOk(d);
                         Tick(d, {kCollector});  // passive monitors only
                     },
                     [&](HqTopNDeviceDlg& d) {
                         passiveRows = Rows(d);
                         PressOk(d);
                         // The collector stays ticked, so two objects are chosen in the end
                         // although one of them offers no indicator.
                         Tick(d, {kGroup});
                     },
                     [&](HqTopNDeviceDlg& d) {
                         TickRow(d, 0);
                         PressOk(d);  // a ticked indicator, none chosen to sort by
                         // Until now nothing was selected in the sort box, although the tick had
                         // given it an entry: ticking a row does not choose it for sorting.
                         d.m_cbSort.SetCurSel(0);
                         PressOk(d);
                         d.m_cbCalc.SetCurSel(1);
                         PressOk(d);
                         d.SetDlgItemText(HqTopNDeviceDlg::kCountEdit, "3");
                         PressOk(d);
                     }});
    ASSERT_EQ(result, IDOK);
    EXPECT_EQ(told_, (std::vector<std::string>{Text(34007), Text(34868), Text(34629), Text(33099),
                                               Text(34628), Text(34269)}));
    EXPECT_TRUE(passiveRows.empty());
    // The title was typed with spaces around it and is stored without them.
    EXPECT_EQ(dialog.m_strTitle, "Busiest");
    EXPECT_EQ(dialog.m_nCount, 3);
    EXPECT_EQ(dialog.m_nCalc, 1);
    EXPECT_EQ(dialog.m_chosen.size(), 2u) << "the collector and the group";
}

TEST_F(TopNDeviceChooserTest, TypesOnceTickedFirstAndTheIndicatorsInRowOrder) {
    for (const LCID language : {LCID{1033}, LCID{2052}}) {
        UseLanguage(language);
        // The texts of the first language's pass are dropped, so a refusal printed below belongs
        // to the current pass.
        told_.clear();
        HqTopNDeviceDlg dialog;
        std::vector<std::string> offered, moved, afterTreeChange;
        std::vector<std::string> sortItems;
        const INT_PTR result =
            Run(dialog, {[&](HqTopNDeviceDlg& d) {
                             // The group's two processors and the database's give Cpu once; Disk
                             // C's sub-type has no plug-in data.
                             Tick(d, {kGroup, kDatabase});
                         },
                         [&](HqTopNDeviceDlg& d) {
                             offered = Rows(d);
                             // Rows 1 and 3 are ticked and moved up: row 1 swaps with row 0, then
                             // row 3 with the row now at place 1. The offered rows 0, 1, 2, 3
                             // become 1, 3, 2, 0.
                             TickRow(d, 1);
                             TickRow(d, 3);
                             ::SendMessage(d.m_hWnd, WM_COMMAND, HqTopNDeviceDlg::kTickedFirst, 0);
                             moved = Rows(d);
                             // The sort box holds the ticked indicators alone, in the order of
                             // their rows, so entry 1 is the Ping one chosen below.
                             for (int n = 0; n < d.m_cbSort.GetCount(); ++n) {
                                 CString text;
                                 d.m_cbSort.GetLBText(n, text);
                                 sortItems.push_back(text.GetString());
                             }
                             d.m_cbSort.SetCurSel(1);
                             d.SetDlgItemText(HqTopNDeviceDlg::kTitleEdit, "Web farm load");
                             ::SendMessage(::GetDlgItem(d.m_hWnd, HqTopNDeviceDlg::kDescending),
                                           BM_SETCHECK, 1, 0);
                             ::SendMessage(::GetDlgItem(d.m_hWnd, HqTopNDeviceDlg::kAscending),
                                           BM_SETCHECK, 0, 0);
                             // The selected row is there for the picture; OK goes by the ticks.
                             d.m_list.SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
                             PictureNow(
                                 d, language == 1033 ? "topn_device_dlg_en" : "topn_device_dlg_zh");
                             PressOk(d);
                         }});
        // When the dialog was not accepted, the first refusal text is printed to show which
        // condition was missing.
        ASSERT_EQ(result, IDOK) << (told_.empty() ? std::string() : told_.front());
        ASSERT_EQ(offered.size(), 4u);
        EXPECT_EQ(offered[0].substr(0, 4), "Cpu.");
        EXPECT_EQ(offered[1].substr(0, 4), "Cpu.");
        EXPECT_EQ(offered[2].substr(0, 5), "Ping.");
        EXPECT_EQ(offered[3].substr(0, 5), "Ping.");
        EXPECT_EQ(moved, (std::vector<std::string>{offered[1] + "+", offered[3] + "+", offered[2],
                                                   offered[0]}));
        ASSERT_EQ(sortItems.size(), 2u);
        EXPECT_EQ(sortItems[0].substr(0, 10), "Processor-");
        EXPECT_EQ(sortItems[1].substr(0, 5), "Ping-");
        ASSERT_EQ(dialog.m_indicators.size(), 2u);
        // The order numbers follow the rows as they stand at OK, after the move, and not the order
        // in which they were offered.
        EXPECT_EQ(dialog.m_indicators[0]->order, 0);
        EXPECT_EQ(dialog.m_indicators[0]->monitorType + "." + dialog.m_indicators[0]->returnName,
                  offered[1]);
        EXPECT_EQ(dialog.m_indicators[1]->order, 1);
        EXPECT_EQ(dialog.m_indicators[1]->monitorType + "." + dialog.m_indicators[1]->returnName,
                  offered[3]);
        // The sort choice comes out in two parts, the monitor type and the indicator within it,
        // and together they must name the row that was offered fourth.
        EXPECT_EQ(dialog.m_strSortType, "Ping");
        ASSERT_NE(dialog.m_pSortReturn, nullptr);
        EXPECT_EQ("Ping." + std::string(dialog.m_pSortReturn->m_strName.GetString()), offered[3]);
        EXPECT_EQ(dialog.m_nSort, 1);
        EXPECT_EQ(dialog.m_chosen.size(), 2u);
    }
}

TEST_F(TopNDeviceChooserTest, ATreeTickChangeUntickesEveryRowAndTheSortListStays) {
    HqTopNDeviceDlg dialog;
    std::vector<std::string> before, after;
    int sortItems = -1;
    Run(dialog, {[&](HqTopNDeviceDlg& d) { Tick(d, {kDatabase}); },
                 [&](HqTopNDeviceDlg& d) {
                     ::SendMessage(d.m_hWnd, WM_COMMAND, HqTopNDeviceDlg::kTickAll, 0);
                 },
                 [&](HqTopNDeviceDlg& d) {
                     before = Rows(d);
                     // Ticking a further object makes the dialog collect its rows anew. The result
                     // is read in the next step, once this one has returned.
                     Tick(d, {kGroup});
                 },
                 [&](HqTopNDeviceDlg& d) {
                     after = Rows(d);
                     // Two entries remain from the earlier ticks although no row is ticked now.
                     // Inverting the ticks then fills the box from the rows again, and all four
                     // show up in the next step.
                     sortItems = d.m_cbSort.GetCount();
                     ::SendMessage(d.m_hWnd, WM_COMMAND, HqTopNDeviceDlg::kInvert, 0);
                 },
                 [&](HqTopNDeviceDlg& d) {
                     EXPECT_EQ(d.m_cbSort.GetCount(), 4);
                     ::PostMessage(d.m_hWnd, WM_NULL, 0, 0);
                 }});
    ASSERT_EQ(before.size(), 2u);
    for (const std::string& row : before) EXPECT_EQ(row.back(), '+') << row;
    // Two Cpu and two Ping indicators: the group's processors add no second Cpu entry beside the
    // database's. Both rows ticked before must have lost their tick as well.
    ASSERT_EQ(after.size(), 4u);
    for (const std::string& row : after) EXPECT_NE(row.back(), '+') << row;
    EXPECT_EQ(sortItems, 2) << "the sort list changes with the rows' ticks only";
    EXPECT_GE(dialog.Collections(), 3);
}

}  // namespace topn_device_chooser_test
