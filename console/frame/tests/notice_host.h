// A frame window that carries the main frame's notices as the main frame does: a skinned status
// bar with the two notice buttons (599 alerts, then 598 event notices), and a CMainFrameNotices
// that gets every message first. The document is a set of known object keys; the task-server
// describer counts its calls. Texts come from the Textpack module in both languages.
//
// NoticeTest is the fixture: the headless desktop with the skin, the window system on a virtual
// clock, the text table, and one host made per test. Tests leave the pending-notice list, the
// tip window's maker and the monitor tree's place on the view bus as they found them.
#pragma once

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "console/core/resource_ini.h"
#include "console/frame/main_frame_notices.h"
#include "platform/frame_wnd.h"
#include "skin/bars/ds_status_bar.h"
#include "skin_window_fixture.h"
#include "testing/window_clock.h"

struct StateChangeData;

namespace notice_test {

// A state change of `key` to display state `shown` (state 1), with a notice id.
StateChangeData StateChange(const std::string& key, std::int32_t shown, std::int64_t id = -1);

class NoticeHost : public CFrameWnd {
public:
    NoticeHost();
    ~NoticeHost() override;

    // Makes the window, `width` x 300 at the desktop's top left, visible. False on failure (the
    // object is then gone, as a frame goes with a failed creation).
    static NoticeHost* Make(int width);

    // The counter text of a notice button.
    std::string Counter(UINT button) const;

    CDSStatusBar bar;
    std::unique_ptr<CMainFrameNotices> notices;
    std::set<std::string> known;  // the document's objects
    int describeCalls = 0;
    std::vector<UINT> commands;  // WM_COMMAND ids that reached the frame itself

protected:
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
    int OnCreate(LPCREATESTRUCT lpcs);
    DECLARE_MESSAGE_MAP()
};

class NoticeTest : public SkinWindowTest {
public:
    // The Textpack module's table (English unless a test switches it).
    static CResourceIni* table_;

protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite();
    void SetUp() override;
    void TearDown() override;

    // Makes the host when the test has none (the menu test makes its own after choosing its
    // clock).
    NoticeHost& Host();
    // Sends a message to the host as the senders post it, and handles it.
    LRESULT Send(UINT msg, WPARAM wParam, LPARAM lParam);
    // Moves the virtual clock on and runs what fell due.
    void Advance(DWORD ms);
    // A text of the table in the current language.
    static std::string Text(unsigned id);
    // Keeps the desktop as <build>/artefacts/console-frame/notices_<name>.png.
    void Shot(const std::string& name);

    std::unique_ptr<tarvex_test::WindowClock> clock_;
    NoticeHost* host_ = nullptr;
    bool useClock_ = true;
};

}  // namespace notice_test
