// Feeds arbitrary bytes to the alert rules' readers: the first byte picks the reader (the group
// list, the rule list with the rules built from it as a load builds them, the reply number, the
// ";" lists, the checked formatter with the rest as its pattern, the stand-in's key-name filter
// and its group decoder, a rule reply read into the model as an add or edit takes it, the
// alert-event readers over a record map of any names and tags, the stand-in's query decoder with
// its check of a rule it is sent, a send-log record through the send log's filter, the regular-
// expression search with a pattern and value cut from the input, and both log lists' filters
// over a field map the input builds, the event log's and the syslog page's record readers over
// field maps of any names and tags; the fault scopes, a report section, the mail texts, the fault
// keys read back from a key tree, the whole report page, and the HTML view over a hostile page),
// the rest is its input.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <list>
#include <map>
#include <memory>
#include <string>

#include "alert_pages.h"
#include "console/alerts/alert_action.h"
#include "console/alerts/alert_collection.h"
#include "console/alerts/alert_event_records.h"
#include "console/alerts/alert_group.h"
#include "console/alerts/alert_list_text.h"
#include "console/alerts/alert_report_row.h"
#include "console/alerts/alert_rule_requests.h"
#include "console/alerts/alert_service.h"
#include "console/alerts/cop_alert_json.h"
#include "console/alerts/event_log_row.h"
#include "console/alerts/fault.h"
#include "console/alerts/fault_definitions.h"
#include "console/alerts/fault_report_folder.h"
#include "console/alerts/fault_report_html.h"
#include "console/alerts/log_list_filter.h"
#include "console/alerts/operate_group.h"
#include "console/alerts/syslog_row.h"
#include "console/core/hq_base_app.h"
#include "console/core/hq_data_docoment.h"
#include "console/core/text_format.h"
#include "console/core/tree_data.h"
#include "console/data/comm_obj.h"
#include "console_alerts_fault_fuzz.h"
#include "http_request.h"
#include "outside_regex/search_regex.h"
#include "parcelo/parcelo_message.h"
#include "standins/mail_sink.h"

namespace {

// A record map of `names` (picked by the input's bytes), each value of a kind and bytes the input
// chooses; kind 6 is one of a few monitor and device ids, so the readers get past their lookups.
std::map<std::string, vorn::VariableData> FuzzFieldMap(const std::string& text,
                                                       const char* const* names, int count) {
    static const char* const kKnown[] = {"1.SD.1.SubMonitor.Ping_1", "1.SD.1",
                                         "1.SD.10.SubMonitor.Cpu_1"};
    std::map<std::string, vorn::VariableData> fields;
    std::size_t at = 0;
    while (at + 2 <= text.size()) {
        const char* name = names[static_cast<unsigned char>(text[at]) % count];
        const int kind = static_cast<unsigned char>(text[at + 1]) % 7;
        at += 2;
        const std::size_t take = std::min<std::size_t>(8, text.size() - at);
        std::int64_t number = 0;
        std::memcpy(&number, text.data() + at, take);
        vorn::VariableData value;
        switch (kind) {
            case 0:
                value.SetString(text.substr(at, take).c_str());
                break;
            case 1:
                value.SetInt(static_cast<std::int32_t>(number));
                break;
            case 2:
                value.SetInt64(number);
                break;
            case 3:
                value.SetTimeFace(vorn::TimeFace(number));
                break;
            case 4:
                value.SetDouble(static_cast<double>(number));
                break;
            case 5:
                value.SetBinary(text.data() + at, static_cast<int>(take), true);
                break;
            default:
                value.SetString(kKnown[static_cast<std::uint64_t>(number) % 3]);
                break;
        }
        fields[name] = value;
        at += take;
    }
    return fields;
}

// A record map of the alert tables' field names (and one stranger), read as a current and as a
// history record.
void FuzzAlertEventFields(const std::string& text) {
    static const char* const kNames[] = {
        "MonitorId", "BeginTime", "UpdateTime", "CloseTime",  "EventLevel",     "DeviceId",
        "EventType", "Remark",    "Source",     "ConfirmMan", "ConfirmContent", "ConfirmTime",
        "EventNum",  "UpdateId",  "CloseMan",   "Other"};
    const alerts::AlertEventFields fields = FuzzFieldMap(text, kNames, 16);
    alerts::AlertEventRow current;
    alerts::ReadAlertEventRecord(1, fields, current);
    alerts::AlertEventValues(current);
    alerts::AlertEventRow history;
    alerts::ReadHistoryAlertEventRecord(2, fields, history);
    alerts::HistoryAlertEventValues(history);
}

// A send-log record of the alert report's field names, read through the page's filter in both
// modes against a collection of one rule.
void FuzzSendLogRecord(const std::string& text) {
    static const char* const kFields[] = {"AlertId",  "MonitorId", "Rollup", "Remark",
                                          "SendType", "SendTime",  "zqrid",  "Other"};
    static alerts::CAlertCollection* collection = [] {
        auto* made = new alerts::CAlertCollection();
        auto group = std::make_unique<alerts::CAlertGroup>("Servers", 1);
        auto rule = std::make_unique<alerts::CAlert>();
        rule->AlertId = 1;
        rule->GroupId = 1;
        group->m_alerts.push_back(std::move(rule));
        made->AddGroup(std::move(group));
        return made;
    }();
    std::map<std::string, vorn::VariableData> record;
    std::size_t at = 1;
    while (at + 2 <= text.size()) {
        const char* name = kFields[static_cast<unsigned char>(text[at]) % 8];
        const bool asText = (static_cast<unsigned char>(text[at + 1]) & 1) != 0;
        at += 2;
        const std::size_t take = std::min<std::size_t>(4, text.size() - at);
        std::int32_t number = 0;
        std::memcpy(&number, text.data() + at, take);
        vorn::VariableData value;
        if (asText)
            value.SetString(text.substr(at, take).c_str());
        else
            value.SetInt(number);
        record[name] = value;
        at += take;
    }
    alerts::AlertReportFilter filter;
    filter.mode = !text.empty() && (text[0] & 1) ? 1 : 0;
    filter.rule = collection->FindAlert(1);
    filter.collection = collection;
    filter.sendType = text.size() > 1 ? text[1] % 4 - 1 : -1;
    filter.objects = {"1.SD.1"};
    filter.timePattern = "%Y-%M-%D %H:%m:%S";
    alerts::AlertReportRow row;
    alerts::ReadAlertReportRecord(record, filter, row);
    alerts::AlertReportStateImage(row.state);
}

// A pattern and a value cut from the input at its first NUL (the second byte chooses the case
// flag); the search must answer one of its results whatever the pattern.
void FuzzSearchRegex(const std::string& text) {
    if (text.empty()) return;
    const int icase = text[0] & 1;
    const std::string rest = text.substr(1);
    const std::size_t cut = rest.find('\0');
    const std::string pattern = rest.substr(0, cut);
    const std::string value = cut == std::string::npos ? rest : rest.substr(cut + 1);
    const int result = Search_Regex(value, pattern, icase);
    if (result < kRegexFailed || result > kRegexNoMatch) __builtin_trap();
}

// Both log lists' filters over a field map the input builds: lines "field=value" fill the record,
// lines "?flags field=text" set a filter (flag bits: regular expression, match case).
void FuzzLogListFilters(const std::string& text) {
    RecordRow record;
    alerts::LogListFilter trap(alerts::kSnmpTrapLogList);
    alerts::LogListFilter syslog(alerts::kSyslogLogList);
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        const std::string line = text.substr(start, end - start);
        start = end + 1;
        const std::size_t equals = line.find('=');
        if (equals == std::string::npos) continue;
        if (line.size() > 2 && line[0] == '?') {
            const int flags = line[1];
            const std::string field = line.substr(2, equals - 2);
            const alerts::LogFilterValue value{line.substr(equals + 1), (flags & 1) != 0,
                                               (flags & 2) != 0};
            if (auto* f = trap.ForField(field.c_str())) *f = value;
            if (auto* f = syslog.ForField(field.c_str())) *f = value;
        } else if ((line.size() & 1) != 0) {
            record[line.substr(0, equals)] = vorn::VariableData(line.substr(equals + 1).c_str());
        } else {
            record[line.substr(0, equals)] = vorn::VariableData(static_cast<int>(line.size()));
        }
    }
    trap.Matches(record);
    syslog.Matches(record);
}

// The event log page's reader over a record map of EventLog's names, against a document of one
// device and its monitors, the query naming that device or another.
void FuzzEventLogRecord(const std::string& text) {
    static const char* const kNames[] = {"MonitorId", "CreatTime", "zqrid",  "EventLevel",
                                         "EventType", "Remark",    "Source", "Other"};
    static CHqDataDocoment* document = [] {
        CHqDataDocoment& made = CHqBaseApp::GetInstance()->GetDataDocument();
        TreeData* root = made.GetRootNode();
        root->SetId("1");
        root->m_nType = TreeData::kKindTopGroup;
        made.SetTreeData("1", root);
        static const std::pair<const char*, int> kObjects[] = {
            {"1.SD.1", 2}, {"1.SD.1.SubMonitor.Ping_1", 1}, {"1.SD.10", 2}};
        for (const auto& [id, kind] : kObjects) {
            auto* object = new CCommObj("127.0.0.1", 8121, "{g}");  // the document's for good
            object->m_strId = id;
            object->m_strName = id;
            object->m_nType = kind;
            made.SetCommObj(id, object);
        }
        made.BuildObjectTree();
        return &made;
    }();
    if (text.empty()) return;
    alerts::EventLogScope scope;
    scope.document = document;
    scope.objects = {(text[0] & 1) != 0 ? "1.SD.1" : "1.SD.10"};
    scope.timePattern = "%Y-%M-%D %H:%m:%S";
    scope.levelTexts = {{33516, "normal"}, {33280, "warning"}};
    scope.pluginLabel = [](CCommObj&) { return std::string("Ping"); };
    alerts::ReadEventLogRecord(FuzzFieldMap(text.substr(1), kNames, 8), scope);
    alerts::EventRecordId(vorn::VariableData(text.c_str()));
}

// The syslog records page's reader over a record map of SysLog's names, through both filters.
void FuzzSyslogRecord(const std::string& text) {
    static const char* const kNames[] = {"HappendTime", "HappendIP", "Facility", "Level",
                                         "Content",     "zqrid",     "Other"};
    if (text.empty()) return;
    alerts::SyslogFilter filter;
    filter.mode = text[0] & 1;
    filter.address = "10.10.1.2";
    filter.content = " up ";
    alerts::ReadSyslogRecord(FuzzFieldMap(text.substr(1), kNames, 7), filter);
}

// The pieces of the input between NULs, at least `count` of them (missing ones empty).
std::vector<std::string> FaultPieces(const std::string& text, std::size_t count) {
    std::vector<std::string> pieces;
    std::size_t from = 0;
    while (from <= text.size()) {
        std::size_t end = text.find('\0', from);
        if (end == std::string::npos) end = text.size();
        pieces.push_back(text.substr(from, end - from));
        from = end + 1;
    }
    pieces.resize(std::max(pieces.size(), count));
    return pieces;
}

// What escaping gives is safe in an element and a quoted attribute: no markup characters, and
// every '&' starts one of the five references.
void CheckFaultEscaped(const std::string& escaped) {
    for (char c : std::string("<>\"'"))
        if (escaped.find(c) != std::string::npos) __builtin_trap();
    for (std::size_t at = escaped.find('&'); at != std::string::npos;
         at = escaped.find('&', at + 1)) {
        bool known = false;
        for (const char* reference : {"&amp;", "&lt;", "&gt;", "&quot;", "&#39;"})
            known = known || escaped.compare(at, std::strlen(reference), reference) == 0;
        if (!known) __builtin_trap();
    }
}

// The scope texts of categories and definitions, and the folder name a build time gives.
void FuzzFaultScopes(const std::string& text) {
    for (const std::string& id : alerts::SplitFaultScope(text))
        if (id.empty() || id.find(';') != std::string::npos) __builtin_trap();
    alerts::SplitFaultDefinitionScope(text);
    const std::string name = alerts::FaultFolderTimeName(text);
    if (name.empty() || name.find_first_of("/\\.") != std::string::npos) __builtin_trap();
}

// A category section of the report with hostile label, names, address and remark.
void FuzzFaultDocument(const std::string& text) {
    const std::vector<std::string> piece = FaultPieces(text, 6);
    for (const std::string& p : piece) CheckFaultEscaped(alerts::EscapeFaultHtml(p));
    alerts::CFault fault;
    fault.m_pCategory = std::make_unique<alerts::CFaultCategory>();
    fault.m_pCategory->m_nCategoryId = 3;
    fault.m_pCategory->m_strLabel = piece[0];
    auto device = std::make_unique<alerts::CDeviceFault>();
    device->m_strDeviceName = piece[1];
    device->m_strTargetAddress = piece[4];
    device->m_nFaultCount = 1;
    device->m_nFaultMinutes = static_cast<std::int32_t>(piece[5].size());
    fault.m_devices[piece[1]] = std::move(device);
    alerts::CErrorEvent event;
    event.m_strDeviceName = piece[1];
    event.m_strMonitorName = piece[2];
    event.m_strRemark = piece[3];
    event.m_strDeviceTargetAddress = piece[4];
    event.m_nState = static_cast<std::int32_t>(piece[5].size() % 6);
    event.m_duration = vorn::TimeSegment(static_cast<std::int64_t>(piece[5].size()) * 997);
    fault.m_lstErrorEvents.push_back(event);
    fault.m_nFaultCount = 1;
    fault.m_nFaultMinutes = 0;
    const std::string section = fault.FormatSection(
        "<h2>%%CategroyTitle%%</h2><table>%%CategroyTable%%</table><table>%%ErrorEventTable%%"
        "</table>%%sumcount%%%%sumtime%%%%DAY%%" +
            piece[5],
        piece[5]);
    // Each text of the server reaches the page escaped.
    for (int i = 0; i < 4; ++i)
        if (section.find(alerts::EscapeFaultHtml(piece[i])) == std::string::npos) __builtin_trap();
}

// The mail sink's command reader and Parcelo's recipient, server and subject readers.
void FuzzMailTexts(const std::string& text) {
    const standins::SmtpCommand command = standins::ParseSmtpCommand(text);
    std::string address;
    if (standins::ParseSmtpPath(command.argument, "FROM", address) &&
        address.find_first_of("<>\r\n") != std::string::npos)
        __builtin_trap();
    standins::ParseSmtpPath(command.argument, "TO", address);
    for (const std::string& recipient : parcelo::SplitRecipients(text))
        if (recipient.empty() || recipient.find_first_of(";, \t") != std::string::npos)
            __builtin_trap();
    parcelo::HasLineBreak(text);
    std::string host;
    int port = 0;
    if (parcelo::SplitServer(text, host, port) && (port < 1 || port > 65535 || host.empty()))
        __builtin_trap();
    const std::string subject = parcelo::EncodeHeaderText(text);
    if (subject.find('\n') != std::string::npos && subject.find("\r\n ") == std::string::npos)
        __builtin_trap();
    const std::vector<std::string> piece = FaultPieces(text, 2);
    parcelo::ReferToParts(piece[0], {{piece[1], "x"}});
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    const int which = data[0] % 23;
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
        case 8: {
            AlertJsonRecord record;
            if (alerts::ReadRuleReply(text, record)) {
                std::unique_ptr<alerts::CAlert> rule = alerts::RuleFromRecord(record);
                alerts::EncodedRuleJson(*alerts::CopyRule(*rule), true);
            }
            break;
        }
        case 9:
            FuzzAlertEventFields(text);
            break;
        case 11:
            FuzzSendLogRecord(text);
            break;
        case 12:
            FuzzSearchRegex(text);
            break;
        case 13:
            FuzzLogListFilters(text);
            break;
        case 14:
            FuzzEventLogRecord(text);
            break;
        case 15:
            FuzzSyslogRecord(text);
            break;
        case 16:
            FuzzFaultScopes(text);
            break;
        case 17:
            FuzzFaultDocument(text);
            break;
        case 18:
        case 19:
            FuzzMailTexts(text);
            break;
        case 20:
            alerts_fuzz::FuzzFaultKeys(text);
            break;
        case 21:
            alerts_fuzz::FuzzFaultPage(text);
            break;
        case 22:
            alerts_fuzz::FuzzHtmlView(text);
            break;
        case 10: {
            const auto query = standins::web::ParseQuery(text);
            const auto content = query.find("content");
            standins::web::AlertRuleContentReads(content == query.end() ? text : content->second);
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
