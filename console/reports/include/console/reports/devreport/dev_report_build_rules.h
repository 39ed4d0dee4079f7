// What a device report build asks of the web service and makes of its answer, apart from the
// threads and windows that carry it: the period that holds the chosen date (by calendar dates
// in the process's time zone, so a week or a month across a clock change still runs midnight to
// midnight), the reply queue names, the request and delete URLs, the answer's parts and the
// built report's address.
#pragma once

#include <atomic>
#include <cstdint>
#include <string>

#include "foundation/values/time_face.h"

namespace dev_report_build {

struct Period {
    vorn::TimeFace start;
    vorn::TimeFace end;
};

// The period of kind `type` (0 day, 1 week Monday to Monday, 2 month to the next first) that
// holds the date of `day`; start and end at 00:00:00 local time. A kind outside 0 to 2 is read
// as a day.
Period PeriodOf(int type, vorn::TimeFace day);

// The day the operator picked: that local date (month 1-12) at 00:00:00. A date whose midnight
// the zone skips starts at the first time the day has.
vorn::TimeFace ChosenDay(int year, int month, int day);

// The wait window's line after `tick` ticks: `building` followed by one to four dots in turn.
std::string WaitText(const std::string& building, unsigned tick);

// Reply queue names "<n>ResponseCmdMq_<n>" (n below 100000): n starts at a number of the
// system's random source and a counter of the process moves it on for every name, so two builds
// never share a name within 100000 builds of one console, nor, but by chance, across consoles.
class QueueNames {
public:
    QueueNames();
    explicit QueueNames(std::uint32_t seed) : m_base(seed) {}
    std::string Next();
    static QueueNames& Shared();

private:
    std::uint32_t m_base;
    std::atomic<std::uint32_t> m_counter{0};
};

// "http://<server>:<port>/buildreport.null?cmd=build&subId=<n>&tmStart=..&tmEnd=..
// &Label=ResponseUsr&mq=<queue>" with every blank made a dollar sign.
std::string BuildUrl(const std::string& server, int port, int definition, const Period& period,
                     const std::string& queue);
// The notice of a deleted definition (`item` < 0) or of one deleted report of it.
std::string DeleteUrl(const std::string& server, int port, int definition, int item);

// The answer "<title>~<file>*<n>": the definition number after the last '*', the text before it
// (the report's title), and the folder name: what follows the title's first '~' (all of it
// without one), each ':' and blank made '-'. `valid` is false when there is no '*' or no
// decimal number after it.
struct Answer {
    bool valid = false;
    int definition = -1;
    std::string title;
    std::string file;
};
Answer ParseAnswer(const std::string& text);

// One path component percent-encoded: only letters, digits and "-._~" stay, and "." or ".."
// alone are encoded too, so the component can never climb or split the path.
std::string EncodeComponent(const std::string& text);
// "http://<server>:<port>/DevReportData/<n>/<file, one component>/index.html".
std::string ReportLocation(const std::string& server, int port, int definition,
                           const std::string& file);

}  // namespace dev_report_build
