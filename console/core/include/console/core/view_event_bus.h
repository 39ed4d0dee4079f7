// The view and event bus: windows know one another only by a window code. Two process-wide
// tables: the window registered at each code (0..1023) and a handler for each event (0..4095).
// A part either sends or posts a message straight to the window at a code, or fires a numbered
// event, whose handler sends the event's message, carrying the event's record, to every
// registered window of codes 0..107 but the sender.
//
// Registration and firing run on the user-interface thread; worker threads read a slot to post
// to its window, so slots are atomic. A registration can be waited for (a worker that must post
// to a window the user-interface thread is still making).
#pragma once

#include "console/core/view_codes.h"
#include "platform/window.h"

// A handler: (sender window, sender code, event number, reserved 0, event record) -> 1.
using ViewEventHandler = int (*)(HWND sender, int senderCode, int event, int reserved, void* data);

constexpr int kViewWindowCodes = 1024;
constexpr int kViewEventSlots = 4096;
// Events reach codes 0..107 only; windows above receive only direct messages.
constexpr int kViewBroadcastCodes = 108;

// Event records (the bus passes only their address as lParam; delivery is synchronous, so a
// record on the sender's stack is valid while any receiver runs).
struct ShowPageData {
    int sourceCode = 0;
    int pageCode = 0;
    const char* title = nullptr;
    void* mapObject = nullptr;
};
struct ToolBarData {
    int sourceCode = 0;
    const char* barKey = nullptr;
};
struct LeftPaneData {
    int sourceCode = 0;
    int paneCode = 0;
};

// Clears both tables and installs the handlers of events 1..17; 1.
int InitViewEventBus();

// The message each of the events 1..17 carries; 0 for other events.
UINT ViewEventMessage(int event);

// Writes `window` at `code` (replacing an earlier one) and wakes those waiting for the code.
// Codes outside the table are ignored.
void RegisterViewWindow(int code, HWND window);
// The window at `code`; null for an empty slot or a code outside the table.
HWND GetViewWindow(int code);
// Waits at most `timeoutMs` for a window at `code`; the window, or null when none came.
HWND WaitViewWindow(int code, int timeoutMs);

// Installs a handler (null empties the slot); events outside the table are ignored.
void SetViewEventHandler(int event, ViewEventHandler handler);
// Calls the event's handler when one is installed; 1 in every case.
int FireViewEvent(void* data, int event, HWND sender, int senderCode);
// Sends the message to every window at codes 0..107 in ascending order, skipping empty slots,
// the sender's code and every slot holding the sender's window; 1.
int BroadcastToViews(HWND sender, int senderCode, UINT message, WPARAM wParam, LPARAM lParam);
