#include "console/navigation/monitor_tip.h"

#include "console/controls/text_pattern.h"

bool MonitorTip::ShowsThresholds(int stateCode) {
    return stateCode != 0 && stateCode != 1 && stateCode != 5;
}

bool MonitorTip::ShowsStateTimes(int stateCode) { return stateCode != 0 && stateCode != 5; }

std::string MonitorTip::Text() const {
    std::string tip = name + "\r\n\r\n" + values;
    if (ShowsThresholds(stateCode))
        tip += firstLabel + firstThreshold + secondLabel + secondThreshold + "\r\n";
    if (ShowsStateTimes(stateCode))
        tip += FillTextPattern(stateSpanPattern, stateSpan) +
               FillTextPattern(latestRecordPattern, latestRecord);
    return tip;
}
