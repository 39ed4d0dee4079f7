// CDevPropData: what one item of a device's property list stands for: the node of the device's
// entity data (null while the device has no data for it) and the template record that defines
// the property. The property list owns its records; neither pointer is owned by the record.
// The entity property edit dialog takes one to know what it edits.
#pragma once

class EntityTemplateData;
class EntityTreeNode;

class CDevPropData {
public:
    CDevPropData() = default;
    CDevPropData(EntityTreeNode* node, EntityTemplateData* record)
        : m_pNode(node), m_pRecord(record) {}

    EntityTreeNode* m_pNode = nullptr;
    EntityTemplateData* m_pRecord = nullptr;
};
