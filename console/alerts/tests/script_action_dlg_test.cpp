// The script action's page on the headless screen: the four layouts of its rows packed upward,
// switching the type and the place, the check's order, and the help window placed beside the
// dialog and toggled by its button; pictures of the layouts in English and Chinese.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "alert_dialog_fixture.h"
#include "console/alerts/script_action_dlg.h"
#include "console/common/request_dialogs.h"
#include "console/common/requests/help_window_request.h"
#include "platform/list_controls.h"

namespace script_action_dlg_test {

using alerts::CScriptActionDlg;

class ScriptActionTest : public alerts_test::AlertDialogTest {
protected:
    ScriptActionTest() : AlertDialogTest(1100, 600) {}
    void SetUp() override {
        AlertDialogTest::SetUp();
        ASSERT_TRUE(holder_.CreateEx(0, AfxDefaultWndClass(), "holder", WS_POPUP | WS_VISIBLE, 20,
                                     20, 600, 420, nullptr, nullptr));
        // A help window of the test's own: where it was asked to go, hidden until shown.
        RegisterWindow<HelpWindowRequest>([this](HWND owner, HelpWindowRequest& request) {
            ++helpWindows_;
            const RECT& r = request.placement;
            return ::CreateWindowEx(0, AfxDefaultWndClass(), "variables",
                                    WS_POPUP | (request.show ? WS_VISIBLE : 0), r.left, r.top,
                                    r.right - r.left, r.bottom - r.top, owner, nullptr, nullptr,
                                    nullptr);
        });
    }
    void TearDown() override {
        RegisterWindow<HelpWindowRequest>({});
        holder_.DestroyWindow();
        AlertDialogTest::TearDown();
    }
    // The labels shown, top to bottom, and whether each sits at the top of its slot.
    static std::vector<int> ShownTopToBottom(CScriptActionDlg& page) {
        std::vector<std::pair<int, int>> shown;
        for (const auto& row : CScriptActionDlg::kRows) {
            CWnd* label = page.GetDlgItem(row.label);
            if (label == nullptr || !label->IsWindowVisible()) continue;
            CRect r;
            label->GetWindowRect(&r);
            shown.push_back({r.top, row.label});
            if (row.edit != 0) {
                CWnd* edit = page.GetDlgItem(row.edit);
                EXPECT_TRUE(edit != nullptr && edit->IsWindowVisible()) << row.edit;
                CRect e;
                edit->GetWindowRect(&e);
                EXPECT_EQ(e.top, r.top) << "edit " << row.edit << " beside its label";
            }
        }
        std::sort(shown.begin(), shown.end());
        std::vector<int> labels;
        for (const auto& [top, label] : shown) labels.push_back(label);
        return labels;
    }
    void Choose(CScriptActionDlg& page, int combo, int item) {
        ::SendMessage(::GetDlgItem(page.m_hWnd, combo), CB_SETCURSEL, static_cast<WPARAM>(item), 0);
        page.SendMessage(WM_COMMAND, MAKEWPARAM(combo, CBN_SELCHANGE),
                         reinterpret_cast<LPARAM>(page.GetDlgItem(combo)->m_hWnd));
        display_->PumpUntilIdle();
    }
    static LRESULT Selected(CScriptActionDlg& page, int combo) {
        return ::SendMessage(::GetDlgItem(page.m_hWnd, combo), CB_GETCURSEL, 0, 0);
    }
    CWnd holder_;
    int helpWindows_ = 0;
};

TEST_F(ScriptActionTest, EachChoiceShowsItsRowsPackedUpward) {
    struct Case {
        int dll, remote;
        std::vector<int> rows;
    };
    const Case cases[] = {
        {0, 0, {4279, 4285, 4273}},
        {0, 1, {4279, 4282, 4283, 4285, 4273}},
        {1, 0, {4280, 4281, 4285, 4273}},
        {1, 1, {4280, 4281, 4282, 4283, 4285, 4273}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CScriptActionDlg::RowsShown(c.dll != 0, c.remote != 0), c.rows);
        CScriptActionDlg page;
        page.m_bDll = c.dll;
        page.m_bRemote = c.remote;
        ASSERT_TRUE(page.Create(CScriptActionDlg::kTemplate, &holder_));
        page.ShowWindow(SW_SHOW);
        display_->PumpUntilIdle();
        EXPECT_EQ(ShownTopToBottom(page), c.rows) << "dll " << c.dll << " remote " << c.remote;
        // Packed: the first row sits where the template's first row was.
        CRect first;
        page.GetDlgItem(c.rows.front())->GetWindowRect(&first);
        CRect slot;
        page.GetDlgItem(4279)->GetWindowRect(&slot);
        if (c.dll == 0) {
            EXPECT_EQ(first.top, slot.top);
        }
        page.DestroyWindow();
    }
}

TEST_F(ScriptActionTest, ANewPageRunsAScriptHereAndSwitchingTheTypeMovesTheRows) {
    CScriptActionDlg page;
    ASSERT_TRUE(page.Create(CScriptActionDlg::kTemplate, &holder_));
    page.ShowWindow(SW_SHOW);
    display_->PumpUntilIdle();
    EXPECT_EQ(Selected(page, CScriptActionDlg::kWhereCombo), 0);
    EXPECT_EQ(Selected(page, CScriptActionDlg::kTypeCombo), 1);
    CRect scriptRow;
    page.GetDlgItem(4279)->GetWindowRect(&scriptRow);
    EXPECT_EQ(ShownTopToBottom(page), (std::vector<int>{4279, 4285, 4273}));
    Choose(page, CScriptActionDlg::kTypeCombo, 0);  // DLL
    EXPECT_EQ(page.m_bDll, 1);
    EXPECT_EQ(ShownTopToBottom(page), (std::vector<int>{4280, 4281, 4285, 4273}));
    CRect libraryRow;
    page.GetDlgItem(4280)->GetWindowRect(&libraryRow);
    EXPECT_EQ(libraryRow.top, scriptRow.top) << "the library file takes the first row";
    Choose(page, CScriptActionDlg::kWhereCombo, 1);  // remote
    EXPECT_EQ(page.m_bRemote, 1);
    EXPECT_EQ(ShownTopToBottom(page), (std::vector<int>{4280, 4281, 4282, 4283, 4285, 4273}));
    Choose(page, CScriptActionDlg::kTypeCombo, 1);
    Choose(page, CScriptActionDlg::kWhereCombo, 0);
    EXPECT_EQ(ShownTopToBottom(page), (std::vector<int>{4279, 4285, 4273}));
    page.GetDlgItem(4279)->GetWindowRect(&libraryRow);
    EXPECT_EQ(libraryRow.top, scriptRow.top) << "the script name is back at the top";
    page.DestroyWindow();
}

TEST_F(ScriptActionTest, TheCheckStopsAtTheFirstMissingValue) {
    struct Case {
        int dll, remote;
        const char *script, *library, *function, *host, *port;
        int text;
    };
    const Case cases[] = {
        {0, 0, "", "", "", "", "2198", 34325},
        {0, 0, "restart.sh", "", "", "", "2198", 0},
        {1, 0, "", "", "Notify", "", "2198", 33286},
        {1, 1, "", "notify.so", "", "10.0.0.5", "0", 34326},
        {1, 1, "", "notify.so", "Notify", "10.0.0.5", "0", 34567},
        {0, 1, "restart.sh", "", "", "", "2198", 34568},
        {1, 1, "", "notify.so", "Notify", "10.0.0.5", "2300", 0},
    };
    for (const Case& c : cases) {
        CScriptActionDlg page;
        page.m_bDll = c.dll;
        page.m_bRemote = c.remote;
        ASSERT_TRUE(page.Create(CScriptActionDlg::kTemplate, &holder_));
        for (const auto& [id, text] :
             {std::pair{4010, c.script}, std::pair{4275, c.library}, std::pair{4276, c.function},
              std::pair{1051, c.host}, std::pair{1190, c.port}})
            page.SetDlgItemText(id, text);
        EXPECT_EQ(page.TakeAndCheck(), c.text) << c.script << c.library << c.function << c.port;
        page.DestroyWindow();
    }
}

TEST_F(ScriptActionTest, TheHelpWindowStandsBesideTheDialogAndItsButtonTogglesIt) {
    CScriptActionDlg page;
    ASSERT_TRUE(page.Create(CScriptActionDlg::kTemplate, &holder_));
    page.ShowWindow(SW_SHOW);
    display_->PumpUntilIdle();
    ASSERT_EQ(helpWindows_, 1);
    HWND help = page.HelpWindow();
    ASSERT_NE(help, nullptr);
    CRect dialog, placed;
    holder_.GetWindowRect(&dialog);
    ::GetWindowRect(help, &placed);
    EXPECT_EQ(placed, CRect(dialog.right, dialog.top, dialog.right + 400, dialog.top + 382));
    EXPECT_FALSE(::IsWindowVisible(help));
    for (const bool visible : {true, false}) {
        CRect button;
        page.GetDlgItem(CScriptActionDlg::kHelpButton)->GetWindowRect(&button);
        display_->Click(button.CenterPoint().x, button.CenterPoint().y);
        display_->PumpUntilIdle();
        EXPECT_EQ(::IsWindowVisible(help) != FALSE, visible);
    }
    page.DestroyWindow();
    EXPECT_FALSE(::IsWindow(help)) << "the window goes with the page";
}

TEST_F(ScriptActionTest, WithoutAHelpWindowTheButtonDoesNothing) {
    RegisterWindow<HelpWindowRequest>({});
    CScriptActionDlg page;
    ASSERT_TRUE(page.Create(CScriptActionDlg::kTemplate, &holder_));
    EXPECT_EQ(page.HelpWindow(), nullptr);
    page.SendMessage(WM_COMMAND, CScriptActionDlg::kHelpButton, 0);
    EXPECT_TRUE(::IsWindow(page.m_hWnd));
    page.DestroyWindow();
}

TEST_F(ScriptActionTest, PicturesOfTheLayoutsInEnglishAndChinese) {
    for (const auto& [locale, language] : {std::pair{1033, "en"}, std::pair{2052, "zh"}}) {
        UseLanguage(locale);
        for (const auto& [dll, remote, name] :
             {std::tuple{0, 0, "script-here"}, std::tuple{1, 1, "library-remote"}}) {
            CScriptActionDlg page;
            page.m_bDll = dll;
            page.m_bRemote = remote;
            page.m_strDllName = "notify.so";
            page.m_strRemoteIp = "10.0.0.5";
            ASSERT_TRUE(page.Create(CScriptActionDlg::kTemplate, &holder_));
            page.MoveWindow(0, 0, 600, 420);
            page.ShowWindow(SW_SHOW);
            page.SendMessage(WM_COMMAND, CScriptActionDlg::kHelpButton, 0);
            Shot(std::string("action-script-") + name + "-" + language);
            page.DestroyWindow();
        }
    }
    UseLanguage(1033);
}

}  // namespace script_action_dlg_test
