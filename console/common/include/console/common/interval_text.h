// A polling interval as the pages show it: hours, minutes and seconds in the words of the text
// table, each part only when it is not zero ("1 hour 2 minutes 5 seconds", "2 minutes").
#pragma once

#include <string>

// Texts of the three parts, each with one integer placeholder.
inline constexpr int kIntervalHoursText = 32828;
inline constexpr int kIntervalMinutesText = 33078;
inline constexpr int kIntervalSecondsText = 34850;

// The hours part when `seconds` is at least 3600, the minutes part when what is left is at least
// 60, then the seconds part, each when not zero and each formatted from its text; 0 (or less)
// gives the empty text. Texts come from the data host.
std::string FormatIntervalText(int seconds);
