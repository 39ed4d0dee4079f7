// Generated record sets: days of records for many monitors, written straight into a stand-in
// data folder in bulk (one transaction per table, no request and no fixture line per record), for
// the suites and benchmarks that need tens of thousands of rows. The records are those the
// server stores for a monitor (its table of zqdb named by the monitor's id, fields State, Error
// and data, the data field a data line of labelled values), so the console's record readers and
// the web service read them as they read the sample's.
//
// Everything is a pure function of the shape: the same shape (with a fixed `end`) writes the
// same records, values included.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "foundation/values/variable_data.h"
#include "standins/object_fixture.h"

namespace standins {

// How a monitor's values run over the span (a Ping monitor: round trip time in ms, packet loss
// in %, the sample's thresholds: warning above 200 ms, error at 100 % loss).
enum class RecordShape {
    Steady,  // state 1, round trip 0.5-3 ms, no loss
    Ramp,    // round trip rising from 1 to 400 ms over the span; state 2 with its text above 200
    Gaps,    // as steady, but silent for the last 12 of every 48 steps (no records there)
    Error,   // as steady for the first three quarters of the span, then state 3, 100 % loss
};

// A mix for sets that should look like a site: of every ten monitors seven steady, one ramping,
// one with gaps and one ending in error.
std::vector<RecordShape> MixedRecordShapes();

struct RecordSetShape {
    std::vector<std::string> monitors;  // table names: the monitors' ids, in order
    // Monitor i takes shapes[i % shapes.size()] (steady when the list is empty).
    std::vector<RecordShape> shapes = {RecordShape::Steady};
    int64_t span = 7 * 86400;  // seconds of records per monitor
    int64_t step = 300;        // seconds between records
    int64_t end = 0;           // the newest record's time point; 0 = now, rounded down to a step
    uint64_t seed = 1;         // the noise of the values
    std::string database = "zqdb";
};

// The fields of a generated table in order, with their typed-value tags: State (3, int), Error
// (1, text), data (1, text).
std::vector<std::pair<std::string, uint8_t>> GeneratedRecordFields();

// The monitors of a generated object set (its ids of kind 1), in file order.
std::vector<std::string> GeneratedMonitorIds(const ObjectFixtureShape& shape);

// The newest time point of the set: `end`, else now rounded down to the step. Resolve it once
// (and put it into the shape) when the records are made more than once.
int64_t RecordSetEnd(const RecordSetShape& shape);

// The records of one monitor of the set, oldest first: steps at end - (n - 1) * step ... end,
// n = span / step, less the steps a gap leaves out.
class GeneratedRecords {
public:
    GeneratedRecords(const RecordSetShape& shape, std::size_t monitor);

    // The next record; false after the last.
    bool Next(int64_t& time, std::vector<vorn::VariableData>& values);
    // How many records the monitor gets in all.
    int64_t count() const;
    RecordShape shape() const { return kind_; }

private:
    bool Skipped(int64_t step) const;

    RecordShape kind_ = RecordShape::Steady;
    uint64_t noise_ = 0;
    int64_t end_ = 0;
    int64_t step_ = 1;
    int64_t steps_ = 0;
    int64_t next_ = 0;
};

// Writes the set into the data folder `data_dir` (made when missing): each monitor's table
// created in the database and filled in one transaction. A table that exists already is refused
// (nothing of it changed). The number of records written, or -1 with `error`. Write into a folder
// no running server uses, or one whose server is stopped: it keeps its own handle on the database.
int64_t WriteRecordSet(const std::string& data_dir, const RecordSetShape& shape,
                       std::string* error);

}  // namespace standins
