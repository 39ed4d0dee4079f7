/*
 * Answers permission questions for one account from rights held in memory. The Can methods end in
 * one of three checks: the list of function rights, the object map searched from an id up through
 * its parents, or the alert map searched by exact id. Membership in the group keyed UG passes a
 * check before its list is read. The answers depend on m_groups and the right maps being filled
 * beforehand; while they are empty, the checks refuse. The user owns its groups, and FindGroup
 * lends out plain pointers that end with it.
 */
#include "console/core/user.h"

#include <algorithm>

namespace {

const char* const kAdministratorsGroup = "UG";

// One match is enough. The comparison is exact and case-sensitive, and an empty list holds
// nothing.
bool ListHolds(const RightList& list, std::initializer_list<const char*> names) {
    for (const std::string& right : list)
        for (const char* name : names)
            if (right == name) return true;
    return false;
}

// The parent of a dotted entity id, as GetParentId gives it, as a view of the id.
std::string_view ParentView(std::string_view id) {
    const std::size_t dot = id.rfind('.');
    if (dot == std::string_view::npos || dot == 0) return id;
    const std::string_view head = id.substr(0, dot);
    // The first .SubMonitor or .SD in the head wins over the last dot: a.SD1.x.y gives a, not
    // a.SD1.x. A mark at position 0 is passed over, as cutting there would leave an empty id.
    std::size_t at = head.find(".SubMonitor");
    if (at != std::string_view::npos && at > 0) return head.substr(0, at);
    at = head.find(".SD");
    if (at != std::string_view::npos && at > 0) return head.substr(0, at);
    // Searched from the right, so a.SG1.SG2.b gives a.SG1.
    at = head.rfind(".SG");
    if (at != std::string_view::npos) return head.substr(0, at);
    return head;
}

}  // namespace

CUser::CUser() { Reset(); }

CUser::CUser(const std::string& serverAddress) : CUser() { m_strServerAddress = serverAddress; }

CUser::~CUser() {
    m_groups.clear();
    ClearRights();
}

void CUser::Reset() {
    m_strPassword.clear();
    m_strLoginName.clear();
    m_strEmail.clear();
    m_strSms.clear();
    m_strServerAddress.clear();
    m_strKeyName.clear();
    m_bDisabled = 0;
    m_bLdap = 0;
}

void CUser::ClearRights() {
    m_funcRights.clear();
    m_rootIds.clear();
    m_logicMaps.clear();
    m_topoMaps.clear();
    m_texts.clear();
    m_objectRights.clear();
    m_rightListsA.clear();
    m_rightListsB.clear();
    m_alertRights.clear();
}

// On a miss the caller's pointer is set to null, so it can't keep an earlier group.
bool CUser::FindGroup(const std::string& key, CUserGroup*& group) const {
    for (const auto& g : m_groups) {
        if (g->m_strKey == key) {
            group = g.get();
            return true;
        }
    }
    group = nullptr;
    return false;
}

void CUser::AddGroup(std::unique_ptr<CUserGroup> group) {
    if (group) m_groups.push_back(std::move(group));
}

bool CUser::IsAdministrator() const {
    CUserGroup* group = nullptr;
    return FindGroup(kAdministratorsGroup, group);
}

// The nearest entry decides: a list found on the id itself hides the lists of its parents, even
// when it is empty. Null means that neither the id nor a parent has an entry.
const RightList* CUser::FindObjectRights(const std::string& id) const {
    if (m_objectRights.empty()) return nullptr;
    std::string_view current = id;
    for (;;) {
        auto it = m_objectRights.find(current);
        if (it != m_objectRights.end()) return &it->second;
        const std::string_view parent = ParentView(current);
        // ParentView returns an id without a parent unchanged, so equal length ends the climb.
        if (parent.size() == current.size()) return nullptr;
        current = parent;
    }
}

bool CUser::HasFunctionRight(std::initializer_list<const char*> names) const {
    return IsAdministrator() || ListHolds(m_funcRights, names);
}

bool CUser::ObjectListHolds(const std::string& id, std::initializer_list<const char*> names) const {
    if (IsAdministrator()) return true;
    const RightList* list = FindObjectRights(id);
    return list != nullptr && ListHolds(*list, names);
}

// There is no climb to parents here: the id needs an entry of its own.
bool CUser::AlertListHolds(const std::string& id, std::initializer_list<const char*> names) const {
    if (IsAdministrator()) return true;
    auto it = m_alertRights.find(id);
    return it != m_alertRights.end() && ListHolds(it->second, names);
}

bool CUser::CanOperateGroup(const std::string& id) const {
    return ObjectListHolds(id, {"group", "opgroup"});
}
bool CUser::CanViewGroup(const std::string& id) const {
    return ObjectListHolds(id, {"group", "viewgroup"});
}
bool CUser::CanOperateObject(const std::string& id) const {
    return ObjectListHolds(id, {"group", "opgroup", "device", "opdevice"});
}
bool CUser::CanViewObject(const std::string& id) const {
    return ObjectListHolds(id, {"group", "viewgroup", "device", "viewdevice"});
}

bool CUser::CanViewAlertGroup(const std::string& id) const {
    return AlertListHolds(id, {"alertmanager", "viewalert"});
}
bool CUser::CanOperateAlertGroup(const std::string& id) const {
    return AlertListHolds(id, {"alertmanager", "opalert"});
}
bool CUser::CanManageSms(const std::string& id) const { return AlertListHolds(id, {"smsmanager"}); }
bool CUser::CanManageEmail(const std::string& id) const {
    return AlertListHolds(id, {"emailmanager"});
}
bool CUser::HasAlertGroupEntry(const std::string& id) const {
    return IsAdministrator() || m_alertRights.count(id) != 0;
}

bool CUser::CanUseReports() const { return HasFunctionRight({"report", "opreport"}); }
// viewreport opens viewing alone, while opreport passes this check and CanUseReports.
bool CUser::CanViewReports() const {
    return HasFunctionRight({"report", "viewreport", "opreport"});
}
bool CUser::CanOpenSettings() const { return HasFunctionRight({"setting"}); }
bool CUser::CanManageUsers() const { return HasFunctionRight({"usermanager"}); }
bool CUser::CanViewOperateLog() const { return HasFunctionRight({"OperateLog"}); }
bool CUser::CanUseTools() const { return HasFunctionRight({"toolmanager"}); }
