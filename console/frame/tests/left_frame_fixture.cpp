/*
 * Starts the skin and text table once for the whole test program, then gives each test its own
 * display, view bus and host window. The environment is registered during static initialization,
 * so its SetUp precedes every test. DrawnPixel and SkinPixel produce colours without a window, and
 * SamePixel compares two with a small tolerance.
 */
#include "left_frame_fixture.h"

#include <filesystem>
#include <vector>

#include "console/core/hq_base_app.h"
#include "console/core/notice_box.h"
#include "console/core/resource_ini.h"
#include "console/core/string_tb.h"
#include "console/core/view_event_bus.h"
#include "platform/resources.h"
#include "platform/window.h"
#include "skin/image/image_library.h"
#include "skin/render/ds_buffer_dc.h"
#include "skin/render/skin_image_draw.h"
#include "testing/skin/skin_session.h"
#include "testing/test_paths.h"

class CHqBaseAppTestAccess {
public:
    static void SetTextTable(CHqBaseApp& app, CResourceIni* table) { app.m_pTextTable = table; }
};

namespace left_test {

namespace {
// Not an owner: the application deletes the table. While this is null, UseLanguage does nothing.
CResourceIni* g_table = nullptr;
}  // namespace

void LeftEnvironment::SetUp() {
    ASSERT_EQ(tarvex_test::StartSkin(), "");
    g_table = new CResourceIni;
    ASSERT_TRUE(g_table->LoadTextModule());
    AfxSetResourceHandle(g_table->m_hTextModule);
    // The application owns its text table and deletes it with itself.
    CHqBaseAppTestAccess::SetTextTable(*CHqBaseApp::GetInstance(), g_table);
    // Has to follow the assignment of g_table, or the call would have no effect.
    UseLanguage(1);
    // Nobody answers a box here: its text goes to standard error.
    SetNoticeBoxMode(NoticeBoxMode::kStandardError);
}

void LeftEnvironment::TearDown() {
    CHqBaseApp::DeleteInstance();
    // The table went with the application instance; clearing the pointer keeps a later UseLanguage
    // off freed memory.
    g_table = nullptr;
    AfxSetResourceHandle(nullptr);
    tarvex_test::StopSkin();
}

void UseLanguage(int language) {
    if (g_table != nullptr && g_table->m_pTable != nullptr)
        g_table->m_pTable->SetLanguage(language);
}

std::string Text(unsigned id) { return LoadText(id); }

// Returns 0 when the image can't be had. The point must lie inside width x height, as it indexes
// the block unchecked.
std::uint32_t DrawnPixel(const char* key, int width, int height, int x, int y) {
    std::uint32_t* pixels = nullptr;
    skin::DSSkinImage* info = nullptr;
    if (!skin::GetSkinImage(key, &pixels, &info) || pixels == nullptr || info == nullptr) return 0;
    // Starts at zero, so a pixel the drawing leaves untouched reads as 0.
    std::vector<std::uint32_t> block(static_cast<std::size_t>(width) * height, 0);
    CDSBufferDC buffer;
    // Height comes before width here, unlike in DrawSkinImage below.
    buffer.AttachBuffer(height, width, block.data());
    skin::DrawSkinImage(&buffer, pixels, info, 0, 0, width, height);
    buffer.Release();
    skin::ReleaseSkinImage(key);
    // Rows follow one another without padding: at width 250, point (3, 2) is element 503.
    return block[static_cast<std::size_t>(y) * width + x];
}

std::uint32_t SkinPixel(const char* key) {
    std::uint32_t colour = 0;
    skin::GetSkinColor(key, &colour);
    return colour;
}

::testing::AssertionResult SamePixel(std::uint32_t got, std::uint32_t want) {
    for (int shift = 0; shift < 32; shift += 8) {
        // Signed, so that a difference below zero doesn't wrap. All four bytes count, the top one
        // included: 0x80 against 0x82 passes, against 0x83 fails.
        const int a = static_cast<int>((got >> shift) & 0xFF);
        const int b = static_cast<int>((want >> shift) & 0xFF);
        if (a - b > 2 || b - a > 2)
            return ::testing::AssertionFailure()
                   << std::hex << "pixel 0x" << got << ", wanted 0x" << want;
    }
    return ::testing::AssertionSuccess();
}

void LeftFrameTest::SetUp() {
    display = std::make_unique<tarvex::display::HeadlessDisplay>(800, 700, RGB(0, 96, 128));
    InitViewEventBus();
    UseLanguage(1);
    ASSERT_TRUE(host.CreateEx(0, nullptr, "Navigation", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 20,
                              20, 250, 600, nullptr, nullptr));
}

void LeftFrameTest::TearDown() {
    if (::IsWindow(host.m_hWnd)) host.DestroyWindow();
    display->PumpUntilIdle();
    // Gives the bus a fresh start after the host is gone, so no window of this test stays entered
    // for the next.
    InitViewEventBus();
    AfxDeleteTempMap();
    display.reset();
    // The table outlives the test, so a language switched here would otherwise carry over.
    UseLanguage(1);
}

void LeftFrameTest::Screenshot(const std::string& name) {
    // Lets pending paint messages run first, so the picture shows the finished state.
    display->PumpUntilIdle();
    const std::string folder = tarvex_test::BuildPath("artefacts/console-frame");
    std::filesystem::create_directories(folder);
    EXPECT_TRUE(display->Capture(folder + "/" + name + ".png"));
}

POINT LeftFrameTest::ScreenPoint(HWND wnd, int x, int y) {
    POINT p{x, y};
    ::ClientToScreen(wnd, &p);
    return p;
}

// Registered before main runs the tests; gtest owns the environment.
[[maybe_unused]] ::testing::Environment* const g_environment =
    ::testing::AddGlobalTestEnvironment(new LeftEnvironment);

}  // namespace left_test
