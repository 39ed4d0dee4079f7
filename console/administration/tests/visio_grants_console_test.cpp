// The Visio drawings of the views pane as the login's grants allow them, inside the console's
// main window: logged in to the stand-ins (in process) over the sample set on a 1280 x 800
// desktop, the views pane chosen by its main-menu strip item and its Visio tab clicked. The
// sample's operators' group is granted "net.zip" ("Network floor") only; "plant.b.zip" ("plant"),
// "core", "a" and "b" are nobody's but the administrators'. Pictures under
// <build>/artefacts/console-frame/visio_grants_<account>_<en|zh>.png.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "console/core/hq_base_app.h"
#include "console/core/user.h"
#include "console/core/view_event_bus.h"
#include "console/frame/hq_left_view.h"
#include "console/frame/hq_main_menu_view.h"
#include "console/frame/left_pane_table.h"
#include "console/maps/register.h"
#include "console/navigation/hq_view_tree_view.h"
#include "console/navigation/register.h"
#include "console/pages/register.h"
#include "frame_picture.h"
#include "main_frame_fixture.h"
#include "platform/display.h"

namespace visio_grants_console_test {

constexpr int kVisioTab = 4;
constexpr int kVisioTree = 2;  // the plain tree of the Visio tab

struct Account {
    const char* login;
    const char* password;
    int language;  // config.ini's language id: 1 English, 0 Chinese
    std::vector<std::string> drawings;
};

void PrintTo(const Account& account, std::ostream* out) {
    *out << account.login << (account.language == 1 ? " in English" : " in Chinese");
}

template <class T>
T* ViewOf(int code) {
    return dynamic_cast<T*>(CWnd::FromHandlePermanent(GetViewWindow(code)));
}

// The captions of the tree's items below its root, in order.
std::vector<std::string> ChildCaptions(CDSTreeCtrl& tree) {
    std::vector<std::string> out;
    CDSTreeCtrl::Node* root = tree.GetRootItem();
    for (CDSTreeCtrl::Node* child = root != nullptr ? root->pChild : nullptr; child != nullptr;
         child = child->pNext)
        out.push_back(child->szText);
    return out;
}

class VisioGrantsConsoleTest : public main_frame_test::MainFrameTest,
                               public ::testing::WithParamInterface<Account> {
protected:
    void SetUp() override {
        MainFrameTest::SetUp();
        loginUser_ = GetParam().login;
        loginPassword_ = GetParam().password;
        InstallDocumentLoad();
        RegisterNavigation();
        RegisterPages();
        RegisterMaps();
    }
    void TearDown() override {
        MainFrameTest::TearDown();
        for (int code : {kViewCodeMonitorTree, kViewCodeViewTree, kViewCodeEventTree,
                         kViewCodeReportTree, kViewCodeSetTree, kViewCodeUserViews})
            RegisterLeftPane(code, nullptr);
    }
    // The strip's views item clicked; the views pane it shows.
    CHqViewTreeView* ChooseViewsPane() {
        auto* strip = ViewOf<CHqMainMenuView>(kViewCodeMainMenu);
        if (strip == nullptr) return nullptr;
        for (int index = 0; index < strip->GetItemCount(); ++index) {
            if (strip->GetItem(index).nTarget != kViewCodeViewTree) continue;
            CRect item = strip->GetItem(index).rect;
            strip->ClientToScreen(&item);
            Click(item.CenterPoint());
            auto* left = ViewOf<CHqLeftView>(kViewCodeLeftView);
            if (!Settle([&] {
                    return left != nullptr && left->GetCurrentPaneCode() == kViewCodeViewTree;
                }))
                return nullptr;
            return ViewOf<CHqViewTreeView>(kViewCodeViewTree);
        }
        return nullptr;
    }
};

TEST_P(VisioGrantsConsoleTest, TheVisioTabListsTheDrawingsTheLoginGrants) {
    const Account& account = GetParam();
    StartLoggedIn(account.language);
    if (HasFatalFailure()) return;
    CHqBaseApp* app = CHqBaseApp::PeekInstance();
    ASSERT_NE(app, nullptr);
    ASSERT_NE(app->GetCurrentUser(), nullptr);
    EXPECT_EQ(app->GetCurrentUser()->IsAdministrator(), std::string(account.login) == "admin");

    CHqViewTreeView* views = ChooseViewsPane();
    ASSERT_NE(views, nullptr);
    CRect tab;
    views->GetTabRect(kVisioTab, &tab);
    views->ClientToScreen(&tab);
    Click(tab.CenterPoint());
    ASSERT_TRUE(Settle([&] { return views->GetCurrentTab() == kVisioTab; }));
    CDSTreeCtrl& drawings = views->PlainTree(kVisioTree);
    ASSERT_TRUE(Settle([&] { return drawings.GetRootItem() != nullptr; }));
    EXPECT_EQ(ChildCaptions(drawings), account.drawings);

    display_->PumpUntilIdle();
    EXPECT_TRUE(frame_shots::Keep(
        frame_shots::Compose(*display_),
        std::string("visio_grants_") + account.login + (account.language == 1 ? "_en" : "_zh")));
}

INSTANTIATE_TEST_SUITE_P(
    Accounts, VisioGrantsConsoleTest,
    ::testing::Values(Account{"oper", "oper7", 1, {"Network floor"}},
                      Account{"oper", "oper7", 0, {"Network floor"}},
                      Account{"admin", "admin", 1, {"a", "b", "core", "Network floor", "plant"}}),
    [](const ::testing::TestParamInfo<Account>& info) {
        return std::string(info.param.login) + (info.param.language == 1 ? "_en" : "_zh");
    });

}  // namespace visio_grants_console_test
