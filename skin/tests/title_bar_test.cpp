// The title bar: its parts by window style, hit codes, the shortcut buttons and their tooltip,
// and how a skinned dialog's caption looks in each state.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "platform/dialog.h"
#include "platform/image.h"
#include "platform/tool_tip_ctrl.h"
#include "skin/controls/ds_dialog.h"
#include "skin/controls/ds_title_bar.h"
#include "skin_window_fixture.h"
#include "testing/temp_folder.h"
#include "testing/window_clock.h"

namespace {

// A top-level frame that records the commands and system commands posted to it.
class FrameRecorder : public CWnd {
public:
    std::vector<UINT> commands, sysCommands;
    BOOL Make(int x, int y, int w, int h) {
        return CreateEx(0, nullptr, "frame", WS_POPUP | WS_VISIBLE, x, y, w, h, nullptr, nullptr);
    }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == WM_COMMAND) {
            commands.push_back(LOWORD(wParam));
            return 0;
        }
        if (message == WM_SYSCOMMAND) {
            sysCommands.push_back(static_cast<UINT>(wParam & 0xFFF0));
            return 0;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

std::vector<LONG> Box(const RECT& r) { return {r.left, r.top, r.right, r.bottom}; }

// The margin right of the close button, from the system frame height.
int Margin(bool homePage = false) {
    int frame = 2 * GetSystemMetrics(SM_CYFRAME);
    return homePage ? frame + 1 : frame - frame / 4;
}

constexpr DWORD kSys = CDSTitleBar::kSystemButtons;
constexpr DWORD kMax = CDSTitleBar::kMaximiseBox;
constexpr DWORD kMin = CDSTitleBar::kMinimiseBox;
constexpr DWORD kHelp = CDSTitleBar::kHelpButton;
constexpr DWORD kBorder = CDSTitleBar::kBorder;

using TitleBarTest = SkinWindowTest;

TEST_F(TitleBarTest, ButtonsExistByStyleAndTheHelpButtonSitsLeftOfThem) {
    FrameRecorder frame;
    ASSERT_TRUE(frame.Make(50, 40, 300, 200));
    const int W = 300, m = Margin();
    const std::vector<LONG> none{0, 0, 0, 0};
    auto at = [&](int right) {
        return std::vector<LONG>{W - m - right, 2, W - m - right + 22, 24};
    };
    struct Case {
        const char* name;
        DWORD style;
        std::vector<LONG> close, maximise, minimise, help;
    } cases[] = {
        {"no bits", 0, none, none, none, none},
        {"boxes without system buttons", kMax | kMin, none, none, none, none},
        {"system buttons", kSys, at(22), none, none, none},
        {"maximise box", kSys | kMax, at(22), at(44), none, none},
        {"minimise box alone moves right", kSys | kMin, at(22), none, at(44), none},
        {"both boxes", kSys | kMax | kMin, at(22), at(44), at(66), none},
        {"help beside close", kSys | kHelp, at(22), none, none, at(44)},
        {"help beside maximise", kSys | kMax | kHelp, at(22), at(44), none, at(66)},
        {"help beside minimise", kSys | kMin | kHelp, at(22), none, at(44), at(66)},
        {"help beside all three", kSys | kMax | kMin | kHelp, at(22), at(44), at(66), at(88)},
    };
    for (const Case& c : cases) {
        CDSTitleBar bar;
        ASSERT_EQ(bar.Create(&frame, c.style, 0, 0, W, 27), 1);
        RECT r;
        bar.GetElementRect(&r, CDSTitleBar::kClose);
        EXPECT_EQ(Box(r), c.close) << c.name;
        bar.GetElementRect(&r, CDSTitleBar::kMaximise);
        EXPECT_EQ(Box(r), c.maximise) << c.name;
        bar.GetElementRect(&r, CDSTitleBar::kMinimise);
        EXPECT_EQ(Box(r), c.minimise) << c.name;
        // The help button answers HTHELP over its whole rectangle and nothing outside it.
        if (c.help != none) {
            EXPECT_EQ(bar.NcHitTest(c.help[0], 2), HTHELP) << c.name;
            EXPECT_EQ(bar.NcHitTest(c.help[2] - 1, 23), HTHELP) << c.name;
            EXPECT_NE(bar.NcHitTest(c.help[0] - 1, 12), HTHELP) << c.name;
        } else {
            for (int x = 0; x < W; x += 5) ASSERT_NE(bar.NcHitTest(x, 12), HTHELP) << c.name;
        }
    }
    frame.DestroyWindow();
}

TEST_F(TitleBarTest, BorderPartsAndTheCaptionBandFollowTheBorderStyle) {
    FrameRecorder frame;
    ASSERT_TRUE(frame.Make(50, 40, 300, 200));
    const int W = 300, H = 200;
    std::map<int, std::vector<LONG>> bordered = {
        {CDSTitleBar::kLeftEdge, {0, 3, 3, H - 3}},
        {CDSTitleBar::kRightEdge, {W - 3, 3, W, H - 3}},
        {CDSTitleBar::kTopEdge, {3, 0, W - 3, 3}},
        {CDSTitleBar::kTopLeft, {0, 0, 3, 3}},
        {CDSTitleBar::kTopRight, {W - 3, 0, W, 3}},
        {CDSTitleBar::kBottomEdge, {3, H - 3, W - 3, H}},
        {CDSTitleBar::kBottomLeft, {0, H - 3, 3, H}},
        {CDSTitleBar::kBottomRight, {W - 3, H - 3, W, H}},
        {CDSTitleBar::kCaption, {3, 3, W - 3, 30}},
    };
    for (DWORD style : {kBorder, DWORD{0}}) {
        CDSTitleBar bar;
        bar.Create(&frame, style | kSys, 0, 0, W, 27);
        for (const auto& [element, box] : bordered) {
            RECT r;
            bar.GetElementRect(&r, element);
            std::vector<LONG> expected = box;
            if (style == 0)  // no border parts; the band is the frame's top 27 rows
                expected = element == CDSTitleBar::kCaption ? std::vector<LONG>{0, 0, W, 27}
                                                            : std::vector<LONG>{0, 0, 0, 0};
            EXPECT_EQ(Box(r), expected) << "element " << element << " style " << style;
        }
    }
    // The band's height is the caption rectangle's, set later by the frame as it resizes.
    CDSTitleBar bar;
    bar.Create(&frame, kBorder, 0, 0, W, 27);
    bar.SetCaptionRect(0, -40, W, 0);
    RECT r;
    bar.GetElementRect(&r, CDSTitleBar::kCaption);
    EXPECT_EQ(Box(r), (std::vector<LONG>{3, 3, W - 3, 43}));
    frame.DestroyWindow();
}

TEST_F(TitleBarTest, HitCodesByElementAndStyle) {
    FrameRecorder frame;
    ASSERT_TRUE(frame.Make(50, 40, 300, 200));
    const int W = 300, H = 200, m = Margin();
    struct Case {
        DWORD style;
        int x, y;
        LRESULT code;
    } cases[] = {
        {kSys | kMax | kMin | kBorder, W - m - 11, 12, HTCLOSE},
        {kSys | kMax | kMin | kBorder, W - m - 33, 12, HTMAXBUTTON},
        {kSys | kMax | kMin | kBorder, W - m - 55, 12, HTMINBUTTON},
        {kSys | kMin | kBorder, W - m - 33, 12, HTMINBUTTON},
        {kMax | kMin | kBorder, W - m - 11, 12, HTCAPTION},  // no system buttons: caption
        {kSys | kBorder, 1, 100, HTLEFT},
        {kSys | kBorder, W - 1, 100, HTRIGHT},
        {kSys | kBorder, 100, 1, HTTOP},
        {kSys | kBorder, 1, 1, HTTOPLEFT},
        {kSys | kBorder, W - 1, 1, HTTOPRIGHT},
        {kSys | kBorder, 100, H - 1, HTBOTTOM},
        {kSys | kBorder, 1, H - 1, HTBOTTOMLEFT},
        {kSys | kBorder, W - 1, H - 1, HTBOTTOMRIGHT},
        {kSys | kBorder, 100, 20, HTCAPTION},
        {kSys | kBorder, 100, 100, 0},  // the client area is not the title bar's
        {kSys, 1, 100, 0},              // no border: the edges are nobody's
        {kSys, 1, 1, HTCAPTION},
    };
    for (const Case& c : cases) {
        CDSTitleBar bar;
        bar.Create(&frame, c.style, 0, 0, W, 27);
        EXPECT_EQ(bar.NcHitTest(c.x, c.y), c.code) << c.x << "," << c.y << " style " << c.style;
        EXPECT_EQ(bar.OnNcMessage(WM_NCHITTEST, c.x, c.y), c.code);
    }
    // Disabled, it answers nothing; without a frame -2.
    CDSTitleBar bar;
    bar.Create(&frame, kSys | kBorder, 0, 0, W, 27);
    bar.SetEnabled(0);
    EXPECT_EQ(bar.NcHitTest(100, 20), 0);
    EXPECT_EQ(bar.OnNcLButtonDown(W - m - 11, 12), 0);
    CDSTitleBar frameless;
    EXPECT_EQ(frameless.NcHitTest(100, 20), -2);
    frame.DestroyWindow();
}

// A 40 x 10 picture, its left half opaque red, its right half fully clear.
std::string WriteHalfRedPicture(const tarvex_test::TempFolder& folder) {
    CImage picture;
    EXPECT_TRUE(picture.Create(40, -10, 32, CImage::createAlphaChannel));
    picture.SetHasAlphaChannel(true);
    auto* bits = static_cast<unsigned char*>(picture.GetBits());
    for (int y = 0; y < 10; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(bits + y * picture.GetPitch());
        for (int x = 0; x < 40; ++x) row[x] = x < 20 ? 0xFFFF0000u : 0x00FF0000u;
    }
    std::string path = folder.File("titleback.png");
    EXPECT_EQ(picture.Save(path.c_str()), S_OK);
    return path;
}

TEST_F(TitleBarTest, APictureIsBlendedAtTheBandsCornerByItsOwnAlpha) {
    tarvex_test::TempFolder folder("title-picture");
    FrameRecorder frame;
    ASSERT_TRUE(frame.Make(50, 40, 300, 80));
    display->PumpUntilIdle();
    CDSTitleBar bar;
    bar.Create(&frame, kSys | kBorder, 0, 0, 300, 27);
    // A file that cannot be read changes nothing.
    EXPECT_EQ(bar.LoadImageFile(folder.File("missing.png").c_str()), 0);
    EXPECT_EQ(bar.LoadImageFile(folder.Write("broken.png", "not a picture").c_str()), 0);
    bar.Redraw();
    const COLORREF before = display->ReadPixel(50 + 10, 40 + 5);
    ASSERT_EQ(bar.LoadImageFile(WriteHalfRedPicture(folder).c_str()), 1);
    bar.Redraw();
    // The picture sits 2 pixels up and left of the band's corner (3, 3): from (1, 1).
    const COLORREF red = display->ReadPixel(50 + 10, 40 + 5);
    EXPECT_NE(red, before);
    // Opaque red at a constant 230 of 255 over the caption.
    EXPECT_GE(GetRValue(red), 0xE6);
    EXPECT_LE(GetGValue(red), 0x1A + 2);
    // The clear half leaves the caption as it is beside the picture (same row).
    EXPECT_EQ(display->ReadPixel(50 + 30, 40 + 5), display->ReadPixel(50 + 60, 40 + 5));
    frame.DestroyWindow();
}

// A title bar with three shortcut buttons on a recording frame.
class ShortcutTest : public SkinWindowTest {
protected:
    void SetUp() override {
        SkinWindowTest::SetUp();
        ASSERT_TRUE(frame.Make(50, 40, 400, 200));
        bar.Create(&frame, CDSTitleBar::kShortcuts | kSys | kBorder, 0, 0, 400, 27);
        const int commands[] = {3001, 3002, 3003};
        const char* icons[] = {"CHECKBOX_CHECKED_NOR", "RADIO_CHECKED_NOR",
                               "CHECKBOX_UNCHECKED_NOR"};
        const char* tips[] = {"Refresh", "Find a device", "Alarms"};
        bar.SetShortcuts(3, commands, icons, tips);
    }
    void TearDown() override {
        frame.DestroyWindow();
        SkinWindowTest::TearDown();
    }
    FrameRecorder frame;
    CDSTitleBar bar;
};

TEST_F(ShortcutTest, ShortcutsLieInARowAndAnswerAsObjects) {
    for (int i = 0; i < 3; ++i) {
        RECT r;
        bar.GetElementRect(&r, i);
        EXPECT_EQ(Box(r), (std::vector<LONG>{145 + 23 * i, 1, 168 + 23 * i, 26}));
        EXPECT_EQ(bar.ElementFromPoint(150 + 23 * i, 10), i);
        EXPECT_EQ(bar.NcHitTest(150 + 23 * i, 10), HTOBJECT);
    }
    EXPECT_EQ(bar.ElementFromPoint(145 + 23 * 3 + 2, 10), CDSTitleBar::kCaption);
    // Without the shortcut style they are neither drawn nor hit.
    bar.SetStyle(kSys | kBorder);
    RECT r;
    bar.GetElementRect(&r, 0);
    EXPECT_EQ(Box(r), (std::vector<LONG>{0, 0, 0, 0}));
    EXPECT_EQ(bar.NcHitTest(150, 10), HTCAPTION);
}

TEST_F(ShortcutTest, AClickReleasedOnTheSameShortcutPostsItsCommandOnly) {
    struct Step {
        int downX, upX;
        std::vector<UINT> commands;
    } steps[] = {
        {150, 152, {3001}},  // press and release on the first
        {150 + 46, 150 + 46, {3003}},
        {150, 150 + 23, {}},  // released over another shortcut: nothing
        {150 + 23, 300, {}},  // released on the caption: nothing
    };
    for (const Step& s : steps) {
        frame.commands.clear();
        bar.OnNcMouseMove(s.downX, 10);
        EXPECT_EQ(bar.OnNcLButtonDown(s.downX, 10), HTOBJECT);
        EXPECT_EQ(bar.GetPressedElement(), (s.downX - 145) / 23);
        bar.OnNcMouseMove(s.upX, 10);
        bar.OnNcLButtonUp(s.upX, 10);
        display->PumpUntilIdle();
        EXPECT_EQ(frame.commands, s.commands) << s.downX << " -> " << s.upX;
        EXPECT_EQ(bar.GetPressedElement(), CDSTitleBar::kNone);
    }
    EXPECT_TRUE(frame.sysCommands.empty());
}

TEST_F(ShortcutTest, TheTooltipTextFollowsTheShortcutUnderTheMouseAndIsCutToTheRecord) {
    bar.OnNcMouseMove(150 + 23, 10);
    EXPECT_EQ(bar.GetToolTipText(), "Find a device");
    bar.OnNcMouseMove(300, 10);
    EXPECT_EQ(bar.GetToolTipText(), "");
    bar.OnNcMouseMove(150, 10);
    EXPECT_EQ(bar.GetToolTipText(), "Refresh");
    bar.OnNcMouseLeave();
    EXPECT_EQ(bar.GetToolTipText(), "");
    EXPECT_EQ(bar.GetHoverElement(), CDSTitleBar::kNone);
    // A record keeps at most 127 characters of a tip (and of an icon key).
    const std::string longTip(300, 'x');
    const int command = 1;
    const char* icon = "ICON_MSGBOX_A";
    const char* tip = longTip.c_str();
    bar.SetShortcuts(1, &command, &icon, &tip);
    bar.OnNcMouseMove(150, 10);
    EXPECT_EQ(bar.GetToolTipText(), std::string(127, 'x'));
}

// A skinned dialog with a caption, system buttons of every kind and, when asked, shortcuts.
tarvex::res::DialogTemplate CaptionTemplate(const char* caption, DWORD extraStyle = 0,
                                            DWORD exStyle = 0) {
    tarvex::res::DialogTemplate t;
    t.style = WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | extraStyle;
    t.ex_style = exStyle;
    t.cx = 220;
    t.cy = 90;
    t.caption = caption;
    return t;
}

class TitleBarDialogTest : public SkinWindowTest {
protected:
    void TearDown() override {
        if (dialog && dialog->m_hWnd) dialog->DestroyWindow();
        dialog.reset();
        SkinWindowTest::TearDown();
    }
    void Make(const char* caption, DWORD extraStyle = 0, DWORD exStyle = 0) {
        dialog = std::make_unique<CDSDialog>(4300);
        ASSERT_TRUE(dialog->CreateIndirect(CaptionTemplate(caption, extraStyle, exStyle)));
        dialog->SetWindowPos(nullptr, 40, 40, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
        display->PumpUntilIdle();
        bar = dialog->GetTitleBar();
        ASSERT_NE(bar, nullptr);
    }
    void AddShortcuts(const std::vector<const char*>& tips) {
        const int commands[] = {3001, 3002, 3003};
        const char* icons[] = {"CHECKBOX_CHECKED_NOR", "RADIO_CHECKED_NOR",
                               "CHECKBOX_UNCHECKED_NOR"};
        bar->SetStyle(bar->GetStyle() | CDSTitleBar::kShortcuts);
        bar->SetShortcuts(static_cast<int>(tips.size()), commands, icons, tips.data());
        bar->Redraw();
    }
    // Screen point of a point relative to the dialog's top-left corner.
    POINT At(int x, int y) {
        RECT w;
        dialog->GetWindowRect(&w);
        return POINT{w.left + x, w.top + y};
    }
    void Hover(int x, int y) {
        POINT p = At(x, y);
        display->MoveMouse(p.x, p.y);
        display->PumpUntilIdle();
    }
    COLORREF PixelAt(int x, int y) {
        display->PumpUntilIdle();
        POINT p = At(x, y);
        return display->ReadPixel(p.x, p.y);
    }
    POINT Centre(int element) {
        RECT r;
        bar->GetElementRect(&r, element);
        return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    }
    // Top-left corner of an element's picture, 3 pixels in (the glyph-free margin of the skin's
    // button images): the button's back colour.
    COLORREF BackOf(int element) {
        RECT r;
        bar->GetElementRect(&r, element);
        return PixelAt(r.left + 2, r.top + 2);
    }
    bool TipShown() {
        CToolTipCtrl* tip = bar->GetToolTip();
        return tip != nullptr && tip->m_hWnd != nullptr && tip->IsWindowVisible();
    }
    std::string TipText() {
        CString text;
        bar->GetToolTip()->GetText(text, dialog.get());
        return text.GetString();
    }

    std::unique_ptr<CDSDialog> dialog;
    CDSTitleBar* bar = nullptr;
};

TEST_F(TitleBarDialogTest, ButtonsShowNormalHoverAndPressedLooksAndPostOnlyWhenReleasedOnThem) {
    Make("Device properties", WS_MINIMIZEBOX | WS_MAXIMIZEBOX);
    const COLORREF normal = BackOf(CDSTitleBar::kClose);
    Screenshot("title_bar_normal");
    POINT close = Centre(CDSTitleBar::kClose);
    Hover(close.x, close.y);
    EXPECT_EQ(bar->GetHoverElement(), CDSTitleBar::kClose);
    const COLORREF hover = BackOf(CDSTitleBar::kClose);
    EXPECT_EQ(hover, RGB(0xC8, 0x40, 0x40));  // the close button's hover picture
    EXPECT_EQ(BackOf(CDSTitleBar::kMinimise), normal);
    Screenshot("title_bar_hover_close");
    display->Press();
    display->PumpUntilIdle();
    EXPECT_EQ(BackOf(CDSTitleBar::kClose), RGB(0x90, 0x20, 0x20));  // pressed picture
    Screenshot("title_bar_pressed_close");
    // Released over the minimise box: nothing happens, the dialog stays.
    POINT minimise = Centre(CDSTitleBar::kMinimise);
    Hover(minimise.x, minimise.y);
    display->Release();
    display->PumpUntilIdle();
    EXPECT_TRUE(::IsWindow(dialog->m_hWnd));
    EXPECT_FALSE(dialog->IsIconic());
    // Leaving the non-client area for the client area forgets the hover look.
    CRect client;
    dialog->GetClientRect(&client);
    POINT inside{client.Width() / 2, client.Height() / 2};
    dialog->ClientToScreen(&inside);
    display->MoveMouse(inside.x, inside.y);
    display->PumpUntilIdle();
    EXPECT_EQ(bar->GetHoverElement(), CDSTitleBar::kNone);
    EXPECT_EQ(BackOf(CDSTitleBar::kMinimise), normal);
}

TEST_F(TitleBarDialogTest, TheHelpButtonStaysWhileTheMinimiseBoxIsHighlighted) {
    Make("Help and boxes", WS_MINIMIZEBOX, WS_EX_CONTEXTHELP);
    ASSERT_TRUE(bar->GetStyle() & CDSTitleBar::kHelpButton);
    RECT minimise;
    bar->GetElementRect(&minimise, CDSTitleBar::kMinimise);
    // The help button lies directly left of the minimise box.
    EXPECT_EQ(bar->NcHitTest(minimise.left - 11, 12), HTHELP);
    const COLORREF helpNormal = PixelAt(minimise.left - 20, 4);
    POINT centre = Centre(CDSTitleBar::kMinimise);
    Hover(centre.x, centre.y);
    EXPECT_EQ(bar->GetHoverElement(), CDSTitleBar::kMinimise);
    EXPECT_EQ(PixelAt(minimise.left - 20, 4), helpNormal);
    EXPECT_NE(BackOf(CDSTitleBar::kMinimise), helpNormal);
    // Over the help button its own over picture shows.
    Hover(minimise.left - 11, 12);
    EXPECT_EQ(bar->GetHelpState(), 1);
    EXPECT_EQ(PixelAt(minimise.left - 20, 4), RGB(0x5A, 0x7E, 0xA4));
    Screenshot("title_bar_help_hover");
}

TEST_F(TitleBarDialogTest, MaximisedFramesShowTheRestoreButtonAndADoubleClickRestores) {
    Make("Maximised console", WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_THICKFRAME);
    POINT maximise = Centre(CDSTitleBar::kMaximise);
    Hover(maximise.x, maximise.y);
    display->Press();
    display->Release();
    display->PumpUntilIdle();
    ASSERT_TRUE(dialog->IsZoomed());
    Hover(300, 12);  // off the buttons: the restore button's normal picture shows
    Screenshot("title_bar_maximised");
    RECT window;
    dialog->GetWindowRect(&window);
    EXPECT_LE(window.left, 0);  // the frame's edges lie past the screen
    EXPECT_GE(window.right, 800);
    // A double click on the caption band restores the frame.
    POINT caption = At(300, 12);
    display->Click(caption.x, caption.y);
    display->Click(caption.x, caption.y);
    display->PumpUntilIdle();
    EXPECT_FALSE(dialog->IsZoomed());
    Screenshot("title_bar_restored");
}

TEST_F(TitleBarDialogTest, AnInactiveDialogKeepsItsCaption) {
    Make("Inactive dialog", WS_MINIMIZEBOX);
    const COLORREF active = PixelAt(100, 10);
    CDSDialog other(4301);
    ASSERT_TRUE(other.CreateIndirect(CaptionTemplate("Another dialog")));
    other.SetWindowPos(nullptr, 300, 300, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    ::SetActiveWindow(other.m_hWnd);
    display->PumpUntilIdle();
    ASSERT_NE(::GetActiveWindow(), dialog->m_hWnd);
    EXPECT_EQ(PixelAt(100, 10), active);
    Screenshot("title_bar_inactive");
    other.DestroyWindow();
}

TEST_F(TitleBarDialogTest, RestingOnAShortcutShowsItsTooltipAfterTheDelay) {
    tarvex_test::WindowClock clock;
    Make("Console 控制台", WS_MINIMIZEBOX | WS_MAXIMIZEBOX);
    AddShortcuts({"Refresh the view", "Find a device"});
    ASSERT_NE(bar->GetToolTip(), nullptr);
    const COLORREF plain = PixelAt(186 - 23, 20);
    Hover(150 + 23, 10);
    EXPECT_EQ(bar->GetHoverElement(), 1);
    EXPECT_EQ(PixelAt(186, 20), RGB(0xDC, 0xE8, 0xF4));  // the hover back behind its icon
    EXPECT_EQ(PixelAt(186 - 23, 20), plain);             // none behind the other one
    EXPECT_FALSE(TipShown());                            // not before the delay
    clock.Advance(1000);
    display->PumpUntilIdle();
    ASSERT_TRUE(TipShown());
    EXPECT_EQ(TipText(), "Find a device");
    Screenshot("title_bar_shortcut_tooltip");
    // Another shortcut: the tip goes and comes back with the new text.
    Hover(150, 10);
    EXPECT_FALSE(TipShown());
    clock.Advance(1000);
    display->PumpUntilIdle();
    ASSERT_TRUE(TipShown());
    EXPECT_EQ(TipText(), "Refresh the view");
    // The caption band has no tip; nor has the client area after the mouse left the caption.
    Hover(320, 10);
    clock.Advance(1000);
    display->PumpUntilIdle();
    EXPECT_FALSE(TipShown());
    Hover(150, 10);
    CRect client;
    dialog->GetClientRect(&client);
    POINT inside{20, client.Height() / 2};
    dialog->ClientToScreen(&inside);
    display->MoveMouse(inside.x, inside.y);
    clock.Advance(1000);
    display->PumpUntilIdle();
    EXPECT_FALSE(TipShown());
    // A press on a shortcut hides its tip.
    Hover(150, 10);
    clock.Advance(1000);
    display->PumpUntilIdle();
    ASSERT_TRUE(TipShown());
    display->Press();
    display->PumpUntilIdle();
    EXPECT_FALSE(TipShown());
    display->Release();
    display->PumpUntilIdle();
}

TEST_F(TitleBarDialogTest, ChineseCaptionAndTooltipScreenshot) {
    tarvex_test::WindowClock clock;
    Make("设备属性", WS_MINIMIZEBOX | WS_MAXIMIZEBOX);
    AddShortcuts({"刷新视图", "查找设备", "告警"});
    Hover(150 + 46, 10);
    clock.Advance(1000);
    display->PumpUntilIdle();
    ASSERT_TRUE(TipShown());
    EXPECT_EQ(TipText(), "告警");
    Screenshot("title_bar_shortcut_tooltip_zh");
}

}  // namespace
