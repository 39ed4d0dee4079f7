// The main frame's input before dispatch, as the program's loop offers it: Alt with a letter
// opens that menu of the menu bar (keystrokes only).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/core/core_data_host.h"
#include "console/frame/custom_menu_bar_popup.h"
#include "console/frame/menu_access_keys.h"
#include "main_frame_fixture.h"
#include "skin/bars/ds_menu_bar.h"
#include "skin/bars/ds_menu_bar_popup.h"
#include "skin/controls/ds_menu_item.h"

namespace main_frame_test {
namespace {

// The menu bar's pop-up, recording which menu it was asked to show instead of tracking it.
std::vector<DSMenuItem*> g_shownMenus;

class RecordingPopup : public skin::bars::DSMenuBarPopup {
public:
    BOOL Create() override { return TRUE; }
    void SetMenuItem(DSMenuItem* item) override { m_item = item; }
    void SetMenuBarMode(bool) override {}
    BOOL TrackPopupMenu(UINT, int, int, CWnd*) override {
        g_shownMenus.push_back(m_item);
        return TRUE;
    }
    void DestroyMenuWindow() override {}
    HWND GetPopupWindow() const override { return nullptr; }
    bool HasMenuWindow() const override { return false; }

private:
    DSMenuItem* m_item = nullptr;
};

skin::bars::DSMenuBarPopup* MakeRecordingPopup() { return new RecordingPopup; }

class FrameInputTest : public MainFrameTest {
protected:
    void TearDown() override {
        UseCustomMenuInMenuBar();
        MainFrameTest::TearDown();
    }
    CHqMainFrame* StartFrame() {
        CHqMainFrame* frame = Start();
        if (frame != nullptr) {
            loop_.m_pMainWnd = frame;
            ::SetActiveWindow(frame->m_hWnd);
            ::SetFocus(frame->m_hWnd);
            Pump();
        }
        return frame;
    }
    // The program's loop: every message offered to the PreTranslateMessage chain first, and the
    // idle work (delayed layouts of the frames) once the queue runs dry.
    void Pump() {
        MSG msg;
        bool idleDone = false;
        for (int i = 0; i < 100000; ++i) {
            if (!::PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
                if (!tarvex::user::QueueIdle()) continue;
                if (idleDone) return;
                loop_.OnIdle(0);
                idleDone = true;
                continue;
            }
            idleDone = false;
            if (!loop_.PreTranslateMessage(&msg)) {
                ::TranslateMessage(&msg);
                ::DispatchMessage(&msg);
            }
        }
        ADD_FAILURE() << "the queue never went idle";
    }

    CWinThread loop_;
    ToolWindowStandIns standIns_;
};

TEST_F(FrameInputTest, AltWithAMenusLetterOpensThatMenu) {
    CHqMainFrame* frame = StartFrame();
    ASSERT_NE(frame, nullptr) << stderr_;
    CDSMenuBar* bar = frame->GetMenuBar();
    ASSERT_NE(bar, nullptr);
    ASSERT_EQ(bar->GetItemCount(), 7);
    SetMenuBarPopupFactory(&MakeRecordingPopup);
    const char letters[] = "FMAROTH";
    for (int index = 0; index < 7; ++index) {
        SCOPED_TRACE(letters[index]);
        g_shownMenus.clear();
        display_->KeyDown(VK_MENU);
        display_->PressKey(letters[index]);
        display_->KeyUp(VK_MENU);
        Pump();
        ASSERT_EQ(g_shownMenus.size(), 1u);
        EXPECT_EQ(g_shownMenus[0], bar->GetItem(index));
        EXPECT_EQ(bar->GetOpenItem(), bar->GetItem(index));
        bar->CloseMenus();
    }
}

TEST_F(FrameInputTest, OnlyKeystrokesOfTheLettersWithAltOpenAMenu) {
    CHqMainFrame* frame = StartFrame();
    ASSERT_NE(frame, nullptr) << stderr_;
    SetMenuBarPopupFactory(&MakeRecordingPopup);
    g_shownMenus.clear();
    // The letter alone.
    display_->PressKey('F');
    Pump();
    // Under Alt: a mouse move whose button flags equal 'F', a character message, and F7, whose
    // code is the lower-case 'f'.
    display_->KeyDown(VK_MENU);
    ::PostMessage(frame->m_hWnd, WM_MOUSEMOVE, 'F', MAKELPARAM(10, 10));
    ::PostMessage(frame->m_hWnd, WM_SYSCHAR, 'f', 0);
    display_->PressKey(VK_F1 + 6);  // F7
    Pump();
    display_->KeyUp(VK_MENU);
    Pump();
    EXPECT_TRUE(g_shownMenus.empty());
    EXPECT_EQ(frame->GetMenuBar()->GetOpenItem(), nullptr);

    // The same, as messages the loop offers (Alt up: no key opens a menu).
    const struct {
        UINT message;
        WPARAM wParam;
        int index;  // with Alt down
    } cases[] = {{WM_SYSKEYDOWN, 'F', 0}, {WM_KEYDOWN, 'H', 6},        {WM_SYSKEYDOWN, 'f', -1},
                 {WM_MOUSEMOVE, 'F', -1}, {WM_SYSKEYUP, 'F', -1},      {WM_SYSCHAR, 'F', -1},
                 {WM_KEYDOWN, 'Z', -1},   {WM_SYSKEYDOWN, VK_MENU, -1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.message) + " " + std::to_string(c.wParam));
        MSG msg{frame->m_hWnd, c.message, c.wParam, 0, 0, {}};
        EXPECT_EQ(MenuAccessKeyIndex(msg), -1) << "Alt is up";
        display_->KeyDown(VK_MENU);
        Pump();
        EXPECT_EQ(MenuAccessKeyIndex(msg), c.index);
        display_->KeyUp(VK_MENU);
        Pump();
    }
}

}  // namespace
}  // namespace main_frame_test
