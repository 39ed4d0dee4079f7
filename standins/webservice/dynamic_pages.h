// The dynamic-data pages: the current values of one device's monitors (getDevicedyn.out) or of
// one monitor (getMonitordyn.out), from the DYN state and the newest record of their tables in
// zqdb.
#pragma once

#include <map>
#include <string>

#include "web_pages.h"

namespace standins::web {

// `monitors`: true for getMonitordyn.out (the table named devid only), false for
// getDevicedyn.out (the tables below devid).
HttpReply DynamicData(const std::map<std::string, std::string>& query, const PageContext& context,
                      bool monitor);

}  // namespace standins::web
