// Feeds arbitrary bytes to the console's readers of JSON records and of network-management and
// key-change answers. The first byte picks the reader; the rest is its input.
#include <cstdint>
#include <string>
#include <vector>

#include "console/data/alert_json_record.h"
#include "console/data/db_wei_request.h"
#include "console/data/group_data.h"
#include "console/data/ip_mac_event_config.h"
#include "console/data/message_templates.h"
#include "console/data/named_item_list.h"
#include "console/data/nnm_commands.h"
#include "console/data/task_plans.h"

// No result is checked here: a run fails only when a reader crashes, hangs or trips a sanitizer.
// Each case builds its objects afresh, so no input depends on an earlier one.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    // Bytes that differ by 10 pick the same reader: 3, 13 and 23 all give case 3, and 9 falls to
    // the default.
    const int which = data[0] % 10;
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    switch (which) {
        case 0: {
            int status = 0;
            std::string payload;
            // The text ends at its first 0 byte; without one, find gives npos and substr keeps
            // everything.
            ParseDBWeiReply(text.substr(0, text.find('\0')), status, payload);
            break;
        }
        case 1: {
            NamedItemList item;
            item.Jsonin(text);
            // Runs whatever Jsonin answered, so writing is also tried on an item left by a failed
            // read.
            item.Json();
            break;
        }
        case 2: {
            CGroupData::Record record;
            CGroupData::Jsonin(text, record);
            break;
        }
        case 3: {
            AlertJsonRecord rule;
            CAlert::Jsonin(text, rule);
            CAlert::Json(rule);
            break;
        }
        case 4: {
            AlertActionJsonRecord action;
            CAlertAction::JsonIn(text, action);
            break;
        }
        case 5: {
            TemplateSet set;
            set.Jsonin(text, kEmailTemplate);
            // Reads into the set that already took the same text as the other kind.
            set.Jsonin(text, kSmsTemplate);
            TemplateList one;
            TemplateList::Jsonin(text, kEmailTemplate, one);
            break;
        }
        case 6: {
            TaskPlanList plans;
            plans.Jsonin(text);
            TaskPlanData plan;
            TaskPlanData::Jsonin(text, plan);
            break;
        }
        case 7: {
            // An answer block as it came, in a buffer of its exact length.
            std::vector<uint8_t> block(text.begin(), text.end());
            vorn::VariableData answer;
            answer.SetBinary(block.data(), static_cast<int>(block.size()), true);
            NnmScanStatus status;
            ReadNnmScanStatus(answer, status);
            // Reads the same bytes directly, into a status the first reading may already have
            // filled.
            status.Read(block.data(), block.size());
            break;
        }
        case 8:
            ParseIpv4(text);
            break;
        default: {
            std::vector<std::string> items;
            std::size_t start = 0;
            // Runs one step past the last character so that the final item is stored too: "a\n\nb"
            // gives "a", "" and "b", and an empty text gives one empty item.
            for (std::size_t i = 0; i <= text.size(); ++i)
                if (i == text.size() || text[i] == '\n') {
                    items.push_back(text.substr(start, i - start));
                    start = i + 1;
                }
            NnmWideCommand wide;
            wide.SetCommunities(items);
            NnmCommand command;
            command.SetText2List(items);
            command.SetText1(text);
            break;
        }
    }
    return 0;
}
