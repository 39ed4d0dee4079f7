// The history traffic report page (126) on the headless screen over a small document: the
// interface list a report's entries give (whole devices in child order, unknown monitors kept
// without a row, the palette repeating after 18), the edits with and without the report right
// and with a store the server refuses, a report deleted under the page, the build through a
// record source of the test's own with the chart, the data table and the switch between them,
// the hover tip read from the chart's own pixels, the exports, and screenshots in both
// languages. Local times are those of TZ=Asia/Shanghai.
#include "console/reportpages/traffic/hq_history_flow_report_view.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "chart/chart.h"
#include "chart/chart_model.h"
#include "console/common/private_temp_folder.h"
#include "console/common/requests/report_time_request.h"
#include "console/common/requests/select_monitors_request.h"
#include "console/common/requests/statis_param_request.h"
#include "console/core/view_event_bus.h"
#include "console/frame/center_page_table.h"
#include "console/reportpages/register.h"
#include "console/reports/traffic/traffic_report.h"
#include "console/reports/traffic/traffic_report_collection.h"
#include "controls_fixture.h"
#include "object_document.h"
#include "platform/gdi.h"
#include "platform/list_view.h"
#include "testing/test_paths.h"

namespace history_flow_test {
namespace {

using Texts = std::vector<std::string>;
using controls_test::SampleObject;

// One tool bar event: the code of the view that asked, the key of the bar and the sender's code.
// The default comparison lets tests compare whole lists of them.
struct BarShown {
    int source;
    std::string bar;
    int sender;
    bool operator==(const BarShown&) const = default;
};

// The event handler is a plain function and cannot reach the fixture, so the recorded events live
// in a static list. SetUp empties it, or a test would see the bars of the one before.
std::vector<BarShown>& Bars() {
    static std::vector<BarShown> bars;
    return bars;
}

// Notes tool bar events and lets other events pass unrecorded. `data` is read as ToolBarData only
// after the event is checked, and a null key becomes an empty text because a std::string must not
// be built from null.
int RecordBar(HWND, int senderCode, int event, int, void* data) {
    if (event == kViewEventToolBar) {
        const auto* bar = static_cast<const ToolBarData*>(data);
        Bars().push_back({bar->sourceCode, bar->barKey != nullptr ? bar->barKey : "", senderCode});
    }
    return 1;
}

// The records the test gives each interface, newest first as the data server sends them.
class TableSource : public TrafficRecordSource {
public:
    // Holds references, since the page asks its hook for sources while the records and the read
    // counter belong to the fixture. A test can thus change the records between builds and count
    // reads over several sources.
    TableSource(std::map<std::string, RecordRows>& records, int& reads)
        : m_records(records), m_reads(reads) {}
    // An interface without an entry in the map has no log server, so the page skips it without a
    // read. Looking it up with count() adds no empty entry, which would make it look recorded the
    // next time.
    bool FindLogServer(const std::string& monitorId, std::string& server) override {
        server = "DB1";
        return m_records.count(monitorId) != 0;
    }
    bool ReadsOverHttp() override { return true; }
    // The table name is the monitor id here, so it serves directly as the key. Each call counts as
    // one read, even when no record falls into the range; both ends of the range are included.
    void ReadOverHttp(const std::string& table, vorn::TimeFace begin, vorn::TimeFace end,
                      RecordRows& rows) override {
        ++m_reads;
        for (const RecordRow& row : m_records[table]) {
            vorn::TimeFace time;
            row.at("zq_monitortime").GetTimeFace(time);
            if (time >= begin && time <= end) rows.push_back(row);
        }
    }
    // ReadsOverHttp answers true, so records come only through ReadOverHttp; the two database
    // functions are there because the interface demands them and deliver nothing.
    void** DatabaseHandle(const std::string&) override { return nullptr; }
    void ReadOnHandle(const std::string&, const std::string&, void*&, vorn::TimeFace,
                      vorn::TimeFace, RecordRows&) override {}

private:
    std::map<std::string, RecordRows>& m_records;
    int& m_reads;
};

// Builds one record under the field names the page reads. The status decides which of the three
// percentage columns the record counts for, the two numbers are the received and the sent traffic.
RecordRow Record(vorn::TimeFace time, int status, double received, double sent) {
    RecordRow row;
    row["zq_monitortime"].SetTimeFace(time);
    row["zq_stat"] = vorn::VariableData(status);
    row["recivetraffic"] = vorn::VariableData(received);
    row["sendtraffic"] = vorn::VariableData(sent);
    return row;
}

// All times of these tests lie on one day, 3 December 2026, so only the time of day is given.
vorn::TimeFace At(int h, int mi, int s) { return vorn::TimeFace(2026, 12, 3, h, mi, s); }

// Opaque ARGB of a palette colour (COLORREF).
std::uint32_t Argb(int colour) {
    const std::uint32_t c = static_cast<std::uint32_t>(colour);
    // A COLORREF keeps red in its lowest byte, ARGB keeps blue there, so the two change places and
    // green stays. 0x0000FF, which is red, becomes 0xFFFF0000.
    return 0xFF000000u | ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF);
}

// Tests fill the reports, the records and the answers of the dialogs, then call MakePage, Open and
// Command. The page reaches the outside through hooks that MakePage points at this fixture: what a
// dialog answers is set in picked, editTo and storeTakes, and what the page did is found in
// edited, notices, menus, exported, saves and reads.
class FlowPageTest : public controls_test::ControlsTest {
protected:
    int ScreenWidth() const override { return 1920; }
    int ScreenHeight() const override { return 1080; }

    void SetUp() override {
        const char* old = std::getenv("TZ");
        hadZone_ = old != nullptr;
        // The old zone is copied because the pointer from getenv may no longer hold once setenv
        // has run. TearDown puts it back, or removes the variable if there was none.
        if (hadZone_) oldZone_ = old;
        ::setenv("TZ", "Asia/Shanghai", 1);
        ::tzset();
        ControlsTest::SetUp();
        ASSERT_TRUE(chart::RegisterChartWindowClass());
        InitViewEventBus();
        // The handler is set after the bus has been initialised, and TearDown initialises the bus
        // once more so that RecordBar does not stay behind for other tests.
        SetViewEventHandler(kViewEventToolBar, RecordBar);
        Bars().clear();
        // Under 1.2 the names run against the ids: by name the order is eth0, eth1, eth2, which
        // are 1.2.3, 1.2.4, 1.2.1. A list sorted by id would thus be noticed. The ping monitor
        // 1.2.2 stands between them as one that must not be listed.
        std::vector<SampleObject> objects = {
            {"1.2", 2, "core-switch", 1}, {"1.2.1", 1, "eth2", 1},  {"1.2.2", 1, "ping", 1},
            {"1.2.3", 1, "eth0", 1},      {"1.2.4", 1, "eth1", 1},  {"1.3", 2, "edge-router", 1},
            {"1.3.1", 1, "ge0/1", 1},     {"1.3.2", 1, "ge0/2", 1}, {"1.4", 2, "access-19", 1},
        };
        for (int i = 1; i <= 19; ++i) {
            ids19_.push_back("1.4." + std::to_string(i));
            // The numbers run from 101 to 119, so all have three digits and sorting by name gives
            // the same order as counting.
            names19_.push_back("port" + std::to_string(100 + i));
        }
        // A loop of its own, since the objects keep plain pointers into these strings. Taken while
        // the two vectors still grew, the pointers would dangle as soon as a vector moved its
        // strings.
        for (int i = 0; i < 19; ++i)
            objects.push_back({ids19_[i].c_str(), 1, names19_[i].c_str(), 1});
        document_.Fill(objects);
        for (const SampleObject& o : objects) {
            if (o.kind != 1) continue;
            CCommObj* object = nullptr;
            ASSERT_EQ(controls_test::ObjectDocument::Document().FindCommObj(o.id, object), 0);
            // The plugin name is what makes a monitor a network interface for the page; only 1.2.2
            // gets another one.
            object->SetProp(
                CString(""), CString("zqpluginname"), false,
                PropertyValue(std::string(o.id) == "1.2.2" ? "ping" : "networkinterface"));
        }
        // Covers both kinds of entry: 1.2 chosen as a whole device, without a list of ids, and 1.3
        // with a list in which 9.9.9 is not in the document.
        report_ = AddReport(7, "Core links");
        AddEntry(*report_, "1.2", true, {});
        AddEntry(*report_, "1.3", false, {"1.3.2", "9.9.9"});
    }
    void TearDown() override {
        // The page goes first, as its hooks hold this fixture and hand out its report collection.
        page_.reset();
        InitViewEventBus();
        ControlsTest::TearDown();
        if (hadZone_)
            ::setenv("TZ", oldZone_.c_str(), 1);
        else
            ::unsetenv("TZ");
        ::tzset();
    }

    // The collection owns the report. The pointer returned stays good until the report is taken
    // out of the collection, as the test of the deleted report does.
    CTrafficReport* AddReport(int id, const std::string& label) {
        auto report = std::make_unique<CTrafficReport>();
        report->m_nId = id;
        report->m_strLabel = label;
        return reports_.Add(std::move(report));
    }
    static void AddEntry(CTrafficReport& report, const std::string& device, bool whole,
                         const std::vector<std::string>& ids) {
        auto entry = std::make_unique<CTrafficDevice>();
        entry->m_strDeviceId = device;
        entry->m_nSelectAll = whole ? 1 : 0;
        entry->m_monitorIds = ids;
        report.m_devices.push_back(std::move(entry));
    }

    // Hooks are set before Create so that the page already uses them while its window is made.
    // `rights` is captured by value, since the parameter is gone when the page later asks.
    CHqHistoryFlowReportView& MakePage(bool rights = true) {
        page_ = std::make_unique<CHqHistoryFlowReportView>();
        HistoryFlowHooks& hooks = page_->Hooks();
        hooks.canUseReports = [rights] { return rights; };
        // A fixed clock at 11:41:05 keeps ranges the page derives from the present time the same
        // on each run.
        hooks.now = [] { return At(11, 41, 5).GetTime(); };
        hooks.collection = [this] { return &reports_; };
        hooks.chooseMonitors = [this](SelectMonitorsRequest& request) {
            // The ticks are noted before the answer, so a test sees them after a cancel too. An
            // empty `picked` means cancel, otherwise its entries are the operator's choice.
            pickerTicks = request.tickedIds;
            if (picked.empty()) return INT_PTR(IDCANCEL);
            request.choices = picked;
            return INT_PTR(IDOK);
        };
        hooks.editInterface = [this](StatisParamRequest& request) {
            // Keeps a copy of the request as the page filled it, before the answer overwrites the
            // monitor and the colour. Without a value in editTo the dialog counts as cancelled.
            edited.push_back(request);
            if (!editTo) return INT_PTR(IDCANCEL);
            request.monitorId = editTo->monitorId;
            request.color = editTo->color;
            return INT_PTR(IDOK);
        };
        hooks.chooseRange = [](ReportTimeRequest&) { return INT_PTR(IDCANCEL); };
        hooks.notice = [this](const std::string& text) { notices.push_back(text); };
        hooks.popupMenu = [this](const char* key, POINT) { menus.push_back(key); };
        // Counts attempts, so a refused store adds to `saves` as well; storeTakes is the server's
        // answer.
        hooks.save = [this](CTrafficReport&) {
            ++saves;
            return storeTakes;
        };
        hooks.recordSource = [this] { return std::make_unique<TableSource>(records, reads); };
        hooks.exportChartList = [this](const std::string& title, CDSListCtrl& list,
                                       const std::string& picture) {
            exported.push_back(title + "|" + std::to_string(list.GetItemCount()));
            picturePath = picture;
            // Whether the picture exists has to be asked inside the hook, because the page removes
            // the file once the export is over.
            pictureExisted = !picture.empty() && std::filesystem::exists(picture);
        };
        hooks.exportTable = [this](const std::string& title, CDSListCtrl& list) {
            exported.push_back(title + "|table|" + std::to_string(list.GetItemCount()));
        };
        hooks.progress = [this](const std::string& text, int percent) {
            progress.push_back({text, percent});
        };
        const RECT rect{0, 0, ScreenWidth(), ScreenHeight()};
        // EXPECT and not ASSERT, since the function returns a reference and ASSERT can only leave
        // a function that returns nothing.
        EXPECT_TRUE(page_->Create(nullptr, "page", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, rect,
                                  &parent, CHqHistoryFlowReportView::kPageCode));
        display->PumpUntilIdle();
        return *page_;
    }
    // The page gets the bare pointer in the message and no share in the report, so the report has
    // to outlive its use or be found missing from the collection.
    void Open(CTrafficReport* report) {
        page_->SendMessage(CHqHistoryFlowReportView::kOpenReportMessage, 0,
                           reinterpret_cast<LPARAM>(report));
    }
    // Gives one column of the interface list from top to bottom: 1 is the device, 2 the interface,
    // 3 to 5 the percentages that a build fills in. Column 0 shows only the colour, read by
    // RowColour.
    Texts Column(int column) {
        Texts out;
        for (int row = 0; row < page_->Interfaces().GetItemCount(); ++row)
            out.push_back(page_->Interfaces().GetItemText(row, column).GetString());
        return out;
    }
    Texts RowIds() {
        Texts out;
        for (int row = 0; row < page_->Interfaces().GetItemCount(); ++row)
            out.push_back(page_->InterfaceOfRow(row)->m_strKey);
        return out;
    }
    std::uint32_t RowColour(int row) {
        return page_->Interfaces().GetItemCell(row, 0)->BackColour();
    }
    // Sends the list's notice by hand, with the list's window and id as a real one has them. Item
    // -1 stands for a click beside the rows.
    void Notify(UINT code, int item) {
        NMLISTVIEW record{};
        record.hdr.hwndFrom = page_->Interfaces().m_hWnd;
        record.hdr.idFrom = CHqHistoryFlowReportView::kInterfaceListId;
        record.hdr.code = code;
        record.iItem = item;
        page_->SendMessage(WM_NOTIFY, CHqHistoryFlowReportView::kInterfaceListId,
                           reinterpret_cast<LPARAM>(&record));
    }
    // Adds rows to the selection and clears none, so rows selected earlier in the test stay
    // selected.
    void Select(std::initializer_list<int> rows) {
        for (int row : rows) page_->Interfaces().SetItemState(row, LVIS_SELECTED, LVIS_SELECTED);
    }
    void Command(UINT id) { page_->SendMessage(WM_COMMAND, id, 0); }
    static Texts Ids(const CTrafficDevice& entry) { return entry.m_monitorIds; }
    std::string Text(int id) { return host_.LoadText(id); }
    // Records of the three shown interfaces of "Core links" over 10:00-11:59.
    void SampleRecords() {
        // The statuses 1, 1, 2, 3 of eth0 make 50, 25 and 25 per cent in the three columns. The
        // list runs from the newest to the oldest record. eth2, which is 1.2.1, gets no records on
        // purpose.
        records["1.2.3"] = {Record(At(11, 50, 0), 1, 800, 400), Record(At(11, 20, 0), 1, 600, 300),
                            Record(At(10, 45, 0), 2, 400, 200), Record(At(10, 15, 0), 3, 200, 100)};
        records["1.2.4"] = {Record(At(11, 10, 0), 1, 300, 900), Record(At(10, 40, 0), 1, 100, 700)};
        records["1.3.2"] = {Record(At(10, 20, 0), 4, 0, 0)};
    }
    void SetRange(vorn::TimeFace begin, vorn::TimeFace end, int granularity) {
        // The page keeps day and time of day in separate fields. Both get the full value, so each
        // field finds its part in it.
        page_->m_fields.startDate = page_->m_fields.startTime = begin;
        page_->m_fields.endDate = page_->m_fields.endTime = end;
        page_->m_fields.granularity = granularity;
    }
    int SeriesCount() {
        const chart::ChartModel* model = chart::ChartModelOf(page_->Chart().m_hWnd);
        // -1 tells a window without a chart model from a chart that has no series.
        return model != nullptr ? model->SeriesCount() : -1;
    }
    // Just inside the highest and the lowest run of `colour` on the chart: the top of the
    // received bar that reaches highest and the bottom of the sent bar that reaches lowest
    // (x -1 when the chart shows no such colour).
    std::pair<POINT, POINT> BarEnds(COLORREF colour) {
        // The pixels are read from the window, so outstanding paint messages must have run first.
        display->PumpUntilIdle();
        CTChart& chart = page_->Chart();
        HDC dc = ::GetDC(chart.m_hWnd);
        RECT client{};
        ::GetClientRect(chart.m_hWnd, &client);
        // The start values lie beyond every possible pixel, so the first column with the colour
        // replaces both. x stays -1 when there is none.
        POINT top{-1, client.bottom}, bottom{-1, -1};
        for (int x = 0; x < client.right; ++x) {
            int y0 = -1, y1 = -1;
            for (int y = 0; y < client.bottom; ++y)
                if (::GetPixel(dc, x, y) == colour) {
                    if (y0 < 0) y0 = y;
                    y1 = y;
                }
            if (y0 < 0) continue;
            // Only a strictly higher run replaces the point, so of several equal bars the leftmost
            // is taken.
            if (y0 < top.y) top = {x, y0};
            if (y1 > bottom.y) bottom = {x, y1};
        }
        ::ReleaseDC(chart.m_hWnd, dc);
        // Moves both points three pixels into the bar, so a hover there does not hit its edge. A
        // bar starting at y 100 is touched at 103.
        top.y += 3;
        bottom.y -= 3;
        return {top, bottom};
    }
    // The mouse resting at a chart point: the hover notice as the page's message filter gets it.
    void Hover(POINT at) {
        CTChart& chart = page_->Chart();
        POINT screen = at;
        ::ClientToScreen(chart.m_hWnd, &screen);
        display->MoveMouse(screen.x, screen.y);
        display->PumpUntilIdle();
        MSG msg{};
        // Filled as the system would do it: the point in lParam counts from the chart's corner,
        // the one in pt from the screen's. The cursor is really moved there first, so both agree
        // with where the mouse is.
        msg.hwnd = chart.m_hWnd;
        msg.message = WM_MOUSEHOVER;
        msg.lParam = MAKELPARAM(at.x, at.y);
        msg.pt = screen;
        // True means that the page took the notice itself and it goes no further to the chart.
        EXPECT_TRUE(page_->PreTranslateMessage(&msg));
        display->PumpUntilIdle();
    }
    void PageShot(const std::string& name) {
        display->PumpUntilIdle();
        const std::string folder = tarvex_test::BuildPath("artefacts/console/reportpages");
        std::filesystem::create_directories(folder);
        EXPECT_TRUE(display->Capture(folder + "/" + name + ".png"));
    }

    controls_test::ObjectDocument document_;
    CTrafficReportCollection reports_;
    CTrafficReport* report_ = nullptr;
    std::unique_ptr<CHqHistoryFlowReportView> page_;
    std::vector<std::string> ids19_, names19_;
    std::map<std::string, RecordRows> records;
    std::vector<SelectMonitorsRequest::Choice> picked;
    Texts pickerTicks;
    std::vector<StatisParamRequest> edited;
    std::optional<StatisParamRequest> editTo;
    Texts notices, menus, exported;
    std::vector<std::pair<std::string, int>> progress;
    std::string picturePath;
    bool pictureExisted = false;
    bool storeTakes = true;
    int saves = 0;
    int reads = 0;

private:
    bool hadZone_ = false;
    std::string oldZone_;
};

TEST_F(FlowPageTest, ListsTheReportsInterfacesInChildOrder) {
    MakePage();
    // A null report and one outside the tree's collection change nothing.
    Open(nullptr);
    // Never added to reports_, so the page cannot find it in the collection and must not open it,
    // although its entry names an interface that exists.
    CTrafficReport stranger;
    stranger.m_nId = 99;
    AddEntry(stranger, "1.3", false, {"1.3.1"});
    Open(&stranger);
    EXPECT_EQ(page_->Interfaces().GetItemCount(), 0);
    EXPECT_EQ(page_->CurrentReport(), nullptr);

    Open(report_);
    // The whole device gives its interface monitors in child order (by name, not by id) and
    // no other monitor type; the unknown monitor stays in the report without a row.
    EXPECT_EQ(RowIds(), (Texts{"1.2.3", "1.2.4", "1.2.1", "1.3.2"}));
    EXPECT_EQ(Column(1), (Texts{"core-switch", "core-switch", "core-switch", "edge-router"}));
    EXPECT_EQ(Column(2), (Texts{"eth0", "eth1", "eth2", "ge0/2"}));
    EXPECT_EQ(report_->m_monitors.count("9.9.9"), 1u);
    for (int column : {3, 4, 5}) EXPECT_EQ(Column(column), (Texts{"", "", "", ""}));
    // Colours are dealt out in the order of the entries, from the first palette colour on.
    for (int row = 0; row < 4; ++row) {
        SCOPED_TRACE(row);
        EXPECT_EQ(RowColour(row), Argb(CTrafficReport::kPalette[row]));
        EXPECT_EQ(page_->InterfaceOfRow(row)->m_nColor, CTrafficReport::kPalette[row]);
    }
    // The monitor without a row takes a colour too: four shown interfaces use 0 to 3, and 9.9.9
    // comes after 1.3.2 in the last entry.
    EXPECT_EQ(report_->m_monitors.at("9.9.9")->m_nColor, CTrafficReport::kPalette[4]);
    EXPECT_EQ(report_->m_monitors.at("1.3.2")->m_strDeviceId, "1.3");
}

TEST_F(FlowPageTest, TheNineteenthInterfaceRepeatsTheFirstColour) {
    CTrafficReport* many = AddReport(8, "Access ports");
    AddEntry(*many, "1.4", false, ids19_);
    MakePage();
    Open(many);
    ASSERT_EQ(page_->Interfaces().GetItemCount(), 19);
    EXPECT_EQ(RowColour(17), Argb(CTrafficReport::kPalette[17]));
    // The palette has 18 colours, so index 18 falls back to 0.
    EXPECT_EQ(RowColour(18), RowColour(0));
}

TEST_F(FlowPageTest, RemovesSelectedRowsAndStoresTheEntries) {
    MakePage();
    Open(report_);
    // A right click below the last row keeps the selection; the removal takes exactly it.
    Select({1, 3});
    // The clicked row becomes -1 while rows 1 and 3 stay selected, so the removal has to go by the
    // selection and not by the clicked row.
    Notify(NM_RCLICK, -1);
    EXPECT_EQ(menus, (Texts{"TOOL_HISTORYFLOW_EDIT"}));
    EXPECT_EQ(page_->ClickedRow(), -1);
    Command(CHqHistoryFlowReportView::kCmdRemove);
    EXPECT_EQ(RowIds(), (Texts{"1.2.3", "1.2.1"}));
    EXPECT_EQ(report_->m_monitors.count("1.2.4"), 0u);
    EXPECT_EQ(report_->m_monitors.count("1.3.2"), 0u);
    // The whole device became the list of its other interfaces, in child order.
    EXPECT_EQ(report_->m_devices[0]->m_nSelectAll, 0);
    EXPECT_EQ(Ids(*report_->m_devices[0]), (Texts{"1.2.3", "1.2.1"}));
    // The entry stays although its only shown interface is gone, because the unknown monitor still
    // belongs to it.
    EXPECT_EQ(Ids(*report_->m_devices[1]), (Texts{"9.9.9"}));
    // Both rows go to the store in one save, not in one for each row.
    EXPECT_EQ(saves, 1);
    EXPECT_TRUE(notices.empty());
}

TEST_F(FlowPageTest, ARefusedRemovalIsPutBack) {
    MakePage();
    Open(report_);
    storeTakes = false;
    Select({0});
    Command(CHqHistoryFlowReportView::kCmdRemove);
    EXPECT_EQ(notices, (Texts{Text(34477)}));
    EXPECT_EQ(RowIds(), (Texts{"1.2.3", "1.2.4", "1.2.1", "1.3.2"}));
    // The entry is again a whole device with an empty list. Had it stayed the list made for the
    // removal, interfaces added to the device later would be missing from the report.
    EXPECT_EQ(report_->m_devices[0]->m_nSelectAll, 1);
    EXPECT_TRUE(report_->m_devices[0]->m_monitorIds.empty());
    EXPECT_EQ(page_->InterfaceOfRow(0)->m_nColor, CTrafficReport::kPalette[0]);
}

TEST_F(FlowPageTest, EditsAnInterfaceAndPutsARefusedEditBack) {
    MakePage();
    Open(report_);
    Notify(NM_CLICK, 3);
    // The click on a row brings the chart's tool bar, as the page still shows the chart.
    EXPECT_EQ(Bars(), (std::vector<BarShown>{{11, "TOOL_HISTORYFLOW_TCHART", 6}}));
    ASSERT_EQ(page_->ClickedRow(), 3);
    // Cancel changes nothing.
    Command(CHqHistoryFlowReportView::kCmdEdit);
    ASSERT_EQ(edited.size(), 1u);
    EXPECT_EQ(edited[0].mode, StatisParamRequest::kNetworkInterface);
    EXPECT_EQ(edited[0].monitorId, "1.3.2");
    EXPECT_EQ(edited[0].monitorName, "ge0/2");
    EXPECT_EQ(edited[0].color, CTrafficReport::kPalette[3]);
    EXPECT_EQ(saves, 0);

    // Another interface of the same device: its id replaces the old one in the entry.
    StatisParamRequest choice;
    choice.monitorId = "1.3.1";
    choice.color = 0x0000FF;
    editTo = choice;
    Command(CHqHistoryFlowReportView::kCmdEdit);
    // The old id is taken out and the new one put at the end, so it now stands behind 9.9.9.
    EXPECT_EQ(Ids(*report_->m_devices[1]), (Texts{"9.9.9", "1.3.1"}));
    EXPECT_EQ(RowIds()[3], "1.3.1");
    EXPECT_EQ(Column(2)[3], "ge0/1");
    EXPECT_EQ(RowColour(3), 0xFFFF0000u);
    EXPECT_EQ(report_->m_monitors.count("1.3.2"), 0u);
    // The map's key moved with the edit: the row and the map must lead to the same object, or
    // later edits would change one that is not shown.
    EXPECT_EQ(report_->m_monitors.at("1.3.1").get(), page_->InterfaceOfRow(3));
    EXPECT_EQ(saves, 1);

    // Refused: the entry, the key, the colour and the row are as before the edit.
    storeTakes = false;
    // An interface id of the other device, so a refused edit must also undo a move between the
    // entries, not only a change of id.
    choice.monitorId = "1.2.2";
    choice.color = 0x00FF00;
    editTo = choice;
    Command(CHqHistoryFlowReportView::kCmdEdit);
    EXPECT_EQ(notices, (Texts{Text(34477)}));
    EXPECT_EQ(Ids(*report_->m_devices[1]), (Texts{"9.9.9", "1.3.1"}));
    EXPECT_EQ(report_->m_devices.size(), 2u);
    EXPECT_EQ(RowIds()[3], "1.3.1");
    EXPECT_EQ(RowColour(3), 0xFFFF0000u);
    EXPECT_EQ(report_->m_monitors.at("1.3.1").get(), page_->InterfaceOfRow(3));
}

TEST_F(FlowPageTest, ChoosesInterfacesAfreshOrKeepsTheFormerOnARefusal) {
    MakePage();
    Open(report_);
    SelectMonitorsRequest::Choice router;
    router.deviceId = "1.3";
    router.monitorIds = {"1.3.1"};
    SelectMonitorsRequest::Choice sw;
    sw.deviceId = "1.2";
    sw.whole = true;
    // The router comes first, and the rows, with their colours, follow the order of the choices
    // and not that of the tree.
    picked = {router, sw};
    Command(CHqHistoryFlowReportView::kCmdChoose);
    // The picker starts from the report's choice.
    EXPECT_EQ(pickerTicks, (Texts{"1.2", "1.3.2", "9.9.9"}));
    // The ticks above name a whole device by its own id, 1.2, and the others by their monitors.
    // The new choice replaces the old one entirely, so 9.9.9 is gone afterwards.
    EXPECT_EQ(RowIds(), (Texts{"1.3.1", "1.2.3", "1.2.4", "1.2.1"}));
    EXPECT_EQ(RowColour(0), Argb(CTrafficReport::kPalette[0]));
    EXPECT_EQ(report_->m_monitors.count("9.9.9"), 0u);
    EXPECT_EQ(saves, 1);

    storeTakes = false;
    picked = {sw};
    Command(CHqHistoryFlowReportView::kCmdChoose);
    EXPECT_EQ(notices, (Texts{Text(34477)}));
    EXPECT_EQ(RowIds(), (Texts{"1.3.1", "1.2.3", "1.2.4", "1.2.1"}));
    // The refused choice had one device; two entries show that the former choice is back.
    EXPECT_EQ(report_->m_devices.size(), 2u);
}

TEST_F(FlowPageTest, WithoutTheReportRightOnlyViewingAndBuildingStay) {
    MakePage(false);
    Open(report_);
    Notify(NM_CLICK, 0);
    Select({0});
    // The picker and the editor would both answer with a change, so an untouched report shows that
    // the page did not even open them.
    picked = {SelectMonitorsRequest::Choice{"1.3", true, {}}};
    editTo = StatisParamRequest{};
    for (UINT command : {CHqHistoryFlowReportView::kCmdEdit, CHqHistoryFlowReportView::kCmdChoose,
                         CHqHistoryFlowReportView::kCmdRemove})
        Command(command);
    EXPECT_TRUE(edited.empty());
    EXPECT_TRUE(pickerTicks.empty());
    EXPECT_EQ(page_->Interfaces().GetItemCount(), 4);
    EXPECT_EQ(saves, 0);
    SampleRecords();
    Command(CHqHistoryFlowReportView::kCmdBuild);
    // Three of the four interfaces have records. Building changes no report and therefore needs no
    // right.
    EXPECT_EQ(reads, 3);
    EXPECT_TRUE(page_->Build().built);
}

TEST_F(FlowPageTest, AReportDeletedUnderThePageClearsIt) {
    MakePage();
    Open(report_);
    // With a report the page still finds, the message renews the title from the report's label.
    page_->SendMessage(CHqHistoryFlowReportView::kReportRenamedMessage, 5,
                       reinterpret_cast<LPARAM>(report_));
    EXPECT_EQ(std::string(page_->GetTitleText().GetString()), "Core links");
    // The tree frees the report; the page hears nothing until it next uses it.
    CTrafficReport* gone = report_;
    reports_.Take(report_).reset();
    report_ = nullptr;
    page_->SendMessage(CHqHistoryFlowReportView::kReportRenamedMessage, 0,
                       reinterpret_cast<LPARAM>(gone));
    Select({0});
    Command(CHqHistoryFlowReportView::kCmdRemove);
    // The command finds the report missing, so the page lets go of it and empties the list, and
    // nothing is saved.
    EXPECT_EQ(page_->CurrentReport(), nullptr);
    EXPECT_EQ(page_->Interfaces().GetItemCount(), 0);
    EXPECT_EQ(saves, 0);
    Command(CHqHistoryFlowReportView::kCmdBuild);
    EXPECT_EQ(page_->Interfaces().GetItemCount(), 0);
}

TEST_F(FlowPageTest, BuildsTheRowsChartAndTable) {
    MakePage();
    Open(report_);
    SampleRecords();
    // Begin after end: text 152, nothing read.
    SetRange(At(11, 0, 0), At(10, 0, 0), 2);
    Command(CHqHistoryFlowReportView::kCmdBuild);
    EXPECT_EQ(notices, (Texts{Text(152)}));
    EXPECT_FALSE(page_->Build().built);
    EXPECT_EQ(reads, 0);

    // The range gives four slots. The records are averaged per slot, and the last slot only closes
    // the axis, which is why the table below has three value rows.
    SetRange(At(10, 7, 20), At(11, 41, 5), 2);
    Command(CHqHistoryFlowReportView::kCmdBuild);
    ASSERT_TRUE(page_->Build().built);
    EXPECT_EQ(page_->Build().axis.SlotCount(), 4);
    // A row without records stays empty, while one whose records all have another status shows
    // 0.00. The single record of ge0/2 has status 4 and counts for the last column.
    EXPECT_EQ(Column(3), (Texts{"50.00", "100.00", "", "0.00"}));
    EXPECT_EQ(Column(4), (Texts{"25.00", "0.00", "", "0.00"}));
    EXPECT_EQ(Column(5), (Texts{"25.00", "0.00", "", "100.00"}));
    ASSERT_FALSE(progress.empty());
    EXPECT_EQ(progress.back().second, 100);
    // Two series for each of the four interfaces, received and sent, both in the interface's
    // colour. eth2 has its pair although it has no records.
    EXPECT_EQ(SeriesCount(), 8);
    std::vector<COLORREF> colours;
    for (int m = 0; m < 4; ++m)
        colours.insert(colours.end(), 2, static_cast<COLORREF>(CTrafficReport::kPalette[m]));
    EXPECT_EQ(page_->SeriesColours(), colours);

    // The table: two header rows and one row per slot but the closing one.
    Command(CHqHistoryFlowReportView::kCmdSwitch);
    EXPECT_EQ(Bars().back(), (BarShown{9, "TOOL_HISTORYFLOW_LIST", 9}));
    EXPECT_FALSE(page_->ChartMode());
    EXPECT_FALSE(page_->Chart().IsWindowVisible());
    CFlowListCtrl& table = page_->Table();
    ASSERT_EQ(table.GetItemCount(), 5);
    // One column for the time and three for each of the four interfaces: 1 + 4 * 3 = 13. The three
    // are received, sent as a negative number, and the sum of both amounts, 200 + 100 = 300.
    EXPECT_EQ(table.GetColumnCount(), 13);
    EXPECT_EQ(std::string(table.GetItemText(0, 3).GetString()), "core-switch:eth0");
    EXPECT_EQ(std::string(table.GetItemText(1, 0).GetString()), Text(32964));
    // eth0: 10:15 (200/100) into the first slot, 10:45 the second, 11:20 and 11:50 the third.
    EXPECT_EQ(std::string(table.GetItemText(2, 1).GetString()), "200.00");
    EXPECT_EQ(std::string(table.GetItemText(2, 2).GetString()), "-100.00");
    EXPECT_EQ(std::string(table.GetItemText(2, 3).GetString()), "300.00");
    // The mean of 600 and 800. The record of 11:50 counts although the chosen range ends at
    // 11:41:05, since the whole slot is read.
    EXPECT_EQ(std::string(table.GetItemText(4, 1).GetString()), "700.00");
    // The three interfaces with records were read; the one without is skipped alone.
    EXPECT_EQ(reads, 3);

    // Chart kind with the same rows: drawn again from memory.
    Command(CHqHistoryFlowReportView::kCmdSwitch);
    EXPECT_EQ(Bars().back(), (BarShown{9, "TOOL_HISTORYFLOW_TCHART", 9}));
    Command(CHqHistoryFlowReportView::kCmdBar);
    EXPECT_EQ(page_->Kind(), CHqHistoryFlowReportView::ChartKind::Bar);
    // Another chart kind needs no new records, so the counter stays at 3.
    EXPECT_EQ(reads, 3);
    EXPECT_EQ(SeriesCount(), 8);
    // After a removal the rows differ from the build's: the switch back builds anew.
    Select({3});
    Command(CHqHistoryFlowReportView::kCmdRemove);
    Command(CHqHistoryFlowReportView::kCmdSwitch);
    // The switch to the table does not read; only the one back to the chart finds that the rows no
    // longer match the build.
    EXPECT_EQ(reads, 3);
    Command(CHqHistoryFlowReportView::kCmdSwitch);
    // Three reads from before and two new ones, for eth0 and eth1: ge0/2 was removed and eth2 has
    // no records. Three interfaces left make six series.
    EXPECT_EQ(reads, 5);
    EXPECT_EQ(SeriesCount(), 6);
}

TEST_F(FlowPageTest, TwoSlotsGiveThreeTableRows) {
    MakePage();
    Open(report_);
    SampleRecords();
    SetRange(At(10, 7, 20), At(10, 29, 30), 2);
    // Switched to the table before the build, so the build has to fill the table without a chart
    // having been shown.
    Command(CHqHistoryFlowReportView::kCmdSwitch);
    Command(CHqHistoryFlowReportView::kCmdBuild);
    EXPECT_EQ(page_->Build().axis.SlotCount(), 2);
    // Two header rows and one slot, as the second slot only closes the axis.
    EXPECT_EQ(page_->Table().GetItemCount(), 3);
}

// The tip reads the chart's own pixels: over a received bar above the zero line the received
// value, over a sent bar below it the sent one, negative.
TEST_F(FlowPageTest, TheTipReadsTheBarUnderTheCursor) {
    CTrafficReport* one = AddReport(9, "One port");
    AddEntry(*one, "1.3", false, {"1.3.1"});
    // Two slots with equal bars, 900 up and 300 down, so whichever bar BarEnds finds, the tip must
    // show the same values.
    records["1.3.1"] = {Record(At(10, 50, 0), 1, 900, 300), Record(At(10, 20, 0), 1, 900, 300)};
    MakePage();
    Open(one);
    SetRange(At(10, 7, 20), At(11, 41, 5), 2);
    Command(CHqHistoryFlowReportView::kCmdBar);
    Command(CHqHistoryFlowReportView::kCmdBuild);
    display->PumpUntilIdle();
    // The first palette colour belongs to the report's only interface, and both its bars are drawn
    // in it.
    auto [top, bottom] = BarEnds(static_cast<COLORREF>(CTrafficReport::kPalette[0]));
    ASSERT_GE(top.x, 0) << "no bar of the interface's colour on the chart";
    Hover(top);
    const std::string above = page_->ChartTipText();
    CString shown;
    // Asks the tip window itself as well, so the text the page remembers is also the one on the
    // screen.
    page_->ChartTip().GetText(shown, &page_->Chart());
    EXPECT_EQ(std::string(shown.GetString()), above);
    ASSERT_EQ(above.rfind("当前数据:", 0), 0u) << above;
    // The time the cursor's column stands for, with its time of day (the bar of the 10:30:20
    // slot stands left of its time).
    EXPECT_NE(above.find("\n时间：2026-12-03 10:"), std::string::npos) << above;
    EXPECT_EQ(above.substr(0, above.find('\n')), "当前数据:900.00");
    const double received = std::strtod(above.c_str() + std::string("当前数据:").size(), nullptr);
    EXPECT_GT(received, 700) << above;
    Hover(bottom);
    const std::string below = page_->ChartTipText();
    // Reads the number after the label. A text without a number gives 0 and fails the check; the
    // expected value is near -300.
    const double sent = std::strtod(below.c_str() + std::string("当前数据:").size(), nullptr);
    EXPECT_LT(sent, -200) << below;
    // Hidden (table shown): the tip stays as it was.
    Command(CHqHistoryFlowReportView::kCmdSwitch);
    Hover(top);
    EXPECT_EQ(page_->ChartTipText(), below);
}

TEST_F(FlowPageTest, ExportsThroughThePrivateFolderAndRemovesThePicture) {
    MakePage();
    // Without a report there is nothing to export, so the page says so and calls no export hook.
    Command(CHqHistoryFlowReportView::kCmdExport);
    EXPECT_EQ(notices, (Texts{Text(34557)}));
    EXPECT_TRUE(exported.empty());
    Open(report_);
    SampleRecords();
    SetRange(At(10, 7, 20), At(11, 41, 5), 2);
    Command(CHqHistoryFlowReportView::kCmdBuild);
    Command(CHqHistoryFlowReportView::kCmdExport);
    // The exported list is the interface list with its four rows; the picture of the chart goes
    // with it as a file.
    ASSERT_EQ(exported, (Texts{Text(33700) + "|4"}));
    EXPECT_TRUE(pictureExisted);
    // rfind with position 0 looks only at the start, so the path must begin with the private
    // folder.
    EXPECT_EQ(picturePath.rfind(GetPrivateTempFolder(), 0), 0u) << picturePath;
    EXPECT_FALSE(std::filesystem::exists(picturePath));
    Command(CHqHistoryFlowReportView::kCmdSwitch);
    Command(CHqHistoryFlowReportView::kCmdExport);
    // In table mode the other hook is called, with the table's five rows and no picture.
    EXPECT_EQ(exported.back(), Text(33700) + "|table|5");
}

TEST_F(FlowPageTest, TheAreaRegistersThePageAtItsRow) {
    ClearCenterPageRegistry();
    RegisterReportPages();
    CenterPageConstructor make = GetCenterPageConstructor(CHqHistoryFlowReportView::kPageCode);
    ASSERT_NE(make, nullptr);
    std::unique_ptr<CHqCenterChildView> page = make();
    EXPECT_NE(dynamic_cast<CHqHistoryFlowReportView*>(page.get()), nullptr);
    // The page's place in the table of centre pages is fixed; the line after it makes sure that no
    // code was registered twice.
    EXPECT_EQ(FindCenterPageRow(CHqHistoryFlowReportView::kPageCode), 30);
    EXPECT_TRUE(CenterPagesRegisteredTwice().empty());
    ClearCenterPageRegistry();
}

TEST_F(FlowPageTest, ScreenshotsInEnglishAndChinese) {
    // The language is set before the page is made, so its texts are loaded in it from the start.
    for (LCID language : {LCID(1033), LCID(2052)}) {
        UseLanguage(language);
        const std::string suffix = language == 1033 ? "_en" : "_zh";
        MakePage();
        page_->SetTitleText("Core links");
        Open(report_);
        SampleRecords();
        SetRange(At(10, 7, 20), At(11, 41, 5), 2);
        Command(CHqHistoryFlowReportView::kCmdArea);
        Command(CHqHistoryFlowReportView::kCmdBuild);
        PageShot("history_flow_page126_area" + suffix);
        Command(CHqHistoryFlowReportView::kCmdBar);
        PageShot("history_flow_page126_bars" + suffix);
        // The tip over eth1's highest received bar, shown at once for the picture (the operator
        // rests the mouse for a second).
        auto ends = BarEnds(static_cast<COLORREF>(CTrafficReport::kPalette[1]));
        ASSERT_GE(ends.first.x, 0);
        Hover(ends.first);
        // Shows the tip without waiting for the mouse to rest. It is closed again after the
        // picture, or it would lie over the table in the next one.
        page_->ChartTip().SendMessage(TTM_POPUP, 0, 0);
        PageShot("history_flow_page126_tip" + suffix);
        page_->ChartTip().Pop();
        Command(CHqHistoryFlowReportView::kCmdSwitch);
        PageShot("history_flow_page126_table" + suffix);
        // The page has to go before the next language begins; a page made in the old one would
        // keep its texts.
        page_.reset();
        records.clear();
    }
}

}  // namespace
}  // namespace history_flow_test
