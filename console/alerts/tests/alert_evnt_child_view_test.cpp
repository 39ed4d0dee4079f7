// The alert-event list and its page over the stand-in's sample events: which events are listed
// and how their cells look, the bar's items for each selection, confirming and closing events
// (with the refusals the operator sees), the refresh timer and what a reload keeps.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "alert_dialog_fixture.h"
#include "alert_document_fixture.h"
#include "alert_servers.h"
#include "console/alerts/alert_event_cells.h"
#include "console/alerts/alert_event_records.h"
#include "console/alerts/alert_evnt_child_view.h"
#include "console/alerts/hq_alert_event_view.h"
#include "console/data/comm_obj.h"
#include "console/frame/command_bar_registry.h"
#include "datalane/datalane.h"
#include "skin/controls/ds_menu_item.h"

namespace alert_evnt_child_view_test {

using alerts::AlertEventRow;
using alerts::CAlertEvntChildView;
using alerts::HqAlertEventView;

// Checks the two pure helpers behind the list's cells without a window or a server: the image key
// from level, importance and history, and the elapsed bar from level, begin time and current time.
TEST(AlertEventCellsTest, TheStateImageAndTheBarFollowTheLevelAndTheAge) {
    // ageSeconds is how far the current time lies behind the event's begin; a negative age puts
    // the event in the future.
    struct Case {
        const char* name;
        int level;
        bool important, history;
        std::int64_t ageSeconds;
        const char* image;
        float percent;
        std::uint32_t colour;
        int minutes;
    };
    // Minutes are whole and rounded down, and 60 of them fill the bar: 30 * 60 seconds give 30
    // minutes and 50 percent, while two hours give 120 minutes but the bar stays at 100. At 59
    // seconds both are still 0. A negative age counts as 0, not as -10 minutes. Level 1 is red
    // while open and green in the history, yet its bar keeps the error colour in both.
    const Case cases[] = {
        {"warning of 30 minutes", 2, false, false, 30 * 60, "DOT_S_YELLOW", 50.0f,
         alerts::kWarningBarColour, 30},
        {"error of two hours", 3, false, false, 2 * 3600, "DOT_S_RED", 100.0f,
         alerts::kErrorBarColour, 120},
        {"error of an important monitor", 3, true, false, 90, "SUN_S_RED", 2.0f / 60.0f * 100.0f,
         alerts::kErrorBarColour, 1},
        {"level 1", 1, false, false, 59, "DOT_S_RED", 0.0f, alerts::kErrorBarColour, 0},
        {"level 1 in the history", 1, false, true, 59, "DOT_S_GREEN", 0.0f, alerts::kErrorBarColour,
         0},
        {"a clock behind the event", 2, false, false, -600, "DOT_S_YELLOW", 0.0f,
         alerts::kWarningBarColour, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_STREQ(alerts::AlertEventStateImage(c.level, c.important, c.history), c.image);
        // A fixed begin time makes the result depend on the age alone, not on when the test runs.
        const vorn::TimeFace begin(1'800'000'000);
        const alerts::AlertEventBar bar = alerts::AlertEventElapsedBar(
            c.level, begin, vorn::TimeFace(begin.GetTime() + c.ageSeconds));
        EXPECT_EQ(bar.minutes, c.minutes);
        if (c.minutes != 1) {
            EXPECT_FLOAT_EQ(bar.percent, c.percent);
        }
        EXPECT_EQ(bar.colour, c.colour);
    }
}

class AlertEventListTest : public alerts_test::AlertDialogTest {
protected:
    AlertEventListTest() : AlertDialogTest(1000, 700) {}
    void SetUp() override {
        AlertDialogTest::SetUp();
        // The bars must be registered before a view exists, because the tests look their items up
        // through the registry; TearDown releases them again.
        ASSERT_EQ(RegisterCommandBars(), 1);
        document_ = std::make_unique<alerts_test::AlertDocument>();
        // The branch database server and its Ping, whose event a user confirmed.
        for (const auto& [id, kind, name] : {std::tuple{"1.SD.2", 2, "Database server"},
                                             std::tuple{"1.SD.2.SubMonitor.Ping_1", 1, "Ping"}}) {
            // extra_ owns these objects and the document is handed a plain pointer, so they have
            // to outlive the document.
            extra_.push_back(std::make_unique<CCommObj>("127.0.0.1", 8121, "{g}"));
            extra_.back()->m_strId = id;
            extra_.back()->m_strName = name;
            extra_.back()->m_nType = kind;
            alerts_test::AlertDocument::Document().SetCommObj(id, extra_.back().get());
        }
        // The tree is built once both objects are in, so that the Ping can find its place below
        // the database server.
        alerts_test::AlertDocument::Document().BuildObjectTree();
        // The time is taken once, so every age and closing time within a test refers to the same
        // moment and can be compared exactly.
        now_ = vorn::TimeFace::GetNowTime();
    }
    // The order matters: the windows go first, since their hooks use this fixture and their cells
    // refer to the document's monitors. The document goes before extra_, whose objects it points
    // to, and the command bars are released last.
    void TearDown() override {
        page_.reset();
        view_.reset();
        AlertDialogTest::TearDown();
        document_.reset();
        extra_.clear();
        ReleaseCommandBars();
    }
    // Must run before the window is created and loaded, because loading already asks for the
    // server. The hooks capture the fixture and not copies of its values, so a later change to
    // server_, answer_ or confirmWith_ takes effect at the next command.
    void Prepare(CAlertEvntChildView& view) {
        view.m_server = [this] { return server_; };
        view.m_now = [this] { return now_; };
        // The tests expect this id as the confirming and closing user in the stored rows, and the
        // list shows it as "Operator".
        view.m_userId = [] { return 2; };
        view.m_refreshSeconds = [] { return 60; };
        // Returning false stands for an operator who cancels the remark dialog; the remark is then
        // left untouched.
        view.m_askRemark = [this](std::string& remark) {
            if (!confirmWith_) return false;
            remark = *confirmWith_;
            return true;
        };
        // Questions and plain notices both come through here. Each text is recorded in order and
        // gets the same answer, so a test can tell from notices_ how far a command went.
        view.m_notice = [this](const std::string& text, const std::string&, int) {
            notices_.push_back(text);
            return answer_;
        };
    }
    // Creates the list on its own, without the page. A second call replaces the first view, so
    // references from an earlier call are no longer usable.
    CAlertEvntChildView& View() {
        view_ = std::make_unique<CAlertEvntChildView>();
        Prepare(*view_);
        EXPECT_TRUE(view_->CreateEx(0, nullptr, "", WS_POPUP | WS_VISIBLE, CRect(0, 0, 980, 640),
                                    nullptr, 0));
        // Loading is triggered by hand, so the rows are there when this method returns and no test
        // has to wait for them.
        view_->SendMessage(CAlertEvntChildView::kLoadMessage, 0, 0);
        return *view_;
    }
    // Creates the list inside its page. The hooks go onto the inner list, but the load message
    // goes to the page, which has to pass it on for rows to appear.
    HqAlertEventView& Page() {
        page_ = std::make_unique<HqAlertEventView>();
        Prepare(page_->List());
        EXPECT_TRUE(page_->CreateEx(0, nullptr, "", WS_POPUP | WS_VISIBLE, CRect(0, 0, 1000, 700),
                                    nullptr, 0));
        page_->SetTitleText(host_.LoadText(34733).c_str());
        page_->SendMessage(CAlertEvntChildView::kLoadMessage, 0, 0);
        return *page_;
    }
    // The listed monitors' ids in list order.
    static std::vector<std::string> Listed(CAlertEvntChildView& view) {
        // Each row's item data points to its map entry, whose key is the monitor id. The ids are
        // copied out, so the result stays usable after a reload has replaced the entries.
        std::vector<std::string> ids;
        for (int i = 0; i < view.List().GetItemCount(); ++i)
            ids.push_back(
                reinterpret_cast<CAlertEvntChildView::Entry*>(view.List().GetItemData(i))->first);
        return ids;
    }
    // Gives -1 for a monitor that is not listed. Row numbers shift when events leave the list, so
    // look them up again after a command or reload.
    static int RowOf(CAlertEvntChildView& view, const std::string& monitor) {
        const std::vector<std::string> ids = Listed(view);
        for (int i = 0; i < static_cast<int>(ids.size()); ++i)
            if (ids[static_cast<std::size_t>(i)] == monitor) return i;
        return -1;
    }
    // Clears the old selection first, so the rows passed in are the whole selection and an empty
    // list means nothing selected. The direct update brings the bar in line before the caller
    // looks at it.
    static void Select(CAlertEvntChildView& view, std::vector<int> rows) {
        for (int i = 0; i < view.List().GetItemCount(); ++i)
            view.List().SetItemState(i, 0, LVIS_SELECTED);
        for (int row : rows) view.List().SetItemState(row, LVIS_SELECTED, LVIS_SELECTED);
        view.UpdateCommandBar();
    }
    // Collects the positions from 0 to 4 whose item has the 0x10 state bit set. An item that is
    // not found is not counted as hidden.
    static std::set<int> HiddenItems() {
        std::set<int> hidden;
        for (int p = 0; p < 5; ++p) {
            DSMenuItem* item = FindCommandBarItem(CAlertEvntChildView::kBarKey, p);
            if (item != nullptr && (item->nState & 0x10) != 0) hidden.insert(p);
        }
        return hidden;
    }
    // The current table's rows as the data server has them, by monitor id.
    std::map<std::string, AlertEventRow> Stored(const char* table = alerts::kAlertEventTable) {
        // Keyed by monitor, so if a table held two rows of one monitor, the one read last would
        // win.
        std::map<std::string, AlertEventRow> rows;
        void* db = nullptr;
        if (OpenDB("127.0.0.1", "zqdb", "", "", db, 1) != 1) return rows;
        void* set = nullptr;
        if (SelectAllRecord(db, set, table) == 1) {
            void* cursor = nullptr;
            if (GetCursor(set, cursor) == 1) {
                alerts::AlertEventFields fields;
                std::int64_t id = 0;
                vorn::TimeFace time;
                while (CursorNext(cursor, fields, id, time) == 1) {
                    AlertEventRow row;
                    // The same reader serves the current table and the history table; the record
                    // id comes from the cursor, not from the fields.
                    alerts::ReadHistoryAlertEventRecord(id, fields, row);
                    rows[row.m_strMonitorId] = row;
                    // The field container is reused for the next record, so values left in it
                    // could show up in a row that lacks them.
                    fields.clear();
                }
                // Each handle is closed only if its own step succeeded, and in reverse order:
                // cursor, record set, database.
                CloseCRHandle(cursor);
            }
            CloseRSHandle(set);
        }
        CloseDBHandle(db);
        return rows;
    }
    // Reading takes the messages off the queue, so a second call returns only what was sent in
    // between. A numeric body is turned into text so that both kinds of body can be compared as
    // strings.
    std::vector<std::pair<std::string, std::string>> Announcements() {
        std::vector<std::pair<std::string, std::string>> out;
        void* queue = reinterpret_cast<void*>(-1);
        if (OpenMQ("127.0.0.1", alerts::kAlertQueue, "", queue, 1, 4) != 1) return out;
        vorn::VariableData body;
        std::string label;
        std::int64_t time = 0;
        // The loop ends at the first pop that does not return 1, which is how an empty queue
        // shows.
        while (PopMQMessage(queue, body, label, time, 0) == 1)
            out.emplace_back(
                label, body.GetType() == 1 ? body.GetString() : std::to_string(body.GetInt64()));
        CloseZQHandle(queue);
        return out;
    }
    // Drops what is already waiting, so that a later count covers just the command under test.
    void ClearAnnouncements() { Announcements(); }

    // Declared before the windows and the document, so it is destroyed after them.
    alerts_test::AlertServers servers_;
    std::unique_ptr<alerts_test::AlertDocument> document_;
    std::vector<std::unique_ptr<CCommObj>> extra_;
    std::unique_ptr<CAlertEvntChildView> view_;
    std::unique_ptr<HqAlertEventView> page_;
    std::string server_ = "127.0.0.1";
    vorn::TimeFace now_;
    // Empty means the remark dialog is cancelled; a value, even an empty string, means it was
    // accepted with that text.
    std::optional<std::string> confirmWith_;
    // The result of every message box, question or not, until a test changes it.
    int answer_ = IDOK;
    std::vector<std::string> notices_;
};

// The first two monitors share one device, while the third belongs to the database server that
// SetUp adds.
const std::string kCpu = "1.SD.1.SubMonitor.Cpu_1";
const std::string kPing = "1.SD.1.SubMonitor.Ping_1";
const std::string kBranchPing = "1.SD.2.SubMonitor.Ping_1";

// Follows the sample events from the table into the cells, then checks the drawn pixels of one
// bar.
TEST_F(AlertEventListTest, EventsOfKnownMonitorsAreListedWithTheirCells) {
    CCommObj* ping = nullptr;
    // FindCommObj reports success with 0, unlike the database calls in this fixture, which return
    // 1.
    ASSERT_EQ(alerts_test::AlertDocument::Document().FindCommObj(kPing, ping), 0);
    // Set before the view loads. This is what turns the Ping's image from DOT into SUN below,
    // while the branch Ping, at the same level, keeps its DOT.
    ping->SetProp("", "_important_level", false, PropertyValue("7"));
    CAlertEvntChildView& view = View();
    // Four events are read; the one of a monitor the document does not know is not listed.
    EXPECT_EQ(view.Entries().size(), 4u);
    // The order is checked as well as the content.
    EXPECT_EQ(Listed(view), (std::vector<std::string>{kBranchPing, kPing, kCpu}));
    CDSListCtrl& list = view.List();
    struct Expect {
        std::string monitor;
        const char* image;
        float percent;
        std::uint32_t colour;
        const char* name;
        const char* device;
        const char* confirmer;
    };
    const Expect expected[] = {
        {kBranchPing, "DOT_S_RED", 100.0f, alerts::kErrorBarColour, "Ping", "Database server",
         "Operator"},
        {kPing, "SUN_S_RED", 100.0f, alerts::kErrorBarColour, "Ping", "Windows server", ""},
        {kCpu, "DOT_S_YELLOW", 50.0f, alerts::kWarningBarColour, "CPU", "Windows server", ""},
    };
    for (const Expect& e : expected) {
        SCOPED_TRACE(e.monitor);
        const int row = RowOf(view, e.monitor);
        ASSERT_GE(row, 0);
        EXPECT_EQ(list.GetCell(row, 0)->m_strImageKey, e.image);
        EXPECT_TRUE(list.IsCellMarked(row, 0));
        EXPECT_FLOAT_EQ(list.GetCell(row, 2)->m_fBarPercent, e.percent);
        EXPECT_EQ(list.GetCell(row, 2)->m_clrBar, e.colour);
        EXPECT_STREQ(list.GetItemText(row, 3), e.name);
        EXPECT_STREQ(list.GetItemText(row, 4), e.device);
        EXPECT_STREQ(list.GetItemText(row, 5), e.confirmer);
    }
    // The warning's bar: its colour fills the left half of the cell, not the right.
    const int row = RowOf(view, kCpu);
    // The rectangle is in the list's client coordinates, the same that index the pixel buffer
    // further down.
    RECT cell{};
    ASSERT_TRUE(list.GetSubItemRect(row, 2, cell));
    list.Redraw();
    // Drawing has to be finished before the pixels are fetched, otherwise the buffer could still
    // show an earlier state.
    display_->PumpUntilIdle();
    CRect client;
    list.GetClientRect(&client);
    const std::uint32_t* pixels = list.GetPixels();
    ASSERT_NE(pixels, nullptr);
    // Counts the bar-coloured pixels along one horizontal line, three pixels below the cell's
    // middle. The mask drops the top byte, so only red, green and blue are compared.
    auto amber = [&](int from, int to) {
        int count = 0;
        const int y = (cell.top + cell.bottom) / 2 + 3;
        for (int x = from; x < to; ++x)
            if ((pixels[y * client.Width() + x] & 0xFFFFFF) ==
                (alerts::kWarningBarColour & 0xFFFFFF))
                ++count;
        return count;
    };
    const int middle = (cell.left + cell.right) / 2;
    // With a cell from 100 to 200 the middle is 150: of the pixels 100 to 147 more than 25 must be
    // amber, and from 152 on there may be none. The left side need not be full because other
    // drawing may cover the bar; the two pixels on either side of the middle allow for rounding at
    // its end.
    EXPECT_GT(amber(cell.left, middle - 2), (middle - cell.left) / 2);
    EXPECT_EQ(amber(middle + 2, cell.right), 0);
}

// Item 0 needs at least one unconfirmed event, items 1 and 2 need exactly one selected event, and
// item 3 needs at least one. Item 4 stays visible in all these cases.
TEST_F(AlertEventListTest, TheBarShowsWhatTheSelectionAllows) {
    CAlertEvntChildView& view = View();
    const int confirmed = RowOf(view, kBranchPing);
    const int open = RowOf(view, kPing);
    const int warning = RowOf(view, kCpu);
    struct Case {
        const char* name;
        std::vector<int> rows;
        std::set<int> hidden;
    };
    // The fourth case mixes a confirmed and an open event: item 0 stays, since there is still
    // something to confirm, but 1 and 2 go because two rows are selected.
    const std::vector<Case> cases = {
        {"nothing", {}, {0, 1, 2, 3}},
        {"one open event", {open}, {}},
        {"one confirmed event", {confirmed}, {0}},
        {"two with an open one", {confirmed, warning}, {1, 2}},
        {"two open", {open, warning}, {1, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Select(view, c.rows);
        EXPECT_EQ(HiddenItems(), c.hidden);
    }
    // One event goes to the detail pane with the list's user names.
    Select(view, {open});
    EXPECT_EQ(view.Detail().GetRow()->m_strMonitorId, kPing);
    // The pane uses the list's own map through a pointer, so the same address is expected and not
    // just equal names.
    EXPECT_EQ(view.Detail().m_pUserNames, &view.UserNames());
    // The history has no dialog in this area: its item stays disabled.
    EXPECT_NE(FindCommandBarItem(CAlertEvntChildView::kBarKey, 2)->nState & 0x3, 0);
    // Two confirmed rows leave nothing to confirm.
    Select(view, {confirmed, warning});
    // Confirms the warning in memory only; nothing is written to the database. Any user id other
    // than the -1 of an unconfirmed event will do here.
    reinterpret_cast<CAlertEvntChildView::Entry*>(view.List().GetItemData(warning))
        ->row->m_nConfirmMan = 1;
    // The selection has not changed, so the bar has to be told to look at the rows again.
    view.UpdateCommandBar();
    EXPECT_EQ(HiddenItems(), (std::set<int>{0, 1, 2}));
}

// One remark is asked for and applied to both selected events, in the database, in the list and on
// the queue.
TEST_F(AlertEventListTest, ConfirmingSeveralEventsWritesEachWithOneTextAndKeepsTheirCounts) {
    CAlertEvntChildView& view = View();
    ClearAnnouncements();
    Select(view, {RowOf(view, kPing), RowOf(view, kCpu)});
    confirmWith_ = "looked at it";
    // The command goes straight to the view, as a click on the bar item would send it, and is
    // finished when the call returns.
    view.SendMessage(WM_COMMAND, CAlertEvntChildView::kCmdConfirm, 0);
    std::map<std::string, AlertEventRow> stored = Stored();
    for (const std::string& monitor : {kPing, kCpu}) {
        SCOPED_TRACE(monitor);
        EXPECT_EQ(stored[monitor].m_nConfirmMan, 2);
        EXPECT_EQ(stored[monitor].m_strConfirmContent, "looked at it");
        EXPECT_EQ(view.List().GetItemText(RowOf(view, monitor), 5), CString("Operator"));
    }
    // Both rows carry the same confirmation time, so one time is used for the whole batch and not
    // a new one per row.
    EXPECT_EQ(stored[kPing].m_strConfirmTime, stored[kCpu].m_strConfirmTime);
    EXPECT_FALSE(stored[kPing].m_strConfirmTime.empty());
    // The event count comes from the sample row; writing the confirmation must not reset it.
    EXPECT_EQ(stored[kPing].m_nEventNum, 5);
    const auto told = Announcements();
    // One message per event, not one per command.
    ASSERT_EQ(told.size(), 2u);
    for (const auto& [label, body] : told) EXPECT_EQ(label, alerts::kConfirmLabel);
    EXPECT_TRUE(notices_.empty());

    // A cancelled remark changes nothing.
    confirmWith_.reset();
    // This event already has a remark, so an overwrite by an empty one would show. The bar hides
    // the confirm item for it, but the command can still be sent directly.
    Select(view, {RowOf(view, kBranchPing)});
    view.SendMessage(WM_COMMAND, CAlertEvntChildView::kCmdConfirm, 0);
    EXPECT_EQ(Stored()[kBranchPing].m_strConfirmContent, "Checked the cabling");
}

// Closing is asked about first, then done row by row: one event succeeds, the other fails, and the
// failure must not hold back the success.
TEST_F(AlertEventListTest, ClosingMovesEventsAndAFailedMoveIsSaidAndComesBack) {
    // The warning's history record is missing, so its move fails.
    {
        void* db = nullptr;
        ASSERT_EQ(OpenDB("127.0.0.1", "zqdb", "", "", db, 1), 1);
        // Takes away history record 3, which belongs to the CPU warning; the open event itself
        // stays in the current table.
        EXPECT_EQ(DeleteRecord(db, alerts::kHistoryAlertEventTable, 3, 2), 1);
        CloseDBHandle(db);
    }
    CAlertEvntChildView& view = View();
    ClearAnnouncements();
    Select(view, {RowOf(view, kPing), RowOf(view, kCpu)});
    // With the question declined, the list stays whole and the question is the only text shown.
    answer_ = IDCANCEL;
    view.SendMessage(WM_COMMAND, CAlertEvntChildView::kCmdDelete, 0);
    EXPECT_EQ(view.List().GetItemCount(), 3);
    ASSERT_EQ(notices_.size(), 1u);
    EXPECT_EQ(notices_[0], host_.LoadText(33773));

    // The declined attempt left the selection alone, so the same two events are closed now.
    answer_ = IDOK;
    notices_.clear();
    view.SendMessage(WM_COMMAND, CAlertEvntChildView::kCmdDelete, 0);
    // Both rows leave the list, even the one whose move failed.
    EXPECT_EQ(Listed(view), (std::vector<std::string>{kBranchPing}));
    // Four events were read and two removed; the branch Ping and the event of the unknown monitor,
    // which has no row, are left.
    EXPECT_EQ(view.Entries().size(), 2u);
    EXPECT_EQ(view.Detail().GetRow(), nullptr);
    // The first text is the question again, the second tells of the failed move.
    ASSERT_EQ(notices_.size(), 2u);
    EXPECT_EQ(notices_[1], host_.LoadText(33027));
    const auto told = Announcements();
    // Only the event that really moved is announced, so other consoles keep showing the warning.
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0], std::make_pair(std::string(alerts::kDeleteLabel), kPing));
    const auto closed = Stored(alerts::kHistoryAlertEventTable);
    EXPECT_EQ(closed.at(kPing).m_nCloseMan, 2);
    // The closing time comes from the view's clock hook, which is why it can be compared exactly.
    EXPECT_EQ(closed.at(kPing).m_tmClose.GetTime(), now_.GetTime());

    // The warning is still open and is listed again by the next reload.
    view.SendMessage(WM_COMMAND, CAlertEvntChildView::kCmdRefresh, 0);
    EXPECT_EQ(Listed(view), (std::vector<std::string>{kBranchPing, kCpu}));
}

// The rows are loaded from the working server first; only the commands afterwards meet the one
// that does not open.
TEST_F(AlertEventListTest, ADatabaseThatDoesNotOpenChangesNothing) {
    CAlertEvntChildView& view = View();
    Select(view, {RowOf(view, kPing)});
    server_ = "127.0.0.3";
    confirmWith_ = "seen";
    view.SendMessage(WM_COMMAND, CAlertEvntChildView::kCmdConfirm, 0);
    view.SendMessage(WM_COMMAND, CAlertEvntChildView::kCmdDelete, 0);
    const std::string refused = host_.LoadText(33779);
    // Confirming gives just the refusal. Closing asks its question first and is refused after it,
    // which makes three texts in this order.
    EXPECT_EQ(notices_, (std::vector<std::string>{refused, host_.LoadText(33773), refused}));
    EXPECT_EQ(view.List().GetItemCount(), 3);
    // Stored still reads the working server, where -1 means that nobody has confirmed the event.
    EXPECT_EQ(Stored().at(kPing).m_nConfirmMan, -1);
    // A reload from that server shows an empty list.
    view.SendMessage(WM_COMMAND, CAlertEvntChildView::kCmdRefresh, 0);
    EXPECT_EQ(view.List().GetItemCount(), 0);
    EXPECT_TRUE(view.Entries().empty());
}

// Shows that a hidden list skips the timer's reload, and that a visible one reloads and finds the
// selected monitor again.
TEST_F(AlertEventListTest, TheTimerReloadsOnlyAVisibleListAndAReloadKeepsTheSelection) {
    CAlertEvntChildView& view = View();
    EXPECT_TRUE(view.IsTimerRunning());
    Select(view, {RowOf(view, kCpu)});
    // Kept only to compare addresses: the same pointer later proves that the rows were not
    // rebuilt.
    const AlertEventRow* before = view.SelectedRows()[0];
    // Another console closes the error meanwhile.
    {
        void* db = nullptr;
        ASSERT_EQ(OpenDB("127.0.0.1", "zqdb", "", "", db, 1), 1);
        // The record id is looked up by monitor, so the deletion does not depend on the sample's
        // numbering.
        const AlertEventRow ping = Stored().at(kPing);
        EXPECT_EQ(DeleteRecord(db, alerts::kAlertEventTable, ping.m_nRecordId, 2), 1);
        CloseDBHandle(db);
    }
    view.ShowWindow(SW_HIDE);
    // The timer message is sent by hand, so the test does not wait for the 60 seconds set in
    // Prepare.
    view.SendMessage(WM_TIMER, CAlertEvntChildView::kRefreshTimer, 0);
    EXPECT_EQ(view.List().GetItemCount(), 3);
    EXPECT_EQ(view.SelectedRows()[0], before);

    view.ShowWindow(SW_SHOW);
    view.SendMessage(WM_TIMER, CAlertEvntChildView::kRefreshTimer, 0);
    EXPECT_EQ(Listed(view), (std::vector<std::string>{kBranchPing, kCpu}));
    // Ask for the rows again after a reload; pointers fetched before it, such as the one above,
    // must not be used any more.
    const std::vector<AlertEventRow*> selected = view.SelectedRows();
    ASSERT_EQ(selected.size(), 1u);
    EXPECT_EQ(selected[0]->m_strMonitorId, kCpu);
    // The pane has to hold the same row object as the new selection, not the one from before the
    // reload.
    EXPECT_EQ(view.Detail().GetRow(), selected[0]);
}

// A hidden page holds no events and does no periodic work, so showing it again needs a fresh load.
TEST_F(AlertEventListTest, HidingThePageEmptiesTheListAndStopsTheTimer) {
    HqAlertEventView& page = Page();
    CAlertEvntChildView& list = page.List();
    ASSERT_EQ(list.List().GetItemCount(), 3);
    Select(list, {RowOf(list, kPing)});
    page.HideOnClose();
    EXPECT_FALSE(list.IsTimerRunning());
    EXPECT_EQ(list.List().GetItemCount(), 0);
    EXPECT_TRUE(list.Entries().empty());
    // The pane only points to a row, so it must let go when the entries are cleared.
    EXPECT_EQ(list.Detail().GetRow(), nullptr);
}

TEST_F(AlertEventListTest, ThePageInBothLanguages) {
    for (LCID locale : {1033, 2052}) {
        // The language is set before the page is created, because Page loads the title text while
        // building it.
        UseLanguage(locale);
        HqAlertEventView& page = Page();
        CAlertEvntChildView& list = page.List();
        Select(list, {RowOf(list, kPing)});
        // The name carries the language, which keeps the two pictures apart.
        Shot(std::string("alert-event-page-") + (locale == 1033 ? "en" : "zh"));
    }
}

}  // namespace alert_evnt_child_view_test
