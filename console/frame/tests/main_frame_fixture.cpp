#include "main_frame_fixture.h"

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <thread>

#include "console/core/core_data_host.h"
#include "console/core/document_load.h"
#include "console/core/document_workers.h"
#include "console/core/frame_host.h"
#include "console/core/hq_base_app.h"
#include "console/core/hq_data_docoment.h"
#include "console/core/monitor_load_status.h"
#include "console/core/notice_box.h"
#include "console/core/operate_log.h"
#include "console/core/program_arguments.h"
#include "console/core/view_event_bus.h"
#include "console/frame/command_bar_registry.h"
#include "console/frame/frame_window_class.h"
#include "console/frame/hq_app_exit_dlg.h"
#include "console/frame/register.h"
#include "platform/paths.h"
#include "platform/profile.h"
#include "platform/win_app.h"
#include "testing/test_paths.h"

namespace main_frame_test {

namespace fs = std::filesystem;

int StandInToolWindow::liveCount = 0;
int StandInToolWindow::made = 0;

BEGIN_MESSAGE_MAP(StandInToolWindow, CDSChildWnd)
ON_WM_PAINT()
ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

BOOL StandInToolWindow::PreCreateWindow(CREATESTRUCT& cs) {
    // Made without a class name: the frame's shared class, like the real tool windows.
    return CDSChildWnd::PreCreateWindow(cs) && PrepareFrameWindowClass(cs);
}

void StandInToolWindow::OnPaint() {
    PAINTSTRUCT ps;
    HDC dc = ::BeginPaint(m_hWnd, &ps);
    CRect r;
    GetClientRect(&r);
    HBRUSH brush = ::CreateSolidBrush(colour);
    ::FillRect(dc, &r, brush);
    ::DeleteObject(brush);
    ::EndPaint(m_hWnd, &ps);
}

ToolWindowStandIns::ToolWindowStandIns(std::vector<int> codes) : codes_(std::move(codes)) {
    for (int code : codes_)
        CHqMainFrame::SetToolWindowConstructor(code, [code]() -> CDSChildWnd* {
            auto* view = new StandInToolWindow;
            view->colour = RGB(60 + 12 * code, 140 + 5 * code, 200 - 6 * code);
            return view;
        });
}

ToolWindowStandIns::~ToolWindowStandIns() {
    for (int code : codes_) CHqMainFrame::SetToolWindowConstructor(code, nullptr);
}

ScriptedMainFrame::~ScriptedMainFrame() { report->workersStopped = GetWorkersStopped(); }

LRESULT ScriptedMainFrame::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_ENTERIDLE && wParam == MSGF_DIALOGBOX) {
        auto* dialog =
            dynamic_cast<HqAppExitDlg*>(CWnd::FromHandlePermanent(reinterpret_cast<HWND>(lParam)));
        if (dialog != nullptr) {
            if (next == 0) ++report->dialogs;
            if (next < steps.size())
                steps[next++](*dialog);
            else
                ::EndDialog(dialog->m_hWnd, IDABORT);
            return 0;
        }
        if (!boxSteps.empty()) {
            const HWND box = reinterpret_cast<HWND>(lParam);
            if (nextBox < boxSteps.size())
                boxSteps[nextBox++](box);
            else
                ::EndDialog(box, IDABORT);
            return 0;
        }
    }
    return CHqMainFrame::WindowProc(msg, wParam, lParam);
}

namespace {
// Writable copies of an argument list: the login wipes the password where it stands.
class Argv {
public:
    explicit Argv(const std::vector<std::string>& args) {
        storage_.push_back(Copy("TarvexEx"));
        for (const std::string& a : args) storage_.push_back(Copy(a));
        for (auto& s : storage_) pointers_.push_back(s.get());
        pointers_.push_back(nullptr);
    }
    int argc() const { return static_cast<int>(storage_.size()); }
    char** argv() { return pointers_.data(); }

private:
    static std::unique_ptr<char[]> Copy(const std::string& text) {
        auto copy = std::make_unique<char[]>(text.size() + 1);
        std::memcpy(copy.get(), text.c_str(), text.size() + 1);
        return copy;
    }
    std::vector<std::unique_ptr<char[]>> storage_;
    std::vector<char*> pointers_;
};
}  // namespace

fs::path MainFrameTest::SuiteProgramFolder() {
    static const fs::path folder = [] {
        const fs::path top =
            fs::temp_directory_path() / ("tarvex-frame-main-" + std::to_string(::getpid()));
        const fs::path program = top / "program";
        fs::remove_all(top);
        fs::create_directories(program);
        // The program's libraries beside it, and the skin's res folder.
        for (const auto& entry : fs::directory_iterator(tarvex_test::BuildPath("bin")))
            if (entry.path().extension() == ".so" || entry.path().filename() == "res")
                fs::create_symlink(entry.path(), program / entry.path().filename());
        std::atexit([] {
            std::error_code ec;
            fs::remove_all(
                fs::temp_directory_path() / ("tarvex-frame-main-" + std::to_string(::getpid())),
                ec);
        });
        return program;
    }();
    return folder;
}

void MainFrameTest::SetUp() {
    LoginFixture::SetUp();
    InstallCoreHosts();
    SetNoticeBoxMode(NoticeBoxMode::kStandardError);
    CloseOperateLogHandle();
    display_ = std::make_unique<tarvex::display::HeadlessDisplay>(1280, 800, RGB(0, 96, 128));
    // One program folder for the whole test program: modules loaded from it stay loaded (and
    // the resource lookups keep naming their files) from one test to the next.
    program_ = SuiteProgramFolder();
    for (const auto& entry : fs::directory_iterator(program_))
        if (!fs::is_symlink(entry.path())) fs::remove_all(entry.path());
    fs::create_directories(program_ / "log");
    tarvex::set_program_folder(program_.string());
    WriteIni("[Client]\nlanguage=1\nwritelog=1\n");
    StandInToolWindow::liveCount = 0;
    StandInToolWindow::made = 0;
    // The program empties the bus at its start.
    InitViewEventBus();
}

void MainFrameTest::TearDown() {
    StopConsole();
    SetFrameHost(nullptr);
    ReleaseCommandBars();
    if (CWinApp* program = AfxGetApp()) program->m_pMainWnd = nullptr;
    EXPECT_EQ(StandInToolWindow::liveCount, 0) << "tool windows left behind";
    ReleaseNoticeBox();
    CloseOperateLogHandle();
    AfxDeleteTempMap();
    display_.reset();
    LoginFixture::TearDown();
}

void MainFrameTest::WriteIni(const std::string& text) {
    std::ofstream out(program_ / "config.ini", std::ios::binary);
    out << text;
}

std::string MainFrameTest::ReadIni() const {
    std::ifstream in(program_ / "config.ini", std::ios::binary);
    if (!in) return "<missing>";
    std::ostringstream all;
    all << in.rdbuf();
    return all.str();
}

std::string MainFrameTest::PageValue(const char* key) const {
    char value[256] = {};
    GetPrivateProfileStringA("Page", key, "<none>", value, sizeof value,
                             (program_ / "config.ini").string().c_str());
    return value;
}

std::vector<std::string> MainFrameTest::ClientLog() const {
    std::vector<std::string> lines;
    for (const auto& entry : fs::directory_iterator(program_ / "log")) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("client", 0) != 0 || entry.path().extension() != ".log") continue;
        std::ifstream in(entry.path(), std::ios::binary);
        for (std::string line; std::getline(in, line);) {
            if (!line.empty() && line.back() == '\r') line.pop_back();
            // "Y-M-D h:m:s text": the text follows the second blank.
            const std::size_t first = line.find(' ');
            const std::size_t second =
                first == std::string::npos ? first : line.find(' ', first + 1);
            lines.push_back(second == std::string::npos ? line : line.substr(second + 1));
        }
    }
    return lines;
}

std::vector<std::string> MainFrameTest::CreationLines() const {
    std::vector<std::string> lines;
    for (const std::string& line : ClientLog())
        if (line.find("mainfram create") != std::string::npos ||
            line.find("create view manage") != std::string::npos ||
            line.rfind("end create HqWND_", 0) == 0)
            lines.push_back(line);
    return lines;
}

CHqMainFrame* MainFrameTest::Start(bool restore) {
    host_ = &InstallMainFrameHost();
    RegisterFrame();
    CHqBaseApp* app = CHqBaseApp::GetInstance();
    std::vector<std::string> args = {"-a",  "127.0.0.1",          "-u",  loginUser_,
                                     "-sc", loginPassword_,       "-pw", std::to_string(webPort_),
                                     "-pt", std::to_string(port_)};
    args.insert(args.end(), extraArguments_.begin(), extraArguments_.end());
    Argv argv(args);
    app->SetArguments(SplitProgramArguments(argv.argc(), argv.argv()));
    RegisterConsoleFolders(program_.string().c_str());
    ::testing::internal::CaptureStderr();
    const bool started = app->InitApp() != FALSE;
    stderr_ = ::testing::internal::GetCapturedStderr();
    if (!started)
        for (const std::string& line : ClientLog()) ADD_FAILURE() << "log: " << line;
    EXPECT_TRUE(started) << stderr_;
    frame_ = host_->GetFrame();
    frameWnd_ = frame_ != nullptr ? frame_->m_hWnd : nullptr;
    if (frame_ != nullptr && restore) host_->RestoreMainWindow(*app);
    display_->PumpUntilIdle();
    return frame_;
}

ScriptedMainFrame* MainFrameTest::StartScripted() {
    SetFrameHost(nullptr);
    CHqBaseApp* app = CHqBaseApp::GetInstance();
    std::vector<std::string> args = {"-a",  "127.0.0.1",          "-u",  loginUser_,
                                     "-sc", loginPassword_,       "-pw", std::to_string(webPort_),
                                     "-pt", std::to_string(port_)};
    args.insert(args.end(), extraArguments_.begin(), extraArguments_.end());
    Argv argv(args);
    app->SetArguments(SplitProgramArguments(argv.argc(), argv.argv()));
    RegisterConsoleFolders(program_.string().c_str());
    ::testing::internal::CaptureStderr();
    const bool started = app->InitApp() != FALSE;
    stderr_ = ::testing::internal::GetCapturedStderr();
    EXPECT_TRUE(started) << stderr_;
    // The bars, as the host registers them before the login.
    CMainFrameHost bars;
    bars.RegisterCommandBars();
    auto* frame = new ScriptedMainFrame(*app);
    if (!frame->LoadFrame(CHqMainFrame::kResourceId, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE))
        return nullptr;
    frame_ = frame;
    frameWnd_ = frame->m_hWnd;
    frame->ShowWindow(SW_SHOW);
    display_->PumpUntilIdle();
    return frame;
}

bool MainFrameTest::FrameAlive() const { return frameWnd_ != nullptr && ::IsWindow(frameWnd_); }

bool MainFrameTest::WaitForTheLoad() {
    CHqBaseApp* app = CHqBaseApp::PeekInstance();
    if (app == nullptr) return false;
    CMonitorLoadStatus& status = app->GetDataDocument().GetMonitorLoadStatus();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    CMonitorLoadStatus::Outcome outcome = CMonitorLoadStatus::Outcome::kRunning;
    while (outcome == CMonitorLoadStatus::Outcome::kRunning &&
           std::chrono::steady_clock::now() < deadline) {
        display_->PumpUntilIdle();
        outcome = status.Wait(std::chrono::milliseconds(20));
    }
    display_->PumpUntilIdle();
    return outcome == CMonitorLoadStatus::Outcome::kLoaded;
}

void MainFrameTest::StartLoggedIn(int language) {
    WriteIni("[Client]\nlanguage=" + std::to_string(language) + "\nwritelog=1\n");
    ASSERT_NE(Start(), nullptr) << stderr_;
    ASSERT_TRUE(WaitForTheLoad());
}

bool MainFrameTest::Settle(const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    do {
        display_->PumpUntilIdle();
        if (frameWnd_ != nullptr && ::IsWindow(frameWnd_))
            ::SendMessage(frameWnd_, WM_IDLEUPDATECMDUI, TRUE, 0);
        display_->PumpUntilIdle();
        if (done()) return true;
        std::this_thread::yield();
    } while (std::chrono::steady_clock::now() < deadline);
    return done();
}

void MainFrameTest::Click(POINT at) {
    display_->MoveMouse(at.x, at.y);
    display_->PumpUntilIdle();
    display_->Press();
    display_->PumpUntilIdle();
    display_->Release();
    display_->PumpUntilIdle();
}

void MainFrameTest::StopConsole() {
    if (FrameAlive()) {
        frame_->SetQuietClose(TRUE);
        ::DestroyWindow(frameWnd_);
    }
    display_->PumpUntilIdle();
    // A close posts the program's WM_QUIT; this test's loop goes on.
    MSG msg;
    while (::PeekMessage(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
    }
    frame_ = nullptr;
    frameWnd_ = nullptr;
    if (CHqBaseApp* app = CHqBaseApp::PeekInstance()) {
        app->Shutdown();
        app->ExitApp();
        CHqBaseApp::DeleteInstance();
    }
}

ExitStep MainFrameTest::Click(int id) {
    return [this, id](HqAppExitDlg& d) {
        CRect r;
        d.GetDlgItem(id)->GetWindowRect(&r);
        display_->Click(r.CenterPoint().x, r.CenterPoint().y);
    };
}

ExitStep MainFrameTest::Check(bool on) {
    return [on](HqAppExitDlg& d) {
        ::SendMessage(::GetDlgItem(d.m_hWnd, HqAppExitDlg::kSaveWindowCheck), BM_SETCHECK,
                      on ? BST_CHECKED : BST_UNCHECKED, 0);
        d.PostMessage(WM_NULL, 0, 0);  // idle again for the next step
    };
}

void MainFrameTest::Screenshot(const std::string& name) {
    display_->PumpUntilIdle();
    const std::string out = tarvex_test::BuildPath("artefacts/console/frame");
    fs::create_directories(out);
    EXPECT_TRUE(display_->Capture(out + "/" + name + ".png"));
}

void LoadingFrameTest::SetUp() {
    MainFrameTest::SetUp();
    InstallDocumentLoad();
}

void LoadingFrameTest::TearDown() {
    MainFrameTest::TearDown();
    SetDocumentLoadHook(nullptr);
    SetBackgroundLoadHook(nullptr);
}

}  // namespace main_frame_test
