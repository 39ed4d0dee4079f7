// The test-monitor dialog on the headless screen, run by request against a stand-in data server
// and task server: the status while it waits and when every answer came, one row per answer
// with the device and monitor names, the titles by how many of a device's monitors run, and its
// picture running and done in English and Chinese (<build>/artefacts/console/configuration/).
#include "console/configuration/test_monitor_dlg.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "console/common/request_dialogs.h"
#include "console/configuration/register.h"
#include "console/core/hq_base_app.h"
#include "console/core/hq_data_docoment.h"
#include "console/core/notice_box.h"
#include "console/core/resource_ini.h"
#include "console/core/tree_data.h"
#include "console/data/comm_obj.h"
#include "console/data/data_host.h"
#include "datalane/datalane.h"
#include "standins/data_server.h"
#include "standins/fixture_template.h"
#include "standins/task_server.h"
#include "testing/skin/skin_dialog_fixture.h"
#include "testing/temp_folder.h"

namespace test_monitor_dlg_test {

// A bound on the idle turns a script waits for the exchange to end (each turn is one idle of the
// modal loop, woken by the reader's posts or the animation timer).
constexpr int kMaxIdleTurns = 2000000;

// Gives the dialog its texts and the server's address in place of the application. UseLanguage has
// to fill texts before a dialog opens, and the tests take their expected strings from the same
// table, so both sides are in the same language.
class TestDialogHost : public CDataHost {
public:
    CResourceIni texts;
    std::string LoadText(int id) override {
        // The sign is checked before the cast: -1 would turn into a huge unsigned id.
        return id < 0 ? std::string() : CResourceIni::LoadText(&texts, static_cast<unsigned>(id));
    }
    std::string GetServerAddress() override { return "127.0.0.1"; }
};

// A step runs at each idle of the dialog's modal loop; it returns true when it is done.
using Step = std::function<bool(CTestMonitorDlg&)>;

// Owns the dialog under test and drives it. Windows sends WM_ENTERIDLE to the owner of a modal
// dialog when its queue runs empty, and one step is run each time. The steps are thus on the
// dialog's own thread, inside its modal loop, and may use its controls directly.
class ScriptOwner : public CWnd {
public:
    std::vector<Step> m_steps;
    std::size_t m_next = 0;
    int m_turns = 0;

protected:
    LRESULT OnEnterIdle(WPARAM reason, LPARAM dialog) {
        // The message is also sent for menus, and then lParam is no dialog.
        if (reason != MSGF_DIALOGBOX) return 0;
        // FromHandlePermanent gives only a wrapper that already exists and never makes a temporary
        // one. The cast then gives null for any other dialog, such as a message box, and no step
        // is used up on it.
        auto* wnd = dynamic_cast<CTestMonitorDlg*>(
            CWnd::FromHandlePermanent(reinterpret_cast<HWND>(dialog)));
        if (wnd == nullptr) return 0;
        // Ends a run that has no step left or has waited too long, so a mistake shows as IDABORT
        // and not as a hang. The last step therefore has to close the dialog itself. m_turns
        // counts over the whole script, not for each step.
        if (m_next >= m_steps.size() || ++m_turns > kMaxIdleTurns) {
            ::EndDialog(wnd->m_hWnd, IDABORT);
            return 0;
        }
        // A step that returns false stays current and runs again at the next idle, which is how a
        // script waits.
        if (m_steps[m_next](*wnd)) ++m_next;
        // The empty message makes the loop turn and fall idle again. Without it a waiting step
        // would run only when some other message happened to arrive.
        wnd->PostMessage(WM_NULL, 0, 0);
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(ScriptOwner, CWnd)
ON_MESSAGE(WM_ENTERIDLE, OnEnterIdle)
END_MESSAGE_MAP()

class TestMonitorDlgTest : public SkinDialogFixture<::testing::Test> {
protected:
    TestMonitorDlgTest() : SkinDialogFixture(1000, 480, "artefacts/console/configuration") {}

    // One data server serves the whole suite and works on a copy of the fixtures in a temporary
    // folder, so what it writes does not reach the source tree. The port is passed on only after
    // Start has succeeded.
    static void SetUpTestSuite() {
        SkinDialogFixture::SetUpTestSuite();
        folder_ = new tarvex_test::TempFolder("tarvex-test-dialog");
        standins::DataServerOptions options;
        options.data_dir = folder_->File("data");
        std::string error;
        ASSERT_TRUE(standins::CopyFixtureTemplate(tarvex_test::SourcePath("standins/fixtures"),
                                                  options.data_dir, &error))
            << error;
        data_ = new standins::DataServer(options);
        ASSERT_TRUE(data_->Start(&error)) << error;
        SetServerPort(data_->port());
        SetTimeout(5);
    }
    static void TearDownTestSuite() {
        // The server goes before the folder because its data files are in there.
        delete data_;
        data_ = nullptr;
        delete folder_;
        folder_ = nullptr;
        SkinDialogFixture::TearDownTestSuite();
    }
    // The order matters at the end: the task server is given the port of the running data server,
    // and the document is filled before any dialog can ask it for names. Registrations are cleared
    // first so that those of another test do not remain.
    void SetUp() override {
        SkinDialogFixture::SetUp();
        UseLanguage(1033);
        SetDataHost(&host_);
        SetNoticeBoxMode(NoticeBoxMode::kStandardError);
        ClearRequestRegistrations();
        RegisterConfiguration();
        FillDocument();
        standins::TaskServerOptions options;
        options.data_port = data_->port();
        tasks_ = std::make_unique<standins::TaskServer>(options);
        std::string error;
        ASSERT_TRUE(tasks_->Start(&error)) << error;
    }
    // The document holds plain pointers to the objects, so the application instance is deleted
    // before objects_ is cleared. The data host is taken away last, before host_ goes with the
    // test.
    void TearDown() override {
        tasks_->Stop();
        tasks_.reset();
        ClearRequestRegistrations();
        SkinDialogFixture::TearDown();
        CHqBaseApp::DeleteInstance();
        objects_.clear();
        SetDataHost(nullptr);
    }
    // Switches both sources of language, the thread's locale and the text table, which takes 1 for
    // English and 0 for the other locale used here. It has to run before the dialog opens; a
    // dialog already on screen keeps its texts.
    void UseLanguage(LCID locale) {
        SetThreadLocale(locale);
        host_.texts.UseTextModule(textModule_);
        host_.texts.m_pTable->SetLanguage(locale == 1033 ? 1 : 0);
    }
    // The sample's Windows server with its three monitors, in the application's document.
    void FillDocument() {
        CHqDataDocoment& document = CHqBaseApp::GetInstance()->GetDataDocument();
        document.GetLoadContext().administrator = true;
        TreeData* root = document.GetRootNode();
        root->SetId("1");
        document.SetTreeData("1", root);
        const struct {
            const char* id;
            int kind;
            const char* name;
            int state;  // as the last state refresh left it
        } objects[] = {
            {"1.SD.1", 2, "Windows server", 1},
            {"1.SD.1.SubMonitor.Ping_1", 1, "Ping", 1},
            {"1.SD.1.SubMonitor.Cpu_1", 1, "CPU", 2},
            {"1.SD.1.SubMonitor.Memory_1", 1, "Memory", 3},
        };
        for (const auto& o : objects) {
            // objects_ owns the object and the document gets only the address. The vector holds
            // unique_ptrs, so the addresses stay valid when it grows.
            objects_.push_back(std::make_unique<CCommObj>("127.0.0.1", 8121, "{g}"));
            objects_.back()->m_strId = o.id;
            objects_.back()->m_strName = o.name;
            objects_.back()->m_nType = o.kind;
            objects_.back()->m_nState = o.state;
            document.SetCommObj(o.id, objects_.back().get());
        }
        // Called once, when the device and its monitors are all in the document.
        document.BuildObjectTree();
    }
    // Opens the dialog the way the application does, by the type of the request, so it needs the
    // registrations made in SetUp. The call returns only when a step has closed the dialog or the
    // owner has given up with IDABORT. A failed owner window gives -2, which no step uses as a
    // result.
    INT_PTR Run(TestMonitorsRequest& request, std::vector<Step> steps) {
        ScriptOwner owner;
        if (!owner.CreateEx(0, nullptr, "owner", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr)) return -2;
        owner.m_steps = std::move(steps);
        const INT_PTR result = RunDialog(owner.m_hWnd, request);
        owner.DestroyWindow();
        return result;
    }
    // Asks at each idle whether the exchange is over. It does not tell a good end from a failed
    // one; the step after it has to check that.
    static Step WaitForEnd() {
        return [](CTestMonitorDlg& d) { return d.Ended(); };
    }

    static inline tarvex_test::TempFolder* folder_ = nullptr;
    static inline standins::DataServer* data_ = nullptr;
    TestDialogHost host_;
    std::unique_ptr<standins::TaskServer> tasks_;
    std::vector<std::unique_ptr<CCommObj>> objects_;
};

// The test for all comes before the test for one: a single id on a device with a single monitor is
// titled as all. More ids than monitors, 4 of 3, also counts as all. A part of them, 2 of 3, gives
// 0, meaning that no title text applies.
TEST(TestMonitorTitleTest, TitleFollowsHowManyOfTheDevicesMonitorsRun) {
    const struct {
        std::size_t ids;
        int monitors;
        int title;
    } cases[] = {
        {1, 3, kTextTestOneMonitor},
        {1, 1, kTextTestAllMonitors},
        {3, 3, kTextTestAllMonitors},
        {4, 3, kTextTestAllMonitors},
        {2, 3, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.ids) + " of " + std::to_string(c.monitors));
        EXPECT_EQ(CTestMonitorDlg::TitleTextFor(c.ids, c.monitors), c.title);
    }
}

TEST_F(TestMonitorDlgTest, RowsComeInAndTheStatusSaysWhenEveryAnswerCame) {
    const struct {
        LCID locale;
        std::vector<std::string> ids;
        int title;
        const char* shot;
    } cases[] = {
        {1033,
         {"1.SD.1.SubMonitor.Ping_1", "1.SD.1.SubMonitor.Cpu_1", "1.SD.1.SubMonitor.Memory_1"},
         kTextTestAllMonitors,
         "test-monitors-en"},
        {2052, {"1.SD.1.SubMonitor.Cpu_1"}, kTextTestOneMonitor, "test-monitors-zh"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shot);
        // Set for each row before the dialog opens. The first row runs 3 of the device's 3
        // monitors and gets the title for all, the second 1 of 3 and gets the title for one.
        UseLanguage(c.locale);
        TestMonitorsRequest request;
        request.ids = c.ids;
        request.force = 1;
        // Filled by the steps while the dialog is open, because its controls can no longer be read
        // after Run returns.
        std::string running, done, title;
        std::vector<std::string> monitors, devices;
        const INT_PTR result =
            Run(request, {[&](CTestMonitorDlg& d) {
                              // The first step runs at the first idle and catches the status of
                              // the wait; the second holds the script until the end, and the third
                              // reads the rows and closes the dialog.
                              running = d.StatusText();
                              CString text;
                              d.GetWindowText(text);
                              title = text.GetString();
                              return true;
                          },
                          WaitForEnd(),
                          [&](CTestMonitorDlg& d) {
                              done = d.StatusText();
                              for (int row = 0; row < d.m_list.GetItemCount(); ++row) {
                                  devices.push_back(d.m_list.GetItemText(row, 0).GetString());
                                  monitors.push_back(d.m_list.GetItemText(row, 1).GetString());
                              }
                              Shot(c.shot);
                              // Presses the button as a user would, so the dialog's own handler
                              // ends it and gives IDOK.
                              d.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
                              return true;
                          }});
        EXPECT_EQ(result, IDOK);
        // Searching backwards from position 0 can match only at the start, so this checks a
        // prefix: the running status may carry more text after it.
        EXPECT_EQ(running.rfind(host_.LoadText(kTextTestRunning), 0), 0u) << running;
        EXPECT_EQ(title, host_.LoadText(c.title));
        EXPECT_EQ(done, host_.LoadText(kTextTestDone));
        EXPECT_EQ(request.answers, static_cast<int>(c.ids.size()));
        // Each row names the device, also when several rows belong to the same one.
        EXPECT_EQ(devices, std::vector<std::string>(c.ids.size(), "Windows server"));
        EXPECT_EQ(monitors.size(), c.ids.size());
    }
}

TEST_F(TestMonitorDlgTest, ClosingWhileItWaitsEndsTheExchangeAndDeletesItsQueue) {
    // The data server goes on running, so the queues can still be made and only the answer is
    // lacking. TearDown stops the task server again, so Stop has to bear a second call.
    tasks_->Stop();  // nobody answers
    TestMonitorsRequest request;
    request.ids = {"1.SD.1.SubMonitor.Ping_1"};
    std::string reply;
    EXPECT_EQ(Run(request, {[&](CTestMonitorDlg& d) {
                      // Read while the dialog is open, because the exchange belongs to it and is
                      // gone after Run.
                      reply = d.Exchange().ReplyQueueName();
                      Shot("test-monitors-waiting-en");
                      d.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
                      return true;
                  }}),
              IDOK);
    // An empty name would be found in no list, and the check for the deleted queue would pass
    // without meaning anything.
    ASSERT_FALSE(reply.empty());
    std::list<std::string> names;
    // The result is asserted for the same reason: a failed listing would leave names empty.
    ASSERT_EQ(GetMQAllNames("127.0.0.1", names), 1);
    EXPECT_EQ(std::count(names.begin(), names.end(), reply), 0);
    EXPECT_EQ(request.answers, 0);
}

}  // namespace test_monitor_dlg_test
