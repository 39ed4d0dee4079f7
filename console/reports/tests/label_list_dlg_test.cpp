// The label list on the headless desktop: its rows from the records given, the export of one
// label below a node into files named by the node's path (safe names, appended), what stops an
// export before it starts, the fetch from the stand-in web service, and its picture in both
// languages.
#include "console/reports/label_list_dlg.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <locale>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "console/data/http_request.h"
#include "datalane/datalane.h"
#include "left_frame_fixture.h"
#include "platform/display.h"
#include "standins/data_server.h"
#include "standins/web_service.h"
#include "test_host.h"
#include "testing/temp_folder.h"
#include "testing/test_paths.h"

namespace left_test {
namespace {

struct Fetched {
    std::string id;
    std::string key;
    bool operator==(const Fetched&) const = default;
};

// 2026-12-30 08:15:00 and two later times (UTC: the fixture sets the zone).
constexpr std::int64_t kMorning = 1798618500;

class LabelListDlgTest : public LeftFrameTest {
protected:
    void SetUp() override {
        LeftFrameTest::SetUp();
        // The rows show local times: the expected texts are UTC's whatever zone runs the tests.
        const char* zone = std::getenv("TZ");
        savedZone_ = zone != nullptr ? std::optional<std::string>(zone) : std::nullopt;
        ::setenv("TZ", "UTC", 1);
        ::tzset();
        folder_ = std::make_unique<tarvex_test::TempFolder>("tarvex-label-list");
        labels_ = {
            {vorn::TimeFace(kMorning), "before upgrade", "IOS 15.2 & more", ".Label.1"},
            {vorn::TimeFace(kMorning + 3600), "标签", "", ".Label.2"},
            {vorn::TimeFace(kMorning + 7200), "after", "a very long comment that the tip keeps",
             ".Label.3"},
        };
        dialog_ = std::make_unique<CLabelListDlg>();
        ASSERT_TRUE(dialog_->CreateOver(&host));
        dialog_->SetFolderChooser([this](HWND, const std::string& title, std::string& folder) {
            titles_.push_back(title);
            if (!chooseFolder_) return false;
            folder = folder_->Path();
            return true;
        });
        dialog_->SetConfigFetch([this](const std::string& id, const std::string& key) {
            fetched_.push_back({id, key});
            auto found = configs_.find(id);
            return found != configs_.end() ? found->second + key : std::string();
        });
    }
    void TearDown() override {
        dialog_.reset();
        folder_.reset();
        if (savedZone_)
            ::setenv("TZ", savedZone_->c_str(), 1);
        else
            ::unsetenv("TZ");
        ::tzset();
        LeftFrameTest::TearDown();
    }

    // Root > Head office (Core switch, Spare, Server room > Border router, a version) and
    // Branch > Branch switch.
    static LabelExportTree MakeTree(const std::string& chosenId) {
        LabelExportTree tree;
        tree.top = std::make_unique<LabelExportNode>();
        tree.top->kind = LabelExportNode::kKindRoot;
        tree.top->id = "1";
        tree.top->label = "Headquarters";
        std::vector<const LabelExportNode*> all{tree.top.get()};
        LabelExportNode& office = tree.top->AddChild(3, "1.SG.1", "Head office");
        all.push_back(&office);
        all.push_back(&office.AddChild(2, "1.SG.1.SD.3", "Core switch"));
        all.push_back(&office.AddChild(2, "1.SG.1.SD.9", "Spare"));
        LabelExportNode& room = office.AddChild(3, "1.SG.1.SG.2", "Server room");
        all.push_back(&room);
        LabelExportNode& router = room.AddChild(2, "1.SG.1.SG.2.SD.4", "Border/router: 2");
        all.push_back(&router);
        all.push_back(&router.AddChild(8, "1.SG.1.SG.2.SD.4.Label.1", "v1"));
        LabelExportNode& branch = tree.top->AddChild(3, "1.SG.6", "Branch");
        all.push_back(&branch);
        all.push_back(&branch.AddChild(2, "1.SG.6.SD.7", "Branch switch"));
        for (const LabelExportNode* node : all)
            if (node->id == chosenId) tree.chosen = node;
        return tree;
    }
    void ShowFor(const std::string& chosenId) {
        dialog_->SetLabelList(&labels_);
        dialog_->SetNodeSource([chosenId] { return MakeTree(chosenId); });
        dialog_->ShowWindow(SW_SHOW);
        dialog_->FillList();
    }
    // The files of the export folder with their contents.
    std::map<std::string, std::string> Files() const {
        std::map<std::string, std::string> files;
        for (const auto& entry : std::filesystem::directory_iterator(folder_->Path())) {
            std::ifstream in(entry.path(), std::ios::binary);
            std::ostringstream text;
            text << in.rdbuf();
            files[entry.path().filename().string()] = text.str();
        }
        return files;
    }
    // The export button, as the operator presses it.
    void PressExport() {
        dialog_->SendMessage(
            WM_COMMAND, MAKEWPARAM(CLabelListDlg::kExportCommand, BN_CLICKED),
            reinterpret_cast<LPARAM>(::GetDlgItem(dialog_->m_hWnd, CLabelListDlg::kExportCommand)));
    }
    // Handles the queue until the export worker's end has been handled (30 s at most).
    bool WaitExport() {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (dialog_->IsExporting() && std::chrono::steady_clock::now() < deadline) {
            MSG msg;
            while (::PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
                ::TranslateMessage(&msg);
                ::DispatchMessage(&msg);
            }
            std::this_thread::yield();
        }
        return !dialog_->IsExporting();
    }
    // The export as the operator runs it: the button, then the worker's end.
    void Export() {
        PressExport();
        ASSERT_TRUE(WaitExport());
    }
    bool ExportButtonEnabled() const {
        return ::IsWindowEnabled(::GetDlgItem(dialog_->m_hWnd, CLabelListDlg::kExportCommand)) !=
               FALSE;
    }

    std::unique_ptr<tarvex_test::TempFolder> folder_;
    std::optional<std::string> savedZone_;
    std::vector<LabelListEntry> labels_;
    std::unique_ptr<CLabelListDlg> dialog_;
    bool chooseFolder_ = true;
    std::vector<std::string> titles_;
    std::vector<Fetched> fetched_;
    std::map<std::string, std::string> configs_{{"1.SG.1.SD.3", "hostname core"},
                                                {"1.SG.1.SG.2.SD.4", "hostname border"},
                                                {"1.SG.6.SD.7", "hostname branch"}};
};

TEST_F(LabelListDlgTest, EachRecordIsOneRowInListOrderWithItsTimeLabelAndComment) {
    CDSListCtrl& list = dialog_->List();
    ASSERT_EQ(list.GetColumnCount(), 3);
    EXPECT_EQ(list.GetColumnWidth(0), 130);
    EXPECT_EQ(list.GetColumnWidth(1), 150);
    EXPECT_EQ(list.GetColumnWidth(2), 300);
    // No list given: nothing happens.
    dialog_->FillList();
    EXPECT_EQ(list.GetItemCount(), 0);

    ShowFor("1.SG.1");
    ASSERT_EQ(list.GetItemCount(), 3);
    const char* rows[3][3] = {
        {"2026-12-30 08:15:00", "before upgrade", "IOS 15.2 & more"},
        {"2026-12-30 09:15:00", "标签", ""},
        {"2026-12-30 10:15:00", "after", "a very long comment that the tip keeps"},
    };
    for (int row = 0; row < 3; ++row) {
        SCOPED_TRACE(row);
        for (int column = 0; column < 3; ++column) {
            EXPECT_EQ(std::string(list.GetItemText(row, column).GetString()), rows[row][column]);
            EXPECT_EQ(list.GetCell(row, column)->m_strTipText, rows[row][column]);
        }
        EXPECT_EQ(dialog_->RecordOfRow(row), &labels_[row]);
    }
    EXPECT_EQ(dialog_->RecordOfRow(3), nullptr);

    // A second use refills the list from the new records.
    labels_.pop_back();
    dialog_->FillList();
    EXPECT_EQ(list.GetItemCount(), 2);
    const std::vector<LabelListEntry> none;
    dialog_->SetLabelList(&none);
    dialog_->FillList();
    EXPECT_EQ(list.GetItemCount(), 0);
}

TEST_F(LabelListDlgTest, ExportWritesEveryDeviceBelowTheNodeIntoAFileNamedByItsPath) {
    struct Case {
        const char* node;
        int row;
        std::vector<Fetched> fetched;
        std::map<std::string, std::string> files;
    };
    const Case cases[] = {
        // A group: every device below it, in order; a device that gives nothing has no file,
        // a version below a device is not walked, a label with a slash or colon is made safe.
        {"1.SG.1",
         0,
         {{"1.SG.1.SD.3", ".Label.1"},
          {"1.SG.1.SD.9", ".Label.1"},
          {"1.SG.1.SG.2.SD.4", ".Label.1"}},
         {{"Head office_Core switch_.txt", "hostname core.Label.1"},
          {"Head office_Server room_Border-router- 2_.txt", "hostname border.Label.1"}}},
        // The root: all groups; the second label's key.
        {"1",
         1,
         {{"1.SG.1.SD.3", ".Label.2"},
          {"1.SG.1.SD.9", ".Label.2"},
          {"1.SG.1.SG.2.SD.4", ".Label.2"},
          {"1.SG.6.SD.7", ".Label.2"}},
         {{"Head office_Core switch_.txt", "hostname core.Label.2"},
          {"Head office_Server room_Border-router- 2_.txt", "hostname border.Label.2"},
          {"Branch_Branch switch_.txt", "hostname branch.Label.2"}}},
        // One device.
        {"1.SG.6.SD.7",
         2,
         {{"1.SG.6.SD.7", ".Label.3"}},
         {{"Branch_Branch switch_.txt", "hostname branch.Label.3"}}},
        // A version node exports nothing.
        {"1.SG.1.SG.2.SD.4.Label.1", 0, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.node);
        for (const auto& entry : std::filesystem::directory_iterator(folder_->Path()))
            std::filesystem::remove(entry.path());
        fetched_.clear();
        titles_.clear();
        ShowFor(c.node);
        dialog_->List().SelectItem(c.row);
        Export();
        EXPECT_EQ(titles_, std::vector<std::string>{"设置保存路径"});
        EXPECT_EQ(fetched_, c.fetched);
        EXPECT_EQ(Files(), c.files);
    }
}

TEST_F(LabelListDlgTest, ExportingTheSameLabelTwiceDoublesEachFile) {
    ShowFor("1.SG.6");
    dialog_->List().SelectItem(0);
    Export();
    Export();
    EXPECT_EQ(
        Files(),
        (std::map<std::string, std::string>{
            {"Branch_Branch switch_.txt", "hostname branch.Label.1hostname branch.Label.1"}}));
}

TEST_F(LabelListDlgTest, NoSelectionNoFolderOrNoNodeExportsNothing) {
    struct Case {
        const char* what;
        int row;
        bool choose;
        bool withNode;
        std::size_t asked;
    };
    for (const Case& c : {Case{"no row selected", -1, true, true, 0},
                          Case{"the operator chose no folder", 0, false, true, 1},
                          Case{"no node", 0, true, false, 0}}) {
        SCOPED_TRACE(c.what);
        titles_.clear();
        fetched_.clear();
        ShowFor("1.SG.1");
        if (!c.withNode) dialog_->SetNodeSource({});
        if (c.row >= 0)
            dialog_->List().SelectItem(c.row);
        else
            dialog_->List().SetItemState(0, 0, LVIS_SELECTED);
        chooseFolder_ = c.choose;
        Export();
        EXPECT_EQ(titles_.size(), c.asked);
        EXPECT_TRUE(fetched_.empty());
        EXPECT_TRUE(Files().empty());
    }
    // A node source that finds no node any more.
    ShowFor("1.SG.1");
    dialog_->SetNodeSource([] { return LabelExportTree{}; });
    dialog_->List().SelectItem(0);
    chooseFolder_ = true;
    Export();
    EXPECT_TRUE(fetched_.empty());
}

// The devices are fetched on a worker while the dialog goes on handling its messages: the
// button is disabled and a second press starts nothing until the worker's end; a stop takes
// effect before the next device.
TEST_F(LabelListDlgTest, TheExportRunsOnAWorkerOneAtATimeAndStopsBetweenDevices) {
    std::atomic<int> calls{0};
    std::atomic<bool> release{false};
    std::atomic<bool> offThread{true};
    const std::thread::id ui = std::this_thread::get_id();
    dialog_->SetConfigFetch([&](const std::string& id, const std::string& key) {
        if (std::this_thread::get_id() == ui) offThread = false;
        ++calls;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!release && std::chrono::steady_clock::now() < deadline) std::this_thread::yield();
        return "config of " + id + key;
    });
    ShowFor("1.SG.1");
    dialog_->List().SelectItem(0);
    PressExport();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (calls == 0 && std::chrono::steady_clock::now() < deadline) std::this_thread::yield();
    ASSERT_EQ(calls, 1);
    EXPECT_TRUE(dialog_->IsExporting());
    EXPECT_FALSE(ExportButtonEnabled());
    titles_.clear();
    PressExport();
    EXPECT_TRUE(titles_.empty()) << "no second export while one runs";
    // Stop while the first device is fetched: it is written, the two others are not asked.
    dialog_->StopExport();
    release = true;
    ASSERT_TRUE(WaitExport());
    EXPECT_TRUE(offThread);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(ExportButtonEnabled());
    EXPECT_EQ(Files(), (std::map<std::string, std::string>{
                           {"Head office_Core switch_.txt", "config of 1.SG.1.SD.3.Label.1"}}));
    // The next export runs whole.
    calls = 0;
    Export();
    EXPECT_EQ(calls, 3);
    // A dialog that goes while its worker fetches waits for it and frees nothing under it.
    release = false;
    calls = 0;
    PressExport();
    while (calls == 0 && std::chrono::steady_clock::now() < deadline + std::chrono::seconds(30))
        std::this_thread::yield();
    CLabelListDlg* going = dialog_.get();
    std::thread releaser([&] {
        while (!going->StopRequested()) std::this_thread::yield();
        release = true;
    });
    dialog_.reset();
    releaser.join();
    EXPECT_EQ(calls, 1);
}

// Each label is made a file name on its own: none can name another folder, an empty or dotted
// label stands as "-".
TEST(LabelListFileNameTest, EachLabelOfThePathIsMadeSafeOnItsOwn) {
    struct Case {
        std::vector<std::string> labels;  // groups below the root, then the device
        const char* name;
    };
    for (const Case& c :
         {Case{{"G", "D"}, "G_D_"}, Case{{"..", "D"}, "-_D_"}, Case{{"a/b", "..\\c"}, "a-b_..-c_"},
          Case{{"", "x:y"}, "-_x-y_"}, Case{{"机房", "核心*交换机?"}, "机房_核心-交换机-_"}}) {
        LabelExportNode root;
        root.kind = LabelExportNode::kKindRoot;
        LabelExportNode* at = &root;
        for (std::size_t i = 0; i < c.labels.size(); ++i)
            at = &at->AddChild(i + 1 == c.labels.size() ? 2 : 3, "id", c.labels[i]);
        EXPECT_EQ(CLabelListDlg::BuildSafeNodeFileName(*at), c.name) << c.name;
    }
}

// The configuration's bytes go into the file as they are, whatever they hold, and the export
// leaves the process's locale as it was (numbers formatted by other threads keep their point).
TEST_F(LabelListDlgTest, BytesAreWrittenAsTheyAreAndTheLocaleIsLeftAlone) {
    const std::string bytes = std::string("hostname a,b\r\n\xB1\xEA\xC7\xA9 1.5\n\0tail", 28);
    configs_ = {{"1.SG.6.SD.7", bytes}};
    const std::string before = std::setlocale(LC_ALL, nullptr);
    const std::string global = std::locale().name();
    ShowFor("1.SG.6");
    dialog_->List().SelectItem(2);
    Export();
    EXPECT_EQ(
        Files(),
        (std::map<std::string, std::string>{{"Branch_Branch switch_.txt", bytes + ".Label.3"}}));
    EXPECT_EQ(std::setlocale(LC_ALL, nullptr), before);
    EXPECT_EQ(std::locale().name(), global);
    std::string other;
    std::thread([&] {
        char text[16];
        std::snprintf(text, sizeof text, "%.2f", 1.5);
        other = text;
    }).join();
    EXPECT_EQ(other, "1.50");
}

TEST(LabelListFileNameTest, TheLabelsOfThePathBelowTheRootEachWithAnUnderscore) {
    LabelExportNode root;
    root.kind = LabelExportNode::kKindRoot;
    root.label = "Root";
    LabelExportNode& group = root.AddChild(3, "1.SG.1", "G");
    LabelExportNode& device = group.AddChild(2, "1.SG.1.SD.2", "D");
    LabelExportNode loose;
    loose.kind = 2;
    loose.label = "Alone";
    LabelExportNode& below = loose.AddChild(2, "x", "Below");
    struct Case {
        const LabelExportNode* node;
        const char* name;
    };
    for (const Case& c : {Case{&device, "G_D_"}, Case{&group, "G_"}, Case{&root, ""},
                          Case{&loose, "Alone_"}, Case{&below, "Alone_Below_"}}) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CLabelListDlg::BuildNodeFileName(*c.node), c.name);
    }
}

TEST_F(LabelListDlgTest, ClosingHidesTheDialogForItsNextUse) {
    ShowFor("1.SG.1");
    ASSERT_TRUE(dialog_->IsWindowVisible());
    dialog_->SendMessage(WM_COMMAND, IDCANCEL, 0);
    EXPECT_TRUE(::IsWindow(dialog_->m_hWnd));
    EXPECT_FALSE(dialog_->IsWindowVisible());
    ShowFor("1.SG.1");
    EXPECT_TRUE(dialog_->IsWindowVisible());
    EXPECT_EQ(dialog_->List().GetItemCount(), 3);
}

TEST_F(LabelListDlgTest, PictureInBothLanguages) {
    for (int language : {1, 2}) {
        UseLanguage(language);
        SetThreadLocale(language == 1 ? 1033 : 2052);
        dialog_.reset();
        dialog_ = std::make_unique<CLabelListDlg>();
        ASSERT_TRUE(dialog_->CreateOver(&host));
        ShowFor("1.SG.1");
        // Centred on the small stand-in owner it would leave the desktop.
        dialog_->SetWindowPos(nullptr, 40, 60, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
        dialog_->List().SelectItem(1);
        Screenshot(language == 1 ? "label_list_en" : "label_list_zh");
    }
    UseLanguage(1);
    SetThreadLocale(1033);
}

// The fetch against the stand-in web service over a data server holding a device's zipped
// configuration log and its labels.
class LabelFetchTest : public LeftFrameTest {
protected:
    static void SetUpTestSuite() {
        folder_ = new tarvex_test::TempFolder("tarvex-label-fetch");
        standins::DataServerOptions options;
        options.data_dir = folder_->File("data");
        std::string error;
        data_ = new standins::DataServer(options);
        ASSERT_TRUE(data_->Start(&error)) << error;
        ASSERT_TRUE(data_->LoadFixtures(
            tarvex_test::SourcePath("console/reports/tests/fixtures/labels"), &error))
            << error;
        SetServerPort(data_->port());
        SetTimeout(5);
        standins::WebServiceOptions web;
        web.data_port = data_->port();
        web_ = new standins::WebService(web);
        ASSERT_TRUE(web_->Start(&error)) << error;
    }
    static void TearDownTestSuite() {
        delete web_;
        web_ = nullptr;
        delete data_;
        data_ = nullptr;
        delete folder_;
        folder_ = nullptr;
    }
    void SetUp() override {
        LeftFrameTest::SetUp();
        previous_ = &GetDataHost();
        host_ = std::make_unique<TestDataHost>();
        host_->serverAddress = "127.0.0.1";
        host_->webPort = web_->port();
    }
    void TearDown() override {
        host_.reset();
        SetDataHost(previous_);
        LeftFrameTest::TearDown();
    }
    // A label stored through the web service.
    static std::string StoreLabel(const std::string& id, const std::string& label) {
        CHttpRequest request;
        const std::string url = "http://127.0.0.1:" + std::to_string(web_->port()) +
                                "/SetLabel.cfg?ID=" + id + "&label=" + label + "&comment=";
        if (request.SendRequest(url) != 1 || request.RecvResponse() != 1) return "<no reply>";
        int length = 0;
        return request.GetResponseText(length);
    }

    static inline tarvex_test::TempFolder* folder_ = nullptr;
    static inline standins::DataServer* data_ = nullptr;
    static inline standins::WebService* web_ = nullptr;
    CDataHost* previous_ = nullptr;
    std::unique_ptr<TestDataHost> host_;
};

TEST_F(LabelFetchTest, TheWebServiceGivesTheConfigurationTheLabelNames) {
    ASSERT_EQ(StoreLabel("1.SG.90.SD.1", "first"), "ok");
    struct Case {
        const char* id;
        const char* key;
        std::string text;
    };
    for (const Case& c :
         {Case{"1.SG.90.SD.1", ".Label.1", "hostname lab-core\ninterface vlan1\n"},
          Case{"1.SG.90.SD.1", ".Label.2", ""}, Case{"1.SG.90.SD.404", ".Label.1", ""},
          Case{"1.SG.90.SD.1", "&ID=1.SG.90.SD.1", ""}}) {
        SCOPED_TRACE(std::string(c.id) + c.key);
        EXPECT_EQ(CLabelListDlg::FetchDeviceLabelConfig(c.id, c.key), c.text);
    }
    // A web service that does not answer gives no text.
    host_->webPort = 1;
    EXPECT_EQ(CLabelListDlg::FetchDeviceLabelConfig("1.SG.90.SD.1", ".Label.1"), "");
}

// A web service that stalls: the read gives up at the fetch's own bound with no text.
TEST_F(LabelFetchTest, AStalledWebServiceEndsAtTheReadTimeOut) {
    ASSERT_EQ(StoreLabel("1.SG.90.SD.1", "first"), "ok");
    standins::WebFault stall;
    stall.kind = standins::FaultKind::Delay;
    stall.match = "GetDeviceVir.cfg";
    stall.delay_ms = 4000;
    stall.count = 1;
    web_->InjectFault(stall);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(CLabelListDlg::FetchDeviceLabelConfig("1.SG.90.SD.1", ".Label.1", 1), "");
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(3500));
    web_->ClearFaults();
    EXPECT_EQ(CLabelListDlg::FetchDeviceLabelConfig("1.SG.90.SD.1", ".Label.1", 1),
              "hostname lab-core\ninterface vlan1\n");
}

// The fetch's bound comes from config.ini's [Client] LabelFetchTimeout, 60 s unless positive.
TEST(LabelFetchTimeoutTest, TheSettingOrSixtySeconds) {
    tarvex_test::TempFolder folder("tarvex-label-timeout");
    const std::string ini = folder.File("config.ini");
    struct Case {
        const char* text;  // null: no file
        int seconds;
    };
    for (const Case& c :
         {Case{nullptr, 60}, Case{"[Client]\nLabelFetchTimeout=5\n", 5},
          Case{"[Client]\nLabelFetchTimeout=0\n", 60}, Case{"[Client]\nLabelFetchTimeout=-3\n", 60},
          Case{"[Client]\nlanguage=1\n", 60}, Case{"[Other]\nLabelFetchTimeout=9\n", 60}}) {
        std::filesystem::remove(ini);
        if (c.text != nullptr) std::ofstream(ini) << c.text;
        EXPECT_EQ(CLabelListDlg::ReadFetchTimeout(ini), c.seconds) << (c.text ? c.text : "none");
        CLabelListDlg dialog(nullptr, ini);
        EXPECT_EQ(dialog.GetFetchTimeout(), c.seconds);
    }
}

}  // namespace
}  // namespace left_test
