// The name of an object while a timed disable is pending: "<name> <start> <minutes>" laid out by
// a text of the text table. The text comes from a resource file that translators edit, so it is
// never handed to printf: only the layout "%s ... %s ... %d" (in that order, "%%" allowed
// anywhere) is filled in; any other text leaves the plain name.
#pragma once

#include <string>

#include "foundation/values/time_face.h"

// The texts a timed name is made of, in the chosen language.
struct TimedNameTexts {
    std::string layout;    // name, start text, minutes: "%s ... %s ... %d"
    std::string today;     // put before the start's time of day when it starts today
    std::string tomorrow;  // the same when it starts tomorrow
};

// How a timed disable window stands at a given time.
enum class TimedNameResult {
    kNoWindow,  // a time is missing or not a date: the plain name stays, nothing changes
    kEnded,     // the window's end has passed: plain name, the object's mark is cleared
    kPending,   // the window is ahead or running: `out` holds the decorated name
};

// Fills `layout` with `name`, `start` and `minutes` into `out` when `layout` has exactly the
// conversions %s, %s and %d in this order (no flags, widths or other conversions; "%%" is a
// percent sign). False, and `out` untouched, for any other layout.
bool FormatTimedName(const std::string& layout, const std::string& name, const std::string& start,
                     long long minutes, std::string& out);

// Reads a "Y-M-D h:m:s" text (local time, as sscanf("%d-%d-%d %d:%d:%d") reads it; fields that
// cannot be read are 1 for month and day, 0 otherwise). False when not even the year reads.
bool ParseWindowTime(const std::string& text, int fields[6]);

// Decides the name of an object named `name` whose disable window runs from `startText` to
// `endText` (the zq_starttime and zq_endtime values; null when the object has none), at `now`.
// A pending window gives the layout filled with the name, the start (the today or tomorrow text
// and the start's time of day when it starts today or tomorrow, else the whole start text) and
// the window's length in whole minutes; a layout of another shape gives the plain name.
TimedNameResult MakeTimedName(const std::string& name, const std::string* startText,
                              const std::string* endText, const vorn::TimeFace& now,
                              const TimedNameTexts& texts, std::string& out);
