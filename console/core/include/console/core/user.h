// The console's user object. For the logged-in user it holds what the login's user check
// delivered (record fields, function rights, object rights, visible maps, groups) and answers
// every rights question the console asks; the checks never touch the server.
//
// Rights model: function rights are right names in a list; object rights are right-name lists
// by dotted entity id, inherited from the nearest ancestor that has an entry; the alert, SMS and
// e-mail rights are lists by the object's number (one map for the three kinds); a member of the
// administrators' group "UG" passes every check. Right names compare exactly, case included.
//
// No lock: the user check fills the rights on the main thread before any loader thread starts;
// the loaders then only read IsAdministrator and the root ids.
#pragma once

#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "console/core/user_group.h"

// Right maps are looked up by views of an id's ancestors without making their texts.
struct RightKeyHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view key) const {
        return std::hash<std::string_view>{}(key);
    }
};
using RightList = std::vector<std::string>;
using RightMap = std::unordered_map<std::string, RightList, RightKeyHash, std::equal_to<>>;

class CUser {
public:
    CUser();
    explicit CUser(const std::string& serverAddress);
    virtual ~CUser();

    CUser(const CUser&) = delete;
    CUser& operator=(const CUser&) = delete;

    // Empties password, login name, e-mail, SMS number, server address and key name; clears the
    // disabled and LDAP flags.
    void Reset();
    // Empties the function rights, the root ids, both visible-map lists and the further texts,
    // and the four right-list maps. The user check calls it before it fills them again.
    void ClearRights();

    // The first group of the group list with that key; false (and null) when none.
    bool FindGroup(const std::string& key, CUserGroup*& group) const;
    // Appends a group the user now owns.
    void AddGroup(std::unique_ptr<CUserGroup> group);
    const std::vector<std::unique_ptr<CUserGroup>>& GetGroups() const { return m_groups; }

    bool IsAdministrator() const;
    // The right list that applies to a monitored object: the entry of the id, else of its
    // nearest ancestor (GetParentId walk); null when the walk finds none.
    const RightList* FindObjectRights(const std::string& id) const;

    bool CanOperateGroup(const std::string& id) const;
    bool CanViewGroup(const std::string& id) const;
    bool CanOperateObject(const std::string& id) const;
    bool CanViewObject(const std::string& id) const;

    bool CanViewAlertGroup(const std::string& id) const;
    bool CanOperateAlertGroup(const std::string& id) const;
    bool CanManageSms(const std::string& id) const;
    bool CanManageEmail(const std::string& id) const;
    bool HasAlertGroupEntry(const std::string& id) const;

    bool CanUseReports() const;
    // Also known as CanOperateReports: report, viewreport or opreport.
    bool CanViewReports() const;
    bool CanOperateReports() const { return CanViewReports(); }
    bool CanOpenSettings() const;
    bool CanManageUsers() const;
    bool CanViewOperateLog() const;
    bool CanUseTools() const;

    // Record fields.
    std::int32_t m_nId = -1;
    std::string m_strName;
    std::string m_strLabel;
    std::string m_strDescription;
    std::string m_strPassword;  // for the logged-in user: the MD5 hex digest sent at login
    std::string m_strLoginName;
    std::string m_strEmail;
    std::string m_strSms;
    std::string m_strServerAddress;
    std::string m_strKeyName;
    std::int32_t m_bDisabled = 0;
    std::int32_t m_bLdap = 0;

    // Rights, filled by the user check.
    std::vector<std::string> m_funcRights;
    RightMap m_objectRights;  // by dotted entity id
    RightMap m_rightListsA;   // further lists (position 4 of the reply)
    RightMap m_rightListsB;   // further lists (position 6)
    RightMap m_alertRights;   // alert groups, SMS and e-mail objects by number
    std::vector<std::string> m_rootIds;
    std::vector<std::string> m_logicMaps;
    std::vector<std::string> m_topoMaps;
    std::map<std::string, std::string> m_texts;

private:
    bool HasFunctionRight(std::initializer_list<const char*> names) const;
    bool ObjectListHolds(const std::string& id, std::initializer_list<const char*> names) const;
    bool AlertListHolds(const std::string& id, std::initializer_list<const char*> names) const;

    std::vector<std::unique_ptr<CUserGroup>> m_groups;
};
