/*
 * Holds the rules for building and finding device reports, apart from windows and threads.
 * PeriodOf turns a day into a time span, which BuildUrl sends together with a queue name from
 * QueueNames; ParseAnswer splits the reply into the definition and file that ReportLocation turns
 * into an address. QueueNames' counter is the only state that changes between calls.
 */
#include "console/reports/devreport/dev_report_build_rules.h"

#include <cstdio>
#include <ctime>
#include <random>

namespace dev_report_build {

namespace {

// Midnight of the local date `days` after that of `day` (negative: before), by calendar.
vorn::TimeFace MidnightAfter(vorn::TimeFace day, int days) {
    std::tm fields{};
    fields.tm_year = day.GetYear() - 1900;
    fields.tm_mon = day.GetMonth() - 1;
    // The day may fall outside the month, such as 0 or 32; carrying it into the neighbouring month
    // is left to the conversion.
    fields.tm_mday = day.GetDay() + days;
    // The value -1 leaves it to the conversion to find out whether daylight saving applies on that
    // date.
    fields.tm_isdst = -1;
    return vorn::TimeFace(&fields);
}

vorn::TimeFace FirstOfMonth(int year, int month) {
    std::tm fields{};
    fields.tm_year = year - 1900;
    fields.tm_mon = month - 1;
    fields.tm_mday = 1;
    fields.tm_isdst = -1;
    return vorn::TimeFace(&fields);
}

std::string Dollars(std::string text) {
    for (char& c : text)
        if (c == ' ') c = '$';
    return text;
}

}  // namespace

Period PeriodOf(int type, vorn::TimeFace day) {
    Period period;
    if (type == 1) {
        // Sunday counts as 7 so that it closes the week begun on Monday. Wednesday the 10th has
        // weekday 3 and gives the 8th to the 15th; Sunday the 14th gives the same span.
        const int weekday = day.GetDayOfWeek() == 0 ? 7 : day.GetDayOfWeek();
        period.start = MidnightAfter(day, -(weekday - 1));
        period.end = MidnightAfter(day, 8 - weekday);
    } else if (type == 2) {
        const int year = day.GetYear();
        const int month = day.GetMonth();
        period.start = FirstOfMonth(year, month);
        // The end is the first midnight after the month, so December ends on 1 January of the next
        // year.
        period.end = month == 12 ? FirstOfMonth(year + 1, 1) : FirstOfMonth(year, month + 1);
    } else {
        period.start = MidnightAfter(day, 0);
        period.end = MidnightAfter(day, 1);
    }
    return period;
}

vorn::TimeFace ChosenDay(int year, int month, int day) {
    std::tm fields{};
    fields.tm_year = year - 1900;
    fields.tm_mon = month - 1;
    fields.tm_mday = day;
    fields.tm_isdst = -1;
    return vorn::TimeFace(&fields);
}

std::string WaitText(const std::string& building, unsigned tick) {
    static constexpr const char* kDots[4] = {".", "..", "...", "...."};
    return building + kDots[tick % 4];
}

QueueNames::QueueNames() : m_base(std::random_device{}()) {}

QueueNames& QueueNames::Shared() {
    static QueueNames names;
    return names;
}

std::string QueueNames::Next() {
    // The first name uses the random base itself, and the sum wraps to stay below 100000: base
    // 99999 with counter 2 gives 1, hence \"1ResponseCmdMq_1\".
    const std::uint32_t n = (m_base % 100000u + m_counter.fetch_add(1)) % 100000u;
    const std::string number = std::to_string(n);
    return number + "ResponseCmdMq_" + number;
}

std::string BuildUrl(const std::string& server, int port, int definition, const Period& period,
                     const std::string& queue) {
    // Dollars runs over the finished address, so blanks from the formatted times are replaced too.
    return Dollars("http://" + server + ":" + std::to_string(port) +
                   "/buildreport.null?cmd=build&subId=" + std::to_string(definition) +
                   "&tmStart=" + period.start.Format() + "&tmEnd=" + period.end.Format() +
                   "&Label=ResponseUsr&mq=" + queue);
}

std::string DeleteUrl(const std::string& server, int port, int definition, int item) {
    std::string url = "http://" + server + ":" + std::to_string(port) +
                      "/buildreport.null?cmd=delete&subId=" + std::to_string(definition);
    // Item 0 is a real item; a negative one leaves listId out of the request.
    if (item >= 0) url += "&listId=" + std::to_string(item);
    return url;
}

Answer ParseAnswer(const std::string& text) {
    Answer answer;
    // The last star separates the number, so a title may contain stars. \"Week~Core 10:30*42\"
    // gives definition 42, title \"Week~Core 10:30\" and file \"Core-10-30\".
    const std::size_t star = text.rfind('*');
    if (star == std::string::npos) return answer;
    const std::string number = text.substr(star + 1);
    // Nine digits at most fit a 32-bit int, so stoi below cannot overflow and throw.
    if (number.empty() || number.size() > 9) return answer;
    for (char c : number)
        if (c < '0' || c > '9') return answer;
    answer.definition = std::stoi(number);
    answer.title = text.substr(0, star);
    const std::size_t tilde = answer.title.find('~');
    answer.file = tilde == std::string::npos ? answer.title : answer.title.substr(tilde + 1);
    for (char& c : answer.file)
        if (c == ':' || c == ' ') c = '-';
    answer.valid = true;
    return answer;
}

std::string EncodeComponent(const std::string& text) {
    // These two names consist of permitted characters but mean the current and the parent folder
    // in a path, so their dots are encoded as well.
    const bool dots = text == "." || text == "..";
    std::string out;
    // As unsigned char, a byte above 127 prints as two hex digits; a negative char would be
    // widened and overrun the format.
    for (unsigned char c : text) {
        if (!dots && ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                      c == '-' || c == '.' || c == '_' || c == '~')) {
            out += static_cast<char>(c);
        } else {
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02X", c);
            out += hex;
        }
    }
    return out;
}

std::string ReportLocation(const std::string& server, int port, int definition,
                           const std::string& file) {
    return "http://" + server + ":" + std::to_string(port) + "/DevReportData/" +
           std::to_string(definition) + "/" + EncodeComponent(file) + "/index.html";
}

}  // namespace dev_report_build
