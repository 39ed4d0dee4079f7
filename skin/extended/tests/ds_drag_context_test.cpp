// The drag context on the headless desktop: the notifications and results of a drop, a cancel by
// Escape or the right button and a lost capture; the cursor made once per reply; the cursor from
// before the drag back on the screen at the end; no cursor from an empty picture.
#include "skin/extended/ds_drag_context.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "extended_fixture.h"
#include "platform/gdi_surface.h"
#include "platform/icons.h"

namespace {

constexpr int kControlId = 77;

// A scripted step run inside the drag loop. A step that moves the mouse hands on to the next
// when the move has been notified; the others at once (their input keeps its order).
struct Step {
    bool move;
    std::function<void()> run;
};

// The control's parent: records the notifications and answers the moves by where the mouse is
// (left of x 300 accepts). Its private message runs the next scripted step inside the drag loop.
class DragParent : public CWnd {
public:
    std::vector<std::string> log;
    std::vector<Step> steps;
    size_t next = 0;
    bool waitingForMove = false;
    HWND control = nullptr;
    std::vector<HCURSOR> cursors;  // the cursor after each move
    std::vector<std::string> controlMessages;

    BOOL Make() {
        return CreateEx(0, nullptr, "drag parent", WS_POPUP | WS_VISIBLE, 0, 0, 600, 400, nullptr,
                        nullptr);
    }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == WM_NOTIFY) {
            const auto* n = reinterpret_cast<const NMDSDRAG*>(lParam);
            log.push_back(std::to_string(n->hdr.code) + ":" + std::to_string(n->nValue1) + "," +
                          std::to_string(n->nValue2) + "," + std::to_string(n->nValue3));
            EXPECT_EQ(n->hdr.hwndFrom, control);
            EXPECT_EQ(n->hdr.idFrom, static_cast<UINT_PTR>(kControlId));
            EXPECT_EQ(wParam, static_cast<WPARAM>(kControlId));
            if (n->hdr.code == DSDRAG_MOVE) {
                if (waitingForMove) {
                    waitingForMove = false;
                    PostMessage(WM_APP);
                }
                POINT p;
                GetCursorPos(&p);
                return p.x < 300 ? 1 : 0;
            }
            return n->hdr.code == DSDRAG_END ? 55 : 0;
        }
        if (message == WM_APP) {
            if (next < steps.size()) {
                Step& step = steps[next++];
                step.run();
                if (step.move)
                    waitingForMove = true;
                else
                    PostMessage(WM_APP);
            }
            return 0;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

LRESULT ControlProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_RBUTTONUP || msg == WM_MBUTTONDOWN) {
        auto* parent = reinterpret_cast<DragParent*>(GetWindowLongPtr(hwnd, GWLP_USERDATA));
        if (parent) parent->controlMessages.push_back(msg == WM_RBUTTONUP ? "rup" : "mdown");
    }
    return DefWindowProc(hwnd, msg, wp, lp);
}

class DragContextTest : public SkinWindowTest {
protected:
    void SetUp() override {
        SkinWindowTest::SetUp();
        ASSERT_TRUE(parent.Make());
        WNDCLASS wc{};
        wc.lpfnWndProc = ControlProc;
        wc.hInstance = AfxGetInstanceHandle();
        wc.lpszClassName = "DragControl";
        RegisterClass(&wc);
        control = CreateWindowEx(0, "DragControl", "", WS_CHILD | WS_VISIBLE, 10, 10, 200, 150,
                                 parent.m_hWnd, reinterpret_cast<HMENU>(kControlId),
                                 AfxGetInstanceHandle(), nullptr);
        ASSERT_NE(control, nullptr);
        SetWindowLongPtr(control, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&parent));
        parent.control = control;
        for (int i = 0; i < 24 * 20; ++i) picture[i] = 0xFF2050A0 + static_cast<unsigned>(i % 24);
        before = LoadCursor(nullptr, IDC_IBEAM);
        SetCursor(before);
    }
    void TearDown() override {
        DestroyWindow(control);
        parent.DestroyWindow();
        UnregisterClass("DragControl", AfxGetInstanceHandle());
        SkinWindowTest::TearDown();
    }
    Step MoveTo(int x, int y) {
        return {true, [this, x, y] { display->MoveMouse(x, y); }};
    }
    static Step Do(std::function<void()> f) { return {false, std::move(f)}; }
    int Run(std::vector<Step> steps, const DSDragInfo& info) {
        parent.steps = std::move(steps);
        parent.next = 0;
        parent.waitingForMove = false;
        display->MoveMouse(50, 50);
        display->PumpUntilIdle();  // only the script's input reaches the loop
        SetCursor(before);         // the moves above showed the class cursor
        parent.log.clear();
        parent.PostMessage(WM_APP);
        CDSDragContext drag(control);
        int result = drag.StartDrag(50, 50, info);
        afterDrag = GetCursor();
        EXPECT_FALSE(drag.IsDragging());
        EXPECT_EQ(drag.GetCursorState(), -1);
        display->PumpUntilIdle();
        return result;
    }
    DSDragInfo Info() {
        DSDragInfo info;
        info.pPixels = picture;
        info.nWidth = 24;
        info.nHeight = 20;
        info.nValue1 = 4;
        info.nValue2 = 5;
        info.nValue3 = 6;
        return info;
    }

    DragParent parent;
    HWND control = nullptr;
    std::uint32_t picture[24 * 20];
    HCURSOR before = nullptr;
    HCURSOR afterDrag = nullptr;
};

TEST_F(DragContextTest, EndingsSendTheirCodesAndResults) {
    HWND other = CreateWindowEx(0, "DragControl", "", WS_POPUP | WS_VISIBLE, 400, 300, 50, 50,
                                nullptr, nullptr, AfxGetInstanceHandle(), nullptr);
    struct Case {
        const char* name;
        std::function<void()> ending;
        int result;
        std::vector<std::string> log;
    } cases[] = {
        {"drop",
         [&] { display->Release(0); },
         1,
         {"1:4,5,6", "2:4,5,6", "2:4,5,6", "3:4,5,6", "4:4,5,6"}},
        {"escape", [&] { display->PressKey(27); }, 0, {"1:4,5,6", "2:4,5,6", "2:4,5,6", "4:4,5,6"}},
        {"right button",
         [&] { display->Press(1); },
         0,
         {"1:4,5,6", "2:4,5,6", "2:4,5,6", "4:4,5,6"}},
        {"capture lost",
         [&] { SetCapture(other); },
         0,
         {"1:4,5,6", "2:4,5,6", "2:4,5,6", "4:4,5,6"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        parent.log.clear();
        display->MoveMouse(50, 50);
        display->Press(0);
        int result = Run({MoveTo(120, 80), Do(c.ending)}, Info());
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(parent.log, c.log);
        ReleaseCapture();
        display->Release(0);
        display->PumpUntilIdle();
    }
    DestroyWindow(other);
}

TEST_F(DragContextTest, RightButtonUpAndOtherMouseMessagesReachTheirWindows) {
    int result = Run({Do([&] { display->Release(1); }), Do([&] { display->Press(2); }),
                      Do([&] { display->Release(2); }), Do([&] { display->PressKey(27); })},
                     Info());
    EXPECT_EQ(result, 0);
    EXPECT_EQ(parent.controlMessages, (std::vector<std::string>{"rup", "mdown"}));
}

TEST_F(DragContextTest, CursorIsMadeOncePerReplyAndTheOldOneComesBack) {
    std::vector<HCURSOR> seen;
    auto note = [&] { seen.push_back(GetCursor()); };
    Run({Do(note), MoveTo(60, 50),   // accept (the start), accept
         Do(note), MoveTo(350, 50),  // refuse
         Do(note), MoveTo(360, 60),  // refuse
         Do(note), MoveTo(70, 50),   // accept again
         Do(note), Do([&] { display->PressKey(27); })},
        Info());
    ASSERT_EQ(seen.size(), 5u);
    EXPECT_EQ(seen[0], seen[1]);  // same reply: the same cursor
    EXPECT_NE(seen[1], seen[2]);  // a new reply: a new cursor
    EXPECT_EQ(seen[2], seen[3]);
    EXPECT_NE(seen[3], seen[4]);
    for (HCURSOR c : seen) EXPECT_NE(c, before);
    // The end put the cursor from before back, then destroyed the drag cursor.
    EXPECT_EQ(afterDrag, before);
    ICONINFO info{};
    EXPECT_FALSE(GetIconInfo(reinterpret_cast<HICON>(seen[4]), &info));
}

// The cursor on the screen during the drag, checked against the picture and the mark.
void ExpectDragCursor(HCURSOR cursor, int state, const std::uint32_t* picture) {
    SCOPED_TRACE(state);
    ICONINFO ii{};
    ASSERT_TRUE(GetIconInfo(reinterpret_cast<HICON>(cursor), &ii));
    std::uint32_t* mark = nullptr;
    skin::DSSkinImage* markInfo = nullptr;
    skin::GetSkinImage(state == 1 ? "DSIMGTREE_ACCEPT" : "DSIMGTREE_REFAUSE", &mark, &markInfo);
    EXPECT_FALSE(ii.fIcon);
    EXPECT_EQ(ii.xHotspot, static_cast<DWORD>(markInfo->width / 2));
    EXPECT_EQ(ii.yHotspot, static_cast<DWORD>(markInfo->height / 4));
    // The cursor's picture is kept beside the screenshots (the desktop shows no cursor).
    const std::string folder = tarvex_test::BuildPath("artefacts/skin");
    std::filesystem::create_directories(folder);
    EXPECT_TRUE(tarvex::gfx::SaveBitmapPng(
        ii.hbmColor, folder + (state == 1 ? "/drag_cursor_accept.png" : "/drag_cursor_refuse.png"),
        true));
    tarvex::gfx::PixelView px = tarvex::gfx::LockBitmapPixels(ii.hbmColor);
    ASSERT_EQ(px.width, 24);
    ASSERT_EQ(px.height, 20);
    // Outside the mark: the picture unchanged. Under an opaque mark pixel: the mark. (The cursor
    // keeps the colours; its mask says what shows.)
    EXPECT_EQ(px.pixels[19 * 24 + 23] & 0xFFFFFFu, picture[19 * 24 + 23] & 0xFFFFFFu);
    const int cx = markInfo->width / 2, cy = markInfo->height / 2;
    EXPECT_EQ(px.pixels[cy * 24 + cx] & 0xFFFFFFu, mark[cy * markInfo->width + cx] & 0xFFFFFFu);
    // Every pixel: the picture with the mark blended over its top-left corner by the mark's own
    // alpha, each channel base + (alpha x (mark - base + [mark > base])) >> 8.
    int partial = 0;
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 24; ++x) {
            std::uint32_t want = picture[y * 24 + x];
            if (x < markInfo->width && y < markInfo->height) {
                const std::uint32_t m = mark[y * markInfo->width + x], a = m >> 24;
                if (a != 0 && a != 255) ++partial;
                std::uint32_t blended = 0;
                for (int shift : {0, 8, 16, 24}) {
                    const int base = static_cast<int>((want >> shift) & 255);
                    const int other = static_cast<int>((m >> shift) & 255);
                    const int c =
                        base +
                        ((static_cast<int>(a) * (other - base + (other > base ? 1 : 0))) >> 8);
                    blended |= static_cast<std::uint32_t>(std::clamp(c, 0, 255)) << shift;
                }
                want = blended;
            }
            ASSERT_EQ(px.pixels[y * 24 + x], want) << x << "," << y;
        }
    EXPECT_GT(partial, 0) << "the mark has no edge pixels to show the blend on";
    DeleteObject(ii.hbmColor);
    DeleteObject(ii.hbmMask);
}

TEST_F(DragContextTest, CursorShowsThePictureUnderTheMarkWithTheHotSpotFromTheMark) {
    Run({Do([&] { ExpectDragCursor(GetCursor(), 1, picture); }), MoveTo(350, 50), Do([&] {
             ExpectDragCursor(GetCursor(), 0, picture);
             display->PressKey(27);
         })},
        Info());
}

TEST_F(DragContextTest, EmptyPictureMakesNoCursor) {
    DSDragInfo info = Info();
    info.pPixels = nullptr;
    std::vector<HCURSOR> seen;
    display->Press(0);
    int result = Run({MoveTo(350, 60), Do([&] {
                          seen.push_back(GetCursor());
                          display->Release(0);
                      })},
                     info);
    EXPECT_EQ(result, 1);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0], before);
    CDSDragContext drag(control);
    info.pPixels = picture;
    info.nWidth = 0;
    EXPECT_EQ(drag.GetCursorForState(1), nullptr);
}

}  // namespace
