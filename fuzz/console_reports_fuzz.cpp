// Feeds arbitrary bytes to the readers of the report definitions this area stores on the data
// server: the first byte picks the reader, the rest is its input. Readers 0-4 are the traffic
// reports', 5-7 the TopN definitions' (a TopN item's properties of any tag, a stored scope text,
// a count text with a monitor's records of any shape ranked in every mode). Property lists are
// lines "name=value" (a value starting with '#' is an integer, else a text). Monitor id texts must
// split into ids that join and split back the same; a traffic device, monitor or report takes
// any property list; the monitors of a report keep the palette's colours; a scope splits back as
// it is written, its entries never empty; ranked results come in ascending order, ratios between 0
// and 100, never more shown than the count. Readers 8-10 are the
// TopN device definitions': joined text lists that join back to themselves, indicator lists
// that encode to as many pieces as they read, and the average of typed records against a
// plain double mean. Reader 11 resolves a polling template's cell against a fixed value source
// (a code of the five, no result unless resolved, a cell without markers left alone, an address
// only from a "##" marker); reader 12 stamps a chosen path's copy (the stamp's 14 digits stand
// before the extension of the file name alone, the rest of the path as it was); reader 13 gives
// the report dialogs' parameter lists a monitor's latest records of any shape (the newest data
// line decides, its definitions "Data0", "Data1" ... in order, each listed as its label and unit).
// Reader 14 is a device report build's answer from its reply queue ("<title>~<file>*<n>"): a
// number only from a '*' followed by digits alone, a folder without ':' or blanks taken from the
// title, and the report's address with that folder as one component that can neither climb nor
// split the path. Reader 15 is a fetched report page: only plain names beside it are linked.
// Reader 16 builds a URL availability report's figures and page from records, names, addresses
// and remarks of any shape (faults within the span, one average per bucket, no markup but the
// report's own, links only to http and https).
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <iterator>
#include <list>
#include <memory>
#include <string>
#include <vector>

#include "console/data/return.h"
#include "console/data/value_conversion.h"
#include "console/reports/definitions/cdm_data_list.h"
#include "console/reports/definitions/monitor_returns.h"
#include "console/reports/definitions/polling_value_source.h"
#include "console/reports/devreport/dev_report_build_rules.h"
#include "console/reports/devreport/dev_report_fetch.h"
#include "console/reports/report_record_order.h"
#include "console/reports/topn/topn_data.h"
#include "console/reports/topn/topn_dlg.h"
#include "console/reports/topn/topn_ranking.h"
#include "console/reports/topndevice/topn_definition_codecs.h"
#include "console/reports/topndevice/topn_device_ranking.h"
#include "console/reports/traffic/traffic_device.h"
#include "console/reports/traffic/traffic_monitor.h"
#include "console/reports/traffic/traffic_report.h"
#include "console/reports/url/url_cal_data.h"

namespace {

PropertyList TrafficPropertiesFrom(const std::string& text) {
    PropertyList list;
    std::size_t at = 0;
    while (at <= text.size() && list.size() < 64) {
        std::size_t end = text.find('\n', at);
        if (end == std::string::npos) end = text.size();
        const std::string line = text.substr(at, end - at);
        const std::size_t eq = line.find('=');
        if (eq != std::string::npos) {
            const std::string value = line.substr(eq + 1);
            if (!value.empty() && value[0] == '#')
                list.emplace_back(line.substr(0, eq),
                                  vorn::VariableData(std::atoi(value.c_str() + 1)));
            else
                list.emplace_back(line.substr(0, eq), vorn::VariableData(value.c_str()));
        }
        at = end + 1;
    }
    return list;
}

bool InPalette(int colour) {
    for (int entry : CTrafficReport::kPalette)
        if (entry == colour) return true;
    return false;
}

const char* const kTopNNames[] = {
    "TopNId",      "Label", "Remark",       "PluginName", "Count",   "CalType", "Sort",
    "IncludeType", "Param", "ShowAllParam", "Scope",      "zq_stat", "usage",   "zq_monitortime"};

// Takes a value of any tag from the input: one byte of tag, then its bytes.
vorn::VariableData TakeValue(const std::uint8_t*& at, const std::uint8_t* end) {
    vorn::VariableData value;
    if (at >= end) return value;
    const int tag = *at++ % 10;
    std::int64_t number = 0;
    for (int i = 0; i < 8 && at < end; ++i) number = (number << 8) | *at++;
    switch (tag) {
        case 1: {
            std::string text;
            while (at < end && *at != 0 && text.size() < 64)
                text.push_back(static_cast<char>(*at++));
            value.SetString(text.c_str());
            break;
        }
        case 3:
            value.SetInt(static_cast<std::int32_t>(number));
            break;
        case 4:
            value.SetInt64(number);
            break;
        case 6: {
            double d = 0;
            static_assert(sizeof d == sizeof number);
            __builtin_memcpy(&d, &number, sizeof d);
            value.SetDouble(d);
            break;
        }
        case 7:
            value.SetFloat(static_cast<float>(number % 100000));
            break;
        case 9:
            value.SetTimeFace(vorn::TimeFace(number & 0xFFFFFFFFll));
            break;
        default:
            break;
    }
    return value;
}

// Fixed answers for the polling markers: every non-empty key an address, every non-empty id a
// state, and a field its name as the value unless the id ends in '5' (no log server) or '1'
// (no such monitor).
class FuzzPollingSource : public PollingValueSource {
public:
    std::vector<CDMData> PollingEntries() override { return {}; }
    int TargetAddress(const std::string& key, std::string& address) override {
        if (key.empty()) return 1;
        address = "10.0.0." + std::to_string(key.size() % 250);
        return 0;
    }
    bool NodeState(const std::string& id, int& state) override {
        if (id.empty()) return false;
        state = static_cast<unsigned char>(id[0]) % 7;
        return true;
    }
    int LatestFieldValue(const std::string& id, const std::string& field, std::string& value,
                         std::string& unit) override {
        if (id.empty() || id.back() == '1') return 1;
        if (id.back() == '5') return 5;
        value = field;
        unit = id.size() % 2 == 0 ? "%" : "";
        return 0;
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    const int which = data[0] % 17;
    const std::uint8_t* at = data + 1;
    const std::uint8_t* end = data + size;
    const std::string input(reinterpret_cast<const char*>(data + 1), size - 1);
    const std::string text = input.substr(0, input.find('\0'));
    switch (which) {
        case 0: {
            const auto ids = CTrafficDevice::SplitMonitorIds(text);
            for (const std::string& id : ids)
                if (id.empty() || id.find(';') != std::string::npos) std::abort();
            if (CTrafficDevice::SplitMonitorIds(CTrafficDevice::JoinMonitorIds(ids)) != ids)
                std::abort();
            break;
        }
        case 1: {
            CTrafficDevice device;
            device.TakeProperties(TrafficPropertiesFrom(text));
            if (device.m_nSelectAll != 0 && device.m_nSelectAll != 1) std::abort();
            break;
        }
        case 2: {
            CTrafficMonitor monitor;
            monitor.TakeProperties(TrafficPropertiesFrom(text));
            monitor.AllocValues(static_cast<int>(text.size() % 64) - 8);
            monitor.ClearData();
            break;
        }
        case 3: {
            CTrafficReport report;
            report.TakeProperties(TrafficPropertiesFrom(text));
            break;
        }
        case 4: {
            // Every line is a monitor entry of one report.
            CTrafficReport report;
            std::size_t at = 0;
            while (at <= text.size() && report.m_monitors.size() < 256) {
                std::size_t end = text.find('\n', at);
                if (end == std::string::npos) end = text.size();
                auto monitor = std::make_unique<CTrafficMonitor>();
                monitor->TakeProperties(TrafficPropertiesFrom(text.substr(at, end - at)));
                report.AddMonitor(std::move(monitor));
                at = end + 1;
            }
            for (const auto& [key, monitor] : report.m_monitors)
                if (!InPalette(monitor->m_nColor)) std::abort();
            break;
        }
        case 5: {
            // A TopN item's properties, each a name of the store's (or a record field) with a
            // value of any tag; a scope read from them splits back as it is written.
            PropertyList properties;
            while (at + 1 < end && properties.size() < 32) {
                const char* name = kTopNNames[*at++ % std::size(kTopNNames)];
                properties.emplace_back(name, TakeValue(at, end));
            }
            CTopNData definition;
            definition.TakeProperties(properties);
            if (CTopNData::SplitScope(definition.ScopeText()) != definition.m_scope) std::abort();
            break;
        }
        case 6: {
            // A stored scope text: its entries are never empty and hold no ';', and they join
            // and split back the same.
            const std::list<std::string> scope = CTopNData::SplitScope(text);
            for (const std::string& entry : scope)
                if (entry.empty() || entry.find(';') != std::string::npos) std::abort();
            CTopNData definition;
            definition.m_scope = scope;
            if (CTopNData::SplitScope(definition.ScopeText()) != scope) std::abort();
            break;
        }
        case 7: {
            // A count text, then a monitor's records of any shape, ranked in every mode.
            const std::size_t cut = input.find('\n');
            const int count = CTopNDlg::CountOf(input.substr(0, cut));
            const std::uint8_t* rows_at =
                cut == std::string::npos ? end : data + 1 + static_cast<std::ptrdiff_t>(cut) + 1;
            RecordRows rows;
            while (rows_at + 1 < end && rows.size() < 64) {
                RecordRow row;
                const int fields = *rows_at++ % 4;
                for (int f = 0; f < fields && rows_at < end; ++f) {
                    const char* name = kTopNNames[11 + *rows_at++ % 3];
                    row[name] = TakeValue(rows_at, end);
                }
                rows.push_back(std::move(row));
            }
            CReturn usage;
            usage.m_strName = "usage";
            usage.m_strDataType = "double";
            const std::list<CReturn*> returns = {&usage};
            TopNMode modes[4];
            modes[0].ratio = modes[0].good = true;
            modes[1].ratio = true;
            modes[2].calType = 1;
            modes[2].param = "usage";
            modes[3].calType = 0;
            modes[3].param = "usage";
            std::vector<std::unique_ptr<TopNResult>> owned;
            for (const TopNMode& mode : modes) {
                RecordRows copy = rows;
                std::unique_ptr<TopNResult> result =
                    ComputeTopNResult("1.SD.1.SubMonitor.Probe_1", copy, returns, mode);
                if (result == nullptr) {
                    if (!mode.ratio || !rows.empty()) std::abort();
                    continue;
                }
                if (mode.ratio && (result->m_dValue < 0.0 || result->m_dValue > 100.0))
                    std::abort();
                owned.push_back(std::move(result));
            }
            std::vector<TopNResult*> results;
            for (const auto& result : owned) results.push_back(result.get());
            SortTopNResults(results);
            bool comparable = true;
            for (const TopNResult* result : results)
                comparable = comparable && !std::isnan(result->m_dValue);
            for (std::size_t i = 1; comparable && i < results.size(); ++i)
                if (results[i - 1]->m_dValue > results[i]->m_dValue) std::abort();
            for (int sort : {0, 1}) {
                const std::vector<TopNResult*> shown = RankedTopNResults(results, sort, count);
                const std::size_t most = count < 1 ? 0 : static_cast<std::size_t>(count);
                if (shown.size() > most || shown.size() > results.size()) std::abort();
            }
            break;
        }
        case 8: {
            if (topn_codecs::JoinTexts(topn_codecs::SplitTexts(text)) != text) std::abort();
            break;
        }
        case 9: {
            std::vector<std::unique_ptr<MonitorIndicate>> indicators;
            topn_codecs::DecodeIndicators(text, indicators);
            if (indicators.size() != topn_codecs::SplitTexts(text).size()) std::abort();
            std::vector<std::unique_ptr<MonitorIndicate>> again;
            topn_codecs::DecodeIndicators(topn_codecs::EncodeIndicators(indicators), again);
            if (again.size() != indicators.size()) std::abort();
            MonitorIndicate sort;
            topn_codecs::DecodeSortIndicator(text, sort);
            break;
        }
        case 10: {
            // Records of one field of any tag; the mean of the numeric ones as a reference.
            RecordRows rows;
            double sum = 0.0;
            int count = 0;
            bool int32Only = true;
            long long integers = 0;
            while (at < end && rows.size() < 64) {
                vorn::VariableData value = TakeValue(at, end);
                const int type = value.GetType();
                if (type == vorn::VariableData::kInt || type == vorn::VariableData::kInt64 ||
                    type == vorn::VariableData::kDouble || type == vorn::VariableData::kFloat) {
                    ++count;
                    if (type == vorn::VariableData::kInt) {
                        sum += value.GetInt();
                        integers += value.GetInt();
                    } else {
                        int32Only = false;
                        sum += type == vorn::VariableData::kInt64
                                   ? static_cast<double>(value.GetInt64())
                               : type == vorn::VariableData::kDouble ? value.GetDouble()
                                                                     : value.GetFloat();
                    }
                }
                RecordRow row;
                row["v"] = std::move(value);
                rows.push_back(std::move(row));
            }
            vorn::VariableData average;
            const bool set = topn_device::AverageOf(rows, "v", average);
            if (set != !rows.empty()) std::abort();
            if (count == 0) break;
            if (int32Only && integers > 0) {
                if (average.GetType() != vorn::VariableData::kInt ||
                    average.GetInt() != static_cast<int>(integers / count))
                    std::abort();
            } else {
                if (average.GetType() != vorn::VariableData::kDouble) std::abort();
                const double mean = sum / count;
                if (std::isfinite(mean) &&
                    std::fabs(average.GetDouble() - mean) > 1e-6 * (1.0 + std::fabs(mean)))
                    std::abort();
            }
            break;
        }
        case 11: {
            CDMDataList list;
            list.m_text = [](int id) { return id == 34753 ? std::string("IP") : std::string(); };
            list.emplace_back("poller", "root:poller:", "1.SD.7");
            list.emplace_back("", "", "");
            FuzzPollingSource source;
            std::string result = "stale";
            const int code = list.ResolveMarker(text, result, source);
            if (code != 0 && code != 1 && code != 3 && code != 4 && code != 5) std::abort();
            if (code != 0 && !result.empty()) std::abort();
            const bool address = text.find("##") != std::string::npos;
            if (!address && text.find("$$") == std::string::npos && (code != 0 || !result.empty()))
                std::abort();
            if (address && code == 0 && result.rfind("10.0.0.", 0) != 0) std::abort();
            break;
        }
        case 12: {
            // Any moment from 1970 to 2100: four-digit years, fourteen digits.
            std::uint32_t seconds = 0;
            for (int i = 0; i < 4 && at < end; ++i) seconds = seconds << 8 | *at++;
            const std::string chosen(reinterpret_cast<const char*>(at), end - at);
            const std::string copy =
                CDMDataList::CopyPath(chosen, static_cast<std::time_t>(seconds % 4102444800u));
            if (copy.size() != chosen.size() + 14) std::abort();
            const auto slash = chosen.find_last_of("/\\");
            const std::size_t name = slash == std::string::npos ? 0 : slash + 1;
            auto dot = chosen.rfind('.');
            if (dot == std::string::npos || dot < name) dot = chosen.size();
            if (copy.compare(0, dot, chosen, 0, dot) != 0 ||
                copy.substr(dot + 14) != chosen.substr(dot))
                std::abort();
            for (std::size_t i = dot; i < dot + 14; ++i)
                if (copy[i] < '0' || copy[i] > '9') std::abort();
            break;
        }
        case 13: {
            // A monitor's latest records, newest first: no data, a value of any tag, or a data
            // line whose '|' are item separators and '#' integer markers.
            RecordRows records;
            const int count = at < end ? *at++ % 5 : 0;
            for (int r = 0; r < count && at < end; ++r) {
                RecordRow row;
                const int kind = *at++ % 3;
                if (kind == 1) row["data"] = TakeValue(at, end);
                if (kind == 2 && at < end) {
                    const std::size_t length = *at++;
                    std::string line;
                    for (std::size_t i = 0; i < length && at < end; ++i, ++at) {
                        if (*at == '|')
                            line += "<$data_line$>";
                        else if (*at == '#')
                            line += "<$Int$>";
                        else
                            line.push_back(static_cast<char>(*at));
                    }
                    row["data"].SetString(line.c_str());
                }
                records.push_back(std::move(row));
            }
            std::vector<std::unique_ptr<CReturn>> made;
            ReturnsOfLatestRecords(records, made);
            // The newest record with a data line decides: at most one item per separator more.
            std::string chosen;
            for (const RecordRow& row : records) {
                const auto found = row.find("data");
                if (found == row.end()) continue;
                chosen = VariableDataToString(found->second);
                if (!chosen.empty()) break;
            }
            std::size_t separators = 0;
            for (std::size_t p = chosen.find("<$data_line$>"); p != std::string::npos;
                 p = chosen.find("<$data_line$>", p + 1))
                ++separators;
            if (chosen.empty() ? !made.empty() : made.size() > separators + 1) std::abort();
            for (std::size_t i = 0; i < made.size(); ++i) {
                const CReturn& definition = *made[i];
                if (definition.m_nIndex != static_cast<int>(i) ||
                    definition.m_strName.str() != "Data" + std::to_string(i))
                    std::abort();
                const std::string label = definition.m_strLabel.str();
                const std::string unit = definition.m_strUnit.str();
                const std::string item = ReturnItemText(label, unit);
                if (item.compare(0, label.size(), label) != 0) std::abort();
                if (!unit.empty() && item != label + "(" + unit + ")") std::abort();
                if (unit.empty() && item != label) std::abort();
            }
            break;
        }
        case 14: {
            const dev_report_build::Answer answer = dev_report_build::ParseAnswer(input);
            const std::size_t star = input.rfind('*');
            const bool digits =
                star != std::string::npos && star + 1 < input.size() &&
                input.size() - star - 1 <= 9 &&
                input.find_first_not_of("0123456789", star + 1) == std::string::npos;
            if (answer.valid != digits) std::abort();
            if (!answer.valid) break;
            if (answer.definition < 0 || std::to_string(answer.definition) !=
                                             std::to_string(std::stol(input.substr(star + 1))))
                std::abort();
            if (answer.title != input.substr(0, star)) std::abort();
            if (answer.file.find_first_of(": ") != std::string::npos) std::abort();
            const std::size_t tilde = answer.title.find('~');
            const std::string from =
                tilde == std::string::npos ? answer.title : answer.title.substr(tilde + 1);
            if (answer.file.size() != from.size()) std::abort();
            const std::string component = dev_report_build::EncodeComponent(answer.file);
            if (component.find_first_of("/\\?#") != std::string::npos || component == "." ||
                component == ".." || (component.empty() != answer.file.empty()))
                std::abort();
            const std::string location =
                dev_report_build::ReportLocation("127.0.0.1", 8121, answer.definition, answer.file);
            const std::string head =
                "http://127.0.0.1:8121/DevReportData/" + std::to_string(answer.definition) + "/";
            if (location != head + component + "/index.html") std::abort();
            break;
        }
        case 15: {
            for (const std::string& name : dev_report_fetch::LinkedFiles(input)) {
                if (name.empty() || name[0] == '.' || name.size() > 128) std::abort();
                if (name.find_first_of("/\\:?#%\" \t") != std::string::npos) std::abort();
            }
            break;
        }
        case 16: {
            // A URL availability report over records of any shape: EventLog changes of the span
            // and after it, a current state or none, response-time records and alert remarks,
            // with hostile names and addresses. Faults stay within the span, each bucket gets
            // one average, and the page's markup is only the report's own.
            UrlReportSources sources;
            RecordRows later;
            const int stateByte = at < end ? *at++ : 0;
            sources.readRecords = [&later](const std::string&, const std::string& table,
                                           vorn::TimeFace, vorn::TimeFace, RecordRows& rows) {
                if (table == "EventLog") rows = later;
            };
            sources.readState = [stateByte](const std::string&, const std::string&, void*&,
                                            std::int32_t& state) {
                state = stateByte % 7;
                return stateByte % 3 != 0;
            };
            sources.now = [] { return vorn::TimeFace(1700100000); };
            CUrlCalData report(sources);
            const int unit = at < end ? *at++ % 6 : 0;
            const int length = at < end ? *at++ : 0;
            report.m_start = vorn::TimeFace(1700000000);
            report.m_end = vorn::TimeFace(1700000000 + length * 600);
            report.m_strObjectName = "<t>\"&'";
            report.SetTimeUnit(unit);
            report.ComputeSpan();
            report.MakeBuckets();
            const char* const ids[] = {"a", "b", "c"};
            auto takeText = [&]() {
                std::string piece;
                while (at < end && *at != 1 && piece.size() < 48)
                    piece.push_back(static_cast<char>(*at++));
                if (at < end) ++at;
                return piece;
            };
            for (const char* id : ids) {
                const std::string name = takeText();
                report.AddMonitor(id, name, takeText());
            }
            RecordRows span;
            const int changes = at < end ? *at++ % 12 : 0;
            for (int r = 0; r < changes && at < end; ++r) {
                const int pick = *at++;
                RecordRow row;
                row["MonitorId"].SetString(pick % 4 == 3 ? "zz" : ids[pick % 4 % 3]);
                row["CreatTime"] = TakeValue(at, end);
                row["Rollup"] = TakeValue(at, end);
                row["LastRollup"] = TakeValue(at, end);
                row["zq_monitortime"] = TakeValue(at, end);
                (pick & 0x10 ? later : span).push_back(std::move(row));
            }
            OrderRecordsNewestFirst(span);
            OrderRecordsNewestFirst(later);
            report.BuildStateLists(span);
            for (const char* id : ids) {
                CUrlMonitorFault& monitor = *report.Monitor(id);
                RecordRows samples;
                const int count = at < end ? *at++ % 6 : 0;
                for (int r = 0; r < count && at < end; ++r) {
                    RecordRow row;
                    row["zq_monitortime"] = TakeValue(at, end);
                    row["zq_stat"] = TakeValue(at, end);
                    row[r % 2 ? "totaltime" : "_m_response_time"] = TakeValue(at, end);
                    samples.push_back(std::move(row));
                }
                CUrlCalData::TakeSamples(monitor, samples);
                monitor.m_alerts.push_back({takeText(), takeText()});
                if (monitor.m_nFaultMinutes < 0 || monitor.m_nFaultCount < 0 ||
                    monitor.m_nFaultMinutes > report.SpanMinutes())
                    std::abort();
                if (monitor.m_nSampleCount != count &&
                    monitor.m_nSampleCount != static_cast<int>(samples.size()))
                    std::abort();
                const std::vector<double> averages = CUrlCalData::BucketAverages(
                    monitor.m_sampleTimes, monitor.m_sampleValues, report.BucketStarts());
                if (averages.size() != report.BucketStarts().size()) std::abort();
            }
            // Every '<' of the page opens one of the report's own tags, links go to http(s).
            std::string page = report.FillTemplate(
                "<html>%%Title%%%%UNIT%%%%KEEPTIMESPAN%%%%PIE%%%%URLAVL%%%%URLRESPONSETIME%%"
                "%%ALERTINFO%%</html>");
            // A link keeps its address's own spelling of the scheme ("HTTPS://").
            for (char& c : page) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            const char* const tags[] = {"<html>",         "</html>", "<tr",   "</tr>",
                                        "<td ",           "</td>",   "<div ", "</div>",
                                        "<a href=\"http", "</a>",    "<br>",  "<img src=\""};
            for (std::size_t p = page.find('<'); p != std::string::npos;
                 p = page.find('<', p + 1)) {
                bool own = false;
                for (const char* tag : tags)
                    own = own || page.compare(p, std::strlen(tag), tag) == 0;
                if (!own) std::abort();
            }
            break;
        }
    }
    return 0;
}
