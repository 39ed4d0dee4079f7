// TrafficReportFamily: the traffic report definitions as the reports tree sees them (the
// ReportFamily of kind kTraffic): one collection per reports pane, loaded from the data server
// when the tree is made, handed to the traffic list page as its collection, and kept by the
// tree's and the page's adds, edits and deletes. The family owns the collection and so every
// report in it. User-interface thread only.
#pragma once

#include <functional>
#include <string>

#include "console/navigation/report_family.h"
#include "console/reports/traffic/traffic_report_collection.h"

class TrafficReportFamily : public ReportFamily {
public:
    void* Collection() override { return &m_collection; }
    void Load(const std::string& server, void*& key) override;
    void Walk(const std::function<void(void* definition)>& visit) override;
    bool Holds(void* definition) override;
    std::string Label(void* definition) override;
    std::string Remark(void* definition) override;
    int Id(void* definition) override;
    void* Item(void* definition) override;
    void SetItem(void* definition, void* item) override;
    bool Delete(const std::string& server, void* definition) override;
    void Adopt(void* definition) override;
    void Release(void* definition) override;
    void* Create(const std::string& server, const std::string& label,
                 const std::string& remark) override;
    // The label and remark written to the server; a refusal puts the old ones back.
    bool Rewrite(const std::string& server, void* definition, const std::string& label,
                 const std::string& remark) override;

    CTrafficReportCollection& Reports() { return m_collection; }

private:
    CTrafficReportCollection m_collection;
};

// Enters the family's maker with the reports tree.
void RegisterTrafficReportFamily();
