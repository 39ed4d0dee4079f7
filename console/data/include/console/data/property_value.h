// The value of one property of a monitored entity: its name, its value text and a companion
// text, and a flag byte (1 marks a secret value, one that travels enciphered).
#pragma once

#include <string>

struct PropertyValue {
    std::string m_strName;
    std::string m_strValue;
    std::string m_strText;
    unsigned char m_bFlag = 0;

    PropertyValue() = default;
    explicit PropertyValue(std::string value, unsigned char flag = 0)
        : m_strValue(std::move(value)), m_bFlag(flag) {}

    // Copies the three texts and the flag of `other`.
    void Assign(const PropertyValue& other) { *this = other; }
};
