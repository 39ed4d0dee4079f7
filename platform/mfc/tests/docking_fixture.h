// The docking tests' fixture: a frame on the headless display with dock bars on every side, and
// bars of fixed sizes to dock in it.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/control_bar.h"
#include "platform/display.h"
#include "platform/dock_bar.h"
#include "platform/dock_context.h"
#include "platform/frame_wnd.h"
#include "platform/mini_dock_frame_wnd.h"

namespace docking_test {

inline std::string str(const RECT& r) {
    return "{" + std::to_string(r.left) + "," + std::to_string(r.top) + "," +
           std::to_string(r.right) + "," + std::to_string(r.bottom) + "}";
}

// The rectangle of a window in its parent's client coordinates (screen for a top-level one).
inline CRect placed(HWND hwnd) {
    CRect r;
    ::GetWindowRect(hwnd, &r);
    if (HWND parent = ::GetParent(hwnd);
        parent != nullptr && (::GetWindowLongPtr(hwnd, GWL_STYLE) & WS_CHILD))
        ::MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&r), 2);
    return r;
}

inline CRect screen_rect(HWND hwnd) {
    CRect r;
    ::GetWindowRect(hwnd, &r);
    return r;
}

// A bar of fixed sizes: `horz` docked at the top or bottom (and floating), `vert` at the sides.
class TestBar : public CControlBar {
public:
    CSize horz{100, 20};
    CSize vert{30, 100};
    std::vector<UINT> commands;  // WM_COMMAND ids that reached the bar's own map

    BOOL Make(CWnd* parent, UINT id, DWORD style = WS_CHILD | WS_VISIBLE | CBRS_TOP) {
        m_bAutoDelete = TRUE;
        m_dwStyle = style & CBRS_ALL;
        return CWnd::CreateEx(0, AfxDefaultWndClass(), "bar", (style & ~CBRS_ALL) | WS_CHILD, 0, 0,
                              0, 0, parent->GetSafeHwnd(),
                              reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)), nullptr);
    }
    CSize CalcFixedLayout(BOOL, BOOL bHorz) override { return bHorz ? horz : vert; }
    CSize CalcDynamicLayout(int, DWORD dwMode) override {
        if ((dwMode & LM_HORZ) || (dwMode & LM_HORZDOCK)) return horz;
        return vert;
    }
};

// The entries of a dock bar's list as numbers: 0 separators, ids (placeholders), and 'bar ids'
// written as 1000 + the bar's control id.
inline std::vector<int> rows(const CDockBar* dock) {
    std::vector<int> out;
    for (int i = 0; i < dock->m_arrBars.GetSize(); ++i) {
        void* entry = dock->m_arrBars[i];
        if (CControlBar* bar = dock->GetDockedControlBar(i)) {
            out.push_back(1000 + bar->GetDlgCtrlID());
        } else {
            out.push_back(static_cast<int>(reinterpret_cast<UINT_PTR>(entry)));
        }
    }
    return out;
}

class DockingFixture : public ::testing::Test {
protected:
    tarvex::display::HeadlessDisplay display_{1024, 768};
    CFrameWnd* frame = nullptr;

    void SetUp() override {
        frame = new CFrameWnd;
        ASSERT_TRUE(frame->Create(nullptr, "Frame", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN,
                                  CRect(0, 0, 800, 600)));
        frame->EnableDocking(CBRS_ALIGN_ANY);
    }
    void TearDown() override {
        if (frame != nullptr && ::IsWindow(frame->m_hWnd)) frame->DestroyWindow();
        MSG m;
        while (::PeekMessage(&m, nullptr, 0, 0, PM_REMOVE)) {
        }
        AfxDeleteTempMap();
    }

    CDockBar* Dock(UINT id) { return static_cast<CDockBar*>(frame->GetControlBar(id)); }

    TestBar* MakeBar(UINT id, DWORD dockStyle = CBRS_ALIGN_ANY) {
        auto* bar = new TestBar;
        EXPECT_TRUE(bar->Make(frame, id));
        bar->EnableDocking(dockStyle);
        return bar;
    }

    // Runs what the program loop's idle time would run.
    void Idle() {
        display_.PumpUntilIdle();
        tarvex::mfc::idle_update_frames();
        display_.PumpUntilIdle();
    }
};

}  // namespace docking_test
