// Feeds arbitrary bytes to the configuration area's readers of outside input. The first byte
// picks the reader; the rest is its input.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "console/configuration/device_prop_dialog.h"
#include "console/configuration/ip_text.h"
#include "console/configuration/monitor_naming.h"
#include "console/configuration/property_check.h"
#include "console/configuration/rule_store.h"
#include "console/configuration/syslog_monitors.h"
#include "console/configuration/temporarily_disabled_dlg.h"
#include "console/controls/dev_prop_data.h"
#include "console/controls/edit_property_dialog.h"
#include "console/data/entity_template_data.h"
#include "console/data/entity_tree_node.h"
#include "console/data/threshold_item.h"
#include "platform/archive.h"
#include "platform/codepage.h"
#include "standins/nnm_service.h"

namespace {

// "name=value" lines of `text` from line `first` on.
std::vector<std::pair<std::string, std::string>> NameValues(const std::vector<std::string>& lines,
                                                            std::size_t first) {
    std::vector<std::pair<std::string, std::string>> out;
    for (std::size_t i = first; i < lines.size(); ++i) {
        const std::size_t equals = lines[i].find('=');
        if (equals != std::string::npos)
            out.emplace_back(lines[i].substr(0, equals), lines[i].substr(equals + 1));
    }
    return out;
}

int Sign(int v) { return v < 0 ? -1 : (v > 0 ? 1 : 0); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    // The high bit is case 7's code page: the target is chosen by the other seven.
    const int which = (data[0] & 0x7F) % 11;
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
        case 9: {
            // A property page's records and data nodes of any texts: the tree's order is a
            // consistent one (never a before b and b before a), and an edit of a part of any kind
            // writes into the nodes or makes new ones without losing or doubling any.
            std::vector<std::string> lines;
            for (std::size_t at = 0; at <= input.size();) {
                const std::size_t end = std::min(input.find('\n', at), input.size());
                lines.push_back(input.substr(at, end - at));
                at = end + 1;
            }
            EntityTemplateData record, other;
            record.m_strName = lines[0];
            record.m_strSort = lines.size() > 1 ? lines[1] : std::string();
            record.m_strSortType = data[0] & 0x40 ? "int32" : "text";
            record.m_nPropType = (data[0] >> 4) % 4 - 1;
            record.m_nIndex = lines.size() > 2 ? static_cast<int>(lines[2].size()) : 0;
            other.m_nIndex = static_cast<int>(input.size() % 7);
            auto* sub = new EntityTemplateData;
            sub->m_strName = record.m_strName + "\\" + (lines.size() > 3 ? lines[3] : "v");
            sub->m_nPropType = 0;
            record.m_children.push_back(sub);
            EntityTreeNode a, b, parent;
            a.m_strPath = b.m_strPath = record.m_strName;
            a.m_nKind = data[0] & 1;
            for (const auto& [name, value] : NameValues(lines, 4)) {
                (value.size() % 2 ? a : b).m_props[name] = value;
                if (name.size() % 3 == 0) {
                    auto* child = new EntityTreeNode;
                    child->m_strPath = sub->m_strName;
                    child->m_props[name] = value;
                    child->m_pParent = &a;
                    a.m_children.push_back(child);
                }
            }
            const CDevPropData pa(&a, &record), pb(&b, &record), po(&b, &other);
            for (const auto& [x, y] : {std::pair{&pa, &pb}, {&pa, &po}, {&pb, &po}})
                if (Sign(CDevicePropDialog::CompareTreeItems(x, y)) !=
                    -Sign(CDevicePropDialog::CompareTreeItems(y, x)))
                    std::abort();
            if (CDevicePropDialog::CompareTreeItems(&pa, &pa) != 0) std::abort();
            std::vector<std::pair<CString, CString>> texts;
            for (const auto& [name, value] : NameValues(lines, 4))
                texts.emplace_back(name.c_str(), value.c_str());
            for (EntityTreeNode* node : {&a, static_cast<EntityTreeNode*>(nullptr)}) {
                CDevPropData pair(node, &record);
                CEditPropertyDialog::Rows rows;
                CEditPropertyDialog::CollectRows(&pair, rows);
                std::list<EntityTreeNode*> made;
                const std::size_t before = a.m_children.size();
                CEditPropertyDialog::ApplyTexts(&pair, texts, made);
                if (node != nullptr && !made.empty() && record.m_nPropType == 2) std::abort();
                if (a.m_children.size() < before) std::abort();  // nothing stored is lost
                for (EntityTreeNode* left : made) delete left;
            }
            break;
        }
        case 10: {
            // The network-management stand-in's readers: a script text and the texts of a
            // command record. A step's label is a number of at most four digits; a record text
            // is at most its area, holds no NUL and comes from inside the record.
            std::vector<standins::NnmScriptStep> steps;
            if (standins::ReadNnmScript(input, steps))
                for (const auto& step : steps)
                    if (step.label.empty() || step.label.size() > 4 ||
                        step.label.find_first_not_of("0123456789") != std::string::npos)
                        std::abort();
            const auto* bytes = reinterpret_cast<const std::uint8_t*>(input.data());
            for (const std::size_t at : {std::size_t{0}, std::size_t{1024}, std::size_t{2048},
                                         input.size() / 2, input.size()}) {
                const std::string text = standins::NnmRecordText(bytes, input.size(), at, 1024);
                if (text.size() > 1024 || text.find('\0') != std::string::npos ||
                    (at >= input.size() && !text.empty()))
                    std::abort();
            }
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
