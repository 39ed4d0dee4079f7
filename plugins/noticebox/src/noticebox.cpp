// The exports of libNoticeBox.so and its start-up: loading the library brings the skin up (its
// own copy of the toolkit), and the last unload takes everything down again in reverse order, so
// a caller that loads the library for each box leaves nothing behind.
#include <string>

#include "hq_msg_box.h"
#include "platform/message_box.h"
#include "platform/modules.h"
#include "platform/paths.h"
#include "platform/resources.h"
#include "skin/controls/ds_window_classes.h"
#include "skin/engine/alpha_table.h"
#include "skin/image/image_library.h"
#include "skin/resources/app_folders.h"
#include "skin/resources/skin_store.h"
#include "zq_error_dlg.h"

namespace {

HINSTANCE g_module = nullptr;

// What start-up did, so that exit undoes exactly that.
struct Started {
    bool folders = false, alpha = false, codecs = false, caches = false, skinpack = false,
         classes = false;
} g_started;

void StopSkin() {
    if (g_started.classes) skin::UnregisterDSWindowClasses(g_module);
    if (g_started.caches) skin::FreeSkinCaches();
    if (g_started.codecs) skin::UnloadImageCodecs();
    if (g_started.alpha) skin::FreeAlphaTable();
    if (g_started.skinpack) skin::FreeSkinpack();
    if (g_started.folders) skin::FreeAppPathStrings();
    g_started = Started{};
}

bool StartSkin() {
    if (skin::GetAppFolder(skin::kFolderProgram) == nullptr) {
        // The folder of the program that loaded us, not our own.
        skin::RegisterAppFolders(tarvex::program_folder().c_str());
        g_started.folders = true;
    }
    skin::BuildAlphaTable();
    g_started.alpha = true;
    skin::InitImageConstants();
    int codecs = skin::LoadImageCodecs();
    if (codecs != skin::kImageOk && codecs != skin::kImageAlready) return false;
    g_started.codecs = codecs == skin::kImageOk;
    if (!skin::InitSkinCaches()) return false;
    g_started.caches = true;
    g_started.skinpack = true;  // the handle, if any, is freed at exit
    if (!skin::LoadSkinpack()) {
        MessageBox(nullptr,
                   "\xe8\xb5\x84\xe6\xba\x90"
                   "DLL\xe6\x96\x87\xe4\xbb\xb6\xe5\x8a\xa0\xe8\xbd\xbd\xe5\xa4\xb1\xe8\xb4\xa5\xef"
                   "\xbc\x81",
                   "", MB_OK);
        return false;
    }
    std::string res = tarvex::join_path(skin::GetAppFolder(skin::kFolderProgram), "res");
    if (!skin::SetSkinFolder(res.c_str())) return false;
    if (!skin::RegisterDSWindowClasses(g_module)) return false;
    g_started.classes = true;
    return true;
}

BOOL NoticeBoxEntry(HINSTANCE module, DWORD reason, LPVOID) {
    if (reason == DLL_PROCESS_ATTACH) {
        g_module = module;
        if (StartSkin()) return TRUE;
        StopSkin();
        return FALSE;
    }
    StopSkin();
    g_module = nullptr;
    return TRUE;
}

tarvex::ModuleEntryRegistration g_entry(&NoticeBoxEntry, &g_entry);

// The templates are always our own, whatever resource module the caller has set.
class OwnResources {
public:
    OwnResources() : m_previous(AfxGetResourceHandle()) { AfxSetResourceHandle(g_module); }
    ~OwnResources() { AfxSetResourceHandle(m_previous); }

private:
    HINSTANCE m_previous;
};

}  // namespace

extern "C" __attribute__((visibility("default"))) int ZqMessageBox(const char* text,
                                                                   const char* caption, int type,
                                                                   CWnd* owner) {
    try {
        OwnResources resources;
        // A box for the desktop (the plug-ins pass it) is a top-level window of its own: the
        // desktop is no window a dialog can be made for.
        if (owner != nullptr && owner->m_hWnd == ::GetDesktopWindow()) owner = nullptr;
        HqMsgBox box(owner);
        if (text && *text) box.m_pszText = text;
        box.m_nType = type;
        const char* const* texts = HqMsgBox::Texts();
        if (caption && *caption)
            box.m_pszCaption = caption;
        else if (type == 0 || type == 0x40)
            box.m_pszCaption = texts[4];
        else if (type == 1 || type == 4)
            box.m_pszCaption = texts[5];
        box.DoModal();
        return box.m_nResult;
    } catch (...) {
        return -1;
    }
}

extern "C" __attribute__((visibility("default"))) int ZqErrorBox(void) {
    try {
        OwnResources resources;
        CZqErrorDlg dialog;
        INT_PTR result = dialog.DoModal();
        if (result == IDOK) return dialog.m_bSendReport ? 1 : 2;
        return 0;
    } catch (...) {
        return 0;
    }
}
