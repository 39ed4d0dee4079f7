// The backup job record without a server: the property list it writes and in which order, what
// reading a job key's properties takes and refuses, the device list text, and the order of the
// run times.
#include "console/netconfig/net_config_job.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "console/netconfig/net_job_properties.h"

namespace {

std::vector<std::string> Names(const PropertyList& list) {
    std::vector<std::string> names;
    for (const auto& pair : list) names.push_back(pair.first);
    return names;
}

NetConfigJob SampleJob() {
    NetConfigJob job;
    job.nId = 7;
    job.label = "Core nightly";
    job.comments = "before the window";
    job.begin_time = vorn::TimeFace(1764547200);
    job.end_time = vorn::TimeFace(1782777600);
    job.create_time = vorn::TimeFace(1764580500);
    job.createuser = 3;
    job.jobstate = 2;
    job.enabled = 1;
    job.devices = {"1.SD.1", "1.SD.7"};
    job.SetRunTimes({vorn::TimeFace(1764552600), vorn::TimeFace(1764595800)});
    return job;
}

TEST(NetConfigJobTest, WritesPropertiesInCreationOrder) {
    NetConfigJob fresh;
    EXPECT_EQ(
        Names(NetConfigJob::WriteProperties(fresh)),
        (std::vector<std::string>{"label", "comments", "begin_time", "end_time", "create_time",
                                  "createuser", "jobstate", "devices", "timecount", "enabled"}));
    const PropertyList stored = NetConfigJob::WriteProperties(SampleJob());
    EXPECT_EQ(Names(stored),
              (std::vector<std::string>{"label", "comments", "nId", "begin_time", "end_time",
                                        "create_time", "createuser", "jobstate", "devices", "time0",
                                        "time1", "timecount", "enabled"}));
    EXPECT_EQ(RequireTextProperty(stored, "devices"), "1.SD.1;1.SD.7;");
    EXPECT_EQ(RequireIntProperty(stored, "timecount"), 2);
    EXPECT_EQ(RequireIntProperty(stored, "nId"), 7);
    EXPECT_EQ(RequireTimeProperty(stored, "time1").GetTime(), 1764595800);
    // Integers are tag 3, texts tag 1, times tag 9.
    EXPECT_EQ(RequireProperty(stored, "jobstate").GetType(), 3);
    EXPECT_EQ(RequireProperty(stored, "label").GetType(), 1);
    EXPECT_EQ(RequireProperty(stored, "create_time").GetType(), 9);
    // Any non-zero flag is stored as 1.
    NetConfigJob odd = SampleJob();
    odd.enabled = 5;
    EXPECT_EQ(RequireIntProperty(NetConfigJob::WriteProperties(odd), "enabled"), 1);
}

TEST(NetConfigJobTest, ReadsBackWhatItWrote) {
    const NetConfigJob job = SampleJob();
    NetConfigJob read;
    NetConfigJob::ReadProperties(NetConfigJob::WriteProperties(job), read);
    EXPECT_EQ(read.nId, 7);
    EXPECT_EQ(read.label, job.label);
    EXPECT_EQ(read.comments, job.comments);
    EXPECT_EQ(read.begin_time, job.begin_time);
    EXPECT_EQ(read.end_time, job.end_time);
    EXPECT_EQ(read.create_time, job.create_time);
    EXPECT_EQ(read.createuser, 3);
    EXPECT_EQ(read.jobstate, 2);
    EXPECT_EQ(read.enabled, 1);
    EXPECT_EQ(read.devices, job.devices);
    EXPECT_EQ(read.times, job.times);
}

PropertyList Without(PropertyList list, const std::string& name) {
    list.remove_if([&](const auto& pair) { return pair.first == name; });
    return list;
}

PropertyList Replaced(PropertyList list, const std::string& name, vorn::VariableData value) {
    for (auto& pair : list)
        if (pair.first == name) pair.second = value;
    return list;
}

TEST(NetConfigJobTest, RefusesMissingAndMistypedProperties) {
    const PropertyList good = NetConfigJob::WriteProperties(SampleJob());
    vorn::VariableData text("1");
    vorn::VariableData number(1);
    struct Case {
        const char* what;
        PropertyList list;
        const char* message;
    };
    const std::vector<Case> cases = {
        {"no timecount", Without(good, "timecount"), "no find property!"},
        {"no second run time", Without(good, "time1"), "no find property!"},
        {"no devices", Without(good, "devices"), "no find property!"},
        {"no number (a job never stored)", Without(good, "nId"), "no find property!"},
        {"number as text", Replaced(good, "nId", text), "get property type error, des type int!"},
        {"label as integer", Replaced(good, "label", number),
         "get property type error, des type string!"},
        {"begin as integer", Replaced(good, "begin_time", number),
         "get property type error, des type time!"},
        {"run time as text", Replaced(good, "time0", text),
         "get property type error, des type time!"},
    };
    for (const Case& c : cases) {
        NetConfigJob job;
        try {
            NetConfigJob::ReadProperties(c.list, job);
            ADD_FAILURE() << c.what << ": read";
        } catch (const std::runtime_error& error) {
            EXPECT_STREQ(error.what(), c.message) << c.what;
        }
    }
}

TEST(NetConfigJobTest, RunTimesBeyondTheCountAreNotRead) {
    PropertyList list = NetConfigJob::WriteProperties(SampleJob());
    list = Replaced(list, "timecount", vorn::VariableData(1));
    NetConfigJob job;
    NetConfigJob::ReadProperties(list, job);
    ASSERT_EQ(job.times.size(), 1u);
    EXPECT_EQ(job.times.begin()->first, "time0");
}

TEST(NetConfigJobTest, SplitsAndJoinsDeviceLists) {
    struct Case {
        const char* text;
        std::vector<std::string> ids;
    };
    const std::vector<Case> cases = {
        {"", {}},
        {"1.SD.1;1.SD.7;", {"1.SD.1", "1.SD.7"}},
        {"1.SD.1;1.SD.2", {"1.SD.1"}},  // text after the last ";" is no id
        {"1.SD.1;;1.SD.3;", {"1.SD.1", "", "1.SD.3"}},
        {";", {""}},
        {"no separator", {}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> ids = {"kept"};
        SplitDeviceList(c.text, ids);
        std::vector<std::string> expected = {"kept"};
        expected.insert(expected.end(), c.ids.begin(), c.ids.end());
        EXPECT_EQ(ids, expected) << c.text;  // appended
    }
    EXPECT_EQ(JoinDeviceList({}), "");
    EXPECT_EQ(JoinDeviceList({"1.SD.1", "1.SD.7"}), "1.SD.1;1.SD.7;");
}

TEST(NetConfigJobTest, RunTimesKeepTheirListOrder) {
    std::vector<vorn::TimeFace> times;
    for (int i = 0; i < 12; ++i) times.emplace_back(std::int64_t{1000} * (12 - i));
    NetConfigJob job;
    job.SetRunTimes(times);
    std::vector<std::string> names;
    std::vector<std::int64_t> values;
    for (const auto& [name, time] : job.times) {
        names.push_back(name);
        values.push_back(time.GetTime());
    }
    EXPECT_EQ(names.front(), "time0");
    EXPECT_EQ(names[9], "time9");
    EXPECT_EQ(names[10], "time10");
    EXPECT_EQ(names.back(), "time11");
    for (std::size_t i = 0; i < values.size(); ++i) EXPECT_EQ(values[i], 1000 * (12 - int(i)));
    // Fewer times replace the old ones entirely.
    job.SetRunTimes({vorn::TimeFace(5)});
    ASSERT_EQ(job.times.size(), 1u);
    EXPECT_EQ(job.times.at("time0").GetTime(), 5);
}

TEST(NetConfigJobTest, PropertyHelpersTakeTheFirstOfAName) {
    PropertyList list;
    PushIntProperty("n", list, 4);
    PushTextProperty("n", "second", list);
    PushTimeProperty("t", list, vorn::TimeFace(99));
    EXPECT_EQ(RequireIntProperty(list, "n"), 4);
    EXPECT_THROW(RequireTextProperty(list, "n"), std::runtime_error);
    EXPECT_EQ(RequireTimeProperty(list, "t").GetTime(), 99);
    EXPECT_EQ(RequireProperty(list, "t").GetType(), 9);
    EXPECT_THROW(RequireProperty(list, "missing"), std::runtime_error);
    EXPECT_EQ(Names(list), (std::vector<std::string>{"n", "n", "t"}));
}

}  // namespace
