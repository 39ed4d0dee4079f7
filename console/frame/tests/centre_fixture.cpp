/*
 * Sets up the surroundings for tests of the centre pages and gives them a probe page and mouse
 * helpers. The suite loads the skin and text table once; each test then gets an empty view bus and
 * page registry, its own clock and a headless display. ProbePage writes calls made on it into a
 * journal, and the mouse helpers pump the display until idle so that results can be read straight
 * afterwards.
 */
#include "centre_fixture.h"

#include <filesystem>

#include "console/core/notice_box.h"
#include "console/core/view_event_bus.h"
#include "console/frame/center_page_table.h"
#include "platform/modules.h"
#include "platform/resources.h"
#include "platform/threads.h"
#include "testing/skin/skin_session.h"
#include "testing/test_paths.h"

namespace centre_test {

CResourceIni* CentreTest::table = nullptr;
// Raised by the constructor and lowered by the destructor, so a test can tell whether pages were
// destroyed.
int ProbePage::liveCount = 0;

std::string TextpackHost::LoadText(int id) {
    return CResourceIni::LoadText(table, static_cast<unsigned>(id));
}

BEGIN_MESSAGE_MAP(ProbePage, CHqCenterChildView)
ON_MESSAGE(2029, OnRefresh)
END_MESSAGE_MAP()

ProbePage::ProbePage() { ++liveCount; }
ProbePage::~ProbePage() { --liveCount; }

void ProbePage::SelectTab(int index) { calls.push_back("select " + std::to_string(index)); }

CString ProbePage::GetTabTitle(int index) {
    // An index without a title of its own, negative ones included, gets a made-up one: 3 gives
    // "Tab 3".
    if (index >= 0 && index < static_cast<int>(tabTitles.size()))
        return CString(tabTitles[static_cast<std::size_t>(index)].c_str());
    return CString(("Tab " + std::to_string(index)).c_str());
}

void ProbePage::UpdateToolbarForTab() { calls.push_back("toolbar"); }

void ProbePage::HideOnClose() {
    calls.push_back("hide");
    CHqCenterChildView::HideOnClose();
}

BOOL ProbePage::IsTabEnabled(int index) {
    for (int disabled : disabledTabs)
        if (disabled == index) return FALSE;
    return TRUE;
}

LRESULT ProbePage::OnRefresh(WPARAM, LPARAM) {
    ++refreshes;
    return 0;
}

void CentreTest::SetUpTestSuite() {
    ASSERT_EQ(tarvex_test::StartSkin(), "");
    table = new CResourceIni;
    ASSERT_TRUE(table->LoadTextModule()) << tarvex::last_load_error();
}

void CentreTest::TearDownTestSuite() {
    delete table;
    table = nullptr;
    AfxSetResourceHandle(nullptr);
    tarvex_test::StopSkin();
}

void CentreTest::SetUp() {
    savedLocale = GetThreadLocale();
    InitViewEventBus();
    ClearCenterPageRegistry();
    texts.table = table;
    SetLanguage(1);
    SetDataHost(&texts);
    SetNoticeBoxMode(NoticeBoxMode::kStandardError);
    clock = std::make_unique<tarvex_test::WindowClock>();
    display = std::make_unique<tarvex::display::HeadlessDisplay>(1024, 700, RGB(0, 96, 128));
}

// Pending messages are handled while the display and clock still exist; the registry and bus are
// emptied afterwards so that nothing registered carries over to the next test.
void CentreTest::TearDown() {
    display->PumpUntilIdle();
    AfxDeleteTempMap();
    display.reset();
    clock.reset();
    SetDataHost(nullptr);
    ClearCenterPageRegistry();
    InitViewEventBus();
    SetThreadLocale(savedLocale);
}

// The thread locale is taken from the table, so both change together.
void CentreTest::SetLanguage(int language) {
    table->m_pTable->SetLanguage(language);
    SetThreadLocale(table->m_pTable->Locale());
}

void CentreTest::Shot(const std::string& name) {
    display->PumpUntilIdle();
    const std::string folder = tarvex_test::BuildPath("artefacts/console-frame");
    std::filesystem::create_directories(folder);
    EXPECT_TRUE(display->Capture(folder + "/" + name + ".png"));
}

COLORREF CentreTest::SkinRgb(const char* key) {
    std::uint32_t colour = 0;
    EXPECT_EQ(skin::GetSkinColor(key, &colour), 1) << key;
    // The skin colour holds red in its highest colour byte, COLORREF in its lowest: 0x112233
    // becomes 0x332211.
    return RGB((colour >> 16) & 0xFF, (colour >> 8) & 0xFF, colour & 0xFF);
}

COLORREF CentreTest::Pixel(HWND hwnd, int x, int y) {
    display->PumpUntilIdle();
    POINT p{x, y};
    ::ClientToScreen(hwnd, &p);
    return display->ReadPixel(p.x, p.y);
}

void CentreTest::MoveTo(HWND hwnd, int x, int y) {
    POINT p{x, y};
    ::ClientToScreen(hwnd, &p);
    display->MoveMouse(p.x, p.y);
    display->PumpUntilIdle();
}

void CentreTest::Press(HWND hwnd, int x, int y) {
    // A separate click, never the second half of a double click.
    clock->Advance(static_cast<DWORD>(::GetDoubleClickTime()) + 1);
    MoveTo(hwnd, x, y);
    display->Press();
    display->PumpUntilIdle();
}

// Press leaves the button down, so a click takes both calls; other coordinates here end a drag.
void CentreTest::Release(HWND hwnd, int x, int y) {
    MoveTo(hwnd, x, y);
    display->Release();
    display->PumpUntilIdle();
}

}  // namespace centre_test
