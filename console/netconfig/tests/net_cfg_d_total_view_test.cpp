// The summary tab: the device's property and login rows (SNMP v1 with four rows, "enabel 15",
// the methods, never a password byte), the backups of a stand-in's "NetDevConfMgrLog" shown last
// first with the green dot, the configuration taken from each record's ZIP (a bad, an empty and
// an oversized archive give an empty text), no new read for the node read last, the commands
// posted to the tree, and the tab's pictures in both languages.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <list>
#include <memory>
#include <string>
#include <vector>

#include "console/netconfig/net_cfg_d_total_view.h"
#include "console/netconfig/net_summary_rows.h"
#include "console/netconfig/net_vir_detial_dlg.h"
#include "datalane/datalane.h"
#include "net_pane_fixture.h"
#include "outside_zip/zip_archive.h"
#include "platform/threads.h"
#include "standins/data_server.h"

namespace left_test {
namespace {

// SetUp makes this node current and finds its device object. Log() adds a suffix to the path to
// get the MonitorId of a record.
const std::string kSummaryDevice = "1.SG.1.SD.3";

// Builds a ZIP in memory and returns its raw bytes, as a log record's Config field holds them.
// With withEntry false the archive is well formed but has no entry, and text is ignored.
std::string ZipOf(const std::string& text, bool withEntry = true) {
    CZipMemFile file;
    CZipArchive archive;
    archive.Open(file, CZipArchive::zipCreate);
    if (withEntry) {
        CZipMemFile entry(text.data(), text.size());
        archive.AddNewFile(entry, "running-config");
    }
    // The directory of a ZIP stands at its end, so the bytes are complete only once the archive is
    // closed; reading them earlier would give a cut archive.
    archive.Close();
    // The explicit length matters: ZIP data holds zero bytes, which would end a string made from
    // the pointer alone.
    return std::string(reinterpret_cast<const char*>(file.GetData()), file.GetLength());
}

// Wraps bytes with their length, so zero bytes inside survive. A value made from a char pointer
// alone is text instead, and the archive test uses that difference.
vorn::VariableData Binary(const std::string& bytes) {
    return vorn::VariableData(bytes.data(), static_cast<int>(bytes.size()));
}

// Runs the view against a real in-process data server, so the loader reads over the same client
// calls as in use. SetUp leaves an empty log table and a current node; a test then adds records
// with Log(), makes the window with View() and reads with Load(). The order matters: records
// logged after the first load of a node are not shown for it.
class NetSummaryViewTest : public NetPaneTest {
protected:
    // The base fixture comes first, since the node document used further down is its. The server
    // must run before its port can be passed on, and the port must be set before OpenDB connects.
    void SetUp() override {
        NetPaneTest::SetUp();
        dir_ = std::filesystem::temp_directory_path() /
               ("tarvex-netconfig-summary-" + std::to_string(::getpid()));
        // The process id keeps two runs at the same time apart. A directory left by an earlier
        // process with the same id would bring its old records along, so it is removed first.
        std::filesystem::remove_all(dir_);
        standins::DataServerOptions options;
        options.data_dir = (dir_ / "data").string();
        server_ = std::make_unique<standins::DataServer>(options);
        std::string error;
        ASSERT_TRUE(server_->Start(&error)) << error;
        SetServerPort(server_->port());
        SetTimeout(5);
        ASSERT_EQ(OpenDB("127.0.0.1", "zqdb", "", "", db_, 1), 1);
        // Log() appends its values in this field order. The numbers go with the kinds of value it
        // passes: 1 with text, 3 with a 32-bit integer, 8 with a byte block.
        std::list<std::pair<std::string, unsigned char>> fields{
            {"MonitorId", 1}, {"CreateTime", 1}, {"CurState", 3}, {"Config", 8}};
        ASSERT_EQ(CreateTable(db_, "NetDevConfMgrLog", fields, 2, 0), 1);
        CCommObj* device = nullptr;
        // Zero is success here, while OpenDB, CreateTable and AppendRecordAndCtime report it with
        // 1.
        ASSERT_EQ(Document().FindCommObj(kSummaryDevice, device), 0);
        device_ = device;
        // The values are stored as the text of codes, for example "1" for the login method, which
        // the rows must turn into "SSH". Both passwords are set so that the test of the rows has
        // something to look for.
        for (const auto& [name, value] : {std::pair{"_target_ip", "10.1.1.3"},
                                          {"_port", "161"},
                                          {"_snmp_version", "0"},
                                          {"net_dev_type", "Cisco"},
                                          {"net_username", "backup"},
                                          {"net_password", "s3cr3t-pw"},
                                          {"net_enable_level", "15"},
                                          {"net_enable_password", "en4ble-pw"},
                                          {"net_communi_method", "1"},
                                          {"net_SSH_Port", "22"}})
            device_->SetProp("", name, false, PropertyValue(value));
        nodes_->SetCurrent(Node(kSummaryDevice));
    }
    // Goes from the reader to what it reads: the loader ends, the view goes, the handle is closed,
    // and the server stops after the base fixture's own clean-up. The data directory can be
    // removed only when the server no longer uses it.
    void TearDown() override {
        // view_ is null when a test made no view or has already dropped it, as the screenshot test
        // does.
        if (view_) view_->JoinLoader();
        view_.reset();
        CloseDBHandle(db_);
        NetPaneTest::TearDown();
        server_.reset();
        // With an error code the removal does not throw, so a file that cannot be deleted does not
        // fail the test.
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    // Appends one backup record. The created text goes into CreateTime as it is, while the
    // record's own time is the moment of the call, so the dates in the tests need not match the
    // clock.
    void Log(const std::string& device, const std::string& created, const std::string& config) {
        std::list<vorn::VariableData> values{
            vorn::VariableData((device + ".SubMonitor.NetDevConfMgr").c_str()),
            vorn::VariableData(created.c_str()), vorn::VariableData(std::int32_t{1}),
            Binary(config)};
        ASSERT_EQ(AppendRecordAndCtime(db_, "NetDevConfMgrLog", values,
                                       vorn::TimeFace::GetNowTime().GetTime()),
                  1);
    }
    // Makes the window but reads nothing; the list stays empty until Load() or a refresh message.
    // Node document, server and dialog hook are set before CreateEx, so they are in place for
    // whatever the window does while it is created.
    CNetCfgDTotalView& View() {
        view_ = std::make_unique<CNetCfgDTotalView>();
        view_->SetNodeDocument(nodes_.get());
        view_->SetServer("127.0.0.1");
        // Takes the place of the modal loop, which would wait for a user. The detail text is kept
        // in shown and the dialog counts as cancelled.
        view_->m_runDialog = [this](CDialog& dialog) {
            if (auto* detail = dynamic_cast<CNetVirDetialDlg*>(&dialog))
                shown.push_back(detail->m_strDetail);
            return static_cast<INT_PTR>(IDCANCEL);
        };
        // EXPECT and not ASSERT, because a fatal assertion needs a function that returns void.
        EXPECT_TRUE(view_->CreateEx(0, nullptr, "summary", WS_POPUP | WS_VISIBLE, 20, 20, 760, 440,
                                    nullptr, nullptr));
        display->PumpUntilIdle();
        return *view_;
    }
    // Refreshes and waits for the loader's list.
    void Load(UINT how = CNetCfgDTotalView::kMsgRefresh) {
        // The refresh is a window message of its own, while other values of how are command ids
        // and travel in WM_COMMAND. A zero lParam marks them as coming from a menu or bar and not
        // from a control.
        if (how == CNetCfgDTotalView::kMsgRefresh)
            view_->SendMessage(how, 0, 0);
        else
            view_->SendMessage(WM_COMMAND, how, 0);
        WaitLoaded();
    }
    // Answers the loader's sent message until it ends (10 s at most).
    void WaitLoaded() {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        // PeekMessage delivers messages sent by other threads even with PM_NOREMOVE, and leaves
        // posted ones in the queue. Without the call, a SendMessage from the loader would wait for
        // this thread while this thread waits for the loader.
        while (!view_->Loader().Finished() && std::chrono::steady_clock::now() < deadline) {
            MSG message;
            ::PeekMessage(&message, nullptr, 0, 0, PM_NOREMOVE);
        }
        // The loop also ends at the deadline, so this tells a finished loader from one that hangs.
        ASSERT_TRUE(view_->Loader().Finished());
        display->PumpUntilIdle();
    }
    // Reads the cells from top to bottom, so a comparison checks the order of the rows as well as
    // their text.
    std::vector<std::string> Column(int column) {
        std::vector<std::string> out;
        for (int row = 0; row < view_->List().GetItemCount(); ++row)
            out.push_back(view_->List().GetItemText(row, column).GetString());
        return out;
    }
    // Turns the label ids into text of the current language, so that both sides of a comparison go
    // through the same Text() lookup.
    static std::vector<std::pair<std::string, std::string>> Texts(
        const std::vector<SummaryRow>& rows) {
        std::vector<std::pair<std::string, std::string>> out;
        for (const SummaryRow& row : rows) out.push_back({Text(row.labelText), row.value});
        return out;
    }

    void* db_ = reinterpret_cast<void*>(-1);
    CCommObj* device_ = nullptr;
    // The detail texts caught by the dialog hook, in the order the dialogs were asked for. An
    // empty string is a dialog with no text, which differs from no dialog at all.
    std::vector<std::string> shown;
    // Kept in the fixture and not in the test body, so TearDown can still join the loader when an
    // assertion ends a test early.
    std::unique_ptr<CNetCfgDTotalView> view_;

private:
    std::filesystem::path dir_;
    std::unique_ptr<standins::DataServer> server_;
};

TEST_F(NetSummaryViewTest, RowsShowTheDevicesPropertiesAndNeverItsPasswords) {
    // The stored version "0" is shown as "V1": the shown number is one above the stored one, as
    // "2" giving "V3" confirms below.
    EXPECT_EQ(Texts(BuildDevicePropertyRows(*device_)),
              (std::vector<std::pair<std::string, std::string>>{{Text(33632), "10.1.1.3"},
                                                                {Text(276), "161"},
                                                                {Text(277), "V1"},
                                                                {Text(33480), Text(280)}}))
        << "SNMP v1 without security settings: four rows";
    EXPECT_EQ(Texts(BuildLoginRows(*device_)),
              (std::vector<std::pair<std::string, std::string>>{{Text(34801), "Cisco"},
                                                                {Text(265), "backup"},
                                                                {Text(264), "enabel 15"},
                                                                {Text(266), "SSH"},
                                                                {Text(268), "22"}}));
    // One stored value and the text its row must show; login picks which of the two row builders
    // is asked.
    struct Case {
        const char* property;
        const char* stored;
        bool login;
        unsigned label;
        std::string shown;
    };
    // A code with a name shows the name, and one without shows itself: version "2" gives "V3" but
    // "7" stays "7".
    for (const Case& c :
         {Case{"net_communi_method", "0", true, 266, "Telnet"},
          Case{"net_communi_method", "2", true, 266, "2"},
          Case{"_snmp_version", "2", false, 277, "V3"}, Case{"_snmp_version", "7", false, 277, "7"},
          Case{"_snmpdevicetype", "4", false, 33480, Text(282)},
          Case{"securityLevel", "3", false, 278, "AUTH_PRIV"},
          Case{"securityModel", "3", false, 279, "USM"},
          Case{"securityModel", "0", false, 279, "Any"}}) {
        // The property stays set for the cases after it, so the device gathers changes. Rows are
        // therefore looked up by label and not by position.
        device_->SetProp("", c.property, false, PropertyValue(c.stored));
        const auto rows = c.login ? BuildLoginRows(*device_) : BuildDevicePropertyRows(*device_);
        bool found = false;
        for (const SummaryRow& row : rows)
            if (row.labelText == c.label) {
                EXPECT_EQ(row.value, c.shown) << c.property << "=" << c.stored;
                found = true;
            }
        // Without this check a missing row would pass, since the comparison above runs only for a
        // row that was found.
        EXPECT_TRUE(found) << c.property;
    }
    // Looks for the first part of each password, so a shortened one would be noticed too. The rows
    // are built again here, with the changes of all cases in place.
    for (const auto& rows : {BuildDevicePropertyRows(*device_), BuildLoginRows(*device_)})
        for (const SummaryRow& row : rows) {
            EXPECT_EQ(row.value.find("s3cr3t"), std::string::npos);
            EXPECT_EQ(row.value.find("en4ble"), std::string::npos);
        }
}

TEST_F(NetSummaryViewTest, TheConfigurationIsTheFirstEntryOfTheRecordsArchive) {
    struct Case {
        const char* what;
        std::string bytes;
        std::size_t limit;
        std::string text;
    };
    // Each failure must give an empty text and not a partial one: the entry of 4096 bytes against
    // a bound of 1024 yields nothing, not its first 1024 bytes.
    const Case cases[] = {
        {"an archive", ZipOf("hostname a\nend\n"), kDefaultConfigEntryLimit, "hostname a\nend\n"},
        {"not an archive", "hostname a\nend\n", kDefaultConfigEntryLimit, ""},
        {"an archive without entries", ZipOf("", false), kDefaultConfigEntryLimit, ""},
        {"an entry over the bound", ZipOf(std::string(4096, 'x')), 1024, ""},
        {"nothing at all", "", kDefaultConfigEntryLimit, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ExtractConfigText(Binary(c.bytes), c.limit), c.text) << c.what;
    // A value that holds text and not a byte block is refused by its kind.
    EXPECT_EQ(ExtractConfigText(vorn::VariableData("text, no block")), "");
}

TEST_F(NetSummaryViewTest, BackupsShowLastFirstAndTheSameNodeIsNotReadAgain) {
    // Four records, one of them of another device and one whose Config is no ZIP. The first must
    // not appear in the list; the second must, with an empty configuration.
    Log(kSummaryDevice, "2026-12-28 08:00:00", ZipOf("hostname a\nend\n"));
    Log("1.SG.1.SG.2.SD.4", "2026-12-28 09:00:00", ZipOf("hostname other\n"));
    Log(kSummaryDevice, "2026-12-29 08:00:00", "no archive");
    Log(kSummaryDevice, "2026-12-30 08:00:00", ZipOf("hostname a\nntp server 1\nend\n"));
    CNetCfgDTotalView& view = View();
    Load();
    EXPECT_EQ(view.GetNode(), Node(kSummaryDevice));
    EXPECT_EQ(Column(1), (std::vector<std::string>{"2026-12-30 08:00:00", "2026-12-29 08:00:00",
                                                   "2026-12-28 08:00:00"}));
    EXPECT_EQ(Column(2), (std::vector<std::string>{"hostname a\nntp server 1\nend\n", "",
                                                   "hostname a\nend\n"}));
    EXPECT_EQ(view.DeviceRows().size(), 4u);
    for (int row = 0; row < 3; ++row) {
        EXPECT_EQ(std::string(view.List().GetRowString(row).GetString()), "DOT_S_GREEN");
        EXPECT_TRUE(view.List().IsCellMarked(row, 0));
    }
    EXPECT_EQ(view.RowRecord(0)->m_strMonitorId, kSummaryDevice + ".SubMonitor.NetDevConfMgr");
    // Taken after the first load; the later checks compare with it to show that no further read
    // took place.
    const int reads = view.ReportData().ReadCount();

    // The double click's detail: the configuration with CR LF line ends.
    view.List().SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
    // Builds the notification the list would send on a double click, so the path from WM_NOTIFY
    // through the view to the dialog hook is tested without mouse input.
    NMHDR click{view.List().m_hWnd, CNetCfgDTotalView::kListId, static_cast<UINT>(NM_DBLCLK)};
    view.SendMessage(WM_NOTIFY, CNetCfgDTotalView::kListId, reinterpret_cast<LPARAM>(&click));
    EXPECT_EQ(shown, std::vector<std::string>{"hostname a\r\nntp server 1\r\nend\r\n"});
    // A row without an archive shows an empty detail; nothing selected shows none.
    view.List().SetItemState(0, 0, LVIS_SELECTED);
    // Row 0 was deselected just before, so row 1 is the single selected row and its empty text is
    // the one expected.
    view.List().SetItemState(1, LVIS_SELECTED, LVIS_SELECTED);
    view.ShowBackup();
    view.List().SetItemState(1, 0, LVIS_SELECTED);
    view.ShowBackup();
    EXPECT_EQ(shown, (std::vector<std::string>{"hostname a\r\nntp server 1\r\nend\r\n", ""}));

    // 309 for the node read last: the same rows, no new read.
    Log(kSummaryDevice, "2026-12-30 10:00:00", ZipOf("later"));
    // The 10:00 record is in the table by now. A list that still has three rows proves that the
    // rows came from the earlier read.
    Load(CNetCfgDTotalView::kReloadCommand);
    EXPECT_EQ(view.ReportData().ReadCount(), reads);
    EXPECT_EQ(view.List().GetItemCount(), 3);
    // 2029 for the same node changes nothing either.
    view.SendMessage(CNetCfgDTotalView::kMsgRefresh, 0, 0);
    WaitLoaded();
    EXPECT_EQ(view.ReportData().ReadCount(), reads);
}

TEST_F(NetSummaryViewTest, RefreshesInARowJoinTheLoaderBeforeTheNext) {
    // Starting at 10 keeps the seconds two digits wide, from 10 to 21, so the times also sort
    // correctly as text.
    for (int i = 0; i < 12; ++i)
        Log(kSummaryDevice, "2026-12-28 08:00:" + std::to_string(10 + i), ZipOf("x"));
    CNetCfgDTotalView& view = View();
    // Alternating nodes, without waiting: each refresh stops and joins the loader before it.
    for (int round = 0; round < 20; ++round) {
        // The nodes alternate because a refresh for the node read last starts no read. Round 19 is
        // odd and ends on the other device, so the Load() after the loop has to read this device
        // anew.
        nodes_->SetCurrent(Node(round % 2 == 0 ? kSummaryDevice : "1.SG.1.SG.2.SD.4"));
        view.SendMessage(CNetCfgDTotalView::kMsgRefresh, 0, 0);
    }
    nodes_->SetCurrent(Node(kSummaryDevice));
    Load();
    EXPECT_EQ(view.GetNode(), Node(kSummaryDevice));
    EXPECT_EQ(view.List().GetItemCount(), 10) << "the device's ten latest";
}

TEST_F(NetSummaryViewTest, CommandsGoToTheTreeWithTheViewsNode) {
    MakePane();
    // The pane makes its root current; the device is opened after it.
    nodes_->SetCurrent(Node(kSummaryDevice));
    // A new view has no node until its first refresh, even though the document has a current one.
    // The first command below relies on that.
    CNetCfgDTotalView& view = View();
    // Without a node nothing is posted.
    view.SendMessage(WM_COMMAND, CNetCfgDTotalView::kEditCommand, 0);
    MSG none{};
    EXPECT_FALSE(::PeekMessage(&none, pane->GetTree().m_hWnd, 2104, 2104, PM_REMOVE));
    Load();
    struct Case {
        UINT command;
        UINT message;
    };
    // Pairs each command with the message it must post to the tree. The message carries the view's
    // node in wParam.
    for (const Case& c : {Case{257, 2104}, Case{272, 2105}, Case{614, 2107}, Case{615, 2108}}) {
        MSG msg{};
        view.SendMessage(WM_COMMAND, c.command, 0);
        // The filter takes just the expected message from the tree's queue. It must be looked for
        // before messages are pumped, or the tree would have handled it already.
        ASSERT_TRUE(::PeekMessage(&msg, pane->GetTree().m_hWnd, c.message, c.message, PM_REMOVE))
            << c.command;
        EXPECT_EQ(msg.wParam, reinterpret_cast<WPARAM>(Node(kSummaryDevice)));
    }
    // 620 is taken and does nothing.
    view.SendMessage(WM_COMMAND, CNetCfgDTotalView::kRefreshConfigCommand, 0);
    MSG msg{};
    // The messages of the four commands were removed above, so anything found in this range would
    // come from command 620.
    EXPECT_FALSE(::PeekMessage(&msg, pane->GetTree().m_hWnd, 2100, 2110, PM_REMOVE));
}

TEST_F(NetSummaryViewTest, Screenshots) {
    Log(kSummaryDevice, "2026-12-29 08:00:00", ZipOf("hostname a\nend\n"));
    Log(kSummaryDevice, "2026-12-30 08:00:00", ZipOf("hostname a\nntp server 1\nend\n"));
    // The language is set before the view is made, so the texts it loads while being created are
    // in that language too.
    for (int language : {1, 2}) {
        UseLanguage(language);
        View();
        Load();
        view_->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        display->PumpUntilIdle();
        Screenshot(std::string("netconfig_summary_") + (language == 1 ? "en" : "zh"));
        // The loader is joined before the view it works for is destroyed, as in TearDown.
        view_->JoinLoader();
        view_.reset();
    }
}

}  // namespace
}  // namespace left_test
