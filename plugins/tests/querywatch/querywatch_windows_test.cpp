// libQueryWatch.so as the console calls it, on the headless screen: loaded by its product name
// for each call and freed afterwards, its two exports through their exact prototypes, scripted
// input queued at the idle points of its dialogs, the notifications it sends to the console's
// window, and screenshots of its windows in English and Chinese
// (<build>/artefacts/plugins/querywatch/).
#include <string>
#include <vector>

#include "querywatch_windows_fixture.h"
#include "scripted_definition_checks.h"

namespace querywatch_windows_test {

TEST_F(QueryWatchWindowsTest, TheListShowsTheTypesDefinitionsAndTheCallReturnsOne) {
    const int result =
        host_->CallAddSqlDefine("1.SD.5", server, webPort_, {Shot("qw-list-larkfen-en")});
    EXPECT_EQ(result, 1);
    EXPECT_TRUE(host_->UnloadedAfterCall());
}

TEST_F(QueryWatchWindowsTest, DeleteDialogInBothLanguages) {
    for (LCID locale : {1033u, 2052u}) {
        SetThreadLocale(locale);
        host_->CallDelSqlDefine("1.SD.5", server, webPort_,
                                {Shot(locale == 1033 ? "qw-delete-en" : "qw-delete-zh")});
    }
    EXPECT_TRUE(host_->UnloadedAfterCall());
}

// The texts of the buttons the scripts press, by language.
struct ScriptTexts {
    LCID locale;
    const char* suffix;
    const char* add;
    const char* next;
    const char* finish;
    const char* ok;
    const char* remove;
};
const ScriptTexts kEnglish{1033, "en", "Add", "Next", "Filish", "OK", "Delete"};
const ScriptTexts kChinese{2052,
                           "zh",
                           "\xe6\xb7\xbb\xe5\x8a\xa0",
                           "\xe4\xb8\x8b\xe4\xb8\x80\xe6\xad\xa5",
                           "\xe5\xae\x8c\xe6\x88\x90",
                           "\xe7\xa1\xae\xe5\xae\x9a",
                           "\xe5\x88\xa0\xe9\x99\xa4"};

class ScriptedDefinitionTest : public QueryWatchWindowsTest,
                               public ::testing::WithParamInterface<ScriptTexts> {};

TEST_P(ScriptedDefinitionTest, FromAddToFinish) {
    // Add, name and statement, Next (test run on TS2 through the data server), Set as Counter,
    // Next (the definition written), Filish (default thresholds written).
    const ScriptTexts t = GetParam();
    SetThreadLocale(t.locale);
    const std::string s = t.suffix;
    const std::vector<ScriptStep> steps = {
        Shot("qw-list-" + s),
        ClickText(t.add),
        [this] {
            ::SetWindowText(Control(1179), "billing_files");
            ::SetWindowText(Control(1107), "select name, size from files");
        },
        Shot("qw-create-" + s),
        ClickText(t.next),
        Shot("qw-table-" + s),
        [this] {
            // Right-click the cell "10" (row 1, column "size"); the menu's item and the output
            // column editor's fields are typed ahead, as a user would.
            HWND results = Control(1002);
            ASSERT_NE(results, nullptr);
            RECT r;
            ::GetWindowRect(results, &r);
            display_->Click(r.left + 40 + 100 + 20, r.top + 22 + 10, 1);
            display_->PressKey(VK_DOWN);
            display_->PressKey(VK_RETURN);
            display_->TypeText("Size");
            display_->PressKey(VK_TAB);
            display_->TypeText("size");
            display_->PressKey(VK_TAB);
            display_->TypeText("KB");
            display_->PressKey(VK_RETURN);
        },
        Shot("qw-table-counter-" + s),
        ClickText(t.next),
        [this] {
            // Four rows of conditions on each level (Add condition of Warning and of Critical),
            // then back to one each.
            HWND page = ::GetAncestor(Control(1017), GA_ROOT);
            for (int i = 0; i < 3; ++i) {
                ::SendMessage(page, WM_COMMAND, 1001, 0);
                ::SendMessage(page, WM_COMMAND, 1003, 0);
            }
        },
        Shot("qw-threshold-four-rows-" + s),
        [this] {
            HWND page = ::GetAncestor(Control(1017), GA_ROOT);
            for (int i = 0; i < 3; ++i) {
                ::SendMessage(page, WM_COMMAND, 1002, 0);
                ::SendMessage(page, WM_COMMAND, 1004, 0);
            }
            // Operators of row 1 of both levels, and their values.
            ::SendMessage(Control(1017), CB_SETCURSEL, 2, 0);
            ::SetWindowText(Control(1008), "100");
            ::SendMessage(Control(1021), CB_SETCURSEL, 2, 0);
            ::SetWindowText(Control(1012), "1000");
        },
        Shot("qw-threshold-" + s),
        ClickText(t.finish),
        Shot("qw-list-after-" + s),
        ClickText(t.ok),
    };
    EXPECT_EQ(host_->CallAddSqlDefine("1.SD.6", server, webPort_, steps), 1);
    EXPECT_EQ(host_->Console().next, steps.size());
    EXPECT_TRUE(host_->UnloadedAfterCall());
    ExpectBillingFilesWritten(server, host_->Console().notes);
    // The output's type and the thresholds' values and remark.
    EXPECT_EQ(TreeProp(server, "PluginData", "billing_files\\Output\\size", "zqdatatype"), "int32");
    EXPECT_EQ(
        TreeProp(server, "PluginData", "billing_files\\Threshold\\Warning", "zqthresholdremark"),
        "[Size>100]");
    EXPECT_EQ(TreeProp(server, "PluginData", "billing_files\\Threshold\\Error", "zq_paramvalue1"),
              "1000");
}

INSTANTIATE_TEST_SUITE_P(Languages, ScriptedDefinitionTest, ::testing::Values(kEnglish, kChinese),
                         [](const ::testing::TestParamInfo<ScriptTexts>& info) {
                             return std::string(info.param.suffix);
                         });

TEST_F(QueryWatchWindowsTest, DeleteDialogDeletesTheFreeOneAndNamesTheOneInUse) {
    // Lines: sessions, used_def, spare_def; select the last two, Delete, confirm, then the
    // in-use message and "Success".
    const std::vector<ScriptStep> steps = {
        [this] {
            HWND list = Control(1005);
            ASSERT_NE(list, nullptr);
            RECT r;
            ::GetWindowRect(list, &r);
            display_->Click(r.left + 30, r.top + 10 + 23);
            display_->Click(r.left + 30, r.top + 10 + 46);
        },
        Shot("qw-delete-selected-en"),
        [this] {
            ClickWindow(display_->FindByText("Delete"));
            display_->PressKey(VK_RETURN);
            display_->PressKey(VK_RETURN);
            display_->PressKey(VK_RETURN);
        },
        Shot("qw-delete-after-en"),
    };
    host_->CallDelSqlDefine("1.SD.5", server, webPort_, steps);
    EXPECT_FALSE(TreeKeyExists(server, "PluginData", "spare_def"));
    EXPECT_TRUE(TreeKeyExists(server, "PluginData", "used_def"));
    EXPECT_TRUE(TreeKeyExists(server, "PluginData", "sessions"));
    ASSERT_EQ(host_->Console().notes.size(), 1u);
    EXPECT_EQ(host_->Console().notes[0].first, 0x81Du);
    EXPECT_EQ(host_->Console().notes[0].second, "Larkfen_db\\MonitorEx\\spare_def");
}

TEST_F(QueryWatchWindowsTest, CopyOpensTheCreatePageWithTheStatementOfTheSelectedDefinition) {
    std::string name, statement;
    const std::vector<ScriptStep> steps = {
        [this] {
            HWND list = Control(1008);
            ASSERT_NE(list, nullptr);
            RECT r;
            ::GetWindowRect(list, &r);
            display_->Click(r.left + 30, r.top + 10);  // "sessions"
        },
        ClickText("Copy"),
        [&] {
            char text[256] = {};
            ::GetWindowText(Control(1179), text, sizeof text);
            name = text;
            ::GetWindowText(Control(1107), text, sizeof text);
            statement = text;
        },
        Shot("qw-copy-en"),
    };
    EXPECT_EQ(host_->CallAddSqlDefine("1.SD.5", server, webPort_, steps), 1);
    EXPECT_EQ(name, "sessions_1");
    EXPECT_EQ(statement, "select count(*) from v$session");
}

TEST_F(QueryWatchWindowsTest, DefaultThresholdOfAListedDefinitionKeepsOneLine) {
    // The threshold page for "sessions", finished: the console hears 0x81C once, and the list
    // (qw-list-after-threshold-en) still holds the key once.
    const std::vector<ScriptStep> steps = {
        [this] {
            HWND list = Control(1008);
            ASSERT_NE(list, nullptr);
            RECT r;
            ::GetWindowRect(list, &r);
            display_->Click(r.left + 30, r.top + 10);
        },
        [this] { ::SendMessage(::GetParent(Control(1008)), WM_COMMAND, 1005, 0); },
        [this] {
            ::SendMessage(Control(1017), CB_SETCURSEL, 2, 0);
            ::SendMessage(Control(1021), CB_SETCURSEL, 2, 0);
        },
        Shot("qw-threshold-listed-en"),
        ClickText("Filish"),
        Shot("qw-list-after-threshold-en"),
    };
    EXPECT_EQ(host_->CallAddSqlDefine("1.SD.5", server, webPort_, steps), 1);
    ASSERT_EQ(host_->Console().notes.size(), 1u);
    EXPECT_EQ(host_->Console().notes[0].second, "Larkfen_db\\MonitorEx\\sessions");
    EXPECT_EQ(TreeProp(server, "PluginData", "sessions\\Threshold\\Warning", "zqthresholdremark"),
              "[Sessions>]");
}

}  // namespace querywatch_windows_test
