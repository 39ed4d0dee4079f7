// The running console's main frame routes its commands: the home-page command shows the guide
// page over the remembered one, menus learn which commands the frame has, and the server-tables
// command asks its question on the console's notice box in the console's language (screenshots
// main_frame_create_tables_{en,zh}.png).
#include <gtest/gtest.h>

#include <string>

#include "console/core/notice_box.h"
#include "console/core/resource_ini.h"
#include "console/frame/hq_center_view.h"
#include "main_frame_fixture.h"
#include "platform/dialog_codes.h"

namespace main_frame_test {
namespace {

class MainFrameCommandsTest : public MainFrameTest {
protected:
    // Starts the console in `language` (1 English, 2 Chinese) and gives its frame the
    // server-tables command; the question box is kept as a screenshot and answered "no".
    void AskForServerTables(int language, const std::string& shot) {
        WriteIni("[Client]\nlanguage=" + std::to_string(language) +
                 "\nwritelog=1\n[Page]\npageInfo=M:0;L:0\nDisHomePage=0\n");
        ScriptedMainFrame* frame = StartScripted();
        ASSERT_NE(frame, nullptr) << stderr_;
        SetNoticeBoxMode(NoticeBoxMode::kShow);
        ASSERT_TRUE(LoadNoticeBox());
        std::string asked;
        frame->boxSteps = {[&](HWND box) {
            char text[512] = {};
            ::GetWindowText(::GetDlgItem(box, 0xFFFF), text, sizeof text);
            asked = text;
            Screenshot(shot);
            RECT r;
            ::GetWindowRect(::GetDlgItem(box, IDCANCEL), &r);
            display_->Click((r.left + r.right) / 2, (r.top + r.bottom) / 2);
        }};
        frame->SendMessage(WM_COMMAND, 531, 0);
        display_->PumpUntilIdle();
        EXPECT_EQ(frame->nextBox, 1u) << "one box: the question, and nothing after a no";
        EXPECT_FALSE(asked.empty());
        EXPECT_EQ(asked, LoadText(33972));
        EXPECT_TRUE(FrameAlive());
    }

    ToolWindowStandIns standIns_;
};

TEST_F(MainFrameCommandsTest, TheFrameRoutesItsCommands) {
    WriteIni("[Client]\nlanguage=1\nwritelog=1\n[Page]\npageInfo=M:0;L:0\nDisHomePage=0\n");
    ASSERT_NE(Start(), nullptr) << stderr_;
    CHqCenterView* centre = frame_->GetCenterView();
    ASSERT_NE(centre, nullptr);
    ASSERT_NE(centre->GetCurrentCode(), 117);

    ::SendMessage(frameWnd_, WM_COMMAND, 595, 0);
    display_->PumpUntilIdle();
    EXPECT_EQ(centre->GetCurrentCode(), 117);

    // What a menu asks before it enables an item: the frame's own commands have a handler.
    AFX_CMDHANDLERINFO info{};
    for (UINT command : {503u, 529u, 531u, 541u, 595u, 57664u, 57665u})
        EXPECT_TRUE(frame_->OnCmdMsg(command, CN_COMMAND, nullptr, &info)) << command;
    EXPECT_FALSE(frame_->OnCmdMsg(9999, CN_COMMAND, nullptr, &info));
    EXPECT_TRUE(FrameAlive());

    EXPECT_TRUE(FrameAlive());
}

TEST_F(MainFrameCommandsTest, TheExitCommandClosesThroughTheExitQuestion) {
    ScriptedMainFrame* frame = StartScripted();
    ASSERT_NE(frame, nullptr) << stderr_;
    // The question's second button keeps the console.
    frame->steps = {Click(IDCANCEL)};
    frame->SendMessage(WM_COMMAND, 57665, 0);
    display_->PumpUntilIdle();
    EXPECT_EQ(frame->report->dialogs, 1);
    EXPECT_EQ(frame->next, 1u);
    EXPECT_TRUE(FrameAlive());
}

TEST_F(MainFrameCommandsTest, TheServerTablesQuestionInEnglish) {
    AskForServerTables(1, "main_frame_create_tables_en");
}

TEST_F(MainFrameCommandsTest, TheServerTablesQuestionInChinese) {
    AskForServerTables(2, "main_frame_create_tables_zh");
}

}  // namespace
}  // namespace main_frame_test
