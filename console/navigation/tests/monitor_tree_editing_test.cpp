// The monitored-objects pane's edits and disabled state: the edit dialogs opened by request with
// what they are given, the editing map's refusal, saves that fail (no record, the kind's text,
// a disable put back), the root's rename, a group disabled and enabled with its descendants, and
// the state change a refresh of icons asks for.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "console/common/request_dialogs.h"
#include "console/common/requests/edit_device_request.h"
#include "console/common/requests/edit_group_request.h"
#include "console/common/requests/edit_monitor_request.h"
#include "console/common/requests/edit_passive_monitor_request.h"
#include "console/common/requests/edit_root_request.h"
#include "console/core/state_change_data.h"
#include "console/navigation/hq_monitor_tree_view.h"
#include "monitor_tree_fixture.h"
#include "platform/codepage.h"
#include "rollup/rollup.h"

namespace left_test {
namespace {

// Puts recorders behind the pane's notice, log and save hooks, so a test runs an edit and then
// compares what the pane reported, logged and saved. The vectors fill up over a whole test, so a
// test that checks one step alone clears them first.
class MonitorTreeEditingTest : public MonitorTreeTest {
protected:
    void SetUp() override {
        MonitorTreeTest::SetUp();
        // A fatal failure in the base set-up returns from that function alone; without this check
        // MakeView would go on to use a document or host window that may not exist.
        if (HasFatalFailure()) return;
        pane = &MakeView();
        // Answers at once with 1 and keeps the text alone; the second string and the number are
        // dropped.
        pane->SetNoticeShower([this](const std::string& text, const std::string&, int) {
            notices.push_back(text);
            return 1u;
        });
        pane->SetOperationLog(
            [this](int code, const std::string& text) { logged.emplace_back(code, text); });
        // The id is noted before the answer is chosen, so a refused save is listed in `saved` too.
        // Zero means the save went through.
        pane->SetObjectSaver([this](CCommObj* object) {
            saved.push_back(object->m_strId.str());
            return saveFails ? 1 : 0;
        });
    }
    // The dialog handlers capture locals of the test body by reference and are registered outside
    // the fixture, so they must be gone before another test opens the same dialog. This also runs
    // when an ASSERT ended the test early.
    void TearDown() override {
        RegisterDialog<EditGroupRequest>(nullptr);
        RegisterDialog<EditDeviceRequest>(nullptr);
        RegisterDialog<EditMonitorRequest>(nullptr);
        RegisterDialog<EditPassiveMonitorRequest>(nullptr);
        RegisterDialog<EditRootRequest>(nullptr);
        MonitorTreeTest::TearDown();
    }
    // Here 0 from FindCommObj means found. A miss is recorded but does not stop the test, and
    // callers use the pointer unchecked, so pass ids of the fixture tree.
    CCommObj* Object(const char* id) {
        CCommObj* object = nullptr;
        EXPECT_EQ(document->FindCommObj(id, object), 0) << id;
        return object;
    }
    // This member hides the namespace function of the same name; without the qualifier the call
    // would recurse into itself.
    std::string Text(unsigned id) { return left_test::Text(id); }

    // Borrowed from the left frame that the base fixture holds in `view`; not to be deleted here.
    CHqMonitorTreeView* pane = nullptr;
    std::vector<std::string> notices;
    std::vector<std::pair<int, std::string>> logged;
    std::vector<std::string> saved;
    // Read at each save, so a test can switch from success to failure midway.
    bool saveFails = false;
};

TEST_F(MonitorTreeEditingTest, AGroupsDialogGetsItsNameCutAtAWholeCharacter) {
    std::vector<EditGroupRequest> asked;
    RegisterDialog<EditGroupRequest>([&](HWND, EditGroupRequest& request) -> INT_PTR {
        asked.push_back(request);
        return IDOK;
    });
    const std::string wide = tarvex::from_utf8("监");  // three bytes in UTF-8
    // The limit lies between 39 and 40 bytes: 39 stay as they are, while 40 become the first 35
    // plus three dots, 38 in all. In the last case the wide character starts at byte 35 and runs
    // past it, so 34 letters remain before the dots.
    const struct {
        std::string name, shown;
    } cases[] = {
        {std::string(39, 'g'), std::string(39, 'g')},
        {std::string(40, 'g'), std::string(35, 'g') + "..."},
        // A character across byte 35 is left out whole.
        {std::string(34, 'g') + wide + std::string(10, 'g'), std::string(34, 'g') + "..."},
    };
    for (const auto& c : cases) {
        asked.clear();
        Node("1.1")->SetName(CountedText(c.name));
        Object("1.1")->m_strName = c.name.c_str();
        pane->EditGroup(pane, Node("1.1"), 1);
        ASSERT_EQ(asked.size(), 1u);
        EXPECT_EQ(asked[0].name, c.shown);
        EXPECT_EQ(asked[0].id, "1.1");
        EXPECT_EQ(asked[0].viewOnly, 1);
        EXPECT_EQ(asked[0].object, Object("1.1"));
    }
    // `logged` is not cleared in the loop, so three entries mean one for each case, written even
    // though the dialog was opened view-only.
    EXPECT_EQ(logged.size(), 3u);
    EXPECT_EQ(logged.back().first, 12);
}

TEST_F(MonitorTreeEditingTest, ADeviceEditIsLoggedAsAnEditOnlyWhenItsSaveWentThrough) {
    std::vector<EditDeviceRequest> asked;
    RegisterDialog<EditDeviceRequest>([&](HWND, EditDeviceRequest& request) -> INT_PTR {
        asked.push_back(request);
        return IDOK;
    });
    const struct {
        const char* type;
        bool unixServer;
        int syslog;
    } types[] = {{"Network\\Switch", false, 0},
                 {"Server\\UnixServer\\FreeBSD", true, 0},
                 {"Others\\PassiveDevice\\Syslog", false, 1}};
    for (const auto& t : types) {
        SCOPED_TRACE(t.type);
        asked.clear();
        logged.clear();
        // The type path drives the request: a path under UnixServer sets the flag, the Syslog
        // passive device sets syslogFlag to 1, and the switch sets neither. The whole path is also
        // passed on as the template name.
        Object("1.1.1")->m_props["zqdevicetype"] = PropertyValue(t.type);
        pane->EditDevice(Node("1.1.1"), 0, 0);
        ASSERT_EQ(asked.size(), 1u);
        EXPECT_EQ(asked[0].unixServer, t.unixServer);
        EXPECT_EQ(asked[0].syslogFlag, t.syslog);
        EXPECT_EQ(asked[0].templateName, t.type);
        EXPECT_EQ(asked[0].entityKey, "1.1.1");
        EXPECT_EQ(asked[0].title, Text(32835));
        EXPECT_EQ(logged, (std::vector<std::pair<int, std::string>>{{22, "core-switch"}}));
    }
    // The save fails: its text, no record.
    saveFails = true;
    logged.clear();
    pane->EditDevice(Node("1.1.1"), 0, 0);
    // `notices` was never cleared, so a single entry also proves that the three successful edits
    // showed nothing.
    EXPECT_EQ(notices, std::vector<std::string>{Text(32880)});
    EXPECT_TRUE(logged.empty());
    // The editing map is free again after each edit.
    std::uint32_t value = 0;
    // Here 0 means no entry, the reverse of FindCommObj. The last edit was the one whose save
    // failed, so this covers release on the failure path as well.
    EXPECT_EQ(document->FindEditingObject("1.1.1", value), 0);
}

TEST_F(MonitorTreeEditingTest, AnObjectBeingEditedIsRefused) {
    int opened = 0;
    RegisterDialog<EditDeviceRequest>([&](HWND, EditDeviceRequest&) -> INT_PTR {
        ++opened;
        return IDOK;
    });
    RegisterDialog<EditMonitorRequest>([&](HWND, EditMonitorRequest&) -> INT_PTR {
        ++opened;
        return IDOK;
    });
    // Type and plugin are filled in so that the editing marks, not a missing property, are what
    // keeps the dialogs shut.
    Object("1.1.1")->m_props["zqdevicetype"] = PropertyValue("Network\\Switch");
    Object("1.1.1.1")->m_props["zqpluginname"] = PropertyValue("Ping");
    document->SetEditingObject("1.1.1", 1);
    document->SetEditingObject("1.1.1.1", 1);
    pane->EditDevice(Node("1.1.1"), 0, 0);
    pane->EditMonitor(pane, Node("1.1.1.1"), 0, 0);
    EXPECT_EQ(opened, 0);
    EXPECT_EQ(notices, (std::vector<std::string>{Text(175), Text(175)}));
    document->RemoveEditingObject("1.1.1");
    document->RemoveEditingObject("1.1.1.1");
    // The same call as before now opens the dialog, which shows that the mark alone had stopped
    // it.
    pane->EditMonitor(pane, Node("1.1.1.1"), 0, 0);
    EXPECT_EQ(opened, 1);
}

TEST_F(MonitorTreeEditingTest, AMonitorOpensTheDialogOfItsPlugin) {
    std::vector<EditMonitorRequest> monitors;
    std::vector<EditPassiveMonitorRequest> passives;
    RegisterDialog<EditMonitorRequest>([&](HWND, EditMonitorRequest& request) -> INT_PTR {
        monitors.push_back(request);
        return IDCANCEL;
    });
    RegisterDialog<EditPassiveMonitorRequest>(
        [&](HWND, EditPassiveMonitorRequest& request) -> INT_PTR {
            passives.push_back(request);
            return IDCANCEL;
        });
    CCommObj* ping = Object("1.1.1.1");
    // SyslogPassive uses the ordinary monitor dialog with its passive flag set, while the other
    // two passive plugins depend on zqhelp: empty opens nothing, "rules" opens the passive dialog.
    const struct {
        const char* plugin;
        const char* zqhelp;
        std::size_t monitors, passives;
        bool passiveFlag;
    } cases[] = {{"Ping", "", 1, 0, false},
                 {"SyslogPassive", "", 1, 0, true},
                 {"MonitorPassive", "", 0, 0, false},  // no zqhelp: nothing opens
                 {"MorePassive", "rules", 0, 1, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.plugin);
        monitors.clear();
        passives.clear();
        ping->m_props["zqpluginname"] = PropertyValue(c.plugin);
        ping->m_props["zqname"] = PropertyValue("ping");
        // All cases share one monitor object, so each property is rewritten every time, the empty
        // zqhelp included, to keep one case from leaking into the next.
        ping->m_props["zqhelp"] = PropertyValue(c.zqhelp);
        pane->EditMonitor(pane, Node("1.1.1.1"), 1, 0);
        EXPECT_EQ(monitors.size(), c.monitors);
        EXPECT_EQ(passives.size(), c.passives);
        if (!monitors.empty()) {
            EXPECT_EQ(monitors[0].passive, c.passiveFlag);
            EXPECT_EQ(monitors[0].parentName, "core-switch");
            EXPECT_EQ(monitors[0].device, Object("1.1.1"));
            EXPECT_EQ(monitors[0].viewOnly, 1);
        }
        if (!passives.empty()) {
            EXPECT_EQ(passives[0].zqhelp, "rules");
        }
    }
    EXPECT_TRUE(saved.empty()) << "cancelled: nothing saved";
}

TEST_F(MonitorTreeEditingTest, TheRootIsRenamedOnlyWhenTheServerTookTheName) {
    RegisterDialog<EditRootRequest>([](HWND, EditRootRequest& request) -> INT_PTR {
        EXPECT_EQ(request.name, "All objects");
        // The handler answers through the request itself: the pane takes the new name from here
        // after IDOK.
        request.newName = "Headquarters";
        return IDOK;
    });
    // Captured by reference, so the first rename is refused and the second accepted with the same
    // writer. The handler's check of the old name then also proves that the refusal changed
    // nothing.
    bool written = false;
    pane->SetLabelWriter([&](const std::string& id, const std::string& name) {
        EXPECT_EQ(id, "1");
        EXPECT_EQ(name, "Headquarters");
        return written;
    });
    pane->EditRoot(Node("1"), 0);
    EXPECT_EQ(notices, std::vector<std::string>{Text(34238)});
    EXPECT_EQ(Node("1")->GetName().str(), "All objects");
    EXPECT_TRUE(logged.empty());
    written = true;
    pane->EditRoot(Node("1"), 0);
    EXPECT_EQ(Node("1")->GetName().str(), "Headquarters");
    // The tree item holds its own text, so it is checked apart from the node's name.
    EXPECT_STREQ(pane->FindItem(Node("1"))->szText, "Headquarters");
    EXPECT_EQ(logged, (std::vector<std::pair<int, std::string>>{{2, "Headquarters"}}));
}

TEST_F(MonitorTreeEditingTest, ADisabledGroupTakesItsDescendantsAlongAndBack) {
    for (const char* id : {"1.1.1.1", "1.1.1.2"})
        pane->SendMessage(CHqMonitorTreeView::kSelectNodeMessage,
                          reinterpret_cast<WPARAM>(Node(id)), 0);
    // The cpu monitor is disabled by itself already.
    Object("1.1.1.2")->m_nDisabled = 1;
    // Setting the flag directly does not touch the shown state, so 5, the state of a disabled
    // node, is set by hand as well.
    Node("1.1.1.2")->m_nState = 5;
    pane->SetObjectDisabled(Node("1.1"), true);
    // One save for the whole branch: descendants change their shown state but are not written.
    EXPECT_EQ(saved, std::vector<std::string>{"1.1"});
    EXPECT_EQ(Object("1.1")->m_nDisabled, 1);
    EXPECT_EQ(Object("1.1")->GetPropText("zqdisable").str(), "1");
    for (const char* id : {"1.1", "1.1.1", "1.1.1.1", "1.1.1.2"})
        EXPECT_EQ(Node(id)->m_nState.load(), 5) << id;
    EXPECT_EQ(Object("1.1.1")->m_nDisabled, 0) << "own flags untouched";
    EXPECT_EQ(Object("1.1.1.1")->m_nDisabled, 0);
    // Enabling recomputes each descendant from its own flag. That is why disabling must leave
    // those flags alone: ping returns to its normal state, while cpu, with its flag at 1, stays at
    // 5.
    pane->SetObjectDisabled(Node("1.1"), false);
    EXPECT_EQ(Node("1.1.1")->m_nState.load(), ZqSrcDataToShowStat(0, 0));
    EXPECT_EQ(Node("1.1.1.1")->m_nState.load(), ZqSrcDataToShowStat(0, 0));
    EXPECT_EQ(Node("1.1.1.2")->m_nState.load(), 5) << "disabled by itself";
}

TEST_F(MonitorTreeEditingTest, AFailedSaveOfADisablePutsTheObjectBack) {
    // One object of each kind, since the failure text depends on the kind; the device's is the
    // same as for a failed device edit.
    const struct {
        const char* id;
        unsigned text;
    } kinds[] = {{"1.1", 33561}, {"1.2.1", 32880}, {"1.2.1.1", 32814}};
    saveFails = true;
    for (const auto& k : kinds) {
        SCOPED_TRACE(k.id);
        notices.clear();
        CCommObj* object = Object(k.id);
        // Starts from an explicit "0", so the check below can tell a restored property from one
        // left at "1".
        object->m_props["zqdisable"] = PropertyValue("0");
        const int stateBefore = Node(k.id)->m_nState.load();
        pane->SetObjectDisabled(Node(k.id), true);
        EXPECT_EQ(object->m_nDisabled, 0);
        EXPECT_EQ(object->GetPropText("zqdisable").str(), "0");
        EXPECT_EQ(Node(k.id)->m_nState.load(), stateBefore);
        EXPECT_EQ(notices, std::vector<std::string>{Text(k.text)});
    }
}

TEST_F(MonitorTreeEditingTest, RefreshingADevicesIconsAsksForItsFirstMonitorsState) {
    pane->SendMessage(CHqMonitorTreeView::kSelectNodeMessage,
                      reinterpret_cast<WPARAM>(Node("1.1.1.1")), 0);
    pane->RefreshNodeIcons(Node("1.1.1"));
    MSG msg;
    ASSERT_TRUE(
        ::PeekMessage(&msg, pane->m_hWnd, kStateChangeMessage, kStateChangeMessage, PM_REMOVE));
    // The message carries a heap record that its receiver must free; having taken the message, the
    // test owns it.
    std::unique_ptr<StateChangeData> record(reinterpret_cast<StateChangeData*>(msg.lParam));
    EXPECT_EQ(record->GetId(), "1.1.1.1");
    EXPECT_LT(record->m_nState, 0) << "no state of its own";
}

}  // namespace
}  // namespace left_test
