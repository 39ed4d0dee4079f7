// The dynamic-data pages over the sample data server: a device's monitors with records, one
// monitor, and the answers without an id.
#include "dynamic_pages.h"

#include <gtest/gtest.h>

#include "zqse_fixture.h"

namespace standins::web {
namespace {

class DynamicPagesTest : public ZqseFixture {
protected:
    std::string Ask(const std::map<std::string, std::string>& query, bool monitor) {
        PageContext context;
        return DynamicData(query, context, monitor).body;
    }
};

TEST_F(DynamicPagesTest, ADevicesMonitorsCarryTheirStateAndNewestValues) {
    const std::string body = Ask({{"devid", "1.SD.4"}, {"server", ""}}, false);
    // Both tables of the switch that hold records, in name order, and nothing else.
    const std::size_t ping = body.find("<monitor id=\"1.SD.4.SubMonitor.Ping_1\">");
    const std::size_t traffic = body.find("<monitor id=\"1.SD.4.SubMonitor.Traffic_1\">");
    ASSERT_NE(ping, std::string::npos) << body;
    ASSERT_NE(traffic, std::string::npos) << body;
    EXPECT_LT(ping, traffic);
    EXPECT_EQ(body.find("<monitor id=\"1.SD.1."), std::string::npos);
    // The Ping table's newest record: stopped (5), two records; its outputs empty, its Error text
    // percent-encoded.
    const std::string pingPart = body.substr(ping, traffic - ping);
    EXPECT_NE(pingPart.find(" state=\"5\" "), std::string::npos) << pingPart;
    EXPECT_NE(pingPart.find(" count=\"2\""), std::string::npos) << pingPart;
    EXPECT_NE(pingPart.find("<monlist v0=\"5\" v1=\"\" v2=\"\" v3=\"\" v4=\"%E7%94%B1"),
              std::string::npos)
        << pingPart;
    EXPECT_EQ(body.rfind("</dyn>"), body.size() - 6);
}

TEST_F(DynamicPagesTest, AMonitorAnswersForItselfOnly) {
    const std::string body = Ask({{"devid", "1.SD.4.SubMonitor.Ping_1"}}, true);
    EXPECT_NE(body.find("<monitor id=\"1.SD.4.SubMonitor.Ping_1\"><mondyn lasttime=\""),
              std::string::npos)
        << body;
    EXPECT_EQ(body.find("Traffic"), std::string::npos);
    // A device id asked as a monitor has no table of its own.
    EXPECT_EQ(Ask({{"devid", "1.SD.4"}}, true).find("<monitor"), std::string::npos);
    EXPECT_EQ(Ask({{"devid", "1.SD.9"}}, false).find("<monitor"), std::string::npos);
    EXPECT_EQ(Ask({}, false), "fail");
    EXPECT_EQ(Ask({{"devid", ""}}, true), "fail");
}

}  // namespace
}  // namespace standins::web
