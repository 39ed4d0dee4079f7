// Feeds arbitrary bytes to the configuration area's readers of outside input. The first byte
// picks the reader; the rest is its input.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "console/configuration/property_check.h"
#include "console/configuration/rule_store.h"
#include "console/configuration/syslog_monitors.h"
#include "console/configuration/temporarily_disabled_dlg.h"
#include "console/data/threshold_item.h"
#include "platform/archive.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    const int which = data[0] % 7;
    const std::string input(reinterpret_cast<const char*>(data + 1), size - 1);
    switch (which) {
        case 0: {
            // A stored condition: four counted strings.
            tarvex::MemoryStream stream(input.data(), input.size());
            CArchive archive(&stream, CArchive::load);
            CThresholdItem item;
            try {
                item.Serialize(archive);
            } catch (const CArchiveException&) {
                // a short archive: refused, nothing kept
            }
            break;
        }
        case 1:
            RuleNumberOfMonitorId(input);
            break;
        case 2: {
            std::vector<SyslogRule> rules;
            ParseSyslogConfigListJson(input, rules);
            break;
        }
        case 3: {
            std::vector<SnmpTrapRule> rules;
            ParseSnmpTrapConfigListJson(input, rules);
            break;
        }
        case 4: {
            SnmpTrapRule rule;
            SnmpTrapRuleFromJson(input, rule);
            break;
        }
        case 6: {
            // The disabling's picker text and the window made from it.
            std::string start, end;
            int minutes = 0;
            const std::size_t blank = input.find('\n');
            if (blank != std::string::npos)
                minutes = CTemporarilyDisabledDlg::ReadMinutes(input.substr(blank + 1));
            if (CTemporarilyDisabledDlg::ComputeWindow(input.substr(0, blank), minutes, start,
                                                       end) &&
                (start.size() != 19 || end.empty()))
                std::abort();  // a window read is always written whole
            break;
        }
        case 5: {
            // A property check's answer as a task server sends it, and its page line.
            vorn::VariableData reply;
            reply.SetBinary(input.data(), static_cast<int>(input.size()), true);
            CheckAnswer answer;
            if (ParseCheckAnswer(reply, answer)) {
                const std::string line = CheckResultLine(answer, {}, "/opt/tarvex");
                if (line.find('<', 1) != std::string::npos)
                    std::abort();  // nothing of the answer enters the page unescaped
            }
            break;
        }
    }
    return 0;
}
