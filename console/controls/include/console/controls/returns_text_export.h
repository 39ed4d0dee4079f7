// The records a monitor returned, as tab-separated text (every line ends in CR LF): with time
// and state, text 33808 and the time (text 185's pattern, local time) and raw state ("%d", 0
// when not an integer) first; then every return definition's value, shown or not. The title
// is accepted and not written. False without records or when the file cannot be created.
#pragma once

#include <list>
#include <map>
#include <string>
#include <vector>

#include "foundation/values/variable_data.h"

class CReturn;

using ReturnRecord = std::map<std::string, vorn::VariableData>;

bool ExportReturnsToText(const std::vector<ReturnRecord>& records, const std::string& title,
                         const std::string& path, bool withTimeAndState,
                         const std::list<CReturn*>& returns);

// "zq_monitortime" of a record in text 185's pattern; empty when it is no time.
std::string RecordTimeText(const ReturnRecord& record);
