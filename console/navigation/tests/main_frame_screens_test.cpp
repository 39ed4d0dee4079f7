// The console's main window as an operator first sees it and as a short script drives it, on a
// 1280 x 800 desktop: logged in to the stand-ins (in process) as the sample administrator, the
// navigation area's monitor tree built from the sample's objects. The script: the window as it
// opens, a click on the strip's second item, a double click on a group of the tree and one on a
// device of it (the device page's title strip), a drag of the left frame's inner edge, the about
// box, the sample's my view in layout 4 with a pane selected and two panes exchanged, a disabled
// tab's message, the menu bar's keyboard mode (Alt pressed and released alone, Right,
// Escape). After the device's page come the monitor tree's own steps: a device's context menu
// opened by a right click and closed by Escape, the find dialog stepping through three hits of a
// typed text, and a closed branch opened by its expand button. Every step is kept as a picture
// under <build>/artefacts/console-frame/, in English and in Chinese; the checks are structural
// (band heights, colours at known spots) and the first picture is held against a kept reference
// with a tolerance for glyphs.
//
// The same script runs once on an Xvfb of the desktop's size, driven through XTest: what the X
// server shows is the headless desktop pixel for pixel, and the console's tray icon docks in the
// system tray the test plays (it owns _NET_SYSTEM_TRAY_S0).
#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <poll.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <filesystem>
#include <functional>
#include <list>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "console/controls/hq_find_dlg.h"
#include "console/core/document_workers.h"
#include "console/core/hq_base_app.h"
#include "console/core/hq_data_docoment.h"
#include "console/core/monitor_load_status.h"
#include "console/core/my_view.h"
#include "console/core/notice_box.h"
#include "console/core/resource_ini.h"
#include "console/core/tree_data.h"
#include "console/core/view_event_bus.h"
#include "console/frame/command_bar_registry.h"
#include "console/frame/custom_menu.h"
#include "console/frame/hq_about_dlg.h"
#include "console/frame/hq_center_child_view.h"
#include "console/frame/hq_center_my_view.h"
#include "console/frame/hq_center_view.h"
#include "console/frame/hq_guide_view.h"
#include "console/frame/hq_left_child_view.h"
#include "console/frame/hq_left_mini_view.h"
#include "console/frame/hq_left_view.h"
#include "console/frame/hq_main_menu_view.h"
#include "console/frame/hq_right_mini_view.h"
#include "console/frame/hq_tool_bar_view.h"
#include "console/frame/left_pane_table.h"
#include "console/frame/multi_pane_layout.h"
#include "console/frame/tool_bar_rows.h"
#include "console/navigation/hq_monitor_tree_view.h"
#include "console/navigation/register.h"
#include "frame_picture.h"
#include "main_frame_fixture.h"
#include "platform/codepage.h"
#include "platform/display.h"
#include "platform/notify_icon.h"
#include "platform/threads.h"
#include "skin/bars/ds_menu_bar.h"
#include "skin/controls/ds_menu_item.h"
#include "xvfb.h"

namespace {

using frame_shots::Picture;
using main_frame_test::MainFrameTest;
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kWidth = 1280, kHeight = 800;

// A window as a failure message names it: handle, class and text.
std::string Describe(HWND wnd) {
    if (wnd == nullptr) return "none";
    if (!::IsWindow(wnd)) return "gone";
    char name[128] = {}, text[128] = {};
    ::GetClassName(wnd, name, sizeof name);
    ::GetWindowText(wnd, text, sizeof text);
    std::ostringstream out;
    out << wnd << " " << name << " \"" << text << "\"";
    return out.str();
}

// Where the input of a click that changed nothing went, for the failure message: the window
// holding the mouse capture, the window under the point, whether the frame takes input, and the
// active and focus windows (a modal box shows as the active window).
std::string InputState(HWND frame, POINT last) {
    std::ostringstream out;
    out << "; input state: capture " << Describe(::GetCapture()) << ", under " << last.x << ","
        << last.y << " " << Describe(::WindowFromPoint(last)) << ", frame "
        << (::IsWindowEnabled(frame) ? "enabled" : "disabled") << ", active "
        << Describe(::GetActiveWindow()) << ", focus " << Describe(::GetFocus());
    return out.str();
}

// Where the operator's input comes from, and what the operator sees.
class Driver {
public:
    virtual ~Driver() = default;
    virtual void Click(POINT at) = 0;
    virtual void RightClick(POINT at) = 0;
    virtual void Drag(POINT from, POINT to) = 0;
    // A key pressed (`down`) or released, as a hand does it: VK_MENU, VK_ESCAPE, VK_RIGHT or a
    // letter 'A'-'Z'.
    virtual void Key(int vkey, bool down) = 0;
    // Lets everything the input caused happen (bounded), until `done` holds when given; a failure
    // tells where the last input went.
    virtual ::testing::AssertionResult Settle(const std::function<bool()>& done = nullptr) = 0;
    virtual Picture Look() = 0;
};

// How long a driver waits for what its input caused before it calls the step failed. Only a
// failing step waits it out: a loaded 2-core machine running every suite at once can take
// several seconds for what takes milliseconds alone, so the bound is wide.
constexpr auto kSettleBound = std::chrono::seconds(60);

// What the program's message loop does each time its queue runs dry: the main window updates
// what waits for idle time (a layout a bar asked for after an edge drag, among others).
void Idle(HWND frame) {
    if (frame != nullptr && ::IsWindow(frame)) ::SendMessage(frame, WM_IDLEUPDATECMDUI, TRUE, 0);
}

class HeadlessDriver : public Driver {
public:
    HeadlessDriver(tarvex::display::HeadlessDisplay& display, HWND mainFrame)
        : frame(mainFrame), display_(display) {}
    HWND frame;
    // As a hand clicks: over the place first, then down and up, each seen before the next.
    void Click(POINT at) override {
        last_ = at;
        display_.MoveMouse(at.x, at.y);
        display_.PumpUntilIdle();
        display_.Press();
        display_.PumpUntilIdle();
        display_.Release();
    }
    void RightClick(POINT at) override {
        last_ = at;
        display_.MoveMouse(at.x, at.y);
        display_.PumpUntilIdle();
        display_.Press(1);
        display_.PumpUntilIdle();
        display_.Release(1);
    }
    void Drag(POINT from, POINT to) override {
        last_ = to;
        display_.MoveMouse(from.x, from.y);
        display_.PumpUntilIdle();
        display_.Press();
        display_.PumpUntilIdle();
        // In steps, as a hand moves.
        for (int i = 1; i <= 8; ++i) {
            display_.MoveMouse(from.x + (to.x - from.x) * i / 8, from.y + (to.y - from.y) * i / 8);
            display_.PumpUntilIdle();
        }
        display_.Release();
    }
    void Key(int vkey, bool down) override {
        if (down)
            display_.KeyDown(vkey);
        else
            display_.KeyUp(vkey);
        display_.PumpUntilIdle();
    }
    ::testing::AssertionResult Settle(const std::function<bool()>& done) override {
        // Input and what it posts are handled in rounds of the queue and of idle time; a busy
        // machine may need a few (bounded).
        const auto deadline = Clock::now() + kSettleBound;
        do {
            display_.PumpUntilIdle();
            Idle(frame);
            display_.PumpUntilIdle();
            if (!done || done()) return ::testing::AssertionSuccess();
            std::this_thread::yield();
        } while (Clock::now() < deadline);
        if (done()) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "not settled" << InputState(frame, last_);
    }
    Picture Look() override { return frame_shots::Compose(display_); }

private:
    tarvex::display::HeadlessDisplay& display_;
    POINT last_{-1, -1};
};

// While it lives, each modal dialog of the thread calls `act` with its window once its loop is
// first idle (the dialog shown and painted); `act` ends the dialog.
class ModalWatch {
public:
    explicit ModalWatch(std::function<void(HWND)> act) {
        act_ = std::move(act);
        hook_ = SetWindowsHookEx(WH_CALLWNDPROC, Hook, nullptr, GetCurrentThreadId());
    }
    ~ModalWatch() {
        UnhookWindowsHookEx(hook_);
        act_ = nullptr;
    }

private:
    static LRESULT Hook(int code, WPARAM wParam, LPARAM lParam) {
        const auto* call = reinterpret_cast<const CWPSTRUCT*>(lParam);
        if (code == HC_ACTION && call->message == WM_ENTERIDLE && call->wParam == MSGF_DIALOGBOX &&
            act_)
            act_(reinterpret_cast<HWND>(call->lParam));
        return CallNextHookEx(hook_, code, wParam, lParam);
    }
    static inline HHOOK hook_ = nullptr;
    static inline std::function<void(HWND)> act_;
};

// The views pane as the left frame will hold it once its own area registers it: eight tabs, of
// which the third and the fourth (logic maps, topologies) cannot be chosen.
constexpr int kViewsPaneCode = 7;
constexpr int kDisabledViewsTab = 2;
class ViewsPaneStandIn : public CHqLeftChildView {
public:
    int GetTabCount() override { return 8; }
    CString GetTabTitle(int index) override {
        static const char* const kTitles[2][8] = {
            {"Management views", "Monitor views", "Logic maps", "Topologies", "Visio topologies",
             "Alert events", "Syslog centre", "SNMP-trap centre"},
            {"管理视图", "监测视图", "业务视图", "拓扑视图", "Visio 拓扑", "告警事件",
             "Syslog 中心", "SNMP Trap 中心"},
        };
        if (index < 0 || index >= 8) return CString();
        const bool english = PRIMARYLANGID(LANGIDFROMLCID(GetThreadLocale())) == LANG_ENGLISH;
        return CString(tarvex::from_utf8(kTitles[english ? 0 : 1][index]).c_str());
    }
    BOOL IsTabEnabled(int index) override { return index != 2 && index != 3; }
    BOOL SelectTab(int index) override { return IsTabEnabled(index); }
};

class MainFrameScreensTest : public MainFrameTest {
protected:
    void SetUp() override {
        MainFrameTest::SetUp();
        // The document loads as the program loads it: caches, top group, the loaders.
        InstallDocumentLoad();
        // The monitored-objects pane is the navigation area's, as the program registers it.
        RegisterNavigation();
        RegisterLeftPane(kViewsPaneCode, []() -> std::unique_ptr<CHqLeftChildView> {
            return std::make_unique<ViewsPaneStandIn>();
        });
    }
    void TearDown() override {
        MainFrameTest::TearDown();
        RegisterLeftPane(kViewsPaneCode, nullptr);
        RegisterLeftPane(kViewCodeMonitorTree, nullptr);
    }

    // Starts the console in `language` (1 English, 0 Chinese) and waits for the monitor tree.
    void StartIn(int language) {
        WriteIni("[Client]\nlanguage=" + std::to_string(language) + "\nwritelog=1\n");
        ASSERT_NE(Start(), nullptr) << stderr_;
        CHqBaseApp* app = CHqBaseApp::PeekInstance();
        ASSERT_NE(app, nullptr);
        // The loader posts to the frame as it goes: the frame's queue is handled while it runs
        // (within a bound), and what it posted last (the tree's root, the end) after it.
        CMonitorLoadStatus& status = app->GetDataDocument().GetMonitorLoadStatus();
        const auto deadline = Clock::now() + std::chrono::seconds(60);
        CMonitorLoadStatus::Outcome outcome = CMonitorLoadStatus::Outcome::kRunning;
        while (outcome == CMonitorLoadStatus::Outcome::kRunning && Clock::now() < deadline) {
            display_->PumpUntilIdle();
            outcome = status.Wait(std::chrono::milliseconds(20));
        }
        ASSERT_EQ(outcome, CMonitorLoadStatus::Outcome::kLoaded);
        ASSERT_TRUE(app->GetDataDocument().WaitTemplatesLoaded(std::chrono::seconds(30)));
        display_->PumpUntilIdle();
        ASSERT_NE(Tree(), nullptr);
        ASSERT_NE(Tree()->GetTree().GetRootItem(), nullptr) << "the monitor tree is built";
    }

    static CWnd* View(int code) { return CWnd::FromHandlePermanent(GetViewWindow(code)); }
    static CHqMainMenuView* Strip() { return dynamic_cast<CHqMainMenuView*>(View(3)); }
    static CHqLeftView* Left() { return dynamic_cast<CHqLeftView*>(View(4)); }
    static CHqMonitorTreeView* Tree() { return dynamic_cast<CHqMonitorTreeView*>(View(6)); }
    static CHqCenterView* Centre() { return dynamic_cast<CHqCenterView*>(View(17)); }
    static CHqToolBarView* Tools() { return dynamic_cast<CHqToolBarView*>(View(16)); }
    // Whether the tool window of `code` is on the screen.
    static bool Shown(int code) {
        const HWND wnd = GetViewWindow(code);
        return wnd != nullptr && ::IsWindowVisible(wnd);
    }
    // The first shown row of the tool-bar view whose item `match` accepts: its middle on the
    // desktop (`at`) and its item (`item`); false when no row matches.
    template <class Match>
    static bool ToolRowOf(Match match, POINT* at, DSMenuItem** item = nullptr) {
        CHqToolBarView* view = Tools();
        bool found = false;
        CRect client;
        view->GetClientRect(&client);
        toolbar_rows::WalkRows(FindCommandBar(view->GetShownKey()),
                               toolbar_rows::kFirstRowTop + view->GetScrollOffset(),
                               [&](const toolbar_rows::Row& row) {
                                   if (!match(row.item)) return true;
                                   found = true;
                                   if (item != nullptr) *item = row.item;
                                   if (at != nullptr) {
                                       *at = POINT{client.left + 40, row.top + row.height / 2};
                                       view->ClientToScreen(at);
                                   }
                                   return false;
                               });
        return found;
    }
    // The texts of a window and its children, one after the other.
    static std::string WindowTexts(HWND wnd) {
        std::string all;
        char text[1024];
        if (::GetWindowText(wnd, text, sizeof text) > 0) all += std::string(text) + "\n";
        for (HWND child = ::GetWindow(wnd, GW_CHILD); child != nullptr;
             child = ::GetWindow(child, GW_HWNDNEXT))
            all += WindowTexts(child);
        return all;
    }

    // A window's rectangle on the desktop.
    static CRect OnScreen(const CWnd& wnd) { return OnScreen(wnd.m_hWnd); }
    static CRect OnScreen(HWND wnd) {
        CRect r;
        ::GetWindowRect(wnd, &r);
        return r;
    }
    // The middle of the strip's item `index` on the desktop.
    static POINT StripItem(int index) {
        CHqMainMenuView* strip = Strip();
        CRect r = strip->GetItem(index).rect;
        strip->ClientToScreen(&r);
        return r.CenterPoint();
    }
    // The first device of the tree (in layout order) and where its text is on the desktop.
    static CDSTreeCtrl::Node* FirstDevice(POINT* at) {
        return FirstOfKind(TreeData::kKindDevice, at);
    }
    // The first item of a node of `kind` the tree shows (in layout order) and where its text is.
    static CDSTreeCtrl::Node* FirstOfKind(int kind, POINT* at) {
        CDSTreeCtrl& tree = Tree()->GetTree();
        for (const CDSTreeCtrl::ItemRect& rec : tree.GetLayoutRecords()) {
            const auto* node = static_cast<const TreeData*>(rec.pItem->pData);
            if (node == nullptr || node->m_nType != kind) continue;
            const POINT origin = tree.GetOrigin();
            POINT p{rec.rc.left + origin.x + 50, (rec.rc.top + rec.rc.bottom) / 2 + origin.y};
            tree.ClientToScreen(&p);
            *at = p;
            return rec.pItem;
        }
        return nullptr;
    }

    // The script, its checks and its pictures; `suffix` names the pictures. The opened window is
    // held against its kept reference when `withReference`.
    void RunScript(Driver& driver, const std::string& suffix, bool withReference);
    // The script's later steps, each from where the one before left the window.
    void SidesCollapsedAndExpanded(Driver& driver, const std::string& suffix);
    void MyViewLayoutSelectionAndSwap(Driver& driver, const std::string& suffix);
    void DisabledTabMessage(Driver& driver, const std::string& suffix);
    void FullScreenAndEscape(Driver& driver, const std::string& suffix);
    void MenuBarKeyboardMode(Driver& driver, const std::string& suffix);
    void MonitorTreeMenuFindAndExpand(Driver& driver, const std::string& suffix);
};

void MainFrameScreensTest::RunScript(Driver& driver, const std::string& suffix,
                                     bool withReference) {
    ASSERT_TRUE(driver.Settle());
    // ---- The window as it opens ----------------------------------------------------------
    Picture opened = driver.Look();
    EXPECT_TRUE(frame_shots::Keep(opened, "main_frame_" + suffix));
    const CRect frame = OnScreen(*frame_);
    EXPECT_EQ(frame, CRect(0, 0, kWidth, kHeight)) << "maximised on the desktop";
    // Bands from the top: caption 30, menu bar 26, strip 43; the status bar's 25 at the bottom.
    CRect client;
    frame_->GetClientRect(&client);
    frame_->ClientToScreen(&client);
    // The 30-pixel caption area below the maximised frame's 1-pixel top edge, painted across.
    EXPECT_EQ(client.top - frame.top, 31) << "caption";
    for (int y : {2, 13, 25})
        EXPECT_EQ(opened.At(frame.left + 5, y), opened.At(frame.right - 300, y)) << "row " << y;
    const CRect menu = OnScreen(*frame_->GetMenuBar());
    EXPECT_EQ(menu.top, client.top);
    EXPECT_EQ(menu.Height(), 26) << "menu bar";
    ASSERT_NE(Strip(), nullptr);
    const CRect strip = OnScreen(*Strip());
    EXPECT_EQ(strip.top, menu.bottom);
    EXPECT_EQ(strip.Height(), 43) << "strip";
    EXPECT_EQ(strip.Width(), client.Width());
    const CRect status = OnScreen(frame_->GetStatusBar());
    EXPECT_EQ(status.Height(), 25) << "status bar";
    EXPECT_EQ(status.bottom, client.bottom);
    ASSERT_NE(Left(), nullptr);
    const CRect left = OnScreen(*Left()->GetParent());
    EXPECT_EQ(left.Width(), 250) << "left frame";
    EXPECT_EQ(left.left, client.left);
    EXPECT_EQ(left.top, strip.bottom);
    EXPECT_EQ(left.bottom, status.top);
    // Eight items (the six fixed ones, and the views and user views panes' items the navigation
    // area's panes bring), right-aligned: the last ends near the strip's right edge, each after
    // the other in the order of their places.
    ASSERT_EQ(Strip()->GetItemCount(), 8);
    int before = strip.left;
    std::vector<CHqMainMenuView::Item> items;
    for (int i = 0; i < Strip()->GetItemCount(); ++i) items.push_back(Strip()->GetItem(i));
    for (std::size_t n : CHqMainMenuView::DisplayOrder(items)) {
        CRect r = items[n].rect;
        Strip()->ClientToScreen(&r);
        EXPECT_GE(r.left, before) << "item " << n;
        EXPECT_GT(r.Width(), 0) << "item " << n;
        before = r.right;
    }
    EXPECT_EQ(Strip()->GetItem(6).nTarget, kViewCodeViewTree);
    EXPECT_EQ(Strip()->GetItem(7).nTarget, kViewCodeUserViews);
    EXPECT_GT(StripItem(0).x, strip.left + strip.Width() / 3) << "items kept to the right";
    EXPECT_LE(before, strip.right);
    EXPECT_GE(before, strip.right - 40);
    // Each band has colours of its own where the bands meet, and the status bar is one band
    // from edge to edge (its middle row alike at both ends, outside its buttons).
    const int x = client.left + 5;
    EXPECT_GT(frame_shots::Distance(opened.At(x, menu.bottom - 1), opened.At(x, strip.top + 1)), 16)
        << "menu bar / strip";
    EXPECT_GT(frame_shots::Distance(opened.At(x, strip.bottom - 1), opened.At(x, status.top - 2)),
              0)
        << "strip / left frame";
    EXPECT_EQ(opened.At(x, (status.top + status.bottom) / 2),
              opened.At(client.left + 700, (status.top + status.bottom) / 2));
    // The status bar's two notice buttons, each with its count "(0)".
    CDSStatusBar& bar = frame_->GetStatusBar();
    ASSERT_EQ(bar.GetPaneCount(), 2);
    EXPECT_EQ(bar.GetPane(0)->nCommandId, CHqMainFrame::kAlertNoticeButton);
    EXPECT_EQ(bar.GetPane(1)->nCommandId, CHqMainFrame::kEventNoticeButton);
    // The tree shows the sample's objects; the status bar its two "(0)" buttons.
    EXPECT_NE(Tree()->GetTree().GetRootItem()->pChild, nullptr);
    // The home page opened over the remembered page, in the centre frame's whole area; the
    // right pane shows the tool bar it starts with, the group's, and its collapsed bar is hidden.
    EXPECT_EQ(Centre()->GetCurrentCode(), kViewCodeHomePage) << "the home page at start-up";
    auto* guide = dynamic_cast<HqGuideView*>(Centre()->FindPage(kViewCodeHomePage));
    ASSERT_NE(guide, nullptr);
    EXPECT_TRUE(guide->IsWindowVisible());
    const CRect guideRect = OnScreen(*guide);
    EXPECT_GT(guideRect.top, strip.bottom);
    EXPECT_LT(guideRect.bottom, status.top);
    EXPECT_GE(guideRect.left, left.right);
    EXPECT_GT(guideRect.Width(), HqGuideView::kColumnWidth);
    ASSERT_NE(Tools(), nullptr);
    EXPECT_TRUE(Shown(14));
    EXPECT_FALSE(Shown(15));
    EXPECT_STREQ(Tools()->GetShownKey(), "TOOL_MONITOR_GROUP");
    const CRect rightPane = OnScreen(*View(14));
    EXPECT_EQ(rightPane.right, client.right);
    EXPECT_GE(rightPane.left, guideRect.right);
    // The home page's welcome band and body are of their own colours, and the column of
    // buttons is centred in the page.
    const int columnLeft = guideRect.left + guide->ColumnLeft();
    EXPECT_GT(frame_shots::Distance(opened.At(columnLeft - 40, guideRect.top + 60),
                                    opened.At(columnLeft - 40, guideRect.bottom - 100)),
              32)
        << "welcome band / body";
    const CRect addDevice = OnScreen(guide->AddDeviceButton());
    EXPECT_EQ(addDevice.left, columnLeft);
    EXPECT_EQ(addDevice.Width(), 251);
    // The strip, the left frame, the home page and the right pane against their kept references
    // (the rest of the window grows with later work), within a tolerance for glyphs.
    if (withReference) {
        const struct {
            const char* name;
            CRect area;
        } parts[] = {{"strip", strip},
                     {"left_frame", left},
                     {"guide_page", guideRect},
                     {"right_pane", rightPane}};
        for (const auto& part : parts) {
            const std::string name = std::string("main_frame_") + part.name + "_" + suffix;
            const Picture shown = frame_shots::Crop(opened, part.area);
            const Picture reference = frame_shots::Reference(shown, name);
            ASSERT_FALSE(reference.empty()) << "no reference " << name;
            EXPECT_LE(frame_shots::CountDiffering(shown, reference, 48),
                      shown.width * shown.height / 100)
                << name << ": pixels differing from the reference";
        }
    }

    // ---- The strip's item 2: its pane in the left frame -------------------------------------
    driver.Click(StripItem(2));
    EXPECT_TRUE(driver.Settle([] { return Strip()->GetSelectedIndex() == 2; }));
    const int pane = Strip()->GetItem(2).nTarget;
    EXPECT_TRUE(driver.Settle([&] { return Left()->GetCurrentPaneCode() == pane; }))
        << "pane " << pane;
    Picture second = driver.Look();
    EXPECT_TRUE(frame_shots::Keep(second, "main_frame_strip_item_2_" + suffix));
    EXPECT_GT(frame_shots::CountDifferingIn(opened, second, strip, 8), 0) << "the strip changed";
    EXPECT_GT(frame_shots::CountDifferingIn(opened, second, left, 8), 0) << "the pane changed";

    // ---- A group of the tree opened, then a device of it: its page's title strip -------------
    driver.Click(StripItem(0));
    ASSERT_TRUE(driver.Settle([] { return Tree() != nullptr && Tree()->IsWindowVisible(); }));
    // Double clicks as a hand makes them, however slowly a loaded machine answers the first.
    ::SetDoubleClickTime(60000);
    POINT group{};
    ASSERT_NE(FirstOfKind(TreeData::kKindGroup, &group), nullptr) << "a group in the tree";
    driver.Click(group);
    driver.Click(group);
    EXPECT_TRUE(driver.Settle([] { return Centre()->GetCurrentCode() == 18; }));
    POINT device{};
    CDSTreeCtrl::Node* item = FirstDevice(&device);
    ASSERT_NE(item, nullptr) << "a device in the opened group";
    const std::string name = item->szText;
    driver.Click(device);
    driver.Click(device);
    EXPECT_TRUE(driver.Settle([] { return Centre()->GetCurrentCode() == 19; }));
    ::SetDoubleClickTime(500);
    CHqCenterChildView* page = Centre()->FindPage(19);
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->IsWindowVisible());
    EXPECT_NE(std::string(page->GetTitleText().GetString()).find(name), std::string::npos)
        << page->GetTitleText().GetString() << " / " << name;
    Picture devicePage = driver.Look();
    EXPECT_TRUE(frame_shots::Keep(devicePage, "main_frame_device_page_" + suffix));
    const CRect pageRect = OnScreen(*page);
    const CRect title(pageRect.left, pageRect.top, pageRect.right,
                      pageRect.top + CHqCenterChildView::kTitleHeight);
    EXPECT_GT(frame_shots::CountDifferingIn(second, devicePage, title, 8), 0)
        << "the title strip shows";
    MonitorTreeMenuFindAndExpand(driver, suffix);
    if (HasFatalFailure()) return;

    // ---- The left frame's inner edge dragged 100 pixels to the right -------------------------
    const CRect leftBefore = OnScreen(*Left()->GetParent());
    // The sizing edge: where the left frame's container answers a hit test with its right edge.
    POINT edge{-1, (leftBefore.top + leftBefore.bottom) / 2};
    for (int at = leftBefore.right - 8; at <= leftBefore.right + 8 && edge.x < 0; ++at) {
        const HWND under = ::WindowFromPoint(POINT{at, edge.y});
        if (under != nullptr &&
            ::SendMessage(under, WM_NCHITTEST, 0, MAKELPARAM(at, edge.y)) == HTRIGHT)
            edge.x = at;
    }
    ASSERT_GE(edge.x, 0) << "no sizing edge near x " << leftBefore.right;
    driver.Drag(edge, POINT{edge.x + 100, edge.y});
    EXPECT_TRUE(driver.Settle([&] { return OnScreen(*Left()->GetParent()).Width() != 250; }));
    EXPECT_EQ(OnScreen(*Left()->GetParent()).Width(), 350);
    EXPECT_TRUE(frame_shots::Keep(driver.Look(), "main_frame_left_dragged_" + suffix));

    // ---- The about box -------------------------------------------------------------------
    Picture about;
    {
        ModalWatch watch([&](HWND box) {
            about = driver.Look();
            ::EndDialog(box, IDOK);
        });
        ShowAboutBox(frame_, "");
    }
    ASSERT_FALSE(about.empty()) << "the about box showed";
    EXPECT_TRUE(frame_shots::Keep(about, "main_frame_about_" + suffix));

    SidesCollapsedAndExpanded(driver, suffix);
    if (HasFatalFailure()) return;
    MyViewLayoutSelectionAndSwap(driver, suffix);
    if (HasFatalFailure()) return;
    FullScreenAndEscape(driver, suffix);
    if (HasFatalFailure()) return;
    DisabledTabMessage(driver, suffix);
    if (HasFatalFailure()) return;
    MenuBarKeyboardMode(driver, suffix);
}

void MainFrameScreensTest::MonitorTreeMenuFindAndExpand(Driver& driver, const std::string& suffix) {
    // ---- The monitor tree's own steps: a device's menu, the find dialog, an expand button ----
    ASSERT_TRUE(driver.Settle([] { return Tree() != nullptr && Tree()->IsWindowVisible(); }));
    CHqMonitorTreeView* tree = Tree();
    POINT device{};
    CDSTreeCtrl::Node* item = FirstDevice(&device);
    ASSERT_NE(item, nullptr) << "a device in the tree";
    const Picture plain = driver.Look();
    driver.RightClick(device);
    auto popup = [tree]() -> HWND {
        CCustomMenu* menu = tree->GetContextMenu();
        HWND wnd = menu != nullptr ? menu->GetPopupWindow() : nullptr;
        return wnd != nullptr && ::IsWindow(wnd) && ::IsWindowVisible(wnd) ? wnd : nullptr;
    };
    ASSERT_TRUE(driver.Settle([&] { return popup() != nullptr; })) << "the device's menu";
    EXPECT_EQ(tree->GetContextNode(), item->pData);
    // Its rows: icons on the commands, separators between the groups, the order pop-up.
    const DSMenuItem* rows = tree->GetContextMenu()->GetMenuItem();
    ASSERT_NE(rows, nullptr);
    int separators = 0, popups = 0, withIcon = 0;
    for (int i = 0; i < GetDSMenuSubItemCount(rows); ++i) {
        const DSMenuItem* row = GetDSMenuSubItem(rows, i);
        if (row->nKind == 256) ++separators;
        if (row->nKind == 1) ++popups;
        if (row->nKind != 256 && row->szIconKey[0] != '\0') ++withIcon;
    }
    EXPECT_GE(separators, 3);
    EXPECT_GE(popups, 1);
    EXPECT_GT(withIcon, 5);
    const Picture menu = driver.Look();
    EXPECT_TRUE(frame_shots::Keep(menu, "monitor_tree_device_menu_" + suffix));
    EXPECT_GT(frame_shots::CountDifferingIn(plain, menu, OnScreen(popup()), 8), 0)
        << "the menu is drawn over the window";
    driver.Key(VK_ESCAPE, true);
    driver.Key(VK_ESCAPE, false);
    EXPECT_TRUE(driver.Settle([&] { return popup() == nullptr; })) << "Escape closes the menu";

    // The menu's find row opens the find dialog at the current node; "i" typed, Find pressed
    // three times: three hits selected in the tree, one after the other.
    tree->SendMessage(WM_COMMAND, CHqMonitorTreeView::kFindCommand, 0);
    HqFindDlg* find = tree->GetFindDialog();
    ASSERT_NE(find, nullptr);
    ASSERT_TRUE(driver.Settle([&] { return find->IsWindowVisible() != FALSE; }));
    driver.Click(OnScreen(find->GetDlgItem(HqFindDlg::kTextEdit)->m_hWnd).CenterPoint());
    driver.Key('I', true);
    driver.Key('I', false);
    ASSERT_TRUE(driver.Settle([&] {
        CString text;
        find->GetDlgItemText(HqFindDlg::kTextEdit, text);
        return text == "i";
    })) << "the text typed";
    std::vector<const TreeData*> hits;
    for (int press = 0; press < 3; ++press) {
        SCOPED_TRACE(press);
        const TreeData* last = find->GetSearch().GetCurrent();
        driver.Click(OnScreen(find->GetDlgItem(IDOK)->m_hWnd).CenterPoint());
        ASSERT_TRUE(driver.Settle([&] {
            return !find->IsSearching() && find->GetSearch().GetCurrent() != nullptr &&
                   find->GetSearch().GetCurrent() != last;
        })) << "a hit found";
        const TreeData* hit = find->GetSearch().GetCurrent();
        // The tree shows it selected (its branch opened for it).
        EXPECT_EQ(tree->GetTree().GetSelectedItem(), tree->FindItem(hit));
        std::string text = hit->GetName().str();
        for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        EXPECT_NE(text.find('i'), std::string::npos) << text;
        EXPECT_EQ(std::count(hits.begin(), hits.end(), hit), 0) << text;
        hits.push_back(hit);
    }
    EXPECT_TRUE(frame_shots::Keep(driver.Look(), "monitor_tree_find_" + suffix));
    driver.Click(OnScreen(find->GetDlgItem(IDCANCEL)->m_hWnd).CenterPoint());
    EXPECT_TRUE(driver.Settle([&] { return !find->IsWindowVisible(); }));

    // A closed branch opened by its expand button: its children shown, its button turned.
    ::SetDoubleClickTime(1);
    CDSTreeCtrl& items = tree->GetTree();
    CDSTreeCtrl::Node* closed = nullptr;
    POINT button{};
    for (const CDSTreeCtrl::ItemRect& rec : items.GetLayoutRecords()) {
        const auto* node = static_cast<const TreeData*>(rec.pItem->pData);
        if (node == nullptr || node->m_nType == TreeData::kKindMonitor ||
            (rec.pItem->dwState & DSTIS_EXPANDED) != 0 || node->GetId().str() == "1")
            continue;
        std::list<TreeData*> children;
        TreeData::CopyChildren(node, children);
        if (children.empty()) continue;  // an empty group has no button
        closed = rec.pItem;
        const POINT origin = items.GetOrigin();
        button = POINT{rec.rc.left + origin.x + 12, (rec.rc.top + rec.rc.bottom) / 2 + origin.y};
        items.ClientToScreen(&button);
        break;
    }
    ASSERT_NE(closed, nullptr) << "a closed branch";
    const Picture before = driver.Look();
    // The first press fills an unopened branch, the next opens it (presses apart in time).
    for (int press = 0; press < 2 && (closed->dwState & DSTIS_EXPANDED) == 0; ++press) {
        driver.Click(button);
        ASSERT_TRUE(driver.Settle());
    }
    EXPECT_NE(closed->dwState & DSTIS_EXPANDED, 0u) << closed->szText;
    ASSERT_NE(closed->pChild, nullptr);
    EXPECT_NE(closed->pChild->pData, nullptr) << "a real child, not the loading line";
    ::SetDoubleClickTime(500);
    const Picture after = driver.Look();
    EXPECT_TRUE(frame_shots::Keep(after, "monitor_tree_expanded_" + suffix));
    EXPECT_GT(frame_shots::CountDifferingIn(before, after, OnScreen(items.m_hWnd), 8), 0);
}

void MainFrameScreensTest::SidesCollapsedAndExpanded(Driver& driver, const std::string& suffix) {
    // ---- Both sides collapsed by their title buttons -----------------------------------------
    const CRect centreBefore = OnScreen(*Centre()->GetParent());
    const CRect leftBefore = OnScreen(*Left()->GetParent());
    const CRect rightBefore = OnScreen(*View(14));
    CHqLeftChildView* pane = FindLeftPane(Left()->GetCurrentPaneCode());
    ASSERT_NE(pane, nullptr);
    driver.Click(OnScreen(pane->GetTitleButton()).CenterPoint());
    EXPECT_TRUE(driver.Settle([] { return Shown(5) && !Shown(4); })) << "left side collapsed";
    ASSERT_NE(Tools(), nullptr);
    driver.Click(OnScreen(Tools()->GetTitleButton()).CenterPoint());
    EXPECT_TRUE(driver.Settle([] { return Shown(15) && !Shown(14); })) << "right side collapsed";
    Picture collapsed = driver.Look();
    EXPECT_TRUE(frame_shots::Keep(collapsed, "main_frame_sides_collapsed_" + suffix));
    // The bars are narrow and keep to the edges; the centre takes what the sides gave up.
    const CRect leftBar = OnScreen(*View(5));
    const CRect rightBar = OnScreen(*View(15));
    const CRect centreCollapsed = OnScreen(*Centre()->GetParent());
    EXPECT_LT(leftBar.Width(), 80) << "collapsed left bar";
    EXPECT_LT(rightBar.Width(), 80) << "collapsed right bar";
    EXPECT_LE(centreCollapsed.left, leftBar.right + 8);
    EXPECT_GE(centreCollapsed.right, rightBar.left - 8);
    EXPECT_GT(centreCollapsed.Width(), centreBefore.Width() + 300) << "the centre widened";
    // The left bar writes the shown pane's title downwards: its band is not one flat colour.
    EXPECT_LT(
        frame_shots::ShareOf(collapsed, leftBar, frame_shots::MostFrequent(collapsed, leftBar)),
        0.99)
        << "the left bar shows its title and buttons";

    // ---- Both sides expanded again by the bars' own title buttons ---------------------------
    auto* leftMini = dynamic_cast<CHqLeftMiniView*>(View(5));
    auto* rightMini = dynamic_cast<CHqRightMiniView*>(View(15));
    ASSERT_NE(leftMini, nullptr);
    ASSERT_NE(rightMini, nullptr);
    driver.Click(OnScreen(leftMini->GetTitleButton()).CenterPoint());
    EXPECT_TRUE(driver.Settle([] { return Shown(4) && !Shown(5); })) << "left side expanded";
    driver.Click(OnScreen(rightMini->GetTitleButton()).CenterPoint());
    EXPECT_TRUE(driver.Settle([] { return Shown(14) && !Shown(15); })) << "right side expanded";
    Picture expanded = driver.Look();
    EXPECT_TRUE(frame_shots::Keep(expanded, "main_frame_sides_expanded_" + suffix));
    EXPECT_EQ(OnScreen(*Centre()->GetParent()), centreBefore) << "the centre as before";
    EXPECT_EQ(OnScreen(*Left()->GetParent()), leftBefore) << "the left frame as before";
    EXPECT_EQ(OnScreen(*View(14)), rightBefore) << "the right pane as before";
    EXPECT_GT(frame_shots::CountDifferingIn(collapsed, expanded, leftBar, 8), 0);
    EXPECT_GT(frame_shots::CountDifferingIn(collapsed, expanded, rightBar, 8), 0);
}

void MainFrameScreensTest::MyViewLayoutSelectionAndSwap(Driver& driver, const std::string& suffix) {
    // ---- The sample's my view on its page, as the user-views pane opens it -------------------
    CHqBaseApp* app = CHqBaseApp::PeekInstance();
    MyViewList* views = app->GetDataDocument().GetMyViews(0);
    ASSERT_NE(views, nullptr);
    ASSERT_FALSE(views->m_views.empty()) << "the sample administrator's my view";
    HqMyView* view = views->m_views.front();
    ShowPageData show;
    show.sourceCode = kViewCodeUserViews;
    show.pageCode = kViewCodeMyView;
    show.title = view->m_strLabel.c_str();
    FireViewEvent(&show, kViewEventShowPage, nullptr, kViewCodeUserViews);
    ToolBarData bar;
    bar.sourceCode = kViewCodeUserViews;
    bar.barKey = HqCenterMyView::kToolBarKey;
    FireViewEvent(&bar, kViewEventToolBar, nullptr, kViewCodeUserViews);
    auto* page = dynamic_cast<HqCenterMyView*>(Centre()->FindPage(kViewCodeMyView));
    ASSERT_NE(page, nullptr);
    ::SendMessage(page->m_hWnd, HqCenterMyView::kShowViewMessage, 0,
                  reinterpret_cast<LPARAM>(view));
    ASSERT_TRUE(driver.Settle(
        [&] { return Centre()->GetCurrentCode() == kViewCodeMyView && page->IsBuilt(); }));
    ASSERT_STREQ(Tools()->GetShownKey(), HqCenterMyView::kToolBarKey);

    // ---- Layout 4 from the tool bar: its layout group opened, then the fourth layout --------
    DSMenuItem* group = nullptr;
    ASSERT_TRUE(ToolRowOf(
        [&](const DSMenuItem* item) {
            return toolbar_rows::IsPopup(item) && item->nCommandId == 0;
        },
        nullptr, &group));
    POINT at{};
    ASSERT_TRUE(ToolRowOf([&](const DSMenuItem* item) { return item == group; }, &at));
    driver.Click(at);
    EXPECT_TRUE(driver.Settle([&] { return toolbar_rows::IsOpenGroup(group); })) << "group opened";
    ASSERT_TRUE(ToolRowOf([&](const DSMenuItem* item) { return item->nCommandId == 4; }, &at))
        << "layout 4 in the open group";
    driver.Click(at);
    EXPECT_TRUE(driver.Settle([&] { return page->GetLayoutType() == 4; })) << "layout 4";
    const int count = page->GetPaneCount();
    ASSERT_GE(count, 2);
    EXPECT_EQ(count, MultiPaneCount(4));
    EXPECT_TRUE(frame_shots::Keep(driver.Look(), "main_frame_my_view_layout_4_" + suffix));

    // ---- A pane selected: the page frames it in black ----------------------------------------
    const auto paneRect = [&](int position) {
        return OnScreen(*page->GetPaneWindow(page->GetPaneOrder()[position]));
    };
    const int second = page->GetPaneOrder()[1];
    driver.Click(paneRect(1).CenterPoint());
    EXPECT_TRUE(driver.Settle([&] { return page->GetSelectedPane() == second; }));
    Picture selected = driver.Look();
    EXPECT_TRUE(frame_shots::Keep(selected, "main_frame_my_view_selected_" + suffix));
    {
        // The frame runs around the pane, one pixel outside it.
        const CRect r = paneRect(1);
        const int midX = r.CenterPoint().x, midY = r.CenterPoint().y;
        for (POINT p : {POINT{midX, r.top - 1}, POINT{midX, r.bottom}, POINT{r.left - 1, midY},
                        POINT{r.right, midY}})
            EXPECT_EQ(selected.At(p.x, p.y), 0u) << "frame at " << p.x << "," << p.y;
        const CRect other = paneRect(0);
        EXPECT_NE(selected.At(other.CenterPoint().x, other.top - 1), 0u) << "no frame on pane 0";
    }

    // ---- The first pane dragged onto the second: the two change places ----------------------
    const int first = page->GetPaneOrder()[0];
    const CRect firstRect = paneRect(0), secondRect = paneRect(1);
    driver.Drag(firstRect.CenterPoint(), secondRect.CenterPoint());
    EXPECT_TRUE(driver.Settle([&] {
        return page->GetPaneOrder()[0] == second && page->GetPaneOrder()[1] == first;
    })) << "the panes exchanged";
    EXPECT_EQ(OnScreen(*page->GetPaneWindow(first)), secondRect);
    EXPECT_EQ(OnScreen(*page->GetPaneWindow(second)), firstRect);
    EXPECT_TRUE(page->IsChanged()) << "an exchange marks the page changed";
    EXPECT_TRUE(frame_shots::Keep(driver.Look(), "main_frame_my_view_swapped_" + suffix));
    // Leaves the page unchanged, so hiding it asks nothing.
    page->SwapPanes(first, second);
    ::SendMessage(page->m_hWnd, HqCenterMyView::kSavedMessage, 0, 0);
}

void MainFrameScreensTest::FullScreenAndEscape(Driver& driver, const std::string& suffix) {
    // ---- The my-view page on the full screen from its tool bar, then Escape ------------------
    auto* page = dynamic_cast<HqCenterMyView*>(Centre()->FindPage(kViewCodeMyView));
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(page->IsWindowVisible());
    const Picture before = driver.Look();
    const CRect strip = OnScreen(*Strip());
    const CRect left = OnScreen(*Left()->GetParent());
    const CRect right = OnScreen(*View(14));
    POINT at{};
    ASSERT_TRUE(ToolRowOf([](const DSMenuItem* item) { return item->nCommandId == 333; }, &at))
        << "the tool bar's full-screen row";
    driver.Click(at);
    EXPECT_TRUE(driver.Settle([&] { return OnScreen(*page) == CRect(0, 0, kWidth, kHeight); }))
        << "the page over the whole screen";
    EXPECT_FALSE(Strip()->IsWindowVisible()) << "no strip on the full screen";
    EXPECT_FALSE(frame_->GetMenuBar()->IsWindowVisible()) << "no menu bar on the full screen";
    const Picture full = driver.Look();
    EXPECT_TRUE(frame_shots::Keep(full, "main_frame_full_screen_" + suffix));
    driver.Key(VK_ESCAPE, true);
    driver.Key(VK_ESCAPE, false);
    EXPECT_TRUE(driver.Settle([&] { return Strip()->IsWindowVisible() && Shown(4) && Shown(14); }))
        << "the frame's parts back";
    EXPECT_FALSE(Shown(5)) << "the collapsed left bar stays hidden";
    EXPECT_FALSE(Shown(15)) << "the collapsed right bar stays hidden";
    EXPECT_EQ(OnScreen(*frame_), CRect(0, 0, kWidth, kHeight)) << "maximised again";
    const Picture after = driver.Look();
    EXPECT_TRUE(frame_shots::Keep(after, "main_frame_full_screen_left_" + suffix));
    // The strip, the left frame and the right pane's title band as they were before, repainted
    // over what full screen left there (the pane's rows may show the pointer's hover).
    EXPECT_EQ(OnScreen(*Strip()), strip);
    EXPECT_EQ(OnScreen(*Left()->GetParent()), left);
    EXPECT_EQ(OnScreen(*View(14)), right);
    const CRect rightTitle(right.left, right.top, right.right, right.top + 30);
    for (const CRect& area : {strip, left, rightTitle})
        EXPECT_LE(frame_shots::CountDifferingIn(before, after, area, 8),
                  area.Width() * area.Height() / 100)
            << "repainted as before: " << area.left << "," << area.top << " " << area.Width() << "x"
            << area.Height();
}

void MainFrameScreensTest::MenuBarKeyboardMode(Driver& driver, const std::string& suffix) {
    // ---- Alt pressed and released alone: the menu bar's keyboard mode, Right, Escape ---------
    CDSMenuBar* bar = frame_->GetMenuBar();
    ASSERT_TRUE(bar->IsWindowVisible());
    ASSERT_FALSE(bar->IsKeyboardMode());
    const Picture before = driver.Look();
    driver.Key(VK_MENU, true);
    driver.Key(VK_MENU, false);
    ASSERT_TRUE(driver.Settle([&] { return bar->GetKeyboardItem() == 0; }))
        << "Alt alone highlights the first menu";
    driver.Key(VK_RIGHT, true);
    driver.Key(VK_RIGHT, false);
    EXPECT_TRUE(driver.Settle([&] { return bar->GetKeyboardItem() == 1; })) << "Right moves on";
    const Picture mode = driver.Look();
    EXPECT_TRUE(frame_shots::Keep(mode, "main_frame_menu_keyboard_mode_" + suffix));
    CRect first = bar->GetItemRect(0), second = bar->GetItemRect(1);
    bar->ClientToScreen(&first);
    bar->ClientToScreen(&second);
    EXPECT_GT(frame_shots::CountDifferingIn(before, mode, second, 8), 0)
        << "the second menu shows highlighted";
    EXPECT_EQ(frame_shots::CountDifferingIn(before, mode, first, 8), 0);
    driver.Key(VK_ESCAPE, true);
    driver.Key(VK_ESCAPE, false);
    EXPECT_TRUE(driver.Settle([&] { return !bar->IsKeyboardMode(); })) << "Escape leaves";
    EXPECT_EQ(frame_shots::CountDifferingIn(before, driver.Look(), second, 8), 0)
        << "the bar as before";
}

void MainFrameScreensTest::DisabledTabMessage(Driver& driver, const std::string& suffix) {
    // ---- The views pane and one of its disabled tabs -----------------------------------------
    LeftPaneData data;
    data.sourceCode = kViewCodeMainMenu;
    data.paneCode = kViewsPaneCode;
    FireViewEvent(&data, kViewEventShowPane, nullptr, kViewCodeMainMenu);
    ASSERT_TRUE(driver.Settle([] { return Left()->GetCurrentPaneCode() == kViewsPaneCode; }));
    CHqLeftChildView* pane = FindLeftPane(kViewsPaneCode);
    ASSERT_NE(pane, nullptr);
    ASSERT_FALSE(pane->IsTabEnabled(kDisabledViewsTab));
    CRect tab;
    pane->GetTabRect(kDisabledViewsTab, &tab);
    pane->ClientToScreen(&tab);
    const int current = pane->GetCurrentTab();
    Picture message;
    std::string text;
    {
        // The box is a real one here: the operator reads it and presses its button.
        SetNoticeBoxMode(NoticeBoxMode::kShow);
        ModalWatch watch([&](HWND box) {
            message = driver.Look();
            text = WindowTexts(box);
            ::EndDialog(box, IDOK);
        });
        driver.Click(tab.CenterPoint());
        driver.Settle([&] { return !message.empty(); });
        SetNoticeBoxMode(NoticeBoxMode::kStandardError);
    }
    ASSERT_FALSE(message.empty()) << "the disabled tab's message showed";
    EXPECT_TRUE(frame_shots::Keep(message, "main_frame_disabled_tab_" + suffix));
    EXPECT_NE(text.find(LoadText(CHqLeftChildView::kDisabledTabText)), std::string::npos) << text;
    EXPECT_EQ(pane->GetCurrentTab(), current) << "the disabled tab is not chosen";
}

// One language per run of the console: 1 English, 0 Chinese.
struct Language {
    int id;
    const char* suffix;
};

class MainFrameScreensByLanguage : public MainFrameScreensTest,
                                   public ::testing::WithParamInterface<Language> {};

TEST_P(MainFrameScreensByLanguage, ScriptedRunShowsEveryBandAndStep) {
    StartIn(GetParam().id);
    if (HasFatalFailure()) return;
    HeadlessDriver driver(*display_, frame_->m_hWnd);
    RunScript(driver, GetParam().suffix, true);
}

INSTANTIATE_TEST_SUITE_P(Languages, MainFrameScreensByLanguage,
                         ::testing::Values(Language{1, "en"}, Language{0, "zh"}),
                         [](const ::testing::TestParamInfo<Language>& info) {
                             return std::string(info.param.suffix);
                         });

// ---- The same script on X11 ---------------------------------------------------------------

// The test's own X connection: the system tray (it owns _NET_SYSTEM_TRAY_S0 through a window
// that is never mapped, so nothing covers the console) and the operator's hand (XTest).
class XSide {
public:
    explicit XSide(const std::string& name) : x_(XOpenDisplay(name.c_str())) {}
    ~XSide() {
        if (x_ != nullptr) XCloseDisplay(x_);
    }
    bool ok() const { return x_ != nullptr; }
    ::Display* x() const { return x_; }

    void OwnTray() {
        Window root = DefaultRootWindow(x_);
        tray_ = XCreateSimpleWindow(x_, root, 0, 0, 1, 1, 0, 0, 0);
        XSetSelectionOwner(x_, XInternAtom(x_, "_NET_SYSTEM_TRAY_S0", False), tray_, CurrentTime);
        XSync(x_, False);
    }
    // Reads what the server sent: the dock requests to the tray.
    void Poll() {
        while (XPending(x_) > 0) {
            XEvent ev;
            XNextEvent(x_, &ev);
            if (ev.type == ClientMessage && ev.xclient.window == tray_ &&
                ev.xclient.message_type == XInternAtom(x_, "_NET_SYSTEM_TRAY_OPCODE", False) &&
                ev.xclient.data.l[1] == 0)
                docked.push_back(static_cast<Window>(ev.xclient.data.l[2]));
        }
    }
    // Waits (at most 20 ms) for the server to send something.
    void Wait() {
        pollfd p{ConnectionNumber(x_), POLLIN, 0};
        ::poll(&p, 1, 20);
    }
    std::string Name(Window w) {
        char* name = nullptr;
        std::string text = "<none>";
        if (XFetchName(x_, w, &name) && name != nullptr) {
            text = name;
            XFree(name);
        }
        return text;
    }
    std::vector<long> Longs(Window w, const char* property) {
        Atom type = None;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char* data = nullptr;
        std::vector<long> out;
        if (XGetWindowProperty(x_, w, XInternAtom(x_, property, False), 0, 16, False,
                               AnyPropertyType, &type, &format, &count, &after, &data) == Success &&
            format == 32 && data != nullptr) {
            auto* values = reinterpret_cast<long*>(data);
            out.assign(values, values + count);
        }
        if (data != nullptr) XFree(data);
        return out;
    }
    Picture Screen() {
        Picture out;
        XImage* image =
            XGetImage(x_, DefaultRootWindow(x_), 0, 0, kWidth, kHeight, AllPlanes, ZPixmap);
        if (image == nullptr) return out;
        out.width = kWidth;
        out.height = kHeight;
        out.pixels.resize(static_cast<std::size_t>(kWidth) * kHeight);
        for (int y = 0; y < kHeight; ++y)
            for (int c = 0; c < kWidth; ++c)
                out.pixels[static_cast<std::size_t>(y) * kWidth + c] =
                    static_cast<std::uint32_t>(XGetPixel(image, c, y)) & 0x00FFFFFFu;
        XDestroyImage(image);
        return out;
    }

    std::vector<Window> docked;

private:
    ::Display* x_;
    Window tray_ = 0;
};

// Input through the X server; each look is the X server's screen, which must be what the
// headless desktop composes of the same windows.
class X11Driver : public Driver {
public:
    X11Driver(XSide& side, tarvex::display::X11Display& x11,
              tarvex::display::HeadlessDisplay& display, HWND mainFrame)
        : side_(side), x11_(x11), display_(display), frame_(mainFrame) {}
    // As a hand clicks: over the place first, then down and up, each seen before the next.
    void Click(POINT at) override {
        last_ = at;
        ::Display* x = side_.x();
        XTestFakeMotionEvent(x, 0, at.x, at.y, CurrentTime);
        XSync(x, False);
        Settle(nullptr);
        XTestFakeButtonEvent(x, 1, True, CurrentTime);
        XSync(x, False);
        Settle(nullptr);
        XTestFakeButtonEvent(x, 1, False, CurrentTime);
        XSync(x, False);
    }
    void RightClick(POINT at) override {
        last_ = at;
        ::Display* x = side_.x();
        XTestFakeMotionEvent(x, 0, at.x, at.y, CurrentTime);
        XSync(x, False);
        Settle(nullptr);
        XTestFakeButtonEvent(x, 3, True, CurrentTime);
        XSync(x, False);
        Settle(nullptr);
        XTestFakeButtonEvent(x, 3, False, CurrentTime);
        XSync(x, False);
    }
    void Drag(POINT from, POINT to) override {
        last_ = to;
        ::Display* x = side_.x();
        XTestFakeMotionEvent(x, 0, from.x, from.y, CurrentTime);
        XTestFakeButtonEvent(x, 1, True, CurrentTime);
        XSync(x, False);
        Settle(nullptr);
        for (int i = 1; i <= 8; ++i) {
            XTestFakeMotionEvent(x, 0, from.x + (to.x - from.x) * i / 8,
                                 from.y + (to.y - from.y) * i / 8, CurrentTime);
            XSync(x, False);
            Settle(nullptr);
        }
        XTestFakeButtonEvent(x, 1, False, CurrentTime);
        XFlush(x);
    }
    void Key(int vkey, bool down) override {
        ::Display* x = side_.x();
        KeySym sym = NoSymbol;
        if (vkey == VK_ESCAPE)
            sym = XK_Escape;
        else if (vkey == VK_MENU)
            sym = XK_Alt_L;
        else if (vkey == VK_RIGHT)
            sym = XK_Right;
        else if (vkey >= 'A' && vkey <= 'Z')
            sym = XK_a + (vkey - 'A');
        XTestFakeKeyEvent(x, XKeysymToKeycode(x, sym), down ? True : False, CurrentTime);
        XSync(x, False);
        Settle(nullptr);
    }
    ::testing::AssertionResult Settle(const std::function<bool()>& done) override {
        // The X input reaches the window manager from the display's own thread: pump until
        // what `done` waits for has happened, or a few quiet rounds when nothing is named.
        const auto deadline = Clock::now() + kSettleBound;
        int quiet = 0;
        while (Clock::now() < deadline) {
            display_.PumpUntilIdle();
            Idle(frame_);
            display_.PumpUntilIdle();
            x11_.Flush(5000);
            side_.Poll();
            if (done ? done() : ++quiet >= 5) return ::testing::AssertionSuccess();
            side_.Wait();
        }
        if (!done || done()) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "not settled" << InputState(frame_, last_);
    }
    Picture Look() override {
        display_.PumpUntilIdle();
        x11_.Flush(5000);
        Picture shown = side_.Screen();
        const Picture composed = frame_shots::Compose(display_);
        POINT first{-1, -1};
        EXPECT_EQ(frame_shots::CountDiffering(shown, composed, 0, &first), 0)
            << "the X server differs from the headless desktop, first at " << first.x << ","
            << first.y;
        return shown;
    }

private:
    XSide& side_;
    tarvex::display::X11Display& x11_;
    tarvex::display::HeadlessDisplay& display_;
    HWND frame_;
    POINT last_{-1, -1};
};

TEST_F(MainFrameScreensTest, ScriptedRunOnX11ShowsWhatTheHeadlessDesktopComposes) {
    if (!fs::exists(kXvfb)) GTEST_SKIP() << "Xvfb is not installed";
    Xvfb server;
    ASSERT_TRUE(server.Start("1280x800x24"));
    XSide side(server.name());
    ASSERT_TRUE(side.ok());
    int event = 0, error = 0, major = 0, minor = 0;
    ASSERT_TRUE(XTestQueryExtension(side.x(), &event, &error, &major, &minor));
    side.OwnTray();
    auto x11 = tarvex::display::X11Display::Open(server.name().c_str());
    ASSERT_NE(x11, nullptr);

    StartIn(1);
    if (HasFatalFailure()) return;
    ASSERT_TRUE(x11->WaitShown(frame_->m_hWnd, 10000));
    X11Driver driver(side, *x11, *display_, frame_->m_hWnd);
    // The console's icon asks the tray to dock it: an XEmbed client named with the tip.
    ASSERT_TRUE(driver.Settle([&] { return !side.docked.empty(); })) << "no dock request";
    EXPECT_EQ(side.docked.size(), 1u);
    EXPECT_EQ(side.Name(side.docked.front()), std::string(frame_->GetTrayRecord().szTip));
    EXPECT_EQ(side.Longs(side.docked.front(), "_XEMBED_INFO"), (std::vector<long>{0, 1}));

    RunScript(driver, "x11", false);
    x11.reset();
}

}  // namespace
