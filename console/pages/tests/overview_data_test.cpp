// The monitor overview's data apart from its window: the log records of today's alerts and
// events, the alert summary, the information cells and the threshold rows, on a small object
// tree in the application's document with the texts of Textpack.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/common/alert_rules_source.h"
#include "console/common/state_icons.h"
#include "console/data/threshold_item.h"
#include "console/frame/hq_main_frame.h"
#include "console/pages/node/alert_log_info.h"
#include "console/pages/node/alert_summary.h"
#include "console/pages/node/event_info.h"
#include "console/pages/node/overview_cells.h"
#include "console/pages/node/overview_log_rows.h"
#include "controls_fixture.h"
#include "object_document.h"

namespace {

vorn::VariableData Int(int value) { return vorn::VariableData(value); }
vorn::VariableData Text(const char* value) { return vorn::VariableData(value); }
// Carries a moment given in seconds. The records' zqrid field is built with it too, so there the
// seconds are the record's number.
vorn::VariableData Time(std::int64_t seconds) {
    vorn::VariableData value;
    value.SetTimeFace(vorn::TimeFace(seconds));
    return value;
}

void SetProp(CCommObj& object, const char* name, const char* value) {
    object.SetProp("", name, false, PropertyValue(value));
}

// Two devices with a Ping monitor each let a test tell the right monitor from one of the same name
// elsewhere. The ids 1.SD.1 and 1.SD.10 share their leading characters although neither lies under
// the other. monitor_ is borrowed from the document's tree and is not released here.
class OverviewDataTest : public controls_test::ControlsTest {
protected:
    void SetUp() override {
        ControlsTest::SetUp();
        document_.Fill({{"1.SD.1", 2, "core-switch", 1},
                        {"1.SD.1.SubMonitor.Ping_1", 1, "Ping", 3},
                        {"1.SD.1.SubMonitor.Cpu_1", 1, "CPU", 2},
                        {"1.SD.10", 2, "edge-router", 1},
                        {"1.SD.10.SubMonitor.Ping_1", 1, "Ping", 1}});
        monitor_ = Node("1.SD.1.SubMonitor.Ping_1");
        ASSERT_NE(monitor_, nullptr);
        // The rules source is shared by the whole program. It is emptied before and after each
        // test, so a summary or scope sees just the rules its own test installed.
        SetAlertRulesSource(AlertRulesSource{});
    }
    void TearDown() override {
        SetAlertRulesSource(AlertRulesSource{});
        ControlsTest::TearDown();
    }
    static TreeData* Node(const std::string& id) { return controls_test::ObjectDocument::Node(id); }
    static CCommObj* Object(const std::string& id) {
        CCommObj* object = nullptr;
        // FindCommObj answers 0 when it found the object; any other result becomes null here,
        // which the tests check before they dereference.
        return controls_test::ObjectDocument::Document().FindCommObj(id, object) == 0 ? object
                                                                                      : nullptr;
    }
    // The text is loaded in the language in use at the moment of the call. A string taken before
    // UseLanguage therefore keeps the old language, while a new call gives the new one.
    std::string T(unsigned id) { return host_.LoadText(static_cast<int>(id)); }

    // Builds by hand what TakeOverviewLogScope would collect, so the record tests need neither a
    // rules source nor the text pack.
    OverviewLogScope Scope(bool important) {
        OverviewLogScope scope;
        scope.node = monitor_;
        scope.monitorId = "1.SD.1.SubMonitor.Ping_1";
        scope.monitorName = "Ping";
        scope.deviceId = "1.SD.1";
        scope.deviceName = "core-switch";
        scope.pluginLabel = "Ping test";
        scope.important = important;
        // Rule 3 is the one known rule; a record with another AlertId has no name or group to show
        // and is dropped.
        scope.alerts[3] = OverviewAlertRule{"Ping down", "Network"};
        scope.timePattern = "%Y-%m-%d %H:%M:%S";
        // SendType indexes this list from 0, so 1 gives "sms". A number past the end, such as 7,
        // gives an empty text.
        scope.sendTypeTexts = {"mail", "sms", "sound", "script", "trap"};
        scope.levelTexts = {"normal", "warning", "error"};
        return scope;
    }

    controls_test::ObjectDocument document_;
    TreeData* monitor_ = nullptr;
};

// A record is kept when its AlertId is known to the scope and its MonitorId, if it has one, equals
// the scope's monitor. The match is by equality: the parent device's id does not count. A rule id
// stored as text is converted, and a record without MonitorId passes.
TEST_F(OverviewDataTest, AlertRecordsOfOtherMonitorsOrUnknownRulesAreDropped) {
    const OverviewLogScope scope = Scope(false);
    struct Case {
        const char* what;
        RecordRow fields;
        bool kept;
    } cases[] = {
        {"no AlertId", {{"MonitorId", Text("1.SD.1.SubMonitor.Ping_1")}}, false},
        {"rule not known",
         {{"AlertId", Int(9)}, {"MonitorId", Text("1.SD.1.SubMonitor.Ping_1")}},
         false},
        {"another monitor",
         {{"AlertId", Int(3)}, {"MonitorId", Text("1.SD.10.SubMonitor.Ping_1")}},
         false},
        {"the monitor's parent", {{"AlertId", Int(3)}, {"MonitorId", Text("1.SD.1")}}, false},
        {"the monitor",
         {{"AlertId", Int(3)}, {"MonitorId", Text("1.SD.1.SubMonitor.Ping_1")}},
         true},
        {"rule id as text",
         {{"AlertId", Text("3")}, {"MonitorId", Text("1.SD.1.SubMonitor.Ping_1")}},
         true},
        {"no MonitorId", {{"AlertId", Int(3)}}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(MakeAlertLogInfo(c.fields, scope) != nullptr, c.kept);
    }
    // Even a matching MonitorId is not enough when the scope has no node to attach the record to.
    OverviewLogScope nodeless = scope;
    nodeless.node = nullptr;
    EXPECT_EQ(MakeAlertLogInfo(
                  {{"AlertId", Int(3)}, {"MonitorId", Text("1.SD.1.SubMonitor.Ping_1")}}, nodeless),
              nullptr);
}

TEST_F(OverviewDataTest, AlertRecordFieldsBecomeTheRecordsTexts) {
    // The Remark holds backslash, r, backslash, n as four visible characters, not real line
    // breaks. JoinEscapedBreaks puts a comma for each such group, the last one included, hence the
    // trailing comma expected below.
    const RecordRow fields{{"AlertId", Int(3)},
                           {"MonitorId", Text("1.SD.1.SubMonitor.Ping_1")},
                           {"Rollup", Int(1)},
                           {"SendType", Int(1)},
                           {"SendTime", Time(86400 * 365)},
                           {"Remark", Text("line one\\r\\nline two\\r\\n")},
                           {"zqrid", Time(4711)}};
    auto info = MakeAlertLogInfo(fields, Scope(false));
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->m_strAlertName, "Ping down");
    EXPECT_EQ(info->m_strGroupName, "Network");
    EXPECT_EQ(info->m_strMonitorName, "Ping");
    EXPECT_EQ(info->m_strDeviceName, "core-switch");
    EXPECT_EQ(info->m_pNode, monitor_);
    EXPECT_EQ(info->m_strSendType, "sms");
    // The expected text goes through the same formatting as the record's, so the check does not
    // depend on the machine's time zone.
    EXPECT_EQ(info->m_strSendTime, vorn::TimeFace(86400 * 365).FormatPattern("%Y-%m-%d %H:%M:%S"));
    EXPECT_EQ(info->m_nRecordId, 4711);
    EXPECT_EQ(JoinEscapedBreaks(info->m_strRemark), "line one,line two,");

    // Without a MonitorId the record is kept, but the scope's monitor name and node are not copied
    // into it. A missing zqrid gives -1 and a missing Rollup picture 0, here even for an important
    // monitor.
    auto bare = MakeAlertLogInfo({{"AlertId", Int(3)}, {"SendType", Int(7)}}, Scope(true));
    ASSERT_NE(bare, nullptr);
    EXPECT_EQ(bare->m_strMonitorName, "");
    EXPECT_EQ(bare->m_pNode, nullptr);
    EXPECT_EQ(bare->m_strSendType, "");
    EXPECT_EQ(bare->m_nRecordId, -1);
    EXPECT_EQ(bare->m_nStateIndex, 0);
}

// The index is not the rollup itself. 0 and 1 map to themselves; 2 gives 2, or 3 for an important
// monitor; from 3 to 5 the plain picture is 4 and the important one 5. Values outside the range,
// such as 7 and -1, pass through unchanged and have no picture.
TEST_F(OverviewDataTest, RollupGivesTheStatePictureOfPlainAndImportantMonitors) {
    struct Case {
        int rollup;
        bool important;
        std::int64_t index;
        const char* icon;  // null: no picture
    } cases[] = {
        {0, false, 0, "DOT_S_WHITE"}, {1, false, 1, "DOT_S_GREEN"}, {2, false, 2, "DOT_S_YELLOW"},
        {2, true, 3, "SUN_S_YELLOW"}, {3, false, 4, "DOT_S_RED"},   {3, true, 5, "SUN_S_RED"},
        {4, false, 4, "DOT_S_RED"},   {5, true, 5, "SUN_S_RED"},    {7, false, 7, nullptr},
        {-1, true, -1, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.rollup << (c.important ? " important" : ""));
        auto info = MakeAlertLogInfo({{"AlertId", Int(3)},
                                      {"MonitorId", Text("1.SD.1.SubMonitor.Ping_1")},
                                      {"Rollup", Int(c.rollup)}},
                                     Scope(c.important));
        ASSERT_NE(info, nullptr);
        EXPECT_EQ(info->m_nStateIndex, c.index);
        // AlertStateIcon answers an unknown index with an empty string, not null, and EXPECT_STREQ
        // tells the two apart, so the table's null is turned into "".
        EXPECT_STREQ(AlertStateIcon(static_cast<int>(info->m_nStateIndex)), c.icon ? c.icon : "");
    }
}

TEST_F(OverviewDataTest, EventRecordsOfTheMonitorOnly) {
    const OverviewLogScope scope = Scope(false);
    // Here events differ from alerts: a record without MonitorId is dropped, not kept without
    // names.
    EXPECT_EQ(MakeEventInfo({{"EventLevel", Int(3)}}, scope), nullptr);
    EXPECT_EQ(MakeEventInfo({{"MonitorId", Text("1.SD.10.SubMonitor.Ping_1")}}, scope), nullptr);
    OverviewLogScope nodeless = scope;
    nodeless.node = nullptr;
    EXPECT_EQ(MakeEventInfo({{"MonitorId", Text("1.SD.1.SubMonitor.Ping_1")}}, nodeless), nullptr);

    auto info = MakeEventInfo({{"MonitorId", Text("1.SD.1.SubMonitor.Ping_1")},
                               {"CreatTime", Time(1000)},
                               {"EventLevel", Int(2)},
                               {"EventType", Text("state")},
                               {"Remark", Text("first\r\nsecond\r\n")},
                               {"zqrid", Time(12)}},
                              scope);
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->m_strMonitorId, "1.SD.1.SubMonitor.Ping_1");
    EXPECT_EQ(info->m_strMonitorDisplayName, "Ping");
    EXPECT_EQ(info->m_strDeviceId, "1.SD.1");
    EXPECT_EQ(info->m_strDeviceName, "core-switch");
    EXPECT_EQ(info->m_strEventTime, vorn::TimeFace(1000).FormatPattern("%Y-%m-%d %H:%M:%S"));
    EXPECT_EQ(info->m_strLevelText, "warning");
    EXPECT_EQ(info->m_nLevelIndex, 2);
    // The record's own type, "state", is not shown; the scope's plug-in label takes its place. A
    // record without EventType keeps an empty type, as the untyped one below shows.
    EXPECT_EQ(info->m_strEventType, "Ping test");
    EXPECT_EQ(info->m_nRecordId, 12);
    // This function joins real line breaks and leaves the escaped ones alone, JoinEscapedBreaks
    // the other way round. Event remarks hold the first form and alert remarks the second, so the
    // two cannot be swapped.
    EXPECT_EQ(JoinLineBreaks(info->m_strRemark), "first,second,");
    EXPECT_EQ(JoinLineBreaks("a\\r\\nb"), "a\\r\\nb");
    EXPECT_EQ(JoinEscapedBreaks("a\r\nb"), "a\r\nb");

    auto untyped = MakeEventInfo({{"MonitorId", Text("1.SD.1.SubMonitor.Ping_1")}}, scope);
    ASSERT_NE(untyped, nullptr);
    EXPECT_EQ(untyped->m_strEventType, "");
    EXPECT_EQ(untyped->m_strLevelText, "normal");
}

// Levels count from 1, and the index is twice the level less one, plus one if important: level 3,
// important, gives 2 * 2 + 1 = 5. Levels outside 1 to 3 count as normal, so 9, important, gives 1.
TEST_F(OverviewDataTest, EventLevelsGiveTextAndPicture) {
    const std::array<std::string, 3> texts{"normal", "warning", "error"};
    struct Case {
        int level;
        bool important;
        const char* text;
        int index;
        const char* icon;
    } cases[] = {
        {1, false, "normal", 0, "DOT_S_GREEN"},   {1, true, "normal", 1, "SUN_S_GREEN"},
        {2, false, "warning", 2, "DOT_S_YELLOW"}, {2, true, "warning", 3, "SUN_S_YELLOW"},
        {3, false, "error", 4, "DOT_S_RED"},      {3, true, "error", 5, "SUN_S_RED"},
        {0, false, "normal", 0, "DOT_S_GREEN"},   {9, true, "normal", 1, "SUN_S_GREEN"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.level << (c.important ? " important" : ""));
        // GetEventLevelText takes the level by reference and overwrites it with the picture index,
        // so it gets a copy. EventLevelIcon below has to come after it, as it expects the index
        // and not the level.
        int level = c.level;
        EXPECT_EQ(GetEventLevelText(level, c.important, texts), c.text);
        EXPECT_EQ(level, c.index);
        EXPECT_STREQ(EventLevelIcon(level), c.icon);
    }
    // The pictures end at index 5; 6 is the first one without.
    EXPECT_STREQ(EventLevelIcon(6), "");
}

TEST_F(OverviewDataTest, TheScopeTakesTheMonitorAndTheRulesOfNow) {
    AlertRulesSource source;
    // The source is asked while the scope is being taken. Its nested groups become a map from
    // alertId to rule and group name, which is how a record's AlertId finds its texts.
    source.groups = [](bool) {
        AlertGroupInfo group;
        group.name = "Network";
        AlertRuleInfo rule;
        rule.alertId = 3;
        rule.label = "Ping down";
        group.rules.push_back(rule);
        return std::vector<AlertGroupInfo>{group};
    };
    SetAlertRulesSource(source);
    const OverviewLogScope scope = TakeOverviewLogScope(monitor_);
    EXPECT_EQ(scope.monitorId, "1.SD.1.SubMonitor.Ping_1");
    EXPECT_EQ(scope.deviceName, "core-switch");
    ASSERT_EQ(scope.alerts.count(3), 1u);
    EXPECT_EQ(scope.alerts.at(3).groupName, "Network");
    EXPECT_EQ(scope.timePattern, T(185));
    EXPECT_EQ(scope.levelTexts[2], T(33653));
    // The scope holds its own copies of the texts. After the switch to Chinese a newly taken scope
    // has the new level text, while the earlier one still has the old.
    UseLanguage(2052);
    EXPECT_EQ(TakeOverviewLogScope(monitor_).levelTexts[2], T(33653));
    EXPECT_NE(T(33653), scope.levelTexts[2]);
    // A null node is accepted and gives a scope without a node, which the record functions above
    // answer with null when a record names a monitor.
    EXPECT_EQ(TakeOverviewLogScope(nullptr).node, nullptr);
}

// Condition 0 applies the rule to any monitor type, 1 to the listed types, 2 to all but the listed
// ones. The kinds are 0 mail, 1 sms, 2 sound and 3 script. Name and id stay unset, as the summary
// shows neither.
AlertRuleInfo Rule(std::vector<std::string> scope, int condition, std::vector<std::string> plugins,
                   std::vector<int> kinds) {
    AlertRuleInfo rule;
    rule.scope = std::move(scope);
    rule.tplCondition = condition;
    rule.tplId = std::move(plugins);
    rule.actionTypes = std::move(kinds);
    return rule;
}

// A rule counts when its scope names an object above the monitor and its type condition admits
// "Ping". The kinds of the counting rules are merged: {3, 2} and {1, 0, 3} give mail, sms, sound,
// script, in that fixed order and without repeating script. With no kind left the text is T(226).
TEST_F(OverviewDataTest, AlertSummaryCountsTheRulesCoveringTheMonitor) {
    const std::string mail = T(33213), sms = T(34370), sound = T(34851), script = T(33212);
    struct Case {
        const char* what;
        std::vector<AlertRuleInfo> rules;
        std::string expected;
    } cases[] = {
        {"no rule", {}, T(226)},
        {"the device covers its monitor", {Rule({"1.SD.1"}, 0, {}, {1})}, sms},
        {"the group covers it", {Rule({"1"}, 0, {}, {0})}, mail},
        {"a look-alike device does not", {Rule({"1.SD.10"}, 0, {}, {0})}, T(226)},
        {"another monitor does not", {Rule({"1.SD.1.SubMonitor.Cpu_1"}, 0, {}, {0})}, T(226)},
        {"kinds in fixed order, each once",
         {Rule({"1.SD.1"}, 0, {}, {3, 2}), Rule({"1"}, 0, {}, {1, 0, 3})},
         mail + sms + sound + script},
        {"trap and LED count for nothing", {Rule({"1.SD.1"}, 0, {}, {4, 5})}, T(226)},
        {"only listed types: listed", {Rule({"1.SD.1"}, 1, {"Ping"}, {0})}, mail},
        {"only listed types: not listed", {Rule({"1.SD.1"}, 1, {"Cpu"}, {0})}, T(226)},
        {"all but listed: listed", {Rule({"1.SD.1"}, 2, {"Ping"}, {0})}, T(226)},
        {"all but listed: not listed", {Rule({"1.SD.1"}, 2, {"Cpu"}, {0})}, mail},
        {"type names are exact", {Rule({"1.SD.1"}, 1, {"ping"}, {0})}, T(226)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AlertGroupInfo group;
        group.rules = c.rules;
        EXPECT_EQ(BuildAlertSummary("1.SD.1.SubMonitor.Ping_1", true, "Ping", {group}), c.expected);
    }
}

TEST_F(OverviewDataTest, TheSummaryReadsTheMonitorsTypeFromTheDocument) {
    CCommObj* object = Object("1.SD.1.SubMonitor.Ping_1");
    ASSERT_NE(object, nullptr);
    AlertRulesSource source;
    source.groups = [](bool) {
        AlertGroupInfo group;
        // The two rules have opposite conditions on the same type, so for monitor_ exactly one of
        // them counts and the summary shows which. Without a type the first fails and the second
        // passes, giving script; once the type is "Ping" it is the other way round, giving sound.
        group.rules.push_back(Rule({"1.SD.1"}, 1, {"Ping"}, {2}));
        group.rules.push_back(Rule({"1"}, 2, {"Ping"}, {3}));
        return std::vector<AlertGroupInfo>{group};
    };
    SetAlertRulesSource(source);
    // No type yet: only the rule of all but the listed types counts.
    EXPECT_EQ(BuildAlertSummary(monitor_), T(33212));
    SetProp(*object, "zqpluginname", "Ping");
    EXPECT_EQ(BuildAlertSummary(monitor_), T(34851));
    // This monitor was given no type and lies outside the first rule's device, so the second rule
    // alone counts, through the root.
    EXPECT_EQ(BuildAlertSummary(Node("1.SD.10.SubMonitor.Ping_1")), T(33212));
    EXPECT_EQ(BuildAlertSummary(nullptr), T(226));
}

// The number is shown only if zq_errfreqsave is "1"; absent or "0" gives T(226). The unit
// "5second" counts in steps of five, so 3 becomes 15 seconds. A unit that is missing or not known,
// like "day", leaves the bare number.
TEST_F(OverviewDataTest, CheckErrorFrequencyByItsUnit) {
    struct Case {
        const char* save;  // null: absent
        const char* value;
        const char* unit;
        std::string expected;
    } cases[] = {
        {nullptr, "3", "minute", T(226)},
        {"0", "3", "minute", T(226)},
        {"1", "3", "5second", "15 seconds"},
        {"1", "3", "minute", "3 minutes"},
        {"1", "2", "hour", "2 hours"},
        {"1", "4", "day", "4"},
        {"1", "4", nullptr, "4"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << (c.save ? c.save : "-") << " " << (c.unit ? c.unit : "-"));
        // A new object per case keeps the properties of one case out of the next; a null entry
        // really means the property is absent.
        CCommObj object("127.0.0.1", 8121, "{g}");
        if (c.save) SetProp(object, "zq_errfreqsave", c.save);
        SetProp(object, "zq_errfreq", c.value);
        if (c.unit) SetProp(object, "zq_errfrequint", c.unit);
        EXPECT_EQ(CheckErrorFrequencyText(object), c.expected);
    }
    // A Chinese unit follows the number directly.
    UseLanguage(2052);
    CCommObj object("127.0.0.1", 8121, "{g}");
    SetProp(object, "zq_errfreqsave", "1");
    SetProp(object, "zq_errfreq", "2");
    SetProp(object, "zq_errfrequint", "hour");
    EXPECT_EQ(CheckErrorFrequencyText(object), "2小时");
}

std::vector<int> IdsOf(const std::vector<RecordCell>& cells) {
    std::vector<int> ids;
    // A cell carries its id in value1. Comparing the ids as one list catches a missing, extra or
    // reordered cell.
    for (const RecordCell& cell : cells) ids.push_back(cell.value1);
    return ids;
}

TEST_F(OverviewDataTest, CellsOfPolledAndPassiveMonitors) {
    CCommObj* object = Object("1.SD.1.SubMonitor.Ping_1");
    ASSERT_NE(object, nullptr);
    SetProp(*object, "zq_checkerr", "0");
    // The sources replace lookups by fixed texts, so each expectation below shows which source
    // feeds which cell.
    OverviewCellSources sources;
    sources.intervalText = [](int seconds) { return "every " + std::to_string(seconds); };
    sources.scheduleLabel = [](CCommObj&) { return std::string("office hours"); };
    sources.alertSummary = [](TreeData*) { return std::string("mail"); };
    sources.iconKey = [](TreeData*) { return std::string("MONITOR_S_RED"); };
    sources.pluginLabel = [](CCommObj&) { return std::string("Ping test"); };

    const auto polled = BuildOverviewCells(*monitor_, *object, false, sources);
    // For a polled monitor the cell with id n stands at index n - 1. The passive list drops 6, 9,
    // 10 and 11 and puts 13 before 12, so there index 7 is cell 13, the check interval.
    EXPECT_EQ(IdsOf(polled), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
    EXPECT_EQ(polled[0].valueText.str(), "Ping");
    EXPECT_EQ(polled[1].valueText.str(), "MONITOR_S_RED");
    EXPECT_EQ(polled[2].valueText.str(), "");  // no record yet: no duration
    EXPECT_EQ(polled[3].valueText.str(), "mail");
    EXPECT_EQ(polled[4].valueText.str(), "Ping test");
    EXPECT_EQ(polled[6].valueText.str(), "core-switch");
    EXPECT_EQ(polled[7].valueText.str(), "");
    EXPECT_EQ(polled[8].valueText.str(), "office hours");
    // The text itself has blanks at both ends; the cell's label is expected without them.
    EXPECT_EQ(T(228), " Schedule ");
    EXPECT_EQ(polled[8].label.str(), "Schedule");
    EXPECT_EQ(polled[9].valueText.str(), "0");
    EXPECT_EQ(polled[10].valueText.str(), T(226));
    EXPECT_EQ(polled[11].valueText.str(), "1.SD.1.SubMonitor.Ping_1");
    EXPECT_EQ(polled[11].label.str(), T(220));

    const auto passive = BuildOverviewCells(*monitor_, *object, true, sources);
    EXPECT_EQ(IdsOf(passive), (std::vector<int>{1, 2, 3, 4, 5, 7, 8, 13, 12}));
    EXPECT_EQ(passive[7].valueText.str(), "every " + std::to_string(object->GetFrequencySeconds()));
    // The interval is shown while zq_checkerr is "0"; with "1" the same cell falls back to T(226).
    SetProp(*object, "zq_checkerr", "1");
    EXPECT_EQ(BuildOverviewCells(*monitor_, *object, true, sources)[7].valueText.str(), T(226));

    // While the document loads, the type cell shows the loading text even though the sources have
    // a label for it.
    sources.documentLoading = true;
    EXPECT_EQ(BuildOverviewCells(*monitor_, *object, false, sources)[4].valueText.str(), T(33764));

    // Links open the edit dialog's first or second page.
    std::vector<int> pages;
    for (const RecordCell& cell : polled) pages.push_back(LinkPageOfCell(cell));
    // Cells 1, 6 and 9 lead to page 0, cells 10 and 11 to page 1, as does the passive cell 13; -1
    // means the cell is no link.
    EXPECT_EQ(pages, (std::vector<int>{0, -1, -1, -1, -1, 0, -1, -1, 0, 1, 1, -1}));
    EXPECT_EQ(LinkPageOfCell(passive[7]), 1);
}

TEST_F(OverviewDataTest, DurationAndLastCheckOnceARecordCame) {
    CCommObj* object = Object("1.SD.1.SubMonitor.Ping_1");
    ASSERT_NE(object, nullptr);
    const vorn::TimeFace since(2026, 12, 19, 8, 0, 0);
    object->Parts().m_stateSince = since;
    object->Parts().m_lastCheck = vorn::TimeFace(2026, 12, 19, 9, 15, 0);
    OverviewCellSources sources;
    // The duration runs up to the server's time handed in here, not the local clock: from 8:00 to
    // 10:30 is 2 * 3600 + 30 * 60 = 9000 seconds.
    sources.serverTime = vorn::TimeFace(2026, 12, 19, 10, 30, 0);
    const auto cells = BuildOverviewCells(*monitor_, *object, false, sources);
    EXPECT_EQ(cells[2].valueText.str(), CHqMainFrame::FormatTimeSpan(2 * 3600 + 30 * 60));
    EXPECT_EQ(cells[7].valueText.str(), object->PartsView().m_lastCheck.FormatPattern(T(185)));
    // Guards the line above, which would also pass if both texts were empty.
    EXPECT_FALSE(cells[7].valueText.IsEmpty());
}

void AddLine(CCommObj& object, const char* name, const char* label, const char* value,
             const char* unit) {
    object.Parts().m_valueLines.push_back(new ValueLine{name, label, value, unit});
}

// Takes the operator before the value, so that calls read like the condition; CThresholdItem wants
// the value first, hence the swap below.
void AddCondition(CMonitorThreshold& set, const char* name, const char* op, const char* value,
                  const char* relation) {
    set.m_conditions.push_back(new CThresholdItem(name, value, op, relation));
}

// Conditions are matched to an output by its name: the error set fills condition1, the warning set
// condition2. A condition prints its relation, if any, then operator, blank, value, blank, so an
// empty pair leaves two blanks. "always" and "NONE" print without a value, which is why the 7
// disappears.
TEST_F(OverviewDataTest, ThresholdRowsCollectTheConditionsOfEachOutput) {
    CCommObj* object = Object("1.SD.1.SubMonitor.Ping_1");
    ASSERT_NE(object, nullptr);
    AddLine(*object, "loss", "Packet loss(%)", "100", "%");
    AddLine(*object, "time", "Round trip", "12", "");
    CMonitorThreshold& errors = object->Parts().m_errorThreshold.Get();
    AddCondition(errors, "loss", ">=", "100", "");
    AddCondition(errors, "loss", "always", "", "or");
    AddCondition(errors, "time", "", "", "");
    CMonitorThreshold& warnings = object->Parts().m_warningThreshold.Get();
    AddCondition(warnings, "loss", ">", "50", "");
    AddCondition(warnings, "time", "NONE", "7", "");

    struct Case {
        int nodeState;
        int yellowLoss, redLoss, yellowTime, redTime;
    } cases[] = {{3, 0, 1, 0, 1}, {2, 1, 0, 1, 0}, {1, 0, 0, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nodeState);
        // The node's state decides which mark may appear: 3 sets the red one in value2, 2 the
        // yellow one in value1, and 1 neither. In state 3 the yellow mark stays off although 100
        // also meets the warning condition > 50.
        monitor_->m_nState = c.nodeState;
        const auto rows = BuildThresholdRows(*monitor_, *object, false, false);
        ASSERT_EQ(rows.size(), 2u);
        EXPECT_EQ(rows[0].label.str(), "Packet loss(%)");
        EXPECT_EQ(rows[0].valueText.str(), "100");
        EXPECT_EQ(rows[0].condition1.str(), ">= 100 or always ");
        EXPECT_EQ(rows[0].condition2.str(), "> 50 ");
        EXPECT_EQ(rows[1].condition1.str(), "  ");  // no operator, no value
        EXPECT_EQ(rows[1].condition2.str(), "NONE ");
        EXPECT_EQ(rows[0].value1, c.yellowLoss);
        EXPECT_EQ(rows[0].value2, c.redLoss);
        EXPECT_EQ(rows[1].value1, c.yellowTime);  // the warning set's NONE marks it
        EXPECT_EQ(rows[1].value2, c.redTime);
    }

    // A passive monitor shows the unit in full-width brackets.
    EXPECT_EQ(BuildThresholdRows(*monitor_, *object, true, false)[0].label.str(),
              "Packet loss\xEF\xBC\x88%)");
    // While the document loads: one row saying so.
    const auto loading = BuildThresholdRows(*monitor_, *object, false, true);
    // The loading row replaces the two value rows; the fatal check protects the index below.
    ASSERT_EQ(loading.size(), 1u);
    EXPECT_EQ(loading[0].label.str(), T(33764));
}

// No condition is set here, so the red mark comes from three things together: object state 4, node
// state 3 and a single value line. The test takes away the node state, restores it, then adds a
// second line, and the mark goes out both times.
TEST_F(OverviewDataTest, AStoppedMonitorWithOneValueShowsItsRowRed) {
    CCommObj* object = Object("1.SD.1.SubMonitor.Cpu_1");
    ASSERT_NE(object, nullptr);
    TreeData* node = Node("1.SD.1.SubMonitor.Cpu_1");
    AddLine(*object, "", "Note", "no answer", "");
    object->m_nState = 4;
    node->m_nState = 3;
    EXPECT_EQ(BuildThresholdRows(*node, *object, false, false)[0].value2, 1);
    node->m_nState = 2;
    EXPECT_EQ(BuildThresholdRows(*node, *object, false, false)[0].value2, 0);
    node->m_nState = 3;
    AddLine(*object, "", "More", "x", "");
    EXPECT_EQ(BuildThresholdRows(*node, *object, false, false)[0].value2, 0);
}

// The name must match exactly: another letter case, a longer name and an empty one are not
// passive.
TEST(OverviewPassiveTypes, TheFivePassiveTypes) {
    for (const char* name :
         {"VlanPassive", "VADari", "MonitorPassive", "SnmpTrapPassive", "SyslogPassive"})
        EXPECT_TRUE(IsPassivePlugin(name)) << name;
    for (const char* name : {"", "Ping", "syslogpassive", "SyslogPassive2"})
        EXPECT_FALSE(IsPassivePlugin(name)) << name;
}

}  // namespace
