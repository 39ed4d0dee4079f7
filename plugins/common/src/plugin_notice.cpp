#include "plugins/common/plugin_notice.h"

#include "platform/modules.h"
#include "platform/resources.h"
#include "platform/win_app.h"
#include "platform/window.h"
#include "platform/wnd.h"

namespace tarvex::plugins {

namespace {

HMODULE g_noticeBox = nullptr;
PluginNoticeHook g_noticeHook = nullptr;

using ZqMessageBoxFn = int (*)(const char*, const char*, int, CWnd*);

}  // namespace

int ShowPluginNoticeBox(const char* text, const char* caption, int type) {
    if (g_noticeHook) return g_noticeHook(text ? text : "", caption ? caption : "", type);
    // A missing library is looked for again at the next box.
    if (g_noticeBox == nullptr) g_noticeBox = LoadLibraryA("NoticeBox.dll");
    if (g_noticeBox == nullptr) return -1;
    auto box = reinterpret_cast<ZqMessageBoxFn>(GetProcAddress(g_noticeBox, "ZqMessageBox"));
    if (box == nullptr) return -1;
    HWND desktop = ::GetDesktopWindow();
    if (desktop == nullptr) return -1;
    HINSTANCE previous = AfxGetResourceHandle();
    AfxSetResourceHandle(g_noticeBox);
    int result = box(text ? text : "", caption ? caption : "", type, CWnd::FromHandle(desktop));
    AfxSetResourceHandle(previous);
    return result;
}

int ShowPluginNoticeOnce(const char* text, const char* caption, int type) {
    if (g_noticeHook) return g_noticeHook(text ? text : "", caption ? caption : "", type);
    CWnd* owner = AfxGetMainWnd();
    if (owner == nullptr || owner->m_hWnd == nullptr) return -1;
    HMODULE library = LoadLibraryA("NoticeBox.dll");
    if (library == nullptr) return -1;
    int result = -1;
    if (auto box = reinterpret_cast<ZqMessageBoxFn>(GetProcAddress(library, "ZqMessageBox"))) {
        HINSTANCE previous = AfxGetResourceHandle();
        AfxSetResourceHandle(library);
        result = box(text ? text : "", caption ? caption : "", type, owner);
        AfxSetResourceHandle(previous);
    }
    FreeLibrary(library);
    return result;
}

int ShowPluginNotice(const char* text, int type) { return ShowPluginNoticeBox(text, "", type); }

int ShowPluginNoticeText(unsigned id, int type) {
    CString text;
    text.LoadString(id);
    return ShowPluginNotice(text.GetString(), type);
}

void FreePluginNoticeBox() {
    if (g_noticeBox != nullptr) FreeLibrary(g_noticeBox);
    g_noticeBox = nullptr;
}

void SetPluginNoticeHook(PluginNoticeHook hook) { g_noticeHook = hook; }

}  // namespace tarvex::plugins
