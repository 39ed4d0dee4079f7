// Monitors made from their type's entity template: input defaults, threshold sets, names and
// ids; the extra monitor types of a device type; the default task schedule of the server.
#include "console/core/template_monitors.h"

#include <gtest/gtest.h>

#include <string>

#include "console/core/hq_data_docoment.h"
#include "console/data/comm_obj.h"
#include "console/data/key_properties.h"
#include "data_server_fixture.h"
#include "datalane/datalane.h"
#include "local_tree.h"

namespace {

// Yes and No in the host's text table.
class TextHost : public TestDataHost {
public:
    std::string LoadText(int id) override {
        // Only the two texts used as checkbox labels are fixed here; other ids are left to the
        // base host.
        return id == 33225 ? "Yes" : id == 34126 ? "No" : TestDataHost::LoadText(id);
    }
};

class TemplateMonitorTest : public ::testing::Test {
protected:
    void SetUp() override {
        tree_.Put("EntityTemplate", "Monitor\\Ping", {{"zq_namerule", ""}});
        // zqsaveinmain decides where a default goes: 1 puts it among the monitor's own properties,
        // 0 among those of its page. The three fields of page1 cover both places and both states
        // of a checkbox.
        tree_.Put("EntityTemplate", "Monitor\\Ping\\Input\\page1\\Host",
                  {{"zqcontroltype", "text"}, {"zqdefault", "localhost"}, {"zqsaveinmain", "0"}});
        tree_.Put("EntityTemplate", "Monitor\\Ping\\Input\\page1\\Verbose",
                  {{"zqcontroltype", "checkbox"}, {"zqdefault", "1"}, {"zqsaveinmain", "1"}});
        tree_.Put("EntityTemplate", "Monitor\\Ping\\Input\\page1\\Quiet",
                  {{"zqcontroltype", "checkbox"}, {"zqdefault", "0"}, {"zqsaveinmain", "0"}});
        tree_.Put("EntityTemplate", "Monitor\\Ping\\Input\\page2\\Count",
                  {{"zqcontroltype", "text"}, {"zqdefault", "4"}, {"zqsaveinmain", "0"}});
        // The conditions are numbered by suffix, from 1 up to zq_conditioncount. There is no key
        // for the warning threshold, so that case is covered as well.
        tree_.Put("EntityTemplate", "Monitor\\Ping\\Threshold\\Error",
                  {{"zq_conditioncount", "1"},
                   {"zq_paramname1", "RoundTrip"},
                   {"zq_operate1", ">"},
                   {"zq_paramvalue1", "100"}});
        // Opened at the root of EntityTemplate, so the paths passed along with this key are
        // relative to it.
        ASSERT_EQ(ARB_OpenKey(tree_.File(), key_, "EntityTemplate", "", 8), 1);
        type_.m_strName = "Ping";
        type_.m_strPath = "Monitor\\Ping";
    }
    void TearDown() override { ARB_CloseARBHandle(key_); }
    // Looks up without inserting, as the index operator would, and returns a marker for a missing
    // name so that it differs from a stored blank value.
    static std::string Text(const PropertyMap& map, const std::string& name) {
        auto it = map.find(name);
        return it == map.end() ? "<none>" : it->second.m_strValue;
    }

    TextHost host_;
    LocalTree tree_;
    void* key_ = reinterpret_cast<void*>(-1);
    MonitorTypeInfo type_;
};

TEST_F(TemplateMonitorTest, InputDefaultsGoWhereTheTemplateSays) {
    CCommObj monitor("127.0.0.1", 8121, "{guid}");
    // A property the monitor already has is not given a default, whatever the template says.
    monitor.m_props["Quiet"] = PropertyValue("kept");
    PropertyMap mainMap, pageMap;
    // Each entry is the field's name, its value and its label. It wins over the template's
    // "localhost", and the label is stored beside it under the name with "_Label" added.
    const std::list<GivenInput> given = {{"Host", "10.0.0.1", "router"}};
    BuildTemplateDefaults(key_, "Monitor\\Ping\\Input\\page1", given, monitor, mainMap, pageMap);
    EXPECT_EQ(Text(pageMap, "Host"), "10.0.0.1");  // a given value, with its label
    EXPECT_EQ(Text(pageMap, "Host_Label"), "router");
    EXPECT_EQ(Text(mainMap, "Verbose"), "1");  // a checkbox default saved in the main map
    EXPECT_EQ(Text(mainMap, "Verbose_Label"), "Yes");
    EXPECT_EQ(Text(pageMap, "Quiet"), "<none>");  // the object has it already
    // Host and Verbose with one label each make 4. Quiet was skipped, and Count belongs to page2,
    // which was not asked for.
    EXPECT_EQ(mainMap.size() + pageMap.size(), 4u);

    // Without the object's value the unchecked default is labelled No.
    monitor.m_props.clear();
    pageMap.clear();
    // With nothing given and nothing on the object, the template's own defaults apply. For a
    // checkbox the label is derived from the value: 0 becomes "No", as 1 became "Yes" above.
    BuildTemplateDefaults(key_, "Monitor\\Ping\\Input\\page1", {}, monitor, mainMap, pageMap);
    EXPECT_EQ(Text(pageMap, "Quiet"), "0");
    EXPECT_EQ(Text(pageMap, "Quiet_Label"), "No");
    EXPECT_EQ(Text(pageMap, "Host"), "localhost");
    // A missing input path adds nothing.
    PropertyMap none;
    BuildTemplateDefaults(key_, "Monitor\\Nothing\\Input\\page1", {}, monitor, none, none);
    EXPECT_TRUE(none.empty());
}

TEST_F(TemplateMonitorTest, MonitorTakesPagesThresholdsAndName) {
    CCommObj device("127.0.0.1", 8121, "{guid}");
    device.m_strId = "1.SD.1";
    device.m_props["_MachineName"] = PropertyValue("srv1");
    CCommObj monitor("127.0.0.1", 8121, "{guid}");
    // The last argument is the schedule's id, which is stored as text in zq_plan.
    FillMonitorFromTemplate(&device, key_, monitor, type_, 7);
    EXPECT_EQ(monitor.m_nType, 1);
    EXPECT_EQ(monitor.m_props["zqdisable"].m_strValue, "0");
    EXPECT_EQ(monitor.m_props["zqpluginname"].m_strValue, "Ping");
    EXPECT_EQ(monitor.m_props["zq_plan"].m_strValue, "7");
    EXPECT_EQ(monitor.m_props["Verbose"].m_strValue, "1");  // from the main map
    // One parameter set for each sub-key of Input, in the order page1, page2.
    ASSERT_EQ(monitor.PartsView().m_params.size(), 2u);
    EXPECT_EQ(monitor.Parts().m_params.front()->m_strName, "page1");
    EXPECT_EQ(Text(monitor.Parts().m_params.front()->m_props, "Host"), "localhost");
    EXPECT_EQ(Text(monitor.Parts().m_params.back()->m_props, "Count"), "4");
    ASSERT_EQ(monitor.Parts().m_errorThreshold->m_conditions.size(), 1u);
    EXPECT_FALSE(monitor.Parts().m_errorThreshold->m_strText.IsEmpty());
    // The set is marked as changed although its conditions come straight from the template.
    EXPECT_EQ(monitor.Parts().m_errorThreshold->m_nChanged, 1);
    // The threshold object exists even without a template key for it; it is just empty, so callers
    // need not test for null here.
    EXPECT_TRUE(monitor.Parts().m_warningThreshold->m_conditions.empty());  // no warning key
    EXPECT_STREQ(monitor.m_strName.GetString(), "Ping");
    EXPECT_EQ(monitor.m_props["zqname"].m_strValue, "Ping");

    // A naming rule takes the device's value.
    tree_.Put("EntityTemplate", "Monitor\\Ping", {{"zq_namerule", "Ping _MachineName"}});
    CCommObj named("127.0.0.1", 8121, "{guid}");
    FillMonitorFromTemplate(&device, key_, named, type_, 7);
    EXPECT_STREQ(named.m_strName.GetString(), "Ping srv1");
    EXPECT_EQ(named.m_props["zqname"].m_strValue, "Ping srv1");

    // A type without template keys keeps its defaults.
    MonitorTypeInfo bare;
    bare.m_strName = "Bare";
    bare.m_strPath = "Monitor\\Bare";
    CCommObj plain("127.0.0.1", 8121, "{guid}");
    // With no keys to read, the call still completes: the name falls back to the type's name and
    // no pages are made.
    FillMonitorFromTemplate(&device, key_, plain, bare, 0);
    EXPECT_TRUE(plain.PartsView().m_params.empty());
    EXPECT_STREQ(plain.m_strName.GetString(), "Bare");
}

TEST_F(TemplateMonitorTest, SubMonitorIdsAreCutTo200Characters) {
    EXPECT_EQ(MakeSubMonitorId("1.SD.1", "Ping"), "1.SD.1.SubMonitor.Ping");
    const std::string device(150, 'd');
    const std::string id = MakeSubMonitorId(device, std::string(51, 'p'));  // 201 characters
    EXPECT_EQ(id.size(), 200u);
    // The device id takes 150 characters and ".SubMonitor." 12, so these 162 survive whole. The
    // cut falls on the end of the plug-in name, of which 38 characters remain.
    EXPECT_EQ(id.substr(0, 162), device + ".SubMonitor.");
    // 162 and 50 make 212, so this id is cut to the same length.
    EXPECT_EQ(MakeSubMonitorId(device, std::string(50, 'p')).size(), 200u);

    CHqDataDocoment document;
    CCommObj parent("127.0.0.1", 8121, "{guid}");
    parent.m_strId = "1.SD.1";
    // The new object belongs to the caller, so it is put in a unique_ptr at once.
    std::unique_ptr<CCommObj> made(document.MakeSubMonitor(key_, parent, type_, 3));
    EXPECT_STREQ(made->m_strId.GetString(), "1.SD.1.SubMonitor.Ping");
    EXPECT_EQ(made->m_strClientGuid, document.GetClientGuid());
    CCommObj* found = nullptr;
    // Here 1 is the answer for an id that was not found. Making a monitor does not add it to the
    // document; that is left to the caller.
    EXPECT_EQ(document.FindCommObj("1.SD.1.SubMonitor.Ping", found), 1);  // not registered
}

TEST_F(TemplateMonitorTest, ExtraMonitorTypesOfADeviceTypeAndItsAncestors) {
    CHqDataDocoment document;
    document.m_hTemplateCache = tree_.File();
    struct Case {
        const char* what;
        const char* level;   // where the extra monitor is listed
        const char* plugin;  // its plug-in
        const char* kind;    // the plug-in's zqtype, null: not stored
        int result;
    };
    // Only a plug-in of type 2 makes the listed monitor harmless to the result; type 0, type 1 and
    // an unknown plug-in all give 1. The last two rows differ only in the level: the list at
    // Server\Unix counts for Server\Unix\Linux\Debian, the one at Server\Unix\Linux does not.
    const Case cases[] = {
        {"type 2 plug-in", "Server\\Unix\\Linux\\Debian", "Disk", "2", 0},
        {"type 1 plug-in", "Server\\Unix\\Linux\\Debian", "Disk", "1", 1},
        {"type 0 plug-in", "Server\\Unix\\Linux\\Debian", "Disk", "0", 1},
        {"unknown plug-in", "Server\\Unix\\Linux\\Debian", "Gone", nullptr, 1},
        {"two levels up", "Server\\Unix", "Disk", "1", 1},
        {"one level up is not read", "Server\\Unix\\Linux", "Disk", "1", 0},
    };
    for (const Case& c : cases) {
        LocalTree tree;
        tree.Put("EntityTemplate", "Server\\Unix\\Linux\\Debian");
        tree.Put("EntityTemplate", std::string(c.level) + "\\MonitorEx\\m1",
                 {{"zqpluginname", c.plugin}});
        // Gives PluginData an entry in each case, so that the unknown plug-in is missing from a
        // store that exists.
        tree.Put("PluginData", "Other", {{"zqtype", "2"}});
        if (c.kind != nullptr) tree.Put("PluginData", c.plugin, {{"zqtype", c.kind}});
        document.m_hTemplateCache = tree.File();
        EXPECT_EQ(document.CheckExtraMonitorTypes("Server\\Unix\\Linux\\Debian"), c.result)
            << c.what;
        // The tree ends with this round of the loop, so the document must let go of its handle
        // first.
        document.m_hTemplateCache = reinterpret_cast<void*>(-1);
    }
    EXPECT_EQ(document.CheckExtraMonitorTypes(""), 0);
}

// Works against the data server instead of a local tree, because the schedules are read from the
// server.
class DefaultScheduleTest : public DataServerFixture {};

TEST_F(DefaultScheduleTest, SmallestScheduleIdIsKeptOnceFound) {
    CHqDataDocoment document;
    // Schedule_3 (7), Schedule_1 (2), Schedule_2 (8) and the weekly plans Schedule_4 (4) and
    // Schedule_5 (5).
    EXPECT_EQ(document.GetDefaultScheduleId(), 2);
    // Kept for the rest of the run: a changed server is not asked again.
    void* key = reinterpret_cast<void*>(-1);
    ASSERT_EQ(OpenKey(server, "ZQ_INI", "task\\Schedule_1", key, 8), 1);
    // The ids were 7, 2, 8, 4 and 5. With Schedule_1 moved from 2 to 9 the smallest is now 4,
    // which tells a kept answer from a fresh one.
    EXPECT_TRUE(PutKeyPropertyInt("id", 9, key));
    CloseCTHandle(key);
    EXPECT_EQ(document.GetDefaultScheduleId(), 2);
    // The answer is kept in the document and not for the whole process, so a second document asks
    // the server and finds the 4.
    CHqDataDocoment second;
    EXPECT_EQ(second.GetDefaultScheduleId(), 4);
    EXPECT_TRUE(host_.boxes.empty());
}

TEST_F(DefaultScheduleTest, NoScheduleIsAskedAgainAndAnUnreadableListIsShown) {
    void* key = reinterpret_cast<void*>(-1);
    // Removes the five schedules but leaves the "task" key above them, so the list can still be
    // read and is simply empty.
    for (const char* name : {"task\\Schedule_3", "task\\Schedule_1", "task\\Schedule_2",
                             "task\\Schedule_4", "task\\Schedule_5"}) {
        ASSERT_EQ(OpenKey(server, "ZQ_INI", name, key, 8), 1);
        ASSERT_EQ(DeleteKey(key), 1);
        CloseCTHandle(key);
    }
    CHqDataDocoment document;
    EXPECT_EQ(document.GetDefaultScheduleId(), 0);
    EXPECT_TRUE(host_.boxes.empty());
    ASSERT_EQ(OpenKey(server, "ZQ_INI", "task", key, 8), 1);
    ASSERT_EQ(DeleteKey(key), 1);
    CloseCTHandle(key);
    // The same document is asked again. The earlier 0 was not kept, otherwise the missing list
    // would go unnoticed and no box would appear. The result is 0 in both cases; only the message
    // tells an unreadable list from an empty one.
    EXPECT_EQ(document.GetDefaultScheduleId(), 0);
    EXPECT_EQ(host_.boxes.size(), 1u);
}

}  // namespace
