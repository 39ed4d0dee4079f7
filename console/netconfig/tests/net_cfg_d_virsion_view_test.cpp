// The version tab over two stand-in data servers on one port: the console's (127.0.0.1) and the
// device's log database server DB1 (127.1.0.2), which alone holds the versions the tab shows and
// deletes (the console's holds a decoy copy of the table). On a fake clock: the same node is not
// read again, a new one reads its last day, the range commands read their days; the rows, the
// detail (content or error by state), the comparison of exactly two rows, deletes that go to
// DB1 and keep a refused row, and the tab's pictures in both languages.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <list>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "console/netconfig/net_cfg_d_virsion_view.h"
#include "console/netconfig/net_version_record.h"
#include "console/netconfig/net_vir_detial_dlg.h"
#include "console/netconfig/text_compare_dlg.h"
#include "console/pages/node/tab_window_table.h"
#include "datalane/datalane.h"
#include "net_pane_fixture.h"
#include "platform/threads.h"
#include "standins/data_server.h"

namespace left_test {
namespace {

const std::string kDevice = "1.SG.1.SD.3";
// Each device has a version table of its own, named by its path and this suffix.
const std::string kTable = kDevice + ".SubMonitor.NetDevConfMgr";
// A second loopback address, so that two servers on one machine can listen on the same port
// number.
constexpr const char* kDb1 = "127.1.0.2";
// The fake clock's now: 2026-12-30 12:00:00 local time.
const vorn::TimeFace kNow(2026, 12, 30, 12, 0, 0);

// One record of the test table. The time is kept as an age in hours before kNow, so the range
// tests can be checked by counting. Content is filled for state 1, error for states 4 and 5.
struct Version {
    std::int64_t hoursAgo;
    int state;
    const char* content;
    const char* error;
};
// Newest last, as the table keeps them.
const Version kVersions[] = {
    {20 * 24, 1, "hostname a\nend\n", ""},
    {5 * 24, 5, "", "no answer"},
    {2 * 24, 4, "", "login refused"},
    {10, 1, "hostname a\nntp server 1\nend\n", ""},
    {2, 1, "hostname a\nntp server 2\nend\n", ""},
};

// The servers' store with the log server fixed and the deletes seen (one time refused).
class FixedVersionStore : public CNetCfgDVirsionView::VersionStore {
public:
    std::string server = kDb1;
    // Record times in seconds. Delete names a record by its time, so a time is enough to pick the
    // row to refuse.
    std::set<std::int64_t> refuse;
    bool failOpen = false;
    // Belongs to the test and must outlive the last Open. While it is null, nothing is noted.
    std::vector<std::string>* opened = nullptr;
    // Knows two devices and reports no log server for others. The id is compared by its start,
    // since a monitor's path goes on after that of its device.
    bool FindLogServer(const std::string& monitorId, std::string& out) override {
        if (monitorId.rfind(kDevice, 0) != 0 && monitorId.rfind("1.SG.1.SG.2.SD.4", 0) != 0)
            return false;
        out = server;
        return true;
    }
    // Notes the address before it may fail, so a refused open is seen as well. Reading versions
    // does not come through here: the delete test finds its list still empty after a read.
    bool Open(const std::string& where, void*& handle) override {
        if (opened != nullptr) opened->push_back(where);
        if (failOpen) return false;
        return VersionStore::Open(where, handle);
    }
    // A refused time returns 205 without reaching the server, so the record stays in the table.
    // The other deletes are real, which lets a test look at the server afterwards.
    int Delete(void*& handle, const std::string& table, std::int64_t seconds) override {
        if (refuse.count(seconds) != 0) return 205;
        return VersionStore::Delete(handle, table, seconds);
    }
};

// Two real servers hold the same rows, so a read or delete can be traced to the one it reached.
// View() replaces the clock, the notices, the questions and the dialogs with hooks that fill the
// fields below, and a test then drives the window with messages. The read is over when Command()
// or SendMessage returns, so no waiting is needed here.
class NetVersionViewTest : public NetPaneTest {
protected:
    void SetUp() override {
        NetPaneTest::SetUp();
        dir_ = std::filesystem::temp_directory_path() /
               ("tarvex-netconfig-versions-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir_);
        // DB1 first, on a free port; the console's server on the same port of 127.0.0.1.
        standins::DataServerOptions db1;
        db1.data_dir = (dir_ / "db1").string();
        db1.host = kDb1;
        standins::DataServerOptions console;
        console.data_dir = (dir_ / "console").string();
        std::string error;
        // DB1's free port may be taken on 127.0.0.1 by another program: then another pair.
        for (int attempt = 0; attempt < 20 && console_ == nullptr; ++attempt) {
            db1_ = std::make_unique<standins::DataServer>(db1);
            ASSERT_TRUE(db1_->Start(&error)) << error;
            console.port = db1_->port();
            console_ = std::make_unique<standins::DataServer>(console);
            if (!console_->Start(&error)) {
                // Both are dropped: console_ must be null for the loop to go on, and db1_ has to
                // take another free port.
                console_.reset();
                db1_.reset();
            }
        }
        // Also catches the case that all attempts were used up; error then holds the reason of the
        // last one.
        ASSERT_NE(console_, nullptr) << error;
        // The client has one port for the servers it connects to, which is why both must listen on
        // the same number.
        SetServerPort(db1_->port());
        SetTimeout(5);
        // The console's copy is a decoy with equal rows. A delete sent to the wrong server would
        // show as a missing row there.
        for (const char* server : {kDb1, "127.0.0.1"}) Fill(server, kTable);
        nodes_->SetCurrent(Node(kDevice));
    }
    // The view goes before the servers it talks to, and the directory goes last, when neither
    // server uses it.
    void TearDown() override {
        view_.reset();
        NetPaneTest::TearDown();
        console_.reset();
        db1_.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    // An age of 2 hours gives kNow minus 7200 seconds. The result serves as the record's time and
    // as its identity in the tests.
    static std::int64_t Seconds(const Version& v) { return kNow.GetTime() - v.hoursAgo * 3600; }
    // Fills the table on one server through a connection of its own. Field list and value list
    // must agree, so both leave out Error when withError is false.
    void Fill(const std::string& server, const std::string& table, bool withError = true) {
        void* db = reinterpret_cast<void*>(-1);
        ASSERT_EQ(OpenDB(server, "zqdb", "", "", db, 1), 1);
        std::list<std::pair<std::string, unsigned char>> fields{
            {"Result", 1}, {"Content", 1}, {"State", 3}};
        if (withError) fields.push_back({"Error", 1});
        ASSERT_EQ(CreateTable(db, table, fields, 2, 0), 1);
        for (const Version& v : kVersions) {
            std::list<vorn::VariableData> values{vorn::VariableData("ok"),
                                                 vorn::VariableData(v.content),
                                                 vorn::VariableData(std::int32_t{v.state})};
            if (withError) values.push_back(vorn::VariableData(v.error));
            // The record time is passed in and not taken from the real clock, so the rows lie in
            // the past of the fake clock whatever the date is.
            ASSERT_EQ(AppendRecordAndCtime(db, table, values, Seconds(v)), 1);
        }
        CloseDBHandle(db);
    }
    // The record times the server `server` still holds for the table.
    static std::vector<std::int64_t> Held(const std::string& server) {
        // Reads with a plain VersionStore and not the view's, so the answer is what the server
        // holds and does not depend on the refusals or on the rows shown. The range runs from time
        // zero to kNow and covers all the test rows.
        std::vector<std::int64_t> out;
        RecordRows rows;
        CNetCfgDVirsionView::VersionStore store;
        store.ReadRecords(server, kTable, vorn::TimeFace(std::int64_t{0}), kNow, rows, 5);
        for (const RecordRow& row : rows) {
            NetVersionRecord record;
            if (NetVersionRecord::FromRow(row, record)) out.push_back(record.m_nSeconds);
        }
        return out;
    }
    // Takes a prepared store or makes one with the default settings. The store and the hooks are
    // in place before CreateEx, and the list is still empty on return.
    CNetCfgDVirsionView& View(std::unique_ptr<FixedVersionStore> store = nullptr) {
        view_ = std::make_unique<CNetCfgDVirsionView>();
        view_->SetNodeDocument(nodes_.get());
        if (store == nullptr) store = std::make_unique<FixedVersionStore>();
        // The view owns the store after the move, so the bare pointer is taken first. It is valid
        // for as long as the view is.
        store_ = store.get();
        view_->SetVersionStore(std::move(store));
        // Reads the field at each call, so a test can move the clock after the view was made.
        view_->m_now = [this] { return now; };
        view_->m_notice = [this](const std::string& text) { notices.push_back(text); };
        // Gives the answer set by the test and keeps the question, so a test can see that it was
        // asked and how often.
        view_->m_ask = [this](const std::string& text, const std::string&, int) {
            questions.push_back(text);
            return answer;
        };
        // Keeps what a detail dialog would show and counts the comparisons, without running a
        // modal loop.
        view_->m_runDialog = [this](CDialog& dialog) {
            if (auto* detail = dynamic_cast<CNetVirDetialDlg*>(&dialog))
                details.push_back(
                    {detail->m_strImageKey, detail->m_strCaption, detail->m_strDetail});
            if (dynamic_cast<CTextCompareDlg*>(&dialog) != nullptr) ++comparisons;
            return static_cast<INT_PTR>(IDCANCEL);
        };
        EXPECT_TRUE(view_->CreateEx(0, nullptr, "versions", WS_POPUP | WS_VISIBLE, 20, 20, 720, 320,
                                    nullptr, nullptr));
        display->PumpUntilIdle();
        return *view_;
    }
    std::vector<std::string> Column(int column) {
        std::vector<std::string> out;
        for (int row = 0; row < view_->List().GetItemCount(); ++row)
            out.push_back(view_->List().GetItemText(row, column).GetString());
        return out;
    }
    // Identifies the shown rows by their record times, in list order, for comparison with
    // Seconds() of the test rows.
    std::vector<std::int64_t> Shown() {
        std::vector<std::int64_t> out;
        for (int row = 0; row < view_->List().GetItemCount(); ++row)
            out.push_back(view_->RowRecord(row)->m_nSeconds);
        return out;
    }
    // Clears the selection first, so afterwards exactly the given rows are selected; an empty list
    // leaves none.
    void Select(std::initializer_list<int> rows) {
        CDSListCtrl& list = view_->List();
        for (int row = 0; row < list.GetItemCount(); ++row)
            list.SetItemState(row, 0, LVIS_SELECTED);
        for (int row : rows) list.SetItemState(row, LVIS_SELECTED, LVIS_SELECTED);
    }
    // The lParam of zero marks the command as one from the bar. The view ignores a command that
    // carries a control's handle.
    void Command(UINT id) { view_->SendMessage(WM_COMMAND, id, 0); }

    struct Detail {
        std::string image, caption, text;
    };
    vorn::TimeFace now = kNow;
    std::vector<std::string> notices;
    std::vector<std::string> questions;
    std::vector<Detail> details;
    int comparisons = 0;
    // What the question hook returns: with 1 the delete goes ahead, with 2 it is cancelled.
    unsigned answer = 1;
    // Not owned. It points into the current view and is no longer valid once that view is gone.
    FixedVersionStore* store_ = nullptr;
    std::unique_ptr<CNetCfgDVirsionView> view_;

    // Protected, unlike the console's server, because the test of the silent server injects its
    // fault here.
    std::unique_ptr<standins::DataServer> db1_;

private:
    std::filesystem::path dir_;
    std::unique_ptr<standins::DataServer> console_;
};

TEST_F(NetVersionViewTest, TheSameNodeIsNotReadAgainAndANewNodeReadsItsLastDay) {
    CNetCfgDVirsionView& view = View();
    EXPECT_EQ(view.List().GetItemCount(), 0);
    view.SendMessage(CNetCfgDVirsionView::kMsgRefresh, 0, 0);
    // The last day holds the rows of 10 and 2 hours ago; the next older one is 48 hours old and
    // stays out.
    EXPECT_EQ(Shown(), (std::vector<std::int64_t>{Seconds(kVersions[3]), Seconds(kVersions[4])}));
    EXPECT_EQ(view.RangeEnd().GetTime(), kNow.GetTime());
    EXPECT_EQ(view.RangeBegin().GetTime(), kNow.GetTime() - 86400);
    EXPECT_EQ(view.ReadServer(), kDb1);

    // The same node again: nothing is read, even a day later.
    now = kNow + vorn::TimeSegment(1, 0, 0, 0);
    view.SendMessage(CNetCfgDVirsionView::kMsgRefresh, 0, 0);
    EXPECT_EQ(view.List().GetItemCount(), 2);
    EXPECT_EQ(view.RangeEnd().GetTime(), kNow.GetTime());

    // Another device: its own last day (a table it does not have reads nothing); and back.
    nodes_->SetCurrent(Node("1.SG.1.SG.2.SD.4"));
    view.SendMessage(CNetCfgDVirsionView::kMsgRefresh, 0, 0);
    EXPECT_EQ(view.List().GetItemCount(), 0);
    // The clock goes back before the return to the first device. A day later, its last 24 hours
    // would no longer hold the two rows.
    now = kNow;
    nodes_->SetCurrent(Node(kDevice));
    view.SendMessage(CNetCfgDVirsionView::kMsgRefresh, 0, 0);
    EXPECT_EQ(view.List().GetItemCount(), 2);

    // A node the document does not know as monitored keeps the rows.
    nodes_->SetCurrent(Node("1.SG.6.SD.7"));
    view.SendMessage(CNetCfgDVirsionView::kMsgRefresh, 0, 0);
    EXPECT_EQ(view.List().GetItemCount(), 2);
}

TEST_F(NetVersionViewTest, RangeCommandsReadTheirDaysUpToNow) {
    CNetCfgDVirsionView& view = View();
    struct Case {
        UINT command;
        int days;
        int rows;
    };
    // The ages are 2 and 10 hours, then 2, 5 and 20 days. So 1 day gives 2 rows, 3 days 3, 7 days
    // 4 and 31 days all 5. The last case goes back to 1 day and shows that a read replaces the
    // rows and does not add to them.
    for (const Case& c :
         {Case{361, 1, 2}, Case{363, 3, 3}, Case{364, 7, 4}, Case{365, 31, 5}, Case{361, 1, 2}}) {
        Command(c.command);
        EXPECT_EQ(view.List().GetItemCount(), c.rows) << c.command;
        EXPECT_EQ(view.RangeEnd().GetTime() - view.RangeBegin().GetTime(), c.days * 86400LL);
    }
    // A chosen range; a cancelled choice changes nothing.
    bool accept = true;
    // The hook stands in for the range dialog. It gets the range by reference, with the end preset
    // to the present, and its result tells whether the choice counts.
    view.m_chooseRange = [&](vorn::TimeFace& begin, vorn::TimeFace& end) {
        EXPECT_EQ(end.GetTime(), kNow.GetTime());
        // One minute to each side of a single record, so exactly that row must come back.
        begin = vorn::TimeFace(Seconds(kVersions[2]) - 60);
        end = vorn::TimeFace(Seconds(kVersions[2]) + 60);
        return accept;
    };
    Command(366);
    EXPECT_EQ(Shown(), std::vector<std::int64_t>{Seconds(kVersions[2])});
    accept = false;
    // Changes the begin to time zero and then cancels. If the view took the value over in spite of
    // that, older rows would appear and the count would not stay at 1.
    view.m_chooseRange = [&](vorn::TimeFace& begin, vorn::TimeFace&) {
        begin = vorn::TimeFace(std::int64_t{0});
        return false;
    };
    Command(366);
    EXPECT_EQ(view.List().GetItemCount(), 1);
    // A command from a control (second parameter set) is not the bar's.
    view.SendMessage(WM_COMMAND, 365, reinterpret_cast<LPARAM>(host.m_hWnd));
    EXPECT_EQ(view.List().GetItemCount(), 1);
}

TEST_F(NetVersionViewTest, RowsShowTheirStateAndTheDetailShowsContentOrError) {
    CNetCfgDVirsionView& view = View();
    Command(365);
    ASSERT_EQ(view.List().GetItemCount(), 5);
    // The expected times are built with the same language-dependent pattern as the view's, so the
    // comparison does not depend on the language in use.
    const std::string pattern = LoadText(CNetCfgDVirsionView::kTimePatternText);
    std::vector<std::string> times;
    for (const Version& v : kVersions)
        times.push_back(vorn::TimeFace(Seconds(v)).FormatPattern(pattern));
    // The list keeps the table's order with the newest row last, so a row number is also an index
    // into kVersions. The checks below rely on that.
    EXPECT_EQ(Column(1), times);
    EXPECT_EQ(Column(2)[3], "hostname a\r\nntp server 1\r\nend\r\n") << "line feeds get a CR";
    EXPECT_EQ(Column(3)[2], "login refused");
    // Follows the states of the rows, which are 1, 5, 4, 1 and 1.
    const std::vector<std::string> dots{"DOT_S_GREEN", "DOT_S_GRAY", "DOT_S_RED", "DOT_S_GREEN",
                                        "DOT_S_GREEN"};
    for (int row = 0; row < 5; ++row) {
        EXPECT_EQ(view.List().GetRowString(row).GetString(), dots[static_cast<size_t>(row)]);
        EXPECT_TRUE(view.List().IsCellMarked(row, 0)) << row;
    }
    EXPECT_STREQ(CNetCfgDVirsionView::StateImageKey(1), "DOT_S_GREEN");
    EXPECT_STREQ(CNetCfgDVirsionView::StateImageKey(4), "DOT_S_RED");
    EXPECT_STREQ(CNetCfgDVirsionView::StateImageKey(5), "DOT_S_GRAY");
    // A state without a picture gives an empty key and not a null pointer.
    EXPECT_STREQ(CNetCfgDVirsionView::StateImageKey(2), "");

    struct Case {
        int row;
        const char* image;
        std::string text;
    };
    // The state decides which text is shown: rows 2 and 1 have states 4 and 5 and show their
    // error, while row 4 has state 1 and shows its content.
    for (const Case& c : {Case{2, "DOT_S_RED", "login refused"}, Case{1, "DOT_S_GRAY", "no answer"},
                          Case{4, "DOT_S_GREEN", "hostname a\r\nntp server 2\r\nend\r\n"}}) {
        details.clear();
        Select({c.row});
        Command(257);
        ASSERT_EQ(details.size(), 1u) << c.row;
        EXPECT_EQ(details[0].image, c.image);
        EXPECT_EQ(details[0].caption, times[static_cast<size_t>(c.row)]);
        EXPECT_EQ(details[0].text, c.text);
    }
    // Nothing selected: no detail.
    details.clear();
    Select({});
    Command(257);
    EXPECT_TRUE(details.empty());

    // A double click in the list shows the selected row's detail.
    Select({2});
    // Made by hand in place of a real double click; it must lead to the same detail as command
    // 257.
    NMHDR click{view.List().m_hWnd, CNetCfgDVirsionView::kListId, static_cast<UINT>(NM_DBLCLK)};
    view.SendMessage(WM_NOTIFY, CNetCfgDVirsionView::kListId, reinterpret_cast<LPARAM>(&click));
    ASSERT_EQ(details.size(), 1u);
    EXPECT_EQ(details[0].text, "login refused");
}

TEST_F(NetVersionViewTest, ARecordLackingAFieldIsLeftOut) {
    // A lone line feed gets a carriage return, while an existing pair is left alone: the end of
    // "b" does not become two carriage returns.
    EXPECT_EQ(NetVersionRecord::WithCrLf("a\nb\r\nc\n"), "a\r\nb\r\nc\r\n");
    RecordRow row{{"zq_monitortime", vorn::VariableData(std::int64_t{100})},
                  {"zq_stat", vorn::VariableData(std::int32_t{1})},
                  {"Result", vorn::VariableData("ok")},
                  {"Content", vorn::VariableData("x\ny")},
                  {"Error", vorn::VariableData("")}};
    NetVersionRecord record;
    ASSERT_TRUE(NetVersionRecord::FromRow(row, record));
    EXPECT_EQ(record.m_nSeconds, 100);
    EXPECT_EQ(record.m_strContent, "x\r\ny");
    // Takes away one field at a time from a copy of the complete row, so each failure has a single
    // cause.
    for (const char* field : {"zq_monitortime", "zq_stat", "Result", "Content", "Error"}) {
        RecordRow lacking = row;
        lacking.erase(field);
        NetVersionRecord kept;
        // A marker value. Finding it afterwards shows that a failed FromRow leaves the caller's
        // record as it was and does not fill it in part.
        kept.m_nState = 42;
        EXPECT_FALSE(NetVersionRecord::FromRow(lacking, kept)) << field;
        EXPECT_EQ(kept.m_nState, 42);
    }
}

TEST_F(NetVersionViewTest, CompareTakesExactlyTwoRows) {
    CNetCfgDVirsionView& view = View();
    Command(365);
    struct Case {
        std::initializer_list<int> rows;
        int comparisons;
        std::size_t notices;
    };
    // One row is too few and three are too many: both give one notice and no dialog. Two rows open
    // the dialog without a notice.
    for (const Case& c : {Case{{3}, 0, 1}, Case{{0, 3, 4}, 0, 1}, Case{{3, 4}, 1, 0}}) {
        comparisons = 0;
        notices.clear();
        Select(c.rows);
        Command(616);
        EXPECT_EQ(comparisons, c.comparisons);
        ASSERT_EQ(notices.size(), c.notices);
        if (c.notices > 0) {
            EXPECT_EQ(notices[0], LoadText(CNetCfgDVirsionView::kSelectTwoText));
        }
    }
    EXPECT_FALSE(LoadText(CNetCfgDVirsionView::kSelectTwoText).empty());
    (void)view;
}

TEST_F(NetVersionViewTest, DeletesGoToTheLogServerAndARefusedRowStays) {
    // The store is set up before View() takes it over, so the list of opened servers covers the
    // first read too.
    auto store = std::make_unique<FixedVersionStore>();
    std::vector<std::string> opened;
    store->opened = &opened;
    // The time of row 3, the middle one of the three rows deleted below, so the delete has to go
    // on after a refusal.
    store->refuse = {Seconds(kVersions[3])};
    CNetCfgDVirsionView& view = View(std::move(store));
    Command(365);
    // Cancelled: nothing goes.
    answer = 2;
    Select({2, 3, 4});
    Command(271);
    EXPECT_EQ(view.List().GetItemCount(), 5);
    // The question comes before the connection: after a cancel no database has been opened.
    EXPECT_TRUE(opened.empty());
    answer = 1;
    questions.clear();
    // The selection of rows 2, 3 and 4 still stands from the cancelled try.
    Command(271);
    EXPECT_EQ(questions,
              std::vector<std::string>{LoadText(CNetCfgDVirsionView::kDeleteQuestionText)});
    // One connection serves all three deletes, and it goes to the log server.
    EXPECT_EQ(opened, std::vector<std::string>{kDb1});
    // Rows 2 and 4 are gone. Row 3 was refused and stays, so the list agrees with what the server
    // still holds.
    EXPECT_EQ(Shown(), (std::vector<std::int64_t>{Seconds(kVersions[0]), Seconds(kVersions[1]),
                                                  Seconds(kVersions[3])}));
    EXPECT_EQ(notices, std::vector<std::string>{LoadText(CNetCfgDVirsionView::kDeleteFailedText)})
        << "the refusal is told once";
    EXPECT_EQ(Held(kDb1), Shown());
    EXPECT_EQ(Held("127.0.0.1").size(), 5u) << "the console's server keeps its copy";
    // A database that cannot be opened: told, nothing deleted.
    notices.clear();
    // Set through the bare pointer, as the view owns the store by now.
    store_->failOpen = true;
    Select({0});
    Command(271);
    EXPECT_EQ(notices, std::vector<std::string>{LoadText(CNetCfgDVirsionView::kDeleteFailedText)});
    EXPECT_EQ(view.List().GetItemCount(), 3);
}

TEST_F(NetVersionViewTest, ASilentLogServerHoldsTheReadOnlyForTheViewsOwnBound) {
    CNetCfgDVirsionView& view = View();
    // The view's own bound for a read, in seconds. It is shorter than the 5 seconds SetUp gave the
    // whole process.
    view.SetReadSeconds(1);
    standins::Fault silent;
    silent.kind = standins::FaultKind::Delay;
    // The server's answer comes much later than the bound, so a read that waited for it could not
    // pass the time check below.
    silent.delay_ms = 8000;
    silent.count = 0;
    db1_->InjectFault(silent);
    const auto start = std::chrono::steady_clock::now();
    Command(365);
    const auto waited = std::chrono::steady_clock::now() - start;
    db1_->ClearFaults();
    // The limit lies between the bound of 1 second and the delay of 8. A slow machine has room to
    // pass, but waiting for the answer does not.
    EXPECT_LT(waited, std::chrono::milliseconds(6000)) << "the read gave up at its own bound";
    EXPECT_EQ(view.List().GetItemCount(), 0);
    // A view that changed the shared time-out for its own read would have to put it back, or other
    // connections would be cut short as well.
    EXPECT_EQ(GetTimeout(), 5) << "the process-wide time-out is left as it was";
}

TEST_F(NetVersionViewTest, TheVersionTabIsRegisteredAtItsCode) {
    RegisterNetConfig();
    std::unique_ptr<CWnd> tab = MakeTabWindow(CNetCfgDVirsionView::kViewCode);
    // The cast also gives null when no window was made, so a missing registration fails here too.
    EXPECT_NE(dynamic_cast<CNetCfgDVirsionView*>(tab.get()), nullptr);
}

// Runs the next step whenever the detail dialog's loop is idle; a script that runs out cancels.
class VersionScriptOwner : public CWnd {
public:
    // Set before DoModal. Idle messages that carry another dialog's handle are passed on
    // untouched.
    CDialog* dialog = nullptr;
    std::function<void()> step;
    bool done = false;
    // A modal dialog sends WM_ENTERIDLE to its owner when its queue runs empty. The first one runs
    // the step, and the posted WM_NULL wakes the loop so that it goes idle a second time. That
    // second message ends the dialog, so DoModal returns without a user.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == WM_ENTERIDLE && wParam == MSGF_DIALOGBOX && dialog != nullptr &&
            reinterpret_cast<HWND>(lParam) == dialog->m_hWnd) {
            if (!done) {
                // Set before the step runs, because the step pumps messages itself and a nested
                // idle message must not start it again.
                done = true;
                step();
                ::PostMessage(dialog->m_hWnd, WM_NULL, 0, 0);
            } else {
                ::EndDialog(dialog->m_hWnd, IDCANCEL);
            }
            return 0;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

TEST_F(NetVersionViewTest, Screenshots) {
    for (int language : {1, 2}) {
        UseLanguage(language);
        // The thread's locale follows the language, as dates and times may be formatted by it.
        SetThreadLocale(language == 1 ? 1033 : 2052);
        View();
        Command(365);
        Select({3});
        display->PumpUntilIdle();
        Screenshot(std::string("netconfig_versions_") + (language == 1 ? "en" : "zh"));
        // Ends this view before the dialog part, so it does not lie under the dialog in the second
        // picture.
        view_.reset();
        // The dialog is filled directly, because the view's own path ends in the dialog hook and
        // would not put a window on the screen.
        CNetVirDetialDlg detail;
        detail.m_strImageKey = "DOT_S_RED";
        detail.m_strCaption = "2026-12-28 12:00:00";
        detail.m_strDetail = "login refused";
        VersionScriptOwner owner;
        ASSERT_TRUE(
            owner.CreateEx(0, nullptr, "owner", WS_POPUP, 0, 0, 800, 700, nullptr, nullptr));
        owner.dialog = &detail;
        owner.step = [&] {
            display->PumpUntilIdle();
            Screenshot(std::string("netconfig_version_detail_") + (language == 1 ? "en" : "zh"));
        };
        // The dialog sends its idle messages to its owner, so without this the script would not
        // run and DoModal would not return.
        detail.m_pParentWnd = &owner;
        detail.DoModal();
        // Destroyed while the object still exists, so its WindowProc can handle the last messages
        // of the window.
        owner.DestroyWindow();
    }
    // The locale belongs to the thread and outlives the test, so it is set back to the English one
    // for the tests that follow.
    SetThreadLocale(1033);
}

}  // namespace
}  // namespace left_test
