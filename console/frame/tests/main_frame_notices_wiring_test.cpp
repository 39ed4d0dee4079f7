// The console's own main frame takes the notice messages: started as the program starts it, it
// counts an event notice of an object its document knows and an alert on the status bar's
// buttons, frees the alert's record, blinks its tray icon, and stops the blinking when the tray
// icon is double-clicked; 2213 forgets the notices.
#include <gtest/gtest.h>

#include <memory>

#include "console/core/hq_base_app.h"
#include "console/core/hq_data_docoment.h"
#include "console/core/resource_ini.h"
#include "console/core/state_change_data.h"
#include "console/core/tree_data.h"
#include "console/data/comm_obj.h"
#include "console/frame/main_frame_notices.h"
#include "console/frame/tray_notifier.h"
#include "main_frame_fixture.h"
#include "platform/notify_icon.h"

namespace main_frame_test {
namespace {

std::string Counter(CHqMainFrame& frame, UINT button) {
    CDSStatusBar& bar = frame.GetStatusBar();
    for (int i = 0; i < bar.GetPaneCount(); ++i)
        if (bar.GetPane(i)->nCommandId == button) return bar.GetPane(i)->strCount.GetString();
    return "<no button>";
}

TEST_F(MainFrameTest, TheFrameCountsItsNoticesBlinksAndFreesTheAlertRecord) {
    CHqMainFrame* frame = Start();
    ASSERT_NE(frame, nullptr) << stderr_;
    CHqDataDocoment& document = CHqBaseApp::PeekInstance()->GetDataDocument();
    auto made = std::make_unique<CCommObj>("127.0.0.1", 0, "");
    made->m_strId = "1.77";
    made->m_strName = "Router";
    made->m_nType = TreeData::kKindDevice;
    CCommObj* object = document.KeepCommObj(std::move(made));
    document.SetCommObj("1.77", object);

    StateChangeData change;
    change.SetId("1.77");
    change.m_nState = 3;
    change.m_nShowState = 3;
    EXPECT_EQ(::SendMessage(frame->m_hWnd, CMainFrameNotices::kMsgStateChange, 0,
                            reinterpret_cast<LPARAM>(&change)),
              1);
    EXPECT_EQ(Counter(*frame, CHqMainFrame::kEventNoticeButton), "(1)");
    EXPECT_TRUE(frame->GetNotices().GetTray().IsBlinking());

    // Posted as the queue listener posts it: the frame frees the record.
    auto* alert = new StateChangeData;
    alert->SetId("1.77");
    alert->m_nValue = 77;
    ASSERT_TRUE(::PostMessage(frame->m_hWnd, CMainFrameNotices::kMsgAlertNotice, 0,
                              reinterpret_cast<LPARAM>(alert)));
    display_->PumpUntilIdle();
    EXPECT_EQ(Counter(*frame, CHqMainFrame::kAlertNoticeButton), "(1)");

    ASSERT_TRUE(
        tarvex::user::ClickNotifyIcon(frame->m_hWnd, CHqMainFrame::kTrayIconId, WM_LBUTTONDBLCLK));
    display_->PumpUntilIdle();
    EXPECT_FALSE(frame->GetNotices().GetTray().IsBlinking());
    tarvex::user::NotifyIcon icon;
    ASSERT_TRUE(tarvex::user::FindNotifyIcon(frame->m_hWnd, CHqMainFrame::kTrayIconId, &icon));
    EXPECT_EQ(icon.tip, LoadText(CTrayNotifier::kSteadyTipText));
    EXPECT_EQ(std::string(frame->GetTrayRecord().szTip), icon.tip);

    ::SendMessage(frame->m_hWnd, CMainFrameNotices::kMsgClearNotices, 0, 0);
    EXPECT_EQ(Counter(*frame, CHqMainFrame::kEventNoticeButton), "");
    EXPECT_EQ(Counter(*frame, CHqMainFrame::kAlertNoticeButton), "");
    EXPECT_FALSE(frame->GetNotices().GetLists().AnyPending());
}

}  // namespace
}  // namespace main_frame_test
