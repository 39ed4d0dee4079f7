/*
 * Converts task plans to and from JSON text. A list is an object whose members TaskPlan_1,
 * TaskPlan_2 and so on each hold a plan as JSON text of its own, so loading parses twice: the
 * outer object first, then each member through TaskPlanData::Jsonin. Each plan and the list have
 * their own locks.
 */
#include "console/data/task_plans.h"

#include <cstdio>

#include <json/json.h>

#include "console/data/json_text.h"

namespace {
std::string DayName(int i) { return "Day" + std::to_string(i + 1); }
}  // namespace

std::string TaskPlanData::Json(TaskPlanData& plan) {
    std::lock_guard<std::mutex> hold(plan.m_lock);
    Json::Value root(Json::objectValue);
    root["id"] = plan.id;
    root["type"] = plan.type;
    root["label"] = plan.label;
    root["Des"] = plan.Des;
    for (int i = 0; i < 7; ++i) root[DayName(i)] = plan.Day[i];
    return WriteJsonStyled(root);
}

std::int32_t TaskPlanData::Jsonin(const std::string& text, TaskPlanData& plan) {
    std::lock_guard<std::mutex> hold(plan.m_lock);
    Json::Value root;
    if (!ReadJsonText(text, root)) {
        std::printf("read() failed\n");
        std::fflush(stdout);
        return 1000;
    }
    CopyJsonInt(root, "id", plan.id);
    CopyJsonInt(root, "type", plan.type);
    CopyJsonString(root, "label", plan.label);
    CopyJsonString(root, "Des", plan.Des);
    for (int i = 0; i < 7; ++i) CopyJsonString(root, DayName(i).c_str(), plan.Day[i]);
    return 1;
}

std::int32_t TaskPlanList::Jsonin(const std::string& text) {
    std::lock_guard<std::mutex> hold(m_lock);
    // Old plans go before parsing, so unreadable text leaves the list empty. Valid JSON that is
    // not an object also leaves it empty but returns 1.
    m_plans.clear();
    Json::Value root;
    if (!ReadJsonText(text, root)) return 1000;
    if (!root.isObject()) return 1;
    // The member count sets how many numbered names are looked up.
    const Json::ArrayIndex count = root.size();
    for (Json::ArrayIndex n = 1; n <= count; ++n) {
        std::string member;
        CopyJsonString(root, ("TaskPlan_" + std::to_string(n)).c_str(), member);
        auto plan = std::make_unique<TaskPlanData>();
        TaskPlanData::Jsonin(member, *plan);
        m_plans.push_back(std::move(plan));
    }
    return 1;
}

void TaskPlanList::Clear() {
    std::lock_guard<std::mutex> hold(m_lock);
    m_plans.clear();
}
