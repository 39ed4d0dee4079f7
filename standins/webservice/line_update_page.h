// updateLine.dyn: after the console moved a device (a cut and paste makes a new object and
// deletes the old one), the lines of the topology maps under NNM that ended at the old object
// are made to end at the new one: every line end (srcid, destid, _srcid, _desid) holding an id
// of `idlist` (one id, or several separated by commas) takes `desid`. The answer is "ok", or
// "error" for a missing or malformed id (ids are dotted names of [0-9A-Za-z_-], no "..") or an
// NNM tree that cannot be read.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "web_pages.h"

namespace standins::web {

// The ids of an idlist text, empty when any of them is malformed.
std::vector<std::string> ParseLineIdList(const std::string& text);
bool IsLineEndId(const std::string& id);

HttpReply UpdateLine(const std::map<std::string, std::string>& query, const PageContext& context);

}  // namespace standins::web
