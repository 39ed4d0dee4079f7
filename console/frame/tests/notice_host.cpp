/*
 * Builds a small frame window around CMainFrameNotices and the fixture that drives it. The
 * constructor makes the notices object with callbacks into the host, window creation then adds the
 * status bar, the buttons and the tray icon, and from then on messages pass through the notices
 * before the frame. The fixture makes the host on first use, after the virtual clock, and pumps
 * after sending a message or moving the clock. The text table is shared by the suite, while the
 * pending-notice state is reset around each test.
 */
#include "notice_host.h"

#include <filesystem>

#include "console/core/pending_notices.h"
#include "console/core/state_change_data.h"
#include "console/core/view_event_bus.h"
#include "console/frame/tip_event_window.h"
#include "platform/bar_styles.h"
#include "platform/modules.h"
#include "platform/resources.h"

namespace notice_test {

// The key becomes the record's id, the notice id goes into m_nValue and the display state into
// m_nShowState.
StateChangeData StateChange(const std::string& key, std::int32_t shown, std::int64_t id) {
    StateChangeData record;
    record.SetId(key);
    record.m_nState = 1;
    record.m_nValue = id;
    record.m_nShowState = shown;
    return record;
}

BEGIN_MESSAGE_MAP(NoticeHost, CFrameWnd)
ON_WM_CREATE()
END_MESSAGE_MAP()

NoticeHost::NoticeHost() {
    CMainFrameNotices::Sources sources;
    sources.knowsObject = [this](const std::string& key) { return known.count(key) > 0; };
    // The count lets a test see how often a description was asked for. An empty server name gives
    // an empty text but is counted too.
    sources.describeServer = [this](const std::string& server) {
        ++describeCalls;
        return server.empty() ? std::string() : "(Label:" + server + ",IP:10.0.0.9)";
    };
    sources.text = [](unsigned id) { return CResourceIni::LoadText(NoticeTest::table_, id); };
    // This must exist before Create is called, because WindowProc uses it from the window's first
    // message on.
    notices = std::make_unique<CMainFrameNotices>(*this, bar, std::move(sources));
}

NoticeHost::~NoticeHost() = default;

NoticeHost* NoticeHost::Make(int width) {
    auto* host = new NoticeHost;  // deletes itself when its window goes
    if (!host->Create(nullptr, "Notices", WS_POPUP | WS_VISIBLE, CRect(0, 0, width, 300)))
        return nullptr;
    return host;
}

int NoticeHost::OnCreate(LPCREATESTRUCT lpcs) {
    if (CFrameWnd::OnCreate(lpcs) == -1) return -1;
    if (!bar.Create(this, 0x50008200, AFX_IDW_STATUS_BAR)) return -1;
    static const UINT kIndicators[] = {ID_SEPARATOR};
    if (!bar.SetIndicators(kIndicators, 1)) return -1;
    bar.SendMessage(SB_SETMINHEIGHT, 25);
    // The bar and its one separator pane are set up before the buttons are added, and the layout
    // is computed last so that it takes in the buttons and the minimum height. Returning -1 at an
    // earlier step makes the window creation fail.
    notices->AddNoticeButtons();
    RecalcLayout();
    notices->AddTrayIcon("Tarvex");
    return 0;
}

LRESULT NoticeHost::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    LRESULT result = 0;
    if (notices->HandleMessage(msg, wParam, lParam, result)) return result;
    // Reached only by commands the notices did not take. They are recorded and still passed on to
    // the frame.
    if (msg == WM_COMMAND) commands.push_back(LOWORD(wParam));
    return CFrameWnd::WindowProc(msg, wParam, lParam);
}

std::string NoticeHost::Counter(UINT button) const {
    for (int i = 0; i < bar.GetPaneCount(); ++i)
        if (bar.GetPane(i)->nCommandId == button) return bar.GetPane(i)->strCount.GetString();
    // Tells a missing button apart from one whose counter is empty.
    return "<no button>";
}

CResourceIni* NoticeTest::table_ = nullptr;

void NoticeTest::SetUpTestSuite() {
    SkinWindowTest::SetUpTestSuite();
    table_ = new CResourceIni;
    ASSERT_TRUE(table_->LoadTextModule()) << tarvex::last_load_error();
}

void NoticeTest::TearDownTestSuite() {
    delete table_;
    table_ = nullptr;
    AfxSetResourceHandle(nullptr);
    SkinWindowTest::TearDownTestSuite();
}

void NoticeTest::SetUp() {
    SkinWindowTest::SetUp();
    InitPendingNotices();
    RemovePendingNotices(nullptr);
    // The function returns a reference, so this assignment writes the shared position itself;
    // TipListAutoOpen works the same way.
    GetPendingNoticePosition() = 0;
    TipListAutoOpen() = 1;
}

void NoticeTest::TearDown() {
    if (host_ != nullptr && ::IsWindow(host_->m_hWnd)) host_->DestroyWindow();
    // Destroying the window also deletes the host, so the pointer must not be kept.
    host_ = nullptr;
    display->PumpUntilIdle();
    SetTipEventWindowMaker(nullptr);
    RegisterViewWindow(kViewCodeMonitorTree, nullptr);
    RemovePendingNotices(nullptr);
    GetPendingNoticePosition() = 0;
    TipListAutoOpen() = 1;
    clock_.reset();
    SkinWindowTest::TearDown();
}

NoticeHost& NoticeTest::Host() {
    if (host_ == nullptr) {
        // The clock has to be in place before the window is made, so that timers started during
        // creation run on it.
        if (useClock_ && !clock_) clock_ = std::make_unique<tarvex_test::WindowClock>();
        host_ = NoticeHost::Make(800);
        EXPECT_NE(host_, nullptr);
        display->PumpUntilIdle();
    }
    return *host_;
}

LRESULT NoticeTest::Send(UINT msg, WPARAM wParam, LPARAM lParam) {
    const LRESULT result = ::SendMessage(Host().m_hWnd, msg, wParam, lParam);
    display->PumpUntilIdle();
    return result;
}

void NoticeTest::Advance(DWORD ms) {
    // Needs the clock, so Host must have run first with useClock_ set.
    clock_->Advance(ms);
    display->PumpUntilIdle();
}

std::string NoticeTest::Text(unsigned id) { return CResourceIni::LoadText(table_, id); }

void NoticeTest::Shot(const std::string& name) {
    const std::string folder = tarvex_test::BuildPath("artefacts/console-frame");
    std::filesystem::create_directories(folder);
    EXPECT_TRUE(display->Capture(folder + "/notices_" + name + ".png"));
}

}  // namespace notice_test
