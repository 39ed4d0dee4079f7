// The application total report panel on the headless screen: a device with monitors of two
// plug-ins in mixed order, their latest values from a table. Monitors are listed grouped by
// plug-in in child order, two fields a row, "%" values as visible bars; node events reload at
// once; servers and network devices are not loaded. Screenshots in
// <build>/artefacts/console/reportpages/.
#include "console/reportpages/total/hq_app_total_report.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "chart/chart.h"
#include "console/core/tree_data.h"
#include "console/core/view_event_bus.h"
#include "console/data/comm_obj.h"
#include "console/frame/command_bar_registry.h"
#include "console/pages/node/node_page_context.h"
#include "console/pages/node/node_rights.h"
#include "console/pages/node/tab_window_table.h"
#include "console/reportpages/register.h"
#include "controls_fixture.h"
#include "object_document.h"
#include "report_value_table.h"
#include "skin/controls/ds_list_item_data.h"
#include "testing/test_paths.h"

namespace app_panel_view_test {

constexpr const char* kApp = "1.SG.1.SD.60";
constexpr const char* kServer = "1.SG.1.SD.61";

std::string Mon(const char* device, const char* key) {
    return std::string(device) + ".SubMonitor." + key;
}

// The fixture builds a small object tree in a document and feeds the real panel from a table, so a
// test can change a value and check what the list shows after a message.
class AppPanelTest : public controls_test::ControlsTest {
protected:
    int ScreenWidth() const override { return 1920; }
    int ScreenHeight() const override { return 1080; }

    // The window class, the command bars, the rights and the objects are all in place before a
    // test creates the panel. The source is set and the current node chosen here too.
    void SetUp() override {
        ControlsTest::SetUp();
        InitViewEventBus();
        ASSERT_TRUE(chart::RegisterChartWindowClass());
        // This registration is paired with the release in TearDown.
        ASSERT_EQ(RegisterCommandBars(), 1);
        NodeRights r;
        // Every right is granted, so no node in these tests is held back by rights.
        r.operateGroup = r.operateObject = r.viewGroup =
            r.viewObject = [](const std::string&) { return true; };
        SetNodeRights(std::move(r));
        objects_ = std::make_unique<controls_test::ObjectDocument>();
        // The database monitor stands between the second and the third queue monitor. Without
        // grouping it would be listed third; grouped, it has to come last.
        objects_->Fill({{"1.SG.1", 3, "Applications", 1},
                        {kApp, 2, "mail-app", 1},
                        {Mon(kApp, "A_1").c_str(), 1, "a queue one", 1},
                        {Mon(kApp, "A_2").c_str(), 1, "b queue two", 3},
                        {Mon(kApp, "B_1").c_str(), 1, "c database", 1},
                        {Mon(kApp, "A_3").c_str(), 1, "d queue three", 1},
                        {kServer, 2, "file-server", 1},
                        {Mon(kServer, "A_1").c_str(), 1, "queue", 1}});
        // The device type is what sets the two devices apart: the server also has a "Queues"
        // monitor, so a panel that ignored the type would find rows to list for it.
        Property(kApp, "zqdevicetype", "Application\\Mail\\Generic");
        Property(kApp, "_target_ip", "10.1.2.3");
        Property(kServer, "zqdevicetype", "Server\\Linux\\Debian");
        for (const char* key : {"A_1", "A_2", "A_3"})
            Property(Mon(kApp, key), "zqpluginname", "Queues");
        Property(Mon(kApp, "B_1"), "zqpluginname", "Database");
        Property(Mon(kServer, "A_1"), "zqpluginname", "Queues");
        table_ = std::make_shared<report_test::ValueTable>();
        // Five fields make an odd count, so the last row has an empty pair. The two "%" fields
        // fall on different sides, Load in the right value column and Usage in the left.
        table_->fields["Queues"] = {{"depth", "Depth", ""},
                                    {"load", "Load", "%"},
                                    {"age", "Age", "s"},
                                    {"errors", "Errors", ""},
                                    {"usage", "Usage", "%"}};
        table_->fields["Database"] = {{"sessions", "Sessions", ""}};
        for (const char* key : {"A_1", "A_2", "A_3"}) {
            table_->Set(Mon(kApp, key), "depth", "12");
            table_->Set(Mon(kApp, key), "load", "87.9");
            table_->Set(Mon(kApp, key), "age", "40");
            table_->Set(Mon(kApp, key), "usage", "");
        }
        table_->Set(Mon(kApp, "B_1"), "sessions", "7");
        // The panel and the fixture share the table, so a value set later in a test is seen at the
        // next reload without setting the source again.
        panel_.Family().SetSource(table_);
        SetCurrentNode(Node(kApp));
    }
    // The order matters: the window goes first, then the current node is cleared, and the objects
    // are released last, because the node pointers lead into that document.
    void TearDown() override {
        // A test that never calls MakePanel has no window to destroy.
        if (panel_.m_hWnd != nullptr) panel_.DestroyWindow();
        SetCurrentNode(nullptr);
        ControlsTest::TearDown();
        SetNodeRights({});
        ReleaseCommandBars();
        InitViewEventBus();
        objects_.reset();
    }
    static TreeData* Node(const std::string& id) { return controls_test::ObjectDocument::Node(id); }
    // The assertion leaves only this helper, so after a missing object the test itself goes on
    // with the failure recorded.
    static void Property(const std::string& id, const char* name, const char* value) {
        CCommObj* object = nullptr;
        controls_test::ObjectDocument::Document().FindCommObj(id, object);
        ASSERT_NE(object, nullptr) << id;
        object->SetProp("", name, false, PropertyValue(value));
    }
    void MakePanel(int width, int height) {
        ASSERT_TRUE(panel_.Create(nullptr, "application", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN,
                                  CRect(0, 0, width, height), &parent, 0xE900));
        display->PumpUntilIdle();
    }
    // The message carries no node, so the current node has to be set before it is sent.
    void Show(const char* device) {
        SetCurrentNode(Node(device));
        panel_.SendMessage(2039, 0, 0);
        display->PumpUntilIdle();
    }
    std::string Cell(int row, int column) {
        return panel_.List().GetItemText(row, column).GetString();
    }
    void PanelShot(const std::string& name) {
        display->PumpUntilIdle();
        const std::string folder = tarvex_test::BuildPath("artefacts/console/reportpages");
        std::filesystem::create_directories(folder);
        EXPECT_TRUE(display->Capture(folder + "/" + name + ".png"));
    }

    std::unique_ptr<controls_test::ObjectDocument> objects_;
    std::shared_ptr<report_test::ValueTable> table_;
    // Members are destroyed in reverse order, so the panel goes before the table and the objects
    // it was fed from.
    CHqAppTotalReport panel_;
};

TEST_F(AppPanelTest, MonitorsAreListedByPluginTwoFieldsARow) {
    MakePanel(1900, 1060);
    Show(kApp);
    // "Queues" comes first because its first monitor precedes the database monitor among the
    // children.
    ASSERT_EQ(panel_.Groups().size(), 2u);
    EXPECT_EQ(panel_.Groups()[0].pluginName, "Queues");
    EXPECT_EQ(panel_.Groups()[0].monitors.size(), 3u);
    // Queues: three monitors of a title and three rows each (five fields); then the database.
    ASSERT_EQ(panel_.List().GetItemCount(), 3 * 4 + 2);
    const char* titles[] = {"a queue one", "b queue two", "d queue three"};
    for (int m = 0; m < 3; ++m) {
        // A queue monitor takes a title and three rows, so the titles stand at rows 0, 4 and 8.
        EXPECT_TRUE(panel_.List().IsGroupRow(4 * m)) << m;
        EXPECT_EQ(Cell(4 * m, 0), titles[m]);
    }
    EXPECT_EQ(Cell(1, 0), "Depth");
    EXPECT_EQ(Cell(1, 1), "12");
    EXPECT_EQ(Cell(1, 2), "Load(%)");
    EXPECT_EQ(Cell(1, 3), "87.9");
    EXPECT_EQ(Cell(2, 0), "Age(s)") << "a unit other than % is only named";
    EXPECT_EQ(Cell(3, 0), "Usage(%)");
    EXPECT_EQ(Cell(3, 2), "") << "an odd field count leaves the last pair empty";
    // The three queue monitors fill rows 0 to 11. The database title is row 12 and its only field
    // row is 13.
    EXPECT_EQ(Cell(12, 0), "c database");
    EXPECT_EQ(Cell(13, 1), "7");
    // The "%" values are bars that show: 87 for 87.9, 0 for an empty value; opaque.
    const DSListItemData* load = panel_.List().GetCell(1, 3);
    ASSERT_NE(load, nullptr);
    EXPECT_EQ(load->m_bBar, 1);
    // Only the bar drops the fraction; the cell's text still reads 87.9.
    EXPECT_EQ(load->m_fBarPercent, 87.0f);
    EXPECT_EQ(load->m_clrBar >> 24, 0xFFu);
    EXPECT_EQ(panel_.List().GetCell(3, 1)->m_fBarPercent, 0.0f);
    EXPECT_EQ(panel_.List().GetCell(1, 1)->m_bBar, 0);
    // The bar is drawn: its colour shows inside the cell.
    PanelShot("application-panel-en");
    UseLanguage(2052);
    // The panel is loaded again after the language switch, so that its texts are fetched anew for
    // the second picture.
    Show(kApp);
    PanelShot("application-panel-zh");
}

TEST_F(AppPanelTest, ASmallPanelLaysOutAtTheMinimumAndSizeZeroIsIgnored) {
    MakePanel(600, 400);
    Show(kApp);
    // Four columns of 170 make 680, which is more than the 600 the panel was given.
    for (int column = 0; column < 4; ++column) EXPECT_EQ(panel_.List().GetColumnWidth(column), 170);
    CRect list;
    panel_.List().GetWindowRect(&list);
    // GetWindowRect gives screen coordinates, so the position has to be converted before it can be
    // compared with the layout.
    panel_.ScreenToClient(&list);
    EXPECT_EQ(list.top, 186) << "trunc(9 + 0.34 x 522), no further shift";
    // No SWP_NOSIZE is passed, so the window really becomes 0 x 0. The list must keep its last
    // position.
    panel_.SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOZORDER);
    display->PumpUntilIdle();
    panel_.List().GetWindowRect(&list);
    panel_.ScreenToClient(&list);
    EXPECT_EQ(list.top, 186);
}

TEST_F(AppPanelTest, NodeEventsReloadAtOnceServersAreNotLoaded) {
    MakePanel(1200, 800);
    Show(kApp);
    table_->Set(Mon(kApp, "B_1"), "sessions", "9");
    // SendMessage returns only after the handler has run, and no messages are pumped before the
    // check, so a reload that was merely posted would fail here.
    panel_.SendMessage(2048, 0, reinterpret_cast<LPARAM>(Node(Mon(kApp, "B_1"))));
    EXPECT_EQ(Cell(13, 1), "9");
    const int rows = panel_.List().GetItemCount();
    // A loaded server would give four rows, a title and three field rows, instead of the 14 of the
    // application, so an equal count shows that the list was left alone.
    Show(kServer);
    EXPECT_EQ(panel_.List().GetItemCount(), rows) << "a server is left to its panel";
    EXPECT_EQ(panel_.Family().DeviceName(), "mail-app");
}

TEST_F(AppPanelTest, ALongListScrolls) {
    // Forty fields a queue: each queue monitor has a title and twenty rows.
    std::vector<ReportField> many;
    // Every fourth field is a percentage, and with values of twice the index the bars run from 8
    // to 80.
    for (int i = 1; i <= 40; ++i)
        many.push_back({"f" + std::to_string(i), "Field " + std::to_string(i), i % 4 ? "" : "%"});
    table_->fields["Queues"] = many;
    for (const char* key : {"A_1", "A_2", "A_3"})
        for (int i = 1; i <= 40; ++i)
            table_->Set(Mon(kApp, key), "f" + std::to_string(i), std::to_string(i * 2));
    MakePanel(1900, 1060);
    Show(kApp);
    // Forty fields at two a row make 20 rows, with the title 21 for each queue monitor, and the
    // database adds 2: 65 rows, too many for the panel's height.
    ASSERT_EQ(panel_.List().GetItemCount(), 3 * 21 + 2);
    ASSERT_TRUE(panel_.List().IsVertBarShown());
    CRect list;
    panel_.List().GetClientRect(&list);
    // Windows sends wheel messages to the window with the focus, so the list is clicked first.
    ClickAt(panel_.List().m_hWnd, list.Width() / 2, list.Height() / 2);
    display->Wheel(-5);
    display->PumpUntilIdle();
    EXPECT_LT(panel_.List().GetVertOffset(), 0) << "the wheel moved the rows up";
    PanelShot("application-panel-scrolled");
}

TEST_F(AppPanelTest, TheAreaRegistersThePanelForItsTab) {
    // The registry is emptied first so that the window found can only come from the registration
    // below, and again at the end so that nothing is left for later tests.
    ClearTabWindowRegistry();
    RegisterReportPages();
    std::unique_ptr<CWnd> made = MakeTabWindow(CHqAppTotalReport::kWindowCode);
    EXPECT_NE(dynamic_cast<CHqAppTotalReport*>(made.get()), nullptr);
    ClearTabWindowRegistry();
}

}  // namespace app_panel_view_test
