// The group chooser page on the headless screen: the collection's groups under the root, a
// single choice made by clicks on the check boxes, nothing but the root without a collection,
// and its picture in English and Chinese.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "alert_dialog_fixture.h"
#include "console/alerts/alert_collection.h"
#include "console/alerts/hq_alert_g_choose_dlg.h"

namespace alert_group_choose_test {

using alerts::HqAlertGChooseDlg;

// The page is a child dialog, so the fixture supplies a popup to hold it and a collection of two
// groups. A page is a local of its test, which destroys its window before TearDown destroys the
// holder.
class AlertGroupChooseTest : public alerts_test::AlertDialogTest {
protected:
    AlertGroupChooseTest() : AlertDialogTest(640, 420) {}
    void SetUp() override {
        AlertDialogTest::SetUp();
        ASSERT_TRUE(holder_.CreateEx(0, AfxDefaultWndClass(), "holder", WS_POPUP | WS_VISIBLE, 10,
                                     10, 600, 380, nullptr, nullptr));
        // The ids 3 and 5 are what the tests pass to FindGroup to get these same objects back.
        collection_.AddGroup(std::make_unique<alerts::CAlertGroup>("Servers", 3));
        collection_.AddGroup(std::make_unique<alerts::CAlertGroup>("Network", 5));
    }
    void TearDown() override {
        holder_.DestroyWindow();
        AlertDialogTest::TearDown();
    }
    // Clicks the check box of the item (the box stands at the left of the item's row).
    void ClickCheck(HqAlertGChooseDlg& page, CDSTreeCtrl::Node* item) {
        RECT r;
        ASSERT_TRUE(page.Tree().LookupItemRect(item, &r));
        for (int x = r.left; x < r.right; ++x) {
            int part = -1;
            // The hit test takes the tree's scroll origin along with the point.
            const POINT origin = page.Tree().GetOrigin();
            if (page.Tree().HitTest(origin.x, origin.y, &part, x, (r.top + r.bottom) / 2) == item &&
                part == 2) {
                // The hit test works in the tree's client coordinates, while the display's click
                // takes screen coordinates.
                POINT p{x, (r.top + r.bottom) / 2};
                ::ClientToScreen(page.Tree().m_hWnd, &p);
                display_->Click(p.x, p.y);
                // The click is handled before the helper returns, so the caller can check m_pGroup
                // at once.
                display_->PumpUntilIdle();
                return;
            }
        }
        ADD_FAILURE() << "no check box found";
    }
    // Collects the texts of an item and the siblings after it, in tree order; a null first item
    // gives an empty vector.
    static std::vector<std::string> Names(CDSTreeCtrl::Node* first) {
        std::vector<std::string> out;
        for (CDSTreeCtrl::Node* item = first; item != nullptr; item = item->pNext)
            out.push_back(item->szText);
        return out;
    }
    CWnd holder_;
    alerts::CAlertCollection collection_;
};

TEST_F(AlertGroupChooseTest, TheLastGroupCheckedIsTheOneChosen) {
    HqAlertGChooseDlg page(&collection_);
    ASSERT_TRUE(page.Create(HqAlertGChooseDlg::kTemplate, &holder_));
    // The clicks go through the screen, so the page has to be visible and its pending work done
    // before an item's rectangle is looked up.
    page.ShowWindow(SW_SHOW);
    display_->PumpUntilIdle();
    CDSTreeCtrl::Node* root = page.Tree().GetRootItem();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(std::string(root->szText), host_.LoadText(HqAlertGChooseDlg::kTextRoot));
    EXPECT_EQ(Names(root->pChild), (std::vector<std::string>{"Servers", "Network"}));
    CDSTreeCtrl::Node* servers = root->pChild;
    CDSTreeCtrl::Node* network = servers->pNext;
    ClickCheck(page, servers);
    // The page hands out the collection's own group, not a copy, so the pointers can be compared.
    EXPECT_EQ(page.m_pGroup, collection_.FindGroup(3));
    // The first box is not unchecked by hand: checking the second one must both replace m_pGroup
    // and clear the first mark.
    ClickCheck(page, network);
    EXPECT_EQ(page.m_pGroup, collection_.FindGroup(5));
    EXPECT_EQ(servers->dwState & DSTIS_CHECKED, 0u) << "the first choice is cleared";
    EXPECT_NE(network->dwState & DSTIS_CHECKED, 0u);
    page.DestroyWindow();
}

TEST_F(AlertGroupChooseTest, WithoutACollectionOnlyTheRootIsListed) {
    // A null collection is a valid input: the page is still created, its root stays without
    // children and collapsed, and no group is chosen.
    HqAlertGChooseDlg page(nullptr);
    ASSERT_TRUE(page.Create(HqAlertGChooseDlg::kTemplate, &holder_));
    CDSTreeCtrl::Node* root = page.Tree().GetRootItem();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->pChild, nullptr);
    EXPECT_EQ(root->pNext, nullptr);
    EXPECT_EQ(root->dwState & DSTIS_EXPANDED, 0u);
    EXPECT_EQ(page.m_pGroup, nullptr);
    page.DestroyWindow();
}

TEST_F(AlertGroupChooseTest, PictureInEnglishAndChinese) {
    for (const auto& [locale, shot] :
         {std::pair{1033, "alert-group-choose-en"}, std::pair{2052, "alert-group-choose-zh"}}) {
        UseLanguage(locale);
        // The page is made after the language switch, and a new one for each picture, so its texts
        // come from the language just set.
        HqAlertGChooseDlg page(&collection_);
        ASSERT_TRUE(page.Create(HqAlertGChooseDlg::kTemplate, &holder_));
        // The page is stretched to the holder's 600 by 380, which gives both pictures the same
        // size whatever the template's own size is.
        page.MoveWindow(0, 0, 600, 380);
        page.ShowWindow(SW_SHOW);
        Shot(shot);
        EXPECT_FALSE(std::string(page.Tree().GetRootItem()->szText).empty());
        page.DestroyWindow();
    }
    // The loop ends in Chinese, so English is set again before the test ends.
    UseLanguage(1033);
}

}  // namespace alert_group_choose_test
