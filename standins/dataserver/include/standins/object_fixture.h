// A generated fixture set of many monitored objects, in the fixture line form of the data server
// (`DataServer::LoadFixtures`), for benchmarks and tests that need a large document.
//
// The set: the top group "1" (or `top`); groups "1.SG.<g>" of `devicesPerGroup` devices
// "1.SG.<g>.SD.<d>"; each device with `monitorsPerDevice` Ping monitors
// "<device>.SubMonitor.Ping_<m>". Every level
// carries zqname, zqtype (top group 4, group 3, device 2, monitor 1), zqindex and zqdisable 0;
// devices name their device type (Server\Windows) and their log-database server by name
// (DB1 ... DB<dbServers>, one per group in turn); monitors name their plug-in.
#pragma once

#include <string>
#include <vector>

namespace standins {

struct ObjectFixtureShape {
    int objects = 10000;  // every object counted, the top group included
    int devicesPerGroup = 100;
    int monitorsPerDevice = 4;
    int dbServers = 1;
    std::string top = "1";  // the top group's id (a plain number), the prefix of every other id
    int firstGroup = 1;     // the number of the first group ("<top>.SG.<firstGroup>")
    bool withTop = true;    // false: the top group exists already; not written, not counted
};

// The ids of the set in file order (every parent before its children); `shape.objects` of them
// (at least one), the last group and device cut short where the count runs out.
std::vector<std::string> GeneratedObjectIds(const ObjectFixtureShape& shape);

// The zqtype of a generated id (4, 3, 2 or 1).
int GeneratedObjectType(const std::string& id);

// Writes the set to `path` (replaced); the number of objects written, or -1 when the file
// cannot be written.
int WriteObjectFixture(const std::string& path, const ObjectFixtureShape& shape);

}  // namespace standins
