#include "console/core/timed_name.h"

#include <cstdio>

bool FormatTimedName(const std::string& layout, const std::string& name, const std::string& start,
                     long long minutes, std::string& out) {
    static constexpr char kExpected[] = {'s', 's', 'd'};
    std::string result;
    result.reserve(layout.size() + name.size() + start.size() + 24);
    std::size_t used = 0;
    for (std::size_t i = 0; i < layout.size(); ++i) {
        const char c = layout[i];
        if (c != '%') {
            result += c;
            continue;
        }
        if (i + 1 >= layout.size()) return false;  // a lone '%' at the end
        const char conversion = layout[++i];
        if (conversion == '%') {
            result += '%';
            continue;
        }
        if (used >= sizeof kExpected || conversion != kExpected[used]) return false;
        switch (used++) {
            case 0:
                result += name;
                break;
            case 1:
                result += start;
                break;
            default:
                result += std::to_string(minutes);
                break;
        }
    }
    if (used != sizeof kExpected) return false;
    out = std::move(result);
    return true;
}

bool ParseWindowTime(const std::string& text, int fields[6]) {
    int parsed[6] = {0, 1, 1, 0, 0, 0};
    const int read = std::sscanf(text.c_str(), "%d-%d-%d %d:%d:%d", &parsed[0], &parsed[1],
                                 &parsed[2], &parsed[3], &parsed[4], &parsed[5]);
    if (read < 1) return false;
    for (int i = 0; i < 6; ++i) fields[i] = parsed[i];
    return true;
}

TimedNameResult MakeTimedName(const std::string& name, const std::string* startText,
                              const std::string* endText, const vorn::TimeFace& now,
                              const TimedNameTexts& texts, std::string& out) {
    if (startText == nullptr || endText == nullptr) return TimedNameResult::kNoWindow;
    int end[6];
    if (!ParseWindowTime(*endText, end)) return TimedNameResult::kNoWindow;
    const vorn::TimeFace endTime(end[0], end[1], end[2], end[3], end[4], end[5]);
    if (now > endTime) return TimedNameResult::kEnded;

    int start[6];
    if (!ParseWindowTime(*startText, start)) return TimedNameResult::kNoWindow;
    const vorn::TimeFace startTime(start[0], start[1], start[2], start[3], start[4], start[5]);
    const long long minutes = static_cast<long long>((endTime - startTime).GetTotalMinutes());

    const std::size_t blank = startText->find(' ');
    const std::string timeOfDay =
        blank == std::string::npos ? std::string() : startText->substr(blank + 1);
    const bool sameMonth = start[0] == now.GetYear() && start[1] == now.GetMonth();
    std::string startShown;
    if (sameMonth && start[2] == now.GetDay())
        startShown = texts.today + timeOfDay;
    else if (sameMonth && start[2] == now.GetDay() + 1)
        startShown = texts.tomorrow + timeOfDay;
    else
        startShown = *startText;

    if (!FormatTimedName(texts.layout, name, startShown, minutes, out)) out = name;
    return TimedNameResult::kPending;
}
