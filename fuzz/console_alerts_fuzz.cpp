// Feeds arbitrary bytes to the alert rules' readers: the first byte picks the reader (the group
// list, the rule list with the rules built from it as a load builds them, the reply number, the
// ";" lists, the checked formatter with the rest as its pattern, the stand-in's key-name filter
// and its group decoder), the rest is its input.
#include <cstdint>
#include <list>
#include <string>

#include "alert_pages.h"
#include "console/alerts/alert_action.h"
#include "console/alerts/alert_list_text.h"
#include "console/alerts/alert_service.h"
#include "console/alerts/cop_alert_json.h"
#include "console/alerts/operate_group.h"
#include "console/core/text_format.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    const int which = data[0] % 8;
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    switch (which) {
        case 0: {
            std::list<CGroupData::Record> groups;
            alerts::CoperateGroup::JsonAllin(groups, text);
            break;
        }
        case 1: {
            alerts::AlertJsonList rules;
            alerts::CopAlertJson::ParsetheList(rules, text);
            for (const auto& rule : rules) {
                alerts::SplitAlertList(rule->Scope);
                alerts::SplitAlertList(rule->TplId);
                for (const auto& record : rule->actions) {
                    auto action = alerts::NewAlertAction(record->ActionType);
                    if (action) action->FromRecord(*record);
                }
            }
            alerts::FreeAlertJsonList(rules);
            break;
        }
        case 2:
            alerts::ReplyNumber(text);
            break;
        case 3:
            alerts::JoinAlertList(alerts::SplitAlertList(text));
            alerts::JoinAlertNumbers(alerts::SplitAlertNumbers(text));
            break;
        case 4:
            FormatText(text, {std::string_view("value"), std::int64_t{-7}, std::string_view(text)});
            break;
        case 5: {
            int number = 0;
            standins::web::NumberedKeyName(text, "G_Group", number);
            standins::web::NumberedKeyName(text, "A_Alert", number);
            break;
        }
        default: {
            std::string label;
            standins::web::AlertGroupLabel(text, label);
            break;
        }
    }
    return 0;
}
