// The agent switches of a monitor's input page (`<monitor>.Input.page1` of ZQSE): `_reset`
// flips between "0" and "1", `_taskstyle` becomes "1" from an even number (a text that is no
// number counts as 0) and "0" from an odd one. A written switch is announced as
// "MONITOR:UPDATE" with the monitor key to the configuration-track queue of the key's root and
// to "midlle-mq".
#pragma once

#include <string>

std::string FlippedReset(const std::string& current);
std::string FlippedTaskStyle(const std::string& current);

enum class SwitchOutcome { kWritten, kNoPage, kNoProperty, kNotWritten };

// Flips `property` ("_reset" or "_taskstyle"); `status` gets the tree's code of a failure.
SwitchOutcome FlipMonitorSwitch(const std::string& server, const std::string& monitorKey,
                                const std::string& property, int& status);

// The plain box's text of a failure: "Open key error ID: ", "GetKeyProperty failed ID: " or
// "EditProperty failed ID: " and the code.
std::string SwitchFailureText(SwitchOutcome outcome, int status);
