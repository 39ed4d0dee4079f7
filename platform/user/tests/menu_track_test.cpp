// Pop-up menu tracking and menu bars, driven by scripted input on the headless display. The
// tracking loop blocks, so each test hands the loop a script: one step runs each time the loop
// goes idle (WM_ENTERIDLE to the owner, or a timer when notifications are off).
#include <gtest/gtest.h>

#include <algorithm>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

#include "platform/menu.h"
#include "test_windows.h"

using namespace usertest;
using tarvex::user::InputKind;

namespace {

// Ends a menu loop that a broken script (or a loop that misses its end) would leave running, and
// fails the test when it had to: a failure cannot hang the run.
class Watchdog {
public:
    // The thread sleeps on the condition variable until done_ is set or 20 seconds pass. On a
    // timeout it calls EndMenu from this second thread, which stops a loop running on the test's
    // own thread.
    Watchdog()
        : thread_([this] {
              std::unique_lock<std::mutex> lock(mu_);
              if (!cv_.wait_for(lock, std::chrono::seconds(20), [this] { return done_; })) {
                  fired_ = true;
                  EndMenu();
              }
          }) {}
    // done_ is set under the mutex, so the waiting thread cannot check it, miss the notification
    // and then sleep out the whole timeout. The join comes before fired_ is read, so that read
    // needs no lock. Since the destructor waits and reports, the guard's scope decides which calls
    // are watched.
    ~Watchdog() {
        {
            std::lock_guard<std::mutex> lock(mu_);
            done_ = true;
        }
        cv_.notify_all();
        thread_.join();
        if (fired_) ADD_FAILURE() << "the menu loop did not end by itself";
    }

private:
    std::mutex mu_;
    std::condition_variable cv_;
    bool done_ = false;
    bool fired_ = false;
    // Declared last on purpose: members are built in declaration order, and the thread uses the
    // mutex, the condition variable and both flags as soon as it starts.
    std::thread thread_;
};

// Injects a full press, down then up, and does not wait for an effect. The keys take effect once a
// message loop takes them, so a test may queue them before it starts pumping.
void Key(int vk) {
    tarvex::user::InputEvent e;
    e.kind = InputKind::KeyDown;
    e.vkey = vk;
    tarvex::user::InjectInput(e);
    e.kind = InputKind::KeyUp;
    tarvex::user::InjectInput(e);
}

// One half of a press, for holding a modifier across other keys: Alt down, Key('E'), Alt up makes
// Alt+E.
void KeyEvent(InputKind kind, int vk) {
    tarvex::user::InputEvent e;
    e.kind = kind;
    e.vkey = vk;
    tarvex::user::InjectInput(e);
}

POINT Center(const RECT& r) { return {(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

// Screen centre of an item of a pop-up on the screen or of `hwnd`'s bar.
POINT ItemPoint(HMENU menu, int position, HWND hwnd = nullptr) {
    // EXPECT is used because the ASSERT macros need a function that returns void. When the lookup
    // fails, the rectangle stays zero and the caller gets the point (0, 0), with the failure
    // already recorded.
    RECT r{};
    EXPECT_TRUE(GetMenuItemRect(hwnd, menu, static_cast<UINT>(position), &r))
        << "item " << position << " not on the screen";
    return Center(r);
}

// The move comes first so the item under the pointer is highlighted before the press. Button 0 is
// the default and chooses items; the context menu test passes 1 to its own button events to get
// WM_CONTEXTMENU.
void ClickAt(POINT p, int button = 0) {
    Mouse(InputKind::MouseMove, p.x, p.y);
    Mouse(InputKind::ButtonDown, p.x, p.y, button);
    Mouse(InputKind::ButtonUp, p.x, p.y, button);
}

// The filter for the order test. It also holds messages that should not turn up there, such as
// WM_MEASUREITEM and WM_DRAWITEM, so a stray one for a plain text menu breaks the comparison.
constexpr UINT kMenuMessages[] = {WM_ENTERMENULOOP, WM_INITMENU,        WM_INITMENUPOPUP,
                                  WM_MENUSELECT,    WM_UNINITMENUPOPUP, WM_EXITMENULOOP,
                                  WM_COMMAND,       WM_MEASUREITEM,     WM_DRAWITEM};

// Fixture with one owner window and one pop-up menu. A test calls Script first and Track second:
// Script installs the owner's handler, and Track blocks while the menu loop feeds that handler
// idle messages. Results are then read from the shared message log.
class MenuTrackTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The log and the handler table are shared by all tests in the program, so whatever an
        // earlier test left there has to go before the window is created.
        Log().clear();
        Handlers().clear();
        DefaultHandler() = nullptr;
        RegisterTestClass("MenuOwner");
        owner_ = CreateWindowEx(0, "MenuOwner", "owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 100,
                                400, 300, nullptr, nullptr, TestInstance(), nullptr);
        // Parks the pointer away from the owner window and from the default menu position (150,
        // 150), so no item is hovered when a menu opens. The pump then drains start-up messages,
        // and the clear at the end of SetUp drops them from the log.
        Mouse(InputKind::MouseMove, 5, 5);
        Pump();
        // Open(101)  Save(102, greyed)  ---  Recent > [One(201) Two(202)]  Exit(103)
        menu_ = CreatePopupMenu();
        recent_ = CreatePopupMenu();
        AppendMenu(recent_, MF_STRING, 201, "&One");
        AppendMenu(recent_, MF_STRING, 202, "&Two");
        AppendMenu(menu_, MF_STRING, 101, "&Open\tCtrl+O");
        AppendMenu(menu_, MF_STRING | MF_GRAYED, 102, "&Save");
        AppendMenu(menu_, MF_SEPARATOR, 0, nullptr);
        // From here recent_ belongs to menu_, and destroying menu_ destroys it as well. That is
        // why TearDown has no call for recent_.
        AppendMenu(menu_, MF_POPUP, reinterpret_cast<UINT_PTR>(recent_), "&Recent");
        AppendMenu(menu_, MF_STRING, 103, "E&xit");
        Log().clear();
    }
    void TearDown() override {
        DestroyMenu(menu_);
        DestroyAllWindows();
    }

    // Runs `steps` one per idle turn of the menu loop; other messages go to `extra_`.
    void Script(std::vector<std::function<void()>> steps) {
        // Calling it again replaces the steps and restarts the count, so a test can run several
        // scripts in turn. Steps are wired to owner_ alone; a menu tracked for another window
        // needs its own handler.
        steps_ = std::move(steps);
        next_ = 0;
        Handlers()[owner_] = [this](HWND h, UINT msg, WPARAM wp, LPARAM lp, LRESULT& r) {
            if ((msg == WM_ENTERIDLE || (msg == WM_TIMER && wp == kScriptTimer)) &&
                next_ < steps_.size()) {
                // The index moves on before the step runs. An idle message that arrives while a
                // step is still working therefore gets the next step and does not repeat this one.
                // Afterwards next_ equals the number of steps started, which tests use to see how
                // far the loop got.
                steps_[next_++]();
                return true;
            }
            // extra_ is looked up at each message, so it can be set before or after Script. Idle
            // messages that come after the last step also end up here.
            return extra_ ? extra_(h, msg, wp, lp, r) : false;
        };
    }

    BOOL Track(UINT flags, int x = 150, int y = 150) {
        // The guard lives until the blocking call has returned. With TPM_RETURNCMD the result is
        // the chosen command id, or 0 when nothing was chosen, although its type is BOOL; hence
        // the casts to UINT in the callers.
        Watchdog guard;
        return TrackPopupMenu(menu_, flags, x, y, 0, owner_, nullptr);
    }

    std::vector<WPARAM> Commands() {
        // WM_COMMAND is posted, so it sits in the queue until someone pumps. Without this the list
        // would be empty even after a successful choice. It covers everything since the log was
        // last cleared.
        Pump();
        std::vector<WPARAM> out;
        for (auto& e : Log())
            if (e.hwnd == owner_ && e.msg == WM_COMMAND) out.push_back(e.wparam);
        return out;
    }

    static constexpr UINT_PTR kScriptTimer = 77;
    HWND owner_ = nullptr;
    HMENU menu_ = nullptr;
    HMENU recent_ = nullptr;
    std::vector<std::function<void()>> steps_;
    size_t next_ = 0;
    Handler extra_;
};

TEST_F(MenuTrackTest, MouseChoosesAnItemAndTheOwnerHearsInOrder) {
    Script({[&] { ClickAt(ItemPoint(menu_, 0)); }});
    EXPECT_TRUE(Track(TPM_LEFTALIGN));
    // Collected before Commands() pumps. WM_COMMAND is in the filter yet missing from the expected
    // order, which shows it was not delivered during the loop.
    std::vector<UINT> order =
        Messages(owner_, std::vector<UINT>(std::begin(kMenuMessages), std::end(kMenuMessages)));
    EXPECT_EQ(order,
              (std::vector<UINT>{WM_ENTERMENULOOP, WM_INITMENU, WM_INITMENUPOPUP, WM_MENUSELECT,
                                 WM_MENUSELECT, WM_UNINITMENUPOPUP, WM_EXITMENULOOP}));
    EXPECT_EQ(Commands(), (std::vector<WPARAM>{101}));  // posted after the loop
    for (auto& e : Log()) {
        if (e.hwnd != owner_) continue;
        switch (e.msg) {
            case WM_ENTERMENULOOP:
            case WM_EXITMENULOOP:
                // TRUE marks a loop started by TrackPopupMenu. A loop started from a menu bar
                // carries FALSE, as the bar click test checks.
                EXPECT_EQ(e.wparam, static_cast<WPARAM>(TRUE));
                break;
            case WM_INITMENU:
            case WM_UNINITMENUPOPUP:
                EXPECT_EQ(e.wparam, reinterpret_cast<WPARAM>(menu_));
                break;
            case WM_INITMENUPOPUP:
                EXPECT_EQ(e.wparam, reinterpret_cast<WPARAM>(menu_));
                EXPECT_EQ(e.lparam, 0);
                break;
            default:
                break;
        }
    }
    std::vector<std::pair<WPARAM, LPARAM>> selects;
    for (auto& e : Log())
        if (e.hwnd == owner_ && e.msg == WM_MENUSELECT) selects.emplace_back(e.wparam, e.lparam);
    // The move, the press and the release all hit the same item, yet it is reported once. The
    // second message is the closing one.
    ASSERT_EQ(selects.size(), 2u);
    EXPECT_EQ(LOWORD(selects[0].first), 101);
    EXPECT_TRUE(HIWORD(selects[0].first) & MF_MOUSESELECT);
    EXPECT_EQ(selects[0].second, reinterpret_cast<LPARAM>(menu_));
    EXPECT_EQ(HIWORD(selects[1].first), 0xFFFF);  // the loop ends
    EXPECT_EQ(selects[1].second, 0);
    EXPECT_EQ(tarvex::user::PopupMenuWindow(menu_), nullptr);
    EXPECT_EQ(tarvex::user::FindWindowBy(tarvex::user::kPopupMenuClass, nullptr, nullptr), nullptr);
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_EQ(GetMenuState(menu_, 101, MF_BYCOMMAND), 0u);  // no highlight left behind
}

TEST_F(MenuTrackTest, KeyboardNavigation) {
    struct Case {
        const char* name;
        // Each key becomes a step of its own, so the menu has dealt with one key before the next
        // is injected.
        std::vector<int> keys;  // virtual keys; letters are mnemonics
        // 0 means the loop ended without a choice. The greyed cases end with Escape because the
        // refused key leaves the menu open, and something has to close it.
        UINT expected;
    };
    // Greyed items do take the highlight, separators do not. In the third case Down goes to Open,
    // Save, then Recent past the separator; Right opens the sub-menu on One, Down moves to Two and
    // Enter returns 202. In the fourth, Escape returns to Recent, so Up twice gives Save and then
    // Open, and Enter returns 101. In the fifth, Left also returns to Recent and Down reaches
    // Exit, 103.
    const Case cases[] = {
        {"down and enter", {VK_DOWN, VK_RETURN}, 101},
        {"up wraps to the last item", {VK_UP, VK_RETURN}, 103},
        {"separator skipped, right opens the sub-menu",
         {VK_DOWN, VK_DOWN, VK_DOWN, VK_RIGHT, VK_DOWN, VK_RETURN},
         202},
        {"escape closes one level",
         {VK_DOWN, VK_DOWN, VK_DOWN, VK_RIGHT, VK_ESCAPE, VK_UP, VK_UP, VK_RETURN},
         101},
        {"left closes the sub-menu",
         {VK_DOWN, VK_DOWN, VK_DOWN, VK_RIGHT, VK_LEFT, VK_DOWN, VK_RETURN},
         103},
        {"mnemonic chooses", {'X'}, 103},
        {"mnemonic opens a sub-menu on its first item", {'R', VK_RETURN}, 201},
        {"mnemonic inside the sub-menu", {'R', 'T'}, 202},
        {"enter on a greyed item does nothing", {VK_DOWN, VK_DOWN, VK_RETURN, VK_ESCAPE}, 0},
        {"greyed mnemonic does nothing", {'S', VK_ESCAPE}, 0},
        {"escape dismisses", {VK_ESCAPE}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Log().clear();
        std::vector<std::function<void()>> steps;
        // The key is captured by value because the step runs later, inside Track, when the loop
        // variable is gone.
        for (int vk : c.keys) steps.push_back([vk] { Key(vk); });
        Script(steps);
        EXPECT_EQ(static_cast<UINT>(Track(TPM_RETURNCMD)), c.expected);
        EXPECT_TRUE(Commands().empty());  // TPM_RETURNCMD returns the id instead of posting it
        EXPECT_EQ(tarvex::user::PopupMenuWindow(menu_), nullptr);
        EXPECT_EQ(tarvex::user::PopupMenuWindow(recent_), nullptr);
    }
}

TEST_F(MenuTrackTest, GreyedItemsCannotBeChosenAndAClickOutsideDismisses) {
    Script({[&] { ClickAt(ItemPoint(menu_, 1)); },
            [&] { ClickAt(ItemPoint(menu_, 2)); },  // greyed, separator
            [&] {
                // The owner covers (100, 100) to (500, 400) and the menu opens at x 150, so this
                // point misses both.
                ClickAt({20, 700});
            }});
    EXPECT_TRUE(Track(0));  // dismissed is still success without TPM_RETURNCMD
    EXPECT_TRUE(Commands().empty());
    EXPECT_EQ(next_, 3u);  // the menu stayed open until the outside click
    EXPECT_EQ(Messages(owner_, {WM_EXITMENULOOP}).size(), 1u);
}

TEST_F(MenuTrackTest, HoverOpensSubMenusAndInitPopupMayChangeItems) {
    std::vector<LPARAM> initPopups;
    // Returning false lets WM_INITMENUPOPUP continue to its normal handling; the handler only
    // watches and changes item states. It runs before the pop-up can be used, so Two is already
    // greyed and Save already enabled when the later steps click them.
    extra_ = [&](HWND, UINT msg, WPARAM wp, LPARAM lp, LRESULT&) {
        if (msg == WM_INITMENUPOPUP) {
            initPopups.push_back(lp);
            if (reinterpret_cast<HMENU>(wp) == recent_)
                EnableMenuItem(recent_, 202, MF_BYCOMMAND | MF_GRAYED);
            if (reinterpret_cast<HMENU>(wp) == menu_)
                EnableMenuItem(menu_, 102, MF_BYCOMMAND | MF_ENABLED);
        }
        return false;
    };
    HWND subWindow = nullptr;
    Script({[&] {
                POINT p = ItemPoint(menu_, 3);
                // A move without a click. The next step relies on the hover having opened the
                // sub-menu by the following idle turn, since it asks for that window at once.
                Mouse(InputKind::MouseMove, p.x, p.y);
            },
            [&] {
                subWindow = tarvex::user::PopupMenuWindow(recent_);
                ClickAt(ItemPoint(recent_, 1));  // greyed by the handler: nothing happens
            },
            [&] { ClickAt(ItemPoint(menu_, 1)); }});  // enabled by the handler
    // 102 starts out greyed in the fixture, so getting it back proves both that the handler's
    // change was honoured and that the earlier click on the greyed Two did not end the loop.
    EXPECT_EQ(static_cast<UINT>(Track(TPM_RETURNCMD)), 102u);
    ASSERT_NE(subWindow, nullptr);
    EXPECT_FALSE(IsWindow(subWindow));
    EXPECT_EQ(initPopups, (std::vector<LPARAM>{0, 3}));  // the sub-menu's position in its parent
    EXPECT_EQ(Messages(owner_, {WM_UNINITMENUPOPUP}).size(), 2u);
}

TEST_F(MenuTrackTest, NoNotifySendsNothingToTheOwner) {
    // With TPM_NONOTIFY the owner gets no WM_ENTERIDLE, so the script would never advance. The
    // timer takes its place: Script accepts WM_TIMER with this id and runs one step per tick.
    SetTimer(owner_, kScriptTimer, 1, nullptr);
    Script({[] { Key(VK_DOWN); }, [] { Key(VK_RETURN); }});
    EXPECT_EQ(static_cast<UINT>(Track(TPM_RETURNCMD | TPM_NONOTIFY)), 101u);
    KillTimer(owner_, kScriptTimer);
    EXPECT_TRUE(Messages(owner_, {WM_ENTERMENULOOP, WM_INITMENU, WM_INITMENUPOPUP, WM_MENUSELECT,
                                  WM_UNINITMENUPOPUP, WM_EXITMENULOOP, WM_ENTERIDLE})
                    .empty());
    EXPECT_TRUE(Commands().empty());
}

TEST_F(MenuTrackTest, AlignmentAndTheScreenEdges) {
    SIZE screen = tarvex::user::ScreenSize();
    struct Case {
        const char* name;
        UINT flags;
        POINT at;
        std::function<void(const RECT&)> check;
    };
    const Case cases[] = {
        {"left top",
         TPM_LEFTALIGN | TPM_TOPALIGN,
         {300, 200},
         [](const RECT& r) {
             EXPECT_EQ(r.left, 300);
             EXPECT_EQ(r.top, 200);
         }},
        {"right bottom",
         TPM_RIGHTALIGN | TPM_BOTTOMALIGN,
         {500, 400},
         [](const RECT& r) {
             EXPECT_EQ(r.right, 500);
             EXPECT_EQ(r.bottom, 400);
         }},
        {"centre",
         TPM_CENTERALIGN | TPM_VCENTERALIGN,
         {500, 400},
         [](const RECT& r) {
             // Integer halving loses up to one pixel when the menu's width or height is odd, hence
             // the tolerance.
             EXPECT_LE(std::abs((r.left + r.right) / 2 - 500), 1);
             EXPECT_LE(std::abs((r.top + r.bottom) / 2 - 400), 1);
         }},
        {"near the bottom right corner it flips",
         TPM_LEFTALIGN,
         {screen.cx - 5, screen.cy - 5},
         [&](const RECT& r) {
             // There is no room right of or below the anchor, so the menu opens to its other side:
             // its right and bottom edges land on the anchor, as if right and bottom alignment had
             // been asked for.
             EXPECT_EQ(r.right, screen.cx - 5);
             EXPECT_EQ(r.bottom, screen.cy - 5);
         }},
        {"off the top left it is pulled back",
         TPM_RIGHTALIGN | TPM_BOTTOMALIGN,
         {10, 10},
         [](const RECT& r) {
             // Aligned by its bottom right corner at (10, 10), the menu would reach into negative
             // coordinates. It is shifted to start at 0 and so no longer touches the anchor.
             EXPECT_EQ(r.left, 0);
             EXPECT_EQ(r.top, 0);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RECT r{};
        // The rectangle has to be read inside the loop, because the pop-up window is gone when
        // Track returns. EndMenu then closes the menu without a choice, which gives the 0 expected
        // below.
        Script({[&] {
            GetWindowRect(tarvex::user::PopupMenuWindow(menu_), &r);
            EndMenu();
        }});
        EXPECT_EQ(static_cast<UINT>(Track(TPM_RETURNCMD | c.flags, c.at.x, c.at.y)), 0u);
        // Also catches a script that never ran, since the rectangle starts as zero. The height
        // must exceed 60 pixels, 15 for each of the four text items.
        EXPECT_GT(r.right - r.left, 40);
        EXPECT_GT(r.bottom - r.top, 4 * 15);
        c.check(r);
    }
}

TEST_F(MenuTrackTest, ExcludedRectangleIsNotCovered) {
    // The anchor (150, 150) lies inside this rectangle, so the menu cannot stay there. With
    // TPM_VERTICAL it moves down until its top meets the rectangle's bottom edge, 180.
    RECT exclude{140, 140, 260, 180};
    TPMPARAMS params{sizeof params, exclude};
    RECT r{};
    LRESULT shown = 0;
    Script({[&] {
        HWND popup = tarvex::user::PopupMenuWindow(menu_);
        GetWindowRect(popup, &r);
        shown = SendMessage(popup, MN_GETHMENU, 0, 0);
        EndMenu();
    }});
    Watchdog guard;
    TrackPopupMenuEx(menu_, TPM_RETURNCMD | TPM_VERTICAL, 150, 150, owner_, &params);
    RECT overlap;
    // A rectangle left at zero would pass this check as well; the check on r.top is what shows
    // that the script filled it.
    EXPECT_FALSE(IntersectRect(&overlap, &r, &exclude));
    EXPECT_EQ(r.top, 180);
    EXPECT_EQ(shown, reinterpret_cast<LRESULT>(menu_));  // the pop-up window names its menu
    // A wrong structure size must be refused before a loop starts. The script is used up by now,
    // so if a menu did open, only the guard above would close it.
    params.cbSize = 3;
    EXPECT_FALSE(TrackPopupMenuEx(menu_, TPM_RETURNCMD, 150, 150, owner_, &params));
}

TEST_F(MenuTrackTest, OwnerDrawnItemsAreMeasuredAndDrawnByTheOwner) {
    HMENU m = CreatePopupMenu();
    // For an owner-drawn item the text argument carries a plain value, not a string. It comes back
    // as itemData in the measure and draw messages.
    AppendMenu(m, MF_OWNERDRAW, 301, reinterpret_cast<LPCSTR>(static_cast<ULONG_PTR>(0xABC)));
    AppendMenu(m, MF_STRING, 302, "plain");
    std::vector<DRAWITEMSTRUCT> draws;
    extra_ = [&](HWND, UINT msg, WPARAM, LPARAM lp, LRESULT& r) {
        if (msg == WM_MEASUREITEM) {
            auto* mis = reinterpret_cast<MEASUREITEMSTRUCT*>(lp);
            EXPECT_EQ(mis->CtlType, ODT_MENU);
            EXPECT_EQ(mis->itemID, 301u);
            EXPECT_EQ(mis->itemData, 0xABCu);
            mis->itemWidth = 150;
            mis->itemHeight = 40;
            r = TRUE;
            return true;
        }
        if (msg == WM_DRAWITEM) {
            // Stored as a copy, because the structure behind lp is valid only while the message is
            // being handled.
            draws.push_back(*reinterpret_cast<DRAWITEMSTRUCT*>(lp));
            r = TRUE;
            return true;
        }
        return false;
    };
    RECT item{};
    Script({[&] {
                // Item rectangles exist only while the menu is on the screen, so this is read
                // before any key is sent. The menu has been drawn once without a highlight by
                // then, and Down forces the second drawing.
                GetMenuItemRect(nullptr, m, 0, &item);
                Key(VK_DOWN);
            },
            [&] { Key(VK_ESCAPE); }});
    Watchdog guard;
    TrackPopupMenu(m, TPM_RETURNCMD, 200, 200, 0, owner_, nullptr);
    EXPECT_EQ(item.bottom - item.top, 40);
    // A lower bound, because the menu may make the item wider than the owner asked. The height
    // above must match exactly.
    EXPECT_GE(item.right - item.left, 150);
    // The number of paints is not fixed, so only the first and the last drawing are examined. Two
    // are needed for them to be different ones.
    ASSERT_GE(draws.size(), 2u);
    EXPECT_EQ(draws.front().CtlType, ODT_MENU);
    EXPECT_EQ(draws.front().itemID, 301u);
    EXPECT_EQ(draws.front().itemData, 0xABCu);
    // For menus hwndItem holds the menu handle, not a window.
    EXPECT_EQ(draws.front().hwndItem, reinterpret_cast<HWND>(m));
    EXPECT_EQ(draws.front().itemState & ODS_SELECTED, 0u);
    EXPECT_EQ(draws.back().itemState & ODS_SELECTED,
              ODS_SELECTED);  // redrawn highlighted after Down
    DestroyMenu(m);
}

// A separator appended owner-drawn keeps its data and goes to the owner like any owner-drawn
// item (skinned menus draw their own separator lines).
TEST_F(MenuTrackTest, OwnerDrawnSeparatorsAreMeasuredAndDrawnByTheOwner) {
    HMENU m = CreatePopupMenu();
    AppendMenu(m, MF_STRING, 302, "plain");
    AppendMenu(m, MF_SEPARATOR | MF_OWNERDRAW, 0,
               reinterpret_cast<LPCSTR>(static_cast<ULONG_PTR>(0xDEF)));
    AppendMenu(m, MF_STRING, 303, "after");
    MENUITEMINFO info{};
    info.cbSize = sizeof info;
    info.fMask = MIIM_FTYPE | MIIM_DATA;
    // TRUE selects by position. The separator was added with id 0, so its position is the clear
    // way to name it.
    ASSERT_TRUE(GetMenuItemInfo(m, 1, TRUE, &info));
    EXPECT_EQ(info.fType & (MFT_SEPARATOR | MFT_OWNERDRAW), MFT_SEPARATOR | MFT_OWNERDRAW);
    EXPECT_EQ(info.dwItemData, 0xDEFu);
    std::vector<ULONG_PTR> measured, drawn;
    extra_ = [&](HWND, UINT msg, WPARAM, LPARAM lp, LRESULT& r) {
        if (msg == WM_MEASUREITEM) {
            auto* mis = reinterpret_cast<MEASUREITEMSTRUCT*>(lp);
            measured.push_back(mis->itemData);
            mis->itemWidth = 60;
            mis->itemHeight = 7;
            r = TRUE;
            return true;
        }
        if (msg == WM_DRAWITEM) {
            drawn.push_back(reinterpret_cast<DRAWITEMSTRUCT*>(lp)->itemData);
            r = TRUE;
            return true;
        }
        return false;
    };
    RECT separator{};
    Script({[&] {
        GetMenuItemRect(nullptr, m, 1, &separator);
        Key(VK_ESCAPE);
    }});
    Watchdog guard;
    TrackPopupMenu(m, TPM_RETURNCMD, 200, 200, 0, owner_, nullptr);
    EXPECT_EQ(separator.bottom - separator.top, 7);
    // Exactly one entry: the separator is measured once, and the two text items around it are not
    // sent to the owner at all.
    EXPECT_EQ(measured, std::vector<ULONG_PTR>{0xDEF});
    ASSERT_FALSE(drawn.empty());
    EXPECT_EQ(drawn.front(), 0xDEFu);
    DestroyMenu(m);
}

TEST_F(MenuTrackTest, HighlightedItemIsPaintedInTheHighlightColour) {
    COLORREF hot = 0, plain = 0;
    Script({[&] { Key(VK_DOWN); },
            [&] {
                HWND popup = tarvex::user::PopupMenuWindow(menu_);
                RECT r;
                GetMenuItemRect(nullptr, menu_, 0, &r);
                RECT wr;
                GetWindowRect(popup, &wr);
                HDC dc = GetWindowDC(popup);
                // Item rectangles are in screen coordinates while the window DC starts at the
                // window's corner, so the window origin is subtracted. Two pixels in from the
                // item's corner the test expects background, not text.
                hot = GetPixel(dc, r.left - wr.left + 2, r.top - wr.top + 2);
                // Position 4 is Exit, which Down did not reach; it gives the normal background for
                // comparison.
                GetMenuItemRect(nullptr, menu_, 4, &r);
                plain = GetPixel(dc, r.left - wr.left + 2, r.top - wr.top + 2);
                ReleaseDC(popup, dc);
                Key(VK_ESCAPE);
            }});
    Track(TPM_RETURNCMD);
    EXPECT_EQ(hot, GetSysColor(COLOR_HIGHLIGHT));
    EXPECT_EQ(plain, GetSysColor(COLOR_MENU));
}

TEST_F(MenuTrackTest, EndMenuFromAnotherThreadEndsTheLoop) {
    // Declared outside the step so that it outlives it. The step only starts the thread and
    // returns, which leaves the loop free to run while EndMenu is called; the join waits until
    // Track is back.
    std::thread ender;
    Script({[&] { ender = std::thread([] { EXPECT_TRUE(EndMenu()); }); }});
    EXPECT_EQ(static_cast<UINT>(Track(TPM_RETURNCMD)), 0u);
    ender.join();
    EXPECT_FALSE(EndMenu());  // nothing tracked any more
    EXPECT_FALSE(tarvex::user::MenuTracking());
}

TEST_F(MenuTrackTest, TrackingSurvivesTheMenuOrTheOwnerGoingAway) {
    // The menu destroyed by a handler while it is on the screen: the loop ends.
    HMENU doomed = CreatePopupMenu();
    AppendMenu(doomed, MF_STRING, 1, "one");
    AppendMenu(doomed, MF_STRING, 2, "two");
    Script({[&] {
                Key(VK_DOWN);
                // The Down key was injected but not yet handled when the menu goes away, so it is
                // still queued after the loop ends.
                DestroyMenu(doomed);
            },
            [] { Key(VK_RETURN); }});
    {
        Watchdog guard;
        EXPECT_EQ(TrackPopupMenu(doomed, TPM_RETURNCMD, 100, 100, 0, owner_, nullptr), 0);
    }
    // The second step must not run: one started step means the loop noticed the destroyed menu
    // before its next idle turn.
    EXPECT_EQ(next_, 1u);
    Pump();  // the key left over goes to the owner
    EXPECT_FALSE(tarvex::user::MenuTracking());
    EXPECT_EQ(tarvex::user::FindWindowBy(tarvex::user::kPopupMenuClass, nullptr, nullptr), nullptr);

    // The owner destroyed while its menu is tracked: the loop ends, nothing is left behind.
    HWND popupOwner = CreateWindowEx(0, "MenuOwner", "short-lived", WS_POPUP | WS_VISIBLE, 300, 300,
                                     50, 50, nullptr, nullptr, TestInstance(), nullptr);
    HWND popupWindow = nullptr;
    // Set directly, because Script would attach the steps to owner_, while this menu is tracked
    // for popupOwner. For the same reason next_ is reset by hand and popupOwner gets its own small
    // handler.
    steps_ = {[&] {
        popupWindow = tarvex::user::PopupMenuWindow(menu_);
        // Runs inside the owner's own WM_ENTERIDLE handler, so the window disappears while the
        // menu loop is in the middle of a call to it.
        DestroyWindow(popupOwner);
    }};
    next_ = 0;
    Handlers()[popupOwner] = [this](HWND, UINT msg, WPARAM, LPARAM, LRESULT&) {
        if (msg == WM_ENTERIDLE && next_ < steps_.size()) steps_[next_++]();
        return msg == WM_ENTERIDLE;
    };
    {
        Watchdog guard;
        EXPECT_EQ(TrackPopupMenu(menu_, TPM_RETURNCMD, 100, 100, 0, popupOwner, nullptr), 0);
    }
    EXPECT_NE(popupWindow, nullptr);
    EXPECT_FALSE(IsWindow(popupWindow));
    EXPECT_FALSE(tarvex::user::MenuTracking());
    EXPECT_EQ(GetCapture(), nullptr);
    // The menu was only tracked for that window, not attached to it as a bar, so destroying the
    // window leaves the menu alone.
    EXPECT_TRUE(IsMenu(menu_));
    Handlers().erase(popupOwner);
}

TEST_F(MenuTrackTest, BadArgumentsAreRefused) {
    HMENU empty = CreatePopupMenu();
    EXPECT_FALSE(TrackPopupMenu(empty, TPM_RETURNCMD, 0, 0, 0, owner_, nullptr));
    EXPECT_FALSE(TrackPopupMenu(menu_, 0, 0, 0, 0, reinterpret_cast<HWND>(0x4321), nullptr));
    EXPECT_FALSE(TrackPopupMenu(menu_, 0, 0, 0, 0, nullptr, nullptr));
    // A second menu on the same thread while one is tracked.
    BOOL nested = TRUE;
    Script({[&] {
        // The second call is made only when the first returns FALSE, so a FALSE result means both
        // were refused. The empty menu would be refused anyway; recent_ has items and shows that
        // nesting itself is rejected.
        nested = TrackPopupMenu(empty, TPM_RETURNCMD, 0, 0, 0, owner_, nullptr) ||
                 TrackPopupMenu(recent_, TPM_RETURNCMD, 0, 0, 0, owner_, nullptr);
        Key(VK_ESCAPE);
    }});
    Track(TPM_RETURNCMD);
    EXPECT_FALSE(nested);
    DestroyMenu(empty);
}

// ---- Menu bars ----------------------------------------------------------------------------

class MenuBarTest : public MenuTrackTest {
protected:
    void SetUp() override {
        MenuTrackTest::SetUp();
        bar_ = CreateMenu();
        edit_ = CreatePopupMenu();
        AppendMenu(edit_, MF_STRING, 401, "&Copy");
        AppendMenu(edit_, MF_STRING, 402, "&Paste");
        AppendMenu(bar_, MF_POPUP, reinterpret_cast<UINT_PTR>(menu_), "&File");
        AppendMenu(bar_, MF_POPUP, reinterpret_cast<UINT_PTR>(edit_), "&Edit");
        AppendMenu(bar_, MF_STRING, 501, "&Help");
        // The base TearDown destroys menu_, which would otherwise free a pop-up that the bar also
        // destroys. Tests here reach the File pop-up through GetSubMenu(bar_, 0).
        menu_ = nullptr;  // the bar owns it now
    }
    void TearDown() override {
        // Runs before the base TearDown because it needs owner_ alive. A bar still attached to the
        // owner is destroyed with that window; a detached one is destroyed here. IsMenu covers the
        // test where another window already took the bar down with it.
        if (IsMenu(bar_) && !GetMenu(owner_)) DestroyMenu(bar_);
        MenuTrackTest::TearDown();
    }
    HMENU bar_ = nullptr;
    HMENU edit_ = nullptr;
};

TEST_F(MenuBarTest, BarTakesABandOfTheFrameAndComesBackOut) {
    RECT before, after, window;
    GetClientRect(owner_, &before);
    GetWindowRect(owner_, &window);
    ASSERT_TRUE(SetMenu(owner_, bar_));
    EXPECT_EQ(GetMenu(owner_), bar_);
    GetClientRect(owner_, &after);
    EXPECT_EQ(before.bottom - after.bottom, GetSystemMetrics(SM_CYMENU));
    EXPECT_EQ(after.right, before.right);
    RECT now;
    GetWindowRect(owner_, &now);
    EXPECT_EQ(now, window);  // the window keeps its size, the client area shrinks

    // The band sits right under the caption: hit testing says HTMENU there.
    RECT item;
    ASSERT_TRUE(GetMenuItemRect(owner_, bar_, 0, &item));
    POINT client{0, 0};
    ClientToScreen(owner_, &client);
    EXPECT_EQ(item.bottom, client.y);  // the client area starts right under the band
    POINT mid = Center(item);
    EXPECT_EQ(SendMessage(owner_, WM_NCHITTEST, 0, MAKELPARAM(mid.x, mid.y)), HTMENU);
    EXPECT_EQ(MenuItemFromPoint(owner_, bar_, mid), 0);
    RECT second;
    GetMenuItemRect(owner_, bar_, 1, &second);
    EXPECT_EQ(second.left, item.right);
    EXPECT_EQ(MenuItemFromPoint(owner_, bar_, Center(second)), 1);
    EXPECT_EQ(MenuItemFromPoint(owner_, bar_, {5, 5}), -1);
    // The band is painted in the menu colour around the items.
    Pump();
    HDC dc = GetWindowDC(owner_);
    RECT wr;
    GetWindowRect(owner_, &wr);
    EXPECT_EQ(GetPixel(dc, item.left - wr.left + 1, item.top - wr.top + 1),
              GetSysColor(COLOR_MENU));
    // Ten pixels in from the right edge of the window is past the last item, so this checks the
    // empty part of the band.
    EXPECT_EQ(GetPixel(dc, wr.right - wr.left - 10, item.top - wr.top + 3),
              GetSysColor(COLOR_MENU));
    ReleaseDC(owner_, dc);

    // A narrow window wraps the bar onto a second row.
    AppendMenu(bar_, MF_STRING, 502, "&Window");
    AppendMenu(bar_, MF_STRING, 503, "&Tools");
    // Changing the items does not by itself lay out a bar that is already shown; this call does.
    DrawMenuBar(owner_);
    // The smallest width a user can drag the window to. SWP_NOMOVE keeps the top left corner in
    // place, so the item rectangle taken earlier can still be compared with the new layout.
    SetWindowPos(owner_, nullptr, 0, 0, GetSystemMetrics(SM_CXMINTRACK), 300,
                 SWP_NOMOVE | SWP_NOZORDER);
    RECT narrow;
    GetClientRect(owner_, &narrow);
    // Position 4 is Tools, the last of File, Edit, Help, Window and Tools. Its top equals the
    // bottom of the first row, so it sits on the second.
    RECT last;
    GetMenuItemRect(owner_, bar_, 4, &last);
    EXPECT_EQ(last.top, item.bottom);
    ASSERT_TRUE(SetMenu(owner_, nullptr));
    RECT bare;
    GetClientRect(owner_, &bare);
    // Two rows were taken from the client area, so removing the bar must give back twice the
    // height of one.
    EXPECT_EQ(bare.bottom - narrow.bottom, 2 * GetSystemMetrics(SM_CYMENU));
    EXPECT_TRUE(IsMenu(bar_));  // SetMenu does not destroy the old bar
}

TEST_F(MenuBarTest, WindowCreatedWithAMenuMatchesAdjustWindowRect) {
    RECT want{0, 0, 200, 120};
    // TRUE reserves one menu row on top of the frame. The window built from the result should then
    // have a client area of exactly 200 by 120.
    AdjustWindowRect(&want, WS_OVERLAPPEDWINDOW, TRUE);
    HWND framed = CreateWindowEx(0, "MenuOwner", "framed", WS_OVERLAPPEDWINDOW, 50, 50,
                                 want.right - want.left, want.bottom - want.top, nullptr, bar_,
                                 TestInstance(), nullptr);
    ASSERT_NE(framed, nullptr);
    EXPECT_EQ(GetMenu(framed), bar_);
    RECT client;
    GetClientRect(framed, &client);
    EXPECT_EQ(client, (RECT{0, 0, 200, 120}));
    // Destroying the window destroys its menu and the menu's pop-ups.
    DestroyWindow(framed);
    EXPECT_FALSE(IsMenu(bar_));
    EXPECT_FALSE(IsMenu(edit_));
}

TEST_F(MenuBarTest, ClickOnABarItemOpensItsPopup) {
    SetMenu(owner_, bar_);
    HMENU file = GetSubMenu(bar_, 0);
    // Only queued here. The press is handled when Pump dispatches it, and the menu loop then runs
    // inside that Pump, so the script can be installed afterwards and the guard surrounds the
    // pump.
    ClickAt(ItemPoint(bar_, 1, owner_));  // Edit
    HWND popup = nullptr;
    RECT editItem, popupRect{};
    GetMenuItemRect(owner_, bar_, 1, &editItem);
    Script({[&] {
                popup = tarvex::user::PopupMenuWindow(edit_);
                GetWindowRect(popup, &popupRect);
                // Sliding to File switches pop-ups.
                POINT p = ItemPoint(bar_, 0, owner_);
                Mouse(InputKind::MouseMove, p.x, p.y);
            },
            [&] { ClickAt(ItemPoint(file, 0)); }});
    {
        Watchdog guard;
        Pump();
    }
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popupRect.left, editItem.left);
    EXPECT_EQ(popupRect.top, editItem.bottom);  // drops below its item
    EXPECT_EQ(Commands(), (std::vector<WPARAM>{101}));
    std::vector<WPARAM> enter;
    for (auto& e : Log())
        if (e.hwnd == owner_ && (e.msg == WM_ENTERMENULOOP || e.msg == WM_INITMENU))
            enter.push_back(e.wparam);
    // FALSE says the loop came from the bar. WM_INITMENU arrives once, with the bar as its menu,
    // and is not repeated when sliding from Edit to File; the two WM_INITMENUPOPUP messages below
    // come from that switch.
    EXPECT_EQ(enter, (std::vector<WPARAM>{FALSE, reinterpret_cast<WPARAM>(bar_)}));
    EXPECT_EQ(Messages(owner_, {WM_INITMENUPOPUP}).size(), 2u);
    EXPECT_EQ(GetMenuState(bar_, 0, MF_BYPOSITION) & MF_HILITE, 0u);
}

TEST_F(MenuBarTest, KeyboardOpensTheBar) {
    SetMenu(owner_, bar_);
    struct Case {
        const char* name;
        // Its keys are queued after Script is installed and before the pump, so the handler is
        // ready when the bar becomes active.
        std::function<void()> open;  // scripted before the loop starts
        std::vector<int> keys;       // inside the loop
        std::vector<WPARAM> commands;
    };
    // Alt or F10 (VK_F1 + 9) highlights File without opening it. In the F10 case Right moves to
    // Edit, the first Down opens it on Copy, the second moves to Paste and Enter gives 402. In the
    // fourth case Down opens File, Right opens Edit on Copy, and Enter gives 401. Left from File
    // wraps to Help, which has no pop-up, so Enter issues 501 directly. One Escape closes the
    // pop-up, a second leaves the bar.
    const Case cases[] = {
        {"Alt then down", [] { Key(VK_MENU); }, {VK_DOWN, VK_RETURN}, {101}},
        {"F10 then right to Edit",
         [] { Key(VK_F1 + 9); },
         {VK_RIGHT, VK_DOWN, VK_DOWN, VK_RETURN},
         {402}},
        {"Alt+E opens Edit",
         [] {
             KeyEvent(InputKind::KeyDown, VK_MENU);
             Key('E');
             KeyEvent(InputKind::KeyUp, VK_MENU);
         },
         {'P'},
         {402}},
        {"right from a pop-up moves along the bar",
         [] { Key(VK_MENU); },
         {VK_DOWN, VK_RIGHT, VK_RETURN},
         {401}},
        {"left wraps to the last bar item", [] { Key(VK_MENU); }, {VK_LEFT, VK_RETURN}, {501}},
        {"escape twice leaves", [] { Key(VK_MENU); }, {VK_DOWN, VK_ESCAPE, VK_ESCAPE}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Log().clear();
        std::vector<std::function<void()>> steps;
        for (int vk : c.keys) steps.push_back([vk] { Key(vk); });
        Script(steps);
        c.open();
        {
            Watchdog guard;
            Pump();
        }
        // Every key was used, so the loop did not end ahead of the script.
        EXPECT_EQ(next_, c.keys.size());
        EXPECT_EQ(Commands(), c.commands);
        EXPECT_FALSE(tarvex::user::MenuTracking());
    }
}

// A program's loop may keep a key from the windows (its pre-translation took it): Alt released
// after that key is still not Alt alone, so the bar's keyboard mode does not start.
TEST_F(MenuBarTest, AltReleasedAfterAKeyTheProgramKeptLeavesTheBarAlone) {
    SetMenu(owner_, bar_);
    SetFocus(owner_);
    Pump();
    // A plain message loop that drops 'Z' before translation and dispatch, so the window never
    // sees that key. Both Alt messages still reach it. The guard is needed because dispatching a
    // message may enter the menu loop.
    const auto programLoop = [] {
        Watchdog guard;
        MSG m;
        while (PeekMessage(&m, nullptr, 0, 0, PM_REMOVE)) {
            const bool kept =
                (m.message == WM_SYSKEYDOWN || m.message == WM_SYSKEYUP) && m.wParam == 'Z';
            if (kept) continue;
            TranslateMessage(&m);
            DispatchMessage(&m);
        }
    };
    const auto entered = [this] {
        return std::count_if(Log().begin(), Log().end(), [this](const auto& e) {
            return e.hwnd == owner_ && e.msg == WM_ENTERMENULOOP;
        });
    };
    Log().clear();
    // Alt down, Z down, Z up, Alt up. With Z dropped, the window receives only the two Alt
    // messages, which look the same as Alt pressed alone.
    KeyEvent(InputKind::KeyDown, VK_MENU);
    Key('Z');
    KeyEvent(InputKind::KeyUp, VK_MENU);
    programLoop();
    EXPECT_EQ(entered(), 0);
    EXPECT_FALSE(tarvex::user::MenuTracking());

    // Alt alone through the same loop still opens the bar (Escape leaves it).
    Script({[] { Key(VK_ESCAPE); }});
    Key(VK_MENU);
    programLoop();
    EXPECT_EQ(next_, 1u);
    // The log was not cleared in between, so a count of one belongs entirely to this second part.
    EXPECT_EQ(entered(), 1);
    EXPECT_FALSE(tarvex::user::MenuTracking());
}

TEST_F(MenuBarTest, ContextMenuMessageFromTheMouseAndTheKeyboard) {
    // Uses the same class as the owner, so its messages land in the same log. It takes the focus
    // because the keyboard forms go to the focused window.
    HWND child = CreateWindowEx(0, "MenuOwner", "child", WS_CHILD | WS_VISIBLE, 10, 10, 100, 80,
                                owner_, nullptr, TestInstance(), nullptr);
    SetFocus(child);
    Pump();
    Log().clear();
    POINT p{30, 30};
    ClientToScreen(child, &p);
    Mouse(InputKind::MouseMove, p.x, p.y);
    Mouse(InputKind::ButtonDown, p.x, p.y, 1);
    Mouse(InputKind::ButtonUp, p.x, p.y, 1);
    KeyEvent(InputKind::KeyDown, VK_SHIFT);
    // Shift+F10, one of the two keyboard ways to ask for a context menu; VK_APPS below is the
    // other.
    Key(VK_F1 + 9);
    KeyEvent(InputKind::KeyUp, VK_SHIFT);
    Key(VK_APPS);
    Pump();
    std::vector<std::pair<HWND, LPARAM>> seen;
    for (auto& e : Log())
        if (e.msg == WM_CONTEXTMENU) {
            // wParam keeps naming the child even in the copy the owner receives, so the owner can
            // tell where the request started.
            EXPECT_EQ(e.wparam, reinterpret_cast<WPARAM>(child));
            seen.emplace_back(e.hwnd, e.lparam);
        }
    // Each coordinate is cut to 16 bits, the form in which lParam carries the pointer position.
    // Keyboard requests have no position and use -1.
    LPARAM at = MAKELPARAM(static_cast<WORD>(p.x), static_cast<WORD>(p.y));
    // Unhandled, each goes on from the child to its parent.
    EXPECT_EQ(
        seen,
        (std::vector<std::pair<HWND, LPARAM>>{
            {child, at}, {owner_, at}, {child, -1}, {owner_, -1}, {child, -1}, {owner_, -1}}));
}

}  // namespace

// What a thread hook sees of the "#32768" windows, and the window procedure it put in place.
struct MenuWindowWatch {
    struct Seen {
        UINT msg;
        bool visible;
    };
    // Static because hook and window procedures are plain function pointers with no place for a
    // context. The test has to clear the list itself before use.
    static inline std::vector<Seen> seen;
    static inline HHOOK hook = nullptr;
    static inline WNDPROC previous = nullptr;

    static bool IsMenuWindow(HWND hwnd) {
        char name[20] = {};
        // The class name has six characters. The returned length is checked first, so a failed
        // call, which returns 0, is not taken for a match.
        return GetClassName(hwnd, name, sizeof name) == 6 &&
               std::string(name) == tarvex::user::kPopupMenuClass;
    }
    static LRESULT CALLBACK Hook(int code, WPARAM wp, LPARAM lp) {
        const auto* cwp = reinterpret_cast<const CWPSTRUCT*>(lp);
        // The structure behind lp is read only for HC_ACTION. The hook runs before the window
        // procedure gets the message, so the recorded visibility is the state before that message
        // took effect.
        if (code == HC_ACTION && IsMenuWindow(cwp->hwnd))
            seen.push_back({cwp->message, IsWindowVisible(cwp->hwnd) != FALSE});
        return CallNextHookEx(hook, code, wp, lp);
    }
    // Paints the whole window red after the menu printed itself: only the border may show it.
    static LRESULT CALLBACK RedFrame(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
        LRESULT r = CallWindowProc(previous, hwnd, msg, wp, lp);
        if (msg == WM_PRINT) {
            HDC dc = reinterpret_cast<HDC>(wp);
            RECT wr, cr;
            GetWindowRect(hwnd, &wr);
            GetClientRect(hwnd, &cr);
            MapWindowPoints(hwnd, nullptr, reinterpret_cast<POINT*>(&cr), 2);
            // The client rectangle goes from client to screen coordinates and then relative to the
            // window's corner, where the DC begins. It must be shifted before wr, because the next
            // line sets wr.left and wr.top to zero.
            OffsetRect(&cr, -wr.left, -wr.top);
            OffsetRect(&wr, -wr.left, -wr.top);
            int saved = SaveDC(dc);
            // Cuts the client area out of the clip region, so the fill reaches the border alone.
            // The DC belongs to the caller, hence the save before and the restore after.
            ExcludeClipRect(dc, cr.left, cr.top, cr.right, cr.bottom);
            HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
            FillRect(dc, &wr, red);
            DeleteObject(red);
            RestoreDC(dc, saved);
        }
        return r;
    }
};

TEST_F(MenuTrackTest, MenuWindowIsSizedBeforeItShowsAndPrintsThroughASubclass) {
    MenuWindowWatch::seen.clear();
    // Installed before Track so that the pop-up's WM_CREATE is seen, and limited to this thread,
    // where the menu window lives.
    MenuWindowWatch::hook =
        SetWindowsHookEx(WH_CALLWNDPROC, MenuWindowWatch::Hook, nullptr, GetCurrentThreadId());
    ASSERT_NE(MenuWindowWatch::hook, nullptr);
    RECT window{}, client{};
    // Starts at a value other than the expected 0, so a script that never ran cannot pass.
    LONG_PTR userData = -1;
    LRESULT shown = 0;
    COLORREF corner = 0, edge = 0, inside = 0;
    Script({[&] {
        HWND popup = tarvex::user::PopupMenuWindow(menu_);
        userData = GetWindowLongPtr(popup, GWLP_USERDATA);
        shown = SendMessage(popup, MN_GETHMENU, 0, 0);
        GetWindowRect(popup, &window);
        GetClientRect(popup, &client);
        MapWindowPoints(popup, nullptr, reinterpret_cast<POINT*>(&client), 2);
        // The old procedure must be stored before the redraw below, because RedFrame forwards
        // every message to it.
        MenuWindowWatch::previous = reinterpret_cast<WNDPROC>(SetWindowLongPtr(
            popup, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(MenuWindowWatch::RedFrame)));
        // RDW_FRAME includes the border, and RDW_UPDATENOW makes the painting happen before the
        // call returns, so the pixels read next are the new ones.
        RedrawWindow(popup, nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_UPDATENOW);
        HDC dc = GetWindowDC(popup);
        corner = GetPixel(dc, 0, 0);
        // With a border three pixels wide, x = 2 is its last column and x = 3 the first column of
        // the client area. The two neighbouring pixels pin the edge exactly.
        edge = GetPixel(dc, 2, (window.bottom - window.top) / 2);
        inside = GetPixel(dc, 3, (window.bottom - window.top) / 2);
        ReleaseDC(popup, dc);
        Key(VK_ESCAPE);
    }});
    Track(TPM_RETURNCMD);
    UnhookWindowsHookEx(MenuWindowWatch::hook);

    EXPECT_EQ(userData, 0);  // left to whoever subclasses the window
    EXPECT_EQ(shown, reinterpret_cast<LRESULT>(menu_));
    // A three-pixel border outside the client area on every side.
    EXPECT_EQ(client.left - window.left, 3);
    EXPECT_EQ(client.top - window.top, 3);
    EXPECT_EQ(window.right - client.right, 3);
    EXPECT_EQ(window.bottom - client.bottom, 3);
    // The subclass drew over the printed picture, and only the border shows it.
    EXPECT_EQ(corner, RGB(255, 0, 0));
    EXPECT_EQ(edge, RGB(255, 0, 0));
    EXPECT_EQ(inside, GetSysColor(COLOR_MENU));

    // Index of the first message of that kind, or -1 when there was none. Comparing indices
    // compares the order of arrival.
    auto at = [](UINT msg) {
        const auto& s = MenuWindowWatch::seen;
        for (size_t i = 0; i < s.size(); ++i)
            if (s[i].msg == msg) return static_cast<int>(i);
        return -1;
    };
    int create = at(WM_CREATE), size = at(MN_SIZEWINDOW), print = at(WM_PRINT);
    // ASSERT stops the test here, because these indices are used as subscripts below and a -1
    // would turn into a huge one.
    ASSERT_GE(create, 0);
    ASSERT_GT(size, create);
    EXPECT_FALSE(MenuWindowWatch::seen[static_cast<size_t>(size)].visible);
    ASSERT_GT(print, size);  // every picture of the window passes through WM_PRINT
    EXPECT_TRUE(MenuWindowWatch::seen[static_cast<size_t>(print)].visible);
}
