/*
 * Lets generic code handle traffic reports through untyped pointers, which are cast back to
 * CTrafficReport here. The collection owns the reports, and removal takes two separate steps:
 * Delete touches only the stored item, Release only the object in memory.
 */
#include "console/reports/traffic/traffic_report_family.h"

#include <memory>
#include <utility>

#include "console/reports/traffic/traffic_report.h"

namespace {

// Valid only for a pointer that was a CTrafficReport pointer before it became void.
CTrafficReport* AsTraffic(void* definition) { return static_cast<CTrafficReport*>(definition); }

}  // namespace

void TrafficReportFamily::Load(const std::string& server, void*& key) {
    // Destroys the reports held so far, so definitions handed out before a reload must not be used
    // after it.
    m_collection.Clear();
    m_collection.LoadAll(server, key);
}

void TrafficReportFamily::Walk(const std::function<void(void* definition)>& visit) {
    // The visitor must not add or remove reports, since that would disturb the running loop.
    for (auto& [number, report] : m_collection.m_reports) visit(report.get());
}

bool TrafficReportFamily::Holds(void* definition) {
    return m_collection.Holds(AsTraffic(definition));
}

std::string TrafficReportFamily::Label(void* definition) {
    return definition != nullptr ? AsTraffic(definition)->m_strLabel : std::string();
}

std::string TrafficReportFamily::Remark(void* definition) {
    return definition != nullptr ? AsTraffic(definition)->m_strRemark : std::string();
}

int TrafficReportFamily::Id(void* definition) {
    return definition != nullptr ? AsTraffic(definition)->m_nId : -1;
}

void* TrafficReportFamily::Item(void* definition) {
    return definition != nullptr ? AsTraffic(definition)->m_pTreeItem : nullptr;
}

void TrafficReportFamily::SetItem(void* definition, void* item) {
    if (definition != nullptr) AsTraffic(definition)->m_pTreeItem = item;
}

bool TrafficReportFamily::Delete(const std::string& server, void* definition) {
    return definition != nullptr && AsTraffic(definition)->Delete(server);
}

void TrafficReportFamily::Adopt(void* definition) {
    CTrafficReport* report = AsTraffic(definition);
    // A report already held is ignored, because a second unique_ptr to it would delete it twice.
    if (report == nullptr || m_collection.Holds(report)) return;
    m_collection.Add(std::unique_ptr<CTrafficReport>(report));
}

// The unique_ptr that Take returns is dropped at once, so a held report is destroyed here.
void TrafficReportFamily::Release(void* definition) { m_collection.Take(AsTraffic(definition)); }

void* TrafficReportFamily::Create(const std::string& server, const std::string& label,
                                  const std::string& remark) {
    auto report = std::make_unique<CTrafficReport>();
    report->m_strLabel = label;
    report->m_strRemark = remark;
    // Stored first, added second: if storing fails, the report is destroyed and does not join the
    // collection.
    if (!report->AddNew(server)) return nullptr;
    return m_collection.Add(std::move(report));
}

bool TrafficReportFamily::Rewrite(const std::string& server, void* definition,
                                  const std::string& label, const std::string& remark) {
    CTrafficReport* report = AsTraffic(definition);
    if (report == nullptr) return false;
    // WriteProperties reads the members, so the new texts go in first and are put back if the
    // write fails.
    std::string oldLabel = std::exchange(report->m_strLabel, label);
    std::string oldRemark = std::exchange(report->m_strRemark, remark);
    if (report->WriteProperties(server)) return true;
    report->m_strLabel = std::move(oldLabel);
    report->m_strRemark = std::move(oldRemark);
    return false;
}

void RegisterTrafficReportFamily() {
    RegisterReportFamily(ReportFamilyKind::kTraffic,
                         [] { return std::make_unique<TrafficReportFamily>(); });
}
