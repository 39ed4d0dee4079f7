#include "console/pages/view/state_icon_keys.h"

#include "console/core/entity_icon_key.h"
#include "console/core/hq_base_app.h"
#include "console/core/hq_data_docoment.h"
#include "console/core/tree_data.h"
#include "console/data/comm_obj.h"
#include "console/data/property_value.h"

StateIconKeys::StateIconKeys(bool large) : m_bLarge(large) {
    if (CHqBaseApp* app = CHqBaseApp::PeekInstance()) {
        m_pDocument = &app->GetDataDocument();
        m_strServer = app->GetServerAddress();
    }
}

StateIconKeys::StateIconKeys(CHqDataDocoment* document, std::string server, bool large)
    : m_pDocument(document), m_strServer(std::move(server)), m_bLarge(large) {}

std::string StateIconKeys::KeyOf(TreeData* node) {
    CCommObj* object = node != nullptr && m_pDocument != nullptr
                           ? m_pDocument->LookupCommObj(node->m_strId.view())
                           : nullptr;
    return KeyOf(node, object);
}

std::string StateIconKeys::KeyOf(TreeData* node, CCommObj* object) {
    if (node == nullptr || object == nullptr || m_pDocument == nullptr) return kEntityIconNoObject;
    const std::string base = EntityIconBaseName(*node, *object, false);
    auto icon = m_icons.find(base);
    if (icon == m_icons.end())
        icon = m_icons.emplace(base, LookUpEntityIcon(*m_pDocument, m_strServer, base)).first;
    std::string key = icon->second;
    key += m_bLarge ? kEntityIconSizes[1] : kEntityIconSizes[0];
    std::string plugin;
    if (node->m_nType == TreeData::kKindMonitor) {
        PropertyValue value;
        if (object->GetPropertyValue("zqpluginname", value)) plugin = value.m_strValue;
    }
    key += EntityIconColour(node->m_nState, plugin, object->m_nState);
    return key;
}
