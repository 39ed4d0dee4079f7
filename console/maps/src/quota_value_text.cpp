#include "console/maps/quota_value_text.h"

#include <list>
#include <mutex>

#include "console/core/hq_base_app.h"
#include "console/core/hq_data_docoment.h"
#include "console/data/comm_obj.h"
#include "console/data/console_utilities.h"
#include "console/data/data_host.h"
#include "console/data/plugin_label_cache.h"
#include "console/data/return.h"
#include "console/maps/monitor_quota.h"
#include "rollup/rollup.h"

namespace {

const char kDataLine[] = "<$data_line$>";
const char kUnitMarker[] = "<$Unit$>";

std::string Trim(const std::string& text) {
    const char* blanks = " \t\r\n\f\v";
    const std::size_t first = text.find_first_not_of(blanks);
    if (first == std::string::npos) return std::string();
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

std::string FormatLine(const std::string& line, const std::string& label) {
    std::string name, value;
    const std::size_t equals = line.find('=');
    const std::size_t colon = line.find(':');
    if (equals == std::string::npos) {
        value = line;
        if (colon != std::string::npos) name = line.substr(colon + 1);
    } else {
        value = line.substr(equals + 1);
        if (colon == std::string::npos) {
            name = line.substr(0, equals);
        } else {
            const std::size_t end = line.find('=', colon + 1);
            name = line.substr(colon + 1,
                               end == std::string::npos ? std::string::npos : end - colon - 1);
        }
    }
    const std::string& caption = label.empty() ? name : label;
    const std::size_t marker = line.find(kUnitMarker);
    std::string text;
    if (marker != std::string::npos) {
        const std::size_t start = marker + sizeof kUnitMarker - 1;
        const std::size_t end = line.find_first_of(":<", start);
        const std::string unit =
            line.substr(start, end == std::string::npos ? std::string::npos : end - start);
        text = caption + " :" + value + unit;
    } else {
        text = caption + " :" + value;
    }
    return Trim(text);
}

}  // namespace

std::string FormatDataLineQuota(const std::string& dataText, const std::string& param,
                                const std::string& label) {
    if (dataText.empty()) return std::string();
    int number = 0;
    std::size_t start = 0;
    while (start <= dataText.size()) {
        const std::size_t end = dataText.find(kDataLine, start);
        const std::size_t length = (end == std::string::npos ? dataText.size() : end) - start;
        if (length > 0) {
            if (param == "Data" + std::to_string(number))
                return FormatLine(dataText.substr(start, length), label);
            ++number;
        }
        if (end == std::string::npos) break;
        start = end + sizeof kDataLine - 1;
    }
    return std::string();
}

QuotaValueText ComputeQuotaValueText(const std::string& param, const std::string& label,
                                     const QuotaSnapshot& snapshot) {
    QuotaValueText result;
    if (!snapshot.found) return result;
    result.stateSet = true;
    result.state = snapshot.showState;
    switch (snapshot.stateCode) {
        case 1:
        case 2:
        case 3:
            break;
        case 4:
            result.text = snapshot.textState4;
            return result;
        case 5:
            result.text = snapshot.textState5;
            return result;
        default:
            result.text = snapshot.textNoValue;
            return result;
    }
    if (snapshot.monitorWay == 1) {
        for (const QuotaReturnDefinition& definition : snapshot.definitions) {
            if (definition.name != param) continue;
            const std::string& caption = label.empty() ? definition.label : label;
            result.text = caption + " :" + snapshot.wayOneValue + definition.unit;
            break;
        }
        return result;
    }
    result.text = FormatDataLineQuota(snapshot.dataText, param, label);
    return result;
}

QuotaSnapshot CollectQuotaSnapshot(const std::string& monitorId, const std::string& param,
                                   const std::function<void(CCommObj&)>& fetch) {
    QuotaSnapshot snapshot;
    CDataHost& host = GetDataHost();
    CCommObj* monitor = host.FindCommObj(monitorId);
    if (monitor == nullptr) return snapshot;
    CCommObj* device = host.FindCommObj(GetParentId(monitorId));
    if (device == nullptr) return snapshot;
    std::string logServer;
    {
        std::lock_guard<std::recursive_mutex> lock(host.GetDataLock());
        logServer = device
                        ->GetLogDBServer(host.GetServerAddress().c_str(), host.GetDataSource(),
                                         false, host.GetEntityRootKey())
                        .GetString();
    }
    if (fetch) fetch(*monitor);
    snapshot.found = true;
    snapshot.stateCode = monitor->m_nState;
    snapshot.showState = ZqSrcDataToShowStat(monitor->m_nState, 0);
    snapshot.textState4 = host.LoadText(kTextQuotaState4);
    snapshot.textState5 = host.LoadText(kTextQuotaState5);
    snapshot.textNoValue = host.LoadText(kTextQuotaNoValue);
    if (snapshot.stateCode < 1 || snapshot.stateCode > 3) return snapshot;
    std::string plugin;
    monitor->GetPluginName(plugin);
    snapshot.monitorWay = monitor->GetMonitorWayFromTree(host.GetLocalTreeFile());
    if (snapshot.monitorWay == 1) {
        snapshot.wayOneValue =
            host.IsSingleServer()
                ? monitor
                      ->GetLatestValueText(param.c_str(), host.GetServerAddress().c_str(),
                                           host.GetWebPort())
                      .GetString()
                : monitor->GetLatestValue(param.c_str(), logServer.c_str()).GetString();
        std::list<CReturn*> definitions;
        GetPluginReturnList(host.GetPluginLabelCache(), plugin.c_str(), definitions,
                            host.GetLocalTreeFile());
        for (const CReturn* definition : definitions)
            snapshot.definitions.push_back({definition->m_strName.GetString(),
                                            definition->m_strLabel.GetString(),
                                            definition->m_strUnit.GetString()});
    } else {
        snapshot.dataText = monitor->GetLatestFieldText(1).GetString();
    }
    return snapshot;
}

void ApplyQuotaValueText(CMonitorQuota& quota, const QuotaValueText& value) {
    quota.m_strText = value.text;
    if (value.stateSet) quota.m_nState = value.state;
}

void FormatQuotaValueText(CMonitorQuota& quota) {
    const QuotaSnapshot snapshot =
        CollectQuotaSnapshot(quota.m_strMonitorId, quota.m_strParam, [](CCommObj& monitor) {
            CHqBaseApp::GetInstance()->GetDataDocument().FetchObjectDynamicData(&monitor);
        });
    ApplyQuotaValueText(quota, ComputeQuotaValueText(quota.m_strParam, quota.m_strLabel, snapshot));
}
