// The main frame's input before dispatch, as the program's loop offers it: Alt with a letter
// opens that menu of the menu bar (keystrokes only), Alt alone the menu bar's keyboard mode (the
// arrows, Enter, Escape and the letters, in the bar and in the menus it opens, pictured in both
// languages), and full-screen mode: what entering takes
// away and Escape gives back (the placement from before, the collapsed side bars hidden), the
// float window shown after its delay or from the top edge on the window system's clock, and
// hidden by a click outside it.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "console/core/core_data_host.h"
#include "console/core/view_event_bus.h"
#include "console/frame/command_dialogs.h"
#include "console/frame/custom_menu_bar_popup.h"
#include "console/frame/ds_container_wnd_manager.h"
#include "console/frame/frame_float_window.h"
#include "console/frame/hq_center_view.h"
#include "console/frame/main_frame_full_screen.h"
#include "console/frame/menu_access_keys.h"
#include "console/frame/menu_wnd.h"
#include "console/frame/tool_window_switch.h"
#include "frame_picture.h"
#include "main_frame_fixture.h"
#include "platform/menu.h"
#include "platform/window_animation.h"
#include "platform/window_placement.h"
#include "skin/bars/ds_container_wnd.h"
#include "skin/bars/ds_menu_bar.h"
#include "skin/bars/ds_menu_bar_popup.h"
#include "skin/controls/ds_menu_item.h"
#include "testing/window_clock.h"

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

// A window a page shows on the full screen: counts the 2078 the frame posts when the mode ends.
class FullScreenProbe : public CWnd {
public:
    int ended = 0;

protected:
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override {
        if (msg == CMainFrameFullScreen::kFullScreenEndedMessage) ++ended;
        return CWnd::WindowProc(msg, wParam, lParam);
    }
};

// The float window as the shared controls will make it: a top-level strip owned by the frame
// that shows and hides by sliding.
class ProbeFloat : public CWnd, public CFrameFloatWindow {
public:
    static constexpr int kLeft = 400, kWidth = 480, kHeight = 40;
    int shown = 0;
    int hidden = 0;
    BOOL CreatePopup(CWnd* owner) override {
        return CreateEx(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, nullptr, "float", WS_POPUP,
                        CRect(kLeft, 0, kLeft + kWidth, kHeight), owner, 0);
    }
    HWND GetSafeHwnd() const override { return m_hWnd; }
    void AnimateShow() override {
        ++shown;
        ::AnimateWindow(m_hWnd, 500, AW_SLIDE | AW_VER_POSITIVE);
    }
    void AnimateHide() override {
        ++hidden;
        ::AnimateWindow(m_hWnd, 300, AW_HIDE | AW_SLIDE | AW_VER_NEGATIVE);
    }
    bool IsCursorInside() const override {
        POINT cursor{};
        CRect rect;
        ::GetCursorPos(&cursor);
        ::GetWindowRect(m_hWnd, &rect);
        return rect.PtInRect(cursor) != FALSE;
    }
    void SetCaption(const char* text) override { caption = text != nullptr ? text : ""; }
    std::string caption;
};

ProbeFloat* g_float = nullptr;

class FrameInputTest : public MainFrameTest {
protected:
    void TearDown() override {
        SetFrameFloatWindowMaker(nullptr);
        g_float = nullptr;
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
    // Whether the container of tool window `code` shows.
    bool Shown(int code) const {
        CDSContainerWndManager* manager = frame_->GetContainerManager();
        const int index = manager->FindView(CWnd::FromHandlePermanent(GetViewWindow(code)));
        return index != -1 && ::IsWindowVisible(manager->GetContainer(index)->m_hWnd);
    }
    static WINDOWPLACEMENT Placement(HWND window) {
        WINDOWPLACEMENT placement{};
        placement.length = sizeof placement;
        ::GetWindowPlacement(window, &placement);
        return placement;
    }
    void MoveTo(int x, int y) {
        display_->MoveMouse(x, y);
        Pump();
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

// What the desktop shows once the keys of a menu are handled: the probe's message is posted when
// the last key (Alt's release) leaves the queue, so whichever loop runs then, the menu's own or
// the program's, dispatches it after that key; the probe records the state and ends any menu
// with Escape, as a user does.
class MenuProbe : public CWnd {
public:
    static constexpr UINT kLook = WM_APP + 77;
    std::function<void()> look;
    int looked = 0;
    int characters = 0;  // character messages taken from the queue while hooked

    explicit MenuProbe() { s_probe = this; }
    ~MenuProbe() override {
        if (m_hook != nullptr) ::UnhookWindowsHookEx(m_hook);
        s_probe = nullptr;
    }
    // Posts the look when Alt's release is taken from the queue.
    void LookAfterAltRelease() {
        m_hook = ::SetWindowsHookEx(WH_GETMESSAGE, &Taken, nullptr, ::GetCurrentThreadId());
    }

private:
    static LRESULT Taken(int code, WPARAM removed, LPARAM lParam) {
        const auto* msg = reinterpret_cast<const MSG*>(lParam);
        if (code == HC_ACTION && removed == PM_REMOVE && s_probe != nullptr) {
            if ((msg->message == WM_KEYUP || msg->message == WM_SYSKEYUP) && msg->wParam == VK_MENU)
                s_probe->PostMessage(kLook, 0, 0);
            if (msg->message == WM_CHAR || msg->message == WM_SYSCHAR) ++s_probe->characters;
        }
        return ::CallNextHookEx(nullptr, code, removed, lParam);
    }
    static inline MenuProbe* s_probe = nullptr;
    HHOOK m_hook = nullptr;

protected:
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override {
        if (msg == kLook) {
            ++looked;
            if (look) look();
            return 0;
        }
        return CWnd::WindowProc(msg, wParam, lParam);
    }
};

// Alt held and F, typed with the focus in the centre frame, in both interface languages (the
// access letters are the same): the File pop-up shows under "File" and Escape closes it.
class AltMenuByLanguage : public FrameInputTest,
                          public ::testing::WithParamInterface<std::pair<int, const char*>> {};

INSTANTIATE_TEST_SUITE_P(Languages, AltMenuByLanguage,
                         ::testing::Values(std::pair<int, const char*>{1, "en"},
                                           std::pair<int, const char*>{0, "zh"}),
                         [](const auto& info) { return std::string(info.param.second); });

TEST_P(AltMenuByLanguage, AltHeldWithFOpensTheFilePopupUnderFileFromTheCentre) {
    WriteIni("[Client]\nlanguage=" + std::to_string(GetParam().first) + "\nwritelog=1\n");
    CHqMainFrame* frame = StartFrame();
    ASSERT_NE(frame, nullptr) << stderr_;
    UseCustomMenuInMenuBar();
    CDSMenuBar* bar = frame->GetMenuBar();
    ASSERT_NE(bar, nullptr);
    ASSERT_NE(frame->GetCenterView(), nullptr);
    ::SetFocus(frame->GetCenterView()->m_hWnd);
    Pump();
    ASSERT_EQ(::GetFocus(), frame->GetCenterView()->m_hWnd);
    MenuProbe probe;
    ASSERT_TRUE(probe.CreateEx(0, nullptr, "probe", WS_POPUP, CRect(0, 0, 1, 1), nullptr, 0));

    struct Seen {
        DSMenuItem* open = nullptr;
        HWND popup = nullptr;
        CRect popupRect;
        bool visible = false;
    } seen;
    probe.look = [&] {
        seen.open = bar->GetOpenItem();
        seen.popup = bar->GetPopup() != nullptr ? bar->GetPopup()->GetPopupWindow() : nullptr;
        if (seen.popup != nullptr) {
            char cls[32] = {};
            ::GetClassName(seen.popup, cls, sizeof cls);
            EXPECT_STREQ(cls, "CustomMenu");
            seen.visible = ::IsWindowVisible(seen.popup) != FALSE;
            ::GetWindowRect(seen.popup, &seen.popupRect);
            frame_shots::Keep(frame_shots::Compose(*display_),
                              std::string("alt_f_file_menu_") + GetParam().second);
        }
        display_->PressKey(VK_ESCAPE);
    };
    // As a hand types it: Alt down, F down and up, Alt up.
    display_->KeyDown(VK_MENU);
    display_->PressKey('F');
    probe.LookAfterAltRelease();
    display_->KeyUp(VK_MENU);
    Pump();
    ASSERT_EQ(probe.looked, 1);
    ASSERT_NE(seen.popup, nullptr) << "no pop-up for Alt+F";
    EXPECT_TRUE(seen.visible);
    EXPECT_EQ(seen.open, bar->GetItem(0)) << "\"File\" shows open under its pop-up";
    EXPECT_EQ(probe.characters, 0) << "the letter that opened the menu is not typed as well";
    CRect file = bar->GetItemRect(0);
    bar->ClientToScreen(&file);
    EXPECT_EQ(seen.popupRect.left, file.left);
    EXPECT_EQ(seen.popupRect.top, file.bottom);
    // Escape closed it: no menu shows and the bar shows no open item.
    EXPECT_EQ(bar->GetOpenItem(), nullptr);
    EXPECT_EQ(::FindWindow("CustomMenu", nullptr), nullptr);
    probe.DestroyWindow();
}

// Alt pressed and released alone: the menu bar's keyboard mode, driven by the keys of a table
// from where the row before left it. The keys the mode takes never reach the focus window.
TEST_F(FrameInputTest, AltAloneGivesTheMenuBarTheKeyboardUntilEscapeAltOrAClick) {
    CHqMainFrame* frame = StartFrame();
    ASSERT_NE(frame, nullptr) << stderr_;
    CDSMenuBar* bar = frame->GetMenuBar();
    ASSERT_NE(bar, nullptr);
    ASSERT_EQ(bar->GetItemCount(), 7);
    SetMenuBarPopupFactory(&MakeRecordingPopup);
    ASSERT_NE(frame->GetCenterView(), nullptr);
    ::SetFocus(frame->GetCenterView()->m_hWnd);
    Pump();
    MenuProbe probe;  // counts the characters typed
    ASSERT_TRUE(probe.CreateEx(0, nullptr, "probe", WS_POPUP, CRect(0, 0, 1, 1), nullptr, 0));
    probe.LookAfterAltRelease();
    CRect centre;
    frame->GetCenterView()->GetWindowRect(&centre);
    constexpr int kClick = -1;
    constexpr int kF10 = VK_F1 + 9;
    const struct {
        const char* what;
        std::vector<int> keys;  // each pressed and released; kClick a click in the centre
        int item;               // the highlighted entry afterwards (-1: the mode is off)
        int shown;              // the entry whose menu opened (-1: none)
    } steps[] = {
        {"Alt alone highlights the first menu", {VK_MENU}, 0, -1},
        {"Right moves on", {VK_RIGHT, VK_RIGHT}, 2, -1},
        {"Left moves back and wraps at the first", {VK_LEFT, VK_LEFT, VK_LEFT}, 6, -1},
        {"Right wraps at the last", {VK_RIGHT}, 0, -1},
        {"other keys do nothing", {'Z', VK_TAB, VK_SPACE, '5'}, 0, -1},
        {"Escape leaves", {VK_ESCAPE}, -1, -1},
        {"Alt again leaves", {VK_MENU, VK_MENU}, -1, -1},
        {"F10 enters", {kF10}, 0, -1},
        {"and leaves", {kF10}, -1, -1},
        {"a click elsewhere leaves", {VK_MENU, VK_RIGHT, kClick}, -1, -1},
        {"Down opens the highlighted menu", {VK_MENU, VK_RIGHT, VK_DOWN}, -1, 1},
        {"Enter opens it", {VK_MENU, VK_LEFT, VK_RETURN}, -1, 6},
        {"Up opens it", {VK_MENU, VK_UP}, -1, 0},
        {"a menu's letter opens that menu", {VK_MENU, 'T'}, -1, 5},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        g_shownMenus.clear();
        for (int key : step.keys) {
            if (key == kClick) {
                display_->MoveMouse(centre.left + 40, centre.top + 40);
                display_->Press();
                display_->Release();
            } else {
                display_->PressKey(key);
            }
            Pump();
        }
        EXPECT_EQ(bar->GetKeyboardItem(), step.item);
        EXPECT_EQ(bar->IsKeyboardMode() != FALSE, step.item >= 0);
        EXPECT_EQ(bar->GetHotItem(), step.item >= 0 ? bar->GetItem(step.item) : nullptr);
        for (int i = 0; i < bar->GetItemCount(); ++i)
            EXPECT_EQ((bar->GetItem(i)->nState & CDSMenuBar::kHotMark) != 0, i == step.item)
                << "entry " << i;
        if (step.shown < 0) {
            EXPECT_TRUE(g_shownMenus.empty());
        } else {
            ASSERT_EQ(g_shownMenus.size(), 1u);
            EXPECT_EQ(g_shownMenus[0], bar->GetItem(step.shown));
            bar->CloseMenus();
        }
    }
    EXPECT_EQ(probe.characters, 0) << "no key the mode took was typed";
    probe.DestroyWindow();
}

// Posts a look each time a key's release is taken from the queue, whichever loop takes it (the
// program's or a menu's): the looks run one after the other, each from inside the loop that runs
// when its key is done, and each presses the next key.
class KeyScriptProbe : public CWnd {
public:
    static constexpr UINT kLook = WM_APP + 78;
    std::vector<std::function<void()>> looks;
    std::size_t looked = 0;

    KeyScriptProbe() { s_probe = this; }
    ~KeyScriptProbe() override {
        if (m_hook != nullptr) ::UnhookWindowsHookEx(m_hook);
        s_probe = nullptr;
    }
    void Start() {
        m_hook = ::SetWindowsHookEx(WH_GETMESSAGE, &Taken, nullptr, ::GetCurrentThreadId());
    }

private:
    static LRESULT Taken(int code, WPARAM removed, LPARAM lParam) {
        const auto* msg = reinterpret_cast<const MSG*>(lParam);
        if (code == HC_ACTION && removed == PM_REMOVE && s_probe != nullptr &&
            (msg->message == WM_KEYUP || msg->message == WM_SYSKEYUP))
            s_probe->PostMessage(kLook, 0, 0);
        return ::CallNextHookEx(s_probe != nullptr ? s_probe->m_hook : nullptr, code, removed,
                                lParam);
    }
    static inline KeyScriptProbe* s_probe = nullptr;
    HHOOK m_hook = nullptr;

protected:
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override {
        if (msg == kLook) {
            if (looked < looks.size()) looks[looked++]();
            return 0;
        }
        return CWnd::WindowProc(msg, wParam, lParam);
    }
};

// The keyboard mode with the console's own menus, in both interface languages: Alt alone, Right,
// Down opens the second menu, Right and Left go on to the neighbouring menus from inside the
// open one, Escape closes it back to the highlighted entry and a second Escape leaves.
class MenuKeyboardModeByLanguage
    : public FrameInputTest,
      public ::testing::WithParamInterface<std::pair<int, const char*>> {};

INSTANTIATE_TEST_SUITE_P(Languages, MenuKeyboardModeByLanguage,
                         ::testing::Values(std::pair<int, const char*>{1, "en"},
                                           std::pair<int, const char*>{0, "zh"}),
                         [](const auto& info) { return std::string(info.param.second); });

TEST_P(MenuKeyboardModeByLanguage, ArrowsWalkTheBarAndItsMenusAndEscapeStepsBack) {
    WriteIni("[Client]\nlanguage=" + std::to_string(GetParam().first) + "\nwritelog=1\n");
    CHqMainFrame* frame = StartFrame();
    ASSERT_NE(frame, nullptr) << stderr_;
    UseCustomMenuInMenuBar();
    CDSMenuBar* bar = frame->GetMenuBar();
    ASSERT_NE(bar, nullptr);
    ASSERT_NE(frame->GetCenterView(), nullptr);
    ::SetFocus(frame->GetCenterView()->m_hWnd);
    Pump();
    const std::string language = GetParam().second;
    const frame_shots::Picture before = frame_shots::Compose(*display_);

    // What each look saw: the highlighted entry, the entry shown open, the menu window.
    struct Seen {
        int item = -2;
        DSMenuItem* open = nullptr;
        bool tracking = false;
        HWND popup = nullptr;
        CRect popupRect;
    };
    std::vector<Seen> seen;
    auto look = [&] {
        Seen now;
        now.item = bar->GetKeyboardItem();
        now.open = bar->GetOpenItem();
        now.popup = bar->GetPopup() != nullptr ? bar->GetPopup()->GetPopupWindow() : nullptr;
        now.tracking = now.popup != nullptr && ::IsWindowVisible(now.popup);
        if (now.tracking) ::GetWindowRect(now.popup, &now.popupRect);
        seen.push_back(now);
    };
    frame_shots::Picture highlighted, opened;
    KeyScriptProbe probe;
    ASSERT_TRUE(probe.CreateEx(0, nullptr, "probe", WS_POPUP, CRect(0, 0, 1, 1), nullptr, 0));
    probe.looks = {
        [&] {  // Alt released alone: the first entry highlighted
            look();
            display_->PressKey(VK_RIGHT);
        },
        [&] {  // Right: the second
            look();
            highlighted = frame_shots::Compose(*display_);
            display_->PressKey(VK_DOWN);
        },
        [&] {  // Down: inside the second menu
            look();
            opened = frame_shots::Compose(*display_);
            display_->PressKey(VK_RIGHT);
        },
        [&] {  // Right in the menu: the third menu instead
            look();
            display_->PressKey(VK_LEFT);
        },
        [&] {  // Left: the second again
            look();
            display_->PressKey(VK_ESCAPE);
        },
        [&] {  // Escape: closed, back to the second entry on the bar
            look();
            display_->PressKey(VK_ESCAPE);
        },
        [&] {  // Escape again: the mode is over
            look();
        },
    };
    probe.Start();
    display_->PressKey(VK_MENU);
    Pump();
    ASSERT_EQ(seen.size(), 7u);
    struct Want {
        const char* what;
        int item;
        int open;  // -1: no entry open, no menu shown
    } wants[] = {
        {"Alt alone", 0, -1},        {"Right", 1, -1},           {"Down", 1, 1},
        {"Right in the menu", 2, 2}, {"Left in the menu", 1, 1}, {"Escape", 1, -1},
        {"Escape again", -1, -1},
    };
    for (std::size_t i = 0; i < seen.size(); ++i) {
        SCOPED_TRACE(wants[i].what);
        EXPECT_EQ(seen[i].item, wants[i].item);
        const bool open = wants[i].open >= 0;
        EXPECT_EQ(seen[i].open, open ? bar->GetItem(wants[i].open) : nullptr);
        EXPECT_EQ(seen[i].tracking, open);
        if (!open) continue;
        ASSERT_NE(seen[i].popup, nullptr);
        // The menu hangs below its entry.
        CRect entry = bar->GetItemRect(wants[i].open);
        bar->ClientToScreen(&entry);
        EXPECT_EQ(seen[i].popupRect.left, entry.left);
        EXPECT_EQ(seen[i].popupRect.top, entry.bottom);
    }
    EXPECT_EQ(::FindWindow("CustomMenu", nullptr), nullptr);
    EXPECT_EQ(bar->GetHotItem(), nullptr);

    // The pictures: the second entry highlighted on the bar, then its menu open below it.
    ASSERT_FALSE(highlighted.empty());
    ASSERT_FALSE(opened.empty());
    EXPECT_TRUE(frame_shots::Keep(highlighted, "menu_bar_keyboard_mode_" + language));
    EXPECT_TRUE(frame_shots::Keep(opened, "menu_bar_keyboard_menu_" + language));
    CRect second = bar->GetItemRect(1), first = bar->GetItemRect(0);
    bar->ClientToScreen(&second);
    bar->ClientToScreen(&first);
    EXPECT_GT(frame_shots::CountDifferingIn(before, highlighted, second, 8), 0)
        << "the highlighted entry shows";
    EXPECT_EQ(frame_shots::CountDifferingIn(before, highlighted, first, 8), 0)
        << "the other entries look as before";
    EXPECT_GT(frame_shots::CountDifferingIn(highlighted, opened, seen[2].popupRect, 8), 0)
        << "the menu shows";
    EXPECT_EQ(
        frame_shots::CountDifferingIn(before, frame_shots::Compose(*display_),
                                      CRect(first.left, first.top, second.right, second.bottom), 8),
        0)
        << "the bar as before once the mode is over";
    probe.DestroyWindow();
}

TEST_F(FrameInputTest, EscapeLeavesFullScreenWithThePlacementFromBefore) {
    CHqMainFrame* frame = StartFrame();
    ASSERT_NE(frame, nullptr) << stderr_;
    const HWND window = frame->m_hWnd;
    // A normal window at a place of its own, with the left side collapsed.
    WINDOWPLACEMENT before = Placement(window);
    before.showCmd = SW_SHOWNORMAL;
    before.rcNormalPosition = RECT{60, 40, 1160, 740};
    ASSERT_TRUE(::SetWindowPlacement(window, &before));
    ASSERT_TRUE(SwitchToolWindows(4, 5));
    Pump();
    ASSERT_TRUE(Shown(5));
    const DWORD style = frame->GetStyle();
    ASSERT_EQ(style & CMainFrameFullScreen::kOverlappedStyles,
              CMainFrameFullScreen::kOverlappedStyles);

    FullScreenProbe probe;
    ASSERT_TRUE(probe.CreateEx(0, nullptr, "page", WS_CHILD | WS_VISIBLE, CRect(10, 10, 110, 110),
                               frame, 0));
    ASSERT_EQ(GetFullScreenSwitch(), &frame->GetFullScreen());
    GetFullScreenSwitch()->EnterFullScreen(1, &probe);
    Pump();
    EXPECT_TRUE(frame->GetFullScreen().IsFullScreen());
    EXPECT_EQ(frame->GetStyle() & CMainFrameFullScreen::kOverlappedStyles, 0u);
    EXPECT_FALSE(frame->GetCaption().IsCaptionShown());
    EXPECT_FALSE(::IsWindowVisible(frame->GetMenuBar()->m_hWnd));
    EXPECT_FALSE(::IsWindowVisible(frame->GetStatusBar().m_hWnd));
    for (int code : {3, 4, 5, 14, 15}) EXPECT_FALSE(Shown(code)) << code;
    CRect rect;
    frame->GetWindowRect(&rect);
    EXPECT_EQ(rect, CRect(0, 0, 1280, 800));
    probe.GetWindowRect(&rect);
    EXPECT_EQ(rect.Size(), CSize(1280, 800));
    EXPECT_EQ(probe.ended, 0);

    // Asked again while on the full screen: still the placement from before comes back.
    GetFullScreenSwitch()->EnterFullScreen(0, &probe);
    Pump();
    display_->PressKey(VK_ESCAPE);
    Pump();
    EXPECT_FALSE(frame->GetFullScreen().IsFullScreen());
    EXPECT_EQ(probe.ended, 1);
    const WINDOWPLACEMENT after = Placement(window);
    EXPECT_EQ(after.showCmd, static_cast<UINT>(SW_SHOWNORMAL));
    EXPECT_EQ(CRect(after.rcNormalPosition), CRect(before.rcNormalPosition));
    EXPECT_EQ(frame->GetStyle() & CMainFrameFullScreen::kOverlappedStyles,
              CMainFrameFullScreen::kOverlappedStyles);
    EXPECT_TRUE(frame->GetCaption().IsCaptionShown());
    EXPECT_TRUE(::IsWindowVisible(frame->GetMenuBar()->m_hWnd));
    EXPECT_TRUE(::IsWindowVisible(frame->GetStatusBar().m_hWnd));
    for (int code : {3, 4, 14}) EXPECT_TRUE(Shown(code)) << code;
    for (int code : {5, 15})
        EXPECT_FALSE(Shown(code)) << code << ": the collapsed bars stay hidden";

    // Out of full-screen mode Escape and a second leave do nothing.
    display_->PressKey(VK_ESCAPE);
    frame->LeaveFullScreen();
    Pump();
    EXPECT_EQ(probe.ended, 1);
    EXPECT_EQ(CRect(Placement(window).rcNormalPosition), CRect(before.rcNormalPosition));
    probe.DestroyWindow();
}

// Leaving full screen paints the frame as it was before entering: the tool windows (each its own
// colour here) and the rest of the frame come back, none of them left white.
TEST_F(FrameInputTest, EscapeRepaintsTheFrameAsItWasBeforeFullScreen) {
    CHqMainFrame* frame = StartFrame();
    ASSERT_NE(frame, nullptr) << stderr_;
    const struct {
        int code;
        COLORREF colour;
    } tools[] = {{3, RGB(200, 40, 40)}, {4, RGB(40, 160, 60)}, {14, RGB(50, 70, 190)}};
    // The pictures hold 0xRRGGBB.
    auto shown = [](COLORREF c) -> std::uint32_t {
        return GetRValue(c) << 16 | GetGValue(c) << 8 | GetBValue(c);
    };
    for (const auto& t : tools) {
        auto* view =
            dynamic_cast<StandInToolWindow*>(CWnd::FromHandlePermanent(GetViewWindow(t.code)));
        ASSERT_NE(view, nullptr) << t.code;
        view->colour = t.colour;
    }
    const struct {
        const char* name;
        int show;
    } placements[] = {{"normal", SW_SHOWNORMAL}, {"maximised", SW_SHOWMAXIMIZED}};
    for (const auto& p : placements) {
        SCOPED_TRACE(p.name);
        frame->SetWindowPos(nullptr, 60, 40, 1100, 700, SWP_NOZORDER);
        frame->ShowWindow(p.show);
        for (const auto& t : tools) ::InvalidateRect(GetViewWindow(t.code), nullptr, TRUE);
        Pump();
        CRect window;
        frame->GetWindowRect(&window);
        const frame_shots::Picture before = frame_shots::Compose(*display_);
        frame_shots::Keep(before, std::string("full_screen_before_") + p.name);
        for (const auto& t : tools) {
            CRect r;
            ::GetWindowRect(GetViewWindow(t.code), &r);
            ASSERT_GT(frame_shots::ShareOf(before, r, shown(t.colour)), 0.99) << t.code;
        }

        frame->EnterFullScreen(1, nullptr);
        Pump();
        ASSERT_TRUE(frame->GetFullScreen().IsFullScreen());
        display_->PressKey(VK_ESCAPE);
        Pump();
        ASSERT_FALSE(frame->GetFullScreen().IsFullScreen());
        CRect back;
        frame->GetWindowRect(&back);
        ASSERT_EQ(back, window);

        const frame_shots::Picture after = frame_shots::Compose(*display_);
        frame_shots::Keep(after, std::string("full_screen_left_") + p.name);
        for (const auto& t : tools) {
            CRect r;
            ::GetWindowRect(GetViewWindow(t.code), &r);
            EXPECT_GT(frame_shots::ShareOf(after, r, shown(t.colour)), 0.99)
                << t.code << " shows " << frame_shots::Hex(frame_shots::MostFrequent(after, r));
        }
        // All the client area (bars, tool windows, the centre) as before.
        CRect client;
        frame->GetClientRect(&client);
        frame->ClientToScreen(&client);
        POINT first{};
        EXPECT_EQ(frame_shots::CountDiffering(frame_shots::Crop(before, client),
                                              frame_shots::Crop(after, client), 0, &first),
                  0)
            << "first at " << first.x << "," << first.y << " of " << client.left << ","
            << client.top;
    }
}

TEST_F(FrameInputTest, ClosingOnTheFullScreenKeepsThePlacementFromBefore) {
    const struct {
        const char* name;
        int show;
        const char* winRect;
    } cases[] = {{"normal", SW_SHOWNORMAL, "l:120,t:90,r:1080,b:750"},
                 {"maximised", SW_SHOWMAXIMIZED, "MaxSizeFrame"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedMainFrame* frame = StartScripted();
        ASSERT_NE(frame, nullptr) << stderr_;
        const HWND window = frame->m_hWnd;
        frame->SetWindowPos(nullptr, 120, 90, 960, 660, SWP_NOZORDER);
        frame->ShowWindow(c.show);
        frame->EnterFullScreen(1, nullptr);
        display_->PumpUntilIdle();
        ASSERT_TRUE(frame->GetFullScreen().IsFullScreen());
        // The exit dialog with its keep-the-layout box set.
        frame->steps = {Check(true), Click(IDOK)};
        frame->SendMessage(WM_CLOSE);
        display_->PumpUntilIdle();
        EXPECT_FALSE(::IsWindow(window));
        EXPECT_EQ(PageValue("WinRect"), c.winRect);
        StopConsole();
    }
}

class FloatWindowTest : public FrameInputTest {
protected:
    void SetUp() override {
        FrameInputTest::SetUp();
        SetFrameFloatWindowMaker([] {
            auto made = std::make_unique<ProbeFloat>();
            g_float = made.get();
            return made;
        });
    }
    // The frame with its float window, on the full screen with the probe page; the window
    // system's clock is the test's from here on.
    CHqMainFrame* StartFullScreen(int hide, bool floatEnabled) {
        CHqMainFrame* frame = StartFrame();
        if (frame == nullptr || g_float == nullptr) return nullptr;
        clock_ = std::make_unique<tarvex_test::WindowClock>();
        if (!probe_.CreateEx(0, nullptr, "page", WS_CHILD | WS_VISIBLE, CRect(0, 0, 50, 50), frame,
                             0))
            return nullptr;
        MoveTo(640, 400);
        frame->GetFullScreen().SetFloatEnabled(floatEnabled ? TRUE : FALSE);
        frame->EnterFullScreen(hide, &probe_);
        Pump();
        return frame;
    }
    void TearDown() override {
        if (probe_.m_hWnd != nullptr) probe_.DestroyWindow();
        FrameInputTest::TearDown();
        clock_.reset();
    }
    void Advance(DWORD ms) {
        clock_->Advance(ms);
        Pump();
    }
    static bool FloatShown() { return ::IsWindowVisible(g_float->m_hWnd) != FALSE; }

    std::unique_ptr<tarvex_test::WindowClock> clock_;
    FullScreenProbe probe_;
};

TEST_F(FloatWindowTest, EnabledItSlidesIn500MsAfterEnteringAndAClickOutsideHidesIt) {
    CHqMainFrame* frame = StartFullScreen(1, true);
    ASSERT_NE(frame, nullptr) << stderr_;
    Advance(499);
    EXPECT_FALSE(FloatShown());
    Advance(1);
    EXPECT_TRUE(FloatShown());
    EXPECT_EQ(g_float->shown, 1);
    // Once only.
    Advance(2000);
    EXPECT_EQ(g_float->shown, 1);
    // A click inside the float window keeps it; one outside hides it.
    display_->Click(ProbeFloat::kLeft + 20, 20);
    Pump();
    EXPECT_TRUE(FloatShown());
    display_->Click(640, 400);
    Pump();
    EXPECT_FALSE(FloatShown());
    EXPECT_EQ(g_float->hidden, 1);
    // Escape leaves; the float window is no longer enabled.
    display_->PressKey(VK_ESCAPE);
    Pump();
    EXPECT_FALSE(frame->GetFullScreen().IsFloatEnabled());
    EXPECT_EQ(probe_.ended, 1);
}

TEST_F(FloatWindowTest, WithoutTheHideFlagAClickOutsideKeepsItAndLeavingHidesIt) {
    CHqMainFrame* frame = StartFullScreen(0, true);
    ASSERT_NE(frame, nullptr) << stderr_;
    Advance(500);
    ASSERT_TRUE(FloatShown());
    display_->Click(640, 400);
    Pump();
    EXPECT_TRUE(FloatShown());
    frame->LeaveFullScreen();
    Pump();
    EXPECT_FALSE(FloatShown());
}

TEST_F(FloatWindowTest, TheTopEdgeShowsItAfter200MsWhenTheCursorStays) {
    CHqMainFrame* frame = StartFullScreen(1, false);
    ASSERT_NE(frame, nullptr) << stderr_;
    // Not enabled: the 500 ms show does not come.
    Advance(1000);
    EXPECT_FALSE(FloatShown());
    // At the edge and away again within the delay: nothing.
    MoveTo(640, 2);
    Advance(100);
    MoveTo(640, 300);
    Advance(200);
    EXPECT_FALSE(FloatShown());
    // At the edge for 200 ms.
    MoveTo(100, 0);
    Advance(199);
    EXPECT_FALSE(FloatShown());
    Advance(1);
    EXPECT_TRUE(FloatShown());
    EXPECT_EQ(g_float->shown, 1);
    // A click outside hides it again; the edge brings it back.
    display_->Click(640, 400);
    Pump();
    EXPECT_FALSE(FloatShown());
    MoveTo(1279, 3);
    Advance(200);
    EXPECT_TRUE(FloatShown());
    // Leaving within the delay shows nothing afterwards.
    display_->Click(640, 400);
    MoveTo(10, 1);
    frame->LeaveFullScreen();
    Advance(300);
    EXPECT_FALSE(FloatShown());
}

TEST_F(FloatWindowTest, OutsideFullScreenTheTopEdgeDoesNothing) {
    CHqMainFrame* frame = StartFrame();
    ASSERT_NE(frame, nullptr) << stderr_;
    clock_ = std::make_unique<tarvex_test::WindowClock>();
    MoveTo(640, 0);
    Advance(1000);
    EXPECT_FALSE(FloatShown());
    EXPECT_EQ(g_float->shown, 0);
}

// The Tools menu's batch items sit in a sub-menu: clicked with the mouse as an operator does (the
// bar's menus leave the mouse free, so the sub-menu is entered and clicked without a capture),
// each reaches the frame as its command and opens the dialog registered for it, also when the
// row that opens the sub-menu was clicked first (the click makes the menu the active window,
// and the next click, in the sub-menu, takes the activation from it).
TEST_F(FrameInputTest, TheBatchEditItemsOfTheToolsMenuOpenTheirDialogs) {
    CHqMainFrame* frame = StartFrame();
    ASSERT_NE(frame, nullptr) << stderr_;
    UseCustomMenuInMenuBar();
    CDSMenuBar* bar = frame->GetMenuBar();
    ASSERT_NE(bar, nullptr);
    constexpr UINT kBatchCommands[] = {61217, 61218, 589, 588};
    std::vector<UINT> opened;
    for (UINT command : kBatchCommands)
        RegisterCommandDialog(command, [command, &opened](HWND) -> INT_PTR {
            opened.push_back(command);
            return IDCANCEL;
        });
    constexpr int kToolsMenu = 5;
    for (const bool clickRowFirst : {false, true})
        for (UINT command : kBatchCommands) {
            SCOPED_TRACE(std::to_string(command) + (clickRowFirst ? ", row clicked" : ""));
            CRect tools = bar->GetItemRect(kToolsMenu);
            bar->ClientToScreen(&tools);
            MoveTo(tools.CenterPoint().x, tools.CenterPoint().y);
            display_->Press();
            display_->Release();
            Pump();
            auto* popup = dynamic_cast<CCustomMenuBarPopup*>(bar->GetPopup());
            ASSERT_NE(popup, nullptr) << "the Tools menu did not open";
            CMenuWnd* menu = popup->Menu().GetMenuWnd();
            ASSERT_NE(menu, nullptr);
            // The row that opens the batch items, then the item of the command in its sub-menu.
            DSMenuItem* batch = nullptr;
            for (int i = 0; i < GetDSMenuSubItemCount(menu->GetRoot()); ++i)
                if (DSMenuItem* row = GetDSMenuSubItem(menu->GetRoot(), i);
                    row->nKind == 1 && FindDSMenuSubItem(row, static_cast<int>(command)) != nullptr)
                    batch = row;
            ASSERT_NE(batch, nullptr);
            CRect row = menu->GetItemRect(batch);
            menu->ClientToScreen(&row);
            MoveTo(row.CenterPoint().x, row.CenterPoint().y);
            if (clickRowFirst) {
                display_->Press();
                display_->Release();
                Pump();
            }
            ASSERT_NE(menu->GetSubMenu(), nullptr) << "the batch items did not open";
            CMenuWnd* sub = menu->GetSubMenu()->GetMenuWnd();
            ASSERT_NE(sub, nullptr);
            DSMenuItem* item = nullptr;
            for (int i = 0; i < GetDSMenuSubItemCount(sub->GetRoot()); ++i)
                if (DSMenuItem* entry = GetDSMenuSubItem(sub->GetRoot(), i);
                    entry->nCommandId == static_cast<int>(command))
                    item = entry;
            ASSERT_NE(item, nullptr);
            CRect place = sub->GetItemRect(item);
            sub->ClientToScreen(&place);
            // Across the gap between the two menus, then onto the item.
            MoveTo(row.right + 2, row.CenterPoint().y);
            MoveTo(place.left + 4, place.CenterPoint().y);
            MoveTo(place.CenterPoint().x, place.CenterPoint().y);
            display_->Press();
            display_->Release();
            Pump();
            EXPECT_EQ(opened, std::vector<UINT>{command});
            EXPECT_EQ(::FindWindow("CustomMenu", nullptr), nullptr) << "the menus closed";
            EXPECT_EQ(bar->GetOpenItem(), nullptr);
            opened.clear();
        }
    for (UINT command : kBatchCommands) RegisterCommandDialog(command, nullptr);
}

}  // namespace
}  // namespace main_frame_test
