// The main frame's commands, routed over a window that plays the frame on a headless desktop:
// the page commands against the main-menu strip and left panes, the dialogs by command (a real
// modal test dialog, and commands whose dialog nobody registered), the outside programs through
// the process layer's program map, the help files, the home-page command's view event, the
// history menu, a configured entry on the stand-in data server, the quiet commands and the exit.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "console/core/hq_user_change_pw_dlg.h"
#include "console/core/resource_ini.h"
#include "console/core/view_event_bus.h"
#include "console/data/key_properties.h"
#include "console/frame/command_dialogs.h"
#include "console/frame/main_menu_items.h"
#include "console/frame/open_help_file.h"
#include "frame_commands_fixture.h"
#include "platform/resources.h"

namespace frame_commands_test {
namespace {

using frame_bus_test::BusRecorder;
using frame_bus_test::Fired;

TEST_F(FrameCommandsTest, PageCommandsSelectTheirItemAndOpenItsTab) {
    MakeStripAndPanes();
    ASSERT_EQ(strip_->GetItemCount(), kMainMenuItemCount);
    struct Case {
        WPARAM command;
        int item, tab;
    };
    const Case cases[] = {
        {506, 0, 0},
        {507, 0, 1},
        {509, 2, 0},
        {512, 2, 3},
        {514, 3, 0},
        {519, 3, 5},
        {521, 4, 0},
        {526, 4, 5},
        // No menu item: item 0 and its first tab.
        {513, 0, 0},
        {520, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        // Each pane starts on a tab no command opens, and the strip away from the item.
        for (int code : {6, 8, 9, 11}) Pane(code)->SetCurrentTab(7);
        strip_->SetSelectedIndex(c.item == 3 ? 4 : 3);
        ClearJournal();
        EXPECT_TRUE(commands_->OnCommand(c.command));
        EXPECT_FALSE(commands_->OnFrameCommand(static_cast<UINT>(c.command)));
        EXPECT_EQ(strip_->GetSelectedIndex(), c.item);
        const int target = kMainMenuItemRows[static_cast<std::size_t>(c.item)].nTargetCode;
        ASSERT_EQ(BusRecorder::Events().size(), 1u);
        const Fired& shown = BusRecorder::Events()[0];
        EXPECT_EQ(shown.event, 10);
        EXPECT_EQ(shown.sender, frame_->m_hWnd);
        EXPECT_EQ(shown.senderCode, kViewCodeMainMenu);
        EXPECT_EQ(shown.dataTarget, target);
        for (int code : {6, 8, 9, 11})
            EXPECT_EQ(Pane(code)->GetCurrentTab(), code == target ? c.tab : 7) << code;
        EXPECT_TRUE(boxes_.empty());
    }
    // 508 sits inside the run but is the static-monitor dialog, no page.
    ClearJournal();
    EXPECT_FALSE(commands_->OnCommand(508));
    EXPECT_TRUE(BusRecorder::Events().empty());
}

// A real modal dialog, ended from its own queue; what it saw of its owner.
struct TestDialogRun {
    int runs = 0;
    HWND owner = nullptr;
};

INT_PTR RunTestDialog(HWND owner, TestDialogRun& run) {
    tarvex::res::DialogTemplate dialog;
    dialog.style = WS_POPUP | WS_CAPTION | WS_VISIBLE;
    dialog.cx = 120;
    dialog.cy = 60;
    dialog.caption = "Command dialog";
    constexpr UINT kEnd = WM_APP + 7;
    DLGPROC proc = [](HWND self, UINT message, WPARAM, LPARAM init) -> INT_PTR {
        if (message == WM_INITDIALOG) {
            auto* seen = reinterpret_cast<TestDialogRun*>(init);
            ++seen->runs;
            seen->owner = ::GetWindow(self, GW_OWNER);
            ::PostMessage(self, kEnd, 0, 0);
            return TRUE;
        }
        if (message == kEnd) {
            ::EndDialog(self, 42);
            return TRUE;
        }
        return FALSE;
    };
    return ::DialogBoxIndirectParam(AfxGetInstanceHandle(), dialog, owner, proc,
                                    reinterpret_cast<LPARAM>(&run));
}

TEST_F(FrameCommandsTest, DialogsRunByCommandAndUnregisteredOnesDoNothing) {
    struct Case {
        UINT command;
        bool routedFirst;  // in OnCommand, before the base handling
    };
    const Case cases[] = {{527, true},  {528, true},  {508, false},   {532, false},  {545, false},
                          {588, false}, {589, false}, {61217, false}, {61218, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        // Registered: shown once, modally, over the frame, by the part of the routing it
        // belongs to and by that part only.
        TestDialogRun run;
        INT_PTR result = 0;
        RegisterCommandDialog(c.command, [&](HWND owner) {
            result = RunTestDialog(owner, run);
            return result;
        });
        ClearJournal();
        EXPECT_EQ(commands_->OnCommand(c.command), c.routedFirst);
        EXPECT_EQ(commands_->OnFrameCommand(c.command), !c.routedFirst);
        EXPECT_EQ(run.runs, 1);
        EXPECT_EQ(run.owner, frame_->m_hWnd);
        EXPECT_EQ(result, 42);
        EXPECT_TRUE(::IsWindowEnabled(frame_->m_hWnd));
        // Not registered: a dialog that cannot be shown, so nothing happens.
        RegisterCommandDialog(c.command, {});
        EXPECT_FALSE(HasCommandDialog(c.command));
        EXPECT_EQ(RunCommandDialog(c.command, frame_->m_hWnd), -1);
        commands_->OnCommand(c.command);
        commands_->OnFrameCommand(c.command);
        EXPECT_EQ(run.runs, 1);
        ExpectNoEffect();
    }
    // The operator's own password dialog is the core's and needs no registration.
    EXPECT_TRUE(HasCommandDialog(503));
    bool passwordDialog = false;
    frame_->onDialog = [&](HWND dialog) {
        passwordDialog =
            dynamic_cast<HqUserChangePWdlg*>(CWnd::FromHandlePermanent(dialog)) != nullptr;
    };
    EXPECT_FALSE(commands_->OnCommand(503));
    EXPECT_TRUE(commands_->OnFrameCommand(503));
    EXPECT_EQ(frame_->dialogs.size(), 1u);
    EXPECT_TRUE(passwordDialog);
    frame_->onDialog = nullptr;
    // A menu asking whether the frame has a command runs nothing.
    TestDialogRun run;
    RegisterCommandDialog(532, [&](HWND owner) { return RunTestDialog(owner, run); });
    EXPECT_TRUE(commands_->OnFrameCommand(532, true));
    EXPECT_EQ(run.runs, 0);
    RegisterCommandDialog(532, {});
}

TEST_F(FrameCommandsTest, TelnetTriesItsSecondPlaceOnlyWhenTheFirstFails) {
    const std::string first = "c:\\windows\\sysnative\\telnet.exe";
    const std::string second = "C:\\Windows\\System32\\telnet.exe";
    // Unmapped, neither place exists here: both are tried, and the box names the program.
    MapProgram("telnet.exe", "");
    ASSERT_TRUE(commands_->OnFrameCommand(529));
    ASSERT_EQ(starts_.size(), 2u);
    EXPECT_EQ(starts_[0].commandLine, first);
    EXPECT_EQ(starts_[1].commandLine, second);
    for (const ProgramStart& s : starts_) {
        EXPECT_LT(s.result, 32u);
        EXPECT_EQ(s.show, static_cast<UINT>(SW_SHOW));
    }
    ASSERT_EQ(boxes_.size(), 1u);
    EXPECT_NE(boxes_[0].text.find("telnet.exe"), std::string::npos) << boxes_[0].text;

    // Mapped to a program of this system: the first place starts it.
    ClearJournal();
    MapProgram("telnet.exe", "/bin/true");
    ASSERT_TRUE(commands_->OnFrameCommand(529));
    ASSERT_EQ(starts_.size(), 1u);
    EXPECT_EQ(starts_[0].commandLine, first);
    EXPECT_GE(starts_[0].result, 32u);
    EXPECT_TRUE(boxes_.empty());

    // Remote desktop: one start; a failed one names the program, and what it is mapped to.
    for (const std::string& mapped : {std::string(), std::string("/bin/true")}) {
        SCOPED_TRACE(mapped);
        ClearJournal();
        MapProgram("mstsc.exe", mapped);
        ASSERT_TRUE(commands_->OnFrameCommand(530));
        ASSERT_EQ(starts_.size(), 1u);
        EXPECT_EQ(starts_[0].commandLine, "mstsc.exe ");
        EXPECT_EQ(starts_[0].show, static_cast<UINT>(SW_SHOW));
        EXPECT_EQ(starts_[0].result >= 32u, !mapped.empty());
        EXPECT_EQ(boxes_.size(), mapped.empty() ? 1u : 0u);
        if (!boxes_.empty()) {
            EXPECT_NE(boxes_[0].text.find("mstsc.exe"), std::string::npos) << boxes_[0].text;
        }
    }
    // Mapped to a command that is not there: the box names both.
    {
        ClearJournal();
        MapProgram("mstsc.exe", "/nonexistent/remote-desktop");
        ASSERT_TRUE(commands_->OnFrameCommand(530));
        ASSERT_EQ(boxes_.size(), 1u);
        EXPECT_NE(boxes_[0].text.find("mstsc.exe (/nonexistent/remote-desktop)"), std::string::npos)
            << boxes_[0].text;
    }
}

TEST_F(FrameCommandsTest, HelpCommandsOpenTheirFilesBelowTheProgramFolder) {
    MapProgram("open", "/bin/true");
    struct Case {
        UINT command;
        std::string relative;
        std::filesystem::path below;
    };
    const Case cases[] = {
        {541, "\\help\\WebHelp\\scr/Mainhelp.html", "help/WebHelp/scr/Mainhelp.html"},
        {542, "\\help\\OnLine.htm", "help/OnLine.htm"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        const std::filesystem::path file = dir_ / "program" / c.below;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << "<html></html>";
        ClearJournal();
        ASSERT_TRUE(commands_->OnFrameCommand(c.command));
        ASSERT_EQ(helpFiles_.size(), 1u);
        EXPECT_EQ(helpFiles_[0].first, c.relative);
        EXPECT_EQ(helpFiles_[0].second, TRUE);
        EXPECT_TRUE(std::filesystem::equivalent(HelpFilePath(c.relative), file));
    }
}

TEST_F(FrameCommandsTest, HomePageCommandRestoresTheFrameAndShowsTheGuidePage) {
    const std::string title = LoadText(CHqFrameCommands::kHomePageTitle);
    ASSERT_FALSE(title.empty());
    for (bool minimised : {true, false}) {
        SCOPED_TRACE(minimised);
        frame_->ShowWindow(minimised ? SW_MINIMIZE : SW_SHOW);
        ASSERT_EQ(::IsIconic(frame_->m_hWnd) != FALSE, minimised);
        ClearJournal();
        frame_->pageInfoCalls = 0;
        EXPECT_FALSE(commands_->OnCommand(595));
        ASSERT_TRUE(commands_->OnFrameCommand(595));
        EXPECT_FALSE(::IsIconic(frame_->m_hWnd));
        EXPECT_EQ(::GetForegroundWindow(), frame_->m_hWnd);
        EXPECT_EQ(frame_->pageInfoCalls, 1);
        ASSERT_EQ(BusRecorder::Events().size(), 1u);
        const Fired& shown = BusRecorder::Events()[0];
        EXPECT_EQ(shown.event, 1);
        EXPECT_EQ(shown.sender, frame_->m_hWnd);
        EXPECT_EQ(shown.senderCode, 8);
        EXPECT_EQ(shown.dataSource, 9);
        EXPECT_EQ(shown.dataTarget, 117);
        EXPECT_EQ(shown.title, title);
    }
}

TEST_F(FrameCommandsTest, HistoryCommandsOpenAnEntryOrAskBeforeClearing) {
    CHqNavigationHistory& history = frame_->history;
    history.AddHistoryPage(41, nullptr, "Report", "Weekly", 3, 1);
    history.AddHistoryPage(42, nullptr, "Report", "Monthly", 3, 2);
    history.AddHistoryPage(43, nullptr, "Report", "Yearly", 3, 3);
    ASSERT_EQ(history.GetCurrentIndex(), 2);
    struct Case {
        WPARAM command;
        bool routed;
        int current;  // the history's current entry after it
    };
    const Case cases[] = {
        {632, true, 0},   // entry 0
        {633, true, 1},   // entry 1
        {641, true, 1},   // an entry the history does not hold: nothing opens
        {631, false, 1},  // below the history menu
        {643, false, 1},  // above it
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        EXPECT_EQ(commands_->OnCommand(c.command), c.routed);
        EXPECT_EQ(history.GetCurrentIndex(), c.current);
        EXPECT_EQ(history.GetLastIndex(), 2);
    }
    // 642 asks first; an answer other than yes keeps the history (here the headless box
    // answers OK).
    testing::internal::CaptureStderr();
    EXPECT_TRUE(commands_->OnCommand(642));
    const std::string asked = testing::internal::GetCapturedStderr();
    EXPECT_NE(asked.find(LoadText(32938)), std::string::npos) << asked;
    EXPECT_EQ(history.GetLastIndex(), 2);
}

TEST_F(FrameCommandsTest, ConfiguredEntriesStartTheirProgram) {
    const std::filesystem::path folder = dir_ / "entry folder";
    std::filesystem::create_directories(folder);
    void* key = reinterpret_cast<void*>(-1);
    ASSERT_EQ(OpenKey(server, "ZQ_INI", "", key, 8), 1);
    std::string top = "MainMenu";
    AppendSubKey(key, top);  // 16 when it is there already
    ASSERT_EQ(ReopenOrCreateSubKey(key, "MainMenu\\Marker", 8), 1);
    ASSERT_TRUE(PutKeyPropertyString("Label", "Marker", key));
    ASSERT_TRUE(PutKeyPropertyString("File", "/bin/sh", key));
    ASSERT_TRUE(PutKeyPropertyString("Path", folder.string(), key));
    ASSERT_TRUE(PutKeyPropertyString("Parameter", "-c \"echo ran > marker\"", key));
    CloseCTHandle(key);
    frame_->entries = {{10000, "MainMenu\\Marker"}};

    // An id that is no entry does nothing.
    EXPECT_FALSE(commands_->OnCommand(10001));
    EXPECT_FALSE(commands_->OnFrameCommand(10001));
    ExpectNoEffect();

    EXPECT_TRUE(commands_->OnCommand(10000));
    // The program runs on its own: wait for what it writes, within a bound.
    const std::filesystem::path marker = folder / "marker";
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    std::string written;
    while (std::chrono::steady_clock::now() < deadline) {
        std::ifstream in(marker);
        if (std::getline(in, written) && written == "ran") break;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_EQ(written, "ran");
}

TEST_F(FrameCommandsTest, QuietNoticeAndExitCommands) {
    // 505 and 543 are the frame's, and do nothing.
    for (UINT command : {505u, 543u}) {
        SCOPED_TRACE(command);
        ClearJournal();
        EXPECT_FALSE(commands_->OnCommand(command));
        EXPECT_TRUE(commands_->OnFrameCommand(command));
        ExpectNoEffect();
    }
    // 533: the notice of the device list.
    ClearJournal();
    EXPECT_TRUE(commands_->OnFrameCommand(533));
    ASSERT_EQ(boxes_.size(), 1u);
    EXPECT_EQ(boxes_[0].text, "This Function is in Device List!");
    EXPECT_EQ(boxes_[0].type, 0);
    // The exit asks the frame to close (its close handling decides the rest).
    ClearJournal();
    EXPECT_TRUE(commands_->OnFrameCommand(57665));
    EXPECT_EQ(frame_->closes, 1);
    EXPECT_TRUE(boxes_.empty());
    // Ids the frame does not know are left to others.
    for (UINT command : {500u, 9999u}) EXPECT_FALSE(commands_->OnFrameCommand(command));
}

}  // namespace
}  // namespace frame_commands_test
