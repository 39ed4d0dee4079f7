// What the areas below the alert area (the event tree, the monitor and device pages) read of the
// console's alert groups and rules, and the group changes they ask for, without naming the
// alert model's classes. The alert area fills it in its registration; unfilled, there are no
// groups, nothing is found and every change fails.
//
// The views are copies made at the call: they stay valid whatever the collection does after.
// User-interface thread only, like the collection behind it.
#pragma once

#include <functional>
#include <string>
#include <vector>

struct AlertRuleInfo {
    int alertId = -1;
    int groupId = -1;
    std::string label;
    std::string remark;
    std::vector<std::string> scope;  // ids of the covered objects
    int tplCondition = 0;
    std::vector<std::string> tplId;  // monitor types the rule is limited to
    int includeType = 0;
    bool disabled = false;
    int actionCount = 0;
    std::vector<int> actionTypes;  // each action's kind (0 e-mail .. 5 LED), in the rule's order
};

struct AlertGroupInfo {
    int groupId = 0;
    std::string name;
    std::vector<AlertRuleInfo> rules;  // in the group's order
    int disabledCount = 0;
    int enabledCount = 0;
};

struct AlertRulesSource {
    // The groups in arrival order; `reload` first reloads the collection from the alert service.
    std::function<std::vector<AlertGroupInfo>(bool reload)> groups;
    // The rule of that id in any group; false when there is none.
    std::function<bool(int alertId, AlertRuleInfo& out)> findAlert;
    // Creates a group through the alert service and adds it: its id, or -1.
    std::function<int(const std::string& name)> addGroup;
    // Gives the group of that id its new name in the collection; false when there is none.
    std::function<bool(int groupId, const std::string& name)> renameGroup;
    // Asks the alert service to delete the group, then takes it and its rules out of the
    // collection whatever the service answered; false when the collection had no such group.
    std::function<bool(int groupId)> deleteGroup;
    // Asks the alert service to delete the group and takes it and its rules out of the
    // collection only when the service did; false, and nothing changed, otherwise.
    std::function<bool(int groupId)> removeGroup;
};

// Installs the source (an empty one removes it).
void SetAlertRulesSource(AlertRulesSource source);
const AlertRulesSource& GetAlertRulesSource();

// The calls through the installed source, with the unfilled answers.
std::vector<AlertGroupInfo> ListAlertGroups(bool reload);
bool FindAlertRule(int alertId, AlertRuleInfo& out);
int AddAlertRuleGroup(const std::string& name);
bool RenameAlertRuleGroup(int groupId, const std::string& name);
bool DeleteAlertRuleGroup(int groupId);
bool RemoveAlertRuleGroup(int groupId);
