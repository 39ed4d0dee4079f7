// update: the client updater. The console starts it from its program folder with the console's
// file name, the new version, the download URL, the package size and "Force"; it runs one
// dialog on the display of the environment and, after Finish, starts the console again.
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "platform/controls.h"
#include "platform/display.h"
#include "platform/message_box.h"
#include "platform/paths.h"
#include "platform/win_app.h"
#include "update/console_start.h"
#include "update/update_ids.h"
#include "update_dlg.h"

namespace {

std::vector<std::string> g_words;

class CUpdateApp : public CWinApp {
public:
    CUpdateApp() : CWinApp("update") {}

    BOOL InitInstance() override {
        UpdateArguments arguments;
        switch (ReadUpdateArguments(g_words, arguments)) {
            case ArgumentCheck::kEnd:
                return FALSE;
            case ArgumentCheck::kNotHttp:
                OpenScreen();
                ::MessageBox(nullptr, LoadUpdateText(IDS_UPDATE_URL).c_str(),
                             LoadUpdateText(IDS_UPDATE_CAPTION).c_str(), MB_OK | MB_ICONERROR);
                return FALSE;
            case ArgumentCheck::kAccepted:
                break;
        }
        if (!OpenScreen()) return FALSE;
        const std::string folder = tarvex::program_folder();
        CUpdateDlg dialog(arguments, folder, ReadUpdateLimits(folder + "/config.ini"));
        dialog.DoModal();
        dialog.JoinWorker();
        if (dialog.m_bRestartConsole) StartConsole(folder + "/" + arguments.programName);
        return FALSE;  // no message loop: the program ends with the dialog
    }

    int ExitInstance() override {
        m_display.reset();
        return 0;
    }

private:
    bool OpenScreen() {
        if (m_display) return true;
        tarvex::controls::EnsureControlsRegistered();
        m_display = tarvex::display::OpenDisplay();
        if (!m_display) std::fprintf(stderr, "update: no display could be opened\n");
        return m_display != nullptr;
    }

    std::unique_ptr<tarvex::display::Display> m_display;
};

CUpdateApp theApp;

}  // namespace

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) g_words.emplace_back(argv[i]);
    return AfxWinMain(argc, argv);
}
