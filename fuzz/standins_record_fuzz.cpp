// Feeds arbitrary bytes to the stand-in web service's readers of the records clients save: the
// first byte picks the reader (modulo 5: an e-mail template, an SMS template, a syslog rule, an
// SNMP-trap rule, a weekly task plan); the rest is the record's JSON. What is read keeps to its
// kind's members.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "rule_pages.h"
#include "task_plan_page.h"
#include "template_pages.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    const int which = data[0] % 5;
    const std::string input(reinterpret_cast<const char*>(data + 1), size - 1);
    if (which == 4) {
        standins::web::TaskPlanRecord plan;
        if (standins::web::TaskPlanFromJson(input, plan) &&
            input.find("\"id\"") == std::string::npos && plan.id != -1)
            std::abort();  // a plan without an id is a new plan
    } else if (which < 2) {
        std::string name, title, content;
        int id = 0;
        if (standins::web::TemplateRecordFromJson(which == 1, input, name, title, content, id) &&
            which == 1 && !title.empty())
            std::abort();  // an SMS template has no subject line
    } else {
        std::vector<std::pair<std::string, vorn::VariableData>> values;
        int id = 0;
        if (standins::web::RuleRecordFromJson(which == 3, input, values, id) &&
            values.size() != (which == 3 ? 7u : 17u))
            std::abort();  // every member of the kind, and no other
    }
    return 0;
}
