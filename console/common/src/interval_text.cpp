/*
 * Turns a number of seconds into hours, minutes and seconds, with patterns loaded from the data
 * host. Parts that are zero are left out, and zero or negative input gives an empty text.
 */
#include "console/common/interval_text.h"

#include "console/core/text_format.h"
#include "console/data/data_host.h"

namespace {

void AppendIntervalPart(std::string& out, const std::string& pattern, int value) {
    if (value == 0) return;
    out += FormatText(pattern, {static_cast<std::int64_t>(value)});
}

}  // namespace

std::string FormatIntervalText(int seconds) {
    std::string text;
    if (seconds <= 0) return text;
    int hours = 0;
    int minutes = 0;
    // 3725 gives 1 hour and leaves 125, which gives 2 minutes and 5 seconds.
    if (seconds >= 3600) {
        hours = seconds / 3600;
        seconds %= 3600;
    }
    if (seconds >= 60) {
        minutes = seconds / 60;
        seconds %= 60;
    }
    CDataHost& host = GetDataHost();
    AppendIntervalPart(text, host.LoadText(kIntervalHoursText), hours);
    AppendIntervalPart(text, host.LoadText(kIntervalMinutesText), minutes);
    AppendIntervalPart(text, host.LoadText(kIntervalSecondsText), seconds);
    return text;
}
