// The animated pop-up menu: frames of every list style and of the ring against kept reference
// pictures, the wipe following the real item heights, and the ways the window hides (an item, a
// separator, a click beside the items, another application, a click elsewhere while tracked).
#include "skin/extended/ds_menu_popup_wnd.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>

#include "extended_fixture.h"
#include "platform/image_codecs.h"
#include "skin/controls/ds_pop_up_wnd.h"
#include "skin/extended/ds_menu.h"

namespace {

constexpr int kLeft = 60, kTop = 40;

class PopupMenuTest : public SkinWindowTest {
protected:
    void SetUp() override {
        SkinWindowTest::SetUp();
        ASSERT_TRUE(owner.Make());
        // Open(O) / Save(S) Ctrl+S / --- / Recent > [One, Two] / Exit
        ASSERT_TRUE(menu.CreatePopupMenu());
        HMENU recent = CreatePopupMenu();
        AppendMenu(recent, MF_STRING, 201, "One");
        AppendMenu(recent, MF_STRING, 202, "Two");
        menu.AppendMenu(MF_STRING, 101, "Open(O)");
        menu.AppendMenu(MF_STRING, 102, "Save(S)  Ctrl+S");
        menu.AppendMenu(MF_SEPARATOR);
        menu.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(recent), "Recent");
        menu.AppendMenu(MF_STRING, 103, "Exit");
        ASSERT_EQ(menu.ConvertItems(menu.m_hMenu, FALSE), 1);
        // Two items show pictures; the others their text only.
        DSMenuItemData* open = menu.GetItemRecord(101, FALSE);
        open->strNormalKey = "POPMENU_ITEM_ICON";
        open->strHoverKey = "POPMENU_ITEM_ICON_OVER";
        menu.GetItemRecord(103, FALSE)->strNormalKey = "POPMENU_ITEM_ICON";
    }
    void TearDown() override {
        if (wnd && wnd->m_hWnd) wnd->DestroyWindow();
        wnd.reset();
        skin::extended::SetMenuStyleRandomSource(nullptr);
        owner.DestroyWindow();
        SkinWindowTest::TearDown();
    }
    // A fresh window (the open state belongs to the object).
    void Open(int layout) {
        if (wnd && wnd->m_hWnd) wnd->DestroyWindow();
        wnd = std::make_unique<CDSMenuPopupWnd>();
        RECT r{kLeft, kTop, kLeft + 400, kTop + 400};
        ASSERT_TRUE(wnd->Create(WS_POPUP | WS_CLIPSIBLINGS, r, &owner, 0, layout));
        wnd->SetMenu(&menu);
    }
    // Screen point of a client point of the pop-up.
    POINT At(int x, int y) { return {kLeft + x, kTop + y}; }
    // Client centre of main-list item `i` (items 23 high, the separator 6).
    POINT Item(int i) {
        const int tops[] = {3, 26, 49, 55, 78};
        return {3 + 70, tops[i] + (i == 2 ? 3 : 11)};
    }
    void ClickAt(POINT client) {
        POINT p = At(client.x, client.y);
        display->MoveMouse(p.x, p.y);
        display->PumpUntilIdle();
        display->Click(p.x, p.y);
        display->PumpUntilIdle();
    }

    CommandOwner owner;
    CDSMenu menu;
    std::unique_ptr<CDSMenuPopupWnd> wnd;
};

// Pictures are compared with a little tolerance for glyph rasterising;
// TARVEX_UPDATE_REFERENCES=1 writes the references anew.
void ExpectMatchesReference(const std::vector<std::uint32_t>& pixels, int w, int h,
                            const std::string& name) {
    tarvex::DecodedImage got;
    got.width = w;
    got.height = h;
    got.hasAlpha = true;
    got.pixels = pixels;
    const std::string artefacts = tarvex_test::BuildPath("artefacts/skin/popup");
    std::filesystem::create_directories(artefacts);
    ASSERT_EQ(tarvex::SaveImageFile(artefacts + "/" + name + ".png", got),
              tarvex::ImageError::None);
    const std::string reference =
        tarvex_test::SourcePath("skin/extended/tests/reference/" + name + ".png");
    if (std::getenv("TARVEX_UPDATE_REFERENCES")) {
        std::filesystem::create_directories(std::filesystem::path(reference).parent_path());
        ASSERT_EQ(tarvex::SaveImageFile(reference, got), tarvex::ImageError::None);
    }
    tarvex::DecodedImage want;
    ASSERT_EQ(tarvex::LoadImageFile(reference, &want), tarvex::ImageError::None) << reference;
    ASSERT_EQ(want.width, w);
    ASSERT_EQ(want.height, h);
    int differing = 0;
    for (size_t i = 0; i < pixels.size(); ++i) {
        const std::uint32_t a = pixels[i], b = want.pixels[i];
        int d = 0;
        for (int s : {0, 8, 16, 24})
            d = std::max(
                d, std::abs(static_cast<int>((a >> s) & 0xFF) - static_cast<int>((b >> s) & 0xFF)));
        if (d > 48) ++differing;
    }
    EXPECT_LE(differing, 40) << name << ": pixels differing from the reference";
}

TEST_F(PopupMenuTest, FramesOfEveryStyleMatchTheReferences) {
    struct Case {
        const char* name;
        int layout;
    } cases[] = {{"wipe", 0x11}, {"slide_left", 0x21}, {"slide_right", 0x31},
                 {"drop", 0x41}, {"rise", 0x51},       {"ring", 0x02}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Open(c.layout);
        std::map<int, std::vector<std::uint32_t>> frames;
        int w = 0, h = 0, count = 0;
        wnd->SetFrameObserver([&](int k, int s, const std::uint32_t* px, int fw, int fh) {
            ++count;
            EXPECT_EQ(s, 60);
            w = fw;
            h = fh;
            if (k == 0 || k == 30 || k == 60)
                frames[k].assign(px, px + static_cast<size_t>(fw) * fh);
        });
        ASSERT_TRUE(wnd->PopUp());
        EXPECT_EQ(count, 61);
        ASSERT_EQ(frames.size(), 3u);
        for (auto& [k, px] : frames)
            ExpectMatchesReference(px, w, h,
                                   std::string("popup_") + c.name + "_" + std::to_string(k));
        Screenshot(std::string("popup_") + c.name);
        wnd->SetFrameObserver(nullptr);
        wnd->DestroyWindow();
    }
}

TEST_F(PopupMenuTest, ChineseItemsShowTheirText) {
    menu.GetItemRecord(101, FALSE)->strText = "打开(O)";
    menu.GetItemRecord(102, FALSE)->strText = "保存(S)  Ctrl+S";
    menu.GetItemRecord(103, FALSE)->strText = "退出";
    Open(0x21);
    ASSERT_TRUE(wnd->PopUp());
    Screenshot("popup_chinese");
}

TEST_F(PopupMenuTest, WipeBandsFollowTheRealItemHeights) {
    Open(0x11);
    std::vector<std::uint32_t> frame;
    int w = 0, wanted = 20;
    wnd->SetFrameObserver([&](int k, int, const std::uint32_t* px, int fw, int fh) {
        if (k == wanted) frame.assign(px, px + static_cast<size_t>(fw) * fh), w = fw;
    });
    ASSERT_TRUE(wnd->PopUp());
    ASSERT_FALSE(frame.empty());
    auto alpha = [&](int x, int y) { return frame[static_cast<size_t>(y * w + x)] >> 24; };
    // Step 20 of 60 over 5 items: band i is 100 - 29 i wide. Bands: 26 rows, 23, the separator's
    // 6, 23, and the last 26.
    struct Probe {
        int x, y;
        bool shown;
    } probes[] = {
        {95, 10, true}, {105, 10, false},  // band 0: 100 wide
        {66, 30, true}, {75, 30, false},   // band 1: 71
        {40, 52, true}, {45, 52, false},   // the separator's band: 42
        {10, 60, true}, {30, 60, false},   // band 3 starts on row 55: 13 wide
        {1, 90, false},                    // the last band: nothing yet
    };
    for (const Probe& p : probes) EXPECT_EQ(alpha(p.x, p.y) != 0, p.shown) << p.x << "," << p.y;
    // A one-item list reveals one band of the whole height.
    CDSMenu one;
    one.CreatePopupMenu();
    one.AppendMenu(MF_STRING, 7, "Only");
    one.ConvertItems(one.m_hMenu, FALSE);
    wnd->SetMenu(&one);
    wanted = 1;
    wnd->DrawFrame(1, 60);
    for (int y : {0, 10, 28}) EXPECT_NE(alpha(3, y), 0u) << y;
    EXPECT_EQ(alpha(8, 10), 0u);
}

TEST_F(PopupMenuTest, ClickingAnItemPostsItsIdAndHides) {
    struct Case {
        const char* name;
        int item;
        int command;
    } cases[] = {{"command", 1, 102}, {"separator", 2, 0}, {"first", 0, 101}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        owner.commands.clear();
        Open(0x31);
        ASSERT_TRUE(wnd->PopUp());
        ClickAt(Item(c.item));
        EXPECT_FALSE(wnd->IsPoppedUp());
        EXPECT_FALSE(wnd->IsWindowVisible());
        ASSERT_EQ(owner.commands.size(), 1u);
        EXPECT_EQ(owner.commands[0], c.command);
        wnd->DestroyWindow();
    }
}

TEST_F(PopupMenuTest, SubMenuOpensBesideItsItemAndItsItemsPostTheirIds) {
    Open(0x41);
    ASSERT_TRUE(wnd->PopUp());
    POINT recent = Item(3);
    POINT p = At(recent.x, recent.y);
    display->MoveMouse(p.x, p.y);
    display->PumpUntilIdle();
    EXPECT_EQ(wnd->GetOpenIndex(), 3);
    EXPECT_EQ(wnd->GetHoverIndex(), -1);
    Screenshot("popup_submenu");
    // The sub-list's first item is level with "Recent": at x 146 + 3, y 55.
    ClickAt({146 + 3 + 70, 55 + 23 + 11});
    ASSERT_EQ(owner.commands.size(), 1u);
    EXPECT_EQ(owner.commands[0], 202);
    EXPECT_FALSE(wnd->IsPoppedUp());
}

TEST_F(PopupMenuTest, ClickBesideTheItemsAndLeavingTheApplicationHide) {
    Open(0x21);
    ASSERT_TRUE(wnd->PopUp());
    ClickAt({300, 300});  // inside the window, on no item
    EXPECT_FALSE(wnd->IsPoppedUp());
    EXPECT_TRUE(owner.commands.empty());
    wnd->DestroyWindow();

    Open(0x21);
    ASSERT_TRUE(wnd->PopUp());
    wnd->SendMessage(WM_ACTIVATEAPP, FALSE, 0);
    EXPECT_FALSE(wnd->IsPoppedUp());
    EXPECT_TRUE(owner.commands.empty());
}

TEST_F(PopupMenuTest, RingOpensASubRingAndClosesItWhenTheMouseLeavesIt) {
    Open(0x02);
    ASSERT_TRUE(wnd->PopUp());
    // Item 3 of 5 ("Recent") sits at 3/5 of the turn: centre (200, 200) + 60 (sin, -cos).
    const double a = 3 * 2 * M_PI / 5;
    POINT recent{static_cast<int>(200 + std::sin(a) * 60),
                 static_cast<int>(200 - std::cos(a) * 60)};
    POINT p = At(recent.x, recent.y);
    display->MoveMouse(p.x, p.y);
    display->PumpUntilIdle();
    EXPECT_EQ(wnd->GetOpenIndex(), 3);
    EXPECT_EQ(wnd->GetHoverIndex(), -1);  // a sub-menu item gets no hover frame
    Screenshot("popup_ring_sub");
    p = At(recent.x + 100, recent.y);
    display->MoveMouse(p.x, p.y);
    display->PumpUntilIdle();
    EXPECT_EQ(wnd->GetOpenIndex(), -1);
}

// TrackPopup: a random list style, a nested loop until the window hides, the command after.
class TrackedOwner : public CommandOwner {
public:
    std::vector<std::function<void()>> steps;
    size_t next = 0;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == WM_APP && next < steps.size()) {
            steps[next++]();
            if (next < steps.size()) PostMessage(WM_APP);
            return 0;
        }
        return CommandOwner::WindowProc(message, wParam, lParam);
    }
};

// The menu's window carries its own edges, so it drops the class's shadow bit, and with it every
// other window of the pop-up class (the combo boxes' drop-downs) loses its shadow too.
TEST_F(PopupMenuTest, CreatingTheMenuWindowTakesTheShadowOffTheWholeClass) {
    CDSPopUpWnd dropDown;
    RECT r{0, 0, 100, 80};
    ASSERT_TRUE(dropDown.Create(WS_POPUP, r, &owner, 0));
    const ULONG_PTR style = ::GetClassLongPtr(dropDown.m_hWnd, GCL_STYLE);
    ::SetClassLongPtr(dropDown.m_hWnd, GCL_STYLE, static_cast<LONG_PTR>(style | CS_DROPSHADOW));
    ASSERT_TRUE(::GetClassLongPtr(dropDown.m_hWnd, GCL_STYLE) & CS_DROPSHADOW);
    Open(0x11);
    EXPECT_FALSE(::GetClassLongPtr(wnd->m_hWnd, GCL_STYLE) & CS_DROPSHADOW);
    EXPECT_FALSE(::GetClassLongPtr(dropDown.m_hWnd, GCL_STYLE) & CS_DROPSHADOW);
    // The class's other bits stay.
    EXPECT_EQ(::GetClassLongPtr(dropDown.m_hWnd, GCL_STYLE), style & ~ULONG_PTR{CS_DROPSHADOW});
    dropDown.DestroyWindow();
}

TEST_F(PopupMenuTest, TrackPopupRunsUntilTheWindowHides) {
    TrackedOwner tracked;
    ASSERT_TRUE(tracked.Make(10, 10, 700, 560));
    struct Case {
        const char* name;
        unsigned random;
        int layout;
        POINT click;  // client point of the pop-up, or -1: on the owner outside it
        std::vector<int> commands;
    } cases[] = {
        {"item", 3, 0x41, {73, 37}, {102}},
        {"outside", 7, 0x31, {-1, -1}, {}},
        {"beside", 0, 0x11, {300, 350}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        tracked.commands.clear();
        skin::extended::SetMenuStyleRandomSource([&c] { return c.random; });
        HWND shown = nullptr;
        int layout = 0;
        tracked.next = 0;
        tracked.steps = {
            [&] {
                shown = display->FindByClass("ClassDSPopUpWnd");
                if (auto* w = dynamic_cast<CDSMenuPopupWnd*>(CWnd::FromHandlePermanent(shown)))
                    layout = w->GetLayout();
            },
            [&] {
                POINT p = c.click.x < 0 ? POINT{650, 500} : POINT{200 + c.click.x, 150 + c.click.y};
                display->MoveMouse(p.x, p.y);
                display->Press();
                display->Release();
            }};
        tracked.PostMessage(WM_APP);
        EXPECT_EQ(menu.TrackPopup(200, 150, &tracked), 1);
        display->PumpUntilIdle();
        EXPECT_NE(shown, nullptr);
        EXPECT_EQ(layout, c.layout);
        EXPECT_FALSE(IsWindow(shown));
        EXPECT_EQ(tracked.commands, c.commands);
        EXPECT_EQ(menu.m_pOwner, &tracked);
    }
    tracked.DestroyWindow();
}

}  // namespace
