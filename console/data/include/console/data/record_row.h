// Record rows: what the record reads give the pages. A row maps field names to typed values;
// times and record ids are 8-byte time values (tag 9) under "zq_monitortime" and "zqrid", the
// state code is an int32 under "zq_stat" and its text under "zq_statdes".
#pragma once

#include <list>
#include <map>
#include <string>

#include "foundation/values/variable_data.h"

using RecordRow = std::map<std::string, vorn::VariableData>;
using RecordRows = std::list<RecordRow>;
