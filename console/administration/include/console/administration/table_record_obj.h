// CTableRecordObj: one entry of the user and group dialogs' membership lists: a user (its id
// and name) or a group (its key, such as "UG", and name), with a description.
#pragma once

#include <cstdint>
#include <string>
#include <utility>

class CTableRecordObj {
public:
    CTableRecordObj() = default;
    CTableRecordObj(std::int32_t id, std::string name, std::string key = {},
                    std::string description = {})
        : m_nId(id),
          m_strName(std::move(name)),
          m_strKey(std::move(key)),
          m_strDescription(std::move(description)) {}

    bool operator==(const CTableRecordObj&) const = default;

    std::int32_t m_nId = -1;
    std::string m_strName;
    std::string m_strKey;
    std::string m_strDescription;
};
