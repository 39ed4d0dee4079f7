// The centre frame's tests: a headless desktop with the skin and the texts started as the
// console starts them, the view bus empty, texts in English (or Chinese), notice boxes written
// to standard error. Pages under test are probes that record what the centre frame and the page
// base ask of them.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "console/core/resource_ini.h"
#include "console/data/data_host.h"
#include "console/frame/hq_center_child_view.h"
#include "platform/display.h"
#include "testing/window_clock.h"

namespace centre_test {

// Texts from Textpack in the table's language, as the console's host gives them.
class TextpackHost : public CDataHost {
public:
    CResourceIni* table = nullptr;
    std::string LoadText(int id) override;
};

// A page that records the calls of the centre frame and the page base.
class ProbePage : public CHqCenterChildView {
public:
    static int liveCount;
    ProbePage();
    ~ProbePage() override;

    int tabCount = 0;
    std::vector<std::string> tabTitles;  // "Tab i" past its end
    std::vector<int> disabledTabs;
    BOOL history = FALSE;
    std::vector<std::string> calls;  // "select 2", "toolbar", "hide", "reapply"
    int refreshes = 0;               // message 2029

    void SelectTab(int index) override;
    int GetTabCount() override { return tabCount; }
    CString GetTabTitle(int index) override;
    void UpdateToolbarForTab() override;
    BOOL HasHistoryButtons() override { return history; }
    void HideOnClose() override;
    BOOL IsTabEnabled(int index) override;

protected:
    LRESULT OnRefresh(WPARAM, LPARAM);
    DECLARE_MESSAGE_MAP()
};

class CentreTest : public ::testing::Test {
protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite();
    void SetUp() override;
    void TearDown() override;

    // 1 English, 0 Chinese.
    void SetLanguage(int language);
    // Keeps the desktop under <build>/artefacts/console-frame/.
    void Shot(const std::string& name);
    // The colour of a skin colour key as the screen shows it.
    static COLORREF SkinRgb(const char* key);
    // The screen pixel at a client point of a window.
    COLORREF Pixel(HWND hwnd, int x, int y);
    void MoveTo(HWND hwnd, int x, int y);
    void Press(HWND hwnd, int x, int y);
    void Release(HWND hwnd, int x, int y);

    // Message times, hover and double clicks; Press waits out the double-click time first.
    std::unique_ptr<tarvex_test::WindowClock> clock;
    std::unique_ptr<tarvex::display::HeadlessDisplay> display;
    TextpackHost texts;
    static CResourceIni* table;
    LCID savedLocale = 0;
};

}  // namespace centre_test
