// A sample at scale, for trying the console with many objects: the generated object set
// (`object_fixture.h`) in the top group "1", beside the sample set's objects (loaded first), and
// days of records for every generated monitor (`record_fixture.h`). `tarvex-standins --generate N`
// writes one into a new data folder.
#pragma once

#include <cstdint>
#include <string>

namespace standins {

class DataServer;

struct GeneratedSampleOptions {
    int objects = 10000;  // generated objects (groups, devices, monitors)
    // True: the top group "1" is the sample's, which the folder holds already; the generated
    // groups follow its group 1.SG.1 (1.SG.2, 1.SG.3 ...). False: the top group is generated too
    // (and counted), its groups from 1.SG.1.
    bool beside_sample = true;
    int record_days = 0;  // days of records per generated monitor; 0 = none
    // Records (and so a table) only for the first this many generated monitors. Each table is an
    // SQL table of the database file, and SQLite makes each new one slower the more the file
    // holds (it scans its schema once per table made): 1,000 tables take about 15 s, 8,000
    // about 6 minutes.
    int record_monitors = 1000;
    int64_t record_step = 300;
    int64_t end = 0;  // the newest record's time point; 0 = now, rounded down to the step
    uint64_t seed = 1;
};

struct GeneratedSampleCounts {
    int objects = 0;  // every generated object: groups, devices, monitors (and the top group)
    int groups = 0;
    int devices = 0;
    int monitors = 0;
    int tables = 0;  // monitors with records
    int64_t records = 0;
};

// Writes the sample into the data folder of `server` (`data_dir`, the folder the server was made
// on; not started yet or stopped): the objects through the server's fixture loader (groups of 100
// devices of four Ping monitors, log-database server DB1), the records straight into the folder;
// of every ten monitors seven steady, one ramping, one with gaps and one ending in error. False
// with `error` when a step fails (a monitor's table that exists already among them).
bool WriteGeneratedSample(DataServer& server, const std::string& data_dir,
                          const GeneratedSampleOptions& options, GeneratedSampleCounts* counts,
                          std::string* error);

}  // namespace standins
