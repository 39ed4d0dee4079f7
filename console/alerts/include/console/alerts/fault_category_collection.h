// The data document's fault categories by id (a slot of the document, fault_collection_access.h),
// owned here. The fault category page fills it once and keeps it in step with its edits.
#pragma once

#include "console/alerts/fault_category.h"
#include "console/common/definition_map.h"

namespace alerts {

class CFaultCategoryCollection {
public:
    DefinitionMap<CFaultCategory> m_map;
    bool m_bLoaded = false;
};

}  // namespace alerts
