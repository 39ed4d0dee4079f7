// Windows standing in for the frame's other windows on the view bus: each one registered under a
// code records every private message (WM_USER and above) and command it receives, sent or
// posted, in one journal shared by all. Events 1 and 10 are recorded with the records they carried.
// Used by the tests of the main-menu strip and the navigation history, on the headless desktop.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/window.h"

namespace frame_bus_test {

struct Received {
    int code;  // the receiver's view code
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

struct Fired {
    int event;
    int senderCode;
    HWND sender;
    int dataSource;     // the record's first field (sender code)
    int dataTarget;     // page code (event 1) or pane code (event 10)
    std::string title;  // event 1 only
};

class BusRecorder {
public:
    // A fresh bus whose events 1 and 10 are recorded instead of broadcast.
    BusRecorder();
    ~BusRecorder();
    BusRecorder(const BusRecorder&) = delete;
    BusRecorder& operator=(const BusRecorder&) = delete;

    // A hidden recording window registered under `code` (visible when asked).
    HWND Add(int code, bool visible = false);
    // Delivers the posted messages waiting in the queue (bounded).
    void Pump();

    std::vector<Received> received;  // in order of arrival (private messages and WM_COMMAND)
    // Called with every message a recording window receives, before it is recorded.
    std::function<void(int code, UINT message, WPARAM wParam, LPARAM lParam)> onMessage;
    static std::vector<Fired>& Events();

    // The messages that window `code` received.
    std::vector<Received> To(int code) const;
    void ClearJournal();

private:
    std::vector<HWND> m_windows;
};

}  // namespace frame_bus_test
