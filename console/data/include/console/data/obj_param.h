// A named group of properties of a monitored entity (a monitor's configuration page, "page1"
// and so on). Lookups read the first map; an update writes the same value into both.
#pragma once

#include <map>
#include <string>

#include "console/data/property_value.h"

class CObjParam {
public:
    CObjParam() = default;
    explicit CObjParam(std::string name) : m_strName(std::move(name)) {}
    virtual ~CObjParam() = default;

    // The value stored under `name` in the first map; null when absent.
    const PropertyValue* Find(const std::string& name) const {
        auto it = m_props.find(name);
        return it == m_props.end() ? nullptr : &it->second;
    }
    void Set(const std::string& name, const PropertyValue& value) {
        m_props[name] = value;
        m_saved[name] = value;
    }

    std::string m_strName;
    std::map<std::string, PropertyValue> m_props;
    std::map<std::string, PropertyValue> m_saved;
};
