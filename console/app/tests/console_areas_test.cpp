// Every area's registration, made as the program makes it: no left pane code, centre page code,
// command dialog or request is claimed twice, and a second claim would be reported by its
// registry.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "console/common/request_dialogs.h"
#include "console/frame/center_page_table.h"
#include "console/frame/command_dialogs.h"
#include "console/frame/hq_center_child_view.h"
#include "console/frame/hq_left_child_view.h"
#include "console/frame/left_pane_table.h"
#include "console/frame/register.h"
#include "register_areas.h"

namespace console_areas_test {

// A request no area declares.
struct ProbeRequest {
    int value = 0;
};

std::unique_ptr<CHqCenterChildView> MakeProbePage() {
    return std::make_unique<CHqCenterChildView>();
}
std::unique_ptr<CHqLeftChildView> MakeProbePane() { return std::make_unique<CHqLeftChildView>(); }
std::unique_ptr<CHqLeftChildView> MakeOtherProbePane() {
    return std::make_unique<CHqLeftChildView>();
}

TEST(ConsoleAreasTest, EveryRegistrationIsMadeOnceAndASecondClaimIsReported) {
    RegisterConsoleAreas();
    EXPECT_EQ(LeftPanesRegisteredTwice(), std::vector<int>{});
    EXPECT_EQ(CenterPagesRegisteredTwice(), std::vector<int>{});
    EXPECT_EQ(CommandDialogsRegisteredTwice(), std::vector<UINT>{});
    EXPECT_EQ(RequestsRegisteredTwice(), std::vector<std::string>{});
    // The registrations are there: the frame's own pages (home, empty, my view) and the pages
    // area's hand-tailored view.
    for (int code : {117, 124, 69, 67}) EXPECT_NE(GetCenterPageConstructor(code), nullptr) << code;
    // The same constructors entered again claim nothing new.
    RegisterFrame();
    EXPECT_EQ(CenterPagesRegisteredTwice(), std::vector<int>{});

    // A later area claiming what an earlier one registered shows in each registry's report.
    const int freeRow = kLeftPaneRows[1].code;
    ASSERT_TRUE(RegisterLeftPane(freeRow, &MakeProbePane));
    ASSERT_TRUE(RegisterLeftPane(freeRow, &MakeOtherProbePane));
    EXPECT_EQ(LeftPanesRegisteredTwice(), std::vector<int>{freeRow});
    ASSERT_TRUE(RegisterCenterPageConstructor(117, &MakeProbePage));
    EXPECT_EQ(CenterPagesRegisteredTwice(), std::vector<int>{117});
    RegisterCommandDialog(9901, [](HWND) -> INT_PTR { return IDOK; });
    RegisterCommandDialog(9901, [](HWND) -> INT_PTR { return IDCANCEL; });
    EXPECT_EQ(CommandDialogsRegisteredTwice(), std::vector<UINT>{9901});
    RegisterDialog<ProbeRequest>([](HWND, ProbeRequest&) -> INT_PTR { return IDOK; });
    RegisterDialog<ProbeRequest>([](HWND, ProbeRequest&) -> INT_PTR { return IDCANCEL; });
    EXPECT_EQ(RequestsRegisteredTwice(),
              std::vector<std::string>{"console_areas_test::ProbeRequest"});
    RegisterLeftPane(freeRow, nullptr);
    RegisterCommandDialog(9901, {});
    ClearCenterPageRegistry();
    ClearRequestRegistrations();
}

}  // namespace console_areas_test
