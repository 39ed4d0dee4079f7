#include <gtest/gtest.h>

#include <climits>
#include <cstring>

#include "console/data/comm_obj.h"
#include "console/data/constant_tables.h"
#include "console/data/task_record.h"
#include "platform/threads.h"

namespace {

std::unique_ptr<CCommObj> RecordObject(int kind, const char* id) {
    auto object = std::make_unique<CCommObj>("127.0.0.1", 1, "guid");
    TaskRecord* record = CreateTaskRecord(kind);
    record->m_strId = id;
    record->m_strName = "name-of-" + std::string(id);
    record->m_disableWindow->m_strStartTime = "2026-01-01 00:00:00";
    record->m_disableWindow->m_strEndTime = "2026-12-31 00:00:00";
    if (auto* device = dynamic_cast<DeviceTaskRecord*>(record)) {
        device->SetDeviceType("Network\\Networkset\\Switch");
        device->SetSnmpDeviceType("2");
        device->SetLogDBServer("db1");
        device->SetNetConfig("1");
    }
    if (auto* monitor = dynamic_cast<MonitorTaskRecord*>(record)) {
        monitor->SetPluginName("Ping");
        monitor->SetImportantLevel("7");
    }
    object->SetRecord(record);
    return object;
}

TEST(CommObjTest, RecordFormAnswersByNameAndKind) {
    struct Case {
        const char* name;
        const char* monitor;  // null: false
        const char* device;
        const char* group;
    };
    const Case cases[] = {
        {"zqname", "name-of-m", "name-of-d", "name-of-g"},
        {"zq_starttime", "2026-01-01 00:00:00", "2026-01-01 00:00:00", "2026-01-01 00:00:00"},
        {"zq_endtime", "2026-12-31 00:00:00", "2026-12-31 00:00:00", "2026-12-31 00:00:00"},
        {"_snmpdevicetype", nullptr, "2", nullptr},
        {"zqdevicetype", nullptr, "Network\\Networkset\\Switch", nullptr},
        {"zq_NetConfig", nullptr, "1", nullptr},
        {"zq_logdbserver", nullptr, "db1", nullptr},
        {"zqpluginname", "Ping", nullptr, nullptr},
        {"_important_level", "7", nullptr, nullptr},
    };
    auto monitor = RecordObject(1, "m");
    auto device = RecordObject(2, "d");
    auto group = RecordObject(3, "g");
    for (const Case& c : cases) {
        const char* expected[] = {c.monitor, c.device, c.group};
        CCommObj* objects[] = {monitor.get(), device.get(), group.get()};
        for (int i = 0; i < 3; ++i) {
            CString source = "untouched";
            PropertyValue value;
            value.m_strValue = "kept";
            bool found = objects[i]->GetProp(c.name, source, value);
            EXPECT_EQ(found, expected[i] != nullptr) << c.name << " kind " << i;
            if (found) {
                EXPECT_EQ(value.m_strValue, expected[i]) << c.name;
                EXPECT_STREQ(source, "");
            } else {
                EXPECT_EQ(value.m_strValue, "kept") << c.name;
            }
            std::string text = "kept";
            EXPECT_EQ(objects[i]->GetPropValueText(c.name, text), found) << c.name;
            EXPECT_EQ(text, found ? expected[i] : "kept") << c.name;
            EXPECT_TRUE(objects[i]->m_props.empty()) << "answered without loading";
        }
    }
    // A device type outside Network\Networkset gives no SNMP type.
    static_cast<DeviceTaskRecord*>(device->m_pRecord.get())->SetDeviceType("Server");
    CString source;
    PropertyValue value;
    EXPECT_FALSE(device->GetProp("_snmpdevicetype", source, value));
}

// The value-text lookup answers as the full lookup does: the object's own map first (an empty
// value is a value), then the parameter groups in order, nothing for a name neither holds.
TEST(CommObjTest, ValueTextLookupAgreesWithTheFullLookup) {
    CCommObj object("127.0.0.1", 1, "guid");
    object.SetProp("", "zqpluginname", false, PropertyValue("Cpu"));
    object.SetProp("", "_blank", false, PropertyValue(""));
    object.SetProp("Advance", "_timeout", false, PropertyValue("30"));
    object.SetProp("Advance", "zqpluginname", false, PropertyValue("shadowed"));
    const struct {
        const char* name;
        const char* value;  // null: not found
        const char* source;
    } cases[] = {
        {"zqpluginname", "Cpu", ""},    {"_blank", "", ""},     {"_timeout", "30", "Advance"},
        {"_missing", nullptr, nullptr}, {"", nullptr, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CString source = "untouched";
        PropertyValue value;
        value.m_strValue = "kept";
        std::string text = "kept";
        const bool found = object.GetProp(c.name, source, value);
        EXPECT_EQ(object.GetPropValueText(c.name, text), found);
        EXPECT_EQ(found, c.value != nullptr);
        EXPECT_EQ(text, c.value != nullptr ? c.value : "kept");
        EXPECT_EQ(value.m_strValue, c.value != nullptr ? c.value : "kept");
        EXPECT_STREQ(source, c.source != nullptr ? c.source : "untouched");
        EXPECT_STREQ(object.GetPropText(c.name), c.value != nullptr ? c.value : "");
    }
}

TEST(CommObjTest, SetPropInRecordFormStoresOnlyTheRecordsNames) {
    auto device = RecordObject(2, "d");
    device->SetProp("", "zq_starttime", false, PropertyValue("2030-01-01"));
    device->SetProp("", "zqpluginname", false, PropertyValue("Cpu"));
    device->SetProp("", "zqdevicetype", false, PropertyValue("Server"));
    device->SetProp("", "zqname", false, PropertyValue("renamed"));
    EXPECT_TRUE(device->m_props.empty());
    auto* record = static_cast<DeviceTaskRecord*>(device->m_pRecord.get());
    EXPECT_EQ(record->m_disableWindow.View().m_strStartTime, "2026-01-01 00:00:00");
    EXPECT_EQ(record->DeviceType(), "Server");
    EXPECT_EQ(record->m_strName, "renamed");
}

// The object shows the record's name from one copy; renaming either side leaves the other.
TEST(CommObjTest, TheObjectAndItsRecordShareTheNameUntilEitherIsRenamed) {
    for (int kind : {1, 2, 3}) {
        auto object = RecordObject(kind, "n");
        TaskRecord& record = *object->m_pRecord;
        EXPECT_EQ(object->m_strName, "name-of-n");
        EXPECT_TRUE(object->m_strName.SharesCopyWith(record.m_strName)) << kind;

        object->SetProp("", "zqname", false, PropertyValue("renamed"));
        CString source;
        PropertyValue value;
        ASSERT_TRUE(object->GetProp("zqname", source, value));
        EXPECT_EQ(value.m_strValue, "renamed") << kind;
        EXPECT_EQ(object->m_strName, "name-of-n") << "the shown name changed with the record's";

        object->m_strName = "shown";
        EXPECT_EQ(record.m_strName, "renamed") << kind;
        ASSERT_TRUE(object->GetProp("zqname", source, value));
        EXPECT_EQ(value.m_strValue, "renamed") << kind;
    }
}

TEST(CommObjTest, MapAnswersBeforeGroupsAndGroupsAreMadeOnce) {
    CCommObj object("127.0.0.1", 1, "guid");
    object.SetProp("", "a", false, PropertyValue("map"));
    object.SetProp("page1", "a", false, PropertyValue("group"));
    object.SetProp("page1", "b", false, PropertyValue("one"));
    object.SetProp("page1", "b", false, PropertyValue("two"));
    object.SetProp("main", "c", false, PropertyValue("main"));
    ASSERT_EQ(object.PartsView().m_params.size(), 1u);
    CString source;
    PropertyValue value;
    ASSERT_TRUE(object.GetProp("a", source, value));
    EXPECT_EQ(value.m_strValue, "map");
    EXPECT_STREQ(source, "");
    ASSERT_TRUE(object.GetProp("b", source, value));
    EXPECT_EQ(value.m_strValue, "two");
    EXPECT_STREQ(source, "page1");
    EXPECT_EQ(object.Parts().m_params.front()->m_saved.at("b").m_strValue, "two");
    EXPECT_STREQ(object.GetPropText("c"), "main");
    EXPECT_STREQ(object.GetPropText("missing"), "");
}

TEST(CommObjTest, ParamListCountsTheIdNameAndEndsInTwoZeros) {
    CCommObj object("127.0.0.1", 1, "guid");
    object.m_strId = "1.SD.1";
    object.SetProp("", "b", false, PropertyValue("2"));
    object.SetProp("", "a", false, PropertyValue(""));
    char* buffer = nullptr;
    int size = 0;
    object.BuildParamList(buffer, size);
    const char expected[] = "a=\0b=2\0_DeviceId=1.SD.1\0";
    ASSERT_EQ(size, static_cast<int>(sizeof expected));
    EXPECT_EQ(std::memcmp(buffer, expected, sizeof expected), 0);
    delete[] buffer;
}

TEST(CommObjTest, IntervalsMultiplyByUnitAndStayWithin32Bits) {
    struct Case {
        const char* count;
        const char* unit;
        int seconds;
    };
    const Case cases[] = {{"2", "minute", 120},
                          {"2", "second", 0},
                          {"3", "5seconds", 15},
                          {"1", "hour", 3600},
                          {"", "hour", 0},
                          {"4", "", 0},
                          {"1073741824", "hour", INT_MAX},
                          {"-1073741824", "hour", INT_MIN}};
    for (const Case& c : cases) {
        CCommObj object("127.0.0.1", 1, "guid");
        object.SetProp("", "_distancetime", false, PropertyValue(c.count));
        object.SetProp("", "_distancetime_unit", false, PropertyValue(c.unit));
        object.SetProp("", "zq_errfreq", false, PropertyValue(c.count));
        object.SetProp("", "zq_errfrequint", false, PropertyValue(c.unit));
        EXPECT_EQ(object.GetFrequencySeconds(), c.seconds) << c.count << " " << c.unit;
        EXPECT_EQ(object.GetErrorFrequencySeconds(), c.seconds) << c.count << " " << c.unit;
    }
}

TEST(CommObjTest, NamingRulesStopAtTheFirstPropertyWord) {
    struct Case {
        const char* rule;
        const char* name;
    };
    const Case cases[] = {
        {"_target_ip TPLLABEL", "10.0.0.9"},
        {"TPLLABEL _target_ip", "Switch 10.0.0.9"},
        {"TPLLABEL at zqname rest", "Switch at Core"},  // from the parent's map
        {"plain words", "plain words"},
        {"", ""},
    };
    CCommObj parent("127.0.0.1", 1, "guid");
    parent.SetProp("", "zqname", false, PropertyValue("Core"));
    for (const Case& c : cases) {
        CCommObj created("127.0.0.1", 1, "guid");
        created.SetProp("", "_target_ip", false, PropertyValue("10.0.0.9"));
        CCommObj::ApplyTemplateLabels(&parent, created, c.rule, "Switch");
        EXPECT_STREQ(created.m_strName, c.name) << c.rule;
    }
    CCommObj orphan("127.0.0.1", 1, "guid");
    CCommObj::ApplyTemplateLabels(nullptr, orphan, "TPLLABEL zqname", "Hub");
    EXPECT_STREQ(orphan.m_strName, "Hub zqname");
}

TEST(CommObjTest, SnmpTypeTextsFollowTheLocale) {
    struct Case {
        const char* value;
        int text;
    };
    const Case cases[] = {{"0", kTextHub},
                          {"1", kTextHost},
                          {"2", kTextLayer2Switch},
                          {"3", kTextLayer3Switch},
                          {"4", kTextRouter},
                          {"5", kTextFirewall},
                          {"7", kTextOtherNetworkDevice},
                          {"", kTextHub},
                          {"x", kTextHub}};
    for (LCID locale : {1033u, 2052u, 1041u}) {
        LCID saved = GetThreadLocale();
        SetThreadLocale(locale);
        for (const Case& c : cases) {
            CCommObj object("127.0.0.1", 1, "guid");
            object.SetProp("", "_snmpdevicetype", false, PropertyValue(c.value));
            EXPECT_EQ(std::string(object.GetSnmpDeviceTypeText()),
                      GetDeviceKindText(c.text, locale == 2052 ? 2052 : 1033))
                << c.value << " " << locale;
        }
        SetThreadLocale(saved);
    }
    SetThreadLocale(1033);
    CCommObj object("127.0.0.1", 1, "guid");
    object.SetProp("", "_snmpdevicetype", false, PropertyValue("7"));
    EXPECT_STREQ(object.GetSnmpDeviceTypeText(), "Other network devices");
}

TEST(CommObjTest, ImportanceNeedsExactlySeven) {
    for (auto [level, important] : std::vector<std::pair<const char*, bool>>{
             {"7", true}, {"07", false}, {"7 ", false}, {"", false}}) {
        CCommObj object("127.0.0.1", 1, "guid");
        object.SetProp("", "_important_level", false, PropertyValue(level));
        EXPECT_EQ(object.IsImportant(), important) << level;
    }
}

TEST(CommObjTest, TemplatePropertiesComeFromTheDeviceData) {
    CCommObj object("127.0.0.1", 1, "guid");
    ASSERT_TRUE(LoadXmlDocument(*object.Parts().m_deviceData,
                                "<Auto-BaseInfo zq_Vendor=\"Cisco\"/><Auto-Interfaces/>"));
    EXPECT_STREQ(object.GetVendor(), "Cisco");
    EXPECT_STREQ(object.GetTemplatePropText("Auto\\BaseInfo\\zq_Model"), "");
    EXPECT_STREQ(object.GetTemplatePropText("Auto\\Missing\\zq_Vendor"), "");
    EXPECT_STREQ(object.GetTemplatePropText("\\zq_Vendor"), "");
}

}  // namespace
