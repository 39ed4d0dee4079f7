// Writes arbitrary bytes as the HKEY_CURRENT_USER hive of a registry folder of its own and loads
// the docking layout "Bars" of the application from it, as a program does at start-up. Whatever
// the profile says, the loaded state stays inside its bounds (entries, ids per dock bar,
// coordinates, widths), and putting it on a frame with bars docks, floats and shows only the
// frame's own bars, after which the bars can be docked back.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/control_bar.h"
#include "platform/dock_bar.h"
#include "platform/dock_state.h"
#include "platform/frame_wnd.h"
#include "platform/registry.h"
#include "platform/win_app.h"
#include "testing/temp_folder.h"

namespace {

constexpr size_t kMaxInput = 64 * 1024;

[[noreturn]] void fail(const char* what) {
    std::fprintf(stderr, "dock_state_load: %s\n", what);
    std::abort();
}

// One registry folder per process, removed when the process ends; in memory when /dev/shm is
// there, as every change syncs the hive to disk.
const std::filesystem::path& folder() {
    static tarvex_test::TempFolder f("pfuzz-dockstate", tarvex_test::TempPlace::kPreferMemory);
    static const std::filesystem::path root = f.Path();
    if (root.empty()) fail("no temporary folder");
    return root;
}

class FuzzApp : public CWinApp {
public:
    FuzzApp() : CWinApp("Docker") { SetRegistryKey("Fuzz"); }
};

class Bar : public CControlBar {
public:
    BOOL Make(CWnd* parent, UINT id) {
        m_bAutoDelete = TRUE;
        m_dwStyle = CBRS_TOP;
        return CWnd::CreateEx(0, AfxDefaultWndClass(), "bar", WS_CHILD | WS_VISIBLE, 0, 0, 0, 0,
                              parent->GetSafeHwnd(),
                              reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)), nullptr);
    }
    CSize CalcFixedLayout(BOOL, BOOL bHorz) override {
        return bHorz ? CSize(80, 20) : CSize(20, 80);
    }
};

// The frame the states are put on: two docking bars, ids 101 and 102.
CFrameWnd* frame() {
    static CFrameWnd* f = [] {
        auto* made = new CFrameWnd;
        if (!made->Create(nullptr, "Frame", WS_POPUP | WS_VISIBLE, CRect(0, 0, 640, 480)))
            fail("no frame");
        made->EnableDocking(CBRS_ALIGN_ANY);
        for (UINT id : {101u, 102u}) {
            auto* bar = new Bar;
            if (!bar->Make(made, id)) fail("no bar");
            bar->EnableDocking(CBRS_ALIGN_ANY);
            made->DockControlBar(bar, AFX_IDW_DOCKBAR_TOP);
        }
        made->RecalcLayout();
        return made;
    }();
    return f;
}

void check(const CDockState& state) {
    if (state.m_arrBarInfo.GetSize() > CDockState::kMaxBars) fail("too many entries");
    for (int i = 0; i < state.m_arrBarInfo.GetSize(); ++i) {
        auto* info = static_cast<const CControlBarInfo*>(state.m_arrBarInfo[i]);
        if (info->m_nBarID == 0 || info->m_nBarID >= 0x10000) fail("bar id out of range");
        if (info->m_arrBarID.GetSize() > CControlBarInfo::kMaxBarIds) fail("too many ids");
        for (int j = 0; j < info->m_arrBarID.GetSize(); ++j)
            if (reinterpret_cast<UINT_PTR>(info->m_arrBarID[j]) >= 0x10000) fail("id as address");
        if (info->m_nMRUWidth > 32767) fail("width out of range");
        for (LONG v :
             {info->m_pointPos.x, info->m_pointPos.y, info->m_ptMRUFloatPos.x,
              info->m_ptMRUFloatPos.y, info->m_rectMRUDockPos.left, info->m_rectMRUDockPos.top,
              info->m_rectMRUDockPos.right, info->m_rectMRUDockPos.bottom})
            if (v < -32767 || v > 32767) fail("coordinate out of range");
    }
}

}  // namespace

// Fontconfig keeps a few blocks of its process-wide state once fonts were matched (the frame's
// bars measure text); they are not ours to free.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > kMaxInput) return 0;
    static FuzzApp app;
    {
        std::ofstream out(folder() / "HKEY_CURRENT_USER.reg", std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    tarvex::set_registry_folder(folder().string());

    CDockState state;
    state.LoadState("Bars");
    check(state);

    CFrameWnd* f = frame();
    f->SetDockState(state);
    // Only the frame's own bars may have moved; dock them back for the next input.
    for (UINT id : {101u, 102u}) {
        CControlBar* bar = f->GetControlBar(id);
        if (bar == nullptr) fail("a bar was lost");
        f->ShowControlBar(bar, TRUE, FALSE);
        f->DockControlBar(bar, AFX_IDW_DOCKBAR_TOP);
    }
    f->RecalcLayout();
    tarvex::mfc::idle_update_frames();
    MSG msg;
    while (::PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) ::DispatchMessage(&msg);
    return 0;
}
