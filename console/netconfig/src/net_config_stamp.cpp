/*
 * Turns clock times into compact stamps and stamps into the item texts and day folders that show
 * them, with a few helpers for dotted file keys. A time passes through ServerTimeText and
 * StampOfServerTime, so 2024-03-05 14-07-09 becomes 20240305140709. DownloadItemText and
 * DayFolderOf cut the parts out again by their fixed positions.
 */
#include "console/netconfig/net_config_stamp.h"

#include <cstdio>

#include "foundation/values/time_face.h"

namespace {

// Days since 1970-01-01 of a proleptic Gregorian date.
long long CivilDayNumber(int year, int month, int day) {
    // January and February count as the end of the year before, which puts a leap day last in its
    // year.
    year -= month <= 2 ? 1 : 0;
    const long long era = (year >= 0 ? year : year - 399) / 400;
    const long long yearOfEra = year - era * 400;
    // March 1 is day 0 and February 29 is day 365: (153 * 11 + 2) / 5 + 28.
    const long long dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const long long dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468;
}

bool ReadDigits(std::string_view text, std::size_t at, std::size_t count, int& out) {
    // After a failure `out` may be untouched or hold part of the number, so it counts only when
    // the result is true.
    if (at + count > text.size()) return false;
    out = 0;
    for (std::size_t i = at; i < at + count; ++i) {
        if (text[i] < '0' || text[i] > '9') return false;
        out = out * 10 + (text[i] - '0');
    }
    return true;
}

// The `count` characters of `stamp` from `at` (fewer at its end, none past it).
std::string_view Group(std::string_view stamp, std::size_t at, std::size_t count) {
    if (at >= stamp.size()) return {};
    return stamp.substr(at, count);
}

}  // namespace

std::string FileRootKey(std::string_view deviceId) {
    return std::string(deviceId) + ".NetProperty";
}

bool IsTopLevelFileKey(std::string_view key) {
    const std::size_t dot = key.rfind('.');
    // The test looks at the letter before the last dot: in "7.NetProperty.12" it is the y that
    // ends the root key, in "7.NetProperty.12.3" it is 2.
    return dot != std::string_view::npos && dot > 0 && key[dot - 1] == 'y';
}

std::string ParentFileKey(std::string_view key) {
    const std::size_t dot = key.rfind('.');
    return dot == std::string_view::npos ? std::string() : std::string(key.substr(0, dot));
}

std::string StampOfServerTime(std::string_view time) {
    std::string stamp;
    stamp.reserve(time.size());
    for (char c : time)
        if (c != ' ' && c != '-') stamp.push_back(c);
    return stamp;
}

std::string ServerTimeText(const vorn::TimeFace& time) {
    char text[64];
    std::snprintf(text, sizeof text, "%4d-%02d-%02d %02d-%02d-%02d", time.GetYear(),
                  time.GetMonth(), time.GetDay(), time.GetHour(), time.GetMinute(),
                  time.GetSecond());
    return text;
}

std::string StampText(const vorn::TimeFace& time) {
    return StampOfServerTime(ServerTimeText(time));
}

CalendarDate DateOf(const vorn::TimeFace& time) {
    return {time.GetYear(), time.GetMonth(), time.GetDay()};
}

std::string DownloadItemText(std::string_view stamp) {
    // Written into one text: a list of thousands of downloads makes one of these per file.
    std::string text;
    // Fourteen digits and five separators make 19 characters. A short stamp keeps the separators
    // and loses the digits: "20240305" gives "2024-03-05 ::".
    text.reserve(19);
    text.append(Group(stamp, 0, 4)).append(1, '-').append(Group(stamp, 4, 2)).append(1, '-');
    text.append(Group(stamp, 6, 2)).append(1, ' ').append(Group(stamp, 8, 2)).append(1, ':');
    text.append(Group(stamp, 10, 2)).append(1, ':').append(Group(stamp, 12, 2));
    return text;
}

DayFolderName DayFolderOf(std::string_view stamp, CalendarDate today) {
    DayFolderName folder;
    if (stamp.empty()) return folder;
    int year = 0, month = 0, day = 0;
    if (ReadDigits(stamp, 0, 4, year) && ReadDigits(stamp, 4, 2, month) &&
        ReadDigits(stamp, 6, 2, day) && month >= 1 && month <= 12 && day >= 1 && day <= 31) {
        // Day numbers make month and year ends work: 1 March 2024 less 29 February 2024 is 1. A
        // date after today gives a negative number and, like an unreadable one, gets the folder
        // with the written date.
        const long long behind =
            CivilDayNumber(today.year, today.month, today.day) - CivilDayNumber(year, month, day);
        if (behind == 0) return {DayFolderKind::kToday, "今天", "NETCONFIG_TODAY"};
        if (behind == 1) return {DayFolderKind::kYesterday, "昨天", "NETCONFIG_YESTERDAY"};
        if (behind == 2) return {DayFolderKind::kDayBefore, "前天", "NETCONFIG_LASTDAY"};
    }
    folder.kind = DayFolderKind::kOther;
    folder.text.append(Group(stamp, 0, 4)).append("年").append(Group(stamp, 4, 2)).append("月");
    folder.text.append(Group(stamp, 6, 2)).append("日");
    folder.imageKey = "NETCONFIG_NORMAL";
    return folder;
}
