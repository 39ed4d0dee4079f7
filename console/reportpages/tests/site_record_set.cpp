/*
 * Turns record indexes into a text fixture: plug-in definitions and monitors first, then database
 * tables with their timed rows. Write opens one stream and passes it through the small helpers,
 * which append to it, so the order of calls is the order in the file. Rows of the two mixed tables
 * come from Mixed, which depends on nothing but the index, so a caller can recompute what a row
 * holds.
 */
#include "site_record_set.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

namespace site_record_set {

namespace {

// The English marker texts of the state descriptions (the owner monitor, the schedule).
constexpr const char* kOwnerMarker = " by the monitor ";
constexpr const char* kScheduleMarker = "Outside the schedule: ";

// Fixes two decimals, so a load of 23.7 is written as 23.70.
std::string Number(double value) {
    char text[64];
    std::snprintf(text, sizeof text, "%.2f", value);
    return text;
}

// The doubled backslashes write single ones, giving keys such as SiteMix\Output\load.
void Output(std::ofstream& out, const char* plugin, const char* name, const char* label,
            const char* type, const char* unit, const char* var) {
    out << "key PluginData " << plugin << "\\Output\\" << name << "\n"
        << "prop zqlabel text " << label << "\n"
        << "prop zqdatatype text " << type << "\n"
        << "prop zqunit text " << unit << "\n"
        << "prop zqvar text " << var << "\n";
}

// The plugin argument has to repeat the name of a PluginData key, as SiteMix does.
void Monitor(std::ofstream& out, const char* id, const char* name, const char* plugin) {
    out << "entity ZQSE " << id << "\n"
        << "prop zqname text " << name << "\n"
        << "prop zqpluginname text " << plugin << "\n"
        << "prop _frequency text 300\nprop zqdisable text 0\n";
}

}  // namespace

// The first matching branch wins: 53 fits both 10n+3 and 12n+5 and becomes a warning, as does 23,
// so the first "3x" row is 47.
MixedRecord Mixed(int i) {
    MixedRecord r;
    r.state = 1;
    if (i % 10 == 3) {
        r.state = 2;
        r.error = "Load above 80";
    } else if (i % 12 == 5) {
        r.state = 5;
        r.error = std::string("Paused") + kOwnerMarker + kOwner;
    } else if (i % 24 == 11) {
        r.state = 5;
        r.error = std::string(kScheduleMarker) + "3";
    } else if (i % 24 == 23) {
        r.state = 5;
        r.error = std::string(kScheduleMarker) + "3x";  // not a number: no label
    }
    // State 5 falls on odd indexes alone, so leaving those rows out removes only sixes and pulls
    // the average below 5.5.
    r.sessions = 5 + i % 2;
    // Runs from 20.0 to 79.9 in tenths: index 17 gives 629 % 600 = 29, hence 22.9.
    r.load = 20 + (i * 37 % 600) / 10.0;
    r.rate = 2000000 + (i % 5) * 250000;
    r.stored = 5000000 + (i % 100) * 1000;
    return r;
}

bool Write(const std::string& folder, std::string* error) {
    // A failure to create the folder is not checked here; it shows when the file cannot be opened.
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    const std::string path = folder + "/10_site_records.txt";
    std::ofstream out(path);
    if (!out) {
        if (error) *error = path + ": cannot be written";
        return false;
    }
    out << "# Generated for the site panels' logged-in suite.\n\n";
    out << "key PluginData SiteMix\nprop zqlabel text Site mix\nprop zqname text SiteMix\n"
           "prop zq_monitorway text 1\n";
    Output(out, "SiteMix", "sessions", "Sessions", "int", "", "1");
    Output(out, "SiteMix", "load", "Load", "double", "%", "1");
    Output(out, "SiteMix", "rate", "Rate", "double", "bit/s", "2");
    Output(out, "SiteMix", "stored", "Stored", "double", "B", "3");
    out << "key PluginData networkinterface\nprop zqlabel text Network interface\n"
           "prop zqname text networkinterface\nprop zq_monitorway text 1\n";
    Output(out, "networkinterface", "recivetraffic", "Received", "double", "bit/s", "2");
    Output(out, "networkinterface", "sendtraffic", "Sent", "double", "bit/s", "2");
    Output(out, "networkinterface", "receivepks", "Packets received", "int", "", "1");
    Output(out, "networkinterface", "sendpks", "Packets sent", "int", "", "1");
    Output(out, "networkinterface", "inbanduse", "Inbound use", "double", "%", "1");
    Output(out, "networkinterface", "outbanduse", "Outbound use", "double", "%", "1");
    // The 3 must match the number Mixed puts behind the schedule marker, or the label is not
    // found.
    out << "key ZQ_INI task\\Schedule_3\nprop label text " << kScheduleLabel << "\n\n";
    Monitor(out, kMixed, "Site mix", "SiteMix");
    Monitor(out, kPaged, "Site mix paged", "SiteMix");
    Monitor(out, kInterface, "Uplink interface", "networkinterface");

    out << "\ndatabase zqdb\n";
    const auto mixedTable = [&out](const char* id, int count, int minutesApart) {
        out << "table " << id << "\nfield State int\nfield Error text\nfield sessions int\n"
            << "field load double\nfield rate double\nfield stored double\n";
        // Oldest first, as a monitor writes them.
        for (int i = count - 1; i >= 0; --i) {
            // Values are matched by position, so they follow the field lines above; index 1 of the
            // hourly table is now-180m.
            const MixedRecord r = Mixed(i);
            out << "record now-" << kNewestHoursBack * 60 + i * minutesApart << "m | " << r.state
                << " | " << r.error << " | " << r.sessions << " | " << Number(r.load) << " | "
                << Number(r.rate) << " | " << Number(r.stored) << "\n";
        }
    };
    mixedTable(kMixed, kMixedRecords, 60);
    // Five-minute steps put the oldest row, index 500, at now-2620m, inside a three-day span.
    mixedTable(kPaged, kPagedRecords, 5);
    out << "table " << kInterface << "\nfield State int\nfield Error text\n"
        << "field recivetraffic double\nfield sendtraffic double\nfield receivepks int\n"
        << "field sendpks int\nfield inbanduse double\nfield outbanduse double\n";
    // The blank second value keeps the place of Error.
    for (int i = kInterfaceRecords - 1; i >= 0; --i)
        out << "record now-" << kNewestHoursBack * 60 + i * 60 << "m | 1 |  | "
            << Number(4000000 + (i % 7) * 100000) << " | " << Number(1500000 + (i % 3) * 50000)
            << " | " << 900 + i % 11 << " | " << 700 + i % 5 << " | " << Number(40 + i % 9) << " | "
            << Number(15 + i % 4) << "\n";
    // Closing flushes the buffer, so the check after it also catches late write errors.
    out.close();
    if (!out) {
        if (error) *error = path + ": cannot be written";
        return false;
    }
    return true;
}

}  // namespace site_record_set
