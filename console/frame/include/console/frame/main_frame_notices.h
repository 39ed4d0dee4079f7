// CMainFrameNotices: how the main frame keeps the operator informed while the console runs in the
// background. The frame hands it every message first (HandleMessage); it takes:
//   2047  lParam = a StateChangeData (the monitor tree frees it): for an object the document
//         knows, display state 3 adds an event notice and any other state of 0 or more
//         withdraws it; answers 1
//   2222  lParam = an alert's StateChangeData: its id joins the alert ids, and the record is
//         freed here (its sender cannot know when it was handled); else wParam = an HqU_ERROR,
//         which the lists take over; answers 0
//   2213  the tip window's "forget everything": every list emptied, the buttons reset; the tray
//         keeps what it shows until the next notice decides
//   2257  lParam = a PendingNotice: the ticker starts, and the notice goes on to the monitor tree
//         (window code 6), which files it; without a tree window it is freed here
//   2210  the tray icon's clicks: left button up brings the frame up, a double click also opens
//         the tip window on its event page, right button up shows the tray menu (about 57664,
//         home page 595, exit 57665, chosen commands going to the frame); other mouse messages
//         are left to the default procedure
//   WM_TIMER 2001 (tray blinking) and 2004 (ticker)
//   WM_COMMAND 598 and 599, the status bar's notice buttons: the tip window on page 0 or 1
// Every notice operation runs under the notice lock and ends with the tray decision: the icon
// blinks while any list holds an entry and is steady again otherwise. Button 598 counts the
// event notices and 599 the alerts, as "(n)", or empty at 0.
//
// Ownership: the frame owns this object (made with the frame, before its window); this object
// owns the lists, the tray icon, the ticker and the tip window object. User-interface thread.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>

#include "console/frame/event_notice_lists.h"
#include "console/frame/status_ticker.h"
#include "platform/wnd.h"

class CDSStatusBar;
class CTipEventWindow;
class CTrayNotifier;

class CMainFrameNotices {
public:
    static constexpr UINT kMsgStateChange = 2047;
    static constexpr UINT kMsgClearNotices = 2213;
    static constexpr UINT kMsgAlertNotice = 2222;
    static constexpr UINT kMsgPendingNotice = 2257;
    static constexpr UINT kEventButton = 598;
    static constexpr UINT kAlertButton = 599;
    static constexpr unsigned kTextAlertButton = 33281;
    static constexpr unsigned kTextEventButton = 164;
    // The tray menu, in this order: text -> command.
    static constexpr unsigned kTextAbout = 34473;
    static constexpr unsigned kTextShowMainWindow = 33201;
    static constexpr unsigned kTextExit = 33204;
    static constexpr UINT kCmdAbout = 57664;
    static constexpr UINT kCmdShowMainWindow = 595;
    static constexpr UINT kCmdExit = 57665;

    // What the notices ask of the data document.
    struct Sources {
        // Whether the document knows the object of a key (null: it knows none).
        std::function<bool(const std::string& key)> knowsObject;
        // What a task server adds to a ticker text (null: nothing).
        CStatusTicker::Describe describeServer;
        // Texts by id (null: the console's text table).
        std::function<std::string(unsigned id)> text;
    };
    // Shows the tray menu at a screen point; the chosen command goes to the frame. Tests replace
    // it; the default is the console's pop-up menu.
    using MenuShower = std::function<void(CWnd& frame, int x, int y)>;

    CMainFrameNotices(CWnd& frame, CDSStatusBar& bar, Sources sources);
    ~CMainFrameNotices();
    CMainFrameNotices(const CMainFrameNotices&) = delete;
    CMainFrameNotices& operator=(const CMainFrameNotices&) = delete;

    // TRUE, with `result`, when the message is one of those above.
    BOOL HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result);

    // Adds the two notice buttons to the status bar, without counts: 599 (alerts), then 598
    // (event notices).
    void AddNoticeButtons();
    // The tray icon of the frame's creation, steady, with `tip`.
    BOOL AddTrayIcon(const std::string& tip);
    // Removes the tray icon and stops the timers.
    void RemoveTrayIcon();
    // Makes the tip window when it has none, gives it copies of the three lists, selects `page`,
    // stops the blinking, and shows it centred on the frame.
    void ShowEventTipWindow(int page);
    // Stops the blinking and puts the steady icon back; with event notices listed the main
    // window comes up; an empty list's button loses its count.
    void InitTrayIcon();

    void SetMenuShower(MenuShower shower) { m_showMenu = std::move(shower); }

    CEventNoticeLists& GetLists() { return m_lists; }
    CTrayNotifier& GetTray() { return *m_pTray; }
    CStatusTicker& GetTicker() { return m_ticker; }
    // Null before the first showing.
    CTipEventWindow* GetTipWindow() const { return m_pTip.get(); }

protected:
    LRESULT OnStateChange(WPARAM wParam, LPARAM lParam);
    LRESULT OnAlertNotice(WPARAM wParam, LPARAM lParam);
    LRESULT OnClearNotices(WPARAM wParam, LPARAM lParam);
    LRESULT OnPendingNotice(WPARAM wParam, LPARAM lParam);
    BOOL OnTrayCallback(WPARAM wParam, LPARAM lParam);
    void OnTimer(UINT_PTR id);
    void OnNoticeButton(UINT id);

private:
    // Ends every notice operation (the caller holds the notice lock).
    void TrayDecision();
    void SetCounter(UINT button, std::size_t count);
    // Restores the frame when it is minimised.
    void RestoreFrame();
    void ShowTrayMenu(CWnd& frame, int x, int y);

    CWnd& m_frame;
    CDSStatusBar& m_bar;
    Sources m_sources;
    CEventNoticeLists m_lists;
    std::unique_ptr<CTrayNotifier> m_pTray;
    CStatusTicker m_ticker;
    std::unique_ptr<CTipEventWindow> m_pTip;
    MenuShower m_showMenu;
};
