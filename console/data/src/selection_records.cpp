/*
 * Destroying a collection also deletes the nodes still in its list.
 */
#include "console/data/selection_records.h"

CTableNode::CTableNode() : m_listChildIds(10) {}

CTableNode::~CTableNode() = default;

CNodeCollection::~CNodeCollection() {
    while (!m_list.IsEmpty()) delete m_list.RemoveHead();
}
