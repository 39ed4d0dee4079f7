// The syslog and SNMP-trap log centre pages on the headless screen: messages before the list
// exists, the list's place under the title strip, the caller code each passed message carries,
// and a bar command reaching the list after the page's own handler returned.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "alert_dialog_fixture.h"
#include "console/alerts/hq_snmp_trap_center_view.h"
#include "console/alerts/hq_syslog_center_view.h"
#include "console/data/passive_log_record.h"

namespace hq_log_center_view_test {

using alerts::CHqLogCenterView;
using alerts::CHqLogListView;

class LogCenterViewTest : public alerts_test::AlertDialogTest {
protected:
    LogCenterViewTest() : AlertDialogTest(900, 600) {}
    static void Point(CHqLogCenterView& page, std::vector<int>* reads) {
        page.List().m_currentNode = [] {
            static DataNode device{"1.SD.4", 2, "1.SD"};
            return &device;
        };
        page.List().m_record = [] { return nullptr; };
        page.List().m_status = [](const std::string&) {};
        page.List().m_progress = [reads](int value, const std::string&) {
            if (reads) reads->push_back(value);
        };
    }
};

TEST_F(LogCenterViewTest, MessagesBeforeTheListExistsAnswerZero) {
    for (auto make : {&alerts::HqSyslogCenterView::Make, &alerts::HqSnmpTrapCenterView::Make}) {
        std::unique_ptr<CHqCenterChildView> page = make();
        auto& log = dynamic_cast<CHqLogCenterView&>(*page);
        EXPECT_EQ(log.CallerCode() != nullptr ? *log.CallerCode() : 0, 5);
        // No window yet: nothing can be sent, and the handlers say 0.
        EXPECT_EQ(log.List().m_hWnd, nullptr);
    }
    alerts::HqSyslogCenterView page;
    ASSERT_TRUE(
        page.CreateEx(0, nullptr, "", WS_POPUP | WS_VISIBLE, CRect(0, 0, 400, 300), nullptr, 0));
    page.List().DestroyWindow();
    EXPECT_EQ(page.SendMessage(CHqLogListView::kEmptyMessage, 0, 0), 0);
    EXPECT_EQ(page.SendMessage(CHqLogCenterView::kShowMessage, 0, 0), 0);
}

TEST_F(LogCenterViewTest, TheListSitsUnderTheTitleStrip) {
    struct Case {
        int width, height;
        CRect list;
    } const cases[] = {{100, 80, CRect(2, 30, 99, 79)}, {640, 480, CRect(2, 30, 639, 479)}};
    for (const Case& c : cases) {
        alerts::HqSnmpTrapCenterView page;
        ASSERT_TRUE(page.CreateEx(0, nullptr, "", WS_POPUP | WS_VISIBLE,
                                  CRect(0, 0, c.width, c.height), nullptr, 0));
        CRect client;
        page.GetClientRect(&client);
        ASSERT_EQ(client.Width(), c.width);
        CRect list;
        page.List().GetWindowRect(&list);
        page.ScreenToClient(&list);
        EXPECT_EQ(list, c.list) << c.width << "x" << c.height;
        EXPECT_EQ(page.List().GetDlgCtrlID(), 920);
    }
}

TEST_F(LogCenterViewTest, PassedMessagesCarryTheCallerCode) {
    alerts::HqSyslogCenterView page;
    ASSERT_TRUE(
        page.CreateEx(0, nullptr, "", WS_POPUP | WS_VISIBLE, CRect(0, 0, 600, 400), nullptr, 0));
    std::vector<int> reads;
    Point(page, &reads);
    // 2034 reaches the list as 2039 with kind 5 and no object: only the layout is redone, so
    // the list neither turns to search mode nor reads.
    EXPECT_EQ(page.SendMessage(CHqLogCenterView::kShowMessage, 0, 0), 0);
    EXPECT_FALSE(page.List().InSearchMode());
    EXPECT_TRUE(reads.empty());
    // With an object the list searches it.
    PassiveLogSource source;
    page.SendMessage(CHqLogCenterView::kShowMessage, 0, reinterpret_cast<LPARAM>(&source));
    EXPECT_TRUE(page.List().InSearchMode());
    EXPECT_EQ(page.SendMessage(CHqLogListView::kEmptyMessage, 0, 0), 0);
    EXPECT_EQ(page.List().PageBar().GetPageCount(), 1);
}

TEST_F(LogCenterViewTest, ABarCommandReachesTheListAfterThePageReturned) {
    alerts::HqSnmpTrapCenterView page;
    ASSERT_TRUE(
        page.CreateEx(0, nullptr, "", WS_POPUP | WS_VISIBLE, CRect(0, 0, 600, 400), nullptr, 0));
    Point(page, nullptr);
    page.SendMessage(WM_COMMAND, CHqLogListView::kCmdMonth, 0);
    EXPECT_EQ(page.List().RangeKind(), 0);  // posted, not yet run
    display_->PumpUntilIdle();
    EXPECT_EQ(page.List().RangeKind(), 3);
}

}  // namespace hq_log_center_view_test
