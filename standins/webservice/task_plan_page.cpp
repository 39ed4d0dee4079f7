#include "task_plan_page.h"

#include <json/json.h>

#include <algorithm>
#include <climits>
#include <exception>
#include <list>
#include <memory>
#include <mutex>
#include <set>
#include <utility>
#include <vector>

#include "datalane/datalane.h"
#include "object_tree.h"
#include "store_handles.h"

namespace standins::web {

namespace {

const char* const kPlanIni = "ZQ_INI";
const char* const kPlanParent = "task";
const char* const kPlanPrefix = "Schedule_";
constexpr int kPlanKeyExists = 16;
constexpr int kPlanClaimTries = 64;

// Saves and deletes read the stored plans and then write: one change at a time in this service
// (consoles writing the tree themselves are kept apart by the exclusive append).
std::mutex g_planLock;

std::string PlanDayName(int i) { return "Day" + std::to_string(i + 1); }

// A whole decimal number without sign or leading zero, within 32 bits.
bool PlanNumber(const std::string& text, int& out) {
    if (text.empty() || text.size() > 10 || (text[0] == '0' && text.size() > 1)) return false;
    long long value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
    }
    if (value > INT_MAX) return false;
    out = static_cast<int>(value);
    return true;
}

struct StoredPlan {
    int keyNumber = 0;
    TaskPlanRecord record;
};

std::string PlanPath(int keyNumber) {
    return std::string(kPlanParent) + "\\" + kPlanPrefix + std::to_string(keyNumber);
}

TaskPlanRecord PlanFromKey(void*& key, int keyNumber) {
    TaskPlanRecord plan;
    plan.id = keyNumber;
    std::list<std::pair<std::string, vorn::VariableData>> properties;
    if (SelectKeyPropertys(key, properties) != 1) return plan;
    for (const auto& [name, value] : properties) {
        if (name == "id" && value.GetType() == 3)
            plan.id = value.GetInt();
        else if (name == "type" && value.GetType() == 3)
            plan.type = value.GetInt();
        else if (name == "label")
            plan.label = ValueText(value);
        else if (name == "Des")
            plan.Des = ValueText(value);
        else
            for (int i = 0; i < 7; ++i)
                if (name == PlanDayName(i)) plan.Day[i] = ValueText(value);
    }
    return plan;
}

// The stored plans in ascending key number; false when `task` cannot be read (a missing `task`
// is no plan at all).
bool StoredPlans(const std::string& host, std::vector<StoredPlan>& plans) {
    plans.clear();
    ScopedKey key;
    if (OpenKey(host, kPlanIni, kPlanParent, key.handle, kPathMode) != 1) return true;
    std::list<std::string> names;
    if (SelectSubKeys(key.handle, names) != 1) return false;
    std::vector<int> numbers;
    const std::string prefix = kPlanPrefix;
    for (const std::string& name : names) {
        int number = 0;
        if (name.compare(0, prefix.size(), prefix) == 0 &&
            PlanNumber(name.substr(prefix.size()), number))
            numbers.push_back(number);
    }
    std::sort(numbers.begin(), numbers.end());
    for (int number : numbers) {
        if (ReopenSubKey(key.handle, PlanPath(number), kPathMode) != 1) continue;
        plans.push_back({number, PlanFromKey(key.handle, number)});
    }
    return true;
}

std::string PlanCompact(const Json::Value& value) {
    Json::StreamWriterBuilder compact;
    compact["indentation"] = "";
    return Json::writeString(compact, value);
}

Json::Value PlanJson(const TaskPlanRecord& plan) {
    Json::Value out(Json::objectValue);
    out["id"] = plan.id;
    out["type"] = plan.type;
    out["label"] = plan.label;
    out["Des"] = plan.Des;
    for (int i = 0; i < 7; ++i) out[PlanDayName(i)] = plan.Day[i];
    return out;
}

std::string PlanList(const std::string& host) {
    std::vector<StoredPlan> plans;
    if (!StoredPlans(host, plans)) return "error";
    Json::Value list(Json::objectValue);
    int n = 0;
    for (const StoredPlan& plan : plans)
        list["TaskPlan_" + std::to_string(++n)] = PlanCompact(PlanJson(plan.record));
    return PlanCompact(list);
}

bool PutPlanProperty(void*& handle, const std::string& name, vorn::VariableData value) {
    int status = AppendProperty(handle, name, value);
    if (status != 1) status = EditProperty(handle, name, value);
    return status == 1;
}

bool PutPlanInt(void*& handle, const std::string& name, int number) {
    vorn::VariableData value;
    value.SetInt(number);
    return PutPlanProperty(handle, name, value);
}

int PlanCounter(void*& handle) {
    vorn::VariableData value;
    return GetKeyProperty(handle, "max", value) == 1 && value.GetType() == 3 ? value.GetInt() : 0;
}

// Opens `task`, making it when missing.
bool OpenPlanParent(const std::string& host, ScopedKey& key) {
    if (OpenKey(host, kPlanIni, kPlanParent, key.handle, kPathMode) == 1) return true;
    ScopedKey root;
    if (OpenKey(host, kPlanIni, "", root.handle, kPathMode) != 1 &&
        OpenKey(host, kPlanIni, "", root.handle, 1) != 1)
        return false;
    std::string name = kPlanParent;
    const int made = AppendSubKey(root.handle, name);
    if (made != 1 && made != kPlanKeyExists) return false;
    return OpenKey(host, kPlanIni, kPlanParent, key.handle, kPathMode) == 1;
}

// Claims the key of a new plan below `task` (the handle stands there): `max` + 1 first, the next
// number while that key exists or another plan carries that id. The number, or -1.
int ClaimPlanNumber(void*& key, const std::set<int>& ids) {
    long long candidate = static_cast<long long>(std::max(0, PlanCounter(key))) + 1;
    for (int attempt = 0; attempt < kPlanClaimTries; ++attempt) {
        while (candidate <= INT_MAX && ids.count(static_cast<int>(candidate)) != 0) ++candidate;
        if (candidate > INT_MAX) return -1;
        std::string name = kPlanPrefix + std::to_string(candidate);
        const int made = AppendSubKey(key, name);
        if (made == 1) {
            const int number = static_cast<int>(candidate);
            // The counter never goes back: another writer may have moved it past us meanwhile.
            if (PlanCounter(key) < number && !PutPlanInt(key, "max", number)) return -1;
            return number;
        }
        if (made != kPlanKeyExists) return -1;
        candidate = std::max(candidate + 1, static_cast<long long>(PlanCounter(key)) + 1);
    }
    return -1;
}

bool WritePlan(void*& key, const TaskPlanRecord& plan) {
    vorn::VariableData text;
    auto putText = [&](const std::string& name, const std::string& value) {
        text.SetString(value.c_str());
        return PutPlanProperty(key, name, text);
    };
    if (!PutPlanInt(key, "id", plan.id) || !PutPlanInt(key, "type", plan.type) ||
        !putText("label", plan.label) || !putText("Des", plan.Des))
        return false;
    for (int i = 0; i < 7; ++i)
        if (!putText(PlanDayName(i), plan.Day[i])) return false;
    return true;
}

std::string SavePlan(const std::string& host, const std::string& json) {
    TaskPlanRecord plan;
    if (!TaskPlanFromJson(json, plan)) return "error";
    std::lock_guard<std::mutex> hold(g_planLock);
    std::vector<StoredPlan> stored;
    if (!StoredPlans(host, stored)) return "error";
    ScopedKey key;
    if (!OpenPlanParent(host, key)) return "error";
    int keyNumber = -1;
    if (plan.id == -1) {
        std::set<int> ids;
        for (const StoredPlan& s : stored) ids.insert(s.record.id);
        keyNumber = ClaimPlanNumber(key.handle, ids);
        if (keyNumber < 1) return "error";
        plan.id = keyNumber;
    } else {
        auto found = std::find_if(stored.begin(), stored.end(),
                                  [&](const StoredPlan& s) { return s.record.id == plan.id; });
        if (found == stored.end()) return "error";
        keyNumber = found->keyNumber;
    }
    if (ReopenSubKey(key.handle, PlanPath(keyNumber), kPathMode) != 1 ||
        !WritePlan(key.handle, plan))
        return "error";
    return std::to_string(plan.id);
}

std::string DeletePlan(const std::string& host, const std::string& idText) {
    int id = 0;
    if (!PlanNumber(idText, id)) return "error";
    std::lock_guard<std::mutex> hold(g_planLock);
    std::vector<StoredPlan> stored;
    if (!StoredPlans(host, stored)) return "error";
    auto found = std::find_if(stored.begin(), stored.end(),
                              [&](const StoredPlan& s) { return s.record.id == id; });
    if (found == stored.end()) return "error";
    ScopedKey key;
    if (OpenKey(host, kPlanIni, PlanPath(found->keyNumber), key.handle, kPathMode) != 1 ||
        DeleteKey(key.handle) != 1)
        return "error";
    return "ok";
}

}  // namespace

bool TaskPlanFromJson(const std::string& json, TaskPlanRecord& plan) {
    plan = TaskPlanRecord();
    Json::Value record;
    try {
        Json::CharReaderBuilder builder;
        std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
        if (!reader->parse(json.data(), json.data() + json.size(), &record, nullptr) ||
            !record.isObject())
            return false;
    } catch (const std::exception&) {
        return false;  // nesting beyond the reader's limit
    }
    auto integer = [&](const char* name, int initial) {
        const Json::Value& member = record[name];
        return member.isInt() ? member.asInt() : initial;
    };
    auto text = [&](const std::string& name) {
        const Json::Value& member = record[name];
        return member.isString() ? member.asString() : std::string();
    };
    plan.id = integer("id", -1);
    plan.type = integer("type", 0);
    plan.label = text("label");
    plan.Des = text("Des");
    for (int i = 0; i < 7; ++i) plan.Day[i] = text(PlanDayName(i));
    return true;
}

bool AnswerTaskPlanPage(const std::string& path, const std::map<std::string, std::string>& query,
                        const PageContext& context, HttpReply& reply) {
    if (path != "taskplan.json") return false;
    auto id = query.find("id");
    if (id != query.end()) {
        reply.body = DeletePlan(context.dataHost, id->second);
        return true;
    }
    auto record = query.find("record");
    if (record != query.end() && !record->second.empty()) {
        reply.body = SavePlan(context.dataHost, record->second);
        return true;
    }
    reply.contentType = "application/json";
    reply.body = PlanList(context.dataHost);
    return true;
}

}  // namespace standins::web
