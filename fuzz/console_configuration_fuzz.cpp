// Feeds arbitrary bytes to the configuration area's readers of outside input. The first byte
// picks the reader; the rest is its input.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "console/configuration/ip_text.h"
#include "console/configuration/monitor_naming.h"
#include "console/configuration/property_check.h"
#include "console/configuration/rule_store.h"
#include "console/configuration/syslog_monitors.h"
#include "console/configuration/temporarily_disabled_dlg.h"
#include "console/data/threshold_item.h"
#include "platform/archive.h"
#include "platform/codepage.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    const int which = data[0] % 9;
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
            // One rule's JSON of either kind, and the id list splitter; what is read writes
            // back to JSON that reads the same.
            SnmpTrapRule rule;
            if (SnmpTrapRuleFromJson(input, rule) == 1) {
                SnmpTrapRule again;
                if (SnmpTrapRuleFromJson(SnmpTrapRuleToJson(rule), again) != 1 ||
                    SnmpTrapRuleToJson(again) != SnmpTrapRuleToJson(rule))
                    std::abort();
            }
            SyslogRule syslog;
            if (SyslogRuleFromJson(input, syslog) == 1) {
                SyslogRule again;
                if (SyslogRuleFromJson(SyslogRuleToJson(syslog), again) != 1 ||
                    SyslogRuleToJson(again) != SyslogRuleToJson(syslog))
                    std::abort();
            }
            for (const std::string& piece : SplitToTrimmedList(input))
                if (piece.empty() || piece.find(';') != std::string::npos) std::abort();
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
        case 8: {
            // A stored address text: read strictly, and what is read writes back the same.
            std::uint32_t address = 0;
            if (ParseIpText(input, address)) {
                std::uint32_t again = 0;
                if (!ParseIpText(FormatIpText(address), again) || again != address) std::abort();
            }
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
        case 7: {
            // A naming rule, a monitor name and field values ("name=value" lines) as a type's
            // definition and an operator give them, under either code page the console runs in.
            const UINT page = tarvex::ansi_code_page();
            tarvex::set_ansi_code_page(data[0] & 0x80 ? 936 : 65001);
            std::vector<std::string> lines;
            for (std::size_t at = 0; at <= input.size();) {
                const std::size_t end = std::min(input.find('\n', at), input.size());
                lines.push_back(input.substr(at, end - at));
                at = end + 1;
            }
            const std::string rule = lines[0];
            const std::string name = lines.size() > 1 ? lines[1] : std::string();
            const FieldValueLookup fields = [&lines](const std::string& key, std::string& value) {
                for (std::size_t i = 2; i < lines.size(); ++i)
                    if (lines[i].compare(0, key.size() + 1, key + "=") == 0) {
                        value = lines[i].substr(key.size() + 1);
                        return true;
                    }
                return false;
            };
            const std::string built = BuildNameFromRule(rule, fields);
            if (!built.empty() && built.back() == ' ') std::abort();  // trailing blanks trimmed
            // Values that did not change leave the name as it was.
            if (RenameByRule(name, rule, fields, fields) != name) std::abort();
            RenameByRule(name, rule, fields, [](const std::string&, std::string& value) {
                value = "x y";
                return true;
            });
            const std::string caption = CutCaption(name, 50, 50);
            if (caption != name &&
                (caption.size() > 53 ||
                 name.compare(0, caption.size() - 3, caption, 0, caption.size() - 3) != 0))
                std::abort();  // a cut caption is a prefix of at most 50 bytes and "..."
            tarvex::set_ansi_code_page(page);
            break;
        }
    }
    return 0;
}
