// MonitorTip: the text of the tip a monitor item of the device tree shows: the monitor's name, a
// blank line and its latest values; while the monitor is in trouble (any state but 0, 1 and 5)
// the texts of its two threshold sets; unless it is unchecked or disabled (0, 5) how long it has
// been in its state and when its latest record came. Plain texts in, one text out, so the tree
// fills it from the document and the text table and everything else is tested apart from it.
#pragma once

#include <string>

class MonitorTip {
public:
    // Whether a state code shows the threshold lines, and the state-time lines.
    static bool ShowsThresholds(int stateCode);
    static bool ShowsStateTimes(int stateCode);

    // The tip: name, CR LF CR LF, values, then the lines the state code asks for. The labels and
    // the two patterns are used as they stand (a pattern's "%s" takes its value; a pattern
    // without one is followed by it).
    std::string Text() const;

    std::string name;
    std::string values;  // as the value formatters write it: lines ending in CR LF
    int stateCode = 0;
    std::string firstThreshold;
    std::string secondThreshold;
    std::string stateSpan;     // already written as a span ("2 days 3 hours 4 minutes")
    std::string latestRecord;  // already written in the time pattern
    std::string firstLabel;
    std::string secondLabel;
    std::string stateSpanPattern;
    std::string latestRecordPattern;
};
