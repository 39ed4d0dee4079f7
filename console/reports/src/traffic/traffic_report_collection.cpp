/*
 * Owns the traffic reports in a map from number to report and fills it from the stored entries.
 * Plain pointers given out stay valid only while the report lives, and Take hands ownership to the
 * caller.
 */
#include "console/reports/traffic/traffic_report_collection.h"

#include <list>
#include <utility>

#include "console/common/definition_store.h"
#include "console/data/key_properties.h"
#include "console/reports/traffic/traffic_report.h"
#include "datalane/datalane.h"

// Defaulted here, where CTrafficReport is a complete type, as destroying a unique_ptr to it
// requires.
CTrafficReportCollection::CTrafficReportCollection() = default;
CTrafficReportCollection::~CTrafficReportCollection() = default;
CTrafficReportCollection::CTrafficReportCollection(CTrafficReportCollection&&) noexcept = default;
CTrafficReportCollection& CTrafficReportCollection::operator=(CTrafficReportCollection&&) noexcept =
    default;

// Adds to what is already held, leaving out reports whose item cannot be opened. The key is closed
// even if opening it failed, and the result is 1 either way.
int CTrafficReportCollection::LoadAll(const std::string& server, void*& key) {
    if (OpenDatalaneKey(server, definition_store::kTable, "", key, definition_store::kOpenPath) ==
        kKeyOk) {
        std::list<std::string> names;
        if (ListSubKeys("traffichis", key, names)) {
            for (const std::string& name : names) {
                auto report = std::make_unique<CTrafficReport>();
                if (report->ReadProperties(name, key)) Add(std::move(report));
            }
        }
    }
    CloseCTHandle(key);
    return 1;
}

CTrafficReport* CTrafficReportCollection::Add(std::unique_ptr<CTrafficReport> report) {
    if (report == nullptr) return nullptr;
    CTrafficReport* added = report.get();
    // A report whose number is already present replaces the old one and destroys it, so pointers
    // to the old one dangle.
    m_reports[added->m_nId] = std::move(report);
    return added;
}

CTrafficReport* CTrafficReportCollection::Find(int number) const {
    auto found = m_reports.find(number);
    return found != m_reports.end() ? found->second.get() : nullptr;
}

// Compares addresses only; the report itself is not read.
bool CTrafficReportCollection::Holds(const CTrafficReport* report) const {
    if (report == nullptr) return false;
    for (const auto& [number, held] : m_reports)
        if (held.get() == report) return true;
    return false;
}

std::unique_ptr<CTrafficReport> CTrafficReportCollection::Take(const CTrafficReport* report) {
    for (auto at = m_reports.begin(); at != m_reports.end(); ++at) {
        if (at->second.get() != report) continue;
        // Moved out before erase, which would otherwise destroy the report with its map entry.
        std::unique_ptr<CTrafficReport> taken = std::move(at->second);
        m_reports.erase(at);
        return taken;
    }
    return nullptr;
}

void CTrafficReportCollection::Clear() { m_reports.clear(); }
