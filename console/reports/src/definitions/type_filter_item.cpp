/*
 * Copies a filter item member by member; the constructor and the assignment list the same four
 * members, so a new one belongs in both.
 */
#include "console/reports/definitions/type_filter_item.h"

TypeFilterItem::TypeFilterItem(const TypeFilterItem& other)
    : m_strKeyPath(other.m_strKeyPath),
      m_strLabel(other.m_strLabel),
      m_strText4(other.m_strText4),
      m_nIndex(other.m_nIndex) {}

TypeFilterItem& TypeFilterItem::operator=(const TypeFilterItem& other) {
    if (this == &other) return *this;
    m_strKeyPath = other.m_strKeyPath;
    m_strLabel = other.m_strLabel;
    m_nIndex = other.m_nIndex;
    m_strText4 = other.m_strText4;
    return *this;
}
