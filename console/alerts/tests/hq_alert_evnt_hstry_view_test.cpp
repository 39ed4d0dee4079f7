// The history list of one monitor's closed alert events over the stand-in's sample: its rows and
// cells, an empty history after a full one, a database that does not open, the click that hands
// the parent an event and the processing dialog opened by its request.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "alert_dialog_fixture.h"
#include "alert_document_fixture.h"
#include "alert_page_recorder.h"
#include "alert_servers.h"
#include "console/alerts/alert_event_requests.h"
#include "console/alerts/hq_alert_evnt_hstry_view.h"
#include "console/common/request_dialogs.h"

namespace hq_alert_evnt_hstry_view_test {

using alerts::AlertEventRow;
using alerts::HqAlertEvntHstryView;

// The list view is a child of a recorder window, so whatever it sends to its parent ends up in
// journal_, where a test can read it.
class AlertHistoryListTest : public alerts_test::AlertDialogTest {
protected:
    AlertHistoryListTest() : AlertDialogTest(900, 500) {}
    void SetUp() override {
        AlertDialogTest::SetUp();
        document_ = std::make_unique<alerts_test::AlertDocument>();
        // The parent must exist before the view is created in it. The recorder writes into
        // journal_, which the fixture keeps.
        owner_ = std::make_unique<alerts_test::PageRecorder>(1, journal_);
        owner_->SetWindowPos(nullptr, 0, 0, 880, 300, SWP_NOZORDER | SWP_SHOWWINDOW);
        view_ = std::make_unique<HqAlertEvntHstryView>();
        // The server is asked for through a callback that reads server_ when it is called, so a
        // test can change the server between two loads without a new view.
        view_->m_server = [this] { return server_; };
        names_[1] = "admin";
        view_->m_pUserNames = &names_;
        ASSERT_TRUE(view_->CreateEx(0, nullptr, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 880, 300),
                                    owner_.get(), 0));
    }
    void TearDown() override {
        // The child goes before its parent, and the document outlives both windows and the base
        // fixture's teardown.
        view_.reset();
        owner_.reset();
        AlertDialogTest::TearDown();
        document_.reset();
    }
    // Asks for the history of one monitor; the monitor's id is the only field filled in. The row
    // is a local, which is enough because SendMessage returns after the handler has finished with
    // the call.
    void Load(const std::string& monitor) {
        AlertEventRow row;
        row.m_strMonitorId = monitor;
        view_->SendMessage(HqAlertEvntHstryView::kLoadMessage, 0, reinterpret_cast<LPARAM>(&row));
    }

    alerts_test::AlertServers servers_;
    std::unique_ptr<alerts_test::AlertDocument> document_;
    // Declared before owner_ so that it is destroyed after it: the recorder holds on to this
    // vector.
    std::vector<alerts_test::PageMessage> journal_;
    std::unique_ptr<alerts_test::PageRecorder> owner_;
    std::unique_ptr<HqAlertEvntHstryView> view_;
    alerts::AlertUserNames names_;
    // What the m_server callback returns; one test changes it to a server whose database does not
    // open.
    std::string server_ = "127.0.0.1";
};

TEST_F(AlertHistoryListTest, AMonitorsClosedEventsAreListedByLevelAndCloseTime) {
    Load("1.SD.1.SubMonitor.Ping_1");
    CDSListCtrl& list = view_->List();
    ASSERT_EQ(list.GetItemCount(), 3);
    ASSERT_EQ(view_->Rows().size(), 3u);
    // Oldest first: an error and a level-1 event closed by user 2 and 1, then the open error's
    // history record.
    EXPECT_EQ(list.GetCell(0, 0)->m_strImageKey, "DOT_S_RED");
    EXPECT_EQ(list.GetCell(1, 0)->m_strImageKey, "DOT_S_GREEN");
    // The loop covers the two closed events; the third row is the history record of an event that
    // is still open, so the checks on close time and bar do not include it.
    for (int row = 0; row < 2; ++row) {
        SCOPED_TRACE(row);
        const auto* event = reinterpret_cast<const AlertEventRow*>(list.GetItemData(row));
        // The item data is the address of the event that Rows() owns at the same index. Clearing
        // or reordering one without the other would leave list rows pointing at the wrong event or
        // at a freed one.
        EXPECT_EQ(event, view_->Rows()[static_cast<std::size_t>(row)].get());
        EXPECT_EQ(event->m_table, alerts::AlertEventTable::kHistory);
        // The expected text is formatted with the same resource pattern 185, so the check holds
        // whatever date format the language uses.
        EXPECT_EQ(list.GetItemText(row, 6),
                  CString(event->m_tmClose.FormatPattern(host_.LoadText(185)).c_str()));
        // An hour from begin to close fills the bar.
        EXPECT_FLOAT_EQ(list.GetCell(row, 2)->m_fBarPercent, 100.0f);
        EXPECT_STREQ(list.GetItemText(row, 3), "Ping");
        EXPECT_STREQ(list.GetItemText(row, 4), "Windows server");
    }
    Shot("alert-history-list-en");

    // A monitor without closed events after one with them: an empty list.
    Load("1.SG.1.SD.5.SubMonitor.Ping_1");
    EXPECT_EQ(list.GetItemCount(), 0);
    EXPECT_TRUE(view_->Rows().empty());
    // A null row loads nothing.
    Load("1.SD.1.SubMonitor.Ping_1");
    // The list is filled again just before, so that a count of 3 afterwards proves the null row
    // left the earlier rows in place.
    view_->SendMessage(HqAlertEvntHstryView::kLoadMessage, 0, 0);
    EXPECT_EQ(list.GetItemCount(), 3);
}

TEST_F(AlertHistoryListTest, ADatabaseThatDoesNotOpenLeavesAnEmptyList) {
    // The list is filled first, because an empty list after the failed load would otherwise prove
    // nothing.
    Load("1.SD.1.SubMonitor.Ping_1");
    ASSERT_EQ(view_->List().GetItemCount(), 3);
    server_ = "127.0.0.3";
    Load("1.SD.1.SubMonitor.Ping_1");
    EXPECT_EQ(view_->List().GetItemCount(), 0);
    EXPECT_TRUE(view_->Rows().empty());
    // The events of the first load are gone by now, and list items pointed at them. Painting the
    // emptied list has to work without them; the step has no expectation of its own and passes by
    // finishing.
    view_->List().Redraw();
    display_->PumpUntilIdle();
}

TEST_F(AlertHistoryListTest, AClickHandsTheParentTheEventAndProcessingOpensByItsRequest) {
    Load("1.SD.1.SubMonitor.Ping_1");
    CDSListCtrl& list = view_->List();
    // The row is selected directly, because the notification built below is sent by hand and does
    // not move the selection. The processing command later works on this row.
    list.SetItemState(1, LVIS_SELECTED, LVIS_SELECTED);
    NMLISTVIEW click{};
    click.hdr.hwndFrom = list.m_hWnd;
    click.hdr.code = NM_CLICK;
    click.iItem = 1;
    view_->SendMessage(WM_NOTIFY, HqAlertEvntHstryView::kListId, reinterpret_cast<LPARAM>(&click));
    // Exactly one message also shows that selecting the row told the parent nothing; the click
    // did.
    ASSERT_EQ(journal_.size(), 1u);
    EXPECT_EQ(journal_[0].message, HqAlertEvntHstryView::kRowClickedMessage);
    // The parent gets the event itself: lParam is the item data of row 1, the address held in
    // Rows().
    EXPECT_EQ(journal_[0].lParam, list.GetItemData(1));

    std::vector<alerts::AlertEventConfirmRequest> opened;
    // The handler takes the dialog's place and copies the request, so the test can look at it
    // after the command has returned. IDCANCEL makes it end like a dialog the user cancelled.
    RegisterDialog<alerts::AlertEventConfirmRequest>(
        [&opened](HWND, alerts::AlertEventConfirmRequest& request) -> INT_PTR {
            opened.push_back(request);
            return IDCANCEL;
        });
    view_->SendMessage(WM_COMMAND, HqAlertEvntHstryView::kCmdProcess, 0);
    // The handler refers to the local `opened`, so it is replaced with an empty one before the
    // test can leave by a failed assertion.
    RegisterDialog<alerts::AlertEventConfirmRequest>({});
    ASSERT_EQ(opened.size(), 1u);
    // The request names the list and its selected row, and the owner is the view's parent rather
    // than the view.
    EXPECT_EQ(opened[0].list, &list);
    EXPECT_EQ(opened[0].row, 1);
    EXPECT_EQ(opened[0].mode, 2);
    EXPECT_EQ(opened[0].listOwner, owner_->m_hWnd);
    EXPECT_EQ(opened[0].userNames, &names_);
}

}  // namespace hq_alert_evnt_hstry_view_test
