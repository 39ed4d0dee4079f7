// One user group as the login's user check delivers it: its key in the settings tree ("UG" is
// the administrators' group), name, description, the server that holds it and its function
// rights. Storage of groups on the server comes with the administration views.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class CUserGroup {
public:
    CUserGroup() = default;
    explicit CUserGroup(std::string key) : m_strKey(std::move(key)) {}
    virtual ~CUserGroup() = default;

    CUserGroup(const CUserGroup&) = delete;
    CUserGroup& operator=(const CUserGroup&) = delete;

    const std::string& GetKey() const { return m_strKey; }

    std::int32_t m_nId = -1;  // groups leave the base record's id unset
    std::string m_strName;
    std::string m_strKey;  // e.g. "UG", "UG.1"
    std::string m_strDescription;
    std::string m_strServerAddress;
    std::string m_strParentKey;
    std::vector<std::string> m_funcRights;
};
