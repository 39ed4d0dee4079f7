// The running console's main frame routes its commands: the home-page command shows the guide
// page over the remembered one, and menus learn which commands the frame has.
#include <gtest/gtest.h>

#include <string>

#include "console/frame/hq_center_view.h"
#include "main_frame_fixture.h"

namespace main_frame_test {
namespace {

class MainFrameCommandsTest : public MainFrameTest {
protected:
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

}  // namespace
}  // namespace main_frame_test
