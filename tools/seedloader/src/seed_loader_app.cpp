// SeedLoader: run once after installation to give the three sample objects their connection
// data. Its skin comes from the section files of the program's res folder (no Skinpack); the
// data server is the one word of its command line when that is a plain host name or address.
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "platform/controls.h"
#include "platform/display.h"
#include "platform/paths.h"
#include "platform/win_app.h"
#include "seed_loader_dlg.h"
#include "seedloader/config_track_notifier.h"
#include "seedloader/seed_server.h"
#include "skin/controls/ds_window_classes.h"
#include "skin/engine/alpha_table.h"
#include "skin/image/image_library.h"
#include "skin/resources/app_folders.h"
#include "skin/resources/skin_store.h"

namespace {

std::vector<std::string> g_words;

class CSeedLoaderApp : public CWinApp {
public:
    CSeedLoaderApp() : CWinApp("SeedLoader") {}

    BOOL InitInstance() override {
        tarvex::controls::EnsureControlsRegistered();
        CWinApp::InitInstance();
        SetRegistryKey("应用程序向导生成的本地应用程序");
        m_display = tarvex::display::OpenDisplay();
        if (!m_display) {
            std::fprintf(stderr, "SeedLoader: no display could be opened\n");
            return FALSE;
        }
        if (!StartSkin()) return FALSE;  // no skin: the program ends without a word
        CSeedLoaderDlg dialog(SeedServerAddress(g_words));
        m_pMainWnd = &dialog;
        dialog.DoModal();
        m_pMainWnd = nullptr;
        return FALSE;  // no message loop: the program ends with the dialog
    }

    int ExitInstance() override {
        CConfigTrackNotifier::CloseHandles();
        skin::UnregisterDSWindowClasses(AfxGetInstanceHandle());
        skin::FreeSkinCaches();
        skin::UnloadImageCodecs();
        skin::FreeAlphaTable();
        skin::FreeAppPathStrings();
        m_display.reset();
        return 0;
    }

private:
    static bool StartSkin() {
        if (skin::GetAppFolder(skin::kFolderProgram) == nullptr)
            skin::RegisterAppFolders(tarvex::program_folder().c_str());
        skin::BuildAlphaTable();
        skin::InitImageConstants();
        const int codecs = skin::LoadImageCodecs();
        if (codecs != skin::kImageOk && codecs != skin::kImageAlready) return false;
        if (!skin::InitSkinCaches()) return false;
        const std::string res = tarvex::join_path(tarvex::program_folder(), "res");
        if (!skin::SetSkinFolderFromFiles(res.c_str())) return false;
        return skin::RegisterDSWindowClasses(AfxGetInstanceHandle()) != 0;
    }

    std::unique_ptr<tarvex::display::Display> m_display;
};

CSeedLoaderApp theApp;

}  // namespace

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) g_words.emplace_back(argv[i]);
    return AfxWinMain(argc, argv);
}
