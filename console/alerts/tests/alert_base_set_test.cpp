// The base page of the alert definition sheet on the headless screen: the rule's values shown
// and read back after typed keys, the toggle flipping the switched-off flag, Enter making a new
// line only in the remark, and its picture in English and Chinese.
#include <gtest/gtest.h>

#include <string>

#include "alert_dialog_fixture.h"
#include "console/alerts/alert_base_set.h"

namespace alert_base_set_test {

using alerts::CAlertBaseSet;

class AlertBaseSetTest : public alerts_test::AlertDialogTest {
protected:
    AlertBaseSetTest() : AlertDialogTest(640, 420) {}
    void SetUp() override {
        AlertDialogTest::SetUp();
        ASSERT_TRUE(holder_.CreateEx(0, AfxDefaultWndClass(), "holder", WS_POPUP | WS_VISIBLE, 10,
                                     10, 600, 380, nullptr, nullptr));
    }
    void TearDown() override {
        holder_.DestroyWindow();
        AlertDialogTest::TearDown();
    }
    void ClickItem(CWnd& page, int id, bool middle = false) {
        CRect r;
        page.GetDlgItem(id)->GetWindowRect(&r);
        display_->Click(middle ? r.CenterPoint().x : r.left + 6, r.CenterPoint().y);
        display_->PumpUntilIdle();
    }
    int Checked(CWnd& page, int id) {
        return static_cast<int>(::SendMessage(::GetDlgItem(page.m_hWnd, id), BM_GETCHECK, 0, 0));
    }
    CWnd holder_;
};

TEST_F(AlertBaseSetTest, ShowsTheRuleAndReadsTypedValuesBack) {
    CAlertBaseSet page;
    page.m_strName = "Disk full";
    page.m_strRemark = "night shift";
    page.m_nDisabled = 1;
    ASSERT_TRUE(page.Create(CAlertBaseSet::kTemplate, &holder_));
    page.ShowWindow(SW_SHOW);
    display_->PumpUntilIdle();
    EXPECT_EQ(Checked(page, CAlertBaseSet::kDisabledToggle), BST_CHECKED);
    ClickItem(page, CAlertBaseSet::kDisabledToggle);
    EXPECT_EQ(page.m_nDisabled, 0);
    EXPECT_EQ(Checked(page, CAlertBaseSet::kDisabledToggle), 0);
    ClickItem(page, CAlertBaseSet::kDisabledToggle);
    EXPECT_EQ(page.m_nDisabled, 1);

    // Typed into the name: Enter there is the dialog's, not a new line.
    ClickItem(page, CAlertBaseSet::kNameEdit, true);
    ::SendMessage(::GetDlgItem(page.m_hWnd, CAlertBaseSet::kNameEdit), EM_SETSEL, 0, -1);
    display_->TypeText("Disk almost full");
    display_->PressKey(VK_RETURN);
    // In the remark Enter starts a new line.
    ClickItem(page, CAlertBaseSet::kRemarkEdit, true);
    ::SendMessage(::GetDlgItem(page.m_hWnd, CAlertBaseSet::kRemarkEdit), EM_SETSEL, 0, -1);
    display_->TypeText("first");
    display_->PressKey(VK_RETURN);
    display_->TypeText("second");
    display_->PumpUntilIdle();
    page.TakeControls();
    EXPECT_EQ(page.m_strName, "Disk almost full");
    EXPECT_NE(page.m_strRemark.find("first"), std::string::npos);
    EXPECT_NE(page.m_strRemark.find('\n'), std::string::npos) << page.m_strRemark;
    EXPECT_NE(page.m_strRemark.find("second"), std::string::npos);
    EXPECT_TRUE(::IsWindow(page.m_hWnd));
    page.DestroyWindow();
}

TEST_F(AlertBaseSetTest, PictureInEnglishAndChinese) {
    for (const auto& [locale, shot] :
         {std::pair{1033, "alert-base-en"}, std::pair{2052, "alert-base-zh"}}) {
        UseLanguage(locale);
        CAlertBaseSet page;
        page.m_strName = "Disk full";
        page.m_strRemark = "Mail the operators\r\nand text the on-call phone";
        ASSERT_TRUE(page.Create(CAlertBaseSet::kTemplate, &holder_));
        page.MoveWindow(0, 0, 600, 380);
        page.ShowWindow(SW_SHOW);
        Shot(shot);
        CString name;
        page.GetDlgItemText(CAlertBaseSet::kNameEdit, name);
        EXPECT_STREQ(name.GetString(), "Disk full");
        page.DestroyWindow();
    }
    UseLanguage(1033);
}

}  // namespace alert_base_set_test
