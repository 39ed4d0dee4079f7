// The three device table views on the headless desktop over the sample switch 1.SD.4, whose
// tables the stand-in network-management service has written from its simulated view: the
// columns, one row per entry with its texts, sorting, the right-click menu and its export, an
// empty list without a device, and their pictures in both languages.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "console/data/comm_obj.h"
#include "console/maps/snmp_device_aft.h"
#include "console/maps/snmp_device_arp.h"
#include "console/maps/snmp_device_int_face.h"
#include "data_server_fixture.h"
#include "left_frame_fixture.h"
#include "skin/controls/ds_menu_item.h"
#include "standins/nnm_device_view.h"
#include "standins/web_service.h"
#include "testing/test_paths.h"

namespace {

// The login of the test and the console's texts in the language the test chose.
class TextDataHost : public TestDataHost {
public:
    // The time pattern stays with the base host; every other id is looked up in the language
    // currently chosen, so a view opened after UseLanguage gets that language's texts.
    std::string LoadText(int id) override {
        return id == kTextTimePattern ? TestDataHost::LoadText(id)
                                      : left_test::Text(static_cast<unsigned>(id));
    }
};

class SnmpDeviceViewsTest : public left_test::LeftFrameTest {
protected:
    // The order matters: the web service needs the data server's port, the tables must be stored
    // before a view asks for them, and the device needs the port of the running web service.
    void SetUp() override {
        LeftFrameTest::SetUp();
        SetDataHost(&host_);
        // Process id and test name keep tests that run at the same time out of each other's
        // folders; what an earlier run left under the same name is removed first.
        dir_ = std::filesystem::temp_directory_path() /
               ("tarvex-snmp-views-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        standins::DataServerOptions options;
        // The server works on a copy of the fixtures, so the tables written below do not change
        // the source tree.
        options.data_dir = (dir_ / "data").string();
        std::string error;
        ASSERT_TRUE(standins::CopyFixtureTemplate(tarvex_test::SourcePath("standins/fixtures"),
                                                  options.data_dir, &error))
            << error;
        data_ = std::make_unique<standins::DataServer>(options);
        ASSERT_TRUE(data_->Start(&error)) << error;
        // The table calls below pass only an address, so the port has to be set before them.
        SetServerPort(data_->port());
        SetTimeout(5);
        standins::WebServiceOptions web;
        web.data_port = data_->port();
        web_ = std::make_unique<standins::WebService>(web);
        ASSERT_TRUE(web_->Start(&error)) << error;
        host_.webPort = web_->port();
        // What the service stores when it is asked for the switch's tables.
        standins::NnmDeviceView view;
        // One loaded view feeds all three tables, which keeps their interface numbers consistent
        // with each other.
        ASSERT_TRUE(standins::LoadNnmDeviceView("127.0.0.1", "1.SD.4", view));
        ASSERT_TRUE(standins::WriteNnmZqseTable("127.0.0.1", "1.SD.4", "Interfaces",
                                                standins::MakeNnmInterfaceTable(view)));
        ASSERT_TRUE(standins::WriteNnmZqseTable("127.0.0.1", "1.SD.4", "AFT",
                                                standins::MakeNnmForwardingTable(view)));
        ASSERT_TRUE(standins::WriteNnmZqseTable("127.0.0.1", "1.SD.4", "Arp",
                                                standins::MakeNnmArpTable(view)));
        host.ShowWindow(SW_HIDE);  // the dialogs stand alone on the desktop
        device_ = std::make_unique<CCommObj>("127.0.0.1", web_->port(), "guid");
        device_->m_strId = "1.SD.4";
    }
    // Takes things down in the reverse order of SetUp: the device goes before the services it was
    // given, and the folder goes last, once no server uses it.
    void TearDown() override {
        device_.reset();
        web_.reset();
        data_.reset();
        LeftFrameTest::TearDown();
        // With an error code, a folder that can't be removed does not throw out of the teardown.
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    // Device and caption are set before Create, so they are already there while the window is
    // being made. The view is returned shown and with its messages handled; the caller destroys
    // the window before the pointer goes.
    template <class View>
    std::unique_ptr<View> Open(CCommObj* device, const std::string& caption) {
        auto view = std::make_unique<View>();
        view->SetDevice(device);
        view->SetCaption(caption);
        EXPECT_TRUE(view->Create(View::kTemplate, nullptr));
        view->ShowWindow(SW_SHOW);
        display->PumpUntilIdle();
        return view;
    }
    // Reads the rows in their present order, so a call after SortByColumn returns the sorted
    // column.
    static std::vector<std::string> Column(CDSListCtrl& list, int column) {
        std::vector<std::string> texts;
        for (int row = 0; row < list.GetItemCount(); ++row)
            texts.emplace_back(list.GetItemText(row, column).GetString());
        return texts;
    }
    // Joins title and width into one text, for example "No./40", so a single comparison covers
    // both and the column order.
    static std::vector<std::string> Headers(CDSListCtrl& list) {
        std::vector<std::string> headers;
        for (int column = 0; column < list.GetColumnCount(); ++column) {
            char text[128] = {};
            LVCOLUMNA record{};
            record.mask = LVCF_TEXT | LVCF_WIDTH;
            record.pszText = text;
            record.cchTextMax = sizeof text;
            list.GetColumn(column, record);
            headers.push_back(std::string(text) + "/" + std::to_string(record.cx));
        }
        return headers;
    }
    // Pending messages are handled first, so the picture shows the window after its last change,
    // such as a new sort order.
    void Shot(const std::string& name) {
        display->PumpUntilIdle();
        const std::string folder = tarvex_test::BuildPath("artefacts/console-maps");
        std::filesystem::create_directories(folder);
        EXPECT_TRUE(display->Capture(folder + "/" + name + ".png"));
    }

    std::filesystem::path dir_;
    TextDataHost host_;
    std::unique_ptr<standins::DataServer> data_;
    std::unique_ptr<standins::WebService> web_;
    // Declared after both services, so even without TearDown the device would be destroyed before
    // them.
    std::unique_ptr<CCommObj> device_;
};

// Texts are checked in table order first, since sorting rearranges the same list. Row arguments
// count from 0, so row 3 is port 4.
TEST_F(SnmpDeviceViewsTest, InterfaceViewShowsEveryInterfaceAndSortsLabelsByNumber) {
    auto view = Open<CSnmpDeviceIntFace>(device_.get(), "Interface table of 10.10.1.2 (core-sw01)");
    CDSListCtrl& list = view->List();
    EXPECT_EQ(Headers(list), (std::vector<std::string>{"No./40", "Index/55", "Type/45", "Speed/80",
                                                       "MAC address/120", "Description/200",
                                                       "Oper. status/80", "Admin. status/80"}));
    ASSERT_EQ(list.GetItemCount(), 26);
    EXPECT_STREQ(list.GetItemText(0, 0), "1");
    EXPECT_STREQ(list.GetItemText(0, 3), "1000.0000M");
    EXPECT_STREQ(list.GetItemText(2, 3), "100.0000M");
    EXPECT_STREQ(list.GetItemText(2, 6), "Down");
    EXPECT_STREQ(list.GetItemText(2, 7), "Up");
    EXPECT_STREQ(list.GetItemText(3, 7), "Down");  // port 4, set down
    EXPECT_STREQ(list.GetItemText(11, 6), "Testing");
    EXPECT_STREQ(list.GetItemText(24, 3), "1.5440M");  // the serial line
    EXPECT_STREQ(list.GetItemText(24, 4), "");
    EXPECT_STREQ(list.GetItemText(25, 2), "53");
    left_test::UseLanguage(1);
    Shot("snmp_interfaces_en");

    // By label the rows go by interface number: Gi1/0/2 after Gi1/0/1, the VLAN last; by text
    // Gi1/0/10 would come second.
    list.SortByColumn(5, FALSE);
    const auto labels = Column(list, 5);
    ASSERT_EQ(labels.size(), 26u);
    EXPECT_EQ(labels[0], "GigabitEthernet1/0/1");
    EXPECT_EQ(labels[1], "GigabitEthernet1/0/2");
    EXPECT_EQ(labels[24], "Serial0/1");
    EXPECT_EQ(labels[25], "Vlan1");
    // Descending by speed: the two gigabit ports first, the serial line last.
    list.SortByColumn(3, TRUE);
    const auto speeds = Column(list, 3);
    // Compared as numbers, 1.544 is the smallest speed.
    EXPECT_EQ(speeds.back(), "1.5440M");
    view->DestroyWindow();

    // The language is switched before a second view is opened, because the titles checked next
    // belong to the new window.
    left_test::UseLanguage(2);
    auto zh = Open<CSnmpDeviceIntFace>(device_.get(), "10.10.1.2(core-sw01)接口表");
    EXPECT_EQ(Headers(zh->List())[6], "运行状态/80");
    Shot("snmp_interfaces_zh");
    zh->DestroyWindow();
    // The language outlives the view, so it is set back for whatever runs next.
    left_test::UseLanguage(1);
}

TEST_F(SnmpDeviceViewsTest, ForwardingAndArpViewsShowTheTablesInOrder) {
    for (int language : {1, 2}) {
        left_test::UseLanguage(language);
        const char* suffix = language == 1 ? "en" : "zh";
        auto aft = Open<CSnmpDeviceAFT>(
            device_.get(), language == 1 ? "Address forwarding table of 10.10.1.2 (core-sw01)"
                                         : "10.10.1.2(core-sw01)地址转发表");
        CDSListCtrl& rows = aft->List();
        ASSERT_EQ(rows.GetColumnCount(), 5);
        ASSERT_EQ(rows.GetItemCount(), 10);
        // Port 2 appears twice because each address has its own row, and 10 follows 9, which
        // ordering by text would not give.
        EXPECT_EQ(Column(rows, 2),
                  (std::vector<std::string>{"1", "2", "2", "5", "6", "7", "8", "9", "10", "11"}));
        // The forwarding status stays a number; only the interface states are turned into words.
        EXPECT_STREQ(rows.GetItemText(8, 3), "4");
        EXPECT_STREQ(rows.GetItemText(2, 4), "00:1a:2b:3c:4d:22");
        Shot(std::string("snmp_forwarding_") + suffix);
        aft->DestroyWindow();

        auto arp =
            Open<CSnmpDeviceARP>(device_.get(), language == 1 ? "ARP table of 10.10.1.2 (core-sw01)"
                                                              : "10.10.1.2(core-sw01)ARP表");
        CDSListCtrl& list = arp->List();
        ASSERT_EQ(list.GetItemCount(), 8);
        EXPECT_EQ(Column(list, 3)[6], "10.10.1.2");
        EXPECT_EQ(Column(list, 2)[6], "Vlan1");
        EXPECT_EQ(Column(list, 2)[2], "GigabitEthernet1/0/5");
        // The entry keeps its row and its index although no interface has that number; only the
        // description is empty.
        EXPECT_EQ(Column(list, 1)[7], "77");
        EXPECT_EQ(Column(list, 2)[7], "");  // no interface 77
        Shot(std::string("snmp_arp_") + suffix);
        arp->DestroyWindow();
    }
    left_test::UseLanguage(1);
}

TEST_F(SnmpDeviceViewsTest, RightClickOnARowOffersTheExportOfTheList) {
    auto view = Open<CSnmpDeviceAFT>(device_.get(), "forwarding of core-sw01");
    std::vector<std::pair<int, std::string>> shown;
    // Stands in for the popup menu, so the test does not wait on one. The entries are copied out
    // before the tree is freed, which this callback has to do itself.
    view->m_showMenu = [&](DSMenuItem* root, POINT) {
        for (int i = 0; i < GetDSMenuSubItemCount(root); ++i) {
            const DSMenuItem* item = GetDSMenuSubItem(root, i);
            shown.emplace_back(item->nCommandId, item->szCaption);
        }
        FreeDSMenuItem(root);
    };
    std::vector<std::string> exported;
    // Records the title and row count in place of a real export.
    view->m_export = [&](const std::string& title, CDSListCtrl& list) {
        exported.push_back(title + ":" + std::to_string(list.GetItemCount()));
    };
    CDSListCtrl& list = view->List();
    RECT first{}, last{};
    ASSERT_TRUE(list.GetItemRect(0, first));
    ASSERT_TRUE(list.GetItemRect(list.GetItemCount() - 1, last));
    // Below the last row: no menu.
    POINT below = ScreenPoint(list.m_hWnd, 20, last.bottom + 5);
    RECT client{};
    list.GetClientRect(&client);
    // Without free space under the last row the click would miss the list, and the missing menu
    // would prove nothing.
    ASSERT_LT(last.bottom + 5, client.bottom) << "the rows fill the list";
    display->Click(below.x, below.y, 1);
    display->PumpUntilIdle();
    EXPECT_TRUE(shown.empty());
    // On a row: the one entry, then its command exports the list under the caption.
    POINT on = ScreenPoint(list.m_hWnd, 20, (first.top + first.bottom) / 2);
    display->Click(on.x, on.y, 1);
    display->PumpUntilIdle();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].first, 276);
    EXPECT_EQ(shown[0].second, "Export to a text file");
    // SendMessage returns after the command has been handled, so the result can be checked at
    // once.
    view->SendMessage(WM_COMMAND, CSnmpDeviceTableView::kCmdExport, 0);
    EXPECT_EQ(exported, (std::vector<std::string>{"forwarding of core-sw01:10"}));
    view->DestroyWindow();

    // Without a device the list stays empty.
    auto empty = Open<CSnmpDeviceARP>(nullptr, "ARP");
    EXPECT_EQ(empty->List().GetItemCount(), 0);
    EXPECT_EQ(empty->List().GetColumnCount(), 5);
    empty->DestroyWindow();
}

}  // namespace
