// The right side of the main window on the docking test frame: the right pane (with its tool-bar
// view) and the collapsed right bar in containers docked on the right, the container manager
// installed for the side windows' switches, the command bars registered with texts from Textpack
// in the language a test chooses, and recorder windows that stand in for the pages a tool-bar
// command goes to.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "console/core/resource_ini.h"
#include "layout_frame_fixture.h"
#include "test_host.h"

class CHqRightView;
class CHqRightMiniView;
class CHqToolBarView;
struct DSMenuItem;

namespace right_test {

// Texts from Textpack in the table's language, as the console's host gives them.
class TextpackHost : public TestDataHost {
public:
    CResourceIni* table = nullptr;
    std::string LoadText(int id) override {
        return CResourceIni::LoadText(table, static_cast<unsigned>(id));
    }
};

// One message a recorder window received.
struct Received {
    int code;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    bool operator==(const Received&) const = default;
};

// A window at a view code that writes down the command messages it is sent (WM_COMMAND, 2045,
// 2069, and a message numbered as the command `watch` names), and may act on one.
class Recorder : public CWnd {
public:
    Recorder(int code, std::vector<Received>* log) : m_code(code), m_log(log) {}
    int m_code;
    std::vector<Received>* m_log;
    int m_watch = 0;
    std::function<void()> onMessage;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};

class RightSideTest : public layout_test::LayoutFrameTest {
protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite();
    void SetUp() override;
    void TearDown() override;

    // Chooses the texts' language: 1 English, 0 Chinese.
    void UseLanguage(int language);
    // The frame with the right pane (14) and the right bar (15) docked on the right, the bar
    // hidden as the console starts; sizes settled.
    void MakeRightSide();
    void Settle();

    // Event 9 from `sender` with the key (null: an empty key).
    void ShowBar(const char* key, int sender = 17);
    // Registers a bar of `groups` pop-ups of `perGroup` commands each under `key`, groups open
    // when `open`; the bar belongs to the registry.
    static DSMenuItem* RegisterTestBar(const char* key, int groups, int perGroup, bool open);
    // A visible top-level window at `rect` to hold a window on its own; owned by the fixture.
    CWnd* MakeHost(const CRect& rect);
    // A recorder window at `code`, visible or not; owned by the fixture.
    Recorder* AddRecorder(int code, bool visible = true);

    // Screen point of a client point of the tool-bar view.
    POINT ViewToScreen(int x, int y) const;
    void ClickView(int x, int y);
    // The client y of the middle of the row of `item` as the view shows it now (-1 if not shown).
    int RowMiddle(const DSMenuItem* item) const;
    bool IsShown(CWnd* wnd) const;
    // The view's pixel at a client point (as the desktop shows it).
    COLORREF ViewPixel(int x, int y);
    void Shot(const std::string& name);

    static inline CResourceIni* table_ = nullptr;
    TextpackHost texts;
    CHqRightView* right = nullptr;
    CHqRightMiniView* rightMini = nullptr;
    CHqToolBarView* view = nullptr;
    std::vector<Received> log;
    std::vector<std::unique_ptr<Recorder>> recorders;
    std::vector<std::unique_ptr<CWnd>> hosts;
    LCID savedLocale_ = 0;
};

}  // namespace right_test
