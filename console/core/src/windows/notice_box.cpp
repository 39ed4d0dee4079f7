#include "console/core/notice_box.h"

#include <atomic>
#include <cstdio>
#include <mutex>

#include "console/core/view_event_bus.h"
#include "platform/modules.h"
#include "platform/wnd.h"

namespace {
std::atomic<NoticeBoxMode> g_mode{NoticeBoxMode::kShow};
std::mutex g_moduleLock;
HMODULE g_noticeBox = nullptr;

using ZqMessageBoxFn = int (*)(const char*, const char*, int, CWnd*);

// Loaded on the first box and kept until the main frame's close releases it; a failed load is
// tried again by the next box.
HMODULE NoticeBoxModule() {
    std::lock_guard<std::mutex> guard(g_moduleLock);
    if (g_noticeBox == nullptr) g_noticeBox = LoadLibraryA("NoticeBox.dll");
    return g_noticeBox;
}

CWnd* OwnerWindow() {
    HWND owner = GetViewWindow(kViewCodeMainFrame);
    // Before the main frame (the login dialog, a dialog of the start-up), the box belongs to
    // the window the operator works in: it runs its own modal loop inside that window's, over
    // it and centred on it. Owned by the desktop it never showed there.
    if (owner == nullptr) owner = GetActiveWindow();
    if (owner == nullptr) owner = GetDesktopWindow();
    return owner != nullptr ? CWnd::FromHandle(owner) : nullptr;
}
}  // namespace

void SetNoticeBoxMode(NoticeBoxMode mode) { g_mode.store(mode); }

NoticeBoxMode GetNoticeBoxMode() { return g_mode.load(); }

bool LoadNoticeBox() { return NoticeBoxModule() != nullptr; }

bool IsNoticeBoxLoaded() {
    std::lock_guard<std::mutex> guard(g_moduleLock);
    return g_noticeBox != nullptr;
}

void ReleaseNoticeBox() {
    std::lock_guard<std::mutex> guard(g_moduleLock);
    if (g_noticeBox != nullptr) FreeLibrary(g_noticeBox);
    g_noticeBox = nullptr;
}

unsigned ShowNoticeBox(const std::string& text, const std::string& caption, int type) {
    if (g_mode.load() == NoticeBoxMode::kStandardError) {
        std::fprintf(stderr, "%s%s%s\n", caption.c_str(), caption.empty() ? "" : ": ",
                     text.c_str());
        return 1;
    }
    HMODULE module = NoticeBoxModule();
    if (module == nullptr) return static_cast<unsigned>(-1);
    auto box = reinterpret_cast<ZqMessageBoxFn>(GetProcAddress(module, "ZqMessageBox"));
    if (box == nullptr) return static_cast<unsigned>(-1);
    CWnd* owner = OwnerWindow();
    if (owner == nullptr) return static_cast<unsigned>(-1);
    return static_cast<unsigned>(box(text.c_str(), caption.c_str(), type, owner));
}
