#include "console/pages/report/history_report_params.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "console/common/one_param.h"
#include "console/common/real_report.h"
#include "console/common/requests/statis_param_request.h"

namespace {

constexpr int kHistoryPalette[CHistoryReportParams::kPaletteSize] = {
    0x416EA0, 0xA54340, 0x839F4B, 0x6C538A, 0x4092AA, 0xD37F39, 0x4A7BB5, 0xB84C49, 0x94B155,
    0x786198, 0x46A4BD, 0xFF901E, 0x1E69D2, 0x93DB70, 0xD8BFD8, 0xFFFF00, 0x008CFF, 0xFFBF00,
};

bool Stored(const CRealReport* report) { return report != nullptr && report->m_nId != -1; }

void SetError(int* errorText, int text) {
    if (errorText != nullptr) *errorText = text;
}

}  // namespace

HistoryParamStore ServerHistoryStore(const std::string& server) {
    HistoryParamStore store;
    store.addParam = [server](COneParam& p, int report) { return p.AddNew(server, report); };
    store.saveParam = [server](COneParam& p, int report) { return p.Save(server, report); };
    store.deleteParam = [server](COneParam& p, int report) { return p.Delete(server, report); };
    store.addReport = [server](CRealReport& r) { return r.AddNew(server); };
    store.saveReport = [server](CRealReport& r) { return r.Save(server); };
    return store;
}

CHistoryReportParams::CHistoryReportParams(std::string mainKey, HistoryParamStore store)
    : m_mainKey(std::move(mainKey)), m_store(std::move(store)) {}

int CHistoryReportParams::PaletteColor(int n) {
    const int index = n % kPaletteSize;
    return kHistoryPalette[index < 0 ? index + kPaletteSize : index];
}

void CHistoryReportParams::SetReport(CRealReport* report) {
    m_report = report;
    m_selected = nullptr;
}

COneParam* CHistoryReportParams::Append(std::unique_ptr<COneParam> param, int* errorText) {
    if (Stored(m_report) && !m_store.addParam(*param, m_report->m_nId)) {
        SetError(errorText, kParamNotStoredText);
        return nullptr;
    }
    m_report->m_params.push_back(std::move(param));
    return m_report->m_params.back().get();
}

COneParam* CHistoryReportParams::AddFromDialog(const StatisParamRequest& chosen, int* errorText) {
    if (m_report == nullptr) return nullptr;
    auto param = std::make_unique<COneParam>(m_mainKey);
    param->m_strMonitor = chosen.monitorId;
    param->m_strField = chosen.field;
    param->m_dScale = chosen.scale;
    param->m_nColor = PaletteColor(m_added);
    ++m_added;
    return Append(std::move(param), errorText);
}

std::vector<COneParam*> CHistoryReportParams::AddMonitors(
    const std::vector<std::string>& monitorIds, const std::string& field, int* errorText) {
    std::vector<COneParam*> added;
    if (m_report == nullptr) return added;
    for (const std::string& monitorId : monitorIds) {
        ++m_added;
        auto param = std::make_unique<COneParam>(m_mainKey);
        param->m_strMonitor = monitorId;
        param->m_strField = field;
        param->m_dScale = 1.0;
        param->m_nColor = PaletteColor(m_added);
        COneParam* appended = Append(std::move(param), errorText);
        if (appended == nullptr) break;
        added.push_back(appended);
    }
    return added;
}

bool CHistoryReportParams::EditSelected(const StatisParamRequest& edited, bool takeName,
                                        int* errorText) {
    if (m_report == nullptr || m_selected == nullptr) return false;
    COneParam& param = *m_selected;
    const int oldColor = param.m_nColor;
    std::string oldMonitor = param.m_strMonitor;
    std::string oldField = param.m_strField;
    const double oldScale = param.m_dScale;
    std::string oldName = param.m_strMonitorText;
    param.m_nColor = edited.color;
    param.m_strMonitor = edited.monitorId;
    param.m_strField = edited.field;
    param.m_dScale = edited.scale;
    if (takeName) param.m_strMonitorText = edited.monitorName;
    if (Stored(m_report) && !m_store.saveParam(param, m_report->m_nId)) {
        param.m_nColor = oldColor;
        param.m_strMonitor = std::move(oldMonitor);
        param.m_strField = std::move(oldField);
        param.m_dScale = oldScale;
        param.m_strMonitorText = std::move(oldName);
        SetError(errorText, kParamNotStoredText);
        return false;
    }
    return true;
}

std::vector<const COneParam*> CHistoryReportParams::Delete(const std::vector<COneParam*>& params,
                                                           int* errorText) {
    std::vector<const COneParam*> deleted;
    m_selected = nullptr;
    if (m_report == nullptr) return deleted;
    auto& list = m_report->m_params;
    for (COneParam* param : params) {
        const auto found = std::find_if(list.begin(), list.end(),
                                        [param](const auto& held) { return held.get() == param; });
        if (found == list.end()) continue;
        if (Stored(m_report) && !m_store.deleteParam(*param, m_report->m_nId)) {
            SetError(errorText, kParamNotDeletedText);
            break;
        }
        deleted.push_back(param);
        list.erase(found);
    }
    return deleted;
}

CHistoryReportParams::SaveResult CHistoryReportParams::SaveReport(const std::string& label,
                                                                  const std::string& remark,
                                                                  SaveKind kind, int* errorText) {
    if (m_report == nullptr) return SaveResult::Refused;
    CRealReport& report = *m_report;
    std::string oldLabel = std::exchange(report.m_strLabel, label);
    std::string oldRemark = std::exchange(report.m_strRemark, remark);
    SaveResult result = SaveResult::InMemory;
    int refusal = 0;
    if (report.m_nId != -1) {
        result = m_store.saveReport(report) ? SaveResult::Rewritten : SaveResult::Refused;
        refusal = kReportNotSavedText;
    } else if (kind == SaveKind::AddOrRewrite) {
        result = m_store.addReport(report) ? SaveResult::Added : SaveResult::Refused;
        refusal = kReportNotAddedText;
    }
    if (result == SaveResult::Refused) {
        report.m_strLabel = std::move(oldLabel);
        report.m_strRemark = std::move(oldRemark);
        SetError(errorText, refusal);
    }
    return result;
}

std::optional<ParameterStatistics> CHistoryReportParams::Summary(
    const std::vector<const COneParam*>& rows) {
    std::vector<ParameterStatistics> statistics;
    statistics.reserve(rows.size());
    for (const COneParam* param : rows) {
        statistics.push_back({param->m_dAvg, param->m_dMax, param->m_dMin});
    }
    return SummarizeParameters(statistics);
}
