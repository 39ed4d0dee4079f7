// The node pages' window tests: the controls' headless fixture at 1280 x 800 with the command
// bars registered, a sample tree in the application's document, rights installed per test, tab
// windows that record every private message they get, and view event 9 recorded instead of
// shown. Screenshots go to <build>/artefacts/console/pages/.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "console/core/tree_data.h"
#include "console/core/view_event_bus.h"
#include "console/data/comm_obj.h"
#include "console/frame/command_bar_registry.h"
#include "console/pages/node/node_page_context.h"
#include "console/pages/node/node_rights.h"
#include "console/pages/node/tab_window_table.h"
#include "controls_fixture.h"
#include "object_document.h"
#include "skin/controls/ds_menu_item.h"

namespace node_pages_test {

// One private message a tab window got.
struct TabMessage {
    // To() matches on this handle, so a message belongs to a window, not to a tab code. The
    // parameters are kept as raw values, and node pointers in lParam are compared, not followed.
    HWND window;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

// A static inside an inline function gives one journal for the whole test program. It outlives a
// single test, which is why SetUp empties it.
inline std::vector<TabMessage>& TabJournal() {
    static std::vector<TabMessage> journal;
    return journal;
}

// Holds the keys in the order the bars were published, as copies, so a later change to the event
// data does not alter them.
inline std::vector<std::string>& ShownBars() {
    static std::vector<std::string> bars;
    return bars;
}

// A tab that keeps what it is told.
class RecordingTab : public CWnd {
protected:
    // Messages from WM_USER (1024) up are logged before the base class sees them, so the journal
    // is in order of arrival. Ordinary window messages such as painting and sizing are below that
    // and stay out of the counts.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message >= WM_USER) TabJournal().push_back({m_hWnd, message, wParam, lParam});
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

inline std::unique_ptr<CWnd> MakeRecordingTab() { return std::make_unique<RecordingTab>(); }

inline int RecordToolBar(HWND, int, int, int, void* data) {
    const auto* bar = static_cast<const ToolBarData*>(data);
    // An event without data or without a key is kept as an empty string. It still shows up in a
    // comparison of the whole list.
    ShownBars().push_back(bar != nullptr && bar->barKey != nullptr ? bar->barKey : "");
    return 1;
}

// The codes of every tab window of the three pages.
inline const std::vector<int>& AllTabCodes() {
    static const std::vector<int> codes{94, 85, 86,  79, 80, 81, 82, 83, 84, 87,
                                        88, 90, 136, 77, 78, 98, 96, 97, 95};
    return codes;
}

// The defaults grant everything, so a test that says nothing about rights runs as an operator.
struct Rights {
    bool operate = true;
    bool view = true;
};

// Derived tests call FillTree first, then make a page, set the current node and send the page its
// message. Pages read the node and the rights from shared state when they act, so these must be in
// place before the message or the tab choice that uses them.
class NodePagesTest : public controls_test::ControlsTest {
protected:
    int ScreenWidth() const override { return 1280; }
    int ScreenHeight() const override { return 800; }

    void SetUp() override {
        ControlsTest::SetUp();
        InitViewEventBus();
        // The handler is set after the bus is initialised, and before a page can publish a bar.
        SetViewEventHandler(kViewEventToolBar, RecordToolBar);
        ClearTabWindowRegistry();
        // Each code gets a recording window. This must come before a page is created, because the
        // page makes its tab windows from this table.
        for (int code : AllTabCodes()) RegisterTabWindowConstructor(code, MakeRecordingTab);
        ASSERT_EQ(RegisterCommandBars(), 1);
        TabJournal().clear();
        ShownBars().clear();
        UseRights(Rights{});
    }
    void TearDown() override {
        // The base class is torn down first, while the rights, the tab table and the bars are
        // still there. The tree that the raw node pointers come from is released last.
        ControlsTest::TearDown();
        SetNodeRights({});
        ClearTabWindowRegistry();
        ReleaseCommandBars();
        InitViewEventBus();
        objects_.reset();
    }

    void UseRights(Rights rights) {
        NodeRights r;
        // The lambdas hold their own copy of the rights, so a temporary may be passed. A page that
        // has already published its bar shows the new rights only after the tab is chosen again.
        r.operateGroup = r.operateObject = [rights](const std::string&) { return rights.operate; };
        r.viewGroup = r.viewObject = [rights](const std::string&) { return rights.view; };
        SetNodeRights(std::move(r));
    }

    // The sample tree: a group with devices of every kind of panel and tab, and their monitors.
    void FillTree() {
        objects_ = std::make_unique<controls_test::ObjectDocument>();
        objects_->Fill({{"1.SG.1", 3, "Branch office", 1},
                        {"1.SG.1.SD.1", 2, "core-router", 1},
                        {"1.SG.1.SD.1.SubMonitor.1", 1, "ping", 1},
                        {"1.SG.1.SD.2", 2, "mail-server", 2},
                        {"1.SG.1.SD.2.SubMonitor.1", 1, "cpu", 2},
                        {"1.SG.1.SD.3", 2, "esx-host", 1},
                        {"1.SG.1.SD.4", 2, "office-subnet", 1},
                        {"1.SG.1.SD.5", 2, "web-app", 3},
                        {"1.SG.1.SD.6", 2, "vcenter", 1}});
        // The type decides the total panel: 80, 79, 82, 84, 81 and 83 for devices 1 to 6. The last
        // argument decides the log tabs, so device 2 gets the syslog tab alone, and devices 3 to 6
        // get neither traps nor syslog.
        SetDevice("1.SG.1.SD.1", "Network\\Router\\Cisco", "SnmpTrap;Syslog");
        SetDevice("1.SG.1.SD.2", "Server\\Windows", "Syslog");
        SetDevice("1.SG.1.SD.3", "VirtualMachine\\VMware\\ESX", "");
        SetDevice("1.SG.1.SD.4", "Others\\_PC\\_SubNet", "");
        SetDevice("1.SG.1.SD.5", "Application\\Web", "");
        SetDevice("1.SG.1.SD.6", "VirtualMachine\\VMware\\vCenter", "");
    }
    void SetDevice(const char* id, const char* type, const char* forwarded) {
        CCommObj* object = Object(id);
        // A failed ASSERT here leaves only this helper, not the test that called it.
        ASSERT_NE(object, nullptr) << id;
        object->SetProp("", "zqdevicetype", false, PropertyValue(type));
        // An empty string leaves the property unset instead of storing an empty value.
        if (*forwarded != 0)
            object->SetProp("", "zqTranspondMessage", false, PropertyValue(forwarded));
    }
    static TreeData* Node(const std::string& id) { return controls_test::ObjectDocument::Node(id); }
    static CCommObj* Object(const std::string& id) {
        // The pointer starts as null so that callers can assert on the result.
        CCommObj* object = nullptr;
        controls_test::ObjectDocument::Document().FindCommObj(id, object);
        return object;
    }

    // Makes a page as the centre frame does: a child of the parent over the whole screen.
    template <class Page>
    std::unique_ptr<Page> MakePage() {
        auto page = std::make_unique<Page>();
        const RECT rect{0, 0, ScreenWidth(), ScreenHeight()};
        EXPECT_TRUE(page->Create(nullptr, "page", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, rect,
                                 &parent, 18));
        // Pumping lets messages posted during creation arrive now, so they do not turn up later
        // among the ones a test counts.
        display->PumpUntilIdle();
        return page;
    }

    // What the tab window at `code` got, as messages (and their lParam).
    std::vector<TabMessage> To(int code) const {
        std::vector<TabMessage> out;
        // The handle is looked up at the time of the call. What an earlier window at the same code
        // received is not included, and a code without a window gives an empty list.
        HWND window = GetViewWindow(code);
        for (const TabMessage& m : TabJournal())
            if (window != nullptr && m.window == window) out.push_back(m);
        return out;
    }
    int Count(int code, UINT message) const {
        int n = 0;
        for (const TabMessage& m : To(code)) n += m.message == message ? 1 : 0;
        return n;
    }
    void Pump() { display->PumpUntilIdle(); }
    // This does not pump. Messages still queued would be logged after the clearing, so tests call
    // Pump first when earlier steps may have posted some.
    void ClearJournals() {
        TabJournal().clear();
        ShownBars().clear();
    }
    static bool Enabled(const char* key, int position) {
        DSMenuItem* item = FindCommandBarItem(key, position);
        return item != nullptr && (item->nState & 3) == 0;
    }
    static std::string Caption(const char* key, int position) {
        DSMenuItem* item = FindCommandBarItem(key, position);
        return item != nullptr ? item->szCaption : "";
    }
    std::string Text(int id) { return host_.LoadText(id); }

    void PageShot(const std::string& name) {
        // Pending paints are carried out first, so the picture shows the final state.
        display->PumpUntilIdle();
        const std::string folder = tarvex_test::BuildPath("artefacts/console/pages");
        std::filesystem::create_directories(folder);
        EXPECT_TRUE(display->Capture(folder + "/" + name + ".png"));
    }

    // Empty until FillTree runs.
    std::unique_ptr<controls_test::ObjectDocument> objects_;
};

}  // namespace node_pages_test
