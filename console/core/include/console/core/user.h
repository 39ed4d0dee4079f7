// The console's user object. For the logged-in user it holds what the login's user check
// delivered (record fields, function rights, object rights, visible maps, groups) and answers
// every rights question the console asks; the checks never touch the server.
//
// Rights model: function rights are right names in a list; object rights are right-name lists
// by dotted entity id, inherited from the nearest ancestor that has an entry; the alert, SMS and
// e-mail rights are lists by the object's number (one map for the three kinds); a member of the
// administrators' group "UG" passes every check. Right names compare exactly, case included.
//
// Accounts are stored in ZQ_INI: one key "USER\user_<id>" per account and the account's group
// keys in the property "<id>" of UAUGRelation. Other CUser objects (accounts shown by the
// administration views, members loaded into a group tree) are read and written by the storage
// calls below; each opens the object's own key handle when it needs one. The password is held in
// clear in an account read from the server (in the logged-in user: its MD5 digest) and stored
// only enciphered; it is never logged.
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
#include "console/core/user_group_tree.h"

// Right maps are looked up by views of an id's ancestors without making their texts.
struct RightKeyHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view key) const {
        return std::hash<std::string_view>{}(key);
    }
};
using RightMap = std::unordered_map<std::string, RightList, RightKeyHash, std::equal_to<>>;

class CUser {
public:
    CUser();
    explicit CUser(const std::string& serverAddress);
    virtual ~CUser();

    CUser(const CUser&) = delete;
    CUser& operator=(const CUser&) = delete;

    // Longest password (clear or stored form) an account keeps; longer ones are refused.
    static constexpr std::size_t kMaxPasswordLength = 999;
    // Attempts at a new account id when another console took the one tried.
    static constexpr int kNewIdAttempts = 32;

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

    // --- Account storage (true on success). ---
    // Opens the handle when closed and moves it to USER; on 107 closes it and answers whether a
    // fresh open succeeded.
    bool OpenUserKey();
    // Fills the record from "USER\<keyName>" and the groups map from UAUGRelation. A failed read
    // has set the key name and server address and leaves the other fields as they were.
    bool LoadRecord(const std::string& keyName, const std::string& serverAddress, void*& keyHandle);
    // The same, answering the Datalane status of the failed step (1 when read).
    // `memo`, when given, is the group tree's load: keys it read already are not asked for again,
    // and the relation entry comes from the load's reading of UAUGRelation.
    int LoadRecordStatus(const std::string& keyName, const std::string& serverAddress,
                         void*& keyHandle, CKeyReadMemo* memo = nullptr);
    // The groups map from the account's relation entry; unchanged when UAUGRelation cannot be
    // read. Groups whose key cannot be read or has no "Name" are left out.
    void LoadGroupRelations(void*& keyHandle, CKeyReadMemo* memo = nullptr);
    // Reads the account (keeping the password field as it is: the logged-in user holds the
    // digest), extends the root group ids and loads the group tree the first time or when forced.
    void Load(bool force);
    // Stores the account; a new one (id -1) first claims the next free id: the key
    // "USER\user_<n>" is created exclusively, so two consoles never share an id, and "max" is
    // raised to it afterwards. Refused before anything is written when the password does not fit
    // or cannot be enciphered.
    bool Save();
    // Writes only "Pwd" from m_strPassword (enciphered).
    bool SavePassword();
    // Writes only "Pwd" from the given clear password (enciphered); m_strPassword is untouched.
    bool SavePassword(const std::string& clearPassword);
    // The relation entry: every key of the groups map followed by ";".
    bool SaveGroupRelations();
    // Deletes the relation entry (a missing one counts as empty) and the account key. The groups
    // map moves to the removed map.
    bool Delete();
    // Replaces the groups map; the added and removed maps say which groups were joined and left.
    void SetGroups(const std::vector<CUserGroup*>& groups);
    // The login names of every account on the server, read once per object.
    void LoadLoginNames();
    // Appends each key of the groups map that does not contain a listed id.
    void CollectGroupIds();

    // Gives the user's groups the manager right on a new object, and the user too; nothing
    // without groups.
    void GrantAlertRights(const std::string& id);
    void GrantSmsRights(const std::string& id);
    void GrantEmailRights(const std::string& id);
    void RemoveAlertRights(const std::string& id);
    void RemoveSmsRights(const std::string& id);
    void RemoveEmailRights(const std::string& id);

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
    // Whether a Visio drawing (its key name under ZQ_INI "Visio") is the user's to see: an
    // administrator sees every drawing, anybody else those of the Visio grants that came with
    // the login (m_rightListsB, whatever each grant holds).
    bool HasVisioEntry(const std::string& keyName) const;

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
    RightMap m_rightListsB;   // further lists (position 6): the Visio grants by drawing key
    RightMap m_alertRights;   // alert groups, SMS and e-mail objects by number
    std::vector<std::string> m_rootIds;
    std::vector<std::string> m_logicMaps;
    std::vector<std::string> m_topoMaps;
    std::map<std::string, std::string> m_texts;

    // Storage.
    void* m_hKey;                                        // on ZQ_INI; -1 while closed; owned
    std::map<std::string, std::string> m_userGroups;     // group key -> name
    std::map<std::string, std::string> m_removedGroups;  // left by SetGroups or Delete
    std::map<std::string, std::string> m_addedGroups;    // joined by SetGroups
    std::vector<std::string> m_groupIds;                 // roots of the group tree; only grows
    std::vector<std::string> m_loginNames;
    CUserGroupTree m_groupTree;

private:
    void GrantRights(std::string_view prefix, const char* right, const std::string& id);
    void RemoveRights(std::string_view prefix, const std::string& id);
    bool ClaimNewId();
    bool HasFunctionRight(std::initializer_list<const char*> names) const;
    bool ObjectListHolds(const std::string& id, std::initializer_list<const char*> names) const;
    bool AlertListHolds(const std::string& id, std::initializer_list<const char*> names) const;

    std::vector<std::unique_ptr<CUserGroup>> m_groups;
};
