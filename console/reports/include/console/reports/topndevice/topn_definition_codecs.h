// The list forms of the TopN device and TopN alert definitions' stored properties.
//   joined texts ("lstDeivce", "deivce"): the elements joined by ";", "a;b;c"; read back by
//     cutting at every ";" (an empty piece is an element too: "a;;b" is three); the empty text
//     is the empty list.
//   indicators ("lstMonitor"): "<order>-<type>-<name>" joined by ";", "0-A-x;1-A-y;2-B-z"; the
//     order is the number before the first "-", the type what lies between the first and the
//     second "-", the name all the rest (it may hold "-").
//   the sort indicator ("sortMonitor"): "<type>-<name>"; a text without "-" gives itself as
//     both.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "console/reports/topndevice/monitor_indicate.h"

namespace topn_codecs {

std::string JoinTexts(const std::vector<std::string>& items);
std::vector<std::string> SplitTexts(const std::string& text);

std::string EncodeIndicators(const std::vector<std::unique_ptr<MonitorIndicate>>& indicators);
// Appends the indicators of `text` to `out`.
void DecodeIndicators(const std::string& text, std::vector<std::unique_ptr<MonitorIndicate>>& out);

std::string EncodeSortIndicator(const MonitorIndicate& indicator);
void DecodeSortIndicator(const std::string& text, MonitorIndicate& out);

}  // namespace topn_codecs
