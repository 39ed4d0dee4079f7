// The logic map editor's live state refresh: the pass over a snapshot apart from the page, and
// on the headless screen the timer's passes (a hidden page starts none, one pass at a time),
// lines redrawn by the line display mode, child maps' states from the local copy, and the
// worker against the page's own changes (lines and nodes deleted, maps switched, the page
// closed) in a bounded stress run; the sample's value boxes after a pass in single-server mode.
#include <chrono>

#include "arborstore/arborstore.h"
#include "console/maps/monitor_quota.h"
#include "console/maps/quota_value_text.h"
#include "logic_editor_fixture.h"
#include "standins/web_service.h"

namespace logic_refresh_test {

class LogicRefreshTest : public logic_editor_test::LogicEditorFixture {
protected:
    void SetUp() override {
        LogicEditorFixture::SetUp();
        if (HasFatalFailure()) return;
        // The local copy of the tree, with ZQSE "Logic" in it.
        std::filesystem::create_directories(dir_ / "program/Cache/127.0.0.1");
        CHqDataDocoment& document = app_->GetDataDocument();
        ASSERT_EQ(ARB_OpenFile((dir_ / "program/Cache/127.0.0.1/1-group-dev").c_str(),
                               document.m_hGroupCache, 1),
                  1);
        document.m_strGroupCacheFile = "1-group-dev";
        void* own = reinterpret_cast<void*>(-1);
        document.ExportEntityCache("Logic", own);
        // The sample map from its saved chart: its line drawn and bound (arrow 1), the
        // switch's value box beside it.
        view_->ShowLogicMap(&MainMap());
        line_ = MainMap().m_lines.front().get();
        ASSERT_EQ(view_->Lines().count(1), 1u);
        ASSERT_TRUE(BoxWithId("Logic.SD.1.prop.quota.2").IsAttached());
    }
    void TearDown() override {
        if (view_ && ::IsWindow(view_->m_hWnd)) view_->DestroyWindow();
        if (app_ != nullptr) {
            CHqDataDocoment& document = app_->GetDataDocument();
            if (document.m_hGroupCache != reinterpret_cast<void*>(-1))
                ARB_CloseARBFHandle(document.m_hGroupCache);
            document.m_hGroupCache = reinterpret_cast<void*>(-1);
        }
        LogicEditorFixture::TearDown();
    }
    // One tick of timer 1, then the pass's results applied (bounded wait).
    bool Tick() {
        view_->SendMessage(WM_TIMER, CLogicFormView::kRefreshTimerId, 0);
        return WaitForPass();
    }
    bool WaitForPass() {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (view_->RefreshRunning()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            display_->PumpUntilIdle();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }
    const CLogicTopoLine& Line() { return *view_->Lines().at(1); }
    COleDispatchDriver Arrow() { return ChartObject(Chart(), 25, {COleVariant(1)}); }

    CLogicLine* line_ = nullptr;
};

TEST_F(LogicRefreshTest, ThePassWorksOutStatesAndStopsWhenAsked) {
    Device("1.SD.7", 3);
    Monitor("1.SD.7", "1.SD.7.SubMonitor.Ping_1", 5);
    LogicRefreshSnapshot snapshot;
    snapshot.lines = {{1, nullptr, {"1.SD.4.SubMonitor.Ping_1"}},
                      {2, nullptr, {"1.SD.7.SubMonitor.Ping_1", "1.SD.9"}},
                      {3, nullptr, {"1.SD.4.SubMonitor.Ping_1", "1.SD.7"}},
                      {4, nullptr, {}}};
    snapshot.maps = {{5, nullptr, {"1.SD.1", "1.SD.4.SubMonitor.Ping_1"}}, {6, nullptr, {}}};
    snapshot.quotas = {{7, nullptr, "1.SD.9.SubMonitor.Gone_1", "x", ""}};
    int fetches = 0;
    const auto fetch = [&fetches](CCommObj&) { ++fetches; };
    const LogicRefreshResults results = LogicRefreshPass(snapshot, std::stop_token(), fetch);
    EXPECT_TRUE(results.complete);
    ASSERT_EQ(results.lines.size(), 4u);
    // States 4 and above count as none; the worst wins.
    const int lineStates[] = {2, 0, 3, 0};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(results.lines[i].state, lineStates[i]) << i;
    ASSERT_EQ(results.maps.size(), 2u);
    EXPECT_EQ(results.maps[0].state, 2);
    EXPECT_EQ(results.maps[1].state, 0);
    // A quota whose monitor the document does not know: nothing fetched.
    ASSERT_EQ(results.quotas.size(), 1u);
    EXPECT_EQ(fetches, 0);
    // Asked to stop first: nothing worked out, and the pass says it did not finish.
    std::stop_source stop;
    stop.request_stop();
    const LogicRefreshResults stopped = LogicRefreshPass(snapshot, stop.get_token(), fetch);
    EXPECT_FALSE(stopped.complete);
    EXPECT_TRUE(stopped.lines.empty());
}

TEST_F(LogicRefreshTest, LinesAreRedrawnByTheLineDisplayMode) {
    CTopoFile& record = *view_->CurrentRecord();
    ASSERT_EQ(record.m_nShowLineType, 5);
    ASSERT_EQ(Line().m_nState, 2);
    // Mode 5: a line whose state stays is not redrawn; one whose state changed is.
    const int started = view_->m_refreshStarted;
    ASSERT_TRUE(Tick());
    EXPECT_EQ(view_->m_refreshStarted, started + 1);
    EXPECT_EQ(view_->m_lineRedraws, 0);
    NodeOf("1.SD.4.SubMonitor.Ping_1")->m_nState = 3;
    ASSERT_TRUE(Tick());
    EXPECT_EQ(view_->m_lineRedraws, 1);
    EXPECT_EQ(Line().m_nState, 3);
    EXPECT_EQ(ChartLong(Arrow(), 2), static_cast<long>(RGB(215, 45, 41)));
    // Any other mode: every bound line on every pass.
    record.m_nShowLineType = 4;
    ASSERT_TRUE(Tick());
    ASSERT_TRUE(Tick());
    EXPECT_EQ(view_->m_lineRedraws, 3);
}

TEST_F(LogicRefreshTest, AHiddenPageStartsNoPassAndPassesNeverOverlap) {
    view_->ShowWindow(SW_HIDE);
    const int started = view_->m_refreshStarted;
    view_->SendMessage(WM_TIMER, CLogicFormView::kRefreshTimerId, 0);
    EXPECT_FALSE(view_->RefreshRunning());
    EXPECT_EQ(view_->m_refreshStarted, started);
    view_->ShowWindow(SW_SHOW);
    // Two ticks in a row: the second finds the first still running and starts none.
    view_->SendMessage(WM_TIMER, CLogicFormView::kRefreshTimerId, 0);
    view_->SendMessage(WM_TIMER, CLogicFormView::kRefreshTimerId, 0);
    EXPECT_EQ(view_->m_refreshStarted, started + 1);
    ASSERT_TRUE(WaitForPass());
    EXPECT_EQ(view_->m_refreshApplied, 1);
}

TEST_F(LogicRefreshTest, AChildMapGetsItsStateFromTheLocalCopyAtTheNextPass) {
    CLogicDevObj* node = view_->FindNodeByLabel("Logic.SD.1.SD.1");
    ASSERT_NE(node, nullptr);
    // Read from the local copy by the binding; it depends on the switch's Ping monitor.
    ASSERT_EQ(ChildMap().m_bStale, 0);
    ChildMap().m_monitorIds = {"1.SD.4.SubMonitor.Ping_1"};
    ASSERT_TRUE(Tick());
    EXPECT_EQ(ChildMap().m_nEditorValue, 2);
    EXPECT_EQ(node->m_strPicture, "SUBLOGIC_YELLOW");
    NodeOf("1.SD.4.SubMonitor.Ping_1")->m_nState = 1;
    ASSERT_TRUE(Tick());
    EXPECT_EQ(ChildMap().m_nEditorValue, 1);
    EXPECT_EQ(node->m_strPicture, "SUBLOGIC_GREEN");
}

TEST_F(LogicRefreshTest, TheWorkerNeverMeetsWhatThePageChangesMeanwhile) {
    // A bounded run: a pass started, then the page changes its tables and maps before the
    // results come; every result must be checked or dropped, never used on what went.
    for (int i = 0; i < 24; ++i) {
        SCOPED_TRACE(i);
        ASSERT_TRUE(view_->StartRefreshPass() || view_->RefreshRunning());
        switch (i % 4) {
            case 0:
                view_->ShowLogicMap(&ChildMap());
                break;
            case 1:
                view_->ShowLogicMap(&MainMap());
                view_->CurrentRecord()->m_lines[1] = line_->m_strKey;
                break;
            case 2: {
                const char* id = "1.SD.4";
                view_->SendMessage(CLogicFormView::kObjectDeletedMessage, 0,
                                   reinterpret_cast<LPARAM>(id));
                break;
            }
            case 3:
                view_->ShowLogicMap(&MainMap());
                break;
        }
        ASSERT_TRUE(WaitForPass());
    }
    // Closing the page while a pass runs: the worker is stopped and joined, its post dropped.
    view_->ShowLogicMap(&MainMap());
    ASSERT_TRUE(view_->StartRefreshPass());
    view_->DestroyWindow();
    view_.reset();
    display_->PumpUntilIdle();
}

// The console logged in to one server: dynamic data and latest values through its web service,
// the plug-ins' definitions from the local copy of the templates.
class SingleServerHost : public logic_editor_test::LogicTextHost {
public:
    int webPort = 0;
    void* treeFile = reinterpret_cast<void*>(-1);
    bool IsSingleServer() override { return true; }
    int GetWebPort() override { return webPort; }
    void*& GetLocalTreeFile() override { return treeFile; }
};

class LogicQuotaRefreshTest : public LogicRefreshTest {
protected:
    void SetUp() override {
        LogicRefreshTest::SetUp();
        if (HasFatalFailure()) return;
        standins::WebServiceOptions web;
        web.data_port = server_->port();
        web_ = std::make_unique<standins::WebService>(web);
        std::string error;
        ASSERT_TRUE(web_->Start(&error)) << error;
        single_.webPort = web_->port();
        single_.texts.UseTextModule(textModule_);
        single_.texts.m_pTable->SetLanguage(1);
        ASSERT_EQ(ARB_OpenFile((dir_ / "template.arb").c_str(), single_.treeFile, 1), 1);
        ASSERT_EQ(app_->GetDataDocument().SyncTemplateCache("127.0.0.1", single_.treeFile), 1);
        SetDataHost(&single_);
    }
    void TearDown() override {
        SetDataHost(&host_);
        if (single_.treeFile != reinterpret_cast<void*>(-1)) ARB_CloseARBFHandle(single_.treeFile);
        web_.reset();
        LogicRefreshTest::TearDown();
    }
    const CMonitorQuota& Quota(const std::string& key) {
        for (const auto& quota : MainMap().m_quotas)
            if (quota->m_strKey == key) return *quota;
        ADD_FAILURE() << key;
        static const CMonitorQuota none;
        return none;
    }

    SingleServerHost single_;
    std::unique_ptr<standins::WebService> web_;
};

// Each of the sample's boxes names an output its monitor's plug-in defines and its records
// hold: after a pass the server's box shows its CPU monitor's newest usage with the box's
// caption and the output's unit, the switch's box the text of its stopped Ping monitor.
TEST_F(LogicQuotaRefreshTest, TheSampleBoxesShowTheirMonitorsNewestValues) {
    Monitor("1.SD.1", "1.SD.1.SubMonitor.Cpu_1", 0);
    CCommObj* cpu = nullptr;
    ASSERT_EQ(app_->GetDataDocument().FindCommObj("1.SD.1.SubMonitor.Cpu_1", cpu), 0);
    cpu->m_props["zqpluginname"] = PropertyValue("Cpu");
    ASSERT_TRUE(Tick());
    const CMonitorQuota& server = Quota("Logic.SD.1.prop.quota.1");
    EXPECT_EQ(cpu->m_nState, 1);
    EXPECT_EQ(server.m_nState, 1);
    EXPECT_EQ(server.m_strText, "CPU :25.70%");
    const CMonitorQuota& sw = Quota("Logic.SD.1.prop.quota.2");
    EXPECT_EQ(sw.m_strText, Text(kTextQuotaState5));
    // The chart's boxes carry the texts.
    EXPECT_EQ(ChartText(BoxWithId("Logic.SD.1.prop.quota.1"), 7), server.m_strText);
    EXPECT_EQ(ChartText(BoxWithId("Logic.SD.1.prop.quota.2"), 7), sw.m_strText);
    Keep("logic_editor_quotas_refreshed");
}

}  // namespace logic_refresh_test
