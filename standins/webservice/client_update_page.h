// The client update package page: download_client_update_file.cud?version=&name= answers the
// bytes of the package of the offer under ZQ_INI\ClientUpdate whose `version` and `name` are
// the query's. Packages are files of the web service's package folder, found by the offer's
// name alone: the name must be a plain file name (letters, digits, ".", "-", "_", not starting
// with "-" or "."), so no query reaches another file. No such offer, no folder, a name that is
// not plain or a missing file: 404.
#pragma once

#include <map>
#include <string>

#include "web_pages.h"

namespace standins::web {

bool IsPlainPackageName(const std::string& name);

HttpReply ClientUpdateFile(const std::map<std::string, std::string>& query,
                           const PageContext& context);

}  // namespace standins::web
