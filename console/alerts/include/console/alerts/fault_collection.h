// The data document's fault report definitions by id (a slot of the document,
// fault_collection_access.h), owned here.
#pragma once

#include "console/alerts/fault_data.h"
#include "console/common/definition_map.h"

namespace alerts {

class CFaultCollection {
public:
    DefinitionMap<CFaultData> m_map;
    bool m_bLoaded = false;
};

}  // namespace alerts
