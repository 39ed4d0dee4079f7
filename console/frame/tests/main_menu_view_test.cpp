// The main-menu strip on a headless screen with the skin and the console's texts: the items laid
// out right-aligned from their text widths, the selected, hovered and pressed items drawn, the
// clicks (an item's pane through view event 10, the web console and the help opened without
// changing the selection, a press released elsewhere doing nothing), the selection and the tab
// opening from code, the views and user views items once their panes are registered, and
// screenshots of the strip in English and Chinese.
#include "console/frame/hq_main_menu_view.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "bus_recorder.h"
#include "console/core/hq_base_app.h"
#include "console/core/resource_ini.h"
#include "console/core/view_event_bus.h"
#include "console/frame/hq_left_child_view.h"
#include "console/frame/left_pane_table.h"
#include "console/frame/main_menu_items.h"
#include "console/frame/main_menu_pages.h"
#include "console/frame/open_help_file.h"
#include "platform/frame_wnd.h"
#include "platform/modules.h"
#include "platform/paths.h"
#include "platform/process.h"
#include "platform/threads.h"
#include "skin/render/ds_buffer_dc.h"
#include "skin/render/skin_image_draw.h"
#include "skin/resources/skin_store.h"
#include "skin_window_fixture.h"
#include "testing/temp_folder.h"

// Gives the application the test's text table (the console sets it at start-up).
class CHqBaseAppTestAccess {
public:
    static void SetTextTable(CHqBaseApp& app, CResourceIni* table) { app.m_pTextTable = table; }
};

namespace strip_test {

using frame_bus_test::BusRecorder;
using frame_bus_test::Fired;

constexpr int kStripWidth = 1200;

// Colours equal within `tolerance` in each channel (the blend of an opaque picture may round).
bool NearWithin(std::uint32_t a, std::uint32_t b, int tolerance) {
    for (int shift : {0, 8, 16}) {
        const int d = static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF);
        if (std::abs(d) > tolerance) return false;
    }
    return true;
}
bool Near(std::uint32_t a, std::uint32_t b) { return NearWithin(a, b, 3); }

// The pixel of a skin image at (x, y) of its own picture (colour only).
std::uint32_t ImagePixel(const char* key, int x, int y) {
    std::uint32_t* pixels = nullptr;
    skin::DSSkinImage* info = nullptr;
    std::uint32_t out = 0;
    if (skin::GetSkinImage(key, &pixels, &info) && pixels != nullptr && info != nullptr)
        out = pixels[y * info->width + x] & 0xFFFFFFu;
    skin::ReleaseSkinImage(key);
    return out;
}

class MainMenuViewTest : public SkinWindowTest {
protected:
    static void SetUpTestSuite() {
        SkinWindowTest::SetUpTestSuite();
        textModule_ = LoadLibraryA("Textpack.dll");
        ASSERT_NE(textModule_, nullptr);
    }

    void SetUp() override {
        display = std::make_unique<tarvex::display::HeadlessDisplay>(1280, 300, RGB(0, 96, 128));
        texts_.UseTextModule(textModule_);
        SetLanguage(1);
        app_ = CHqBaseApp::GetInstance();
        ASSERT_NE(app_, nullptr);
        CHqBaseAppTestAccess::SetTextTable(*app_, &texts_);
        parentFrame_ = new CFrameWnd;  // deletes itself when destroyed
        ASSERT_TRUE(parentFrame_->Create(nullptr, "Strip", WS_POPUP | WS_VISIBLE,
                                         CRect(20, 50, 60 + kStripWidth, 170)));
        parent_ = parentFrame_->m_hWnd;
    }

    void TearDown() override {
        if (strip_ != nullptr && strip_->m_hWnd != nullptr) strip_->DestroyWindow();
        strip_.reset();
        if (parent_ != nullptr && ::IsWindow(parent_)) parentFrame_->DestroyWindow();
        CHqBaseAppTestAccess::SetTextTable(*app_, nullptr);
        CHqBaseApp::DeleteInstance();
        SetThreadLocale(1033);
        SkinWindowTest::TearDown();
    }

    void SetLanguage(int language) {
        texts_.m_pTable->SetLanguage(language);
        LoadText(1);  // the thread takes the table's locale
        CResourceIni::LoadText(&texts_, 1);
    }

    // The strip as the frame makes it: a child of `parent_`, registered under code 3.
    void MakeStrip(int width = kStripWidth) {
        strip_ = std::make_unique<CHqMainMenuView>();
        ASSERT_TRUE(strip_->Create(nullptr, "Main menu", WS_CHILD | WS_VISIBLE,
                                   CRect(10, 10, 10 + width, 10 + CHqMainMenuView::kStripHeight),
                                   CWnd::FromHandle(parent_), 103));
        RegisterViewWindow(kViewCodeMainMenu, strip_->m_hWnd);
        display->PumpUntilIdle();
    }
    HWND Strip() const { return strip_->m_hWnd; }

    // Mouse input at client points of the strip.
    void Move(int x, int y) { MoveTo(Strip(), x, y); }
    void Press(int x, int y) {
        Move(x, y);
        display->Press();
        display->PumpUntilIdle();
    }
    void Release(int x, int y) {
        Move(x, y);
        display->Release();
        display->PumpUntilIdle();
    }
    void Click(int x, int y) {
        Press(x, y);
        Release(x, y);
    }
    POINT Centre(int item) const {
        const RECT& r = strip_->GetItem(item).rect;
        return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    }
    void ClickItem(int item) { Click(Centre(item).x, Centre(item).y); }

    // The strip's pixel at a client point, from its back buffer after a fresh render.
    std::uint32_t Pixel(int x, int y) {
        strip_->Render();
        return RawPixel(x, y);
    }
    // The same without rendering again.
    std::uint32_t RawPixel(int x, int y) const {
        const CDSBackBuffer& buffer = strip_->GetBackBuffer();
        return buffer.Pixels()[y * buffer.Width() + x] & 0xFFFFFFu;
    }

    void Shot(const std::string& name) {
        display->PumpUntilIdle();
        const std::string folder = tarvex_test::BuildPath("artefacts/console-frame");
        std::filesystem::create_directories(folder);
        EXPECT_TRUE(display->Capture(folder + "/" + name + ".png"));
    }

    static inline HMODULE textModule_ = nullptr;
    CResourceIni texts_;
    CHqBaseApp* app_ = nullptr;
    CFrameWnd* parentFrame_ = nullptr;
    HWND parent_ = nullptr;
    std::unique_ptr<CHqMainMenuView> strip_;
};

TEST_F(MainMenuViewTest, ItemsSitRightAlignedByTheirTextWidths) {
    struct Case {
        int width;
        std::vector<int> textWidths;
        std::vector<RECT> rects;
    };
    const Case cases[] = {
        // Each item is 34 wider than its text, the last one 24, ten pixels off the right edge.
        {1000,
         {40, 50, 60, 10, 0, 30},
         {{606, 12, 680, 42},
          {680, 12, 764, 42},
          {764, 12, 858, 42},
          {858, 12, 902, 42},
          {902, 12, 936, 42},
          {936, 12, 990, 42}}},
        // A narrow strip pushes the first items past the left edge; nothing is clipped away.
        {100, {40, 40}, {{-48, 12, 26, 42}, {26, 12, 90, 42}}},
        {0, {0}, {{-34, 12, -10, 42}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "width " << c.width);
        std::vector<CHqMainMenuView::Item> items(c.textWidths.size());
        for (size_t i = 0; i < items.size(); ++i) items[i].nIndex = static_cast<int>(i);
        CHqMainMenuView::LayoutItems(items, c.width, [&](const CHqMainMenuView::Item& item) {
            return c.textWidths[static_cast<size_t>(item.nIndex)];
        });
        for (size_t i = 0; i < items.size(); ++i) {
            const RECT& got = items[i].rect;
            const RECT& want = c.rects[i];
            EXPECT_TRUE(got.left == want.left && got.top == want.top && got.right == want.right &&
                        got.bottom == want.bottom)
                << "item " << i << ": " << got.left << "," << got.top << "," << got.right << ","
                << got.bottom;
        }
    }
}

TEST_F(MainMenuViewTest, TheWindowLaysItsItemsOutFromTheTextsInTheCommandFont) {
    MakeStrip();
    ASSERT_EQ(strip_->GetItemCount(), 6);
    int right = kStripWidth - 10;
    int reference = kStripWidth;
    for (int i = 5; i >= 0; --i) {
        SCOPED_TRACE(i);
        const CHqMainMenuView::Item& item = strip_->GetItem(i);
        EXPECT_EQ(item.nIndex, i);
        EXPECT_EQ(item.nTextId, kMainMenuItemRows[static_cast<size_t>(i)].nTextId);
        EXPECT_EQ(item.nTarget, kMainMenuItemRows[static_cast<size_t>(i)].nTargetCode);
        const std::string text = CHqMainMenuView::ItemText(item);
        const int w = CHqMainMenuView::MeasureText(text);
        // Item 2 shares its text with the status bar's event notices.
        if (i != 2) {
            EXPECT_FALSE(text.empty()) << "text " << item.nTextId;
            EXPECT_GT(w, 0);
        }
        EXPECT_EQ(item.rect.right, right);
        EXPECT_EQ(item.rect.left, reference - w - 34);
        EXPECT_EQ(item.rect.top, 12);
        EXPECT_EQ(item.rect.bottom, 42);
        right = reference = item.rect.left;
    }
    // The widths come from the command font (bold, larger than the common one).
    ASSERT_NE(skin::GetSkinFontHandle("FONT_COMMAND"), nullptr);
    CDSBufferDC common;
    std::uint32_t pixel = 0;
    common.AttachBuffer(1, 1, &pixel);
    common.SelectFont(skin::GetSkinFontHandle("FONT_COMMOM"));
    EXPECT_GT(CHqMainMenuView::MeasureText("Monitor"), common.GetTextExtent("Monitor", 7).cx);
    common.Release();
    // A new width lays the items out again on the size change.
    ::MoveWindow(Strip(), 10, 10, 800, CHqMainMenuView::kStripHeight, TRUE);
    display->PumpUntilIdle();
    EXPECT_EQ(strip_->GetItem(5).rect.right, 790);
}

TEST_F(MainMenuViewTest, ClicksChooseAnItemOnlyWhenReleasedOverThePressedOne) {
    MakeStrip();
    BusRecorder bus;
    RegisterViewWindow(kViewCodeMainMenu, Strip());
    enum Kind { kClick, kPressRelease };
    struct Step {
        const char* what;
        int press;     // item pressed (-1: a point outside every item)
        int release;   // item under the release (-1: outside)
        int selected;  // after the step
        int pane;      // pane of the event 10 fired, 0 for none
    };
    const Step steps[] = {
        {"the selected item does nothing", 0, 0, 0, 0},
        {"item 2 shows the events pane", 2, 2, 2, 8},
        {"item 3 shows the reports pane", 3, 3, 3, 9},
        {"pressed on 4, released on 2: nothing", 4, 2, 3, 0},
        {"pressed on 0, released outside: nothing", 0, -1, 3, 0},
        {"pressed outside, released on 4: nothing", -1, 4, 3, 0},
        {"item 4 shows the settings pane", 4, 4, 4, 11},
        {"item 0 shows the monitor tree", 0, 0, 0, 6},
    };
    const POINT outside{5, 5};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        bus.ClearJournal();
        const POINT p = step.press < 0 ? outside : Centre(step.press);
        const POINT r = step.release < 0 ? outside : Centre(step.release);
        Press(p.x, p.y);
        EXPECT_TRUE(strip_->IsPressed());
        EXPECT_EQ(strip_->GetPressedIndex(), step.press);
        Release(r.x, r.y);
        EXPECT_FALSE(strip_->IsPressed());
        EXPECT_EQ(strip_->GetPressedIndex(), -1);
        EXPECT_EQ(strip_->GetSelectedIndex(), step.selected);
        const std::vector<Fired>& events = BusRecorder::Events();
        if (step.pane == 0) {
            EXPECT_TRUE(events.empty());
            continue;
        }
        ASSERT_EQ(events.size(), 1u);
        EXPECT_EQ(events[0].event, 10);
        EXPECT_EQ(events[0].sender, Strip());
        EXPECT_EQ(events[0].senderCode, 3);
        EXPECT_EQ(events[0].dataSource, 3);
        EXPECT_EQ(events[0].dataTarget, step.pane);
    }
}

// A program standing in for the desktop's opener: it writes its arguments, one a line.
class OpenerFixture {
public:
    OpenerFixture() : folder_("strip-opener") {
        script_ = folder_.Path() + "/opener.sh";
        out_ = folder_.Path() + "/opened.txt";
        std::ofstream(script_) << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > "
                               << out_ << ".tmp && mv " << out_ << ".tmp " << out_ << "\n";
        std::filesystem::permissions(script_, std::filesystem::perms::owner_all);
        previous_ = tarvex::mapped_program("open");
        tarvex::set_program_mapping("open", script_);
    }
    ~OpenerFixture() { tarvex::set_program_mapping("open", previous_); }

    // What the opener was given, once it has run (waits at most 10 s); empty when it never ran.
    std::string Opened() const {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!std::filesystem::exists(out_) && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::ifstream in(out_);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    const std::string& Folder() const { return folder_.Path(); }

private:
    tarvex_test::TempFolder folder_;
    std::string script_, out_, previous_;
};

TEST_F(MainMenuViewTest, TheWebConsoleItemOpensTheServersAddressAndKeepsTheSelection) {
    OpenerFixture opener;
    app_->SetServerAddress("monitor-7.example");
    app_->m_nWebPort = 8131;
    MakeStrip();
    BusRecorder bus;
    RegisterViewWindow(kViewCodeMainMenu, Strip());
    ClickItem(3);
    bus.ClearJournal();

    ClickItem(1);
    EXPECT_EQ(opener.Opened(), "http://monitor-7.example:8131\n");
    EXPECT_EQ(strip_->GetSelectedIndex(), 3);
    EXPECT_TRUE(BusRecorder::Events().empty());
}

TEST_F(MainMenuViewTest, TheHelpItemOpensTheHelpBelowTheProgramFolderAndKeepsTheSelection) {
    OpenerFixture opener;
    tarvex::set_program_folder(opener.Folder());
    std::filesystem::create_directories(opener.Folder() + "/help/WebHelp/scr");
    std::ofstream(opener.Folder() + "/help/WebHelp/scr/Mainhelp.html") << "<html></html>";
    MakeStrip();
    BusRecorder bus;
    RegisterViewWindow(kViewCodeMainMenu, Strip());

    ClickItem(5);
    EXPECT_EQ(opener.Opened(), opener.Folder() + "/help/WebHelp/scr/Mainhelp.html\n");
    EXPECT_EQ(strip_->GetSelectedIndex(), 0);
    EXPECT_TRUE(BusRecorder::Events().empty());
    tarvex::set_program_folder("");
}

TEST_F(MainMenuViewTest, TheAddressIsTheServerAndPortAsGiven) {
    struct Case {
        const char* server;
        int port;
        const char* address;
    };
    for (const Case& c : {Case{"10.0.0.5", 8121, "http://10.0.0.5:8121"},
                          Case{"host", 80, "http://host:80"}, Case{"", 8121, "http://:8121"}}) {
        EXPECT_EQ(CHqMainMenuView::WebConsoleAddress(c.server, c.port), c.address);
    }
}

TEST_F(MainMenuViewTest, TheStripDrawsItsBackSeparatorsAndItemStates) {
    MakeStrip();
    RECT client{};
    ::GetClientRect(Strip(), &client);
    ASSERT_EQ(client.right, kStripWidth);  // no client edge left
    ASSERT_EQ(client.bottom, CHqMainMenuView::kStripHeight);
    const POINT c2 = Centre(2);
    const RECT r0 = strip_->GetItem(0).rect;
    const RECT r2 = strip_->GetItem(2).rect;
    const RECT r3 = strip_->GetItem(3).rect;
    // Image pixels away from the borders and the text (a state image's row 4 lands on the
    // strip's row 16).
    const std::uint32_t sep = ImagePixel("MAINMENU_SEP_LINE", 0, 5);
    const std::uint32_t sel = ImagePixel("MAINMENU_ITEM_SEL", 12, 4);
    const std::uint32_t over = ImagePixel("MAINMENU_ITEM_OVER", 12, 4);
    const std::uint32_t down = ImagePixel("MAINMENU_ITEM_DOWN", 12, 4);
    const std::uint32_t band = ImagePixel("MAINMENU_BACK_EN", 300, 16);
    ASSERT_FALSE(Near(sel, over));
    ASSERT_FALSE(Near(sel, down));
    ASSERT_FALSE(Near(over, down));
    ASSERT_FALSE(Near(sel, band));
    const auto itemPixel = [&](const RECT& r) { return Pixel(r.left + 4, r.top + 4); };

    // The band: its picture at the left, stretched in the middle, its last column at the end.
    EXPECT_PRED2(Near, Pixel(kStripWidth - 1, 5), ImagePixel("MAINMENU_BACK_EN", 319, 5));
    // The stretched middle shows between the picture's 300 pixels and the first item.
    ASSERT_GT(r0.left, 304) << "the items cover the band's middle";
    EXPECT_PRED2(Near, Pixel((302 + r0.left) / 2, 16), band);
    // A separator at the right of each item but the last, above the item images.
    EXPECT_PRED2(Near, Pixel(r3.right - 1, 5), sep);
    EXPECT_PRED2(Near, Pixel(r0.right - 1, 5), sep);
    EXPECT_FALSE(Near(Pixel(strip_->GetItem(5).rect.right - 1, 5), sep));
    // Item 0 is selected at the start; the others show the band.
    EXPECT_PRED2(Near, itemPixel(r0), sel);
    EXPECT_PRED2(Near, itemPixel(r2), band);

    Move(c2.x, c2.y);
    EXPECT_EQ(strip_->GetHoverIndex(), 2);
    EXPECT_PRED2(Near, itemPixel(r2), over);
    EXPECT_PRED2(Near, itemPixel(r0), sel);

    Press(c2.x, c2.y);
    EXPECT_PRED2(Near, itemPixel(r2), down);  // pressed (and hovered)

    Release(c2.x, c2.y);
    EXPECT_EQ(strip_->GetSelectedIndex(), 2);
    EXPECT_PRED2(Near, itemPixel(r2), down);  // selected and hovered
    EXPECT_PRED2(Near, itemPixel(r0), band);  // item 0 no longer selected

    // The mouse leaves: no hover, the selected item shows as selected.
    ::SendMessage(Strip(), WM_MOUSELEAVE, 0, 0);
    EXPECT_EQ(strip_->GetHoverIndex(), -1);
    EXPECT_FALSE(strip_->IsTracking());
    EXPECT_PRED2(Near, itemPixel(r2), sel);

    // The text is drawn in the lower part of each item, in the dark text colour.
    std::uint32_t textColour = 0;
    ASSERT_EQ(skin::GetSkinColor("MAINMENU_TEXT", &textColour), 1);
    for (int i : {0, 3, 5}) {
        SCOPED_TRACE(i);
        const RECT r = strip_->GetItem(i).rect;
        int textTop = r.bottom, textBottom = r.top;
        strip_->Render();
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x)
                if (NearWithin(RawPixel(x, y), textColour, 40)) {
                    textTop = std::min(textTop, y);
                    textBottom = std::max(textBottom, y);
                }
        EXPECT_GE(textTop, r.top + 9);
        EXPECT_LT(textTop, textBottom);
        // Centred in (top + 9, bottom): as much room above as below, give or take a pixel or two.
        EXPECT_LE(std::abs((textTop - (r.top + 9)) - (r.bottom - 1 - textBottom)), 3);
    }
}

TEST_F(MainMenuViewTest, TheBackImageFollowsTheThreadsLanguage) {
    MakeStrip();
    struct Case {
        int language;
        const char* key;
    };
    for (const Case& c : {Case{1, "MAINMENU_BACK_EN"}, Case{0, "MAINMENU_BACK"}}) {
        SCOPED_TRACE(c.key);
        SetLanguage(c.language);
        // Left of the items the band shows its picture at natural size.
        ASSERT_GT(strip_->GetItem(0).rect.left, 200);
        for (POINT p : {POINT{20, 24}, POINT{26, 18}, POINT{140, 15}, POINT{200, 30}})
            EXPECT_PRED2(Near, Pixel(p.x, p.y), ImagePixel(c.key, p.x, p.y)) << p.x;
    }
    // The two pictures differ in the mark left of the wordmark: the cases above tell them apart.
    EXPECT_FALSE(Near(ImagePixel("MAINMENU_BACK_EN", 20, 24), ImagePixel("MAINMENU_BACK", 20, 24)));
    EXPECT_FALSE(Near(ImagePixel("MAINMENU_BACK_EN", 26, 18), ImagePixel("MAINMENU_BACK", 26, 18)));
}

TEST_F(MainMenuViewTest, SelectionFromCodeMovesTheStripAndShowsTheItemsPane) {
    MakeStrip();
    BusRecorder bus;
    RegisterViewWindow(kViewCodeMainMenu, Strip());
    HWND frame = bus.Add(1);
    struct Case {
        int item;
        int selected;
        int pane;
    };
    for (const Case& c : {Case{2, 2, 8}, Case{4, 4, 11}, Case{-1, 0, 6}, Case{6, 0, 6},
                          Case{3, 3, 9}, Case{1, 1, 124}}) {
        SCOPED_TRACE(c.item);
        bus.ClearJournal();
        SelectMainMenuPage(c.item, frame);
        EXPECT_EQ(strip_->GetSelectedIndex(), c.selected);
        ASSERT_EQ(BusRecorder::Events().size(), 1u);
        const Fired& fired = BusRecorder::Events()[0];
        EXPECT_EQ(fired.event, 10);
        EXPECT_EQ(fired.sender, frame);
        EXPECT_EQ(fired.senderCode, 3);
        EXPECT_EQ(fired.dataSource, 3);
        EXPECT_EQ(fired.dataTarget, c.pane);
    }
    // Without the strip the monitor tree is shown, whatever the item.
    RegisterViewWindow(kViewCodeMainMenu, nullptr);
    bus.ClearJournal();
    SelectMainMenuPage(3, frame);
    ASSERT_EQ(BusRecorder::Events().size(), 1u);
    EXPECT_EQ(BusRecorder::Events()[0].dataTarget, 6);
}

TEST_F(MainMenuViewTest, ScreenshotsInEnglishAndChinese) {
    struct Case {
        int language;
        const char* name;
    };
    for (const Case& c : {Case{1, "main-menu-strip-en"}, Case{0, "main-menu-strip-zh"}}) {
        SetLanguage(c.language);
        MakeStrip();
        ClickItem(2);
        Move(Centre(3).x, Centre(3).y);
        Shot(c.name);
        strip_->DestroyWindow();
        strip_.reset();
    }
}

// A left pane that records the tabs it is asked to select and its redraws.
class RecordingPane : public CHqLeftChildView {
public:
    std::vector<int> selected;
    int redraws = 0;
    BOOL SelectTab(int index) override {
        selected.push_back(index);
        return TRUE;
    }
    int GetTabCount() override { return 4; }
    BOOL RedrawNow() override {
        ++redraws;
        return CHqLeftChildView::RedrawNow();
    }
};

TEST_F(MainMenuViewTest, OpeningAnItemsTabWritesItIntoTheLeftPaneOnly) {
    MakeStrip();
    ClickItem(3);  // the selection must not move
    RecordingPane pane6, pane9;
    for (auto [pane, code] : {std::pair{&pane6, 6}, std::pair{&pane9, 9}}) {
        ASSERT_TRUE(pane->Create(nullptr, "pane", WS_CHILD | WS_VISIBLE, CRect(0, 50, 200, 110),
                                 CWnd::FromHandle(parent_), static_cast<UINT>(200 + code)));
        RegisterViewWindow(code, pane->m_hWnd);
    }
    // A window that is no left pane at an item's target (the action items' 124).
    BusRecorder bus;
    RegisterViewWindow(kViewCodeMainMenu, Strip());
    RegisterViewWindow(kViewCodeMonitorTree, pane6.m_hWnd);
    RegisterViewWindow(kViewCodeReportTree, pane9.m_hWnd);
    bus.Add(kMainMenuActionTarget);
    struct Case {
        const char* what;
        int item, tab;
        RecordingPane* pane;  // null: no pane is touched
        int tabWritten;
    };
    const Case cases[] = {
        {"item 3's pane, tab 2", 3, 2, &pane9, 2},
        {"an item out of range opens tab 0 of item 0's pane", -1, 3, &pane6, 0},
        {"past the last item as well", 6, 1, &pane6, 0},
        {"item 0, tab 1", 0, 1, &pane6, 1},
        {"the web console item's target is no pane", 1, 2, nullptr, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        pane6.selected.clear();
        pane9.selected.clear();
        pane6.redraws = pane9.redraws = 0;
        bus.ClearJournal();
        ShowMainMenuPage(c.item, c.tab);
        bus.Pump();
        for (RecordingPane* pane : {&pane6, &pane9}) {
            if (pane == c.pane) {
                EXPECT_EQ(pane->GetCurrentTab(), c.tabWritten);
                EXPECT_EQ(pane->selected, std::vector<int>{c.tabWritten});
                EXPECT_EQ(pane->redraws, 1);
            } else {
                EXPECT_TRUE(pane->selected.empty());
                EXPECT_EQ(pane->redraws, 0);
            }
        }
        EXPECT_EQ(strip_->GetSelectedIndex(), 3);
        EXPECT_TRUE(bus.received.empty());
        EXPECT_TRUE(BusRecorder::Events().empty());
    }
    // Without the strip the monitor tree's pane takes the tab as given.
    RegisterViewWindow(kViewCodeMainMenu, nullptr);
    pane6.selected.clear();
    ShowMainMenuPage(4, 2);
    EXPECT_EQ(pane6.GetCurrentTab(), 2);
    EXPECT_EQ(pane6.selected, std::vector<int>{2});
    pane6.DestroyWindow();
    pane9.DestroyWindow();
}

std::unique_ptr<CHqLeftChildView> MakeBarePane() { return std::make_unique<CHqLeftChildView>(); }

// The views pane (7), the user views pane (12) and the network-configuration pane (13) have no
// fixed item: the strip shows theirs once their panes are registered, beside the items of the
// panes they follow in the left frame, and a click on one shows its pane as the other pane items
// do.
TEST_F(MainMenuViewTest, TheViewsPanesGetTheirItemsOnceRegistered) {
    struct Case {
        const char* what;
        std::vector<int> registered;
        std::vector<int> textsFromTheLeft;
    };
    const Case cases[] = {
        {"no pane registered: the six fixed items", {}, {32973, 61387, 33281, 34610, 33492, 33202}},
        {"the views pane only", {7}, {32973, 33825, 61387, 33281, 34610, 33492, 33202}},
        // Item 7 stands behind item 6: without the views pane it cannot have its index.
        {"the user views pane only", {12}, {32973, 61387, 33281, 34610, 33492, 33202}},
        {"both", {7, 12}, {32973, 33825, 61387, 33281, 34610, 33492, 34304, 33202}},
        {"the network configuration only", {13}, {32973, 61387, 33281, 34610, 33492, 33202}},
        {"all three", {7, 12, 13}, {32973, 33825, 61387, 33281, 34610, 33492, 34304, 245, 33202}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (int code : c.registered) ASSERT_TRUE(RegisterLeftPane(code, MakeBarePane));
        MakeStrip();
        ASSERT_EQ(strip_->GetItemCount(), static_cast<int>(c.textsFromTheLeft.size()));
        std::vector<CHqMainMenuView::Item> items;
        for (int i = 0; i < strip_->GetItemCount(); ++i) {
            EXPECT_EQ(strip_->GetItem(i).nIndex, i) << "an item keeps its row's index";
            items.push_back(strip_->GetItem(i));
        }
        std::sort(items.begin(), items.end(),
                  [](const auto& a, const auto& b) { return a.rect.left < b.rect.left; });
        std::vector<int> texts;
        for (size_t n = 0; n < items.size(); ++n) {
            texts.push_back(items[n].nTextId);
            // Side by side, the help last at the right edge.
            if (n > 0) {
                EXPECT_EQ(items[n].rect.left, items[n - 1].rect.right);
            }
        }
        EXPECT_EQ(items.back().rect.right, kStripWidth - 10);
        EXPECT_EQ(texts, c.textsFromTheLeft);
        for (const CHqMainMenuView::Item& item : items)
            EXPECT_FALSE(CHqMainMenuView::ItemText(item).empty()) << item.nTextId;

        // A click on a pane item shows its pane; the saved page names the item by its index.
        BusRecorder bus;
        RegisterViewWindow(kViewCodeMainMenu, Strip());
        for (int i = kMainMenuFirstPaneRow; i < strip_->GetItemCount(); ++i) {
            bus.ClearJournal();
            ClickItem(i);
            EXPECT_EQ(strip_->GetSelectedIndex(), i);
            const std::vector<Fired>& events = BusRecorder::Events();
            ASSERT_EQ(events.size(), 1u);
            EXPECT_EQ(events[0].event, 10);
            const int pane = i == 6 ? 7 : i == 7 ? 12 : 13;
            EXPECT_EQ(events[0].dataTarget, pane);
            EXPECT_EQ(MainMenuTargetCode(i), pane);
        }
        if (c.registered.size() == 3) {
            ClickItem(6);
            Move(Centre(7).x, Centre(7).y);
            for (int language : {1, 0}) {
                SetLanguage(language);
                strip_->Invalidate(FALSE);
                Shot(language == 1 ? "main-menu-strip-panes-en" : "main-menu-strip-panes-zh");
            }
            SetLanguage(1);
        }
        strip_->DestroyWindow();
        strip_.reset();
        for (int code : c.registered) RegisterLeftPane(code, nullptr);
    }
}

}  // namespace strip_test
