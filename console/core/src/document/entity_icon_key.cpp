/*
 * Builds the text key that selects a tree node's icon, by joining an icon name, a size part and a
 * colour part. The node's kind gives a base name, LookUpEntityIcon turns that into an icon name
 * through the template cache or the key store, and the node's state gives the colour. The base
 * name must be worked out before the colour, because that step can change the node's state.
 */
#include "console/core/entity_icon_key.h"

#include <cstdlib>

#include "console/core/entity_base.h"
#include "console/core/hq_base_app.h"
#include "console/core/hq_data_docoment.h"
#include "console/core/tree_data.h"
#include "console/data/comm_obj.h"
#include "console/data/key_handle_pool.h"
#include "console/data/key_properties.h"
#include "datalane/datalane.h"

namespace {

// Gives empty text for a missing property; present lets the caller tell that from a property that
// is held but empty.
std::string PropText(CCommObj& object, const char* name, bool* present = nullptr) {
    PropertyValue value;
    const bool found = object.GetPropertyValue(name, value);
    if (present) *present = found;
    return found ? value.m_strValue : std::string();
}

}  // namespace

std::string EntityIconBaseName(TreeData& node, CCommObj& object, bool expanded) {
    switch (node.m_nType) {
        case TreeData::kKindTopGroup:
            // This writes to the node. GetEntityIconKey reads m_nState afterwards, so a top group
            // comes out GREEN whatever state it had.
            node.m_nState = TreeData::kStateGreen;
            return "Group";
        case TreeData::kKindGroup:
            return expanded ? "GroupOpen" : "Group";
        case TreeData::kKindMonitor:
            return object.IsImportant() ? "CriticalMonitor" : "Monitor";
        case TreeData::kKindDevice: {
            bool present = false;
            const std::string snmp = PropText(object, "_snmpdevicetype", &present);
            if (present) {
                // The property wins over the device type only for 0, 2, 3 and 4; a value such as 1
                // falls through to GetDeviceType. Text without a leading number counts as 0 in
                // atoi and so gives "Switch".
                switch (std::atoi(snmp.c_str())) {
                    case 0:
                    case 2:
                        return "Switch";
                    case 3:
                        // The spelling must match the row in CEntityTemplateCache::BuiltIns, or
                        // the lookup by name misses that row.
                        return "SwtichRouter";
                    case 4:
                        return "Router";
                    default:
                        break;
                }
            }
            return object.GetDeviceType().str();
        }
        default:
            return std::string();
    }
}

// pluginName and objectState matter only for a red state; any state without a case of its own
// gives WHITE.
const char* EntityIconColour(int displayState, const std::string& pluginName, int objectState) {
    switch (displayState) {
        case TreeData::kStateGreen:
            return "GREEN";
        case TreeData::kStateYellow:
            return "YELLOW";
        case TreeData::kStateRed:
            return pluginName == "VADari" && objectState == 4 ? "WHITE" : "RED";
        case TreeData::kStateGray:
            return "GRAY";
        default:
            return "WHITE";
    }
}

// Asks the document's cached templates first and opens the key store only on a miss. Each failure
// on the way ends in kEntityIconDefault, so the caller still gets a usable name.
std::string LookUpEntityIcon(CHqDataDocoment& document, const std::string& server,
                             const std::string& baseName) {
    if (CEntityBase* record = document.GetEntityTemplate(baseName)) return record->m_strIcon.str();
    CKeyHandleLease lease;
    if (AcquireKeyHandle(&lease, "EntityTemplate", server) != 1) return kEntityIconDefault;
    if (ReopenSubKey(lease.Key(), baseName, lease.m_pHandle->m_nMode) != 1)
        return kEntityIconDefault;
    return GetKeyPropertyString("zqIcon", kEntityIconDefault, lease.Key());
}

CString GetEntityIconKey(CHqDataDocoment& document, const std::string& server, TreeData* node,
                         bool large, bool expanded, bool alertsOff) {
    CCommObj* object = nullptr;
    // FindCommObj can succeed with a null object, so both its result and the pointer are checked.
    if (node == nullptr || document.FindCommObj(node->GetId().str(), object) != 0 ||
        object == nullptr)
        return CString(kEntityIconNoObject);
    const std::string base = EntityIconBaseName(*node, *object, expanded);
    const std::string plugin =
        node->m_nType == TreeData::kKindMonitor ? PropText(*object, "zqpluginname") : std::string();
    std::string key = LookUpEntityIcon(document, server, base);
    // alertsOff counts only for large icons; a small one takes size entry 0 either way.
    key += !large ? kEntityIconSizes[0] : alertsOff ? kEntityIconSizes[2] : kEntityIconSizes[1];
    key += EntityIconColour(node->m_nState, plugin, object->m_nState);
    return CString(std::move(key));
}

CString GetEntityIconKey(TreeData* node, bool large, bool expanded, bool alertsOff) {
    CHqBaseApp* app = CHqBaseApp::PeekInstance();
    if (app == nullptr) return CString(kEntityIconNoObject);
    return GetEntityIconKey(app->GetDataDocument(), app->GetServerAddress(), node, large, expanded,
                            alertsOff);
}
