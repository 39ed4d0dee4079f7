// The main frame's skinned caption on a small test frame that hands its messages to the caption
// first, as the real main frame does: the non-client borders in the normal, maximised and
// full-screen states, the title bar's hit codes and buttons, the press on a maximised caption,
// the size limits, WM_SETTEXT, and the [Window] settings read at creation.
#include "console/frame/hq_main_frame_caption.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/image_codecs.h"
#include "platform/own_caption.h"
#include "platform/paths.h"
#include "platform/window.h"
#include "skin/controls/ds_title_bar.h"
#include "skin_window_fixture.h"
#include "testing/temp_folder.h"

namespace {

// The smallest frame that uses the caption: every message goes to it first.
class CaptionTestFrame : public CFrameWnd {
public:
    CHqMainFrameCaption caption;
    // Counts PostNcDestroy calls, so a test can tell that closing destroyed the window exactly
    // once.
    int destroyed = 0;

    // The text given here is what the WM_SETTEXT test expects to find unchanged. The window is
    // created visible, so activation and painting messages reach the caption from the start.
    BOOL Make(const RECT& rect) {
        return Create(nullptr, "Tarvex", WS_OVERLAPPEDWINDOW | WS_VISIBLE, rect);
    }

protected:
    // The caption reports by its return value whether it took the message, and hands back the
    // answer in result. Only messages it declines go on to CFrameWnd, so nothing is handled twice.
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override {
        LRESULT result = 0;
        if (caption.HandleMessage(*this, msg, wParam, lParam, result)) return result;
        return CFrameWnd::WindowProc(msg, wParam, lParam);
    }
    // The test owns the object.
    void PostNcDestroy() override { ++destroyed; }
};

// RECT has no equality operator and no readable output in gtest, so rectangles are copied into
// this type before they are compared.
struct Box {
    LONG left, top, right, bottom;
    bool operator==(const Box&) const = default;
};
// Lets a failed EXPECT_EQ print the four edges instead of raw bytes. gtest finds it by argument
// lookup, so it has to stay in the same namespace as Box.
std::ostream& operator<<(std::ostream& out, const Box& b) {
    return out << "{" << b.left << ", " << b.top << ", " << b.right << ", " << b.bottom << "}";
}

class HqMainFrameCaptionTest : public SkinWindowTest {
public:  // the steps of a table reach the fixture
    // The desktop is larger than the default 1000 by 700 frame, so a normal window lies wholly
    // inside it and maximising changes its size. The work area is read only after the new display
    // is in place.
    void SetUp() override {
        display = std::make_unique<tarvex::display::HeadlessDisplay>(1280, 800, RGB(0, 96, 128));
        ::SystemParametersInfo(SPI_GETWORKAREA, 0, &work_, 0);
    }
    // The handle is null when a test made no frame or has already closed it. The window goes
    // before the base class's teardown, and the program folder is reset because it is shared by
    // the process and would carry one test's config.ini into the next.
    void TearDown() override {
        if (frame_.m_hWnd) frame_.DestroyWindow();
        tarvex::set_program_folder("");
        SkinWindowTest::TearDown();
    }
    // The default rectangle gives a window of 1000 by 700, the size behind the expected borders.
    // Pumping until idle lets creation's queued messages finish before anything is measured.
    void MakeFrame(const RECT& rect = RECT{100, 80, 1100, 780}) {
        ASSERT_TRUE(frame_.Make(rect));
        display->PumpUntilIdle();
    }
    HWND Hwnd() const { return frame_.m_hWnd; }
    RECT Window() const {
        RECT r{};
        ::GetWindowRect(Hwnd(), &r);
        return r;
    }
    // The client area relative to the window's top-left corner.
    Box ClientInWindow() const {
        // A client rectangle starts at (0, 0), so its right and bottom are the client's width and
        // height. With the window at (100, 80) and the client origin on screen at (101, 110), the
        // box starts at (1, 30); a client 998 wide then ends at 999.
        RECT client{};
        ::GetClientRect(Hwnd(), &client);
        POINT origin{0, 0};
        ::ClientToScreen(Hwnd(), &origin);
        const RECT w = Window();
        return Box{origin.x - w.left, origin.y - w.top, origin.x - w.left + client.right,
                   origin.y - w.top + client.bottom};
    }
    // The screen point of the middle of a title-bar element.
    POINT ElementCentre(int element) const {
        // The element rectangle is relative to the window, not the screen, so the window's corner
        // is added. The window is read on each call, which keeps the point right after a move or a
        // maximise.
        RECT r{};
        frame_.caption.GetTitleBar()->GetElementRect(&r, element);
        const RECT w = Window();
        return POINT{w.left + (r.left + r.right) / 2, w.top + (r.top + r.bottom) / 2};
    }
    // WM_NCHITTEST carries screen coordinates packed into lParam, which is why the helpers above
    // return screen points.
    LRESULT HitTest(POINT screen) {
        return ::SendMessage(Hwnd(), WM_NCHITTEST, 0, MAKELPARAM(screen.x, screen.y));
    }
    // Goes through the display's mouse rather than sent messages, so hit testing, the press and
    // any move loop run as they do for a user.
    void Drag(POINT from, POINT to) {
        display->MoveMouse(from.x, from.y);
        display->Press();
        display->MoveMouse(to.x, to.y);
        display->Release();
        display->PumpUntilIdle();
    }
    // Keeps the desktop under <build>/artefacts/console/frame/.
    void Shot(const std::string& name) {
        // Pending paint messages have to run first, or the picture would show the state before the
        // last change.
        display->PumpUntilIdle();
        const std::string folder = tarvex_test::BuildPath("artefacts/console/frame");
        std::filesystem::create_directories(folder);
        EXPECT_TRUE(display->Capture(folder + "/" + name + ".png"));
    }
    // Has to be called before MakeFrame, since the settings are read at creation. The stream is a
    // temporary, so the file is flushed and closed at the end of that statement, before the folder
    // is announced.
    std::string WriteConfig(const std::string& body) {
        std::ofstream(folder_.Path() + "/config.ini") << body;
        tarvex::set_program_folder(folder_.Path());
        return folder_.Path();
    }

    tarvex_test::TempFolder folder_{"frame-caption"};
    CaptionTestFrame frame_;
    RECT work_{};
};

TEST_F(HqMainFrameCaptionTest, BordersShrinkToOneOneThreeAndAThirtyPixelCaption) {
    MakeFrame();
    // The expected boxes rest on these two metrics. The full-screen case has its client at 4 + 19
    // = 23 from the top, so another metric would fail here first and name the cause.
    ASSERT_EQ(::GetSystemMetrics(SM_CXFRAME), 4);
    ASSERT_EQ(::GetSystemMetrics(SM_CYCAPTION), 19);
    const int width = 1000, height = 700;
    EXPECT_EQ(ClientInWindow(), (Box{1, 30, width - 1, height - 3}));
    ASSERT_NE(frame_.caption.GetTitleBar(), nullptr);
    EXPECT_TRUE(frame_.caption.IsCaptionShown());
    // The display is told the frame draws its own caption.
    EXPECT_TRUE(tarvex::user::DrawsOwnCaption(Hwnd()));
    EXPECT_TRUE(frame_.caption.GetTitleBar()->GetStyle() & CHqMainFrameCaption::kTitleBarStyle);
    // The title bar's own band is 27 pixels high, while the client starts 30 pixels below the
    // window's top.
    const RECT band = frame_.caption.GetTitleBar()->GetCaptionRect();
    EXPECT_EQ((Box{band.left, band.top, band.right, band.bottom}), (Box{0, 0, width, 27}));

    // The steps share one frame and build on each other: "restored" undoes "maximised", and "full
    // screen left" undoes the step before it. Reordering them changes what is tested.
    struct Step {
        const char* name;
        // A plain function pointer, so the lambdas cannot capture anything and get the fixture as
        // an argument.
        void (*change)(HqMainFrameCaptionTest&);
        // Expected client box from the window's size.
        Box (*want)(LONG w, LONG h);
        bool captionShown;
    } steps[] = {
        {"maximised", [](HqMainFrameCaptionTest& t) { ::ShowWindow(t.Hwnd(), SW_MAXIMIZE); },
         [](LONG w, LONG h) {
             return Box{4, 31, w - 4, h - 3};
         },
         true},
        {"restored", [](HqMainFrameCaptionTest& t) { ::ShowWindow(t.Hwnd(), SW_RESTORE); },
         [](LONG w, LONG h) {
             return Box{1, 30, w - 1, h - 3};
         },
         true},
        {"full screen: the system's own borders",
         [](HqMainFrameCaptionTest& t) {
             // The switch alone does not recompute the borders. SetWindowPos with SWP_FRAMECHANGED
             // makes the system ask for the client area again without moving or resizing the
             // window.
             t.frame_.caption.SetFullScreen(true);
             ::SetWindowPos(t.Hwnd(), nullptr, 0, 0, 0, 0,
                            SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_FRAMECHANGED);
         },
         [](LONG w, LONG h) {
             // The system's borders: 4 pixels on the left, right and bottom, and 4 + 19 = 23 at
             // the top for the frame and the system caption.
             return Box{4, 23, w - 4, h - 4};
         },
         false},
        {"full screen left",
         [](HqMainFrameCaptionTest& t) {
             // Leaving needs the same forced recalculation, after which the skinned borders of the
             // first check must be back.
             t.frame_.caption.SetFullScreen(false);
             ::SetWindowPos(t.Hwnd(), nullptr, 0, 0, 0, 0,
                            SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_FRAMECHANGED);
         },
         [](LONG w, LONG h) {
             return Box{1, 30, w - 1, h - 3};
         },
         true},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        s.change(*this);
        display->PumpUntilIdle();
        // Read after the change, because maximising alters the window's size and the expected box
        // is derived from that size.
        const RECT w = Window();
        EXPECT_EQ(ClientInWindow(), s.want(w.right - w.left, w.bottom - w.top));
        EXPECT_EQ(frame_.caption.IsCaptionShown(), s.captionShown);
    }
}

TEST_F(HqMainFrameCaptionTest, SetTextAnswers133AndLeavesTheTextAlone) {
    MakeFrame();
    for (UINT msg : {UINT(WM_SETTEXT), 0xAEu, 0xAFu}) {
        SCOPED_TRACE(msg);
        // Default handling of WM_SETTEXT would answer TRUE, so 133 shows that the caption took the
        // message itself.
        EXPECT_EQ(::SendMessage(Hwnd(), msg, 0, reinterpret_cast<LPARAM>("Other")), 133);
    }
    CString text;
    frame_.GetWindowText(text);
    EXPECT_EQ(std::string(text.GetString()), "Tarvex");
    // Painting messages are answered without the system's drawing.
    EXPECT_EQ(::SendMessage(Hwnd(), WM_NCPAINT, 1, 0), 0);
    // A nonzero answer lets the change of activation go on; zero for a deactivation would tell the
    // system to keep the window active.
    EXPECT_EQ(::SendMessage(Hwnd(), WM_NCACTIVATE, FALSE, 0), 1);
}

TEST_F(HqMainFrameCaptionTest, HitCodesComeFromTheTitleBar) {
    MakeFrame();
    const RECT w = Window();
    // The right and bottom of a window rectangle lie just outside it, so the last pixel that
    // belongs to the window is at right - 1 and bottom - 1.
    struct Case {
        const char* name;
        POINT at;
        LRESULT hit;
    } cases[] = {
        {"close", ElementCentre(CDSTitleBar::kClose), HTCLOSE},
        {"maximise", ElementCentre(CDSTitleBar::kMaximise), HTMAXBUTTON},
        {"minimise", ElementCentre(CDSTitleBar::kMinimise), HTMINBUTTON},
        {"caption band", POINT{w.left + 300, w.top + 12}, HTCAPTION},
        // The 1-pixel border is the system's sizing edge.
        {"left edge", POINT{w.left, w.top + 300}, HTLEFT},
        {"bottom edge", POINT{w.left + 300, w.bottom - 1}, HTBOTTOM},
        {"bottom-right corner", POINT{w.right - 1, w.bottom - 1}, HTBOTTOMRIGHT},
        {"client", POINT{w.left + 300, w.top + 300}, HTCLIENT},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(HitTest(c.at), c.hit);
    }
}

// Pressing one of the title bar's buttons does nothing by itself (codes 8, 9 and 20 get no
// default handling); the button acts when released over it.
TEST_F(HqMainFrameCaptionTest, TitleBarButtonsActOnReleaseAndKeepTheBorderBitInStep) {
    MakeFrame();
    for (int element : {CDSTitleBar::kClose, CDSTitleBar::kMaximise, CDSTitleBar::kMinimise}) {
        const POINT at = ElementCentre(element);
        const LRESULT hit = HitTest(at);
        // Sent straight to the window, so the press does not depend on the mouse position. The
        // system's default handling of a button press would start its own tracking loop; the zero
        // comes back at once instead.
        EXPECT_EQ(::SendMessage(Hwnd(), WM_NCLBUTTONDOWN, hit, MAKELPARAM(at.x, at.y)), 0);
        display->PumpUntilIdle();
        EXPECT_TRUE(::IsWindow(Hwnd()));
        EXPECT_FALSE(::IsZoomed(Hwnd()));
        EXPECT_FALSE(::IsIconic(Hwnd()));
        // Let go elsewhere: nothing happens.
        const RECT w = Window();
        ::SendMessage(Hwnd(), WM_NCLBUTTONUP, HTCAPTION, MAKELPARAM(w.left + 300, w.top + 12));
        display->PumpUntilIdle();
    }
    // Created without the border bit; maximising clears it, restoring sets it.
    EXPECT_FALSE(frame_.caption.GetTitleBar()->GetStyle() & CHqMainFrameCaption::kBorderStyle);

    // Taken after the loop and before the click. The maximise and restore clicks change the
    // window's size or position, so each button's centre is worked out again before it is used.
    const POINT maximise = ElementCentre(CDSTitleBar::kMaximise);
    display->Click(maximise.x, maximise.y);
    display->PumpUntilIdle();
    ASSERT_TRUE(::IsZoomed(Hwnd()));
    EXPECT_FALSE(frame_.caption.GetTitleBar()->GetStyle() & CHqMainFrameCaption::kBorderStyle);
    const RECT maximised = Window();
    // Outside full-screen mode a maximised window has exactly the work area's size and does not
    // hang over the edges by its frame width.
    EXPECT_EQ((Box{maximised.left, maximised.top, maximised.right, maximised.bottom}),
              (Box{0, 0, work_.right - work_.left, work_.bottom - work_.top}));

    const POINT restore = ElementCentre(CDSTitleBar::kMaximise);
    display->Click(restore.x, restore.y);
    display->PumpUntilIdle();
    ASSERT_FALSE(::IsZoomed(Hwnd()));
    EXPECT_TRUE(frame_.caption.GetTitleBar()->GetStyle() & CHqMainFrameCaption::kBorderStyle);
    // The title bar paints the border again: the left edge and the bottom in the skin's frame
    // colour.
    const RECT restored = Window();
    const COLORREF frameColour = RGB(0x20, 0x34, 0x48);
    // The first pixel is in the 1-pixel left border, well below the caption; the second is in the
    // last row of the 3-pixel bottom border.
    EXPECT_EQ(display->ReadPixel(restored.left, restored.top + 200), frameColour);
    EXPECT_EQ(display->ReadPixel(restored.left + 300, restored.bottom - 1), frameColour);
    Shot("caption-restored");

    const POINT close = ElementCentre(CDSTitleBar::kClose);
    display->Click(close.x, close.y);
    display->PumpUntilIdle();
    EXPECT_FALSE(::IsWindow(Hwnd()));
    EXPECT_EQ(frame_.destroyed, 1);
    EXPECT_EQ(frame_.caption.GetTitleBar(), nullptr);
    // The window is gone, so the handle is cleared to keep TearDown from destroying it a second
    // time.
    frame_.m_hWnd = nullptr;
}

TEST_F(HqMainFrameCaptionTest, PressOnAMaximisedCaptionBringsItForwardWithoutMoving) {
    MakeFrame();
    // A second top-level window, needed to take the foreground away from the frame before the
    // press.
    CWnd other;
    ASSERT_TRUE(other.CreateEx(0, "Static", "other", WS_POPUP | WS_VISIBLE, CRect(0, 0, 50, 50),
                               nullptr, 0));
    // An ordinary frame moves with the drag.
    RECT before = Window();
    Drag(POINT{before.left + 300, before.top + 12}, POINT{before.left + 340, before.top + 32});
    RECT after = Window();
    EXPECT_EQ(after.left - before.left, 40);
    EXPECT_EQ(after.top - before.top, 20);

    ::ShowWindow(Hwnd(), SW_MAXIMIZE);
    display->PumpUntilIdle();
    ::SetForegroundWindow(other.m_hWnd);
    // A precondition: if the frame were already in front, the check after the press would prove
    // nothing.
    ASSERT_NE(::GetForegroundWindow(), Hwnd());
    before = Window();
    const POINT at{before.left + 300, before.top + 12};
    ASSERT_EQ(HitTest(at), HTCAPTION);
    EXPECT_EQ(::SendMessage(Hwnd(), WM_NCLBUTTONDOWN, HTCAPTION, MAKELPARAM(at.x, at.y)),
              HTCAPTION);
    EXPECT_EQ(::GetForegroundWindow(), Hwnd());
    MSG posted{};
    EXPECT_TRUE(::PeekMessage(&posted, Hwnd(), WM_NULL, WM_NULL, PM_REMOVE));
    // Dragged with the mouse it stays where it is.
    Drag(at, POINT{at.x + 60, at.y + 90});
    after = Window();
    EXPECT_EQ((Box{after.left, after.top, after.right, after.bottom}),
              (Box{before.left, before.top, before.right, before.bottom}));
    EXPECT_TRUE(::IsZoomed(Hwnd()));
    other.DestroyWindow();
}

TEST_F(HqMainFrameCaptionTest, SizeLimitsFollowTheMode) {
    MakeFrame();
    // Width and height are raised separately: 700 by 650 becomes 840 by 650. The minimum is 840 by
    // 600 normally and 800 by 600 in full-screen mode, and a size above both limits is kept.
    struct Case {
        const char* name;
        bool fullScreen;
        int width, height;  // asked for
        LONG wantWidth, wantHeight;
    } cases[] = {
        {"too narrow and too low", false, 500, 300, 840, 600},
        {"narrow only", false, 700, 650, 840, 650},
        {"large enough", false, 900, 640, 900, 640},
        {"full screen allows less", true, 500, 300, 800, 600},
        {"full screen, large enough", true, 820, 610, 820, 610},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Set before the resize, because the system asks for the limits while SetWindowPos runs.
        frame_.caption.SetFullScreen(c.fullScreen);
        ::SetWindowPos(Hwnd(), nullptr, 10, 10, c.width, c.height, SWP_NOZORDER);
        const RECT w = Window();
        EXPECT_EQ(w.right - w.left, c.wantWidth);
        EXPECT_EQ(w.bottom - w.top, c.wantHeight);
    }
    // The maximised size and position outside full-screen mode: the work area's size at (0, 0).
    frame_.caption.SetFullScreen(false);
    // Filled with values that differ from the expected ones, so the check passes only if the
    // caption overwrites them.
    MINMAXINFO info{};
    info.ptMaxSize = POINT{5000, 5000};
    info.ptMaxPosition = POINT{-4, -4};
    ::SendMessage(Hwnd(), WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
    const LONG workWidth = work_.right - work_.left, workHeight = work_.bottom - work_.top;
    EXPECT_EQ((Box{info.ptMaxPosition.x, info.ptMaxPosition.y, info.ptMaxSize.x, info.ptMaxSize.y}),
              (Box{0, 0, workWidth, workHeight}));
    EXPECT_EQ(info.ptMaxTrackSize.x, workWidth);
    EXPECT_EQ(info.ptMaxTrackSize.y, workHeight);
    // In full-screen mode the system's maximised size is also the largest tracking size.
    frame_.caption.SetFullScreen(true);
    // Cleared so that nothing is left from the first call. 1500 by 900 is larger than the whole
    // desktop, so it cannot be mistaken for the work area's size.
    info = MINMAXINFO{};
    info.ptMaxSize = POINT{1500, 900};
    ::SendMessage(Hwnd(), WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
    EXPECT_EQ(info.ptMaxTrackSize.x, 1500);
    EXPECT_EQ(info.ptMaxTrackSize.y, 900);
}

TEST_F(HqMainFrameCaptionTest, WindowSettingsAreReadAtCreation) {
    // A red picture for the caption's background.
    tarvex::DecodedImage red;
    red.width = 64;
    red.height = 24;
    // One value for each of the 64 by 24 pixels; the count has to match the width and height set
    // above.
    red.pixels.assign(64 * 24, 0xFFFF0000u);
    const std::string picture = folder_.Path() + "/titleback.png";
    ASSERT_EQ(tarvex::SaveImageFile(picture, red), tarvex::ImageError::None);
    const std::string library(300, 'a');
    // The blanks around the path show that the value is trimmed before the file is opened. The
    // about library is read under exactly this key spelling.
    WriteConfig("[Window]\ntitleback=  " + picture + "  \nAbcoutDlg=" + library + "\n");
    MakeFrame();
    // Of the 300 characters 258 are kept, so an overlong path is cut and not rejected.
    EXPECT_EQ(frame_.caption.GetAboutLibraryPath(), library.substr(0, 258));
    // The caption band shows the picture.
    ::RedrawWindow(Hwnd(), nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_UPDATENOW);
    display->PumpUntilIdle();
    const RECT w = Window();
    const COLORREF pixel = display->ReadPixel(w.left + 20, w.top + 10);
    // Limits instead of an exact colour leave room for the way the picture is drawn, yet a band
    // without the red picture would miss them.
    EXPECT_GT(GetRValue(pixel), 180) << std::hex << pixel;
    EXPECT_LT(GetGValue(pixel), 100) << std::hex << pixel;
}

TEST_F(HqMainFrameCaptionTest, WithoutSettingsNothingIsLoaded) {
    // A value of blanks only counts as no picture, and the about library's key is left out
    // altogether.
    WriteConfig("[Window]\ntitleback=   \n");
    MakeFrame();
    EXPECT_EQ(frame_.caption.GetAboutLibraryPath(), "");
    ::RedrawWindow(Hwnd(), nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_UPDATENOW);
    display->PumpUntilIdle();
    const RECT w = Window();
    const COLORREF pixel = display->ReadPixel(w.left + 20, w.top + 10);
    // The red picture of the test above would give a difference near 255, so a small one shows
    // that no such background was drawn.
    EXPECT_LT(GetRValue(pixel) - GetGValue(pixel), 40) << std::hex << pixel;
    Shot("caption");
}

}  // namespace
