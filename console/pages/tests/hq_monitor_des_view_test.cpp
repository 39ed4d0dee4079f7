// The monitor description panel: its texts for the current monitor, the alert kinds that cover
// it, the state duration, line breaks in the fault-disposal advice, the loading state, copying,
// the rich edit it holds; screenshots in English and Chinese.
#include "console/pages/node/hq_monitor_des_view.h"

#include "console/common/alert_rules_source.h"
#include "console/common/app_nodes.h"
#include "console/frame/custom_menu.h"
#include "console/frame/hq_main_frame.h"
#include "panel_fixture.h"
#include "platform/edit.h"

namespace {

using pages_test::PanelObject;
using pages_test::PanelTest;

// The ids 1.SD.1 and 1.SD.10 share their first six characters but name different devices, so the
// scope tests can tell a real ancestor from a mere text prefix.
const std::vector<PanelObject> kMonitors = {
    {"1.SD.1", 2, "Web server", 3},           {"1.SD.1.SubMonitor.m_1", 1, "Ping", 1},
    {"1.SD.1.SubMonitor.m_2", 1, "Disk", 3},  {"1.SD.10", 2, "Mail server", 1},
    {"1.SD.10.SubMonitor.m_1", 1, "Ping", 1},
};

AlertRuleInfo CoverRule(std::vector<std::string> scope, int condition,
                        std::vector<std::string> plugins, std::vector<int> actions) {
    AlertRuleInfo rule;
    rule.scope = std::move(scope);
    rule.tplCondition = condition;
    rule.tplId = std::move(plugins);
    rule.actionTypes = std::move(actions);
    // Counted from the rule's own list, because `actions` has already been moved from. Repeats
    // count too: {2, 2} gives 2, and dropping doubles is left to the text builder.
    rule.actionCount = static_cast<int>(rule.actionTypes.size());
    return rule;
}

void UseAlertRules(std::vector<AlertRuleInfo> rules) {
    AlertGroupInfo group;
    group.groupId = 1;
    group.name = "Operations";
    group.rules = std::move(rules);
    AlertRulesSource source;
    // The group is captured by value, since the source is called long after this function has
    // returned.
    source.groups = [group](bool) { return std::vector<AlertGroupInfo>{group}; };
    SetAlertRulesSource(std::move(source));
}

class HqMonitorDesViewTest : public PanelTest {
protected:
    // Only m_2 gets a plug-in name and advice. Tests that show m_1 rely on it having no advice.
    void SetUp() override {
        PanelTest::SetUp();
        Fill(kMonitors);
        SetProperty("1.SD.1.SubMonitor.m_2", "zqpluginname", "Disk");
        SetProperty("1.SD.1.SubMonitor.m_2", "_fault_dispose",
                    "Check the free space.\r\nRemove old logs.\r\nCall the storage team.");
    }
    // The alert source outlives a test unless it is replaced, so it is emptied here to keep one
    // test's rules out of the next.
    void TearDown() override {
        SetAlertRulesSource({});
        PanelTest::TearDown();
    }
    // Returns void because ASSERT_TRUE leaves the function with a plain return. The window is
    // created with no size and then moved to its place, so a test that needs other dimensions
    // passes just a rectangle.
    void MakePanel(CRect rect = CRect(20, 20, 660, 320)) {
        ASSERT_TRUE(panel.CreateEx(0, nullptr, "", WS_CHILD | WS_VISIBLE, 0, 0, 0, 0, parent.m_hWnd,
                                   nullptr));
        panel.MoveWindow(rect.left, rect.top, rect.Width(), rect.Height());
        display->PumpUntilIdle();
    }
    // The message carries no node, so the document's current monitor must be set before it is
    // sent. The panel is expected to answer 1 even for a null or unknown monitor. UpdateWindow
    // then paints at once, before the caller reads lines or moves the mouse.
    void Show(TreeData* monitor) {
        SetCurrentMonitor(Document(), monitor);
        EXPECT_EQ(panel.SendMessage(CHqMonitorDesView::kShowMonitorMessage, 0, 0), 1);
        display->PumpUntilIdle();
        panel.UpdateWindow();
    }
    // Gives a point 5 pixels in from the left edge and halfway down the line. Ask again after each
    // Show, because the lines move: the name line starts at 11 without the title and at 32 with
    // it.
    CPoint InLine(int index) const {
        const CRect r = panel.GetLineRect(index);
        return CPoint(r.left + 5, r.top + r.Height() / 2);
    }
    CHqMonitorDesView panel;
};

TEST_F(HqMonitorDesViewTest, AlertKindsOfTheRulesCoveringTheMonitor) {
    struct KindsCase {
        const char* name;
        std::vector<AlertRuleInfo> rules;
        std::string want;  // text ids joined, as the panel shows them
    };
    const std::string mail = Text(33213), sms = Text(34370), sound = Text(34851),
                      script = Text(33212);
    // The second argument of CoverRule decides how the plug-in list is used: 0 ignores it, 1
    // covers only the listed plug-ins, 2 covers all but those. Actions 0, 1, 2 and 3 yield mail,
    // SMS, sound and script. In the last case {3, 2} and {1, 0, 0} come from two rules, yet each
    // kind appears once and in that order.
    const std::vector<KindsCase> cases = {
        {"no rules", {}, ""},
        {"device scope, mail and script in reverse order",
         {CoverRule({"1.SD.1"}, 0, {}, {3, 0})},
         mail + script},
        {"a longer id with a common prefix does not cover",
         {CoverRule({"1.SD.10"}, 0, {}, {0})},
         ""},
        {"only the listed plug-ins, the monitor's missing",
         {CoverRule({"1.SD.1"}, 1, {"Ping"}, {1})},
         ""},
        {"only the listed plug-ins, the monitor's listed",
         {CoverRule({"1.SD.1"}, 1, {"Disk"}, {1})},
         sms},
        {"all but the listed plug-ins", {CoverRule({"1"}, 2, {"Ping"}, {2, 2})}, sound},
        {"trap and LED count for nothing", {CoverRule({"1"}, 0, {}, {4, 5})}, ""},
        {"every kind once, in the fixed order",
         {CoverRule({"1"}, 0, {}, {3, 2}), CoverRule({"1.SD.1.SubMonitor.m_2"}, 0, {}, {1, 0, 0})},
         mail + sms + sound + script},
    };
    for (const KindsCase& c : cases) {
        SCOPED_TRACE(c.name);
        UseAlertRules(c.rules);
        EXPECT_EQ(CHqMonitorDesView::BuildAlertKindsText(Node("1.SD.1.SubMonitor.m_2")), c.want);
    }
    // The last case's rules are still installed and one of them covers everything under "1", so
    // the empty text here comes from the null monitor and not from a lack of rules.
    EXPECT_EQ(CHqMonitorDesView::BuildAlertKindsText(nullptr), "");
}

TEST_F(HqMonitorDesViewTest, ShowsTheCurrentMonitor) {
    UseAlertRules({CoverRule({"1.SD.1"}, 0, {}, {0, 3})});
    CCommObj& disk = *Object("1.SD.1.SubMonitor.m_2");
    disk.Parts().m_lastCheck = vorn::TimeFace(2026, 12, 19, 10, 0, 0);
    disk.Parts().m_stateSince = vorn::TimeFace(2026, 12, 19, 9, 0, 0);
    // The duration runs to this clock and not to the last check: 10:02:05 less 09:00:00 is 1 hour,
    // 2 minutes and 5 seconds, and the seconds are dropped. Up to the last check it would be
    // exactly one hour.
    Host().now = vorn::TimeFace(2026, 12, 19, 10, 2, 5).GetTime();
    MakePanel();
    EXPECT_EQ(panel.GetLineCount(), CHqMonitorDesView::kLineCount);

    struct ShowCase {
        int showIds;
        bool titleShown;
        std::string title;
    };
    // The flag works in reverse: 1 hides the title line and 0 shows it. The case with the title
    // must stay last, because the check after Show(nullptr) expects the title flag it leaves
    // behind.
    const ShowCase cases[] = {{1, false, ""}, {0, true, "1.SD.1.SubMonitor.m_2"}};
    for (const ShowCase& c : cases) {
        SCOPED_TRACE(c.showIds);
        CHqBaseApp::GetInstance()->m_bShowHidden = c.showIds;
        Show(Node("1.SD.1.SubMonitor.m_2"));
        EXPECT_EQ(panel.IsTitleShown(), c.titleShown);
        EXPECT_EQ(panel.GetLineText(CHqMonitorDesView::kTitleLine), c.title);
        EXPECT_EQ(panel.GetLineText(CHqMonitorDesView::kNameLine), "Disk");
        EXPECT_EQ(panel.GetLineText(CHqMonitorDesView::kDurationLine), "1 hours 2 minutes");
        EXPECT_EQ(panel.GetLineText(CHqMonitorDesView::kAlertKindsLine), Text(33213) + Text(33212));
        EXPECT_EQ(panel.GetLineText(CHqMonitorDesView::kFaultDisposalLine),
                  "Check the free space.\r\nRemove old logs.\r\nCall the storage team.");
        // Three lines of advice (two line breaks) take 22 + 24 pixels.
        EXPECT_EQ(panel.GetLineRect(CHqMonitorDesView::kFaultDisposalLine).Height(), 46);
        EXPECT_EQ(panel.GetLineRect(CHqMonitorDesView::kNameLine).top, c.titleShown ? 32 : 11);
    }

    // An unset state time leaves the duration empty; another monitor has no advice.
    Show(Node("1.SD.1.SubMonitor.m_1"));
    EXPECT_EQ(panel.GetLineText(CHqMonitorDesView::kNameLine), "Ping");
    EXPECT_EQ(panel.GetLineText(CHqMonitorDesView::kDurationLine), "");
    EXPECT_EQ(panel.GetLineText(CHqMonitorDesView::kFaultDisposalLine), "");
    // No current monitor, or one the document does not hold: every line empty, the title flag
    // as it was.
    Show(nullptr);
    for (int line = 0; line < CHqMonitorDesView::kLineCount; ++line)
        EXPECT_EQ(panel.GetLineText(line), "") << line;
    EXPECT_TRUE(panel.IsTitleShown());
    TreeData stranger;
    stranger.SetId("1.SD.7.SubMonitor.m_9");
    Show(&stranger);
    EXPECT_EQ(panel.GetLineText(CHqMonitorDesView::kNameLine), "");
}

TEST_F(HqMonitorDesViewTest, EveryLineReadsLoadingUntilTheObjectsAreLoaded) {
    MakePanel();
    // The document already holds the monitors, so this flag alone makes the panel show the loading
    // text, in the title line as well.
    Document().m_bObjectsLoaded = 0;
    Show(Node("1.SD.1.SubMonitor.m_2"));
    for (int line = 0; line < CHqMonitorDesView::kLineCount; ++line)
        EXPECT_EQ(panel.GetLineText(line), Text(CHqMonitorDesView::kLoadingText)) << line;
    Document().m_bObjectsLoaded = 1;
    Show(Node("1.SD.1.SubMonitor.m_2"));
    EXPECT_EQ(panel.GetLineText(CHqMonitorDesView::kNameLine), "Disk");
}

TEST_F(HqMonitorDesViewTest, CopyOneLineOrAllEndingWithoutALineBreak) {
    // With 0 the title line is shown, which is why the full copy below begins with the monitor's
    // id.
    CHqBaseApp::GetInstance()->m_bShowHidden = 0;
    MakePanel();
    Show(Node("1.SD.1.SubMonitor.m_2"));
    // With nothing selected, the copy command takes the line under the mouse, so the pointer has
    // to be on the name line first. That copy holds the bare value, with neither label nor line
    // break.
    MoveTo(panel.m_hWnd, InLine(CHqMonitorDesView::kNameLine).x,
           InLine(CHqMonitorDesView::kNameLine).y);
    ASSERT_EQ(panel.GetHoverLine(), CHqMonitorDesView::kNameLine);
    panel.SendMessage(WM_COMMAND, CHqTextPanel::kCopyCommand, 0);
    EXPECT_EQ(ClipboardText(), "Disk");

    // The mouse is still over the name line, so this also shows that selecting all takes
    // precedence over the hovered line.
    panel.SendMessage(WM_COMMAND, CHqTextPanel::kSelectAllCommand, 0);
    panel.SendMessage(WM_COMMAND, CHqTextPanel::kCopyCommand, 0);
    std::string want = Text(34240) + "1.SD.1.SubMonitor.m_2\r\n";
    // The loop stops before the advice line, which is added by hand because it is last and gets no
    // closing line break. The breaks inside the advice are kept.
    for (int line = CHqMonitorDesView::kNameLine; line < CHqMonitorDesView::kFaultDisposalLine;
         ++line)
        want += CHqMonitorDesView::CopyLabel(line) + panel.GetLineText(line) + "\r\n";
    want += Text(33564) + "Check the free space.\r\nRemove old logs.\r\nCall the storage team.";
    EXPECT_EQ(ClipboardText(), want);
    // The menu's copy item reads text 208.
    EXPECT_EQ(panel.PopupItemsAt(InLine(CHqMonitorDesView::kNameLine)),
              (std::vector<std::pair<UINT, int>>{{CHqTextPanel::kCopyCommand, 208}}));
}

TEST_F(HqMonitorDesViewTest, HoldsAnEmptyReadOnlyRichEdit) {
    MakePanel();
    HWND edit = panel.GetEditWindow();
    ASSERT_NE(edit, nullptr);
    char name[32] = {};
    ::GetClassName(edit, name, sizeof name);
    EXPECT_STREQ(name, "RichEdit20A");
    EXPECT_EQ(::GetDlgCtrlID(edit), CHqMonitorDesView::kEditId);
    EXPECT_TRUE(::GetWindowLong(edit, GWL_STYLE) & ES_READONLY);
    EXPECT_TRUE(::GetWindowLong(edit, GWL_STYLE) & ES_MULTILINE);
    EXPECT_EQ(::GetWindowTextLength(edit), 0);
}

TEST_F(HqMonitorDesViewTest, Screenshots) {
    UseAlertRules({CoverRule({"1.SD.1"}, 0, {}, {0, 1, 3})});
    CCommObj& disk = *Object("1.SD.1.SubMonitor.m_2");
    disk.Parts().m_lastCheck = vorn::TimeFace(2026, 12, 19, 10, 0, 0);
    // Up to the clock set below this is 2 days, 3 hours, 32 minutes and 5 seconds, so the pictures
    // show a duration of more than a day.
    disk.Parts().m_stateSince = vorn::TimeFace(2026, 12, 17, 6, 30, 0);
    Host().now = vorn::TimeFace(2026, 12, 19, 10, 2, 5).GetTime();
    CHqBaseApp::GetInstance()->m_bShowHidden = 0;
    // English must come first, because the Chinese pass overwrites the advice and nothing puts the
    // English text back. The same panel object is created anew in each pass, so its window has to
    // be destroyed at the end of the loop.
    for (LCID language : {1033, 2052}) {
        SCOPED_TRACE(language);
        UseLanguage(language);
        if (language == 2052)
            SetProperty("1.SD.1.SubMonitor.m_2", "_fault_dispose",
                        "检查剩余空间。\r\n删除旧日志。\r\n联系存储组。");
        MakePanel();
        Show(Node("1.SD.1.SubMonitor.m_2"));
        MoveTo(panel.m_hWnd, InLine(CHqMonitorDesView::kAlertKindsLine).x,
               InLine(CHqMonitorDesView::kAlertKindsLine).y);
        const std::string suffix = language == 1033 ? "en" : "zh";
        Shot("monitor_des_panel_hover_" + suffix);
        RightClickAt(panel.m_hWnd, InLine(CHqMonitorDesView::kNameLine).x,
                     InLine(CHqMonitorDesView::kNameLine).y);
        Shot("monitor_des_panel_menu_" + suffix);
        ASSERT_NE(panel.GetPopupMenu(), nullptr);
        // The menu is closed before selecting all, so that it does not cover the lines in the
        // third picture.
        panel.GetPopupMenu()->DestroyMenuWindow();
        panel.SendMessage(WM_COMMAND, CHqTextPanel::kSelectAllCommand, 0);
        Shot("monitor_des_panel_select_all_" + suffix);
        panel.DestroyWindow();
        display->PumpUntilIdle();
    }
}

}  // namespace
