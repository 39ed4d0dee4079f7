// The time texts of the configuration-file store and the day folders they are filed under.
//
// A file's time is kept on the server as "YYYY-MM-DD hh-mm-ss" (dashes in the time part too);
// without its blanks and dashes it is the 14-digit stamp YYYYMMDDhhmmss, local time. A file hangs
// directly under its device when the character before its key's last dot is the "y" of
// "<device>.NetProperty"; any other key is a version of the file its key extends.
//
// Pure functions: any thread.
#pragma once

#include <string>
#include <string_view>

namespace vorn {
class TimeFace;
}

// A calendar date in local time.
struct CalendarDate {
    int year = 0;
    int month = 0;
    int day = 0;
};

enum class DayFolderKind { kNone, kToday, kYesterday, kDayBefore, kOther };

struct DayFolderName {
    DayFolderKind kind = DayFolderKind::kNone;
    std::string text;           // "今天", "昨天", "前天" or "2010年05月06日"
    const char* imageKey = "";  // NETCONFIG_TODAY, _YESTERDAY, _LASTDAY, _NORMAL
};

// The key every file of `deviceId` hangs below: the id and ".NetProperty".
std::string FileRootKey(std::string_view deviceId);
// Whether `key` names a file directly under its device (not a version).
bool IsTopLevelFileKey(std::string_view key);
// The key a version's key extends (the text before its last dot); empty without a dot.
std::string ParentFileKey(std::string_view key);
// `time` without its blanks and dashes.
std::string StampOfServerTime(std::string_view time);
// The server's form of a time: "%4d-%02d-%02d %02d-%02d-%02d".
std::string ServerTimeText(const vorn::TimeFace& time);
// The 14-digit stamp of a time.
std::string StampText(const vorn::TimeFace& time);
CalendarDate DateOf(const vorn::TimeFace& time);
// A downloaded file's item text: its stamp's groups 4-2-2-2-2-2 as "YYYY-MM-DD hh:mm:ss" (a
// shorter stamp gives shorter or empty groups).
std::string DownloadItemText(std::string_view stamp);
// The folder of the day a stamp names, seen on `today`: today, yesterday and the day before
// (across month and year ends and leap days), else the date name from the stamp's digits. An
// empty stamp gives kNone. A stamp whose first eight characters are no date is another day.
DayFolderName DayFolderOf(std::string_view stamp, CalendarDate today);
