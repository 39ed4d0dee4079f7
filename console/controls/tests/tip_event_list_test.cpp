// The new-notice tip list and its pages: the rows made of alert report records and events (by
// tables, over a small object tree), the pages filled from a scripted record source, the
// task-server page over a central-control cache, the tab titles and counts, what closing and
// Escape tell the frame, and screenshots in English and Chinese
// (<build>/artefacts/console/controls/).
#include "console/controls/tip_event_list.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "console/controls/new_event_rows.h"
#include "console/controls/register.h"
#include "console/data/hqu_cluster.h"
#include "controls_fixture.h"
#include "object_tree_fixture.h"
#include "platform/window.h"

namespace tip_event_list_test {

using Fields = std::map<std::string, vorn::VariableData>;

vorn::VariableData Int(int value) {
    vorn::VariableData data;
    data.SetInt(value);
    return data;
}
vorn::VariableData Str(const char* text) {
    vorn::VariableData data;
    data.SetString(text);
    return data;
}

// The 64-bit record id is stored as two 32-bit halves: 0x100000002 becomes idLow 2 and idHigh 1.
// The key is copied with at most one byte less than its buffer, so the last byte stays as
// InitCTEvent left it.
CTEvent Event(std::int64_t recordId, const char* monitor, int state) {
    CTEvent event;
    InitCTEvent(event);
    event.idLow = static_cast<std::int32_t>(recordId & 0xFFFFFFFF);
    event.idHigh = static_cast<std::int32_t>(recordId >> 32);
    std::strncpy(event.objectKey, monitor, sizeof event.objectKey - 1);
    event.kind = state;
    return event;
}

// The two keys differ only in their device part, SD.1 against SD.2. Both end in Ping_1, so a
// lookup that went by the tail alone would mix the two monitors up.
constexpr const char* kPingA = "1.SG.1.SD.1.SubMonitor.Ping_1";
constexpr const char* kPingB = "1.SG.1.SD.2.SubMonitor.Ping_1";

// Lookups over the small object tree: rule 3 is "Ping lost", texts as `text` gives them.
NoticeLookups TreeLookups(controls_test::ObjectTree& tree,
                          std::function<std::string(unsigned)> text,
                          const std::set<std::string>* hidden = nullptr) {
    // The lambdas below copy this source, so the lookups stay usable after the function returns.
    // The hidden set is held by pointer only: it must outlive the lookups, and ids added to it
    // later take effect at the next call.
    CMonitorComboEx::Source source = tree.Source();
    NoticeLookups lookups;
    lookups.alertName = [](int id, std::string& name) {
        // A refusal leaves the name untouched. Rules 42 and 99 in the tests take this path and are
        // then named by text 226.
        if (id != 3) return false;
        name = "Ping lost";
        return true;
    };
    lookups.node = [source, hidden](const std::string& id) -> TreeData* {
        return hidden != nullptr && hidden->count(id) != 0 ? nullptr : source.findNode(id);
    };
    lookups.object = source.findObject;
    lookups.sendTypeText = [](int code) { return "send type " + std::to_string(code); };
    lookups.text = std::move(text);
    lookups.pluginLabel = [](CCommObj*) { return std::string("Ping"); };
    return lookups;
}

class NoticeRowsTest : public ::testing::Test {
protected:
    NoticeLookups Lookups() {
        // The text lookup answers with the id it was asked for, so these tests check which text a
        // row takes without depending on language resources.
        return TreeLookups(
            tree, [](unsigned id) { return "text " + std::to_string(id); }, &hiddenNodes);
    }
    controls_test::ObjectTree tree;
    std::set<std::string> hiddenNodes;
};

TEST_F(NoticeRowsTest, AlertReportRecordsBecomeRowsOnlyForKnownMonitors) {
    // Rollup 0..5 and a value outside them.
    const std::vector<std::pair<int, const char*>> states = {
        {0, "DOT_S_WHITE"}, {1, "DOT_S_GREEN"}, {2, "DOT_S_YELLOW"}, {3, "DOT_S_RED"},
        {4, "SUN_S_RED"},   {5, "DOT_S_GRAY"},  {7, "DOT_S_WHITE"},  {-1, "DOT_S_WHITE"}};
    // One record is built per state. The values 7 and -1 lie outside 0..5 and must give the same
    // white image as 0. SendType is taken modulo 5, where C++ keeps the sign: 7 becomes 2 and -1
    // stays -1, and the expected text is computed the same way.
    for (const auto& [rollup, key] : states) {
        SCOPED_TRACE(rollup);
        Fields fields = {{"AlertId", Int(3)},
                         {"MonitorId", Str(kPingA)},
                         {"Rollup", Int(rollup)},
                         {"Remark", Str("packet loss 100%")},
                         {"SendTime", Str("2026-12-19 08:00:00")},
                         {"SendType", Int(rollup % 5)}};
        NoticeRowCells row;
        ASSERT_TRUE(BuildAlertNoticeRow(fields, Lookups(), row));
        EXPECT_EQ(row.cells[0], "Ping lost");
        EXPECT_EQ(row.cells[1], "2026-12-19 08:00:00");
        EXPECT_EQ(row.cells[2], "Switch A");
        EXPECT_EQ(row.cells[3], "Ping A");
        EXPECT_EQ(row.cells[5], "send type " + std::to_string(rollup % 5));
        EXPECT_EQ(row.cells[6], "packet loss 100%");
        // The state is shown as an image in column 4, which is why that cell's text is not
        // compared here.
        EXPECT_EQ(row.imageColumn, 4);
        EXPECT_EQ(row.imageKey, key);
        EXPECT_EQ(row.node, tree.pingA);
    }
    struct Case {
        const char* what;
        Fields fields;
        // Whether the builder must return true. The name below it is the expected first cell and
        // is compared only when a row is made.
        bool row;
        const char* name;
    };
    const std::vector<Case> cases = {
        {"an unknown rule", {{"AlertId", Int(99)}, {"MonitorId", Str(kPingB)}}, true, "text 226"},
        {"a removed monitor",
         {{"AlertId", Int(3)}, {"MonitorId", Str("1.SG.9.SD.9.X")}},
         false,
         ""},
        {"no rule id", {{"MonitorId", Str(kPingA)}, {"Remark", Str("x")}}, false, ""},
        {"a text id", {{"AlertId", Str("3")}, {"MonitorId", Str(kPingA)}}, true, "Ping lost"},
        {"a monitor id of the wrong type", {{"AlertId", Int(3)}, {"MonitorId", Int(5)}}, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        NoticeRowCells row;
        // An unknown rule still gives a row, while an unknown monitor, a missing AlertId or a
        // numeric MonitorId gives none. The text "3" is converted to rule 3, so a rule id may
        // arrive as either type.
        EXPECT_EQ(BuildAlertNoticeRow(c.fields, Lookups(), row), c.row);
        if (c.row) {
            EXPECT_EQ(row.cells[0], c.name);
        }
    }
    // Fields named before AlertId are not read.
    Fields early = {{"ActionId", Str("ignored")}, {"AlertId", Int(3)}, {"MonitorId", Str(kPingA)}};
    NoticeRowCells row;
    // Fields is a map ordered by name, so ActionId comes ahead of AlertId while MonitorId, Remark
    // and the others come after it. Cell 6, which held the remark above, must stay empty.
    ASSERT_TRUE(BuildAlertNoticeRow(early, Lookups(), row));
    EXPECT_EQ(row.cells[6], "");
}

TEST_F(NoticeRowsTest, EventsNeedTheirMonitorDeviceAndDeviceNode) {
    // The key is spelled CreatTime here and in the EventLog record of the store below. The event's
    // time cell is filled from this field, so the spelling has to stay the same in both.
    const Fields created = {{"CreatTime", Str("2026-12-19 10:00:00")}};
    NoticeRowCells row;
    ASSERT_TRUE(BuildEventNoticeRow(Event(7, kPingA, 3), created, Lookups(), row));
    EXPECT_EQ(row.cells[0], "text 33653");
    EXPECT_EQ(row.imageKey, "DOT_S_RED");
    EXPECT_EQ(row.cells[1], "2026-12-19 10:00:00");
    EXPECT_EQ(row.cells[2], "Switch A");
    EXPECT_EQ(row.cells[3], "Ping A");
    EXPECT_EQ(row.cells[4], "Ping");
    EXPECT_NE(row.object, nullptr);
    // The row is cleared between builds; otherwise the marking left by Ping A's state 3 could
    // still be in cell 0 and in the image fields when state 1 is checked.
    row = {};
    ASSERT_TRUE(BuildEventNoticeRow(Event(8, kPingB, 1), created, Lookups(), row));
    EXPECT_EQ(row.cells[0], "") << "only state 3 is marked";
    EXPECT_EQ(row.imageColumn, -1);
    EXPECT_FALSE(
        BuildEventNoticeRow(Event(9, "1.SG.9.SD.9.SubMonitor.X", 3), created, Lookups(), row));
    // The device object is there but its node is not: no row.
    hiddenNodes.insert("1.SG.1.SD.1");
    row = {};
    // The same event gave a row at the start of this test, so the hidden device node is the only
    // difference. Lookups() reads hiddenNodes through its pointer and sees the id just added.
    EXPECT_FALSE(BuildEventNoticeRow(Event(7, kPingA, 3), created, Lookups(), row));
    // The id has to come back from both halves, (1 << 32) + 2. Reading idLow alone would give 2.
    EXPECT_EQ(EventRecordId(Event(0x100000002LL, kPingA, 1)), 0x100000002LL);
}

// A record store standing in for zqdb: its records by table and id, and how often it opened.
struct RecordStore {
    std::map<std::pair<std::string, std::int64_t>, Fields> records;
    // Counts attempts, including those that opens_ makes fail, so a test can tell that a page
    // never asked for the database at all.
    int opens = 0;
    bool opens_ = true;
    // The callbacks hold this store's address. The store must therefore stay in place and outlive
    // each page that was given the source; changes to records or opens_ show at the page's next
    // read.
    NoticeRecordSource Source() {
        NoticeRecordSource source;
        source.open = [this] {
            ++opens;
            return opens_;
        };
        source.read = [this](const std::string& table, std::int64_t id, Fields& out) {
            auto found = records.find({table, id});
            // A missing record leaves the output fields alone. Event 6 has no EventLog record and
            // still becomes a row in the tests below, only without a time from the store.
            if (found == records.end()) return false;
            out = found->second;
            return true;
        };
        source.close = [] {};
        return source;
    }
};

class TipEventListTest : public controls_test::ControlsTest {
protected:
    int ScreenWidth() const override { return 1000; }
    int ScreenHeight() const override { return 700; }
    void SetUp() override {
        ControlsTest::SetUp();
        // The setting is reached through a reference and keeps its value from one test to the
        // next, so it is set to 1 both here and in TearDown.
        TipListAutoOpen() = 1;
        // Record 1 has the known rule 3 and a red state, and record 2 the unknown rule 42 with a
        // state outside 0..5. Record 3 names a monitor that the tree does not hold and so never
        // becomes a row.
        store.records[{"AlertReport", 1}] = {{"AlertId", Int(3)},
                                             {"MonitorId", Str(kPingA)},
                                             {"Rollup", Int(3)},
                                             {"SendType", Int(0)}};
        store.records[{"AlertReport", 2}] = {
            {"AlertId", Int(42)}, {"MonitorId", Str(kPingB)}, {"Rollup", Int(7)}};
        store.records[{"AlertReport", 3}] = {{"AlertId", Int(3)}, {"MonitorId", Str("1.SG.9")}};
        store.records[{"EventLog", 5}] = {{"CreatTime", Str("2026-12-19 10:00:00")}};
        auto* data = hqu.m_data.get();
        // An error's server id is resolved in two steps: the index leads from "ts-1" to this node
        // named TS1, and the server table holds the details under TS1. The labels differ on
        // purpose of checking: the page must show "Beijing TS" from the table, not "ts-label".
        auto* node = new TSInfoList{"TS1", "ts-label", "10.0.0.21", nullptr};
        data->m_taskServerList = node;
        data->m_taskServerIndex["ts-1"] = node;
        auto info = std::make_unique<TSInfo>();
        info->name = "TS1";
        info->label = "Beijing TS";
        info->address = "10.0.0.21";
        data->m_taskServers["TS1"] = std::move(info);
    }
    void TearDown() override {
        // The list goes first, while the parent window and display of the base fixture still exist
        // and before the store and tree that its pages refer to are destroyed.
        list.reset();
        TipListAutoOpen() = 1;
        ControlsTest::TearDown();
    }
    NoticeLookups Lookups() {
        return TreeLookups(tree,
                           [this](unsigned id) { return host_.LoadText(static_cast<int>(id)); });
    }
    // Each call replaces the previous list, so a reference from an earlier call is no longer
    // valid. The pages get their record source and lookups here, before a test hands in notices.
    // EXPECT is used because a failing ASSERT returns without a value, which this return type does
    // not allow.
    CTipEventList& Make() {
        list = std::make_unique<CTipEventList>();
        list->ErrorPage().m_pHqU = &hqu;
        EXPECT_TRUE(list->CreateTipWindow(&parent));
        for (CNoticeListPage* page : {static_cast<CNoticeListPage*>(&list->EventPage()),
                                      static_cast<CNoticeListPage*>(&list->AlertPage())}) {
            page->m_records = store.Source();
            page->m_lookups = Lookups();
        }
        return *list;
    }
    std::vector<std::string> Titles() {
        std::vector<std::string> out;
        CDSTabCtrl& tabs = list->Sheet().GetTabCtrl();
        for (int i = 0; i < tabs.GetItemCount(); ++i) {
            // The control copies the title into this buffer, so a title of 128 bytes or more would
            // come back cut.
            char text[128] = {};
            TCITEMA item{};
            item.mask = TCIF_TEXT;
            item.pszText = text;
            item.cchTextMax = sizeof text;
            tabs.GetItem(i, &item);
            out.emplace_back(text);
        }
        return out;
    }
    // The first error alone carries the id that the cache knows, "ts-1"; the rest carry "ts-x".
    // Errors(12) is thus one resolvable server and eleven unknown ones, named "TS 0" to "TS 11".
    static std::vector<HqU_ERROR> Errors(int count) {
        std::vector<HqU_ERROR> errors;
        for (int i = 0; i < count; ++i)
            errors.push_back({i == 0 ? "ts-1" : "ts-x", "stopped", "TS " + std::to_string(i), ""});
        return errors;
    }
    bool CheckShown() {
        // IsWindowVisible also asks for visible ancestors, so this is false on every tab until the
        // tip window itself has been shown.
        return ::IsWindowVisible(::GetDlgItem(list->m_hWnd, CTipEventList::kAutoOpenCheck)) !=
               FALSE;
    }
    int Forgets() {
        // Pumping first lets a message that was posted, not sent, reach the parent before the
        // count is taken.
        display->PumpUntilIdle();
        return static_cast<int>(parent.Of(CTipEventList::kForgetNotices).size());
    }
    void Picture(const std::string& name) {
        display->PumpUntilIdle();
        const std::string folder = tarvex_test::BuildPath("artefacts/console/controls");
        std::filesystem::create_directories(folder);
        EXPECT_TRUE(display->Capture(folder + "/" + name + ".png"));
    }

    controls_test::ObjectTree tree;
    RecordStore store;
    CHqUObject hqu;
    std::unique_ptr<CTipEventList> list;
};

TEST_F(TipEventListTest, TitlesCountTheEntriesAndPagesShowTheirRows) {
    CTipEventList& tips = Make();
    // Nothing pending: plain titles, empty pages, and no database opened.
    tips.SetNoticeLists({}, {}, {});
    tips.SelectPage(0);
    const std::string events = host_.LoadText(164), alerts = host_.LoadText(33281),
                      errors = host_.LoadText(33619);
    EXPECT_EQ(Titles(), (std::vector<std::string>{events, alerts, errors}));
    // The event page was selected, yet with no entries to look up it must not open the record
    // source.
    EXPECT_EQ(store.opens, 0);
    EXPECT_EQ(tips.AlertPage().GetList().GetItemCount(), 0);
    EXPECT_FALSE(CheckShown());
    // Three events, no alerts, twelve errors, shown on the errors tab.
    tips.SetNoticeLists({Event(5, kPingA, 3), Event(6, kPingB, 1), Event(7, "1.SG.9.SD.9.X", 1)},
                        {}, Errors(12));
    tips.SelectPage(2);
    tips.ShowCentred(&parent);
    // The titles count the entries handed in, not the rows made: the events tab says 3 although
    // one of its monitors is unknown and the page holds 2 rows. A count of zero adds no suffix.
    EXPECT_EQ(Titles(), (std::vector<std::string>{events + " (3)", alerts, errors + " (12)"}));
    EXPECT_TRUE(CheckShown());
    EXPECT_TRUE(tips.IsWindowVisible());
    // Events: the unknown monitor gives no row; the newest at the top.
    CDSListCtrl& eventRows = tips.EventPage().GetList();
    ASSERT_EQ(eventRows.GetItemCount(), 2);
    // Each new row goes in at the top, so the entry handed in last, event 6 of Ping B, ends up in
    // row 0.
    EXPECT_EQ(eventRows.GetItemText(0, 3).str(), "Ping B");
    EXPECT_EQ(eventRows.GetItemText(1, 3).str(), "Ping A");
    EXPECT_EQ(eventRows.GetItemText(1, 0).str(), host_.LoadText(33653));
    EXPECT_EQ(eventRows.GetItemText(1, 1).str(), "2026-12-19 10:00:00");
    // Errors: in order, the known server filled in, the others with their two texts only.
    CDSListCtrl& errorRows = tips.ErrorPage().GetList();
    ASSERT_EQ(errorRows.GetItemCount(), 12);
    EXPECT_EQ(errorRows.GetItemText(0, 0).str(), "TS 0");
    EXPECT_EQ(errorRows.GetItemText(0, 1).str(), "Beijing TS");
    EXPECT_EQ(errorRows.GetItemText(0, 2).str(), "10.0.0.21");
    EXPECT_EQ(errorRows.GetItemText(0, 3).str(), "stopped");
    EXPECT_EQ(errorRows.GetItemText(0, 4).str(), "TS1");
    EXPECT_EQ(errorRows.GetItemText(1, 0).str(), "TS 1");
    EXPECT_EQ(errorRows.GetItemText(1, 1).str(), "");
    EXPECT_EQ(errorRows.GetItemText(1, 4).str(), "");
    Picture("tip_event_list_en");
    // Alerts: an unknown rule named by text 226, a removed monitor left out, Rollup 7 white.
    tips.SetNoticeLists({}, {1, 2, 3}, {});
    tips.SelectPage(1);
    CDSListCtrl& alertRows = tips.AlertPage().GetList();
    ASSERT_EQ(alertRows.GetItemCount(), 2);
    EXPECT_EQ(alertRows.GetItemText(0, 0).str(), host_.LoadText(226));
    EXPECT_EQ(alertRows.GetItemText(0, 3).str(), "Ping B");
    EXPECT_EQ(std::string(alertRows.GetCell(0, 4)->m_strImageKey), "DOT_S_WHITE");
    EXPECT_EQ(alertRows.GetItemText(1, 0).str(), "Ping lost");
    EXPECT_EQ(std::string(alertRows.GetCell(1, 4)->m_strImageKey), "DOT_S_RED");
    // The item data carries the monitor's tree node as a pointer-sized integer, hence the cast.
    EXPECT_EQ(reinterpret_cast<TreeData*>(alertRows.GetItemData(1)), tree.pingA);
    EXPECT_FALSE(CheckShown());
    // No new errors: the errors page keeps what it showed.
    EXPECT_EQ(tips.ErrorPage().GetList().GetItemCount(), 12);
    // Title and page part ways here: the count follows the new empty list while the twelve old
    // rows stay.
    EXPECT_EQ(Titles()[2], errors);
    // A database that does not open leaves the page empty.
    store.opens_ = false;
    // Selecting the tab that is already current fills it again. The two earlier rows must go even
    // though the open fails.
    tips.SelectPage(1);
    EXPECT_EQ(alertRows.GetItemCount(), 0);
}

TEST_F(TipEventListTest, LeavingTellsTheFrameToForgetAsTheErrorsAsk) {
    struct Case {
        int errors;
        bool escape;  // else the title bar's close button
        bool ticked;
        int forgets;
        bool pageEmptied;
    };
    // Escape with 12 errors and no tick tells the frame once and empties the page, while with 4 or
    // 5 errors it does neither. The close button tells the frame once, with or without errors, and
    // leaves the page's errors alone.
    const Case cases[] = {
        {12, true, false, 1, true}, {4, true, true, 0, false},   {5, true, false, 0, false},
        {4, false, true, 1, false}, {0, false, false, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.errors) + (c.escape ? " escape" : " close"));
        parent.seen.clear();
        // The setting starts as the opposite of the box, so a write shows. With a tick, Escape
        // must turn 0 into 1, while the close button must leave the 0.
        TipListAutoOpen() = c.ticked ? 0 : 1;
        CTipEventList& tips = Make();
        tips.SetNoticeLists({}, {}, Errors(c.errors));
        tips.SelectPage(2);
        tips.ShowCentred(&parent);
        ::SendMessage(::GetDlgItem(tips.m_hWnd, CTipEventList::kAutoOpenCheck), BM_SETCHECK,
                      c.ticked ? 1 : 0, 0);
        if (c.escape)
            tips.SendMessage(WM_COMMAND, IDCANCEL, 0);
        else
            tips.SendMessage(WM_SYSCOMMAND, SC_CLOSE, 0);
        EXPECT_EQ(Forgets(), c.forgets);
        EXPECT_FALSE(tips.IsWindowVisible());
        // With no errors handed in the list is empty anyway, so that case expects emptiness
        // without the page having been cleared.
        EXPECT_EQ(tips.ErrorPage().m_errors.empty(), c.pageEmptied || c.errors == 0);
        // Only Escape keeps the box's state.
        EXPECT_EQ(TipListAutoOpen(), c.escape ? (c.ticked ? 1 : 0) : (c.ticked ? 0 : 1));
    }
}

TEST_F(TipEventListTest, ChangingTabsRefillsThePageAndShowsTheBoxOnTheErrorsTabOnly) {
    CTipEventList& tips = Make();
    tips.SetNoticeLists({Event(5, kPingA, 3)}, {1}, Errors(2));
    tips.SelectPage(0);
    tips.ShowCentred(&parent);
    // The walk ends on the errors tab, so the later move to tab 1 is a real change of tab.
    for (int tab : {2, 1, 0, 2}) {
        SCOPED_TRACE(tab);
        tips.Sheet().SetActivePage(tab);
        EXPECT_EQ(CheckShown(), tab == 2);
    }
    // The alert page's rows are read again on its tab.
    const int opens = store.opens;
    tips.Sheet().SetActivePage(1);
    // One refill opens the source exactly once.
    EXPECT_EQ(store.opens, opens + 1);
    EXPECT_EQ(tips.AlertPage().GetList().GetItemCount(), 1);
}

TEST_F(TipEventListTest, ADoubleClickOnARowOpensItsMonitorInTheTree) {
    CTipEventList& tips = Make();
    std::vector<TreeData*> opened;
    for (CNoticeListPage* page : {static_cast<CNoticeListPage*>(&tips.EventPage()),
                                  static_cast<CNoticeListPage*>(&tips.AlertPage())})
        page->m_openObject = [&opened](TreeData* node) { opened.push_back(node); };
    // Events of Ping A (newest, top) and Ping B; alerts of Ping A's rule 3 and Ping B's rule 42.
    tips.SetNoticeLists({Event(6, kPingB, 1), Event(5, kPingA, 3)}, {1, 2}, {});
    tips.ShowCentred(&parent);
    auto doubleClick = [this](CNoticeListPage& page, int row) {
        CDSListCtrl& rows = page.GetList();
        RECT place{};
        if (row < rows.GetItemCount()) {
            rows.GetItemRect(row, place);
        } else {  // below the last row
            // The last row's rectangle is moved down by three row heights. With two rows, the
            // click meant for row 2 lands where row 4 would be, clear of both. The list must hold
            // at least one row for this to work.
            rows.GetItemRect(rows.GetItemCount() - 1, place);
            ::OffsetRect(&place, 0, 3 * (place.bottom - place.top));
        }
        rows.SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON,
                         MAKELPARAM(place.left + 20, (place.top + place.bottom) / 2));
        display->PumpUntilIdle();
    };
    struct Expected {
        int page;
        int row;
        TreeData* node;  // null: nothing opens
    };
    // Row 0 is the entry handed in last, whatever its id: event 5 follows event 6, so Ping A is on
    // top, and alert 2 of Ping B stands above alert 1.
    const std::vector<Expected> cases = {
        {0, 0, tree.pingA}, {0, 1, tree.pingB}, {0, 2, nullptr},
        {1, 0, tree.pingB}, {1, 1, tree.pingA}, {1, 2, nullptr},
    };
    for (const Expected& c : cases) {
        SCOPED_TRACE("page " + std::to_string(c.page) + " row " + std::to_string(c.row));
        tips.SelectPage(c.page);
        CNoticeListPage& page = c.page == 0 ? static_cast<CNoticeListPage&>(tips.EventPage())
                                            : static_cast<CNoticeListPage&>(tips.AlertPage());
        ASSERT_EQ(page.GetList().GetItemCount(), 2);
        opened.clear();
        doubleClick(page, c.row);
        if (c.node == nullptr)
            EXPECT_TRUE(opened.empty());
        else
            EXPECT_EQ(opened, std::vector<TreeData*>{c.node});
    }
    // A monitor whose node went from the document since the row was made opens nothing.
    tips.SelectPage(0);
    // Only the lookup is replaced, after the rows were made with their nodes. The double click
    // must ask it again; using the node kept in the row would still open Ping A.
    tips.EventPage().m_lookups.node = [](const std::string&) -> TreeData* { return nullptr; };
    opened.clear();
    doubleClick(tips.EventPage(), 0);
    EXPECT_TRUE(opened.empty());
}

TEST_F(TipEventListTest, TheControlsAreaMakesTheFramesTipWindow) {
    RegisterControls();
    std::unique_ptr<CTipEventWindow> made = MakeTipEventWindow();
    // The cast gives null both for a missing window and for one of another type, so either fails
    // the check.
    EXPECT_NE(dynamic_cast<CTipEventList*>(made.get()), nullptr);
}

TEST_F(TipEventListTest, ChineseScreenshot) {
    // The language is switched before the window and its lookups are made, since their texts are
    // loaded from then on.
    UseLanguage(2052);
    CTipEventList& tips = Make();
    tips.SetNoticeLists({Event(5, kPingA, 3)}, {1, 2}, Errors(3));
    tips.SelectPage(1);
    tips.ShowCentred(&parent);
    Picture("tip_event_list_zh");
}

}  // namespace tip_event_list_test
