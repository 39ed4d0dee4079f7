// The self-check inside the logged-in console: the frame's command 545 opens the dialog through
// the command registry the area fills; it asks the stand-in web service the login found for its
// components (the data server with a DB server and a task server registered and seen, the HqU's
// fixed port, no agent) and probes the ports config.ini names (the web and data ports, open).
// Pictures under <build>/artefacts/console-frame/sys_check_console_<en|zh>.png.
#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <fstream>
#include <string>
#include <vector>

#include "console/administration/hq_sys_check_dlg.h"
#include "console/administration/register.h"
#include "console/core/document_workers.h"
#include "console/frame/command_dialogs.h"
#include "console/frame/left_pane_table.h"
#include "console/navigation/register.h"
#include "console/pages/register.h"
#include "datalane/datalane.h"
#include "frame_picture.h"
#include "main_frame_fixture.h"
#include "platform/display.h"
#include "testing/dialog_script_owner.h"

namespace sys_check_console_test {

// The parameter is the interface language, 1 for English and 0 for Chinese.
class SysCheckConsoleTest : public main_frame_test::MainFrameTest,
                            public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override {
        MainFrameTest::SetUp();
        // Registration precedes the login, which happens in the test body, so the command and the
        // panes are known when the main window opens.
        InstallDocumentLoad();
        RegisterNavigation();
        RegisterPages();
        RegisterAdministration();
    }
    void TearDown() override {
        // The pane table lives outside the fixture, so its entries are set back to null for the
        // next language's run.
        MainFrameTest::TearDown();
        for (int code : {kViewCodeMonitorTree, kViewCodeViewTree, kViewCodeEventTree,
                         kViewCodeReportTree, kViewCodeSetTree})
            RegisterLeftPane(code, nullptr);
    }
    // Makes HQU\<group>\<name> with `lastseen` now and `running` 1, as the HqU keeps a server.
    void RegisterServer(const std::string& group, const std::string& name) {
        // Opens the root, the group and the server key in turn, closing each handle before the
        // next. A failed ASSERT leaves only this helper.
        void* key = reinterpret_cast<void*>(-1);
        int status = OpenKey("127.0.0.1", "HQU", "", key, 8);
        if (status == 13) status = OpenKey("127.0.0.1", "HQU", "", key, 1);
        ASSERT_EQ(status, 1);
        std::string made = group;
        const int groupMade = AppendSubKey(key, made);
        // The group may answer 1 or 16; the server name below must answer 1.
        ASSERT_TRUE(groupMade == 1 || groupMade == 16);
        CloseCTHandle(key);
        key = reinterpret_cast<void*>(-1);
        ASSERT_EQ(OpenKey("127.0.0.1", "HQU", group, key, 8), 1);
        made = name;
        ASSERT_EQ(AppendSubKey(key, made), 1);
        CloseCTHandle(key);
        key = reinterpret_cast<void*>(-1);
        ASSERT_EQ(OpenKey("127.0.0.1", "HQU", group + "\\" + name, key, 8), 1);
        vorn::VariableData seen;
        // The time is stored as a 64-bit count of seconds, the running flag as a plain int.
        seen.SetInt64(static_cast<std::int64_t>(std::time(nullptr)));
        vorn::VariableData running;
        running.SetInt(1);
        EXPECT_EQ(AppendProperty(key, "lastseen", seen), 1);
        EXPECT_EQ(AppendProperty(key, "running", running), 1);
        CloseCTHandle(key);
    }
};

TEST_P(SysCheckConsoleTest, TheCommandChecksTheStandInsAndShowsEachComponent) {
    StartLoggedIn(GetParam());
    if (HasFatalFailure()) return;
    RegisterServer("DBS", "DB1");
    RegisterServer("TS", "TS1");
    {
        // Appends to the existing settings. The block closes the stream, so the ports are on disk
        // before the dialog opens.
        std::ofstream ini(program_ / "config.ini", std::ios::app);
        ini << "\n[COMM]\nCheckPorts=" << webPort_ << "," << port_ << "\n";
    }
    ASSERT_TRUE(HasCommandDialog(545));
    std::vector<std::string> names, results;
    // Starts as a text that differs from the empty one expected at the end, so a missing ports
    // item cannot pass for one without an error.
    std::string portsError = "<none>";
    bool finished = false;
    RunDialogScriptWith<HqSysCheckDlg>(
        {[&](HqSysCheckDlg& d) {
            // Pumping lets the checks report back; after 30 seconds the loop gives up and
            // `finished` stays false.
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
            while (!d.IsDone() && std::chrono::steady_clock::now() < deadline)
                display_->PumpUntilIdle();
            finished = d.IsDone();
            for (int row = 0; row < d.GetRowCount(); ++row) {
                names.push_back(d.GetRowText(row, 0).GetString());
                results.push_back(d.GetRowText(row, 1).GetString());
            }
            // The ports item is the last row. Its error text is copied while the dialog is still
            // open.
            if (const SysCheckItem* ports = d.GetRowItem(d.GetRowCount() - 1))
                portsError = ports->errorInfo;
            // Row 2 is clicked after the results are read, so the picture shows the dialog's
            // response to it.
            d.OnRowClicked(2);
            display_->PumpUntilIdle();
            EXPECT_TRUE(frame_shots::Keep(
                frame_shots::Compose(*display_),
                std::string("sys_check_console_") + (GetParam() == 1 ? "en" : "zh")));
            // Closes the dialog, which lets the modal command return to the test.
            d.SendMessage(WM_COMMAND, IDCANCEL, 0);
        }},
        [](CWnd& owner) { return RunCommandDialog(545, owner.m_hWnd); });
    ASSERT_TRUE(finished);
    auto text = [](unsigned id) { return GetDataHost().LoadText(static_cast<int>(id)); };
    // The whole list is compared, so both the order and the number of components are fixed.
    EXPECT_EQ(names, (std::vector<std::string>{text(34391), text(32850), text(34130), text(33342),
                                               text(sys_check::kPortsItemText)}));
    const std::string ok = text(HqSysCheckDlg::kPassedText);
    const std::string failed = text(HqSysCheckDlg::kFailedText);
    // The HqU's row follows whatever listens on its fixed port on this machine: not checked.
    ASSERT_EQ(results.size(), 5u);
    // Dropping row 2 leaves rows 0, 1, 3 and 4, so the expected failure, third in the shortened
    // list, belongs to row 3, the agent. The size check above keeps the erase within range.
    results.erase(results.begin() + 2);
    EXPECT_EQ(results, (std::vector<std::string>{ok, ok, failed, ok}));
    EXPECT_EQ(portsError, "");
}

INSTANTIATE_TEST_SUITE_P(Languages, SysCheckConsoleTest, ::testing::Values(1, 0),
                         [](const ::testing::TestParamInfo<int>& info) {
                             // Gives each run a readable name in place of its index.
                             return info.param == 1 ? std::string("English")
                                                    : std::string("Chinese");
                         });

}  // namespace sys_check_console_test
