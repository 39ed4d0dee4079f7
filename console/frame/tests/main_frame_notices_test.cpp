// The main frame's notices as its messages drive them, on a frame window like the main frame's
// (notice_host.h) with the window system on a virtual clock: event notices from state changes
// (2047) and alerts and task-server errors (2222) counted on the status bar's buttons, the tray
// icon blinking while anything is pending, 2213 forgetting everything but the blinking, the tip
// window getting copies that outlive the frame's records, the tray icon's clicks and menu, and
// pending notices (2257) handed to the monitor tree.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "console/core/pending_notices.h"
#include "console/core/state_change_data.h"
#include "console/core/view_event_bus.h"
#include "console/frame/custom_menu_layout.h"
#include "console/frame/menu_wnd.h"
#include "console/frame/tip_event_window.h"
#include "console/frame/tray_notifier.h"
#include "notice_host.h"
#include "platform/gdi_surface.h"
#include "platform/notify_icon.h"
#include "platform/threads.h"
#include "skin/controls/ds_menu_item.h"

namespace notice_test {
namespace {

constexpr UINT kStateChange = CMainFrameNotices::kMsgStateChange;
constexpr UINT kAlert = CMainFrameNotices::kMsgAlertNotice;
constexpr UINT kClear = CMainFrameNotices::kMsgClearNotices;
constexpr UINT kPending = CMainFrameNotices::kMsgPendingNotice;
constexpr UINT kEvents = CMainFrameNotices::kEventButton;
constexpr UINT kAlerts = CMainFrameNotices::kAlertButton;
// The program's icons at a pixel of their square (colour words 0x00RRGGBB).
constexpr std::uint32_t kSteadyColour = 0x185CAA;
constexpr std::uint32_t kBlinkColour = 0xE05010;

// An alert as the queue listener posts it: a heap record the frame must free.
StateChangeData* Alert(const std::string& key, std::int64_t id) {
    return new StateChangeData(StateChange(key, 0, id));
}

HqU_ERROR* Error(const std::string& server) {
    auto* error = new HqU_ERROR;
    error->m_strServerId = server;
    return error;
}

// What the tray shows for the host: its picture's colour and its tip.
struct TrayPicture {
    std::uint32_t colour = ~0u;
    std::string tip;
};

TrayPicture TrayOf(HWND host) {
    TrayPicture picture;
    tarvex::user::NotifyIcon icon;
    if (!tarvex::user::FindNotifyIcon(host, CTrayNotifier::kIconId, &icon)) return picture;
    picture.tip = icon.tip;
    ICONINFO info{};
    if (icon.icon == nullptr || !GetIconInfo(icon.icon, &info)) return picture;
    if (info.hbmColor != nullptr) {
        const auto view = tarvex::gfx::LockBitmapPixels(info.hbmColor);
        // A pixel of the coloured square, left of the letter.
        const int x = view.width / 8, y = view.height * 7 / 8;
        if (view.pixels != nullptr)
            picture.colour = view.pixels[y * (view.stride / 4) + x] & 0x00FFFFFFu;
        DeleteObject(info.hbmColor);
    }
    DeleteObject(info.hbmMask);
    return picture;
}

// A tip window that keeps what it is given, for the tests to read.
struct TipRecord {
    int made = 0;
    std::vector<int> pages;
    int shown = 0;
    std::vector<CTEvent> events;
    std::vector<int> alertIds;
    std::vector<HqU_ERROR> errors;
};

class RecordingTip : public CTipEventWindow {
public:
    explicit RecordingTip(std::shared_ptr<TipRecord> record) : m_record(std::move(record)) {}
    BOOL CreateTipWindow(CWnd* frame) override { return frame != nullptr; }
    void SetNoticeLists(std::vector<CTEvent> events, std::vector<int> alertIds,
                        std::vector<HqU_ERROR> errors) override {
        m_record->events = std::move(events);
        m_record->alertIds = std::move(alertIds);
        m_record->errors = std::move(errors);
    }
    void SelectPage(int page) override { m_record->pages.push_back(page); }
    void ShowCentred(CWnd*) override { ++m_record->shown; }

private:
    std::shared_ptr<TipRecord> m_record;
};

std::shared_ptr<TipRecord> RegisterRecordingTip() {
    auto record = std::make_shared<TipRecord>();
    SetTipEventWindowMaker([record] {
        ++record->made;
        return std::make_unique<RecordingTip>(record);
    });
    return record;
}

class MainFrameNoticesTest : public NoticeTest {
protected:
    // A new host for the next case.
    void Fresh() {
        if (host_ != nullptr && ::IsWindow(host_->m_hWnd)) host_->DestroyWindow();
        host_ = nullptr;
        display->PumpUntilIdle();
        Host().known = {"dev1", "dev2"};
    }
    void Notice(const std::string& key, std::int32_t shown) {
        StateChangeData record = StateChange(key, shown);
        // The record stays the sender's: the frame only reads it.
        EXPECT_EQ(Send(kStateChange, 0, reinterpret_cast<LPARAM>(&record)), 1);
    }
    BOOL Blinking() { return Host().notices->GetTray().IsBlinking(); }
    // Screen centre of a notice button of the status bar.
    POINT ButtonCentre(UINT button) {
        CDSStatusBar& bar = Host().bar;
        int index = 0;
        while (index < bar.GetPaneCount() && bar.GetPane(index)->nCommandId != button) ++index;
        CRect client;
        bar.GetClientRect(&client);
        const int left = client.right - 70 - 50 * index;
        const int top = client.top + client.Height() / 2 - 10;
        return ScreenPoint(bar.m_hWnd, left + 10, top + 10);
    }
};

TEST_F(MainFrameNoticesTest, StateChangesCountEventNoticesAndDecideTheTray) {
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, int>> changes;  // key, display state
        const char* counter;
        BOOL blinking;
    } cases[] = {
        {"a known object turning 3", {{"dev1", 3}}, "(1)", TRUE},
        {"two objects", {{"dev1", 3}, {"dev2", 3}}, "(2)", TRUE},
        {"an object the document does not know", {{"other", 3}}, "", FALSE},
        {"a negative display state is not read", {{"dev1", -1}}, "", FALSE},
        {"a recovery withdraws the notice", {{"dev1", 3}, {"dev1", 0}}, "", FALSE},
        {"a recovery of another object", {{"dev1", 3}, {"dev2", 0}}, "(1)", TRUE},
        {"a recovery with nothing pending", {{"dev2", 1}}, "", FALSE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh();
        for (const auto& [key, shown] : c.changes) Notice(key, shown);
        EXPECT_EQ(Host().Counter(kEvents), c.counter);
        EXPECT_EQ(Host().Counter(kAlerts), "");
        EXPECT_EQ(Blinking(), c.blinking);
    }
    Fresh();
    EXPECT_EQ(Send(kStateChange, 0, 0), 1);
    EXPECT_FALSE(Blinking());
}

TEST_F(MainFrameNoticesTest, AlertsAreCountedOnceAndTheirRecordsFreedByTheFrame) {
    Fresh();
    // Posted as the queue listener posts them; each record is the frame's to free (the leak
    // checker holds it to that, the address checker to freeing it once).
    for (std::int64_t id :
         {std::int64_t{5}, std::int64_t{5}, std::int64_t{6}, (std::int64_t{1} << 32) | 6})
        ASSERT_TRUE(
            ::PostMessage(Host().m_hWnd, kAlert, 0, reinterpret_cast<LPARAM>(Alert("dev1", id))));
    display->PumpUntilIdle();
    EXPECT_EQ(Host().Counter(kAlerts), "(2)");
    EXPECT_EQ(Host().Counter(kEvents), "");
    EXPECT_TRUE(Blinking());
    EXPECT_EQ(Host().notices->GetLists().AlertIds(), (std::vector<int>{5, 6}));

    // A task-server error: kept, counted nowhere, still pending.
    Fresh();
    EXPECT_EQ(Send(kAlert, reinterpret_cast<WPARAM>(Error("TS-1")), 0), 0);
    EXPECT_EQ(Host().notices->GetLists().ErrorCount(), 1u);
    EXPECT_EQ(Host().Counter(kAlerts), "");
    EXPECT_EQ(Host().Counter(kEvents), "");
    EXPECT_TRUE(Blinking());

    // Neither: nothing.
    Fresh();
    EXPECT_EQ(Send(kAlert, 0, 0), 0);
    EXPECT_FALSE(Host().notices->GetLists().AnyPending());
    EXPECT_FALSE(Blinking());
}

TEST_F(MainFrameNoticesTest, TheTrayBlinksOnTheVirtualClockUntilNothingIsPending) {
    Fresh();
    const HWND host = Host().m_hWnd;
    EXPECT_EQ(TrayOf(host).colour, kSteadyColour);
    Notice("dev1", 3);
    ASSERT_TRUE(Blinking());
    // Nothing changes before the first tick.
    Advance(499);
    EXPECT_EQ(TrayOf(host).colour, kSteadyColour);
    const std::uint32_t expected[] = {kBlinkColour, kSteadyColour, kBlinkColour};
    for (std::uint32_t colour : expected) {
        Advance(CTrayNotifier::kBlinkMs);
        EXPECT_EQ(TrayOf(host).colour, colour);
        EXPECT_EQ(TrayOf(host).tip, Text(CTrayNotifier::kBlinkTipText));
    }
    // The last notice withdrawn: steady at once, and it stays so.
    Notice("dev1", 0);
    EXPECT_FALSE(Blinking());
    EXPECT_EQ(TrayOf(host).colour, kSteadyColour);
    EXPECT_EQ(TrayOf(host).tip, Text(CTrayNotifier::kSteadyTipText));
    Advance(3 * CTrayNotifier::kBlinkMs);
    EXPECT_EQ(TrayOf(host).colour, kSteadyColour);
    EXPECT_EQ(Host().notices->GetTray().GetCurrentIcon(), CTrayNotifier::kIconId);
}

TEST_F(MainFrameNoticesTest, ForgettingEverythingLeavesTheTrayBlinkingUntilTheNextNotice) {
    Fresh();
    Notice("dev1", 3);
    Send(kAlert, 0, reinterpret_cast<LPARAM>(Alert("dev1", 12)));
    Send(kAlert, reinterpret_cast<WPARAM>(Error("TS-2")), 0);
    ASSERT_EQ(Host().Counter(kEvents), "(1)");
    ASSERT_EQ(Host().Counter(kAlerts), "(1)");
    Shot("counters");
    // The cursor rests on the alerts button: it stays hot, the other is normal.
    const POINT alerts = ButtonCentre(kAlerts);
    display->MoveMouse(alerts.x, alerts.y);
    display->PumpUntilIdle();

    EXPECT_EQ(Send(kClear, 0, 0), 0);
    EXPECT_FALSE(Host().notices->GetLists().AnyPending());
    EXPECT_EQ(Host().Counter(kEvents), "");
    EXPECT_EQ(Host().Counter(kAlerts), "");
    EXPECT_EQ(Host().bar.GetPane(0)->nState, CDSStatusBar::kPaneHot);
    EXPECT_EQ(Host().bar.GetPane(1)->nState, CDSStatusBar::kPaneNormal);
    EXPECT_TRUE(Blinking());
    Advance(CTrayNotifier::kBlinkMs);
    EXPECT_TRUE(Blinking());

    // The next notice finds every list empty: the blinking stops.
    Notice("dev2", 0);
    EXPECT_FALSE(Blinking());
}

TEST_F(MainFrameNoticesTest, TheTipWindowGetsCopiesAndStopsTheBlinkingUntilTheNextNotice) {
    auto tip = RegisterRecordingTip();
    Fresh();
    Notice("dev1", 3);
    Send(kAlert, 0, reinterpret_cast<LPARAM>(Alert("dev1", 31)));
    Send(kAlert, reinterpret_cast<WPARAM>(Error("TS-3")), 0);
    ASSERT_TRUE(Blinking());

    // The event button opens page 0, the alert button page 1, each time with fresh copies.
    struct Case {
        UINT button;
        int page;
    } cases[] = {{kEvents, CTipEventWindow::kEventPage}, {kAlerts, CTipEventWindow::kAlertPage}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page);
        const POINT at = ButtonCentre(c.button);
        display->Click(at.x, at.y);
        display->PumpUntilIdle();
        ASSERT_FALSE(tip->pages.empty());
        EXPECT_EQ(tip->pages.back(), c.page);
        ASSERT_EQ(tip->events.size(), 1u);
        EXPECT_STREQ(tip->events[0].objectKey, "dev1");
        EXPECT_EQ(tip->alertIds, std::vector<int>{31});
        ASSERT_EQ(tip->errors.size(), 1u);
        EXPECT_EQ(tip->errors[0].m_strServerId, "TS-3");
        EXPECT_FALSE(Blinking());
        // The lists stay listed; the clicked button drops its count (the status bar's own
        // doing), the other keeps its.
        EXPECT_EQ(Host().Counter(c.button), "");
        EXPECT_EQ(Host().Counter(c.button == kEvents ? kAlerts : kEvents), "(1)");
        // The buttons' clicks were the notices', not the frame's.
        EXPECT_TRUE(Host().commands.empty());
        // The next notice that leaves a list non-empty blinks again.
        Notice("dev2", 1);
        EXPECT_TRUE(Blinking());
    }
    EXPECT_EQ(tip->made, 1);
    EXPECT_EQ(tip->shown, 2);
}

TEST_F(MainFrameNoticesTest, ARecordTheFrameFreesStaysWholeInTheTipWindow) {
    auto tip = RegisterRecordingTip();
    Fresh();
    for (int i = 0; i < 3; ++i) Host().known.insert("node" + std::to_string(i));
    for (int i = 0; i < 3; ++i) Notice("node" + std::to_string(i), 3);
    Host().notices->ShowEventTipWindow(CTipEventWindow::kEventPage);
    ASSERT_EQ(tip->events.size(), 3u);

    // A recovery frees node1's record, and a hundred newer notices push the others out.
    Notice("node1", 0);
    for (int i = 0; i < 100; ++i) {
        Host().known.insert("more" + std::to_string(i));
        Notice("more" + std::to_string(i), 3);
    }
    const std::vector<std::string> keys = Host().notices->GetLists().EventKeys();
    ASSERT_EQ(keys.size(), CEventNoticeLists::kMaxEvents);
    EXPECT_EQ(keys.front(), "more0");

    // What the tip window shows is still what it was given.
    const char* expected[] = {"node0", "node1", "node2"};
    for (int i = 0; i < 3; ++i) {
        EXPECT_STREQ(tip->events[i].objectKey, expected[i]);
        EXPECT_EQ(tip->events[i].kind, 3);
    }
}

TEST_F(MainFrameNoticesTest, TrayClicksBringTheFrameUpAndADoubleClickOpensTheTipWindow) {
    // Without a tip window of the shared controls the lists are still handed over and the
    // blinking stops.
    Fresh();
    Notice("dev1", 3);
    ASSERT_TRUE(Blinking());
    ASSERT_TRUE(
        tarvex::user::ClickNotifyIcon(Host().m_hWnd, CTrayNotifier::kIconId, WM_LBUTTONDBLCLK));
    display->PumpUntilIdle();
    EXPECT_NE(Host().notices->GetTipWindow(), nullptr);
    EXPECT_FALSE(Blinking());

    auto tip = RegisterRecordingTip();
    Fresh();
    Notice("dev1", 3);
    Host().ShowWindow(SW_MINIMIZE);
    display->PumpUntilIdle();
    ASSERT_TRUE(Host().IsIconic());
    tarvex::user::ClickNotifyIcon(Host().m_hWnd, CTrayNotifier::kIconId, WM_LBUTTONUP);
    display->PumpUntilIdle();
    EXPECT_FALSE(Host().IsIconic());
    EXPECT_TRUE(tip->pages.empty());
    EXPECT_TRUE(Blinking());

    Host().ShowWindow(SW_MINIMIZE);
    display->PumpUntilIdle();
    tarvex::user::ClickNotifyIcon(Host().m_hWnd, CTrayNotifier::kIconId, WM_LBUTTONDBLCLK);
    display->PumpUntilIdle();
    EXPECT_FALSE(Host().IsIconic());
    EXPECT_EQ(tip->pages, std::vector<int>{CTipEventWindow::kEventPage});
    EXPECT_EQ(tip->shown, 1);
    EXPECT_FALSE(Blinking());
}

// A stand-in of the monitor tree: files what 2257 brings as the tree does.
class TreeStandIn : public CWnd {
public:
    int received = 0;

protected:
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override {
        if (msg == kPending) {
            ++received;
            std::lock_guard<std::recursive_mutex> lock(GetPendingNoticeLock());
            AddPendingNotice(reinterpret_cast<PendingNotice*>(lParam));
            return 1;
        }
        return CWnd::WindowProc(msg, wParam, lParam);
    }
};

PendingNotice* Pending(const char* label, const char* server) {
    auto* notice = new PendingNotice;
    notice->m_strLabel = label;
    notice->m_strServer = server;
    notice->m_strShown = CString(label) + " " + server;
    return notice;
}

TEST_F(MainFrameNoticesTest, PendingNoticesGoToTheMonitorTreeOrAreFreed) {
    auto tip = RegisterRecordingTip();
    Fresh();
    // Without a tree window the notice is freed here and no tip window shows.
    EXPECT_EQ(Send(kPending, 0, reinterpret_cast<LPARAM>(Pending("HqU:TASKSERVER:REMOVED", "A"))),
              0);
    EXPECT_EQ(tip->shown, 0);
    EXPECT_EQ(Send(kPending, 0, 0), 0);

    TreeStandIn tree;
    ASSERT_TRUE(tree.CreateEx(0, nullptr, "tree", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0));
    RegisterViewWindow(kViewCodeMonitorTree, tree.m_hWnd);
    struct Case {
        int autoOpen;
        std::vector<int> pages;
    } cases[] = {{0, {}}, {1, {CTipEventWindow::kErrorPage}}};
    int sent = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.autoOpen);
        tip->pages.clear();
        TipListAutoOpen() = c.autoOpen;
        const std::string server = "TS-" + std::to_string(sent);
        Send(kPending, 0,
             reinterpret_cast<LPARAM>(Pending("HqU:TASKSERVER:NOTIFYFAILED", server.c_str())));
        ++sent;
        EXPECT_EQ(tree.received, sent);
        EXPECT_EQ(tip->pages, c.pages);
    }
    {
        std::lock_guard<std::recursive_mutex> lock(GetPendingNoticeLock());
        EXPECT_EQ(GetPendingNotices().size(), 2u);
    }
    RegisterViewWindow(kViewCodeMonitorTree, nullptr);
    tree.DestroyWindow();
}

// The captions of the open skinned menu's visible rows (none when no menu shows).
std::vector<std::string> OpenMenuRows() {
    std::vector<std::string> rows;
    HWND popup = tarvex::user::FindWindowBy("CustomMenu", nullptr, nullptr);
    if (popup == nullptr || !::IsWindowVisible(popup)) return rows;
    auto* wnd = dynamic_cast<CMenuWnd*>(CWnd::FromHandlePermanent(::GetWindow(popup, GW_CHILD)));
    if (wnd == nullptr) return rows;
    for (const auto& row : custom_menu_layout::Rows(wnd->GetRoot(), 100))
        rows.emplace_back(row.item->szCaption);
    return rows;
}

TEST_F(MainFrameNoticesTest, TheTrayMenuSendsItsThreeCommandsToTheFrame) {
    struct Language {
        const char* name;
        int table;  // the text table's language: 1 English, 0 Chinese
        LCID locale;
    } languages[] = {{"en", 1, 1033}, {"zh", 0, 2052}};
    struct Case {
        const char* name;
        std::vector<int> keys;
        std::vector<UINT> commands;
    } cases[] = {
        {"about", {VK_DOWN, VK_RETURN}, {CMainFrameNotices::kCmdAbout}},
        {"home page", {VK_DOWN, VK_DOWN, VK_RETURN}, {CMainFrameNotices::kCmdShowMainWindow}},
        {"exit", {VK_UP, VK_RETURN}, {CMainFrameNotices::kCmdExit}},
        {"dismissed", {VK_ESCAPE}, {}},
    };
    const LCID saved = GetThreadLocale();
    for (const Language& language : languages) {
        table_->m_pTable->SetLanguage(language.table);
        SetThreadLocale(language.locale);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(language.name) + " " + c.name);
            Fresh();
            // The menu opens at the cursor, over the frame, and stays open after the click.
            display->MoveMouse(300, 150);
            display->PumpUntilIdle();
            ASSERT_TRUE(
                tarvex::user::ClickNotifyIcon(Host().m_hWnd, CTrayNotifier::kIconId, WM_RBUTTONUP));
            display->PumpUntilIdle();
            const std::vector<std::string> rows = OpenMenuRows();
            if (&c == &cases[0]) Shot(std::string("tray_menu_") + language.name);
            for (int vk : c.keys) {
                display->PressKey(vk);
                display->PumpUntilIdle();
            }
            const std::vector<std::string> expected = {Text(CMainFrameNotices::kTextAbout),
                                                       Text(CMainFrameNotices::kTextShowMainWindow),
                                                       Text(CMainFrameNotices::kTextExit)};
            EXPECT_FALSE(expected[0].empty());
            EXPECT_EQ(rows, expected);
            EXPECT_EQ(Host().commands, c.commands);
            EXPECT_EQ(tarvex::user::FindWindowBy("CustomMenu", nullptr, nullptr), nullptr);
        }
    }
    table_->m_pTable->SetLanguage(1);
    SetThreadLocale(saved);
}

}  // namespace
}  // namespace notice_test
