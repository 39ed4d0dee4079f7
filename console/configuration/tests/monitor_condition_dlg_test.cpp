// The threshold conditions page on the headless screen, against a stand-in data server and a
// local tree file: operators by data type, rows added and removed by clicks, relation words,
// reading back (position by position), the save of the type's defaults with each part failing,
// and its picture in English and Chinese (<build>/artefacts/console/configuration/).
#include "console/configuration/monitor_condition_dlg.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <list>
#include <memory>
#include <string>
#include <vector>

#include "arborstore/arborstore.h"
#include "console/configuration/monitor_condition_owner.h"
#include "console/core/resource_ini.h"
#include "console/data/data_host.h"
#include "console/data/key_handle_pool.h"
#include "console/data/key_properties.h"
#include "datalane/datalane.h"
#include "platform/paths.h"
#include "standins/data_server.h"
#include "standins/fixture_template.h"
#include "testing/skin/skin_dialog_fixture.h"
#include "testing/temp_folder.h"
#include "testing/test_paths.h"

namespace monitor_condition_dlg_test {

namespace fs = std::filesystem;

// Texts from Textpack, the stand-in's address and the local tree file of the test.
class PageHost : public CDataHost {
public:
    CResourceIni texts;
    void* treeFile = reinterpret_cast<void*>(-1);
    std::string LoadText(int id) override {
        return id < 0 ? std::string() : CResourceIni::LoadText(&texts, static_cast<unsigned>(id));
    }
    std::string GetServerAddress() override { return "127.0.0.1"; }
    int GetWebPort() override { return 8121; }
    void*& GetLocalTreeFile() override { return treeFile; }
};

// The owner's part: the Ping type's outputs, and what the page told.
class RecordingOwner : public CMonitorConditionOwner {
public:
    RecordingOwner() {
        auto add = [this](const char* name, const char* type, const char* label) {
            ReturnFieldDef def;
            def.m_strName = name;
            def.m_strDataType = type;
            def.m_strLabel = label;
            fields.push_back(def);
        };
        add("roundtrip", "int32", "Round trip");
        add("loss", "double", "Packet loss");
        add("status", "text", "Status");
        add("name", "Text", "Name");
    }
    const std::list<ReturnFieldDef>& GetReturnFields() const override { return fields; }
    void ShowStatusText(const std::string& text) override { statuses.push_back(text); }
    void ShowNotice(const std::string& text) override { notices.push_back(text); }
    std::list<ReturnFieldDef> fields;
    std::vector<std::string> statuses;
    std::vector<std::string> notices;
};

// The page with the key handling of Return and Escape in reach.
class TestPage : public CMonitorConditionDlg {
public:
    using CMonitorConditionDlg::PreTranslateMessage;
};

void Add(CMonitorThreshold& set, const char* name, const char* op, const char* value,
         const char* relation = "") {
    set.m_conditions.push_back(new CThresholdItem(name, value, op, relation));
}

std::vector<std::string> Items(const CDSComboBox& combo) {
    std::vector<std::string> items;
    for (int i = 0; i < combo.GetCount(); ++i) {
        CString text;
        combo.GetLBText(i, text);
        items.push_back(text.GetString());
    }
    return items;
}

std::vector<std::string> Conditions(const CMonitorThreshold& set) {
    std::vector<std::string> out;
    for (const CThresholdItem* item : set.m_conditions)
        out.push_back(std::string(item->m_strRelation.GetString()) + "|" +
                      item->m_strParamName.GetString() + "|" + item->m_strOperator.GetString() +
                      "|" + item->m_strValue.GetString());
    return out;
}

// The skin and texts once per suite, and one stand-in data server for the suite (the key
// handle pool keeps its connections between tests); a local tree file per test.
class MonitorConditionDlgTest : public SkinDialogFixture<::testing::Test> {
protected:
    MonitorConditionDlgTest() : SkinDialogFixture(640, 440, "artefacts/console/configuration") {}

    static void SetUpTestSuite() {
        SkinDialogFixture::SetUpTestSuite();
        dir_ = fs::temp_directory_path() / ("tarvex-condition-page-" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "program" / "log");
        tarvex::set_program_folder((dir_ / "program").string());
        standins::DataServerOptions options;
        options.data_dir = (dir_ / "data").string();
        std::string error;
        ASSERT_TRUE(standins::CopyFixtureTemplate(tarvex_test::SourcePath("standins/fixtures"),
                                                  options.data_dir, &error))
            << error;
        server_ = new standins::DataServer(options);
        ASSERT_TRUE(server_->Start(&error)) << error;
        SetServerPort(server_->port());
        SetTimeout(5);
    }
    static void TearDownTestSuite() {
        DestroyKeyPoolRegistry();
        delete server_;
        server_ = nullptr;
        tarvex::set_program_folder("");
        std::error_code ec;
        fs::remove_all(dir_, ec);
        SkinDialogFixture::TearDownTestSuite();
    }
    void SetUp() override {
        SkinDialogFixture::SetUp();
        UseLanguage(1033);
        SetDataHost(&host_);
        tree_ = std::make_unique<tarvex_test::TempFolder>("tarvex-condition-tree");
        ASSERT_EQ(ARB_OpenFile(tree_->File("template.arb").c_str(), host_.treeFile, 1), 1);
        ASSERT_TRUE(parent_.CreateEx(0, nullptr, "owner", WS_POPUP | WS_VISIBLE, 10, 10, 580, 400,
                                     nullptr, nullptr));
    }
    void TearDown() override {
        ClosePage();
        parent_.DestroyWindow();
        server_->ClearFaults();
        SkinDialogFixture::TearDown();
        ARB_CloseARBFHandle(host_.treeFile);
        host_.treeFile = reinterpret_cast<void*>(-1);
        tree_.reset();
        SetDataHost(nullptr);
        SetThreadLocale(1033);
    }
    void UseLanguage(LCID locale) {
        SetThreadLocale(locale);
        host_.texts.UseTextModule(textModule_);
        host_.texts.m_pTable->SetLanguage(locale == 1033 ? 1 : 0);
    }
    void ClosePage() {
        if (page_ && page_->m_hWnd) page_->DestroyWindow();
        page_.reset();
    }
    // Opens the page in the owner's calling order.
    TestPage& Open(const CMonitorThreshold& warning, const CMonitorThreshold& error) {
        page_ = std::make_unique<TestPage>();
        page_->m_pOwner = &owner_;
        EXPECT_TRUE(page_->CreatePage(&parent_));
        page_->FillParameterLists(owner_.fields);
        page_->ShowWarningSet(warning);
        page_->ShowErrorSet(error);
        page_->RefreshOperatorLists();
        page_->UpdateData(FALSE);
        page_->m_strTypeName = "Ping";
        display_->PumpUntilIdle();
        return *page_;
    }
    void Click(int id) {
        CRect r;
        page_->GetDlgItem(id)->GetWindowRect(&r);
        display_->Click(r.CenterPoint().x, r.CenterPoint().y);
        display_->PumpUntilIdle();
    }
    // The parameter combo `index` (0-7) chooses item `item`, as the operator's pick does.
    void ChooseParam(int index, int item) {
        CDSComboBox& combo = page_->m_cbParam[index];
        combo.SetCurSel(item);
        page_->SendMessage(WM_COMMAND, MAKEWPARAM(combo.GetDlgCtrlID(), CBN_SELCHANGE),
                           reinterpret_cast<LPARAM>(combo.m_hWnd));
    }
    // The local tree file holding PluginData\Ping\Threshold\Error and Warning.
    void MakeLocalThresholdKeys() {
        void* key = reinterpret_cast<void*>(-1);
        ASSERT_EQ(ARB_OpenKey(host_.treeFile, key, "PluginData", "", 1), 1);
        ARB_CloseARBHandle(key);
        ASSERT_EQ(ARB_OpenKey(host_.treeFile, key, "PluginData", "", 8), 1);
        for (std::string path : {"", "Ping", "Ping\\Threshold"}) {
            ASSERT_EQ(ARB_ReopenSubKey(key, path, 8), 1) << path;
            std::string name = path.empty() ? "Ping" : path == "Ping" ? "Threshold" : "Error";
            ASSERT_EQ(ARB_AppendSubKey(key, name), 1) << name;
        }
        std::string warning = "Warning";
        ASSERT_EQ(ARB_ReopenSubKey(key, "Ping\\Threshold", 8), 1);
        ASSERT_EQ(ARB_AppendSubKey(key, warning), 1);
        ARB_CloseARBHandle(key);
    }
    // The stored conditions of a threshold key, locally or on the server.
    std::vector<std::string> LocalConditions(const char* level) {
        void* key = reinterpret_cast<void*>(-1);
        std::vector<std::string> out;
        if (ARB_OpenKey(host_.treeFile, key, "PluginData", std::string("Ping\\Threshold\\") + level,
                        8) == 1) {
            CMonitorThreshold set(key);
            out = Conditions(set);
        }
        ARB_CloseARBHandle(key);
        return out;
    }
    std::vector<std::string> ServerConditions(const char* level) {
        CKeyHandleLease lease;
        std::vector<std::string> out;
        if (AcquireKeyHandle(&lease, "PluginData", "127.0.0.1") != 1) return {"<no handle>"};
        if (ReopenSubKey(lease.Key(), std::string("Ping\\Threshold\\") + level, 8) != 1)
            return {"<no key>"};
        const int count = GetKeyPropertyInt("zq_conditioncount", 0, lease.Key());
        for (int i = 1; i <= count; ++i) {
            const std::string n = std::to_string(i);
            out.push_back(GetKeyPropertyString("zq_relation" + n, "", lease.Key()) + "|" +
                          GetKeyPropertyString("zq_paramname" + n, "", lease.Key()) + "|" +
                          GetKeyPropertyString("zq_operate" + n, "", lease.Key()) + "|" +
                          GetKeyPropertyString("zq_paramvalue" + n, "", lease.Key()));
        }
        return out;
    }

    static inline fs::path dir_;
    static inline standins::DataServer* server_ = nullptr;
    PageHost host_;
    RecordingOwner owner_;
    CWnd parent_;
    std::unique_ptr<TestPage> page_;
    std::unique_ptr<tarvex_test::TempFolder> tree_;
};

TEST_F(MonitorConditionDlgTest, OperatorsFollowTheParameterDataType) {
    const std::vector<std::string> numeric{"==", "!=", ">", "<", ">=", "<=", "none", "always"};
    const std::vector<std::string> text{"contains", "!contains", "none", "always"};
    const struct {
        int item;  // roundtrip int32, loss double, status "text", name "Text"
        const std::vector<std::string>* want;
    } cases[] = {{0, &numeric}, {1, &numeric}, {2, &text}, {3, &numeric}};
    CMonitorThreshold warning, error;
    TestPage& page = Open(warning, error);
    for (const auto& c : cases) {
        for (int index : {0, 3, 4, 7}) {  // rows of both levels
            SCOPED_TRACE(std::to_string(c.item) + " in combo " + std::to_string(index));
            ChooseParam(index, c.item);
            EXPECT_EQ(Items(page.m_cbOperator[index]), *c.want);
        }
    }
}

TEST_F(MonitorConditionDlgTest, AnOperatorTheNewListLacksStaysFreeAndItsRowIsLeftOut) {
    CMonitorThreshold warning, error;
    Add(warning, "roundtrip", "==", "5");
    Add(warning, "loss", ">", "3", "or");
    TestPage& page = Open(warning, error);
    EXPECT_EQ(page.m_cbOperator[0].GetCurSel(), 0) << "== is listed for an int32";
    ChooseParam(0, 2);  // status: a text
    EXPECT_EQ(page.m_cbOperator[0].GetCurSel(), -1);
    EXPECT_EQ(std::string(page.m_cbOperator[0].GetText().GetString()), "==");
    page.ReadWarningSet(warning);
    EXPECT_EQ(Conditions(warning), (std::vector<std::string>{"Or|loss|>|3"}));
    EXPECT_EQ(warning.m_nChanged, 1);
}

TEST_F(MonitorConditionDlgTest, AddShowsTheNextRowAndRemoveHidesTheLastButRowZero) {
    CMonitorThreshold warning, error;
    Add(error, "loss", ">", "50");
    Add(error, "roundtrip", "<", "9", "and");
    TestPage& page = Open(warning, error);
    EXPECT_EQ(CMonitorConditionDlg::ShownCount(page.WarningRows()), 1);
    EXPECT_FALSE(page.m_cbParam[1].IsWindowVisible());
    for (int expected : {2, 3, 4, 4}) {
        Click(CMonitorConditionDlg::kAddWarning);
        EXPECT_EQ(CMonitorConditionDlg::ShownCount(page.WarningRows()), expected);
    }
    EXPECT_TRUE(page.m_cbParam[3].IsWindowVisible());
    EXPECT_EQ(page.m_cbParam[3].GetCurSel(), 0) << "an added row starts at item 0";
    EXPECT_EQ(page.m_cbRelation[2].GetCurSel(), 0);
    // The error level shows two rows; removing leaves row 0, a third press changes nothing.
    EXPECT_EQ(CMonitorConditionDlg::ShownCount(page.ErrorRows()), 2);
    page.m_edValue[5].SetWindowText("9x");
    for (int expected : {1, 1}) {
        Click(CMonitorConditionDlg::kRemoveError);
        EXPECT_EQ(CMonitorConditionDlg::ShownCount(page.ErrorRows()), expected);
    }
    EXPECT_TRUE(page.m_cbParam[4].IsWindowVisible());
    EXPECT_FALSE(page.m_edValue[5].IsWindowVisible());
    // Added back, the row shows what it held.
    Click(CMonitorConditionDlg::kAddError);
    CString value;
    page.m_edValue[5].GetWindowText(value);
    EXPECT_STREQ(value, "9x");
    page.ReadErrorSet(error);
    EXPECT_EQ(Conditions(error), (std::vector<std::string>{"|loss|>|50", "And|roundtrip|<|9x"}));
}

TEST_F(MonitorConditionDlgTest, RelationShowsTheAndWordOnlyForItAndTheOrWordOtherwise) {
    const struct {
        LCID locale;
        const char* relation;
        int shown;
    } cases[] = {
        {1033, "and", kTextRelationAnd},  {1033, "AND", kTextRelationAnd},
        {1033, "or", kTextRelationOr},    {1033, "或者", kTextRelationOr},
        {2052, "并且", kTextRelationAnd}, {2052, "或者", kTextRelationOr},
        {2052, "and", kTextRelationOr},   {1033, "whatever", kTextRelationOr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.relation) + " " + std::to_string(c.locale));
        UseLanguage(c.locale);
        CMonitorThreshold warning, error;
        Add(warning, "loss", ">", "1");
        Add(warning, "loss", "<", "9", c.relation);
        TestPage& page = Open(warning, error);
        EXPECT_EQ(Items(page.m_cbRelation[0]),
                  (std::vector<std::string>{host_.LoadText(kTextRelationAnd),
                                            host_.LoadText(kTextRelationOr)}));
        EXPECT_EQ(std::string(page.m_cbRelation[0].GetText().GetString()), host_.LoadText(c.shown));
        ClosePage();
    }
}

TEST_F(MonitorConditionDlgTest, ReadingBackComparesPositionByPosition) {
    CMonitorThreshold warning, error;
    Add(warning, "loss", ">", "1");
    Add(warning, "loss", ">", "1", "And");
    Add(error, "roundtrip", ">=", "400");
    TestPage& page = Open(warning, error);
    const CThresholdItem* first = warning.m_conditions.front();
    page.ReadWarningSet(warning);
    page.ReadErrorSet(error);
    EXPECT_EQ(warning.m_nChanged, 0) << "equal read-back";
    EXPECT_EQ(error.m_nChanged, 0);
    EXPECT_EQ(warning.m_conditions.front(), first) << "the stored conditions stay";
    // {A, A} becomes {A, B}: B is kept.
    ChooseParam(1, 0);
    page.ReadWarningSet(warning);
    EXPECT_EQ(warning.m_nChanged, 1);
    EXPECT_EQ(Conditions(warning), (std::vector<std::string>{"|loss|>|1", "And|roundtrip|>|1"}));
}

TEST_F(MonitorConditionDlgTest, SaveWritesBothPlacesAndSaysSavedOnlyWhenTheServerHasThem) {
    enum Failing { kNone, kServer, kLocal, kBoth };
    const struct {
        const char* what;
        Failing failing;
        bool ownerSets;
        bool saved;  // 33018 in the status bar, else 34366 in a box
    } cases[] = {
        {"both parts", kNone, true, true},     {"server failing", kServer, true, false},
        {"local failing", kLocal, true, true}, {"both failing", kBoth, true, false},
        {"no owner sets", kNone, false, true},
    };
    int round = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ++round;
        ARB_CloseARBFHandle(host_.treeFile);
        const std::string file = tree_->File("template" + std::to_string(round) + ".arb");
        ASSERT_EQ(ARB_OpenFile(file.c_str(), host_.treeFile, 1), 1);
        if (c.failing != kLocal && c.failing != kBoth) MakeLocalThresholdKeys();
        if (c.failing == kServer || c.failing == kBoth) {
            standins::Fault fault;
            fault.kind = standins::FaultKind::ForceStatus;
            fault.status = 14;
            fault.count = 0;
            server_->InjectFault(fault);
        }
        owner_.statuses.clear();
        owner_.notices.clear();
        CMonitorThreshold warning, error;
        const std::string value = std::to_string(100 + round);
        Add(warning, "roundtrip", ">", value.c_str());
        Add(warning, "loss", "<=", "7", "or");
        Add(error, "loss", ">=", value.c_str());
        TestPage& page = Open(warning, error);
        if (c.ownerSets) {
            page.m_pWarningSet = &warning;
            page.m_pErrorSet = &error;
        }
        Click(CMonitorConditionDlg::kSaveAsDefault);
        server_->ClearFaults();
        if (c.saved) {
            EXPECT_EQ(owner_.statuses, std::vector<std::string>{host_.LoadText(33018)});
            EXPECT_TRUE(owner_.notices.empty());
        } else {
            EXPECT_TRUE(owner_.statuses.empty());
            EXPECT_EQ(owner_.notices, std::vector<std::string>{host_.LoadText(34366)});
        }
        const std::vector<std::string> wantWarning{"|roundtrip|>|" + value, "or|loss|<=|7"};
        const std::vector<std::string> wantError{"|loss|>=|" + value};
        if (c.failing == kNone || c.failing == kLocal) {
            EXPECT_EQ(ServerConditions("Warning"), wantWarning);
            EXPECT_EQ(ServerConditions("Error"), wantError);
        } else {
            EXPECT_NE(ServerConditions("Error"), wantError);
        }
        if (c.failing == kNone || c.failing == kServer) {
            EXPECT_EQ(LocalConditions("Warning"), wantWarning);
            EXPECT_EQ(LocalConditions("Error"), wantError);
        } else {
            EXPECT_TRUE(LocalConditions("Error").empty()) << "the local part makes no keys";
        }
        if (c.ownerSets) {
            EXPECT_FALSE(warning.m_strText.IsEmpty()) << "the owner's text stays";
        }
        ClosePage();
    }
}

TEST_F(MonitorConditionDlgTest, SaveRefusesAnEmptyLevelAndWritesNothing) {
    const struct {
        bool errorEmpty;
        int text;
    } cases[] = {{true, kTextNoErrorCondition}, {false, kTextNoWarningCondition}};
    MakeLocalThresholdKeys();
    for (const auto& c : cases) {
        owner_.notices.clear();
        CMonitorThreshold warning, error;
        // A row whose operator is no list item is left out: the level reads as empty.
        if (c.errorEmpty) {
            Add(warning, "loss", ">", "1");
            Add(error, "loss", "bogus", "1");
        } else {
            Add(error, "loss", ">", "1");
        }
        TestPage& page = Open(warning, error);
        page.m_pWarningSet = &warning;
        page.m_pErrorSet = &error;
        Click(CMonitorConditionDlg::kSaveAsDefault);
        EXPECT_EQ(owner_.notices, std::vector<std::string>{host_.LoadText(c.text)});
        EXPECT_TRUE(owner_.statuses.empty());
        EXPECT_TRUE(LocalConditions("Error").empty());
        ClosePage();
    }
}

TEST_F(MonitorConditionDlgTest, ReturnAndEscapeAreSwallowed) {
    CMonitorThreshold warning, error;
    TestPage& page = Open(warning, error);
    for (WPARAM key : {VK_RETURN, VK_ESCAPE}) {
        MSG msg{page.m_edValue[0].m_hWnd, WM_KEYDOWN, key, 0, 0, {0, 0}};
        EXPECT_TRUE(page.PreTranslateMessage(&msg));
    }
    EXPECT_TRUE(::IsWindow(page.m_hWnd));
}

TEST_F(MonitorConditionDlgTest, PictureShowsTwoWarningRowsAndTheDotsInEnglishAndChinese) {
    const struct {
        LCID locale;
        const char* shot;
    } cases[] = {{1033, "threshold-page-en"}, {2052, "threshold-page-zh"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shot);
        UseLanguage(c.locale);
        CMonitorThreshold warning, error;
        Add(warning, "roundtrip", ">", "200");
        Add(warning, "loss", ">", "10", c.locale == 2052 ? "或者" : "or");
        Add(error, "loss", ">=", "100");
        TestPage& page = Open(warning, error);
        page.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        Shot(c.shot);
        for (auto [id, colour] :
             {std::pair{CMonitorConditionDlg::kWarningCaption, RGB(0xE0, 0xB8, 0x30)},
              std::pair{CMonitorConditionDlg::kErrorCaption, RGB(0xC8, 0x40, 0x40)}}) {
            CRect r;
            page.GetDlgItem(id)->GetWindowRect(&r);
            // The dot's disc is 8 pixels into the image drawn 20 pixels left of the caption.
            EXPECT_EQ(display_->ReadPixel(r.left - 20 + 8, r.top + 8), colour) << id;
        }
        EXPECT_EQ(std::string(page.m_cbRelation[0].GetText().GetString()),
                  host_.LoadText(kTextRelationOr));
        ClosePage();
    }
}

}  // namespace monitor_condition_dlg_test
