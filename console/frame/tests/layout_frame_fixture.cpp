/*
 * Gives a test a real MDI frame with four dock bars on a headless desktop. SetUp prepares the
 * folder, display and view bus; the frame and its container manager exist only after MakeFrame.
 * The frame serves the manager as window and factory, so CreateToolWindow supplies the tool
 * windows and logs the requests in `made`. Teardown goes in reverse: manager, frame, display,
 * folder.
 */
#include "layout_frame_fixture.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "console/core/view_event_bus.h"
#include "platform/bar_styles.h"
#include "platform/paths.h"
#include "platform/resources.h"
#include "skin/bars/ds_container_wnd.h"
#include "skin/bars/ds_mini_dock_frame_wnd.h"
#include "testing/skin/skin_session.h"
#include "testing/test_paths.h"

namespace layout_test {

// Raised and lowered by the constructor and destructor, so TearDown can tell whether every tool
// window object was deleted.
int ToolView::liveCount = 0;

BEGIN_MESSAGE_MAP(ToolView, CDSChildWnd)
ON_WM_PAINT()
ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

void ToolView::OnPaint() {
    PAINTSTRUCT ps;
    HDC dc = ::BeginPaint(m_hWnd, &ps);
    CRect r;
    GetClientRect(&r);
    HBRUSH brush = ::CreateSolidBrush(colour);
    ::FillRect(dc, &r, brush);
    ::DeleteObject(brush);
    ::EndPaint(m_hWnd, &ps);
}

BEGIN_MESSAGE_MAP(LayoutFrame, CMDIFrameWnd)
ON_WM_CREATE()
END_MESSAGE_MAP()

int LayoutFrame::OnCreate(LPCREATESTRUCT lpcs) {
    if (CMDIFrameWnd::OnCreate(lpcs) == -1) return -1;
    const struct {
        UINT id;
        DWORD style;
    } sides[] = {{AFX_IDW_DOCKBAR_TOP, CBRS_TOP},
                 {AFX_IDW_DOCKBAR_LEFT, CBRS_LEFT},
                 {AFX_IDW_DOCKBAR_RIGHT, CBRS_RIGHT},
                 {AFX_IDW_DOCKBAR_BOTTOM, CBRS_BOTTOM}};
    for (const auto& side : sides) {
        auto dock = std::make_unique<CDSDockBar>();
        // A bar joins m_docks only once its window exists. Returning -1 makes the frame's own
        // Create fail, which stops the test in MakeFrame.
        if (!dock->Create(this, 0x56000000 | side.style, side.id)) return -1;
        m_docks.push_back(std::move(dock));
    }
    m_pFloatingFrameClass = RUNTIME_CLASS(CDSMiniDockFrameWnd);
    return 0;
}

CDSChildWnd* LayoutFrame::CreateToolWindow(int code, const CRect& rect) {
    const auto it = known.find(code);
    // Logged before the lookup is acted on, so refused codes appear too; the flag says that the
    // code was known.
    made.push_back({code, rect, it != known.end()});
    if (it == known.end()) return nullptr;
    auto view = std::make_unique<ToolView>();
    // A fixed colour per code keeps screenshots repeatable: code 14 gives RGB(80, 160, 232). The
    // remainders keep each channel within a byte.
    view->colour = RGB(40 * (code % 6), 200 - 10 * (code % 10), 120 + 8 * (code % 16));
    if (!view->Create(nullptr, it->second.c_str(), WS_CHILD | WS_VISIBLE, rect, this,
                      static_cast<UINT>(100 + code)))
        return nullptr;
    view->SetWidthRange(100, 400);
    RegisterViewWindow(code, view->m_hWnd);
    // The caller owns the window from here; on the failure path above, the unique_ptr still
    // deletes it.
    return view.release();
}

void LayoutFrameTest::SetUpTestSuite() { ASSERT_EQ(tarvex_test::StartSkin(), ""); }

void LayoutFrameTest::TearDownTestSuite() { tarvex_test::StopSkin(); }

void LayoutFrameTest::SetUp() {
    folder = std::make_unique<tarvex_test::TempFolder>("frame-layout");
    ASSERT_FALSE(folder->Path().empty());
    tarvex::set_program_folder(folder->Path());
    display = std::make_unique<tarvex::display::HeadlessDisplay>(1024, 768, RGB(0, 96, 128));
    InitViewEventBus();
    ToolView::liveCount = 0;
}

void LayoutFrameTest::TearDown() {
    manager.reset();
    // Checked before the frame goes, so a window that only the frame's destruction would remove
    // counts as left behind.
    EXPECT_EQ(ToolView::liveCount, 0) << "tool windows left behind";
    // No delete follows, because an MFC frame window deletes itself when its window is destroyed.
    if (frame != nullptr && ::IsWindow(frame->m_hWnd)) frame->DestroyWindow();
    frame = nullptr;
    display->PumpUntilIdle();
    // Drops temporary CWnd wrappers, so a handle value reused in the next test finds no stale
    // object.
    AfxDeleteTempMap();
    display.reset();
    tarvex::set_program_folder("");
    folder.reset();
}

void LayoutFrameTest::MakeFrame() {
    frame = new LayoutFrame;
    ASSERT_TRUE(frame->Create(nullptr, "Tarvex", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN,
                              CRect(0, 0, 1024, 768)));
    display->PumpUntilIdle();
    frame->RecalcLayout();
    manager = std::make_unique<CDSContainerWndManager>(frame, frame);
}

// Keeps the display and folder, so a test can call MakeFrame again and load the layout files
// already there.
void LayoutFrameTest::CloseFrame() {
    manager.reset();
    if (frame != nullptr && ::IsWindow(frame->m_hWnd)) frame->DestroyWindow();
    frame = nullptr;
    display->PumpUntilIdle();
}

void LayoutFrameTest::WriteFile(const std::string& name, const std::string& bytes) const {
    folder->Write(name, bytes);
}

std::string LayoutFrameTest::ReadFile(const std::string& name) const { return folder->Read(name); }

bool LayoutFrameTest::Exists(const std::string& name) const {
    return std::filesystem::exists(folder->File(name));
}

std::vector<int> LayoutFrameTest::Codes(int container) const {
    std::vector<int> codes;
    const CDSContainerWnd* c = manager->GetContainer(container);
    // A missing container gives the same empty list as one without views.
    if (c == nullptr) return codes;
    for (int i = 0; i < c->GetViewCount(); ++i) codes.push_back(c->GetRecord(i)->nViewId);
    return codes;
}

void LayoutFrameTest::Screenshot(const std::string& name) {
    display->PumpUntilIdle();
    const std::string out = tarvex_test::BuildPath("artefacts/console/frame");
    std::filesystem::create_directories(out);
    EXPECT_TRUE(display->Capture(out + "/" + name + ".png"));
}

}  // namespace layout_test
