// The kind chooser of a new action on the headless screen: a click on each link chooses its kind,
// the LED button the LED kind, closing chooses nothing; its picture in English and Chinese.
#include <gtest/gtest.h>

#include <string>

#include "alert_dialog_fixture.h"
#include "console/alerts/action_choose_dlg.h"

namespace action_choose_test {

using alerts::CActionChooseDlg;

class ActionChooseTest : public alerts_test::AlertDialogTest {
protected:
    // The headless screen is 480 by 360, which also sets the size of the pictures.
    ActionChooseTest() : AlertDialogTest(480, 360) {}
};

TEST_F(ActionChooseTest, EachLinkChoosesItsKindAndTheLedButtonTheLedKind) {
    // Kinds 0 to 4 each have a link with a text in kChoices; the last one, the LED kind, is
    // reached through its button.
    for (int kind = 0; kind <= 5; ++kind) {
        SCOPED_TRACE(kind);
        CActionChooseDlg dialog;
        // Filled while the dialog is open, because the link's window is gone once Run returns.
        std::string linkText;
        const INT_PTR result = Run(dialog, {[&](CActionChooseDlg& d) {
                                       CWnd* target =
                                           kind == CActionChooseDlg::kLedKind
                                               ? d.GetDlgItem(CActionChooseDlg::kLedCommand)
                                               : d.LinkOf(kind);
                                       // Inside the lambda a failed ASSERT leaves the lambda
                                       // alone; the checks after Run still execute.
                                       ASSERT_NE(target, nullptr);
                                       if (kind != CActionChooseDlg::kLedKind)
                                           linkText = d.LinkOf(kind)->GetText();
                                       CRect r;
                                       target->GetWindowRect(&r);
                                       // Clicks 8 pixels in from the left edge at half height,
                                       // which meets the link's text even where its control is
                                       // wider than the words.
                                       display_->Click(r.left + 8, r.CenterPoint().y);
                                   }});
        EXPECT_EQ(result, IDOK);
        EXPECT_EQ(dialog.m_nKind, kind);
        EXPECT_TRUE(dialog.m_bChosen);
        if (kind < 5) {
            EXPECT_EQ(linkText, host_.LoadText(CActionChooseDlg::kChoices[kind].text));
        }
    }
}

TEST_F(ActionChooseTest, ClosingChoosesNothing) {
    // Two ways to close: the window's close message and a real Escape key press through the
    // display.
    for (auto close : {std::function<void(CActionChooseDlg&)>(
                           [](CActionChooseDlg& d) { d.SendMessage(WM_CLOSE); }),
                       std::function<void(CActionChooseDlg&)>(
                           [this](CActionChooseDlg&) { display_->PressKey(VK_ESCAPE); })}) {
        CActionChooseDlg dialog;
        EXPECT_EQ(Run(dialog, {close}), IDCANCEL);
        // -1 stands for no kind; 0 would not do, as it is the first link's kind.
        EXPECT_EQ(dialog.m_nKind, -1);
        EXPECT_FALSE(dialog.m_bChosen);
    }
}

TEST_F(ActionChooseTest, PictureInEnglishAndChinese) {
    // 1033 and 2052 are the Windows locale ids of English (United States) and Chinese (China).
    for (const auto& [locale, shot] :
         {std::pair{1033, "action-choose-en"}, std::pair{2052, "action-choose-zh"}}) {
        UseLanguage(locale);
        CActionChooseDlg dialog;
        std::string first;
        // The name is copied into the capture under its own name, because a structured binding
        // cannot portably be captured by reference.
        Run(dialog, {[&, shot = std::string(shot)](CActionChooseDlg& d) {
                Shot(shot);
                first = d.LinkOf(0)->GetText();
                // Ends the modal dialog from inside the script once the picture and the text are
                // taken.
                d.EndDialog(IDCANCEL);
            }});
        EXPECT_EQ(first, host_.LoadText(CActionChooseDlg::kChoices[0].text));
        EXPECT_FALSE(first.empty());
    }
    // The loop ends in Chinese, so the language is put back to English.
    UseLanguage(1033);
}

}  // namespace action_choose_test
