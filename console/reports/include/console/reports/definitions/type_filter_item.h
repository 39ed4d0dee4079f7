// TypeFilterItem: one entity type as the device dialogs keep it in their maps of device types:
// its key path, its label, two texts and two numbers of theirs (the type's index and one more).
// A new item has empty texts and both numbers -1. A copy, and an assignment, carry the key path,
// the label, the index and the fourth text only: the third text and the second number belong
// to the item they are in (a copy starts them empty and -1, an assignment leaves them).
#pragma once

#include <cstdint>
#include <string>

class TypeFilterItem {
public:
    TypeFilterItem() = default;
    TypeFilterItem(const TypeFilterItem& other);
    TypeFilterItem& operator=(const TypeFilterItem& other);
    ~TypeFilterItem() = default;

    std::string m_strKeyPath;
    std::string m_strLabel;
    std::string m_strText3;
    std::string m_strText4;
    std::int32_t m_nIndex = -1;
    std::int32_t m_nNumber2 = -1;
};
