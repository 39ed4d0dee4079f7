// The connection settings sample on a real X server: the dialog shown through the X11 display on
// an Xvfb started for the test, driven with XTest key and button events, and captured with
// XGetImage.
#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/controls.h"
#include "platform/display.h"
#include "platform/gdi_surface.h"
#include "platform/threads.h"
#include "platform/win_app.h"
#include "sample_dialog.h"
#include "testing/test_paths.h"
#include "xvfb.h"

namespace {

// A key pressed and released on the X server, as a keyboard would.
void x_key(::Display* x, KeySym sym) {
    KeyCode code = XKeysymToKeycode(x, sym);
    XTestFakeKeyEvent(x, code, True, CurrentTime);
    XTestFakeKeyEvent(x, code, False, CurrentTime);
}

void x_type(::Display* x, const std::string& text) {
    for (char c : text)
        x_key(x, static_cast<KeySym>(static_cast<unsigned char>(c)));  // Latin-1 keysyms
}

void x_click(::Display* x, int sx, int sy) {
    XTestFakeMotionEvent(x, 0, sx, sy, CurrentTime);
    XTestFakeButtonEvent(x, 1, True, CurrentTime);
    XTestFakeButtonEvent(x, 1, False, CurrentTime);
}

// The dialog's hidden owner: at the first idle of the modal loop the dialog has painted; it
// waits until the X window shows, captures the screen through the X server, and sends the
// whole input sequence through XTest. The X input then arrives on its own and ends the dialog.
// A thread timer ends a dialog that hears nothing (IDABORT), so the test cannot hang.
class XScriptOwner : public CWnd {
public:
    tarvex::display::X11Display* m_pDisplay = nullptr;
    ::Display* m_x = nullptr;
    bool m_bStarted = false;
    bool m_bShown = false;
    std::vector<std::string> m_problems;
    // From the capture: the colours at the caption bar and at the dialog face.
    unsigned long m_caption = 0, m_face = 0;
    COLORREF m_expectedCaption = 0, m_expectedFace = 0;

protected:
    LRESULT OnEnterIdle(WPARAM reason, LPARAM lp) {
        HWND dialog = reinterpret_cast<HWND>(lp);
        if (reason != MSGF_DIALOGBOX || m_bStarted) return 0;
        m_bStarted = true;
        m_bShown = m_pDisplay->WaitShown(dialog, 10000);
        if (!m_bShown) {
            ::EndDialog(dialog, IDABORT);
            return 0;
        }
        RECT w, c;
        ::GetWindowRect(dialog, &w);
        ::GetClientRect(dialog, &c);
        POINT origin{0, 0};
        ::ClientToScreen(dialog, &origin);
        int captionY = (w.top + origin.y) / 2;
        XImage* shot = XGetImage(m_x, DefaultRootWindow(m_x), w.left, w.top,
                                 static_cast<unsigned>(w.right - w.left),
                                 static_cast<unsigned>(w.bottom - w.top), AllPlanes, ZPixmap);
        if (shot == nullptr) {
            m_problems.push_back("XGetImage gave nothing");
        } else {
            m_caption = XGetPixel(shot, (w.right - w.left) - 60, captionY - w.top);
            m_face = XGetPixel(shot, origin.x - w.left + 2, origin.y - w.top + c.bottom - 2);
            XDestroyImage(shot);
        }
        m_expectedCaption = GetSysColor(COLOR_ACTIVECAPTION);
        m_expectedFace = GetSysColor(COLOR_BTNFACE);

        // Click into the user field, type there, then go back to the first field with the keyboard.
        RECT user;
        ::GetWindowRect(::GetDlgItem(dialog, IDC_SAMPLE_USER), &user);
        x_click(m_x, (user.left + user.right) / 2, (user.top + user.bottom) / 2);
        x_type(m_x, "xuser");
        XTestFakeKeyEvent(m_x, XKeysymToKeycode(m_x, XK_Shift_L), True, CurrentTime);
        x_key(m_x, XK_Tab);  // user -> protocol
        x_key(m_x, XK_Tab);  // protocol -> port
        x_key(m_x, XK_Tab);  // port -> server
        XTestFakeKeyEvent(m_x, XKeysymToKeycode(m_x, XK_Shift_L), False, CurrentTime);
        x_type(m_x, "xhost");
        x_key(m_x, XK_Tab);
        x_type(m_x, "4321");  // replaces the selected port
        x_key(m_x, XK_Return);
        XFlush(m_x);
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(XScriptOwner, CWnd)
ON_MESSAGE(WM_ENTERIDLE, OnEnterIdle)
END_MESSAGE_MAP()

HWND g_dialog = nullptr;
void give_up(HWND, UINT, UINT_PTR, DWORD) {
    if (g_dialog != nullptr) ::EndDialog(g_dialog, IDABORT);
}

class SeenDialog : public CSampleDialog {
public:
    using CSampleDialog::CSampleDialog;

protected:
    BOOL OnInitDialog() override {
        g_dialog = m_hWnd;
        return CSampleDialog::OnInitDialog();
    }
};

COLORREF from_x(unsigned long pixel) {
    return RGB((pixel >> 16) & 0xFF, (pixel >> 8) & 0xFF, pixel & 0xFF);
}

TEST(SampleX11Test, TypedValuesComeBackThroughARealXServer) {
    if (!std::filesystem::exists(kXvfb)) GTEST_SKIP() << "Xvfb is not installed";
    tarvex::gfx::UseFontConfigFile(tarvex_test::SourcePath("platform/gfx/tests/fonts.conf"));
    ASSERT_TRUE(tarvex::controls::EnsureControlsRegistered());
    SetThreadLocale(1033);
    Xvfb server;
    ASSERT_TRUE(server.Start());
    auto display = tarvex::display::X11Display::Open(server.name().c_str());
    ASSERT_NE(display, nullptr);
    ::Display* x = XOpenDisplay(server.name().c_str());
    ASSERT_NE(x, nullptr);
    int ev, err, major, minor;
    ASSERT_TRUE(XTestQueryExtension(x, &ev, &err, &major, &minor));

    INT_PTR result = 0;
    SeenDialog dlg;
    {
        XScriptOwner owner;
        owner.m_pDisplay = display.get();
        owner.m_x = x;
        ASSERT_TRUE(owner.CreateEx(0, nullptr, "owner", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr));
        dlg.m_pParentWnd = &owner;
        UINT_PTR timer = SetTimer(nullptr, 0, 30000, &give_up);
        result = dlg.DoModal();
        KillTimer(nullptr, timer);
        g_dialog = nullptr;
        owner.DestroyWindow();
        EXPECT_TRUE(owner.m_bShown) << "the dialog's X window was never shown";
        EXPECT_TRUE(owner.m_problems.empty()) << owner.m_problems.front();
        EXPECT_EQ(from_x(owner.m_caption), owner.m_expectedCaption)
            << "caption bar in the X capture";
        EXPECT_EQ(from_x(owner.m_face), owner.m_expectedFace) << "dialog face in the X capture";
    }
    XCloseDisplay(x);
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(dlg.m_strServer, "xhost");
    EXPECT_EQ(dlg.m_nPort, 4321);
    EXPECT_EQ(dlg.m_strUser, "xuser");
    EXPECT_EQ(dlg.m_nProtocol, CSampleDialog::kProtocolTcp);
    display.reset();
}

}  // namespace
