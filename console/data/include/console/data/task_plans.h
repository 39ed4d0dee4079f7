// Task plans (weekly schedules) as the web service keeps them: one indented JSON object per
// plan ({id, type} integers, {label, Des, Day1 ... Day7} strings, the day texts stored as they
// come); the list arrives as one object whose members "TaskPlan_<n>" (n from 1) hold one plan's
// JSON text.
#pragma once

#include <cstdint>
#include <list>
#include <memory>
#include <mutex>
#include <string>

class TaskPlanData {
public:
    // Written and read under the plan's lock; a member of another JSON type keeps its value.
    static std::string Json(TaskPlanData& plan);
    // 1, or 1000 after "read() failed" on standard output when the text does not parse.
    static std::int32_t Jsonin(const std::string& text, TaskPlanData& plan);

    std::int32_t id = -1;
    std::int32_t type = 0;
    std::string label;
    std::string Des;
    std::string Day[7];  // Day1 ... Day7

private:
    std::mutex m_lock;
};

class TaskPlanList {
public:
    // Deletes the plans held, then reads members 1 to the object's member count by number and
    // appends one plan per number. 1, or 1000 when the text does not parse.
    std::int32_t Jsonin(const std::string& text);
    void Clear();

    std::list<std::unique_ptr<TaskPlanData>> m_plans;

private:
    std::mutex m_lock;
};
