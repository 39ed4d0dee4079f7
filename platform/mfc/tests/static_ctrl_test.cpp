// CStatic over a live control on the headless display.
#include "platform/static_ctrl.h"

#include <gtest/gtest.h>

#include "control_classes_fixture.h"

namespace {

class StaticCtrlTest : public ControlClassesTest {};

// ---- Static
// ---------------------------------------------------------------------------------------

class TallyStatic : public CStatic {
public:
    std::vector<DRAWITEMSTRUCT> draws;
    void DrawItem(LPDRAWITEMSTRUCT dis) override { draws.push_back(*dis); }
};

TEST_F(StaticCtrlTest, StaticImagesAndOwnerDraw) {
    CStatic picture;
    ASSERT_TRUE(picture.Create("", WS_VISIBLE | SS_BITMAP, Box(5, 5, 40, 40), &host_, kFirstId));
    CBitmap first, second;
    ASSERT_TRUE(first.CreateBitmap(8, 8, 1, 32, nullptr));
    ASSERT_TRUE(second.CreateBitmap(8, 8, 1, 32, nullptr));
    auto hFirst = static_cast<HBITMAP>(first.GetSafeHandle());
    auto hSecond = static_cast<HBITMAP>(second.GetSafeHandle());
    EXPECT_EQ(picture.GetBitmap(), nullptr);
    EXPECT_EQ(picture.SetBitmap(hFirst), nullptr);
    EXPECT_EQ(picture.GetBitmap(), hFirst);
    EXPECT_EQ(picture.SetBitmap(hSecond), hFirst);
    EXPECT_EQ(picture.GetBitmap(), hSecond);
    picture.DestroyWindow();

    TallyStatic drawn;
    ASSERT_TRUE(
        drawn.Create("text", WS_VISIBLE | SS_OWNERDRAW, Box(60, 5, 50, 20), &host_, kFirstId + 1));
    drawn.Invalidate();
    drawn.UpdateWindow();
    Pump();
    ASSERT_FALSE(drawn.draws.empty());
    EXPECT_EQ(drawn.draws.back().CtlType, ODT_STATIC);
    EXPECT_EQ(drawn.draws.back().hwndItem, drawn.m_hWnd);
    EXPECT_EQ(CRect(drawn.draws.back().rcItem), CRect(0, 0, 50, 20));
    EXPECT_EQ(host_.parent_draws, 0);
}

}  // namespace
