// NetConfigJob: one configuration backup job as the server's tree of keys keeps it, one sub-key
// "job<nId>" of ZQ_INI "NetworkConfig_job" per job, and its conversion to and from the key's
// property list.
//
// The run times are kept by property name ("time0", "time1", ...), ordered by the number after
// "time" (names without one after them, by text), so that walking the map gives the times in the
// order the job dialog listed them: "time10" after "time9", not after "time1".
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "console/data/packed_values.h"
#include "foundation/values/time_face.h"

// Orders "time<n>" names by n; other names after them, by text.
struct RunTimeKeyOrder {
    bool operator()(const std::string& a, const std::string& b) const;
};

class NetConfigJob {
public:
    using TimeMap = std::map<std::string, vorn::TimeFace, RunTimeKeyOrder>;

    // Fills `job` from a job key's properties, in the order nId, label, begin_time, end_time,
    // create_time, enabled, jobstate, comments, createuser, timecount, time0..time<timecount-1>,
    // devices (appended to the job's list). Throws std::runtime_error (the property helpers'
    // texts) on a missing or mistyped property; the job is then half filled.
    static void ReadProperties(const PropertyList& list, NetConfigJob& job);
    // The properties of the job's key in the order they are created: label, comments, nId (only
    // once stored), begin_time, end_time, create_time, createuser, jobstate, devices, the run
    // times by name, timecount, enabled.
    static PropertyList WriteProperties(const NetConfigJob& job);

    // "job" followed by nId in decimal.
    std::string KeyName() const;
    // Replaces the run times by `times` under "time0", "time1", ... in the given order.
    void SetRunTimes(const std::vector<vorn::TimeFace>& times);

    std::int32_t nId = -1;  // -1 until the job is stored
    std::string label;
    vorn::TimeFace begin_time;   // local midnight of the first day
    vorn::TimeFace end_time;     // local midnight of the last day
    vorn::TimeFace create_time;  // the last confirmation of the job dialog
    std::int32_t createuser = 0;
    TimeMap times;
    std::string comments;
    std::vector<std::string> devices;  // ZQSE device ids
    std::int32_t jobstate = 1;
    std::int32_t enabled = 0;
};

// Whether a property name is a run time's: "time" and decimal digits.
bool IsRunTimeName(const std::string& name);

// Appends the ids of a "devices" text: each ";" ends one id (";;" gives an empty one); text
// after the last ";" is not an id.
void SplitDeviceList(const std::string& text, std::vector<std::string>& list);
// Every id followed by ";"; an empty list gives "".
std::string JoinDeviceList(const std::vector<std::string>& list);
