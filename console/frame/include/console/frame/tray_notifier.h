// CTrayNotifier: the main frame's notification-area icon. Added steady at the frame's creation
// (the program's icon 128); while notices are pending it blinks on the frame's timer 2001,
// every 500 ms changing between icon 128 and icon 4105 with the tip of text 34357; stopped, it
// is icon 128 again with the tip of text 32817. Clicks come back to the frame as message 2210.
//
// Ownership: the notifier owns the two icons it loads and its tray record; it removes the icon
// when told to or when it goes. Timers run on the frame's window, so they follow the window
// system's clock. User-interface thread only.
#pragma once

#include <functional>
#include <string>

#include "platform/notify_icon.h"
#include "platform/wnd.h"

class CTrayNotifier {
public:
    static constexpr UINT kIconId = 128;
    static constexpr UINT kBlinkIconId = 4105;
    static constexpr UINT kCallbackMessage = 2210;
    static constexpr UINT_PTR kBlinkTimer = 2001;
    static constexpr UINT kBlinkMs = 500;
    static constexpr unsigned kSteadyTipText = 32817;
    static constexpr unsigned kBlinkTipText = 34357;

    // Texts by id.
    using TextSource = std::function<std::string(unsigned id)>;

    // `owner` is the window the icon and its timer belong to (its handle is read at each use);
    // the tips come from `text`. Icons are loaded from the program's resources; nothing is
    // added yet.
    CTrayNotifier(CWnd& owner, TextSource text);
    ~CTrayNotifier();
    CTrayNotifier(const CTrayNotifier&) = delete;
    CTrayNotifier& operator=(const CTrayNotifier&) = delete;

    // Adds the steady icon with `tip` (cut to the record's 127 bytes on a character of the
    // process code page). FALSE when the notification area refused it.
    BOOL Add(const std::string& tip);
    // Removes the icon when it was added.
    void Remove();
    // Starts blinking (timer 2001) unless it blinks already.
    void StartBlink();
    // Stops blinking and puts the steady icon and tip back (also when it was not blinking).
    void StopBlink();
    // One tick of timer 2001: the other icon, the blinking tip.
    void BlinkStep();

    BOOL IsBlinking() const { return m_bBlinking; }
    BOOL IsAdded() const { return m_bAdded; }
    // 128 or 4105.
    UINT GetCurrentIcon() const { return m_nCurrentIcon; }
    const NOTIFYICONDATA& GetRecord() const { return m_nid; }

    // Copies `text` into a tip field, cut on a character of the process code page.
    static void CopyTip(const std::string& text, char (&tip)[128]);

private:
    // The record filled anew for the current icon, with `tip`; then NIM_MODIFY.
    void Modify(const std::string& tip);
    void Fill(const std::string& tip);

    CWnd& m_owner;
    TextSource m_text;
    HICON m_hSteady = nullptr;
    HICON m_hBlink = nullptr;
    NOTIFYICONDATA m_nid{};
    UINT m_nCurrentIcon = kIconId;
    BOOL m_bBlinking = FALSE;
    BOOL m_bAdded = FALSE;
};
