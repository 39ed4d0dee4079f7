// The centred thumbnail list on a headless screen: columns and their centring by client width
// (one column for a narrow list), the image and caption areas scaled with the item height, the
// picture of a scrolled list holding every row, the two page messages, and screenshots with
// English and Chinese captions.
#include "console/controls/img_list_ex.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "controls_fixture.h"
#include "platform/image.h"

namespace img_list_ex_test {

class ImgListExTest : public controls_test::ControlsTest {
protected:
    void SetUp() override {
        ControlsTest::SetUp();
        ASSERT_TRUE(CDSImgListCtrl::RegisterDSImgListCtrlClass());
    }
    void TearDown() override {
        if (list_ && list_->m_hWnd) list_->DestroyWindow();
        list_.reset();
        ControlsTest::TearDown();
    }
    CImgListEx& Make(int count, int width, int height, const char* prefix = "Device ") {
        list_ = std::make_unique<CImgListEx>();
        EXPECT_TRUE(list_->CreateControl("ClassDSImgListCtrl", "", WS_CHILD | WS_VISIBLE,
                                         CRect(10, 10, 10 + width, 10 + height), &parent, 50));
        list_->m_bRedrawOnAdd = 0;
        for (int i = 0; i < count; ++i)
            list_->AddItem(i, (prefix + std::to_string(i + 1)).c_str(), "", "ICON_LOG", nullptr);
        list_->m_bRedrawOnAdd = 1;
        list_->Relayout();
        display->PumpUntilIdle();
        return *list_;
    }
    RECT Rect(int n) {
        RECT r{};
        EXPECT_TRUE(list_->GetItemRect(n, r));
        return r;
    }
    std::unique_ptr<CImgListEx> list_;
};

TEST_F(ImgListExTest, ColumnsAreCentredInTheClient) {
    const struct {
        int width;
        int columns, remainder, firstLeft;
    } cases[] = {
        {400, 4, 74, 42},  // U = 390: 4 columns of 79, 74 left over
        {316, 3, 69, 39},  // U = 306
        {60, 1, 0, 5},     // narrower than an item: one column at the left
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.width);
        Make(3, c.width, 300);
        EXPECT_EQ(list_->GetColumnCount(), c.columns);
        EXPECT_EQ(list_->GetRemainder(), c.remainder);
        EXPECT_EQ(Rect(0).left, c.firstLeft);
        EXPECT_EQ(Rect(0).top, 5);
        list_->DestroyWindow();
    }
    Make(9, 400, 300);
    EXPECT_EQ(Rect(5).left, 42 + 79);
    EXPECT_EQ(Rect(5).top, 5 + 92);
    RECT r;
    EXPECT_FALSE(list_->GetItemRect(9, r));
}

TEST_F(ImgListExTest, ImageAreaEndsTwoFifthsOfTheItemAboveItsBottom) {
    Make(2, 400, 300);
    list_->SetItemSize(74, 100);
    const RECT item = Rect(0);
    const RECT area = list_->ImageArea(item, 2 * 100 / 5);
    EXPECT_EQ(item.bottom - area.bottom, 40);
    EXPECT_EQ(area.left, item.left + 2);
    EXPECT_EQ(area.top, item.top + 2);
}

TEST_F(ImgListExTest, PictureOfAScrolledListHoldsEveryRow) {
    Make(20, 400, 200);  // 5 rows of 92: 460 high
    ASSERT_TRUE(list_->VertBar().IsWindowVisible());
    list_->GetItem(0)->bSelected = 1;
    list_->SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-1200)), 0);
    ASSERT_LT(list_->GetOffset(), 0);
    CImage picture;
    ASSERT_TRUE(list_->DrawList(picture));
    EXPECT_EQ(picture.GetHeight(), 5 * 92);
    // The first item (above the view now) is in the picture with its selected look.
    const RECT first = Rect(0);
    const int top = first.top - list_->GetOffset();
    EXPECT_EQ(picture.GetPixel(first.left + 3, top + 3), RGB(0xCB, 0xDF, 0xFF));
    // So is the last row.
    const RECT last = Rect(19);
    EXPECT_EQ(last.bottom - list_->GetOffset(), 5 * 92);
}

TEST_F(ImgListExTest, PageMessagesAreAccepted) {
    Make(4, 400, 300);
    EXPECT_EQ(list_->SendMessage(CImgListEx::kMsgShowPage, 3, 0), 0);
    EXPECT_EQ(list_->GetCurrentPage(), 3);
    EXPECT_EQ(list_->SendMessage(CImgListEx::kMsgFirstPage, 0, 0), 0);
    EXPECT_EQ(list_->GetCurrentPage(), 1);
    EXPECT_FALSE(list_->IsPaged());
}

TEST_F(ImgListExTest, ScreenshotsInEnglishAndChinese) {
    Make(10, 500, 260, "Device ");
    list_->SelectItem(2);
    RECT r = Rect(4);
    MoveTo(list_->m_hWnd, (r.left + r.right) / 2, (r.top + r.bottom) / 2);
    Shot("img_list_ex_en");
    list_->DestroyWindow();
    UseLanguage(2052);
    Make(10, 500, 260, "设备 ");
    Shot("img_list_ex_zh");
}

}  // namespace img_list_ex_test
