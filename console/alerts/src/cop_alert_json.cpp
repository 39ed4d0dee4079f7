#include "console/alerts/cop_alert_json.h"

#include <cstdio>

#include <json/json.h>

#include "console/data/json_text.h"

namespace alerts {

namespace {

void SayLine(const char* line) {
    std::printf("%s\n", line);
    std::fflush(stdout);
}

}  // namespace

std::int32_t CopAlertJson::ParsetheList(AlertJsonList& alerts, const std::string& text) {
    if (text.empty() || text == "m_lstAlert is empty") return 1;
    Json::Value root;
    if (!ReadJsonText(text, root) || !root.isObject()) {
        SayLine("CopAlertJson::ParsetheList() reader.parse() Failed");
        return 1000;
    }
    const unsigned count = root.size();
    for (unsigned i = 1; i <= count; ++i) {
        std::string member;
        if (!CopyJsonString(root, ("Alert_" + std::to_string(i)).c_str(), member)) {
            SayLine("Parse m_lstAlert Failed in CopAlertJson::ParsetheList()");
            return 1000;
        }
        auto rule = std::make_unique<AlertJsonRecord>();
        const std::int32_t read = ::CAlert::Jsonin(member, *rule);
        if (read != 1) return read;
        alerts.push_back(std::move(rule));
    }
    return 1;
}

void FreeAlertJsonList(AlertJsonList& alerts) { alerts.clear(); }

}  // namespace alerts
