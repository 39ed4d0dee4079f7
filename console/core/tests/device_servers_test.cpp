// The loader's table of device log-database servers: filed in stream order, found by id.
#include "console/core/device_servers.h"

#include <gtest/gtest.h>

#include <list>
#include <set>
#include <string>

namespace {

// Devices as the stream brings them (not in id order; ids that are prefixes of one another).
DeviceServers Filed() {
    DeviceServers table;
    table.Add("1.SD.10", "DB2");
    table.Add("1.SD.1", "DB1");
    table.Add("1.SG.2.SD.7", "");
    table.Add("1.SD.2", "DB1");
    table.Add("1.SD.100", "DB3");
    table.Sort();
    return table;
}

TEST(DeviceServersTest, EachDeviceFindsItsOwnServer) {
    const DeviceServers table = Filed();
    struct Case {
        const char* id;
        const char* server;  // null: no such device
    } cases[] = {{"1.SD.1", "DB1"},      {"1.SD.10", "DB2"},  {"1.SD.100", "DB3"},
                 {"1.SD.2", "DB1"},      {"1.SG.2.SD.7", ""}, {"1.SD", nullptr},
                 {"1.SD.1000", nullptr}, {"1.SD.3", nullptr}, {"", nullptr},
                 {"0", nullptr},         {"2", nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        const SharedText* server = table.Find(c.id);
        if (c.server == nullptr) {
            EXPECT_EQ(server, nullptr);
        } else {
            ASSERT_NE(server, nullptr);
            EXPECT_EQ(server->str(), c.server);
        }
    }
}

TEST(DeviceServersTest, ServersAreListedOnceEachWithTheEmptyName) {
    const std::list<std::string> servers = Filed().Servers();
    EXPECT_EQ(std::multiset<std::string>(servers.begin(), servers.end()),
              (std::multiset<std::string>{"", "DB1", "DB2", "DB3"}));
    EXPECT_TRUE(DeviceServers().Servers().empty());
    EXPECT_EQ(DeviceServers().Find("1.SD.1"), nullptr);
}

}  // namespace
