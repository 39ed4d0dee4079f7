// The generated record set of the site panels' logged-in suite, written once per run as a
// fixture set of its own and loaded over the sample (which stays small), on the core switch
// (1.SD.4, log database DB1):
// - a way-1 plug-in "SiteMix" whose outputs are a 32-bit count, a double, a bit rate
//   (variable 2) and a byte count (variable 3), and its monitor kMixed with 35 days of hourly
//   records: states 1, 2 and 5, the state-5 descriptions naming an owner monitor behind the
//   owner marker or a schedule number behind the schedule marker (the English marker texts);
//   schedule 3 of the sample gets a "label";
// - kPaged, a second monitor of it with 501 records five minutes apart, for the record list's
//   pages;
// - a "networkinterface" plug-in with three traffic pairs (received and sent rates, packets and
//   band use) and its monitor kInterface with 7 days of hourly records (the fourth: the sample
//   gives the switch's interfaces 1 to 3 monitors of their own).
// Every value is a function of the record's place: the tests compute what they expect with the
// same functions. The newest record of each lies two hours before the moment of loading.
#pragma once

#include <string>

namespace site_record_set {

constexpr const char* kMixed = "1.SD.4.SubMonitor.SiteMix_1";
constexpr const char* kPaged = "1.SD.4.SubMonitor.SiteMix_2";
constexpr const char* kInterface = "1.SD.4.SubMonitor.networkinterface_4";
constexpr const char* kOwner = "1.SD.2.SubMonitor.Ping_1";
constexpr const char* kScheduleLabel = "Night shift";
constexpr int kMixedRecords = 35 * 24;
constexpr int kPagedRecords = 501;
constexpr int kInterfaceRecords = 7 * 24;
constexpr int kNewestHoursBack = 2;

// Record `i` (0 the newest) of kMixed and kPaged.
struct MixedRecord {
    int state;
    std::string error;
    int sessions;   // 5 and 6 in turn
    double load;    // %
    double rate;    // bit/s, up to 3,000,000
    double stored;  // bytes, above 5,000,000
};
MixedRecord Mixed(int i);

// Writes the set as one fixture file into `folder` (made when missing); false with `error`.
bool Write(const std::string& folder, std::string* error);

}  // namespace site_record_set
