// The icon control ("TSControl") on a headless screen with real mouse input: hit tests with the
// scroll offsets, Ctrl-click toggling one tile, a press on one of several selected tiles dragging
// the group (drawn on top), the owner's notifications, an empty rectangle drawn at 130 x 160, the
// scroll bars shown only as needed with offsets clamped, a window made by class name alone, and
// a picture (<build>/artefacts/console/administration/ts_display_ctrl.png).
#include <gtest/gtest.h>

#include <vector>

#include "console/administration/hq_ts_display_ctrl.h"
#include "testing/skin/skin_dialog_fixture.h"

namespace hq_ts_display_ctrl_test {

class OwnerRecorder : public CWnd {
public:
    std::vector<std::pair<UINT, int>> got;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == WM_NOTIFY) {
            const auto* note = reinterpret_cast<const NMTSDISPLAY*>(lParam);
            got.emplace_back(note->hdr.code, note->item);
            return 0;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

class TSDisplayCtrlTest : public SkinDialogFixture<::testing::Test> {
protected:
    TSDisplayCtrlTest() : SkinDialogFixture(500, 400, "artefacts/console/administration") {}
    void SetUp() override {
        SkinDialogFixture::SetUp();
        ASSERT_TRUE(owner_.CreateEx(0, nullptr, "", WS_POPUP | WS_VISIBLE, 0, 0, 500, 400, nullptr,
                                    nullptr));
        ASSERT_TRUE(control_.Create(WS_CHILD | WS_VISIBLE, RECT{0, 0, 400, 300}, &owner_, 55));
        for (int i = 0; i < 3; ++i)
            control_.AddItem(RECT{10 + i * 140, 10, 140 + i * 140, 170},
                             "TS" + std::to_string(i + 1), "ICON_ADD", &data_[i]);
        display_->PumpUntilIdle();
    }
    void TearDown() override {
        control_.DestroyWindow();
        owner_.DestroyWindow();
        SkinDialogFixture::TearDown();
    }
    std::vector<bool> Selected() {
        std::vector<bool> out;
        for (const auto& item : control_.Items()) out.push_back(item->selected);
        return out;
    }
    void ClickAt(int x, int y, bool ctrl = false) {
        if (ctrl) display_->KeyDown(VK_CONTROL);
        display_->Click(x, y);
        if (ctrl) display_->KeyUp(VK_CONTROL);
        display_->PumpUntilIdle();
    }

    int data_[3] = {};
    OwnerRecorder owner_;
    HqTSDisplayCtrl control_;
};

TEST_F(TSDisplayCtrlTest, ClicksSelectCtrlTogglesAndTheOwnerHears) {
    ClickAt(50, 50);
    EXPECT_EQ(Selected(), (std::vector<bool>{true, false, false}));
    ClickAt(200, 50, true);
    EXPECT_EQ(Selected(), (std::vector<bool>{true, true, false}));
    ClickAt(230, 120,
            true);  // a selected tile Ctrl-clicked (away from the last click): only it goes
    EXPECT_EQ(Selected(), (std::vector<bool>{true, false, false}));
    ClickAt(5, 250);  // nowhere: everything deselected
    EXPECT_EQ(Selected(), (std::vector<bool>{false, false, false}));
    EXPECT_EQ(owner_.got, (std::vector<std::pair<UINT, int>>{{HqTSDisplayCtrl::kClickCode, 0},
                                                             {HqTSDisplayCtrl::kClickCode, 1},
                                                             {HqTSDisplayCtrl::kClickCode, 1},
                                                             {HqTSDisplayCtrl::kClickCode, 1}}));
    owner_.got.clear();
    display_->Click(340, 60, 1);  // right button over the third tile
    display_->PumpUntilIdle();
    EXPECT_EQ(owner_.got,
              (std::vector<std::pair<UINT, int>>{{HqTSDisplayCtrl::kRightClickCode, 2}}));
    EXPECT_EQ(control_.CurrentItem(), 2);
}

TEST_F(TSDisplayCtrlTest, DraggingASelectedTileMovesTheGroup) {
    ClickAt(50, 50);
    ClickAt(200, 50, true);
    display_->MoveMouse(60, 60);
    display_->Press();
    display_->MoveMouse(70, 90);
    display_->MoveMouse(80, 100);
    display_->PumpUntilIdle();
    EXPECT_EQ(control_.DragStateNow(), HqTSDisplayCtrl::kMoving);
    EXPECT_TRUE(control_.Items()[0]->moving);
    display_->Release();
    display_->PumpUntilIdle();
    const RECT first = control_.Items()[0]->rect;
    const RECT second = control_.Items()[1]->rect;
    const RECT third = control_.Items()[2]->rect;
    EXPECT_EQ(first.left, 30);
    EXPECT_EQ(first.top, 50);
    EXPECT_EQ(second.left, 170);
    EXPECT_EQ(third.left, 290);  // not selected: stays
    EXPECT_FALSE(control_.Items()[0]->moving);
    EXPECT_EQ(Selected(), (std::vector<bool>{true, true, false}));
}

TEST_F(TSDisplayCtrlTest, BarsShowAsNeededAndOffsetsStayInRange) {
    // Three tiles reach x 420 in a 400-pixel control: a horizontal bar only.
    EXPECT_TRUE(control_.HorzBar().IsWindowVisible());
    EXPECT_FALSE(control_.VertBar().IsWindowVisible());
    control_.ScrollBy(false, SB_LINEDOWN, 0);
    EXPECT_EQ(control_.Offset().x, 400 - 420);  // clamped at the content's end
    control_.ScrollBy(false, SB_LINEUP, 0);
    EXPECT_EQ(control_.Offset().x, 0);
    // The hit test takes the offset into account.
    control_.ScrollBy(false, SB_THUMBPOSITION, 20);
    EXPECT_EQ(control_.HitTest(POINT{395, 50}), 2);
    EXPECT_EQ(control_.HitTest(POINT{5, 250}), -1);
    // An item with an empty rectangle counts as 130 x 160 at the origin; a tall one needs both.
    control_.AddItem(RECT{0, 0, 0, 0}, "Empty", "", nullptr);
    control_.AddItem(RECT{10, 200, 140, 400}, "Tall", "", nullptr);
    EXPECT_TRUE(control_.VertBar().IsWindowVisible());
    EXPECT_TRUE(control_.HorzBar().IsWindowVisible());
    control_.ScrollBy(true, SB_PAGEDOWN, 0);
    EXPECT_EQ(control_.Offset().y, (300 - HqTSDisplayCtrl::kBar) - 400);
}

TEST_F(TSDisplayCtrlTest, AWindowOfTheClassGetsItsOwnControl) {
    ASSERT_TRUE(HqTSDisplayCtrl::RegisterTSControlClass());
    HWND made = ::CreateWindowEx(0, HqTSDisplayCtrl::kClassName, "", WS_CHILD | WS_VISIBLE, 0, 0,
                                 200, 200, owner_.m_hWnd, nullptr, nullptr, nullptr);
    ASSERT_NE(made, nullptr);
    EXPECT_NE(dynamic_cast<HqTSDisplayCtrl*>(CWnd::FromHandlePermanent(made)), nullptr);
    ::DestroyWindow(made);
    EXPECT_EQ(CWnd::FromHandlePermanent(made), nullptr);
}

TEST_F(TSDisplayCtrlTest, PictureOfTheTiles) {
    ClickAt(200, 50);
    Shot("ts_display_ctrl");
}

}  // namespace hq_ts_display_ctrl_test
