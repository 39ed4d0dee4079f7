#include "console/core/task_server_address_cache.h"

#include "console/core/core_data_host.h"

bool GetTaskServerAddressCached(std::string id, std::string& address, bool refresh) {
    return CoreDataHost().LookupTaskServerAddress(id, address, refresh);
}
