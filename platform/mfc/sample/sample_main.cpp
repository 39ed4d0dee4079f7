// tarvex-sample-dialog: shows the connection settings dialog modally on the display of the
// environment (X11 when $DISPLAY answers, else headless), prints the values on OK.
#include <cstdio>
#include <memory>
#include <string>

#include "platform/controls.h"
#include "platform/display.h"
#include "platform/gdi_surface.h"
#include "platform/message_box.h"
#include "platform/threads.h"
#include "platform/win_app.h"
#include "sample_dialog.h"
#include "sample_options.h"

namespace {

using tarvex::sample::KeyStep;
using tarvex::sample::Options;

Options g_options;

void InjectKey(int vkey, bool down) {
    tarvex::user::InputEvent e;
    e.kind = down ? tarvex::user::InputKind::KeyDown : tarvex::user::InputKind::KeyUp;
    e.vkey = vkey;
    tarvex::user::InjectInput(e);
}

void Press(int vkey, bool shift) {
    if (shift) InjectKey(VK_SHIFT, true);
    InjectKey(vkey, true);
    InjectKey(vkey, false);
    if (shift) InjectKey(VK_SHIFT, false);
}

// The keys go through the window system's input routing, as a person's would.
void TypeKeys(const std::vector<KeyStep>& keys) {
    for (const KeyStep& k : keys) {
        if (k.vkey != 0) {
            Press(k.vkey, k.shift);
            continue;
        }
        SHORT scan = VkKeyScan(k.ch);
        if (scan != -1) Press(scan & 0xFF, (scan & 0x100) != 0);
    }
}

// The window as the screen shows it now, cut out of the composed desktop.
bool CaptureWindow(HWND hwnd, const std::string& path) {
    SIZE screen = tarvex::user::ScreenSize();
    RECT r;
    GetWindowRect(hwnd, &r);
    RECT bounds{0, 0, screen.cx, screen.cy};
    if (!IntersectRect(&r, &r, &bounds)) return false;
    HBITMAP desktop = CreateCompatibleBitmap(nullptr, screen.cx, screen.cy);
    HBITMAP picture = CreateCompatibleBitmap(nullptr, r.right - r.left, r.bottom - r.top);
    bool ok = false;
    if (desktop && picture) {
        tarvex::display::ComposeLayers(desktop, RGB(0, 96, 128));
        HDC from = CreateCompatibleDC(nullptr), to = CreateCompatibleDC(nullptr);
        HGDIOBJ oldFrom = SelectObject(from, desktop), oldTo = SelectObject(to, picture);
        BitBlt(to, 0, 0, r.right - r.left, r.bottom - r.top, from, r.left, r.top, SRCCOPY);
        SelectObject(from, oldFrom);
        SelectObject(to, oldTo);
        DeleteDC(from);
        DeleteDC(to);
        ok = tarvex::gfx::SaveBitmapPng(picture, path);
    }
    if (desktop) DeleteObject(desktop);
    if (picture) DeleteObject(picture);
    return ok;
}

// The dialog's owner: hidden, it hears the modal loop go idle. The first time the dialog has
// painted; that is when the screenshot is taken and the scripted keys are typed. When a script
// has been typed and the dialog is still open once everything has been handled, the script
// did not end it, and nothing else will: the dialog is ended with IDABORT.
class CSampleOwner : public CWnd {
public:
    bool m_bScreenshotFailed = false;
    bool m_bScriptLeftOpen = false;

protected:
    LRESULT OnEnterIdle(WPARAM reason, LPARAM dialog) {
        HWND hwnd = reinterpret_cast<HWND>(dialog);
        if (reason != MSGF_DIALOGBOX || hwnd == nullptr) return 0;
        if (!m_bShown) {
            m_bShown = true;
            if (!g_options.screenshot.empty() && !CaptureWindow(hwnd, g_options.screenshot)) {
                m_bScreenshotFailed = true;
                std::fprintf(stderr, "tarvex-sample-dialog: cannot write %s\n",
                             g_options.screenshot.c_str());
            }
            if (g_options.scripted) {
                TypeKeys(g_options.keys);
                m_bTyped = true;
            }
        } else if (m_bTyped) {
            m_bScriptLeftOpen = true;
            ::EndDialog(hwnd, IDABORT);
        }
        return 0;
    }
    DECLARE_MESSAGE_MAP()

private:
    bool m_bShown = false;
    bool m_bTyped = false;
};

BEGIN_MESSAGE_MAP(CSampleOwner, CWnd)
ON_MESSAGE(WM_ENTERIDLE, OnEnterIdle)
END_MESSAGE_MAP()

void NoticeOnStderr(CWnd*, LPCSTR text) {
    std::fprintf(stderr, "tarvex-sample-dialog: %s\n", text);
}

void NoticeInBox(CWnd* dialog, LPCSTR text) {
    CString caption;
    if (dialog) dialog->GetWindowText(caption);
    MessageBox(dialog ? dialog->m_hWnd : nullptr, text, caption, MB_OK | MB_ICONEXCLAMATION);
}

class CSampleApp : public CWinApp {
public:
    CSampleApp() : CWinApp("tarvex-sample-dialog") {}
    int m_nExitCode = 2;

    BOOL InitInstance() override {
        tarvex::controls::EnsureControlsRegistered();
        m_display = tarvex::display::OpenDisplay();
        if (!m_display) {
            std::fprintf(stderr, "tarvex-sample-dialog: no display could be opened\n");
            return FALSE;
        }
        bool headless = std::string(m_display->name()) == "headless";
        if (headless && !g_options.scripted) {
            std::fprintf(stderr,
                         "tarvex-sample-dialog: on the headless display nobody can type: give the "
                         "keys with --type "
                         "(or run it on X11)\n");
            return FALSE;
        }
        if (g_options.language != 0) SetThreadLocale(g_options.language);
        // Nobody sees a message box on the headless display: the notice goes to stderr.
        tarvex::mfc::set_validation_notice(headless ? &NoticeOnStderr : &NoticeInBox);

        // The owner stays hidden; the dialog (DS_CENTER) centres in the work area.
        CSampleOwner owner;
        if (!owner.CreateEx(0, nullptr, "tarvex-sample-dialog", WS_POPUP, 0, 0, 1, 1, nullptr,
                            nullptr)) {
            std::fprintf(stderr, "tarvex-sample-dialog: cannot create the owner window\n");
            return FALSE;
        }
        m_pMainWnd = &owner;
        CSampleDialog dialog(&owner);
        INT_PTR result = dialog.DoModal();
        m_pMainWnd = nullptr;
        owner.DestroyWindow();
        tarvex::mfc::set_validation_notice(nullptr);

        if (result == IDOK) {
            std::fputs(dialog.Describe().GetString(), stdout);
            m_nExitCode = 0;
        } else if (result == IDCANCEL) {
            std::puts("cancelled");
            m_nExitCode = 1;
        } else if (owner.m_bScriptLeftOpen) {
            std::fprintf(stderr, "tarvex-sample-dialog: the typed keys did not end the dialog\n");
            m_nExitCode = 3;
        } else {
            std::fprintf(stderr, "tarvex-sample-dialog: the dialog could not be shown\n");
            m_nExitCode = 2;
        }
        if (owner.m_bScreenshotFailed) m_nExitCode = 2;
        std::fflush(stdout);
        return FALSE;  // no message loop: the program ends with the dialog
    }

    int ExitInstance() override {
        m_display.reset();
        return m_nExitCode;
    }

private:
    std::unique_ptr<tarvex::display::Display> m_display;
};

CSampleApp theApp;

}  // namespace

int main(int argc, char** argv) {
    std::string error;
    if (!tarvex::sample::ParseOptions(argc, argv, g_options, error)) {
        std::fprintf(stderr, "tarvex-sample-dialog: %s\n%s", error.c_str(),
                     tarvex::sample::Usage());
        return 2;
    }
    if (g_options.help) {
        std::fputs(tarvex::sample::Usage(), stdout);
        return 0;
    }
    return AfxWinMain(argc, argv);
}
