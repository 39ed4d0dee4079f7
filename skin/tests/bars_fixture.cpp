#include "bars_fixture.h"

#include <algorithm>

#include "platform/bar_styles.h"
#include "platform/frame_wnd.h"
#include "platform/win_app.h"

namespace bars_test {

BEGIN_MESSAGE_MAP(TestView, CDSChildWnd)
ON_WM_PAINT()
ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

// ---- The stand-in pop-up
// -------------------------------------------------------------------------

StandInPopup* StandInPopup::last = nullptr;

// The log is static, so the "deleted" entry can still be read after the pop-up is gone. It also
// outlives a test, which is why SetUp clears it.
std::vector<std::string>& StandInPopup::Log() {
    static std::vector<std::string> log;
    return log;
}

// Destroys the window if DestroyMenuWindow has not done so. The pointer to the latest pop-up is
// cleared when it is this one, so a newer pop-up stays reachable.
StandInPopup::~StandInPopup() {
    if (m_wnd.m_hWnd != nullptr) m_wnd.DestroyWindow();
    if (last == this) last = nullptr;
    Log().push_back("deleted");
}

BOOL StandInPopup::Create() {
    last = this;
    Log().push_back("create");
    return m_wnd.CreateEx(WS_EX_TOOLWINDOW | WS_EX_TOPMOST, nullptr, "", WS_POPUP,
                          CRect(0, 0, 120, 60), nullptr, 0);
}

// Records the arguments, shows the window without activating it and returns at once, with no menu
// loop. A test makes the choice later through Choose.
BOOL StandInPopup::TrackPopupMenu(UINT flags, int x, int y, CWnd* target) {
    m_flags = flags;
    m_at = POINT{x, y};
    m_target = target;
    Log().push_back(std::string("track ") + (m_item != nullptr ? m_item->szCaption : "?"));
    m_wnd.SetWindowPos(nullptr, x, y, 120, 60, SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    return TRUE;
}

void StandInPopup::DestroyMenuWindow() {
    Log().push_back("destroy window");
    if (m_wnd.m_hWnd != nullptr) m_wnd.DestroyWindow();
}

// The command is posted and the notice is sent, so on the same thread the target handles the
// notice first and the command at its next pump.
void StandInPopup::Choose(UINT command) {
    HWND target = m_target != nullptr ? m_target->m_hWnd : nullptr;
    ::PostMessage(target, WM_COMMAND, command, 0);
    ::SendMessage(target, skin::bars::kMenuChosen, 0, 0);
}

std::string TestHost::LoadText(unsigned id) {
    return id == CDSStatusBar::kLabelFaceText ? "DejaVu Sans" : std::string();
}

// ---- The frame
// -----------------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(TestFrame, CMDIFrameWnd)
ON_WM_CREATE()
ON_MESSAGE(CDSStatusBar::kLabelMessage, OnLabel)
ON_MESSAGE(CDSMenuBar::kPressNotice, OnPressNotice)
ON_MESSAGE(CDSContainerWnd::kTabClosedMessage, OnTabClosed)
END_MESSAGE_MAP()

TestFrame::~TestFrame() { FreeDSMenuItem(m_root); }

// Returning -1 makes the window's creation fail. The dock bars must exist before the menu bar and
// containers are docked into them.
int TestFrame::OnCreate(LPCREATESTRUCT lpcs) {
    if (CMDIFrameWnd::OnCreate(lpcs) == -1) return -1;
    CRect client;
    GetClientRect(&client);
    // The status bar, four indicators, at least 25 pixels.
    if (!m_status.Create(this, WS_CHILD | WS_VISIBLE | CBRS_BOTTOM, AFX_IDW_STATUS_BAR)) return -1;
    static const UINT kIndicators[] = {ID_SEPARATOR, ID_INDICATOR_CAPS, ID_INDICATOR_NUM,
                                       ID_INDICATOR_SCRL};
    if (!m_status.SetIndicators(kIndicators, 4)) return -1;
    m_status.SendMessage(SB_SETMINHEIGHT, 25);
    // The dock bars, top, left, right and bottom; floating bars float in the skinned frame.
    const struct {
        UINT id;
        DWORD style;
    } sides[] = {{AFX_IDW_DOCKBAR_TOP, CBRS_TOP},
                 {AFX_IDW_DOCKBAR_LEFT, CBRS_LEFT},
                 {AFX_IDW_DOCKBAR_RIGHT, CBRS_RIGHT},
                 {AFX_IDW_DOCKBAR_BOTTOM, CBRS_BOTTOM}};
    for (const auto& side : sides) {
        auto dock = std::make_unique<CDSDockBar>();
        if (!dock->Create(this, 0x56000000 | side.style, side.id)) return -1;
        m_docks.push_back(std::move(dock));
    }
    // Read when a bar is floated, so a test may put another frame class here after the frame is
    // made.
    m_pFloatingFrameClass = RUNTIME_CLASS(CDSMiniDockFrameWnd);
    // The menu bar over seven menus.
    m_root = CreateDSMenuItem(0, 1, 0, "root", nullptr, nullptr);
    const char* captions[] = {"System", "View", "Monitor", "Alarm", "Report", "Tools", "Help"};
    // Menu and entry share an index: "Monitor" is 102 and its entry 1002.
    for (int i = 0; i < 7; ++i) {
        DSMenuItem* menu = CreateDSMenuItem(100 + i, 1, 0, captions[i], nullptr, nullptr);
        AppendDSMenuSubItem(menu, CreateDSMenuItem(1000 + i, 16, 0, "Entry", nullptr, nullptr));
        AppendDSMenuSubItem(m_root, menu);
    }
    if (!m_menu.Create(this, m_root, CRect(client.left, client.top, client.right, client.top + 26),
                       0x50002802, skin::bars::DSCBS_NODRAG))
        return -1;
    m_menu.EnableDocking(CBRS_ALIGN_TOP);
    DockControlBar(&m_menu, AFX_IDW_DOCKBAR_TOP);
    RecalcLayout();
    m_status.AddPane(599, "ICON_RING_BLUE", "Events", "");
    m_status.AddPane(598, "INFO_EVENT", "Notices", "");
    // Still a success: the frame then has its status bar, dock bars and menu bar, but no tool
    // containers.
    if (!m_buildAll) return 0;
    // The tool windows with the console's limits and flags.
    struct Tool {
        int code;
        const char* text;
        COLORREF colour;
        UINT dock;
        DWORD flags;
        // -1 is no limit: "Navigation" may be 250 to 700 wide, and its height is left
        // unrestricted.
        int wMin, wMax, hMin, hMax;
    } tools[] = {
        {3, "Main menu", RGB(200, 220, 240), AFX_IDW_DOCKBAR_TOP, 0x23000, -1, -1, 43, 43},
        {4, "Navigation", RGB(250, 250, 250), AFX_IDW_DOCKBAR_LEFT, 0x23010, 250, 700, -1, -1},
        {5, "Left bar", RGB(120, 160, 200), AFX_IDW_DOCKBAR_LEFT, 0x23000, 50, 50, -1, -1},
        {14, "Details", RGB(245, 245, 235), AFX_IDW_DOCKBAR_RIGHT, 0x23010, 185, 200, -1, -1},
        {15, "Right bar", RGB(120, 160, 200), AFX_IDW_DOCKBAR_RIGHT, 0x23000, 50, 50, -1, -1}};
    RecalcLayout();
    for (const Tool& tool : tools) {
        AddContainer(tool.code, tool.text, tool.colour, tool.flags, tool.dock, tool.wMin, tool.wMax,
                     tool.hMin, tool.hMax);
        RecalcLayout();
    }
    return 0;
}

// Returns null if either window can't be created, and the local owners then free what was made. A
// dockId of 0 leaves the container undocked. Code 4 gives the view id 104 and the container id
// 6064.
CDSContainerWnd* TestFrame::AddContainer(int code, const char* text, COLORREF colour, DWORD sizing,
                                         UINT dockId, int wMin, int wMax, int hMin, int hMax) {
    auto view = std::make_unique<TestView>();
    if (!view->Make(this, text, 100 + static_cast<UINT>(code), colour)) return nullptr;
    if (wMin != -1 || wMax != -1) view->SetWidthRange(wMin, wMax);
    if (hMin != -1 || hMax != -1) view->SetHeightRange(hMin, hMax);
    auto container = std::make_unique<CDSContainerWnd>();
    if (!container->Create("", this, static_cast<UINT>(code) + 6060, 0x50002800, sizing))
        return nullptr;
    container->AppendView(view.get(), code);
    if (dockId != 0) DockControlBar(container.get(), dockId);
    // The three vectors are parallel: one index names a view, its code and its container. View and
    // ContainerOf rely on that, so add to all three together.
    m_views.push_back(std::move(view));
    m_codes.push_back(code);
    m_containers.push_back(std::move(container));
    return m_containers.back().get();
}

TestView* TestFrame::View(int code) const {
    for (std::size_t i = 0; i < m_codes.size(); ++i)
        if (m_codes[i] == code) return m_views[i].get();
    return nullptr;
}

CDSContainerWnd* TestFrame::ContainerOf(int code) const {
    for (std::size_t i = 0; i < m_codes.size(); ++i)
        if (m_codes[i] == code) return m_containers[i].get();
    return nullptr;
}

// Logged before the base class handles it, so commands without a handler are recorded too.
BOOL TestFrame::OnCommand(WPARAM wParam, LPARAM lParam) {
    log.commands.push_back(LOWORD(wParam));
    return CMDIFrameWnd::OnCommand(wParam, lParam);
}

LRESULT TestFrame::OnLabel(WPARAM, LPARAM lParam) {
    // The text is copied into the log, so the sender's buffer need not outlive the message.
    log.labelTexts.push_back(lParam != 0 ? reinterpret_cast<const char*>(lParam) : "(null)");
    return 0;
}

LRESULT TestFrame::OnPressNotice(WPARAM, LPARAM) {
    ++log.pressNotices;
    return 0;
}

LRESULT TestFrame::OnTabClosed(WPARAM wParam, LPARAM) {
    log.closedTabs.push_back(static_cast<int>(wParam));
    return 0;
}

// ---- The test fixture
// ----------------------------------------------------------------------------

namespace {

// The frame is the application's main window (the menu bar posts to it).
CWinApp& TestApp() {
    // One application object serves all the tests; MakeFrame and CloseFrame change its main
    // window.
    static CWinApp app("skin_bars_test");
    return app;
}

}  // namespace

void BarsTest::SetUp() {
    display = std::make_unique<tarvex::display::HeadlessDisplay>(1024, 768, RGB(0, 96, 128));
    skin::SetSkinHost(&host);
    StandInPopup::Log().clear();
}

void BarsTest::TearDown() {
    // The frame stops being the main window first: a main window's end posts WM_QUIT, and a quit
    // request left in the queue would stop every pump of the tests after this one at once, so
    // that their windows were never painted.
    CloseFrame();
    MSG quit;
    // PM_REMOVE takes the quit request out even when the check fails, so the next test starts
    // without it.
    EXPECT_FALSE(::PeekMessage(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE))
        << "a quit request was left in the queue";
    skin::SetSkinHost(nullptr);
    SkinWindowTest::TearDown();
}

// Can be called with no frame. The frame is not deleted here, since a frame window deletes itself
// once its window is destroyed.
void BarsTest::CloseFrame() {
    TestApp().m_pMainWnd = nullptr;
    if (frame != nullptr && ::IsWindow(frame->m_hWnd)) frame->DestroyWindow();
    frame = nullptr;
    display->PumpUntilIdle();
}

TestFrame* BarsTest::MakeFrame(bool buildAll) {
    frame = new TestFrame(buildAll);
    EXPECT_TRUE(frame->Create(nullptr, "Tarvex", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN,
                              CRect(0, 0, 1024, 768)));
    TestApp().m_pMainWnd = frame;
    display->PumpUntilIdle();
    frame->RecalcLayout();
    display->PumpUntilIdle();
    return frame;
}

void BarsTest::DockInRightColumn(std::vector<CDSContainerWnd*>& column, CDSContainerWnd* bar) {
    if (column.empty()) {
        frame->DockControlBar(bar, AFX_IDW_DOCKBAR_RIGHT);
    } else {
        CRect below;
        column.back()->GetWindowRect(&below);
        // The target overlaps the last bar by 20 pixels: a bar from 100 to 300 gives 280 to 480.
        below.OffsetRect(0, below.Height() - 20);
        frame->DockControlBar(bar, AFX_IDW_DOCKBAR_RIGHT, &below);
    }
    // The next call reads this bar's window rectangle, so the layout must be settled before
    // returning.
    frame->RecalcLayout();
    display->PumpUntilIdle();
    column.push_back(bar);
}

CRect BarsTest::Placed(const CWnd& wnd) const {
    CRect r;
    ::GetWindowRect(wnd.m_hWnd, &r);
    ::MapWindowPoints(nullptr, frame->m_hWnd, reinterpret_cast<POINT*>(&r), 2);
    return r;
}

void BarsTest::Screenshot(const std::string& name) {
    SkinWindowTest::Screenshot(name);
    // A capture taken before the windows were painted is one flat colour where the frame is.
    CRect area(0, 0, 1024, 768);
    if (frame != nullptr && ::IsWindow(frame->m_hWnd)) frame->GetWindowRect(&area);
    // Clipping keeps the scan below inside the 1024x768 pixel buffer when the frame reaches past
    // the screen.
    area.IntersectRect(area, CRect(0, 0, 1024, 768));
    const std::vector<COLORREF> pixels = Pixels();
    // Plain pointers and a plain array: the scan can cross most of the frame's flat colour.
    COLORREF seen[4] = {};
    std::size_t count = 0;
    for (int y = area.top; y < area.bottom && count < 4; ++y) {
        const COLORREF* row = pixels.data() + static_cast<std::size_t>(y) * 1024;
        for (int x = area.left; x < area.right && count < 4; ++x) {
            const COLORREF c = row[x];
            bool known = false;
            // Counts distinct colours and stops at four: A, A, B, A, C, D ends at D.
            for (std::size_t i = 0; i < count && !known; ++i) known = seen[i] == c;
            if (!known) seen[count++] = c;
        }
    }
    EXPECT_GE(count, 4u) << name << ": the capture is blank";
}

// Row by row, four bytes a pixel: the pixel at x, y is at y * 1024 + x.
std::vector<COLORREF> BarsTest::Pixels() const {
    std::vector<COLORREF> out(1024 * 768);
    GetBitmapBits(display->Compose(), static_cast<LONG>(out.size() * 4), out.data());
    return out;
}

}  // namespace bars_test
