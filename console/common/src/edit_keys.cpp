/*
 * Marks an id as being edited through an entry in the document; the entry's presence is what
 * counts, not the 0 stored with it.
 */
#include "console/common/edit_keys.h"

#include <cstdint>

#include "console/core/hq_data_docoment.h"

std::string ReserveEditKey(CHqDataDocoment& document, const std::string& id) {
    document.SetEditingObject(id, 0);
    return id;
}

void ReleaseEditKey(CHqDataDocoment& document, const std::string& id) {
    document.RemoveEditingObject(id);
}

bool IsEditKeyReserved(const CHqDataDocoment& document, const std::string& id) {
    std::uint32_t value = 0;
    return document.FindEditingObject(id, value) != 0;
}
