// The task-server dialogs on a headless screen, run modally from scripted steps over an HqU cache
// of the test's own (no server): the list's cells and titles, the row buttons, rename and removal
// with their answers and failures (only an explicit Yes removes; a server without a list entry is
// named by its record's text 1), a reload that frees every record while rows are shown (the rows
// find their records again; ASan sees a stale one), the detail dialog's stepping, the device
// list's rows and opens, and pictures (<build>/artefacts/console/administration/ts_*).
#include <gtest/gtest.h>

#include <ctime>
#include <list>
#include <memory>
#include <string>
#include <vector>

#include "console/administration/ts_detial_dlg.h"
#include "console/administration/ts_dev_list_dlg.h"
#include "console/administration/ts_find_dlg.h"
#include "console/administration/ts_info_dlg.h"
#include "console/administration/ts_info_table.h"
#include "console/core/resource_ini.h"
#include "console/core/tree_data.h"
#include "console/data/hqu_cluster.h"
#include "object_document.h"
#include "test_host.h"
#include "testing/dialog_script_owner.h"
#include "testing/skin/skin_dialog_fixture.h"
#include "text_pack_host.h"

namespace ts_dialogs_test {

using TsTextHost = TextPackHost<TestDataHost>;

// Runs a task-server dialog modally through the given steps and returns DoModal's result. It can
// be called from within a step of another dialog, which is how the detail dialog is run over the
// list.
template <class Dialog>
INT_PTR RunSteps(Dialog& dialog, std::vector<std::function<void(Dialog&)>> steps) {
    for (auto& step : steps)
        step = [step = std::move(step)](Dialog& d) {
            // After the step an empty message wakes the modal loop again; if the step closed the
            // dialog there is no window left to post to.
            step(d);
            if (::IsWindow(d.m_hWnd)) ::PostMessage(d.m_hWnd, WM_NULL, 0, 0);
        };
    return RunDialogScriptWith<Dialog>(std::move(steps), [&dialog](CWnd& owner) {
        dialog.m_pParentWnd = &owner;
        return dialog.DoModal();
    });
}

// One server of the test's cache. `key` names the record; `label` and `running` decide what its
// row shows.
struct Server {
    const char* key;
    const char* label;  // null: no list entry
    bool running;
};

// Fills `data` as a load does: list entries for the servers that have one, a record per server.
void LoadCache(CNimbusData& data, const std::vector<Server>& servers, int generation) {
    // Frees the earlier records and list entries, so pointers taken before this call are dead
    // afterwards.
    data.Empty();
    // Points at the link to fill next, so entries are appended in order without a special case for
    // the first. A server without a label adds nothing: TS1 and TS3 end up linked directly.
    TSInfoList** tail = &data.m_taskServerList;
    for (const Server& server : servers) {
        if (server.label != nullptr) {
            auto* node = new TSInfoList;
            node->name = server.key;
            node->label = server.label;
            node->address = "10.0.0.1";
            *tail = node;
            tail = &node->next;
            // The index is keyed by the entry's label, not by the server's name, and shares the
            // node with the list.
            data.m_taskServerIndex[node->label] = node;
        }
        auto record = std::make_unique<TSInfo>();
        record->name = server.key;
        record->label = std::string("label of ") + server.key;
        record->address = "10.0.0." + std::to_string(generation);
        record->number1 = 40 + generation;
        record->number2 = 7;
        // The two values show different formatting: 99.9 appears as 99, with its fraction cut,
        // while 0.456 is rounded to 0.46.
        record->value1 = 99.9;
        record->value2 = 0.456;
        record->time = 0;
        record->flag4 = server.running;
        record->flag2 = true;
        data.m_taskServers[server.key] = std::move(record);
    }
}

// Replaces the server by a cache built in memory and commands that only write down what was asked.
// What a command returns comes from the result members, so a test sets those to play a failure.
class TsDialogsTest : public SkinDialogFixture<::testing::Test> {
protected:
    TsDialogsTest() : SkinDialogFixture(1280, 720, "artefacts/console/administration") {}
    void SetUp() override {
        SkinDialogFixture::SetUp();
        UseLanguage(1033);
        LoadCache(*hqu_.m_data, servers_, 1);
        commands_.rename = [this](const std::string& name, const std::string& text) {
            sent_.push_back("rename " + name + " " + text);
            return renameResult_;
        };
        // Returns 1, yet the removal goes on to removeDBS and the reload; it is the result of
        // removeDBS that decides whether a failure is shown.
        commands_.removeTS = [this](const std::string& name) {
            sent_.push_back("removeTS " + name);
            return 1;  // not reported
        };
        commands_.removeDBS = [this](const std::string& name) {
            sent_.push_back("removeDBS " + name);
            return removeResult_;
        };
        commands_.removeDead = [this] {
            sent_.push_back("removeDead");
            return removeDeadResult_;
        };
        // A reload frees every record and list entry and loads new ones.
        commands_.reload = [this] {
            sent_.push_back("reload");
            // Loads whatever servers_ holds at that moment, so a test makes a server disappear by
            // erasing it there first.
            LoadCache(*hqu_.m_data, servers_, ++generation_);
        };
    }
    void UseLanguage(LCID locale) {
        SetThreadLocale(locale);
        text_.texts.UseTextModule(textModule_);
        text_.texts.m_pTable->SetLanguage(locale == 1033 ? 1 : 0);
    }
    // Connects a list dialog to the test's cache and commands. The commands are copied, but they
    // capture the fixture, so results changed later still count.
    void Prepare(CTSInfoDlg& dialog) {
        dialog.m_pHqU = &hqu_;
        dialog.m_commands = commands_;
        dialog.m_ask = [this](const std::string& text, int type) {
            asked_.push_back(text);
            // Type 4 is the Windows Yes/No question; other types are notices and get 1, the OK
            // answer.
            if (type != 4) return 1;
            // Answers are used up in order, and with none left the reply is 7, the Windows No, so
            // a question the test did not foresee never confirms anything.
            const int answer = answers_.empty() ? 7 : answers_.front();
            if (!answers_.empty()) answers_.erase(answers_.begin());
            return answer;
        };
    }
    // Setting the item's state alone sends no click, so the list's click notification follows by
    // hand, as a user's click would cause it. The header may live on the stack because SendMessage
    // returns after the handler.
    static void Select(CTSInfoDlg& dialog, int row) {
        dialog.List().SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        NMHDR header{dialog.List().m_hWnd, CTSInfoDlg::kListId, CTSInfoDlg::kListClick};
        dialog.SendMessage(WM_NOTIFY, CTSInfoDlg::kListId, reinterpret_cast<LPARAM>(&header));
    }
    // An id without a control counts as disabled, so a check for a disabled button also passes
    // when the button does not exist.
    static bool Enabled(CWnd& dialog, int id) {
        CWnd* item = dialog.GetDlgItem(id);
        return item != nullptr && item->IsWindowEnabled();
    }
    static std::vector<std::string> Column(CDSListCtrl& list, int column) {
        std::vector<std::string> cells;
        for (int row = 0; row < list.GetItemCount(); ++row)
            cells.push_back(list.GetItemText(row, column).GetString());
        return cells;
    }
    std::string Text(int id) { return text_.LoadText(id); }
    static void Click(CWnd& dialog, int id) {
        dialog.SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0);
    }

    TsTextHost text_;
    CHqUObject hqu_;
    // TS2 is the odd one: it has no list entry and is not running, which exercises the fallbacks
    // to the key and to empty cells.
    std::vector<Server> servers_{
        {"TS1", "Plant floor", true}, {"TS2", nullptr, false}, {"TS3", "Office", true}};
    CTSInfoDlg::Commands commands_;
    std::vector<std::string> sent_;
    std::vector<std::string> asked_;
    std::vector<int> answers_;
    int renameResult_ = 0;
    int removeResult_ = 0;
    int removeDeadResult_ = 0;
    int generation_ = 1;
};

TEST_F(TsDialogsTest, CellsFollowTheRecordAndItsListEntry) {
    const auto text = [this](int id) { return Text(id); };
    // The raw pointer stays valid because nothing in this test reloads the cache.
    TSInfo* ts2 = hqu_.m_data->m_taskServers["TS2"].get();
    // Sets TS2's flags opposite to what LoadCache gives: flag1 shows in column 4, flag2 in column
    // 3 and flag3 in column 10, so a swapped column is noticed.
    ts2->flag1 = true;
    ts2->flag2 = false;
    ts2->flag3 = true;
    // A negative time leaves column 5 empty, whereas TS1's time of 0 still shows as a date.
    ts2->time = -5;
    const std::vector<std::string> withEntry = TSInfoTable::Cells(*hqu_.m_data, "TS1", text);
    const std::vector<std::string> without = TSInfoTable::Cells(*hqu_.m_data, "TS2", text);
    ASSERT_EQ(withEntry.size(), 14u);
    ASSERT_EQ(without.size(), 14u);
    // Column 0 shows the entry's label, or the key where there is no entry; column 13 stays empty
    // in that case.
    struct Case {
        const std::vector<std::string>* cells;
        int column;
        std::string expected;
    } cases[] = {
        {&withEntry, 0, "Plant floor"},
        {&withEntry, 1, "TS1"},
        {&withEntry, 2, Text(34502)},
        {&withEntry, 3, Text(33225)},
        {&withEntry, 4, Text(34126)},
        {&withEntry, 6, "7"},
        {&withEntry, 7, "41"},
        {&withEntry, 8, "0.46"},
        {&withEntry, 9, "99"},
        {&withEntry, 10, Text(34126)},
        {&withEntry, 11, "10.0.0.1"},
        {&withEntry, 12, "label of TS1"},
        {&withEntry, 13, "TS1"},
        {&without, 0, "TS2"},
        {&without, 1, "TS2"},
        {&without, 2, Text(33464)},
        {&without, 3, Text(34126)},
        {&without, 4, Text(33225)},
        {&without, 5, ""},
        {&without, 10, Text(33225)},
        {&without, 13, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ((*c.cells)[c.column], c.expected) << "column " << c.column;
    // A time shows as local time; a server that went has no cells.
    EXPECT_EQ(withEntry[5].size(), 19u);
    EXPECT_TRUE(TSInfoTable::Cells(*hqu_.m_data, "TS9", text).empty());
    // The name sent in requests falls back to the key while the record exists, and is empty once
    // the server is unknown.
    EXPECT_EQ(TSInfoTable::RequestName(*hqu_.m_data, "TS2"), "TS2");
    EXPECT_EQ(TSInfoTable::RequestName(*hqu_.m_data, "TS9"), "");
}

TEST_F(TsDialogsTest, TitlesLoseTheirColonsAndEveryTextIsInBothLanguages) {
    for (LCID locale : {LCID{1033}, LCID{2052}}) {
        UseLanguage(locale);
        const auto text = [this](int id) { return Text(id); };
        for (const TSInfoTable::Column& column : TSInfoTable::kColumnTable) {
            const std::string title = TSInfoTable::ColumnTitle(column, text);
            EXPECT_FALSE(title.empty()) << column.titleText;
            if (column.stripColons) {
                EXPECT_EQ(title.find(':'), std::string::npos) << title;
                // These three bytes are the full-width colon in UTF-8, the form Chinese texts use;
                // a search for ':' would not find it.
                EXPECT_EQ(title.find("\xEF\xBC\x9A"), std::string::npos) << title;
            }
        }
    }
    for (LCID locale : {LCID{1033}, LCID{2052}}) {
        UseLanguage(locale);
        for (int id : TSInfoTable::kDialogTexts) EXPECT_FALSE(Text(id).empty()) << id;
    }
    // Holds one full-width and one plain colon, so a single text checks both: stripping gives
    // \"Abc\", and without the strip flag the text comes back unchanged.
    const auto fixed = [](int) { return std::string("A：b:c"); };
    EXPECT_EQ(TSInfoTable::ColumnTitle({1, true, 0, 1}, fixed), "Abc");
    EXPECT_EQ(TSInfoTable::ColumnTitle({1, false, 0, 1}, fixed), "A：b:c");
}

TEST_F(TsDialogsTest, OnlyAnExplicitYesConfirms) {
    struct Case {
        int answer;
        bool confirmed;
    } cases[] = {{6, true}, {7, false}, {-1, false}, {0, false}, {1, false}, {2, false}};
    for (const Case& c : cases)
        EXPECT_EQ(TSInfoTable::Confirmed(c.answer), c.confirmed) << c.answer;
}

// Previous needs a row before the index and next a row after it: with 3 rows, index 1 has both,
// index 2 only previous. An empty list at index 0 has neither.
TEST_F(TsDialogsTest, StepButtonsByRowCountAndIndex) {
    struct Case {
        int rows, index;
        bool previous, next;
    } cases[] = {{0, 0, false, false}, {1, 0, false, false}, {2, 0, false, true},
                 {2, 1, true, false},  {3, 1, true, true},   {3, 2, true, false}};
    for (const Case& c : cases) {
        const auto [previous, next] = TSInfoTable::StepButtons(c.rows, c.index);
        EXPECT_EQ(previous, c.previous) << c.rows << " " << c.index;
        EXPECT_EQ(next, c.next) << c.rows << " " << c.index;
    }
}

// Covers the opening state: rows in the cache's order, with the buttons that act on a row disabled
// until one is selected.
TEST_F(TsDialogsTest, ListShowsEveryServerAndEnablesRowButtonsOnASelection) {
    hqu_.m_data->m_taskServers["TS0"] = nullptr;  // a key without a record has no row
    CTSInfoDlg dialog;
    Prepare(dialog);
    RunSteps<CTSInfoDlg>(
        dialog, {[&](CTSInfoDlg& d) {
            EXPECT_EQ(Column(d.List(), 0),
                      (std::vector<std::string>{"Plant floor", "TS2", "Office"}));
            EXPECT_EQ(Column(d.List(), 13), (std::vector<std::string>{"TS1", "", "TS3"}));
            for (int id : {4248, 21069, 4017, 21160}) EXPECT_FALSE(Enabled(d, id)) << id;
            // This button does not depend on a selection, so it is enabled from the start.
            EXPECT_TRUE(Enabled(d, 21070));
            // Row 1 is TS2, so a server without a list entry must enable the row buttons as well.
            Select(d, 1);
            for (int id : {4248, 21069, 4017, 21160}) EXPECT_TRUE(Enabled(d, id)) << id;
            Click(d, IDCANCEL);
        }});
    EXPECT_TRUE(sent_.empty());  // an HqU object given: no reload at start
}

// Any answer but Yes sends nothing. After Yes both remove commands go out under the server's key,
// and the reload follows only if removeDBS returned 0.
TEST_F(TsDialogsTest, RemovalAsksAndOnlyYesSends) {
    struct Case {
        std::vector<int> answers;
        int row;
        int removeResult;
        std::vector<std::string> sent;
        std::string notice;
    } cases[] = {
        {{7}, 0, 0, {}, ""},
        {{-1}, 0, 0, {}, ""},  // no box could be shown
        {{6}, 0, 0, {"removeTS TS1", "removeDBS TS1", "reload"}, ""},
        {{6}, 1, 0, {"removeTS TS2", "removeDBS TS2", "reload"}, ""},  // no list entry
        {{6}, 2, 5, {"removeTS TS3", "removeDBS TS3"}, Text(32968)},
    };
    for (const Case& c : cases) {
        sent_.clear();
        asked_.clear();
        answers_ = c.answers;
        removeResult_ = c.removeResult;
        CTSInfoDlg dialog;
        Prepare(dialog);
        dialog.m_commands.removeDBS = [this](const std::string& name) {
            sent_.push_back("removeDBS " + name);
            return removeResult_;
        };
        RunSteps<CTSInfoDlg>(dialog, {[&](CTSInfoDlg& d) {
                                 Select(d, c.row);
                                 Click(d, CTSInfoDlg::kRemoveButton);
                                 // Three rows also after a successful removal: the commands here
                                 // remove nothing, and the reload builds the cache from the same
                                 // servers_ again.
                                 EXPECT_EQ(d.List().GetItemCount(), 3);
                                 Click(d, IDCANCEL);
                             }});
        EXPECT_EQ(sent_, c.sent) << c.row;
        ASSERT_FALSE(asked_.empty());
        // The first text is always the confirmation; a second one appears only when the removal
        // failed.
        EXPECT_EQ(asked_.front(), Text(33863));
        EXPECT_EQ(asked_.size() > 1 ? asked_[1] : std::string(), c.notice);
    }
}

// The rename box opens with the label the row shows, or with the key for TS2, while the request
// always names the server by its key.
TEST_F(TsDialogsTest, RenameSendsTheEntryNameAndAFailureChangesNothing) {
    struct Case {
        int row;
        int result;
        std::string shown;  // the rename dialog's text
        std::vector<std::string> sent;
        std::string notice;
    } cases[] = {
        {0, 0, "Plant floor", {"rename TS1 New name", "reload"}, ""},
        {1, 0, "TS2", {"rename TS2 New name", "reload"}, ""},
        {2, 3, "Office", {"rename TS3 New name"}, Text(33224) + Text(34482)},
    };
    for (const Case& c : cases) {
        sent_.clear();
        asked_.clear();
        renameResult_ = c.result;
        generation_ = 1;
        LoadCache(*hqu_.m_data, servers_, generation_);
        CTSInfoDlg dialog;
        Prepare(dialog);
        dialog.m_commands.rename = [this](const std::string& name, const std::string& text) {
            sent_.push_back("rename " + name + " " + text);
            return renameResult_;
        };
        std::string shown;
        // Stands in for the rename box: the text comes in as the current name and goes out as the
        // new one, and true means the user accepted.
        dialog.m_rename = [&shown](std::string& text) {
            shown = text;
            text = "New name";
            return true;
        };
        std::string address;
        RunSteps<CTSInfoDlg>(dialog, {[&](CTSInfoDlg& d) {
                                 Select(d, c.row);
                                 Click(d, CTSInfoDlg::kRenameButton);
                                 // Read before Cancel, while the list control still has its window
                                 // and rows.
                                 address = d.List().GetItemText(0, 11).GetString();
                                 Click(d, IDCANCEL);
                             }});
        EXPECT_EQ(shown, c.shown);
        EXPECT_EQ(sent_, c.sent);
        EXPECT_EQ(asked_.empty() ? std::string() : asked_.front(), c.notice);
        // The list is built again from the reloaded records only after a success.
        EXPECT_EQ(address, c.result == 0 ? "10.0.0.2" : "10.0.0.1");
    }
}

// The rows must hold keys and not record pointers, since the cache can be replaced at any time by
// another page that shares it.
TEST_F(TsDialogsTest, RowsFindTheirRecordsAgainAfterAReloadFreedThem) {
    CTSInfoDlg dialog;
    Prepare(dialog);
    std::string detail;
    // Follows the way the dialog must go: from row to key, then from key to the record in the
    // cache as it is now.
    dialog.m_showDetails = [&](int row) {
        detail = TSInfoTable::Cells(*hqu_.m_data, dialog.KeyOfRow(row),
                                    [this](int id) { return Text(id); })[11];
    };
    RunSteps<CTSInfoDlg>(dialog, {[&](CTSInfoDlg& d) {
                             // The cluster page reloads the shared object behind the dialog's back
                             // and one server went.
                             servers_.erase(servers_.begin() + 1);
                             // Called on the fixture, not through the dialog, so the list keeps
                             // its three old rows while TS2 is missing from the cache. It accounts
                             // for the one \"reload\" expected at the end.
                             commands_.reload();
                             // Row 2 is still TS3. Its key leads to the record of the second load,
                             // hence the address 10.0.0.2.
                             Select(d, 2);
                             Click(d, CTSInfoDlg::kDetailsButton);
                             // The Yes is ready in case the dialog asks, so if nothing is sent it
                             // is because row 1's server is missing, not because of a No.
                             answers_ = {6};
                             Select(d, 1);
                             Click(d, CTSInfoDlg::kRemoveButton);
                             Click(d, IDCANCEL);
                         }});
    EXPECT_EQ(detail, "10.0.0.2");
    // The removed row's server is gone from the cache: nothing is sent for it.
    EXPECT_EQ(sent_, (std::vector<std::string>{"reload"}));
}

// Removing dead servers asks for no confirmation: on success no text is shown at all. A result
// other than 0 shows text 263 and leaves out the reload.
TEST_F(TsDialogsTest, RemovingDeadServersReportsAFailure) {
    for (int result : {0, 4}) {
        sent_.clear();
        asked_.clear();
        removeDeadResult_ = result;
        CTSInfoDlg dialog;
        Prepare(dialog);
        dialog.m_commands.removeDead = [this] {
            sent_.push_back("removeDead");
            return removeDeadResult_;
        };
        RunSteps<CTSInfoDlg>(dialog, {[&](CTSInfoDlg& d) {
                                 Click(d, CTSInfoDlg::kRemoveDeadButton);
                                 Click(d, IDCANCEL);
                             }});
        const std::vector<std::string> sent = result == 0
                                                  ? std::vector<std::string>{"removeDead", "reload"}
                                                  : std::vector<std::string>{"removeDead"};
        const std::vector<std::string> asked =
            result == 0 ? std::vector<std::string>{} : std::vector<std::string>{Text(263)};
        EXPECT_EQ(sent_, sent);
        EXPECT_EQ(asked_, asked);
    }
}

// OK from the device list closes the server list too, with IDOK. After Cancel the list stays open,
// and the second step has to close it.
TEST_F(TsDialogsTest, DevicesEndingWithOkEndTheList) {
    for (INT_PTR answer : {INT_PTR{IDOK}, INT_PTR{IDCANCEL}}) {
        CTSInfoDlg dialog;
        Prepare(dialog);
        std::string asked;
        // For TS1 both arguments are the key; the shown label, \"Plant floor\", is not passed on.
        dialog.m_showDevices = [&](const std::string& label, const std::string& name) {
            asked = label + "/" + name;
            return answer;
        };
        const INT_PTR result =
            RunSteps<CTSInfoDlg>(dialog, {[&](CTSInfoDlg& d) {
                                              Select(d, 0);
                                              Click(d, CTSInfoDlg::kDevicesButton);
                                          },
                                          [](CTSInfoDlg& d) { Click(d, IDCANCEL); }});
        EXPECT_EQ(asked, "TS1/TS1");
        EXPECT_EQ(result, answer);
    }
}

// A modal dialog within a step of another: the detail dialog moves through the rows of the list
// beneath it and moves the list's selection along.
TEST_F(TsDialogsTest, DetailStepsThroughTheRowsAndSelectsThem) {
    CTSInfoDlg list;
    Prepare(list);
    RunSteps<CTSInfoDlg>(list, {[&](CTSInfoDlg& d) {
                             CTSDetialDlg detail(&d.List(), 0, &d);
                             detail.m_pHqU = &hqu_;
                             // The detail dialog knows only row numbers and asks the list for the
                             // key, so both name the same server for a row.
                             detail.m_keyOfRow = [&d](int row) { return d.KeyOfRow(row); };
                             RunSteps<CTSDetialDlg>(
                                 detail, {[&](CTSDetialDlg& t) {
                                     EXPECT_EQ(t.FieldText(21050), "TS1");
                                     EXPECT_EQ(t.FieldText(21013), "Plant floor");
                                     // 4148 steps back and 4001 forward; on row 0 only forward is
                                     // possible.
                                     EXPECT_FALSE(Enabled(t, 4148));
                                     EXPECT_TRUE(Enabled(t, 4001));
                                     Click(t, 4001);
                                     // No list entry: label and first text keep TS1's.
                                     EXPECT_EQ(t.FieldText(21050), "TS2");
                                     EXPECT_EQ(t.FieldText(21051), Text(33464));
                                     EXPECT_EQ(t.FieldText(21013), "Plant floor");
                                     // Stepping also selects the row in the list dialog, which is
                                     // still open underneath.
                                     EXPECT_EQ(d.SelectedRow(), 1);
                                     Click(t, 4001);
                                     EXPECT_EQ(t.FieldText(4017), "TS3");
                                     EXPECT_TRUE(Enabled(t, 4148));
                                     // Row 2 is the last of three, so forward is disabled and back
                                     // enabled.
                                     EXPECT_FALSE(Enabled(t, 4001));
                                     EXPECT_EQ(d.SelectedRow(), 2);
                                     Click(t, 4148);
                                     EXPECT_EQ(t.Row(), 1);
                                     Click(t, IDCANCEL);
                                 }});
                             Click(d, IDCANCEL);
                         }});
}

// Adds a group \"Plant\" with the device \"Press\" in it and replaces the device list's query,
// lookups and opening by functions of the test.
class DevListTest : public TsDialogsTest {
protected:
    void SetUp() override {
        TsDialogsTest::SetUp();
        device_.SetName("Press");
        device_.SetId(IdText("1.SD.7"));
        device_.m_nType = TreeData::kKindDevice;
        group_.SetName("Plant");
        group_.SetId(IdText("1.SD.8"));
        group_.m_nType = TreeData::kKindGroup;
        TreeData::AddChild(&device_, &group_);
        // The device's path is built through its parent: with this link the row reads
        // Plant\\Press.
        device_.m_pParent = &group_;
    }
    // Hides the base class's Prepare for the list dialog, which therefore has to be called with
    // its class name from tests of this fixture.
    void Prepare(CTsDevListDlg& dialog, int queryResult) {
        dialog.m_strLabel = "TS1";
        dialog.m_strServer = "TS1";
        dialog.m_query = [this, queryResult](const std::string& server,
                                             std::list<std::string>& ids) {
            queried_ = server;
            // One id of each kind: a hidden one, the device, one without a node, and the group.
            // They are filled in even when the query is to fail, so a dialog that ignored the
            // result would show rows.
            ids = {"1.SD.2", "1.SD.7", "1.SD.99", "1.SD.8"};
            return queryResult;
        };
        dialog.m_findNode = [this](const std::string& id) -> TreeData* {
            return id == "1.SD.7" ? &device_ : id == "1.SD.8" ? &group_ : nullptr;
        };
        dialog.m_findObject = [](const std::string&) -> CCommObj* { return nullptr; };
        dialog.m_notice = [this](const std::string& text) { asked_.push_back(text); };
        // Writes down the node and the way it was opened, so the order of the two ways can be
        // checked as well.
        dialog.m_show = [this](TreeData* node, bool doubleClick) {
            shown_.push_back(node->GetName().GetString() +
                             std::string(doubleClick ? " tree" : " page"));
        };
    }
    // Selects the row and sends the click by hand, as setting the state alone does not raise the
    // notification.
    static void SelectDevice(CTsDevListDlg& dialog, int row) {
        dialog.List().SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        NMHDR header{dialog.List().m_hWnd, CTsDevListDlg::kListId, CTsDevListDlg::kListClick};
        dialog.SendMessage(WM_NOTIFY, CTsDevListDlg::kListId, reinterpret_cast<LPARAM>(&header));
    }

    TreeData device_;
    TreeData group_;
    std::string queried_;
    std::vector<std::string> shown_;
};

TEST_F(DevListTest, RowsLeaveOutTheHiddenIdAndKeepTheLabelForUnknownIds) {
    CTsDevListDlg dialog;
    Prepare(dialog, 0);
    RunSteps<CTsDevListDlg>(dialog, {[&](CTsDevListDlg& d) {
                                EXPECT_EQ(
                                    Column(d.List(), 0),
                                    (std::vector<std::string>{"Plant\\Press", "TS1", "Plant"}));
                                // Row numbers are not positions in the query's answer: the hidden
                                // first id has no row, so row 0 belongs to the second id.
                                EXPECT_EQ(d.IdOfRow(0), "1.SD.7");
                                EXPECT_EQ(d.IdOfRow(1), "1.SD.99");
                                EXPECT_FALSE(Enabled(d, CTsDevListDlg::kOpenButton));
                                Click(d, IDCANCEL);
                            }});
    EXPECT_EQ(queried_, "TS1");
    EXPECT_TRUE(asked_.empty());
}

// The query returns 2 although it delivered four ids; none of them may be shown, and one notice
// appears.
TEST_F(DevListTest, AFailedQueryLeavesTheListEmpty) {
    CTsDevListDlg dialog;
    Prepare(dialog, 2);
    RunSteps<CTsDevListDlg>(dialog, {[&](CTsDevListDlg& d) {
                                EXPECT_EQ(d.List().GetItemCount(), 0);
                                Click(d, IDCANCEL);
                            }});
    EXPECT_EQ(asked_, (std::vector<std::string>{"查询设备出错"}));
}

TEST_F(DevListTest, DoubleClickStaysOpenAndTheButtonOpensThePage) {
    CTsDevListDlg dialog;
    Prepare(dialog, 0);
    const INT_PTR result = RunSteps<CTsDevListDlg>(
        dialog,
        {[&](CTsDevListDlg& d) {
             // Unknown node and a group: nothing happens.
             for (int row : {1, 2}) {
                 SelectDevice(d, row);
                 // Opening reports false for a row without a device node, and the test's show
                 // function is not called.
                 EXPECT_FALSE(d.OpenSelected(false)) << row;
             }
             SelectDevice(d, 0);
             EXPECT_TRUE(Enabled(d, CTsDevListDlg::kOpenButton));
             NMHDR header{d.List().m_hWnd, CTsDevListDlg::kListId, static_cast<UINT>(NM_DBLCLK)};
             d.SendMessage(WM_NOTIFY, CTsDevListDlg::kListId, reinterpret_cast<LPARAM>(&header));
             // The double click has opened the device in the tree, and the dialog must still be
             // there for the button that follows.
             EXPECT_TRUE(::IsWindowVisible(d.m_hWnd));
             Click(d, CTsDevListDlg::kOpenButton);
         },
         [](CTsDevListDlg& d) { Click(d, IDCANCEL); }});
    // The button itself ended the dialog with IDOK; the Cancel in the second step is there only in
    // case it stayed open.
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(shown_, (std::vector<std::string>{"Press tree", "Press page"}));
}

// Twelve states have a dot of their own by index. They repeat after six except at 10, which has
// SUN_S_RED where 4 has DOT_S_RED.
TEST_F(DevListTest, StateDotsByState) {
    const std::vector<std::string> expected = {
        "DOT_S_WHITE", "DOT_S_GREEN", "DOT_S_YELLOW", "DOT_S_RED", "DOT_S_RED", "DOT_S_GRAY",
        "DOT_S_WHITE", "DOT_S_GREEN", "DOT_S_YELLOW", "DOT_S_RED", "SUN_S_RED", "DOT_S_GRAY"};
    for (int state = 0; state < 12; ++state)
        EXPECT_EQ(CTsDevListDlg::StateDot(state), expected[state]) << state;
    // The first index past the table and a negative one both fall back to white instead of reading
    // outside it.
    EXPECT_STREQ(CTsDevListDlg::StateDot(12), "DOT_S_WHITE");
    EXPECT_STREQ(CTsDevListDlg::StateDot(-1), "DOT_S_WHITE");
}

TEST_F(DevListTest, ScreenshotsOfTheDialogs) {
    // A fixed time keeps the picture from changing with the moment of the run.
    hqu_.m_data->m_taskServers["TS1"]->time = 1798000000;
    for (LCID locale : {LCID{1033}, LCID{2052}}) {
        UseLanguage(locale);
        const std::string language = locale == 1033 ? "en" : "zh";
        CTSInfoDlg list;
        // The qualified name reaches the base class's Prepare, which this fixture's own Prepare
        // hides.
        TsDialogsTest::Prepare(list);
        // The row is selected a step ahead of the picture, so the loop can repaint the list in
        // between. The detail and find dialogs use an empty first step to the same end.
        RunSteps<CTSInfoDlg>(
            list, {[](CTSInfoDlg& d) { Select(d, 0); },
                   [&](CTSInfoDlg&) { Shot("ts_info_dialog_" + language); },
                   [&](CTSInfoDlg& d) {
                       CTSDetialDlg detail(&d.List(), 0, &d);
                       detail.m_pHqU = &hqu_;
                       detail.m_keyOfRow = [&d](int row) { return d.KeyOfRow(row); };
                       RunSteps<CTSDetialDlg>(detail, {[](CTSDetialDlg&) {},
                                                       [&](CTSDetialDlg& t) {
                                                           Shot("ts_detail_dialog_" + language);
                                                           Click(t, IDCANCEL);
                                                       }});
                       Click(d, IDCANCEL);
                   }});
        CTsDevListDlg devices;
        Prepare(devices, 0);
        RunSteps<CTsDevListDlg>(devices, {[](CTsDevListDlg& d) { SelectDevice(d, 0); },
                                          [&](CTsDevListDlg& d) {
                                              Shot("ts_device_list_dialog_" + language);
                                              Click(d, IDCANCEL);
                                          }});
    }
}

// ---- The find dialog over a small document ---------------------------------------------------

const std::vector<controls_test::SampleObject> kFindObjects = {
    {"1.SG.1", 3, "Branch office", 1},
    {"1.SG.1.SD.5", 2, "Branch router", 1},
    {"1.SG.1.SD.5.SubMonitor.Ping_1", 1, "Ping", 1},
    {"1.SD.1", 2, "Windows server", 2},
    {"1.SD.1.SubMonitor.Cpu_1", 1, "CPU", 2},
};

// Fills an object document with a branch office, two devices and their monitors, over which the
// find dialog builds its tree.
class TsFindTest : public TsDialogsTest {
protected:
    void SetUp() override {
        TsDialogsTest::SetUp();
        // Filled before a dialog is created, since the dialog builds its tree from the document
        // when it opens.
        document_.Fill(kFindObjects);
    }
    // The top item's children: text and whether a "loading" placeholder stands under it.
    static std::vector<std::string> Offered(CTsFindDlg& dialog) {
        std::vector<std::string> out;
        CDSTreeCtrl::Node* top = dialog.Tree().GetRootItem();
        if (top == nullptr) return out;
        out.push_back(top->szText);
        // Looks at the direct children only. The mark \" +\" means that a placeholder stands below
        // and the real children have not been loaded yet.
        for (CDSTreeCtrl::Node* item = top->pChild; item != nullptr; item = item->pNext)
            out.push_back(std::string(item->szText) +
                          (CObjTree::IsPlaceholder(item->pChild) ? " +" : ""));
        return out;
    }
    controls_test::ObjectDocument document_;
};

// At level 2 devices are the leaves, at level 1 monitors are: \"Windows server\" gets its \" +\"
// only at level 1, while the branch office can be opened at both.
TEST_F(TsFindTest, LevelsOfferDevicesOrMonitorsAsLeaves) {
    CTsFindDlg dialog;
    RunSteps<CTsFindDlg>(
        dialog, {[&](CTsFindDlg& d) {
            EXPECT_EQ(d.m_nLevel, 2);
            EXPECT_EQ(d.LevelCombo().GetCount(), 2);
            EXPECT_EQ(Offered(d), (std::vector<std::string>{"Headquarters", "Branch office +",
                                                            "Windows server"}));
            d.LevelCombo().SetCurSel(1);
            // SetCurSel raises no notification, so the selection change is sent by hand for the
            // dialog to change its level and rebuild the tree.
            d.SendMessage(WM_COMMAND, MAKEWPARAM(CTsFindDlg::kLevelCombo, CBN_SELCHANGE),
                          reinterpret_cast<LPARAM>(d.LevelCombo().m_hWnd));
            EXPECT_EQ(d.m_nLevel, 1);
            EXPECT_EQ(Offered(d), (std::vector<std::string>{"Headquarters", "Branch office +",
                                                            "Windows server +"}));
            // Going back checks that the level follows the combo in both directions.
            d.LevelCombo().SetCurSel(0);
            d.SendMessage(WM_COMMAND, MAKEWPARAM(CTsFindDlg::kLevelCombo, CBN_SELCHANGE),
                          reinterpret_cast<LPARAM>(d.LevelCombo().m_hWnd));
            EXPECT_EQ(d.m_nLevel, 2);
            Click(d, IDCANCEL);
        }});
    EXPECT_EQ(dialog.m_pResult, nullptr);
}

TEST_F(TsFindTest, OkTakesTheSelectedNode) {
    CTsFindDlg dialog;
    const INT_PTR result = RunSteps<CTsFindDlg>(
        dialog, {[&](CTsFindDlg& d) {
            CDSTreeCtrl::Node* top = d.Tree().GetRootItem();
            ASSERT_NE(top, nullptr);
            // The top item's second child, \"Windows server\"; the first is the branch office.
            CDSTreeCtrl::Node* server = top->pChild != nullptr ? top->pChild->pNext : nullptr;
            ASSERT_NE(server, nullptr);
            d.Tree().SelectItem(server);
            Click(d, IDOK);
        }});
    EXPECT_EQ(result, IDOK);
    // Compares pointers: the result is the document's own node for 1.SD.1, not a copy.
    EXPECT_EQ(dialog.m_pResult, controls_test::ObjectDocument::Node("1.SD.1"));
}

TEST_F(TsFindTest, ScreenshotsOfTheFindDialog) {
    for (LCID locale : {LCID{1033}, LCID{2052}}) {
        UseLanguage(locale);
        const std::string language = locale == 1033 ? "en" : "zh";
        CTsFindDlg dialog;
        RunSteps<CTsFindDlg>(dialog, {[](CTsFindDlg&) {},
                                      [&](CTsFindDlg& d) {
                                          Shot("ts_find_dialog_" + language);
                                          Click(d, IDCANCEL);
                                      }});
    }
}

}  // namespace ts_dialogs_test
