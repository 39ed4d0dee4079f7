// A main frame built the way the console builds its own, on a 1024 x 768 headless desktop: the
// status bar with four indicators and two icon panes, the four skinned dock bars, the skinned
// floating frame class, the menu bar over a menu model, and five tool windows in containers
// with the console's limits and flags. A host stands in for the console: texts, and a pop-up
// menu that posts its choice as the console's does.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/dock_bar.h"
#include "platform/status_bar.h"
#include "skin/bars/ds_child_wnd.h"
#include "skin/bars/ds_container_wnd.h"
#include "skin/bars/ds_control_bar.h"
#include "skin/bars/ds_dock_bar.h"
#include "skin/bars/ds_menu_bar.h"
#include "skin/bars/ds_menu_bar_popup.h"
#include "skin/bars/ds_mini_dock_frame_wnd.h"
#include "skin/bars/ds_status_bar.h"
#include "skin/controls/ds_menu_item.h"
#include "skin/host/skin_host.h"
#include "skin_window_fixture.h"

namespace bars_test {

// A tool window: a flat colour, its limits as the console gives them.
class TestView : public CDSChildWnd {
public:
    COLORREF colour = RGB(255, 255, 255);
    BOOL Make(CWnd* parent, const char* text, UINT id, COLORREF c) {
        colour = c;
        return Create(nullptr, text, WS_CHILD | WS_VISIBLE, CRect(0, 0, 200, 200), parent, id);
    }

protected:
    void OnPaint() {
        PAINTSTRUCT ps;
        HDC dc = ::BeginPaint(m_hWnd, &ps);
        CRect r;
        GetClientRect(&r);
        HBRUSH brush = ::CreateSolidBrush(colour);
        ::FillRect(dc, &r, brush);
        ::DeleteObject(brush);
        ::EndPaint(m_hWnd, &ps);
    }
    BOOL OnEraseBkgnd(CDC*) { return TRUE; }
    DECLARE_MESSAGE_MAP()
};

// The pop-up the menu bar opens: a plain window at the point, which posts a chosen command to
// its target and then sends it the chosen notice, as the console's menu does.
class StandInPopup : public skin::bars::DSMenuBarPopup {
public:
    static std::vector<std::string>& Log();
    static StandInPopup* last;
    ~StandInPopup() override;
    BOOL Create() override;
    void SetMenuItem(DSMenuItem* item) override { m_item = item; }
    void SetMenuBarMode(bool on) override { m_barMode = on; }
    BOOL TrackPopupMenu(UINT flags, int x, int y, CWnd* target) override;
    void DestroyMenuWindow() override;
    HWND GetPopupWindow() const override { return m_wnd.m_hWnd; }
    bool HasMenuWindow() const override { return false; }
    // The user picks a command.
    void Choose(UINT command);

    DSMenuItem* m_item = nullptr;
    bool m_barMode = false;
    UINT m_flags = 0;
    POINT m_at{0, 0};
    CWnd* m_target = nullptr;
    CWnd m_wnd;
};

class TestHost : public skin::SkinHost {
public:
    std::string LoadText(unsigned id) override;
    skin::bars::DSMenuBarPopup* CreateMenuBarPopup() override { return new StandInPopup; }
};

// What the frame heard.
struct FrameLog {
    std::vector<UINT> commands;
    std::vector<std::string> labelTexts;
    int pressNotices = 0;
    std::vector<int> closedTabs;
};

class TestFrame : public CMDIFrameWnd {
public:
    explicit TestFrame(bool buildAll) : m_buildAll(buildAll) {}
    ~TestFrame() override;

    CDSStatusBar m_status;
    CDSMenuBar m_menu;
    DSMenuItem* m_root = nullptr;
    std::vector<std::unique_ptr<CDSDockBar>> m_docks;
    std::vector<std::unique_ptr<TestView>> m_views;
    std::vector<std::unique_ptr<CDSContainerWnd>> m_containers;
    FrameLog log;

    // A view in a new container docked at `dockId` (0: none), as the container manager does.
    // The view's width and height ranges are set first, as the console's factory does (-1:
    // left as they start).
    CDSContainerWnd* AddContainer(int code, const char* text, COLORREF colour, DWORD sizing,
                                  UINT dockId, int wMin = -1, int wMax = -1, int hMin = -1,
                                  int hMax = -1);
    TestView* View(int code) const;
    CDSContainerWnd* ContainerOf(int code) const;

protected:
    int OnCreate(LPCREATESTRUCT lpcs);
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    LRESULT OnLabel(WPARAM wParam, LPARAM lParam);
    LRESULT OnPressNotice(WPARAM wParam, LPARAM lParam);
    LRESULT OnTabClosed(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

    bool m_buildAll;
    std::vector<int> m_codes;
};

class BarsTest : public SkinWindowTest {
protected:
    void SetUp() override;
    void TearDown() override;
    // The main frame over the whole desktop (no caption), built fully or with its bars only.
    TestFrame* MakeFrame(bool buildAll = true);
    // Ends the frame before the test does (a test trying several arrangements makes a new one):
    // it stops being the main window first, so that its end posts no quit request.
    void CloseFrame();
    // Docks `bar` at the right side below the last bar of `column` (the first one alone at the
    // side), so that they share one dock row, lays the frame out and adds `bar` to `column`.
    void DockInRightColumn(std::vector<CDSContainerWnd*>& column, CDSContainerWnd* bar);
    // The rectangle of a window in the frame's client coordinates.
    CRect Placed(const CWnd& wnd) const;
    // Keeps a capture of the desktop under <build>/artefacts/skin/ and fails when the frame's
    // part of it is blank.
    void Screenshot(const std::string& name);
    // Every pixel of the desktop, top row first.
    std::vector<COLORREF> Pixels() const;

    TestHost host;
    TestFrame* frame = nullptr;
};

}  // namespace bars_test
